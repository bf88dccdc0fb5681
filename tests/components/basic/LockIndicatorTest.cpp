// The desktop lock indicator: the core's page lock under its own class name,
// with the default item indexes -1 and left out of a form file written back.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQLockIndicator.h"
#include "platform/classes/Streaming.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

using LockIndicatorTest = zqtest::TFormFixture<iw::TIWAppForm>;

TEST_F(LockIndicatorTest, DefaultIndexesAreNotStored) {
  auto* li = rtl::Create<TIWZQJQLockIndicator>(Form);
  for (const char* name : {"PluginVersion", "Indicators", "AsyncIndicatorIndex", "SubmitIndicatorIndex"})
    EXPECT_NE(rtl::GetPropInfo(TIWZQJQLockIndicator::StaticClass(), name), nullptr) << name;
  EXPECT_EQ(li->GetAsyncIndicatorIndex(), -1);
  EXPECT_EQ(li->GetSubmitIndicatorIndex(), -1);
  std::string form = rtl::ComponentToString(li);
  EXPECT_THAT(form, HasSubstr("object IWZQJQLockIndicator1: TIWZQJQLockIndicator"));
  EXPECT_THAT(form, Not(HasSubstr("IndicatorIndex")));
  li->GetIndicators()->Add();
  li->SetAsyncIndicatorIndex(0);
  form = rtl::ComponentToString(li);
  EXPECT_THAT(form, HasSubstr("AsyncIndicatorIndex = 0"));
  EXPECT_THAT(form, Not(HasSubstr("SubmitIndicatorIndex")));
}

}  // namespace

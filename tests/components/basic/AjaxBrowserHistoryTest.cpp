// The desktop browser history: it publishes Hash and OnHashChange of its
// base, and a Hash set through the published property (as a form file sets
// it) makes the next full render navigate there.
#include <gmock/gmock.h>

#include <string>

#include "components/basic/IWZQJQAjaxBrowserHistory.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;

namespace {

using namespace zq;

class AjaxBrowserHistoryTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    History = rtl::Create<TIWZQJQAjaxBrowserHistory>(Form);
    History->SetName("History1");
  }
  TIWZQJQAjaxBrowserHistory* History = nullptr;
};

TEST_F(AjaxBrowserHistoryTest, PublishesHashAndOnHashChange) {
  const rtl::TClassInfo* c = TIWZQJQAjaxBrowserHistory::StaticClass();
  for (const char* name : {"Hash", "OnHashChange"}) EXPECT_NE(rtl::GetPropInfo(c, name), nullptr) << name;
  rtl::SetStrProp(History, rtl::FindPropInfo(History, "Hash"), "orders");
  EXPECT_EQ(History->GetHash(), "orders");
  EXPECT_THAT(Page(), HasSubstr(R"(if (window.location.hash != "#orders") {window.location.hash = "#orders";})"));
}

}  // namespace

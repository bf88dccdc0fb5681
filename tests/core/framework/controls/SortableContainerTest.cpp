// The sortable container: the ".sortable(" block appears once the settings
// exist and are enabled; methods and callback changes reach the response.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQJQControlSortableContainer.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

class SortableContainerTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The form comes from the base SetUp, so that call stays first. The box is both owned by the
  // form and placed on it, and its name List1 appears in scripts as #LIST1.
  void SetUp() override {
    TFormFixture::SetUp();
    Box = rtl::Create<TIWZQJQSortableContainer>(Form);
    Box->SetName("List1");
    Box->SetParent(Form);
  }

  TIWZQJQSortableContainer* Box = nullptr;
};

TEST_F(SortableContainerTest, RenderedOnlyOnceSwitchedOn) {
  EXPECT_THAT(Box->GetRenderExtraScript(), Not(HasSubstr(".sortable(")));
  EXPECT_FALSE(Box->HasJQSortableOptions());
  // The getter creates the settings on first use, but they start out disabled, so merely reading
  // them must not make the container sortable.
  Box->GetJQSortableOptions();
  EXPECT_THAT(Box->GetRenderExtraScript(), Not(HasSubstr(".sortable(")));
  // Enabling is enough to render the block, with an empty object because no other option differs
  // from its default.
  Box->GetJQSortableOptions()->SetDisabled(false);
  EXPECT_EQ(Box->GetRenderExtraScript(), R"($(function(){$("#LIST1").sortable({});});)");
  Box->GetJQSortableOptions()->SetItems("> div");
  EXPECT_EQ(Box->GetRenderExtraScript(), R"($(function(){$("#LIST1").sortable({items:"> div"});});)");
}

TEST_F(SortableContainerTest, ResetForgetsTheSettings) {
  Box->GetJQSortableOptions()->SetDisabled(false);
  Box->ResetJSonProps();
  // Has to be checked before the getter on the next line, which would create the settings again.
  EXPECT_FALSE(Box->HasJQSortableOptions());
  EXPECT_TRUE(Box->GetJQSortableOptions()->GetDisabled());
}

// The setter copies values and keeps the container's own object, so pointers such as own stay
// valid after an assignment.
TEST_F(SortableContainerTest, AssigningCopiesIntoTheOwnedSettings) {
  TIWZQJQSortableOptions* own = Box->GetJQSortableOptions();
  auto* other = static_cast<TIWZQJQSortableOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQSortableOptions::StaticClass(), nullptr, "X"));
  other->SetDisabled(false);
  other->SetAxis("y");
  Box->SetJQSortableOptions(other);
  EXPECT_EQ(Box->GetJQSortableOptions(), own);
  EXPECT_FALSE(own->GetDisabled());
  EXPECT_EQ(own->GetAxis(), "y");
  // Created without an owner and not taken over by the container, so the test must free it.
  other->Free();
}

// A widget method and a changed option take different forms but land in one execute block, the
// method call first, as they were made.
TEST_F(SortableContainerTest, MethodsAndChangesDuringACallback) {
  Box->GetJQSortableOptions()->SetDisabled(false);
  Page();
  Callback(true);
  Box->GetJQSortableOptions()->Refresh();
  Box->GetJQSortableOptions()->SetCursor(jqctMove);
  EXPECT_EQ(Answer(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     R"(<response><execute><![CDATA[$("#LIST1").sortable("refresh");)"
                     R"(var ui=$("#LIST1"); ui.sortable("option","cursor","move");]]></execute></response>)");
}

// A plain TEST, so no fixture sets up a form or request that could receive the call. The method
// must then raise instead of dropping the script silently.
TEST(SortableContainerNoRequestTest, MethodOutsideAnyRequestRaises) {
  auto* box = rtl::Create<TIWZQJQSortableContainer>(nullptr);
  EXPECT_THROW(box->GetJQSortableOptions()->Refresh(), EIWZQJQuery);
  box->Free();
}

}  // namespace

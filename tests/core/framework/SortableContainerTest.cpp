// The sortable container: the ".sortable(" block appears once the settings
// exist and are enabled; methods and callback changes reach the response.
#include <gtest/gtest.h>

#include <string>

#include "core/framework/IWZQJQControlSortableContainer.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace {

using namespace zq;

// Runs a sortable container inside a form and a session bound to the test's thread, and checks the
// scripts it produces. Outside a callback the tests read the start-up script straight from the
// container; during one, Callback switches the session over and Answer collects what the changes
// left in the response. The session has to be bound before the form and the box are created.
class SortableContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    iw::gSetWebApplicationThreadVar(&Session);
    Form = rtl::Create<iw::TIWAppForm>(Session);
    Form->SetName("MainForm");
    Session.GetPages().SetActiveForm(Form);
    Box = rtl::Create<TIWZQJQSortableContainer>(Form);
    Box->SetName("List1");
    Box->SetParent(Form);
  }
  // Leaves the callback state first, so that the form is not torn down in the middle of a
  // callback. Box needs no Free of its own, because Form owns it.
  void TearDown() override {
    Callback(false);
    if (Form) Form->Free();
    iw::gSetWebApplicationThreadVar(nullptr);
  }
  void Callback(bool on) {
    Session.SetIsCallBack(on);
    Session.SetCallBackProcessing(on);
  }
  // Pending updates are rendered into the response before it is read. Clearing it afterwards makes
  // the next call return only newer output.
  std::string Answer() {
    iw::RenderAsyncUpdates(*Form);
    std::string r = Session.GetCallBackResponse().Render();
    Session.GetCallBackResponse().Clear();
    return r;
  }

  iw::TIWApplication Session{"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                             "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
  iw::TIWAppForm* Form = nullptr;
  TIWZQJQSortableContainer* Box = nullptr;
};

TEST_F(SortableContainerTest, RenderedOnlyOnceSwitchedOn) {
  EXPECT_EQ(Box->GetRenderExtraScript().find(".sortable("), std::string::npos);
  EXPECT_FALSE(Box->HasJQSortableOptions());
  Box->GetJQSortableOptions();
  // The getter has created the settings by now, but they start out disabled, so there is still no
  // block.
  EXPECT_EQ(Box->GetRenderExtraScript().find(".sortable("), std::string::npos);
  Box->GetJQSortableOptions()->SetDisabled(false);
  // The name List1 appears as the id LIST1. Being enabled adds no entry of its own, which leaves
  // the braces empty.
  EXPECT_EQ(Box->GetRenderExtraScript(), R"($(function(){$("#LIST1").sortable({});});)");
  Box->GetJQSortableOptions()->SetItems("> div");
  EXPECT_EQ(Box->GetRenderExtraScript(), R"($(function(){$("#LIST1").sortable({items:"> div"});});)");
}

TEST_F(SortableContainerTest, ResetForgetsTheSettings) {
  Box->GetJQSortableOptions()->SetDisabled(false);
  Box->ResetJSonProps();
  EXPECT_FALSE(Box->HasJQSortableOptions());
  // The getter builds fresh settings with the default state, so HasJQSortableOptions has to be
  // asked before this line.
  EXPECT_TRUE(Box->GetJQSortableOptions()->GetDisabled());
}

TEST_F(SortableContainerTest, AssigningCopiesIntoTheOwnedSettings) {
  TIWZQJQSortableOptions* own = Box->GetJQSortableOptions();
  // Made without an owner, so the test must free it; assigning copies its values and leaves the
  // object with the caller.
  auto* other = static_cast<TIWZQJQSortableOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQSortableOptions::StaticClass(), nullptr, "X"));
  other->SetDisabled(false);
  other->SetAxis("y");
  Box->SetJQSortableOptions(other);
  EXPECT_EQ(Box->GetJQSortableOptions(), own);
  EXPECT_FALSE(own->GetDisabled());
  EXPECT_EQ(own->GetAxis(), "y");
  other->Free();
}

TEST_F(SortableContainerTest, MethodsAndChangesDuringACallback) {
  Box->GetJQSortableOptions()->SetDisabled(false);
  Callback(true);
  Box->GetJQSortableOptions()->Refresh();
  Box->GetJQSortableOptions()->SetCursor(jqctMove);
  // One answer carries both kinds of output: the method call from Refresh and the option setter
  // from the changed cursor.
  std::string answer = Answer();
  EXPECT_NE(answer.find(R"($("#LIST1").sortable("refresh"))"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"(var ui=$("#LIST1"); ui.sortable("option","cursor","move");)"), std::string::npos)
      << answer;
}

// Uses no fixture, so no session is bound to the thread when the method is called.
TEST(SortableContainerNoRequestTest, MethodOutsideAnyRequestRaises) {
  auto* box = rtl::Create<TIWZQJQSortableContainer>(nullptr);
  EXPECT_THROW(box->GetJQSortableOptions()->Refresh(), EIWZQJQuery);
  box->Free();
}

}  // namespace

// What one session keeps of the pages it opened: its forms, within the
// controller's MaxSessionForms, and what a browser still showing the page of
// a form the session gave up gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/web/PageTestFixture.h"

using namespace iw;
using iwtest::PageFixture;

namespace {

class SessionFormsTest : public PageFixture {
 protected:
  /// The page request that shows a new form named `name`, as a page of the
  /// showcase makes its form.
  TIWAppForm* OpenPage(const std::string& name) {
    auto* form = rtl::Create<TIWAppForm>(*Session);
    form->SetName(name);
    form->Show();
    THttpRequest get;
    get.SetMethod("GET");
    get.SetTarget("/");
    Dispatch(get, TIWRequestKind::rkPage);
    return form;
  }

  std::vector<std::string> FormNames() const {
    std::vector<std::string> names;
    for (TIWForm* f : Session->GetPages().Forms()) names.push_back(f->GetName());
    return names;
  }
};

}  // namespace

// The probe: a session that opened every page once kept every form (about
// 10 MB in the showcase). It now keeps its budget: the forms shown longest
// ago go, the active form and a form never shown (held by the application
// for later) stay.
TEST_F(SessionFormsTest, ASessionThatOpensManyPagesKeepsItsBudgetOfForms) {
  Controller.SetMaxSessionForms(4);
  auto* held = rtl::Create<TIWAppForm>(*Session);
  held->SetName("Held");
  for (int i = 0; i < 40; ++i) {
    OpenPage("Page" + std::to_string(i));
    ASSERT_LE(Session->GetPages().Forms().size(), 4u) << i;
  }
  EXPECT_EQ(FormNames(), (std::vector<std::string>{"Held", "Page37", "Page38", "Page39"}));
  EXPECT_EQ(Session->GetActiveForm()->GetName(), "Page39");
  // Going back to a kept page makes it the latest shown: the next page
  // drops another.
  Session->GetPages().SetActiveForm(static_cast<TIWForm*>(Session->GetPages().Forms()[1]));
  OpenPage("Page40");
  EXPECT_EQ(FormNames(), (std::vector<std::string>{"Held", "Page37", "Page39", "Page40"}));
  Controller.SetMaxSessionForms(0);
  for (int i = 41; i < 50; ++i) OpenPage("Page" + std::to_string(i));
  EXPECT_EQ(Session->GetPages().Forms().size(), 13u);
}

// A browser still showing the page of a dropped form: its callback gets the
// reload answer and its post is sent on to the page's URL (what the page of
// an ended session gets); nothing of the session runs, and the page of a
// kept form goes on as before.
TEST_F(SessionFormsTest, ARequestOfADroppedFormsPageMakesTheBrowserLoadThePageAgain) {
  Controller.SetMaxSessionForms(2);
  bool ran = false;
  Session->RegisterCallBack("BTN.DoAjaxRequest", TIWCallbackProc([&](rtl::TStringList*) { ran = true; }));
  OpenPage("Second");
  OpenPage("Third");
  ASSERT_EQ(FormNames(), (std::vector<std::string>{"Second", "Third"}));
  ASSERT_TRUE(Session->GetPages().IsDroppedForm("MAINFORM"));

  std::string xml = Dispatch(*Post({{"callback", "BTN.DoAjaxRequest"}, {"IW_FormName", "MAINFORM"}}),
                             TIWRequestKind::rkCallback);
  EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><reload/></response>");
  auto post = Post({{"IW_FormName", "MAINFORM"}, {"IW_Action", "B1"}});
  THttpReply reply;
  {
    TIWRequestScope scope(post.get(), &reply);
    scope.Context().Session = Session.get();
    scope.Context().AppPath = "/label";
    TIWPageDispatcher().Execute(*Session, *post, reply, TIWRequestKind::rkSubmit);
  }
  EXPECT_EQ(reply.GetCode(), 303);
  EXPECT_EQ(reply.GetHeader("Location"), "/label");
  EXPECT_FALSE(ran);
  EXPECT_EQ(FormNames(), (std::vector<std::string>{"Second", "Third"}));
  // Its callbacks went with it: none is left to call a freed control.
  EXPECT_EQ(Session->GetCallBacks().Find("MAINFORM.BTN.DoAjaxRequest"), nullptr);

  // The page of the active form, and one of a form the session made again
  // under the dropped name, are served as usual.
  Session->RegisterCallBack("BTN.DoAjaxRequest", TIWCallbackProc([&](rtl::TStringList*) { ran = true; }));
  Dispatch(*Post({{"callback", "BTN.DoAjaxRequest"}, {"IW_FormName", "THIRD"}}), TIWRequestKind::rkCallback);
  EXPECT_TRUE(ran);
  OpenPage("MainForm");
  EXPECT_FALSE(Session->GetPages().IsDroppedForm("MAINFORM"));
}

// A form freed while another is shown takes only its own callbacks with it:
// the shown page's control of the same name keeps answering. (A showcase
// visit found "Next" silent on a page after the budget dropped an earlier
// page that had a "Next" of its own.)
TEST_F(SessionFormsTest, ADroppedFormTakesOnlyItsOwnCallbacksNotThoseOfTheShownPagesNamesakes) {
  Controller.SetMaxSessionForms(2);
  std::vector<std::string> clicked;
  auto openPageWithNext = [&](const std::string& name) {
    auto* form = rtl::Create<TIWAppForm>(*Session);
    form->SetName(name);
    auto* next = rtl::Create<TIWButton>(form);
    next->SetName("BtnNext");
    next->SetParent(form);
    next->SetOnAsyncClick(TIWAsyncEvent([&clicked, name](rtl::TObject*, rtl::TStringList*) { clicked.push_back(name); }));
    form->Show();
    THttpRequest get;
    get.SetMethod("GET");
    get.SetTarget("/");
    Dispatch(get, TIWRequestKind::rkPage);
  };
  auto clickNext = [&](const std::string& form) {
    Dispatch(*Post({{"callback", "BTNNEXT.DoOnAsyncClick"}, {"IW_FormName", form}}), TIWRequestKind::rkCallback);
  };
  openPageWithNext("Gauge");
  openPageWithNext("Barcode");
  openPageWithNext("Image");  // drops Gauge, whose "Next" goes while Image is shown
  ASSERT_EQ(FormNames(), (std::vector<std::string>{"Barcode", "Image"}));
  clickNext("IMAGE");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Image"}));
  // A form freed by the application itself while another is shown, likewise.
  Session->GetPages().Forms()[0]->Free();
  clickNext("IMAGE");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Image", "Image"}));
  EXPECT_EQ(Session->GetCallBacks().Find("GAUGE.BTNNEXT.DoOnAsyncClick"), nullptr);
}


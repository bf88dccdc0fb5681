// The mobile message dialog: its buttons (captions, results, names), its
// creation on the active form and its failures, how it is shown in a callback
// and left for the next page outside one, and the answer protocol: the result
// kept at the press and delivered once in the second callback, whatever the
// browser sends; the dismissal as Cancel; the dialog freed after its close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/pages/IWZQJQMMessageDlg.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_mobile {
using namespace zq;

/// A form that can refuse the dialog's name (a failure during set-up).
class TRefusingForm : public iw::TIWAppForm {
 public:
  using iw::TIWAppForm::TIWAppForm;
  void ValidateRename(rtl::TComponent* AComponent, const std::string& ACurName, const std::string& ANewName) override {
    // A prefix test: rfind with position 0 can match at the start alone, so numbered names such as
    // IWZQMsgDialog1 are refused too. The throw comes while the dialog is being named, which is in
    // the middle of its creation.
    if (RefuseNames && ANewName.rfind("IWZQMsgDialog", 0) == 0) throw EIWZQJQuery("name refused");
    iw::TIWAppForm::ValidateRename(AComponent, ACurName, ANewName);
  }
  bool RefuseNames = false;
};

/// Records what the handlers are told.
class TRecorder : public rtl::TObject {
 public:
  void OnResult(rtl::TObject* Sender, vcl::TModalResult AResult, const TZQVarArray& AData) {
    Results.push_back(AResult);
    Data = AData;
    LastSender = Sender;
    // Thrown after the result is recorded, so a test can prove both that the handler ran and that
    // its failure was survived.
    if (Raise) throw EIWZQJQuery("handler failed");
  }
  // Kept apart from Results because the two handlers run in different callbacks: this one at the
  // press, OnResult at the delivery.
  void OnExecuting(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray&) { Executing.push_back(AResult); }
  std::vector<vcl::TModalResult> Results;
  std::vector<vcl::TModalResult> Executing;
  TZQVarArray Data;
  rtl::TObject* LastSender = nullptr;
  bool Raise = false;
};

// Drives the dialog through its requests: Ask creates it in a callback, Tap posts the press of a
// button, Process posts the second callback and Hide posts the close event. Each helper sends its
// own request, so a test can repeat, skip or reorder the steps as a browser might.
class MMessageDlgTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    ZQInstallAsyncRender();
    Refusing = rtl::Create<TRefusingForm>(*Session);
    Refusing->SetName("MsgForm");
    Refusing->Show();
    // Both references must move to the new form: the helpers work through Form, while
    // ZQMMessageDlg looks up the active form of the session.
    Form = Refusing;
    Session->GetPages().SetActiveForm(Form);
  }
  // Gives null once the dialog has been freed. Tests check for the free this way, since the
  // pointer returned by Ask dangles by then.
  TIWZQJQMMsgDialog* Find(const char* AName) {
    return dynamic_cast<TIWZQJQMMsgDialog*>(Form->FindComponent(AName));
  }
  /// A tap of a button of the dialog (its own callback): the answer.
  std::string Tap(const std::string& AButton) {
    auto rq = Post({{"callback", AButton + ".DoAjaxRequest"}, {"ajaxevent", "JQMButtonOptions.Events.OnVClick"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  // ARes is merely what the browser claims was pressed. The tests pass values that differ from the
  // real press to see which one is delivered.
  std::string Process(const char* ARes) {
    auto rq = Post({{"callback", "IWZQMSGDIALOG.DoDialogProcess"}, {"res", ARes}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  std::string Hide() {
    auto rq = Post({{"callback", "IWZQMSGDIALOG.DoAjaxRequest"}, {"ajaxevent", "JQMDialogOptions.OnClose"}});
    return Dispatch(*rq, iw::TIWRequestKind::rkCallback);
  }
  // The page is rendered first, then the dialog is created inside a callback whose answer is read
  // and dropped. With AHandler set, the dialog gets both recorder handlers and the data value 42;
  // without it, neither handler is attached.
  TIWZQJQMMsgDialog* Ask(const vcl::TMsgDlgButtons& AButtons, bool AHandler = true) {
    Page();
    Callback(true);
    TIWZQJQMMsgDialog* d =
        AHandler ? ZQMMessageDlg("Title", "Message", AButtons, TIWZQMsgDialogEvent(&Rec, &TRecorder::OnResult), {42})
                 : ZQMMessageDlg("Title", "Message", AButtons, TIWZQMsgDialogEvent());
    if (AHandler) d->SetOnExecuting(TIWZQMsgDialogEvent(&Rec, &TRecorder::OnExecuting));
    Answer();
    Callback(false);
    return d;
  }

  TRefusingForm* Refusing = nullptr;
  TRecorder Rec;
};

TEST_F(MMessageDlgTest, ButtonsCaptionsResultsAndNames) {
  Callback(true);
  TIWZQJQMMsgDialog* d = ZQMMessageDlg("T", "M", {vcl::mbYes, vcl::mbNo}, TIWZQMsgDialogEvent());
  Callback(false);
  TIWZQJQMMsgDialogBtnList* list = d->GetButtonsList();
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItems(0)->GetBtn()->GetCaption(), "Yes");
  // The tag of a button holds the modal result its press delivers, here 6 for Yes and 7 for No.
  EXPECT_EQ(list->GetItems(0)->GetBtn()->GetTag(), 6);
  EXPECT_EQ(list->GetItems(0)->GetBtn()->GetName(), "JQMDlgMsgButton0");
  EXPECT_EQ(list->GetItems(1)->GetBtn()->GetCaption(), "No");
  EXPECT_EQ(list->GetItems(1)->GetBtn()->GetTag(), 7);
  EXPECT_EQ(list->GetItems(1)->GetBtn()->GetName(), "JQMDlgMsgButton1");
  EXPECT_EQ(d->GetName(), "IWZQMsgDialog");
  // The first dialog still exists on the form, so the second one gets a number appended to keep
  // the component names unique.
  EXPECT_EQ(ZQMMessageDlg("T", "M", {vcl::mbOK}, TIWZQMsgDialogEvent())->GetName(), "IWZQMsgDialog1");

  // All twelve, in the order of the standard buttons.
  d->SetButtons({vcl::mbYes, vcl::mbNo, vcl::mbOK, vcl::mbCancel, vcl::mbAbort, vcl::mbRetry, vcl::mbIgnore, vcl::mbAll,
                 vcl::mbNoToAll, vcl::mbYesToAll, vcl::mbHelp, vcl::mbClose});
  struct TCase {
    const char* Caption;
    int Result;
  } cases[] = {{"Yes", 6}, {"No", 7},        {"OK", 1},         {"Cancel", 2}, {"Abort", 3}, {"Retry", 4},
               {"Ignore", 5}, {"All", 12}, {"No to All", 13}, {"Yes to All", 14}, {"Help", 0}, {"Close", 8}};
  // Twelve and not fourteen: SetButtons replaces the Yes and No given at creation. This is an
  // assertion because the loop below indexes the list up to 11.
  ASSERT_EQ(d->GetButtonsList()->GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(cases[i].Caption);
    EXPECT_EQ(d->GetButtonsList()->GetItems(i)->GetBtn()->GetCaption(), cases[i].Caption);
    EXPECT_EQ(d->GetButtonsList()->GetItems(i)->GetBtn()->GetTag(), cases[i].Result);
  }
}

TEST_F(MMessageDlgTest, CreatorsNeedASessionAndAFormAndFreeOnAFailure) {
  // The creator finds its session through this thread variable, so clearing it is enough to
  // simulate a call without a session.
  iw::gSetWebApplicationThreadVar(nullptr);
  try {
    ZQMMessageDlg("T", "M", {vcl::mbOK}, TIWZQMsgDialogEvent());
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "There is no available session!");
  }
  // The session must be back before the next case, otherwise its error would come first and hide
  // the one about the form.
  iw::gSetWebApplicationThreadVar(Session.get());
  Session->GetPages().SetActiveForm(nullptr);
  try {
    // This call uses the overload that takes a closure, while the one above takes an event, so
    // both creators are seen to fail with a message.
    ZQMMessageDlg("T", "M", {vcl::mbOK}, TIWZQMMsgDialogResultProc());
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "There is no Active Form!");
  }
  Session->GetPages().SetActiveForm(Form);
  Refusing->RefuseNames = true;
  EXPECT_THROW(ZQMMessageDlg("T", "M", {vcl::mbOK}, TIWZQMsgDialogEvent()), EIWZQJQuery);
  // Components and controls are counted separately because a control is listed by its owner and by
  // its parent. A dialog that fails half-way must leave both lists.
  EXPECT_EQ(Form->GetComponentCount(), 0);
  EXPECT_EQ(Form->GetControlCount(), 0);
}

TEST_F(MMessageDlgTest, OutsideACallbackItComesUnshownWithTheNextPage) {
  ZQMMessageDlg("Title", "Message", {vcl::mbOK}, TIWZQMsgDialogEvent());
  // An empty response element: creating the dialog outside a callback has queued no script.
  EXPECT_EQ(Session->GetCallBackResponse().Render(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>");
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(<div id="IWZQMSGDIALOG" data-role="dialog" data-close-btn="right">)"));
  EXPECT_THAT(page, Not(HasSubstr("changePage")));
}

TEST_F(MMessageDlgTest, InACallbackTheDialogJoinsThePageAndIsShown) {
  Page();
  Callback(true);
  // The title and the message are treated differently. The title is encoded, so its "</script>"
  // appears as text, while the message is taken as markup and keeps its bold tags.
  ZQMMessageDlg("Delete </script>?", "Really <b>delete</b>?", {vcl::mbYes, vcl::mbNo}, TIWZQMsgDialogEvent());
  const std::string answer = Answer();
  // The dialog's markup appended to the submit form, then the change to it,
  // the last item of the answer.
  const std::size_t markup = answer.find(
      R"(<body><div id=\"IWZQMSGDIALOG\" data-role=\"dialog\" data-close-btn=\"right\"><div data-role=\"header\">)"
      R"(<H1 class=\"ui-title\" role=\"heading\">Delete &lt;\/script&gt;?<\/H1><\/div>)"
      R"(<div style=\"border-style:none;\" id=\"IWZQMSGDIALOG_CONTENT\" data-role=\"content\" role=\"main\">)"
      R"(<a data-role=\"button\" id=\"JQMDLGMSGBUTTON0\">Yes<\/a>\r\n<a data-role=\"button\" id=\"JQMDLGMSGBUTTON1\">No<\/a>)"
      R"(\r\n<span>Really <b>delete<\/b>?\r\n<\/span><\/div><\/div><\/body>)");
  const std::size_t into = answer.find(R"(var $element = $("#SubmitForm"); if ($element.length) {   $element.append(htm); })");
  const std::string change =
      R"(<execute><![CDATA[$.mobile.changePage($("#IWZQMSGDIALOG"),{reverse:true});]]></execute></response>)";
  ASSERT_NE(markup, std::string::npos) << answer;
  ASSERT_NE(into, std::string::npos) << answer;
  EXPECT_LT(markup, into);
  // The tail is compared up to the closing response tag, which proves that nothing follows the
  // page change. The change has to run after the append, because its selector must find an element
  // that is already in the document.
  EXPECT_EQ(answer.substr(answer.size() - change.size()), change);
}

TEST_F(MMessageDlgTest, ThePressedResultIsDeliveredOnceInTheSecondCallback) {
  TIWZQJQMMsgDialog* d = Ask({vcl::mbYes, vcl::mbNo});
  const std::string tap = Tap("JQMDLGMSGBUTTON0");
  EXPECT_EQ(Rec.Executing, std::vector<vcl::TModalResult>{6});
  EXPECT_TRUE(Rec.Results.empty());
  // The press alone delivers nothing to OnResult. The dialog keeps the 6 and its answer asks the
  // browser for the second callback, which does the delivery.
  EXPECT_TRUE(d->GetResultPending());
  EXPECT_THAT(tap, HasSubstr(R"(executeAjaxEvent("&res=6",IWZQMSGDIALOGIWCL,"IWZQMSGDIALOG.DoDialogProcess",true,null,true);)"));
  EXPECT_THAT(tap, HasSubstr(R"($("#JQMDLGMSGBUTTON0").addClass("ui-disabled");)"));
  EXPECT_THAT(tap, HasSubstr(R"($("#JQMDLGMSGBUTTON1").addClass("ui-disabled");)"));
  // A second tap (a forged one too) runs no handler: the buttons are disabled.
  Tap("JQMDLGMSGBUTTON1");
  EXPECT_EQ(Rec.Executing.size(), 1u);
  // The browser's "res" is not trusted.
  EXPECT_THAT(Process("1"), HasSubstr(R"($("#IWZQMSGDIALOG").dialog("close");)"));
  // The browser posted 1, but the 6 kept at the press is what arrives.
  EXPECT_EQ(Rec.Results, std::vector<vcl::TModalResult>{6});
  ASSERT_EQ(Rec.Data.size(), 1u);
  EXPECT_EQ(Rec.Data[0].AsInteger(), 42);
  EXPECT_EQ(Rec.LastSender, d);
  Process("6");
  // The delivery has used up the kept result, so posting the same callback again finds nothing
  // pending.
  EXPECT_EQ(Rec.Results.size(), 1u);
  // Its close in the browser: the dialog goes, its element and callback with it.
  const std::string hide = Hide();
  EXPECT_EQ(Find("IWZQMsgDialog"), nullptr);
  EXPECT_THAT(hide, HasSubstr("IWZQMSGDIALOG"));
  Process("6");
  // The dialog is gone by now, so a late post to its callback must end without reaching the
  // handler.
  EXPECT_EQ(Rec.Results.size(), 1u);
}

TEST_F(MMessageDlgTest, WithoutAHandlerTheTapCloses) {
  TIWZQJQMMsgDialog* d = Ask({vcl::mbOK}, false);
  EXPECT_THAT(Tap("JQMDLGMSGBUTTON0"), HasSubstr(R"($("#IWZQMSGDIALOG").dialog("close");)"));
  // The tap has merely asked the browser to close the dialog. The object lives on until the close
  // event comes back through Hide.
  EXPECT_EQ(Find("IWZQMsgDialog"), d);
  Hide();
  EXPECT_EQ(Find("IWZQMsgDialog"), nullptr);
}

TEST_F(MMessageDlgTest, ADismissalDeliversCancel) {
  Ask({vcl::mbOK});
  // Closing without a press counts as Cancel, result 2, even though this dialog has just an OK
  // button. It then takes the same route as a press: OnExecuting first, the delivery in a second
  // callback.
  EXPECT_THAT(Hide(), HasSubstr(R"(executeAjaxEvent("&res=2",)"));
  EXPECT_EQ(Rec.Executing, std::vector<vcl::TModalResult>{2});
  Process("1");
  EXPECT_EQ(Rec.Results, std::vector<vcl::TModalResult>{2});
  // Hidden already: no close follows, it went with the delivery.
  EXPECT_EQ(Find("IWZQMsgDialog"), nullptr);
}

TEST_F(MMessageDlgTest, TheClosureWinsAndARaisingHandlerLeavesItClosable) {
  TIWZQJQMMsgDialog* d = Ask({vcl::mbOK});
  std::vector<vcl::TModalResult> byClosure;
  // Ask has already set the event handler, so the dialog now has both. The closure is called and
  // the event is skipped.
  d->SetResultProc([&byClosure](TIWZQJQMMsgDialog*, vcl::TModalResult r) { byClosure.push_back(r); });
  Tap("JQMDLGMSGBUTTON0");
  Process("1");
  EXPECT_EQ(byClosure, std::vector<vcl::TModalResult>{1});
  EXPECT_TRUE(Rec.Results.empty());
  // The first dialog must be freed before the second Ask. Otherwise the new one would be named
  // IWZQMsgDialog1 and the helpers, which use the fixed id, would address the wrong dialog.
  Hide();
  EXPECT_EQ(Find("IWZQMsgDialog"), nullptr);

  Rec.Raise = true;
  Ask({vcl::mbOK});
  Tap("JQMDLGMSGBUTTON0");
  Process("1");
  EXPECT_EQ(Rec.Results, std::vector<vcl::TModalResult>{1});
  // The exception must not free the dialog or leave it stuck: it stays on the form until the close
  // event removes it as usual.
  ASSERT_NE(Find("IWZQMsgDialog"), nullptr);
  Hide();
  EXPECT_EQ(Find("IWZQMsgDialog"), nullptr);
}

}  // namespace zqtest_mobile

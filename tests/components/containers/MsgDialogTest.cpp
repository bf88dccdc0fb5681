// The message dialog: names, buttons with their results and focus, the
// picture and the label of each kind, the creators in and outside a callback
// and their failures, and the answer protocol played through the page
// dispatcher: the press, the kept result delivered once by the second
// callback, the close icon, the dialog gone at the end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "components/basic/IWZQJQLabel.h"
#include "components/containers/IWZQJQMsgDialog.h"
#include "components/rich/IWZQJQImage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/components/containers/PlayCallback.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_msg_dialog {
using namespace zq;

/// A form that can refuse the name of a new message dialog (a setup failure).
class TMsgForm : public iw::TIWAppForm {
 public:
  using iw::TIWAppForm::TIWAppForm;
  // The prefix test is case sensitive and matches only at position 0, so "IWZQMsgDialog" and
  // "IWZQMsgDialog1" are refused while an upper case name such as "IWZQMSGDIALOGIMAGE" goes on to
  // the inherited check.
  void ValidateRename(rtl::TComponent* AComponent, const std::string& ACurName, const std::string& ANewName) override {
    if (RefuseNames && ANewName.rfind("IWZQMsgDialog", 0) == 0) throw EIWZQJQuery("name refused");
    iw::TIWAppForm::ValidateRename(AComponent, ACurName, ANewName);
  }
  // Off by default, so a test must turn it on before it creates the dialog that is to fail.
  bool RefuseNames = false;
};

/// Records the results.
class TResults : public rtl::TObject {
 public:
  // Records first and raises afterwards: a failing delivery still leaves its entry in Results,
  // which lets the tests count deliveries whether or not the handler succeeded. With both flags
  // set, Raise wins.
  void OnResult(rtl::TObject* Sender, vcl::TModalResult AResult, const TZQVarArray& AData) {
    Results.push_back(AResult);
    Data = AData;
    LastSender = Sender;
    if (Raise) throw EIWZQJQuery("handler failed");
    if (RaiseInternal) throw std::runtime_error("no such table: /srv/app/data.db orders");
  }
  // Kept apart from Results so that a test can tell the press, which fires this event, from the
  // later delivery of the result.
  void OnExecuting(rtl::TObject*, vcl::TModalResult AResult, const TZQVarArray&) { Executing.push_back(AResult); }
  std::vector<int> Results, Executing;
  TZQVarArray Data;
  rtl::TObject* LastSender = nullptr;
  bool Raise = false;
  /// Fails with a library's own text (a path, a table name).
  bool RaiseInternal = false;
};

// Plays the browser's side of the protocol against a form that can refuse names. The helpers take
// the dialog's upper case name as the page knows it, for example IWZQMSGDIALOG, and not the mixed
// case component name. GoogleTest builds a new fixture for each test, so the recorder and the
// form's refusal flag start fresh in each one.
class MsgDialogFixture : public zqtest::TFormFixture<TMsgForm> {
 public:
  /// The message dialogs on the form.
  int DialogCount() {
    // Counts by dynamic type, so other components on the form do not disturb the number. Zero
    // after a request means the dialog has left the form's component list.
    int n = 0;
    for (int i = 0; i < Form->GetComponentCount(); ++i)
      if (dynamic_cast<TIWZQJQMsgDialog*>(Form->GetComponents(i))) ++n;
    return n;
  }
  TIWZQJQDialogButtons* ButtonsOf(TIWZQJQMsgDialog* ADlg) { return ADlg->GetJQDialogOptions()->GetButtons(); }
  /// Plays one callback request through the page dispatcher; answers the reply.
  std::string Post(const std::vector<std::pair<std::string, std::string>>& AFields) {
    return zqtest::PlayCallback(Session, AFields);
  }
  /// The press of the button at `AIndex` of the dialog named N.
  std::string Press(const std::string& N, int AIndex) {
    // The index is the button's position in the dialog's collection, not its modal result: in a
    // Yes/No dialog index 0 is Yes with result 6 and index 1 is No with result 7.
    return Post({{"callback", N + ".DoAjaxRequest"},
                 {"ajaxevent", "JQDialogOptions.Buttons.Items[" + std::to_string(AIndex) + "].OnClick"}});
  }
  /// The second callback of the dialog named N, with the posted result `ARes`.
  std::string Process(const std::string& N, const std::string& ARes) {
    // ARes is only what the request claims. The tests may pass a value that differs from the
    // pressed button to show which of the two is delivered.
    return Post({{"callback", N + ".DoDialogProcess"}, {"res", ARes}});
  }
  /// The browser's close (title bar icon) of the dialog named N.
  std::string CloseIcon(const std::string& N) {
    // Sends the close event together with the changed visibility field, so the server gets both
    // the new state and the event in one request.
    return Post({{"callback", N + ".DoAjaxRequest"},
                 {"ajaxevent", "JQDialogOptions.OnClose"},
                 {N + "_VISIBLE", "false"},
                 {"IW_Changed", N + "_VISIBLE"}});
  }
  /// Whether the second callback of the dialog named N has a handler.
  bool ProcessBound(const std::string& N) {
    // The lookup uses the name qualified by the form. A callback that is not registered and one
    // registered without a handler both answer false.
    iw::TIWCallback* cb = Session.GetCallBacks().Find(iw::TIWCallBacks::QualifiedName(N + ".DoDialogProcess", Form));
    return cb && cb->GetHandler().Assigned();
  }

  // The receiver of the handlers bound in the tests. It is a fixture member, so it outlives the
  // requests that call into it.
  TResults R;
};

// ---------------------------------------------------------------------------
// Names, buttons, picture and label
// ---------------------------------------------------------------------------

TEST_F(MsgDialogFixture, TwoDialogsOnAFormAreNumbered) {
  // An event without a target stands for "no handler". The first dialog takes the bare name and
  // the second gets the suffix 1.
  TIWZQJQMsgDialog* a = IWZQCreateMessageDialog("one", vcl::mtInformation, {vcl::mbOK}, TIWZQMsgDialogEvent());
  TIWZQJQMsgDialog* b = IWZQCreateMessageDialog("two", vcl::mtWarning, {vcl::mbOK}, TIWZQMsgDialogEvent());
  EXPECT_EQ(a->GetName(), "IWZQMsgDialog");
  EXPECT_EQ(b->GetName(), "IWZQMsgDialog1");
  // The names of the parts are built from the dialog's name in upper case plus a suffix:
  // IWZQMsgDialog1 gives IWZQMSGDIALOG1IMAGE and IWZQMSGDIALOG1LABEL. Numbering the dialog
  // therefore keeps the parts of two dialogs apart as well.
  EXPECT_EQ(b->GetImage()->GetName(), "IWZQMSGDIALOG1IMAGE");
  EXPECT_EQ(b->GetLabel_()->GetName(), "IWZQMSGDIALOG1LABEL");
  EXPECT_EQ(a->GetParent(), Form);
  EXPECT_TRUE(a->GetJQDialogOptions()->GetModal());
  EXPECT_TRUE(a->GetJQDialogOptions()->GetStack());
  EXPECT_EQ(a->GetJQDialogOptions()->GetPosition(), jqdopCenter);
}

TEST_F(MsgDialogFixture, EachButtonHasItsCaptionAndResult) {
  struct TCase {
    vcl::TMsgDlgBtn Button;
    const char* Caption;
    int Result;
  };
  // The rows stand in the order in which the dialog lays out its buttons, because row i is
  // compared with button i below. A row moved here would fail even with the right caption and
  // result. Help is the one kind whose result is 0.
  const TCase cases[] = {{vcl::mbYes, "Yes", 6},      {vcl::mbNo, "No", 7},
                         {vcl::mbOK, "OK", 1},        {vcl::mbCancel, "Cancel", 2},
                         {vcl::mbAbort, "Abort", 3},  {vcl::mbRetry, "Retry", 4},
                         {vcl::mbIgnore, "Ignore", 5}, {vcl::mbAll, "All", 12},
                         {vcl::mbNoToAll, "No to All", 13}, {vcl::mbYesToAll, "Yes to All", 14},
                         {vcl::mbHelp, "Help", 0},    {vcl::mbClose, "Close", 8}};
  vcl::TMsgDlgButtons all;
  for (const TCase& c : cases) all.Include(c.Button);
  TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("all", vcl::mtInformation, all, TIWZQMsgDialogEvent());
  // An assertion and not an expectation: with fewer buttons the loop below would read past the end
  // of the collection.
  ASSERT_EQ(ButtonsOf(d)->GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(cases[i].Caption);
    EXPECT_EQ(ButtonsOf(d)->GetItems(i)->GetText(), cases[i].Caption);
    // The button carries its modal result in its tag, and the static mapping must give the same
    // number for the same kind.
    EXPECT_EQ(ButtonsOf(d)->GetItems(i)->GetTag(), cases[i].Result);
    EXPECT_EQ(TIWZQJQMsgDialog::BtnToRes(cases[i].Button), cases[i].Result);
  }
}

TEST_F(MsgDialogFixture, TheDefaultButtonIsFocused) {
  struct TCase {
    const char* Name;
    vcl::TMsgDlgButtons Buttons;
    vcl::TMsgDlgBtn Default;
    int Focus;
    const char* Captions;
  };
  // Focus is the index of the default button after the dialog has ordered them, or -1 when the
  // default is not among them. In the third row Cancel and OK are passed in that order, come out
  // as OK,Cancel, and the default OK therefore has index 0.
  const TCase cases[] = {
      {"yes/no, no", {vcl::mbYes, vcl::mbNo}, vcl::mbNo, 1, "Yes,No"},
      {"yes/no, cancel matches none", {vcl::mbYes, vcl::mbNo}, vcl::mbCancel, -1, "Yes,No"},
      {"order of the kinds, not of the call", {vcl::mbCancel, vcl::mbOK}, vcl::mbOK, 0, "OK,Cancel"},
      {"help", {vcl::mbHelp}, vcl::mbOK, -1, "Help"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("?", vcl::mtConfirmation, c.Buttons, c.Default, TIWZQMsgDialogEvent());
    std::string captions;
    for (int i = 0; i < ButtonsOf(d)->GetCount(); ++i)
      captions += (i ? "," : "") + ButtonsOf(d)->GetItems(i)->GetText();
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(ButtonsOf(d)->GetFocusIndex(), c.Focus);
    // Freed inside the loop so that the next row starts on a form without the dialog of this one.
    d->Free();
  }
}

TEST_F(MsgDialogFixture, TheFocusedButtonIsFocusedOnOpen) {
  // No is the second button, so its focus index is 1, and that index must reappear as
  // children()[1] in the script that runs when the dialog opens.
  TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, vcl::mbNo,
                                                TIWZQMsgDialogEvent());
  EXPECT_THAT(d->JSonLiteral(d->GetJQDialogOptions()->GetJSon()),
              HasSubstr(R"(.find(".ui-dialog-buttonset").children()[1]).css("visibility","visible").focus();)"));
}

TEST_F(MsgDialogFixture, EachKindHasItsTitlePictureAndLabelPlace) {
  // The controller is not handed to the dialogs. It has to exist, with its title set, before they
  // are created, because the custom kind takes its title from it.
  iw::TIWServerControllerBase controller;
  controller.SetTitle("Orders & <Co>");
  struct TCase {
    vcl::TMsgDlgType Type;
    const char* Title;
    const char* CacheName;
    int LabelLeft;
  };
  // The label starts at 48 beside a picture: 8 of margin, 32 of icon and 8 of gap. Without a
  // picture it moves to the margin at 8. The custom title comes out escaped, "Orders & <Co>"
  // becoming "Orders &amp; &lt;Co&gt;".
  const TCase cases[] = {{vcl::mtWarning, "Warning", "mtWarning", 48},
                         {vcl::mtError, "Error", "mtError", 48},
                         {vcl::mtInformation, "Information", "mtInformation", 48},
                         {vcl::mtConfirmation, "Confirm", "mtConfirmation", 48},
                         {vcl::mtCustom, "Orders &amp; &lt;Co&gt;", nullptr, 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("<b>Saved</b>", c.Type, {vcl::mbOK}, TIWZQMsgDialogEvent());
    EXPECT_EQ(d->GetJQDialogOptions()->GetTitle(), c.Title);
    if (c.CacheName) {
      ASSERT_NE(d->GetImage(), nullptr);
      EXPECT_EQ(d->GetImage()->GetPicture()->GetCacheName(), c.CacheName);
      // The rectangle holds edges and not sizes: from 8 to 40 is the 32 pixels of the icon in both
      // directions.
      EXPECT_EQ(d->GetImage()->GetBoundsRect(), vcl::Rect(8, 8, 40, 40));
      auto* icon = dynamic_cast<vcl::TIcon*>(d->GetImage()->GetPicture()->GetGraphic());
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->GetWidth(), 32);
      EXPECT_EQ(icon->GetHeight(), 32);
    } else {
      EXPECT_EQ(d->GetImage(), nullptr);
    }
    TIWZQJQLabel* l = d->GetLabel_();
    EXPECT_EQ(l->GetLeft(), c.LabelLeft);
    EXPECT_EQ(l->GetTop(), 8);
    // The label fills the rest of the client width up to a right margin of 8, so it is 56 narrower
    // than the client area with a picture and 16 narrower without one.
    EXPECT_EQ(l->GetWidth(), d->GetClientWidth() - c.LabelLeft - 8);
    // The message is sent as HTML: its tags reach the page unescaped, unlike the title above. A
    // caller who wants plain text with markup characters has to escape it first.
    EXPECT_TRUE(l->GetRawText());
    EXPECT_EQ(l->CaptionHTML(), "<b>Saved</b>");
    d->Free();
  }
}

TEST_F(MsgDialogFixture, ACustomKindLosesItsPictureAndGetsItBack) {
  TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("m", vcl::mtError, {vcl::mbOK}, TIWZQMsgDialogEvent());
  // The kind can change after creation. The picture then has to go and the label has to move, not
  // just the title change.
  d->SetDlgType(vcl::mtCustom);
  EXPECT_EQ(d->GetImage(), nullptr);
  EXPECT_EQ(d->GetLabel_()->GetLeft(), 8);
  d->SetDlgType(vcl::mtWarning);
  ASSERT_NE(d->GetImage(), nullptr);
  // The new picture carries the regular name again, without a number, so the old one must have
  // given that name up by now.
  EXPECT_EQ(d->GetImage()->GetName(), "IWZQMSGDIALOGIMAGE");
  EXPECT_EQ(d->GetLabel_()->GetLeft(), 48);
}

TEST_F(MsgDialogFixture, TheExtendedMessageSizesItselfAndTheDialogsHeightIsAuto) {
  // The extended creator is called with the session in callback state, and the answer is taken
  // before that state is switched off again.
  Callback(true);
  TIWZQJQMsgDialog* d = IWZQMessageDlgEx(std::string(400, 'x'), vcl::mtInformation, {vcl::mbOK});
  Answer();
  Callback(false);
  TIWZQJQLabel* l = d->GetLabel_();
  // The leading space shows that the class is appended to the classes the label already has.
  EXPECT_THAT(l->GetCss(), HasSubstr(" ui-dialog-label-autosize"));
  iw::TIWStyleRenderOptions* r = l->GetStyleRenderOptions();
  // Size, position, padding and border are all left out of the inline style, since inline values
  // would take precedence over ordinary style sheet rules for the autosize class.
  EXPECT_FALSE(r->GetRenderSize());
  EXPECT_FALSE(r->GetRenderPosition());
  EXPECT_FALSE(r->GetRenderPadding());
  EXPECT_FALSE(r->GetRenderBorder());
  EXPECT_THAT(d->JSonLiteral(d->GetJQDialogOptions()->GetJSon()), HasSubstr("height:\"auto\""));
  // Setting a new message must not append the class a second time, so exactly one occurrence is
  // expected.
  d->SetMessage("again");
  EXPECT_EQ(Count(l->GetCss(), "ui-dialog-label-autosize"), 1);
}

TEST_F(MsgDialogFixture, APlacedDialogHasACustomPosition) {
  TIWZQJQMsgDialog* d = IWZQMessageDlgPos("here", vcl::mtConfirmation, {vcl::mbOK, vcl::mbCancel}, 100, 120);
  // The given point counts only with the custom position. The plain creator in the numbering test
  // leaves the dialog centred.
  EXPECT_EQ(d->GetJQDialogOptions()->GetPosition(), jqdopCustom);
  EXPECT_EQ(d->GetLeft(), 100);
  EXPECT_EQ(d->GetTop(), 120);
}

// ---------------------------------------------------------------------------
// Creators in and outside a callback, failures
// ---------------------------------------------------------------------------

TEST_F(MsgDialogFixture, OutsideACallbackTheDialogComesWithTheNextRender) {
  // Renders the form once before the dialog exists, so that what the second render brings is due
  // to the creator call alone.
  Page();
  TIWZQJQMsgDialog* d = IWZQMessageDlg("Saved", vcl::mtInformation, {vcl::mbOK});
  // Nothing may be queued in the callback response here, as no callback is running to send it. The
  // dialog has to wait for the full page.
  EXPECT_EQ(Session.GetCallBackResponse().Render().find("IWZQMSGDIALOG"), std::string::npos);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("id=\"IWZQMSGDIALOG\""));
  EXPECT_THAT(page, HasSubstr(R"($("#IWZQMSGDIALOG").dialog({)"));
  EXPECT_THAT(page, HasSubstr("Saved"));
  EXPECT_EQ(d->GetParent(), Form);
}

TEST_F(MsgDialogFixture, InACallbackTheDialogIsRenderedIntoThePage) {
  Page();
  // The creator runs inside a simulated callback, and the answer of that callback must already
  // hold the dialog's markup and script without another page render.
  const std::string answer = During([] { IWZQMessageDlg("Saved", vcl::mtInformation, {vcl::mbOK}); });
  EXPECT_THAT(answer, HasSubstr("IWZQMSGDIALOG"));
  EXPECT_THAT(answer, HasSubstr(R"(.dialog({)"));
  EXPECT_THAT(answer, HasSubstr("IWZQMSGDIALOGLABEL"));
  // The dialog has no handler, so nothing it sends may refer to the second callback.
  EXPECT_EQ(Count(answer, "IWZQMSGDIALOG.DoDialogProcess"), 0);
}

TEST_F(MsgDialogFixture, CreatorsNeedASessionAndAForm) {
  // Takes away the session and then the active form, one at a time, since each has its own
  // message. The form is looked up through the session, so the session must be back before the
  // second half.
  iw::gSetWebApplicationThreadVar(nullptr);
  try {
    IWZQMessageDlg("x", vcl::mtInformation, {vcl::mbOK});
    // Reports a missing exception. It records a failure and throws nothing in its usual setup, so
    // the catch clause below does not swallow it.
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "There is no available session!");
  }
  iw::gSetWebApplicationThreadVar(&Session);
  Session.GetPages().SetActiveForm(nullptr);
  try {
    IWZQCreateMessageDialog("x", vcl::mtInformation, {vcl::mbOK}, TIWZQMsgDialogEvent());
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "There is no Active Form!");
  }
  Session.GetPages().SetActiveForm(Form);
  // Neither refused attempt may leave a half made dialog on the form.
  EXPECT_EQ(DialogCount(), 0);
}

TEST_F(MsgDialogFixture, ASetupFailureFreesTheDialog) {
  // The name is refused while the dialog is being set up, when the object already exists. The
  // creator must free it before the exception reaches the caller.
  Form->RefuseNames = true;
  EXPECT_THROW(IWZQMessageDlg("x", vcl::mtInformation, {vcl::mbOK}), EIWZQJQuery);
  EXPECT_EQ(DialogCount(), 0);
  // The component list and the control list are separate, so both are checked for leftovers.
  EXPECT_EQ(Form->GetControlCount(), 0);
}

// ---------------------------------------------------------------------------
// The answer protocol
// ---------------------------------------------------------------------------

TEST_F(MsgDialogFixture, WithAHandlerThePressOrdersTheSecondCallback) {
  // The value 42 is data given at creation. It must survive the press and reach the handler with
  // the second request.
  TIWZQJQMsgDialog* d = IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                                       TIWZQMsgDialogEvent(&R, &TResults::OnResult), {rtl::Variant(42)});
  d->SetOnExecuting(TIWZQMsgDialogEvent(&R, &TResults::OnExecuting));
  Page();
  const std::string first = Press("IWZQMSGDIALOG", 0);
  EXPECT_THAT(first, Not(HasSubstr("<error>")));
  // The answer to the press carries result 6 for Yes and names the callback the browser has to
  // call next. That second round trip is what delivers the result.
  EXPECT_THAT(first, HasSubstr(R"(executeAjaxEvent("&res=6",IWZQMSGDIALOGIWCL,"IWZQMSGDIALOG.DoDialogProcess",true,null,true);)"));
  // Closing blocked, the buttons disabled, Escape off: ahead of the call.
  const std::size_t call = first.find("executeAjaxEvent(\"&res=6\"");
  // Each fragment must be present and stand before the call. If one is missing, find gives the
  // largest size_t value, and the position check fails too. The last two are the ids of the
  // buttons, numbered from 0.
  for (const char* setter : {"beforeClose\",function (event,ui){return false;}", "closeOnEscape\",false",
                             "\"#IWZQMSGDIALOG_0\"", "\"#IWZQMSGDIALOG_1\""}) {
    SCOPED_TRACE(setter);
    const std::size_t at = first.find(setter);
    EXPECT_NE(at, std::string::npos);
    EXPECT_LT(at, call);
  }
  // After the press only the executing event has fired. The result waits in the dialog, the second
  // callback is bound, and the server's own copy of the buttons is disabled like the browser's.
  EXPECT_TRUE(R.Results.empty());
  EXPECT_EQ(R.Executing, std::vector<int>{6});
  EXPECT_TRUE(d->GetResultPending());
  EXPECT_TRUE(ProcessBound("IWZQMSGDIALOG"));
  EXPECT_TRUE(ButtonsOf(d)->GetItems(1)->GetDisabled());

  // The second request delivers the result with the data; the dialog goes.
  const std::string second = Process("IWZQMSGDIALOG", "6");
  EXPECT_THAT(second, Not(HasSubstr("<error>")));
  EXPECT_EQ(R.Results, std::vector<int>{6});
  ASSERT_EQ(R.Data.size(), 1u);
  EXPECT_EQ(R.Data[0].AsInteger(), 42);
  EXPECT_EQ(DialogCount(), 0);
  EXPECT_THAT(second, HasSubstr(R"($dlg.dialog("destroy");)"));
  // The hidden field of the dialog must go as well, or it would stay in the browser's form after
  // the dialog is gone.
  EXPECT_THAT(second, HasSubstr(R"(input[name='IWZQMSGDIALOG_VISIBLE']")"));
  EXPECT_FALSE(ProcessBound("IWZQMSGDIALOG"));

  // Later calls find nothing to run.
  Process("IWZQMSGDIALOG", "6");
  // The repeated request finds neither a dialog nor a bound callback, so the list still holds the
  // single 6.
  EXPECT_EQ(R.Results, std::vector<int>{6});
}

TEST_F(MsgDialogFixture, ThePostedResultIsNotTrusted) {
  IWZQMessageDlg("Done", vcl::mtInformation, {vcl::mbOK}, TIWZQMsgDialogEvent(&R, &TResults::OnResult));
  Page();
  Press("IWZQMSGDIALOG", 0);
  // Posts 6, the result of Yes, although the dialog has only OK. The handler gets 1, the result
  // kept at the press, and the posted number has no effect.
  Process("IWZQMSGDIALOG", "6");
  EXPECT_EQ(R.Results, std::vector<int>{1});
}

TEST_F(MsgDialogFixture, APressWhileAResultIsPendingChangesNothing) {
  TIWZQJQMsgDialog* d = IWZQMessageDlg("?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                                       TIWZQMsgDialogEvent(&R, &TResults::OnResult));
  d->SetOnExecuting(TIWZQMsgDialogEvent(&R, &TResults::OnExecuting));
  Page();
  // Presses No, so 7 is pending. The later press of Yes would report 6 and the close icon 2.
  // Neither may fire the executing event again or replace the 7 that is finally delivered.
  Press("IWZQMSGDIALOG", 1);
  const std::string again = Press("IWZQMSGDIALOG", 0);
  EXPECT_THAT(again, Not(HasSubstr("executeAjaxEvent")));
  EXPECT_EQ(R.Executing, std::vector<int>{7});
  CloseIcon("IWZQMSGDIALOG");
  EXPECT_EQ(R.Executing, std::vector<int>{7});
  Process("IWZQMSGDIALOG", "6");
  EXPECT_EQ(R.Results, std::vector<int>{7});
}

TEST_F(MsgDialogFixture, AClosureGetsTheDialogAndTheResult) {
  std::vector<int> got;
  TIWZQJQMsgDialog* seen = nullptr;
  // The closure captures by reference, so the vector and the pointer must outlive the dialog's
  // last request. Here both are locals of the test.
  TIWZQJQMsgDialog* d = IWZQMessageDlgPos("Where?", vcl::mtConfirmation, {vcl::mbOK, vcl::mbCancel}, 100, 100,
                                          [&](TIWZQJQMsgDialog* ADlg, vcl::TModalResult ARes) {
                                            got.push_back(ARes);
                                            seen = ADlg;
                                          });
  Page();
  // Index 1 is Cancel, which has result 2. As with a bound method, the closure must not run before
  // the second request.
  Press("IWZQMSGDIALOG", 1);
  EXPECT_TRUE(got.empty());
  Process("IWZQMSGDIALOG", "2");
  EXPECT_EQ(got, std::vector<int>{2});
  // Compares addresses only. The dialog has left the form by now, so neither pointer should be
  // dereferenced.
  EXPECT_EQ(seen, d);
  EXPECT_EQ(DialogCount(), 0);
}

TEST_F(MsgDialogFixture, WithoutAHandlerThePressClosesTheDialogAtOnce) {
  IWZQMessageDlg("Saved", vcl::mtInformation, {vcl::mbOK});
  Page();
  // With nobody to tell, one request is enough: the answer to the press itself destroys the dialog
  // and never mentions the second callback.
  const std::string answer = Press("IWZQMSGDIALOG", 0);
  EXPECT_THAT(answer, Not(HasSubstr("<error>")));
  EXPECT_THAT(answer, Not(HasSubstr("DoDialogProcess")));
  EXPECT_THAT(answer, HasSubstr(R"($dlg.dialog("destroy");)"));
  EXPECT_EQ(DialogCount(), 0);
  EXPECT_FALSE(ProcessBound("IWZQMSGDIALOG"));
}

TEST_F(MsgDialogFixture, TheCloseIconReportsCancelTheSameWay) {
  IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                 TIWZQMsgDialogEvent(&R, &TResults::OnResult));
  Page();
  // Closing by the icon counts as Cancel with result 2 even though this dialog offers only Yes and
  // No. It takes the same two steps as a press, and again the posted 6 is ignored.
  const std::string first = CloseIcon("IWZQMSGDIALOG");
  EXPECT_THAT(first, Not(HasSubstr("<error>")));
  EXPECT_THAT(first, HasSubstr(R"(executeAjaxEvent("&res=2",)"));
  EXPECT_TRUE(R.Results.empty());
  Process("IWZQMSGDIALOG", "6");
  EXPECT_EQ(R.Results, std::vector<int>{2});
  EXPECT_EQ(DialogCount(), 0);
}

TEST_F(MsgDialogFixture, ARaisingHandlerLeavesTheDialogClosable) {
  R.Raise = true;
  TIWZQJQMsgDialog* d = IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                                       TIWZQMsgDialogEvent(&R, &TResults::OnResult));
  Page();
  Press("IWZQMSGDIALOG", 0);
  const std::string second = Process("IWZQMSGDIALOG", "6");
  // A failing handler does not turn the answer into an error response. The message travels as a
  // script in a normal answer, so the statements that unlock the dialog still reach the browser.
  EXPECT_THAT(second, Not(HasSubstr("<error>")));
  EXPECT_THAT(second, HasSubstr(R"(IWCallbackError("handler failed");)"));
  EXPECT_THAT(second, HasSubstr(R"("beforeClose",function (event,ui){return true;})"));
  EXPECT_EQ(R.Results, std::vector<int>{6});
  ASSERT_EQ(DialogCount(), 1);
  // The server's property must change back along with the browser's, otherwise the two would
  // disagree about whether the dialog may close.
  EXPECT_EQ(d->GetJQDialogOptions()->GetOnBeforeClose()->GetScript(), "function (event,ui){return true;}");
  // No second delivery; the browser's close takes it away.
  Process("IWZQMSGDIALOG", "6");
  EXPECT_EQ(R.Results, std::vector<int>{6});
  // The result was used up by the failed delivery, so this close removes the dialog at once
  // instead of ordering another second callback.
  const std::string closed = CloseIcon("IWZQMSGDIALOG");
  EXPECT_THAT(closed, Not(HasSubstr("<error>")));
  EXPECT_EQ(DialogCount(), 0);
}

// The failure's text in the browser: the developer's own message as it is,
// a generic text for anything else (its detail stays in the server's log).
TEST_F(MsgDialogFixture, AFailedHandlerShowsItsOwnMessageOrAGenericText) {
  struct TCase {
    const char* Name;
    bool Own;
    std::string Shown;
  };
  const TCase cases[] = {
      {"the developer's message", true, R"(IWCallbackError("handler failed");)"},
      {"a library's text", false, R"(IWCallbackError("The request could not be completed.");)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Exactly one flag is set in each pass: the first raises the toolkit's own exception, the
    // second a standard one whose text holds a path.
    R.Raise = c.Own;
    R.RaiseInternal = !c.Own;
    IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, TIWZQMsgDialogEvent(&R, &TResults::OnResult));
    Page();
    Press("IWZQMSGDIALOG", 0);
    const std::string answer = Process("IWZQMSGDIALOG", "6");
    EXPECT_THAT(answer, HasSubstr(c.Shown));
    EXPECT_THAT(answer, Not(HasSubstr("/srv/app")));
    // Closes the dialog so that the next pass can create one under the same name, on which the
    // fixed ids in these requests depend.
    CloseIcon("IWZQMSGDIALOG");
    EXPECT_EQ(DialogCount(), 0);
  }
}

TEST_F(MsgDialogFixture, ThePictureIsAnIconSentAsAPng) {
  TIWZQJQMsgDialog* d = IWZQCreateMessageDialog("m", vcl::mtWarning, {vcl::mbOK}, TIWZQMsgDialogEvent());
  vcl::TGraphic* graphic = d->GetImage()->GetPicture()->GetGraphic();
  ASSERT_NE(dynamic_cast<vcl::TIcon*>(graphic), nullptr);
  bool convert = false;
  // The flag is an output: true says that the graphic has to be converted before it is sent, which
  // holds for an icon.
  ZQGraphicExtension(graphic, convert);
  EXPECT_TRUE(convert);
  std::unique_ptr<vcl::TPngImage> png = ConvertGraphicToPng(graphic);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->GetWidth(), 32);
  EXPECT_TRUE(png->HasAlpha());
  EXPECT_EQ(png->GetAlpha(0, 0), 0);    // outside the triangle
  // Alpha runs from 0 for transparent to 255 for opaque. The bound of 200 leaves room for softened
  // edges in the drawing.
  EXPECT_GT(png->GetAlpha(16, 20), 200);  // the mark
  EXPECT_EQ(d->CreateIcon()->GetWidth(), 32);
  d->SetDlgType(vcl::mtCustom);
  // The custom kind has no icon, so null is a regular answer that callers must expect.
  EXPECT_EQ(d->CreateIcon(), nullptr);
}

}  // namespace zqtest_msg_dialog

namespace zqtest_msg_dialog {

// The answer that takes the dialog IWZQMSGDIALOG and its picture away.
const std::string kClosedAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    R"js(<response><execute><![CDATA[var frm = $(getSubmitForm());)js"
    R"js(frm.find("input[name='IWZQMSGDIALOG_POS']").remove();frm.find("input[name='IWZQMSGDIALOG_SIZE']").remove();)js"
    R"js(frm.find("input[name='IWZQMSGDIALOG_VISIBLE']").remove();ZQRelease_IWCL("IWZQMSGDIALOGIWCL");)js"
    R"js(var $dlg = $("#IWZQMSGDIALOG");if (($dlg.length) && ($dlg.data("dialog"))) {$dlg.dialog("destroy");})js"
    R"js($("#IWZQMSGDIALOG").remove();]]></execute>)js"
    R"js(<execute><![CDATA[ZQRelease_IWCL("IWZQMSGDIALOGIMAGEIWCL");$("#IWZQMSGDIALOGIMAGE").remove();]]></execute>)js"
    R"js(</response>)js";

// The three answers of a press whose result handler fails, whole: the press
// locks the dialog and asks for the result's delivery, the failed delivery
// shows the developer's message and unlocks the dialog (closing, Escape and
// the buttons), the browser's close takes the dialog and its picture away.
TEST_F(MsgDialogFixture, TheAnswersOfAPressWhoseHandlerFails) {
  R.Raise = true;
  IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, TIWZQMsgDialogEvent(&R, &TResults::OnResult));
  Page();
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  // Compares the whole answer, so the order counts: Escape off, closing blocked, the buttons from
  // 0 upwards, and the delivery call last. The browser thus has the dialog locked before it starts
  // the second request.
  EXPECT_EQ(Press("IWZQMSGDIALOG", 0),
            head +
                R"js(<response><execute><![CDATA[var ui=$("#IWZQMSGDIALOG"); ui.dialog("option","closeOnEscape",false); )js"
                R"js(ui.dialog("option","beforeClose",function (event,ui){return false;});)js"
                R"js(var ui=$("#IWZQMSGDIALOG_0"); ui.button("option","disabled",true);$("#IWZQMSGDIALOG_0").button({"disabled":true});)js"
                R"js(var ui=$("#IWZQMSGDIALOG_1"); ui.button("option","disabled",true);$("#IWZQMSGDIALOG_1").button({"disabled":true});)js"
                R"js(executeAjaxEvent("&res=6",IWZQMSGDIALOGIWCL,"IWZQMSGDIALOG.DoDialogProcess",true,null,true);)js"
                R"js(]]></execute></response>)js");
  // Mirrors the lock step by step with the opposite values. The error message comes last, when the
  // dialog can already be used again.
  EXPECT_EQ(Process("IWZQMSGDIALOG", "6"),
            head +
                R"js(<response><execute><![CDATA[var ui=$("#IWZQMSGDIALOG"); ui.dialog("option","closeOnEscape",true); )js"
                R"js(ui.dialog("option","beforeClose",function (event,ui){return true;});)js"
                R"js(var ui=$("#IWZQMSGDIALOG_0"); ui.button("option","disabled",false);$("#IWZQMSGDIALOG_0").button({"disabled":false});)js"
                R"js(var ui=$("#IWZQMSGDIALOG_1"); ui.button("option","disabled",false);$("#IWZQMSGDIALOG_1").button({"disabled":false});)js"
                R"js(IWCallbackError("handler failed");)js"
                R"js(]]></execute></response>)js");
  // Closing removes the three hidden fields, releases the client object and destroys the dialog.
  // The picture follows in an execute block of its own.
  EXPECT_EQ(CloseIcon("IWZQMSGDIALOG"), kClosedAnswer);
}

}  // namespace zqtest_msg_dialog

namespace zqtest_msg_dialog {

// After a failed delivery the dialog is usable again: the answer gives back
// the buttons and the Escape key as they were before the press (a button the
// developer disabled stays so, Escape stays off where it was off), and a press
// then closes the dialog without delivering the result again.
TEST_F(MsgDialogFixture, AFailedDeliveryGivesTheButtonsAndEscapeBackAsTheyWere) {
  struct TCase {
    const char* Name;
    bool SecondDisabled;
    bool CloseOnEscape;
    std::string Restore;
  };
  // The second row expects less script. Button 1 was disabled and Escape was off before the press,
  // so restoring them changes nothing, and neither may appear in the answer. Only the closing rule
  // and button 0 are left to restore.
  const TCase cases[] = {
      {"as created", false, true,
       R"js(var ui=$("#IWZQMSGDIALOG"); ui.dialog("option","closeOnEscape",true); )js"
       R"js(ui.dialog("option","beforeClose",function (event,ui){return true;});)js"
       R"js(var ui=$("#IWZQMSGDIALOG_0"); ui.button("option","disabled",false);$("#IWZQMSGDIALOG_0").button({"disabled":false});)js"
       R"js(var ui=$("#IWZQMSGDIALOG_1"); ui.button("option","disabled",false);$("#IWZQMSGDIALOG_1").button({"disabled":false});)js"},
      {"a disabled button and Escape off", true, false,
       R"js(var ui=$("#IWZQMSGDIALOG"); )js"
       R"js(ui.dialog("option","beforeClose",function (event,ui){return true;});)js"
       R"js(var ui=$("#IWZQMSGDIALOG_0"); ui.button("option","disabled",false);$("#IWZQMSGDIALOG_0").button({"disabled":false});)js"},
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The recorder is shared by both passes. Without clearing it the second pass would end with
    // two entries and fail the check for a single 6.
    R.Results.clear();
    R.Raise = true;
    TIWZQJQMsgDialog* d = IWZQMessageDlg("Delete?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                                         TIWZQMsgDialogEvent(&R, &TResults::OnResult));
    // Both settings must be made before the press, since the state at that moment is the one the
    // failed delivery has to bring back.
    ButtonsOf(d)->GetItems(1)->SetDisabled(c.SecondDisabled);
    d->GetJQDialogOptions()->SetCloseOnEscape(c.CloseOnEscape);
    Page();
    Press("IWZQMSGDIALOG", 0);
    EXPECT_EQ(Process("IWZQMSGDIALOG", "6"), head + "<response><execute><![CDATA[" + c.Restore +
                                                  R"js(IWCallbackError("handler failed");]]></execute></response>)js");
    EXPECT_FALSE(ButtonsOf(d)->GetItems(0)->GetDisabled());
    // The server's properties are checked as well as the script, because a later render would use
    // them.
    EXPECT_EQ(ButtonsOf(d)->GetItems(1)->GetDisabled(), c.SecondDisabled);
    EXPECT_EQ(d->GetJQDialogOptions()->GetCloseOnEscape(), c.CloseOnEscape);
    // Stops the test if the dialog is gone, as the press that follows needs it on the form.
    ASSERT_EQ(DialogCount(), 1);
    // A press now closes the dialog; the failed result is not delivered again.
    EXPECT_EQ(Press("IWZQMSGDIALOG", 0), kClosedAnswer);
    // The one entry is the failed delivery itself, recorded before the handler raised. The closing
    // press has added none.
    EXPECT_EQ(R.Results, std::vector<int>{6});
    EXPECT_EQ(DialogCount(), 0);
  }
}

}  // namespace zqtest_msg_dialog

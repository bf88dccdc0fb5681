// Show-message: the exact box scripts (alert, confirmation, prompt, log line,
// hiding), the settings prefix, the theme switch, the handlers reaching the
// server, texts that cannot leave their literals and the global functions
// inside and outside a callback.
#include <gmock/gmock.h>

#include <string>

#include "components/services/IWZQJQShowMessage.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/components/services/MessageTestSupport.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Holds one named component on a form. The js methods return script text, so most tests compare
// strings without sending anything; During gives what a callback's answer carries and Page gives a
// full render, for the tests where that difference matters.
class ShowMessageTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Msg = rtl::Create<TIWZQJQShowMessage>(Form);
    Msg->SetName("Msg1");
  }
  void TearDown() override {
    // The debug switch is a free function and not part of the component, so it must be put back
    // here; left on, it would add line breaks to the exact scripts other tests compare.
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  TIWZQJQShowMessageOptions* Opts() { return Msg->GetJQShowMessageOptions(); }
  TIWZQJQShowMessage* Msg = nullptr;
};

TEST_F(ShowMessageTest, BoxScripts) {
  EXPECT_EQ(Msg->jsShowMessage("Hi", jqsmtAlert), R"(alertify.alert("Hi" , function (e, str) {  if (e) { }});)");
  EXPECT_EQ(Msg->jsShowMessage("Sure?", jqsmtConfirm),
            R"(alertify.confirm("Sure?" , function (e, str) {  if (e) { }   else { }});)");
  // The default text is the last argument, in single quotes. An empty default leaves the argument
  // out altogether, comma included, as the next check shows.
  EXPECT_EQ(Msg->jsShowPromptMessage("Name?", "abc"),
            R"(alertify.prompt("Name?", function (e, str) {  if (e) { }   else { }} , 'abc');)");
  EXPECT_EQ(Msg->jsShowPromptMessage("Name?", ""),
            R"(alertify.prompt("Name?", function (e, str) {  if (e) { }   else { }} );)");
  // A negative delay is written as 0, so -5 becomes 0 while 2500 below passes unchanged. An empty
  // id becomes null without quotes.
  EXPECT_EQ(Msg->jsShowNotification("Saved", jqsntSuccess, -5, true, ""),
            R"(alertify.log("Saved", "success", 0, true, null);)");
  EXPECT_EQ(Msg->jsShowNotification("Gone", jqsntError, 2500, false, "MSG1_abc"),
            R"(alertify.log("Gone", "error", 2500, false, 'MSG1_abc');)");
  EXPECT_EQ(Msg->jsHideNotification("MSG1_abc"), R"(alertify.hideLogElement("MSG1_abc");)");
}

TEST_F(ShowMessageTest, DebugBreaksTheCallback) {
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Msg->jsShowMessage("Hi", jqsmtConfirm),
            "alertify.confirm(\"Hi\" , function (e, str) {  if (e) \r\n{ }\r\n   else \r\n{ }\r\n}\r\n);\r\n");
}

// Options still at their defaults write nothing, so a fresh component has no alertify.set call.
// The prefix grows only by what was changed.
TEST_F(ShowMessageTest, SettingsPrefixOnlyWhenChanged) {
  EXPECT_EQ(Msg->GetSetPropsJS(), "");
  Opts()->SetDelay(3000);
  EXPECT_EQ(Msg->jsShowMessage("Hi", jqsmtAlert),
            R"(alertify.set({"delay":3000}); alertify.alert("Hi" , function (e, str) {  if (e) { }});)");
  // The setters run in another order than the names appear in the script: the delay set first is
  // written last. The labels object holds only "ok", because the cancel label was not touched.
  Opts()->SetButtonReverse(true);
  Opts()->SetButtonFocus(jqsmbfCancel);
  Opts()->SetPromptInputType(jqsmpitPassword);
  Opts()->GetLabels()->SetOK("Yes \"sure\"");
  EXPECT_EQ(Msg->GetSetPropsJS(),
            R"(alertify.set({"promptInputType":"password","buttonReverse":true,"buttonFocus":"cancel",)"
            R"("labels":{"ok":"Yes \"sure\""},"delay":3000});)");
}

TEST_F(ShowMessageTest, HandlersRunTheServerAndSendTheTypedText) {
  zqtest::TEventRecorder confirm, cancel;
  Opts()->GetOnConfirm()->SetOnEvent(confirm.Handler());
  Opts()->GetOnCancel()->SetOnEvent(cancel.Handler());
  const std::string js = Msg->jsShowPromptMessage("Name?", "");
  EXPECT_THAT(js, HasSubstr("if (e) {AddChangedControl('MSG1');"));
  EXPECT_THAT(js, HasSubstr("ajaxevent=JQShowMessageOptions.OnConfirm"));
  // The typed text is known only in the browser, so the script appends it to the URL there,
  // encoded so that a typed "&" cannot start another parameter.
  EXPECT_THAT(js, HasSubstr("url = url + '&typedtext='+encodeURIComponent(str);"));
  EXPECT_THAT(js, HasSubstr("ajaxevent=JQShowMessageOptions.OnCancel"));
  // The match is case-sensitive: "OnConfirm" in the ajaxevent value is expected, while an option
  // called "onConfirm" would mean that the handler had leaked into the script's settings.
  EXPECT_THAT(js, Not(HasSubstr("onConfirm")));
  rtl::TStringList params;
  params.Add("ajaxevent=JQShowMessageOptions.OnConfirm");
  params.Add("typedtext=Ann");
  // The list plays the part of the browser's request. The ajaxevent value picks the handler, and
  // both counts are read after both requests, so a count of 1 also shows that neither request ran
  // the other's handler.
  Msg->DoAjaxRequest(&params);
  rtl::TStringList no;
  no.Add("ajaxevent=JQShowMessageOptions.OnCancel");
  Msg->DoAjaxRequest(&no);
  EXPECT_EQ(confirm.Count, 1);
  EXPECT_EQ(confirm.Value("typedtext"), "Ann");
  EXPECT_EQ(cancel.Count, 1);
}

TEST_F(ShowMessageTest, TextsStayInsideTheirLiterals) {
  const std::string evil = "a\"b'c\n</script><b>x</b>";
  EXPECT_EQ(Msg->jsShowMessage(evil, jqsmtAlert),
            R"(alertify.alert("a\"b'c\n<\/script><b>x<\/b>" , function (e, str) {  if (e) { }});)");
  EXPECT_THAT(Msg->jsShowPromptMessage("m", evil), HasSubstr(R"(, 'a\"b\'c\n\u003C/script\u003E)"));
  // The id sits in single quotes, so its own quote must come out as \' or the alert call would run
  // as code.
  EXPECT_THAT(Msg->jsShowNotification("m", jqsntLog, 0, true, "x');alert(1);//"),
              HasSubstr(R"(true, 'x\');alert(1);//');)"));
  EXPECT_EQ(Msg->jsHideNotification("a\"b"), R"(alertify.hideLogElement("a\"b");)");
}

TEST_F(ShowMessageTest, HideDialogAndLogIds) {
  EXPECT_THAT(During([&] { Msg->HideDialog(); }), HasSubstr(R"(alertify.hideLogElement("alertify");)"));
  std::string id;
  // The generated id comes back through the last argument, so the caller can hide the line later.
  // It is the upper-case name, an underscore and 7 more characters: 5 + 7 = 12.
  const std::string answer = During([&] { Msg->ShowNotification("Hi", jqsntLog, 0, true, id); });
  ASSERT_EQ(id.size(), std::string("MSG1_").size() + 7);
  EXPECT_EQ(id.substr(0, 5), "MSG1_");
  // The script must carry the same id that the caller got, or hiding by it would find no element.
  EXPECT_THAT(answer, HasSubstr("'" + id + "'"));
}

TEST_F(ShowMessageTest, FilesAndTheme) {
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr("/jq/alertify/alertify.min.js"));
  EXPECT_THAT(page, HasSubstr("/css/alertify/alertify.core.css"));
  EXPECT_THAT(page, HasSubstr("/css/alertify/alertify.bootstrap.css"));
  // The browser already has the bootstrap sheet here, so the answer must unload that one and load
  // the new one; a full render, checked after it, simply links the current theme.
  const std::string answer = During([&] { Msg->SetTheme(jqsmthDefault); });
  EXPECT_THAT(answer, HasSubstr(R"(ZQUnloadFile("\/css\/alertify\/alertify.bootstrap.css)"));
  EXPECT_THAT(answer, HasSubstr(R"(ZQLoadFile("\/css\/alertify\/alertify.default.css)"));
  page = Page();
  EXPECT_THAT(page, HasSubstr("/css/alertify/alertify.default.css"));
  EXPECT_THAT(page, Not(HasSubstr("alertify.bootstrap.css")));
  // Outside a callback nothing is queued: the next render links the sheet.
  Msg->SetTheme(jqsmthBootstrap);
  EXPECT_THAT(Page(), Not(HasSubstr("ZQUnloadFile")));
}

TEST_F(ShowMessageTest, ResetRestoresTheBrowserSettingsInACallback) {
  // One option is changed, yet the reset below sends the delay, both button settings and the
  // labels with their defaults, since the browser keeps what earlier alertify.set calls gave it.
  // The server's own value goes from 10 back to 5000 as well.
  Opts()->SetDelay(10);
  EXPECT_THAT(During([&] { Msg->ResetJSonProps(); }),
              HasSubstr(R"(alertify.set({"delay":5000,"buttonReverse":false,"buttonFocus":"ok",)"
                        R"("labels":{"cancel":"Cancel","ok":"OK"}});)"));
  EXPECT_EQ(Opts()->GetDelay(), 5000);
}

TEST_F(ShowMessageTest, GlobalFunctionsInACallbackNameTheirComponents) {
  const std::string answer = During([&] {
    IWZQShowMessage("One");
    IWZQShowMessage("Two", jqsmtConfirm);
  });
  // Each call makes its own component on the form. The first takes the plain name and the second
  // gets the suffix 1, so both messages can be in one answer.
  EXPECT_NE(Form->FindComponent("IWZQJQShowMessage"), nullptr);
  EXPECT_NE(Form->FindComponent("IWZQJQShowMessage1"), nullptr);
  EXPECT_THAT(answer, HasSubstr(R"(alertify.alert("One")"));
  EXPECT_THAT(answer, HasSubstr(R"(alertify.confirm("Two")"));
  EXPECT_THAT(answer, HasSubstr(R"(\/jq\/alertify\/alertify.min.js)"));
}

TEST_F(ShowMessageTest, GlobalFunctionsOutsideACallbackShowAtTheNextRender) {
  TIWZQJQShowMessageOptions opts(nullptr, "x");
  opts.SetDelay(1000);
  IWZQShowMessage("Later", jqsmtAlert, &opts);
  // The id is filled in by the call itself, before anything is rendered, which is why the page can
  // be searched for it afterwards.
  std::string id;
  IWZQShowNotification("Logged", jqsntSuccess, 0, true, nullptr, id);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(alertify.set({"delay":1000}); alertify.alert("Later")"));
  EXPECT_THAT(page, HasSubstr(R"(alertify.log("Logged", "success", 0, true, ')" + id + "');"));
  EXPECT_THAT(page, HasSubstr("/jq/alertify/alertify.min.js"));
}

TEST_F(ShowMessageTest, PromptHandlersReachTheServer) {
  zqtest::TEventRecorder h;
  const std::string answer = During([&] { IWZQShowPromptMessage("Name?", "Bob", h.Handler(), TIWZQEvent()); });
  EXPECT_THAT(answer, HasSubstr("alertify.prompt("));
  // The cast relies on the name: the first component made by the global functions is the one
  // called IWZQJQShowMessage.
  auto* m = static_cast<TIWZQJQShowMessage*>(Form->FindComponent("IWZQJQShowMessage"));
  ASSERT_NE(m, nullptr);
  // Without this setting the typed text would not be among the arguments passed on to the handler.
  EXPECT_TRUE(m->GetJQShowMessageOptions()->GetOnConfirm()->GetSendAllArguments());
  rtl::TStringList params;
  params.Add("ajaxevent=JQShowMessageOptions.OnConfirm");
  params.Add("typedtext=Bob");
  m->DoAjaxRequest(&params);
  EXPECT_EQ(h.Count, 1);
  EXPECT_EQ(h.Value("typedtext"), "Bob");
}

TEST_F(ShowMessageTest, TheFormKeepsALimitedNumberOfCreatedComponents) {
  // The limit is shared by the whole program, so it is saved here and restored before the checks.
  const int old = GetIWZQShowMessageMaxCreated();
  SetIWZQShowMessageMaxCreated(3);
  // Five messages under a limit of 3 leave three components, with the plain name and the suffixes
  // 1 and 2.
  During([&] {
    for (int i = 0; i < 5; ++i) IWZQShowMessage("n" + std::to_string(i));
  });
  SetIWZQShowMessageMaxCreated(old);
  int made = 0;
  for (int i = 0; i < Form->GetComponentCount(); ++i)
    if (auto* m = dynamic_cast<TIWZQJQShowMessage*>(Form->GetComponents(i)); m && m->GetCreatedOnTheFly()) ++made;
  EXPECT_EQ(made, 3);
  // The freed ones' names are taken again.
  EXPECT_EQ(Form->FindComponent("IWZQJQShowMessage3"), nullptr);
  // Only components made by the global functions carry the mark, so the fixture's own one is not
  // counted towards the three.
  EXPECT_FALSE(Msg->GetCreatedOnTheFly());
}

TEST_F(ShowMessageTest, CreateMessageNeedsASessionAndAForm) {
  // The two conditions fail separately: first a session without an active form, then no session at
  // all. The second is caught by hand because its text is checked too.
  Session.GetPages().SetActiveForm(nullptr);
  EXPECT_THROW(CreateMessage(nullptr), EIWZQJQuery);
  iw::gSetWebApplicationThreadVar(nullptr);
  try {
    CreateMessage(nullptr);
    FAIL();
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "There is no available session!");
  }
  // The session goes back to the thread before TearDown takes the form apart.
  iw::gSetWebApplicationThreadVar(&Session);
}

TEST_F(ShowMessageTest, OptionsOfSomethingElseRaiseInvalidCast) {
  // The options find their component through their owner. A plain TComponent as owner must raise
  // instead of being handed out as a message component.
  rtl::TComponent owner(nullptr);
  TIWZQJQShowMessageOptions o(&owner, "JQShowMessageOptions");
  EXPECT_THROW(o.GetShowMessage(), rtl::EInvalidCast);
}

}  // namespace

// Notifications: the options' class following the type, the noty literal and
// its scripts (show, close, text, type, time-out, start and teardown), the
// setters of a callback, freeow's classes, container and show script, the
// files of each plugin and texts that cannot leave their literals.
#include <gmock/gmock.h>

#include <string>

#include "components/services/IWZQJQNotification.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

// Checks the notification component's options and the scripts, files and markup made from them.
// One component serves two plugins: its type decides which options object exists, and asking for
// the other one raises an exception. Tests therefore reach the options through Noty(), which
// switches the type first, or Freeow(), which relies on the type a new component has. The js
// methods return script text directly; During() shows what the same actions send in a callback,
// and Page() what the page contains.
class NotificationTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Note = rtl::Create<TIWZQJQNotification>(Form);
    Note->SetName("Note1");
  }
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    TFormFixture::TearDown();
  }
  // The switch must come first: while the freeow options are in place the getter raises
  // EInvalidCast.
  TIWZQJQNotificationNotyOptions* Noty() {
    Note->SetJQNotificationType(jqntNoty);
    return Note->GetJQNotificationNotyOptions();
  }
  TIWZQJQNotificationFreeowOptions* Freeow() { return Note->GetJQNotificationFreeOWOptions(); }
  TIWZQJQNotification* Note = nullptr;
};

TEST_F(NotificationTest, TheOptionsFollowTheType) {
  EXPECT_EQ(Note->GetJQNotificationType(), jqntFreeow);
  // A value other than the default of 3000 marks this options object. Reading 3000 again after
  // switching the type there and back shows that the options were made anew.
  Freeow()->SetAutoHideDelay(10);
  EXPECT_THROW(Note->GetJQNotificationNotyOptions(), rtl::EInvalidCast);
  TIWZQJQNotificationNotyOptions* n = Noty();
  EXPECT_EQ(n->GetLayout(), jqnnlTop);
  EXPECT_EQ(n->GetNotyVersion(), "2.1.0");
  EXPECT_THROW(Note->GetJQNotificationFreeOWOptions(), rtl::EInvalidCast);
  Note->SetJQNotificationType(jqntFreeow);
  EXPECT_EQ(Freeow()->GetAutoHideDelay(), 3000);
  EXPECT_EQ(Freeow()->GetPluginVersion(), "1.0.2");
}

TEST_F(NotificationTest, NotyScripts) {
  TIWZQJQNotificationNotyOptions* n = Noty();
  // The browser variable is named after the component in upper case, so notifications with
  // different names do not share one.
  EXPECT_EQ(n->GetJQNotyObj(), "NOTE1NotyObj");
  EXPECT_EQ(n->jsShowNotification(), R"(NOTE1NotyObj = noty({layout:"top",type:"alert"});)");
  n->SetText("Saved");
  n->SetType_(jqnntSuccess);
  n->SetLayout(jqnnlBottomLeft);
  n->SetTimeout(2000);
  n->GetCloseWith()->Add("click");
  n->GetCloseWith()->Add("button");
  // The properties come in the literal's own order, not in the order of the calls above: closeWith
  // is set last and written first.
  EXPECT_EQ(n->jsShowNotification(),
            R"(NOTE1NotyObj = noty({closeWith:["click","button"],timeout:2000,layout:"bottomLeft",type:"success",)"
            R"(text:"Saved"});)");
  // The variable is null until the notification is first shown, so closing has to test it before
  // calling a method.
  EXPECT_EQ(n->jsCloseNotification(),
            R"(if (typeof(NOTE1NotyObj)!="undefined" && NOTE1NotyObj!=null) NOTE1NotyObj.close();)");
  EXPECT_EQ(n->jsSetText("Done"), R"(NOTE1NotyObj.setText("Done");)");
  EXPECT_EQ(n->jsSetType(jqnntWarning), R"(NOTE1NotyObj.setType("warning");)");
  EXPECT_EQ(n->jsSetTimeOut(500), R"(NOTE1NotyObj.setTimeout(500);)");
  EXPECT_EQ(Note->GetRenderScript(), "var NOTE1NotyObj = null;");
  EXPECT_EQ(Note->GetPluginDestroyJs(),
            R"(if ((typeof(NOTE1NotyObj)!="undefined") && (NOTE1NotyObj != null)) )"
            R"({ NOTE1NotyObj.close(); delete NOTE1NotyObj; })");
}

TEST_F(NotificationTest, NotyButtonsAndCallbacks) {
  TIWZQJQNotificationNotyOptions* n = Noty();
  TIWZQJQNotificationNotyButton* b = n->GetButtons()->Add();
  b->SetAddClass(jqnbcPrimary);
  b->SetText("Ok");
  // Handlers go into the literal as code without quotes; the button's text next to them is a
  // quoted string.
  b->GetOnClick()->SetScript("function (notyObj){notyObj.close();}");
  n->GetCallback()->GetAfterClose()->SetScript("function (){done();}");
  const std::string js = n->jsShowNotification();
  EXPECT_EQ(js, R"(NOTE1NotyObj = noty({callback:{afterClose:function (){done();}},)"
                R"(buttons:[{onClick:function (notyObj){notyObj.close();},addClass:"btn btn-primary",text:"Ok"}],)"
                R"(layout:"top",type:"alert"});)");
  // The reset clears the nested parts too: the button is gone and, as the next script shows, so is
  // the afterClose handler.
  Note->ResetJSonProps();
  EXPECT_EQ(n->GetButtons()->GetCount(), 0);
  EXPECT_EQ(n->jsShowNotification(), R"(NOTE1NotyObj = noty({layout:"top",type:"alert"});)");
}

TEST_F(NotificationTest, TextAndTypeChangedInACallbackBecomeSetters) {
  TIWZQJQNotificationNotyOptions* n = Noty();
  // The page is rendered first, so that the callback below reports changes to something the
  // browser already has.
  Page();
  const std::string answer = During([&] {
    n->SetText("Step 2");
    n->SetType_(jqnntError);
    // The time-out as an option has no setter in the browser. It must leave no trace in this
    // answer and counts at the next show.
    n->SetTimeout(10);
  });
  EXPECT_THAT(answer, HasSubstr(R"(NOTE1NotyObj.setText("Step 2");)"));
  EXPECT_THAT(answer, HasSubstr(R"(NOTE1NotyObj.setType("error");)"));
  EXPECT_THAT(answer, Not(HasSubstr("timeout")));
  EXPECT_THAT(During([&] { n->ShowNotification(); }), HasSubstr("NOTE1NotyObj = noty("));
  EXPECT_THAT(During([&] { n->CloseNotification(); }), HasSubstr("NOTE1NotyObj.close();"));
  EXPECT_THAT(During([&] { n->SetTimeOut(900); }), HasSubstr("NOTE1NotyObj.setTimeout(900);"));
  EXPECT_THAT(During([&] { n->SetType(jqnntInformation); }), HasSubstr(R"(NOTE1NotyObj.setType("information");)"));
}

TEST_F(NotificationTest, NotyFiles) {
  Noty();
  const std::string page = Page();
  for (const char* f : {"/jq/noty/jquery.noty.min.js", "/jq/noty/theme.default.js", "/jq/noty/layouts.topLeft.min.js",
                        "/jq/noty/layouts.inline.min.js", "/css/noty/buttons.min.css"})
    EXPECT_THAT(page, HasSubstr(f)) << f;
  EXPECT_THAT(page, HasSubstr("var NOTE1NotyObj = null;"));
  // Only the files of the chosen plugin belong on the page, so the other plugin's name must not
  // occur.
  EXPECT_THAT(page, Not(HasSubstr("freeow")));
}

TEST_F(NotificationTest, FreeowClassesContainerAndShow) {
  Freeow()->SetStyle(jqnsGray);
  // The error flag adds a second class beside the style: gray gives ["gray","error"]. Cleared
  // again further down, it leaves the style alone.
  Freeow()->SetIsError(true);
  Freeow()->SetPosition(jqnpBottomLeft);
  EXPECT_EQ(Freeow()->GetClasses(), R"(["gray","error"])");
  EXPECT_EQ(Freeow()->jsShowNotification(),
            R"($("#NOTE1").freeow("My Title","Here's a message",{classes:["gray","error"]});)");
  // Written because it now differs from the default; the script before it had no autoHide.
  Freeow()->SetAutoHide(false);
  Freeow()->SetTitle("T");
  Freeow()->SetMessage("M");
  EXPECT_EQ(Freeow()->jsShowNotification(), R"($("#NOTE1").freeow("T","M",{classes:["gray","error"],autoHide:false});)");
  const std::string page = Page();
  // The position becomes a class of the container on the page and is not part of the show script.
  EXPECT_THAT(page, HasSubstr(R"(<div id="NOTE1" class="freeow freeow-bottom-left"></div>)"));
  EXPECT_THAT(page, HasSubstr("/jq/freeow/jquery.freeow.min.js"));
  EXPECT_THAT(page, HasSubstr("/css/freeow/freeow.min.css"));
  Freeow()->SetIsError(false);
  Freeow()->SetStyle(jqnsOSX);
  EXPECT_EQ(Freeow()->GetClasses(), R"(["osx"])");
}

TEST_F(NotificationTest, TextsStayInsideTheirLiterals) {
  // One text with each risky character: the double quote is escaped, the line break becomes \n,
  // the closing tag becomes <\/script>, and the apostrophe stays because the literals use double
  // quotes.
  const std::string evil = "a\"b'c\n</script>";
  Freeow()->SetTitle(evil);
  Freeow()->SetMessage(evil);
  EXPECT_EQ(Freeow()->jsShowNotification(),
            R"($("#NOTE1").freeow("a\"b'c\n<\/script>","a\"b'c\n<\/script>",{classes:["smokey"]});)");
  TIWZQJQNotificationNotyOptions* n = Noty();
  EXPECT_EQ(n->jsSetText(evil), R"(NOTE1NotyObj.setText("a\"b'c\n<\/script>");)");
}

}  // namespace

// The control unit's helpers: per-request state, file names, name tables and
// the CSS text helpers.
#include <gmock/gmock.h>

#include <future>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "platform/web/IWSessionPages.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWRequestContext.h"
#include "tests/platform/web/WebTestServer.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zq;
using namespace iwtest;

namespace {

TEST(ControlHelpersTest, RequestStateScopeStartsCleanAndRestores) {
  // The body changes three settings that belong to the thread and would outlive the test, hence
  // one guard for each.
  testsupport::TSettingGuard keepMobile(&GetZQIsMobile, &SetZQIsMobile);
  testsupport::TSettingGuard keepOnReady(&GetZQLoadIWCLProcOnReady, &SetZQLoadIWCLProcOnReady);
  testsupport::TSettingGuard keepResponse(&GetCurrentThreadWebResponse, &SetCurrentThreadWebResponse);
  SetZQIsMobile(true);
  SetZQLoadIWCLProcOnReady(true);
  iw::THttpReply reply;
  SetCurrentThreadWebResponse(&reply);
  {
    // Entering the scope clears both flags and the reply pointer; leaving it brings back the
    // values from before, whatever was set inside.
    TZQRequestStateScope scope;
    EXPECT_FALSE(GetZQIsMobile());
    EXPECT_FALSE(GetZQLoadIWCLProcOnReady());
    EXPECT_EQ(GetCurrentThreadWebResponse(), nullptr);
    SetZQIsMobile(true);
  }
  EXPECT_TRUE(GetZQIsMobile());
  EXPECT_TRUE(GetZQLoadIWCLProcOnReady());
  EXPECT_EQ(GetCurrentThreadWebResponse(), &reply);
  // Each thread has its own state.
  EXPECT_FALSE(std::async(std::launch::async, [] { return GetZQIsMobile(); }).get());
}

TEST(ControlHelpersTest, CurrentRequestInfoIsTheThreadsRequest) {
  EXPECT_EQ(CurrentHTTPRequestInfo(), nullptr);
  iw::THttpRequest rq1, rq2;
  iw::THttpReply rp;
  {
    // The request is known only while its scope lives. The second scope with another request shows
    // that the first pointer is not kept.
    iw::TIWRequestScope scope(&rq1, &rp);
    EXPECT_EQ(CurrentHTTPRequestInfo(), &rq1);
  }
  {
    iw::TIWRequestScope scope(&rq2, &rp);
    EXPECT_EQ(CurrentHTTPRequestInfo(), &rq2);
  }
  EXPECT_EQ(CurrentHTTPRequestInfo(), nullptr);
}

class RequestStateServerTest : public WebServerTest {};

TEST_F(RequestStateServerTest, ADesktopPageAfterAMobileOneOnTheSameWorkerSeesNoMobileFlag) {
  // A single worker puts both requests on the same thread. With more, the second could find a
  // clean flag merely because it ran elsewhere.
  Settings.MinWorkers = 1;
  Settings.MaxWorkers = 1;
  std::vector<bool> seen;
  Dispatcher->OnExecute = [&](iw::TIWApplication&, iw::THttpRequest& rq, iw::THttpReply& rp, iw::TIWRequestKind) {
    // Recorded before the handler changes anything, so the list holds the state in which each
    // request started.
    seen.push_back(GetZQIsMobile());
    if (rq.GetQueryFields().Values("mobile") == "1") {
      SetZQIsMobile(true);  // a mobile control renders
      SetZQLoadIWCLProcOnReady(true);
    }
    rp.WriteString(GetZQIsMobile() ? "mobile" : "desktop");
  };
  ZQInstallRequestState(*Controller);
  // The second call must not wrap the wrapper: GetInner() below would then return another wrapper
  // and not the test's own dispatcher.
  ZQInstallRequestState(*Controller);  // once only
  auto wrapped = std::dynamic_pointer_cast<TZQRequestStateDispatcher>(Controller->GetDispatcher());
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->GetInner(), Dispatcher);
  StartServer();
  httplib::Client c("127.0.0.1", Server->GetPort());
  c.set_keep_alive(true);
  auto first = c.Get("/?mobile=1");
  ASSERT_TRUE(first);
  std::string appID = SessionCookie(first);
  // Sends back the session cookie of the first reply, so the second request continues the same
  // session.
  auto second = c.Get("/", CookieHeader(appID));
  ASSERT_TRUE(second);
  // The first body says "mobile" because a flag set during a request stays visible until that
  // request ends.
  EXPECT_EQ(first->body, "mobile");
  EXPECT_EQ(second->body, "desktop");
  // The second false is the point of the test: the flag set by the mobile request was gone when
  // the next one began.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(RequestStateServerTest, FileNamesFollowTheDebugSwitch) {
  struct Case {
    // Holds the function and not its result, because the name has to be asked for again after each
    // change of the switch.
    std::string (*fn)();
    const char* debug;
    const char* minified;
  } cases[] = {
      {IWZQJQJSFileValidate, "jquery_ui/plugins/jquery.validate.js", "jquery_ui/plugins/jquery.validate.min.js"},
      {IWZQJQHelper, "zq.jquery.helper.js", "zq.jquery.helper.min.js"},
      {IWZQJQJSFileMask, "jquery_ui/plugins/jquery.maskedinput-1.3.1.js",
       "jquery_ui/plugins/jquery.maskedinput-1.3.1.min.js"},
      {IWZQJQBootstrapCSSIcons, "bootstrap/bootstrap-icons.css", "bootstrap/bootstrap-icons.min.css"},
      {IWZQJQTouchSupport, "jquery.ui.touch-punch.js", "jquery.ui.touch-punch.min.js"},
      {IWZQJQDesktopFastClickJS, "zqload.fastclick.js", "zqload.fastclick.min.js"},
  };
  for (const auto& c : cases) {
    Controller->SetJavaScriptDebug(true);
    EXPECT_EQ(c.fn(), c.debug);
    Controller->SetJavaScriptDebug(false);
    EXPECT_EQ(c.fn(), c.minified);
  }
}

TEST(ControlHelpersTest, NameTables) {
  // The tables are indexed by enum value, so their order must match the enum. The size is asserted
  // first to stop the test before lookups into a table of another length.
  ASSERT_EQ(IWZQJQEffects().size(), 16u);
  EXPECT_EQ(IWZQJQEffects()[jqeNone], "");
  EXPECT_EQ(IWZQJQEffects()[jqeHighlight], "highlight");
  EXPECT_EQ(IWZQJQEffects()[jqeBounce], "bounce");
  EXPECT_EQ(IWZQJQEffects()[jqeTransfer], "transfer");
  ASSERT_EQ(ZQPositionArray().size(), 9u);
  EXPECT_EQ(ZQPositionArray()[jqpoLeftTop], "left top");
  EXPECT_EQ(ZQPositionArray()[jqpoCenterCenter], "center center");
  EXPECT_EQ(ZQPositionArray()[jqpRightBottom], "right bottom");
  EXPECT_EQ(IWZQJQControlCss, "ui-widget ui-widget-content ui-corner-all");
  EXPECT_EQ(VornikInputCssClass, "vornik-input");
}

// All overflow declarations, including the -x and -y forms, are taken out and the ones for the
// style are appended. The default style leaves the text alone, without even adding a last
// semicolon, while zqsbsNoRender only removes.
TEST(ControlHelpersTest, ScrollStyleReplacesOverflowDeclarations) {
  const std::string start = "color:red;overflow:auto;overflow-x:scroll";
  struct Case {
    TIWZQScrollStyle style;
    std::string expected;
  } cases[] = {
      {zqsbsIWDefault, start},
      {zqsbsNoRender, "color:red;"},
      {zqsbsNone, "color:red;overflow:hidden;"},
      {zqsbsVertical, "color:red;overflow-x:hidden;overflow-y:scroll;"},
      {zqsbsInherited, "color:red;overflow: inherit;"},
      {zqsbsHorizontalAuto, "color:red;overflow-x:auto;overflow-y:hidden;"},
  };
  for (const auto& c : cases) {
    // The function edits its argument, so each case starts from a fresh copy.
    std::string text = start;
    ZQRenderScrollStyle(c.style, text);
    EXPECT_EQ(text, c.expected) << c.style;
  }
  std::string empty;
  ZQRenderScrollStyle(zqsbsAuto, empty);
  EXPECT_EQ(empty, "overflow:auto;");
  iw::TIWHTMLTag tag("div");
  tag.AddStringParam("style", "overflow:hidden;top:0");
  // The tag overload works on the style parameter in the same way. "top:0" had no semicolon and
  // gets one before the new declaration is added.
  ZQRenderScrollStyle(zqsbsBoth, &tag);
  EXPECT_EQ(tag.GetParam("style"), "top:0;overflow:scroll;");
}

TEST(ControlHelpersTest, MergeRemoveAndSetDeclarations) {
  // On a clash the second style wins, so top becomes 2px. A declaration with an empty value
  // removes the property, which is how color disappears.
  EXPECT_EQ(ZQMergeStyle("color:red;top:1px", "top:2px;left:3px;color:"), "top:2px;left:3px;");
  std::string style = "width:10px;height:5px;color:red";
  // The text is written anew, so the last declaration gains a semicolon. Removing a property that
  // is absent changes nothing more.
  RemoveIWCssAttr(style, "height");
  EXPECT_EQ(style, "width:10px;color:red;");
  RemoveIWCssAttr(style, "absent");
  EXPECT_EQ(style, "width:10px;color:red;");
  EXPECT_EQ(RemoveIWSize("width:10px;height:5px;color:red"), "color:red;");
  std::string result;
  // The source style is the second argument and the outcome goes into the first, so the source is
  // not altered.
  SetIWCssAttr(result, "color:red", "top", "1px");
  EXPECT_EQ(result, "color:red;top:1px;");
  iw::TIWHTMLTag tag("div");
  ZQMergeStyle(&tag, "color:red");
  SetIWCssAttr(&tag, "width", "5px");
  EXPECT_EQ(tag.GetParam("style"), "color:red;width:5px;");
  RemoveIWCssAttr(&tag, "color");
  EXPECT_EQ(tag.GetParam("style"), "width:5px;");
}

TEST(ControlHelpersTest, FontTextIsEmptyUnlessEnabled) {
  EXPECT_EQ(ZQFontToString(nullptr), "");
  iw::TIWFont font;
  font.SetEnabled(false);
  EXPECT_EQ(ZQFontToString(&font), "");
  font.SetEnabled(true);
  // The expected text comes from the font itself, so the check does not depend on the default font
  // settings. The next line rules out that two empty strings are being compared.
  EXPECT_EQ(ZQFontToString(&font), font.FontToStringStyle("InternetExplorer", 100));
  EXPECT_FALSE(ZQFontToString(&font).empty());
}

TEST(ControlHelpersTest, FontAsJSonObject) {
  iw::TIWFont font;
  ISuperObject o = ZQFontToSO(&font);
  ASSERT_TRUE(o);
  const std::string text = ZQFontToString(&font);
  ASSERT_FALSE(text.empty());
  // Every declaration of the text is a member, trimmed.
  std::string first = text.substr(0, text.find(';'));
  // Splits at the first colon and trims both halves, as the object holds names and values without
  // outer blanks.
  std::string name = rtl::Trim(first.substr(0, first.find(':')));
  EXPECT_EQ(o->AsObject()->GetS(name), rtl::Trim(first.substr(first.find(':') + 1)));
  font.SetEnabled(false);
  // A disabled font gives an empty object and not a missing one, so the caller can use the result
  // directly.
  EXPECT_EQ(ZQFontToSO(&font)->AsJSon(), "{}");
}

/// A session bound to the thread, inside a callback.
class CallbackHelpersTest : public ::testing::Test {
 protected:
  // The helpers find the session through the thread variable. TearDown clears it before the
  // fixture, and Session with it, is destroyed.
  void SetUp() override { iw::gSetWebApplicationThreadVar(&Session); }
  void TearDown() override { iw::gSetWebApplicationThreadVar(nullptr); }
  std::string Response() { return Session.GetCallBackResponse().Render(); }
  iw::TIWApplication Session{"ID1", "APP1", "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
};

TEST_F(CallbackHelpersTest, EditingClassAndFocusScriptsGoIntoTheCallbackResponse) {
  CheckDataLinkStateEditCss("$(\"#E1\")", true, "zq-datalink-editing");
  EXPECT_THAT(Response(), Not(HasSubstr("addClass"))) << "outside a callback nothing is queued";
  // Both flags are set before the helpers run again; with neither set, the call above queued
  // nothing.
  Session.SetIsCallBack(true);
  Session.SetCallBackProcessing(true);
  CheckDataLinkStateEditCss("$(\"#E1\")", true, "zq-datalink-editing");
  // False removes the class instead of adding it. The quote in the class name checks that the name
  // is escaped before it goes into the script.
  CheckDataLinkStateEditCss("$(\"#E1\")", false, "a\"b");
  ZQSetNextFocus();
  ZQSetPrevTab();
  std::string r = Response();
  EXPECT_THAT(r, HasSubstr(R"($("#E1").addClass("zq-datalink-editing");)"));
  EXPECT_THAT(r, HasSubstr(R"($("#E1").removeClass("a\"b");)"));
  EXPECT_THAT(r, HasSubstr(ZQJQuery + ".focusNext();"));
  EXPECT_THAT(r, HasSubstr(ZQJQuery + ".tabPrev();"));
}

}  // namespace

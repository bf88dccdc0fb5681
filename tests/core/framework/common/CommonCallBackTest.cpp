// Callback registration and the road of scripts into callback responses and
// page start-up code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "platform/web/IWSessionPages.h"
#include "tests/platform/rtl/TestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace zq;

/// A session bound to the test's thread, in the state the test asks for.
class ZQCallBacks : public ::testing::Test {
 protected:
  // The functions under test take no session argument for most calls and find it through this
  // thread variable.
  void SetUp() override { iw::gSetWebApplicationThreadVar(&Session); }
  // ZQScriptDebugCatch is global and would otherwise change the scripts expected by later tests.
  void TearDown() override {
    iw::gSetWebApplicationThreadVar(nullptr);
    ZQScriptDebugCatch = false;
  }
  // Two flags are involved: the request is a callback, and it has reached its processing stage.
  // Passing false gives the state between the two.
  void InCallback(bool processing = true) {
    Session.SetIsCallBack(true);
    Session.SetCallBackProcessing(processing);
  }
  // Reads the response without clearing it, so a second call in the same test still contains the
  // earlier scripts.
  std::string Response() { return Session.GetCallBackResponse().Render(); }
  iw::TIWApplication Session{"ID1", "APP1", "Mozilla/5.0 Chrome/120.0", "127.0.0.1"};
};

TEST_F(ZQCallBacks, StateTests) {
  EXPECT_FALSE(ZQIsCallBack());
  EXPECT_THROW(ZQCheckIsCallBack("M"), EIWZQJQuery);
  InCallback(false);
  EXPECT_TRUE(ZQIsCallBack());
  EXPECT_FALSE(ZQIsCallBackProcessing());
  try {
    ZQCheckIsCallBackProcessing("Refresh");
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Method \"Refresh\" it's only allowed in Ajax Requests Processing!");
  }
  Session.SetCallBackProcessing(true);
  EXPECT_NO_THROW(ZQCheckIsCallBackProcessing("Refresh"));
}

TEST_F(ZQCallBacks, DisableAndEnableBracketAFullRender) {
  EXPECT_THROW(ZQCallBackDisableAjaxResponse(), EIWZQJQuery);
  InCallback();
  ZQCallBackDisableAjaxResponse();
  // Disabling works by switching the session's callback flag off, so the code in between sees an
  // ordinary request.
  EXPECT_FALSE(Session.GetIsCallBack());
  ZQCallBackEnableAjaxResponse();
  EXPECT_TRUE(Session.GetIsCallBack());
  try {
    // The flag is already back on. The pair does not count, so a second enable is an error and not
    // a nested one.
    ZQCallBackEnableAjaxResponse();
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "WebApplication.IsCallback must be False!");
  }
}

TEST_F(ZQCallBacks, CheckResponseKinds) {
  // The first argument asks for the check, the second chooses between raising and returning false
  // when it fails. Without the check the answer is true in any state.
  EXPECT_TRUE(ZQCheckAjaxResponse(false, true));
  EXPECT_FALSE(ZQCheckAjaxResponse(true, false));
  EXPECT_THROW(ZQCheckAjaxResponse(true, true), EIWZQJQuery);
  EXPECT_TRUE(ZQCheckSubmitResponse(true, true));
  InCallback();
  EXPECT_TRUE(ZQCheckAjaxResponse(true, true));
  try {
    ZQCheckSubmitResponse(true, true);
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "The IW Session is not processing submit!");
  }
  // In design mode the answer is false although the callback flags are still set.
  Session.SetIsDesignMode(true);
  EXPECT_FALSE(ZQCheckAjaxResponse(true, false));
}

TEST_F(ZQCallBacks, ScriptsGoIntoOneCDataSectionSplitAtItsEnd) {
  EXPECT_EQ(ZQWrapAjaxScript("alert(1);"), "<![CDATA[alert(1);]]>");
  // The characters "]]>" inside a script would end the section early. The text is cut after "]]",
  // the section closed, and a new one opened that starts with ">", so a parser joins the pieces to
  // the original script.
  EXPECT_EQ(ZQWrapAjaxScript("var a=[[1]];x=a[a[0]]>0;"), "<![CDATA[var a=[[1]];x=a[a[0]]]]><![CDATA[>0;]]>");
  EXPECT_EQ(ZQWrapAjaxScript("]]>]]>"), "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>");
  InCallback();
  ZQAddJavaScriptToAjaxResponse("x=a[a[0]]>0;");
  std::string xml = Response();
  // The framework keeps a section it is given: no second wrapping.
  EXPECT_THAT(xml, HasSubstr("<execute><![CDATA[x=a[a[0]]]]><![CDATA[>0;]]></execute>"));
}

TEST_F(ZQCallBacks, DebugCatchWrapsInsideTheSection) {
  iw::TIWServerControllerBase controller;
  controller.SetJavaScriptDebug(true);
  // Both switches are on in this test, the controller's debug setting and this one. The try block
  // must sit inside the CDATA section, as it is part of the script.
  ZQScriptDebugCatch = true;
  EXPECT_EQ(ZQWrapAjaxScript("f();"),
            "<![CDATA[try { f();} catch(err) { alert(\"Script Error \" + err.message + \" in IW Ajax Response!\") }]]>");
  iw::TIWPageContext40 page(nullptr);
  iw::TIWCompContext ctx(nullptr, nullptr, &page);
  ZQAddJavaScriptToSubmit(ctx, "g();");
  EXPECT_THAT(page.GetInitProc(), HasSubstr("try { g();} catch(err)"));
  // Submit code becomes part of the page's own script, so it gets the try block but no section.
  EXPECT_THAT(page.GetInitProc(), Not(HasSubstr("CDATA")));
}

TEST_F(ZQCallBacks, ResponseChecksDecideWhetherAScriptIsAdded) {
  // A full post: unchecked scripts still go, checked ones do not.
  ZQAddJavaScriptToAjaxResponse("a();", false, true);
  // The check fails here as well, but with raising turned off the script is just left out.
  EXPECT_NO_THROW(ZQAddJavaScriptToAjaxResponse("b();", true, false));
  EXPECT_THROW(ZQAddJavaScriptToAjaxResponse("c();", true, true), EIWZQJQuery);
  std::string xml = Response();
  EXPECT_THAT(xml, HasSubstr("a();"));
  EXPECT_THAT(xml, Not(HasSubstr("b();")));
  ZQAddJavaScriptToAjaxResponse("", true, true);  // empty: nothing, no error
  InCallback();
  ZQAjaxExecuteSubmit("BTN1");
  EXPECT_THAT(Response(), HasSubstr(R"(SubmitClickConfirm("BTN1",false,true,"");)"));
}

TEST(ZQCallBacksNoSession, AddingOutsideASessionRaises) {
  try {
    ZQAddJavaScriptToAjaxResponse("x();");
    ADD_FAILURE() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Session not assigned for AddJavaScriptToExecute!");
  }
  // An empty script returns before the session is looked up, so it raises nothing even here.
  EXPECT_NO_THROW(ZQAddJavaScriptToAjaxResponse(""));
  EXPECT_FALSE(ZQIsCallBack());
}

TEST_F(ZQCallBacks, SubmitScriptsGoToInitCode) {
  iw::TIWPageContext40 page(nullptr);
  iw::TIWCompContext ctx(nullptr, nullptr, &page);
  ZQAddJavaScriptToSubmit(ctx, "first();");
  // The last argument sends the script to the code that is kept apart to run at the end.
  ZQAddJavaScriptToSubmit(ctx, "last();", true);
  ZQAddJavaScriptToSubmit(ctx, "");
  EXPECT_THAT(page.GetInitProc(), HasSubstr("first();"));
  EXPECT_THAT(page.GetInitProcLastCode(), Not(HasSubstr("first();")));
  EXPECT_THAT(page.GetInitProcLastCode(), HasSubstr("last();"));
}

struct THandler {
  int Calls = 0;
  void Run(rtl::TStringList*) { ++Calls; }
};

TEST_F(ZQCallBacks, RegisterRebindsAndUnregisterEmpties) {
  THandler h1, h2;
  ZQRegisterCallBack(&Session, "BTN1.DoAjaxRequest", TIWZQCallBackHandler(&h1, &THandler::Run));
  iw::TIWCallback* entry = Session.GetCallBacks().Find("BTN1.DoAjaxRequest");
  ASSERT_NE(entry, nullptr);
  ZQRegisterCallBack(&Session, "BTN1.DoAjaxRequest", TIWZQCallBackHandler(&h1, &THandler::Run));
  EXPECT_EQ(Session.GetCallBacks().Count(), 1);
  EXPECT_EQ(Session.GetCallBacks().Find("BTN1.DoAjaxRequest"), entry);
  // The same name with another handler replaces the first one, so running the entry calls h2 and
  // leaves h1 at 0.
  ZQRegisterCallBack(&Session, "BTN1.DoAjaxRequest", TIWZQCallBackHandler(&h2, &THandler::Run));
  rtl::TStringList params;
  Session.GetCallBacks().Find("BTN1.DoAjaxRequest")->Execute(&params);
  EXPECT_EQ(h1.Calls, 0);
  EXPECT_EQ(h2.Calls, 1);
  ZQUnregisterCallBack(&Session, "BTN1.DoAjaxRequest");
  // An unknown name and a null session are both accepted and change nothing.
  ZQUnregisterCallBack(&Session, "NOT.There");
  ZQUnregisterCallBack(nullptr, "BTN1.DoAjaxRequest");
  ASSERT_NE(Session.GetCallBacks().Find("BTN1.DoAjaxRequest"), nullptr);  // the entry stays
  Session.GetCallBacks().Find("BTN1.DoAjaxRequest")->Execute(&params);
  // Still 1: the entry can be run after unregistering, but it no longer leads to a handler.
  EXPECT_EQ(h2.Calls, 1);
}

struct TMonitor {
  void Seen(rtl::TObject*, const std::string&, rtl::TStringList*, bool) {}
};

TEST(ZQEventMonitor, SetOnlyFromTheMainThread) {
  testsupport::TSettingGuard keep(&GetZQEventMonitor, &SetZQEventMonitor);
  TMonitor m;
  TIWZQEventMonitorEvent ev(&m, &TMonitor::Seen);
  bool raised = false;
  std::thread worker([&] {
    // The exception has to be caught inside the thread, since one that leaves a thread function
    // ends the program.
    try {
      SetZQEventMonitor(ev);
    } catch (const EIWZQJQuery&) {
      raised = true;
    }
    (void)GetZQEventMonitor();  // reading is allowed anywhere
  });
  // Joining first makes it correct to read the plain bool that the worker wrote.
  worker.join();
  EXPECT_TRUE(raised);
  EXPECT_FALSE(GetZQEventMonitor().Assigned());
  SetZQEventMonitor(ev);
  EXPECT_TRUE(GetZQEventMonitor() == ev);
}

TEST(ZQLockAppTimeout, TriesOnceOrUntilTheTimeout) {
  iw::TIWApplication session("ID2", "APP2", "", "127.0.0.1");
  EXPECT_TRUE(ZQLockAppTimeout(&session, 0, 10));
  // Success means that the lock is held, so each true answer needs its own Unlock.
  session.Unlock();
  // Another thread holds the session until the waiter has given up twice;
  // a wait with time to spare then gets it once that thread lets go.
  std::latch held(1), release(1);
  std::thread holder([&] {
    session.Lock();
    held.count_down();
    release.wait();
    session.Unlock();
  });
  // Waits until the other thread really owns the session; otherwise the first try could succeed.
  held.wait();
  // A timeout of 0 allows a single try, and 60 allows repeated ones; both give up because the
  // holder is still waiting for its release.
  EXPECT_FALSE(ZQLockAppTimeout(&session, 0, 10));
  EXPECT_FALSE(ZQLockAppTimeout(&session, 60, 10));
  release.count_down();
  // The holder unlocks at some moment after the count down, so the first try may still fail; the
  // long timeout leaves room for more.
  EXPECT_TRUE(ZQLockAppTimeout(&session, 5000, 5));
  session.Unlock();
  holder.join();
}

}  // namespace

// Callback registration and the road of scripts into callback responses and
// page start-up code.
#include <mutex>

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace zq {

namespace {

iw::TIWApplication* CurrentSession() { return iw::gGetWebApplicationThreadVar(); }

// Picks the session a response helper works on: the given one first, else the one of the calling
// thread. It answers a reference, so code after it needs no null test.
iw::TIWApplication& SessionForResponse(iw::TIWApplication* application) {
  iw::TIWApplication* session = application ? application : CurrentSession();
  if (!session) throw EIWZQJQuery("Session not assigned for AddJavaScriptToExecute!");
  return *session;
}

// Wraps only when both debug switches are on; else the script comes back unchanged. A run-time
// error in a wrapped script ends in an alert, so script text placed after it still runs.
std::string DebugCatch(const std::string& script) {
  if (!(ZQJavascriptDebug() && ZQScriptDebugCatch)) return script;
  return "try { " + script + "} catch(err) { alert(\"Script Error \" + err.message + \" in IW Ajax Response!\") }";
}

}  // namespace

namespace {
/// The one reader of the session's callback state.
bool ProcessingCallBack(const iw::TIWApplication* session) {
  // Both flags must hold. ZQCallBackDisableAjaxResponse clears only the first, which is enough to
  // turn this answer to false while the callback is still being worked on.
  return session && session->GetIsCallBack() && session->GetCallBackProcessing();
}
}  // namespace

bool ZQIsCallBack() {
  iw::TIWApplication* session = CurrentSession();
  return session && session->GetIsCallBack();
}

bool ZQIsCallBackProcessing() { return ProcessingCallBack(CurrentSession()); }

void ZQCheckIsCallBack(const std::string& methodName) {
  if (!ZQIsCallBack())
    throw EIWZQJQuery(rtl::Format("Method \"%s\" it's only allowed in Ajax Processing!", {methodName}));
}

void ZQCheckIsCallBackProcessing(const std::string& methodName) {
  if (!ZQIsCallBackProcessing())
    throw EIWZQJQuery(rtl::Format("Method \"%s\" it's only allowed in Ajax Requests Processing!", {methodName}));
}

void ZQCallBackDisableAjaxResponse() {
  if (!ZQIsCallBackProcessing()) throw EIWZQJQuery("Method cannot be called in non Ajax Requests Processing!");
  // The session cannot be null here, since the test above is true only with one. From now on
  // ZQCheckAjaxResponse no longer passes, except with None.
  CurrentSession()->SetIsCallBack(false);
}

// Tests the IsCallBack flag alone, because ZQIsCallBackProcessing is false once that flag is
// cleared. A second call in a row raises, as the flag is then on again.
void ZQCallBackEnableAjaxResponse() {
  iw::TIWApplication* session = CurrentSession();
  if (!session) throw EIWZQJQuery("Session not assigned for AddJavaScriptToExecute!");
  if (session->GetIsCallBack()) throw EIWZQJQuery("WebApplication.IsCallback must be False!");
  session->SetIsCallBack(true);
}

// None passes before any session is looked up. Answer avoids a raise only for the wrong kind of
// request: with no session at all, SessionForResponse still raises.
bool ZQCheckAjaxResponse(TZQResponseCheck check, iw::TIWApplication* application) {
  if (check == TZQResponseCheck::None) return true;
  iw::TIWApplication& session = SessionForResponse(application);
  if (!session.GetIsDesignMode() && ProcessingCallBack(&session)) return true;
  if (check == TZQResponseCheck::Raise) throw EIWZQJQuery("The IW Session is not processing ajax!");
  return false;
}

// Not the exact opposite of ZQCheckAjaxResponse: in design mode, or with IsCallBack set but no
// callback being processed, both answer false under Answer.
bool ZQCheckSubmitResponse(TZQResponseCheck check, iw::TIWApplication* application) {
  if (check == TZQResponseCheck::None) return true;
  iw::TIWApplication& session = SessionForResponse(application);
  if (!session.GetIsDesignMode() && !session.GetIsCallBack()) return true;
  if (check == TZQResponseCheck::Raise) throw EIWZQJQuery("The IW Session is not processing submit!");
  return false;
}

std::string ZQWrapAjaxScript(const std::string& script) { return iw::XMLCData(DebugCatch(script)); }

// An empty script returns before the check, so it does not raise even outside a callback. With the
// check off a session is still needed, because its response object receives the script.
void ZQAddJavaScriptToAjaxResponse(const std::string& script, bool check, bool raiseIt) {
  if (script.empty()) return;
  iw::TIWApplication& session = SessionForResponse(nullptr);
  if (!ZQCheckAjaxResponse(check, raiseIt, &session)) return;
  ZQAddJavaScriptToCallBackResponse(session, script);
}

void ZQAddJavaScriptToCallBackResponse(iw::TIWApplication& session, const std::string& script) {
  if (script.empty()) return;
  session.GetCallBackResponse().AddJavaScriptToExecute(DebugCatch(script));
}

void ZQAddJavaScriptToSubmit(iw::TIWCompContext& context, const std::string& script, bool lastPart) {
  if (script.empty()) return;
  iw::TIWPageContext40* page = context.GetPageContext();
  if (!page) throw rtl::EInvalidCast("Invalid class typecast");
  std::string text = DebugCatch(script);
  if (lastPart) page->AddToInitProcDoLastCode(text);
  else page->AddToInitProc(text);
}

void ZQAjaxExecuteSubmit(const std::string& controlName, bool check, bool raiseIt) {
  ZQAddJavaScriptToAjaxResponse("SubmitClickConfirm(" + ZQJsEscape(controlName) + ",false,true,\"\");", check, raiseIt);
}

void ZQRegisterCallBack(iw::TIWApplication* application, const std::string& name, const TIWZQCallBackHandler& handler) {
  if (!application) throw EIWZQJQuery("Session not assigned for AddJavaScriptToExecute!");
  application->GetCallBacks().Register(application, name, application->GetActiveForm(), handler);
}

void ZQUnregisterCallBack(iw::TIWApplication* application, const std::string& name) {
  if (application) application->UnregisterCallBack(name);
}

void TZQOwnCallBack::Register(iw::TIWApplication* application, const std::string& name,
                              const TIWZQCallBackHandler& handler) {
  ZQRegisterCallBack(application, name, handler);
  FSession = application;
  // The name is qualified with the form active now. Release may run when another form is active,
  // and a name built then would miss this entry.
  FQualifiedName = iw::TIWCallBacks::QualifiedName(name, application->GetActiveForm());
}

void TZQOwnCallBack::Release(const void* owner) {
  if (!FSession) return;
  iw::TIWApplication* session = FSession;
  FSession = nullptr;
  if (session->GetTerminated()) return;
  // Another object may have registered the same name since; its handler carries different data and
  // is left in place.
  if (iw::TIWCallback* cb = session->GetCallBacks().Find(FQualifiedName); cb && cb->GetHandler().Data() == owner)
    cb->SetHandler(nullptr);
}

namespace {
// Written by the main thread, read by request threads.
std::mutex gMonitorLock;
TIWZQEventMonitorEvent gMonitor;
}  // namespace

// Answers by value under the lock, so that the caller can run the monitor without holding it.
TIWZQEventMonitorEvent GetZQEventMonitor() {
  std::lock_guard<std::mutex> guard(gMonitorLock);
  return gMonitor;
}

void SetZQEventMonitor(const TIWZQEventMonitorEvent& value) {
  if (!rtl::IsMainThread()) throw EIWZQJQuery("You can only set ZQEventMonitor in the Main Thread!");
  std::lock_guard<std::mutex> guard(gMonitorLock);
  gMonitor = value;
}

// True means the caller now holds the lock and must release it. With timeout 100 and step 30 the
// loop tries at about 0, 30, 60 and 90 ms, then sleeps once more and gives up near 120 ms. A
// timeout of zero or less allows a single try.
bool ZQLockAppTimeout(iw::TIWApplication* application, int timeout, int step) {
  if (!application) return false;
  bool locked = application->TryLock(0);
  if (locked || timeout <= 0) return locked;
  const rtl::UInt64 start = rtl::GetTickCount64();
  while (!locked && rtl::GetTickCount64() - start < static_cast<rtl::UInt64>(timeout)) {
    locked = application->TryLock(0);
    if (!locked) rtl::Sleep(static_cast<rtl::Cardinal>(step > 0 ? step : 1));
  }
  return locked;
}

}  // namespace zq

// Callback registration and the response helpers: what kind of request is
// running and how a script reaches its answer (part of the common unit,
// IWZQJQCommon.h).
#pragma once

#include <string>

#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace iw {
class TIWApplication;
class TIWCompContext;
}  // namespace iw

namespace zq {

// ===========================================================================
// Callback registration and response helpers
// ===========================================================================

/// The global event monitor: (control, event path, request parameters,
/// came by callback).
using TIWZQEventMonitorEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AEvent, rtl::TStringList* AParams, bool AIsAjax)>;
/// A callback handler: the request's parameters as name=value lines.
using TIWZQCallBackHandler = rtl::TDelegate<void(rtl::TStringList*)>;

/// The current session has its IsCallBack flag set.
bool ZQIsCallBack();
/// The current session has its IsCallBack flag set and is processing one.
bool ZQIsCallBackProcessing();
/// Raises EIWZQJQuery unless ZQIsCallBack.
void ZQCheckIsCallBack(const std::string& methodName);
/// Raises EIWZQJQuery unless ZQIsCallBackProcessing.
void ZQCheckIsCallBackProcessing(const std::string& methodName);
/// Inside callback processing, makes what follows a full page response.
void ZQCallBackDisableAjaxResponse();
/// Undoes ZQCallBackDisableAjaxResponse.
void ZQCallBackEnableAjaxResponse();
/// How a response adder checks the kind of request it is called in: not at
/// all, by answering (a session must exist) or by raising EIWZQJQuery.
enum class TZQResponseCheck { None, Answer, Raise };
/// The check of a (check, raise) pair.
constexpr TZQResponseCheck ZQResponseCheck(bool check, bool raiseIt) {
  return !check ? TZQResponseCheck::None : raiseIt ? TZQResponseCheck::Raise : TZQResponseCheck::Answer;
}
/// Whether the session (given, or the current one) builds a callback
/// response; raises instead of answering false when the check says so.
bool ZQCheckAjaxResponse(TZQResponseCheck check, iw::TIWApplication* application = nullptr);
/// Whether the session builds a full page response.
bool ZQCheckSubmitResponse(TZQResponseCheck check, iw::TIWApplication* application = nullptr);
inline bool ZQCheckAjaxResponse(bool check, bool raiseIt, iw::TIWApplication* application = nullptr) {
  return ZQCheckAjaxResponse(ZQResponseCheck(check, raiseIt), application);
}
inline bool ZQCheckSubmitResponse(bool check, bool raiseIt, iw::TIWApplication* application = nullptr) {
  return ZQCheckSubmitResponse(ZQResponseCheck(check, raiseIt), application);
}
/// The text a script becomes in the callback response: the try/catch wrapper
/// of debugging first, when on, then the response's CDATA sections (written
/// by the platform, iw::XMLCData: every "]]>" split as "]]]]><![CDATA[>").
std::string ZQWrapAjaxScript(const std::string& script);
/// Adds a script to the current callback response.
void ZQAddJavaScriptToAjaxResponse(const std::string& script, bool check = true, bool raiseIt = true);
/// Adds a script to the callback response of `session`, unchecked.
void ZQAddJavaScriptToCallBackResponse(iw::TIWApplication& session, const std::string& script);
/// Adds a script to the start-up code of the page being rendered.
void ZQAddJavaScriptToSubmit(iw::TIWCompContext& context, const std::string& script, bool lastPart = false);
/// Makes the browser post the form on behalf of a control.
void ZQAjaxExecuteSubmit(const std::string& controlName, bool check = true, bool raiseIt = true);
/// Registers or re-binds a callback for the session's active form.
void ZQRegisterCallBack(iw::TIWApplication* application, const std::string& name, const TIWZQCallBackHandler& handler);
/// Empties the handler of a callback (the entry stays).
void ZQUnregisterCallBack(iw::TIWApplication* application, const std::string& name);
/// A callback a control registered for itself beside its own request
/// callback. Release empties the handler when it is still bound to the
/// owner, so that a freed control leaves no handler behind.
class TZQOwnCallBack {
 public:
  /// ZQRegisterCallBack, remembering where.
  void Register(iw::TIWApplication* application, const std::string& name, const TIWZQCallBackHandler& handler);
  /// Empties the handler if `owner` still holds it (nothing when the
  /// session has ended).
  void Release(const void* owner);

 private:
  iw::TIWApplication* FSession = nullptr;
  std::string FQualifiedName;
};
/// The event monitor (empty when none is set); any thread.
TIWZQEventMonitorEvent GetZQEventMonitor();
/// Sets the event monitor; main thread only (EIWZQJQuery otherwise).
void SetZQEventMonitor(const TIWZQEventMonitorEvent& value);
/// Tries to lock a session for up to `timeout` ms, retrying every `step` ms.
bool ZQLockAppTimeout(iw::TIWApplication* application, int timeout, int step);

}  // namespace zq

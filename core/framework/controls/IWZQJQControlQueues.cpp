/*
 * Collects the scripts a control makes for the browser in two queues, one for callback answers and
 * one for full pages, and hands them to a dispatcher for delivery. The adders fold their check and
 * raise flags into one TZQResponseCheck and pass on to the typed Queue methods, which run the
 * check where there is one and then append to a queue. QueueResponse picks the queue at call time,
 * by whether a callback is being processed. The dispatcher is given this object when it is built,
 * and the two Dispatch methods are the way out into the callback response or the page.
 */
#include "core/framework/controls/IWZQJQControlQueues.h"

#include "platform/rtl/SysUtils.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

TIWZQControlQueues::TIWZQControlQueues(rtl::TComponent* AControl)
    : FDispatcher(std::make_unique<TIWZQDispatcher>(AControl, *this)) {}

TIWZQControlQueues::~TIWZQControlQueues() {
  // The dispatcher was built with a reference to this object, so it goes first, while the queues
  // still exist.
  FDispatcher.reset();
  FQueues.Reset();
}

// Marks the control on each call, even when the caller then adds nothing. A mere look at the queue
// goes through GetAjaxResponseScriptListIntf(false), which leaves the mark alone.
TIWZQResponseList* TIWZQControlQueues::GetAjaxResponseScriptList() {
  // The dispatcher's owner is the control this object is part of.
  iw::MarkForAsyncAnswer(static_cast<rtl::TComponent*>(FDispatcher->GetOwner()));
  return FQueues.GetAjax();
}

void TIWZQControlQueues::DispatchAjaxJavaScript(const std::string& AScript) {
  ZQAddJavaScriptToAjaxResponse(AScript, false, true);
}

void TIWZQControlQueues::DispatchSubmitJavaScript(rtl::TObject* AContext, const std::string& AScript) {
  // The cast gives null both for a null context and for an object of another type, so either one
  // ends in EInvalidCast.
  auto* ref = dynamic_cast<TIWZQRenderContextRef*>(AContext);
  if (!ref) throw rtl::EInvalidCast("Invalid class typecast");
  ZQAddJavaScriptToSubmit(ref->GetContext(), AScript, false);
}

// ---------------------------------------------------------------------------
// Typed queuing
// ---------------------------------------------------------------------------

void TIWZQControlQueues::QueueAjax(const std::string& AScript, TZQResponseCheck ACheck) {
  // Trimming serves the test only: " a();" is queued with its leading space, while "  " returns
  // before the check and so can never raise.
  if (rtl::Trim(AScript).empty()) return;
  // Runs before the queue is fetched, so a check that throws leaves no script queued and the
  // control unmarked.
  ZQCheckAjaxResponse(ACheck);
  GetAjaxResponseScriptList()->AddScript(AScript);
}

void TIWZQControlQueues::QueueAjax(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                   TZQResponseCheck ACheck) {
  ZQCheckAjaxResponse(ACheck);
  GetAjaxResponseScriptList()->AddResponseEvent(AKey, AEvent);
}

void TIWZQControlQueues::QueueMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) {
  GetAjaxResponseScriptList()->AddMember(AJSonObj, AMember);
}

void TIWZQControlQueues::QueueSubmit(const std::string& AScript, TZQResponseCheck ACheck) {
  // No blank test here, unlike in the AJAX variant: a blank script that comes straight to this
  // method is passed on to the list.
  ZQCheckSubmitResponse(ACheck);
  FQueues.GetSubmit()->AddScript(AScript);
}

void TIWZQControlQueues::QueueSubmit(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                     TZQResponseCheck ACheck) {
  ZQCheckSubmitResponse(ACheck);
  FQueues.GetSubmit()->AddResponseEvent(AKey, AEvent);
}

void TIWZQControlQueues::QueueResponse(const std::string& AScript, TZQResponseCheck ACheck) {
  if (rtl::Trim(AScript).empty()) return;
  // The branch has already settled that a callback is running, so the AJAX side needs no further
  // check. The other side unfolds the value into flags, Raise into (true, true) and None into
  // (false, false), and calls the virtual adder, so an override in a derived control sees these
  // scripts too.
  if (ZQIsCallBackProcessing())
    QueueAjax(AScript, TZQResponseCheck::None);
  else
    AddJavaScriptToSubmitResponse(AScript, ACheck != TZQResponseCheck::None, ACheck == TZQResponseCheck::Raise);
}

void TIWZQControlQueues::QueueResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent,
                                       TZQResponseCheck ACheck) {
  if (ZQIsCallBackProcessing())
    QueueAjax(AKey, AEvent, TZQResponseCheck::None);
  else
    AddJavaScriptToSubmitResponse(AKey, AEvent, ACheck != TZQResponseCheck::None, ACheck == TZQResponseCheck::Raise);
}

// ---------------------------------------------------------------------------
// The seven adders
// ---------------------------------------------------------------------------

void TIWZQControlQueues::AddJavaScriptToAjaxResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  QueueAjax(AScript, ZQResponseCheck(ACheck, ARaise));
}

void TIWZQControlQueues::AddJavaScriptToAjaxResponse(const std::string& AKey,
                                                     const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                     bool ARaise) {
  QueueAjax(AKey, AEvent, ZQResponseCheck(ACheck, ARaise));
}

void TIWZQControlQueues::AddMemberToAjaxResponse(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) {
  QueueMember(AJSonObj, AMember);
}

void TIWZQControlQueues::AddJavaScriptToSubmitResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  QueueSubmit(AScript, ZQResponseCheck(ACheck, ARaise));
}

void TIWZQControlQueues::AddJavaScriptToSubmitResponse(const std::string& AKey,
                                                       const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                       bool ARaise) {
  QueueSubmit(AKey, AEvent, ZQResponseCheck(ACheck, ARaise));
}

void TIWZQControlQueues::AddJavaScriptToResponse(const std::string& AScript, bool ACheck, bool ARaise) {
  QueueResponse(AScript, ZQResponseCheck(ACheck, ARaise));
}

void TIWZQControlQueues::AddJavaScriptEventToResponse(const std::string& AKey,
                                                      const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                                      bool ARaise) {
  QueueResponse(AKey, AEvent, ZQResponseCheck(ACheck, ARaise));
}

}  // namespace zq

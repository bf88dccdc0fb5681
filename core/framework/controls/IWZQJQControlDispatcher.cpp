/*
 * Carries a control's queued script to the browser along two parallel paths, one for callback
 * answers and one for full pages. The Add methods ask the component for a queue and append to it;
 * the Process methods fetch the same queue, turn it into one text and hand that to a delivery
 * step, either the component's own dispatch method or a direct write for a render context. The
 * paths differ in what they leave behind: a delivered AJAX queue is marked processed and stays so
 * until ClearAjax, while a submit queue is emptied at once.
 */
#include "core/framework/controls/IWZQJQControlDispatcher.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQDispatcher, "IWZQJQControl") {}

namespace {
IIWZQDispatchComponent& DispatchComponentOf(rtl::TComponent* AOwner) {
  // A null owner fails the cast too, so it raises the same exception before any member of the
  // dispatcher is set.
  auto* c = dynamic_cast<IIWZQDispatchComponent*>(AOwner);
  if (!c) throw EIWZQJQuery("A dispatcher needs an owner that implements IIWZQDispatchComponent");
  return *c;
}

/// The session a render context renders for; the thread's session for a
/// context made outside a page.
iw::TIWApplication& SessionOf(iw::TIWCompContext& AContext) {
  iw::TIWApplication* session = AContext.GetWebApplication();
  if (!session) session = iw::gGetWebApplicationThreadVar();
  if (!session) throw EIWZQJQuery("Session not assigned for AddJavaScriptToExecute!");
  return *session;
}
}  // namespace

TIWZQDispatcher::TIWZQDispatcher(rtl::TComponent* AOwner)
    : TIWZQDispatcher(AOwner, DispatchComponentOf(AOwner)) {}

TIWZQDispatcher::TIWZQDispatcher(rtl::TComponent* AOwner, IIWZQDispatchComponent& AComponent)
    : FOwner(AOwner), FComponent(AComponent) {}

rtl::TPersistent* TIWZQDispatcher::GetOwner() const { return FOwner; }

template <class TDeliver>
void TIWZQDispatcher::DeliverAjax(TDeliver&& ADeliver) {
  // The false argument allows a null answer, which means there is nothing to deliver. The Add
  // methods pass true and use the result unchecked, so the component must return a queue for them.
  IIWZQDispatchList* list = FComponent.GetAjaxResponseScriptListIntf(false);
  if (!list || list->GetProcessed()) return;
  // An exception while the script is built leaves the queue as it was.
  std::string script = list->GetScript();
  if (!script.empty()) ADeliver(script);
  // The mark is set even when the script was empty, so a second ProcessAjax in the same callback
  // stops at the check above. If ADeliver raises, the mark stays off and a later call can still
  // deliver.
  list->SetProcessed(true);
}

void TIWZQDispatcher::ProcessAjax() {
  DeliverAjax([this](const std::string& AScript) { FComponent.DispatchAjaxJavaScript(AScript); });
}

void TIWZQDispatcher::ProcessAjax(iw::TIWCompContext& AContext) {
  DeliverAjax([&AContext](const std::string& AScript) {
    ZQAddJavaScriptToCallBackResponse(SessionOf(AContext), AScript);
  });
}

bool TIWZQDispatcher::GetAjaxProcessed() {
  IIWZQDispatchList* list = FComponent.GetAjaxResponseScriptListIntf(false);
  // An emptied queue holds nothing to deliver: counting it would keep the
  // control in every later callback answer.
  return list && !list->GetProcessed() && list->GetItemCount() > 0;
}

void TIWZQDispatcher::ClearAjax() {
  IIWZQDispatchList* list = FComponent.GetAjaxResponseScriptListIntf(false);
  if (!list) return;
  if (list->GetItemCount() > 0) list->Clear();
  // The mark is reset even when the queue was already empty; otherwise DeliverAjax would skip the
  // items added for the next callback.
  list->SetProcessed(false);
}

rtl::TObject* TIWZQDispatcher::AddAjaxResponseScript(const std::string& AScript) {
  return FComponent.GetAjaxResponseScriptListIntf(true)->AddResponseScript(AScript);
}

rtl::TObject* TIWZQDispatcher::AddAjaxResponseEvent(const std::string& APropName,
                                                    const TIWZQAjaxReponseScriptEvent& AEvent) {
  return FComponent.GetAjaxResponseScriptListIntf(true)->AddResponseEvent(APropName, AEvent);
}

rtl::TObject* TIWZQDispatcher::AddAjaxResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  return FComponent.GetAjaxResponseScriptListIntf(true)->AddResponseMember(AJSonObj, AMember);
}

template <class TDeliver>
void TIWZQDispatcher::DeliverSubmit(TDeliver&& ADeliver) {
  IIWZQDispatchList* list = FComponent.GetSubmitResponseScriptListIntf(false);
  if (!list) return;
  std::string script = list->GetScript();
  if (!script.empty()) ADeliver(script);
  // Clearing comes last, so an exception from GetScript or ADeliver keeps the items. Without it
  // the next full render would send the same script again.
  list->Clear();
}

void TIWZQDispatcher::ProcessSubmit(rtl::TObject* AContext) {
  DeliverSubmit([this, AContext](const std::string& AScript) { FComponent.DispatchSubmitJavaScript(AContext, AScript); });
}

void TIWZQDispatcher::ProcessSubmit(iw::TIWCompContext& AContext) {
  DeliverSubmit([&AContext](const std::string& AScript) { ZQAddJavaScriptToSubmit(AContext, AScript, false); });
}

bool TIWZQDispatcher::GetSubmitProcessed() {
  IIWZQDispatchList* list = FComponent.GetSubmitResponseScriptListIntf(false);
  return list && !list->GetProcessed();
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseScript(const std::string& AScript) {
  return FComponent.GetSubmitResponseScriptListIntf(true)->AddResponseScript(AScript);
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseEvent(const std::string& APropName,
                                                      const TIWZQAjaxReponseScriptEvent& AEvent) {
  return FComponent.GetSubmitResponseScriptListIntf(true)->AddResponseEvent(APropName, AEvent);
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  return FComponent.GetSubmitResponseScriptListIntf(true)->AddResponseMember(AJSonObj, AMember);
}

}  // namespace zq

/*
 * Queues JavaScript for a component and hands it over on request, with one queue for AJAX
 * callbacks and one for submits. Both queues come from the component: the Add methods ask for them
 * with true, the other methods with false, and these accept null. A delivered AJAX queue keeps its
 * entries and is marked processed until ClearAjax, while ProcessSubmit empties its queue straight
 * away.
 */
#include "core/framework/IWZQJQControlDispatcher.h"

#include "core/framework/IWZQJQCommon.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQDispatcher, "IWZQJQControl") {}

// A null AOwner fails the cast too and throws. This check lets the other methods use Component()
// without testing for null.
TIWZQDispatcher::TIWZQDispatcher(rtl::TComponent* AOwner) : FOwner(AOwner) {
  if (!dynamic_cast<IIWZQDispatchComponent*>(AOwner))
    throw EIWZQJQuery("A dispatcher needs an owner that implements IIWZQDispatchComponent");
}

rtl::TPersistent* TIWZQDispatcher::GetOwner() const { return FOwner; }

IIWZQDispatchComponent* TIWZQDispatcher::Component() const { return dynamic_cast<IIWZQDispatchComponent*>(FOwner); }

void TIWZQDispatcher::ProcessAjax() {
  IIWZQDispatchComponent* c = Component();
  IIWZQDispatchList* list = c->GetAjaxResponseScriptListIntf(false);
  // The processed mark turns a second call into a no-op, so the same script is not sent twice.
  if (!list || list->GetProcessed()) return;
  // An exception while the script is built leaves the queue as it was.
  std::string script = list->GetScript();
  if (!script.empty()) c->DispatchAjaxJavaScript(script);
  // Set last, so a dispatch that throws leaves the queue pending. A queue with an empty script is
  // marked as well.
  list->SetProcessed(true);
}

bool TIWZQDispatcher::GetAjaxProcessed() {
  IIWZQDispatchList* list = Component()->GetAjaxResponseScriptListIntf(false);
  // An emptied queue holds nothing to deliver: counting it would keep the
  // control in every later callback answer.
  return list && !list->GetProcessed() && list->GetItemCount() > 0;
}

void TIWZQDispatcher::ClearAjax() {
  IIWZQDispatchList* list = Component()->GetAjaxResponseScriptListIntf(false);
  if (!list) return;
  if (list->GetItemCount() > 0) list->Clear();
  // While the mark stays set, ProcessAjax skips the queue, so it is reset even when there were no
  // items to clear.
  list->SetProcessed(false);
}

// The list requested with true is used unchecked, so the component must return one here; the same
// holds for the other Add methods.
rtl::TObject* TIWZQDispatcher::AddAjaxResponseScript(const std::string& AScript) {
  return Component()->GetAjaxResponseScriptListIntf(true)->AddResponseScript(AScript);
}

rtl::TObject* TIWZQDispatcher::AddAjaxResponseEvent(const std::string& APropName,
                                                    const TIWZQAjaxReponseScriptEvent& AEvent) {
  return Component()->GetAjaxResponseScriptListIntf(true)->AddResponseEvent(APropName, AEvent);
}

rtl::TObject* TIWZQDispatcher::AddAjaxResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  return Component()->GetAjaxResponseScriptListIntf(true)->AddResponseMember(AJSonObj, AMember);
}

void TIWZQDispatcher::ProcessSubmit(rtl::TObject* AContext) {
  IIWZQDispatchComponent* c = Component();
  IIWZQDispatchList* list = c->GetSubmitResponseScriptListIntf(false);
  if (!list) return;
  std::string script = list->GetScript();
  if (!script.empty()) c->DispatchSubmitJavaScript(AContext, script);
  // Runs also when the script is empty; an exception above skips it and keeps the entries.
  list->Clear();
}

bool TIWZQDispatcher::GetSubmitProcessed() {
  IIWZQDispatchList* list = Component()->GetSubmitResponseScriptListIntf(false);
  return list && !list->GetProcessed();
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseScript(const std::string& AScript) {
  return Component()->GetSubmitResponseScriptListIntf(true)->AddResponseScript(AScript);
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseEvent(const std::string& APropName,
                                                      const TIWZQAjaxReponseScriptEvent& AEvent) {
  return Component()->GetSubmitResponseScriptListIntf(true)->AddResponseEvent(APropName, AEvent);
}

rtl::TObject* TIWZQDispatcher::AddSubmitResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) {
  return Component()->GetSubmitResponseScriptListIntf(true)->AddResponseMember(AJSonObj, AMember);
}

}  // namespace zq

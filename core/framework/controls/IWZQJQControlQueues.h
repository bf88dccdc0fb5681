// The response queues of a control: the one place where a control or a
// non-visual component keeps the scripts it made for the browser, and its
// dispatcher that delivers them. Composed into the region base of the
// visual controls and the non-visual component base.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlDispatcher.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQResponse.h"

namespace iw {
class TIWCompContext;
}

namespace zq {

/// A control's AJAX and submit queues, the seven adders that fill them and
/// the dispatcher that delivers them. The adders with (check, raise) flags
/// are the façades of the typed Queue* members.
class TIWZQControlQueues : public IIWZQDispatchComponent, public virtual IIWZQResponseQueue {
 public:
  /// `AControl` is the control this object is part of.
  explicit TIWZQControlQueues(rtl::TComponent* AControl);
  ~TIWZQControlQueues() override;
  TIWZQControlQueues(const TIWZQControlQueues&) = delete;
  TIWZQControlQueues& operator=(const TIWZQControlQueues&) = delete;

  TIWZQDispatcher* GetDispatcher() const { return FDispatcher.get(); }
  /// The AJAX queue, made on first use; whoever reaches it may fill it, so
  /// the control is marked for the next callback answer.
  TIWZQResponseList* GetAjaxResponseScriptList();
  TIWZQResponseList* GetSubmitResponseScriptList() { return FQueues.GetSubmit(); }

  // --- IIWZQDispatchComponent ---------------------------------------------------
  /// With `ACreate` the list is for filling: see GetAjaxResponseScriptList.
  IIWZQDispatchList* GetAjaxResponseScriptListIntf(bool ACreate) override {
    return ACreate ? GetAjaxResponseScriptList() : FQueues.GetAjaxIntf(false);
  }
  IIWZQDispatchList* GetSubmitResponseScriptListIntf(bool ACreate) override {
    return FQueues.GetSubmitIntf(ACreate);
  }
  /// Into the callback response of the thread's session.
  void DispatchAjaxJavaScript(const std::string& AScript) override;
  /// `AContext` is a TIWZQRenderContextRef.
  void DispatchSubmitJavaScript(rtl::TObject* AContext, const std::string& AScript) override;

  // --- the seven adders -----------------------------------------------------------
  void AddJavaScriptToAjaxResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptToAjaxResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                   bool ARaise) override;
  void AddMemberToAjaxResponse(TIWZQJSon* AJSonObj, TZQJSonMember* AMember) override;
  void AddJavaScriptToSubmitResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptToSubmitResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                     bool ARaise) override;
  void AddJavaScriptToResponse(const std::string& AScript, bool ACheck, bool ARaise) override;
  void AddJavaScriptEventToResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, bool ACheck,
                                    bool ARaise) override;

  // --- typed queuing -----------------------------------------------------------------
  /// Into the AJAX queue after the check (a blank script is dropped; a
  /// check that answers false still queues).
  void QueueAjax(const std::string& AScript, TZQResponseCheck ACheck);
  void QueueAjax(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, TZQResponseCheck ACheck);
  /// `AMember` into the setter item of `AJSonObj` in the AJAX queue.
  void QueueMember(TIWZQJSon* AJSonObj, TZQJSonMember* AMember);
  /// Into the submit queue after the check.
  void QueueSubmit(const std::string& AScript, TZQResponseCheck ACheck);
  void QueueSubmit(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, TZQResponseCheck ACheck);
  /// During a callback into the AJAX queue unchecked, otherwise through the
  /// control's submit adder (a blank script is dropped).
  void QueueResponse(const std::string& AScript, TZQResponseCheck ACheck);
  void QueueResponse(const std::string& AKey, const TIWZQAjaxReponseScriptEvent& AEvent, TZQResponseCheck ACheck);

  // --- delivery (the control's render hooks call these) ----------------------------
  /// The AJAX queue into the callback response of the context's session.
  void DeliverAjax(iw::TIWCompContext& AContext) { FDispatcher->ProcessAjax(AContext); }
  /// The submit queue into the page of the context.
  void DeliverSubmit(iw::TIWCompContext& AContext) { FDispatcher->ProcessSubmit(AContext); }
  /// Whether the AJAX queue holds something not yet delivered.
  bool HasUndeliveredAjax() { return FDispatcher->GetAjaxProcessed(); }
  /// Empties the AJAX queue for the next callback.
  void ClearAjax() { FDispatcher->ClearAjax(); }

 private:
  TZQResponseQueues FQueues;
  std::unique_ptr<TIWZQDispatcher> FDispatcher;
};

}  // namespace zq

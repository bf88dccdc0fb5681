// The response dispatcher of a control: the one road by which script made on
// the server reaches the browser for that control, either into the answer of
// the callback being processed or into the start-up code of the next full
// page. It holds no script itself: the control owns both queues and delivers
// the finished text; the dispatcher decides when.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "platform/classes/Classes.h"

namespace iw {
class TIWCompContext;
}

namespace zq {

/// A render context handed through the dispatcher's object-typed parameters
/// (the framework's render contexts are not class-library objects).
class TIWZQRenderContextRef : public rtl::TObject {
 public:
  explicit TIWZQRenderContextRef(iw::TIWCompContext& AContext) : FContext(AContext) {}
  iw::TIWCompContext& GetContext() const { return FContext; }

 private:
  iw::TIWCompContext& FContext;
};

/// The per-control dispatcher. It lives exactly as long as its control (the
/// control frees it in its destructor) and holds the control as the
/// component whose queues it delivers.
class TIWZQDispatcher : public rtl::TInterfacedPersistent, public IIWZQDispatcher {
  RTL_DECLARE_CLASS(TIWZQDispatcher, rtl::TInterfacedPersistent)

 public:
  /// `AOwner` must implement IIWZQDispatchComponent (EIWZQJQuery otherwise).
  explicit TIWZQDispatcher(rtl::TComponent* AOwner);
  /// The dispatcher of `AComponent`, owned by `AOwner` (the same control).
  TIWZQDispatcher(rtl::TComponent* AOwner, IIWZQDispatchComponent& AComponent);

  rtl::TPersistent* GetOwner() const override;
  rtl::TObject* GetInstance() override { return this; }

  /// Delivers the undelivered AJAX queue once per callback through the
  /// component's DispatchAjaxJavaScript.
  void ProcessAjax() override;
  /// The same into the callback response of the render context's session.
  void ProcessAjax(iw::TIWCompContext& AContext);
  /// True when the AJAX queue holds items not yet delivered.
  bool GetAjaxProcessed() override;
  /// Empties the AJAX queue and clears its delivered mark.
  void ClearAjax() override;
  rtl::TObject* AddAjaxResponseScript(const std::string& AScript) override;
  rtl::TObject* AddAjaxResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) override;
  rtl::TObject* AddAjaxResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) override;

  /// Delivers the submit queue into a full render (`AContext` is a
  /// TIWZQRenderContextRef) through the component and empties it.
  void ProcessSubmit(rtl::TObject* AContext) override;
  /// The same straight into the page of the render context.
  void ProcessSubmit(iw::TIWCompContext& AContext);
  /// True as soon as the submit queue exists (nothing marks it delivered).
  bool GetSubmitProcessed() override;
  rtl::TObject* AddSubmitResponseScript(const std::string& AScript) override;
  rtl::TObject* AddSubmitResponseEvent(const std::string& APropName, const TIWZQAjaxReponseScriptEvent& AEvent) override;
  rtl::TObject* AddSubmitResponseMember(rtl::TObject* AJSonObj, rtl::TObject* AMember) override;

 private:
  template <class TDeliver>
  void DeliverAjax(TDeliver&& ADeliver);
  template <class TDeliver>
  void DeliverSubmit(TDeliver&& ADeliver);

  rtl::TComponent* FOwner;
  IIWZQDispatchComponent& FComponent;
};

}  // namespace zq

// The root of the system's non-visual components (TIWZQJQComponent builds on
// it): a framework component that sits in its form's component list,
// renders its script and style links and its start-up script, owns a
// response dispatcher with an AJAX and a submit queue, registers one
// callback ("<HTML name>.DoAjaxRequest") and routes browser events to the
// event objects of its published properties by property path.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/framework/IWZQJQCommon.h"
#include "core/framework/IWZQJQDispatchIntf.h"
#include "core/framework/IWZQJQFrameworkIntf.h"
#include "core/framework/IWZQJQJSon.h"
#include "platform/web/IWBaseControl.h"

namespace iw {
class TIWApplication;
}

namespace zq {

class TIWZQResponseList;

/// The non-visual component root. Events reach the server only through
/// `CallEvent`: the path is walked over published properties and must end
/// on an event object (anything else is refused, never cast blindly).
class TIWZQJQCompBase : public iw::TIWBaseHTML40Component,
                        public IIWZQJSContainer,
                        public IIWZQDispatchComponent,
                        public IIWZQJSAjaxRender,
                        public iw::IIWSubmitControl {
  RTL_DECLARE_CLASS(TIWZQJQCompBase, iw::TIWBaseHTML40Component)

 public:
  explicit TIWZQJQCompBase(rtl::TComponent* AOwner);
  ~TIWZQJQCompBase() override;
  /// Ends the construction guard: from here on changes may produce setters.
  void AfterConstruction() override;
  /// Sends the teardown scripts (during a callback) and unregisters the
  /// callback while every override still answers.
  void BeforeDestruction() override;
  /// Joins the owner's component list (a form, or a frame's region).
  void InitControl() override;
  /// Leaves the component list again.
  void Dispose() override;

  // --- names ------------------------------------------------------------------
  /// The upper-case name in the designer, else the framework's HTML name.
  std::string GetHTMLName() override;
  std::string GetIWCLName() override { return GetHTMLName() + "IWCL"; }
  std::string GetJQHTMLName() override { return GetHTMLName(); }
  std::string GetIDJQuery() override { return ZQGetJQuery(GetJQHTMLName()); }
  std::string GetIDJQueryElem() override { return ZQGetJQueryElem(GetJQHTMLName()); }
  /// "<HTML name>.<method>".
  std::string GetRegisterCallbackName(const std::string& AMethodName) { return GetHTMLName() + "." + AMethodName; }
  std::string GetAjaxRequestRegisterCallbackName() { return GetRegisterCallbackName("DoAjaxRequest"); }
  /// Whether the component is in the designer.
  bool GetIsDesignMode() const { return IsDesigning(); }

  // --- render -------------------------------------------------------------------
  /// Whether the page gets the component's client object line.
  virtual bool GetGenerateIWCLScript() { return true; }
  /// The component's own tag (none by default).
  virtual iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext* /*AContext*/) { return nullptr; }
  virtual std::string GetRenderExtraScript() { return {}; }
  /// File names under the script folder.
  virtual void GetScriptLinks(rtl::TStrings* AList);
  virtual void RenderScriptLinks(iw::TIWCompContext& AContext);
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderMarkupLanguageTag(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void RenderAsyncComponent(iw::TIWCompContext& AContext) override;
  bool get_DoRefreshControl() override;
  void set_DoRefreshControl(bool AValue) override;

  // --- events ---------------------------------------------------------------------
  /// The callback entry: "ajaxevent" names the event path.
  virtual void DoAjaxRequest(rtl::TStringList* AParams);
  /// Runs the event object reached by `AEventPath`.
  virtual void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax);
  void Submit(const std::string& AParam) override;
  std::function<void(const std::string&)> getSubmitProc() override;
  std::string GetSubmitParam() override { return FSubmitParam; }

  // --- queues (IIWZQDispatchComponent) ------------------------------------------------
  IIWZQDispatcher* GetDispatcher() const { return FDispatcher; }
  TIWZQResponseList* GetAjaxResponseScriptList();
  TIWZQResponseList* GetSubmitResponseScriptList();
  IIWZQDispatchList* GetAjaxResponseScriptListIntf(bool ACreate) override;
  IIWZQDispatchList* GetSubmitResponseScriptListIntf(bool ACreate) override;
  void DispatchAjaxJavaScript(const std::string& AScript) override;
  void DispatchSubmitJavaScript(rtl::TObject* AContext, const std::string& AScript) override;

  // --- teardown (IIWZQJSAjaxRender) ----------------------------------------------------
  std::string GetPluginDestroyJs() override { return {}; }
  std::string GetHtmlRemoveJs() override;
  std::string GetReleaseIWCLJs() override;
  std::string GetHtmlReplaceWithTempIDJS() override;
  virtual std::string GetHiddenInputsRemoveJs() { return {}; }
  /// Sends the teardown scripts straight into the callback response.
  virtual void DoAjaxBrowserDestroy();

  // --- IIWZQJSContainer ---------------------------------------------------------------
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetRenderScript() override { return {}; }
  rtl::TObject* GetIWApplication() override;
  bool GetGenerateAjaxResponse(TZQJSonMember* AMember) override;
  std::string GetMemberBaseScript(TIWZQJSon*) override { return GetIDJQuery(); }
  bool GetIsLoading() override { return IsLoading(); }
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
  bool GetMobile() override { return false; }
  bool GetHTML5() override { return false; }
  std::string RenderDesignHTMLPage(const std::string&) override { return {}; }
  void DesignTimeRefresh() override {}
  std::string GetDocumentationLink() override { return {}; }
  bool GetNeedsJSONJs() override { return (FFlags & 1u) != 0; }
  void SetNeedsJSONJs(bool AValue) override { SetFlag(0, AValue); }
  bool GetNeedsCookieJs() override { return (FFlags & 2u) != 0; }
  void SetNeedsCookieJs(bool AValue) override { SetFlag(1, AValue); }
  int GetDisableAjaxResponseCount() override { return FDisableAjaxResponseCount; }
  void DisableAjaxResponse() override { ++FDisableAjaxResponseCount; }
  void EnableAjaxResponse() override { --FDisableAjaxResponseCount; }
  void AjaxPictureChanged(rtl::TObject*) override {}
  bool GetControlEditable() override { return false; }
  void SetControlEditable(bool) override {}
  std::string GetControlText() override { return {}; }
  void SetControlText(const std::string&) override {}
  std::string GetControlCaption() override { return {}; }

  const std::string& GetVersion() const { return FVersion; }
  /// Ignored in the designer.
  void SetVersion(const std::string& AValue);

 private:
  void SetFlag(int ABit, bool AValue);
  iw::IIWBaseContainer* OwnerContainer() const;
  void UnregisterOwnCallback();

  IIWZQDispatcher* FDispatcher = nullptr;
  rtl::TComponent* FAuxOwner = nullptr;
  std::string FVersion = "1.0";
  int FDisableAjaxResponseCount = 0;
  std::unique_ptr<TIWZQResponseList> FAjaxResponseScriptList;
  std::unique_ptr<TIWZQResponseList> FSubmitResponseScriptList;
  rtl::Byte FFlags = 0;
  std::string FSubmitParam;
  // Where the callback was registered, so that a freed component never
  // leaves a handler bound to itself behind.
  iw::TIWApplication* FCallbackSession = nullptr;
  std::string FCallbackName;
};

}  // namespace zq

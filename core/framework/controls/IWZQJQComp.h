// The base of the system's non-visual components: a framework component that
// sits on a form or frame, renders no box of its own (or a small tag) and
// attaches a plugin, a service or a dialog to the page. It renders its
// script and style links, its start-up script and client object, owns a
// response dispatcher with an AJAX and a submit queue, registers one
// callback ("<HTML name>.DoAjaxRequest"), routes browser events to the event
// objects of its published properties, tears its browser side down when it
// is freed during a callback, can be rendered again in place through a
// temporary region and writes a design page for the IDE preview.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlQueues.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWHTMLTag.h"

namespace iw {
class TIWApplication;
}

namespace zq {

class TIWZQResponseList;

/// The non-visual component base.
///
/// Events reach the server only through `CallEvent`: the path is walked over
/// published properties and must end on an event object (a checked cast;
/// anything else is refused). A component that publishes a Boolean
/// "Visible" or "Enabled" property set to false refuses every event.
class TIWZQJQComponent : public iw::TIWBaseHTML40Component,
                         public IIWZQJSContainer,
                         public TIWZQControlQueues,
                         public IIWZQJSAjaxRender,
                         public iw::IIWSubmitControl {
  RTL_DECLARE_CLASS(TIWZQJQComponent, iw::TIWBaseHTML40Component)

 public:
  explicit TIWZQJQComponent(rtl::TComponent* AOwner);
  ~TIWZQJQComponent() override;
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
  /// The component itself as the script container of its option objects.
  IIWZQJSContainer* GetZQJSContainer() { return this; }
  /// The framework container the component renders in: its owner when that
  /// is a container, else the first control of an owning frame when that is
  /// a container, else null.
  iw::IIWBaseContainer* GetContainer();

  // --- render -------------------------------------------------------------------
  /// Whether the page gets the component's client object line.
  virtual bool GetGenerateIWCLScript() { return true; }
  /// The component's own tag (none by default); `AContext` is null for the
  /// design page.
  virtual iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext* /*AContext*/) { return nullptr; }
  virtual std::string GetRenderExtraScript() { return {}; }
  /// File names below the script folder: jQuery in the designer, jQuery UI,
  /// touch support and the lazy loader (mobile pages: the mobile set).
  virtual void GetScriptLinks(rtl::TStrings* AList);
  virtual void RenderScriptLinks(iw::TIWCompContext& AContext);
  /// Links, start-up script, the JSON and cookie libraries the script asked
  /// for (SetNeedsJSONJs / SetNeedsCookieJs), the tag and the callback.
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderMarkupLanguageTag(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  void RenderAsyncComponent(iw::TIWCompContext& AContext) override;
  bool get_DoRefreshControl() override;
  void set_DoRefreshControl(bool AValue) override;

  // --- design page ------------------------------------------------------------------
  /// The inner tag of the design element: GetHtmlTag without a page.
  virtual iw::TIWHTMLTagPtr GetDesignTag() { return GetHtmlTag(nullptr); }
  /// A "div" with "ID" = HTML name holding the design tag.
  virtual iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets);
  /// One "script" tag per GetScriptLinks file below the script base.
  void RenderDesignScriptLinks(iw::TIWHTMLTag* AHead);
  /// The design page ("html" with "head" and "body") as a tag tree the
  /// caller owns; nothing is left behind when building it raises.
  iw::TIWHTMLTagPtr RenderDesignHTMLPageTag(const std::string& AThemeName);
  /// The design page as text.
  std::string RenderDesignHTMLPage(const std::string& AThemeName) override;

  // --- events ---------------------------------------------------------------------
  /// The callback entry: "ajaxevent" names the event path.
  virtual void DoAjaxRequest(rtl::TStringList* AParams);
  /// Runs the event object reached by `AEventPath`.
  virtual void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax);
  void Submit(const std::string& AParam) override;
  std::function<void(const std::string&)> getSubmitProc() override;
  std::string GetSubmitParam() override { return FSubmitParam; }

  // --- teardown (IIWZQJSAjaxRender) ----------------------------------------------------
  std::string GetPluginDestroyJs() override { return {}; }
  std::string GetHtmlRemoveJs() override;
  std::string GetReleaseIWCLJs() override;
  std::string GetHtmlReplaceWithTempIDJS() override;
  virtual std::string GetHiddenInputsRemoveJs() { return {}; }
  /// Sends the teardown scripts straight into the callback response.
  virtual void DoAjaxBrowserDestroy();

  // --- re-render during a callback ---------------------------------------------------
  /// Re-renders the component during a callback (browser resize off).
  void AjaxReRender() { AjaxReRender(false, false); }
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  /// Re-renders with the lazy method and runs `AAfterLazyLoadJS` afterwards.
  void AjaxReRender(const std::string& AAfterLazyLoadJS);
  /// The full form: the component is rendered through a temporary region
  /// ("TempRegion", "TempRegion1", ...) that is gone afterwards; the
  /// component is back in its container also when the render raises.
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition, const std::string& AAfterLazyLoadJS,
                    TRenderRegionAsyncMethod AZQRenderAsyncMethod);
  /// Resets the option objects of the published properties.
  void ResetJSonProps();

  // --- IIWZQJSContainer ---------------------------------------------------------------
  rtl::TComponent* GetImplComponent() override { return this; }
  std::string GetRenderScript() override { return {}; }
  rtl::TObject* GetIWApplication() override;
  bool GetGenerateAjaxResponse(TZQJSonMember* AMember) override;
  std::string GetMemberBaseScript(TIWZQJSon*) override { return GetIDJQuery(); }
  bool GetIsLoading() override { return IsLoading(); }
  bool GetMobile() override { return false; }
  bool GetHTML5() override { return false; }
  void DesignTimeRefresh() override {}
  std::string GetDocumentationLink() override { return {}; }
  /// Set while the start-up script is built: the page then loads the JSON
  /// library. Cleared at the start of every render.
  bool GetNeedsJSONJs() override { return IsBitSet(FFlags, 0); }
  void SetNeedsJSONJs(bool AValue) override { SetFlag(0, AValue); }
  /// Set while the start-up script is built: the page then loads the cookie
  /// library. Cleared at the start of every render.
  bool GetNeedsCookieJs() override { return IsBitSet(FFlags, 1); }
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

  rtl::TComponent* FAuxOwner = nullptr;
  std::string FVersion = "1.0";
  int FDisableAjaxResponseCount = 0;
  rtl::Byte FFlags = 0;
  std::string FSubmitParam;
  // Where the callback was registered, so that a freed component never
  // leaves a handler bound to itself behind.
  iw::TIWApplication* FCallbackSession = nullptr;
  std::string FCallbackName;
};

}  // namespace zq

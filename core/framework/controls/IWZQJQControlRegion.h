// The root of every visual control of the system: a framework region that
// owns a response dispatcher and its two queues, registers one callback per
// control ("<HTML name>.DoAjaxRequest"), routes browser events to server
// handlers by property path, keeps its HTML name after it left its parent,
// hides itself until its start-up script ran ("zqloading") and adjusts the
// framework's callback update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlQueues.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWContainer.h"

namespace iw {
class TIWApplication;
class TIWCallback;
class TIWAppForm;
}  // namespace iw

namespace zq {

class TIWZQResponseList;
class TIWZQCustomRegion;

/// The font of the system's controls: the framework's font with the
/// defaults an untouched font has (not enabled, no colour, size 10, plain).
class TIWZQFont : public iw::TIWFont {
  RTL_DECLARE_CLASS(TIWZQFont, iw::TIWFont)

 public:
  TIWZQFont();
};

/// What a region needs of a context menu it is attached to (the context
/// menu component implements it).
class IIWZQRegionContextMenu {
 public:
  static constexpr const char* IID = "{4E7C6E2B-6A43-4C55-9E0B-2E4B9C1A7D31}";
  virtual ~IIWZQRegionContextMenu() = default;
  /// Adds the control's element to the menu's selectors.
  virtual void AddSelectorControl(rtl::TComponent* AControl, bool ADisabled) = 0;
  virtual void RemoveSelectorControl(rtl::TComponent* AControl) = 0;
  virtual void ShowContextMenu(rtl::TComponent* ATarget, int X, int Y) = 0;
  virtual void ShowContextMenuOnCenter(rtl::TComponent* ATarget, int ALeftAdjust, int ATopAdjust) = 0;
  virtual void HideContextMenu() = 0;
};

/// What a region needs of a guided tour it is a step of.
class IIWZQRegionIntro {
 public:
  static constexpr const char* IID = "{8B2F1D57-0C9E-4E61-A2B4-5D0F7C3E9A12}";
  virtual ~IIWZQRegionIntro() = default;
  virtual bool ExistsByControl(rtl::TComponent* AControl) = 0;
  /// Adds a step for the control; `APosition` is the tour's side ordinal
  /// (0 = bottom).
  virtual void AddControl(rtl::TComponent* AControl, const std::string& AText, int APosition) = 0;
  virtual void RemoveControl(rtl::TComponent* AControl) = 0;
};

/// The ways a region is rendered again during a callback.
enum TRenderRegionAsyncMethod { rramDefaultMethod, rramOldMethod, rramLazyLoadMethod };

/// The asynchronous re-render of a region (installed by its unit; none
/// installed makes AjaxReRender raise EIWZQJQuery).
/// `AKeepPosition`: the new HTML takes the place of the old element (its
/// "<name>_temp_id" placeholder) instead of being appended.
using TZQAjaxReRenderProc = void (*)(TIWZQCustomRegion* ARegion, bool ABrowserResize, bool AKeepPosition,
                                     TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                                     const std::string& AAppendToHTMLID);
void SetZQAjaxReRenderProc(TZQAjaxReRenderProc AProc);
TZQAjaxReRenderProc GetZQAjaxReRenderProc();

/// The text of the step a region adds to its guided tour.
inline constexpr const char* ZQDefaultIntroText = "Default Intro Text";

/// The region base of the visual controls.
///
/// Events reach the server only through `CallEvent`: the browser names a
/// property path ("JQButtonOptions.OnClick", "Buttons.Items[2].OnClick");
/// the path is walked over published properties only and must end on an
/// event object. A control that is not visible or not enabled refuses every
/// event (the browser must not run handlers of a control the user cannot
/// reach); the visibility counted is the one before the request's posted
/// inputs were applied (GetVisibleBeforePostedInputs). `LoadHidden` only
/// hides the element until its start-up script ran and does not count as
/// invisible.
class TIWZQCustomRegion : public iw::TIWCustomRegion,
                          public TIWZQControlQueues,
                          public iw::IIWSubmitControl {
  RTL_DECLARE_CLASS(TIWZQCustomRegion, iw::TIWCustomRegion)

 public:
  explicit TIWZQCustomRegion(rtl::TComponent* AOwner);
  ~TIWZQCustomRegion() override;
  void BeforeDestruction() override;

  // --- virtual operations of the region --------------------------------------
  /// The common properties left out of the callback update (left, top,
  /// width, height and z-index: the box sizes itself).
  virtual iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove();
  virtual void SetInternalContextMenu(rtl::TComponent* AValue) {
    if (AValue || FRare) Rare().ContextMenu = AValue;
  }
  /// Attaches a context menu (a component implementing IIWZQRegionContextMenu).
  virtual void SetContextMenu(rtl::TComponent* AValue);
  bool RenderAsyncSize() override { return true; }
  bool RenderAsyncBorders() override { return true; }
  /// Adjusts the border style sent in a callback update.
  virtual void RenderAsyncZQScrollbars(std::string& /*AStyle*/) {}
  /// Runs the event object reached by `AEventPath` with the request's
  /// parameters; `AIsAjax` tells a callback from a full post.
  virtual void CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax);
  virtual bool GetIsLoading() { return IsLoading(); }
  bool GetMobile() override { return false; }
  virtual bool GetHTML5() { return false; }
  void Submit(const std::string& AParam) override;
  /// The name scripts address the control by; stays the last known one after
  /// the control left its parent.
  virtual std::string GetHTMLName();
  /// The callback entry: the "ajaxevent" parameter names the event path.
  virtual void DoAjaxRequest(rtl::TStringList* AParams);

  // --- names --------------------------------------------------------------------
  std::string get_HTMLName() override;
  /// `FHTMLName` (or the HTML name) + "." + the method.
  std::string GetRegisterCallbackName(const std::string& AMethodName);
  std::string GetAjaxRequestRegisterCallbackName() { return GetRegisterCallbackName("DoAjaxRequest"); }

  // --- submit control -----------------------------------------------------------
  std::function<void(const std::string&)> getSubmitProc() override;
  std::string GetSubmitParam() override { return FRare ? FRare->SubmitParam : std::string(); }

  // --- framework rendering hooks ----------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderMarkupLanguageTag(iw::TIWCompContext& AContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  void RenderAsyncComponent(iw::TIWCompContext& AContext) override;
  iw::TIWAsyncCommonProperties GetAsyncCommonProperties() override;
  bool get_DoRefreshControl() override;
  void set_DoRefreshControl(bool AValue) override;
  void Dispose() override;
  void IWRemoveComponent(rtl::TComponent* AComponent) override;

  // --- re-render, context menu, guided tour -------------------------------------------
  void AjaxReRender() { AjaxReRender(false, false); }
  void AjaxReRender(bool ABrowserResize, bool AKeepPosition);
  void AjaxReRender(bool ABrowserResize, TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                    const std::string& AAppendToHTMLID);
  rtl::TComponent* GetContextMenu() const { return FRare ? FRare->ContextMenu : nullptr; }
  rtl::TComponent* GetIntro() const { return FRare ? FRare->Intro : nullptr; }
  /// Attaches a guided tour (a component implementing IIWZQRegionIntro).
  void SetIntro(rtl::TComponent* AValue);
  void ShowContextMenu(int X, int Y);
  void ShowContextMenuOnCenter() { ShowContextMenuOnCenter(0, 0); }
  void ShowContextMenuOnCenter(int ALeftAdjust, int ATopAdjust);
  void HideContextMenu();

  // --- properties -----------------------------------------------------------------
  bool GetLoadHidden() const { return GetFlag(0); }
  void SetLoadHidden(bool AValue) { SetFlag(0, AValue); }
  const std::string& GetVersion() const;
  /// Ignored in the designer (which always shows "1.0").
  void SetVersion(const std::string& AValue);
  TIWZQEvent GetEvents_() const { return {}; }
  void SetEvents_(const TIWZQEvent&) {}

  // --- helpers --------------------------------------------------------------------
  /// The first application form up the parent chain (the control included).
  iw::TIWAppForm* GetRootForm();
  void SetFlag(int ABit, bool AValue);
  bool GetFlag(int ABit) const { return (FFlags >> ABit) & 1u; }
  /// Adds a style-sheet link to the page once.
  void AddLinkFile(iw::TIWCompContext& AContext, const std::string& AUrlBase, const std::string& AFileName);

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;
  std::unique_ptr<vcl::TFont> CreateFont() override;
  /// Whether the control is in the designer.
  bool Designing() const { return IsDesigning(); }

 private:
  /// The frame's style as a callback sends it (border, background, scroll bars).
  std::string AsyncFrameStyle();
  IIWZQRegionContextMenu* ContextMenuIntf() const;
  IIWZQRegionIntro* IntroIntf() const;
  void UnregisterOwnCallback();

  /// What few controls set, made on first write: an idle control of a big
  /// form holds one pointer for it.
  struct TRareSettings {
    std::string Version = "1.0";
    std::string SubmitParam;
    rtl::TComponent* ContextMenu = nullptr;
    rtl::TComponent* Intro = nullptr;
  };
  TRareSettings& Rare();

  std::string FHTMLName;
  std::unique_ptr<TRareSettings> FRare;
  rtl::Byte FFlags = 0;
  /// A fingerprint of the frame's style the browser has (0: not known): a
  /// callback sends the frame again only when it changed. 32 bits, in the
  /// room beside the flags.
  std::uint32_t FSentFrame = 0;
  // Where the callback was registered, so that a freed control never leaves
  // a handler bound to itself behind.
  iw::TIWApplication* FCallbackSession = nullptr;
  iw::TIWCallback* FCallback = nullptr;
};

/// The bare region that stands for a non-visual component.
class TIWZQCompRegion : public TIWZQCustomRegion {
  RTL_DECLARE_CLASS(TIWZQCompRegion, TIWZQCustomRegion)

 public:
  using TIWZQCustomRegion::TIWZQCustomRegion;
  rtl::TComponent* GetComponent() const { return FComponent; }
  void SetComponent(rtl::TComponent* AValue) { FComponent = AValue; }

 private:
  rtl::TComponent* FComponent = nullptr;
};

}  // namespace zq

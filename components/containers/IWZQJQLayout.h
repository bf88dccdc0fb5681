// The border layout: a container that arranges up to five panes (north,
// south, west, east and a center) with the jqLayout plugin. Users resize the
// panes by dragging their resizers, close and open them with their togglers,
// slide them open over the center and hide them; the layout follows the
// window and can keep its state in a browser cookie. Each pane is a region of
// its own (TIWZQJQLayoutPanelRegion) holding ordinary controls; its size and
// its closed and hidden state come back in "<pane>_DATA" with every request,
// so that a full render shows the panes as the user left them. The server
// queues pane actions (toggle, open, close, show, hide, size) and layout
// actions (save and load the cookie state, resize all). A layout may sit in
// a pane of another layout: the plugin then lives on that pane's element, and
// every script of the nested layout addresses that element.
#pragma once

#include <string>
#include <vector>

#include "components/containers/IWZQJQChildOrder.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/jqui/IWZQJQControlCookie.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

class TIWZQJQCustomLayout;
class TIWZQJQLayoutPanelRegion;

/// The five places of a pane; their position names are "north", "south",
/// "west", "east" and "center".
RTL_ENUM(TIWZQJQLayoutPanelType, jqsptTop, jqsptBottom, jqsptLeft, jqsptRight, jqsptCenter)
RTL_ENUM(TIWZQJQLayoutPanelTriggerOpen, jqsptoClick, jqsptoDblClick, jqsptoMouseOver)
RTL_ENUM(TIWZQJQLayoutPanelTriggerClose, jqsptcClick, jqsptcMouseOver)
RTL_ENUM(TIWZQJQLayoutPanelHotkeyModifier, jqsphmCTRL, jqsphmSHIFT, jqsphmCTRLSHIFT)
RTL_ENUM(TIWZQJQLayoutPanelFxEffects, jqspfeNone, jqspfeSlide, jqspfeDrop, jqspfeScale)

/// The position name of a pane type ("north" ... "center").
const char* ZQLayoutPanelName(TIWZQJQLayoutPanelType AType);

/// The class of the panes a layout creates.
using TIWZQJQLayoutPanelClass = const rtl::TClassInfo*;

// ===========================================================================
// Layout options
// ===========================================================================

#define ZQ_LAYOUT_ZINDEXES(X)                                                    \
  X(jqlzPaneNormal, PaneNormal, Integer, Auto, "pane_normal", ZQDef(0))          \
  X(jqlzContentMask, ContentMask, Integer, Auto, "content_mask", ZQDef(1))       \
  X(jqlzResizerNormal, ResizerNormal, Integer, Auto, "resizer_normal", ZQDef(2)) \
  X(jqlzPaneSliding, PaneSliding, Integer, Auto, "pane_sliding", ZQDef(100))     \
  X(jqlzPaneAnimate, PaneAnimate, Integer, Auto, "pane_animate", ZQDef(1000))    \
  X(jqlzResizerDrag, ResizerDrag, Integer, Auto, "resizer_drag", ZQDef(10000))
ZQ_OPTION_ENUM(TIWZQJQLayoutOptionsZIndexesMember, ZQ_LAYOUT_ZINDEXES)

/// The stacking order of the layout's parts.
class TIWZQJQLayoutOptionsZIndexes : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLayoutOptionsZIndexes, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_ZINDEXES)
};

// The plugin's alert texts; a backslash in these defaults is a character of
// the text (the plugin itself turns "\n" into a line break).
#define ZQ_LAYOUT_ERRORS(X)                                                                                     \
  X(jqlePane, Pane, String, Auto, "pane", ZQDef("pane"))                                                        \
  X(jqleSelector, Selector, String, Auto, "selector", ZQDef("selector"))                                        \
  X(jqleAddButtonError, AddButtonError, String, Auto, "addButtonError", ZQDef(R"(Error Adding Button \n\nInvalid)")) \
  X(jqleContainerMissing, ContainerMissing, String, Auto, "containerMissing",                                   \
    ZQDef(R"(UI Layout Initialization Error\n\nThe specified layout-container does not exist.)"))               \
  X(jqleCenterPaneMissing, CenterPaneMissing, String, Auto, "centerPaneMissing",                                \
    ZQDef(R"(UI Layout Initialization Error\n\nThe center-pane element does not exist.\n\nThe center-pane is a required element.)")) \
  X(jqleNoContainerHeight, NoContainerHeight, String, Auto, "noContainerHeight",                                \
    ZQDef(R"(UI Layout Initialization Warning\n\nThe layout-container \"CONTAINER\" has no height.\n\nTherefore the layout is 0-height and hence "invisible"!)")) \
  X(jqleCallbackError, CallbackError, String, Auto, "callbackError",                                            \
    ZQDef(R"(UI Layout Callback Error\n\nThe EVENT callback is not a valid function.)"))
ZQ_OPTION_ENUM(TIWZQJQLayoutOptionsErrorsMember, ZQ_LAYOUT_ERRORS)

/// The texts the plugin shows when the layout cannot be built.
class TIWZQJQLayoutOptionsErrors : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLayoutOptionsErrors, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_ERRORS)
};

#define ZQ_LAYOUT_LOAD_ARGS "Instance, state, options, layoutName"
#define ZQ_LAYOUT_OPTIONS(X)                                                                                   \
  X(jqloName, Name, String, Auto, "name", ZQDef(""))                                                           \
  X(jqloContainerSelector, ContainerSelector, String, Auto, "containerSelector", ZQDef(""))                    \
  X(jqloContainerClass, ContainerClass, String, Auto, "containerClass", ZQDef("ui-layout-container"))          \
  X(jqloScrollToBookmarkOnLoad, ScrollToBookmarkOnLoad, Boolean, Auto, "scrollToBookmarkOnLoad", ZQDef(true))  \
  X(jqloResizeWithWindow, ResizeWithWindow, Boolean, Auto, "resizeWithWindow", ZQDef(true))                    \
  X(jqloResizeWithWindowDelay, ResizeWithWindowDelay, Integer, Auto, "resizeWithWindowDelay", ZQDef(200))      \
  X(jqloResizeWithWindowMaxDelay, ResizeWithWindowMaxDelay, Integer, Auto, "resizeWithWindowMaxDelay", ZQDef(0)) \
  X(jqloResizeallStart, OnResizeallStart, Func(TIWZQJSonFunc), Auto, "onresizeall_start", ZQDef())             \
  X(jqloResizeallEnd, OnResizeallEnd, Func(TIWZQJSonFunc), Auto, "onresizeall_end", ZQDef())                   \
  X(jqloLoadStart, OnLoadStart, Func(TIWZQJSonFunc), Auto, "onload_start", ZQDef().Args(ZQ_LAYOUT_LOAD_ARGS))   \
  X(jqloLoadEnd, OnLoadEnd, Func(TIWZQJSonFunc), Auto, "onload_end", ZQDef().Args(ZQ_LAYOUT_LOAD_ARGS))         \
  X(jqloUnloadStart, OnUnloadStart, Func(TIWZQJSonFunc), Auto, "onunload_start", ZQDef())                      \
  X(jqloUnloadEnd, OnUnloadEnd, Func(TIWZQJSonFunc), Auto, "onunload_end", ZQDef())                            \
  X(jqloInitPanes, InitPanes, Boolean, Auto, "initPanes", ZQDef(true))                                         \
  X(jqloShowErrorMessages, ShowErrorMessages, Boolean, Auto, "showErrorMessages", ZQDef(true))                 \
  X(jqloShowDebugMessages, ShowDebugMessages, Boolean, Auto, "showDebugMessages", ZQDef(false))                \
  X(jqloZIndex, ZIndex, Integer, Auto, "zIndex", ZQDef(0))                                                     \
  X(jqloZIndexes, ZIndexes, Obj(TIWZQJQLayoutOptionsZIndexes), Auto, "zIndexes", ZQDef())                      \
  X(jqloErrors, Errors, Obj(TIWZQJQLayoutOptionsErrors), Auto, "errors", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQLayoutOptionsMember, ZQ_LAYOUT_OPTIONS)

/// The plugin options of the whole layout. Its events are raised through the
/// layout's callback ("JQLayoutOptions.OnLoadEnd").
class TIWZQJQLayoutOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLayoutOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// A changed option reaches the browser with the next full render only.
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_OPTIONS)
};

#define ZQ_LAYOUT_COOKIE(X) X(jqlcName, Name, String, Auto, "name", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQLayoutCookiesMember, 5, ZQ_LAYOUT_COOKIE)

/// The cookie the layout keeps its state in: the cookie attributes and its
/// name, "<layout's jQuery HTML name>_STATECOOKIE" from the start.
class TIWZQJQLayoutCookies : public TIWZQJQCookieOptions {
  RTL_DECLARE_CLASS(TIWZQJQLayoutCookies, TIWZQJQCookieOptions)

 public:
  using TIWZQJQCookieOptions::TIWZQJQCookieOptions;
  void AfterConstruction() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_COOKIE)
};

#define ZQ_LAYOUT_STATE(X)                                             \
  X(jqlsEnabled, Enabled, Boolean, Auto, "enabled", ZQDef(false))      \
  X(jqlsAutoSave, AutoSave, Boolean, Auto, "autoSave", ZQDef(true))    \
  X(jqlsAutoLoad, AutoLoad, Boolean, Auto, "autoLoad", ZQDef(true))    \
  X(jqlsCookie, Cookie, Obj(TIWZQJQLayoutCookies), Auto, "cookie", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQLayoutStateManagementMember, ZQ_LAYOUT_STATE)

/// Whether the layout keeps the panes' state in a browser cookie, and when
/// it saves and loads it.
class TIWZQJQLayoutStateManagement : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLayoutStateManagement, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_STATE)
};

// ===========================================================================
// Pane options
// ===========================================================================

#define ZQ_LAYOUT_PANE_ARGS "panelName,panelElem,panelState,panelOptions,layoutName"
#define ZQ_LAYOUT_PANEL_OPTIONS(X)                                                                                 \
  X(jqlpApplyDefaultStyles, ApplyDefaultStyles, Boolean, Auto, "applyDefaultStyles", ZQDef(false))                 \
  X(jqlpScrollToBookmarkOnLoad, ScrollToBookmarkOnLoad, Boolean, Auto, "scrollToBookmarkOnLoad", ZQDef(true))      \
  X(jqlpShowOverflowOnHover, ShowOverflowOnHover, Boolean, Auto, "showOverflowOnHover", ZQDef(false))              \
  X(jqlpClosable, Closable, Boolean, Auto, "closable", ZQDef(true))                                                \
  X(jqlpResizable, Resizable, Boolean, Auto, "resizable", ZQDef(true))                                             \
  X(jqlpSlidable, Slidable, Boolean, Auto, "slidable", ZQDef(true))                                                \
  X(jqlpContentIgnoreSelector, ContentIgnoreSelector, String, Auto, "contentIgnoreSelector",                       \
    ZQDef("ui-layout-ignore"))                                                                                     \
  X(jqlpResizerClass, ResizerClass, String, Auto, "resizerClass", ZQDef("ui-layout-resizer"))                      \
  X(jqlpTogglerClass, TogglerClass, String, Auto, "togglerClass", ZQDef("ui-layout-toggler"))                      \
  X(jqlpButtonClass, ButtonClass, String, Auto, "buttonClass", ZQDef("ui-layout-button"))                          \
  X(jqlpSize, Size, Integer, Auto, "size", ZQDef(0))                                                               \
  X(jqlpMinSize, MinSize, Integer, Setter, "minSize", ZQDef(0).Value(&TIWZQJQLayoutPanelOptions::MinSizeValue))    \
  X(jqlpMaxSize, MaxSize, Integer, Setter, "maxSize", ZQDef(0))                                                    \
  X(jqlpSpacingOpen, Spacing_open, Integer, Auto, "spacing_open", ZQDef(6))                                        \
  X(jqlpSpacingClosed, Spacing_closed, Integer, Auto, "spacing_closed", ZQDef(6))                                  \
  X(jqlpResizerTip, ResizerTip, String, Auto, "resizerTip", ZQDef("Resizer"))                                      \
  X(jqlpResizerDragOpacity, ResizerDragOpacity, Double, Auto, "resizerDragOpacity", ZQDef(1.0))                    \
  X(jqlpMaskIframesOnResize, MaskIframesOnResize, Variant, Auto, "maskIframesOnResize", ZQDef(rtl::Variant(true))) \
  X(jqlpSliderTip, SliderTip, String, Auto, "sliderTip", ZQDef("Slide Open"))                                      \
  X(jqlpSliderCursor, SliderCursor, String, Auto, "sliderCursor", ZQDef("pointer"))                                \
  X(jqlpSlideTriggerOpen, SlideTriggerOpen, Enum(TIWZQJQLayoutPanelTriggerOpen), Auto, "slideTrigger_open",        \
    ZQDef(jqsptoClick).Names({"click", "dblclick", "mouseover"}))                                                  \
  X(jqlpSlideTriggerClose, SlideTriggerClose, Enum(TIWZQJQLayoutPanelTriggerClose), Auto, "slideTrigger_close",    \
    ZQDef(jqsptcMouseOver).Names({"click", "mouseover"}))                                                          \
  X(jqlpTogglerTipOpen, TogglerTip_open, String, Auto, "togglerTip_open", ZQDef("Close"))                          \
  X(jqlpTogglerTipClosed, TogglerTip_closed, String, Auto, "togglerTip_closed", ZQDef("Open"))                     \
  X(jqlpTogglerLengthOpen, togglerLength_open, Integer, Auto, "togglerLength_open", ZQDef(50))                     \
  X(jqlpTogglerLengthClosed, TogglerLength_closed, Integer, Auto, "togglerLength_closed", ZQDef(50))               \
  X(jqlpHideTogglerOnSlide, HideTogglerOnSlide, Boolean, Auto, "hideTogglerOnSlide", ZQDef(false))                 \
  X(jqlpTogglerAlignOpen, TogglerAlign_open, Variant, Auto, "togglerAlign_open", ZQDef(rtl::Variant("center")))    \
  X(jqlpTogglerAlignClosed, TogglerAlign_closed, Variant, Auto, "togglerAlign_closed",                             \
    ZQDef(rtl::Variant("center")))                                                                                 \
  X(jqlpTogglerContentOpen, TogglerContent_open, String, Auto, "togglerContent_open", ZQDef(""))                   \
  X(jqlpTogglerContentClosed, TogglerContent_closed, String, Auto, "togglerContent_closed", ZQDef(""))             \
  X(jqlpEnableCursorHotkey, EnableCursorHotkey, Boolean, Auto, "enableCursorHotkey", ZQDef(true))                  \
  X(jqlpCustomHotkeyModifier, CustomHotkeyModifier, Enum(TIWZQJQLayoutPanelHotkeyModifier), Auto,                  \
    "customHotkeyModifier", ZQDef(jqsphmSHIFT).Names({"CTRL", "SHIFT", "CTRL+SHIFT"}))                             \
  X(jqlpCustomHotkey, CustomHotkey, String, Auto, "customHotkey", ZQDef(""))                                       \
  X(jqlpFxName, FxName, Enum(TIWZQJQLayoutPanelFxEffects), Auto, "fxName",                                         \
    ZQDef(jqspfeSlide).Names({"none", "slide", "drop", "scale"}))                                                  \
  X(jqlpFxSpeed, FxSpeed, Variant, Auto, "fxSpeed", ZQDef(rtl::Variant("normal")))                                 \
  X(jqlpFxSettings, FxSettings, JSon, Auto, "fxSettings", ZQDef("null"))                                           \
  X(jqlpInitClosed, InitClosed, Boolean, Setter, "initClosed", ZQDef(false))                                       \
  X(jqlpInitHidden, InitHidden, Boolean, Setter, "initHidden", ZQDef(false))                                       \
  X(jqlpShowStart, OnShowStart, Func(TIWZQJSonFunc), Auto, "onshow_start",                                         \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::ShowHideStartScript))                                                               \
  X(jqlpShowEnd, OnShowEnd, Func(TIWZQJSonFunc), Auto, "onshow_end", ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::SettledScript)) \
  X(jqlpHideStart, OnHideStart, Func(TIWZQJSonFunc), Auto, "onhide_start",                                         \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::ShowHideStartScript))                                                               \
  X(jqlpHideEnd, OnHideEnd, Func(TIWZQJSonFunc), Auto, "onhide_end", ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::SettledScript)) \
  X(jqlpOpenStart, OnOpenStart, Func(TIWZQJSonFunc), Auto, "onopen_start",                                         \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::OpenStartScript))                                                               \
  X(jqlpOpenEnd, OnOpenEnd, Func(TIWZQJSonFunc), Auto, "onopen_end", ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::SettledScript)) \
  X(jqlpCloseStart, OnCloseStart, Func(TIWZQJSonFunc), Auto, "onclose_start",                                      \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::CloseStartScript))                                                               \
  X(jqlpCloseEnd, OnCloseEnd, Func(TIWZQJSonFunc), Auto, "onclose_end",                                            \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::SettledScript))                                                               \
  X(jqlpResizeStart, OnResizeStart, Func(TIWZQJSonFunc), Auto, "onresize_start", ZQDef().Args(ZQ_LAYOUT_PANE_ARGS)) \
  X(jqlpResizeEnd, OnResizeEnd, Func(TIWZQJSonFunc), Auto, "onresize_end",                                         \
    ZQDef().Args(ZQ_LAYOUT_PANE_ARGS).FixedScript(&TIWZQJQLayoutPanelOptions::ResizeEndScript))                                                               \
  X(jqlpTriggerEventsOnLoad, TriggerEventsOnLoad, Boolean, Auto, "triggerEventsOnLoad", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQLayoutPanelOptionsMember, ZQ_LAYOUT_PANEL_OPTIONS)

/// The plugin options of one pane, its place (`PanelType`, tied to the
/// pane's alignment) and the pane actions. Its events are raised through the
/// pane's own callback ("PanelOptions.OnOpenEnd"). The show, hide, open,
/// close and resize-end handlers carry fixed scripts that write the pane's
/// state into its "_DATA" input and lay the page out again.
class TIWZQJQLayoutPanelOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQLayoutPanelOptions, TIWZQJSon)

 public:
  TIWZQJQLayoutPanelOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AfterConstruction() override;
  void AddMembers() override;
  bool SupportsSetter(TIWZQJSon*, TZQJSonMember*) override { return false; }
  /// The members, then "paneSelector" ("#" and the pane's HTML name).
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_LAYOUT_PANEL_OPTIONS)

  // --- hooks of the rows: the handlers' fixed scripts keep the pane's "_DATA"
  // input and the page's layout in step; `MinSize` is left out while `InitClosed`.
  static std::string ShowHideStartScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string OpenStartScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string CloseStartScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string SettledScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string ResizeEndScript(TIWZQJSon* AOptions, bool& ABefore);
  static bool MinSizeValue(TIWZQJSon* AOptions, const ISuperObject& AJson);

  /// The pane these options belong to (null for a stray object).
  TIWZQJQLayoutPanelRegion* GetPanel() const;

  TIWZQJQLayoutPanelType GetPanelType() const { return FPanelType; }
  /// Stores the place and aligns the pane to it; an edge pane whose `Size`
  /// is still 0 gets its default size (200 for west and east).
  void SetPanelType(TIWZQJQLayoutPanelType AValue);
  void SetMinSize(std::int32_t AValue);
  void SetMaxSize(std::int32_t AValue);
  /// A center pane keeps both False.
  void SetInitClosed(bool AValue);
  void SetInitHidden(bool AValue);

  // --- pane actions: js* answers the script, the other queues it on the layout
  std::string jsTogglePanel();
  void TogglePanel();
  std::string jsOpenPanel();
  void OpenPanel();
  std::string jsClosePanel();
  void ClosePanel();
  std::string jsHidePanel();
  void HidePanel();
  std::string jsShowPanel(bool AOpenPanel);
  void ShowPanel(bool AOpenPanel);
  std::string jsSizePanel(int ASize);
  /// Queues the size and takes it as the pane's size (`Size` and the width
  /// or height), which the browser has once the answer ran.
  void SizePanel(int ASize);
  std::string jsResizeContent();
  void ResizeContent();

 private:
  /// "<layout>.layout().<method>("<pane>"[,<args>]);" ("" for a pane outside a layout).
  std::string PanelCall(std::string_view AMethod, std::initializer_list<TZQValue> AArgs = {});
  /// Sends a pane action through the layout's queue, as the layout's own
  /// actions go; a center pane sends nothing (the plugin has no such action
  /// for it), nor does a pane outside a layout. Whether it was sent.
  bool Send(const std::string& AScript);

  TIWZQJQLayoutPanelType FPanelType = jqsptTop;
  bool FCreating = true;
};

// ===========================================================================
// Layout
// ===========================================================================

/// The layout's behaviour; TIWZQJQLayout publishes it.
class TIWZQJQCustomLayout : public TIWZQJQContainer,
                            public IIWZQJSContainerDsn,
                            public IIWZQJQLayoutPanelContainerDesign,
                            public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomLayout, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomLayout(rtl::TComponent* AOwner);
  ~TIWZQJQCustomLayout() override;

  // --- options (created on first read; setters copy) ----------------------------------
  TIWZQJQLayoutOptions* GetJQLayoutOptions();
  void SetJQLayoutOptions(TIWZQJQLayoutOptions* AValue);
  bool HasJQLayoutOptions() const { return FJQLayoutOptions.Has(); }
  TIWZQJQLayoutStateManagement* GetStateManagementOptions();
  void SetStateManagementOptions(TIWZQJQLayoutStateManagement* AValue);
  bool HasStateManagementOptions() const { return FStateManagementOptions.Has(); }

  // --- panes --------------------------------------------------------------------------
  /// The panes: at run time every child control (a child that is no pane
  /// fails with the invalid cast error where a pane is needed); in the
  /// designer only the children that are panes.
  int GetPanelCount() override;
  TIWZQJQLayoutPanelRegion* GetPanel(int AIndex);
  int GetPanelIndex(TIWZQJQLayoutPanelRegion* APanel);
  TIWZQJQLayoutPanelRegion* PanelByType(TIWZQJQLayoutPanelType APanelType);
  bool HasPanel(TIWZQJQLayoutPanelType APanel) { return PanelByType(APanel) != nullptr; }
  TIWZQJQLayoutPanelRegion* GetPanelByAlign(vcl::TAlign AAlign);
  /// A new pane of GetPanelClass, owned by the layout's owner, attached.
  TIWZQJQLayoutPanelRegion* AddNewPanel();
  /// Makes the layout the parent of `APanel` (null is ignored).
  void AddPanel(TIWZQJQLayoutPanelRegion* APanel);
  void DeletePanel(TIWZQJQLayoutPanelRegion* APanel);
  /// Frees `APanel` unless it is null or the layout is being destroyed.
  void DelPanel(TIWZQJQLayoutPanelRegion* APanel);
  /// Takes `APanel` out of the layout without freeing it (it moves on).
  void ReleasePanel(TIWZQJQLayoutPanelRegion* APanel);
  virtual TIWZQJQLayoutPanelClass GetPanelClass();
  /// "IWZQJQLayoutPanel<n>", the first n from 1 the owner has no component
  /// of; "" without owner.
  virtual std::string GetPanelUniqueName();
  /// The child controls in the order they were inserted.
  const std::vector<vcl::TControl*>& GetControlList() const { return FControlList.Items(); }

  // --- the plugin's element and the layout actions ------------------------------------
  /// The element the plugin lives on: the parent pane's HTML name for a
  /// nested layout, else the layout's own.
  std::string GetPluginElementName();
  /// The jQuery selector of that element.
  std::string GetLayoutSelector();
  std::string GetJsPrefix() { return ".layout"; }
  /// "<element>.layout().<method>(<args>);": a call on the plugin's instance.
  std::string LayoutCall(std::string_view AMethod, const std::vector<TZQValue>& AArgs = {});
  std::string jsSaveState();
  void SaveState();
  std::string jsLoadState();
  void LoadState();
  std::string jsResizeAll();
  void ResizeAll();

  // --- design interface -----------------------------------------------------------------
  IIWZQJQLayoutPanelDesign* GetPanelItem(int AIndex) override;
  IIWZQJQLayoutPanelDesign* AddNew() override;
  void UpdateWebBrowser(int ADelayMs) override;

  // --- framework ------------------------------------------------------------------------
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool AcceptDesignTimeControlWithin(vcl::TControl* AControl, std::string& AMessage, bool& AAsk) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The first render: the plugin started with the panes' options, the
  /// state management's and the layout's own (nothing without panes or in
  /// the designer). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  /// A move that follows the browser (a nested layout moved with the panes
  /// around it) is not sent back: the plugin places it there.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  std::string GetDocumentationLink() override;
  std::string GetPluginDestroyJs() override;
  std::string GetAfterResizeScript() override;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override;

 protected:
  void ControlListChange(vcl::TControl* AControl, bool AInserting) override;

 private:
  TZQChildOrder FControlList;
  TZQOptionSlot<TIWZQJQLayoutOptions> FJQLayoutOptions;
  TZQOptionSlot<TIWZQJQLayoutStateManagement> FStateManagementOptions;
};

/// The published layout.
class TIWZQJQLayout : public TIWZQJQCustomLayout {
  RTL_DECLARE_CLASS(TIWZQJQLayout, TIWZQJQCustomLayout)

 public:
  using TIWZQJQCustomLayout::TIWZQJQCustomLayout;
};

// ===========================================================================
// Pane
// ===========================================================================

/// One pane of a layout: a region with the pane options, its state input
/// "<name>_DATA" and its size kept in step with `Size`.
class TIWZQJQLayoutPanelRegion : public TIWZQJQCustomRegion, public IIWZQJQLayoutPanelDesign {
  RTL_DECLARE_CLASS(TIWZQJQLayoutPanelRegion, TIWZQJQCustomRegion)

 public:
  explicit TIWZQJQLayoutPanelRegion(rtl::TComponent* AOwner);
  ~TIWZQJQLayoutPanelRegion() override;
  void Loaded() override;

  // --- layout and options ------------------------------------------------------------
  TIWZQJQCustomLayout* GetLayout() const;
  /// Joins `AValue` (null: leaves the layout, the pane lives on).
  void SetLayout(TIWZQJQCustomLayout* AValue);
  TIWZQJQLayoutPanelOptions* GetPanelOptions();
  void SetPanelOptions(TIWZQJQLayoutPanelOptions* AValue);
  bool HasPanelOptions() const { return FPanelOptions.Has(); }
  TIWZQJQLayoutPanelOptions* PeekPanelOptions() const { return FPanelOptions.Peek(); }
  /// The pane's place from its options (north without options).
  TIWZQJQLayoutPanelType GetPanelType() const;

  // --- alignment: the published Align sets the pane's place ----------------------------
  vcl::TAlign GetPanelAlign() const { return GetAlign(); }
  void SetAlign(vcl::TAlign AValue) override;
  /// Aligns the control without touching `PanelType`.
  void SetInheritedAlign(vcl::TAlign AValue);

  int GetPanelIndex();
  std::string GetPanelStr();
  std::string GetPaneClass();
  std::string GetPaneSelector();
  /// The parent as a layout (null without parent; the invalid cast error
  /// for a parent that is no layout).
  TIWZQJQCustomLayout* GetJQLayout();
  void UpdateSize();

  // --- design interface ------------------------------------------------------------------
  rtl::TComponent* GetComponent() override { return this; }
  IIWZQJQLayoutPanelContainerDesign* GetPanelContainer() override { return GetLayout(); }
  std::string GetPanelName() override { return GetName(); }

  // --- framework -------------------------------------------------------------------------
  /// The size along the pane's axis kept within MinSize and MaxSize and
  /// copied into `Size` (center panes and panes without options as given).
  /// A size the server gives the pane goes to the browser with the next
  /// answer; one that follows the browser (the posted state, SizePanel, the
  /// alignment of the panes around them) does not.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void RenderComponents(iw::TIWContainerContext& AContainerContext, iw::TIWPageContext40* APageContext) override;
  std::string RenderCSSClass(iw::TIWCompContext& AContext) override;
  void RenderScripts(iw::TIWCompContext& AContext) override;
  bool RenderAsyncSize() override { return true; }
  /// The plugin places the pane: the page's layout engine takes the pane's
  /// real size for its children instead of moving it.
  std::string GetResizeScript() override;
  void GetInputControlNames(rtl::TStrings* AList) override;
  void SetValueByName(const std::string& AName, const std::string& AValue) override;
  /// The posted state "{height, width, isClosed, isHidden}"; a text that is
  /// no JSON object, members that are no numbers in range or no Booleans are
  /// passed over.
  void ApplyPanelState(const std::string& AValue);

 protected:
  void ControlListChange(vcl::TControl*, bool) override {}

 private:
  /// Whether the pane starts closed or hidden inside a layout under the
  /// form layout manager (the display lines of the page's layout code).
  bool NeedsDisplayLines(iw::TIWPageContext40* APageContext);

  TIWZQComponentRef FLayout;
  TZQOptionSlot<TIWZQJQLayoutPanelOptions> FPanelOptions;
};

}  // namespace zq

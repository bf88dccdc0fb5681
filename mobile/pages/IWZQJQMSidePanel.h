// The side panel: controls that slide in from the left or right edge of
// their page, opened, closed and toggled by the user or by the server, with
// settings changed during a callback sent as option setters. The wrapper
// element jQuery Mobile makes the panel carries the control's id, so that
// "#<id>" reaches the panel.
#pragma once

#include <string>

#include "core/framework/options/IWZQJQWidget.h"
#include "mobile/pages/IWZQJQMBindings.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMSidePanelDisplay, jqmspdOverlay, jqmspdReveal, jqmspdPush)
RTL_ENUM(TIWZQJQMSidePanelPosition, jqmsppLeft, jqmsppRight)

#define ZQ_JQM_SIDE_PANEL_OPTIONS(X)                                                                    \
  X(jqmspoAnimate, Animate, Boolean, Auto, "animate", ZQDef(true))                                      \
  X(jqmspoDismissible, Dismissible, Boolean, Auto, "dismissible", ZQDef(true))                          \
  X(jqmspoDisplay, Display, Enum(TIWZQJQMSidePanelDisplay), Auto, "display",                           \
    ZQDef(jqmspdReveal).Names({"overlay", "reveal", "push"}))                                           \
  X(jqmspoPosition, Position, Enum(TIWZQJQMSidePanelPosition), Auto, "position",                       \
    ZQDef(jqmsppLeft).Names({"left", "right"}))                                                         \
  X(jqmspoPositionFixed, PositionFixed, Boolean, Auto, "positionFixed", ZQDef(false))                   \
  X(jqmspoSwipeClose, SwipeClose, Boolean, Auto, "swipeClose", ZQDef(true))                             \
  X(jqmspoTheme, Theme, String, Auto, "theme", ZQDef("c"))                                              \
  X(jqmspoBeforeClose, OnBeforeClose, Func(TIWZQJSonFunc), Auto, "panelbeforeclose", ZQDef().Args("event, ui")) \
  X(jqmspoBeforeOpen, OnBeforeOpen, Func(TIWZQJSonFunc), Auto, "panelbeforeopen", ZQDef().Args("event, ui"))    \
  X(jqmspoClose, OnClose, Func(TIWZQJSonFunc), Auto, "panelclose", ZQDef().Args("event, ui"))                   \
  X(jqmspoCreate, OnCreate, Func(TIWZQJSonFunc), Auto, "panelcreate", ZQDef().Args("event, ui"))                \
  X(jqmspoOpen, OnOpen, Func(TIWZQJSonFunc), Auto, "panelopen", ZQDef().Args("event, ui"))
ZQ_OPTION_ENUM(TIWZQJQMSidePanelOptionsMember, ZQ_JQM_SIDE_PANEL_OPTIONS)

/// The panel's settings (written as data attributes) and its five events.
class TIWZQJQMSidePanelOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQMSidePanelOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  void AddMembers() override;
  std::string GetWidgetName() const override { return "panel"; }
  ZQ_OPTION_ACCESSORS(ZQ_JQM_SIDE_PANEL_OPTIONS)
};

/// The side panel's behaviour; TIWZQJQMSidePanel publishes it.
class TIWZQJQMCustomSidePanel : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomSidePanel, TIWZQJQMContainer)

 public:
  /// No clipping, none of the style switches.
  explicit TIWZQJQMCustomSidePanel(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomSidePanel() override;

  TIWZQJQMSidePanelOptions* GetJQMSidePanelOptions() { return FOptions.Get(this, "JQMSidePanelOptions"); }
  void SetJQMSidePanelOptions(TIWZQJQMSidePanelOptions* AValue) { GetJQMSidePanelOptions()->Assign(AValue); }
  bool HasJQMSidePanelOptions() const { return FOptions.Has(); }
  std::string GetJsPrefix() { return ".panel"; }

  // --- js<Action> answers the script, <Action> queues it (this callback's
  // answer, else the next full render's start-up) ---------------------------
  std::string jsOpen() { return GetJQMSidePanelOptions()->jsCall("open") + ";"; }
  std::string jsClose() { return GetJQMSidePanelOptions()->jsCall("close") + ";"; }
  std::string jsToggle() { return GetJQMSidePanelOptions()->jsCall("toggle") + ";"; }
  void Open() { GetJQMSidePanelOptions()->Call("open"); }
  void Close() { GetJQMSidePanelOptions()->Call("close"); }
  void Toggle() { GetJQMSidePanelOptions()->Call("toggle"); }

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext&) override { return {}; }
  /// The five event bindings, deferred to "pagebeforecreate" of the page
  /// until re-rendered directly.
  std::string GetRenderScript() override { return ZQJQMPageCreateWidgetRenderScript(this, this); }
  /// The first render binds the five events; a callback: the setters of
  /// the changed options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

 private:
  TZQOptionSlot<TIWZQJQMSidePanelOptions> FOptions;
};

/// The published side panel.
class TIWZQJQMSidePanel : public TIWZQJQMCustomSidePanel {
  RTL_DECLARE_CLASS(TIWZQJQMSidePanel, TIWZQJQMCustomSidePanel)

 public:
  using TIWZQJQMCustomSidePanel::TIWZQJQMCustomSidePanel;
};

}  // namespace zq

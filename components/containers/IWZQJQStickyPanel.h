// The sticky panel: a region handed to our stickOnScroll plugin. While the
// page scrolls, the panel stays fixed at the top of a viewport element (its
// parent by default, a frame's region for a panel placed on a frame) until
// a footer element reaches it. The panel keeps its stuck place across the
// framework's resizing.
#pragma once

#include <memory>
#include <string>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace zq {

class TIWZQJQCustomStickyPanel;
class TIWZQJSonFunc;

/// Names an element of the page: a control of the form, or a selector text
/// ("window", "document" or an element id).
class TIWZQJQStickyPanelSelector : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQStickyPanelSelector, rtl::TPersistent)

 public:
  explicit TIWZQJQStickyPanelSelector(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* ASource) override;

  /// The control; null when none or after it was freed.
  rtl::TComponent* GetControl() const { return FControl.Get(); }
  void SetControl(rtl::TComponent* AValue) { FControl.Set(AValue); }
  const std::string& GetJQSelector() const { return FJQSelector; }
  void SetJQSelector(const std::string& AValue) { FJQSelector = AValue; }

  /// The element as a script expression: the control's element ("" when it
  /// has no HTML name); else "" for no text, the window or document object
  /// for "window" and "document", the element of that id for any other
  /// text (written as a string literal).
  std::string GetJQSelectorScript() const;

 private:
  rtl::TPersistent* FOwner;
  TIWZQComponentRef FControl;
  std::string FJQSelector;
};

/// The members of TIWZQJQStickyPanelOptions ("viewport" and "footerElement"
/// come from the two selectors, GetJSon).
#define ZQ_STICKYPANEL_OPTIONS(X)                                                                  \
  X(jqstTopOffset, TopOffset, Integer, Auto, "topOffset", ZQDef(0))                                \
  X(jqstBottomOffset, BottomOffset, Integer, Auto, "bottomOffset", ZQDef(0))                       \
  X(jqstStickClass, StickClass, String, Auto, "stickClass", ZQDef(""))                             \
  X(jqstSetParentOnStick, SetParentOnStick, Boolean, Auto, "setParentOnStick", ZQDef(false))       \
  X(jqstSetWidthOnStick, SetWidthOnStick, Boolean, Auto, "setWidthOnStick", ZQDef(false))          \
  X(jqstOnStick, OnStick, Func(TIWZQJSonFunc), Auto, "onStick", ZQDef().Args("$ele"))              \
  X(jqstOnUnStick, OnUnStick, Func(TIWZQJSonFunc), Auto, "onUnStick", ZQDef().Args("$ele"))
ZQ_OPTION_ENUM(TIWZQJQStickyPanelOptionsMember, ZQ_STICKYPANEL_OPTIONS)

/// The options of the stickOnScroll plugin; every change is sent as a
/// setter (the panel writes them).
class TIWZQJQStickyPanelOptions : public TIWZQJQWidgetOptions {
  RTL_DECLARE_CLASS(TIWZQJQStickyPanelOptions, TIWZQJQWidgetOptions)

 public:
  using TIWZQJQWidgetOptions::TIWZQJQWidgetOptions;
  ~TIWZQJQStickyPanelOptions() override;
  void AddMembers() override;
  void Assign(rtl::TPersistent* ASource) override;
  std::string GetWidgetName() const override { return "stickOnScroll"; }
  /// The members, then "viewport" (the selector, else the panel's parent)
  /// and "footerElement" as script values.
  ISuperObject GetJSon() override;
  ZQ_OPTION_ACCESSORS(ZQ_STICKYPANEL_OPTIONS)

  /// The element the panel sticks in (created on first read).
  TIWZQJQStickyPanelSelector* GetViewport();
  void SetViewport(TIWZQJQStickyPanelSelector* AValue) { GetViewport()->Assign(AValue); }
  bool HasViewport() const { return FViewport != nullptr; }
  /// The element whose arrival ends the sticking (created on first read).
  TIWZQJQStickyPanelSelector* GetFooterElement();
  void SetFooterElement(TIWZQJQStickyPanelSelector* AValue) { GetFooterElement()->Assign(AValue); }
  bool HasFooterElement() const { return FFooterElement != nullptr; }

 private:
  std::unique_ptr<TIWZQJQStickyPanelSelector> FViewport, FFooterElement;
};

/// The sticky panel's behaviour; TIWZQJQStickyPanel publishes it.
class TIWZQJQCustomStickyPanel : public TIWZQJQCustomRegion {
  RTL_DECLARE_CLASS(TIWZQJQCustomStickyPanel, TIWZQJQCustomRegion)

 public:
  using TIWZQJQCustomRegion::TIWZQJQCustomRegion;
  ~TIWZQJQCustomStickyPanel() override;

  TIWZQJQStickyPanelOptions* GetJQStickyPanelOptions() { return FOptions.Get(this, "JQStickyPanelOptions"); }
  void SetJQStickyPanelOptions(TIWZQJQStickyPanelOptions* AValue) { GetJQStickyPanelOptions()->Assign(AValue); }
  bool HasJQStickyPanelOptions() const { return FOptions.Has(); }

  /// Releases a stuck panel in the browser.
  std::string jsUnStick();
  void UnStick() { ZQSendStatements(GetJQStickyPanelOptions(), jsUnStick()); }

  /// The element of the panel's parent (of a frame's "IWFrameRegion" for a
  /// panel placed on a frame); "" when there is none or it has no HTML name.
  std::string GetParentSelector();

  void GetScriptLinks(rtl::TStrings* AList) override;
  /// The plugin call, outside the designer.
  std::string GetRenderScript() override;
  /// The plugin started with its literal, or the region's changes and the
  /// changed options' setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetPluginDestroyJs() override;
  /// Keep the stuck place across the framework's resizing.
  std::string GetBeforeResizeScript() override;
  std::string GetAfterResizeScript() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  TZQOptionSlot<TIWZQJQStickyPanelOptions> FOptions;
};

/// The published sticky panel.
class TIWZQJQStickyPanel : public TIWZQJQCustomStickyPanel {
  RTL_DECLARE_CLASS(TIWZQJQStickyPanel, TIWZQJQCustomStickyPanel)

 public:
  using TIWZQJQCustomStickyPanel::TIWZQJQCustomStickyPanel;
};

}  // namespace zq

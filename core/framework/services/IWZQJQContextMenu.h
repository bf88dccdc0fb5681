// The context menu: a non-visual component that puts a jQuery contextMenu
// popup on elements of the page. What it is bound to is gathered from
// controls (regions whose ContextMenu names it), free selectors that other
// components add, and grids registered as internal controls that hand over
// their own selectors at every render. Server code can open, centre, hide
// and rebuild the menu.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/framework/services/IWZQJQContextMenuItems.h"
#include "core/framework/controls/IWZQJQControlRegion.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TControl;
class TCustomImageList;
}  // namespace vcl

namespace zq {

class TIWZQJQCustomContextMenu;
class TIWZQJQContextMenuOptions;

/// The mouse action that opens the menu.
RTL_ENUM(TIWZQJQContextMenuTrigger, jqcmtRight, jqcmtLeft, jqcmtHover, jqcmtNone)

/// The members of TIWZQJQContextMenuEvents.
#define ZQ_CONTEXT_MENU_EVENTS(X)                                               \
  X(jqcmeShow, Show, Func(TIWZQJSonFunc), Auto, "show", ZQDef().Args("opt")) \
  X(jqcmeHide, Hide, Func(TIWZQJSonFunc), Auto, "hide", ZQDef().Args("opt"))
ZQ_OPTION_ENUM(TIWZQJQContextMenuEventsMember, ZQ_CONTEXT_MENU_EVENTS)

/// The members of TIWZQJQContextMenuAnimation.
#define ZQ_CONTEXT_MENU_ANIMATION(X)                                   \
  X(jqcmaDuration, Duration, Integer, Auto, "duration", ZQDef(500))   \
  X(jqcmaShow, Show, String, Auto, "show", ZQDef("slideDown"))        \
  X(jqcmaHide, Hide, String, Auto, "hide", ZQDef("slideUp"))
ZQ_OPTION_ENUM(TIWZQJQContextMenuAnimationMember, ZQ_CONTEXT_MENU_ANIMATION)

/// The menu's show and hide handlers.
class TIWZQJQContextMenuEvents : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuEvents, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CONTEXT_MENU_EVENTS)
};

/// The menu's show and hide animation.
class TIWZQJQContextMenuAnimation : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuAnimation, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_CONTEXT_MENU_ANIMATION)
};

/// A control the menu is bound to.
class TIWZQJQContextMenuSelector : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuSelector, TZQCollectionItem)

 public:
  using TZQCollectionItem::TZQCollectionItem;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  vcl::TControl* GetControl() const { return FControl; }
  void SetControl(vcl::TControl* AValue) { FControl = AValue; }
  bool GetContextMenuDisabled() const { return FContextMenuDisabled; }
  /// Stores the flag and, during a callback, switches the menu of that
  /// control in the browser.
  void SetContextMenuDisabled(bool AValue);

 private:
  vcl::TControl* FControl = nullptr;
  bool FContextMenuDisabled = false;
};

/// The controls the menu is bound to.
class TIWZQJQContextMenuSelectorList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuSelectorList, TZQCollection)

 public:
  explicit TIWZQJQContextMenuSelectorList(TIWZQJQContextMenuOptions* AOwner);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQContextMenuOptions* GetContextMenuOptions() const { return FOwner; }
  TIWZQJQContextMenuSelector* Add() { return static_cast<TIWZQJQContextMenuSelector*>(TZQCollection::Add()); }
  /// Binds the menu to a control (EIWZQJQuery "Control is not assigned!" for null).
  TIWZQJQContextMenuSelector* Add(vcl::TControl* AControl, bool ADisabled);
  /// Unbinds the control (its first entry).
  void Remove(vcl::TControl* AControl);
  /// Drops every entry of a freed component.
  void ControlDestroyed(rtl::TComponent* AComponent);
  TIWZQJQContextMenuSelector* GetItem(int AIndex) const {
    return static_cast<TIWZQJQContextMenuSelector*>(TZQCollection::GetItem(AIndex));
  }

 private:
  TIWZQJQContextMenuOptions* FOwner;
};

/// Free jQuery selectors of the menu: unsorted, duplicates kept.
class TZQSelectorStringList : public TZQStringList {
  RTL_DECLARE_CLASS(TZQSelectorStringList, TZQStringList)

 public:
  TZQSelectorStringList() = default;
  /// Appends "#" and the element id, also when called through a TStrings
  /// pointer. Copying a list (Assign, AddStrings) goes through AddObject and
  /// copies the entries unchanged.
  int Add(const std::string& AHTMLName) override { return rtl::TStringList::Add("#" + AHTMLName); }
  /// Appends the selector unchanged.
  int AddSelector(const std::string& ASelector) { return rtl::TStringList::Add(ASelector); }
  /// Deletes the first equal entry.
  void Remove(const std::string& AText);
};

/// The members of TIWZQJQContextMenuOptions. The class name is written by
/// the menu itself (its own name when empty); BuildOnDemand stays on the
/// server.
#define ZQ_CONTEXT_MENU_OPTIONS(X)                                                                         \
  X(jqcmoAppendTo, AppendTo, String, Auto, "appendTo", ZQDef("document.body"))                             \
  X(jqcmoTrigger, Trigger, Enum(TIWZQJQContextMenuTrigger), Auto, "trigger",                               \
    ZQDef(jqcmtRight).Names({"right", "left", "hover", "none"}))                                           \
  X(jqcmoReposition, Reposition, Boolean, Auto, "reposition", ZQDef(false))                                \
  X(jqcmoDelay, Delay, Integer, Auto, "delay", ZQDef(200))                                                 \
  X(jqcmoAutoHide, AutoHide, Boolean, Auto, "autoHide", ZQDef(false))                                      \
  X(jqcmoZIndex, zIndex, Integer, Auto, "zIndex", ZQDef(1))                                                \
  X(jqcmoClassName, ClassName_, String, Auto, "className", ZQDef("").Owner())                              \
  X(jqcmoAnimation, Animation, Obj(TIWZQJQContextMenuAnimation), Auto, "animation", ZQDef())               \
  X(jqcmoEvents, Events, Obj(TIWZQJQContextMenuEvents), Auto, "events", ZQDef())                           \
  X(jqcmoPosition, OnPosition, Func(TIWZQJSonFunc), Auto, "position", ZQDef().Args("$menu,x,y"))           \
  X(jqcmoCallback, OnCallback, Func(TIWZQJSonFunc), Auto, "callback",                                     \
    ZQDef().Args("key, opt").FixedScript(&TIWZQJQContextMenuOptions::CallbackFixed))                       \
  X(jqcmoBuildOnDemand, BuildOnDemand, Boolean, Auto, "BuildOnDemand", ZQDef(false).ServerOnly())          \
  X(jqcmoUITheme, UITheme, Boolean, Auto, "uiTheme", ZQDef(false))
ZQ_OPTION_ENUM(TIWZQJQContextMenuOptionsMember, ZQ_CONTEXT_MENU_OPTIONS)

/// The options of the plugin, with the items and the selector lists.
class TIWZQJQContextMenuOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQContextMenuOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  ~TIWZQJQContextMenuOptions() override;
  void AddMembers() override;
  /// "AddChangedControl(<menu>);" before the user part of "callback".
  static std::string CallbackFixed(TIWZQJSon* AOptions, bool& ABefore);
  /// The option literal with "items" (raw JSON) when there are items.
  ISuperObject GetJSon() override;

  TIWZQJQContextMenuItems* GetItems();
  void SetItems(TIWZQJQContextMenuItems* AValue);
  TIWZQJQContextMenuItems* ItemsIfAny() const { return FItems.get(); }
  TIWZQJQContextMenuSelectorList* GetSelectorList();
  void SetSelectorList(TIWZQJQContextMenuSelectorList* AValue);
  TIWZQJQContextMenuSelectorList* SelectorListIfAny() const { return FSelectorList.get(); }
  TZQSelectorStringList* GetSelectorStringList();
  void SetSelectorStringList(TZQSelectorStringList* AValue);

  /// The jQuery selector the menu is bound to, "," joined: free selectors,
  /// the grids' selectors of the last render, then "#<id>" of each control.
  std::string GetSelectors();
  /// `ClassName_`, else the menu's JQHTMLName.
  std::string GetInternalClassName();
  /// The object handed to the plugin.
  ISuperObject GetCustomJSon();
  /// {"build": <build function>}.
  ISuperObject GetDynamicJSon();
  std::string JSonBuildFuncStr();
  TIWZQJQCustomContextMenu* GetJQContextMenu() const;

  ZQ_OPTION_ACCESSORS(ZQ_CONTEXT_MENU_OPTIONS)

  /// The grids' selectors of the current render (replaced at each render).
  void SetGridSelectors(std::vector<std::string> ASelectors) { FGridSelectors = std::move(ASelectors); }
  const std::vector<std::string>& GetGridSelectors() const { return FGridSelectors; }

 private:
  std::unique_ptr<TIWZQJQContextMenuItems> FItems;
  std::unique_ptr<TIWZQJQContextMenuSelectorList> FSelectorList;
  std::unique_ptr<TZQSelectorStringList> FSelectorStringList;
  std::vector<std::string> FGridSelectors;
};

/// The context menu component.
class TIWZQJQCustomContextMenu : public TIWZQJQComponent, public IIWZQRegionContextMenu, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomContextMenu, TIWZQJQComponent)

 public:
  explicit TIWZQJQCustomContextMenu(rtl::TComponent* AOwner);
  ~TIWZQJQCustomContextMenu() override;

  TIWZQJQContextMenuOptions* GetJQContextMenuOptions();
  void SetJQContextMenuOptions(TIWZQJQContextMenuOptions* AValue);
  TIWZQJQContextMenuOptions* OptionsIfAny() const { return FOptions.Peek(); }
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// Hands the list to the pictures of the top-level items that have one.
  void SetImages(vcl::TCustomImageList* AValue);

  /// Registers a grid: its selectors are asked for at every render.
  void AddInternalControl(rtl::TComponent* AControl);
  void RemoveInternalControl(rtl::TComponent* AControl);
  /// The registered grids.
  const std::vector<rtl::TComponent*>& GetInternalControls() const { return FInternalControls; }

  void ShowContextMenu(const std::string& AJQuerySelector, int X, int Y);
  void ShowContextMenu(rtl::TComponent* AControl, int X, int Y) override;
  void ShowContextMenuOnCenter(const std::string& AJQuerySelector) { ShowContextMenuOnCenter(AJQuerySelector, 0, 0); }
  void ShowContextMenuOnCenter(const std::string& AJQuerySelector, int AdjustLeft, int AdjustTop);
  void ShowContextMenuOnCenter(rtl::TComponent* AControl) { ShowContextMenuOnCenter(AControl, 0, 0); }
  void ShowContextMenuOnCenter(rtl::TComponent* AControl, int AdjustLeft, int AdjustTop) override;
  void HideContextMenu(const std::string& AJQuerySelector);
  void HideContextMenu(rtl::TComponent* AControl);
  /// Hides the menu's popup wherever it is open.
  void HideContextMenu() override;
  /// Sends the current options to the page (build-on-demand menus).
  void RebuildContextMenu();
  /// "<menu>_OPTS = <options>;".
  std::string GetCMOptionsFunc();
  /// The page variable of the options.
  std::string GetOptionsVar() { return GetJQHTMLName() + "_OPTS"; }

  // IIWZQRegionContextMenu
  void AddSelectorControl(rtl::TComponent* AControl, bool ADisabled) override;
  void RemoveSelectorControl(rtl::TComponent* AControl) override;

  // --- render -------------------------------------------------------------------
  bool GetGenerateIWCLScript() override { return true; }
  /// The options' page variable of a menu built on demand, then the one
  /// method's lines in the ready function (nothing in design mode).
  std::string GetRenderScript() override;
  /// The first render, each part as the ready function holds it (its own
  /// line ends included): the plugin's menu on the same selectors taken down,
  /// the options function of a menu built on demand, the menu's
  /// registration, the debug warning of a menu that cannot be registered,
  /// the popup's theme class and the items' custom icons. A callback writes
  /// nothing: the options reach the page with its next render or
  /// RebuildContextMenu.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* ASender) override;
  std::string GetPluginDestroyJs() override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void CollectGridSelectors();
  /// The popup list of the menu as a jQuery selector text.
  std::string PopupSelector();

  TZQOptionSlot<TIWZQJQContextMenuOptions> FOptions;
  vcl::TCustomImageList* FImages = nullptr;
  std::vector<rtl::TComponent*> FInternalControls;
};

/// The context menu with its published properties.
class TIWZQJQContextMenu : public TIWZQJQCustomContextMenu {
  RTL_DECLARE_CLASS(TIWZQJQContextMenu, TIWZQJQCustomContextMenu)

 public:
  using TIWZQJQCustomContextMenu::TIWZQJQCustomContextMenu;
};

}  // namespace zq

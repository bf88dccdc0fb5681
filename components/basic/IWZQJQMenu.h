// The menu: a drop-down menu bar (horizontal or vertical) or a context menu
// on the mbMenu plugin. Its items form a tree: each has a caption, a hint, a
// URL, a picture, an action, enabled and visible state and a text
// alignment, and either sub-items (a submenu) or a click handler that runs a
// browser script, a server event or both. Items can be imported from a VCL
// main menu at every render, and an item below the first level can show a
// region instead of its caption. Item visibility and pictures changed
// during a callback reach the page as queued scripts.
#pragma once

#include <vector>

#include <cstdint>
#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/controls/IWZQActionLink.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQPicture.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace vcl {
class TCustomImageList;
class TMainMenu;
class TMenuItem;
class TBasicAction;
}  // namespace vcl

namespace iw {
class TIWCustomRegion;
}

namespace zq {

class TIWZQJQCustomMenu;
class TIWZQJQMenu;
class TIWZQJQMenuItem;
class TIWZQJQMenuItems;

/// Menu bar or context menu.
RTL_ENUM(TIWZQJQMenuType, jqmtDefault, jqmtContextual)
/// Layout of the first level.
RTL_ENUM(TIWZQJQMenuOrientation, jqmoHorizontal, jqmoVertical)
/// Text alignment of the whole menu.
RTL_ENUM(TIWZQJQMenuTextAlign, mtaLeft, mtaCenter, mtaRight)
/// Text alignment of one item (inherited: the menu's).
RTL_ENUM(TIWZQJQMenuItemTextAlign, mitaInherited, mitaLeft, mitaCenter, mitaRight)

/// The members of TIWZQJQMenuOptions. The plugin has no setters: a change
/// takes effect at the next full render.
#define ZQ_MENU_OPTIONS(X)                                                                                   \
  X(mnoTemplate, Template, String, Auto, "template", ZQDef(""))                                              \
  X(mnoAdditionalData, AdditionalData, String, Auto, "additionalData", ZQDef(""))                            \
  X(mnoMenuSelector, MenuSelector, String, Auto, "menuSelector", ZQDef(".menuContainer"))                    \
  X(mnoMenuWidth, MenuWidth, Integer, Auto, "menuWidth", ZQDef(400))                                         \
  X(mnoOpenOnRight, OpenOnRight, Boolean, Auto, "openOnRight", ZQDef(false))                                 \
  X(mnoIconPath, IconPath, String, Auto, "iconPath", ZQDef("ico/").Value(&TIWZQJQMenuOptions::IconPathValue)) \
  X(mnoHasImages, HasImages, Boolean, Auto, "hasImages", ZQDef(true))                                        \
  X(mnoFadeInTime, FadeInTime, Integer, Auto, "fadeInTime", ZQDef(100))                                      \
  X(mnoFadeOutTime, FadeOutTime, Integer, Auto, "fadeOutTime", ZQDef(200))                                   \
  X(mnoMenuTop, MenuTop, Integer, Auto, "menuTop", ZQDef(0))                                                 \
  X(mnoMenuLeft, MenuLeft, Integer, Auto, "menuLeft", ZQDef(0))                                              \
  X(mnoSubmenuTop, SubmenuTop, Integer, Auto, "submenuTop", ZQDef(0))                                        \
  X(mnoSubmenuLeft, SubmenuLeft, Integer, Auto, "submenuLeft", ZQDef(4))                                     \
  X(mnoOpacity, Opacity, Integer, Auto, "opacity", ZQDef(1))                                                 \
  X(mnoShadow, Shadow, Boolean, Auto, "shadow", ZQDef(false))                                                \
  X(mnoShadowColor, ShadowColor, String, Auto, "shadowColor", ZQDef("black"))                                \
  X(mnoShadowOpacity, ShadowOpacity, String, Auto, "shadowOpacity", ZQDef(".2"))                             \
  X(mnoOpenOnClick, OpenOnClick, Boolean, Auto, "openOnClick", ZQDef(true))                                  \
  X(mnoCloseOnMouseOut, CloseOnMouseOut, Boolean, Auto, "closeOnMouseOut", ZQDef(false))                     \
  X(mnoCloseAfter, CloseAfter, Integer, Auto, "closeAfter", ZQDef(500))                                      \
  X(mnoMinZindex, MinZindex, Integer, Auto, "minZindex", ZQDef(0))                                           \
  X(mnoHoverIntent, HoverIntent, Integer, Auto, "hoverIntent", ZQDef(0))                                     \
  X(mnoSubMenuHoverIntent, SubMenuHoverIntent, Integer, Auto, "submenuHoverIntent", ZQDef(200))              \
  X(mnoOnContextualMenu, OnContextualMenu, Func(TIWZQJSonFunc), Auto, "onContextualMenu", ZQDef().Args("o,e")) \
  X(mnoSubMenuRoundCorner, SubMenuRoundCorner, Boolean, Auto, "submenuRoundcorner", ZQDef(true))             \
  X(mnoHorizStretchMenuItems, HorizStretchMenuItems, Boolean, Auto, "horizStretchMenuItems",                 \
    ZQDef(false).ServerOnly())                                                                               \
  X(mnoTextAlign, TextAlign, Enum(TIWZQJQMenuTextAlign), Auto, "textAlign",                                  \
    ZQDef(mtaLeft).Names({"Left", "Center", "Right"}).ServerOnly())                                          \
  X(mnoTheme, Theme, String, Setter, "theme", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQMenuOptionsMember, ZQ_MENU_OPTIONS)

/// The plugin's options.
class TIWZQJQMenuOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMenuOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  /// "iconPath" is always "/": item pictures are written from the site root.
  static bool IconPathValue(TIWZQJSon* AOptions, const ISuperObject& AJson);
  ZQ_OPTION_ACCESSORS(ZQ_MENU_OPTIONS)
  /// The menu's look: empty (the jQuery UI theme) or one of the style sheets
  /// the suite ships under "css/mbmenu/" (ThemeNames); EIWZQJQuery names
  /// any other and the value stays, so a page never links a missing sheet.
  void SetTheme(const std::string& AValue);
  /// The shipped menu themes, in the order the error lists them.
  static const std::vector<std::string>& ThemeNames();
  /// The owning menu; rtl::EInvalidCast outside a menu.
  TIWZQJQCustomMenu* Menu() const { return RequireOwner<TIWZQJQCustomMenu>(); }
};

/// Where an item leads when it has no click handler.
class TIWZQJQMenuItemURL : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMenuItemURL, rtl::TPersistent)

 public:
  TIWZQJQMenuItemURL() = default;
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetUrl() const { return FUrl; }
  void SetUrl(const std::string& AValue) { FUrl = AValue; }
  bool GetOpenInBlankPage() const { return FOpenInBlankPage; }
  void SetOpenInBlankPage(bool AValue) { FOpenInBlankPage = AValue; }
  /// No URL, same page.
  void Clear() {
    FUrl.clear();
    FOpenInBlankPage = false;
  }

 private:
  std::string FUrl;
  bool FOpenInBlankPage = false;
};

/// One menu item.
class TIWZQJQMenuItem : public TZQCollectionItem,
                        public TIWZQActionLinkClient<TIWZQJQMenuItem>,
                        public TZQItemFuncAdapter<TIWZQJQMenuItem> {
  RTL_DECLARE_CLASS(TIWZQJQMenuItem, TZQCollectionItem)

 public:
  explicit TIWZQJQMenuItem(rtl::TCollection* ACollection);
  ~TIWZQJQMenuItem() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  /// The element id: the parent's unique name (the menu's HTML name for a
  /// root item), "_" and the index.
  std::string GetUniqueName() const;
  TIWZQJQMenuItems* GetItems() const;
  /// The owning menu (null outside a menu).
  TIWZQJQCustomMenu* GetMenu() const;
  /// The owning menu; rtl::EInvalidCast outside a menu.
  TIWZQJQCustomMenu* RequireMenu() const;

  bool GetHasChildren() const;
  bool GetIsFirst() const { return GetIndex() == 0; }
  bool GetIsLast() const;
  bool GetIsRoot() const;

  // --- properties -------------------------------------------------------------
  TIWZQJQMenuItems* GetSubItems();
  void SetSubItems(TIWZQJQMenuItems* AValue);
  TIWZQJQMenuItems* SubItemsIfAny() const { return FSubItems.get(); }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue) { GetPicture()->Assign(AValue); }
  TIWZQPictureEx* PictureIfAny() const { return FPicture.get(); }
  bool GetItemAsTitle() const { return FItemAsTitle; }
  /// True also ends a separator and clears the URL.
  void SetItemAsTitle(bool AValue);
  bool GetSeparator() const { return FSeparator; }
  /// True also clears the caption, the title flag and the URL.
  void SetSeparator(bool AValue);
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue) { FDisabled = AValue; }
  TIWZQJQMenuItemURL* GetURL();
  void SetURL(TIWZQJQMenuItemURL* AValue) { GetURL()->Assign(AValue); }
  TIWZQJQMenuItemURL* URLIfAny() const { return FURL.get(); }
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& AValue) { FHint = AValue; }
  TIWZQFunc* GetOnClick();
  void SetOnClick(TIWZQFunc* AValue) { GetOnClick()->Assign(AValue); }
  TIWZQFunc* OnClickIfAny() const { return FOnClick.get(); }
  iw::TIWCustomRegion* GetRegion() const { return FRegion; }
  /// The menu watches the region, so that freeing it clears this reference.
  void SetRegion(iw::TIWCustomRegion* AValue);
  vcl::TBasicAction* GetAction() const;
  void SetAction(vcl::TBasicAction* AValue);
  const std::string& GetMenuItemName() const { return FMenuItemName; }
  void SetMenuItemName(const std::string& AValue) { FMenuItemName = AValue; }
  bool GetVisible() const { return FVisible; }
  /// During a callback also shows or hides the item in the page.
  void SetVisible(bool AValue);
  TIWZQJQMenuItemTextAlign GetTextAlign() const { return FTextAlign; }
  void SetTextAlign(TIWZQJQMenuItemTextAlign AValue) { FTextAlign = AValue; }
  std::intptr_t GetTag() const { return FTag; }
  void SetTag(std::intptr_t AValue) { FTag = AValue; }

  // --- rendering --------------------------------------------------------------
  /// The metadata literal of a submenu anchor ("" for an empty object).
  std::string GetJSonStr();
  /// "text-align: <value>;" or "" (left by the menu's default).
  std::string GetTextAlignStyle();
  /// The picture's source ("" when it has none or does not exist yet).
  std::string PictureSrc();

  // --- actions ----------------------------------------------------------------
  /// Takes caption, visibility, hint, enabled state, click handler and
  /// picture from a custom action; with `CheckDefaults` only where the item
  /// keeps its default.
  void ActionChange(rtl::TObject* Sender, bool CheckDefaults);
  void DoActionChange(rtl::TObject* Sender);
  void InitiateAction();
  /// When `ASender` is this item's picture, queues its new source and
  /// answers true.
  bool AjaxPictureChanged(rtl::TObject* ASender);

  // --- IIWControl (what the action link drives) ---------------------------------
  bool GetControlVisible() override { return true; }
  void SetControlVisible(bool) override {}
  int GetControlImageIndex() override;
  void SetControlImageIndex(int AValue) override;
  TIWZQFunc* ActionClick() { return GetOnClick(); }


 private:
  std::unique_ptr<TIWZQJQMenuItems> FSubItems;
  std::string FCaption;
  std::unique_ptr<TIWZQPictureEx> FPicture;
  bool FItemAsTitle = false;
  bool FSeparator = false;
  bool FDisabled = false;
  std::unique_ptr<TIWZQJQMenuItemURL> FURL;
  std::string FHint;
  std::unique_ptr<TIWZQFunc> FOnClick;
  iw::TIWCustomRegion* FRegion = nullptr;
  std::unique_ptr<TIWZQActionLink> FActionLink;
  std::string FMenuItemName;
  bool FVisible = true;
  TIWZQJQMenuItemTextAlign FTextAlign = mitaInherited;
  std::intptr_t FTag = 0;
};

/// The items of a menu (the root, "MenuItems") or of an item ("SubItems").
class TIWZQJQMenuItems : public TZQCollection,
                         public TZQCollectionFuncAdapter<TIWZQJQMenuItems, TIWZQJQCustomMenu> {
  RTL_DECLARE_CLASS(TIWZQJQMenuItems, TZQCollection)

 public:
  /// `AOwner` is the menu or the parent item.
  TIWZQJQMenuItems(rtl::TPersistent* AOwner, const std::string& APropName);
  rtl::TPersistent* GetOwner() const override { return FOwner; }

  TIWZQJQMenuItem* Add() { return static_cast<TIWZQJQMenuItem*>(TZQCollection::Add()); }
  TIWZQJQMenuItem* GetItem(int AIndex) const { return static_cast<TIWZQJQMenuItem*>(TZQCollection::GetItem(AIndex)); }
  /// The menu the collection belongs to (null outside a menu).
  TIWZQJQCustomMenu* GetMenu() const;
  /// The item owning a submenu collection (null for the root).
  TIWZQJQMenuItem* GetParentItem() const { return dynamic_cast<TIWZQJQMenuItem*>(FOwner); }

  /// The first item named `AName` (exact case), depth first from
  /// `ACollection` (null: this collection), an item's sub-items right after it.
  TIWZQJQMenuItem* FindByMenuItemName(const std::string& AName, TIWZQJQMenuItems* ACollection = nullptr);
  /// Clears `AAction` from every item that uses it, at any level.
  void ActionDestroyed(vcl::TBasicAction* AAction);
  /// Clears `ARegion` from every item that shows it, at any level.
  void RegionDestroyed(rtl::TComponent* ARegion);
  /// Applies every linked action, at every level.
  void UpdateActions();
  /// Runs `AFn` for every item at every level, parents first.
  template <class F>
  void ForEachItem(const F& AFn) {
    for (int i = 0; i < GetCount(); ++i) {
      TIWZQJQMenuItem* item = GetItem(i);
      AFn(item);
      if (TIWZQJQMenuItems* sub = item->SubItemsIfAny()) sub->ForEachItem(AFn);
    }
  }

  // IIWZQFuncAdapter (names from the menu)
  TIWZQJQCustomMenu* FuncAdapterControl() const { return GetMenu(); }
  std::string GetPropName() override { return FPropName; }

 private:
  rtl::TPersistent* FOwner;
  std::string FPropName;
};

/// The menu's behaviour; TIWZQJQMenu publishes it.
class TIWZQJQCustomMenu : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomMenu, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomMenu(rtl::TComponent* AOwner);
  ~TIWZQJQCustomMenu() override;

  // --- properties -------------------------------------------------------------
  TIWZQJQMenuOptions* GetJQMenuOptions() { return FJQMenuOptions.Get(this, "JQMenuOptions"); }
  void SetJQMenuOptions(TIWZQJQMenuOptions* AValue) { GetJQMenuOptions()->Assign(AValue); }
  TIWZQJQMenuItems* GetMenuItems();
  void SetMenuItems(TIWZQJQMenuItems* AValue) { GetMenuItems()->Assign(AValue); }
  TIWZQJQMenuType GetMenuType() const { return FMenuType; }
  void SetMenuType(TIWZQJQMenuType AValue) { FMenuType = AValue; }
  TIWZQJQMenuOrientation GetMenuOrientation() const { return FMenuOrientation; }
  void SetMenuOrientation(TIWZQJQMenuOrientation AValue) { FMenuOrientation = AValue; }
  std::int32_t GetMenuItemHeight() const { return FMenuItemHeight; }
  void SetMenuItemHeight(std::int32_t AValue) { FMenuItemHeight = AValue; }
  const std::string& GetRootTableCss() const { return FRootTableCss; }
  void SetRootTableCss(const std::string& AValue) { FRootTableCss = AValue; }
  bool GetRoundCorner() const { return FRoundCorner; }
  void SetRoundCorner(bool AValue) { FRoundCorner = AValue; }
  vcl::TMainMenu* GetMainMenu() const { return FMainMenu; }
  /// Watches the main menu and takes its image list when it has another.
  void SetMainMenu(vcl::TMainMenu* AValue);
  vcl::TCustomImageList* GetImages() const { return FImages; }
  /// Gives the list to every item picture at every level.
  void SetImages(vcl::TCustomImageList* AValue);
  /// "2.8.5rc5".
  std::string GetPluginVersion() const { return "2.8.5rc5"; }

  // --- import -------------------------------------------------------------------
  /// Adds the VCL items below `AParent` (null: the first level) and their
  /// sub-items to the menu.
  void LinkMainMenuItems(vcl::TMenuItem* AVclParent, TIWZQJQMenuItem* AParent);
  /// Copies one VCL item into a menu item.
  void SetJQMenuItemProps(vcl::TMenuItem* AVclItem, TIWZQJQMenuItem* AItem);

  // --- rendering ------------------------------------------------------------------
  /// The blank picture of items without one (from the site root).
  static std::string BlankImageURL();
  /// Whether the pictures of items are shown.
  bool HasImages() { return !FJQMenuOptions.Has() || FJQMenuOptions.Peek()->GetHasImages(); }
  /// Whether the menu renders its setters' scripts now (the item setters ask).
  bool GeneratesAjaxResponse() { return GetGenerateAjaxResponse(nullptr); }

  // --- overrides ------------------------------------------------------------------
  std::string GetJQHTMLName() override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The first render: the menu built with its options (on the document
  /// for a contextual menu). A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;
  void Loaded() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  void RenderBar(iw::TIWHTMLTag* AWrapper, iw::TIWCompContext& AContext);
  void RenderContextual(iw::TIWHTMLTag* AWrapper, iw::TIWCompContext& AContext);
  void AddRootImage(iw::TIWHTMLTag* ACell, TIWZQJQMenuItem* AItem);
  /// The submenu block of `AItem` (deeper blocks first) into `AContainer`.
  void CreateDiv(TIWZQJQMenuItem* AItem, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext);
  /// The click script of a first-level cell ("" for none).
  std::string RootClickScript(TIWZQJQMenuItem* AItem);
  /// The metadata literal of a first-level cell.
  std::string CellMetadata(TIWZQJQMenuItem* AItem, bool AContextual);

  TZQOptionSlot<TIWZQJQMenuOptions> FJQMenuOptions;
  std::unique_ptr<TIWZQJQMenuItems> FMenuItems;
  TIWZQJQMenuType FMenuType = jqmtDefault;
  TIWZQJQMenuOrientation FMenuOrientation = jqmoHorizontal;
  std::int32_t FMenuItemHeight = 20;
  std::string FRootTableCss;
  bool FRoundCorner = true;
  vcl::TMainMenu* FMainMenu = nullptr;
  vcl::TCustomImageList* FImages = nullptr;
};

/// The published menu.
class TIWZQJQMenu : public TIWZQJQCustomMenu {
  RTL_DECLARE_CLASS(TIWZQJQMenu, TIWZQJQCustomMenu)

 public:
  using TIWZQJQCustomMenu::TIWZQJQCustomMenu;
};

}  // namespace zq

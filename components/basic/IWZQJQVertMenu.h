// The vertical menu: an accordion-style navigation list (the navgoco plugin)
// of nested entries that open and close, remember their open state in a
// cookie and show a jQuery UI icon or a picture before their caption. A click
// on an entry runs the browser handlers of the options and, with a server
// handler, one server event that carries the id of the clicked entry's anchor
// ("itemId"); the server finds the entry again by that id. The server
// expands, collapses, selects and clicks entries and changes their captions,
// disabled state, visibility and pictures, in the current callback or at the
// next render.
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"

namespace zq {

class TIWZQPicture;
class TIWZQJSonFunc;
class TIWZQJQCustomVertMenu;
class TIWZQJQVertMenuItem;

// ===========================================================================
// Options
// ===========================================================================

/// The cookie the open lists are saved in.
#define ZQ_VERTMENU_COOKIE_OPTIONS(X)                              \
  X(vmcName, Name, String, Auto, "name", ZQDef("navgoco"))         \
  X(vmcExpires, Expires, Integer, Auto, "expires", ZQDef(0))       \
  X(vmcPath, Path, String, Auto, "path", ZQDef("/"))
ZQ_OPTION_ENUM(TIWZQJQVertMenuOptionsCookieMember, ZQ_VERTMENU_COOKIE_OPTIONS)

class TIWZQJQVertMenuOptionsCookie : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuOptionsCookie, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_VERTMENU_COOKIE_OPTIONS)
};

/// The slide animation of the lists.
#define ZQ_VERTMENU_SLIDE_OPTIONS(X)                                 \
  X(vmsDuration, Duration, Integer, Auto, "duration", ZQDef(400))    \
  X(vmsEasing, Easing, String, Auto, "easing", ZQDef("swing"))
ZQ_OPTION_ENUM(TIWZQJQVertMenuOptionsSlideMember, ZQ_VERTMENU_SLIDE_OPTIONS)

class TIWZQJQVertMenuOptionsSlide : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuOptionsSlide, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_VERTMENU_SLIDE_OPTIONS)
};

/// The members of TIWZQJQVertMenuOptions. The caret has no property (the
/// plugin's default stands); the item height only shapes the markup.
#define ZQ_VERTMENU_OPTIONS(X)                                                                               \
  X(vmoCaret, Caret, String, Hidden, "caret", ZQDef("<span class=\"caret\"></span>"))                         \
  X(vmoAccordion, Accordion, Boolean, Auto, "accordion", ZQDef(false))                                       \
  X(vmoOpenClass, OpenClass, String, Auto, "openClass", ZQDef("ui-state-active"))                            \
  X(vmoSave, Save, Boolean, Auto, "save", ZQDef(true))                                                       \
  X(vmoCookie, Cookie, Obj(TIWZQJQVertMenuOptionsCookie), Auto, "cookie", ZQDef())                            \
  X(vmoSlide, Slide, Obj(TIWZQJQVertMenuOptionsSlide), Auto, "slide", ZQDef())                                \
  X(vmoClick, OnClick, Func(TIWZQJSonFunc), Auto, "onClickBefore", ZQDef().Args("e, submenu"))               \
  X(vmoClickAfter, OnClickAfter, Func(TIWZQJSonFunc), Auto, "onClickAfter", ZQDef().Args("e, submenu"))      \
  X(vmoToggleBefore, OnToggleBefore, Func(TIWZQJSonFunc), Auto, "onToggleBefore", ZQDef().Args("e, opening")) \
  X(vmoToggleAfter, OnToggleAfter, Func(TIWZQJSonFunc), Auto, "onToggleAfter", ZQDef().Args("e, opened"))     \
  X(vmoUIThemeroller, UIThemeroller, Boolean, Setter, "uiThemeroller", ZQDef(true))                          \
  X(vmoItemHeight, ItemHeight, Integer, Auto, "itemHeight", ZQDef(20).ServerOnly())                          \
  X(vmoAutoHeight, AutoHeight, Boolean, Auto, "autoHeight", ZQDef(false))                                    \
  X(vmoExpandedUIIcon, ExpandedUIIcon, String, Auto, "expandedUIIcon", ZQDef("ui-icon-triangle-1-n"))         \
  X(vmoCollapsedUIIcon, CollapsedUIIcon, String, Auto, "collapsedUIIcon", ZQDef("ui-icon-triangle-1-s"))      \
  X(vmoVisitedCss, VisitedCss, String, Auto, "visitedCss", ZQDef("ui-state-active"))
ZQ_OPTION_ENUM(TIWZQJQVertMenuOptionsMember, ZQ_VERTMENU_OPTIONS)

/// The plugin's options. Changes reach the browser with the next render
/// only: the plugin takes its options once.
class TIWZQJQVertMenuOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuOptions, TIWZQJSon)

 public:
  /// `OnClick` sends the id of the clicked anchor as "itemId".
  TIWZQJQVertMenuOptions(rtl::TPersistent* AOwner, const std::string& APropName);
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_VERTMENU_OPTIONS)
  /// Stores the value; switched on with no open class, the open class
  /// becomes "ui-state-active" again.
  void SetUIThemeroller(bool AValue);
};

// ===========================================================================
// Entries
// ===========================================================================

/// The icon or picture before an entry's caption.
class TIWZQJQVertMenuItemPictureOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuItemPictureOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQVertMenuItemPictureOptions(TIWZQJQVertMenuItem* AOwner);
  ~TIWZQJQVertMenuItemPictureOptions() override;
  rtl::TPersistent* GetOwner() const override;
  void Assign(rtl::TPersistent* Source) override;
  /// The entry (rtl::EInvalidCast outside one).
  TIWZQJQVertMenuItem* Item() const;

  const std::string& GetIcon() const { return FIcon; }
  /// A jQuery UI icon class; a change during a callback redraws the image.
  void SetIcon(const std::string& AValue);
  /// The picture, made on first read (named by the entry's image id).
  TIWZQPicture* GetPicture();
  void SetPicture(TIWZQPicture* AValue);
  TIWZQPicture* PictureIfAny() const { return FPicture.get(); }
  const std::string& GetPictureCss() const { return FPictureCss; }
  void SetPictureCss(const std::string& AValue) { FPictureCss = AValue; }
  /// No icon (through the setter), an empty picture.
  void ResetProps();

 private:
  TIWZQJQVertMenuItem* FOwner;
  std::string FIcon;
  std::unique_ptr<TIWZQPicture> FPicture;
  std::string FPictureCss;
};

class TIWZQJQVertMenuItems;

/// One entry of the menu.
class TIWZQJQVertMenuItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuItem, TZQIndexedCollectionItem)

 public:
  explicit TIWZQJQVertMenuItem(rtl::TCollection* ACollection);
  ~TIWZQJQVertMenuItem() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;

  TIWZQJQVertMenuItems* GetItems() const;
  /// The menu (null outside one).
  TIWZQJQCustomVertMenu* GetMenu() const;
  /// The parent's unique name (the menu's HTML name on the first level),
  /// "_" and the index: the id of the entry's anchor.
  std::string GetUniqueName() const;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue);
  TIWZQJQVertMenuItems* GetSubItems();
  void SetSubItems(TIWZQJQVertMenuItems* AValue);
  TIWZQJQVertMenuItems* SubItemsIfAny() const { return FSubItems; }
  bool HasSubItems() const;
  std::intptr_t GetTag() const { return FTag; }
  void SetTag(std::intptr_t AValue) { FTag = AValue; }
  const std::string& GetCss() const { return FCss; }
  void SetCss(const std::string& AValue) { FCss = AValue; }
  TIWZQJQVertMenuItemPictureOptions* GetPicture();
  void SetPicture(TIWZQJQVertMenuItemPictureOptions* AValue) { GetPicture()->Assign(AValue); }
  TIWZQJQVertMenuItemPictureOptions* PictureIfAny() const { return FPicture.get(); }
  bool GetDisabled() const { return FDisabled; }
  void SetDisabled(bool AValue);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValue);

  // --- ids ------------------------------------------------------------------------
  std::string GetContentID() const { return GetUniqueName() + "_iC"; }
  std::string GetTitleID() const { return GetUniqueName() + "_TITLE"; }
  std::string GetPictureID() const { return GetUniqueName() + "_IMG"; }

  // --- image ----------------------------------------------------------------------
  /// An icon or a picture address.
  bool GetHasImage() const;
  /// The picture's size; `AUnknown` for a picture that comes by URL alone
  /// (the browser measures it).
  void GetPictureSize(int& AWidth, int& AHeight, bool& AUnknown) const;
  /// The image span.
  iw::TIWHTMLTagPtr GetImageTag() const;
  /// The script that redraws the image span (or removes it).
  std::string GetJSScriptToAjaxPicture() const;
  /// "ZQInsertImageByUrl({...});" for a picture the browser measures.
  std::string GetInsertImageScript() const;
  /// Queues the picture script when `APicture` is this entry's own.
  bool AjaxPictureChanged(rtl::TObject* APicture);

  // --- browser actions --------------------------------------------------------------
  std::string jsExpand();
  void Expand();
  std::string jsCollapse();
  void Collapse();
  std::string jsSelect();
  void Select();
  std::string jsTriggerClickEvent();
  void TriggerClickEvent();

 private:
  std::string jsToggle(bool AOpen);
  /// Queues a script on the menu during a callback (changes of properties).
  void SendChange(const std::string& AScript);

  std::string FCaption;
  TIWZQJQVertMenuItems* FSubItems = nullptr;
  std::intptr_t FTag = 0;
  std::string FCss;
  std::unique_ptr<TIWZQJQVertMenuItemPictureOptions> FPicture;
  bool FDisabled = false;
  bool FVisible = true;
};

/// The entries of one level; index 0 holds the entries' unique names.
class TIWZQJQVertMenuItems : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQVertMenuItems, TZQIndexedCollection)

 public:
  static constexpr std::uint8_t NameIndex = 0;
  /// The root list of a menu or the sub-list of an entry.
  explicit TIWZQJQVertMenuItems(rtl::TPersistent* AOwner);
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  /// The menu (null when the chain reaches none).
  TIWZQJQCustomVertMenu* GetMenu() const;
  /// The entry that holds the list (null for the root list).
  TIWZQJQVertMenuItem* GetParentItem() const;

  TIWZQJQVertMenuItem* Add() { return static_cast<TIWZQJQVertMenuItem*>(rtl::TCollection::Add()); }
  TIWZQJQVertMenuItem* Insert(int AIndex) { return static_cast<TIWZQJQVertMenuItem*>(rtl::TCollection::Insert(AIndex)); }
  TIWZQJQVertMenuItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQVertMenuItem*>(TZQIndexedCollection::GetItem(AIndex));
  }
  /// The entry whose anchor id is `AName`, on this level or below
  /// (depth-first); null when none, whatever the text.
  TIWZQJQVertMenuItem* GetByUniqueName(const std::string& AName);
  TIWZQJQVertMenuItem* GetItemByUniqueName(const std::string& AName) { return GetByUniqueName(AName); }
  /// Keys every entry of this level under its current unique name.
  void ReKey();

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  rtl::TPersistent* FOwner;
};

// ===========================================================================
// The component
// ===========================================================================

/// The vertical menu's behaviour; TIWZQJQVertMenu publishes it.
class TIWZQJQCustomVertMenu : public TIWZQJQContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomVertMenu, TIWZQJQContainer)

 public:
  explicit TIWZQJQCustomVertMenu(rtl::TComponent* AOwner);
  ~TIWZQJQCustomVertMenu() override;

  TIWZQJQVertMenuItems* GetItems();
  void SetItems(TIWZQJQVertMenuItems* AValue) { GetItems()->Assign(AValue); }
  bool HasItems() const { return FItems != nullptr && FItems->GetCount() > 0; }
  TIWZQJQVertMenuOptions* GetJQVertMenuOptions() { return FJQVertMenuOptions.Get(this, "JQVertMenuOptions"); }
  void SetJQVertMenuOptions(TIWZQJQVertMenuOptions* AValue) { GetJQVertMenuOptions()->Assign(AValue); }
  bool HasJQVertMenuOptions() const { return FJQVertMenuOptions.Has(); }

  /// The sheet of the look: the jQuery UI one or the plain one.
  std::string GetVertMenuCss();
  /// Every entry: "<root>.navgoco("toggle",true);" and false.
  std::string jsExpandAll();
  void ExpandAll();
  std::string jsCollapseAll();
  void CollapseAll();

  /// The HTML name + "_UL": the root list.
  std::string GetJQHTMLName() override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  /// The first render: the plugin started with its options, then the
  /// pictures of unknown size inserted. A callback writes nothing.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetRenderScript() override;
  std::string GetDocumentationLink() override;
  void AjaxPictureChanged(rtl::TObject* Sender) override;

 private:
  void ConstructMenu(iw::TIWHTMLTag* AParent, TIWZQJQVertMenuItems* AItems, bool ARoot);
  void ConstructItem(iw::TIWHTMLTag* AList, TIWZQJQVertMenuItem* AItem);
  void AddInsertScripts(TIWZQJQVertMenuItems* AItems, TZQWidgetOps& AScript);
  bool OfferPicture(TIWZQJQVertMenuItems* AItems, rtl::TObject* APicture);

  TIWZQJQVertMenuItems* FItems = nullptr;
  TZQOptionSlot<TIWZQJQVertMenuOptions> FJQVertMenuOptions;
};

/// The published vertical menu.
class TIWZQJQVertMenu : public TIWZQJQCustomVertMenu {
  RTL_DECLARE_CLASS(TIWZQJQVertMenu, TIWZQJQCustomVertMenu)

 public:
  using TIWZQJQCustomVertMenu::TIWZQJQCustomVertMenu;
};

}  // namespace zq

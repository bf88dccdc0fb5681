/*
 * Renders a jQuery menu, either as a bar or as a contextual menu, from a tree of items that a form
 * defines or that is copied from a VCL main menu. GetHtmlTag writes the markup: root items go into
 * a table or a list, and submenus become sibling div blocks tied to their parent item by id.
 * WriteWidgetScript then starts the plugin on that markup with the menu options. Ids come from an
 * item's position in the tree, so the markup, the plugin metadata and later Ajax scripts agree as
 * long as they use the same unique name. The menu watches regions, actions, image lists and the
 * main menu for destruction on behalf of its items, which are not components. Much of an item is
 * created on first use, and the IfAny accessors look without creating.
 */
#include "components/basic/IWZQJQMenu.h"

#include <algorithm>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQItemImages.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// Writes a metadata object the plugin reads: no indentation, escaped,
/// member names bare.
std::string MetadataText(const ISuperObject& AJson) { return AJson->AsJSon(false, true, false); }

/// A raw (unquoted) JSON value: the text is a script literal made above.
ISuperObject RawValue(const std::string& AText) { return ISuperObject(new TSuperObject(AText, true)); }

/// The image list of an action's list (null when there is none).
vcl::TCustomImageList* ActionImages(vcl::TCustomAction* AAction) {
  // An action may stand outside any action list, so the list is tested before its images are asked
  // for.
  return AAction && AAction->GetActionList() ? AAction->GetActionList()->GetImages() : nullptr;
}

// Ends an object through its Free method instead of the smart pointer's delete. The pointer is
// released first, so the field already reads as null while the object's destructor runs, and a
// null pointer is left alone.
template <class T>
void FreeOwned(std::unique_ptr<T>& APtr) {
  if (T* p = APtr.release()) p->Free();
}

}  // namespace

// ===========================================================================
// TIWZQJQMenuOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMenuOptions, "IWZQJQMenu") { ZQ_OPTION_PUBLISH(c, ZQ_MENU_OPTIONS); }

// The base's members come first, then those of ZQ_MENU_OPTIONS. The same list feeds the publishing
// above, so an option added there is both published and registered as a member.
void TIWZQJQMenuOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_MENU_OPTIONS);
}

// Stylesheet file names, not display names: GetHtmlTag appends the chosen one to "mbmenu/". A new
// theme needs its name here as well as the file, or SetTheme refuses it.
const std::vector<std::string>& TIWZQJQMenuOptions::ThemeNames() {
  static const std::vector<std::string> names{"black.css", "blue.css"};
  return names;
}

// Accepts an empty value or an exact, case-sensitive match from ThemeNames. For "green.css" the
// loop builds "black.css, blue.css" for the message and the exception leaves before the store, so
// the previous theme stays in force.
void TIWZQJQMenuOptions::SetTheme(const std::string& AValue) {
  const std::vector<std::string>& names = ThemeNames();
  if (!AValue.empty() && std::find(names.begin(), names.end(), AValue) == names.end()) {
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    throw EIWZQJQuery("Menu theme \"" + AValue + "\" is not shipped; use one of: " + known + " (or none)");
  }
  SetStringValue(mnoTheme, AValue);
}

bool TIWZQJQMenuOptions::IconPathValue(TIWZQJSon*, const ISuperObject& AJson) {
  // Item pictures are written without their leading "/": they and the blank
  // icon resolve from the site root whatever the property holds.
  AJson->PutS("iconPath", "/");
  return true;
}

// ===========================================================================
// TIWZQJQMenuItemURL
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMenuItemURL, "IWZQJQMenu") {
  c.Prop("Url", &TIWZQJQMenuItemURL::GetUrl, &TIWZQJQMenuItemURL::SetUrl).Default("");
  c.Prop("OpenInBlankPage", &TIWZQJQMenuItemURL::GetOpenInBlankPage, &TIWZQJQMenuItemURL::SetOpenInBlankPage)
      .Default(false);
}

// A source of the same class is copied through its published properties, so a new field must be
// published to be copied. Other sources are left to the base.
void TIWZQJQMenuItemURL::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMenuItemURL*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// ===========================================================================
// TIWZQJQMenuItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMenuItem, "IWZQJQMenu") {
  using T = TIWZQJQMenuItem;
  // Derived from the item's position, so it is read-only and kept out of form files.
  c.Prop("UniqueName", [](T* o) { return o->GetUniqueName(); }).Stored(false);
  // The Stored tests in this list ask through the IfAny accessors. The plain getters create the
  // object they return, so a test through them would make it exist just by asking.
  c.Prop("SubItems", &T::GetSubItems, &T::SetSubItems)
      .Stored([](T* o) { return o->SubItemsIfAny() && o->SubItemsIfAny()->GetCount() > 0; });
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default("");
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("ItemAsTitle", &T::GetItemAsTitle, &T::SetItemAsTitle).Default(false);
  c.Prop("Separator", &T::GetSeparator, &T::SetSeparator).Default(false);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("URL", &T::GetURL, &T::SetURL).Stored([](T* o) { return o->URLIfAny() != nullptr; });
  c.Prop("Hint", &T::GetHint, &T::SetHint).Default("");
  c.Prop("OnClick", &T::GetOnClick, &T::SetOnClick).Stored([](T* o) { return o->OnClickIfAny() != nullptr; });
  c.Prop("Region", &T::GetRegion, &T::SetRegion);
  // Holds nothing: reading gives a fresh TIWZQEvent and writing drops the value.
  c.Prop("_Events_", [](T*) { return TIWZQEvent(); }, [](T*, TIWZQEvent) {}).Stored(false);
  c.Prop("Action", &T::GetAction, &T::SetAction);
  c.Prop("MenuItemName", &T::GetMenuItemName, &T::SetMenuItemName).Default("");
  c.Prop("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  c.Prop("TextAlign", &T::GetTextAlign, &T::SetTextAlign).Default(mitaInherited);
  c.Prop("Tag", &T::GetTag, &T::SetTag).Default(0);
}

TIWZQJQMenuItem::TIWZQJQMenuItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

TIWZQJQMenuItem::~TIWZQJQMenuItem() {
  // The menu keeps watching a region it showed: the watch costs nothing, and
  // the region may have gone already in a form's teardown.
  FRegion = nullptr;
  FSubItems.reset();
  FURL.reset();
  FreeOwned(FPicture);
  FreeOwned(FOnClick);
  FreeOwned(FActionLink);
}

// Goes through the published properties, so the setters' side effects apply to the copy, such as a
// separator clearing its caption.
void TIWZQJQMenuItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQMenuItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQMenuItem::GetDisplayName() const {
  return FCaption.empty() ? TZQCollectionItem::GetDisplayName() : FCaption;
}

TIWZQJQMenuItems* TIWZQJQMenuItem::GetItems() const { return dynamic_cast<TIWZQJQMenuItems*>(GetCollection()); }

// Null for an item that stands in no collection, or whose collection leads to no menu. Callers
// that can do without the menu test for this; RequireMenu is for those that cannot.
TIWZQJQCustomMenu* TIWZQJQMenuItem::GetMenu() const {
  TIWZQJQMenuItems* items = GetItems();
  return items ? items->GetMenu() : nullptr;
}

TIWZQJQCustomMenu* TIWZQJQMenuItem::RequireMenu() const {
  if (TIWZQJQCustomMenu* m = GetMenu()) return m;
  throw rtl::EInvalidCast("Invalid class typecast");
}

// Builds the id by walking up through the parents: the menu's HTML name, then the index at each
// level. In a menu named MENU1, the second child of the third root item is MENU1_2_1. Inserting,
// deleting or moving an item changes the names of those after it and of their children, so a name
// must not be kept across such a change. Without a parent or a menu the prefix is empty.
std::string TIWZQJQMenuItem::GetUniqueName() const {
  std::string prefix;
  TIWZQJQMenuItems* items = GetItems();
  if (TIWZQJQMenuItem* parent = items ? items->GetParentItem() : nullptr)
    prefix = parent->GetUniqueName();
  else if (TIWZQJQCustomMenu* menu = GetMenu())
    prefix = menu->GetHTMLName();
  return prefix + "_" + std::to_string(GetIndex());
}

// Looks at the field and not at GetSubItems, so asking does not create an empty collection. The
// renderers rely on this to decide whether an item gets a submenu block.
bool TIWZQJQMenuItem::GetHasChildren() const { return FSubItems && FSubItems->GetCount() > 0; }

bool TIWZQJQMenuItem::GetIsLast() const {
  TIWZQJQMenuItems* items = GetItems();
  return items && GetIndex() == items->GetCount() - 1;
}

// The owner of the collection tells the level: the menu owns the root collection, while a
// submenu's collection is owned by its parent item. Root elements carry other id suffixes than
// submenu anchors, so the Ajax scripts depend on this test.
bool TIWZQJQMenuItem::GetIsRoot() const {
  TIWZQJQMenuItems* items = GetItems();
  return items && dynamic_cast<TIWZQJQCustomMenu*>(items->GetOwner()) != nullptr;
}

// Created on first use with this item as owner, which is the link GetUniqueName and GetMenu follow
// upwards.
TIWZQJQMenuItems* TIWZQJQMenuItem::GetSubItems() {
  if (!FSubItems) FSubItems = std::make_unique<TIWZQJQMenuItems>(this, "SubItems");
  return FSubItems.get();
}

void TIWZQJQMenuItem::SetSubItems(TIWZQJQMenuItems* AValue) { GetSubItems()->Assign(AValue); }

// Created on first use and handed the menu's image list as it is at that moment. The picture's
// name takes the item's unique name at creation and is not renewed here if the item moves later.
TIWZQPictureEx* TIWZQJQMenuItem::GetPicture() {
  if (!FPicture) {
    FPicture.reset(rtl::Create<TIWZQPictureEx>(static_cast<rtl::TPersistent*>(this), "MenuImage" + GetUniqueName(),
                                               false, std::string()));
    if (TIWZQJQCustomMenu* menu = GetMenu()) FPicture->SetImages(menu->GetImages());
  }
  return FPicture.get();
}

// An item whose picture was not created gives an empty source, and rendering it does not create
// one.
std::string TIWZQJQMenuItem::PictureSrc() { return FPicture ? FPicture->GetSrc() : std::string(); }

// Title, separator and link exclude one another: turning the title on drops the separator flag and
// the URL. Turning it off restores neither.
void TIWZQJQMenuItem::SetItemAsTitle(bool AValue) {
  FItemAsTitle = AValue;
  if (!AValue) return;
  FSeparator = false;
  GetURL()->Clear();
}

// A separator has no text, no title role and no link, so those are cleared here. A caption must
// therefore be set after the flag is turned off, or it is lost.
void TIWZQJQMenuItem::SetSeparator(bool AValue) {
  FSeparator = AValue;
  if (!AValue) return;
  FCaption.clear();
  FItemAsTitle = false;
  GetURL()->Clear();
}

TIWZQJQMenuItemURL* TIWZQJQMenuItem::GetURL() {
  if (!FURL) FURL = std::make_unique<TIWZQJQMenuItemURL>();
  return FURL.get();
}

TIWZQFunc* TIWZQJQMenuItem::GetOnClick() {
  if (!FOnClick) FOnClick.reset(rtl::Create<TIWZQFunc>(static_cast<rtl::TPersistent*>(this), std::string("OnClick")));
  return FOnClick.get();
}

// The menu registers for the region's destruction because a collection item receives no
// notifications itself. When the region goes, the menu's Notification leads back here with null
// through RegionDestroyed.
void TIWZQJQMenuItem::SetRegion(iw::TIWCustomRegion* AValue) {
  if (AValue == FRegion) return;
  FRegion = AValue;
  if (AValue)
    if (TIWZQJQCustomMenu* menu = GetMenu()) menu->FreeNotification(AValue);
}

vcl::TBasicAction* TIWZQJQMenuItem::GetAction() const { return FActionLink ? FActionLink->GetAction() : nullptr; }

// Links the item to an action, creating the link on first use, and copies the action's values at
// once. While the action is still loading they are taken as defaults that yield to what the item
// already has; afterwards they replace it. Null frees the link, but the values copied earlier stay
// on the item.
void TIWZQJQMenuItem::SetAction(vcl::TBasicAction* AValue) {
  if (AValue) {
    if (!FActionLink) FActionLink.reset(rtl::Create<TIWZQActionLink>(static_cast<rtl::TObject*>(this)));
    FActionLink->SetAction(AValue);
    FActionLink->OnChange = rtl::TNotifyEvent(this, &TIWZQJQMenuItem::DoActionChange);
    // This registration is what makes the menu call ActionDestroyed, which clears the link before
    // the action's address goes stale.
    if (TIWZQJQCustomMenu* menu = GetMenu()) menu->FreeNotification(AValue);
    ActionChange(AValue, AValue->IsLoading());
  } else {
    FreeOwned(FActionLink);
  }
  Changed(false);
}

// Outside an Ajax response storing the flag is enough, because the next rendering writes it into
// the markup. During one, a script changes the page: a root item toggles the class on its _ROOT
// element, a submenu item on its own block, plus the isInvisible attribute on its _A anchor.
void TIWZQJQMenuItem::SetVisible(bool AValue) {
  if (AValue == FVisible) return;
  FVisible = AValue;
  TIWZQJQCustomMenu* menu = GetMenu();
  if (!menu || !menu->GeneratesAjaxResponse()) return;
  const std::string name = GetUniqueName();
  // The class line ends with the debug line break, the anchor's does not.
  std::string js = ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    // The root suffix matches the id RenderBar writes: the cell in a horizontal bar, the whole row
    // in a vertical one. Without the suffix the name would address the item's submenu block
    // instead.
    auto cell = ops.At(TZQPart::Id(name + (GetIsRoot() ? "_ROOT" : "")));
    if (AValue)
      cell.RemoveClass("mbmenu-invisible");
    else
      cell.AddClass("mbmenu-invisible");
  });
  // The anchor needs its own attribute, the same one CreateDiv writes for a hidden item. Showing
  // it removes the attribute entirely, since CreateDiv leaves it out for visible items.
  if (!GetIsRoot())
    js += TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
      auto anchor = ops.At(TZQPart::Id(name + "_A"));
      if (AValue)
        anchor.Method("removeAttr", {TZQValue::Str("isInvisible")});
      else
        anchor.Attr("isInvisible", TZQValue::Str("true"));
    });
  menu->AddJavaScriptToAjaxResponse(js, false, true);
}

// An own alignment wins over the menu's. The table is indexed by the enum, so its order must
// follow the enum's. An inherited left gives no style at all, while an explicit left on the item
// gives "text-align: left;", which can override a stylesheet.
std::string TIWZQJQMenuItem::GetTextAlignStyle() {
  static const char* const kAlign[] = {"", "left", "center", "right"};
  std::string value = kAlign[FTextAlign];
  if (FTextAlign == mitaInherited) {
    TIWZQJQCustomMenu* menu = GetMenu();
    const TIWZQJQMenuTextAlign align = menu ? menu->GetJQMenuOptions()->GetTextAlign() : mtaLeft;
    value = align == mtaCenter ? "center" : align == mtaRight ? "right" : "";
  }
  return value.empty() ? std::string() : "text-align: " + value + ";";
}

// Builds the metadata object that the submenu anchor carries in its class attribute. Members
// appear when they have something to say: disabled when set, img when the menu has images and the
// item a source, menu when there are children. With none of them the result is an empty string,
// not "{}".
std::string TIWZQJQMenuItem::GetJSonStr() {
  ISuperObject o(new TSuperObject(stObject));
  if (FDisabled) o->PutB("disabled", true);
  TIWZQJQCustomMenu* menu = GetMenu();
  if (menu && menu->HasImages()) {
    std::string src = PictureSrc();
    if (!src.empty()) {
      // The plugin puts iconPath, written as "/", in front of the picture, so "/img/a.png" must go
      // out as "img/a.png". Keeping the slash would give "//img/a.png", which a browser reads as a
      // host name.
      if (src[0] == '/') src.erase(0, 1);
      o->AsObject()->PutO("img", RawValue(rtl::JSStringLiteral(src, '\'')));
    }
  }
  if (GetHasChildren()) o->AsObject()->PutO("menu", RawValue(rtl::JSStringLiteral(GetUniqueName(), '\'')));
  if (SOIsEmptyObject(o)) return {};
  return MetadataText(o);
}

// Copies an action's properties to the item. With CheckDefaults set, a caption or hint the item
// already has is kept and the action fills the empty ones; without it the action's values win.
void TIWZQJQMenuItem::ActionChange(rtl::TObject* Sender, bool CheckDefaults) {
  TIWZQJQCustomMenu* menu = GetMenu();
  // Values still being read from the form would be mixed up with the action's. The menu's Loaded
  // repeats this step for its items through UpdateActions.
  if (menu && menu->IsLoading()) return;
  auto* action = dynamic_cast<vcl::TCustomAction*>(Sender);
  if (!action) return;
  if (!CheckDefaults || FCaption.empty()) FCaption = action->GetCaption();
  if (!CheckDefaults || !FVisible) SetVisible(action->GetVisible());
  if (!CheckDefaults || FHint.empty()) FHint = action->GetHint();
  if (!CheckDefaults || FDisabled) FDisabled = !action->GetEnabled();
  TakeActionClick(action, CheckDefaults);
  TIWZQPictureEx* picture = GetPicture();
  // The list is the whole menu's: an action without one leaves it to the
  // other items' pictures.
  vcl::TCustomImageList* list = ActionImages(action);
  // With CheckDefaults set, the action's list is taken when the menu has none and this item's
  // picture is empty, so one action cannot replace a list chosen for the whole menu.
  if (menu && list && (!CheckDefaults || (!menu->GetImages() && picture->GetEmpty()))) menu->SetImages(list);
  // A negative index means no image was chosen. With CheckDefaults set, an index or a picture the
  // item already has is kept.
  if (!CheckDefaults || (picture->GetImageIndex() < 0 && picture->GetEmpty()))
    picture->SetImageIndex(action->GetImageIndex());
}

// The action reports a change made at run time, so its values replace the item's. A sender other
// than the currently linked action is ignored.
void TIWZQJQMenuItem::DoActionChange(rtl::TObject* Sender) {
  if (Sender && Sender == GetAction()) ActionChange(Sender, false);
}

void TIWZQJQMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

int TIWZQJQMenuItem::GetControlImageIndex() { return GetPicture()->GetImageIndex(); }

// An unchanged index ends here and leaves the menu's image list untouched.
void TIWZQJQMenuItem::SetControlImageIndex(int AValue) {
  TIWZQPictureEx* picture = GetPicture();
  if (picture->GetImageIndex() == AValue) return;
  picture->SetImageIndex(AValue);
  // A negative index shows no picture; the menu keeps its list for the
  // other items.
  TIWZQJQCustomMenu* menu = GetMenu();
  vcl::TCustomImageList* list = ActionImages(dynamic_cast<vcl::TCustomAction*>(GetAction()));
  if (menu && AValue >= 0 && list) menu->SetImages(list);
}

// Answers whether the picture that changed belongs to this item, so the menu can stop looking. A
// root picture is an img element and gets a new source. A submenu picture exists as metadata in
// the anchor's class, so the whole class is rewritten with the same text CreateDiv produces.
bool TIWZQJQMenuItem::AjaxPictureChanged(rtl::TObject* ASender) {
  if (!FPicture || FPicture.get() != ASender) return false;
  TIWZQJQCustomMenu* menu = RequireMenu();
  const std::string js = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    if (GetIsRoot()) {
      std::string src = PictureSrc();
      // The image element exists even without a picture, so a removed one falls back to the blank
      // image and does not leave an empty src.
      if (src.empty()) src = TIWZQJQCustomMenu::BlankImageURL();
      ops.At(TZQPart::Id(GetUniqueName() + "_IMG")).Attr("src", TZQValue::Str(src));
    } else {
      ops.At(TZQPart::Id(GetUniqueName() + "_A")).Attr("class", TZQValue::Str(GetJSonStr()));
    }
  });
  menu->AddJavaScriptToAjaxResponse(js, true, true);
  return true;
}


// ===========================================================================
// TIWZQJQMenuItems
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMenuItems, "IWZQJQMenu") {}

TIWZQJQMenuItems::TIWZQJQMenuItems(rtl::TPersistent* AOwner, const std::string& APropName)
    : TZQCollection(TIWZQJQMenuItem::StaticClass()), FOwner(AOwner), FPropName(APropName) {}

// Climbs from the owner until a menu turns up. For a nested collection the path is owning item,
// that item's collection, its owner, and so on to the menu. It ends with null when the chain
// breaks off first.
TIWZQJQCustomMenu* TIWZQJQMenuItems::GetMenu() const {
  for (rtl::TPersistent* o = FOwner; o;) {
    if (auto* m = dynamic_cast<TIWZQJQCustomMenu*>(o)) return m;
    auto* item = dynamic_cast<rtl::TCollectionItem*>(o);
    o = item ? static_cast<rtl::TPersistent*>(item->GetCollection()) : o->GetOwner();
  }
  return nullptr;
}

// Searches depth first: an item is tested before its submenu, and a submenu before the next
// sibling. With duplicate names the first in that order wins. A null collection means this one,
// and no match gives null.
TIWZQJQMenuItem* TIWZQJQMenuItems::FindByMenuItemName(const std::string& AName, TIWZQJQMenuItems* ACollection) {
  TIWZQJQMenuItems* items = ACollection ? ACollection : this;
  for (int i = 0; i < items->GetCount(); ++i) {
    TIWZQJQMenuItem* item = items->GetItem(i);
    if (item->GetMenuItemName() == AName) return item;
    if (TIWZQJQMenuItems* sub = item->SubItemsIfAny())
      if (TIWZQJQMenuItem* found = FindByMenuItemName(AName, sub)) return found;
  }
  return nullptr;
}

// Called from the menu's Notification. The null test matters because items without an action also
// return null and would otherwise match.
void TIWZQJQMenuItems::ActionDestroyed(vcl::TBasicAction* AAction) {
  ForEachItem([AAction](TIWZQJQMenuItem* item) {
    if (AAction && item->GetAction() == AAction) item->SetAction(nullptr);
  });
}

// Compares addresses as components, since the notification hands over no more than that. Clearing
// goes through SetRegion, which registers nothing for null.
void TIWZQJQMenuItems::RegionDestroyed(rtl::TComponent* ARegion) {
  ForEachItem([ARegion](TIWZQJQMenuItem* item) {
    if (ARegion && static_cast<rtl::TComponent*>(item->GetRegion()) == ARegion) item->SetRegion(nullptr);
  });
}

// Passes CheckDefaults as true, so captions, hints and images read from the form are not
// overwritten by the actions.
void TIWZQJQMenuItems::UpdateActions() {
  ForEachItem([](TIWZQJQMenuItem* item) {
    if (vcl::TBasicAction* a = item->GetAction()) item->ActionChange(a, true);
  });
}


// ===========================================================================
// TIWZQJQCustomMenu
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomMenu, "IWZQJQMenu") {}

RTL_DEFINE_CLASS(TIWZQJQMenu, "IWZQJQMenu") {
  using T = TIWZQJQMenu;
  c.Prop("JQMenuOptions", &T::GetJQMenuOptions, &T::SetJQMenuOptions);
  c.Prop("MenuItems", &T::GetMenuItems, &T::SetMenuItems);
  c.Prop("MenuType", &T::GetMenuType, &T::SetMenuType).Default(jqmtDefault);
  c.Prop("MenuOrientation", &T::GetMenuOrientation, &T::SetMenuOrientation).Default(jqmoHorizontal);
  // Written to the form file even when it holds its initial value, unlike the properties with a
  // Default.
  c.Prop("MenuItemHeight", &T::GetMenuItemHeight, &T::SetMenuItemHeight).Stored(true);
  c.Prop("RootTableCss", &T::GetRootTableCss, &T::SetRootTableCss).Default("");
  c.Prop("RoundCorner", &T::GetRoundCorner, &T::SetRoundCorner).Default(true);
  c.Prop("MainMenu", &T::GetMainMenu, &T::SetMainMenu);
  c.Prop("Images", &T::GetImages, &T::SetImages);
  c.Prop("PluginVersion", [](T* o) { return o->GetPluginVersion(); }).Stored(false);
}

TIWZQJQCustomMenu::TIWZQJQCustomMenu(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 300, 25);
  SetClip(false);
}

// The items go before the options because they point back to the menu as their owner.
TIWZQJQCustomMenu::~TIWZQJQCustomMenu() {
  FMenuItems.reset();
  FJQMenuOptions.Free();
}

// Created on first use with the menu as owner, the end point of the upward walk in GetMenu. Code
// that must not create it, such as Notification, tests the field instead.
TIWZQJQMenuItems* TIWZQJQCustomMenu::GetMenuItems() {
  if (!FMenuItems) FMenuItems = std::make_unique<TIWZQJQMenuItems>(this, "MenuItems");
  return FMenuItems.get();
}

// The old main menu's notification is withdrawn before the switch, and the new one's is requested
// so that Notification can clear the pointer. The new menu's image list is taken over as well.
// Setting null leaves the items and images as they were.
void TIWZQJQCustomMenu::SetMainMenu(vcl::TMainMenu* AValue) {
  if (AValue == FMainMenu) return;
  if (FMainMenu) FMainMenu->RemoveFreeNotification(this);
  FMainMenu = AValue;
  if (!AValue) return;
  AValue->FreeNotification(this);
  if (AValue->GetImages() != FImages) SetImages(AValue->GetImages());
}

void TIWZQJQCustomMenu::SetImages(vcl::TCustomImageList* AValue) {
  SetItemImages(this, FImages, AValue, FMenuItems.get());
}

// The id of the inner div that RenderBar writes, kept apart from the control's own HTML name.
std::string TIWZQJQCustomMenu::GetJQHTMLName() { return GetHTMLName() + "_JQ"; }

std::string TIWZQJQCustomMenu::GetDocumentationLink() { return "http://pupunzi.open-lab.com/mb-jquery-components/jquery-mb-menu/"; }

void TIWZQJQCustomMenu::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // The hover and metadata helpers come before the menu plugin, which depends on them.
  AList->Add("MbMenu/jquery.hoverIntent.js");
  AList->Add("MbMenu/jquery.metadata.js");
  AList->Add(ZQJavascriptDebug() ? "MbMenu/mbMenu.js" : "MbMenu/mbMenu.min.js");
}

std::string TIWZQJQCustomMenu::BlankImageURL() { return ZQGetLink(ZQCssUrlBase, "blank.gif", false, false, true, true); }

// Copies a VCL menu level by level. A null AParent marks the top level, whose items go to the
// menu's own collection; deeper ones go to the parent's subitems. The item is added before its
// children are visited because they need it as parent.
void TIWZQJQCustomMenu::LinkMainMenuItems(vcl::TMenuItem* AVclParent, TIWZQJQMenuItem* AParent) {
  if (!AVclParent) return;
  for (int i = 0; i < AVclParent->GetCount(); ++i) {
    vcl::TMenuItem* vclItem = AVclParent->GetItems(i);
    TIWZQJQMenuItem* item = AParent ? AParent->GetSubItems()->Add() : GetMenuItems()->Add();
    SetJQMenuItemProps(vclItem, item);
    if (vclItem->GetCount() > 0) LinkMainMenuItems(vclItem, item);
  }
}

// Order matters here. The caption comes before the separator flag: for "-" SetSeparator then
// clears it, so no dash is shown. SetAction can overwrite the caption and the disabled state with
// the action's, whereas visibility, hint and image index are set after it and so come from the VCL
// item.
void TIWZQJQCustomMenu::SetJQMenuItemProps(vcl::TMenuItem* AVclItem, TIWZQJQMenuItem* AItem) {
  AItem->SetMenuItemName(AVclItem->GetName());
  AItem->SetCaption(AVclItem->GetCaption());
  AItem->SetDisabled(!AVclItem->GetEnabled());
  AItem->SetSeparator(AVclItem->GetCaption() == "-");
  AItem->GetOnClick()->SetOnSimpleEvent(AVclItem->GetOnClick());
  AItem->SetAction(AVclItem->GetAction());
  AItem->SetVisible(AVclItem->GetVisible());
  AItem->SetHint(AVclItem->GetHint());
  TIWZQPictureEx* picture = AItem->GetPicture();
  picture->SetImageIndex(AVclItem->GetImageIndex());
  if (IsDesigning() && FImages && FImages != picture->GetImages()) picture->SetImages(FImages);
  AItem->SetTag(AVclItem->GetTag());
}

// A script wins over the URL, and an item with neither gives an empty text, so no onclick is
// written. The URL "help.html" becomes window.location.href = 'help.html'; or, for a new page,
// window.open('help.html','_blank'); with the address written as an escaped literal.
std::string TIWZQJQCustomMenu::RootClickScript(TIWZQJQMenuItem* AItem) {
  if (TIWZQFunc* f = AItem->OnClickIfAny(); f && f->GetHasScript()) return f->ScriptToHTML();
  TIWZQJQMenuItemURL* url = AItem->URLIfAny();
  if (!url || url->GetUrl().empty()) return {};
  // A new page is "_blank": any other name opens (and reuses) a named window.
  if (url->GetOpenInBlankPage()) return TZQScriptWriter("window.open(").Str(url->GetUrl(), '\'').Code(",'_blank');").Take();
  return TZQScriptWriter("window.location.href = ").Str(url->GetUrl(), '\'').Code(";").Take();
}

// In a bar the menu member is present for leaves too, with the word "empty" in place of a block
// id. A contextual entry names its block under cMenu and leaves the member out when there are no
// children.
std::string TIWZQJQCustomMenu::CellMetadata(TIWZQJQMenuItem* AItem, bool AContextual) {
  ISuperObject o(new TSuperObject(stObject));
  if (AContextual) {
    if (AItem->GetHasChildren()) o->AsObject()->PutO("cMenu", RawValue(rtl::JSStringLiteral(AItem->GetUniqueName(), '\'')));
  } else {
    o->AsObject()->PutO("menu", RawValue(rtl::JSStringLiteral(AItem->GetHasChildren() ? AItem->GetUniqueName() : "empty", '\'')));
    if (AItem->GetDisabled()) o->PutB("disabled", true);
  }
  return MetadataText(o);
}

// Writes nothing when the menu has no images. Otherwise an item without a picture gets the blank
// image, so that the captions line up and AjaxPictureChanged finds an _IMG element to change
// later.
void TIWZQJQCustomMenu::AddRootImage(iw::TIWHTMLTag* ACell, TIWZQJQMenuItem* AItem) {
  if (!HasImages()) return;
  std::string src = AItem->PictureSrc();
  iw::TIWHTMLTag* img = ACell->AddTag("img");
  img->AddStringParam("id", AItem->GetUniqueName() + "_IMG");
  img->AddStringParam("src", src.empty() ? BlankImageURL() : src);
  img->AddStringParam("style", "vertical-align: middle; padding-right: 5px;");
  // The item's caption beside it says what it is.
  img->AddStringParam("alt", "");
}

// Writes the root items as a table, one row of cells when horizontal and one row per item
// otherwise, followed by the submenu blocks. Without a theme the horizontal bar takes its look
// from jQuery UI classes; the vertical one uses them in either case.
void TIWZQJQCustomMenu::RenderBar(iw::TIWHTMLTag* AWrapper, iw::TIWCompContext& AContext) {
  TIWZQJQMenuItems* items = GetMenuItems();
  TIWZQJQMenuOptions* o = GetJQMenuOptions();
  const bool noTheme = o->GetTheme().empty();
  iw::TIWHTMLTag* bar = AWrapper->AddTag("div");
  bar->AddStringParam("id", GetJQHTMLName());
  iw::TIWHTMLTag* table = bar->AddTag("table");
  table->AddStringParam("cellspacing", "0");
  table->AddStringParam("cellpadding", "0");
  table->AddStringParam("border", "0");
  table->AddStringParam("width", "100%");
  if (FMenuOrientation == jqmoHorizontal) {
    std::string cls = "rootVoices";
    if (FRoundCorner) {
      cls += " mbmenu-root-table";
      if (noTheme) cls += " ui-widget ui-corner-top ui-corner-bottom";
    }
    if (noTheme) ZQAddCssClass("ui-state-default", cls);
    table->AddStringParam("class", cls);
    RenderStyleToTag(table);
    iw::TIWHTMLTag* row = table->AddTag("tr");
    // A horizontal bar is as high as the control, while the vertical branch gives each row
    // MenuItemHeight.
    row->AddStringParam("style", "height:" + std::to_string(GetHeight()) + "px");
    for (int i = 0; i < items->GetCount(); ++i) {
      TIWZQJQMenuItem* item = items->GetItem(i);
      iw::TIWHTMLTag* cell = row->AddTag("td");
      cell->AddStringParam("id", item->GetUniqueName() + "_ROOT");
      cell->AddStringParam("menu", item->GetHasChildren() ? item->GetUniqueName() : "empty");
      if (item->GetDisabled()) cell->AddStringParam("isdisable", "true");
      if (std::string click = RootClickScript(item); !click.empty()) cell->AddStringParam("onclick", click);
      std::string cellCls = "rootVoice";
      if (FRoundCorner) cellCls += " mbmenu-corner";
      if (noTheme) cellCls += " ui-corner-top";
      if (!item->GetVisible()) cellCls += " mbmenu-invisible ";
      cell->AddStringParam("class", cellCls + CellMetadata(item, false));
      if (!item->GetHint().empty()) cell->AddStringParam("title", item->GetHint());
      if (std::string align = item->GetTextAlignStyle(); !align.empty()) cell->AddStringParam("style", align);
      AddRootImage(cell, item);
      cell->AddText(item->GetCaption());
    }
    // An empty last cell claims the remaining width, which keeps the item cells narrow. When
    // stretching is on it is left out and the items share the width.
    if (!o->GetHorizStretchMenuItems()) row->AddTag("td")->AddStringParam("style", "width:100%");
  } else {
    table->AddStringParam("class", "rootVoices vertical ui-widget");
    for (int i = 0; i < items->GetCount(); ++i) {
      TIWZQJQMenuItem* item = items->GetItem(i);
      iw::TIWHTMLTag* row = table->AddTag("tr");
      row->AddStringParam("style", "height:" + std::to_string(FMenuItemHeight) + "px");
      row->AddStringParam("id", item->GetUniqueName() + "_ROOT");
      if (!item->GetVisible()) row->AddStringParam("class", "mbmenu-invisible");
      iw::TIWHTMLTag* cell = row->AddTag("td");
      std::string style = "padding-top:4px;padding-bottom:4px;" + item->GetTextAlignStyle();
      // Adjoining cells would otherwise draw two borders between them, so rows after the first
      // drop their top one. The text align style may be empty or not, hence the semicolon helper
      // before appending.
      if (i > 0) style = ZQInsertSemiColon(style) + "border-top: 0px;";
      cell->AddStringParam("style", style);
      cell->AddStringParam("menu", item->GetHasChildren() ? item->GetUniqueName() : "empty");
      if (item->GetDisabled()) cell->AddStringParam("isdisable", "true");
      if (std::string click = RootClickScript(item); !click.empty()) cell->AddStringParam("onclick", click);
      if (!item->GetHint().empty()) cell->AddStringParam("title", item->GetHint());
      std::string cellCls = "rootVoice ui-state-default ";
      // The corners follow the position, not the loop, so a menu with a single item gets both the
      // top and the bottom classes.
      if (FRoundCorner && item->GetIsFirst()) cellCls += "ui-corner-top ";
      if (FRoundCorner && item->GetIsLast()) cellCls += "ui-corner-bottom ";
      cell->AddStringParam("class", cellCls + CellMetadata(item, false));
      AddRootImage(cell, item);
      cell->AddText(item->GetCaption());
    }
  }
  // The blocks stand beside the bar, not inside its cells. The menu attribute of a cell names the
  // block, so items without children need none.
  iw::TIWHTMLTag* blocks = AWrapper->AddTag("div");
  for (int i = 0; i < items->GetCount(); ++i)
    if (items->GetItem(i)->GetHasChildren()) CreateDiv(items->GetItem(i), blocks, AContext);
}

// Writes the root items as plain links in a div, with a cMenu attribute pointing to the block each
// one opens. The blocks themselves come from CreateDiv, exactly as for a bar.
void TIWZQJQCustomMenu::RenderContextual(iw::TIWHTMLTag* AWrapper, iw::TIWCompContext& AContext) {
  TIWZQJQMenuItems* items = GetMenuItems();
  const bool vertical = FMenuOrientation == jqmoVertical;
  iw::TIWHTMLTag* div = AWrapper->AddTag("div");
  div->AddStringParam("class", "ui-widget");
  // A nameless wrapper writes no attributes: the height goes on the list.
  if (vertical) div->AddStringParam("style", "height:" + std::to_string(GetHeight()) + "px;");
  for (int i = 0; i < items->GetCount(); ++i) {
    TIWZQJQMenuItem* item = items->GetItem(i);
    iw::TIWHTMLTag* a = div->AddTag("a");
    a->AddStringParam("style", vertical ? "display: block; height: " + std::to_string(FMenuItemHeight) + "px;"
                                        : std::string("padding: 0px 4px;"));
    if (item->GetHasChildren()) a->AddStringParam("cMenu", item->GetUniqueName());
    a->AddStringParam("class", CellMetadata(item, true));
    if (!item->GetHint().empty()) a->AddStringParam("title", item->GetHint());
    // As in a bar, a script takes precedence over the URL, but here the URL is a real href with
    // its target and needs no generated script.
    if (TIWZQFunc* f = item->OnClickIfAny(); f && f->GetHasScript()) {
      a->AddStringParam("onclick", f->ScriptToHTML());
    } else if (TIWZQJQMenuItemURL* url = item->URLIfAny(); url && !url->GetUrl().empty()) {
      a->AddStringParam("href", url->GetUrl());
      if (url->GetOpenInBlankPage()) a->AddStringParam("target", "_blank");
    }
    a->AddText(item->GetCaption());
    if (vertical) div->AddTag("br");
  }
  iw::TIWHTMLTag* blocks = AWrapper->AddTag("div");
  for (int i = 0; i < items->GetCount(); ++i)
    if (items->GetItem(i)->GetHasChildren()) CreateDiv(items->GetItem(i), blocks, AContext);
}

// Writes one submenu as a block whose id is the item's unique name, then recurses for children
// that have submenus. The blocks end up flat in AContainer, linked by id instead of nesting. Only
// items with children may be passed, as GetSubItems would otherwise create an empty collection and
// the block would be empty.
void TIWZQJQCustomMenu::CreateDiv(TIWZQJQMenuItem* AItem, iw::TIWHTMLTag* AContainer, iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr block = iw::TIWHTMLTag::CreateTag("div");
  block->AddStringParam("id", AItem->GetUniqueName());
  block->AddStringParam("class", "mbmenu");
  TIWZQJQMenuItems* subs = AItem->GetSubItems();
  for (int i = 0; i < subs->GetCount(); ++i) {
    TIWZQJQMenuItem* sub = subs->GetItem(i);
    iw::TIWHTMLTag* a = block->AddTag("a");
    a->AddStringParam("id", sub->GetUniqueName() + "_A");
    iw::TIWCustomRegion* region = sub->GetRegion();
    // The first match decides the role: separator, then title, then region. The content below
    // follows the same precedence, so a region assigned to a separator or a title is not rendered.
    if (sub->GetSeparator())
      a->AddStringParam("rel", "separator");
    else if (sub->GetItemAsTitle())
      a->AddStringParam("rel", "title");
    else if (region)
      a->AddStringParam("rel", "text");
    // The script goes into an action attribute for the plugin to run, not into onclick as it does
    // for root items.
    if (TIWZQFunc* f = sub->OnClickIfAny(); f && f->GetHasScript()) {
      a->AddStringParam("action", f->ScriptToHTML());
    } else if (TIWZQJQMenuItemURL* url = sub->URLIfAny(); url && !url->GetUrl().empty()) {
      a->AddStringParam("href", url->GetUrl());
      if (url->GetOpenInBlankPage()) a->AddStringParam("target", "_blank");
    }
    if (sub->GetDisabled()) a->AddStringParam("disabled", "true");
    if (!sub->GetVisible()) a->AddStringParam("isInvisible", "true");
    if (!sub->GetHint().empty()) a->AddStringParam("title", sub->GetHint());
    if (sub->GetHasChildren()) a->AddStringParam("menu", sub->GetUniqueName());
    // The class attribute carries the metadata and no class names. AjaxPictureChanged replaces it
    // as a whole, so a class added here would be lost at the first picture change.
    a->AddStringParam("class", sub->GetJSonStr());
    if (std::string align = sub->GetTextAlignStyle(); !align.empty()) a->AddStringParam("tdstyle", align);
    if (sub->GetSeparator()) {
      // nothing inside
    } else if (region && !sub->GetItemAsTitle()) {
      // The region renders as a control of the page (its element, its
      // client object, its children's scripts), in the flow of the submenu.
      iw::TIWCompContext ctx(region, AContext.GetContainerContext(), AContext.GetPageContext());
      // The context needs the region's own name before its scripts and markup are rendered, so
      // that both refer to the same element.
      ctx.SetHTMLName(region->get_HTMLName());
      region->RenderScripts(ctx);
      if (iw::TIWHTMLTagPtr html = region->RenderMarkupLanguageTag(ctx)) {
        // Appended at the end because in CSS the later declaration wins: the region's own position
        // and offsets give way to the flow of the submenu.
        html->AddStringParam("style", html->GetParam("style") + "position:relative;left:0px;top:0px;");
        a->AddTag(std::move(html));
      }
    } else {
      a->AddText(sub->GetCaption());
    }
    // The child's block is finished and added before this one, so MENU1_0_1 stands ahead of
    // MENU1_0 in the container. The order is harmless because blocks are found by id.
    if (sub->GetHasChildren()) CreateDiv(sub, AContainer, AContext);
  }
  // Ownership passes to the container here, so the block must not be used afterwards.
  AContainer->AddTag(std::move(block));
}

// A main menu with entries replaces the items at each rendering, so changes made directly to the
// items are lost then. An empty main menu leaves the form's own items in place. With no items at
// all the result is a bare wrapper without stylesheets.
iw::TIWHTMLTagPtr TIWZQJQCustomMenu::GetHtmlTag(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (FMainMenu && FMainMenu->GetItems()->GetCount() > 0) {
    GetMenuItems()->Clear();
    LinkMainMenuItems(FMainMenu->GetItems(), nullptr);
  }
  if (GetMenuItems()->GetCount() == 0) return result;
  const std::string theme = GetJQMenuOptions()->GetTheme();
  // The default sheet is linked before the theme, so that rules of equal weight in the theme
  // override it.
  ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, "menu_default.css", IsDesigning(), true, true, true));
  if (!theme.empty())
    ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, "mbmenu/" + theme, IsDesigning(), true, true, true));
  if (FMenuType == jqmtContextual)
    RenderContextual(result.get(), AContext);
  else
    RenderBar(result.get(), AContext);
  return result;
}

// A change list means a partial update, for which nothing is written: the plugin is built once per
// full rendering. Visibility and pictures send their own scripts in Ajax responses.
void TIWZQJQCustomMenu::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  ISuperObject options = GetJQMenuOptions()->GetJSon();
  // With no options set there may be no object to write to, yet the blank icon has to reach the
  // plugin.
  if (!options) options = ISuperObject(new TSuperObject(stObject));
  std::string blank = BlankImageURL();
  // The plugin prefixes iconPath, so the leading slash is dropped as for item pictures:
  // "/files/blank.gif" goes out as "files/blank.gif".
  if (!blank.empty() && blank[0] == '/') blank.erase(0, 1);
  options->PutS("blankIcon", blank);
  TZQWidgetOps ops(AScript);
  const TZQValue literal = TZQValue::Code(JSonLiteral(options));
  // A contextual menu is bound to the document, where its cMenu attributes are looked up, while a
  // bar is built on its own element.
  if (FMenuType == jqmtContextual)
    ops.At(TZQPart::Of("document")).Method("buildContextualMenu", {literal});
  else
    ops.At(TZQPart::Element(this)).Method("buildMenu", {literal});
}

std::string TIWZQJQCustomMenu::GetRenderScript() {
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

// A picture belongs to one item, so once an item has claimed the sender the flag turns the
// remaining visits into no-ops. Without items there is nothing to look for.
void TIWZQJQCustomMenu::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  if (!FMenuItems) return;
  bool done = false;
  FMenuItems->ForEachItem([&done, Sender](TIWZQJQMenuItem* item) {
    if (!done) done = item->AjaxPictureChanged(Sender);
  });
}

// The base must come first: it ends the loading state, and until then ActionChange returns without
// copying anything.
void TIWZQJQCustomMenu::Loaded() {
  TIWZQJQContainer::Loaded();
  if (FMenuItems) FMenuItems->UpdateActions();
}

// Clears whatever refers to the component being removed: the main menu, the image list in the menu
// and its items, and the regions and actions of the items. The component may serve in more than
// one role, so the checks do not exclude each other.
void TIWZQJQCustomMenu::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // References are cleared even while the menu itself goes: in a form's
  // teardown a region, an action or a list may go first, and an item must
  // not keep its address.
  if (AOperation != rtl::opRemove || !AComponent) return;
  if (AComponent == FMainMenu) FMainMenu = nullptr;
  ItemImagesFreed(AComponent, FImages, FMenuItems.get());
  if (!FMenuItems) return;
  FMenuItems->RegionDestroyed(AComponent);
  if (auto* action = dynamic_cast<vcl::TBasicAction*>(AComponent)) FMenuItems->ActionDestroyed(action);
}

}  // namespace zq

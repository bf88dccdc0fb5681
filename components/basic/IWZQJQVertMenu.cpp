/*
 * Builds a vertical menu from a tree of entries and runs the navgoco jQuery plugin on it. Each
 * list of entries knows its owner, either the menu or a parent entry, and the ids of the page
 * elements follow from that chain, so render code and later scripts address the same elements. A
 * render turns the tree into nested lists, then starts the plugin with the options as JSON and
 * loads the pictures known only by address. During a callback the entries' setters store the new
 * value and queue a small jQuery script that brings the page to the state a fresh render would
 * give. Expanding, selecting and clicking entries from the server work through scripts in the same
 * way.
 */
#include "components/basic/IWZQJQVertMenu.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include <string_view>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQVertMenuOptionsCookie, "IWZQJQVertMenu") { ZQ_OPTION_PUBLISH(c, ZQ_VERTMENU_COOKIE_OPTIONS); }

void TIWZQJQVertMenuOptionsCookie::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VERTMENU_COOKIE_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQVertMenuOptionsSlide, "IWZQJQVertMenu") { ZQ_OPTION_PUBLISH(c, ZQ_VERTMENU_SLIDE_OPTIONS); }

void TIWZQJQVertMenuOptionsSlide::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VERTMENU_SLIDE_OPTIONS);
}

RTL_DEFINE_CLASS(TIWZQJQVertMenuOptions, "IWZQJQVertMenu") { ZQ_OPTION_PUBLISH(c, ZQ_VERTMENU_OPTIONS); }

TIWZQJQVertMenuOptions::TIWZQJQVertMenuOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {
  // The plugin calls the handler with the clicked anchor as `this`.
  GetOnClick()->GetInternalBrowserParams()->AddParam("itemId", "$(this).attr(\"id\")");
}

void TIWZQJQVertMenuOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_VERTMENU_OPTIONS);
}

// Turning the theme on supplies an open class only when none is set, so a class chosen earlier
// survives. Turning it off leaves the open class as it is.
void TIWZQJQVertMenuOptions::SetUIThemeroller(bool AValue) {
  SetBooleanValue(vmoUIThemeroller, AValue);
  if (AValue && GetOpenClass().empty()) SetOpenClass("ui-state-active");
}

// ===========================================================================
// TIWZQJQVertMenuItemPictureOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQVertMenuItemPictureOptions, "IWZQJQVertMenu") {
  using T = TIWZQJQVertMenuItemPictureOptions;
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(std::string());
  // The test asks PictureIfAny and not GetPicture, because GetPicture would create the object and
  // every entry would then count as having a picture.
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* o) { return o->PictureIfAny() != nullptr; });
  c.Prop("PictureCss", &T::GetPictureCss, &T::SetPictureCss).Default(std::string());
}

TIWZQJQVertMenuItemPictureOptions::TIWZQJQVertMenuItemPictureOptions(TIWZQJQVertMenuItem* AOwner) : FOwner(AOwner) {}

TIWZQJQVertMenuItemPictureOptions::~TIWZQJQVertMenuItemPictureOptions() { FPicture.reset(); }

rtl::TPersistent* TIWZQJQVertMenuItemPictureOptions::GetOwner() const { return FOwner; }

// Throws for options without an entry, unlike SetIcon and GetPicture, which accept a null owner.
TIWZQJQVertMenuItem* TIWZQJQVertMenuItemPictureOptions::Item() const {
  if (!FOwner) throw rtl::EInvalidCast("Invalid class typecast");
  return FOwner;
}

void TIWZQJQVertMenuItemPictureOptions::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQVertMenuItemPictureOptions*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// An unchanged name ends here and sends nothing. Otherwise the name is stored before the entry is
// told, since the entry builds its script from the current icon; the null argument means that the
// icon changed and not a picture object.
void TIWZQJQVertMenuItemPictureOptions::SetIcon(const std::string& AValue) {
  if (AValue == FIcon) return;
  FIcon = AValue;
  if (FOwner) FOwner->AjaxPictureChanged(nullptr);
}

// Creates the picture on the first call. Code that only wants to know whether there is one must
// use PictureIfAny.
TIWZQPicture* TIWZQJQVertMenuItemPictureOptions::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TIWZQPicture>(FOwner, FOwner ? FOwner->GetPictureID() : std::string());
  return FPicture.get();
}

void TIWZQJQVertMenuItemPictureOptions::SetPicture(TIWZQPicture* AValue) { GetPicture()->Assign(AValue); }

// The icon is cleared through its setter, so an entry that had one is also redrawn. A picture
// object is reset but stays allocated, so pointers to it remain valid.
void TIWZQJQVertMenuItemPictureOptions::ResetProps() {
  SetIcon("");
  if (FPicture) FPicture->ResetProps();
}

// ===========================================================================
// TIWZQJQVertMenuItem
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQVertMenuItem, "IWZQJQVertMenu") {
  using T = TIWZQJQVertMenuItem;
  // Read-only and not stored, because the name is worked out from the entry's position each time
  // it is asked for.
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  c.Prop("SubItems", &T::GetSubItems, &T::SetSubItems).Stored(&T::HasSubItems);
  c.Prop("Tag", [](T* i) { return static_cast<std::int64_t>(i->GetTag()); },
         [](T* i, std::int64_t v) { i->SetTag(static_cast<std::intptr_t>(v)); })
      .Default(std::int64_t{0});
  c.Prop("Css", &T::GetCss, &T::SetCss).Default(std::string());
  c.Prop("Picture", &T::GetPicture, &T::SetPicture).Stored([](T* i) { return i->PictureIfAny() != nullptr; });
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
  c.Prop("Visible", &T::GetVisible, &T::SetVisible).Default(true);
}

TIWZQJQVertMenuItem::TIWZQJQVertMenuItem(rtl::TCollection* ACollection) : TZQIndexedCollectionItem(ACollection) {}

// The sub-entries go first, while this entry, their owner, still has its other members.
TIWZQJQVertMenuItem::~TIWZQJQVertMenuItem() {
  if (FSubItems) FSubItems->Free();
  FSubItems = nullptr;
  FPicture.reset();
}

void TIWZQJQVertMenuItem::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQVertMenuItem*>(Source)) {
    ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  TZQIndexedCollectionItem::Assign(Source);
}

std::string TIWZQJQVertMenuItem::GetDisplayName() const {
  return FCaption.empty() ? TZQIndexedCollectionItem::GetDisplayName() : FCaption;
}

// Null when the entry stands in no collection or in one of another class; GetMenu and
// GetUniqueName both allow for that.
TIWZQJQVertMenuItems* TIWZQJQVertMenuItem::GetItems() const {
  return dynamic_cast<TIWZQJQVertMenuItems*>(GetCollection());
}

TIWZQJQCustomVertMenu* TIWZQJQVertMenuItem::GetMenu() const {
  TIWZQJQVertMenuItems* items = GetItems();
  return items ? items->GetMenu() : nullptr;
}

// Climbs through the parents to the menu's HTML name and appends one index per level. With a menu
// named MENU1, the third root entry is "MENU1_2" and its second sub-entry "MENU1_2_1". The name is
// the id of the entry's anchor, so it changes when entries are inserted, moved or deleted, while a
// page already rendered keeps the old ids until the next render.
std::string TIWZQJQVertMenuItem::GetUniqueName() const {
  std::string stem;
  if (TIWZQJQVertMenuItems* items = GetItems()) {
    if (TIWZQJQVertMenuItem* parent = items->GetParentItem())
      stem = parent->GetUniqueName();
    else if (TIWZQJQCustomVertMenu* menu = items->GetMenu())
      stem = menu->GetHTMLName();
  }
  return stem + "_" + std::to_string(GetIndex());
}

// Creates the sub-collection on the first call, with this entry as owner, which is what
// GetParentItem and GetMenu climb by. For a mere test use HasSubItems or SubItemsIfAny, which
// create nothing.
TIWZQJQVertMenuItems* TIWZQJQVertMenuItem::GetSubItems() {
  if (!FSubItems) FSubItems = rtl::Create<TIWZQJQVertMenuItems>(static_cast<rtl::TPersistent*>(this));
  return FSubItems;
}

void TIWZQJQVertMenuItem::SetSubItems(TIWZQJQVertMenuItems* AValue) { GetSubItems()->Assign(AValue); }

// A collection that exists but is empty counts as no sub-entries, so it is neither stored nor
// rendered as an empty list.
bool TIWZQJQVertMenuItem::HasSubItems() const { return FSubItems && FSubItems->GetCount() > 0; }

TIWZQJQVertMenuItemPictureOptions* TIWZQJQVertMenuItem::GetPicture() {
  if (!FPicture) FPicture = std::make_unique<TIWZQJQVertMenuItemPictureOptions>(this);
  return FPicture.get();
}

// Queues the script only when the entry belongs to a menu that is generating a callback response.
// In the other cases the script is dropped, and the stored value reaches the page with the next
// render.
void TIWZQJQVertMenuItem::SendChange(const std::string& AScript) {
  TIWZQJQCustomVertMenu* menu = GetMenu();
  if (menu && menu->GetGenerateAjaxResponse(nullptr)) menu->AddJavaScriptToResponse(AScript, true, true);
}

void TIWZQJQVertMenuItem::SetCaption(const std::string& AValue) {
  if (AValue == FCaption) return;
  // Stored before the script is built, because the lambda reads FCaption.
  FCaption = AValue;
  // As text, as the render writes it: a caption never becomes markup.
  SendChange(TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(GetTitleID())).Method("text", {TZQValue::Str(FCaption)}); }));
}

// The disabled class belongs to the li, the anchor's parent, just as ConstructItem writes it. The
// menu is tested here as well as in SendChange, because the script needs the menu's options.
void TIWZQJQVertMenuItem::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  TIWZQJQCustomVertMenu* menu = GetMenu();
  if (!menu || !menu->GetGenerateAjaxResponse(nullptr)) return;
  std::string script = "var $anchor = " + TZQPart::Id(GetUniqueName()).Code() + ";" + "$anchor.parent()." +
                       (AValue ? "addClass" : "removeClass") + "(\"ui-state-disabled\");";
  // A disabled entry also loses its visited mark, which sits on the anchor itself. Enabling it
  // again does not bring the mark back.
  if (AValue) script += "$anchor.removeClass(" + ZQJsEscape(menu->GetJQVertMenuOptions()->GetVisitedCss()) + ");";
  SendChange(script);
}

void TIWZQJQVertMenuItem::SetVisible(bool AValue) {
  if (AValue == FVisible) return;
  FVisible = AValue;
  // The entry's li, as the render hides it: its sub-list goes with it.
  SendChange(TZQPart::Id(GetUniqueName()).Code() + ".parent()." + (AValue ? "show" : "hide") + "();");
}

// True for an icon name or a picture with an address. A picture object without an address does not
// count, so merely having called GetPicture does not make an image.
bool TIWZQJQVertMenuItem::GetHasImage() const {
  if (!FPicture) return false;
  if (!FPicture->GetIcon().empty()) return true;
  TIWZQPicture* p = FPicture->PictureIfAny();
  return p && !p->GetSrc().empty();
}

// Three cases in order: a picture with content gives its own size; one with only an address gives
// 0 by 0 and sets AUnknown; an icon gives 16 by 16. With none of them the size is 0 by 0 and
// AUnknown stays false, so callers must test the flag and not the zeros.
void TIWZQJQVertMenuItem::GetPictureSize(int& AWidth, int& AHeight, bool& AUnknown) const {
  AWidth = AHeight = 0;
  AUnknown = false;
  TIWZQPicture* p = FPicture ? FPicture->PictureIfAny() : nullptr;
  if (p && !p->GetEmpty()) {
    AWidth = p->GetWidth();
    AHeight = p->GetHeight();
    return;
  }
  // A picture by URL alone: the browser learns its size. An empty picture
  // object without a URL is no picture (the icon shows).
  if (p && !p->GetSrc().empty()) {
    AUnknown = true;
    return;
  }
  if (FPicture && !FPicture->GetIcon().empty()) AWidth = AHeight = 16;
}

// Draws the image as a span with a background; a picture with an address wins over an icon. For an
// icon "ui-icon-home" the class becomes " ui-icon ui-icon-home". It has the same id as the span
// that GetJSScriptToAjaxPicture removes, so a redraw finds the old one.
iw::TIWHTMLTagPtr TIWZQJQVertMenuItem::GetImageTag() const {
  iw::TIWHTMLTagPtr span = iw::TIWHTMLTag::CreateTag("span");
  span->AddStringParam("ID", GetPictureID());
  iw::TCssDeclarationList style;
  style.Set("display", "inline-block");
  style.Set("vertical-align", "middle");
  TIWZQPicture* p = FPicture ? FPicture->PictureIfAny() : nullptr;
  const std::string src = p ? p->GetSrc() : std::string();
  std::string cls;
  if (!src.empty()) {
    // The address goes in as a CSS string: no quote or parenthesis of it ends the url().
    style.Set("background-image", rtl::CSSUrl(src));
    int w = 0, h = 0;
    bool unknown = false;
    GetPictureSize(w, h, unknown);
    // With an unknown size no width or height is written. An empty span then takes up no room, and
    // the script from GetInsertImageScript has to complete it in the browser.
    if (!unknown) {
      style.Set("width", std::to_string(w) + "px");
      style.Set("height", std::to_string(h) + "px");
    }
    cls = FPicture->GetPictureCss();
  } else {
    style.Set("margin-top", "-4px");
    cls = " ui-icon " + (FPicture ? FPicture->GetIcon() : std::string());
  }
  span->AddStringParam("style", style.Text());
  if (!cls.empty()) span->AddStringParam("class", cls);
  return span;
}

// Hands the browser function the ids and the address of a picture whose size the server does not
// know. The parent and the caption are passed as selectors with "#", the image tag as a bare id.
// AddInsertScripts asks for this only when GetPictureSize reports an unknown size, so the address
// is not empty there.
std::string TIWZQJQVertMenuItem::GetInsertImageScript() const {
  TIWZQPicture* p = FPicture ? FPicture->PictureIfAny() : nullptr;
  return TZQScriptWriter("ZQInsertImageByUrl({\"$parent\":")
      .Str("#" + GetContentID())
      .Code(",\"imageUrl\":")
      .Str(p ? p->GetSrc() : std::string())
      .Code(",\"imageTagId\":")
      .Str(GetPictureID())
      .Code(",\"imageTagClass\":")
      .Str(FPicture ? FPicture->GetPictureCss() : std::string())
      .Code(",\"$captionSpan\":")
      .Str("#" + GetTitleID())
      .Code(",\"captionStyle\":{\"padding-left\":3}});")
      .Take();
}

// Chooses by the entry's present state, so the new icon or picture must be set before the call.
// Without an image the old span is removed and the caption's padding goes back to 0; with one the
// span is replaced and the padding is 3px, the same value ConstructItem renders.
std::string TIWZQJQVertMenuItem::GetJSScriptToAjaxPicture() const {
  return ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& ops) {
    const TZQPart title = TZQPart::Id(GetTitleID());
    if (!GetHasImage()) {
      ops.At(TZQPart::Id(GetPictureID())).Method("remove");
      ops.At(title).Css("padding-left", TZQValue::Str("0"));
      return;
    }
    // The old picture goes, the new one (its markup as a string literal) comes in front of the caption.
    ops.Splice(TZQScriptWriter("var $imgspan = ").Code(TZQPart::Id(GetPictureID()).Code()).Code(";").Take());
    ops.Raw("if ($imgspan.length > 0) {");
    ops.Raw("  $imgspan.remove();");
    ops.Raw("};");
    iw::TIWHTMLTagPtr span = GetImageTag();
    ops.Splice(TZQScriptWriter("$imgspan = ").Code(TZQPart::Select(ZQTagToString(span.get())).Code()).Code(";").Take());
    ops.At(TZQPart::Id(GetContentID())).Method("prepend", {TZQValue::Code("$imgspan")});
    ops.At(title).Css("padding-left", TZQValue::Str("3px"));
  });
}

// The result tells OfferPicture whether to stop searching: false means that the picture belongs to
// another entry. Null is accepted by whichever entry receives it, so it may be passed only by the
// entry's own icon.
bool TIWZQJQVertMenuItem::AjaxPictureChanged(rtl::TObject* APicture) {
  // Null: the icon changed.
  if (APicture && (!FPicture || static_cast<rtl::TObject*>(FPicture->PictureIfAny()) != APicture)) return false;
  // An icon change goes through SendChange and is dropped outside a callback; a picture change is
  // queued without that test.
  if (!APicture)
    SendChange(GetJSScriptToAjaxPicture());
  else
    if (TIWZQJQCustomVertMenu* menu = GetMenu()) menu->AddJavaScriptToResponse(GetJSScriptToAjaxPicture(), true, true);
  return true;
}

// The sub-list is the ul right after the anchor, and its "index" data is the number the plugin
// knows it by. An entry without a sub-list gives undefined, and the script then does nothing. The
// text is complete only for an entry inside a menu, which Expand and Collapse check before they
// ask for it.
std::string TIWZQJQVertMenuItem::jsToggle(bool AOpen) {
  TIWZQJQCustomVertMenu* menu = GetMenu();
  return "var idx = " + TZQPart::Id(GetUniqueName()).Code() + ".next(\"ul\").data(\"index\");" +
         "if (typeof idx != \"undefined\") { " + (menu ? menu->GetIDJQuery() : std::string()) + ".navgoco(\"toggle\"," +
         (AOpen ? "true" : "false") + ",idx); }";
}

std::string TIWZQJQVertMenuItem::jsExpand() { return jsToggle(true); }
void TIWZQJQVertMenuItem::Expand() {
  if (TIWZQJQCustomVertMenu* menu = GetMenu()) menu->AddJavaScriptToResponse(jsExpand(), true, true);
}
std::string TIWZQJQVertMenuItem::jsCollapse() { return jsToggle(false); }
void TIWZQJQVertMenuItem::Collapse() {
  if (TIWZQJQCustomVertMenu* menu = GetMenu()) menu->AddJavaScriptToResponse(jsCollapse(), true, true);
}

// Unlike jsToggle, this looks up the list that contains the entry and opens it, so the entry is in
// view before it is selected. When that list has no index the opening is skipped and the selection
// still follows; when the anchor is not on the page nothing happens at all.
std::string TIWZQJQVertMenuItem::jsSelect() {
  TIWZQJQCustomVertMenu* menu = GetMenu();
  TIWZQJScript s;
  s.Add("var $el = " + TZQPart::Id(GetUniqueName()).Code() + ";");
  s.Add("if ($el.length) { ");
  s.Add("  var idx = $el.closest(\"ul\").data(\"index\");");
  s.Add("  if (typeof idx != \"undefined\") {");
  s.Add("    " + (menu ? menu->GetIDJQuery() : std::string()) + ".navgoco(\"toggle\",true,idx);");
  s.Add("  }");
  s.Add("  $el.trigger(\"internalSelect\");");
  s.Add("}");
  return s.GetText();
}

void TIWZQJQVertMenuItem::Select() {
  if (TIWZQJQCustomVertMenu* menu = GetMenu()) menu->AddJavaScriptToResponse(jsSelect(), true, true);
}

// Fires the anchor's click handlers as a user's click would, whereas jsSelect triggers only the
// "internalSelect" event.
std::string TIWZQJQVertMenuItem::jsTriggerClickEvent() { return TZQPart::Id(GetUniqueName()).Code() + ".trigger(\"click\");"; }
void TIWZQJQVertMenuItem::TriggerClickEvent() {
  if (TIWZQJQCustomVertMenu* menu = GetMenu()) menu->AddJavaScriptToResponse(jsTriggerClickEvent(), true, true);
}

// ===========================================================================
// TIWZQJQVertMenuItems
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQVertMenuItems, "IWZQJQVertMenu") {}

TIWZQJQVertMenuItems::TIWZQJQVertMenuItems(rtl::TPersistent* AOwner)
    : TZQIndexedCollection(TIWZQJQVertMenuItem::StaticClass(), 1), FOwner(AOwner) {}

// Climbs from owner to owner, through parent entries and their collections, so it works at any
// depth. Null when the chain ends without reaching a menu.
TIWZQJQCustomVertMenu* TIWZQJQVertMenuItems::GetMenu() const {
  for (rtl::TPersistent* o = FOwner; o; o = o->GetOwner())
    if (auto* m = dynamic_cast<TIWZQJQCustomVertMenu*>(o)) return m;
  return nullptr;
}

// Null for the root collection, whose owner is the menu and not an entry; GetUniqueName tells the
// two cases apart by this.
TIWZQJQVertMenuItem* TIWZQJQVertMenuItems::GetParentItem() const { return dynamic_cast<TIWZQJQVertMenuItem*>(FOwner); }

// The base handles the notification first, then a new entry gets its name as key. Only additions
// are keyed here; later shifts of position are left to ReKey.
void TIWZQJQVertMenuItems::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  TZQIndexedCollection::Notify(Item, Action);
  if (Action == rtl::cnAdded) SetKey(Item, NameIndex, rtl::Variant(static_cast<TIWZQJQVertMenuItem*>(Item)->GetUniqueName()));
}

// Covers this level only. GetByUniqueName calls it again for each sub-collection it enters.
void TIWZQJQVertMenuItems::ReKey() {
  // A unique name follows the entry's position (and its parents'): after an
  // insert, a delete or a move the keys of the day before would find the
  // wrong entry.
  for (int i = 0; i < GetCount(); ++i) {
    rtl::TCollectionItem* item = rtl::TCollection::GetItem(i);
    SetKey(item, NameIndex, rtl::Variant(static_cast<TIWZQJQVertMenuItem*>(item)->GetUniqueName()));
  }
}

// Searches this level by key, then each entry's sub-entries in order, and returns null when
// nothing matches. For "MENU1_2_1" the root keys MENU1_0, MENU1_1 and so on do not match, so the
// search goes down through the entries until the sub-list of MENU1_2 holds the key. Each level
// visited has its keys rebuilt first, so a lookup costs more in a large tree.
TIWZQJQVertMenuItem* TIWZQJQVertMenuItems::GetByUniqueName(const std::string& AName) {
  ReKey();
  if (auto* found = dynamic_cast<TIWZQJQVertMenuItem*>(GetOrderedItem(NameIndex, rtl::Variant(AName)))) return found;
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQVertMenuItem* item = static_cast<TIWZQJQVertMenuItem*>(rtl::TCollection::GetItem(i));
    if (!item->SubItemsIfAny()) continue;
    if (TIWZQJQVertMenuItem* found = item->SubItemsIfAny()->GetByUniqueName(AName)) return found;
  }
  return nullptr;
}

// ===========================================================================
// The component
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomVertMenu, "IWZQJQVertMenu") {}

RTL_DEFINE_CLASS(TIWZQJQVertMenu, "IWZQJQVertMenu") {
  using T = TIWZQJQVertMenu;
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("JQVertMenuOptions", &T::GetJQVertMenuOptions, &T::SetJQVertMenuOptions).Stored(&T::HasJQVertMenuOptions);
}

TIWZQJQCustomVertMenu::TIWZQJQCustomVertMenu(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Keeps the position the base has set and gives a new menu a width of 100 and a height of 200.
  SetBounds(GetLeft(), GetTop(), 100, 200);
}

TIWZQJQCustomVertMenu::~TIWZQJQCustomVertMenu() {
  if (FItems) FItems->Free();
  FItems = nullptr;
  FJQVertMenuOptions.Free();
}

// Creates the collection on the first call. The render and picture code tests FItems or HasItems
// instead, so that a menu without entries stays without a collection.
TIWZQJQVertMenuItems* TIWZQJQCustomVertMenu::GetItems() {
  if (!FItems) FItems = rtl::Create<TIWZQJQVertMenuItems>(static_cast<rtl::TPersistent*>(this));
  return FItems;
}

// RenderHTML and GetHtmlTag both take the sheet from here, so the page and the designer show the
// same look. The theme option is read at each call, so a change takes effect with the next render.
std::string TIWZQJQCustomVertMenu::GetVertMenuCss() {
  return GetJQVertMenuOptions()->GetUIThemeroller() ? "vertmenu/jquery.navgoco.themeroller.css"
                                                    : "vertmenu/jquery.navgoco.css";
}

// The same plugin call as in jsToggle but without an index, so it addresses all the lists instead
// of one.
std::string TIWZQJQCustomVertMenu::jsExpandAll() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Call("navgoco", "toggle", {TZQValue::Bool(true)}); });
}
void TIWZQJQCustomVertMenu::ExpandAll() { AddJavaScriptToResponse(jsExpandAll(), true, true); }
std::string TIWZQJQCustomVertMenu::jsCollapseAll() {
  return TZQWidgetOps::Text(
      [&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Call("navgoco", "toggle", {TZQValue::Bool(false)}); });
}
void TIWZQJQCustomVertMenu::CollapseAll() { AddJavaScriptToResponse(jsCollapseAll(), true, true); }

// ConstructMenu gives this id to the root ul: "MENU1_UL" for a menu named MENU1. The suffix keeps
// it apart from the entries' ids, which continue the HTML name with a number.
std::string TIWZQJQCustomVertMenu::GetJQHTMLName() { return GetHTMLName() + "_UL"; }

// The base's scripts are listed first, and the plugin's file, plain or minified by the debug
// setting, comes after them.
void TIWZQJQCustomVertMenu::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "vertmenu/jquery.navgoco.js" : "vertmenu/jquery.navgoco.min.js");
}

iw::TIWHTMLTagPtr TIWZQJQCustomVertMenu::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQCssUrlBase, GetVertMenuCss(), false);
  return tag;
}

// Builds li, then the anchor, then a div with the optional image and the caption. A sub-list goes
// into the li right after the anchor. Scripts rely on this layout: SetVisible and SetDisabled
// reach the li as the anchor's parent, and jsToggle finds the sub-list as the anchor's next ul, so
// nothing may be put between or around them without changing those too.
void TIWZQJQCustomVertMenu::ConstructItem(iw::TIWHTMLTag* AList, TIWZQJQVertMenuItem* AItem) {
  TIWZQJQVertMenuOptions* o = GetJQVertMenuOptions();
  iw::TIWHTMLTag* li = AList->AddTag("li");
  // A hidden entry is still rendered, so that SetVisible can show it during a callback without a
  // new render.
  if (!AItem->GetVisible()) li->AddStringParam("style", "display:none");
  std::string cls = AItem->GetCss();
  if (AItem->GetDisabled()) ZQAddCssClass("ui-state-disabled", cls);
  if (!cls.empty()) li->AddStringParam("class", cls);
  iw::TIWHTMLTag* a = li->AddTag("a");
  // Keeps a click on the anchor from leading to another page or jumping to the top.
  a->AddStringParam("href", "javascript:void(0)");
  a->AddStringParam("id", AItem->GetUniqueName());
  // A line height equal to the height centres a one-line caption vertically.
  const std::string h = std::to_string(o->GetItemHeight());
  a->AddStringParam("style", "height:" + h + "px;line-height:" + h + "px;");
  iw::TIWHTMLTag* content = a->AddTag("div");
  content->AddStringParam("id", AItem->GetContentID());
  content->AddStringParam("class", "navgoco-itemContent");
  content->AddStringParam("style", "position:relative; display: list-item;");
  const bool image = AItem->GetHasImage();
  if (image) content->AddTag(AItem->GetImageTag());
  iw::TIWHTMLTag* title = content->AddTag("span");
  title->AddStringParam("id", AItem->GetTitleID());
  if (image) title->AddStringParam("style", "padding-left: 3px;");
  title->AddText(AItem->GetCaption());
  // Recurses with ConstructMenu down the tree; the false marks the list as a nested one, without
  // the root's id, class and size.
  if (AItem->HasSubItems()) ConstructMenu(li, AItem->GetSubItems(), false);
}

void TIWZQJQCustomVertMenu::ConstructMenu(iw::TIWHTMLTag* AParent, TIWZQJQVertMenuItems* AItems, bool ARoot) {
  iw::TIWHTMLTag* ul = AParent->AddTag("ul");
  if (ARoot) {
    std::string cls = "jqvertmenu";
    if (!GetCss().empty()) cls += " " + GetCss();
    ul->AddStringParam("class", cls);
    ul->AddStringParam("id", GetJQHTMLName());
    // Without automatic height the list gets a fixed size, 10 pixels less than the control each
    // way, and scrolls when the entries need more. The default 100 by 200 control gives a width of
    // 90px and a height of 190px.
    if (!GetJQVertMenuOptions()->GetAutoHeight())
      ul->AddStringParam("style", "height:" + std::to_string(GetHeight() - 10) + "px;width:" +
                                      std::to_string(GetWidth() - 10) + "px;overflow:auto;");
  }
  for (int i = 0; i < AItems->GetCount(); ++i) ConstructItem(ul, AItems->GetItem(i));
}

// The nameless tag only holds the root list, and it stays empty for a menu without entries. The
// stylesheet link is put into the markup for the designer only; at run time RenderHTML adds it to
// the page.
iw::TIWHTMLTagPtr TIWZQJQCustomVertMenu::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  if (IsDesigning()) ZQAddStyleSheetLink(result.get(), ZQGetLink(ZQCssUrlBase, GetVertMenuCss(), true, true, true, true));
  if (HasItems()) ConstructMenu(result.get(), FItems, true);
  return result;
}

// Walks the whole tree and writes a script just for pictures of unknown size; the others have
// already been drawn in full by GetImageTag.
void TIWZQJQCustomVertMenu::AddInsertScripts(TIWZQJQVertMenuItems* AItems, TZQWidgetOps& AScript) {
  for (int i = 0; i < AItems->GetCount(); ++i) {
    TIWZQJQVertMenuItem* item = AItems->GetItem(i);
    int w = 0, h = 0;
    bool unknown = false;
    item->GetPictureSize(w, h, unknown);
    if (unknown) AScript.Splice(item->GetInsertImageScript());
    if (item->SubItemsIfAny()) AddInsertScripts(item->SubItemsIfAny(), AScript);
  }
}

// A list of changed members means an update, for which nothing is written, so changed options wait
// for a full render. In a full script the plugin is started first and the pictures are inserted
// afterwards.
void TIWZQJQCustomVertMenu::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  ops.At(TZQPart::Element(this)).Method("navgoco", {TZQValue::Code(JSonLiteral(GetJQVertMenuOptions()->GetJSon()))});
  if (FItems) AddInsertScripts(FItems, ops);
}

std::string TIWZQJQCustomVertMenu::GetRenderScript() {
  // The plugin keeps the open lists in a cookie.
  if (GetJQVertMenuOptions()->GetSave()) SetNeedsCookieJs(true);
  return TIWZQJQContainer::GetRenderScript() + ZQWidgetRenderScript(this);
}

std::string TIWZQJQCustomVertMenu::GetDocumentationLink() { return "https://github.com/tefra/navgoco#options"; }

// Goes depth first and stops at the first entry that recognises the picture as its own, because a
// picture object belongs to one entry.
bool TIWZQJQCustomVertMenu::OfferPicture(TIWZQJQVertMenuItems* AItems, rtl::TObject* APicture) {
  for (int i = 0; i < AItems->GetCount(); ++i) {
    TIWZQJQVertMenuItem* item = AItems->GetItem(i);
    if (item->AjaxPictureChanged(APicture)) return true;
    if (item->SubItemsIfAny() && OfferPicture(item->SubItemsIfAny(), APicture)) return true;
  }
  return false;
}

void TIWZQJQCustomVertMenu::AjaxPictureChanged(rtl::TObject* Sender) {
  TIWZQJQContainer::AjaxPictureChanged(Sender);
  // A null sender must not reach the entries: they read null as a change of their own icon, so the
  // first entry would redraw itself and end the search.
  if (Sender && FItems) OfferPicture(FItems, Sender);
}

}  // namespace zq

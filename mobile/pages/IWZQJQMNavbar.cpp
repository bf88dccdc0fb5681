/*
 * Turns the item collection into a list of anchors and carries state both ways between that
 * collection and the browser. Going out, GetHtmlTag writes the markup from the items' fields and
 * WriteWidgetScript binds their events, while SetText and SetDisabled send small scripts during a
 * callback. Coming back, the vclick script copies the tapped anchor's index into the hidden input,
 * and SetValueByName passes the posted value through SetValue to the item's SetActive. Markup,
 * bindings and later scripts all find an item by a name built from its current index, so they
 * agree only while the items keep their positions.
 */
#include "mobile/pages/IWZQJQMNavbar.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Events
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMNavBarEvents, "IWZQJQMNavbar") {}

void TIWZQJQMNavBarEvents::AddMembers() {
  TIWZQJQMEvents::AddMembers();
  // NavVClickFixedScript calls the inherited vclick script itself, so hooking it here keeps that
  // part.
  ZQBindRowHook(this, jqmeVClick, &TIWZQJQMNavBarEvents::NavVClickFixedScript);
}

// Returns the inherited script followed by the code that records the tap. ABefore is set after the
// base call, so the base's choice is overridden, on the early return too. With an input named
// NAV_ACTIVEINDEX, a tap on the third anchor stores 2 there and then reports NAV_ACTIVEINDEX to
// AddChangedControl.
std::string TIWZQJQMNavBarEvents::NavVClickFixedScript(TIWZQJSon* AOptions, bool& ABefore) {
  std::string fixed = TIWZQJQMEvents::VClickFixedScript(AOptions, ABefore);
  ABefore = true;
  // The options' owner has to be a navbar item whose collection has a navbar; if any link of that
  // chain is missing, only the inherited script is returned.
  auto* item = dynamic_cast<TIWZQJQMNavbarItem*>(AOptions->GetOwner());
  auto* items = item ? item->GetNavBarItems() : nullptr;
  TIWZQJQMCustomNavbar* navbar = items ? items->FuncAdapterControl() : nullptr;
  if (!navbar) return fixed;
  const std::string input = navbar->GetActiveIndexInputName();
  // The index is read from currentTarget, the element the handler is bound to: a tap may land on
  // an inner element, which has no zqjqm-itemindex.
  return fixed + TZQScriptWriter(ZQJQuery)
                     .Code("(")
                     .Str("input[name=" + input + "]")
                     .Code(").val(")
                     .Code(ZQJQuery)
                     .Code("(event.currentTarget).attr(\"zqjqm-itemindex\"));AddChangedControl(")
                     .Str(input)
                     .Code(");")
                     .Take();
}

// ===========================================================================
// Item
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMNavbarItem, "IWZQJQMNavbar") {
  using T = TIWZQJQMNavbarItem;
  // Derived from the navbar's name and the index at each read, so it has no setter and is not
  // stored.
  c.Prop("UniqueName", [](T* i) { return i->GetUniqueName(); }).Stored(false);
  c.Prop("Class_", &T::GetClass_, &T::SetClass_).Default(std::string());
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("Active", &T::GetActive, &T::SetActive).Default(false);
  c.Prop("Icon", &T::GetIcon, &T::SetIcon).Default(jqmisNone);
  c.Prop("Theme", &T::GetTheme, &T::SetTheme).Default(std::string());
  c.Prop("JQMLinkingOptions", &T::GetJQMLinkingOptions, &T::SetJQMLinkingOptions);
  c.Prop("Events", &T::GetEvents, &T::SetEvents).Stored(&T::HasEvents);
  c.Prop("Disabled", &T::GetDisabled, &T::SetDisabled).Default(false);
}

TIWZQJQMNavbarItem::TIWZQJQMNavbarItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}

// Both helper objects were made with this item as their owner, so they go while the item is still
// whole.
TIWZQJQMNavbarItem::~TIWZQJQMNavbarItem() {
  FEvents.Free();
  FLinking.reset();
}

// Writes the fields directly instead of through the setters: no script goes to the browser, and
// the clearing of the other items in SetActive does not run. A source of another type is left to
// the base class.
void TIWZQJQMNavbarItem::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQMNavbarItem*>(Source);
  if (!src) {
    TZQCollectionItem::Assign(Source);
    return;
  }
  FClass = src->FClass;
  FText = src->FText;
  FActive = src->FActive;
  FIcon = src->FIcon;
  FTheme = src->FTheme;
  FDisabled = src->FDisabled;
  // Reads the source's field, not its getter, so that copying does not create link options in the
  // source.
  if (src->FLinking) {
    TIWZQJQMLinkingOptions* to = GetJQMLinkingOptions();
    to->SetRelType(src->FLinking->GetRelType());
    to->SetTransition(src->FLinking->GetTransition());
    to->SetDirection(src->FLinking->GetDirection());
    to->SetHRef(src->FLinking->GetHRef());
    to->SetTarget(src->FLinking->GetTarget());
    if (TIWZQJQContainer* target = src->FLinking->GetLinkToControl()) to->SetLinkToControl(target);
  }
  if (src->HasEvents()) SetEvents(src->GetEvents());
}

std::string TIWZQJQMNavbarItem::GetDisplayName() const {
  return FText.empty() ? TZQCollectionItem::GetDisplayName() : FText;
}

TIWZQJQMNavbarItems* TIWZQJQMNavbarItem::GetNavBarItems() const {
  return dynamic_cast<TIWZQJQMNavbarItems*>(GetCollection());
}

// Null for an item outside a navbar collection; the setters test for that before they send
// anything.
TIWZQJQMCustomNavbar* TIWZQJQMNavbarItem::Navbar() const {
  TIWZQJQMNavbarItems* items = GetNavBarItems();
  return items ? items->FuncAdapterControl() : nullptr;
}

// Built anew at each call: the third item of NAV1 is NAV1_2, and becomes NAV1_1 once an item
// before it is removed.
std::string TIWZQJQMNavbarItem::GetUniqueName() const {
  TIWZQJQMCustomNavbar* navbar = Navbar();
  return (navbar ? navbar->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

TIWZQJQMLinkingOptions* TIWZQJQMNavbarItem::GetJQMLinkingOptions() {
  if (!FLinking) FLinking = std::make_unique<TIWZQJQMLinkingOptions>(this);
  return FLinking.get();
}

// Copies values into the item's own object; the passed pointer is not kept, and null changes
// nothing.
void TIWZQJQMNavbarItem::SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue) {
  if (!AValue) return;
  TIWZQJQMLinkingOptions* to = GetJQMLinkingOptions();
  to->SetRelType(AValue->GetRelType());
  to->SetTransition(AValue->GetTransition());
  to->SetDirection(AValue->GetDirection());
  to->SetHRef(AValue->GetHRef());
  to->SetTarget(AValue->GetTarget());
}

std::string TIWZQJQMNavbarItem::GetJQHTMLElement() const { return TZQPart::Id(GetUniqueName()).Code(); }

// An equal text returns before any script is made. Outside a callback only the field changes, and
// the next render writes it.
void TIWZQJQMNavbarItem::SetText(const std::string& AValue) {
  if (AValue == FText) return;
  FText = AValue;
  TIWZQJQMCustomNavbar* navbar = Navbar();
  if (navbar && navbar->GetGenerateAjaxResponse(nullptr))
    navbar->AddJavaScriptToAjaxResponse(jsSetText(AValue), false, true);
}

std::string TIWZQJQMNavbarItem::jsSetText(const std::string& AText) const {
  // Text, as the first render writes it: a literal set with .text().
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // The second selector argument limits the search to this item's element, so the captions of
    // the other buttons stay as they are.
    ops.At(TZQPart::Of(TZQScriptWriter().Str(".ui-btn-text").Code(", ").Code(GetJQHTMLElement()).Take()))
        .Method("text", {TZQValue::Str(AText)});
  });
}

void TIWZQJQMNavbarItem::SetActive(bool AValue) {
  TIWZQJQMCustomNavbar* navbar = Navbar();
  // Clearing has to come before the assignment below: Deactivate covers this item as well and
  // would wipe the new flag.
  if (TIWZQJQMNavbarItems* items = GetNavBarItems(); items && !(navbar && navbar->IsLoading())) items->Deactivate();
  FActive = AValue;
}

void TIWZQJQMNavbarItem::SetDisabled(bool AValue) {
  if (AValue == FDisabled) return;
  FDisabled = AValue;
  TIWZQJQMCustomNavbar* navbar = Navbar();
  if (!navbar) return;
  if (navbar->GetGenerateAjaxResponse(nullptr)) navbar->AddJavaScriptToAjaxResponse(jsDisable(AValue), false, true);
  navbar->DesignTimeRefresh();
}

// Sets or removes the same attribute and class that GetHtmlTag writes for a disabled item.
// Disabling also takes the highlight class off in the browser; FActive on the server is not
// touched, and enabling does not put the class back.
std::string TIWZQJQMNavbarItem::jsDisable(bool AValue) const {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    auto item = ops.At(TZQPart::Id(GetUniqueName()));
    if (AValue)
      item.Attr("disabled", TZQValue::Str("disabled")).AddClass("ui-disabled").RemoveClass("ui-btn-active");
    else
      item.Method("removeAttr", {TZQValue::Str("disabled")}).RemoveClass("ui-disabled");
  });
}

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMNavbarItems, "IWZQJQMNavbar") {}

// The item class given to the base is what Add creates, and the static casts in Add and GetItem
// rely on it. FOwner is a plain back pointer: the navbar owns this collection.
TIWZQJQMNavbarItems::TIWZQJQMNavbarItems(TIWZQJQMCustomNavbar* AOwner, const std::string& APropName)
    : TZQCollection(TIWZQJQMNavbarItem::StaticClass()), FOwner(AOwner), FPropName(APropName) {}

rtl::TPersistent* TIWZQJQMNavbarItems::GetOwner() const { return FOwner; }

// Loading and Assign can leave several items flagged; the lowest index then wins.
int TIWZQJQMNavbarItems::ActiveItemIndex() const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetActive()) return i;
  return -1;
}

void TIWZQJQMNavbarItems::Deactivate() {
  // Straight to the field: SetActive would clear the others again.
  for (int i = 0; i < GetCount(); ++i) GetItem(i)->ClearActive();
}

void TIWZQJQMNavbarItems::RegionDestroyed(rtl::TComponent* ARegion) {
  for (int i = 0; i < GetCount(); ++i) GetItem(i)->GetJQMLinkingOptions()->ControlDestroyed(ARegion);
}

// ===========================================================================
// Navbar
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomNavbar, "IWZQJQMNavbar") {}

RTL_DEFINE_CLASS(TIWZQJQMNavbar, "IWZQJQMNavbar") {
  using T = TIWZQJQMNavbar;
  // Has to match the SetAlign call in the constructor: a value equal to the default is not stored,
  // so loading relies on the constructor having set it.
  c.Redeclare("Align").Default(vcl::alTop);
  c.Prop("Items", &T::GetItems, &T::SetItems).Stored(&T::HasItems);
  c.Prop("IconPos", &T::GetIconPos, &T::SetIconPos).Default(jqmipTop);
  c.Prop("FullWidth", &T::GetFullWidth, &T::SetFullWidth).Default(true);
  // SetActiveIndex returns at once while loading, so a stored selection comes back through the
  // items' own Active flags.
  c.Prop("ActiveIndex", &T::GetActiveIndex, &T::SetActiveIndex).Default(-1);
}

TIWZQJQMCustomNavbar::TIWZQJQMCustomNavbar(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetHeight(65);
  GetBorderOptions()->SetNumericWidth(0);
  GetBorderOptions()->SetStyle(static_cast<iw::TIWContainerBorderStyle>(0));
  SetClip(false);
  SetAlign(vcl::alTop);
}

// The collection points back at this navbar, so it is freed while the navbar is still intact.
TIWZQJQMCustomNavbar::~TIWZQJQMCustomNavbar() { FItems.reset(); }

TIWZQJQMNavbarItems* TIWZQJQMCustomNavbar::GetItems() {
  if (!FItems) FItems = std::make_unique<TIWZQJQMNavbarItems>(this, "Items");
  return FItems.get();
}

void TIWZQJQMCustomNavbar::SetActiveIndex(int AValue) {
  if (IsLoading()) return;
  if (AValue == -1) {
    if (FItems) FItems->Deactivate();
    return;
  }
  if (AValue >= 0 && FItems && AValue < FItems->GetCount()) FItems->GetItem(AValue)->SetActive(true);
}

void TIWZQJQMCustomNavbar::RenderNavbarAttributes(iw::TIWHTMLTag* ATag) {
  ATag->AddStringParam("data-role", "navbar");
  // Top is jQuery Mobile's own default for a navbar, so the attribute is left out for it.
  if (FIconPos != jqmipTop) ATag->AddStringParam("data-iconpos", IWZQJQMIconPositionStr[FIconPos]);
}

iw::TIWHTMLTagPtr TIWZQJQMCustomNavbar::RenderHTML(iw::TIWCompContext& AContext) {
  // Done before the base renders, so that it sees no alignment. The property itself changes:
  // turning FullWidth off later does not bring the old alignment back.
  if (FFullWidth && GetAlign() != vcl::alNone) SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr tag = TIWZQJQMContainer::RenderHTML(AContext);
  if (!tag) return tag;
  if (!GetCss().empty()) tag->AddStringParam("class", GetCss());
  // Not full width: the height comes with the style (RenderStyle).
  if (FFullWidth) tag->RemoveParam("style");
  RenderNavbarAttributes(tag.get());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomNavbar::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->AddStringParam("style", "height:" + std::to_string(GetHeight()) + "px;");
  RenderNavbarAttributes(tag.get());
  return tag;
}

std::string TIWZQJQMCustomNavbar::RenderStyle(iw::TIWCompContext& AContext) {
  std::string style = TIWZQJQMContainer::RenderStyle(AContext);
  if (FFullWidth) return {};
  if (FIconPos == jqmipNoText) {
    if (const auto at = style.find("width:"); at != std::string::npos) {
      const auto end = style.find(';', at);
      // Cuts the width declaration with its semicolon, or up to the end when none follows. From
      // "left:0px;width:300px;height:65px;" the 12 characters at position 9 go, leaving
      // "left:0px;height:65px;".
      style.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
  }
  // In the flow too the bar keeps its height.
  if (style.find("height:") == std::string::npos) style += "height:" + std::to_string(GetHeight()) + "px;";
  return style;
}

// Without items the list is still returned, only empty.
iw::TIWHTMLTagPtr TIWZQJQMCustomNavbar::GetHtmlTag(iw::TIWCompContext&) {
  auto ul = iw::TIWHTMLTag::CreateTag("ul");
  for (int i = 0; FItems && i < FItems->GetCount(); ++i) {
    TIWZQJQMNavbarItem* item = FItems->GetItem(i);
    iw::TIWHTMLTag* a = ul->AddTag("li")->AddTag("a");
    a->AddStringParam("id", item->GetUniqueName());
    a->AddStringParam("name", item->GetUniqueName());
    // The vclick script reads this attribute back, and SetValue takes it as the item's index.
    a->AddIntegerParam("zqjqm-itemindex", i);
    std::string cls = item->GetActive() ? "ui-btn-active " + item->GetClass_() : item->GetClass_();
    // An active, disabled item of class "big" ends up with "ui-btn-active big ui-disabled". Extra
    // blanks do no harm, as HTML splits the class value at white space.
    if (item->GetDisabled()) cls += (cls.empty() ? "" : " ") + std::string("ui-disabled");
    if (!cls.empty()) a->AddStringParam("class", cls);
    if (item->GetDisabled()) a->AddStringParam("disabled", "disabled");
    if (item->GetIcon() != jqmisNone) a->AddStringParam("data-icon", IWZQJQMIconSetStr[item->GetIcon()]);
    if (!item->GetTheme().empty()) a->AddStringParam("data-theme", item->GetTheme());
    item->GetJQMLinkingOptions()->RenderLinkingOptions(a);
    a->AddText(item->GetText());
  }
  return ul;
}

void TIWZQJQMCustomNavbar::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (AChanged || !FItems) return;
  TZQWidgetOps ops(AScript);
  for (int i = 0; i < FItems->GetCount(); ++i) {
    TIWZQJQMNavbarItem* item = FItems->GetItem(i);
    // GetEvents makes the event set on first use, so items without handlers of their own are
    // passed to WriteBindings too; the script that records the tapped index depends on it.
    item->GetEvents()->WriteBindings(ops, TZQPart::Id(item->GetUniqueName()), item->GetUniqueName());
  }
}

// Markup replaced in a callback is a plain list again; calling the jQuery Mobile navbar widget on
// it restores the buttons.
std::string TIWZQJQMCustomNavbar::AfterAjaxReRenderJS() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Element(this)).Method("navbar"); });
}

void TIWZQJQMCustomNavbar::GetInputControlNames(rtl::TStrings* AList) {
  TIWZQJQMContainer::GetInputControlNames(AList);
  AList->Add(GetActiveIndexInputName());
}

void TIWZQJQMCustomNavbar::SetValue(const std::string& AValue) {
  TIWZQJQMContainer::SetValue(AValue);
  int index = -1;
  // A crafted value (text, a number outside the items) changes nothing.
  if (!rtl::TryStrToInt(rtl::Trim(AValue), index) || index < 0 || !FItems || index >= FItems->GetCount()) return;
  // With three items, " 2 " is trimmed and activates the last one, while "3", "-1" and "abc" have
  // already returned. Unlike in SetActiveIndex, -1 does not clear the selection here.
  FItems->GetItem(index)->SetActive(true);
}

void TIWZQJQMCustomNavbar::SetValueByName(const std::string& AName, const std::string& AValue) {
  TIWZQJQMContainer::SetValueByName(AName, AValue);
  // The comparison ignores case; values under other names are left to the base call above.
  if (rtl::SameText(AName, GetActiveIndexInputName())) SetValue(AValue);
}

// Drops links to a control that is being removed, so that no later render follows a dead pointer.
// While the navbar itself is being destroyed this is skipped, as the links go with its items.
void TIWZQJQMCustomNavbar::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQMContainer::Notification(AComponent, AOperation);
  // The removed control may be half gone (no longer a region by its type):
  // each link compares the pointer only.
  if (AOperation == rtl::opRemove && FItems && !IsDestroying()) FItems->RegionDestroyed(AComponent);
}

}  // namespace zq

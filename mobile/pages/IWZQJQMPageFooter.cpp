/*
 * Builds the bottom toolbar of a jQuery Mobile page as markup, then writes the script that binds
 * or updates it. GetHtmlTag supplies the content, a row of link buttons if there are items and
 * otherwise the caption, and RenderHTML finishes the tag around it. WriteWidgetScript has two
 * paths: a first render binds button events, and a callback writes a changed caption or button
 * option. Markup and script meet only through each item's unique name, which is computed from the
 * footer's HTML name and the item's index, so both must use the same one.
 */
#include "mobile/pages/IWZQJQMPageFooter.h"

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMPageHeader.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// ===========================================================================
// Items
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPageFooterToolbarBtnOp, "IWZQJQMPageFooter") {}

// Null when the options belong to something other than a toolbar item; both callers test for it.
TIWZQJQMPageFooterToolbarItem* TIWZQJQMPageFooterToolbarBtnOp::Item() const {
  return dynamic_cast<TIWZQJQMPageFooterToolbarItem*>(GetOwner());
}

bool TIWZQJQMPageFooterToolbarBtnOp::GetIsBtnLink() {
  TIWZQJQMPageFooterToolbarItem* item = Item();
  return item && !item->GetHref().empty();
}

// Returns the script code that addresses the element, not the bare id that GetUniqueName gives.
std::string TIWZQJQMPageFooterToolbarBtnOp::GetJQMButtonID() {
  TIWZQJQMPageFooterToolbarItem* item = Item();
  return item ? TZQPart::Id(item->GetUniqueName()).Code() : std::string();
}

RTL_DEFINE_CLASS(TIWZQJQMPageFooterToolbarItem, "IWZQJQMPageFooter") {
  using T = TIWZQJQMPageFooterToolbarItem;
  // Computed from the footer and the index, so it has no setter and is not stored.
  c.Prop("UniqueName", [](T* o) { return o->GetUniqueName(); }).Stored(false);
  c.Prop("JQMButtonOptions", &T::GetJQMButtonOptions, &T::SetJQMButtonOptions);
  c.Prop("Caption", &T::GetCaption, &T::SetCaption);
  c.Prop("Href", &T::GetHref, &T::SetHref).Default(std::string());
  // The default has to agree with the initial value of FDisplay, or a hidden item could be lost
  // when properties are stored.
  c.Prop("Display", &T::GetDisplay, &T::SetDisplay).Default(true);
}

TIWZQJQMPageFooterToolbarItem::TIWZQJQMPageFooterToolbarItem(rtl::TCollection* ACollection)
    : TZQCollectionItem(ACollection) {
  // The number is fixed here, while GetUniqueName reads the index afresh. An item created at index
  // 2 stays "JQMButton2" even when a delete moves it to index 1 and its id ends in "_1".
  FCaption = "JQMButton" + std::to_string(GetIndex());
}

TIWZQJQMPageFooterToolbarItem::~TIWZQJQMPageFooterToolbarItem() = default;

void TIWZQJQMPageFooterToolbarItem::Assign(rtl::TPersistent* ASource) {
  auto* other = dynamic_cast<TIWZQJQMPageFooterToolbarItem*>(ASource);
  // Any other kind of source, null included, is left to the base class.
  if (!other) {
    TZQCollectionItem::Assign(ASource);
    return;
  }
  SetJQMButtonOptions(other->GetJQMButtonOptions());
  FCaption = other->FCaption;
  FHref = other->FHref;
  // Sets the field directly, so unlike SetDisplay it adds no script to a callback's answer.
  FDisplay = other->FDisplay;
}

TIWZQJQMCustomPageFooter* TIWZQJQMPageFooterToolbarItem::GetFooter() const {
  auto* items = dynamic_cast<TIWZQJQMPageFooterToolbarItems*>(GetCollection());
  return items ? items->FuncAdapterControl() : nullptr;
}

// With the footer name "FOOTER1", the item at index 2 gives "FOOTER1_2"; without a footer it gives
// "_2". Do not keep the result across inserts or deletes, since the index may move.
std::string TIWZQJQMPageFooterToolbarItem::GetUniqueName() {
  TIWZQJQMCustomPageFooter* f = GetFooter();
  return (f ? f->GetHTMLName() : std::string()) + "_" + std::to_string(GetIndex());
}

std::string TIWZQJQMPageFooterToolbarItem::GetJQHTMLElement() {
  return TZQScriptWriter("(").Str("#" + GetUniqueName()).Code(")").Take();
}

std::string TIWZQJQMPageFooterToolbarItem::jsSetDisplay() {
  return ZQJQMDisplayScript(TZQPart::Id(GetUniqueName()).Code(), FDisplay);
}

void TIWZQJQMPageFooterToolbarItem::SetDisplay(bool AValue) {
  if (AValue == FDisplay) return;
  FDisplay = AValue;
  // Outside a callback only the field changes, and GetHtmlTag turns it into an inline style at the
  // next render.
  if (TIWZQJQMCustomPageFooter* f = GetFooter(); f && ZQIsCallBackProcessing())
    f->AddJavaScriptToResponse(jsSetDisplay(), true, true);
}

RTL_DEFINE_CLASS(TIWZQJQMPageFooterToolbarItems, "IWZQJQMPageFooter") {}

TIWZQJQMPageFooterToolbarItems::TIWZQJQMPageFooterToolbarItems(TIWZQJQMCustomPageFooter* AFooter,
                                                               const std::string& APropName)
    : TZQCollection(TIWZQJQMPageFooterToolbarItem::StaticClass()), FFooter(AFooter), FPropName(APropName) {}

rtl::TPersistent* TIWZQJQMPageFooterToolbarItems::GetOwner() const { return FFooter; }

// ===========================================================================
// Options
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMPageFooterOptions, "IWZQJQMPageFooter") { ZQ_OPTION_PUBLISH(c, ZQ_JQM_PAGE_FOOTER_OPTIONS); }

void TIWZQJQMPageFooterOptions::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The declared default of Role is empty, so each new object gets its role here, once the base
  // class has finished its own construction.
  SetRole("footer");
}

void TIWZQJQMPageFooterOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_JQM_PAGE_FOOTER_OPTIONS);
}

// The footer writes the changes itself, in WriteWidgetScript, because a caption or a button needs
// its own statements.
void TIWZQJQMPageFooterOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  ZQOwnerWritesChanges<TIWZQJQMCustomPageFooter>(this, AMembers, AScript);
}

// ===========================================================================
// Footer
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMCustomPageFooter, "IWZQJQMPageFooter") {}

RTL_DEFINE_CLASS(TIWZQJQMPageFooter, "IWZQJQMPageFooter") {
  using T = TIWZQJQMPageFooter;
  c.Prop("JQMPageFooterOptions", &T::GetJQMPageFooterOptions, &T::SetJQMPageFooterOptions);
  c.Prop("JQMToolBarButtons", &T::GetJQMToolBarButtons, &T::SetJQMToolBarButtons);
}

TIWZQJQMCustomPageFooter::TIWZQJQMCustomPageFooter(rtl::TComponent* AOwner) : TIWZQJQMContainer(AOwner) {
  SetAlign(vcl::alBottom);
  // The same 43 pixels are written by RenderDesignHTML; change both together.
  SetBounds(GetLeft(), GetTop(), GetWidth(), 43);
  SetTabOrder(3);
  GetBorderOptions()->SetStyle(iw::cbsNone);
  GetBorderOptions()->SetNumericWidth(0);
  SetClip(false);
}

// Frees the items first, while the footer they point back to still has its other members.
TIWZQJQMCustomPageFooter::~TIWZQJQMCustomPageFooter() { FItems.reset(); }

TIWZQJQMPageFooterToolbarItems* TIWZQJQMCustomPageFooter::GetJQMToolBarButtons() {
  // Created on first use. HasItems looks at the pointer itself, so asking whether there are
  // buttons does not create the collection.
  if (!FItems) FItems = std::make_unique<TIWZQJQMPageFooterToolbarItems>(this, "JQMToolBarButtons");
  return FItems.get();
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPageFooter::RenderHTML(iw::TIWCompContext& AContext) {
  // jQuery Mobile places the footer: never a position style.
  SetAlign(vcl::alNone);
  iw::TIWHTMLTagPtr result = TIWZQJQMContainer::RenderHTML(AContext);
  if (!result) return result;
  TIWZQJQMPageFooterOptions* o = GetJQMPageFooterOptions();
  // Only a footer without buttons gets the bar class, added after the control's own: "foot"
  // becomes "foot ui-bar".
  if (!HasItems() && o->GetAutoAlignControls())
    result->AddStringParam("class", GetCss().empty() ? std::string("ui-bar") : GetCss() + " ui-bar");
  o->AddHTML5(result.get());
  // Replaces whatever style the base render left: the user's raw style goes in, or the attribute
  // is removed altogether.
  const std::string style = IsStyleStored() ? GetStyle()->GetRawStyle() : std::string();
  if (style.empty())
    result->RemoveParam("style");
  else
    result->AddStringParam("style", style);
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPageFooter::GetHtmlTag(iw::TIWCompContext&) {
  // Buttons win over the caption: with one or more items the caption is not rendered. With
  // neither, there is no inner tag at all.
  if (!HasItems()) {
    const std::string caption = GetJQMPageFooterOptions()->GetCaption();
    if (caption.empty()) return nullptr;
    auto h = iw::TIWHTMLTag::CreateTag("h4");
    h->AddText(caption);
    return h;
  }
  auto row = iw::TIWHTMLTag::CreateTag("div");
  row->AddStringParam("data-type", "horizontal");
  for (int i = 0; i < FItems->GetCount(); ++i) {
    TIWZQJQMPageFooterToolbarItem* item = FItems->GetItems(i);
    TIWZQJQMPageFooterToolbarBtnOp* bo = item->GetJQMButtonOptions();
    iw::TIWHTMLTag* a = row->AddTag("a");
    a->AddStringParam("data-role", "button");
    a->AddStringParam("href", item->GetHref());
    // The event bindings and the display script look the button up by this id.
    a->AddStringParam("id", item->GetUniqueName());
    if (bo->GetDisabled()) a->AddStringParam("class", "ui-disabled");
    bo->AddHTML5(a);
    a->AddText(item->GetCaption());
    // A hidden button is still rendered, so that a later callback can show it by its id.
    if (!item->GetDisplay()) a->AddStringParam("style", "display:none;");
  }
  return row;
}

iw::TIWHTMLTagPtr TIWZQJQMCustomPageFooter::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->AddStringParam("style", "height:43px;");
  GetJQMPageFooterOptions()->AddHTML5(tag.get());
  return tag;
}

// A null AChanged means the first render; otherwise it lists the members changed in a callback.
void TIWZQJQMCustomPageFooter::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (AChanged) {
    TIWZQJQMPageFooterOptions* o = GetJQMPageFooterOptions();
    // The object behind the setter tells whose options changed: a button's are written for that
    // button, and anything else is checked for the footer's caption.
    TIWZQJSon* changed = AChanged->GetSetter() ? AChanged->GetSetter()->GetJSonObj() : nullptr;
    if (auto* bo = dynamic_cast<TIWZQJQMPageFooterToolbarBtnOp*>(changed))
      ZQJQMButtonSetters(ops, bo, AChanged);
    else if (AChanged->Remove(o->GetClassData()->GetMember(jqmpfoCaption)))
      ZQJQMWriteTitle(ops, this, o->GetCaption());
    // Events were bound at the first render, so a callback must not go on to the loop below and
    // bind them again.
    return;
  }
  // Also protects the loop, since FItems may still be null when there are no items.
  if (IsDesigning() || !HasItems()) return;
  for (int i = 0; i < FItems->GetCount(); ++i) {
    TIWZQJQMPageFooterToolbarItem* item = FItems->GetItems(i);
    TIWZQJQMPageFooterToolbarBtnOp* bo = item->GetJQMButtonOptions();
    if (bo->IsObjStored(jqmboEvents))
      bo->GetEvents()->WriteBindings(ops, TZQPart::Id(item->GetUniqueName()), item->GetUniqueName());
  }
}

}  // namespace zq

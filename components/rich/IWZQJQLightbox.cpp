/*
 * Writes the page script that gives each listed control a hidden link and binds a lightbox plugin
 * to it. A derived lightbox creates the list on demand through Controls() and calls
 * WriteControlLinks with the plugin's method and the literal from OptionsLiteral. Items hold plain
 * control pointers, so SetControl registers the owning lightbox for free notification, and
 * Notification clears the pointer through the list when the control goes.
 */
#include "components/rich/IWZQJQLightbox.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQJSon.h"

namespace zq {

// The search starts with AOwner itself and climbs until a lightbox turns up. A list outside a
// lightbox gives null, which the callers test for.
TIWZQJQCustomLightbox* ZQLightboxOf(rtl::TPersistent* AOwner) {
  for (rtl::TPersistent* o = AOwner; o; o = o->GetOwner())
    if (auto* box = dynamic_cast<TIWZQJQCustomLightbox*>(o)) return box;
  return nullptr;
}

// ===========================================================================
// The listed controls
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQLightboxControl, "IWZQJQLightbox") {
  c.Prop("Control", &TIWZQJQLightboxControl::GetControl, &TIWZQJQLightboxControl::SetControl);
  c.Prop("Description", &TIWZQJQLightboxControl::GetDescription, &TIWZQJQLightboxControl::SetDescription)
      .Default(std::string());
}

void TIWZQJQLightboxControl::Assign(rtl::TPersistent* Source) {
  if (dynamic_cast<TIWZQJQLightboxControl*>(Source))
    ZQCopyPublishedProps(Source, this, {}, false);
  else
    TZQCollectionItem::Assign(Source);
}

std::string TIWZQJQLightboxControl::GetDisplayName() const {
  if (FControl) return FControl->GetName();
  return TZQCollectionItem::GetDisplayName();
}

// The old control is released before the field is overwritten, while its pointer is still known.
// Without an owning lightbox the pointer is stored with no notification behind it.
void TIWZQJQLightboxControl::SetControl(vcl::TControl* AValue) {
  if (AValue == FControl) return;
  TIWZQJQCustomLightbox* box = ZQLightboxOf(GetCollection());
  if (box && FControl) FControl->RemoveFreeNotification(box);
  FControl = AValue;
  if (box && FControl) FControl->FreeNotification(box);
}

// The third item of a lightbox named LB1 gives "LB1_CTRL_2". The id follows the item's position,
// so it must be read afresh after items move.
std::string TIWZQJQLightboxControl::GetTagAId() {
  TIWZQJQCustomLightbox* box = ZQLightboxOf(GetCollection());
  return (box ? box->GetHTMLName() : std::string()) + "_CTRL_" + std::to_string(GetIndex());
}

RTL_DEFINE_CLASS(TIWZQJQLightboxControlList, "IWZQJQLightbox") {}

TIWZQJQLightboxControlList::TIWZQJQLightboxControlList(rtl::TPersistent* AOwner, const rtl::TClassInfo* AItemClass)
    : TZQCollection(AItemClass), FOwner(AOwner) {}

// The loop runs to the end because two items may list the same control.
void TIWZQJQLightboxControlList::ControlDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<rtl::TComponent*>(GetItem(i)->GetControl()) == AComponent) GetItem(i)->SetControl(nullptr);
}

// ===========================================================================
// The lightbox
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomLightbox, "IWZQJQLightbox") {}

// reset() empties the pointer before deleting the list, so code that tests FControls during the
// deletion finds none.
TIWZQJQCustomLightbox::~TIWZQJQCustomLightbox() { FControls.reset(); }

TIWZQJQLightboxControlList* TIWZQJQCustomLightbox::Controls() {
  if (!FControls) FControls.reset(NewControlList());
  return FControls.get();
}

void TIWZQJQCustomLightbox::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQComponent::GetScriptLinks(AList);
  AddLinkOnce(AList, IWZQJQHelper());
}

void TIWZQJQCustomLightbox::AddLinkOnce(rtl::TStrings* AList, const std::string& AFile) {
  if (AList->IndexOf(AFile) < 0) AList->Add(AFile);
}

// Within a pass the order matters: the link must be in the body before the helper and the selector
// look for it.
void TIWZQJQCustomLightbox::WriteControlLinks(TZQWidgetOps& AOps, const std::string& AInit,
                                              const std::string& AMethod, const TZQValue& AOptions) {
  for (int i = 0; FControls && i < FControls->GetCount(); ++i) {
    TIWZQJQLightboxControl* item = FControls->GetItem(i);
    const std::string link = item->GetTagAId();
    ISuperObject attrs(new TSuperObject(stObject));
    attrs->AsObject()->PutS("ID", link);
    attrs->AsObject()->PutS("title", item->GetDescription());
    attrs->AsObject()->PutS("style", "display:none;");
    if (FIsGroup) attrs->AsObject()->PutS("rel", GetGroupRel());
    AOps.At(TZQPart::Of(R"("<a></a>")"))
        .Method("attr", {TZQValue::Code(attrs->AsJSon(JSonIdent(), true, false))})
        .Method("appendTo", {TZQValue::Str("body")});
    // AInit is written once per item, not once per call.
    if (!AInit.empty()) AOps.Splice(AInit);
    // The ids go in as string literals.
    AOps.Splice(TZQScriptWriter("prepareFancySlimElem(")
                 .Str(ZQGetCtrlHTMLName(item->GetControl()))
                 .Code(",")
                 .Str(link)
                 .Code(");")
                 .Take());
    // In group mode the selector matches the links made so far, so the last pass reaches the whole
    // group.
    AOps.At(TZQPart::Select(FIsGroup ? "a[rel=" + GetGroupRel() + "]" : "a#" + link)).Method(AMethod, {AOptions});
  }
}

// Without options the plugin method still receives an object.
TZQValue TIWZQJQCustomLightbox::OptionsLiteral(TIWZQJSon* AOptions) {
  ISuperObject json = AOptions->GetJSon();
  return TZQValue::Code(json ? json->AsJSon(JSonIdent(), true, false) : std::string("{}"));
}

void TIWZQJQCustomLightbox::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQComponent::Notification(AComponent, AOperation);
  // Told from the component's destructor: only its identity is usable here.
  if (AOperation == rtl::opRemove && !IsDestroying() && FControls) FControls->ControlDestroyed(AComponent);
}

}  // namespace zq

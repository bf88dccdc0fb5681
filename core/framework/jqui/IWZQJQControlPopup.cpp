/*
 * Builds the settings literal for a popup box and the CSS class for a bootstrap icon. The popup
 * options take the inherited literal and add two entries computed from live objects, the element
 * to pop up and the owning control, whose names are read at the time of the call. The element is
 * held through a reference whose private watch component is notified when the target is freed;
 * from then on the literal carries an empty selector.
 */
#include "core/framework/jqui/IWZQJQControlPopup.h"

#include "core/framework/common/IWZQJQControl.h"

namespace zq {

// ===========================================================================
// TIWZQComponentRef
// ===========================================================================

/// Receives the free notification of the referenced component.
class TIWZQComponentRef::TWatch : public rtl::TComponent {
 public:
  TWatch() : rtl::TComponent(nullptr) {}
  rtl::TComponent* Target = nullptr;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override {
    rtl::TComponent::Notification(AComponent, AOperation);
    if (AOperation == rtl::opRemove && AComponent == Target) Target = nullptr;
  }
};

TIWZQComponentRef::TIWZQComponentRef() = default;

// The watch's own destruction cuts its link with the target.
TIWZQComponentRef::~TIWZQComponentRef() = default;

rtl::TComponent* TIWZQComponentRef::Get() const { return FWatch ? FWatch->Target : nullptr; }

void TIWZQComponentRef::Set(rtl::TComponent* AValue) {
  if (Get() == AValue) return;
  if (!FWatch) FWatch = std::make_unique<TWatch>();
  // Cut the old link before Target is overwritten, because that pointer is the watch's record of
  // which component it is registered with.
  if (FWatch->Target) FWatch->RemoveFreeNotification(FWatch->Target);
  FWatch->Target = AValue;
  if (AValue) FWatch->FreeNotification(AValue);
}

// ===========================================================================
// TIWZQJQPopupBoxOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQPopupBoxOptions, "IWZQJQControl") {
  using T = TIWZQJQPopupBoxOptions;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false).Attribute(zqpaServerOnly);
  c.Prop("PopElement", &T::GetPopElement, &T::SetPopElement).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH(c, ZQ_POPUP_BOX_OPTIONS);
}

void TIWZQJQPopupBoxOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_POPUP_BOX_OPTIONS);
}

void TIWZQJQPopupBoxOptions::AddValidateJSFiles(rtl::TStrings* AList) {
  if (AList) AList->Add(IWZQJQJSPopBox());
}

std::string TIWZQJQPopupBoxOptions::GetPopElementHTMLName() {
  auto* c = dynamic_cast<IIWZQJSContainer*>(FPopElement.Get());
  return c ? "#" + c->GetHTMLName() : std::string();
}

ISuperObject TIWZQJQPopupBoxOptions::GetJSon() {
  ISuperObject json = TIWZQJSon::GetJSon();
  // The two entries below must be written even when the inherited literal comes back null.
  if (!json || !json->AsObject()) json = ISuperObject(new TSuperObject(stObject));
  // The element goes out as a selector and the control as a bare name, for example #BOX1 and
  // EDIT1.
  json->AsObject()->PutS("popboxElem", GetPopElementHTMLName());
  IIWZQJSContainer* c = GetZQJSContainer();
  json->AsObject()->PutS("control", c ? c->GetJQHTMLName() : std::string());
  return json;
}

void TIWZQJQPopupBoxOptions::SetPopElement(rtl::TComponent* AValue) {
  FPopElement.Set(AValue);
  if (!AValue) return;
  rtl::TComponent* owner = GetImplComponent();
  // False is the default of Enable and need not be in saved data, so switching on while loading
  // could re-enable a box that was saved disabled.
  if (owner && owner->IsDesigning() && !owner->IsLoading()) FEnable = true;
}

RTL_DEFINE_CLASS(TIWZQBootstrapIcon, "IWZQJQControl") {
  using T = TIWZQBootstrapIcon;
  c.Prop("Icon", &T::GetIcon, [](T* o, std::string v) { o->SetIcon(v); });
  c.Prop("White", &T::GetWhite, [](T* o, bool v) { o->SetWhite(v); }).Default(false);
}

void TIWZQBootstrapIcon::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQBootstrapIcon*>(Source)) {
    // Both values go through the virtual setters, so a subclass that overrides them also sees a
    // copied icon.
    SetIcon(src->FIcon);
    SetWhite(src->FWhite);
    return;
  }
  rtl::TPersistent::Assign(Source);
}

std::string TIWZQBootstrapIcon::GetCssClass() const {
  if (FIcon.empty()) return {};
  return std::string("bs-icon") + (FWhite ? " bs-icon-white" : "") + " " + FIcon;
}

void TIWZQBootstrapIcon::Reset() {
  SetIcon("");
  SetWhite(false);
}

}  // namespace zq

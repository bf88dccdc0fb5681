/*
 * Ties actions to the controls and items they drive. Each link first proves that its client offers
 * IIWControl, then answers through that interface whether a property still equals the action's,
 * and writes a new value only when it does. A property that was changed on the client by hand thus
 * drops out of the link by itself, with no flag kept anywhere. The control link stores the
 * interface pointer, while the item link stores the object and casts at each use. The tag search
 * at the end is independent of the links.
 */
#include "core/framework/controls/IWZQActionLink.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

namespace {

// Null passes through as null, so a link can be without a client. An object that lacks the
// interface raises an exception naming its class, so a non-null client never yields a null result.
IIWControl* CheckClient(rtl::TObject* AClient) {
  if (!AClient) return nullptr;
  auto* intf = dynamic_cast<IIWControl*>(AClient);
  if (!intf)
    throw rtl::Exception(
        rtl::Format("Classe \"%s\" does not support the interface IIWControl!", {AClient->ClassName()}));
  return intf;
}

}  // namespace

// ---------------------------------------------------------------------------
// TIWZQControlActionLink
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQControlActionLink, "IWZQActionLink") {}

TIWZQControlActionLink::TIWZQControlActionLink(vcl::TControl* AClient) : vcl::TControlActionLink(AClient) {
  // The base constructor assigned the client before this class existed.
  AssignClient(AClient);
}

void TIWZQControlActionLink::AssignClient(rtl::TObject* AClient) {
  inherited::AssignClient(AClient);
  FControl = CheckClient(AClient);
}

// The pattern of the linked tests: without an action, or without a client, nothing is linked.
// Otherwise the two current values are compared, so a control whose caption happens to equal the
// action's counts as linked, even if it was set separately.
bool TIWZQControlActionLink::IsCaptionLinked() {
  return CustomAction() && FControl && FControl->GetControlCaption() == CustomAction()->GetCaption();
}
bool TIWZQControlActionLink::IsEnabledLinked() {
  return CustomAction() && FControl && FControl->GetControlEnabled() == CustomAction()->GetEnabled();
}
bool TIWZQControlActionLink::IsHintLinked() {
  return CustomAction() && FControl && FControl->GetControlHint() == CustomAction()->GetHint();
}
bool TIWZQControlActionLink::IsImageIndexLinked() {
  return CustomAction() && FControl && FControl->GetControlImageIndex() == CustomAction()->GetImageIndex();
}
bool TIWZQControlActionLink::IsShortCutLinked() {
  return CustomAction() && FControl && FControl->GetControlShortCut() == CustomAction()->GetShortCut();
}
bool TIWZQControlActionLink::IsVisibleLinked() {
  return CustomAction() && FControl && FControl->GetControlVisible() == CustomAction()->GetVisible();
}
// Uses FAction instead of CustomAction(), and compares handlers with SameCode instead of by value.
bool TIWZQControlActionLink::IsOnExecuteLinked() {
  return FAction && FControl && FControl->GetControlOnClick().SameCode(FAction->GetOnExecute());
}

// The test reads the action's present caption, so this must run while the action still holds its
// old value. With "Save" on both sides, SetCaption("Store") updates the control; if the action
// already returned "Store", "Save" would no longer match and the control would stay as it was. The
// other setters depend on the same order.
void TIWZQControlActionLink::SetCaption(const std::string& AValue) {
  if (IsCaptionLinked()) FControl->SetControlCaption(AValue);
}
void TIWZQControlActionLink::SetEnabled(bool AValue) {
  if (IsEnabledLinked()) FControl->SetControlEnabled(AValue);
}
void TIWZQControlActionLink::SetHint(const std::string& AValue) {
  if (IsHintLinked()) FControl->SetControlHint(AValue);
}
void TIWZQControlActionLink::SetImageIndex(int AValue) {
  if (IsImageIndexLinked()) FControl->SetControlImageIndex(AValue);
}
void TIWZQControlActionLink::SetShortCut(vcl::TShortCut AValue) {
  if (IsShortCutLinked()) FControl->SetControlShortCut(AValue);
}
void TIWZQControlActionLink::SetVisible(bool AValue) {
  if (IsVisibleLinked()) FControl->SetControlVisible(AValue);
}
void TIWZQControlActionLink::SetOnExecute(const rtl::TNotifyEvent& AValue) {
  if (IsOnExecuteLinked()) FControl->SetControlOnClick(AValue);
}

// ---------------------------------------------------------------------------
// TIWZQActionLink
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQActionLink, "IWZQActionLink") {}

// AssignClient is called again here because a virtual call made by the base constructor cannot
// reach this class's override, and FClient is initialised only after the base is built.
TIWZQActionLink::TIWZQActionLink(rtl::TObject* AClient) : vcl::TActionLink(AClient) { AssignClient(AClient); }

void TIWZQActionLink::AssignClient(rtl::TObject* AClient) {
  inherited::AssignClient(AClient);
  CheckClient(AClient);
  FClient = AClient;
}

// Casts anew at each call; a null FClient gives null, which the linked tests treat as not linked.
IIWControl* TIWZQActionLink::GetActionControl() const { return dynamic_cast<IIWControl*>(FClient); }

bool TIWZQActionLink::IsCaptionLinked() {
  IIWControl* c = GetActionControl();
  return CustomAction() && c && c->GetControlCaption() == CustomAction()->GetCaption();
}
bool TIWZQActionLink::IsEnabledLinked() {
  IIWControl* c = GetActionControl();
  return CustomAction() && c && c->GetControlEnabled() == CustomAction()->GetEnabled();
}
bool TIWZQActionLink::IsHintLinked() {
  IIWControl* c = GetActionControl();
  return CustomAction() && c && c->GetControlHint() == CustomAction()->GetHint();
}
bool TIWZQActionLink::IsImageIndexLinked() {
  IIWControl* c = GetActionControl();
  return CustomAction() && c && c->GetControlImageIndex() == CustomAction()->GetImageIndex();
}
bool TIWZQActionLink::IsVisibleLinked() {
  IIWControl* c = GetActionControl();
  return CustomAction() && c && c->GetControlVisible() == CustomAction()->GetVisible();
}
bool TIWZQActionLink::IsOnExecuteLinked() {
  IIWControl* c = GetActionControl();
  return FAction && c && c->GetControlOnClick().SameCode(FAction->GetOnExecute());
}

// The linked test has already proved the client non-null, so the second GetActionControl() can be
// dereferenced directly.
void TIWZQActionLink::SetCaption(const std::string& AValue) {
  if (IsCaptionLinked()) GetActionControl()->SetControlCaption(AValue);
}
void TIWZQActionLink::SetEnabled(bool AValue) {
  if (IsEnabledLinked()) GetActionControl()->SetControlEnabled(AValue);
}
void TIWZQActionLink::SetHint(const std::string& AValue) {
  if (IsHintLinked()) GetActionControl()->SetControlHint(AValue);
}
void TIWZQActionLink::SetImageIndex(int AValue) {
  if (IsImageIndexLinked()) GetActionControl()->SetControlImageIndex(AValue);
}
void TIWZQActionLink::SetVisible(bool AValue) {
  if (IsVisibleLinked()) GetActionControl()->SetControlVisible(AValue);
}
void TIWZQActionLink::SetOnExecute(const rtl::TNotifyEvent& AValue) {
  if (IsOnExecuteLinked()) GetActionControl()->SetControlOnClick(AValue);
}

// ---------------------------------------------------------------------------
// TIWZQHTMLTag
// ---------------------------------------------------------------------------

iw::TIWHTMLTag* TIWZQHTMLTag::GetItemByTag(std::string_view ATagName, bool ARecursive) const {
  return GetItemByTag(*this, ATagName, ARecursive);
}

// ATag itself is never tested, only what it contains.
iw::TIWHTMLTag* TIWZQHTMLTag::GetItemByTag(const iw::TIWHTMLTag& ATag, std::string_view ATagName, bool ARecursive) {
  for (int i = 0; i < ATag.ContentCount(); ++i) {
    iw::TIWHTMLTag* child = ATag.ContentTag(i);
    // Content that is not a tag has no tag pointer and is skipped.
    if (!child) continue;
    if (rtl::SameText(child->GetTagName(), ATagName)) return child;
    // Descends before moving to the next sibling: for a div holding a span, followed by another
    // span, a recursive search for "span" returns the inner one, a flat search the outer one.
    if (ARecursive && child->ContentCount() > 0)
      if (iw::TIWHTMLTag* found = GetItemByTag(*child, ATagName, true)) return found;
  }
  return nullptr;
}

}  // namespace zq

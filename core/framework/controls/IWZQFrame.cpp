/*
 * Ties a frame to the web container it sits under, fires its creation and destruction events, and
 * finds the form, session and region around it. SetParent keeps the registration in step with the
 * parent chain. ShowMessage gets its session through a form, which is looked for up the parent
 * chain first and then up the owner chain.
 */
#include "core/framework/controls/IWZQFrame.h"

#include "platform/rtl/Exceptions.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"

namespace zq {

namespace {
/// The nearest control up the chain (starting at `AStart`) that is a web container.
iw::IIWBaseContainer* NearestContainer(vcl::TWinControl* AStart) {
  for (vcl::TWinControl* p = AStart; p; p = p->GetParent())
    if (auto* c = dynamic_cast<iw::IIWBaseContainer*>(p)) return c;
  return nullptr;
}
}  // namespace

TIWZQJQFrame::TIWZQJQFrame(rtl::TComponent* AOwner) : iw::TIWFrame(AOwner) {
  SetBounds(GetLeft(), GetTop(), 320, 240);
}

void TIWZQJQFrame::AfterConstruction() {
  inherited::AfterConstruction();
  DoCreate();
}

void TIWZQJQFrame::BeforeDestruction() {
  DoDestroy();
  inherited::BeforeDestruction();
}

void TIWZQJQFrame::DoCreate() {
  if (FOnCreate.Assigned()) FOnCreate(this);
}

void TIWZQJQFrame::DoDestroy() {
  if (FOnDestroy.Assigned()) FOnDestroy(this);
}

void TIWZQJQFrame::SetParent(vcl::TWinControl* AParent) {
  // This lookup must run before the inherited call, because it walks the current parent chain;
  // afterwards the old container could no longer be found. A chain without a web container gives
  // null, and that half of the move is skipped.
  if (iw::IIWBaseContainer* old = NearestContainer(GetParent())) old->IWRemoveComponent(this);
  inherited::SetParent(AParent);
  if (iw::IIWBaseContainer* now = NearestContainer(GetParent())) now->IWAddComponent(this);
}

void TIWZQJQFrame::ShowMessage(const std::string& AMsg) {
  iw::TIWApplication* session = GetWebApplication();
  if (!session) return;
  try {
    session->ShowMessage(AMsg, iw::smAlert, true);
  } catch (...) {
  }
}

iw::TIWAppForm* TIWZQJQFrame::GetParentForm() const {
  for (const vcl::TControl* p = this; p; p = p->GetParent())
    if (auto* f = dynamic_cast<const iw::TIWAppForm*>(p)) return const_cast<iw::TIWAppForm*>(f);
  return nullptr;
}

iw::TIWAppForm* TIWZQJQFrame::GetOwnerForm() const {
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* f = dynamic_cast<iw::TIWAppForm*>(o)) return f;
  return nullptr;
}

iw::TIWApplication* TIWZQJQFrame::GetWebApplication() const {
  iw::TIWAppForm* form = GetParentForm();
  // The owner chain serves a frame that has an owner but has not been given a parent yet.
  if (!form) form = GetOwnerForm();
  return form ? &form->GetSession() : nullptr;
}

iw::TIWCustomRegion* TIWZQJQFrame::GetFrameRegion() const {
  // A frame without controls gives null rather than an exception, so callers must handle both
  // outcomes.
  if (GetControlCount() == 0) return nullptr;
  auto* r = dynamic_cast<iw::TIWCustomRegion*>(GetControls(0));
  if (!r) throw rtl::EInvalidCast("Invalid class typecast");
  return r;
}

RTL_DEFINE_CLASS(TIWZQJQFrame, "IWZQFrame") {
  c.Prop("OnCreate", &TIWZQJQFrame::GetOnCreate, &TIWZQJQFrame::SetOnCreate);
  c.Prop("OnDestroy", &TIWZQJQFrame::GetOnDestroy, &TIWZQJQFrame::SetOnDestroy);
}

}  // namespace zq

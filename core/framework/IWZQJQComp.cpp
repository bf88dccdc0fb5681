/*
 * Sends browser events of a non-visual component to its event objects and renders the component
 * again in the middle of a callback. An event passes the global monitor, then the check on
 * "Visible" and "Enabled", and then goes to the path walk. A new render takes the component out of
 * its container, lends it to a temporary region, renders that region and puts the component back.
 * The shorter AjaxReRender forms end in the one with four arguments.
 */
#include "core/framework/IWZQJQComp.h"

#include "core/framework/IWZQAsyncRender.h"
#include "core/framework/IWZQJQCommon.h"
#include "core/framework/IWZQJQCommonProps.h"
#include "core/framework/IWZQJQFrameworkIntf.h"
#include "core/framework/IWZQJQFunc.h"
#include "platform/vcl/ActnList.h"
#include "platform/web/IWForm.h"

namespace zq {

TIWZQJQComponent::TIWZQJQComponent(rtl::TComponent* AOwner) : TIWZQJQCompBase(AOwner) {}

namespace {
/// Whether a published Boolean property of that name holds false.
bool PublishedFalse(rtl::TObject* AObj, const char* AName) {
  const rtl::TPropInfo* p = AObj->ClassType()->FindProp(AName);
  // A missing or unreadable property counts as not false, so a component that publishes no
  // "Visible" or "Enabled" is not refused.
  if (!p || !p->Getter) return false;
  rtl::Variant v = p->Getter(AObj, p->Index);
  return v.IsOrdinal() && v.AsInt64() == 0;
}
}  // namespace

void TIWZQJQComponent::CallEvent(const std::string& AEventPath, rtl::TStringList* AParams, bool AIsAjax) {
  const char* kind = AIsAjax ? "Ajax" : "Submit";
  AParams->AddObject("ComponentName=" + GetName(), this);
  // The monitor runs before the refusal below, so it is also told of events that are then refused.
  if (TIWZQEventMonitorEvent monitor = GetZQEventMonitor(); monitor.Assigned())
    monitor(this, AEventPath, AParams, AIsAjax);
  // A component the user cannot reach runs no handler, whatever the browser sends.
  if (PublishedFalse(this, "Visible") || PublishedFalse(this, "Enabled"))
    throw EIWZQJQuery(rtl::Format("%s event \"%s\" refused: \"%s\" is not visible or not enabled!",
                                  {kind, AEventPath, GetName()}));
  ZQCallEventByPath(this, AEventPath, AParams, kind);
}

iw::IIWBaseContainer* TIWZQJQComponent::GetContainer() {
  rtl::TComponent* owner = GetOwner();
  if (auto* c = dynamic_cast<iw::IIWBaseContainer*>(owner)) return c;
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(owner)) {
    // The first control is taken whatever its name, while OwnerContainer in the base looks for
    // "IWFrameRegion".
    if (frame->GetControlCount() > 0)
      if (auto* c = dynamic_cast<iw::IIWBaseContainer*>(frame->GetControls(0))) return c;
  }
  return nullptr;
}

void TIWZQJQComponent::AjaxReRender(bool ABrowserResize, bool AKeepPosition) {
  AjaxReRender(ABrowserResize, AKeepPosition, "", rramDefaultMethod);
}

void TIWZQJQComponent::AjaxReRender(const std::string& AAfterLazyLoadJS) {
  AjaxReRender(true, false, AAfterLazyLoadJS, rramLazyLoadMethod);
}

void TIWZQJQComponent::AjaxReRender(bool /*ABrowserResize*/, bool /*AKeepPosition*/,
                                    const std::string& AAfterLazyLoadJS,
                                    TRenderRegionAsyncMethod AZQRenderAsyncMethod) {
  iw::IIWBaseContainer* container = GetContainer();
  if (!container) return;
  rtl::TComponent* owner = GetOwner();
  auto* parent = dynamic_cast<vcl::TWinControl*>(owner);
  // Leaves the real container first, so that it is not listed there and in the region at once.
  container->IWRemoveComponent(this);
  TIWZQCompRegion* region = nullptr;
  try {
    region = rtl::Create<TIWZQCompRegion>(owner);
    region->SetName(ZQFindUniqueComponentName(owner, "TempRegion"));
    region->SetComponent(this);
    if (parent) region->SetParent(parent);
    region->GetBorderOptions()->SetStyle(iw::cbsNone);
    region->GetBorderOptions()->SetNumericWidth(0);
    region->SetBounds(region->GetLeft(), region->GetTop(), 0, 0);
    region->IWAddComponent(this);
    // The destructor runs at the end of the try block and also during unwinding, before the catch
    // body. On both paths the region has given the component back by the time it is freed.
    struct TTakeBack {
      TIWZQCompRegion* R;
      rtl::TComponent* C;
      ~TTakeBack() { R->IWRemoveComponent(C); }
    } takeBack{region, this};
    RenderRegionAsync(region, AZQRenderAsyncMethod, true, AAfterLazyLoadJS, "");
  } catch (...) {
    // The region is still null when its creation raised; the component must return to its
    // container even then.
    if (region) region->Free();
    container->IWAddComponent(this);
    throw;
  }
  region->Free();
  container->IWAddComponent(this);
}

void TIWZQJQComponent::ResetJSonProps() {
  for (const rtl::TPropInfo* p : ClassType()->Props) {
    if (p->Kind != rtl::tkClass || !p->Getter) continue;
    rtl::Variant v = p->Getter(this, p->Index);
    // An unassigned object gives a null cast and is skipped.
    if (auto* json = dynamic_cast<IIWZQJSon*>(v.RawObject())) json->ResetProps();
  }
}

RTL_DEFINE_CLASS(TIWZQJQComponent, "IWZQJQComp") {}

}  // namespace zq

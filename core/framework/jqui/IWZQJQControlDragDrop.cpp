#include "core/framework/jqui/IWZQJQControlDragDrop.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/web/IWBaseControl.h"

namespace zq {

namespace {

/// The owning control's JQHTMLName, or "" without a control.
std::string ContainerJQHTMLName(TIWZQJSon* AJSon) {
  IIWZQJSContainer* c = AJSon->GetZQJSContainer();
  return c ? c->GetJQHTMLName() : std::string();
}

}  // namespace

std::string ZQOuterElementName(TIWZQJSon* AOptions) {
  IIWZQJSContainer* c = AOptions->GetZQJSContainer();
  return c ? c->GetHTMLName() : std::string();
}

namespace {

/// The stop handler's tail that hands two values of the jQuery UI `ui`
/// object to the hidden input `AInputName`.
std::string SaveValuesScript(const std::string& AValues, const std::string& AInputName) {
  return "var myarr = []; myarr.push(" + AValues + ");" + TIWZQJScript::LineBreak() + "ZQSetHiddenInputVal(" +
         ZQJsEscape(AInputName) + ",myarr);";
}

}  // namespace

// ---------------------------------------------------------------------------
// Drag
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQDragOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_DRAG_OPTIONS); }

void TIWZQJQDragOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DRAG_OPTIONS);
}

std::string TIWZQJQDragOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

void TIWZQJQDragOptions::SetDisabled(bool AValue) {
  // A form file holds the level the shift already produced: loading it must
  // not shift again. The owner is the control that holds the options.
  auto* container = dynamic_cast<iw::TIWBaseControl*>(GetOwnerObj());
  if (container && AValue != GetDisabled() && !container->IsLoading())
    container->SetZIndex(container->GetZIndex() + (AValue ? -1 : 1));
  SetBooleanValue(jqdgDisabled, AValue);
}

std::string TIWZQJQDragOptions::StopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // The position is stored first, so that the server's call posts it.
  ABefore = true;
  if (!static_cast<TIWZQJQDragOptions*>(AOptions)->SavePosition()) return {};
  return SaveValuesScript("ui.position.left,ui.position.top", ContainerJQHTMLName(AOptions) + "_POS");
}

bool TIWZQJQDragOptions::HelperValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  auto* o = static_cast<TIWZQJQDragOptions*>(AOptions);
  if (!o->IsFuncStored(jqdgHelperFunc)) return false;
  std::string script = o->GetHelperFunc()->GetScriptToExecute();
  if (script.empty()) return false;
  // Without an object the writer only counts what would be written.
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO("helper", ISuperObject(new TSuperObject(script, true)));
  return true;
}

// ---------------------------------------------------------------------------
// Drop
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQDropOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_DROP_OPTIONS); }

void TIWZQJQDropOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_DROP_OPTIONS);
}

std::string TIWZQJQDropOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

namespace {

/// A drop target shows that it accepts: an empty class row is sent as
/// "ui-state-hover".
bool HoverClassUnlessSet(TIWZQJSon* AOptions, int ARow, const ISuperObject& AJson) {
  if (AOptions->IsStringStored(ARow)) return false;
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO(AOptions->GetMemberList()->GetItem(ARow)->GetName(), SO("ui-state-hover"));
  return true;
}

}  // namespace

bool TIWZQJQDropOptions::ActiveClassValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return HoverClassUnlessSet(AOptions, jqdpActiveClass, AJson);
}

bool TIWZQJQDropOptions::HoverClassValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  return HoverClassUnlessSet(AOptions, jqdpHoverClass, AJson);
}

// ---------------------------------------------------------------------------
// Resize
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQResizeOptions, "IWZQJQControl") { ZQ_OPTION_PUBLISH(c, ZQ_RESIZE_OPTIONS); }

void TIWZQJQResizeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_RESIZE_OPTIONS);
}

std::string TIWZQJQResizeOptions::GetJQHTMLName() { return ContainerJQHTMLName(this); }

std::string TIWZQJQResizeOptions::StopFixed(TIWZQJSon* AOptions, bool& ABefore) {
  // The size is stored first, so that the server's call posts it.
  ABefore = true;
  if (!static_cast<TIWZQJQResizeOptions*>(AOptions)->SaveSize()) return {};
  return SaveValuesScript("ui.size.width,ui.size.height", ContainerJQHTMLName(AOptions) + "_SIZE");
}

}  // namespace zq

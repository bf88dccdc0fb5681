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

bool IsStopMember(TIWZQFunc* AFunc) {
  auto* f = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  return f && f->GetMemberName() == "stop";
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

std::string TIWZQJQDragOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  if (!IsStopMember(AFunc) || !SavePosition()) return {};
  return SaveValuesScript("ui.position.left,ui.position.top", ContainerJQHTMLName(this) + "_POS");
}

bool TIWZQJQDragOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  if (APropName != "Helper" || !IsFuncStored(jqdgHelperFunc)) return false;
  std::string script = GetHelperFunc()->GetScriptToExecute();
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

bool TIWZQJQDropOptions::GetCustomJq(const std::string& APropName, const ISuperObject& AJson) {
  if (TIWZQJSon::GetCustomJq(APropName, AJson)) return true;
  int index;
  if (APropName == "ActiveClass")
    index = jqdpActiveClass;
  else if (APropName == "HoverClass")
    index = jqdpHoverClass;
  else
    return false;
  if (IsStringStored(index)) return false;
  if (AJson && AJson->GetDataType() == stObject)
    AJson->AsObject()->PutO(GetMemberList()->GetItem(index)->GetName(), SO("ui-state-hover"));
  return true;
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

std::string TIWZQJQResizeOptions::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  ABefore = false;
  if (!IsStopMember(AFunc) || !SaveSize()) return {};
  return SaveValuesScript("ui.size.width,ui.size.height", ContainerJQHTMLName(this) + "_SIZE");
}

}  // namespace zq

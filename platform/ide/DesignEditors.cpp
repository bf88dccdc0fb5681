/*
 * Implements the component, property and event editors of the form designer together with the
 * registry of paint handlers. A row starts in CreatePropertyEditor, which picks an editor class
 * for one property and binds the new editor to its object. From then on the editor reads and
 * writes the live objects through the rtl property functions and reports changes to the designer.
 * Nested objects are listed by TClassProperty calling back into GetComponentProperties, and event
 * rows go through the designer to find, create, rename and show handlers. Paint handlers are apart
 * from this: a static map from class name to handler class, searched along a control's ancestors.
 */
#include "platform/ide/DesignEditors.h"

#include <algorithm>
#include <map>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

namespace ide {

namespace {
// Stores a handler of the form's method table in an event property: a
// delegate of the event's type carrying the handler's identity (an unset
// identity clears the event).
void BindMethod(rtl::TObject* AInstance, const rtl::TPropInfo& AProp, const rtl::TMethod& AMethod) {
  const rtl::TTypeInfo* t = AProp.PropType();
  // An unassigned method and an event type without an InertDelegate factory end alike: the
  // property gets an empty delegate, so the event is cleared.
  if (!AMethod.Assigned() || !t || !t->InertDelegate) {
    rtl::SetMethodProp(AInstance, AProp, rtl::TAnyDelegate());
    return;
  }
  rtl::SetMethodProp(AInstance, AProp, t->InertDelegate(AMethod));
}
}  // namespace

RTL_DEFINE_CLASS(TComponentEditor, "DesignEditors") {}
RTL_DEFINE_CLASS(TDefaultEditor, "DesignEditors") {}
RTL_DEFINE_CLASS(TCustomModule, "DesignEditors") {}
RTL_DEFINE_CLASS(TPropertyEditor, "DesignEditors") {}
RTL_DEFINE_CLASS(TOrdinalProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TIntegerProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TEnumProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TFloatProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TStringProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TDateTimeProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TDateProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TClassProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TNestedProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TStringListProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TMethodProperty, "DesignEditors") {}
RTL_DEFINE_CLASS(TIWPaintHandler, "IWDsnPaintHandlers") {}

// ---------------------------------------------------------------------------
// Component editors
// ---------------------------------------------------------------------------

void TComponentEditor::Edit() {
  // The base GetVerbCount answers 0, so a double click does nothing until a derived editor
  // supplies verbs.
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}
std::string TComponentEditor::GetVerb(int) { return {}; }
int TComponentEditor::GetVerbCount() { return 0; }
void TComponentEditor::PrepareItem(int, IMenuItem*) {}

void TDefaultEditor::Edit() {
  rtl::TComponent* comp = GetComponent();
  const rtl::TPropInfo* chosen = nullptr;
  // The order decides, not the order of publication: a component with both OnChange and OnClick
  // gets OnChange. The kind is checked too, as a property of such a name need not be an event.
  for (const char* name : {"OnCreate", "OnChange", "OnClick"}) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(comp, name);
    if (p && p->Kind == rtl::tkMethod) {
      chosen = p;
      break;
    }
  }
  // None of the preferred names matched, so the first event in the property list's order is taken.
  if (!chosen)
    for (const rtl::TPropInfo* p : rtl::GetPropList(comp->ClassType()))
      if (p->Kind == rtl::tkMethod) {
        chosen = p;
        break;
      }
  if (!chosen) return;
  // The work is left to the event's own property editor, whose Edit creates the handler if the
  // event is unset and then shows it. The editor is null for a hidden property, and then nothing
  // happens.
  auto editor = CreatePropertyEditor(comp, *chosen, GetDesigner());
  if (editor) editor->Edit();
}

// ---------------------------------------------------------------------------
// Property editors
// ---------------------------------------------------------------------------

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

std::string TPropertyEditor::GetName() { return GetPropInfo()->Name; }

rtl::Variant TPropertyEditor::GetVarValueAt(int AIndex) const {
  const TInstProp& p = FProps.at(static_cast<std::size_t>(AIndex));
  return rtl::GetPropValue(p.Instance, *p.Prop);
}

// Goes through the variant rather than GetValue, so a derived editor's display form does not show
// here.
std::string TPropertyEditor::GetStrValueAt(int AIndex) const { return rtl::VarToStr(GetVarValueAt(AIndex)); }

std::string TPropertyEditor::GetValue() { return GetStrValueAt(0); }

void TPropertyEditor::SetVarValue(const rtl::Variant& AValue) {
  // Each entry is written through its own property record, and the designer is told once, after
  // the last object.
  for (const TInstProp& p : FProps) {
    if (!p.Prop->HasSetter()) throw EPropertyError(SInvalidPropertyValue);
    rtl::SetPropValue(p.Instance, *p.Prop, AValue);
  }
  Modified();
}

// The text is handed on as a string variant; turning it into the property's type is left to
// SetPropValue. Editors that need stricter checks override this.
void TPropertyEditor::SetValue(const std::string& AValue) { SetVarValue(rtl::Variant(AValue)); }

void TPropertyEditor::GetValues(const TGetStrProc&) {}
void TPropertyEditor::GetProperties(const TGetPropProc&) {}
void TPropertyEditor::Edit() {}

bool TPropertyEditor::AllEqual() {
  // Every object is compared with the first, as variant text. With one object the loop does not
  // run and the answer is true.
  for (int i = 1; i < GetPropCount(); ++i)
    if (GetStrValueAt(i) != GetStrValueAt(0)) return false;
  return true;
}

void TPropertyEditor::ListDrawValue(const std::string& AValue, vcl::TCanvas* ACanvas, const vcl::TRect& ARect,
                                    bool) {
  ACanvas->TextRect(ARect, ARect.Left + 1, ARect.Top + 1, AValue);
}

void TPropertyEditor::PropDrawValue(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, bool ASelected) {
  ListDrawValue(GetValue(), ACanvas, ARect, ASelected);
}

void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

TPropertyAttributes TOrdinalProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

void TIntegerProperty::SetValue(const std::string& AValue) {
  long long v = 0;
  std::string t = rtl::Trim(AValue);
  std::size_t used = 0;
  try {
    // stoll throws for text that does not start with a number and for one beyond 64 bits; both are
    // turned into used = 0 and refused below.
    v = std::stoll(t, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole text must be consumed: "12ab" gives used = 2 against a size of 4 and is refused.
  // Empty text needs its own test, because there used and the size are both 0.
  if (t.empty() || used != t.size()) throw EPropertyError(SInvalidPropertyValue);
  // A number its type cannot hold is refused, not stored wrapped round.
  const rtl::TTypeInfo* type = GetPropType();
  // The range counts only when the minimum is below the maximum; otherwise the type states no
  // usable range and the check is skipped. With a range of 0 to 255, typing 300 raises SOutOfRange
  // with both bounds.
  if (type && type->MinValue < type->MaxValue && (v < type->MinValue || v > type->MaxValue))
    throw EPropertyError(rtl::Format(SOutOfRange, {type->MinValue, type->MaxValue}));
  SetVarValue(rtl::Variant(static_cast<rtl::Int64>(v)));
}

TPropertyAttributes TEnumProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

std::string TEnumProperty::GetValue() {
  return GetPropType()->GetEnumName(rtl::GetOrdProp(GetComponent(0), *GetPropInfo()));
}

void TEnumProperty::GetValues(const TGetStrProc& AProc) {
  for (const std::string& n : GetPropType()->EnumNames) AProc(n);
}

void TEnumProperty::SetValue(const std::string& AValue) {
  rtl::Int64 ord = GetPropType()->GetEnumValue(AValue);
  // A negative ordinal means the name is unknown. It is refused before the loop, so no object has
  // been changed by then.
  if (ord < 0) throw EPropertyError(SInvalidPropertyValue);
  // The first entry's property record serves for all objects, so the selected objects must share
  // that property.
  for (int i = 0; i < GetPropCount(); ++i) rtl::SetOrdProp(GetComponent(i), *GetPropInfo(), ord);
  Modified();
}

void TFloatProperty::SetValue(const std::string& AValue) {
  double v = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(AValue), v)) throw EPropertyError(SInvalidPropertyValue);
  SetVarValue(rtl::Variant(v));
}

TPropertyAttributes TStringProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

std::string TDateTimeProperty::GetValue() {
  double v = rtl::GetFloatProp(GetComponent(0), *GetPropInfo());
  // Zero stands for "no date" and shows as empty text; SetValue stores 0 for empty text, so the
  // two agree.
  return v == 0 ? std::string() : rtl::DateTimeToStr(v);
}

void TDateTimeProperty::SetValue(const std::string& AValue) {
  rtl::TDateTime v = 0;
  std::string t = rtl::Trim(AValue);
  // Empty text skips the parser and leaves v at 0, which clears the value.
  if (!t.empty() && !rtl::TryStrToDateTime(t, v)) throw EPropertyError(SInvalidPropertyValue);
  for (int i = 0; i < GetPropCount(); ++i) rtl::SetFloatProp(GetComponent(i), *GetPropInfo(), v);
  Modified();
}

// Only the display differs from the base: typed text still goes through the inherited SetValue.
std::string TDateProperty::GetValue() {
  double v = rtl::GetFloatProp(GetComponent(0), *GetPropInfo());
  return v == 0 ? std::string() : rtl::DateToStr(v);
}

TPropertyAttributes TClassProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paReadOnly}; }

std::string TClassProperty::GetValue() {
  if (!rtl::GetObjectProp(GetComponent(0), *GetPropInfo())) return {};
  return "(" + GetPropType()->Name + ")";
}

void TClassProperty::GetProperties(const TGetPropProc& AProc) {
  rtl::TObject* obj = rtl::GetObjectProp(GetComponent(0), *GetPropInfo());
  if (!obj) return;
  // The objects whose rows are being listed, outermost first: an object
  // reached again below itself (a tab sheet naming its tab control, which
  // names the sheet) lists no rows a second time, so the walk ends.
  static thread_local std::vector<const rtl::TObject*> expanding;
  if (std::find(expanding.begin(), expanding.end(), obj) != expanding.end()) return;
  // The entry must be pushed before the rows are listed, since a callback may ask a row for its
  // own properties while this call is still running. For control, sheet, control, the third step
  // finds the control in the list and returns.
  expanding.push_back(obj);
  // Removes the entry on leaving by any path, an exception from a callback included; a leftover
  // entry would keep the object's rows hidden on this thread.
  struct TPop {
    ~TPop() { expanding.pop_back(); }
  } pop;
  // The editor is owned by the lambda's parameter, so the pointer given to AProc is valid only
  // during that call.
  GetComponentProperties(obj, GetDesigner(), [&](std::unique_ptr<TPropertyEditor> e) { AProc(e.get()); });
}

// Replaces the set of TClassProperty instead of adding to it: the row offers a dialog and no
// longer sub-properties or read-only.
TPropertyAttributes TStringListProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

TPropertyAttributes TMethodProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

std::string TMethodProperty::GetValue() {
  rtl::TAnyDelegate d = rtl::GetMethodProp(GetComponent(0), *GetPropInfo());
  // Without a designer the handler's name cannot be looked up, so a bound event also reads as
  // empty.
  if (!d.Assigned() || !GetDesigner()) return {};
  return GetDesigner()->GetMethodName(d.Method());
}

void TMethodProperty::GetValues(const TGetStrProc& AProc) {
  if (GetDesigner()) GetDesigner()->GetMethods(GetPropType(), AProc);
}

std::string TMethodProperty::GetTrimmedEventName() {
  std::string n = GetPropInfo()->Name;
  // Drops the leading "On" in either case: "OnClick" becomes "Click".
  if (n.size() > 1 && (n[0] == 'O' || n[0] == 'o') && (n[1] == 'N' || n[1] == 'n')) n.erase(0, 2);
  return n;
}

std::string TMethodProperty::GetFormMethodName() {
  IDesigner* d = GetDesigner();
  rtl::TObject* obj = GetComponent(0);
  std::string name;
  // The form itself is named by its class, so "TForm1" with OnCreate gives "Form1Create".
  if (d && obj == d->GetRoot()) {
    name = d->GetRootClassName();
    if (!name.empty() && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
  } else if (d) {
    auto* p = dynamic_cast<rtl::TPersistent*>(obj);
    name = p ? d->GetObjectName(p) : std::string();
    // The object name may be a path, whose punctuation cannot stand in an identifier:
    // "Grid1.Columns[0]" becomes "Grid1Columns0".
    std::erase_if(name, [](char c) { return c == '-' || c == '.' || c == '>' || c == '[' || c == ']'; });
  }
  if (name.empty()) throw EDesignPropertyError(SCannotCreateName);
  return name + GetTrimmedEventName();
}

void TMethodProperty::SetValue(const std::string& AValue) {
  IDesigner* d = GetDesigner();
  std::string name = rtl::Trim(AValue);
  if (!d) throw EPropertyError(SInvalidPropertyValue);
  if (!name.empty() && !rtl::IsValidIdent(name)) throw EPropertyError(SInvalidPropertyValue);
  std::string current = GetValue();
  // A rename needs all of this: the new name is free, the event has a handler, that handler still
  // bears the name formed for this event, and it is not inherited. So "Button1Click" can become
  // "SaveClick", while an event bound to "SharedClick" gets a new handler and "SharedClick" keeps
  // its name.
  if (!name.empty() && !d->MethodExists(name) && !current.empty() && rtl::SameText(current, GetFormMethodName()) &&
      !d->MethodFromAncestor(rtl::GetMethodProp(GetComponent(0), *GetPropInfo()).Method())) {
    d->RenameMethod(current, name);
    d->Modified();
    return;
  }
  // An empty name leaves m unassigned, which makes BindMethod clear the event on every object. Any
  // other name, existing or new, is resolved by CreateMethod.
  rtl::TMethod m{};
  if (!name.empty()) m = d->CreateMethod(name, GetPropType());
  for (int i = 0; i < GetPropCount(); ++i) BindMethod(GetComponent(i), *GetPropInfo(), m);
  d->Modified();
}

void TMethodProperty::Edit() {
  IDesigner* d = GetDesigner();
  if (!d) return;
  std::string name = GetValue();
  // Only an unset event gets a new handler, bound to all selected objects; a set one goes straight
  // to ShowMethod.
  if (name.empty()) {
    name = GetFormMethodName();
    rtl::TMethod m = d->CreateMethod(name, GetPropType());
    for (int i = 0; i < GetPropCount(); ++i) BindMethod(GetComponent(i), *GetPropInfo(), m);
    d->Modified();
  }
  d->ShowMethod(name);
}

void GetComponentProperties(rtl::TObject* AInstance, IDesigner* ADesigner,
                            const std::function<void(std::unique_ptr<TPropertyEditor>)>& AProc) {
  for (const rtl::TPropInfo* p : rtl::GetPropList(AInstance->ClassType())) {
    auto e = CreatePropertyEditor(AInstance, *p, ADesigner);
    if (e) AProc(std::move(e));
  }
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(rtl::TObject* AInstance, const rtl::TPropInfo& AProp,
                                                      IDesigner* ADesigner) {
  const rtl::TClassInfo* cls = GetPropertyEditorClass(AInstance, AProp);
  if (!cls) return nullptr;
  std::unique_ptr<TPropertyEditor> e(cls->Construct<TPropertyEditor, IDesigner*>(ADesigner));
  // Must come before any use of the editor, as GetPropInfo and GetComponent throw on an empty
  // list. The address of AProp is kept, so the record must outlive the editor.
  e->Initialize({{AInstance, &AProp}});
  return e;
}

// ---------------------------------------------------------------------------
// Paint handlers
// ---------------------------------------------------------------------------

namespace {
// Keyed by the upper-case class name; the name as registered rides along.
std::map<std::string, std::pair<std::string, const rtl::TClassInfo*>>& PaintHandlers() {
  static std::map<std::string, std::pair<std::string, const rtl::TClassInfo*>> m;
  return m;
}
}  // namespace

void IWRegisterPaintHandler(const std::string& AClassName, const rtl::TClassInfo* AHandlerClass) {
  // Upper-casing the key makes registration, removal and lookup ignore case, and the assignment
  // replaces an earlier entry.
  PaintHandlers()[rtl::UpperCase(AClassName)] = {AClassName, AHandlerClass};
}

void IWUnRegisterPaintHandler(const std::string& AClassName) { PaintHandlers().erase(rtl::UpperCase(AClassName)); }

const rtl::TClassInfo* IWGetPaintHandlerClass(const std::string& AClassName) {
  auto it = PaintHandlers().find(rtl::UpperCase(AClassName));
  return it == PaintHandlers().end() ? nullptr : it->second.second;
}

std::vector<std::string> IWGetPaintHandlerNames() {
  std::vector<std::string> out;
  for (const auto& [key, row] : PaintHandlers()) out.push_back(row.first);
  return out;
}

std::unique_ptr<TIWPaintHandler> IWCreatePaintHandler(vcl::TControl* AControl, vcl::TCanvas* ACanvas) {
  // The nearest class wins: a handler registered for a base class draws its descendants until one
  // of them has its own. The caller owns the new handler.
  for (const rtl::TClassInfo* c = AControl->ClassType(); c; c = c->Parent)
    if (const rtl::TClassInfo* h = IWGetPaintHandlerClass(c->Name))
      return std::unique_ptr<TIWPaintHandler>(
          h->Construct<TIWPaintHandler, vcl::TControl*, vcl::TCanvas*>(AControl, ACanvas));
  return nullptr;
}

}  // namespace ide

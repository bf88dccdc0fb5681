/*
 * Builds the tree of server events that the object inspector shows below a component.
 * TIWZQNestedEventProperty lists the rows of one object: leaves for its own events and parent rows
 * for nested objects whose declared classes can hold events, which list their rows in the same
 * way. Parent rows and leaves keep a pointer to the row above and resolve their object through it
 * on demand, starting at the first selected component. Leaves read, create, rename and bind
 * handlers through the designer, using the naming and binding helpers shared with the component
 * editor.
 */
#include "ide/core/IWZQEventProps.h"

#include <algorithm>
#include <set>

#include "core/framework/options/IWZQJQFunc.h"
#include "ide/core/IWZQCompEditor.h"

namespace zqdcl {

RTL_DEFINE_CLASS(TIWZQNestedEventProperty, "IWZQEventProps") {}
RTL_DEFINE_CLASS(TIWZQEventProperty, "IWZQEventProps") {}

namespace {

// Looked up once and kept. OnEvent must remain a published property of TIWZQFunc, since its
// property info is dereferenced directly.
const rtl::TTypeInfo* ServerEventType() {
  static const rtl::TTypeInfo* t = rtl::GetPropInfo(zq::TIWZQFunc::StaticClass(), "OnEvent")->PropType();
  return t;
}

// The event type is matched by name, ignoring case, rather than by type pointer. A property named
// _Events_ is left out even when its type matches.
bool IsServerEvent(const rtl::TPropInfo* p) {
  return p->Kind == rtl::tkMethod && p->PropType() && rtl::SameText(p->PropType()->Name, ServerEventType()->Name) &&
         p->Name != "_Events_";
}

// Components are excluded, so the tree descends into option objects but does not follow properties
// that refer to other components.
bool IsNestedObject(const rtl::TPropInfo* p) {
  const rtl::TTypeInfo* t = p->PropType();
  return p->Kind == rtl::tkClass && t && t->ClassType && t->ClassType->InheritsFrom(rtl::TPersistent::StaticClass()) &&
         !t->ClassType->InheritsFrom(rtl::TComponent::StaticClass());
}

bool HoldsEvent(const rtl::TClassInfo* AClass, std::set<const rtl::TClassInfo*>& AVisited) {
  // A class met again can count as false: had it held an event, the walk would already have ended
  // with true. If A holds B and B holds A, the second visit to A stops the recursion.
  if (!AClass || !AVisited.insert(AClass).second) return false;
  for (const rtl::TPropInfo* p : rtl::GetPropList(AClass)) {
    if (IsServerEvent(p)) return true;
    if (IsNestedObject(p) && HoldsEvent(p->PropType()->ClassType, AVisited)) return true;
  }
  return false;
}

std::vector<const rtl::TPropInfo*> SortedProps(const rtl::TClassInfo* AClass) {
  std::vector<const rtl::TPropInfo*> props = rtl::GetPropList(AClass);
  std::stable_sort(props.begin(), props.end(),
                   [](const rtl::TPropInfo* a, const rtl::TPropInfo* b) { return rtl::CompareText(a->Name, b->Name) < 0; });
  return props;
}

/// A parent row: the object held by a property of its parent's object.
class TIWZQNestedParentElementEventProperty : public TIWZQNestedEventProperty {
 public:
  // The row takes over the parent's selected components and property info, while its own name and
  // object come from FPropInfo. AParent is kept as a plain pointer, so it must outlive this row.
  TIWZQNestedParentElementEventProperty(TIWZQNestedEventProperty* AParent, const rtl::TPropInfo* AProp)
      : TIWZQNestedEventProperty(AParent->GetDesigner()), FParent(AParent), FPropInfo(AProp) {
    std::vector<ide::TInstProp> props;
    for (int i = 0; i < AParent->GetPropCount(); ++i) props.push_back({AParent->GetComponent(i), AParent->GetPropInfo()});
    Initialize(std::move(props));
  }
  std::string GetName() override { return FPropInfo->Name; }
  // Resolved through the parents on each call, so a replaced option object is picked up. A null
  // object at one level makes the rows below it null too.
  rtl::TObject* Instance() override {
    rtl::TObject* owner = FParent->Instance();
    return owner ? rtl::GetObjectProp(owner, *FPropInfo) : nullptr;
  }
  // Names accumulate from the outside in: a row Hint below a row Options gives OptionsHint.
  std::string GetPersistentClassNames() override { return FParent->GetPersistentClassNames() + FPropInfo->Name; }
  bool OnRoot() override { return FParent->OnRoot(); }

 private:
  TIWZQNestedEventProperty* FParent;
  const rtl::TPropInfo* FPropInfo;
};

/// A leaf: one server event of the parent row's object.
class TIWZQNestedElementEventProperty : public ide::TNestedProperty {
 public:
  TIWZQNestedElementEventProperty(TIWZQNestedEventProperty* AParent, const rtl::TPropInfo* AProp)
      : ide::TNestedProperty(AParent->GetDesigner()), FParent(AParent), FPropInfo(AProp) {
    std::vector<ide::TInstProp> props;
    for (int i = 0; i < AParent->GetPropCount(); ++i) props.push_back({AParent->GetComponent(i), AParent->GetPropInfo()});
    Initialize(std::move(props));
  }
  std::string GetName() override { return FPropInfo->Name; }
  ide::TPropertyAttributes GetAttributes() override {
    return {ide::paValueList, ide::paMultiSelect, ide::paSortList, ide::paRevertable};
  }
  int GetEditLimit() override { return 63; }
  std::string GetValue() override {
    rtl::TMethod m = Current();
    return m.Assigned() && GetDesigner() ? GetDesigner()->GetMethodName(m) : std::string();
  }
  void GetValues(const TGetStrProc& AProc) override {
    if (GetDesigner()) GetDesigner()->GetMethods(FPropInfo->PropType(), AProc);
  }
  // The value is read from the parent row's single object, so there are no differing values to
  // compare.
  bool AllEqual() override { return true; }
  void SetValue(const std::string& AValue) override {
    ide::IDesigner* d = GetDesigner();
    rtl::TObject* inst = FParent->Instance();
    if (!d || !inst) throw ide::EPropertyError(ide::SInvalidPropertyValue);
    const std::string name = rtl::Trim(AValue);
    if (!name.empty() && !rtl::IsValidIdent(name)) throw ide::EPropertyError(ide::SInvalidPropertyValue);
    const std::string current = GetValue();
    // Renames only when the bound handler still has its default name and the new name is free;
    // otherwise the event is bound to the method of the entered name. GetFormMethodName can raise,
    // so it stays last and is not evaluated for an unbound event.
    if (!name.empty() && !d->MethodExists(name) && !current.empty() && rtl::SameText(current, GetFormMethodName())) {
      d->RenameMethod(current, name);
    } else {
      // An empty name leaves m unassigned, and binding that clears the event.
      rtl::TMethod m{};
      if (!name.empty()) m = d->CreateMethod(name, FPropInfo->PropType());
      Bind(inst, m);
    }
    d->Modified();
  }
  void Edit() override {
    ide::IDesigner* d = GetDesigner();
    rtl::TObject* inst = FParent->Instance();
    if (!d || !inst) throw ide::EPropertyError(ide::SCannotCreateName);
    std::string name = GetValue();
    // Only an unbound event gets a new handler and marks the form modified; a bound one is just
    // shown.
    if (name.empty()) {
      name = GetFormMethodName();
      Bind(inst, d->CreateMethod(name, FPropInfo->PropType()));
      d->Modified();
    }
    d->ShowMethod(name);
  }
  std::string GetFormMethodName() {
    ide::IDesigner* d = GetDesigner();
    std::string name;
    if (d && !FParent->OnRoot()) {
      // Off the root, the name follows the owner path of the event object, the same scheme
      // ShowFuncEventMethod uses.
      if (auto* f = dynamic_cast<zq::TIWZQFunc*>(FParent->Instance())) name = GetIWZQFuncEventName(f, d->GetRoot());
    } else if (d) {
      name = DesignedRootName(d);
      if (!name.empty()) name += FParent->GetPersistentClassNames();
    }
    if (name.empty()) throw ide::EPropertyError(ide::SCannotCreateName);
    return name;
  }

 private:
  rtl::TMethod Current() {
    rtl::TObject* inst = FParent->Instance();
    return inst ? rtl::GetMethodProp(inst, *FPropInfo).Method() : rtl::TMethod{};
  }
  void Bind(rtl::TObject* AInstance, const rtl::TMethod& AMethod) { BindDesignMethod(AInstance, *FPropInfo, AMethod); }

  TIWZQNestedEventProperty* FParent;
  const rtl::TPropInfo* FPropInfo;
};

}  // namespace

bool HoldsServerEvent(const rtl::TClassInfo* AClass) {
  // The visited set starts empty for each query, because a class marked during one walk must not
  // be skipped in another.
  std::set<const rtl::TClassInfo*> visited;
  return HoldsEvent(AClass, visited);
}

ide::TPropertyAttributes TIWZQNestedEventProperty::GetAttributes() {
  return {ide::paSubProperties, ide::paMultiSelect, ide::paReadOnly, ide::paRevertable};
}

std::string TIWZQNestedEventProperty::GetName() {
  std::string n = ide::TMethodProperty::GetName();
  const auto pos = n.find("Events");
  // Cuts the name at the first "Events", so GridEvents is shown as Grid; a name without it stays
  // whole.
  return pos == std::string::npos ? n : n.substr(0, pos);
}

std::string TIWZQNestedEventProperty::GetValue() {
  rtl::TObject* inst = Instance();
  return inst ? "(" + inst->ClassName() + ")" : std::string("(None)");
}

rtl::TObject* TIWZQNestedEventProperty::Instance() { return GetPropCount() > 0 ? GetComponent(0) : nullptr; }

// Parent rows forward this question upwards, so the answer always concerns the first selected
// component, not a nested object.
bool TIWZQNestedEventProperty::OnRoot() {
  return GetDesigner() && GetPropCount() > 0 && GetComponent(0) == GetDesigner()->GetRoot();
}

void TIWZQNestedEventProperty::GetProperties(const TGetPropProc& AProc) {
  rtl::TObject* inst = Instance();
  if (!inst) return;
  const std::vector<const rtl::TPropInfo*> props = SortedProps(inst->ClassType());
  for (const rtl::TPropInfo* p : props)
    if (IsServerEvent(p)) {
      // The row is a local that exists only for the duration of the AProc call.
      TIWZQNestedElementEventProperty leaf(this, p);
      AProc(&leaf);
    }
  // The filter looks at the declared class of the property, not at the object it holds now. A null
  // object therefore still gets a row, which shows (None) and lists nothing.
  for (const rtl::TPropInfo* p : props)
    if (IsNestedObject(p) && HoldsServerEvent(p->PropType()->ClassType)) {
      TIWZQNestedParentElementEventProperty parent(this, p);
      AProc(&parent);
    }
}

}  // namespace zqdcl

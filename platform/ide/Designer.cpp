/*
 * Keeps a form's selection, modified flag and handler table, and turns the form into text and
 * back. An event refers to a handler by a method value made of the entry's code id and the root
 * pointer; CreateMethod makes that value and FindByMethod resolves it, so names can change without
 * touching the events. WriteForm and ReadForm plug these lookups into the writer and the reader.
 */
#include "platform/ide/Designer.h"

#include "platform/rtl/SysUtils.h"

namespace ide {

TFormDesigner::TFormDesigner(rtl::TComponent* ARoot, std::string ARootClassName)
    : FRoot(ARoot), FRootClassName(ARootClassName.empty() ? ARoot->ClassName() : std::move(ARootClassName)) {}

void TFormDesigner::Modified() { FModified = true; }

// Compares without regard to case. The pointer leads into the vector FMethods, so it holds only
// until another handler is added.
const TDesignMethod* TFormDesigner::FindByName(const std::string& AName) const {
  for (const auto& m : FMethods)
    if (rtl::SameText(m.Name, AName)) return &m;
  return nullptr;
}

const TDesignMethod* TFormDesigner::FindByMethod(const rtl::TMethod& AMethod) const {
  // A method bound to another object is no handler of this form, whatever its code is.
  if (AMethod.Data != static_cast<const void*>(FRoot)) return nullptr;
  for (const auto& m : FMethods)
    if (m.Code == AMethod.Code) return &m;
  return nullptr;
}

rtl::TMethod TFormDesigner::CreateMethod(const std::string& AName, const rtl::TTypeInfo* ATypeData) {
  if (!rtl::IsValidIdent(AName)) throw EDesignPropertyError(SInvalidPropertyValue);
  // A known name gives back its entry as it is: its type is not compared with ATypeData and the
  // form is not marked modified. A caller that needs the type to match must check first, as
  // ReadForm does.
  const TDesignMethod* m = FindByName(AName);
  if (!m) {
    FMethods.push_back({AName, ATypeData, rtl::NewCallableCodeId()});
    m = &FMethods.back();
    Modified();
  }
  return {m->Code, FRoot};
}

std::string TFormDesigner::GetMethodName(const rtl::TMethod& AMethod) {
  const TDesignMethod* m = FindByMethod(AMethod);
  return m ? m->Name : std::string();
}

void TFormDesigner::GetMethods(const rtl::TTypeInfo* ATypeData, const std::function<void(const std::string&)>& AProc) {
  // Types are matched by address. AProc runs while the table is being walked, so it must not add
  // handlers.
  for (const auto& m : FMethods)
    if (m.Type == ATypeData) AProc(m.Name);
}

bool TFormDesigner::MethodExists(const std::string& AName) { return FindByName(AName) != nullptr; }

bool TFormDesigner::MethodFromAncestor(const rtl::TMethod&) { return false; }

void TFormDesigner::RenameMethod(const std::string& ACurName, const std::string& ANewName) {
  const TDesignMethod* m = FindByName(ACurName);
  if (!m || !rtl::IsValidIdent(ANewName)) throw EDesignPropertyError(SInvalidPropertyValue);
  const TDesignMethod* other = FindByName(ANewName);
  // Finding the entry itself is allowed, so a change of case alone, such as "okclick" to
  // "OkClick", passes.
  if (other && other != m) throw EDesignPropertyError(SInvalidPropertyValue);
  const_cast<TDesignMethod*>(m)->Name = ANewName;
  Modified();
}

void TFormDesigner::ShowMethod(const std::string& AName) { FShown.push_back(AName); }

std::string TFormDesigner::GetObjectName(rtl::TPersistent* AObject) {
  if (!AObject) return {};
  if (auto* c = dynamic_cast<rtl::TComponent*>(AObject)) return c->GetName();
  return AObject->GetNamePath();
}

rtl::TComponent* TFormDesigner::GetComponent(const std::string& AName) {
  // The root is tested first because FindComponent looks among the components it owns, not at
  // itself.
  if (rtl::SameText(AName, FRoot->GetName())) return FRoot;
  return FRoot->FindComponent(AName);
}

void TFormDesigner::SelectionChanged() {
  if (FOnSelectionChanged) FOnSelectionChanged();
}

void TFormDesigner::SelectComponent(rtl::TPersistent* AObject) {
  FSelection.clear();
  if (AObject) FSelection.push_back(AObject);
  SelectionChanged();
}

void TFormDesigner::SetSelections(const std::vector<rtl::TPersistent*>& AList) {
  FSelection = AList;
  SelectionChanged();
}

void TFormDesigner::ClearSelection() {
  FSelection.clear();
  SelectionChanged();
}

void TFormDesigner::ShowCollectionEditor(rtl::TComponent* AComponent, rtl::TCollection* ACollection,
                                         const std::string& APropertyName) {
  // An editor for Items of List1 is noted as "List1.Items", and without a component as ".Items".
  FCollectionEditors.push_back((AComponent ? AComponent->GetName() : std::string()) + "." + APropertyName);
  FCollection = ACollection;
}

void TFormDesigner::SelectCollectionItem(int AIndex) {
  if (!FCollection || AIndex < 0 || AIndex >= FCollection->GetCount())
    throw rtl::EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  SelectComponent(FCollection->GetItem(AIndex));
}

std::string TFormDesigner::WriteForm() {
  rtl::TWriter writer(FRoot);
  writer.SetOnFindMethodName([this](const rtl::TMethod& m) { return GetMethodName(m); });
  rtl::TFormObject obj = writer.WriteComponent(FRoot);
  // Replaced after writing, so the text names the designed class and not the class of the object
  // that stands for it.
  obj.ClassName = FRootClassName;
  return rtl::FormObjectToText(obj);
}

void TFormDesigner::ReadForm(const std::string& AText) {
  rtl::TReader reader(AText);
  reader.SetOnFindMethod([this](const std::string& name, const rtl::TTypeInfo* type) -> rtl::TAnyDelegate {
    // The name is checked here because CreateMethod would raise on a bad one; this way the event
    // just stays empty.
    if (!type || !type->InertDelegate || !rtl::IsValidIdent(name)) return {};
    const TDesignMethod* m = FindByName(name);
    // A handler already made for another event type is not bound, so reading does not share one
    // entry between two types.
    if (m && m->Type != type) return {};
    return type->InertDelegate(CreateMethod(name, type));
  });
  // Reading a form is no change to it.
  bool wasModified = FModified;
  // Binding handlers goes through CreateMethod, which sets the modified flag for new entries;
  // hence the saved value.
  reader.ReadRootComponent(FRoot);
  FModified = wasModified;
}

}  // namespace ide

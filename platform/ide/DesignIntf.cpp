/*
 * Keeps the tables of everything design-time code registers and answers which editor, module or
 * wizard applies to an object. The Register functions append a row stamped with the name that
 * TPackageScope has made current, and WithdrawPackage later removes rows by that stamp. Lookups
 * scan the rows in registration order: component editors and custom modules go by class depth,
 * property editors by a ranking of several criteria. Without a match, component and property
 * editors have built-in defaults, while a custom module is simply null.
 */
#include "platform/ide/DesignIntf.h"

#include <algorithm>
#include <tuple>

#include "platform/ide/DesignEditors.h"
#include "platform/rtl/SysUtils.h"

namespace ide {

namespace {

// Serves component editors and custom modules alike; for a module row, EditorClass holds the
// module class.
struct TEditorRow {
  const rtl::TClassInfo* ComponentClass;
  const rtl::TClassInfo* EditorClass;
  std::string Package;
};

// A null ComponentClass or an empty PropertyName places no restriction on the match; a null
// EditorClass is a valid entry that hides the property.
struct TPropertyRow {
  const rtl::TTypeInfo* PropertyType;
  const rtl::TClassInfo* ComponentClass;
  std::string PropertyName;
  const rtl::TClassInfo* EditorClass;
  std::string Package;
};

struct TWizardRow {
  std::unique_ptr<IOTAWizard> Wizard;
  std::string Package;
};

struct TClassRow {
  const rtl::TClassInfo* Class;
  std::string Package;
};

// The design host runs on one thread (the IDE's main thread), so the
// registries need no lock.
struct TRegistries {
  // The stamp for new rows; it changes only through TPackageScope.
  std::string Current;
  std::vector<TPaletteEntry> Palette;
  std::vector<TClassRow> Classes;
  std::vector<TEditorRow> ComponentEditors;
  std::vector<TPropertyRow> PropertyEditors;
  std::vector<TEditorRow> Modules;
  std::vector<TWizardRow> Wizards;
};

// The function-local static is built at the first call, so a registration made during another
// unit's static initialisation still finds the tables ready.
TRegistries& Reg() {
  static TRegistries r;
  return r;
}

// Counts the class itself and its ancestors: a class without a parent gives 1, null gives 0. The
// property ranking relies on that 0 for rows without an owner class.
int Depth(const rtl::TClassInfo* c) {
  int d = 0;
  for (; c; c = c->Parent) ++d;
  return d;
}

template <class Row>
void EraseOf(std::vector<Row>& rows, const std::string& package) {
  std::erase_if(rows, [&](const Row& r) { return r.Package == package; });
}

// The row of the most derived class `AClass` descends from; the later of two
// rows of one class.
const rtl::TClassInfo* MostDerived(const std::vector<TEditorRow>& rows, const rtl::TClassInfo* AClass) {
  const TEditorRow* best = nullptr;
  for (const auto& r : rows) {
    if (!AClass->InheritsFrom(r.ComponentClass)) continue;
    // Every row that gets here names the class or one of its ancestors. These form a single chain,
    // so equal depth means the same class, and ">=" lets the later row replace the earlier one.
    if (!best || Depth(r.ComponentClass) >= Depth(best->ComponentClass)) best = &r;
  }
  return best ? best->EditorClass : nullptr;
}

bool IsClassType(const rtl::TTypeInfo* t) { return t && t->Kind == rtl::tkClass && t->ClassType; }

// Whether a registered type covers the property's type: a class type covers
// its descendants, any other type the type of the same name.
bool TypeCovers(const rtl::TTypeInfo* registered, const rtl::TTypeInfo* actual) {
  if (!registered || !actual) return false;
  if (IsClassType(registered) && IsClassType(actual)) return actual->ClassType->InheritsFrom(registered->ClassType);
  return rtl::SameText(registered->Name, actual->Name);
}

// Dereferences both types unchecked, so call it only on a pair TypeCovers has accepted; the
// ranking below does so.
bool SameType(const rtl::TTypeInfo* registered, const rtl::TTypeInfo* actual) {
  if (IsClassType(registered) && IsClassType(actual)) return registered->ClassType == actual->ClassType;
  return rtl::SameText(registered->Name, actual->Name);
}

const rtl::TClassInfo* KindEditor(const rtl::TPropInfo& AProp) {
  const rtl::TTypeInfo* t = AProp.PropType();
  // Types recognised by name must come before the switch, which sees only the kind and would not
  // tell a date from other values of its kind.
  if (t && rtl::SameText(t->Name, "TDate")) return TDateProperty::StaticClass();
  if (t && (rtl::SameText(t->Name, "TDateTime") || rtl::SameText(t->Name, "TTime")))
    return TDateTimeProperty::StaticClass();
  switch (AProp.Kind) {
    case rtl::tkInteger:
    case rtl::tkInt64: return TIntegerProperty::StaticClass();
    case rtl::tkEnumeration: return TEnumProperty::StaticClass();
    case rtl::tkFloat: return TFloatProperty::StaticClass();
    case rtl::tkClass:
      if (t && t->ClassType && t->ClassType->InheritsFrom(rtl::TStrings::StaticClass()))
        return TStringListProperty::StaticClass();
      return TClassProperty::StaticClass();
    case rtl::tkMethod: return TMethodProperty::StaticClass();
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString:
    case rtl::tkChar:
    case rtl::tkWChar: return TStringProperty::StaticClass();
    default: return TPropertyEditor::StaticClass();
  }
}

}  // namespace

// The initialiser saves the outer name before the body overwrites it. Scopes must end in reverse
// order of their creation, or a stale name is restored.
TPackageScope::TPackageScope(std::string AName) : FPrevious(std::move(Reg().Current)) {
  Reg().Current = std::move(AName);
}

TPackageScope::~TPackageScope() { Reg().Current = std::move(FPrevious); }

const std::string& CurrentPackage() { return Reg().Current; }

void WithdrawPackage(const std::string& APackage) {
  auto& r = Reg();
  // Has to run before the class rows are erased, since they are the only record of which classes
  // to unregister.
  for (const auto& c : r.Classes)
    if (c.Package == APackage) rtl::UnRegisterClass(c.Class);
  EraseOf(r.Classes, APackage);
  EraseOf(r.Palette, APackage);
  EraseOf(r.ComponentEditors, APackage);
  EraseOf(r.PropertyEditors, APackage);
  EraseOf(r.Modules, APackage);
  // Destroys the wizard objects too, so pointers obtained earlier from GetWizards dangle
  // afterwards.
  EraseOf(r.Wizards, APackage);
}

void RegisterClass(const rtl::TClassInfo* AClass) {
  rtl::RegisterClass(AClass);
  Reg().Classes.push_back({AClass, Reg().Current});
}

void RegisterComponents(const std::string& APage, std::initializer_list<const rtl::TClassInfo*> AClasses) {
  for (const rtl::TClassInfo* c : AClasses) {
    // The qualifier keeps the call on this namespace's function, which also files the row;
    // argument-dependent lookup would otherwise bring in rtl::RegisterClass as well.
    ide::RegisterClass(c);
    Reg().Palette.push_back({APage, c, Reg().Current});
  }
}

std::vector<TPaletteEntry> GetPalette() { return Reg().Palette; }

void RegisterComponentEditor(const rtl::TClassInfo* AComponentClass, const rtl::TClassInfo* AEditorClass) {
  Reg().ComponentEditors.push_back({AComponentClass, AEditorClass, Reg().Current});
}

const rtl::TClassInfo* GetComponentEditorClass(rtl::TComponent* AComponent) {
  const rtl::TClassInfo* e = MostDerived(Reg().ComponentEditors, AComponent->ClassType());
  return e ? e : TDefaultEditor::StaticClass();
}

std::unique_ptr<TComponentEditor> GetComponentEditor(rtl::TComponent* AComponent, IDesigner* ADesigner) {
  return std::unique_ptr<TComponentEditor>(
      GetComponentEditorClass(AComponent)->Construct<TComponentEditor, rtl::TComponent*, IDesigner*>(AComponent,
                                                                                                    ADesigner));
}

void RegisterPropertyEditor(const rtl::TTypeInfo* APropertyType, const rtl::TClassInfo* AComponentClass,
                            const std::string& APropertyName, const rtl::TClassInfo* AEditorClass) {
  Reg().PropertyEditors.push_back({APropertyType, AComponentClass, APropertyName, AEditorClass, Reg().Current});
}

const rtl::TClassInfo* GetPropertyEditorClass(rtl::TObject* AInstance, const rtl::TPropInfo& AProp) {
  const rtl::TTypeInfo* type = AProp.PropType();
  // Specificity, compared in order; the later row wins a tie.
  auto rank = [&](const TPropertyRow& r) {
    // Tuples compare left to right, so an earlier criterion outweighs all later ones. A row for
    // the exact type with neither name nor owner class starts (true, false, false) and beats a
    // named row for an ancestor type, (false, true, true). For types that are not classes the
    // first field is always true here, so the name decides first.
    return std::make_tuple(SameType(r.PropertyType, type), !r.PropertyName.empty(), r.ComponentClass != nullptr,
                           IsClassType(r.PropertyType) ? Depth(r.PropertyType->ClassType) : 0,
                           Depth(r.ComponentClass));
  };
  const TPropertyRow* best = nullptr;
  for (const auto& r : Reg().PropertyEditors) {
    if (!TypeCovers(r.PropertyType, type)) continue;
    if (r.ComponentClass && !AInstance->InheritsFrom(r.ComponentClass)) continue;
    if (!r.PropertyName.empty() && !rtl::SameText(r.PropertyName, AProp.Name)) continue;
    if (!best || rank(r) >= rank(*best)) best = &r;
  }
  // The test is on the row, not on its editor: a winning row with a null editor returns null, and
  // only a missing row falls back to the property's kind.
  return best ? best->EditorClass : KindEditor(AProp);
}

void RegisterCustomModule(const rtl::TClassInfo* AComponentClass, const rtl::TClassInfo* AModuleClass) {
  Reg().Modules.push_back({AComponentClass, AModuleClass, Reg().Current});
}

const rtl::TClassInfo* GetCustomModuleClass(rtl::TComponent* ARoot) {
  return MostDerived(Reg().Modules, ARoot->ClassType());
}

std::unique_ptr<TCustomModule> GetCustomModule(rtl::TComponent* ARoot, IDesigner* ADesigner) {
  const rtl::TClassInfo* m = GetCustomModuleClass(ARoot);
  if (!m) return nullptr;
  return std::unique_ptr<TCustomModule>(
      m->Construct<TCustomModule, rtl::TComponent*, IDesigner*>(ARoot, ADesigner));
}

void RegisterPackageWizard(std::unique_ptr<IOTAWizard> AWizard) {
  Reg().Wizards.push_back({std::move(AWizard), Reg().Current});
}

std::vector<IOTAWizard*> GetWizards() {
  std::vector<IOTAWizard*> out;
  // The registry keeps ownership; callers only borrow these pointers.
  for (const auto& w : Reg().Wizards) out.push_back(w.Wizard.get());
  return out;
}

}  // namespace ide

/*
 * Holds the run-time side of the class model: lookups over class and type records, object release,
 * and a process-wide class registry. Lookups by name compare with SameFolded, so case does not
 * matter, and report a miss by a null result or -1; FindClass raises instead. Class records are
 * linked through Parent, which the ancestor walks follow up to TObject's null parent. The registry
 * stores pointers only, and its mutex guards each access to the list.
 */
#include "platform/classes/ObjectModel.h"

#include <cstdio>
#include <mutex>

#include "platform/classes/CaseFold.h"
#include "platform/classes/TypInfo.h"

namespace rtl {

// ---------------------------------------------------------------------------
// TTypeInfo
// ---------------------------------------------------------------------------

std::string TTypeInfo::GetEnumName(Int64 ord) const {
  if (ord < MinValue || ord > MaxValue) return {};
  std::size_t i = static_cast<std::size_t>(ord - MinValue);
  // EnumNames may be shorter than the range, so an ordinal in range can still yield an empty
  // string.
  return i < EnumNames.size() ? EnumNames[i] : std::string();
}

Int64 TTypeInfo::GetEnumValue(std::string_view name) const {
  // Names are stored from MinValue up: with MinValue 2, a match at position 1 gives 3.
  for (std::size_t i = 0; i < EnumNames.size(); ++i)
    if (SameFolded(EnumNames[i], name)) return MinValue + static_cast<Int64>(i);
  return -1;
}

const TClassInfo* TPropInfo::PropClass() const {
  if (Kind != tkClass) return nullptr;
  const TTypeInfo* t = PropType();
  return t ? t->ClassType : nullptr;
}

// ---------------------------------------------------------------------------
// TClassInfo
// ---------------------------------------------------------------------------

bool TClassInfo::InheritsFrom(const TClassInfo* ancestor) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c == ancestor) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
  // Props already includes the ancestors' properties, so no walk over Parent is needed, unlike in
  // FindMethod.
  for (const TPropInfo* p : Props)
    if (p->Name.size() == name.size() && SameFolded(p->Name, name)) return p;
  return nullptr;
}

const TMethodEntry* TClassInfo::FindMethod(std::string_view name) const {
  // Starts at this class, so a method it publishes hides an ancestor's of the same name.
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodEntry& m : c->Methods)
      if (SameFolded(m.Name, name)) return &m;
  return nullptr;
}

std::string TClassInfo::MethodName(const void* code) const {
  // A method entry's Code may be null, and a null argument would otherwise match it.
  if (!code) return {};
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodEntry& m : c->Methods)
      if (m.Code == code) return m.Name;
  return {};
}

void TClassInfo::RaiseNoConstructor() const {
  throw EAbstractError("Cannot create an instance of " + Name + ": the class has no such constructor");
}

TObject* TClassInfo::CreateInstance() const { return Construct<TObject>(); }

// ---------------------------------------------------------------------------
// TObject
// ---------------------------------------------------------------------------

const TClassInfo* TObject::StaticClass() {
  static const TClassInfo* const info = [] {
    TClassInfo* c = detail::NewClassInfo("TObject", "System", nullptr, typeid(TObject));
    return c;
  }();
  return info;
}

void TObject::Free() {
  // Must run before delete: once destructors start, virtual calls no longer reach the derived
  // class's override.
  BeforeDestruction();
  delete this;
}

// ---------------------------------------------------------------------------
// Class registry
// ---------------------------------------------------------------------------

namespace {

struct Registry {
  std::mutex Lock;
  std::vector<const TClassInfo*> Classes;
};

Registry& TheRegistry() {
  static Registry* r = new Registry;  // lives for the whole process
  return *r;
}

}  // namespace

void RegisterClass(const TClassInfo* cls) {
  if (!cls) return;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.Lock);
  for (const TClassInfo* c : r.Classes) {
    // Comes before the name test, which would otherwise raise when the same class is registered
    // twice.
    if (c == cls) return;
    if (SameFolded(c->Name, cls->Name) && SameFolded(c->UnitName, cls->UnitName))
      throw EStreamError("A class named " + cls->Name + " already exists");
  }
  r.Classes.push_back(cls);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
  // If one class raises, those before it stay registered.
  for (const TClassInfo* c : classes) RegisterClass(c);
}

void UnRegisterClass(const TClassInfo* cls) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.Lock);
  std::erase(r.Classes, cls);
}

void UnRegisterClasses(std::initializer_list<const TClassInfo*> classes) {
  for (const TClassInfo* c : classes) UnRegisterClass(c);
}

const TClassInfo* GetClass(std::string_view name) {
  std::string_view unit;
  std::string_view cls = name;
  // Splits at the last dot: "A.B.TButton" gives unit "A.B" and class "TButton". Without a dot the
  // unit stays empty and the first registered class of that name wins, whatever its unit.
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) {
    unit = name.substr(0, dot);
    cls = name.substr(dot + 1);
  }
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.Lock);
  for (const TClassInfo* c : r.Classes)
    if (SameFolded(c->Name, cls) && (unit.empty() || SameFolded(c->UnitName, unit))) return c;
  return nullptr;
}

const TClassInfo* FindClass(std::string_view name) {
  const TClassInfo* c = GetClass(name);
  if (!c) throw EClassNotFound("Class " + std::string(name) + " not found");
  return c;
}

// ---------------------------------------------------------------------------
// Method identity text
// ---------------------------------------------------------------------------

std::string PointerText(const void* p) {
  char buf[24];
  // Sixteen digits and the ending NUL take 17 of the 24 bytes.
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
  return buf;
}

std::string MethodIdentityText(const TMethod& m) { return PointerText(m.Data) + "." + PointerText(m.Code); }

}  // namespace rtl

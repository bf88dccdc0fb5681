// The object model of the class library: TObject with its class information,
// class references with typed factories (virtual constructors), the class
// registry, type information of published types and the published-property
// record. Property registration and access live in TypInfo.h.
#pragma once

#include <bitset>
#include <climits>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"
#include "platform/rtl/Variants.h"

namespace rtl {

class TComponent;
class TCollection;
class TCollectionItem;
struct TPropInfo;

/// Kinds of published types, in the platform's order.
enum TTypeKind : int {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
  tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray, tkUString,
  tkClassRef, tkPointer, tkProcedure
};

/// Storage of an ordinal type.
enum TOrdType : int { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };

/// Sub-kind of a floating-point type.
enum TFloatType : int { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

/// Type information of a published type: what a reflection walker needs to
/// read, write and name a value of it.
struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  std::string Name;
  TOrdType OrdType = otSLong;
  TFloatType FloatType = ftDouble;
  // Enumerations (Boolean included): ordinal range and value names.
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  std::vector<std::string> EnumNames;
  // Sets: element type and size in bytes (1 to 32).
  const TTypeInfo* CompType = nullptr;
  int SetSize = 0;
  // Classes: the class reference.
  const struct TClassInfo* ClassType = nullptr;
  // Methods: test that a delegate has this method type's signature.
  bool (*AcceptsDelegate)(const TAnyDelegate&) = nullptr;
  // Methods: a delegate of this method type with the identity `id` whose call
  // does nothing (a designer's handler that has no compiled code yet).
  TAnyDelegate (*InertDelegate)(const TMethod& id) = nullptr;

  /// Name of an enumeration value; "" when out of range.
  std::string GetEnumName(Int64 ord) const;
  /// Ordinal of a value name, found case-insensitively; -1 when unknown.
  Int64 GetEnumValue(std::string_view name) const;
};

/// A set of up to 256 elements of an enumeration `E`.
template <class E>
class TSet {
 public:
  TSet() = default;
  TSet(std::initializer_list<E> items) { for (E e : items) Include(e); }

  bool Contains(E e) const { return Valid(e) && FBits.test(static_cast<std::size_t>(e)); }
  TSet& Include(E e) { if (Valid(e)) FBits.set(static_cast<std::size_t>(e)); return *this; }
  TSet& Exclude(E e) { if (Valid(e)) FBits.reset(static_cast<std::size_t>(e)); return *this; }
  bool Empty() const { return FBits.none(); }
  const std::bitset<256>& Bits() const { return FBits; }
  static TSet FromBits(const std::bitset<256>& b) { TSet s; s.FBits = b; return s; }

  friend TSet operator+(TSet a, const TSet& b) { a.FBits |= b.FBits; return a; }
  friend TSet operator-(TSet a, const TSet& b) { a.FBits &= ~b.FBits; return a; }
  friend TSet operator*(TSet a, const TSet& b) { a.FBits &= b.FBits; return a; }
  friend bool operator==(const TSet& a, const TSet& b) { return a.FBits == b.FBits; }

 private:
  static bool Valid(E e) { return static_cast<long long>(e) >= 0 && static_cast<long long>(e) < 256; }
  std::bitset<256> FBits;
};

/// Where a property's stored rule comes from.
enum class TStoredKind { Always, Never, Function };

/// One published property of a class.
struct TPropInfo {
  static constexpr int NoIndex = INT_MIN;

  std::string Name;
  TTypeKind Kind = tkUnknown;
  /// Index specifier passed to the getter, setter and stored function.
  int Index = NoIndex;
  /// The default value; Empty when the property has none.
  Variant Default;
  bool HasDefault = false;
  TStoredKind StoredKind = TStoredKind::Always;
  std::function<bool(TObject*, int)> StoredFn;
  std::function<Variant(TObject*, int)> Getter;
  std::function<void(TObject*, int, const Variant&)> Setter;
  /// The class whose registration block declared (or re-declared) it.
  const TClassInfo* DeclaringClass = nullptr;
  /// Resolves the type lazily, so that classes may refer to each other.
  const TTypeInfo* (*TypeFn)() = nullptr;
  /// Converts a value to the property's own representation (defaults).
  Variant (*NormalizeFn)(const Variant&) = nullptr;
  /// Attributes a library attaches to the property, as bits it defines
  /// (the reflection itself gives them no meaning).
  unsigned Attributes = 0;

  const TTypeInfo* PropType() const { return TypeFn ? TypeFn() : nullptr; }
  bool HasIndex() const { return Index != NoIndex; }
  bool HasSetter() const { return static_cast<bool>(Setter); }
  bool HasAttribute(unsigned bits) const { return (Attributes & bits) == bits; }
  /// The class of an object property (tkClass), else null.
  const TClassInfo* PropClass() const;
};

/// Factory of a class reference for one constructor signature.
template <class R, class... A>
using TFactory = std::function<R*(A...)>;

/// Method published by a class (the form's event handlers, found by name
/// when a form file is read).
struct TMethodEntry {
  std::string Name;
  const void* Code = nullptr;
  std::function<TAnyDelegate(TObject*)> Bind;
};

/// Class information: the class reference. One per class, built on first use
/// by the class's registration block (RTL_DEFINE_CLASS).
struct TClassInfo {
  std::string Name;
  std::string UnitName;
  const TClassInfo* Parent = nullptr;
  const std::type_info* CppType = nullptr;
  TTypeInfo TypeData;                             // Kind tkClass, ClassType this
  std::vector<const TPropInfo*> Props;            // published order, ancestors first
  std::vector<std::unique_ptr<TPropInfo>> OwnProps;
  std::vector<TMethodEntry> Methods;              // this class's own
  std::map<std::type_index, std::shared_ptr<const void>> Factories;

  const std::string& ClassName() const { return Name; }
  /// True for this class and its descendants.
  bool InheritsFrom(const TClassInfo* ancestor) const;
  /// Published property by name, case-insensitive; null when absent.
  const TPropInfo* FindProp(std::string_view name) const;
  /// Published method by name (this class or an ancestor), case-insensitive.
  const TMethodEntry* FindMethod(std::string_view name) const;
  /// Name of the published method with this code identity; "" when none.
  std::string MethodName(const void* code) const;

  /// True when the class reference has a factory for `R*(A...)`.
  template <class R, class... A>
  bool CanConstruct() const { return Factories.count(std::type_index(typeid(R * (*)(A...)))) != 0; }

  /// Virtual constructor: creates an instance of exactly this class with the
  /// constructor of signature `(A...)` and runs AfterConstruction. Raises
  /// EAbstractError when the class has no such constructor.
  template <class R, class... A>
  R* Construct(A... args) const;

  /// `Create(Owner)` of a component class.
  TComponent* CreateComponent(TComponent* owner) const;
  /// `Create(Collection)` of a collection item class.
  TCollectionItem* CreateItem(TCollection* collection) const;
  /// The parameterless constructor.
  TObject* CreateInstance() const;

  [[noreturn]] void RaiseNoConstructor() const;
};

/// Root of the class library. Objects are created in two phases (constructor,
/// then AfterConstruction) through `Create<T>` or a class reference, and freed
/// through `Free` (BeforeDestruction, then the destructor).
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  /// Class reference of `TObject`.
  static const TClassInfo* StaticClass();
  /// Class reference of the object's class (the most derived registered one).
  virtual const TClassInfo* ClassType() const { return StaticClass(); }
  /// Name of the object's class.
  const std::string& ClassName() const { return ClassType()->Name; }
  /// Unit that declares the object's class.
  const std::string& UnitName() const { return ClassType()->UnitName; }
  /// True when the object's class is `cls` or descends from it.
  bool InheritsFrom(const TClassInfo* cls) const { return ClassType()->InheritsFrom(cls); }
  /// True when the object's registered class is `T` or a descendant.
  template <class T>
  bool Is() const { return InheritsFrom(T::StaticClass()); }

  /// Runs after the most derived constructor has finished.
  virtual void AfterConstruction() {}
  /// Runs before the destructors, while the object is still whole.
  virtual void BeforeDestruction() {}
  /// BeforeDestruction, then delete. Safe on null through `FreeAndNil`.
  void Free();
};

/// Frees the object (if any) and clears the pointer.
template <class T>
void FreeAndNil(T*& obj) {
  T* o = obj;
  obj = nullptr;
  if (o) o->Free();
}

/// Constructs `T` with the given arguments, then runs AfterConstruction. When
/// AfterConstruction raises, the object is freed and the error passes on.
template <class T, class... A>
T* Create(A&&... args) {
  T* obj = new T(std::forward<A>(args)...);
  try {
    obj->AfterConstruction();
  } catch (...) {
    delete obj;
    throw;
  }
  return obj;
}

template <class R, class... A>
R* TClassInfo::Construct(A... args) const {
  auto it = Factories.find(std::type_index(typeid(R * (*)(A...))));
  if (it == Factories.end()) RaiseNoConstructor();
  const auto& f = *static_cast<const TFactory<R, A...>*>(it->second.get());
  R* obj = f(std::forward<A>(args)...);
  try {
    obj->AfterConstruction();
  } catch (...) {
    delete obj;
    throw;
  }
  return obj;
}

/// Class reference of `T`.
template <class T>
const TClassInfo* ClassOf() { return T::StaticClass(); }

/// Checked cast on the registered class: raises EInvalidCast ("Invalid class
/// typecast") when `obj` is not a `T`. Null passes as null.
template <class T>
T* As(TObject* obj) {
  if (!obj) return nullptr;
  if (!obj->InheritsFrom(T::StaticClass())) throw EInvalidCast("Invalid class typecast");
  return static_cast<T*>(obj);
}

/// Interface query on an object: interfaces are abstract classes without
/// reference counting, so this is a checked cast; null when not supported.
template <class I, class O>
I* Supports(O* obj) { return dynamic_cast<I*>(obj); }

/// Interface query that also hands the interface back.
template <class I, class O>
bool Supports(O* obj, I*& intf) {
  intf = dynamic_cast<I*>(obj);
  return intf != nullptr;
}

// ---------------------------------------------------------------------------
// The class registry (RegisterClass / FindClass), used when a form file names
// a class.
// ---------------------------------------------------------------------------

/// Registers a class for lookup by name. Registering the same class again is
/// harmless; another class of the same name and unit raises EStreamError
/// "A class named %s already exists".
void RegisterClass(const TClassInfo* cls);
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
void UnRegisterClass(const TClassInfo* cls);
void UnRegisterClasses(std::initializer_list<const TClassInfo*> classes);
/// Registered class by name ("TButton" or "Unit.TButton", case-insensitive);
/// null when not registered.
const TClassInfo* GetClass(std::string_view name);
/// Like GetClass but raises EClassNotFound "Class %s not found".
const TClassInfo* FindClass(std::string_view name);

// ---------------------------------------------------------------------------
// Method pointers: identity helpers for handlers kept in lists and keys.
// ---------------------------------------------------------------------------

/// True when code or object is set.
inline bool IsMethodAssigned(const TMethod& m) { return m.Code != nullptr || m.Data != nullptr; }
/// Same method on the same object.
inline bool SameMethod(const TMethod& a, const TMethod& b) { return a == b; }
/// Same code, whatever the objects.
inline bool SameMethodCode(const TMethod& a, const TMethod& b) { return a.Code == b.Code; }
/// The printable "object.code" pair, each as the platform's "%p" (sixteen
/// upper-case hex digits): the tail of keys such as "%s-%p.%p".
std::string MethodIdentityText(const TMethod& m);
/// A pointer as the platform's "%p".
std::string PointerText(const void* p);

}  // namespace rtl

/// Declares a class's class information; first line of the class body. Ends in
/// the private section, like a class body starts.
#define RTL_DECLARE_CLASS(Cls, Base)                                            \
 public:                                                                        \
  using inherited = Base;                                                       \
  static const ::rtl::TClassInfo* StaticClass();                                \
  const ::rtl::TClassInfo* ClassType() const override { return StaticClass(); } \
                                                                                \
 private:

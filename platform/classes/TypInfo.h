// Published properties: type information of C++ types, the declarative
// registration block of a class (RTL_DEFINE_CLASS) and typed access to
// properties by name. Everything that walks published properties (option
// writers, property paths, stored tests, form files) goes through here.
//
// A class registers like this, next to its definition:
//
//   // header
//   class TMyButton : public TComponent {
//     RTL_DECLARE_CLASS(TMyButton, TComponent)
//    public:
//     using TComponent::TComponent;
//     std::string GetCaption() const; void SetCaption(const std::string& v);
//     TAlign GetAlign() const;        void SetAlign(TAlign v);
//     bool GetFlag(int index) const;  void SetFlag(int index, bool v);
//     TNotifyEvent GetOnClick() const; void SetOnClick(const TNotifyEvent& v);
//   };
//   // source
//   RTL_DEFINE_CLASS(TMyButton, "MyUnit") {
//     c.Prop("Caption", &TMyButton::GetCaption, &TMyButton::SetCaption);
//     c.Prop("Align", &TMyButton::GetAlign, &TMyButton::SetAlign).Default(alNone);
//     c.Prop("Disabled", &TMyButton::GetFlag, &TMyButton::SetFlag).Index(0).Default(false);
//     c.Prop("OnClick", &TMyButton::GetOnClick, &TMyButton::SetOnClick);
//   }
//
// Getters and setters are member functions, data members or callables taking
// the object (and the index when the property has an index specifier).
#pragma once

#include <cstring>
#include <type_traits>

#include "platform/classes/ObjectModel.h"

namespace rtl {

// ---------------------------------------------------------------------------
// Built-in type information.
// ---------------------------------------------------------------------------

const TTypeInfo* TypeInfoBoolean();
const TTypeInfo* TypeInfoOrdinal(TOrdType ot);
const TTypeInfo* TypeInfoInt64();
const TTypeInfo* TypeInfoUInt64();
const TTypeInfo* TypeInfoFloat(TFloatType ft);
const TTypeInfo* TypeInfoTDateTime();  // ftDouble named "TDateTime"
const TTypeInfo* TypeInfoTDate();
const TTypeInfo* TypeInfoTTime();
const TTypeInfo* TypeInfoString();
const TTypeInfo* TypeInfoChar();
const TTypeInfo* TypeInfoVariant();
/// Type information of an enumeration whose value names are given as the
/// text of its declaration ("alNone, alTop, alBottom"); ordinals from 0.
const TTypeInfo* MakeEnumTypeInfo(const char* name, const char* valueNames);
const TTypeInfo* MakeSetTypeInfo(const TTypeInfo* compType);
const TTypeInfo* MakeMethodTypeInfo(const char* name, bool (*accepts)(const TAnyDelegate&),
                                    TAnyDelegate (*inert)(const TMethod&) = nullptr);
const TTypeInfo* MakeInterfaceTypeInfo(const char* name);
/// A string type of its own name ("TZQJSon"): stored and streamed as a string,
/// told apart by name where editors are chosen.
const TTypeInfo* MakeStringTypeInfo(const char* name);
/// An integer type of its own name ("TIWColor") with the range of `ot`:
/// stored and streamed as that integer, told apart by name where editors are
/// chosen.
const TTypeInfo* MakeOrdinalTypeInfo(const char* name, TOrdType ot);

namespace detail {
template <class T> struct IsDelegate : std::false_type {};
template <class S> struct IsDelegate<TDelegate<S>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class I> struct IsRef<TRef<I>> : std::true_type {};
template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type { using Elem = E; };
template <class T>
constexpr bool IsObjectPtr = std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>;

template <class S> struct DelegateSig;
template <class R, class... A> struct DelegateSig<TDelegate<R(A...)>> { using Sig = R(A...); using Result = R; };
template <class I> struct RefTarget;
template <class I> struct RefTarget<TRef<I>> { using Type = I; };

[[noreturn]] void RaiseConvert(const char* wanted, const Variant& v);
[[noreturn]] void RaiseWrongClass(const TObject* obj, const TClassInfo* wanted);
[[noreturn]] void RaiseWrongDelegate();
[[noreturn]] void RaiseWrongInterface();
Int64 VariantToOrd(const Variant& v, const TTypeInfo* enumType);
bool VariantToBool(const Variant& v);
std::string VariantToText(const Variant& v);
TSetBytes VariantToSet(const Variant& v, const TTypeInfo* setType);
std::bitset<256> SetBytesToBits(const TSetBytes& b);
TSetBytes BitsToSetBytes(const std::bitset<256>& b, int size);
}  // namespace detail

/// Type kind of a C++ property type.
template <class T>
constexpr TTypeKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return tkEnumeration;
  else if constexpr (std::is_enum_v<T>) return tkEnumeration;
  else if constexpr (std::is_same_v<T, char>) return tkChar;
  else if constexpr (std::is_same_v<T, char32_t> || std::is_same_v<T, char16_t>) return tkWChar;
  else if constexpr (std::is_integral_v<T>) return sizeof(T) > 4 ? tkInt64 : tkInteger;
  else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, Currency>) return tkFloat;
  else if constexpr (std::is_same_v<T, std::string>) return tkUString;
  else if constexpr (std::is_same_v<T, Variant>) return tkVariant;
  else if constexpr (detail::IsSet<T>::value) return tkSet;
  else if constexpr (detail::IsObjectPtr<T>) return tkClass;
  else if constexpr (detail::IsDelegate<T>::value) return tkMethod;
  else if constexpr (detail::IsRef<T>::value) return tkInterface;
  else static_assert(sizeof(T) == 0, "type cannot be published");
}

/// Type information of a C++ property type. Enumerations need RTL_ENUM (or
/// RTL_ENUM_INFO) in their namespace; classes need their registration block.
template <class T>
const TTypeInfo* TypeInfoOf() {
  if constexpr (std::is_same_v<T, bool>) return TypeInfoBoolean();
  else if constexpr (std::is_enum_v<T>) return RtlEnumTypeInfo(static_cast<T*>(nullptr));
  else if constexpr (std::is_same_v<T, char>) return TypeInfoChar();
  else if constexpr (std::is_same_v<T, char32_t> || std::is_same_v<T, char16_t>) return TypeInfoOrdinal(otUWord);
  else if constexpr (std::is_integral_v<T>) {
    if constexpr (sizeof(T) > 4) return std::is_signed_v<T> ? TypeInfoInt64() : TypeInfoUInt64();
    else if constexpr (sizeof(T) == 4) return TypeInfoOrdinal(std::is_signed_v<T> ? otSLong : otULong);
    else if constexpr (sizeof(T) == 2) return TypeInfoOrdinal(std::is_signed_v<T> ? otSWord : otUWord);
    else return TypeInfoOrdinal(std::is_signed_v<T> ? otSByte : otUByte);
  } else if constexpr (std::is_same_v<T, float>) return TypeInfoFloat(ftSingle);
  else if constexpr (std::is_same_v<T, double>) return TypeInfoFloat(ftDouble);
  else if constexpr (std::is_same_v<T, long double>) return TypeInfoFloat(ftExtended);
  else if constexpr (std::is_same_v<T, Currency>) return TypeInfoFloat(ftCurr);
  else if constexpr (std::is_same_v<T, std::string>) return TypeInfoString();
  else if constexpr (std::is_same_v<T, Variant>) return TypeInfoVariant();
  else if constexpr (detail::IsSet<T>::value) {
    static const TTypeInfo* info = MakeSetTypeInfo(TypeInfoOf<typename detail::IsSet<T>::Elem>());
    return info;
  } else if constexpr (detail::IsObjectPtr<T>) return &std::remove_pointer_t<T>::StaticClass()->TypeData;
  else if constexpr (detail::IsDelegate<T>::value) {
    using Sig = typename detail::DelegateSig<T>::Sig;
    static const TTypeInfo* info = MakeMethodTypeInfo(
        std::is_same_v<Sig, void(TObject*)> ? "TNotifyEvent" : "TMethod",
        [](const TAnyDelegate& d) { return !d.Assigned() || d.template Is<Sig>(); },
        [](const TMethod& id) {
          using R = typename detail::DelegateSig<T>::Result;
          return TAnyDelegate(T([](auto&&...) -> R { if constexpr (!std::is_void_v<R>) return R{}; }, id));
        });
    return info;
  } else if constexpr (detail::IsRef<T>::value) {
    static const TTypeInfo* info = MakeInterfaceTypeInfo("IInterface");
    return info;
  } else static_assert(sizeof(T) == 0, "type cannot be published");
}

/// A property value as it travels through reflection.
template <class T>
Variant ToVariant(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return Variant(v);
  else if constexpr (std::is_enum_v<T>) return Variant::FromEnum(TypeInfoOf<T>(), static_cast<Int64>(v));
  else if constexpr (std::is_same_v<T, char>) return Variant(std::string(1, v));
  else if constexpr (std::is_integral_v<T>) {
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) return Variant(static_cast<int>(v));
    else if constexpr (sizeof(T) == 4) return Variant(static_cast<unsigned>(v));
    else if constexpr (std::is_signed_v<T>) return Variant(static_cast<long long>(v));
    else return Variant(static_cast<unsigned long long>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>) return Variant(v);
    else return Variant(static_cast<double>(v));
  } else if constexpr (std::is_same_v<T, Currency>) return Variant(v);
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Variant>) return Variant(v);
  else if constexpr (detail::IsSet<T>::value)
    return Variant::FromSet(TypeInfoOf<T>(), detail::BitsToSetBytes(v.Bits(), TypeInfoOf<T>()->SetSize));
  else if constexpr (detail::IsObjectPtr<T>) return Variant(static_cast<TObject*>(v));
  else if constexpr (detail::IsDelegate<T>::value) return Variant(TAnyDelegate(v));
  else if constexpr (detail::IsRef<T>::value) return Variant(TRef<IRefCounted>(v));
  else static_assert(sizeof(T) == 0, "type cannot be published");
}

/// A reflection value converted to a property type. Enumerations accept
/// their value names, sets their text form, objects only of the property's
/// class (else EPropertyError).
template <class T>
T FromVariant(const Variant& v) {
  if constexpr (std::is_same_v<T, bool>) return detail::VariantToBool(v);
  else if constexpr (std::is_enum_v<T>) return static_cast<T>(detail::VariantToOrd(v, TypeInfoOf<T>()));
  else if constexpr (std::is_same_v<T, char>) {
    std::string s = detail::VariantToText(v);
    return s.empty() ? '\0' : s[0];
  } else if constexpr (std::is_integral_v<T>) return static_cast<T>(detail::VariantToOrd(v, nullptr));
  else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v.AsDouble());
  else if constexpr (std::is_same_v<T, Currency>) return v.AsCurrency();
  else if constexpr (std::is_same_v<T, std::string>) return detail::VariantToText(v);
  else if constexpr (std::is_same_v<T, Variant>) return v;
  else if constexpr (detail::IsSet<T>::value)
    return T::FromBits(detail::SetBytesToBits(detail::VariantToSet(v, TypeInfoOf<T>())));
  else if constexpr (detail::IsObjectPtr<T>) {
    using C = std::remove_pointer_t<T>;
    if (v.IsEmpty() || v.IsNull()) return nullptr;
    if (v.VarType() != varObject) detail::RaiseConvert("object", v);
    TObject* o = v.RawObject();
    if (o && !o->InheritsFrom(C::StaticClass())) detail::RaiseWrongClass(o, C::StaticClass());
    return static_cast<T>(o);
  } else if constexpr (detail::IsDelegate<T>::value) {
    using Sig = typename detail::DelegateSig<T>::Sig;
    if (v.IsEmpty() || v.IsNull()) return T();
    if (v.VarType() != varMethod) detail::RaiseConvert("method", v);
    const TAnyDelegate& d = v.RawMethod();
    if (!d.Assigned()) return T();
    if (!d.template Is<Sig>()) detail::RaiseWrongDelegate();
    return d.template As<Sig>();
  } else if constexpr (detail::IsRef<T>::value) {
    using I = typename detail::RefTarget<T>::Type;
    if (v.IsEmpty() || v.IsNull()) return T();
    if (v.VarType() != varUnknown) detail::RaiseConvert("interface", v);
    TRef<IRefCounted> r = v.RawInterface();
    if (!r) return T();
    TRef<I> i = RefCast<I>(r);
    if (!i) detail::RaiseWrongInterface();
    return i;
  } else static_assert(sizeof(T) == 0, "type cannot be published");
}

// ---------------------------------------------------------------------------
// The registration block.
// ---------------------------------------------------------------------------

template <class T>
class TClassBuilder;

/// Chainable settings of one property in a registration block.
template <class T>
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo* p) : FProp(p) {}

  /// Index specifier passed to the getter, setter and stored function.
  TPropBuilder& Index(int index) { FProp->Index = index; return *this; }
  /// Default value: a stored property equal to it is not written.
  template <class V>
  TPropBuilder& Default(const V& v) {
    Variant d = ToVariantAny(v);
    FProp->Default = FProp->NormalizeFn ? FProp->NormalizeFn(d) : d;
    FProp->HasDefault = true;
    return *this;
  }
  /// No default: the value is always written (while stored).
  TPropBuilder& NoDefault() { FProp->Default = Variant(); FProp->HasDefault = false; return *this; }
  /// Constant stored rule.
  TPropBuilder& Stored(bool stored) {
    FProp->StoredKind = stored ? TStoredKind::Always : TStoredKind::Never;
    FProp->StoredFn = nullptr;
    return *this;
  }
  /// Stored rule as a function of the instance (and of the index when the
  /// callable takes one): a member function, a Boolean data member or a lambda.
  template <class F, class = std::enable_if_t<!std::is_same_v<F, bool>>>
  TPropBuilder& Stored(F fn) {
    FProp->StoredKind = TStoredKind::Function;
    if constexpr (std::is_invocable_v<F, T*, int>)
      FProp->StoredFn = [fn](TObject* o, int i) -> bool { return std::invoke(fn, static_cast<T*>(o), i); };
    else
      FProp->StoredFn = [fn](TObject* o, int) -> bool { return std::invoke(fn, static_cast<T*>(o)); };
    return *this;
  }
  /// Adds attribute bits a library defines (see TPropInfo::Attributes).
  TPropBuilder& Attribute(unsigned bits) { FProp->Attributes |= bits; return *this; }
  /// Overrides the type information (TDateTime over double, for example).
  TPropBuilder& Type(const TTypeInfo* (*typeFn)()) { FProp->TypeFn = typeFn; return *this; }

  const TPropInfo& Info() const { return *FProp; }

 private:
  template <class V>
  static Variant ToVariantAny(const V& v) {
    if constexpr (std::is_same_v<V, Variant>) return v;
    else if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<V, std::nullptr_t>)
      return Variant(std::string(std::string_view(v)));
    else if constexpr (std::is_same_v<V, std::nullptr_t>) return Variant();
    else return ToVariant<V>(v);
  }

  TPropInfo* FProp;
};

namespace detail {
TClassInfo* NewClassInfo(const char* name, const char* unit, const TClassInfo* parent, const std::type_info& type);
TPropInfo* AddProp(TClassInfo* cls, std::string_view name);
TPropInfo* RedeclareProp(TClassInfo* cls, std::string_view name);
void HideProp(TClassInfo* cls, std::string_view name);
}  // namespace detail

/// The object a registration block describes its class through (`c`).
template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo* info) : FInfo(info) {}

  /// Builds the class information of `T` once; used by RTL_DEFINE_CLASS.
  static const TClassInfo* Build(const char* name, const char* unit, void (*describe)(TClassBuilder&)) {
    TClassInfo* info = detail::NewClassInfo(name, unit, T::inherited::StaticClass(), typeid(T));
    TClassBuilder b(info);
    b.AddDefaultFactories();
    describe(b);
    return info;
  }

  /// Publishes a property. Re-publishing an inherited name replaces the
  /// ancestor's entry in place. Without a setter the property is read-only.
  template <class G>
  TPropBuilder<T> Prop(std::string_view name, G getter) {
    using V = ValueType<G>;
    TPropInfo* p = detail::AddProp(FInfo, name);
    SetGetter<V>(p, getter);
    p->Setter = nullptr;
    return TPropBuilder<T>(p);
  }
  template <class G, class S>
  TPropBuilder<T> Prop(std::string_view name, G getter, S setter) {
    using V = ValueType<G>;
    TPropInfo* p = detail::AddProp(FInfo, name);
    SetGetter<V>(p, getter);
    if constexpr (std::is_member_object_pointer_v<S>) {
      p->Setter = [setter](TObject* o, int, const Variant& v) { std::invoke(setter, static_cast<T*>(o)) = FromVariant<V>(v); };
    } else if constexpr (std::is_invocable_v<S, T*, int, V>) {
      p->Setter = [setter](TObject* o, int i, const Variant& v) { std::invoke(setter, static_cast<T*>(o), i, FromVariant<V>(v)); };
    } else {
      p->Setter = [setter](TObject* o, int, const Variant& v) { std::invoke(setter, static_cast<T*>(o), FromVariant<V>(v)); };
    }
    return TPropBuilder<T>(p);
  }

  /// Re-declares an inherited property to change its default or stored rule;
  /// it keeps its place in the list.
  TPropBuilder<T> Redeclare(std::string_view name) {
    return TPropBuilder<T>(detail::RedeclareProp(FInfo, name));
  }
  /// Hides an inherited property (re-declared outside the published section).
  void Hide(std::string_view name) { detail::HideProp(FInfo, name); }

  /// Publishes a method under a name, so that a form file can bind an event
  /// to it ("OnClick = Button1Click").
  template <class R, class CM, class... A>
  void Method(std::string_view name, R (CM::*m)(A...)) {
    static_assert(std::is_base_of_v<CM, T>);
    TMethodEntry e;
    e.Name = std::string(name);
    e.Code = MethodCodeIdOf<CM>(m);
    e.Bind = [m](TObject* o) { return TAnyDelegate(TDelegate<R(A...)>(static_cast<T*>(o), m)); };
    FInfo->Methods.push_back(std::move(e));
  }

  /// Adds a virtual constructor of signature `R*(A...)`: the class reference
  /// can then `Construct<R, A...>(args...)`.
  template <class R, class... A>
  void Constructor() {
    static_assert(std::is_convertible_v<T*, R*>);
    TFactory<R, A...> f = [](A... a) -> R* { return new T(std::forward<A>(a)...); };
    FInfo->Factories[std::type_index(typeid(R * (*)(A...)))] = std::make_shared<TFactory<R, A...>>(std::move(f));
  }

  TClassInfo* Info() const { return FInfo; }

 private:
  template <class G>
  using ValueType = std::decay_t<typename std::conditional_t<std::is_invocable_v<G, T*, int> && !std::is_member_object_pointer_v<G>,
                                                             std::invoke_result<G, T*, int>, std::invoke_result<G, T*>>::type>;

  template <class V, class G>
  void SetGetter(TPropInfo* p, G getter) {
    p->Kind = KindOf<V>();
    p->TypeFn = &TypeInfoOf<V>;
    p->NormalizeFn = &Normalize<V>;
    if constexpr (std::is_invocable_v<G, T*, int> && !std::is_member_object_pointer_v<G>)
      p->Getter = [getter](TObject* o, int i) { return ToVariant<V>(std::invoke(getter, static_cast<T*>(o), i)); };
    else
      p->Getter = [getter](TObject* o, int) { return ToVariant<V>(std::invoke(getter, static_cast<T*>(o))); };
  }

  template <class V>
  static Variant Normalize(const Variant& v) { return ToVariant<V>(FromVariant<V>(v)); }

  void AddDefaultFactories() {
    if constexpr (!std::is_abstract_v<T>) {
      if constexpr (std::is_constructible_v<T, TComponent*> && std::is_convertible_v<T*, TComponent*>)
        Constructor<TComponent, TComponent*>();
      if constexpr (std::is_constructible_v<T, TCollection*> && std::is_convertible_v<T*, TCollectionItem*>)
        Constructor<TCollectionItem, TCollection*>();
      if constexpr (std::is_default_constructible_v<T>) Constructor<TObject>();
      if constexpr (requires(TClassBuilder& b) { T::template DeclareFactories<T>(b); }) T::template DeclareFactories<T>(*this);
    }
  }

  TClassInfo* FInfo;
};

// ---------------------------------------------------------------------------
// Access by property information or name.
// ---------------------------------------------------------------------------

/// Published property by name (case-insensitive); null when absent.
const TPropInfo* GetPropInfo(const TClassInfo* cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name);
/// Like GetPropInfo but raises EPropertyError "Property %s does not exist".
const TPropInfo& FindPropInfo(const TObject* obj, std::string_view name);
/// Published properties in published order, ancestors first.
const std::vector<const TPropInfo*>& GetPropList(const TClassInfo* cls);
bool IsPublishedProp(const TObject* obj, std::string_view name);
bool PropIsType(const TObject* obj, std::string_view name, TTypeKind kind);

/// The raw reflection value (enumerations as varEnum, sets as varSet).
Variant GetPropValue(TObject* obj, const TPropInfo& prop);
/// By name; with `preferStrings` enumerations and sets come back as text.
Variant GetPropValue(TObject* obj, std::string_view name, bool preferStrings = true);
/// Converts and sets; raises EPropertyError when read-only or not convertible.
void SetPropValue(TObject* obj, const TPropInfo& prop, const Variant& value);
void SetPropValue(TObject* obj, std::string_view name, const Variant& value);

Int64 GetOrdProp(TObject* obj, const TPropInfo& prop);
void SetOrdProp(TObject* obj, const TPropInfo& prop, Int64 value);
Int64 GetInt64Prop(TObject* obj, const TPropInfo& prop);
void SetInt64Prop(TObject* obj, const TPropInfo& prop, Int64 value);
double GetFloatProp(TObject* obj, const TPropInfo& prop);
void SetFloatProp(TObject* obj, const TPropInfo& prop, double value);
std::string GetStrProp(TObject* obj, const TPropInfo& prop);
void SetStrProp(TObject* obj, const TPropInfo& prop, std::string_view value);
Variant GetVariantProp(TObject* obj, const TPropInfo& prop);
void SetVariantProp(TObject* obj, const TPropInfo& prop, const Variant& value);
/// Enumeration value as its name ("True"/"False" for Boolean).
std::string GetEnumProp(TObject* obj, const TPropInfo& prop);
/// Sets an enumeration by name (case-insensitive); unknown names raise
/// EPropertyError "Invalid property element: %s".
void SetEnumProp(TObject* obj, const TPropInfo& prop, std::string_view value);
/// Set value as names: "a,b", or "[a,b]" with brackets.
std::string GetSetProp(TObject* obj, const TPropInfo& prop, bool brackets = false);
void SetSetProp(TObject* obj, const TPropInfo& prop, std::string_view value);
TSetBytes GetSetPropBytes(TObject* obj, const TPropInfo& prop);
void SetSetPropBytes(TObject* obj, const TPropInfo& prop, const TSetBytes& value);
/// Object property; with `minClass` an object of another class reads as null.
TObject* GetObjectProp(TObject* obj, const TPropInfo& prop, const TClassInfo* minClass = nullptr);
/// Raises EPropertyError when `value` is not of the property's class.
void SetObjectProp(TObject* obj, const TPropInfo& prop, TObject* value);
TAnyDelegate GetMethodProp(TObject* obj, const TPropInfo& prop);
void SetMethodProp(TObject* obj, const TPropInfo& prop, const TAnyDelegate& value);
TRef<IRefCounted> GetInterfaceProp(TObject* obj, const TPropInfo& prop);
void SetInterfaceProp(TObject* obj, const TPropInfo& prop, const TRef<IRefCounted>& value);

/// The stored rule of the property for this instance.
bool IsStoredProp(TObject* obj, const TPropInfo& prop);
/// True when the value equals the property's default (ordinals and sets need
/// a declared default; strings default to "", floats to 0, objects, methods,
/// interfaces and variants to empty).
bool IsDefaultPropValue(TObject* obj, const TPropInfo& prop);

std::string GetEnumName(const TTypeInfo* enumType, Int64 ord);
/// Ordinal of a value name (case-insensitive); -1 when unknown.
Int64 GetEnumValue(const TTypeInfo* enumType, std::string_view name);
/// Names of the members of a set: "a,b" or "[a,b]".
std::string SetToString(const TTypeInfo* setType, const TSetBytes& value, bool brackets = false);
/// Parses "a,b" or "[a, b]"; unknown names raise EPropertyError.
TSetBytes StringToSet(const TTypeInfo* setType, std::string_view text);

}  // namespace rtl

/// Declares the type information of an enumeration declared here, with values
/// counted from 0: RTL_ENUM(TAlign, alNone, alTop, alBottom).
#define RTL_ENUM(Name, ...)                                                          \
  enum Name : int { __VA_ARGS__ };                                                   \
  inline const ::rtl::TTypeInfo* RtlEnumTypeInfo(Name*) {                            \
    static const ::rtl::TTypeInfo* const info = ::rtl::MakeEnumTypeInfo(#Name, #__VA_ARGS__); \
    return info;                                                                     \
  }

/// Type information for an enumeration declared elsewhere (same namespace),
/// values counted from 0 and listed in order.
#define RTL_ENUM_INFO(Name, ...)                                                     \
  inline const ::rtl::TTypeInfo* RtlEnumTypeInfo(Name*) {                            \
    static const ::rtl::TTypeInfo* const info = ::rtl::MakeEnumTypeInfo(#Name, #__VA_ARGS__); \
    return info;                                                                     \
  }

/// The registration block of a class declared with RTL_DECLARE_CLASS; the
/// braces that follow describe it through `c` (a TClassBuilder<Cls>).
#define RTL_DEFINE_CLASS(Cls, UnitName)                                                      \
  static void RtlDescribe_##Cls(::rtl::TClassBuilder<Cls>& c);                               \
  const ::rtl::TClassInfo* Cls::StaticClass() {                                              \
    static const ::rtl::TClassInfo* const info =                                             \
        ::rtl::TClassBuilder<Cls>::Build(#Cls, UnitName, &RtlDescribe_##Cls);                \
    return info;                                                                             \
  }                                                                                          \
  static void RtlDescribe_##Cls([[maybe_unused]] ::rtl::TClassBuilder<Cls>& c)

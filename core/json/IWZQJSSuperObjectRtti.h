// The serializer: typed values to JSON values and back, over field tables
// that the serialised record and class types register for themselves (not
// the published-property table). A type describes itself by specialising
// `TSuperRtti<T>` with a `TSuperRttiBuilder`:
//
//   struct TPerson { std::string FName; int FCount = 0; };
//   template <> struct zq::TSuperRtti<TPerson> {
//     static const TSuperRttiType* Type() {
//       static const TSuperRttiType t = TSuperRttiBuilder<TPerson>::Record("TPerson")
//           .Field("FName", &TPerson::FName).Field("FCount", &TPerson::FCount, {SOName("count")}).Make();
//       return &t;
//     }
//   };
//
// Class types are held through pointers (`T*` fields and values); reading one
// creates the instance with `new T()`, so the class's own constructor runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"

namespace zq {

/// Kinds of type the serializer knows.
enum class TSuperTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar, tkLString,
  tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray, tkUString, tkClassRef, tkPointer,
  tkProcedure,
};
enum class TSuperFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

/// A field attribute: `SOName` (the JSON name) or `SODefault` (JSON text of the default).
struct TSuperAttribute {
  enum TKind { akName, akDefault } Kind;
  std::string Name;
};
inline TSuperAttribute SOName(std::string name) { return {TSuperAttribute::akName, std::move(name)}; }
inline TSuperAttribute SODefault(std::string json) { return {TSuperAttribute::akDefault, std::move(json)}; }

struct TSuperRttiType;
using TSuperRttiTypeFn = const TSuperRttiType* (*)();

/// One serialised field: its declared name, its type and where it lives.
struct TSuperRttiField {
  std::string Name;
  TSuperRttiTypeFn Type;  // resolved on use, so that types may refer to themselves
  std::function<void*(void*)> Addr;
  std::vector<TSuperAttribute> Attributes;
};

/// What the serializer knows of a type. Value storage by kind: integers,
/// enumerations and sets their integer of `Size` bytes; tkInt64 a 64-bit
/// integer; tkChar `char`; tkWChar `char32_t`; texts `std::string`; floats
/// `float`/`double` (ftComp a 64-bit integer, ftCurr `Currency`); tkClass a
/// `T*`; tkRecord the record; tkDynArray a `std::vector`; tkArray a
/// `std::array`; tkInterface an `ISuperObject`; tkVariant an `rtl::Variant`.
struct TSuperRttiType {
  TSuperTypeKind Kind = TSuperTypeKind::tkUnknown;
  std::string Name;
  std::string UnitName;
  int Size = 0;
  bool Unsigned = false;
  Int64 MinValue = 0, MaxValue = 0;
  TSuperFloatType FloatType = TSuperFloatType::ftDouble;
  TSuperRttiTypeFn ElementType = nullptr;
  int Count = 0;               // tkArray: element count
  std::size_t ElementSize = 0;  // tkArray
  std::function<std::size_t(const void*)> DynLength;
  std::function<void(void*, std::size_t)> DynSetLength;
  std::function<void*(void*, std::size_t)> DynElement;
  std::vector<TSuperRttiField> Fields;
  TSuperRttiTypeFn Parent = nullptr;               // tkClass: the base class
  std::function<void*(void*)> ToParent;            // tkClass: object pointer as the base class
  std::function<void*()> Create;                   // tkClass: new instance
  std::function<void(void*)> Destroy;              // tkClass: frees an instance
};

/// A globally unique identifier, written "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0, D3 = 0;
  std::array<std::uint8_t, 8> D4{};
  friend bool operator==(const TGUID&, const TGUID&) = default;
};

/// Type information of T; specialise for records, classes and enumerations.
template <class T, class = void>
struct TSuperRtti;

/// The type of the date-time handler (a `TDateTime` field is a `double`).
const TSuperRttiType* SuperDateTimeType();
/// The type of the identifier handler.
const TSuperRttiType* SuperGuidType();

namespace rttiimpl {
const TSuperRttiType* IntegerType(int size, bool isUnsigned);
const TSuperRttiType* Int64Type(bool isUnsigned);
const TSuperRttiType* BooleanType();
const TSuperRttiType* FloatType(TSuperFloatType ft);
const TSuperRttiType* StringType();
const TSuperRttiType* CharType();
const TSuperRttiType* WideCharType();
const TSuperRttiType* InterfaceType();
const TSuperRttiType* VariantType();
}  // namespace rttiimpl

template <class T>
struct TSuperRtti<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                                      !std::is_same_v<T, char32_t> && (sizeof(T) < 8)>> {
  static const TSuperRttiType* Type() { return rttiimpl::IntegerType(sizeof(T), std::is_unsigned_v<T>); }
};
template <class T>
struct TSuperRtti<T, std::enable_if_t<std::is_integral_v<T> && sizeof(T) == 8>> {
  static const TSuperRttiType* Type() { return rttiimpl::Int64Type(std::is_unsigned_v<T>); }
};
template <> struct TSuperRtti<bool> { static const TSuperRttiType* Type() { return rttiimpl::BooleanType(); } };
template <> struct TSuperRtti<char> { static const TSuperRttiType* Type() { return rttiimpl::CharType(); } };
template <> struct TSuperRtti<char32_t> { static const TSuperRttiType* Type() { return rttiimpl::WideCharType(); } };
template <> struct TSuperRtti<float> {
  static const TSuperRttiType* Type() { return rttiimpl::FloatType(TSuperFloatType::ftSingle); }
};
template <> struct TSuperRtti<double> {
  static const TSuperRttiType* Type() { return rttiimpl::FloatType(TSuperFloatType::ftDouble); }
};
template <> struct TSuperRtti<Currency> {
  static const TSuperRttiType* Type() { return rttiimpl::FloatType(TSuperFloatType::ftCurr); }
};
template <> struct TSuperRtti<std::string> { static const TSuperRttiType* Type() { return rttiimpl::StringType(); } };
template <> struct TSuperRtti<ISuperObject> { static const TSuperRttiType* Type() { return rttiimpl::InterfaceType(); } };
template <> struct TSuperRtti<TGUID> { static const TSuperRttiType* Type() { return SuperGuidType(); } };
template <> struct TSuperRtti<rtl::Variant> { static const TSuperRttiType* Type() { return rttiimpl::VariantType(); } };

/// Class pointers share their class's description.
template <class T>
struct TSuperRtti<T*> {
  static const TSuperRttiType* Type() { return TSuperRtti<T>::Type(); }
};

template <class E>
struct TSuperRtti<std::vector<E>> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t = [] {
      TSuperRttiType d;
      d.Kind = TSuperTypeKind::tkDynArray;
      d.ElementType = &TSuperRtti<E>::Type;
      d.DynLength = [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); };
      d.DynSetLength = [](void* v, std::size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
      d.DynElement = [](void* v, std::size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
      return d;
    }();
    return &t;
  }
};

template <class E, std::size_t N>
struct TSuperRtti<std::array<E, N>> {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t = [] {
      TSuperRttiType d;
      d.Kind = TSuperTypeKind::tkArray;
      d.ElementType = &TSuperRtti<E>::Type;
      d.Count = static_cast<int>(N);
      d.ElementSize = sizeof(E);
      return d;
    }();
    return &t;
  }
};

/// An enumeration described by its range: specialise with
/// `template <> struct TSuperRtti<TColor> : TSuperRttiEnum<TColor, 0, 2> {};`
template <class E, Int64 Min, Int64 Max>
struct TSuperRttiEnum {
  static const TSuperRttiType* Type() {
    static const TSuperRttiType t = [] {
      TSuperRttiType d;
      d.Kind = TSuperTypeKind::tkEnumeration;
      d.Size = sizeof(E);
      d.Unsigned = std::is_unsigned_v<std::underlying_type_t<E>>;
      d.MinValue = Min;
      d.MaxValue = Max;
      return d;
    }();
    return &t;
  }
};

/// Builds the field table of a record or class type.
template <class T>
class TSuperRttiBuilder {
 public:
  static TSuperRttiBuilder Record(std::string name) {
    TSuperRttiBuilder b;
    b.FType.Kind = TSuperTypeKind::tkRecord;
    b.FType.Name = std::move(name);
    return b;
  }
  static TSuperRttiBuilder Class(std::string name, std::string unitName = {}) {
    TSuperRttiBuilder b;
    b.FType.Kind = TSuperTypeKind::tkClass;
    b.FType.Name = std::move(name);
    b.FType.UnitName = std::move(unitName);
    if constexpr (std::is_default_constructible_v<T>) b.FType.Create = []() -> void* { return new T(); };
    b.FType.Destroy = [](void* p) { delete static_cast<T*>(p); };
    return b;
  }
  /// The base class whose fields follow the class's own.
  template <class P>
  TSuperRttiBuilder& Inherits() {
    FType.Parent = &TSuperRtti<P>::Type;
    FType.ToParent = [](void* p) -> void* { return static_cast<P*>(static_cast<T*>(p)); };
    return *this;
  }
  template <class F>
  TSuperRttiBuilder& Field(std::string name, F T::*member, std::vector<TSuperAttribute> attrs = {}) {
    return Field(std::move(name), member, &TSuperRtti<F>::Type, std::move(attrs));
  }
  /// A field with an explicit type (a `TDateTime` field: `SuperDateTimeType`).
  template <class F>
  TSuperRttiBuilder& Field(std::string name, F T::*member, TSuperRttiTypeFn type, std::vector<TSuperAttribute> attrs = {}) {
    FType.Fields.push_back(TSuperRttiField{
        std::move(name), type, [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); },
        std::move(attrs)});
    return *this;
  }
  TSuperRttiType Make() { return std::move(FType); }

 private:
  TSuperRttiType FType;
};

/// Converts typed values to JSON values and back.
class TSuperRttiContext {
 public:
  using TSerialFromJson = bool (*)(TSuperRttiContext& ctx, const ISuperObject& obj, void* value);
  using TSerialToJson = ISuperObject (*)(TSuperRttiContext& ctx, const void* value, const ISuperObject& index);

  /// Registers the handlers of Boolean, `TDateTime` and `TGUID`.
  TSuperRttiContext();
  virtual ~TSuperRttiContext() = default;

  /// Fills `Value` (storage of the type) from `obj`; false when it cannot.
  virtual bool FromJson(const TSuperRttiType* TypeInfo, const ISuperObject& obj, void* Value);
  /// The JSON form; `index` records the objects converted in this call.
  virtual ISuperObject ToJson(const TSuperRttiType* type, const void* value, const ISuperObject& index);

  template <class T>
  ISuperObject ToJson(const T& value, const ISuperObject& index) {
    return ToJson(TSuperRtti<T>::Type(), &value, index);
  }
  template <class T>
  bool FromJson(const ISuperObject& obj, T& value) {
    return FromJson(TSuperRtti<T>::Type(), obj, &value);
  }

  /// The `SOName` of a field, else its declared name.
  static std::string GetFieldName(const TSuperRttiField& field);
  /// `obj` when present and not null; else the field's `SODefault` parsed; else `obj`.
  static ISuperObject GetFieldDefault(const TSuperRttiField& field, const ISuperObject& obj);

  std::map<const TSuperRttiType*, TSerialFromJson> SerialFromJson;
  std::map<const TSuperRttiType*, TSerialToJson> SerialToJson;

 private:
  bool FieldsFromJson(const TSuperRttiType* t, const ISuperObject& obj, void* base);
  void FieldsToJson(const TSuperRttiType* t, const void* base, const ISuperObject& into, const ISuperObject& index);
};

/// `ToJson` and `FromJson` of every object.
struct TSuperObjectHelper {
  /// The object's JSON form (a context is made for the call when none is given).
  template <class T>
  static ISuperObject ToJson(T* obj, TSuperRttiContext* ctx = nullptr) {
    TSuperRttiContext own;
    return (ctx ? *ctx : own).ToJson(TSuperRtti<T*>::Type(), &obj, ISuperObject(new TSuperObject(stObject)));
  }
  /// A new instance filled from `obj`; raises `rtl::Exception` "Invalid object".
  template <class T>
  static T* FromJson(const ISuperObject& obj, TSuperRttiContext* ctx = nullptr) {
    TSuperRttiContext own;
    T* result = nullptr;
    if (!(ctx ? *ctx : own).FromJson(TSuperRtti<T*>::Type(), obj, &result) || !result) {
      throw rtl::Exception("Invalid object");
    }
    return result;
  }
  template <class T>
  static T* FromJson(std::string_view str, TSuperRttiContext* ctx = nullptr) {
    return FromJson<T>(SO(str), ctx);
  }
};

/// The identifier's text, lower case without braces.
std::string GuidToJsonText(const TGUID& g);
bool JsonTextToGuid(std::string_view s, TGUID& g);

}  // namespace zq

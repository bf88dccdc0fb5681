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
//
// A class makes methods callable by name (`SOInvoke`) in the same block:
//   .Method("Add", &TCalc::Add, {"a", "b"}).Method("Split", &TCalc::Split, {"text", SOOut("head")})
//   .ClassMethod("Version", &TCalc::Version)
// Parameter and result types need type information like fields do; pointer
// parameters are not accepted, since nobody would own an object made for them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/classes/ObjectModel.h"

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

/// How a method parameter is passed: by value (or const reference), as a var
/// parameter (a non-const reference), or as an out parameter (a var parameter
/// whose incoming value is not read).
enum class TSuperParamFlag { pfConst, pfVar, pfOut };

/// One parameter of a callable method.
struct TSuperRttiParam {
  std::string Name;
  TSuperRttiTypeFn Type;
  TSuperParamFlag Flag = TSuperParamFlag::pfConst;
};

/// Argument storage of one call: an empty value of its type per parameter and
/// one for the result; `Call` runs the method over that storage.
class TSuperInvokeFrame {
 public:
  virtual ~TSuperInvokeFrame() = default;
  /// Storage of parameter i (as the parameter's type stores it).
  virtual void* Arg(std::size_t i) = 0;
  /// Storage of the result; null for a method without one.
  virtual const void* Result() const = 0;
  /// Calls the method: `instance` is the object, null for a class method.
  virtual void Call(void* instance) = 0;
};

/// A method callable by name through `TrySOInvoke`.
struct TSuperRttiMethod {
  std::string Name;
  bool IsClassMethod = false;
  std::vector<TSuperRttiParam> Params;
  TSuperRttiTypeFn ResultType = nullptr;  // null: no result
  std::function<std::unique_ptr<TSuperInvokeFrame>()> NewFrame;
};

/// A parameter name as a method registers it; `SOOut` marks an out parameter.
struct TSuperParamName {
  TSuperParamName(const char* n) : Name(n) {}  // NOLINT: names are written as plain literals
  TSuperParamName(std::string n, bool out = false) : Name(std::move(n)), Out(out) {}
  std::string Name;
  bool Out = false;
};
inline TSuperParamName SOOut(std::string name) { return TSuperParamName(std::move(name), true); }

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
  std::vector<TSuperRttiMethod> Methods;           // tkClass: methods callable by name

  /// The method of that name (case-insensitive) of this class or, failing
  /// that, of its nearest base class that has one; `owner` receives the
  /// class that declares it.
  const TSuperRttiMethod* FindMethod(std::string_view name, const TSuperRttiType** owner = nullptr) const;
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

/// A class reference of the class library (tkClassRef): written as
/// "Unit.Class", read back through the class registry.
using TSuperClassRef = const rtl::TClassInfo*;
const TSuperRttiType* SuperClassRefType();
template <> struct TSuperRtti<TSuperClassRef> { static const TSuperRttiType* Type() { return SuperClassRefType(); } };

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
  /// An instance method callable by name; `params` names the parameters in
  /// order (`SOOut` for out parameters, which must be non-const references).
  template <class R, class... A>
  TSuperRttiBuilder& Method(std::string name, R (T::*fn)(A...), std::vector<TSuperParamName> params = {}) {
    return AddMethod<R, A...>(std::move(name), false, std::move(params),
                              [fn](void* self, A... a) -> R { return (static_cast<T*>(self)->*fn)(std::forward<A>(a)...); });
  }
  template <class R, class... A>
  TSuperRttiBuilder& Method(std::string name, R (T::*fn)(A...) const, std::vector<TSuperParamName> params = {}) {
    return AddMethod<R, A...>(std::move(name), false, std::move(params),
                              [fn](void* self, A... a) -> R { return (static_cast<T*>(self)->*fn)(std::forward<A>(a)...); });
  }
  /// A class method (called with the class, no instance needed).
  template <class R, class... A>
  TSuperRttiBuilder& ClassMethod(std::string name, R (*fn)(A...), std::vector<TSuperParamName> params = {}) {
    return AddMethod<R, A...>(std::move(name), true, std::move(params),
                              [fn](void*, A... a) -> R { return fn(std::forward<A>(a)...); });
  }
  TSuperRttiType Make() { return std::move(FType); }

 private:
  template <class R, class... A>
  class Frame final : public TSuperInvokeFrame {
   public:
    using Fn = std::function<R(void*, A...)>;
    explicit Frame(const Fn& fn) : FFn(fn) {
      std::apply([this](auto&... a) { FPtrs = {static_cast<void*>(&a)...}; }, FArgs);
    }
    void* Arg(std::size_t i) override { return i < sizeof...(A) ? FPtrs[i] : nullptr; }
    const void* Result() const override {
      if constexpr (std::is_void_v<R>) return nullptr;
      else return &FResult;
    }
    void Call(void* instance) override {
      std::apply(
          [&](auto&... a) {
            if constexpr (std::is_void_v<R>) FFn(instance, a...);
            else FResult = FFn(instance, a...);
          },
          FArgs);
    }

   private:
    Fn FFn;
    std::tuple<std::decay_t<A>...> FArgs{};
    std::array<void*, sizeof...(A)> FPtrs{};
    std::conditional_t<std::is_void_v<R>, char, std::decay_t<R>> FResult{};
  };

  template <class R, class... A, class F>
  TSuperRttiBuilder& AddMethod(std::string name, bool isClass, std::vector<TSuperParamName> params, F&& fn) {
    static_assert(((!std::is_rvalue_reference_v<A> && !std::is_pointer_v<std::decay_t<A>>) && ...),
                  "parameters are values or references; objects made from JSON for a call have no owner");
    static_assert(std::is_void_v<R> || !std::is_reference_v<R>, "results are returned by value");
    if (params.size() != sizeof...(A)) {
      throw rtl::Exception("Method " + name + ": one name per parameter expected");
    }
    TSuperRttiMethod m;
    m.Name = std::move(name);
    m.IsClassMethod = isClass;
    constexpr bool var[] = {false, (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)...};
    constexpr TSuperRttiTypeFn types[] = {nullptr, &TSuperRtti<std::decay_t<A>>::Type...};
    for (std::size_t i = 0; i < params.size(); ++i) {
      TSuperParamFlag flag = var[i + 1] ? TSuperParamFlag::pfVar : TSuperParamFlag::pfConst;
      if (params[i].Out) {
        if (!var[i + 1]) throw rtl::Exception("Method " + m.Name + ": out parameter " + params[i].Name + " is no reference");
        flag = TSuperParamFlag::pfOut;
      }
      m.Params.push_back(TSuperRttiParam{std::move(params[i].Name), types[i + 1], flag});
    }
    if constexpr (!std::is_void_v<R>) m.ResultType = &TSuperRtti<std::decay_t<R>>::Type;
    typename Frame<R, A...>::Fn call(std::forward<F>(fn));
    m.NewFrame = [call]() -> std::unique_ptr<TSuperInvokeFrame> { return std::make_unique<Frame<R, A...>>(call); };
    FType.Methods.push_back(std::move(m));
    return *this;
  }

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

/// Outcome of `TrySOInvoke`.
enum TSuperInvokeResult { irSuccess, irMethothodError, irParamError, irError };

/// A typed value a method is called on: an object of a class with a field
/// table, the class itself, or any other value (on which nothing can be called).
struct TValue {
  enum TKind { vkEmpty, vkObject, vkClass, vkOther };
  TKind Kind = vkEmpty;
  const TSuperRttiType* Type = nullptr;
  void* Instance = nullptr;  // vkObject: the object; vkOther: the value's storage

  /// The object (its class is T's, as registered).
  template <class T>
  static TValue From(T* obj) {
    return TValue{vkObject, TSuperRtti<T*>::Type(), obj};
  }
  /// The class T itself (for class methods).
  template <class T>
  static TValue FromClass() {
    return TValue{vkClass, TSuperRtti<T*>::Type(), nullptr};
  }
  /// Any other typed value (an integer, a record, ...).
  template <class T>
  static TValue FromValue(T& value) {
    return TValue{vkOther, TSuperRtti<T>::Type(), &value};
  }
};

/// Calls `method` of `obj` with arguments converted from `params` (an object
/// by parameter name, an array by position, or none); the method's result goes
/// to `Result` and var and out parameters are stored back into `params`.
/// Exceptions the method raises pass through.
TSuperInvokeResult TrySOInvoke(TSuperRttiContext& ctx, const TValue& obj, std::string_view method,
                               const ISuperObject& params, ISuperObject& Result);
/// The result of `TrySOInvoke`; raises `rtl::Exception` "Invalid method call"
/// when it does not succeed. A context is made for the call when none is given.
ISuperObject SOInvoke(const TValue& obj, std::string_view method, const ISuperObject& params,
                      TSuperRttiContext* ctx = nullptr);
/// The same with the parameters as JSON text.
ISuperObject SOInvoke(const TValue& obj, std::string_view method, std::string_view params,
                      TSuperRttiContext* ctx = nullptr);

/// The identifier's text, lower case without braces.
std::string GuidToJsonText(const TGUID& g);
bool JsonTextToGuid(std::string_view s, TGUID& g);

}  // namespace zq

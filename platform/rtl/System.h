// Basic types of the run-time library: currency, date-time, byte arrays,
// typed open-array arguments, method pointers (delegates) and intrusive
// reference counting. Everything above the run-time library builds on these.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rtl {

class TObject;      // root of the class library (platform/classes)
struct TTypeInfo;   // run-time type information of a published type (platform/classes)
class Variant;      // platform/rtl/Variants.h

using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using TBytes = std::vector<Byte>;

/// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

/// Fixed-point amount: the value times 10,000 in a signed 64-bit integer.
struct Currency {
  Int64 Scaled = 0;

  constexpr Currency() = default;
  static constexpr Currency FromScaled(Int64 s) { Currency c; c.Scaled = s; return c; }
  /// Banker's rounding of the fourth decimal.
  static Currency FromDouble(double d);
  static constexpr Currency FromInt(Int64 i) { return FromScaled(i * 10000); }
  double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }

  friend constexpr bool operator==(Currency a, Currency b) { return a.Scaled == b.Scaled; }
  friend constexpr auto operator<=>(Currency a, Currency b) { return a.Scaled <=> b.Scaled; }
  friend constexpr Currency operator+(Currency a, Currency b) { return FromScaled(a.Scaled + b.Scaled); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromScaled(a.Scaled - b.Scaled); }
};

// ---------------------------------------------------------------------------
// Intrusive reference counting: the base of every counted interface.
// ---------------------------------------------------------------------------

/// Base of reference-counted objects. The count is atomic; the object deletes
/// itself when the last reference goes.
class IRefCounted {
 public:
  IRefCounted() = default;
  IRefCounted(const IRefCounted&) = delete;
  IRefCounted& operator=(const IRefCounted&) = delete;

  int AddRef() const noexcept { return ++FRefCount; }
  int Release() const noexcept {
    int n = --FRefCount;
    if (n == 0) delete this;
    return n;
  }
  int RefCount() const noexcept { return FRefCount.load(); }

 protected:
  virtual ~IRefCounted() = default;

 private:
  mutable std::atomic<int> FRefCount{0};
};

/// Smart pointer over an `IRefCounted` descendant.
template <class T>
class TRef {
 public:
  TRef() noexcept = default;
  TRef(std::nullptr_t) noexcept {}
  TRef(T* p) noexcept : FPtr(p) { if (FPtr) FPtr->AddRef(); }
  TRef(const TRef& o) noexcept : FPtr(o.FPtr) { if (FPtr) FPtr->AddRef(); }
  TRef(TRef&& o) noexcept : FPtr(o.FPtr) { o.FPtr = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  TRef(const TRef<U>& o) noexcept : FPtr(o.get()) { if (FPtr) FPtr->AddRef(); }
  ~TRef() { if (FPtr) FPtr->Release(); }

  TRef& operator=(TRef o) noexcept { std::swap(FPtr, o.FPtr); return *this; }

  T* get() const noexcept { return FPtr; }
  T* operator->() const noexcept { return FPtr; }
  T& operator*() const noexcept { return *FPtr; }
  explicit operator bool() const noexcept { return FPtr != nullptr; }
  void reset() noexcept { TRef().swap(*this); }
  void swap(TRef& o) noexcept { std::swap(FPtr, o.FPtr); }

  friend bool operator==(const TRef& a, const TRef& b) noexcept { return a.FPtr == b.FPtr; }
  friend bool operator==(const TRef& a, std::nullptr_t) noexcept { return a.FPtr == nullptr; }

 private:
  T* FPtr = nullptr;
};

/// Checked cast between counted interfaces; empty when the object does not
/// implement `I` (the `Supports` test on counted interfaces).
template <class I, class T>
TRef<I> RefCast(const TRef<T>& p) {
  return TRef<I>(dynamic_cast<I*>(p.get()));
}

// ---------------------------------------------------------------------------
// Method pointers.
// ---------------------------------------------------------------------------

/// Identity of a method pointer: the code and the object it is bound to.
/// Two delegates of the same method on the same object compare equal; the
/// code identity alone answers "same handler, whatever the object".
struct TMethod {
  const void* Code = nullptr;
  const void* Data = nullptr;

  bool Assigned() const { return Code != nullptr || Data != nullptr; }
  friend bool operator==(const TMethod& a, const TMethod& b) {
    return a.Code == b.Code && a.Data == b.Data;
  }
};

/// A stable code identity for a member function: one token per class and
/// member, so that the identity also tells virtual members of unrelated
/// classes apart. Taking it costs a lookup under a lock; calling does not.
const void* MethodCodeId(const std::type_info& cls, const void* memberBytes, std::size_t size);

template <class C, class M>
const void* MethodCodeIdOf(M C::*member) {
  return MethodCodeId(typeid(C), &member, sizeof(member));
}

/// A code identity for a callable bound without one. Every call answers a
/// new value from the top of the address space, where no code or data of the
/// process lives (the kernel's half), so it never equals the identity of a
/// method, of a function or of another such callable.
const void* NewCallableCodeId();

template <class Sig>
class TDelegate;

/// Event or method pointer: a callable plus its `TMethod` identity.
/// `Assigned()` is true for a bound method, a free function or a lambda.
/// The callable receives the identity's object first: a bound method then
/// keeps only the member pointer, which fits the function's own storage, so
/// binding allocates nothing.
template <class R, class... A>
class TDelegate<R(A...)> {
 public:
  using Signature = R(A...);

  TDelegate() = default;
  TDelegate(std::nullptr_t) {}

  /// Binds a member function to an object.
  template <class C, class CM>
  TDelegate(C* obj, R (CM::*m)(A...))
      : FFn([m](const void* data, A... a) -> R {
          return (static_cast<C*>(const_cast<void*>(data))->*m)(std::forward<A>(a)...);
        }) {
    FId.Code = MethodCodeIdOf<CM>(m);
    FId.Data = static_cast<const void*>(obj);
  }
  template <class C, class CM>
  TDelegate(const C* obj, R (CM::*m)(A...) const)
      : FFn([m](const void* data, A... a) -> R { return (static_cast<const C*>(data)->*m)(std::forward<A>(a)...); }) {
    FId.Code = MethodCodeIdOf<CM>(m);
    FId.Data = static_cast<const void*>(obj);
  }

  /// Binds a plain function; its address is the code identity.
  TDelegate(R (*f)(A...)) : FFn([f](const void*, A... a) -> R { return f(std::forward<A>(a)...); }) {
    FId.Code = reinterpret_cast<const void*>(f);
  }

  /// Binds any callable. Without an explicit identity two such delegates never
  /// compare equal unless they are copies of each other.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, A...> &&
                                              !std::is_same_v<std::decay_t<F>, TDelegate>>>
  TDelegate(F&& f, TMethod id = {})
      : FFn([fn = std::forward<F>(f)](const void*, A... a) mutable -> R { return fn(std::forward<A>(a)...); }),
        FId(id) {
    if (!FId.Assigned()) FId.Code = NewCallableCodeId();
  }

  bool Assigned() const { return static_cast<bool>(FFn); }
  explicit operator bool() const { return Assigned(); }
  R operator()(A... a) const { return FFn(FId.Data, std::forward<A>(a)...); }

  const TMethod& Method() const { return FId; }
  const void* Code() const { return FId.Code; }
  const void* Data() const { return FId.Data; }
  bool SameCode(const TDelegate& o) const { return FId.Code == o.FId.Code; }

  friend bool operator==(const TDelegate& a, const TDelegate& b) {
    if (!a.Assigned() || !b.Assigned()) return a.Assigned() == b.Assigned();
    return a.FId == b.FId;
  }
  friend bool operator==(const TDelegate& a, std::nullptr_t) { return !a.Assigned(); }

 private:
  std::function<R(const void*, A...)> FFn;
  TMethod FId;
};

/// `TNotifyEvent`: a handler with the sender.
using TNotifyEvent = TDelegate<void(TObject*)>;

/// A delegate of any signature, type-erased, as it travels in a `Variant` or a
/// property getter/setter. `As<Sig>()` gives it back typed; the wrong signature
/// gives an unassigned delegate.
class TAnyDelegate {
 public:
  TAnyDelegate() = default;
  template <class Sig>
  TAnyDelegate(const TDelegate<Sig>& d)
      : FHolder(d.Assigned() ? std::make_shared<TDelegate<Sig>>(d) : nullptr),
        FType(&typeid(TDelegate<Sig>)),
        FId(d.Method()) {}

  bool Assigned() const { return FHolder != nullptr; }
  const TMethod& Method() const { return FId; }

  template <class Sig>
  TDelegate<Sig> As() const {
    if (!FHolder || *FType != typeid(TDelegate<Sig>)) return {};
    return *static_cast<const TDelegate<Sig>*>(FHolder.get());
  }
  template <class Sig>
  bool Is() const { return FType && *FType == typeid(TDelegate<Sig>); }

  friend bool operator==(const TAnyDelegate& a, const TAnyDelegate& b) {
    if (!a.Assigned() || !b.Assigned()) return a.Assigned() == b.Assigned();
    return a.FId == b.FId;
  }

 private:
  std::shared_ptr<const void> FHolder;
  const std::type_info* FType = nullptr;
  TMethod FId;
};

// ---------------------------------------------------------------------------
// Typed open-array arguments (`array of const`).
// ---------------------------------------------------------------------------

enum TVarRecKind : Byte {
  vtInteger = 0,
  vtBoolean = 1,
  vtChar = 2,
  vtExtended = 3,
  vtString = 4,
  vtPointer = 5,
  vtPChar = 6,
  vtObject = 7,
  vtClass = 8,
  vtWideChar = 9,
  vtPWideChar = 10,
  vtAnsiString = 11,
  vtCurrency = 12,
  vtVariant = 13,
  vtInterface = 14,
  vtWideString = 15,
  vtInt64 = 16,
  vtUnicodeString = 17,
};

struct TClassInfo;  // class reference (platform/classes)

/// One entry of an open array of constants. Texts are views: an open array
/// lives only for the call it is passed to, like its arguments.
struct TVarRec {
  TVarRecKind VType = vtInteger;
  union {
    int VInteger;
    bool VBoolean;
    char VChar;
    char32_t VWideChar;
    double VExtended;
    const void* VPointer;
    TObject* VObject;
    const TClassInfo* VClass;
    Int64 VInt64;
    const Variant* VVariant;
    const IRefCounted* VInterface;
  };
  Currency VCurrency{};
  std::string_view VText;  // vtString, vtPChar, vtAnsiString, vtWideString, vtUnicodeString

  TVarRec() : VInteger(0) {}
  TVarRec(int v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned v) : VType(vtInt64), VInt64(v) {}
  TVarRec(long v) : VType(vtInt64), VInt64(v) {}
  TVarRec(unsigned long v) : VType(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(long long v) : VType(vtInt64), VInt64(v) {}
  TVarRec(unsigned long long v) : VType(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(bool v) : VType(vtBoolean), VBoolean(v) {}
  TVarRec(char v) : VType(vtChar), VChar(v) {}
  TVarRec(char32_t v) : VType(vtWideChar), VWideChar(v) {}
  TVarRec(double v) : VType(vtExtended), VExtended(v) {}
  TVarRec(float v) : VType(vtExtended), VExtended(v) {}
  TVarRec(const char* s) : VType(vtUnicodeString), VPointer(nullptr), VText(s ? s : "") {}
  TVarRec(std::string_view s) : VType(vtUnicodeString), VPointer(nullptr), VText(s) {}
  TVarRec(const std::string& s) : VType(vtUnicodeString), VPointer(nullptr), VText(s) {}
  TVarRec(const void* p) : VType(vtPointer), VPointer(p) {}
  TVarRec(std::nullptr_t) : VType(vtPointer), VPointer(nullptr) {}
  TVarRec(TObject* o) : VType(vtObject), VObject(o) {}
  TVarRec(const TClassInfo* c) : VType(vtClass), VClass(c) {}
  TVarRec(Currency c) : VType(vtCurrency), VPointer(nullptr), VCurrency(c) {}
  TVarRec(const Variant& v) : VType(vtVariant), VVariant(&v) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<IRefCounted, T>>>
  TVarRec(const TRef<T>& i) : VType(vtInterface), VInterface(i.get()) {}

  /// An entry of a given text kind (vtString, vtAnsiString, vtPChar, ...).
  static TVarRec Text(TVarRecKind kind, std::string_view s) {
    TVarRec r(s);
    r.VType = kind;
    return r;
  }
};

using TVarRecs = std::initializer_list<TVarRec>;

// ---------------------------------------------------------------------------
// Number basics of the System unit.
// ---------------------------------------------------------------------------

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2,
/// 3.5 -> 4), as the platform's `Round` does. NaN, infinities and values
/// outside the 64-bit range raise `EInvalidOp`.
Int64 Round(double v);
/// Drops the fraction (towards zero); the same failures as `Round`.
Int64 Trunc(double v);
/// The fraction: v - Int(v), with the sign of v.
double Frac(double v);
/// The integer part as a double.
double Int(double v);

/// Seeds the process-wide pseudo-random generator (`Random`) from the CSPRNG.
void Randomize();
/// Sets the seed explicitly so that a sequence can be repeated (tests).
void RandSeed(UInt64 seed);
/// A pseudo-random integer 0 <= r < range (0 for range <= 0). Not for secrets.
int Random(int range);
/// A pseudo-random double 0 <= r < 1. Not for secrets.
double Random();

/// Fills `size` bytes from the operating system's cryptographically secure
/// generator; raises `EOSError` when it cannot.
void SecureRandomBytes(void* buffer, std::size_t size);
/// A uniformly distributed secure integer 0 <= r < range (0 for range <= 0).
UInt64 SecureRandom(UInt64 range);

}  // namespace rtl

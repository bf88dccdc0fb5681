// The variant: storage, conversions with the platform's rules, comparisons
// and one-dimensional variant arrays.
#include "platform/rtl/Variants.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

namespace rtl {

/// Payloads too large or too rich for the inline union. Sets, methods and
/// interfaces never change after construction and are shared between
/// copies; an array is copied with its variant.
struct Variant::Boxed {
  // Filled when the type code is varSet; RawSet reads it.
  TSetBytes Set;
  // Filled when the type code is varMethod; RawMethod reads it.
  TAnyDelegate Method;
  // Filled when the type code is varUnknown. The reference held here lasts as long as some variant
  // shares the box.
  TRef<IRefCounted> Intf;
  // Index of the first item, so index i is found at Items[i - Low]. It may be negative.
  int Low = 0;
  // The array elements. They are full variants, so an element can itself be an array.
  std::vector<Variant> Items;
};

namespace {

// Installed by SetVariantTypeInfoHooks and read by AsString. While a hook is null, AsString falls
// back to plain numbers.
std::atomic<std::string (*)(const TTypeInfo*, Int64)> GEnumName{nullptr};
std::atomic<std::string (*)(const TTypeInfo*, const TSetBytes&)> GSetText{nullptr};

// Compares the whole code, so an array of integers, which carries the varArray bit as well, does
// not match. Booleans and enumerations are left out; callers that accept them name them
// separately.
bool IsIntCode(TVarType t) {
  switch (t) {
    case varSmallint: case varInteger: case varShortInt: case varByte:
    case varWord: case varLongWord: case varInt64: case varUInt64:
      return true;
    default:
      return false;
  }
}

// Groups types by meaning, not by storage: varCurrency keeps a scaled integer in FData.Int, while
// the other three keep a double in FData.Dbl. Do not read FData.Dbl on the strength of this test
// alone.
bool IsFloatCode(TVarType t) {
  return t == varSingle || t == varDouble || t == varCurrency || t == varDate;
}

bool IsStrCode(TVarType t) { return t == varOleStr || t == varString || t == varUString; }

// Range of each integer code, for range-checked conversions.
bool IntFits(TVarType t, Int64 v, bool fromUnsignedHuge) {
  if (fromUnsignedHuge) return t == varUInt64;
  switch (t) {
    case varSmallint: return v >= -32768 && v <= 32767;
    case varInteger: return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    case varShortInt: return v >= -128 && v <= 127;
    case varByte: return v >= 0 && v <= 255;
    case varWord: return v >= 0 && v <= 65535;
    case varLongWord: return v >= 0 && v <= 4294967295LL;
    case varInt64: return true;
    case varUInt64: return v >= 0;
    default: return false;
  }
}

std::string Msg2(const char* head, TVarType from, TVarType to) {
  return std::string(head) + " variant of type (" + VarTypeAsText(from) + ") into type (" + VarTypeAsText(to) + ")";
}

// The noreturn mark matters to the conversions below, whose switches end in such a call with no
// return statement after it.
[[noreturn]] void CastError(TVarType from, TVarType to) {
  throw EVariantError(Msg2("Could not convert", from, to));
}

// Raised for text that cannot be read as the target type. It is an EConvertError where CastError
// throws EVariantError, so handlers can tell bad text from an unsuitable type.
[[noreturn]] void TextCastError(TVarType from, TVarType to) {
  throw EConvertError(Msg2("Could not convert", from, to));
}

[[noreturn]] void OverflowError(TVarType from, TVarType to) {
  throw EVariantError(Msg2("Overflow while converting", from, to));
}

[[noreturn]] void BadIndex() { throw EVariantError("Variant or safe array index out of bounds"); }

[[noreturn]] void NotArray() { throw EVariantError("Variant is not an array"); }

[[noreturn]] void InvalidOp() { throw EVariantError("Invalid variant operation"); }

// Banker's rounding of a currency amount to whole units.
Int64 RoundCurrency(Int64 scaled) {
  // Division truncates toward zero, so the remainder has the sign of the amount and both signs
  // need their own test. At exactly half, the even neighbour wins: 2.5 (25000) stays 2, 3.5
  // (35000) becomes 4 and -3.5 becomes -4.
  Int64 q = scaled / 10000, r = scaled % 10000;
  if (r > 5000 || (r == 5000 && (q % 2) != 0)) ++q;
  else if (r < -5000 || (r == -5000 && (q % 2) != 0)) --q;
  return q;
}

Int64 DoubleToInt64(double d, TVarType from, TVarType to) {
  // Rounds by the current floating-point mode, which by default takes halves to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(d);
  // The upper limit is 2^63 itself, with >=, because the largest Int64 has no exact double. The
  // test must come before the cast, which is undefined for NaN, infinities and values out of
  // range.
  if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0) OverflowError(from, to);
  return static_cast<Int64>(r);
}

// Matches "true" and "false" in any ASCII case and leaves `b` untouched otherwise. Surrounding
// blanks are not trimmed, so " true" does not match.
bool BoolWord(std::string_view s, bool& b) {
  if (s.size() == 4 || s.size() == 5) {
    std::string low;
    for (char c : s) low.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c);
    if (low == "true") { b = true; return true; }
    if (low == "false") { b = false; return true; }
  }
  return false;
}

// Folds A to Z and nothing else; bytes of non-ASCII characters must be identical.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void SetVariantTypeInfoHooks(const TVariantTypeInfoHooks& hooks) {
  // The two pointers are stored one after the other, each atomically but not as a pair. A
  // conversion running at the same time may see the new first hook with the old second one.
  GEnumName = hooks.EnumName;
  GSetText = hooks.SetText;
}

// The flag bits are masked off for the lookup and put back as prefixes, so an array of varInteger
// reads "Array Integer", and with varByRef as well "Ref Array Integer". An unlisted code appears
// as "$" and its hexadecimal number.
std::string VarTypeAsText(TVarType vt) {
  std::string name;
  switch (vt & varTypeMask) {
    case varEmpty: name = "Empty"; break;
    case varNull: name = "Null"; break;
    case varSmallint: name = "Smallint"; break;
    case varInteger: name = "Integer"; break;
    case varSingle: name = "Single"; break;
    case varDouble: name = "Double"; break;
    case varCurrency: name = "Currency"; break;
    case varDate: name = "Date"; break;
    case varOleStr: name = "OleStr"; break;
    case varDispatch: name = "Dispatch"; break;
    case varError: name = "Error"; break;
    case varBoolean: name = "Boolean"; break;
    case varVariant: name = "Variant"; break;
    case varUnknown: name = "Unknown"; break;
    case varShortInt: name = "ShortInt"; break;
    case varByte: name = "Byte"; break;
    case varWord: name = "Word"; break;
    case varLongWord: name = "Cardinal"; break;
    case varInt64: name = "Int64"; break;
    case varUInt64: name = "UInt64"; break;
    case varString: name = "String"; break;
    case varUString: name = "UnicodeString"; break;
    case varEnum: name = "Enumeration"; break;
    case varSet: name = "Set"; break;
    case varObject: name = "Object"; break;
    case varMethod: name = "Method"; break;
    default: name = "$" + IntToHex(vt & varTypeMask, 4); break;
  }
  if (vt & varArray) name = "Array " + name;
  if (vt & varByRef) name = "Ref " + name;
  return name;
}

// ---------------------------------------------------------------------------
// Construction, copying, destruction.
// ---------------------------------------------------------------------------

Variant::Variant(unsigned long v) { SetInt(varUInt64, static_cast<Int64>(v)); }
// The 64 bits are kept unchanged in the signed field, so a value of 2^63 or more is stored as a
// negative number. Code that meets varUInt64 must therefore treat a negative RawInt as a huge
// value, not as one below zero.
Variant::Variant(unsigned long long v) { SetInt(varUInt64, static_cast<Int64>(v)); }

Variant::Variant(const TAnyDelegate& m) : FType(varMethod) {
  FBox = std::make_shared<Boxed>();
  FBox->Method = m;
}

Variant::Variant(const TRef<IRefCounted>& i) : FType(varUnknown) {
  FBox = std::make_shared<Boxed>();
  FBox->Intf = i;
}

Variant::Variant(const Variant& o) { CopyFrom(o); }

// Being noexcept lets a std::vector of variants move its elements when it grows; otherwise it
// would copy them, arrays included.
Variant::Variant(Variant&& o) noexcept
    : FType(o.FType), FData(o.FData), FStr(std::move(o.FStr)), FTypeInfo(o.FTypeInfo), FBox(std::move(o.FBox)) {
  // Leaves the source Empty. Otherwise it would keep a type code such as varArray with no box
  // behind it.
  o.Clear();
}

// The copy is finished before this variant changes, so if copying throws, the old value is still
// there.
Variant& Variant::operator=(const Variant& o) {
  if (this != &o) {
    Variant copy(o);  // o may live inside this variant's own array
    *this = std::move(copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept {
  if (this != &o) {
    // Keep the old payload alive until the new one is in place: `o` may be
    // an element of this variant's own array.
    std::shared_ptr<Boxed> old = std::move(FBox);
    FType = o.FType;
    FData = o.FData;
    FStr = std::move(o.FStr);
    FTypeInfo = o.FTypeInfo;
    FBox = std::move(o.FBox);
    // Must run while `old` is alive: when `o` is an element of the former array, releasing that
    // array first would leave `o` dangling.
    o.Clear();
  }
  return *this;
}

Variant::~Variant() = default;

void Variant::Clear() noexcept {
  FType = varEmpty;
  FData.Int = 0;
  FStr.clear();
  FTypeInfo = nullptr;
  FBox.reset();
}

void Variant::CopyFrom(const Variant& o) {
  FType = o.FType;
  FData = o.FData;
  FStr = o.FStr;
  FTypeInfo = o.FTypeInfo;
  // Copying the box copies its items through this same function, so nested arrays are duplicated
  // too. After b = a, writing b[0] leaves a[0] as it was; the other boxes are shared by pointer.
  if (o.FBox && o.IsArray()) FBox = std::make_shared<Boxed>(*o.FBox);
  else FBox = o.FBox;
}

Variant Variant::Null() {
  Variant v;
  v.FType = varNull;
  return v;
}

Variant Variant::FromDate(TDateTime d) {
  Variant v;
  v.FType = varDate;
  v.FData.Dbl = d;
  return v;
}

// Boolean is handled first because it is not an integer code; any nonzero value becomes true.
Variant Variant::OfType(TVarType vt, Int64 value) {
  if (vt == varBoolean) return Variant(value != 0);
  if (!IsIntCode(vt)) throw EVariantError("Invalid variant type");
  // varUInt64 escapes the range check because a negative `value` is taken there as the bit pattern
  // of a large unsigned number: -1 stands for 18446744073709551615.
  if (!IntFits(vt, value, false) && vt != varUInt64) OverflowError(varInt64, vt);
  Variant v;
  v.SetInt(vt, value);
  return v;
}

// The text is stored first and the requested code written over the one the constructor chose, so
// the three string types differ in their code and not in their content.
Variant Variant::FromString(TVarType vt, std::string s) {
  if (!IsStrCode(vt)) throw EVariantError("Invalid variant type");
  Variant v(std::move(s));
  v.FType = vt;
  return v;
}

// Keeps the bare `info` pointer for AsString to hand to the name hook, so the type information
// must outlive the variant and its copies.
Variant Variant::FromEnum(const TTypeInfo* info, Int64 ord) {
  Variant v;
  v.FType = varEnum;
  v.FData.Int = ord;
  v.FTypeInfo = info;
  return v;
}

Variant Variant::FromSet(const TTypeInfo* info, const TSetBytes& bytes) {
  Variant v;
  v.FType = varSet;
  v.FTypeInfo = info;
  v.FBox = std::make_shared<Boxed>();
  v.FBox->Set = bytes;
  return v;
}

Variant Variant::Array(int lowBound, int highBound, TVarType vt) {
  // A high bound one below the low bound is allowed and makes an empty array: 0 to -1 has no
  // items. The size is worked out in 64 bits so that far-apart bounds cannot overflow it.
  if (highBound < lowBound - 1 || static_cast<Int64>(highBound) - lowBound + 1 > 100'000'000)
    throw EVariantError("Invalid variant array bounds");
  // Prototype for the elements, which start as the zero of the requested type, or as Empty for
  // varVariant. Types without such a zero are refused before anything is allocated.
  Variant zero;
  if (vt == varVariant) zero = Variant();
  else if (IsIntCode(vt)) zero = OfType(vt, 0);
  else if (vt == varBoolean) zero = Variant(false);
  else if (vt == varSingle) zero = Variant(0.0f);
  else if (vt == varDouble) zero = Variant(0.0);
  else if (vt == varCurrency) zero = Variant(Currency{});
  else if (vt == varDate) zero = FromDate(0);
  else if (IsStrCode(vt)) zero = FromString(vt, "");
  else throw EVariantError("Invalid variant type");
  Variant v;
  v.FType = static_cast<TVarType>(varArray | vt);
  v.FBox = std::make_shared<Boxed>();
  v.FBox->Low = lowBound;
  v.FBox->Items.assign(static_cast<std::size_t>(static_cast<Int64>(highBound) - lowBound + 1), zero);
  return v;
}

// The low bound stays at the box's default of 0, so three items have the indexes 0 to 2.
Variant Variant::ArrayOf(std::vector<Variant> items) {
  Variant v;
  v.FType = static_cast<TVarType>(varArray | varVariant);
  v.FBox = std::make_shared<Boxed>();
  v.FBox->Items = std::move(items);
  return v;
}

bool Variant::IsOrdinal() const { return IsIntCode(FType) || FType == varBoolean || FType == varEnum; }
bool Variant::IsFloat() const { return IsFloatCode(FType); }
bool Variant::IsStr() const { return IsStrCode(FType); }

const TSetBytes& Variant::RawSet() const {
  // Static because a reference is returned: a variant that holds no set answers with this shared
  // empty one instead of raising.
  static const TSetBytes empty;
  return FType == varSet && FBox ? FBox->Set : empty;
}

const TAnyDelegate& Variant::RawMethod() const {
  static const TAnyDelegate empty;
  return FType == varMethod && FBox ? FBox->Method : empty;
}

TRef<IRefCounted> Variant::RawInterface() const {
  return FType == varUnknown && FBox ? FBox->Intf : TRef<IRefCounted>();
}

// ---------------------------------------------------------------------------
// Arrays.
// ---------------------------------------------------------------------------

int Variant::ArrayLowBound() const {
  if (!IsArray() || !FBox) NotArray();
  return FBox->Low;
}

int Variant::ArrayHighBound() const {
  if (!IsArray() || !FBox) NotArray();
  // An empty array gives one less than its low bound, so a loop from low to high runs zero times.
  return FBox->Low + static_cast<int>(FBox->Items.size()) - 1;
}

const Variant& Variant::operator[](int i) const {
  if (!IsArray() || !FBox) NotArray();
  // Subtracted in 64 bits, so extreme indexes and bounds cannot wrap into the valid range. With
  // bounds 5 to 7, index 6 gives slot 1 and index 4 gives -1, which is refused.
  Int64 k = static_cast<Int64>(i) - FBox->Low;
  if (k < 0 || k >= static_cast<Int64>(FBox->Items.size())) BadIndex();
  return FBox->Items[static_cast<std::size_t>(k)];
}

// The reference points into the array's own storage and does not outlive it; assigning another
// value to the whole variant ends it.
Variant& Variant::operator[](int i) {
  if (!IsArray() || !FBox) NotArray();
  Int64 k = static_cast<Int64>(i) - FBox->Low;
  if (k < 0 || k >= static_cast<Int64>(FBox->Items.size())) BadIndex();
  return FBox->Items[static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------------------
// Conversions.
// ---------------------------------------------------------------------------

namespace {

// Shared by AsInt64, AsInteger and VarAsType. `target` serves the error messages only; narrower
// types must still be range-checked by the caller. Empty counts as 0, True as -1, and Null raises.
Int64 ToInt64(const Variant& v, TVarType target) {
  const TVarType t = v.VarType();
  switch (t) {
    case varEmpty: return 0;
    case varBoolean: return v.RawBool() ? -1 : 0;
    case varUInt64:
      // Negative bits mean a value above the Int64 maximum, which has no Int64 form.
      if (v.RawInt() < 0) OverflowError(t, target);
      return v.RawInt();
    case varSingle: case varDouble: case varDate:
      return DoubleToInt64(v.RawDouble(), t, target);
    case varCurrency: return RoundCurrency(v.RawInt());
    case varEnum: return v.RawInt();
    case varOleStr: case varString: case varUString: {
      Int64 i;
      // Whole numbers are tried first because a detour through double would lose digits above
      // 2^53: 9007199254740993 would come out as 9007199254740992. Text such as "2.5" then goes
      // through the double and is rounded, and the words true and false come last.
      if (TryStrToInt64(v.RawStr(), i)) return i;
      double d;
      if (TryStrToFloat(v.RawStr(), d)) return DoubleToInt64(d, t, target);
      bool b;
      if (BoolWord(v.RawStr(), b)) return b ? -1 : 0;
      TextCastError(t, target);
    }
    default:
      if (IsIntCode(t) && !v.IsArray()) return v.RawInt();
      CastError(t, target);
  }
}

}  // namespace

Int64 Variant::AsInt64() const { return ToInt64(*this, varInt64); }

int Variant::AsInteger() const {
  Int64 v = ToInt64(*this, varInteger);
  // Checked before the cast, which would otherwise silently cut the value to 32 bits.
  if (!IntFits(varInteger, v, false)) OverflowError(FType, varInteger);
  return static_cast<int>(v);
}

double Variant::AsDouble() const {
  switch (FType) {
    case varEmpty: return 0;
    case varBoolean: return FData.Bool ? -1 : 0;
    // Goes through UInt64 so that values of 2^63 and more come out positive.
    case varUInt64: return static_cast<double>(static_cast<UInt64>(FData.Int));
    case varSingle: case varDouble: case varDate: return FData.Dbl;
    // The stored integer counts ten-thousandths: 12345 is 1.2345.
    case varCurrency: return static_cast<double>(FData.Int) / 10000.0;
    case varEnum: return static_cast<double>(FData.Int);
    case varOleStr: case varString: case varUString: {
      double d;
      if (TryStrToFloat(FStr, d)) return d;
      bool b;
      if (BoolWord(FStr, b)) return b ? -1 : 0;
      TextCastError(FType, varDouble);
    }
    default:
      if (IsIntCode(FType)) return static_cast<double>(FData.Int);
      CastError(FType, varDouble);
  }
}

Currency Variant::AsCurrency() const {
  // The largest whole amount that can still be multiplied by 10000 inside an Int64,
  // 922337203685477.
  constexpr Int64 kMaxUnits = std::numeric_limits<Int64>::max() / 10000;
  switch (FType) {
    case varEmpty: return Currency{};
    case varBoolean: return Currency::FromInt(FData.Bool ? -1 : 0);
    case varCurrency: return Currency::FromScaled(FData.Int);
    case varSingle: case varDouble: case varDate:
      // The limit is applied before FromDouble so that NaN, infinities and oversized amounts raise
      // here.
      if (!std::isfinite(FData.Dbl) || std::fabs(FData.Dbl) >= 922337203685477.0) OverflowError(FType, varCurrency);
      return Currency::FromDouble(FData.Dbl);
    case varOleStr: case varString: case varUString: {
      Currency c;
      if (TryStrToCurr(FStr, c)) return c;
      bool b;
      if (BoolWord(FStr, b)) return Currency::FromInt(b ? -1 : 0);
      TextCastError(FType, varCurrency);
    }
    default:
      if (IsIntCode(FType) || FType == varEnum) {
        // Stored negative bits of a varUInt64 are a huge value, so they are refused explicitly;
        // the lower limit alone would let a small negative pattern such as -1 through.
        if ((FType == varUInt64 && FData.Int < 0) || FData.Int > kMaxUnits || FData.Int < -kMaxUnits)
          OverflowError(FType, varCurrency);
        return Currency::FromInt(FData.Int);
      }
      CastError(FType, varCurrency);
  }
}

bool Variant::AsBoolean() const {
  switch (FType) {
    case varEmpty: return false;
    case varBoolean: return FData.Bool;
    // Tested without rounding, so 0.4 is true here although AsInteger gives 0 for it.
    case varSingle: case varDouble: case varDate: return FData.Dbl != 0;
    case varCurrency: case varEnum: return FData.Int != 0;
    case varOleStr: case varString: case varUString: {
      bool b;
      if (TryStrToBool(FStr, b)) return b;
      TextCastError(FType, varBoolean);
    }
    default:
      if (IsIntCode(FType)) return FData.Int != 0;
      CastError(FType, varBoolean);
  }
}

TDateTime Variant::AsDateTime() const {
  switch (FType) {
    case varOleStr: case varString: case varUString: {
      TDateTime d;
      if (TryStrToDateTime(FStr, d)) return d;
      TextCastError(FType, varDate);
    }
    // Listed so that the message names Date as the target; falling through to AsDouble would
    // report Double.
    case varNull: case varObject: case varMethod: case varUnknown: case varSet:
      CastError(FType, varDate);
    default:
      if (IsArray()) CastError(FType, varDate);
      return AsDouble();
  }
}

std::string Variant::AsString() const {
  switch (FType) {
    // Null gives empty text here, while the numeric conversions raise on it. VarToStrDef exists to
    // tell Null from an empty text.
    case varEmpty: case varNull: return {};
    case varBoolean: return FData.Bool ? "True" : "False";
    case varUInt64: return UIntToStr(static_cast<UInt64>(FData.Int));
    // Seven significant digits, about what a single holds; more would show the noise of its
    // widening to double.
    case varSingle: return FloatToStrF(FData.Dbl, ffGeneral, 7, 0);
    case varDouble: return FloatToStr(FData.Dbl);
    case varCurrency: return CurrToStr(Currency::FromScaled(FData.Int));
    case varDate: return DateTimeToStr(FData.Dbl);
    case varOleStr: case varString: case varUString: return FStr;
    case varEnum: {
      // Loaded once into a local, so the pointer tested is the pointer called even if the hooks
      // are replaced meanwhile.
      auto fn = GEnumName.load();
      return fn ? fn(FTypeInfo, FData.Int) : IntToStr(FData.Int);
    }
    case varSet: {
      auto fn = GSetText.load();
      if (fn) return fn(FTypeInfo, RawSet());
      // Without a hook the members appear as ordinals: a set of 1 and 3 gives "[1,3]".
      std::string s = "[";
      for (int i = 0; i < 256; ++i) {
        if (!RawSet().Contains(i)) continue;
        if (s.size() > 1) s += ',';
        s += IntToStr(i);
      }
      return s + "]";
    }
    default:
      if (IsIntCode(FType)) return IntToStr(FData.Int);
      CastError(FType, varUString);
  }
}

// ---------------------------------------------------------------------------
// Comparison.
// ---------------------------------------------------------------------------

namespace {

// Coarser than the type codes: all integer codes share Int and all string codes share Str, so the
// comparisons below deal with pairs of kinds instead of pairs of codes.
enum class Kind { Null, Empty, Int, Float, Currency, Date, Bool, Str, Enum, Object, Method, Intf, Set, Array };

Kind KindOf(const Variant& v) {
  TVarType t = v.VarType();
  if (v.IsArray()) return Kind::Array;
  switch (t) {
    case varNull: return Kind::Null;
    case varEmpty: return Kind::Empty;
    case varBoolean: return Kind::Bool;
    case varSingle: case varDouble: return Kind::Float;
    case varCurrency: return Kind::Currency;
    case varDate: return Kind::Date;
    case varEnum: return Kind::Enum;
    case varObject: return Kind::Object;
    case varMethod: return Kind::Method;
    case varUnknown: return Kind::Intf;
    case varSet: return Kind::Set;
    default:
      if (IsIntCode(t)) return Kind::Int;
      if (IsStrCode(t)) return Kind::Str;
      return Kind::Object;  // codes without a value of ours compare by identity only
  }
}

// Kinds that can be compared with one another through CmpNumbers. Text is not among them and is
// converted by TextAs first.
bool IsNumberKind(Kind k) {
  return k == Kind::Int || k == Kind::Float || k == Kind::Currency || k == Kind::Date || k == Kind::Bool ||
         k == Kind::Enum;
}

template <class T>
int Cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares two integers of any integer code, the unsigned 64-bit one included.
int CmpIntegers(const Variant& a, const Variant& b) {
  // True for an unsigned value above the Int64 maximum. Such a value is larger than anything the
  // signed codes hold, so it wins outright unless both sides are that large.
  bool au = a.VarType() == varUInt64 && a.RawInt() < 0;
  bool bu = b.VarType() == varUInt64 && b.RawInt() < 0;
  if (au || bu) {
    if (au && bu) return Cmp(a.RawUInt(), b.RawUInt());
    return au ? 1 : -1;
  }
  return Cmp(a.AsInt64(), b.AsInt64());
}

int CmpNumbers(const Variant& a, const Variant& b) {
  Kind ka = KindOf(a), kb = KindOf(b);
  auto intLike = [](Kind k) { return k == Kind::Int || k == Kind::Bool || k == Kind::Enum; };
  // Integers stay out of the double path, where neighbours above 2^53 would compare as equal. A
  // boolean takes part as -1 or 0.
  if (intLike(ka) && intLike(kb)) return CmpIntegers(a, b);
  // Both sides have the same scale, so the stored integers compare exactly.
  if (ka == Kind::Currency && kb == Kind::Currency) return Cmp(a.RawInt(), b.RawInt());
  double x = a.AsDouble(), y = b.AsDouble();
  // NaN gets a fixed place, since Cmp would report it equal to any number: two NaNs are equal, and
  // a NaN sorts below everything else.
  if (std::isnan(x) || std::isnan(y)) return x == y ? 0 : (std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1);
  return Cmp(x, y);
}

// Text against a value of another kind: the text becomes that kind.
Variant TextAs(const Variant& text, Kind target) {
  switch (target) {
    case Kind::Bool: return Variant(text.AsBoolean());
    case Kind::Date: return Variant::FromDate(text.AsDateTime());
    case Kind::Currency: return Variant(text.AsCurrency());
    case Kind::Int:
    case Kind::Enum: {
      // "1.5" against 1 must not round: compare as a double then.
      Int64 i;
      if (TryStrToInt64(text.RawStr(), i)) return Variant(static_cast<long long>(i));
      return Variant(text.AsDouble());
    }
    default: return Variant(text.AsDouble());
  }
}

// The zero of a kind, which Empty stands for against that kind.
Variant ZeroOf(Kind k) {
  // No case returns Empty, so the call that Compare makes with the result cannot come back here.
  // Currency, Date and Float do well with the integer 0, because CmpNumbers meets them as doubles.
  switch (k) {
    case Kind::Str: return Variant(std::string());
    case Kind::Bool: return Variant(false);
    default: return Variant(0);
  }
}

bool Equal(const Variant& a, const Variant& b);

// Three-way comparison of two orderable values; raises for kinds that have no
// order or cannot be converted.
int Compare(const Variant& a, const Variant& b) {
  Kind ka = KindOf(a), kb = KindOf(b);
  // Null is settled before anything else: it equals Null and sorts below any other value, even one
  // of a kind that has no order.
  if (ka == Kind::Null || kb == Kind::Null) {
    if (ka == kb) return 0;
    return ka == Kind::Null ? -1 : 1;
  }
  if (ka == Kind::Empty && kb == Kind::Empty) return 0;
  if (ka == Kind::Empty) return Compare(ZeroOf(kb), b);
  if (kb == Kind::Empty) return Compare(a, ZeroOf(ka));
  // Compares byte by byte, so case matters and "B" sorts before "a".
  if (ka == Kind::Str && kb == Kind::Str) return Cmp(a.RawStr(), b.RawStr());
  // TextAs returns a number, boolean or date and never text, so this recursion goes one level
  // deep. Text that cannot be read raises: "abc" against 1 is an error, not merely unequal.
  if (ka == Kind::Str && IsNumberKind(kb)) return Compare(TextAs(a, kb), b);
  if (kb == Kind::Str && IsNumberKind(ka)) return Compare(a, TextAs(b, ka));
  if (IsNumberKind(ka) && IsNumberKind(kb)) return CmpNumbers(a, b);
  InvalidOp();
}

bool Equal(const Variant& a, const Variant& b) {
  Kind ka = KindOf(a), kb = KindOf(b);
  // Null equals Null and nothing else, and is decided here without raising.
  if (ka == Kind::Null || kb == Kind::Null) return ka == kb;
  if (ka == Kind::Empty || kb == Kind::Empty) {
    if (ka == kb) return true;
    const Variant& other = ka == Kind::Empty ? b : a;
    Kind ko = ka == Kind::Empty ? kb : ka;
    switch (ko) {
      case Kind::Object: return other.RawObject() == nullptr;
      case Kind::Method: return !other.RawMethod().Assigned();
      case Kind::Intf: return !other.RawInterface();
      case Kind::Set: return other.RawSet() == TSetBytes{};
      case Kind::Array: return false;
      // For plain values Empty equals the zero of the other kind, so it matches 0, False and the
      // empty string.
      default: return Compare(ZeroOf(ko), other) == 0;
    }
  }
  if (ka == Kind::Object || kb == Kind::Object) {
    // From here on a pairing with a different kind raises instead of answering false; VarSameValue
    // turns that into false.
    if (ka != kb) InvalidOp();
    return a.VarType() == b.VarType() && a.RawObject() == b.RawObject() &&
           (a.VarType() == varObject || a.RawInt() == b.RawInt());
  }
  if (ka == Kind::Method || kb == Kind::Method) {
    if (ka != kb) InvalidOp();
    return a.RawMethod() == b.RawMethod();
  }
  if (ka == Kind::Intf || kb == Kind::Intf) {
    if (ka != kb) InvalidOp();
    return a.RawInterface() == b.RawInterface();
  }
  if (ka == Kind::Set || kb == Kind::Set) {
    if (ka != kb) InvalidOp();
    return a.RawSet() == b.RawSet();
  }
  if (ka == Kind::Array || kb == Kind::Array) {
    if (ka != kb) InvalidOp();
    // Bounds are part of the value: the same items at 0 to 2 and at 1 to 3 are not equal.
    if (a.ArrayLowBound() != b.ArrayLowBound() || a.ArrayHighBound() != b.ArrayHighBound()) return false;
    for (int i = a.ArrayLowBound(); i <= a.ArrayHighBound(); ++i)
      if (!Equal(a[i], b[i])) return false;
    return true;
  }
  // Compares the enumeration's text with the string, ignoring ASCII case. This applies to equality
  // alone; operator< goes to Compare, which reads the string as a number.
  if (ka == Kind::Enum && kb == Kind::Str) return SameTextAscii(a.AsString(), b.RawStr());
  if (kb == Kind::Enum && ka == Kind::Str) return SameTextAscii(b.AsString(), a.RawStr());
  return Compare(a, b) == 0;
}

}  // namespace

bool operator==(const Variant& a, const Variant& b) { return Equal(a, b); }

bool operator<(const Variant& a, const Variant& b) { return Compare(a, b) < 0; }

// ---------------------------------------------------------------------------
// Free functions of the unit.
// ---------------------------------------------------------------------------

bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
// Wider than VarIsEmpty: an interface or object variant that refers to nothing counts as clear as
// well. Null does not.
bool VarIsClear(const Variant& v) {
  return v.IsEmpty() || (v.VarType() == varUnknown && !v.RawInterface()) ||
         (v.VarType() == varObject && v.RawObject() == nullptr);
}
bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsStr(const Variant& v) { return v.IsStr(); }
// Booleans count as numeric, enumerations do not, although IsOrdinal accepts both.
bool VarIsNumeric(const Variant& v) { return IsIntCode(v.VarType()) || IsFloatCode(v.VarType()) || v.VarType() == varBoolean; }
TVarType VarType(const Variant& v) { return v.VarType(); }

std::string VarToStr(const Variant& v) { return v.AsString(); }

// The default replaces Null alone; an Empty variant still gives an empty string.
std::string VarToStrDef(const Variant& v, const std::string& def) {
  return v.IsNull() ? def : v.AsString();
}

bool VarSameValue(const Variant& a, const Variant& b) {
  // Stricter than ==: Empty and Null match only themselves, so Empty and 0 are equal under == but
  // not the same value here.
  if (a.IsEmpty()) return b.IsEmpty();
  if (a.IsNull()) return b.IsNull();
  if (b.IsEmpty() || b.IsNull()) return false;
  // Kinds that cannot be compared, and text that cannot be converted, make == raise; here they
  // simply count as different.
  try {
    return a == b;
  } catch (const Exception&) {
    return false;
  }
}

Variant VarArrayCreate(int lowBound, int highBound, TVarType vt) { return Variant::Array(lowBound, highBound, vt); }
Variant VarArrayOf(std::vector<Variant> items) { return Variant::ArrayOf(std::move(items)); }

int VarArrayLowBound(const Variant& v, int dim) {
  // The dimension is judged for arrays only. For anything else the call below raises "Variant is
  // not an array", whatever `dim` says.
  if (dim != 1 && v.IsArray()) throw EVariantError("Variant or safe array index out of bounds");
  return v.ArrayLowBound();
}

int VarArrayHighBound(const Variant& v, int dim) {
  if (dim != 1 && v.IsArray()) throw EVariantError("Variant or safe array index out of bounds");
  return v.ArrayHighBound();
}

int VarArrayDimCount(const Variant& v) { return v.IsArray() ? 1 : 0; }

Variant VarAsType(const Variant& v, TVarType vt) {
  // An unchanged type is returned as it is, so arrays and sets pass when their own code is asked
  // for, even though no conversion to them exists below.
  if (vt == v.VarType() || vt == varVariant) return v;
  if (v.IsNull()) {
    if (vt == varNull) return v;
    CastError(varNull, vt);
  }
  // Past this point `v` is a single value, which the conversions below rely on.
  if (v.IsArray()) CastError(v.VarType(), vt);
  if (vt == varEmpty) return Variant();
  if (vt == varNull) return Variant::Null();
  if (IsIntCode(vt)) {
    if (v.VarType() == varUInt64 && v.RawInt() < 0) {
      if (vt != varUInt64) OverflowError(v.VarType(), vt);
      return v;
    }
    UInt64 u;
    // Tried ahead of ToInt64, whose signed result cannot hold text such as "18446744073709551615".
    if (vt == varUInt64 && v.IsStr() && TryStrToUInt64(v.RawStr(), u)) return Variant(static_cast<unsigned long long>(u));
    const Int64 i = ToInt64(v, vt);
    // ToInt64 guarantees an Int64 and no more, so the target's own range is applied here: 300 to
    // varByte raises instead of wrapping to 44.
    if (!IntFits(vt, i, false)) OverflowError(v.VarType(), vt);
    return Variant::OfType(vt, i);
  }
  switch (vt) {
    case varSingle: {
      double d = v.AsDouble();
      // Tested before the cast, which is undefined for a finite double beyond the range of float.
      // Infinities and NaN are let through, since a float can hold them.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) OverflowError(v.VarType(), vt);
      return Variant(static_cast<float>(d));
    }
    case varDouble: return Variant(v.AsDouble());
    case varCurrency: return Variant(v.AsCurrency());
    case varDate: return Variant::FromDate(v.AsDateTime());
    case varBoolean: return Variant(v.AsBoolean());
    case varOleStr: case varString: case varUString: return Variant::FromString(vt, v.AsString());
    default: CastError(v.VarType(), vt);
  }
}

}  // namespace rtl

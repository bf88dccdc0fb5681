// The tagged variant of the run-time library, extended with the values that
// travel through reflection: enumeration ordinals, sets, object pointers,
// method pointers and counted interfaces. One variant type serves both.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

namespace rtl {

/// Type codes; the numbers are the platform's where it has them.
using TVarType = Word;
inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varDispatch = 0x0009;
inline constexpr TVarType varError = 0x000A;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varUnknown = 0x000D;  // a counted interface (`IRefCounted`)
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varUInt64 = 0x0015;
inline constexpr TVarType varString = 0x0100;
inline constexpr TVarType varUString = 0x0102;
// Reflection values (no platform code of their own).
inline constexpr TVarType varEnum = 0x0F01;    // ordinal with its type information
inline constexpr TVarType varSet = 0x0F02;     // up to 256 elements as raw bytes
inline constexpr TVarType varObject = 0x0F03;  // `TObject*`, never an integer
inline constexpr TVarType varMethod = 0x0F04;  // `TAnyDelegate`
inline constexpr TVarType varTypeMask = 0x0FFF;
inline constexpr TVarType varArray = 0x2000;
inline constexpr TVarType varByRef = 0x4000;

/// Raw bytes of a set value (a set of at most 256 elements, 32 bytes).
struct TSetBytes {
  std::array<Byte, 32> Bytes{};
  int Size = 4;  // bytes the set type occupies (1, 2, 4, ... 32)
  bool Contains(int ord) const { return ord >= 0 && ord < 256 && (Bytes[ord / 8] >> (ord % 8)) & 1; }
  void Include(int ord) { if (ord >= 0 && ord < 256) Bytes[ord / 8] |= Byte(1u << (ord % 8)); }
  void Exclude(int ord) { if (ord >= 0 && ord < 256) Bytes[ord / 8] &= Byte(~(1u << (ord % 8))); }
  friend bool operator==(const TSetBytes& a, const TSetBytes& b) { return a.Bytes == b.Bytes; }
};

/// The variant. Copying is by value (arrays are copied too).
class Variant {
 public:
  Variant() = default;                      // Empty (Unassigned)
  Variant(int v) { SetInt(varInteger, v); }
  Variant(unsigned v) { SetInt(varLongWord, v); }
  Variant(long v) { SetInt(varInt64, v); }
  Variant(long long v) { SetInt(varInt64, v); }
  Variant(unsigned long v);        // varUInt64, as the platform's UInt64
  Variant(unsigned long long v);   // varUInt64
  Variant(bool v) : FType(varBoolean) { FData.Bool = v; }
  Variant(double v) : FType(varDouble) { FData.Dbl = v; }
  Variant(float v) : FType(varSingle) { FData.Dbl = v; }
  Variant(Currency v) : FType(varCurrency) { FData.Int = v.Scaled; }
  Variant(const char* s) : FType(varUString), FStr(s ? s : "") {}
  Variant(std::string s) : FType(varUString), FStr(std::move(s)) {}
  Variant(std::string_view s) : FType(varUString), FStr(s) {}
  Variant(TObject* o) : FType(varObject) { FData.Obj = o; }
  Variant(const TAnyDelegate& m);
  template <class Sig>
  Variant(const TDelegate<Sig>& d) : Variant(TAnyDelegate(d)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<IRefCounted, T>>>
  Variant(const TRef<T>& i) : Variant(TRef<IRefCounted>(i)) {}
  Variant(const TRef<IRefCounted>& i);

  Variant(const Variant&);
  Variant(Variant&&) noexcept;
  Variant& operator=(const Variant&);
  Variant& operator=(Variant&&) noexcept;
  ~Variant();

  // Named constructors for the codes a C++ type cannot tell apart.
  static Variant Null();
  static Variant FromDate(TDateTime d);
  static Variant OfType(TVarType vt, Int64 value);         // any integer code or varBoolean; range-checked
  static Variant FromString(TVarType vt, std::string s);   // varString, varOleStr, varUString
  static Variant FromEnum(const TTypeInfo* info, Int64 ord);
  static Variant FromSet(const TTypeInfo* info, const TSetBytes& bytes);
  /// A one-dimensional variant array of the elements lowBound..highBound of
  /// type `vt`: `varVariant` elements start Empty, typed elements start as
  /// their type's zero (0, "", False). An empty array has highBound =
  /// lowBound - 1.
  static Variant Array(int lowBound, int highBound, TVarType vt = varVariant);
  static Variant ArrayOf(std::vector<Variant> items);

  TVarType VarType() const { return FType; }
  bool IsEmpty() const { return FType == varEmpty; }
  bool IsNull() const { return FType == varNull; }
  bool IsArray() const { return (FType & varArray) != 0; }
  bool IsOrdinal() const;  // integer codes, Boolean and enumerations
  bool IsFloat() const;    // single, double, currency, date
  bool IsStr() const;      // the three string codes

  // Raw access by kind (no conversion; the caller checks `VarType`).
  Int64 RawInt() const { return FData.Int; }
  UInt64 RawUInt() const { return static_cast<UInt64>(FData.Int); }
  double RawDouble() const { return FData.Dbl; }
  bool RawBool() const { return FData.Bool; }
  const std::string& RawStr() const { return FStr; }
  TObject* RawObject() const { return FType == varObject ? FData.Obj : nullptr; }
  const TTypeInfo* TypeInfo() const { return FTypeInfo; }  // varEnum, varSet
  const TSetBytes& RawSet() const;
  const TAnyDelegate& RawMethod() const;
  TRef<IRefCounted> RawInterface() const;

  // Array access.
  int ArrayLowBound() const;
  int ArrayHighBound() const;
  const Variant& operator[](int i) const;
  Variant& operator[](int i);

  // Conversions with the platform's rules; a failed conversion raises
  // `EVariantError` (type mismatch, overflow) or `EConvertError` (text that
  // is not a number, Boolean or date). Floats become integers by banker's
  // rounding; True is -1 as a number; text is read with `FormatSettings`.
  Int64 AsInt64() const;
  int AsInteger() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  std::string AsString() const;  // `VarToStr` for Null gives ""

  /// Converting comparison: Null equals only Null and sorts before every
  /// other value; Empty counts as 0, "" or False against the other operand;
  /// text against a number, Boolean or date is converted to that kind (a
  /// failed conversion raises `EConvertError`); two texts compare by bytes.
  /// Objects, methods and interfaces compare by identity; ordering them
  /// raises `EVariantError`.
  friend bool operator==(const Variant& a, const Variant& b);
  friend bool operator<(const Variant& a, const Variant& b);
  friend bool operator>(const Variant& a, const Variant& b) { return b < a; }

 private:
  void SetInt(TVarType vt, Int64 v) { FType = vt; FData.Int = v; }
  void Clear() noexcept;
  void CopyFrom(const Variant& o);

  TVarType FType = varEmpty;
  union {
    Int64 Int;
    double Dbl;
    bool Bool;
    TObject* Obj;
  } FData{};
  std::string FStr;                       // string codes
  const TTypeInfo* FTypeInfo = nullptr;   // varEnum, varSet
  struct Boxed;                           // set, method, interface, array payloads
  std::shared_ptr<Boxed> FBox;            // shared until written (arrays copy on write)
};

inline const Variant Unassigned{};

bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsStr(const Variant& v);
bool VarIsNumeric(const Variant& v);
TVarType VarType(const Variant& v);
std::string VarToStr(const Variant& v);
std::string VarToStrDef(const Variant& v, const std::string& def);
/// Compares with conversion; a failed conversion counts as different.
bool VarSameValue(const Variant& a, const Variant& b);
Variant VarArrayCreate(int lowBound, int highBound, TVarType vt);
Variant VarArrayOf(std::vector<Variant> items);
int VarArrayLowBound(const Variant& v, int dim = 1);
int VarArrayHighBound(const Variant& v, int dim = 1);
int VarArrayDimCount(const Variant& v);
/// Converts to the given type code; raises on failure.
Variant VarAsType(const Variant& v, TVarType vt);
/// The platform's name of a type code ("Integer", "UnicodeString", "Array
/// Variant"), as conversion error messages show it.
std::string VarTypeAsText(TVarType vt);

/// Text of enumeration and set values needs the names in the type
/// information, which the class library owns; it registers these two
/// functions at start-up. Without them an enumeration's text is its ordinal
/// and a set's text lists its ordinals ("[0,3]").
struct TVariantTypeInfoHooks {
  std::string (*EnumName)(const TTypeInfo* info, Int64 ordinal) = nullptr;
  std::string (*SetText)(const TTypeInfo* info, const TSetBytes& bytes) = nullptr;
};
void SetVariantTypeInfoHooks(const TVariantTypeInfoHooks& hooks);

}  // namespace rtl

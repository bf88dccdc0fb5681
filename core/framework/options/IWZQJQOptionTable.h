// Declarative option classes. An option class lists its members once, in a
// table macro; the position enum, AddMembers, the published properties and
// the typed accessors are all expanded from that one list (each line of the
// macro ends with a backslash):
//
//   // header
//   #define ZQ_MY_OPTIONS(X)
//     X(moDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(false))
//     X(moAlign, Align, Enum(TMyAlign), Auto, "align", ZQDef(maLeft).Names(kAlign))
//     X(moIcons, Icons, Obj(TMyIcons), Auto, "icons", ZQDef())
//     X(moCss, Css, String, Custom, "css", ZQDef("").Owner())
//   ZQ_OPTION_ENUM(TMyOptionsMember, ZQ_MY_OPTIONS)
//   class TMyOptions : public TIWZQJSon {
//     ...
//     void AddMembers() override;
//     ZQ_OPTION_ACCESSORS(ZQ_MY_OPTIONS)
//     void SetCss(const std::string& AValue);   // a Custom entry's setter
//   };
//   // source
//   RTL_DEFINE_CLASS(TMyOptions, "MyUnit") {
//     ZQ_OPTION_PUBLISH(c, ZQ_MY_OPTIONS);
//     ZQPublishCustom(c, "Css", moCss, ...);    // Custom entries publish by hand
//   }
//   void TMyOptions::AddMembers() { TIWZQJSon::AddMembers(); ZQ_OPTION_MEMBERS(ZQ_MY_OPTIONS); }
//
// Columns: position enumerator, property name, kind (Boolean, Integer,
// Double, Currency, String, Color, JSon, Variant, Enum(E), EnumSet(E),
// Obj(C), ObjList(C), Func(C), SimpleArray, DynObjList), access (Auto: the
// getter, setter and published property come from the table; Custom: only
// the getter, the class writes the setter and publishes the property), the
// JSON name and the member's definition (default, flags, names). Two more
// accesses: Setter (the getter and the published property come from the
// table, in table order, and the property's setter calls the class's own
// `Set<Prop>`: for a setter with a side effect) and Hidden (a member with no
// published property, only the getter: a value the class fills itself, which
// the registration check lets pass).
//
// The member list is checked once, when the class data is built: every
// member registers at its enumerator's position, every indexed published
// property names an existing member of the same kind, every member of a
// table class is published, and no name is used twice. A disagreement raises
// EIWZQJQuery naming the class and the member.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/framework/options/IWZQJQJSon.h"

namespace zq {

/// What a table entry says about its member beyond kind and name.
struct TZQMemberDef {
  enum TDefaultKind { dkNone, dkBool, dkInt, dkDouble, dkText };
  TZQMemberDef() = default;
  explicit TZQMemberDef(bool AValue) : DefaultKind(dkBool), Int(AValue) {}
  explicit TZQMemberDef(int AValue) : DefaultKind(dkInt), Int(AValue) {}
  explicit TZQMemberDef(double AValue) : DefaultKind(dkDouble), Dbl(AValue) {}
  explicit TZQMemberDef(const char* AValue) : DefaultKind(dkText), Text(AValue) {}
  explicit TZQMemberDef(std::string AValue) : DefaultKind(dkText), Text(std::move(AValue)) {}
  explicit TZQMemberDef(const rtl::Variant& AValue) : DefaultKind(dkNone), Var(AValue), HasVar(true) {}

  /// The texts of an enumeration or set member, by ordinal.
  TZQMemberDef& Names(TZQStringArray AValue) { NameList = std::move(AValue); return *this; }
  /// Server-only: never written into the literal nor sent by a setter.
  TZQMemberDef& ServerOnly() { GenerateJSon = false; return *this; }
  /// Written by the owner (markup, an own setter, a binding): the option
  /// writer passes it over in the literal and in setters.
  TZQMemberDef& Owner() { OwnerWritten = true; return *this; }
  TZQMemberDef& Unchangeable() { UnchangeableFlag = true; return *this; }
  /// An object member whose class may be replaced per instance.
  TZQMemberDef& Dynamic() { DynamicFlag = true; return *this; }
  /// A simple array member whose lines are written as strings.
  TZQMemberDef& Quoted() { QuotedFlag = true; return *this; }
  /// A function member's argument list ("event, ui").
  TZQMemberDef& Args(std::string AValue) { FuncArgs = std::move(AValue); return *this; }
  /// A function member whose owner merges a fixed script into the handler.
  TZQMemberDef& FixedScript(bool AValue = true) { HasFixedScript = AValue; return *this; }
  /// A function member whose fixed script the hook writes.
  TZQMemberDef& FixedScript(TZQJSonMember::TFixedScriptHook AHook) {
    HasFixedScript = true;
    FixedHook = AHook;
    return *this;
  }
  /// A member whose value the option object computes (the hook writes it).
  TZQMemberDef& Value(TZQJSonMember::TValueHook AHook) { ValueHook = AHook; return *this; }

  TDefaultKind DefaultKind = dkNone;
  std::int64_t Int = 0;
  double Dbl = 0;
  std::string Text;
  rtl::Variant Var;
  bool HasVar = false;
  TZQStringArray NameList;
  std::string FuncArgs;
  bool GenerateJSon = true;
  bool OwnerWritten = false;
  bool UnchangeableFlag = false;
  bool DynamicFlag = false;
  bool QuotedFlag = false;
  bool HasFixedScript = false;
  TZQJSonMember::TFixedScriptHook FixedHook = nullptr;
  TZQJSonMember::TValueHook ValueHook = nullptr;
};

/// A member definition; `ZQDef()` for members without a default (objects).
inline TZQMemberDef ZQDef() { return TZQMemberDef(); }
inline TZQMemberDef ZQDef(bool AValue) { return TZQMemberDef(AValue); }
inline TZQMemberDef ZQDef(int AValue) { return TZQMemberDef(AValue); }
inline TZQMemberDef ZQDef(double AValue) { return TZQMemberDef(AValue); }
inline TZQMemberDef ZQDef(const char* AValue) { return TZQMemberDef(AValue); }
inline TZQMemberDef ZQDef(const std::string& AValue) { return TZQMemberDef(AValue); }
inline TZQMemberDef ZQDef(const rtl::Variant& AValue) { return TZQMemberDef(AValue); }

/// One table entry as registration sees it.
struct TZQMemberEntry {
  int Position;
  const char* PropName;
  TZQJSonMemberType Kind;
  const char* JsonName;
  /// The class of an object-valued member (null for the others).
  const rtl::TClassInfo* (*ClassFn)();
  /// The type of the published property.
  const rtl::TTypeInfo* (*TypeFn)();
  bool Published;  // Auto entries
  bool Hidden;     // Hidden entries: no property at all
};

/// Registers one table member from AddMembers: one routine for every kind.
void ZQAddTableMember(TIWZQJSon* AObj, const TZQMemberEntry& AEntry, const TZQMemberDef& ADef);
/// Binds a hook to a row the class inherits from an option class whose own
/// table has none there, or another one (a framework option class a
/// component specialises: the grid's resizable, a drop-down's validation
/// marks): from the class's AddMembers, after the inherited call (or its
/// AfterConstruction), so the hook is the class's own and the parent's rows
/// keep theirs. A fixed-script hook also marks the row as one with a fixed
/// script.
void ZQBindRowHook(TIWZQJSon* AObj, int APosition, TZQJSonMember::TFixedScriptHook AHook);
void ZQBindRowHook(TIWZQJSon* AObj, int APosition, TZQJSonMember::TValueHook AHook);
/// Publishes one table member as an indexed property: one routine per kind,
/// shared by every option class. Answers the property (null when the entry
/// publishes none).
rtl::TPropInfo* ZQPublishTableMember(rtl::TClassInfo* AClass, const TZQMemberEntry& AEntry);
/// The class a registration block describes.
template <class T>
T* ZQBuilderClass(rtl::TClassBuilder<T>&) { return nullptr; }
/// Records that `AClass` is a table class: its members are all checked
/// against its published properties when the class data is built.
void ZQMarkTableClass(rtl::TClassInfo* AClass);
/// Whether `AClass` registered its members from a table.
bool ZQIsTableClass(const rtl::TClassInfo* AClass);
/// The registration check (see the top of this header); raises EIWZQJQuery.
void ZQCheckOptionClass(const rtl::TClassInfo* AClass, const TZQJSonMemberList* AMembers);

// ---------------------------------------------------------------------------
// Kinds: the C++ type of a member's accessors and how they reach the bag.
// ---------------------------------------------------------------------------

template <TZQJSonMemberType K, class T, class P = T>
struct TZQKindBase {
  using Type = T;
  using Param = P;
  static constexpr TZQJSonMemberType MemberKind = K;
  static const rtl::TClassInfo* Class() { return nullptr; }
};

struct TZQKindBoolean : TZQKindBase<mtBoolean, bool> {
  static bool Get(TIWZQJSon* o, int i) { return o->GetBooleanValue(i); }
  static void Set(TIWZQJSon* o, int i, bool v) { o->SetBooleanValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoBoolean(); }
};
struct TZQKindInteger : TZQKindBase<mtInteger, std::int32_t> {
  static std::int32_t Get(TIWZQJSon* o, int i) { return o->GetIntegerValue(i); }
  static void Set(TIWZQJSon* o, int i, std::int32_t v) { o->SetIntegerValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoOrdinal(rtl::otSLong); }
};
struct TZQKindDouble : TZQKindBase<mtDouble, double> {
  static double Get(TIWZQJSon* o, int i) { return o->GetDoubleValue(i); }
  static void Set(TIWZQJSon* o, int i, double v) { o->SetDoubleValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoFloat(rtl::ftDouble); }
};
struct TZQKindCurrency : TZQKindBase<mtCurrency, rtl::Currency> {
  static rtl::Currency Get(TIWZQJSon* o, int i) { return o->GetCurrencyValue(i); }
  static void Set(TIWZQJSon* o, int i, rtl::Currency v) { o->SetCurrencyValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoFloat(rtl::ftCurr); }
};
struct TZQKindString : TZQKindBase<mtString, std::string, const std::string&> {
  static std::string Get(TIWZQJSon* o, int i) { return o->GetStringValue(i); }
  static void Set(TIWZQJSon* o, int i, const std::string& v) { o->SetStringValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoString(); }
};
struct TZQKindColor : TZQKindBase<mtColor, std::string, const std::string&> {
  static std::string Get(TIWZQJSon* o, int i) { return o->GetColorValue(i); }
  static void Set(TIWZQJSon* o, int i, const std::string& v) { o->SetColorValue(i, v); }
  // Named, so that the colour editor takes these and no other strings.
  static const rtl::TTypeInfo* TypeInfo() {
    static const rtl::TTypeInfo* const t = rtl::MakeStringTypeInfo("TIWZQColor");
    return t;
  }
};
struct TZQKindJSon : TZQKindBase<mtJSon, std::string, const std::string&> {
  static std::string Get(TIWZQJSon* o, int i) { return o->GetJSonValue(i); }
  static void Set(TIWZQJSon* o, int i, const std::string& v) { o->SetJSonValue(i, v); }
  // Named, so that the JSON editor takes these and no other strings.
  static const rtl::TTypeInfo* TypeInfo() {
    static const rtl::TTypeInfo* const t = rtl::MakeStringTypeInfo("TZQJSon");
    return t;
  }
};
struct TZQKindVariant : TZQKindBase<mtVariant, rtl::Variant, const rtl::Variant&> {
  static rtl::Variant Get(TIWZQJSon* o, int i) { return o->GetVariantValue(i); }
  static void Set(TIWZQJSon* o, int i, const rtl::Variant& v) { o->SetVariantValue(i, v); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoVariant(); }
};
template <class E>
struct TZQKindEnum : TZQKindBase<mtEnum, E> {
  static E Get(TIWZQJSon* o, int i) { return static_cast<E>(o->GetEnumerValue(i)); }
  static void Set(TIWZQJSon* o, int i, E v) { o->SetEnumerValue(i, static_cast<rtl::Byte>(v)); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoOf<E>(); }
};
template <class E>
struct TZQKindEnumSet : TZQKindBase<mtEnumSet, rtl::TSet<E>, const rtl::TSet<E>&> {
  static rtl::TSet<E> Get(TIWZQJSon* o, int i) { return rtl::TSet<E>::FromBits(o->GetEnumSetBits(i)); }
  static void Set(TIWZQJSon* o, int i, const rtl::TSet<E>& v) { o->SetEnumSetBits(i, v.Bits()); }
  static const rtl::TTypeInfo* TypeInfo() { return rtl::TypeInfoOf<rtl::TSet<E>>(); }
};
template <TZQJSonMemberType K, class C>
struct TZQKindObject : TZQKindBase<K, C*> {
  static const rtl::TClassInfo* Class() { return C::StaticClass(); }
  static const rtl::TTypeInfo* TypeInfo() { return &C::StaticClass()->TypeData; }
};
template <class C>
struct TZQKindObj : TZQKindObject<mtJSonObj, C> {
  static C* Get(TIWZQJSon* o, int i) { return static_cast<C*>(o->GetObjValue(i)); }
  static void Set(TIWZQJSon* o, int i, C* v) { o->SetObjValue(i, v); }
};
template <class C>
struct TZQKindObjList : TZQKindObject<mtJSonObjList, C> {
  static C* Get(TIWZQJSon* o, int i) { return static_cast<C*>(o->GetObjListValue(i)); }
  static void Set(TIWZQJSon* o, int i, C* v) { o->SetObjListValue(i, v); }
};
template <class C>
struct TZQKindFunc : TZQKindObject<mtJSonFunc, C> {
  static C* Get(TIWZQJSon* o, int i) { return static_cast<C*>(o->GetFuncValue(i)); }
  static void Set(TIWZQJSon* o, int i, C* v) { o->SetFuncValue(i, v); }
};
struct TZQKindSimpleArray : TZQKindObject<mtJSonSimpleArray, TIWZQJSonSimpleArray> {
  static TIWZQJSonSimpleArray* Get(TIWZQJSon* o, int i) { return o->GetSimpleArrayValue(i); }
  static void Set(TIWZQJSon* o, int i, TIWZQJSonSimpleArray* v) { o->SetSimpleArrayValue(i, v); }
};
struct TZQKindDynObjList : TZQKindObject<mtJSonDynObjList, TIWZQJSonDynObjList> {
  static TIWZQJSonDynObjList* Get(TIWZQJSon* o, int i) { return o->GetDynObjListValue(i); }
  static void Set(TIWZQJSon* o, int i, TIWZQJSonDynObjList* v) { o->SetDynObjListValue(i, v); }
};

}  // namespace zq

// The kind column names one of these.
#define ZQ_OT_KIND_Boolean ::zq::TZQKindBoolean
#define ZQ_OT_KIND_Integer ::zq::TZQKindInteger
#define ZQ_OT_KIND_Double ::zq::TZQKindDouble
#define ZQ_OT_KIND_Currency ::zq::TZQKindCurrency
#define ZQ_OT_KIND_String ::zq::TZQKindString
#define ZQ_OT_KIND_Color ::zq::TZQKindColor
#define ZQ_OT_KIND_JSon ::zq::TZQKindJSon
#define ZQ_OT_KIND_Variant ::zq::TZQKindVariant
#define ZQ_OT_KIND_Enum(E) ::zq::TZQKindEnum<E>
#define ZQ_OT_KIND_EnumSet(E) ::zq::TZQKindEnumSet<E>
#define ZQ_OT_KIND_Obj(C) ::zq::TZQKindObj<C>
#define ZQ_OT_KIND_ObjList(C) ::zq::TZQKindObjList<C>
#define ZQ_OT_KIND_Func(C) ::zq::TZQKindFunc<C>
#define ZQ_OT_KIND_SimpleArray ::zq::TZQKindSimpleArray
#define ZQ_OT_KIND_DynObjList ::zq::TZQKindDynObjList
#define ZQ_OT_KIND(Kind) ZQ_OT_KIND_##Kind

#define ZQ_OT_PUBLISHED_Auto true
#define ZQ_OT_PUBLISHED_Custom false
#define ZQ_OT_PUBLISHED_Setter true
#define ZQ_OT_PUBLISHED_Hidden false
#define ZQ_OT_HIDDEN_Auto false
#define ZQ_OT_HIDDEN_Custom false
#define ZQ_OT_HIDDEN_Setter false
#define ZQ_OT_HIDDEN_Hidden true

/// The table entry of one row, as registration sees it.
#define ZQ_OT_ENTRY(Pos, Prop, Kind, Access)                                                      \
  ::zq::TZQMemberEntry {                                                                            \
    Pos, #Prop, ZQ_OT_KIND(Kind)::MemberKind, nullptr, &ZQ_OT_KIND(Kind)::Class, &ZQ_OT_KIND(Kind)::TypeInfo, \
        ZQ_OT_PUBLISHED_##Access, ZQ_OT_HIDDEN_##Access                                             \
  }

// --- The position enum -------------------------------------------------------
#define ZQ_OT_ENUMERATOR(Pos, Prop, Kind, Access, Json, Def) Pos,
/// `enum Name { <positions> };` counted from 0.
#define ZQ_OPTION_ENUM(Name, TABLE) \
  enum Name : int { TABLE(ZQ_OT_ENUMERATOR) };
/// The positions of a table that continues its parent's: `First` is the
/// parent's member count.
#define ZQ_OPTION_ENUM_FROM(Name, First, TABLE) \
  enum Name : int { Name##_First = (First) - 1, TABLE(ZQ_OT_ENUMERATOR) };

// --- Typed accessors (inside the class) ----------------------------------------
#define ZQ_OT_SETTER_Auto(Pos, Prop, Kind) \
  void Set##Prop(ZQ_OT_KIND(Kind)::Param AValue) { ZQ_OT_KIND(Kind)::Set(this, Pos, AValue); }
#define ZQ_OT_SETTER_Custom(Pos, Prop, Kind)
#define ZQ_OT_SETTER_Setter(Pos, Prop, Kind)
#define ZQ_OT_SETTER_Hidden(Pos, Prop, Kind)
#define ZQ_OT_ACCESSOR(Pos, Prop, Kind, Access, Json, Def)                  \
  ZQ_OT_KIND(Kind)::Type Get##Prop() { return ZQ_OT_KIND(Kind)::Get(this, Pos); } \
  ZQ_OT_SETTER_##Access(Pos, Prop, Kind)
/// `Get<Prop>()` for every entry, `Set<Prop>(v)` for the Auto ones.
#define ZQ_OPTION_ACCESSORS(TABLE) TABLE(ZQ_OT_ACCESSOR)

// --- Registration (in the source) ------------------------------------------------
// A Setter entry's property calls the class's own Set<Prop>.
#define ZQ_OT_PROP_SETTER_Auto(Prop, Kind)
#define ZQ_OT_PROP_SETTER_Custom(Prop, Kind)
#define ZQ_OT_PROP_SETTER_Hidden(Prop, Kind)
#define ZQ_OT_PROP_SETTER_Setter(Prop, Kind)                                                         \
  ->Setter = [](::rtl::TObject* o, int, const ::rtl::Variant& v) {                                 \
    static_cast<ZQOTClass*>(o)->Set##Prop(::rtl::FromVariant<ZQ_OT_KIND(Kind)::Type>(v));           \
  }
#define ZQ_OT_PROP_STMT_Auto(Prop, Kind, E) ::zq::ZQPublishTableMember(ZQ_OT_CLASS_INFO, E);
#define ZQ_OT_PROP_STMT_Custom(Prop, Kind, E)
#define ZQ_OT_PROP_STMT_Hidden(Prop, Kind, E)
#define ZQ_OT_PROP_STMT_Setter(Prop, Kind, E) \
  ::zq::ZQPublishTableMember(ZQ_OT_CLASS_INFO, E) ZQ_OT_PROP_SETTER_Setter(Prop, Kind);

#define ZQ_OT_PUBLISH(Pos, Prop, Kind, Access, Json, Def) \
  ZQ_OT_PROP_STMT_##Access(Prop, Kind, ZQ_OT_ENTRY(Pos, Prop, Kind, Access))
/// The published properties of a table, in a registration block (`c`).
#define ZQ_OPTION_PUBLISH(c, TABLE)                                                  \
  do {                                                                               \
    using ZQOTClass [[maybe_unused]] = std::remove_pointer_t<decltype(::zq::ZQBuilderClass(c))>; \
    ::rtl::TClassInfo* const ZQ_OT_CLASS_INFO = (c).Info();                          \
    ::zq::ZQMarkTableClass(ZQ_OT_CLASS_INFO);                                        \
    TABLE(ZQ_OT_PUBLISH)                                                             \
  } while (0)

#define ZQ_OT_PUBLISH_SCOPED(Pos, Prop, Kind, Access, Json, Def) \
  ZQ_OT_PROP_STMT_##Access(Prop, Kind, ZQ_OT_ENTRY(ZQOTScope::Pos, Prop, Kind, Access))
/// The same for a table whose position enum lives inside the class `Cls`.
#define ZQ_OPTION_PUBLISH_IN(c, Cls, TABLE)                       \
  do {                                                            \
    using ZQOTScope [[maybe_unused]] = Cls;                       \
    using ZQOTClass [[maybe_unused]] = Cls;                       \
    ::rtl::TClassInfo* const ZQ_OT_CLASS_INFO = (c).Info();       \
    ::zq::ZQMarkTableClass(ZQ_OT_CLASS_INFO);                     \
    TABLE(ZQ_OT_PUBLISH_SCOPED)                                   \
  } while (0)

#define ZQ_OT_ADD(Pos, Prop, Kind, Access, Json, Def)                            \
  {                                                                              \
    ::zq::TZQMemberEntry e = ZQ_OT_ENTRY(Pos, Prop, Kind, Access);               \
    e.JsonName = Json;                                                           \
    ::zq::ZQAddTableMember(this, e, Def);                                  \
  }
/// The members of a table, inside AddMembers (after the inherited call).
#define ZQ_OPTION_MEMBERS(TABLE) TABLE(ZQ_OT_ADD)

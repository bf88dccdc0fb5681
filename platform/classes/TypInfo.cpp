#include "platform/classes/TypInfo.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/CaseFold.h"

namespace rtl {
namespace {

TTypeInfo* NewType(TTypeKind kind, std::string name) {
  auto* t = new TTypeInfo;  // type information lives for the whole process
  t->Kind = kind;
  t->Name = std::move(name);
  return t;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

const TTypeInfo* TypeInfoBoolean() {
  static const TTypeInfo* t = [] {
    TTypeInfo* r = NewType(tkEnumeration, "Boolean");
    r->OrdType = otUByte;
    r->MinValue = 0;
    r->MaxValue = 1;
    r->EnumNames = {"False", "True"};
    return r;
  }();
  return t;
}

const TTypeInfo* TypeInfoOrdinal(TOrdType ot) {
  static const TTypeInfo* types[6] = {};
  static const bool init = [] {
    const char* names[6] = {"ShortInt", "Byte", "SmallInt", "Word", "Integer", "Cardinal"};
    const Int64 mins[6] = {-128, 0, -32768, 0, INT32_MIN, 0};
    const Int64 maxs[6] = {127, 255, 32767, 65535, INT32_MAX, UINT32_MAX};
    for (int i = 0; i < 6; ++i) {
      TTypeInfo* r = NewType(tkInteger, names[i]);
      r->OrdType = static_cast<TOrdType>(i);
      r->MinValue = mins[i];
      r->MaxValue = maxs[i];
      types[i] = r;
    }
    return true;
  }();
  (void)init;
  return types[ot];
}

const TTypeInfo* TypeInfoInt64() {
  static const TTypeInfo* t = [] {
    TTypeInfo* r = NewType(tkInt64, "Int64");
    r->MinValue = INT64_MIN;
    r->MaxValue = INT64_MAX;
    return r;
  }();
  return t;
}

const TTypeInfo* TypeInfoUInt64() {
  static const TTypeInfo* t = NewType(tkInt64, "UInt64");
  return t;
}

const TTypeInfo* TypeInfoFloat(TFloatType ft) {
  static const TTypeInfo* types[5] = {};
  static const bool init = [] {
    const char* names[5] = {"Single", "Double", "Extended", "Comp", "Currency"};
    for (int i = 0; i < 5; ++i) {
      TTypeInfo* r = NewType(tkFloat, names[i]);
      r->FloatType = static_cast<TFloatType>(i);
      types[i] = r;
    }
    return true;
  }();
  (void)init;
  return types[ft];
}

const TTypeInfo* TypeInfoTDateTime() {
  static const TTypeInfo* t = NewType(tkFloat, "TDateTime");
  return t;
}
const TTypeInfo* TypeInfoTDate() {
  static const TTypeInfo* t = NewType(tkFloat, "TDate");
  return t;
}
const TTypeInfo* TypeInfoTTime() {
  static const TTypeInfo* t = NewType(tkFloat, "TTime");
  return t;
}
const TTypeInfo* TypeInfoString() {
  static const TTypeInfo* t = NewType(tkUString, "string");
  return t;
}
const TTypeInfo* TypeInfoChar() {
  static const TTypeInfo* t = [] {
    TTypeInfo* r = NewType(tkChar, "AnsiChar");
    r->OrdType = otUByte;
    r->MaxValue = 255;
    return r;
  }();
  return t;
}
const TTypeInfo* TypeInfoVariant() {
  static const TTypeInfo* t = NewType(tkVariant, "Variant");
  return t;
}

const TTypeInfo* MakeEnumTypeInfo(const char* name, const char* valueNames) {
  TTypeInfo* t = NewType(tkEnumeration, name);
  std::string_view all(valueNames);
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t comma = all.find(',', start);
    if (comma == std::string_view::npos) comma = all.size();
    std::string item = Trim(all.substr(start, comma - start));
    if (!item.empty()) t->EnumNames.push_back(item);
    start = comma + 1;
  }
  t->MinValue = 0;
  t->MaxValue = static_cast<Int64>(t->EnumNames.size()) - 1;
  t->OrdType = t->EnumNames.size() <= 256 ? otUByte : t->EnumNames.size() <= 65536 ? otUWord : otULong;
  return t;
}

const TTypeInfo* MakeSetTypeInfo(const TTypeInfo* compType) {
  TTypeInfo* t = NewType(tkSet, "set of " + compType->Name);
  t->CompType = compType;
  Int64 maxOrd = std::clamp<Int64>(compType->MaxValue, 0, 255);
  int size = static_cast<int>(maxOrd / 8 + 1);
  if (size == 3) size = 4;
  else if (size > 4 && size < 8) size = 8;
  t->SetSize = size;
  return t;
}

const TTypeInfo* MakeMethodTypeInfo(const char* name, bool (*accepts)(const TAnyDelegate&),
                                    TAnyDelegate (*inert)(const TMethod&)) {
  TTypeInfo* t = NewType(tkMethod, name);
  t->AcceptsDelegate = accepts;
  t->InertDelegate = inert;
  return t;
}

const TTypeInfo* MakeInterfaceTypeInfo(const char* name) { return NewType(tkInterface, name); }

const TTypeInfo* MakeStringTypeInfo(const char* name) { return NewType(tkUString, name); }

const TTypeInfo* MakeOrdinalTypeInfo(const char* name, TOrdType ot) {
  const TTypeInfo* base = TypeInfoOrdinal(ot);
  TTypeInfo* t = NewType(tkInteger, name);
  t->OrdType = base->OrdType;
  t->MinValue = base->MinValue;
  t->MaxValue = base->MaxValue;
  return t;
}

// ---------------------------------------------------------------------------
// Conversions used by the typed getters and setters.
// ---------------------------------------------------------------------------

namespace detail {

void RaiseConvert(const char* wanted, const Variant& v) {
  throw EPropertyError("Invalid property value: cannot convert a value of variant type " +
                       std::to_string(v.VarType()) + " to " + wanted);
}

void RaiseWrongClass(const TObject* obj, const TClassInfo* wanted) {
  throw EPropertyError("Invalid property value: an object of class " + obj->ClassName() + " is not a " +
                       wanted->Name);
}

void RaiseWrongDelegate() { throw EPropertyError("Invalid property value: the method has another signature"); }

void RaiseWrongInterface() {
  throw EPropertyError("Invalid property value: the object does not support the property's interface");
}

Int64 VariantToOrd(const Variant& v, const TTypeInfo* enumType) {
  Int64 ord;
  switch (v.VarType()) {
    case varEnum: ord = v.RawInt(); break;
    case varBoolean: ord = v.RawBool() ? 1 : 0; break;
    case varSet: {
      ord = 0;
      const TSetBytes& b = v.RawSet();
      for (int i = 7; i >= 0; --i) ord = (ord << 8) | b.Bytes[i];
      break;
    }
    case varString:
    case varUString:
    case varOleStr:
      if (enumType) {
        ord = GetEnumValue(enumType, Trim(v.RawStr()));
        if (ord < 0) throw EPropertyError("Invalid property element: " + v.RawStr());
        return ord;
      }
      ord = v.AsInt64();
      break;
    case varEmpty:
    case varNull:
      ord = 0;
      break;
    case varObject:
    case varMethod:
    case varUnknown:
      RaiseConvert("an ordinal", v);
    default:
      ord = v.AsInt64();
  }
  if (enumType && (ord < enumType->MinValue || ord > enumType->MaxValue))
    throw EPropertyError("Invalid property value: " + std::to_string(ord) + " is out of the range of " +
                         enumType->Name);
  return ord;
}

bool VariantToBool(const Variant& v) {
  if (v.IsStr()) {
    std::string s = Trim(v.RawStr());
    if (SameFolded(s, "True")) return true;
    if (SameFolded(s, "False")) return false;
    return v.AsBoolean();
  }
  return VariantToOrd(v, nullptr) != 0;
}

std::string VariantToText(const Variant& v) {
  switch (v.VarType()) {
    case varEnum: return GetEnumName(v.TypeInfo(), v.RawInt());
    case varSet: return SetToString(v.TypeInfo(), v.RawSet(), true);
    case varEmpty:
    case varNull: return {};
    case varObject:
    case varMethod:
    case varUnknown: RaiseConvert("a string", v);
    default: return v.AsString();
  }
}

TSetBytes VariantToSet(const Variant& v, const TTypeInfo* setType) {
  TSetBytes r;
  r.Size = setType ? setType->SetSize : 4;
  switch (v.VarType()) {
    case varSet: {
      r.Bytes = v.RawSet().Bytes;
      break;
    }
    case varEmpty:
    case varNull: break;
    case varString:
    case varUString:
    case varOleStr: return StringToSet(setType, v.RawStr());
    default: {
      UInt64 bits = static_cast<UInt64>(v.AsInt64());
      for (int i = 0; i < 8; ++i) r.Bytes[i] = static_cast<Byte>(bits >> (8 * i));
    }
  }
  // Elements outside the type's range do not belong to the set.
  if (setType && setType->CompType)
    for (int i = 0; i < 256; ++i)
      if (i > setType->CompType->MaxValue || i < setType->CompType->MinValue) r.Exclude(i);
  return r;
}

std::bitset<256> SetBytesToBits(const TSetBytes& b) {
  std::bitset<256> bits;
  for (int i = 0; i < 256; ++i)
    if (b.Contains(i)) bits.set(i);
  return bits;
}

TSetBytes BitsToSetBytes(const std::bitset<256>& b, int size) {
  TSetBytes r;
  r.Size = size;
  for (int i = 0; i < 256; ++i)
    if (b.test(i)) r.Include(i);
  return r;
}

// ---------------------------------------------------------------------------
// Building class information.
// ---------------------------------------------------------------------------

TClassInfo* NewClassInfo(const char* name, const char* unit, const TClassInfo* parent, const std::type_info& type) {
  auto* c = new TClassInfo;  // class information lives for the whole process
  c->Name = name;
  c->UnitName = unit;
  c->Parent = parent;
  c->CppType = &type;
  c->TypeData.Kind = tkClass;
  c->TypeData.Name = name;
  c->TypeData.ClassType = c;
  if (parent) c->Props = parent->Props;
  return c;
}

namespace {
std::size_t FindIndex(const TClassInfo* cls, std::string_view name) {
  for (std::size_t i = 0; i < cls->Props.size(); ++i)
    if (SameFolded(cls->Props[i]->Name, name)) return i;
  return std::string_view::npos;
}
}  // namespace

TPropInfo* AddProp(TClassInfo* cls, std::string_view name) {
  auto p = std::make_unique<TPropInfo>();
  p->Name = std::string(name);
  p->DeclaringClass = cls;
  TPropInfo* raw = p.get();
  cls->OwnProps.push_back(std::move(p));
  std::size_t at = FindIndex(cls, name);
  if (at != std::string_view::npos) cls->Props[at] = raw;
  else cls->Props.push_back(raw);
  return raw;
}

TPropInfo* RedeclareProp(TClassInfo* cls, std::string_view name) {
  std::size_t at = FindIndex(cls, name);
  if (at == std::string_view::npos)
    throw EPropertyError("Cannot re-declare property " + std::string(name) + " of " + cls->Name +
                         ": no ancestor publishes it");
  auto p = std::make_unique<TPropInfo>(*cls->Props[at]);
  p->DeclaringClass = cls;
  TPropInfo* raw = p.get();
  cls->OwnProps.push_back(std::move(p));
  cls->Props[at] = raw;
  return raw;
}

void HideProp(TClassInfo* cls, std::string_view name) {
  std::size_t at = FindIndex(cls, name);
  if (at != std::string_view::npos) cls->Props.erase(cls->Props.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Access.
// ---------------------------------------------------------------------------

const TPropInfo* GetPropInfo(const TClassInfo* cls, std::string_view name) {
  return cls ? cls->FindProp(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name) {
  return obj ? obj->ClassType()->FindProp(name) : nullptr;
}

const TPropInfo& FindPropInfo(const TObject* obj, std::string_view name) {
  const TPropInfo* p = GetPropInfo(obj, name);
  if (!p) throw EPropertyError("Property " + std::string(name) + " does not exist");
  return *p;
}

const std::vector<const TPropInfo*>& GetPropList(const TClassInfo* cls) { return cls->Props; }

bool IsPublishedProp(const TObject* obj, std::string_view name) { return GetPropInfo(obj, name) != nullptr; }

bool PropIsType(const TObject* obj, std::string_view name, TTypeKind kind) {
  return FindPropInfo(obj, name).Kind == kind;
}

Variant GetPropValue(TObject* obj, const TPropInfo& prop) { return prop.Getter(obj, prop.Index); }

Variant GetPropValue(TObject* obj, std::string_view name, bool preferStrings) {
  const TPropInfo& p = FindPropInfo(obj, name);
  Variant v = GetPropValue(obj, p);
  if (preferStrings && (v.VarType() == varEnum || v.VarType() == varSet)) return Variant(detail::VariantToText(v));
  return v;
}

void SetPropValue(TObject* obj, const TPropInfo& prop, const Variant& value) {
  if (!prop.Setter) throw EPropertyError("Property " + prop.Name + " is read-only");
  prop.Setter(obj, prop.Index, value);
}

void SetPropValue(TObject* obj, std::string_view name, const Variant& value) {
  SetPropValue(obj, FindPropInfo(obj, name), value);
}

Int64 GetOrdProp(TObject* obj, const TPropInfo& prop) { return detail::VariantToOrd(GetPropValue(obj, prop), nullptr); }

void SetOrdProp(TObject* obj, const TPropInfo& prop, Int64 value) {
  const TTypeInfo* t = prop.PropType();
  if (prop.Kind == tkEnumeration && t != TypeInfoBoolean()) SetPropValue(obj, prop, Variant::FromEnum(t, value));
  else if (prop.Kind == tkSet) {
    TSetBytes b;
    b.Size = t->SetSize;
    for (int i = 0; i < 8; ++i) b.Bytes[i] = static_cast<Byte>(static_cast<UInt64>(value) >> (8 * i));
    SetPropValue(obj, prop, Variant::FromSet(t, b));
  } else if (prop.Kind == tkEnumeration) SetPropValue(obj, prop, Variant(value != 0));
  else SetPropValue(obj, prop, Variant(static_cast<long long>(value)));
}

Int64 GetInt64Prop(TObject* obj, const TPropInfo& prop) { return GetOrdProp(obj, prop); }
void SetInt64Prop(TObject* obj, const TPropInfo& prop, Int64 value) { SetOrdProp(obj, prop, value); }

double GetFloatProp(TObject* obj, const TPropInfo& prop) { return GetPropValue(obj, prop).AsDouble(); }
void SetFloatProp(TObject* obj, const TPropInfo& prop, double value) { SetPropValue(obj, prop, Variant(value)); }

std::string GetStrProp(TObject* obj, const TPropInfo& prop) { return detail::VariantToText(GetPropValue(obj, prop)); }
void SetStrProp(TObject* obj, const TPropInfo& prop, std::string_view value) {
  SetPropValue(obj, prop, Variant(std::string(value)));
}

Variant GetVariantProp(TObject* obj, const TPropInfo& prop) { return GetPropValue(obj, prop); }
void SetVariantProp(TObject* obj, const TPropInfo& prop, const Variant& value) { SetPropValue(obj, prop, value); }

std::string GetEnumProp(TObject* obj, const TPropInfo& prop) {
  Variant v = GetPropValue(obj, prop);
  if (v.VarType() == varBoolean) return v.RawBool() ? "True" : "False";
  return GetEnumName(prop.PropType(), detail::VariantToOrd(v, nullptr));
}

void SetEnumProp(TObject* obj, const TPropInfo& prop, std::string_view value) {
  Int64 ord = GetEnumValue(prop.PropType(), Trim(value));
  if (ord < 0) throw EPropertyError("Invalid property element: " + std::string(value));
  SetOrdProp(obj, prop, ord);
}

std::string GetSetProp(TObject* obj, const TPropInfo& prop, bool brackets) {
  return SetToString(prop.PropType(), GetSetPropBytes(obj, prop), brackets);
}

void SetSetProp(TObject* obj, const TPropInfo& prop, std::string_view value) {
  SetSetPropBytes(obj, prop, StringToSet(prop.PropType(), value));
}

TSetBytes GetSetPropBytes(TObject* obj, const TPropInfo& prop) {
  return detail::VariantToSet(GetPropValue(obj, prop), prop.PropType());
}

void SetSetPropBytes(TObject* obj, const TPropInfo& prop, const TSetBytes& value) {
  TSetBytes b = value;
  b.Size = prop.PropType()->SetSize;
  SetPropValue(obj, prop, Variant::FromSet(prop.PropType(), b));
}

TObject* GetObjectProp(TObject* obj, const TPropInfo& prop, const TClassInfo* minClass) {
  Variant v = GetPropValue(obj, prop);
  TObject* o = v.RawObject();
  if (o && minClass && !o->InheritsFrom(minClass)) return nullptr;
  return o;
}

void SetObjectProp(TObject* obj, const TPropInfo& prop, TObject* value) {
  if (prop.Kind != tkClass) throw EPropertyError("Property " + prop.Name + " is not an object property");
  SetPropValue(obj, prop, Variant(value));
}

TAnyDelegate GetMethodProp(TObject* obj, const TPropInfo& prop) {
  Variant v = GetPropValue(obj, prop);
  return v.VarType() == varMethod ? v.RawMethod() : TAnyDelegate();
}

void SetMethodProp(TObject* obj, const TPropInfo& prop, const TAnyDelegate& value) {
  SetPropValue(obj, prop, Variant(value));
}

TRef<IRefCounted> GetInterfaceProp(TObject* obj, const TPropInfo& prop) {
  Variant v = GetPropValue(obj, prop);
  return v.VarType() == varUnknown ? v.RawInterface() : TRef<IRefCounted>();
}

void SetInterfaceProp(TObject* obj, const TPropInfo& prop, const TRef<IRefCounted>& value) {
  SetPropValue(obj, prop, Variant(value));
}

bool IsStoredProp(TObject* obj, const TPropInfo& prop) {
  switch (prop.StoredKind) {
    case TStoredKind::Always: return true;
    case TStoredKind::Never: return false;
    case TStoredKind::Function: return prop.StoredFn(obj, prop.Index);
  }
  return true;
}

bool IsDefaultPropValue(TObject* obj, const TPropInfo& prop) {
  Variant v = GetPropValue(obj, prop);
  switch (prop.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkInt64:
      if (!prop.HasDefault) return false;
      if (prop.Kind == tkChar || prop.Kind == tkWChar) return detail::VariantToText(v) == detail::VariantToText(prop.Default);
      return detail::VariantToOrd(v, nullptr) == detail::VariantToOrd(prop.Default, nullptr);
    case tkSet:
      if (!prop.HasDefault) return false;
      return detail::VariantToSet(v, prop.PropType()) == detail::VariantToSet(prop.Default, prop.PropType());
    case tkFloat: {
      double d = prop.HasDefault ? prop.Default.AsDouble() : 0.0;
      return v.AsDouble() == d;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return detail::VariantToText(v) == (prop.HasDefault ? detail::VariantToText(prop.Default) : std::string());
    case tkVariant:
      if (prop.HasDefault) return VarSameValue(v, prop.Default) && v.VarType() == prop.Default.VarType();
      return v.IsEmpty();
    case tkClass: return v.RawObject() == nullptr;
    case tkMethod: return v.VarType() != varMethod || !v.RawMethod().Assigned();
    case tkInterface: return v.VarType() != varUnknown || !v.RawInterface();
    default: return false;
  }
}

std::string GetEnumName(const TTypeInfo* enumType, Int64 ord) {
  return enumType ? enumType->GetEnumName(ord) : std::string();
}

Int64 GetEnumValue(const TTypeInfo* enumType, std::string_view name) {
  return enumType ? enumType->GetEnumValue(name) : -1;
}

std::string SetToString(const TTypeInfo* setType, const TSetBytes& value, bool brackets) {
  std::string out;
  const TTypeInfo* comp = setType ? setType->CompType : nullptr;
  for (int i = 0; i < 256; ++i) {
    if (!value.Contains(i)) continue;
    if (!out.empty()) out += ',';
    std::string n = comp ? comp->GetEnumName(i) : std::string();
    out += n.empty() ? std::to_string(i) : n;
  }
  return brackets ? "[" + out + "]" : out;
}

TSetBytes StringToSet(const TTypeInfo* setType, std::string_view text) {
  TSetBytes r;
  r.Size = setType ? setType->SetSize : 4;
  std::string s = Trim(text);
  std::string_view body(s);
  if (!body.empty() && body.front() == '[') body.remove_prefix(1);
  if (!body.empty() && body.back() == ']') body.remove_suffix(1);
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) comma = body.size();
    std::string item = Trim(body.substr(start, comma - start));
    if (!item.empty()) {
      Int64 ord = setType && setType->CompType ? setType->CompType->GetEnumValue(item) : -1;
      if (ord < 0) throw EPropertyError("Invalid property element: " + item);
      r.Include(static_cast<int>(ord));
    }
    start = comma + 1;
  }
  return r;
}

namespace {

// Variants show enumeration and set values by name; the names live in the
// type information kept here, so the class library lends them to the
// run-time library as soon as it is loaded.
std::string VariantSetText(const TTypeInfo* info, const TSetBytes& bytes) {
  return SetToString(info, bytes, true);
}

const bool GVariantHooksInstalled = [] {
  TVariantTypeInfoHooks hooks;
  hooks.EnumName = &GetEnumName;
  hooks.SetText = &VariantSetText;
  SetVariantTypeInfoHooks(hooks);
  return true;
}();

}  // namespace

}  // namespace rtl

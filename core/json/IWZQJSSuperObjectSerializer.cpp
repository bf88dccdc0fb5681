// The serializer: typed values to JSON values and back over registered field
// tables, with the Boolean, date-time and identifier handlers.
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "core/json/IWZQJSSuperObjectInternal.h"
#include "core/json/IWZQJSSuperObjectRtti.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"

namespace zq {

using TK = TSuperTypeKind;

namespace rttiimpl {

namespace {
// Type descriptors drive the conversion between C++ storage and JSON: ToJson and FromJson take a
// descriptor and an untyped address, try a handler registered for that descriptor, and otherwise
// switch on its kind. Classes, records and arrays recurse through their field tables and element
// types. Handlers are found by the descriptor's address, so the built-in descriptors are
// function-local statics with one instance each. The method calls at the end use the same pair to
// fill arguments from JSON and to return results, sharing one index of objects already written.
TSuperRttiType Make(TK kind, std::string name, int size = 0, bool isUnsigned = false) {
  TSuperRttiType t;
  t.Kind = kind;
  t.Name = std::move(name);
  t.Size = size;
  t.Unsigned = isUnsigned;
  return t;
}
}  // namespace

// The row is the signedness and the column the size, so size 2 unsigned is types[1][1], "Word"; a
// size other than 1 or 2 gives the 4-byte type. The limits set here are the ones FromJson checks
// before it writes. The unsigned entries set just the upper limit and rely on the default of
// MinValue.
const TSuperRttiType* IntegerType(int size, bool isUnsigned) {
  static const TSuperRttiType types[2][3] = {
      {[] { auto t = Make(TK::tkInteger, "ShortInt", 1); t.MinValue = -128; t.MaxValue = 127; return t; }(),
       [] { auto t = Make(TK::tkInteger, "SmallInt", 2); t.MinValue = -32768; t.MaxValue = 32767; return t; }(),
       [] { auto t = Make(TK::tkInteger, "Integer", 4); t.MinValue = std::numeric_limits<std::int32_t>::min();
            t.MaxValue = std::numeric_limits<std::int32_t>::max(); return t; }()},
      {[] { auto t = Make(TK::tkInteger, "Byte", 1, true); t.MaxValue = 255; return t; }(),
       [] { auto t = Make(TK::tkInteger, "Word", 2, true); t.MaxValue = 65535; return t; }(),
       [] { auto t = Make(TK::tkInteger, "Cardinal", 4, true); t.MaxValue = 4294967295LL; return t; }()},
  };
  return &types[isUnsigned ? 1 : 0][size == 1 ? 0 : (size == 2 ? 1 : 2)];
}

const TSuperRttiType* Int64Type(bool isUnsigned) {
  static const TSuperRttiType s = Make(TK::tkInt64, "Int64", 8), u = Make(TK::tkInt64, "UInt64", 8, true);
  return isUnsigned ? &u : &s;
}
// Its kind is an enumeration, but the context registers handlers for this address, so JSON gets
// true or false rather than an ordinal.
const TSuperRttiType* BooleanType() {
  static const TSuperRttiType t = [] { auto t = Make(TK::tkEnumeration, "Boolean", 1); t.MaxValue = 1; return t; }();
  return &t;
}
const TSuperRttiType* FloatType(TSuperFloatType ft) {
  static const TSuperRttiType types[5] = {
      [] { auto t = Make(TK::tkFloat, "Single"); t.FloatType = TSuperFloatType::ftSingle; return t; }(),
      [] { auto t = Make(TK::tkFloat, "Double"); t.FloatType = TSuperFloatType::ftDouble; return t; }(),
      [] { auto t = Make(TK::tkFloat, "Extended"); t.FloatType = TSuperFloatType::ftExtended; return t; }(),
      [] { auto t = Make(TK::tkFloat, "Comp"); t.FloatType = TSuperFloatType::ftComp; return t; }(),
      [] { auto t = Make(TK::tkFloat, "Currency"); t.FloatType = TSuperFloatType::ftCurr; return t; }(),
  };
  // The enum value is the index, so the rows above must stay in the order in which TSuperFloatType
  // declares its values.
  return &types[static_cast<int>(ft)];
}
const TSuperRttiType* StringType() { static const TSuperRttiType t = Make(TK::tkUString, "string"); return &t; }
const TSuperRttiType* CharType() { static const TSuperRttiType t = Make(TK::tkChar, "AnsiChar", 1); return &t; }
const TSuperRttiType* WideCharType() { static const TSuperRttiType t = Make(TK::tkWChar, "Char", 4); return &t; }
const TSuperRttiType* InterfaceType() { static const TSuperRttiType t = Make(TK::tkInterface, "ISuperObject"); return &t; }
const TSuperRttiType* VariantType() { static const TSuperRttiType t = Make(TK::tkVariant, "Variant"); return &t; }

}  // namespace rttiimpl

// Stored as a double like FloatType(ftDouble), yet a descriptor of its own: the date handlers are
// tied to this address, and plain doubles remain numbers.
const TSuperRttiType* SuperDateTimeType() {
  static const TSuperRttiType t = [] {
    TSuperRttiType d;
    d.Kind = TK::tkFloat;
    d.Name = "TDateTime";
    d.FloatType = TSuperFloatType::ftDouble;
    return d;
  }();
  return &t;
}

// A record without a field table. The identifier handlers do the whole conversion; by kind alone
// it would become an empty object.
const TSuperRttiType* SuperGuidType() {
  static const TSuperRttiType t = rttiimpl::Make(TK::tkRecord, "TGUID");
  return &t;
}

const TSuperRttiType* SuperClassRefType() {
  static const TSuperRttiType t = rttiimpl::Make(TK::tkClassRef, "TClass");
  return &t;
}

// Searches from the type up through its parents, so a method of a derived class hides one of the
// same name in a base. Case is ignored. The owner tells TrySOInvoke how far to move the instance
// pointer, and it is left untouched when nothing is found.
const TSuperRttiMethod* TSuperRttiType::FindMethod(std::string_view name, const TSuperRttiType** owner) const {
  for (const TSuperRttiType* t = this; t; t = t->Parent ? t->Parent() : nullptr) {
    for (const auto& m : t->Methods) {
      if (rtl::SameText(m.Name, name)) {
        if (owner) *owner = t;
        return &m;
      }
    }
  }
  return nullptr;
}

std::string GuidToJsonText(const TGUID& g) {
  // The text takes 36 characters and a terminating zero, so 40 bytes suffice.
  char b[40];
  std::snprintf(b, sizeof b, "%.8x-%.4x-%.4x-%.2x%.2x-%.2x%.2x%.2x%.2x%.2x%.2x", g.D1, g.D2, g.D3, g.D4[0], g.D4[1],
                g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
  return b;
}

// Accepts just the 36-character form with hyphens at 8, 13, 18 and 23, in either case and without
// braces. The target is written after all sixteen bytes have decoded, so a refused text leaves it
// unchanged.
bool JsonTextToGuid(std::string_view s, TGUID& g) {
  if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
  std::uint8_t bytes[16];
  int n = 0;
  // Steps by one over a hyphen and by two over a pair of digits: 0, 2, 4, 6, 8, 9, 11, 13 and so
  // on. Each group has an even length, so a pair does not straddle a hyphen and s[i + 1] stays
  // within the text.
  for (std::size_t i = 0; i < 36; i += (i == 8 || i == 13 || i == 18 || i == 23) ? 1 : 2) {
    if (s[i] == '-') continue;
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) return false;  // a text that is not hexadecimal is no identifier
    bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  // The numbers are built by shifts, most significant byte first as in the text, so the result
  // does not depend on the machine's byte order: "00112233" gives 0x00112233.
  g.D1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
  g.D2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.D3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.D4.data(), bytes + 8, 8);
  return true;
}

namespace {

ISuperObject NewInt(Int64 v) { return ISuperObject(new TSuperObject(v)); }

// Signedness matters when widening: the byte 0xFF reads as 255 when unsigned and as -1 when
// signed. A size other than 1, 2 or 4 reads eight bytes, so a descriptor must carry the true size
// of its storage.
Int64 ReadOrdinal(const TSuperRttiType* t, const void* p) {
  switch (t->Size) {
    case 1: return t->Unsigned ? Int64(*static_cast<const std::uint8_t*>(p)) : Int64(*static_cast<const std::int8_t*>(p));
    case 2: return t->Unsigned ? Int64(*static_cast<const std::uint16_t*>(p)) : Int64(*static_cast<const std::int16_t*>(p));
    case 4: return t->Unsigned ? Int64(*static_cast<const std::uint32_t*>(p)) : Int64(*static_cast<const std::int32_t*>(p));
    default: return *static_cast<const Int64*>(p);
  }
}

// Keeps the low bytes without a range check; that is left to the caller. Signed values need no
// case of their own, as -1 in one byte is stored as 0xFF and ReadOrdinal widens it back to -1.
void WriteOrdinal(const TSuperRttiType* t, void* p, Int64 v) {
  switch (t->Size) {
    case 1: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(v); break;
    case 2: *static_cast<std::uint16_t*>(p) = static_cast<std::uint16_t>(v); break;
    case 4: *static_cast<std::uint32_t*>(p) = static_cast<std::uint32_t>(v); break;
    default: *static_cast<Int64*>(p) = v; break;
  }
}

std::string CharText(char32_t c) {
  std::string s;
  jsonimpl::AppendCodePoint(s, c);
  return s;
}

/// The single character of a text, or false.
bool SingleChar(const ISuperObject& obj, char32_t& c) {
  if (!obj || !obj->IsType(stString)) return false;
  const std::string& s = obj->RawString();
  if (s.empty()) return false;
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* e = p + s.size();
  const unsigned char* n = jsonimpl::NextCodePoint(p, e, c);
  // One code point has been decoded, so reaching the end proves there was no second: for "ab" n
  // stops one byte short of e. The output may already be set when the result is false.
  return n == e;
}

// Handlers registered by the context.
ISuperObject BoolToJson(TSuperRttiContext&, const void* v, const ISuperObject&) {
  return ISuperObject(new TSuperObject(*static_cast<const bool*>(v)));
}
// The target is cleared first, so a refused value leaves false behind. Numbers count as true
// unless zero. Null is refused, which lets a missing field fail unless it has a default.
bool BoolFromJson(TSuperRttiContext& ctx, const ISuperObject& obj, void* v) {
  bool& b = *static_cast<bool*>(v);
  b = false;
  switch (ObjectGetType(obj)) {
    case stBoolean:
    case stInt:
      b = obj->AsInteger() != 0;
      return true;
    case stString: {
      ISuperObject parsed = SO(obj->RawString());
      // A text that parses to a text again is refused. This also bounds the recursion to one
      // level, as the call below cannot meet a string.
      if (!parsed || parsed->IsType(stString)) return false;
      return BoolFromJson(ctx, parsed, v);
    }
    default:
      return false;
  }
}
// Dates go out as an integer and come back through the opposite conversion in DateFromJson, so the
// two calls have to stay a matching pair.
ISuperObject DateToJson(TSuperRttiContext&, const void* v, const ISuperObject&) {
  return NewInt(LocalToJavaDateTime(*static_cast<const double*>(v)));
}
bool DateFromJson(TSuperRttiContext&, const ISuperObject& obj, void* v) {
  double& d = *static_cast<double*>(v);
  d = 0;
  if (ObjectIsType(obj, stInt)) {
    d = JavaToLocalDateTime(obj->AsInteger());
    return true;
  }
  // A text is read by the shared rtl::FormatSettings, so what is accepted depends on the settings
  // in force at the time of the call.
  if (ObjectIsType(obj, stString)) return rtl::TryStrToDateTime(obj->RawString(), d, rtl::FormatSettings);
  return false;
}
ISuperObject GuidToJson(TSuperRttiContext&, const void* v, const ISuperObject&) {
  return ISuperObject(new TSuperObject(GuidToJsonText(*static_cast<const TGUID*>(v))));
}
bool GuidFromJson(TSuperRttiContext&, const ISuperObject& obj, void* v) {
  TGUID& g = *static_cast<TGUID*>(v);
  g = TGUID{};
  // A missing or null identifier is accepted and leaves the cleared value, unlike a Boolean or a
  // date.
  if (!obj || obj->IsType(stNull)) return true;
  if (obj->IsType(stString)) return JsonTextToGuid(obj->RawString(), g);
  return false;
}

}  // namespace

// These entries are consulted before the switch on the kind, in both directions. A type needs both
// entries if its JSON form is to be read back.
TSuperRttiContext::TSuperRttiContext() {
  SerialToJson[rttiimpl::BooleanType()] = BoolToJson;
  SerialFromJson[rttiimpl::BooleanType()] = BoolFromJson;
  SerialToJson[SuperDateTimeType()] = DateToJson;
  SerialFromJson[SuperDateTimeType()] = DateFromJson;
  SerialToJson[SuperGuidType()] = GuidToJson;
  SerialFromJson[SuperGuidType()] = GuidFromJson;
}

// Used for writing and for reading, so a renamed field keeps the same key both ways. The first
// name attribute wins.
std::string TSuperRttiContext::GetFieldName(const TSuperRttiField& field) {
  for (const auto& a : field.Attributes) {
    if (a.Kind == TSuperAttribute::akName) return a.Name;
  }
  return field.Name;
}

ISuperObject TSuperRttiContext::GetFieldDefault(const TSuperRttiField& field, const ISuperObject& obj) {
  if (obj && !obj->IsType(stNull)) return obj;
  for (const auto& a : field.Attributes) {
    // For a default, the attribute's Name holds JSON text, which is parsed anew on each use, so no
    // default object is shared between the values being read.
    if (a.Kind == TSuperAttribute::akDefault) return SO(a.Name);
  }
  return obj;
}

void TSuperRttiContext::FieldsToJson(const TSuperRttiType* t, const void* base, const ISuperObject& into,
                                     const ISuperObject& index) {
  // Addr and ToParent take a mutable pointer; the data is just read here.
  void* b = const_cast<void*>(base);
  for (const auto& f : t->Fields) into->AsObject()->PutO(GetFieldName(f), ToJson(f.Type(), f.Addr(b), index));
  // The parent's fields live in the base-class part, whose address ToParent supplies; they land in
  // the same JSON object as the derived fields.
  if (t->Parent && t->ToParent) FieldsToJson(t->Parent(), t->ToParent(b), into, index);
}

// A handler for the exact descriptor goes first, then the kind decides. The index maps instance
// addresses to the objects made for them and must be a JSON object whenever a class instance can
// be reached, so one call passes the same index all the way down.
ISuperObject TSuperRttiContext::ToJson(const TSuperRttiType* t, const void* value, const ISuperObject& index) {
  if (!t) return {};
  if (auto h = SerialToJson.find(t); h != SerialToJson.end()) return h->second(*this, value, index);
  switch (t->Kind) {
    case TK::tkInteger:
    case TK::tkEnumeration:
    case TK::tkSet:
      return NewInt(ReadOrdinal(t, value));
    case TK::tkInt64:
      return NewInt(*static_cast<const Int64*>(value));
    case TK::tkChar:
      // The cast to unsigned char keeps bytes above 0x7F from turning negative: 0xE9 becomes code
      // point 0xE9, and FromJson takes code points up to 0xFF back into one byte.
      return ISuperObject(new TSuperObject(CharText(static_cast<unsigned char>(*static_cast<const char*>(value)))));
    case TK::tkWChar:
      return ISuperObject(new TSuperObject(CharText(*static_cast<const char32_t*>(value))));
    case TK::tkString:
    case TK::tkLString:
    case TK::tkWString:
    case TK::tkUString:
      return ISuperObject(new TSuperObject(*static_cast<const std::string*>(value)));
    case TK::tkFloat:
      switch (t->FloatType) {
        case TSuperFloatType::ftSingle: return ISuperObject(new TSuperObject(double(*static_cast<const float*>(value))));
        case TSuperFloatType::ftComp: return NewInt(*static_cast<const Int64*>(value));
        case TSuperFloatType::ftCurr: return TSuperObject::CreateCurrency(*static_cast<const Currency*>(value));
        default: return ISuperObject(new TSuperObject(*static_cast<const double*>(value)));
      }
    case TK::tkVariant:
      return SO(*static_cast<const rtl::Variant*>(value));
    case TK::tkClass: {
      void* obj = *static_cast<void* const*>(value);
      if (!obj) return {};
      const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(obj));
      if (ISuperObject seen = index->AsObject()->GetO(key)) return seen;
      ISuperObject result(new TSuperObject(stObject));
      // Entered before the fields are written, because a field may lead back to this instance.
      // Such a field then finds the unfinished object in the index instead of recursing without
      // end. An instance reached twice gives the same JSON object both times, not a copy.
      index->AsObject()->PutO(key, result);
      FieldsToJson(t, obj, result, index);
      return result;
    }
    // A record lies inside its owner and has no identity of its own, so it is not entered in the
    // index.
    case TK::tkRecord: {
      ISuperObject result(new TSuperObject(stObject));
      FieldsToJson(t, value, result, index);
      return result;
    }
    case TK::tkDynArray: {
      ISuperObject result(new TSuperObject(stArray));
      void* v = const_cast<void*>(value);
      const std::size_t n = t->DynLength(value);
      for (std::size_t i = 0; i < n; ++i) result->AsArray()->Add(ToJson(t->ElementType(), t->DynElement(v, i), index));
      return result;
    }
    case TK::tkArray: {
      ISuperObject result(new TSuperObject(stArray));
      auto* p = static_cast<const char*>(value);
      for (int i = 0; i < t->Count; ++i)
        result->AsArray()->Add(ToJson(t->ElementType(), p + static_cast<std::size_t>(i) * t->ElementSize, index));
      return result;
    }
    case TK::tkInterface:
      // The handle itself is returned, so the result shares the stored object.
      return *static_cast<const ISuperObject*>(value);
    case TK::tkClassRef: {
      const rtl::TClassInfo* cls = *static_cast<const TSuperClassRef*>(value);
      if (!cls) return {};
      // The unit goes in front because FromJson accepts just the qualified name.
      return ISuperObject(new TSuperObject(cls->UnitName + "." + cls->Name));
    }
    default:
      return {};
  }
}

// Expects an object; both callers check the kind first. Own fields are filled before those of the
// parent, and the first refusal stops the work with the earlier fields already written. A null
// member without a default goes on to FromJson as it is: strings, classes and dynamic arrays
// accept it, while integers and floats refuse it.
bool TSuperRttiContext::FieldsFromJson(const TSuperRttiType* t, const ISuperObject& obj, void* base) {
  for (const auto& f : t->Fields) {
    ISuperObject member = obj->AsObject()->GetO(GetFieldName(f));
    if (!member || member->IsType(stNull)) member = GetFieldDefault(f, member);
    if (!FromJson(f.Type(), member, f.Addr(base))) return false;
  }
  if (t->Parent && t->ToParent) return FieldsFromJson(t->Parent(), obj, t->ToParent(base));
  return true;
}

// The value must point to constructed storage of the type, since strings, variants and handles are
// assigned to. False means the JSON did not fit; composite values may then be partly filled.
bool TSuperRttiContext::FromJson(const TSuperRttiType* t, const ISuperObject& obj, void* value) {
  if (!t) return false;
  if (auto h = SerialFromJson.find(t); h != SerialFromJson.end()) return h->second(*this, obj, value);
  const TSuperType k = ObjectGetType(obj);
  // A number or Boolean in a text: parsed, then converted unless it stays a text.
  auto reparsed = [&](auto&& again) {
    ISuperObject parsed = SO(obj->RawString());
    if (!parsed || parsed->IsType(stString)) return false;
    return again(parsed);
  };
  switch (t->Kind) {
    case TK::tkInteger:
    case TK::tkEnumeration:
      if (k == stBoolean || k == stInt) {
        const Int64 v = obj->AsInteger();
        // WriteOrdinal would cut the value silently, so 200 for a "ShortInt" has to be refused
        // here, its limits being -128 and 127.
        if (v < t->MinValue || v > t->MaxValue) return false;
        WriteOrdinal(t, value, v);
        return true;
      }
      if (k == stString) return reparsed([&](const ISuperObject& p) { return FromJson(t, p, value); });
      return false;
    case TK::tkInt64:
      if (k == stInt) {
        *static_cast<Int64*>(value) = obj->AsInteger();
        return true;
      }
      // Converted directly, without the parser, and the target itself is the output.
      if (k == stString) return rtl::TryStrToInt64(obj->RawString(), *static_cast<Int64*>(value));
      return false;
    case TK::tkChar: {
      char32_t c;
      if (!SingleChar(obj, c) || c > 0xFF) return false;
      *static_cast<char*>(value) = static_cast<char>(c);
      return true;
    }
    case TK::tkWChar: {
      char32_t c;
      if (!SingleChar(obj, c)) return false;
      *static_cast<char32_t*>(value) = c;
      return true;
    }
    case TK::tkFloat:
      if (k == stDouble || k == stCurrency || k == stInt) {
        switch (t->FloatType) {
          case TSuperFloatType::ftSingle: *static_cast<float*>(value) = static_cast<float>(obj->AsDouble()); break;
          case TSuperFloatType::ftComp: *static_cast<Int64*>(value) = obj->AsInteger(); break;
          case TSuperFloatType::ftCurr: *static_cast<Currency*>(value) = obj->AsCurrency(); break;
          default: *static_cast<double*>(value) = obj->AsDouble(); break;
        }
        return true;
      }
      if (k == stString) return reparsed([&](const ISuperObject& p) { return FromJson(t, p, value); });
      return false;
    case TK::tkString:
    case TK::tkLString:
    case TK::tkWString:
    case TK::tkUString:
      if (!obj || k == stNull) {
        static_cast<std::string*>(value)->clear();
        return true;
      }
      // Numbers and Booleans are taken as their text; objects and arrays are not flattened into
      // one.
      if (k == stObject || k == stArray) return false;
      *static_cast<std::string*>(value) = obj->AsString();
      return true;
    case TK::tkSet:
      if (k != stInt) return false;
      // There is no range check: the low 32 bits are kept as an unsigned number and then cut to
      // the size of the set.
      WriteOrdinal(t, value, static_cast<Int64>(static_cast<std::uint32_t>(obj->AsInteger())));
      return true;
    case TK::tkClass: {
      void*& slot = *static_cast<void**>(value);
      if (!obj || k == stNull) {
        slot = nullptr;
        return true;
      }
      if (k != stObject) return false;
      // Tells an instance made here from one the caller already had. The caller's is filled in
      // place and kept even on failure, with the fields written so far.
      bool created = false;
      if (!slot) {
        if (!t->Create) return false;
        slot = t->Create();
        created = true;
      }
      if (!FieldsFromJson(t, obj, slot)) {
        // An instance made here and left half filled is not handed out.
        if (created && t->Destroy) {
          t->Destroy(slot);
          slot = nullptr;
        }
        return false;
      }
      return true;
    }
    case TK::tkRecord:
      if (k != stObject) return false;
      return FieldsFromJson(t, obj, value);
    case TK::tkDynArray: {
      if (!obj || k == stNull) {
        t->DynSetLength(value, 0);
        return true;
      }
      if (k != stArray) {
        // A single value stands for a list of one, so 5 is read like [5].
        t->DynSetLength(value, 1);
        return FromJson(t->ElementType(), obj, t->DynElement(value, 0));
      }
      const TSuperArray& a = *obj->AsArray();
      // The length is set before the elements are filled, so they are written in place and old
      // surplus elements are dropped.
      t->DynSetLength(value, static_cast<std::size_t>(a.Length()));
      for (int i = 0; i < a.Length(); ++i) {
        if (!FromJson(t->ElementType(), a.GetO(i), t->DynElement(value, static_cast<std::size_t>(i)))) return false;
      }
      return true;
    }
    case TK::tkArray: {
      // A fixed array has no room to grow and no mark for unused places, so the lengths must agree
      // exactly.
      if (k != stArray || obj->AsArray()->Length() != t->Count) return false;
      auto* p = static_cast<char*>(value);
      for (int i = 0; i < t->Count; ++i) {
        if (!FromJson(t->ElementType(), obj->AsArray()->GetO(i), p + static_cast<std::size_t>(i) * t->ElementSize))
          return false;
      }
      return true;
    }
    // A missing value is stored as a JSON null object, so the target does not end up as an empty
    // handle.
    case TK::tkInterface:
      *static_cast<ISuperObject*>(value) = obj ? obj : ISuperObject(new TSuperObject(stNull));
      return true;
    case TK::tkClassRef: {
      // Only the qualified name: a bare class name could pick a class of
      // another unit.
      if (k != stString) return false;
      const std::string& name = obj->RawString();
      const auto dot = name.rfind('.');
      // Needs something on both sides of the last dot: "Unit.TItem" passes, while "TItem",
      // ".TItem" and "Unit." are refused before the class lookup.
      if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
      const rtl::TClassInfo* cls = rtl::GetClass(name);
      if (!cls) return false;
      *static_cast<TSuperClassRef*>(value) = cls;
      return true;
    }
    case TK::tkVariant: {
      rtl::Variant& v = *static_cast<rtl::Variant*>(value);
      switch (k) {
        case stBoolean: v = rtl::Variant(obj->AsBoolean()); return true;
        case stDouble: v = rtl::Variant(obj->AsDouble()); return true;
        case stCurrency: v = rtl::Variant(obj->AsCurrency()); return true;
        case stInt: v = rtl::Variant(static_cast<long long>(obj->AsInteger())); return true;
        case stString: v = rtl::Variant(obj->RawString()); return true;
        // Null, objects and arrays have no variant form here; the target is emptied rather than
        // left with its old value.
        default: v = rtl::Variant(); return false;
      }
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Calling methods by name.
// ---------------------------------------------------------------------------

TSuperInvokeResult TrySOInvoke(TSuperRttiContext& ctx, const TValue& obj, std::string_view method,
                               const ISuperObject& params, ISuperObject& Result) {
  ISuperObject index(new TSuperObject(stObject));
  // A nil object has no class to look in: no call, rather than a call on nothing.
  if (!obj.Type || obj.Type->Kind != TK::tkClass) return irError;
  if (obj.Kind == TValue::vkObject && !obj.Instance) return irError;
  if (obj.Kind != TValue::vkObject && obj.Kind != TValue::vkClass) return irError;

  const TSuperRttiType* owner = nullptr;
  const TSuperRttiMethod* m = obj.Type->FindMethod(method, &owner);
  if (!m) return irMethothodError;

  const TSuperType pk = ObjectGetType(params);
  if (pk != stNull && pk != stObject && pk != stArray) return irParamError;
  // The frame owns the storage of arguments and result, so it has to live until the values have
  // been converted back below.
  std::unique_ptr<TSuperInvokeFrame> frame = m->NewFrame();
  for (std::size_t i = 0; i < m->Params.size(); ++i) {
    const TSuperRttiParam& p = m->Params[i];
    if (pk == stNull || p.Flag == TSuperParamFlag::pfOut) continue;  // stays the empty value of its type
    // An object supplies arguments by name, an array by position; position i counts the out
    // parameters too, though their places are not read.
    ISuperObject arg = pk == stObject ? params->AsObject()->GetO(p.Name) : params->AsArray()->GetO(static_cast<int>(i));
    if (!ctx.FromJson(p.Type(), arg, frame->Arg(i))) return irParamError;
  }

  void* self = nullptr;
  if (!m->IsClassMethod) {
    // A class reference is enough for a class method, which gets a null self; an instance method
    // needs an object.
    if (obj.Kind != TValue::vkObject) return irError;
    self = obj.Instance;
    // An inherited method runs on the base-class part of the object.
    for (const TSuperRttiType* t = obj.Type; t != owner; t = t->Parent()) self = t->ToParent(self);
  }
  frame->Call(self);
  Result = m->ResultType ? ctx.ToJson(m->ResultType(), frame->Result(), index) : ISuperObject();

  for (std::size_t i = 0; i < m->Params.size(); ++i) {
    const TSuperRttiParam& p = m->Params[i];
    // Parameters not marked const are written back into the caller's own object or array, which is
    // how out values are returned. Without parameters there is nowhere to put them and they are
    // dropped.
    if (p.Flag == TSuperParamFlag::pfConst) continue;
    ISuperObject back = ctx.ToJson(p.Type(), frame->Arg(i), index);
    if (pk == stObject) params->AsObject()->PutO(p.Name, back);
    else if (pk == stArray) params->AsArray()->PutO(static_cast<int>(i), back);
  }
  return irSuccess;
}

// Without a context, a temporary one with just the built-in handlers serves this call. The
// distinct error codes of TrySOInvoke are folded into one exception; call that function to tell
// them apart.
ISuperObject SOInvoke(const TValue& obj, std::string_view method, const ISuperObject& params, TSuperRttiContext* ctx) {
  std::unique_ptr<TSuperRttiContext> own;
  if (!ctx) {
    own = std::make_unique<TSuperRttiContext>();
    ctx = own.get();
  }
  ISuperObject result;
  if (TrySOInvoke(*ctx, obj, method, params, result) != irSuccess) throw rtl::Exception("Invalid method call");
  return result;
}

// The parameters are parsed into a temporary object, so values written back to them are lost to
// the caller; pass a JSON object to read out parameters.
ISuperObject SOInvoke(const TValue& obj, std::string_view method, std::string_view params, TSuperRttiContext* ctx) {
  return SOInvoke(obj, method, SO(params), ctx);
}

}  // namespace zq

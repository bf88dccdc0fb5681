/*
 * Walks, copies and addresses the published properties of an RTL object through its type
 * information, so a caller needs no knowledge of the class. The path functions split a dotted path
 * and move a cursor from object to object: a bracket segment steps to a collection item, an object
 * property steps into its object, and a plain value ends the walk by clearing the cursor. A
 * segment that meets a null cursor raises the invalid expression error. Copies and path reads
 * share ReadAsText, so enumerations and sets travel as names.
 */
#include "core/framework/options/IWZQJQCommonProps.h"

#include <algorithm>
#include <cstdint>

#include "core/framework/options/IWZQJQJSonMembers.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

using rtl::TObject;
using rtl::TPropInfo;
using rtl::Variant;

namespace {

const std::vector<const TPropInfo*>& PropsOf(TObject* AInstance, const TZQJSonClassData* AClassData) {
  return AClassData ? AClassData->GetPropList() : rtl::GetPropList(AInstance->ClassType());
}

// Splits at each dot and keeps empty parts, so "A..B" gives "A", "" and "B". The list holds at
// least one part, even for an empty path.
std::vector<std::string> SplitPath(std::string_view APath) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = APath.find('.', start);
    parts.emplace_back(APath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

std::string RestOf(const std::vector<std::string>& AParts, std::size_t AFrom) {
  std::string r;
  for (std::size_t i = AFrom; i < AParts.size(); ++i) {
    if (i > AFrom) r += '.';
    r += AParts[i];
  }
  return r;
}

// The message names just the part of the path that could not be followed: "A.B.C" failing at index
// 1 reports "B.C".
[[noreturn]] void RaiseInvalidExpression(const std::vector<std::string>& AParts, std::size_t AFrom) {
  throw EIWZQJQuery("Invalid expression: \"" + RestOf(AParts, AFrom) + "\"!");
}

/// "Name[n]" with the first "]" as the last character.
bool IsBracketSegment(const std::string& ASeg, std::string& AName, std::string& AIndex) {
  // In "Items[2]" the brackets stand at 5 and 7 of 8 characters, which gives "Items" and "2".
  // "A[1][2]" is refused because its first "]" is not the last character. On false both outputs
  // stay as they were.
  std::size_t open = ASeg.find('[');
  std::size_t close = ASeg.find(']');
  if (open == std::string::npos || close == std::string::npos || close != ASeg.size() - 1 || close < open) return false;
  AName = ASeg.substr(0, open);
  AIndex = ASeg.substr(open + 1, close - open - 1);
  return true;
}

/// The item of a collection reached by a bracket segment. Indexes outside the
/// collection raise the collection's list index error.
TObject* ResolveBracket(TObject* ACurrent, const std::string& AName, const std::string& AIndex,
                        const char* ANotCollectionFmt) {
  int index = rtl::StrToInt(rtl::Trim(AIndex));
  TObject* target = ACurrent;
  // "Items" means that the current object is itself the collection, so "Columns.Items[2]" enters
  // Columns first and then indexes it. Another name, as in "Columns[2]", is read as an object
  // property of the current object and must hold the collection.
  if (!rtl::SameText(rtl::Trim(AName), "Items")) {
    const TPropInfo& p = rtl::FindPropInfo(ACurrent, rtl::Trim(AName));
    if (p.Kind != rtl::tkClass) throw rtl::EPropertyError(rtl::Format(ANotCollectionFmt, {ACurrent->ClassName()}));
    target = rtl::GetObjectProp(ACurrent, p);
  }
  auto* coll = dynamic_cast<rtl::TCollection*>(target);
  // The cast also fails for a null property, and a null object has no class name to ask for, hence
  // the "nil" text.
  if (!coll) throw rtl::EPropertyError(rtl::Format(ANotCollectionFmt, {target ? target->ClassName() : std::string("nil")}));
  return coll->GetItem(index);
}

// An enumeration or set value is read a second time as text, and the property's kind chooses the
// reader. Other values pass through unchanged.
Variant ReadAsText(TObject* AObj, const TPropInfo& AProp) {
  Variant v = rtl::GetPropValue(AObj, AProp);
  if (v.VarType() == rtl::varEnum || v.VarType() == rtl::varSet) {
    if (AProp.Kind == rtl::tkEnumeration) return Variant(rtl::GetEnumProp(AObj, AProp));
    return Variant(rtl::GetSetProp(AObj, AProp));
  }
  return v;
}

}  // namespace

int ForEachProp(TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, void* AData,
                const TZQJSonClassData* AClassData) {
  if (!AInstance) return 0;
  const auto& props = PropsOf(AInstance, AClassData);
  for (const TPropInfo* p : props)
    if (p && ACallback) ACallback(AInstance, p, AData);
  // The count is the length of the list, whatever the callback answered and even when there is no
  // callback.
  return static_cast<int>(props.size());
}

int ForEachProp(TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, const TZQJSonClassData* AClassData) {
  // The integer lives on this stack frame, so a callback may use the data pointer during the walk
  // but must not keep it.
  int data = -1;
  return ForEachProp(AInstance, ACallback, &data, AClassData);
}

bool FirstThatProp(TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, void* AData,
                   const TZQJSonClassData* AClassData) {
  if (!AInstance || !ACallback) return false;
  for (const TPropInfo* p : PropsOf(AInstance, AClassData))
    if (p && ACallback(AInstance, p, AData)) return true;
  return false;
}

bool FirstThatProp(TObject* AInstance, const TIWZQJSonForEachFunc& ACallback, const TZQJSonClassData* AClassData) {
  int data = -1;
  return FirstThatProp(AInstance, ACallback, &data, AClassData);
}

bool PropIsStored(TObject* AInstance, std::string_view AName) {
  if (!AInstance) return false;
  const TPropInfo* p = rtl::GetPropInfo(AInstance, AName);
  return PropIsStored(AInstance, p);
}

bool PropIsStored(TObject* AInstance, const TPropInfo* APropInfo) {
  if (!APropInfo || !AInstance) return false;
  // Only what the instance's own class publishes counts. A class's published
  // properties never change: the answer of the search by name is kept a
  // class and property (in a small table a thread, a pair a slot).
  struct TOwnProp {
    const rtl::TClassInfo* Class = nullptr;
    const TPropInfo* Prop = nullptr;
    bool Own = false;
  };
  thread_local TOwnProp own[64];
  const rtl::TClassInfo* cls = AInstance->ClassType();
  // The divisions drop low address bits, which alignment tends to make equal, so that pairs spread
  // over the 64 slots. Two pairs that share a slot replace each other, which costs a new search
  // but never gives a wrong answer, since both pointers are compared.
  const auto slot = (reinterpret_cast<std::uintptr_t>(cls) / 16 + reinterpret_cast<std::uintptr_t>(APropInfo) / 8) % 64;
  TOwnProp& o = own[slot];
  if (o.Class != cls || o.Prop != APropInfo) o = {cls, APropInfo, rtl::GetPropInfo(AInstance, APropInfo->Name) == APropInfo};
  if (!o.Own) return false;
  // The stored rule is asked afresh on each call because it can depend on the instance, unlike the
  // ownership kept in the table.
  return rtl::IsStoredProp(AInstance, *APropInfo);
}

bool IsMethodAssigned(const rtl::TAnyDelegate& AMethod) {
  return AMethod.Assigned() || AMethod.Method().Assigned();
}

// The destination's property list drives the copy. There is no rollback: when a property raises,
// those copied before it keep their new values.
void ZQCopyPublishedProps(rtl::TPersistent* ASource, rtl::TPersistent* ADest, const std::vector<std::string>& AExclude,
                          bool ACopyEvents) {
  if (!ASource || !ADest) return;
  for (const TPropInfo* p : rtl::GetPropList(ADest->ClassType())) {
    if (!p || !p->HasSetter()) continue;
    bool excluded = std::any_of(AExclude.begin(), AExclude.end(),
                                [&](const std::string& e) { return rtl::SameText(e, p->Name); });
    if (excluded) continue;
    switch (p->Kind) {
      case rtl::tkClass: {
        const TPropInfo& sp = rtl::FindPropInfo(ASource, p->Name);
        // The destination's setter decides what the reference means. TIWZQFunc's BrowserParams
        // setter, for one, copies the items into its own list instead of taking over the source's
        // list.
        rtl::SetObjectProp(ADest, *p, rtl::GetObjectProp(ASource, sp));
        break;
      }
      case rtl::tkMethod:
        // The source is searched for the event only when events are copied, so without ACopyEvents
        // it need not publish it.
        if (ACopyEvents) rtl::SetMethodProp(ADest, *p, rtl::GetMethodProp(ASource, rtl::FindPropInfo(ASource, p->Name)));
        break;
      default:
        rtl::SetPropValue(ADest, *p, ReadAsText(ASource, rtl::FindPropInfo(ASource, p->Name)));
        break;
    }
  }
}

// For "JQButtonOptions.OnClick" with AWantValue false, the first segment enters the options
// object, the second makes the event object the cursor, and that object is returned with AKind
// tkClass. Bracket segments leave AKind alone.
Variant ZQGetObjPropsValue(TObject* AInstance, std::string_view APath, rtl::TTypeKind& AKind, bool AWantValue) {
  Variant result = Variant::Null();
  AKind = rtl::tkUnknown;
  std::string path = rtl::Trim(APath);
  if (path.empty()) return result;
  std::vector<std::string> parts = SplitPath(path);
  TObject* cur = AInstance;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!cur) RaiseInvalidExpression(parts, i);
    std::string name, index;
    if (IsBracketSegment(parts[i], name, index)) {
      cur = ResolveBracket(cur, name, index, "The class \"%s\" its not a TCollection");
      continue;
    }
    const TPropInfo* p = rtl::GetPropInfo(cur, parts[i]);
    // An unknown property answers Null without raising, even when a value is wanted. AKind then
    // still holds the kind of the property read before it.
    if (!p) return Variant::Null();
    AKind = p->Kind;
    if (p->Kind == rtl::tkClass) {
      cur = rtl::GetObjectProp(cur, *p);
    } else if (p->Kind == rtl::tkInterface) {
      result = Variant(rtl::GetInterfaceProp(cur, *p));
      cur = nullptr;
    } else {
      result = ReadAsText(cur, *p);
      cur = nullptr;
    }
  }
  if (!AWantValue) return Variant(cur);
  // A path that ends on an object never filled the result, so asking it for a value ends here.
  if (result.IsNull()) throw EIWZQJQuery("Invalid Value!");
  return result;
}

Variant ZQGetObjPropsValue(TObject* AInstance, std::string_view APath, bool AWantValue) {
  rtl::TTypeKind kind;
  return ZQGetObjPropsValue(AInstance, APath, kind, AWantValue);
}

Variant ZQSetObjPropsValue(TObject* AInstance, std::string_view APath, const Variant& AValue, bool AEnterObject,
                           bool AReturnOld) {
  Variant result = Variant::Null();
  std::string path = rtl::Trim(APath);
  if (path.empty()) return result;
  std::vector<std::string> parts = SplitPath(path);
  TObject* cur = AInstance;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string seg = rtl::Trim(parts[i]);
    if (!cur) RaiseInvalidExpression(parts, i);
    std::string name, index;
    if (IsBracketSegment(seg, name, index)) {
      cur = ResolveBracket(cur, name, index, "Class \"%s\" is not TCollection");
      continue;
    }
    const TPropInfo* p = rtl::GetPropInfo(cur, seg);
    if (!p) return result;
    bool last = i + 1 == parts.size();
    // An object property is entered when more segments follow or AEnterObject is set. Otherwise it
    // is the target of the write.
    if (p->Kind == rtl::tkClass && (!last || AEnterObject)) {
      cur = rtl::GetObjectProp(cur, *p);
      continue;
    }
    if (p->Kind == rtl::tkInterface) {
      result = Variant(rtl::GetInterfaceProp(cur, *p));
    } else if (AReturnOld) {
      try {
        result = ReadAsText(cur, *p);
      } catch (const std::exception&) {
        // A getter that fails must not stop the write, so the old value is reported as an empty
        // variant, which differs from Null.
        result = Variant();
      }
    }
    if (p->Kind == rtl::tkClass) {
      // Only a real object reference (or nothing) is accepted: a number never
      // becomes a pointer.
      if (!AValue.IsEmpty() && !AValue.IsNull() && AValue.VarType() != rtl::varObject)
        throw rtl::EPropertyError("Invalid object value for property " + p->Name);
      rtl::SetObjectProp(cur, *p, AValue.RawObject());
    } else if (p->Kind == rtl::tkEnumeration && p->PropType() == rtl::TypeInfoBoolean() && AValue.IsStr() &&
               (rtl::SameText(AValue.RawStr(), "Yes") || rtl::SameText(AValue.RawStr(), "Off"))) {
      // "Yes" writes true and "Off" writes false, in any case. Other text takes the general path
      // below.
      rtl::SetPropValue(cur, *p, Variant(rtl::SameText(AValue.RawStr(), "Yes")));
    } else {
      rtl::SetPropValue(cur, *p, AValue);
    }
    cur = nullptr;
  }
  return result;
}

}  // namespace zq

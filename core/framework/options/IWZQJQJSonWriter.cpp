// The option object's JSON writer: the whole literal, the changed members for
// setter scripts, one member on request and HTML5 data attributes.
#include <cctype>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

using rtl::TObject;
using rtl::TPropInfo;

/// The state of one writer pass.
struct TEachPropJsonRec {
  // Created as an array or an object to match IsArray(); value hooks and GetCustomJq write into it
  // directly, even when Proc takes the other values.
  ISuperObject Json;
  // When set, gets each key and value that EachProp would otherwise add to Json.
  TEachPropJSonProc Proc;
  void* Data = nullptr;
  bool Props = true;
  bool Events = true;
  // Lifts the Members filter in EachProp, so unlisted members are written too; nested option
  // objects receive the same setting.
  bool AllProps = false;
  // Bypasses StoreProperty, reads the live property instead of the stored value and keeps empty
  // nested objects.
  bool ForceVal = false;
  // The members still to be answered, shared with nested option objects; null means no filter.
  // Entries leave the list as they are handled.
  TIWZQResponseMemberList* Members = nullptr;
  // Listed members only raise the Processed counter: the list stays intact and plain values are
  // not built.
  bool OnlyCount = false;
};

namespace {
bool IsClassProp(const TPropInfo* p, const rtl::TClassInfo* base) {
  if (p->Kind != rtl::tkClass) return false;
  const rtl::TClassInfo* cls = p->PropClass();
  return cls && cls->InheritsFrom(base);
}

// Such properties need a look inside even when their own member is not listed, because a listed
// member may belong to the nested object.
bool IsNestedOptionProp(const TPropInfo* p) {
  return IsClassProp(p, TIWZQJSon::StaticClass()) || IsClassProp(p, TIWZQJSonList::StaticClass());
}

// False for null and for an empty array, so only an object without entries counts as empty.
bool IsEmptyObject(const ISuperObject& o) {
  return o && o->GetDataType() == stObject && o->AsObject()->count() == 0;
}
}  // namespace

// Event functions are left out while designing; GetJSonByType leaves that choice to its caller.
ISuperObject TIWZQJSon::GetJSon() { return InternalGetJSon(nullptr, true, !IsDesigning(), nullptr, false, false, nullptr, false); }

ISuperObject TIWZQJSon::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  return InternalGetJSon(nullptr, true, !IsDesigning(), nullptr, AAllProps, AForceVal, AMembers, AOnlyCount);
}

ISuperObject TIWZQJSon::GetJSonByType(bool AProps, bool AEvents) {
  return InternalGetJSon(nullptr, AProps, AEvents, nullptr, false, false, nullptr, false);
}

ISuperObject TIWZQJSon::InternalGetJSon(const TEachPropJSonProc& AProc, bool AProps, bool AEvents, void* AData,
                                        bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                        bool AOnlyCount) {
  TEachPropJsonRec rec;
  rec.Json = ISuperObject(new TSuperObject(IsArray() ? stArray : stObject));
  rec.Proc = AProc;
  rec.Data = AData;
  rec.Props = AProps;
  rec.Events = AEvents;
  rec.AllProps = AAllProps;
  rec.ForceVal = AForceVal;
  rec.Members = AMembers;
  rec.OnlyCount = AOnlyCount;
  for (const TPropInfo* p : GetPropList()) EachProp(p, rec);
  return rec.Json;
}

// Marks a listed member as handled. In count mode the entry stays, so the writing pass that
// follows can still find it; otherwise it is removed and a second call for the same member counts
// nothing.
void TIWZQJSon::ConsumeMember(TZQJSonMember* AMember, TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  if (!AMembers || !AMember || !AMembers->GetItemByMember(AMember)) return;
  AMembers->SetProcessed(AMembers->GetProcessed() + 1);
  if (!AOnlyCount) AMembers->Remove(AMember);
}

void TIWZQJSon::EachProp(const TPropInfo* APropInfo, TEachPropJsonRec& ARec) {
  // Only properties of a TIWZQFunc class are events; nested option objects and lists go with the
  // plain properties.
  bool isEvent = IsClassProp(APropInfo, TIWZQFunc::StaticClass());
  if (isEvent ? !ARec.Events : !ARec.Props) return;
  TZQJSonMember* member = GetMemberByPropInfo(APropInfo);
  // A property without a member descriptor passes this filter, and so does a nested one, whose own
  // object then filters its members.
  if (ARec.Members && !ARec.AllProps && member && !ARec.Members->GetItemByMember(member) &&
      !IsNestedOptionProp(APropInfo))
    return;
  // The order matters: owner-written, server-only and alias properties stop here before a hook can
  // write them, and GetCustomJq gets its turn only when the value hook is absent or answers false.
  if ((member && member->GetOwnerWritten()) || APropInfo->HasAttribute(zqpaServerOnly) ||
      APropInfo->HasAttribute(zqpaAlias) || (member && member->ValueHook && member->ValueHook(this, ARec.Json)) ||
      GetCustomJq(APropInfo->Name, ARec.Json)) {
    // Handled although this pass added no value itself; otherwise the member would stay in the
    // list as unanswered.
    ConsumeMember(member, ARec.Members, ARec.OnlyCount);
    return;
  }
  if (member && !member->GetGenerateJSon()) return;
  TIWZQJSonInstItem* item = member && FInstList ? FInstList->GetItemByMember(member) : nullptr;
  // Array elements have no name, only a position. If the second of three values were left out as a
  // default, the third would move from index 2 to index 1.
  bool forced = ARec.ForceVal || IsArray();
  ISuperObject value = GetPropJSonObj(APropInfo, member, item, ARec.AllProps, forced, ARec.Members, ARec.OnlyCount);
  if (!value) return;
  std::string key = IsArray() ? std::string() : member ? member->GetName() : rtl::LowerCase(APropInfo->Name);
  if (ARec.Proc)
    ARec.Proc(key, value, ARec.Data);
  else if (IsArray())
    ARec.Json->AsArray()->Add(value);
  else
    ARec.Json->AsObject()->PutO(key, value);
}

ISuperObject TIWZQJSon::GetPropJSonObj(const TPropInfo* APropInfo, TZQJSonMember* AMember, TIWZQJSonInstItem* AItem,
                                       bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                       bool AOnlyCount) {
  if (!APropInfo || !APropInfo->PropType()) return {};
  // A value that need not be stored still consumes its member: the request is answered, with
  // nothing to write.
  if (!AForceVal && !StoreProperty(APropInfo)) {
    ConsumeMember(AMember, AMembers, AOnlyCount);
    return {};
  }
  ISuperObject result;
  const rtl::TTypeInfo* type = APropInfo->PropType();
  // Direct means converting the live property value here; otherwise the value comes from Stored,
  // which needs a member.
  bool direct = AForceVal || !AMember;
  auto stored = [&]() { return AMember ? Stored(AMember) : ISuperObject(); };
  // Class properties are visited even when counting, since listed members may sit inside their
  // objects.
  if (AOnlyCount && APropInfo->Kind != rtl::tkClass) {
    // counting only
  } else {
    switch (APropInfo->Kind) {
      case rtl::tkInteger:
      case rtl::tkInt64:
        result = direct ? ISuperObject(new TSuperObject(rtl::GetInt64Prop(this, *APropInfo))) : stored();
        break;
      case rtl::tkEnumeration:
        // Booleans are enumerations to the type information, so they are tested before the text
        // lookups and become true or false rather than a name.
        if (AMember && !AForceVal)
          result = stored();
        else if (type == rtl::TypeInfoBoolean())
          result = ISuperObject(new TSuperObject(rtl::GetOrdProp(this, *APropInfo) != 0));
        else if (AMember)
          result = ISuperObject(new TSuperObject(GetEnumAsString(AMember->GetPosition())));
        else {
          // Without a member there is no string table, so the class must supply the text; an empty
          // answer raises instead of writing a blank value.
          std::string s = ConvertEnumToString(APropInfo->Name);
          if (s.empty())
            throw EIWZQJQuery(rtl::Format("EnumConversion undefined in \"%s.ConvertEnumToString\" for property \"%s\"!",
                                          {ClassName(), APropInfo->Name}));
          result = ISuperObject(new TSuperObject(s));
        }
        break;
      case rtl::tkFloat:
        result = direct ? ISuperObject(new TSuperObject(rtl::GetFloatProp(this, *APropInfo))) : stored();
        break;
      case rtl::tkString:
      case rtl::tkLString:
      case rtl::tkWString:
      case rtl::tkUString:
        if (!direct)
          result = stored();
        else if (ISuperObject held; rtl::CachedCast<TZQJSonJSonMember>(AMember) &&
                                    (held = SO(rtl::GetStrProp(this, *APropInfo))))
          result = held;  // a JSON member's value is the JSON it holds, not its text
        else
          result = ISuperObject(new TSuperObject(rtl::GetStrProp(this, *APropInfo)));
        break;
      case rtl::tkSet:
        if (AMember && !AForceVal) {
          result = stored();
        } else if (AMember) {
          auto* sm = rtl::As<TZQJSonEnumSetMember>(AMember);
          // 32 bytes hold 256 elements, the largest default set a set member may be registered
          // with.
          rtl::Byte buf[32] = {};
          GetEnumSetValue(AMember->GetPosition(), buf);
          result = ISuperObject(new TSuperObject(stArray));
          // Element k is bit k % 8 of byte k / 8, so element 10 is bit 2 of byte 1. The loop ends
          // at the shorter of the string table and the set: with Size 1, at most 8 elements are
          // written.
          for (std::size_t k = 0; k < sm->StrArr.size() && k < static_cast<std::size_t>(sm->Size) * 8; ++k)
            if ((buf[k / 8] >> (k % 8)) & 1) result->AsArray()->Add(ISuperObject(new TSuperObject(sm->StrArr[k])));
        } else {
          std::vector<std::string> texts;
          if (!ConvertSetToString(APropInfo->Name, texts))
            throw EIWZQJQuery(rtl::Format("SetConversion undefined in \"%s.ConvertSetToString\" for property \"%s\"!",
                                          {ClassName(), APropInfo->Name}));
          result = ISuperObject(new TSuperObject(stArray));
          for (const auto& t : texts) result->AsArray()->Add(SO(t));
        }
        break;
      case rtl::tkClass: {
        TObject* obj = nullptr;
        // Reading the entry does not create the sub-object, so one that was never used stays null
        // and writes nothing.
        if (AItem) {
          if (auto* oi = dynamic_cast<TIWZQJSonInstObjItem*>(AItem)) obj = oi->GetObj();
        } else {
          obj = rtl::GetObjectProp(this, *APropInfo);
        }
        // Leaves before ConsumeMember, so a listed member without an object stays in the list.
        if (!obj) return {};
        if (auto* j = dynamic_cast<IIWZQJSon*>(obj)) {
          // The nested object works on the same list and consumes its own members from it, which
          // is how a caller learns that something inside matched.
          result = j->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
          // A nested object with nothing to say is dropped, so the parent gets no empty entry
          // unless values are forced.
          if (!AForceVal && IsEmptyObject(result)) result = {};
        }
        break;
      }
      case rtl::tkMethod:
        break;
      case rtl::tkVariant:
        result = direct ? SO(rtl::GetVariantProp(this, *APropInfo)) : stored();
        break;
      default:
        throw EIWZQJQuery(rtl::Format("PropKind \"%s\" not supported in \"%s.GetJq\" for property \"%s\"!",
                                      {TypeKindName(APropInfo->Kind), ClassName(), APropInfo->Name}));
    }
  }
  ConsumeMember(AMember, AMembers, AOnlyCount);
  return result;
}

// Tries the sources in a fixed order: owner-written members give nothing, then the value hook or
// GetCustomJq, then AValue, and last the property itself. AName returns the name to write the
// value under and stays empty when there is none.
ISuperObject TIWZQJSon::GetMemberPropJSon(TZQJSonMember* AMember, TIWZQJSonInstItem* AItem, const ISuperObject& AValue,
                                          std::string& AName, bool AAllProps, bool AForceVal,
                                          TIWZQResponseMemberList* AMembers, bool AOnlyCount) {
  AName.clear();
  const TPropInfo* prop = GetPropInfoByMember(AMember);
  if (AMember->GetOwnerWritten()) {
    ConsumeMember(AMember, AMembers, AOnlyCount);
    return {};
  }
  ISuperObject result = AOnlyCount ? ISuperObject() : ISuperObject(new TSuperObject(stObject));
  if ((AMember->ValueHook && AMember->ValueHook(this, result)) || (prop && GetCustomJq(prop->Name, result))) {
    if (!AOnlyCount) {
      if (IsEmptyObject(result)) {
        result = {};
      } else {
        // Hook output is unwrapped to its first entry: {"x":1} gives the name x and the value 1.
        // The name is copied first, because assigning result may release the object that holds the
        // entry.
        auto it = result->AsObject()->begin();
        AName = it->Name;
        result = it->Ptr;
      }
    }
    ConsumeMember(AMember, AMembers, AOnlyCount);
    return result;
  }
  if (AValue) {
    AName = AMember->GetName();
    return AValue;
  }
  if (AMember->GetGenerateJSon()) {
    result = GetPropJSonObj(prop, AMember, AItem, AAllProps, AForceVal, AMembers, AOnlyCount);
    if (!AOnlyCount && result) AName = IsArray() ? std::string() : AMember->GetName();
  }
  return result;
}

// Answers come in property order, not in the order of the list. Handled members are removed from
// AMembers, so what is left afterwards was not answered here.
TIWZQMemberResponseTab TIWZQJSon::GetMembersJSon(TIWZQResponseMemberList* AMembers, bool AAllProps, bool AForceVal) {
  TIWZQMemberResponseTab tab;
  if (!AMembers || AMembers->GetCount() == 0) return tab;
  for (const TPropInfo* p : GetPropList()) {
    TZQJSonMember* m = GetMemberByPropInfo(p);
    if (!m) continue;
    TIWZQJSonInstItem* item = FInstList ? FInstList->GetItemByMember(m) : nullptr;
    std::string name;
    if (AMembers->GetItemByMember(m)) {
      ISuperObject v = GetMemberPropJSon(m, item, {}, name, AAllProps, AForceVal, AMembers, false);
      if (v) tab.push_back({name, v});
    } else if (IsNestedOptionProp(p)) {
      // A first pass only counts, with the counter reset, to learn whether the nested object holds
      // a listed member. With one match Processed becomes 1, the counter is reset and the second
      // pass writes the value and removes the entry; with none the property is skipped.
      AMembers->SetProcessed(0);
      GetMemberPropJSon(m, item, {}, name, AAllProps, AForceVal, AMembers, true);
      if (AMembers->GetProcessed() == 0) continue;
      AMembers->SetProcessed(0);
      ISuperObject v = GetMemberPropJSon(m, item, {}, name, AAllProps, AForceVal, AMembers, false);
      if (AMembers->GetProcessed() == 0) continue;
      if (v) tab.push_back({name, v});
    }
    // Once the list is empty, no later property can match.
    if (AMembers->GetCount() == 0) break;
  }
  return tab;
}

ISuperObject TIWZQJSon::GetMemberJSon(TZQJSonMember* AMember, const ISuperObject& AValue, bool AAllProps,
                                      bool AForceVal, std::string& AName) {
  AName.clear();
  if (!AMember) return {};
  // A member of another class's list is searched for only inside nested option objects, never
  // compared with this object's own members.
  bool own = AMember->GetJSonClass() == ClassType();
  for (const TPropInfo* p : GetPropList()) {
    TZQJSonMember* m = GetMemberByPropInfo(p);
    if (!m) continue;
    TIWZQJSonInstItem* item = FInstList ? FInstList->GetItemByMember(m) : nullptr;
    if (own) {
      if (m == AMember) return GetMemberPropJSon(m, item, AValue, AName, AAllProps, AForceVal, nullptr, false);
      continue;
    }
    if (!IsNestedOptionProp(p)) continue;
    // A one-entry list lets the nested objects use their usual filter to find the member. The
    // first nested property that counts a match gives the answer, and AValue plays no part on this
    // path.
    TIWZQResponseMemberList temp(nullptr);
    temp.Add(AMember);
    std::string name;
    GetMemberPropJSon(m, item, {}, name, AAllProps, AForceVal, &temp, true);
    if (temp.GetProcessed() == 0) continue;
    temp.SetProcessed(0);
    ISuperObject v = GetMemberPropJSon(m, item, {}, name, AAllProps, AForceVal, &temp, false);
    // This is the name for the nested property's value, which contains the requested member, not
    // the name of that member.
    AName = name;
    return v;
  }
  return {};
}

void TIWZQJSon::AddHTML5(iw::TIWHTMLTag* ATag) {
  if (!ATag) return;
  ISuperObject json = GetJSon();
  if (!json || !json->AsObject()) return;
  for (const auto& entry : *json->AsObject()) {
    const std::string& n = entry.Name;
    std::string attr = "data-";
    for (std::size_t i = 0; i < n.size(); ++i) {
      char ch = n[i];
      // Turns camel case into dashes: minValue becomes data-min-value. A capital in last place is
      // copied as it is.
      if (ch >= 'A' && ch <= 'Z' && i + 1 < n.size()) {
        attr += '-';
        attr += static_cast<char>(ch - 'A' + 'a');
      } else {
        attr += ch;
      }
    }
    const ISuperObject& v = entry.Ptr;
    if (!v) continue;
    std::string value;
    switch (v->GetDataType()) {
      case stBoolean:
      case stDouble:
      case stCurrency:
      case stInt:
      case stObject:
        value = v->AsJSon(false, true, true);
        break;
      case stString:
        // The text itself: the tag escapes it for the attribute, and the
        // browser hands the page the text as typed.
        value = v->AsString();
        break;
      // Other kinds, arrays among them, get no attribute.
      default:
        continue;
    }
    ATag->AddStringParam(attr, value);
  }
}

}  // namespace zq

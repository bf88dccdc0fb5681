/*
 * Turns the rows of an option table into two parallel structures: members in an option object's
 * member list, and indexed properties in its class's type information. The two sides meet only
 * through the position number, which is the member's place in the list and the property's Index,
 * so property accessors pass it to the TIWZQJSon value methods. Publishing also records the class
 * in a locked, process-wide set. The final check reads that set to choose between a loose
 * comparison and a full one, and needs both sides complete by then. Disagreements found along the
 * way are raised as EIWZQJQuery.
 */
#include "core/framework/options/IWZQJQOptionTable.h"

#include <mutex>
#include <set>

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"

namespace zq {

using rtl::TObject;
using rtl::TPropInfo;
using rtl::Variant;

namespace {

// The cast is unchecked: it holds because these accessors are put on option classes, whose
// instances derive from TIWZQJSon.
TIWZQJSon* Opt(TObject* o) { return static_cast<TIWZQJSon*>(o); }

// A function-local static is built on first use, so marking a class works whichever source file's
// registration runs first.
std::mutex& TableClassLock() {
  static std::mutex m;
  return m;
}
// The reference escapes without a lock, so callers must hold TableClassLock() for as long as they
// use it.
std::set<const rtl::TClassInfo*>& TableClasses() {
  static std::set<const rtl::TClassInfo*> s;
  return s;
}

std::string KindName(TZQJSonMemberType AKind) { return rtl::GetEnumName(rtl::TypeInfoOf<TZQJSonMemberType>(), AKind); }

// Raises with a text of the form `Class.Prop: what`. Being noreturn, it lets callers go on without
// a fallback value after a failed test.
[[noreturn]] void Fail(const rtl::TClassInfo* AClass, std::string_view AProp, const std::string& AWhat) {
  throw EIWZQJQuery(AClass->Name + "." + std::string(AProp) + ": " + AWhat);
}

/// The object a published object property hands over, checked against the
/// property's class.
TObject* CheckedObject(const Variant& v, const rtl::TClassInfo* AClass) {
  // An empty or null variant becomes a null pointer, not an error, so the object setters below
  // pass null on to the option object.
  if (v.IsEmpty() || v.IsNull()) return nullptr;
  if (v.VarType() != rtl::varObject) rtl::detail::RaiseConvert("object", v);
  TObject* o = v.RawObject();
  // Null objects and a null AClass both skip the class test; otherwise a descendant of AClass is
  // accepted as well.
  if (o && AClass && !o->InheritsFrom(AClass)) rtl::detail::RaiseWrongClass(o, AClass);
  return o;
}

// Compares families of types, not exact ones: a double member passes against a currency property,
// and string, colour and JSON members are interchangeable here, because each group shares its
// property kinds.
bool KindsAgree(TZQJSonMemberType AMember, const TPropInfo& AProp) {
  switch (AMember) {
    case mtBoolean:
      // Booleans are enumerations in the type information, so the kind alone can't tell them from
      // mtEnum; the type pointer decides in both cases.
      return AProp.Kind == rtl::tkEnumeration && AProp.PropType() == rtl::TypeInfoBoolean();
    case mtEnum:
      return AProp.Kind == rtl::tkEnumeration && AProp.PropType() != rtl::TypeInfoBoolean();
    case mtInteger:
      return AProp.Kind == rtl::tkInteger || AProp.Kind == rtl::tkInt64;
    case mtDouble:
    case mtCurrency:
      return AProp.Kind == rtl::tkFloat;
    case mtString:
    case mtColor:
    case mtJSon:
      return AProp.Kind == rtl::tkUString || AProp.Kind == rtl::tkString || AProp.Kind == rtl::tkLString ||
             AProp.Kind == rtl::tkWString;
    case mtVariant:
      return AProp.Kind == rtl::tkVariant;
    case mtEnumSet:
      return AProp.Kind == rtl::tkSet;
    case mtJSonObj:
    case mtJSonObjList:
    case mtJSonSimpleArray:
    case mtJSonDynObjList:
    case mtJSonFunc:
      return AProp.Kind == rtl::tkClass;
    default:
      // A member kind missing from this switch agrees with nothing, so a new kind has to be added
      // here before an indexed property of it passes the check.
      return false;
  }
}

}  // namespace

void ZQMarkTableClass(rtl::TClassInfo* AClass) {
  std::lock_guard<std::mutex> lock(TableClassLock());
  TableClasses().insert(AClass);
}

// Looks up exactly this class. An unmarked descendant of a table class answers false, which is why
// ZQCheckOptionClass walks up the parents itself.
bool ZQIsTableClass(const rtl::TClassInfo* AClass) {
  std::lock_guard<std::mutex> lock(TableClassLock());
  return TableClasses().count(AClass) != 0;
}

void ZQAddTableMember(TIWZQJSon* AObj, const TZQMemberEntry& E, const TZQMemberDef& D) {
  const bool u = D.UnchangeableFlag, g = D.GenerateJSon;
  const std::string name = E.JsonName;
  TZQJSonMember* m = nullptr;
  // The count before adding is the position the new member will get. If a child table's enum
  // starts at 5 but the inherited AddMembers registered 6 members, its first row arrives with
  // Position 5 against a count of 6 and raises, before accessors could reach the wrong member.
  const int before = AObj->BuildingMemberCount();
  if (E.Position != before)
    Fail(AObj->ClassType(), E.PropName,
         "member \"" + name + "\" registers at position " + std::to_string(before) + ", its table says " +
             std::to_string(E.Position));
  try {
    switch (E.Kind) {
      case mtBoolean: m = AObj->AddBooleanMember(name, D.Int != 0, u, g); break;
      case mtInteger: m = AObj->AddIntegerMember(name, static_cast<std::int32_t>(D.Int), u, g); break;
      case mtDouble:
        // `ZQDef(5)` on a Double row stores Int = 5 and leaves Dbl at 0, so the default must be
        // taken from Int when the definition was written as an integer. Currency rows need the
        // same choice.
        m = AObj->AddDoubleMember(name, D.DefaultKind == TZQMemberDef::dkInt ? static_cast<double>(D.Int) : D.Dbl, u, g);
        break;
      case mtCurrency:
        m = AObj->AddCurrencyMember(
            name, rtl::Currency::FromDouble(D.DefaultKind == TZQMemberDef::dkInt ? static_cast<double>(D.Int) : D.Dbl), u,
            g);
        break;
      case mtString: m = AObj->AddStringMember(name, D.Text, u, g); break;
      case mtColor: m = AObj->AddColorMember(name, D.Text, u, g); break;
      case mtJSon: m = AObj->AddJSonMember(name, D.Text, u, g); break;
      case mtVariant: m = AObj->AddVariantMember(name, D.Var, u, g); break;
      // The default ordinal is narrowed to a byte, so it must lie between 0 and 255.
      case mtEnum: m = AObj->AddEnumMember(name, D.NameList, static_cast<rtl::Byte>(D.Int), u, g); break;
      case mtEnumSet: {
        rtl::Byte buf[32] = {};
        // Spreads the default's bit mask over the set's bytes, lowest bit first. With ordinals 0
        // and 9 set, Int is 0x201: bit 0 gives buf[0] = 1, and bit 9 gives buf[9 / 8] = 1 << (9 %
        // 8), so buf[1] = 2. Only ordinals up to 63 can be in a default.
        for (int b = 0; b < 64; ++b)
          if ((static_cast<std::uint64_t>(D.Int) >> b) & 1u) buf[b / 8] = static_cast<rtl::Byte>(buf[b / 8] | (1u << (b % 8)));
        // The byte count comes from the set's type information; four bytes are assumed when there
        // is none.
        const int size = E.TypeFn && E.TypeFn() ? E.TypeFn()->SetSize : 4;
        m = AObj->AddEnumSetMember(name, D.NameList, buf, static_cast<rtl::Word>(size), u, g);
        break;
      }
      case mtJSonObj: m = AObj->AddObjMember(name, E.ClassFn(), u, g, D.DynamicFlag); break;
      case mtJSonObjList: m = AObj->AddObjListMember(name, E.ClassFn(), u, g, D.DynamicFlag); break;
      case mtJSonSimpleArray: m = AObj->AddSimpleArrayMember(name, D.QuotedFlag, u, g); break;
      case mtJSonDynObjList: m = AObj->AddDynObjListMember(name, u, g); break;
      case mtJSonFunc: {
        const rtl::TClassInfo* cls = E.ClassFn();
        // A row typed with the base function class passes null; only a different class is handed
        // over explicitly.
        if (cls == TIWZQJSonFunc::StaticClass()) cls = nullptr;
        m = AObj->AddFuncMember(name, D.FuncArgs, "", D.HasFixedScript, cls, u, g);
        break;
      }
      default: Fail(AObj->ClassType(), E.PropName, "member \"" + name + "\" has no kind");
    }
  } catch (const rtl::EStringListError&) {
    // The string list's own error wouldn't say which option class is at fault, so it is translated
    // into one naming the class, the property and the JSON name.
    Fail(AObj->ClassType(), E.PropName, "member name \"" + name + "\" is used twice");
  }
  // The add methods take no arguments for these settings, so they are put on the new member
  // afterwards. The unpublished flag is what later excuses a Hidden row in ZQCheckOptionClass.
  if (D.OwnerWritten) m->SetFlag(mfOwnerWritten, true);
  if (E.Hidden) m->SetFlag(mfUnpublished, true);
  m->FixedScriptHook = D.FixedHook;
  m->ValueHook = D.ValueHook;
}

void ZQBindRowHook(TIWZQJSon* AObj, int APosition, TZQJSonMember::TFixedScriptHook AHook) {
  TZQJSonMember* m = AObj->GetClassData()->GetMember(APosition);
  // Only function members carry the fixed-script mark; for a member of another kind the hook alone
  // is set. The position isn't checked here, so it must name a member that already exists.
  if (auto* f = dynamic_cast<TZQJSonFuncMember*>(m)) f->SetHasFixedScript(true);
  m->FixedScriptHook = AHook;
}

void ZQBindRowHook(TIWZQJSon* AObj, int APosition, TZQJSonMember::TValueHook AHook) {
  // Replaces whatever value hook the row had; the earlier one is not chained.
  AObj->GetClassData()->GetMember(APosition)->ValueHook = AHook;
}

// Builds the property from the entry's position, type and kind, and never reads JsonName, which
// the publishing macros leave null. The returned pointer matters to Setter rows: their macro
// overwrites the Setter installed here with a call to the class's own method, while getter and
// stored test stay.
TPropInfo* ZQPublishTableMember(rtl::TClassInfo* AClass, const TZQMemberEntry& E) {
  if (!E.Published) return nullptr;
  // Only the class's own properties are searched, ignoring case, so a descendant may publish an
  // inherited name again.
  for (const auto& own : AClass->OwnProps)
    if (rtl::SameText(own->Name, E.PropName)) Fail(AClass, E.PropName, "the property is published twice");
  TPropInfo* p = rtl::detail::AddProp(AClass, E.PropName);
  // Accessors receive the position as `i`, so they need not capture it and one set of lambdas per
  // kind serves all rows.
  p->Index = E.Position;
  p->TypeFn = E.TypeFn;
  // Whether a value counts as stored is answered at run time by the StoredFn of each kind.
  p->StoredKind = rtl::TStoredKind::Function;
  switch (E.Kind) {
    case mtBoolean:
      p->Kind = rtl::tkEnumeration;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetBooleanValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetBooleanValue(i, rtl::detail::VariantToBool(v)); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsBooleanStored(i); };
      break;
    case mtInteger:
      p->Kind = rtl::tkInteger;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<int>(Opt(o)->GetIntegerValue(i))); };
      p->Setter = [](TObject* o, int i, const Variant& v) {
        // No enumeration type is passed, as a plain integer has none; the result is then narrowed
        // to 32 bits.
        Opt(o)->SetIntegerValue(i, static_cast<std::int32_t>(rtl::detail::VariantToOrd(v, nullptr)));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsIntegerStored(i); };
      break;
    case mtDouble:
      p->Kind = rtl::tkFloat;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetDoubleValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetDoubleValue(i, v.AsDouble()); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsDoubleStored(i); };
      break;
    case mtCurrency:
      p->Kind = rtl::tkFloat;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetCurrencyValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetCurrencyValue(i, v.AsCurrency()); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsCurrencyStored(i); };
      break;
    case mtString:
      p->Kind = rtl::tkUString;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetStringValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetStringValue(i, rtl::detail::VariantToText(v)); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsStringStored(i); };
      break;
    case mtColor:
      // Colours and JSON texts have the same property kind as strings; the named type behind
      // TypeFn is what sets them apart.
      p->Kind = rtl::tkUString;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetColorValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetColorValue(i, rtl::detail::VariantToText(v)); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsColorStored(i); };
      break;
    case mtJSon:
      p->Kind = rtl::tkUString;
      p->Getter = [](TObject* o, int i) { return Variant(Opt(o)->GetJSonValue(i)); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetJSonValue(i, rtl::detail::VariantToText(v)); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsJSonStored(i); };
      break;
    case mtVariant:
      p->Kind = rtl::tkVariant;
      p->Getter = [](TObject* o, int i) { return Opt(o)->GetVariantValue(i); };
      p->Setter = [](TObject* o, int i, const Variant& v) { Opt(o)->SetVariantValue(i, v); };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsVariantStored(i); };
      break;
    case mtEnum: {
      p->Kind = rtl::tkEnumeration;
      // Captures a copy of the function pointer, since E is a temporary of the publishing macro
      // and is gone when the accessor runs. The type is looked up only on access.
      const auto type = E.TypeFn;
      p->Getter = [type](TObject* o, int i) { return Variant::FromEnum(type(), Opt(o)->GetEnumerValue(i)); };
      p->Setter = [type](TObject* o, int i, const Variant& v) {
        Opt(o)->SetEnumerValue(i, static_cast<rtl::Byte>(rtl::detail::VariantToOrd(v, type())));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsEnumerStored(i); };
      break;
    }
    case mtEnumSet: {
      p->Kind = rtl::tkSet;
      const auto type = E.TypeFn;
      p->Getter = [type](TObject* o, int i) {
        rtl::TSetBytes bytes;
        // The size is set from the type, because GetEnumSetValue is given only the raw byte
        // buffer.
        bytes.Size = type()->SetSize;
        Opt(o)->GetEnumSetValue(i, bytes.Bytes.data());
        return Variant::FromSet(type(), bytes);
      };
      p->Setter = [type](TObject* o, int i, const Variant& v) {
        rtl::TSetBytes bytes = rtl::detail::VariantToSet(v, type());
        Opt(o)->SetEnumSetValue(i, bytes.Bytes.data());
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsEnumSetStored(i); };
      break;
    }
    case mtJSonObj: {
      p->Kind = rtl::tkClass;
      // The class function is called at assignment, not at registration, so publishing doesn't
      // need the member's class yet.
      const auto cls = E.ClassFn;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<TObject*>(Opt(o)->GetObjValue(i))); };
      p->Setter = [cls](TObject* o, int i, const Variant& v) {
        // CheckedObject raises on a wrong class before the cast is reached; a null passes through
        // both and is handed to SetObjValue.
        Opt(o)->SetObjValue(i, dynamic_cast<TIWZQJSon*>(CheckedObject(v, cls())));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsObjStored(i); };
      break;
    }
    case mtJSonObjList: {
      p->Kind = rtl::tkClass;
      const auto cls = E.ClassFn;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<TObject*>(Opt(o)->GetObjListValue(i))); };
      p->Setter = [cls](TObject* o, int i, const Variant& v) {
        Opt(o)->SetObjListValue(i, dynamic_cast<TIWZQJSonList*>(CheckedObject(v, cls())));
      };
      // Object lists, simple arrays and dynamic lists share the stored test of plain objects.
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsObjStored(i); };
      break;
    }
    case mtJSonFunc: {
      p->Kind = rtl::tkClass;
      const auto cls = E.ClassFn;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<TObject*>(Opt(o)->GetFuncValue(i))); };
      p->Setter = [cls](TObject* o, int i, const Variant& v) {
        Opt(o)->SetFuncValue(i, dynamic_cast<TIWZQJSonFunc*>(CheckedObject(v, cls())));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsFuncStored(i); };
      break;
    }
    case mtJSonSimpleArray:
      p->Kind = rtl::tkClass;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<TObject*>(Opt(o)->GetSimpleArrayValue(i))); };
      p->Setter = [](TObject* o, int i, const Variant& v) {
        // The class is fixed for this kind, so it is named directly instead of being taken from
        // the entry, as for dynamic lists below.
        Opt(o)->SetSimpleArrayValue(
            i, dynamic_cast<TIWZQJSonSimpleArray*>(CheckedObject(v, TIWZQJSonSimpleArray::StaticClass())));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsObjStored(i); };
      break;
    case mtJSonDynObjList:
      p->Kind = rtl::tkClass;
      p->Getter = [](TObject* o, int i) { return Variant(static_cast<TObject*>(Opt(o)->GetDynObjListValue(i))); };
      p->Setter = [](TObject* o, int i, const Variant& v) {
        Opt(o)->SetDynObjListValue(
            i, dynamic_cast<TIWZQJSonDynObjList*>(CheckedObject(v, TIWZQJSonDynObjList::StaticClass())));
      };
      p->StoredFn = [](TObject* o, int i) { return Opt(o)->IsObjStored(i); };
      break;
    default:
      Fail(AClass, E.PropName, "the member has no kind");
  }
  return p;
}

// Runs in two passes: from properties to members, noting which position each one covers, then from
// members to properties to find those left uncovered. The second pass, like the range and
// duplicate tests, applies to table classes only; the kind test applies to the others too.
void ZQCheckOptionClass(const rtl::TClassInfo* AClass, const TZQJSonMemberList* AMembers) {
  const int count = AMembers->GetCount();
  bool table = false;
  // One marked ancestor is enough, so a class that derives from a table class is held to the full
  // check without a table of its own.
  for (const rtl::TClassInfo* c = AClass; c && !table; c = c->Parent) table = ZQIsTableClass(c);
  std::vector<const TPropInfo*> byPos(static_cast<std::size_t>(count), nullptr);
  for (const TPropInfo* p : rtl::GetPropList(AClass)) {
    // Properties without an index, or with a negative one, don't refer to a member and are passed
    // over.
    if (!p->HasIndex() || p->Index < 0) continue;
    // Outside table classes an index past the end is tolerated and skipped, which also keeps the
    // GetItem and byPos accesses below in range.
    if (p->Index >= count) {
      if (table)
        Fail(AClass, p->Name,
             "the property names member " + std::to_string(p->Index) + ", the class has " + std::to_string(count));
      continue;
    }
    TZQJSonMember* m = AMembers->GetItem(p->Index);
    if (!KindsAgree(m->MType(), *p))
      Fail(AClass, p->Name,
           "the property is " + TypeKindName(p->Kind) + " but member \"" + m->GetName() + "\" is " +
               KindName(m->MType()));
    // In a table class, two properties on one position raise; elsewhere the later one simply takes
    // the slot.
    if (table && byPos[static_cast<std::size_t>(p->Index)])
      Fail(AClass, p->Name,
           "member \"" + m->GetName() + "\" is also published as " + byPos[static_cast<std::size_t>(p->Index)]->Name);
    byPos[static_cast<std::size_t>(p->Index)] = p;
  }
  if (!table) return;
  // With three members and properties at positions 0 and 2, member 1 raises here unless it is
  // flagged unpublished. This is also where a Custom row shows up whose class forgot to publish it
  // by hand. The message carries the JSON name, as there is no property to name.
  for (int i = 0; i < count; ++i)
    if (!byPos[static_cast<std::size_t>(i)] && !AMembers->GetItem(i)->GetFlag(mfUnpublished))
      Fail(AClass, AMembers->GetItem(i)->GetName(), "the member has no published property");
}

}  // namespace zq

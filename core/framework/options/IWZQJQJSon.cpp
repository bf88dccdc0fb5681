/*
 * Keeps the values of an option object in a bag of JSON values keyed by member name, beside a
 * table of member descriptors shared by its class. AddMembers fills that table, and a member's
 * position in it is the index that accessors and published properties use. Scalar getters fall
 * back to the descriptor's default, and scalar setters end in StoreOrDelete, which updates the bag
 * and tells the container. Object-valued members live in a separate instance list and are created
 * on first access. Constructors disable the container's Ajax response, and AfterConstruction must
 * run to attach the table and enable it again.
 */
#include "core/framework/options/IWZQJQJSon.h"

#include <cmath>
#include <cstring>

#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

using rtl::TClassInfo;
using rtl::TObject;
using rtl::TPropInfo;
using rtl::Variant;

RTL_DEFINE_CLASS(TIWZQJSon, "IWZQJQJSon") {
  // A placeholder event property: it lets designers offer event handlers on
  // every option object; it reads unassigned, ignores writes, is never stored.
  c.Prop("_Events_", [](TIWZQJSon*) { return TIWZQEvent(); }, [](TIWZQJSon*, TIWZQEvent) {}).Stored(false);
}

namespace {
// The search includes AStart itself and then climbs the owner chain. A null start, or a chain
// without a container, gives null, so callers have to test the result.
IIWZQJSContainer* FindContainer(rtl::TPersistent* AStart) {
  for (rtl::TPersistent* o = AStart; o; o = o->GetOwner())
    if (auto* c = rtl::CachedCast<IIWZQJSContainer>(o)) return c;
  return nullptr;
}

// The variant types are compared before the values, so an integer 1 and a double 1.0 count as
// different. A comparison that throws also counts as different, which makes the setters store the
// value instead of failing.
bool SameVariant(const Variant& a, const Variant& b) {
  if (a.VarType() != b.VarType()) return false;
  try {
    return a == b;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The table is indexed by the ordinal of the kind, so its order has to follow rtl::TTypeKind. An
// ordinal outside the table yields "tkUnknown", which lets error messages be built for any value.
std::string TypeKindName(rtl::TTypeKind AKind) {
  static const char* const names[] = {"tkUnknown", "tkInteger", "tkChar", "tkEnumeration", "tkFloat", "tkString",
                                      "tkSet", "tkClass", "tkMethod", "tkWChar", "tkLString", "tkWString",
                                      "tkVariant", "tkArray", "tkRecord", "tkInterface", "tkInt64", "tkDynArray",
                                      "tkUString", "tkClassRef", "tkPointer", "tkProcedure"};
  int k = static_cast<int>(AKind);
  return k >= 0 && k < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[k] : "tkUnknown";
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TIWZQJSon::TIWZQJSon(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection), FValues(new TSuperObject(stObject)) {
  // Nothing set while the object is built (subclass constructors included)
  // may queue a browser-side setter.
  FDisabledContainer = GetZQJSContainer();
  // The container is remembered in FDisabledContainer so that the matching enable goes to this
  // same container, even if the owner chain looks different by then.
  if (FDisabledContainer) FDisabledContainer->DisableAjaxResponse();
}

// Builds an object that stands alone under an owner instead of in a collection. FOwner is set in
// the initializer list because GetZQJSContainer in the body already climbs from it.
TIWZQJSon::TIWZQJSon(rtl::TPersistent* AOwner, const std::string& APropName)
    : rtl::TCollectionItem(nullptr), FOwner(AOwner), FPropName(APropName), FValues(new TSuperObject(stObject)) {
  FDisabledContainer = GetZQJSContainer();
  if (FDisabledContainer) FDisabledContainer->DisableAjaxResponse();
}

TIWZQJSon::~TIWZQJSon() {
  // A constructor that failed never reached AfterConstruction.
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  // The sub-objects go first, while FClassData is still set, and only then is the pointer to the
  // class data dropped.
  FInstList.reset();
  FClassData = nullptr;
}

void TIWZQJSon::FillClassData(TZQJSonClassData* AData) {
  FBuildingList = AData->GetMemberList();
  try {
    AddMembers();
  } catch (...) {
    // Without this reset a failed AddMembers would leave the pointer set, and a later wrapper call
    // would write into the list instead of raising.
    FBuildingList = nullptr;
    throw;
  }
  FBuildingList = nullptr;
  ZQCheckOptionClass(AData->GetJSonClass(), AData->GetMemberList());
}

int TIWZQJSon::BuildingMemberCount() const { return FBuildingList ? FBuildingList->GetCount() : 0; }

void TIWZQJSon::AfterConstruction() {
  // Now that the object is whole, attach to the class data of its real class
  // and create what the members need at once.
  FClassData = ZQJSonClassList().Attach(ClassType(), [this](TZQJSonClassData* d) { FillClassData(d); }, true);
  // Matching by position works because an ancestor's members are a prefix of the final class's. An
  // entry made for position 3 of the ancestor's table is pointed at position 3 of the final one,
  // so lookups by member find it again.
  if (FInstList) {
    // Entries made during construction may name an ancestor's descriptors.
    for (int i = 0; i < FInstList->GetCount(); ++i) {
      auto* item = static_cast<TIWZQJSonInstItem*>(FInstList->GetItem(i));
      if (item->GetMember()) item->SetMember(FClassData->GetMember(item->GetMember()->GetPosition()));
    }
  }
  // SetFuncValue with a null value copies nothing, but its call to GetFuncValue creates the
  // function object. That way a function with a fixed script exists even if no user code ever
  // touches the property.
  for (int i = 0; i < FClassData->MemberCount(); ++i) {
    TZQJSonMember* m = FClassData->GetMember(i);
    if (m->MType() == mtNone)
      throw EIWZQJQuery(rtl::Format("Unknown Member Type \"%s\" in TIWZQJSon.CreateInstance!",
                                    {rtl::GetEnumName(rtl::TypeInfoOf<TZQJSonMemberType>(), m->MType())}));
    // The member's kind names its class (a cast by type information costs
    // more than the rest of the loop on forms of many controls).
    if (m->MType() == mtJSonFunc && static_cast<TZQJSonFuncMember*>(m)->GetHasFixedScript()) SetFuncValue(i, nullptr);
  }
  // Set before the enable call, so that the destructor does not enable the container a second
  // time.
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  // Joining an option list comes last: the list queues its member for a new
  // item only once the item's own construction is over.
  rtl::TCollectionItem::AfterConstruction();
}

// Constructs the class described by AClass through its owner and property name constructor. It is
// the route SubObject takes for single nested objects.
TIWZQJSon* TIWZQJSon::CreateSingle(const TClassInfo* AClass, rtl::TPersistent* AOwner, const std::string& APropName) {
  return AClass->Construct<TIWZQJSon, rtl::TPersistent*, std::string>(AOwner, APropName);
}

TZQJSonClassData* TIWZQJSon::GetClassData() {
  // FClassData is filled in AfterConstruction only. Until then the lookup below runs on each call
  // and its result is not kept, since ClassType() still changes as the subclass constructors run.
  if (FClassData) return FClassData;
  // Still being built: the class data of the class constructed so far. Its
  // members are a prefix of the final class's, in the same positions.
  return ZQJSonClassList().Attach(ClassType(), [this](TZQJSonClassData* d) { FillClassData(d); }, false);
}

// The list is created on first request, so an object without nested objects need not carry one.
// Pure queries such as IsObjStored create it too, but leave it empty.
TIWZQJSonInstList* TIWZQJSon::GetInstList() {
  if (!FInstList) FInstList = std::make_unique<TIWZQJSonInstList>();
  return FInstList.get();
}

// ---------------------------------------------------------------------------
// Ownership and adapter
// ---------------------------------------------------------------------------

rtl::TPersistent* TIWZQJSon::GetOwner() const {
  // The collection wins over FOwner, so the owner chain of a list item leads through its list.
  if (GetCollection()) return GetCollection();
  return FOwner;
}

TIWZQJSonList* TIWZQJSon::GetList() const { return dynamic_cast<TIWZQJSonList*>(GetCollection()); }

// The search starts at the owner, so this object is not itself considered.
IIWZQJSContainer* TIWZQJSon::GetZQJSContainer() { return FindContainer(GetOwner()); }

rtl::TComponent* TIWZQJSon::GetImplComponent() {
  auto* c = GetZQJSContainer();
  return c ? c->GetImplComponent() : nullptr;
}

// An item of an option list reports the list's name. Other objects report the container's, or an
// empty string while they have no container.
std::string TIWZQJSon::GetHTMLName() {
  if (auto* l = GetList()) return l->GetHTMLName();
  auto* c = GetZQJSContainer();
  return c ? c->GetHTMLName() : std::string();
}

std::string TIWZQJSon::GetIWCLName() {
  if (auto* l = GetList()) return l->GetIWCLName();
  auto* c = GetZQJSContainer();
  return c ? c->GetIWCLName() : std::string();
}

// An object outside a collection reports -1, which cannot be mistaken for the first item's 0.
int TIWZQJSon::GetItemIndex() { return GetCollection() ? GetIndex() : -1; }

bool TIWZQJSon::IsDesigning() {
  rtl::TComponent* comp = GetImplComponent();
  return comp && comp->IsDesigning();
}

bool TIWZQJSon::JSonIdent() const { return optsupport::JavascriptDebug(); }

void TIWZQJSon::GetMemberSetterScriptParts(TIWZQResponseMemberList*, TIWZQJScript*) {}
// By default an object handles no setters. A subclass that returns true here becomes a candidate
// in GetMemberSetterHandler, both for its own members and for those of objects nested in it.
bool TIWZQJSon::SupportsSetter(TIWZQJSon*, TZQJSonMember*) { return false; }
std::string TIWZQJSon::GetFixedScript(TIWZQFunc* AFunc, bool& ABefore) {
  // The member table binds the fixed script to its row.
  auto* func = dynamic_cast<TIWZQJSonFunc*>(AFunc);
  TZQJSonMember* member = func ? func->GetMember() : nullptr;
  // Without a hook, or when AFunc is not a TIWZQJSonFunc with a member, the script is empty and
  // ABefore keeps the value the caller gave it.
  return member && member->FixedScriptHook ? member->FixedScriptHook(this, ABefore) : std::string();
}
bool TIWZQJSon::GetCustomJq(const std::string&, const ISuperObject&) { return false; }
std::string TIWZQJSon::ConvertEnumToString(const std::string&) { return {}; }
bool TIWZQJSon::ConvertSetToString(const std::string&, std::vector<std::string>& AStrings) {
  AStrings.clear();
  return false;
}

// Finds the object that can write the setter for a member: this object first, then its owners from
// the inside out. For an option nested in another option, the inner one is asked, then the outer
// one, and the first to accept wins.
TIWZQJSon* TIWZQJSon::GetMemberSetterHandler(TIWZQJSon* ASender, TZQJSonMember* AMember) {
  if (SupportsSetter(ASender, AMember)) return this;
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner()) {
    // The container test comes before the option test because the container bounds the search. An
    // option object above it belongs to another control and must not be asked.
    if (rtl::CachedCast<IIWZQJSContainer>(o)) return nullptr;
    if (auto* j = rtl::CachedCast<TIWZQJSon>(o); j && j->SupportsSetter(this, AMember)) return j;
  }
  return nullptr;
}

// The result tells whether a handler was found, not whether something was queued. With a handler
// but no container it is still true.
bool TIWZQJSon::AddMemberToAjaxResponse(TZQJSonMember* AMember) {
  TIWZQJSon* handler = GetMemberSetterHandler(this, AMember);
  if (handler) {
    if (auto* c = GetZQJSContainer()) c->AddMemberToAjaxResponse(handler, AMember);
  }
  return handler != nullptr;
}

// ---------------------------------------------------------------------------
// Registration wrappers
// ---------------------------------------------------------------------------

namespace {
[[noreturn]] void RaiseNotBuilding() {
  throw EIWZQJQuery("Members can only be registered from AddMembers");
}
}  // namespace

// The failing branch throws inside a comma expression whose null only gives the conditional its
// type. The pointer in front of the arrow is therefore a real list whenever the call goes ahead.
#define ZQ_BUILDING_LIST() (FBuildingList ? FBuildingList : (RaiseNotBuilding(), nullptr))

// This wrapper and the ones below add a descriptor to the list being built and return it, so
// AddMembers can set further fields on it. Since indexes are positions, a subclass has to register
// its ancestor's members first and in the same order, or inherited accessors would hit the wrong
// member.
TZQJSonStringMember* TIWZQJSon::AddStringMember(const std::string& AName, const std::string& ADefault,
                                                bool AUnchangeable, bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddString(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonBooleanMember* TIWZQJSon::AddBooleanMember(const std::string& AName, bool ADefault, bool AUnchangeable,
                                                  bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddBoolean(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonIntegerMember* TIWZQJSon::AddIntegerMember(const std::string& AName, std::int32_t ADefault, bool AUnchangeable,
                                                  bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddInteger(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonColorMember* TIWZQJSon::AddColorMember(const std::string& AName, const std::string& ADefault,
                                              bool AUnchangeable, bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddColor(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonDoubleMember* TIWZQJSon::AddDoubleMember(const std::string& AName, double ADefault, bool AUnchangeable,
                                                bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddDouble(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonCurrencyMember* TIWZQJSon::AddCurrencyMember(const std::string& AName, rtl::Currency ADefault,
                                                    bool AUnchangeable, bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddCurrency(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonVariantMember* TIWZQJSon::AddVariantMember(const std::string& AName, const Variant& ADefault,
                                                  bool AUnchangeable, bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddVariant(AName, ADefault, AUnchangeable, AGenerateJSon);
}
TZQJSonJSonMember* TIWZQJSon::AddJSonMember(const std::string& AName, const std::string& ADefault, bool AUnchangeable,
                                            bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddJSon(AName, ADefault, AUnchangeable, AGenerateJSon);
}
// Object members have no default value, unlike the scalar ones. They take the class to create, and
// SubObject builds the instance when it is first read.
TZQJSonObjMember* TIWZQJSon::AddObjMember(const std::string& AName, const TClassInfo* AClass, bool AUnchangeable,
                                          bool AGenerateJSon, bool ADynamic) {
  return ZQ_BUILDING_LIST()->AddJSonObj(AName, AClass, AUnchangeable, AGenerateJSon, ADynamic);
}
TZQJSonObjListMember* TIWZQJSon::AddObjListMember(const std::string& AName, const TClassInfo* AClass,
                                                  bool AUnchangeable, bool AGenerateJSon, bool ADynamic) {
  return ZQ_BUILDING_LIST()->AddJSonObjList(AName, AClass, AUnchangeable, AGenerateJSon, ADynamic);
}
TZQJSonSimpleArrayMember* TIWZQJSon::AddSimpleArrayMember(const std::string& AName, bool AQuoted, bool AUnchangeable,
                                                          bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddJSonSimpleArray(AName, AQuoted, AUnchangeable, AGenerateJSon);
}
TZQJSonDynObjListMember* TIWZQJSon::AddDynObjListMember(const std::string& AName, bool AUnchangeable,
                                                        bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddDynJSonObjList(AName, AUnchangeable, AGenerateJSon);
}
TZQJSonEnumMember* TIWZQJSon::AddEnumMember(const std::string& AName, const TZQStringArray& AStrings,
                                            rtl::Byte ADefault, bool AUnchangeable, bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddEnum(AName, AStrings, ADefault, AUnchangeable, AGenerateJSon);
}
// ADefault is untyped and ASize says how many bytes the set takes. The accessors below work with
// 32-byte buffers, so ASize has to stay within 32.
TZQJSonEnumSetMember* TIWZQJSon::AddEnumSetMember(const std::string& AName, const TZQStringArray& AStrings,
                                                  const void* ADefault, rtl::Word ASize, bool AUnchangeable,
                                                  bool AGenerateJSon) {
  return ZQ_BUILDING_LIST()->AddEnumSet(AName, AStrings, ADefault, ASize, AUnchangeable, AGenerateJSon);
}
TZQJSonFuncMember* TIWZQJSon::AddFuncMember(const std::string& AName, const std::string& AArgs,
                                            const std::string& AFuncName, bool AHasFixedScript,
                                            const TClassInfo* AFuncClass, bool AUnchangeable, bool AGenerateJSon) {
  auto* m = ZQ_BUILDING_LIST()->AddJSonFunc(AName, AArgs, AFuncName, AHasFixedScript, AFuncClass, AUnchangeable,
                                            AGenerateJSon);
  // ObjClass holds the general function class here, while a special class passed as AFuncClass is
  // read from FuncClass when SubObject creates the object.
  m->ObjClass = TIWZQJSonFunc::StaticClass();
  return m;
}

#undef ZQ_BUILDING_LIST

// ---------------------------------------------------------------------------
// Member checks and the bag
// ---------------------------------------------------------------------------

TZQJSonMember* TIWZQJSon::CheckJSonMember(int AIndex) {
  // Valid indexes run from 0 to MemberCount() - 1. With 5 members, both -1 and 5 raise. During
  // construction the count is that of the class built so far, so a subclass's members are not
  // reachable from an ancestor's constructor.
  TZQJSonClassData* d = GetClassData();
  if (AIndex < 0 || AIndex >= d->MemberCount())
    throw EIWZQJQuery(rtl::Format("Internal error: json member index \"%d\" not defined!", {AIndex}));
  return d->GetMember(AIndex);
}

// The exact class is compared first because that is the common, cheap case. Descendants pass as
// well, which the color accessors need when they call the string ones.
void TIWZQJSon::CheckJSonClassMember(TZQJSonMember* AMember, const TClassInfo* ADescriptorClass) {
  if (AMember->ClassType() != ADescriptorClass && !AMember->InheritsFrom(ADescriptorClass))
    throw EIWZQJQuery("Invalid member in class " + ClassName() + "." + AMember->GetName());
}

// Range and type are both verified before the static_cast, so the returned pointer really is an M.
// Instantiated with the descriptor class an accessor expects, it turns a wrong index in a property
// declaration into an exception.
template <class M>
M* TIWZQJSon::Checked(int AIndex) {
  TZQJSonMember* m = CheckJSonMember(AIndex);
  CheckJSonClassMember(m, M::StaticClass());
  return static_cast<M*>(m);
}

// Used by most scalar setters. It leaves the range to the list and the type to rtl::As; the getter
// that the setter calls next goes through Checked as well.
template <class M>
M* TIWZQJSon::Strict(int AIndex) {
  return rtl::As<M>(GetClassData()->GetMemberList()->GetItem(AIndex));
}

// Returns the bag's entry for a member, or null when there is none. Null is how the getters learn
// that the default applies.
ISuperObject TIWZQJSon::Stored(const TZQJSonMember* AMember) const {
  const TSuperTableString* values = FValues->AsObject();
  // An option object keeps few values apart from its defaults (often none):
  // comparing their names costs less than hashing the name for a search.
  constexpr int kFewValues = 8;
  // With 9 or more entries the table's own lookup is used; up to 8 are walked one by one.
  if (values->count() > kFewValues) return values->GetO(AMember->GetName());
  const std::string& name = AMember->GetName();
  const TSuperAvlEntry* found = nullptr;
  // The callback cannot end the walk, so the test of found skips the string comparison for the
  // entries after a match.
  values->ForEach([&](const TSuperAvlEntry& e) {
    if (!found && e.Name == name) found = &e;
  });
  return found ? found->Ptr : ISuperObject();
}

// The common end of the scalar setters, which keeps a value equal to the default out of the bag.
// With default 0 and current value 5, setting 0 deletes the entry and setting 7 replaces it.
// Setting 5 again leaves the bag alone and may only queue the member. AValue is used just for a
// changed, non-default value, so in other cases it may be null.
void TIWZQJSon::StoreOrDelete(TZQJSonMember* AMember, bool AChanged, bool AIsDefault, const ISuperObject& AValue) {
  IIWZQJSContainer* c = GetZQJSContainer();
  if (AChanged) {
    if (AIsDefault)
      FValues->AsObject()->Delete(AMember->GetName());
    else
      FValues->AsObject()->PutO(AMember->GetName(), AValue);
    if (c) c->DesignTimeRefresh();
  }
  // Also an unchanged value is sent again during a callback: the browser may
  // have moved away from it.
  if (c && c->GetGenerateAjaxResponse(AMember)) AddMemberToAjaxResponse(AMember);
}

// ---------------------------------------------------------------------------
// Scalar accessors
// ---------------------------------------------------------------------------

bool TIWZQJSon::GetBooleanValue(int AIndex) {
  // The pattern of the scalar getters: check the index and type, then take the bag's value if
  // there is one and DefVal if not.
  auto* m = Checked<TZQJSonBooleanMember>(AIndex);
  ISuperObject v = Stored(m);
  return v ? v->AsBoolean() : m->DefVal;
}
void TIWZQJSon::SetBooleanValue(int AIndex, bool AValue) {
  auto* m = Strict<TZQJSonBooleanMember>(AIndex);
  bool cur = GetBooleanValue(AIndex);
  // The change is judged against the effective value, not the bag entry. With default true and
  // nothing stored, setting true therefore counts as unchanged, and setting false adds an entry.
  StoreOrDelete(m, cur != AValue, AValue == m->DefVal, ISuperObject(new TSuperObject(AValue)));
}
bool TIWZQJSon::IsBooleanStored(int AIndex) {
  auto* m = Checked<TZQJSonBooleanMember>(AIndex);
  return GetBooleanValue(AIndex) != m->DefVal;
}

std::int32_t TIWZQJSon::GetIntegerValue(int AIndex) {
  auto* m = Checked<TZQJSonIntegerMember>(AIndex);
  ISuperObject v = Stored(m);
  // The bag's integer is cut to 32 bits, the width of the property.
  return v ? static_cast<std::int32_t>(v->AsInteger()) : m->DefVal;
}
void TIWZQJSon::SetIntegerValue(int AIndex, std::int32_t AValue) {
  auto* m = Strict<TZQJSonIntegerMember>(AIndex);
  std::int32_t cur = GetIntegerValue(AIndex);
  StoreOrDelete(m, cur != AValue, AValue == m->DefVal, ISuperObject(new TSuperObject(AValue)));
}
bool TIWZQJSon::IsIntegerStored(int AIndex) {
  auto* m = Checked<TZQJSonIntegerMember>(AIndex);
  return GetIntegerValue(AIndex) != m->DefVal;
}

namespace {
// NaN counts as different from everything, itself included, because a plain comparison would be
// unreliable for it. A plain -0.0 and 0.0 count as equal.
bool DoubleDiffers(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }
}  // namespace

double TIWZQJSon::GetDoubleValue(int AIndex) {
  auto* m = Checked<TZQJSonDoubleMember>(AIndex);
  ISuperObject v = Stored(m);
  return v ? v->AsDouble() : m->DefVal;
}
void TIWZQJSon::SetDoubleValue(int AIndex, double AValue) {
  auto* m = Strict<TZQJSonDoubleMember>(AIndex);
  double cur = GetDoubleValue(AIndex);
  // Setting NaN is thus a change each time and not the default, so it is put in the bag even when
  // the default is NaN too.
  StoreOrDelete(m, DoubleDiffers(cur, AValue), !DoubleDiffers(AValue, m->DefVal), ISuperObject(new TSuperObject(AValue)));
}
bool TIWZQJSon::IsDoubleStored(int AIndex) {
  auto* m = Checked<TZQJSonDoubleMember>(AIndex);
  return DoubleDiffers(GetDoubleValue(AIndex), m->DefVal);
}

rtl::Currency TIWZQJSon::GetCurrencyValue(int AIndex) {
  auto* m = Checked<TZQJSonCurrencyMember>(AIndex);
  ISuperObject v = Stored(m);
  return v ? v->AsCurrency() : m->DefVal;
}
// Follows the same steps as the other setters, but the bag value comes from CreateCurrency, not
// from the constructor that takes a double.
void TIWZQJSon::SetCurrencyValue(int AIndex, rtl::Currency AValue) {
  auto* m = Checked<TZQJSonCurrencyMember>(AIndex);
  rtl::Currency cur = GetCurrencyValue(AIndex);
  StoreOrDelete(m, !(cur == AValue), AValue == m->DefVal, TSuperObject::CreateCurrency(AValue));
}
bool TIWZQJSon::IsCurrencyStored(int AIndex) {
  auto* m = Checked<TZQJSonCurrencyMember>(AIndex);
  return !(GetCurrencyValue(AIndex) == m->DefVal);
}

std::string TIWZQJSon::GetStringValue(int AIndex) {
  auto* m = Checked<TZQJSonStringMember>(AIndex);
  ISuperObject v = Stored(m);
  return v ? v->AsString() : m->DefVal;
}
void TIWZQJSon::SetStringValue(int AIndex, const std::string& AValue) {
  auto* m = Strict<TZQJSonStringMember>(AIndex);
  std::string cur = GetStringValue(AIndex);
  StoreOrDelete(m, cur != AValue, AValue == m->DefVal, ISuperObject(new TSuperObject(AValue)));
}
bool TIWZQJSon::IsStringStored(int AIndex) {
  auto* m = Checked<TZQJSonStringMember>(AIndex);
  return GetStringValue(AIndex) != m->DefVal;
}

// A color is kept as a string. The Checked call only verifies that the index names a color member,
// and its result is dropped on purpose; the string accessor then does the work.
std::string TIWZQJSon::GetColorValue(int AIndex) {
  Checked<TZQJSonColorMember>(AIndex);
  return GetStringValue(AIndex);
}
void TIWZQJSon::SetColorValue(int AIndex, const std::string& AValue) {
  Strict<TZQJSonColorMember>(AIndex);
  SetStringValue(AIndex, AValue);
}
bool TIWZQJSon::IsColorStored(int AIndex) {
  Checked<TZQJSonColorMember>(AIndex);
  return IsStringStored(AIndex);
}

// A stored value is written out anew from the parsed object, so its spacing and escaping can
// differ from the text that was set. Only the default comes back exactly as registered.
std::string TIWZQJSon::GetJSonValue(int AIndex) {
  auto* m = Checked<TZQJSonJSonMember>(AIndex);
  ISuperObject v = Stored(m);
  return v ? v->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote()) : m->DefVal;
}
void TIWZQJSon::SetJSonValue(int AIndex, const std::string& AValue) {
  auto* m = Strict<TZQJSonJSonMember>(AIndex);
  std::string cur = GetJSonValue(AIndex);
  // The comparison is by text. The same JSON in another layout counts as a change and is parsed
  // and stored again.
  bool changed = cur != AValue;
  bool isDefault = AValue == m->DefVal;
  ISuperObject parsed;
  if (changed && !isDefault) {
    // Parsing happens only when the result will be stored. For an unchanged or default text,
    // parsed stays null, and StoreOrDelete does not use it. The exception comes before
    // StoreOrDelete, so a refused text leaves the old value in place.
    parsed = SO(AValue);
    // Text that is not JSON is refused rather than silently stored as nothing.
    if (!parsed) throw EIWZQJQuery("Invalid JSON value for member \"" + m->GetName() + "\": " + AValue);
  }
  StoreOrDelete(m, changed, isDefault, parsed);
}
bool TIWZQJSon::IsJSonStored(int AIndex) {
  auto* m = Checked<TZQJSonJSonMember>(AIndex);
  ISuperObject v = Stored(m);
  // Compares the AsString text, so the debug setting behind JSonIdent() plays no part in whether
  // the value is stored.
  return (v ? v->AsString() : m->DefVal) != m->DefVal;
}
ISuperObject TIWZQJSon::GetJSonValueObj(int AIndex) {
  auto* m = Checked<TZQJSonJSonMember>(AIndex);
  ISuperObject v = Stored(m);
  // The default is parsed anew on each call and not put in the bag, so edits to that object do not
  // change the member.
  return v ? v : SO(m->DefVal);
}

Variant TIWZQJSon::GetVariantValue(int AIndex) {
  auto* m = Checked<TZQJSonVariantMember>(AIndex);
  ISuperObject v = Stored(m);
  if (!v) return m->DefVal;
  // The type of the bag value decides the type of the variant. Integers come back as 64-bit ones,
  // and strings, arrays and objects all come back as text.
  switch (v->GetDataType()) {
    case stNull: return Variant::Null();
    case stBoolean: return Variant(v->AsBoolean());
    case stDouble: return Variant(v->AsDouble());
    case stCurrency: return Variant(v->AsCurrency());
    case stInt: return Variant(static_cast<long long>(v->AsInteger()));
    default: return Variant(v->AsString());
  }
}
void TIWZQJSon::SetVariantValue(int AIndex, const Variant& AValue) {
  auto* m = Checked<TZQJSonVariantMember>(AIndex);
  Variant cur = GetVariantValue(AIndex);
  ISuperObject value;
  rtl::TVarType vt = AValue.VarType();
  // Booleans are picked out before the ordinal test, so that true is stored as a JSON boolean and
  // not as a number.
  if (vt == rtl::varBoolean)
    value = ISuperObject(new TSuperObject(AValue.AsBoolean()));
  else if (AValue.IsOrdinal())
    value = ISuperObject(new TSuperObject(AValue.AsInt64()));
  else if (vt == rtl::varSingle || vt == rtl::varDouble || vt == rtl::varCurrency)
    value = ISuperObject(new TSuperObject(AValue.AsDouble()));
  else
    value = ISuperObject(new TSuperObject(AValue.AsString()));
  // SameVariant also compares types, so a value that equals the default in number but has another
  // variant type is stored and not deleted.
  StoreOrDelete(m, !SameVariant(cur, AValue), SameVariant(AValue, m->DefVal), value);
}
bool TIWZQJSon::IsVariantStored(int AIndex) {
  auto* m = Checked<TZQJSonVariantMember>(AIndex);
  return !SameVariant(GetVariantValue(AIndex), m->DefVal);
}

// The bag holds the name of the value, not its ordinal. With names "left", "center" and "right", a
// stored "right" gives 2. If a name occurs twice, the first position wins, and a text that is not
// in the list gives the default.
rtl::Byte TIWZQJSon::GetEnumerValue(int AIndex) {
  auto* m = Checked<TZQJSonEnumMember>(AIndex);
  ISuperObject v = Stored(m);
  if (!v) return m->DefVal;
  std::string s = v->AsString();
  for (std::size_t i = 0; i < m->StrArr.size(); ++i)
    if (m->StrArr[i] == s) return static_cast<rtl::Byte>(i);
  return m->DefVal;
}
void TIWZQJSon::SetEnumerValue(int AIndex, rtl::Byte AValue) {
  auto* m = Strict<TZQJSonEnumMember>(AIndex);
  rtl::Byte cur = GetEnumerValue(AIndex);
  // The bound test keeps an ordinal past the end of the names from reading outside the array; an
  // empty text is used in its place.
  std::string text = AValue < m->StrArr.size() ? m->StrArr[AValue] : std::string();
  StoreOrDelete(m, cur != AValue, AValue == m->DefVal, ISuperObject(new TSuperObject(text)));
}
bool TIWZQJSon::IsEnumerStored(int AIndex) {
  auto* m = Checked<TZQJSonEnumMember>(AIndex);
  return GetEnumerValue(AIndex) != m->DefVal;
}
std::string TIWZQJSon::GetEnumAsString(int AIndex) {
  auto* m = Checked<TZQJSonEnumMember>(AIndex);
  rtl::Byte o = GetEnumerValue(AIndex);
  return o < m->StrArr.size() ? m->StrArr[o] : std::string();
}

// ABuf must have room for the member's Size in bytes. Exactly that many are written, whichever
// branch is taken.
void TIWZQJSon::GetEnumSetValue(int AIndex, void* ABuf) {
  auto* m = Checked<TZQJSonEnumSetMember>(AIndex);
  ISuperObject v = Stored(m);
  if (!v) {
    if (m->Size) std::memcpy(ABuf, m->DefBuf.data(), m->Size);
    return;
  }
  // Holds 256 bits, the largest set. A stored value that is not an array leaves it empty.
  rtl::Byte set[32] = {};
  if (TSuperArray* a = v->AsArray()) {
    for (int i = 0; i < a->Length(); ++i) {
      std::string s = a->GetS(i);
      for (std::size_t k = 0; k < m->StrArr.size() && k < 256; ++k)
        if (m->StrArr[k] == s) {
          // Each name sets the bit of its position: position 10 is bit 2 of byte 1. Names missing
          // from StrArr are skipped, and repeated ones set the same bit again.
          set[k / 8] = static_cast<rtl::Byte>(set[k / 8] | (1u << (k % 8)));
          break;
        }
    }
  }
  if (m->Size) std::memcpy(ABuf, set, m->Size);
}
void TIWZQJSon::SetEnumSetValue(int AIndex, const void* ABuf) {
  auto* m = Checked<TZQJSonEnumSetMember>(AIndex);
  rtl::Byte cur[32] = {};
  GetEnumSetValue(AIndex, cur);
  const auto* nb = static_cast<const rtl::Byte*>(ABuf);
  bool changed = m->Size && std::memcmp(cur, nb, m->Size) != 0;
  // A set of size 0 counts as default and unchanged, which also avoids comparing empty buffers.
  bool isDefault = !m->Size || std::memcmp(nb, m->DefBuf.data(), m->Size) == 0;
  // An empty set that is not the default is stored as an empty array. That differs from a missing
  // entry, which would read back as the default.
  ISuperObject arr(new TSuperObject(stArray));
  // The loop stops at the shorter of the names and the bits of the set: 10 names with Size 1 use
  // only the first 8. A byte with value 5 has bits 0 and 2 set and stores the first and third
  // names.
  for (std::size_t k = 0; k < m->StrArr.size() && k < static_cast<std::size_t>(m->Size) * 8; ++k)
    if ((nb[k / 8] >> (k % 8)) & 1) arr->AsArray()->Add(ISuperObject(new TSuperObject(m->StrArr[k])));
  StoreOrDelete(m, changed, isDefault, arr);
}
bool TIWZQJSon::IsEnumSetStored(int AIndex) {
  auto* m = Checked<TZQJSonEnumSetMember>(AIndex);
  rtl::Byte cur[32] = {};
  GetEnumSetValue(AIndex, cur);
  return m->Size && std::memcmp(cur, m->DefBuf.data(), m->Size) != 0;
}

// The buffer starts out zeroed, so bits beyond the member's Size read as not set.
std::bitset<256> TIWZQJSon::GetEnumSetBits(int AIndex) {
  rtl::Byte buf[32] = {};
  GetEnumSetValue(AIndex, buf);
  std::bitset<256> bits;
  for (int b = 0; b < 256; ++b)
    if ((buf[b / 8] >> (b % 8)) & 1) bits.set(static_cast<std::size_t>(b));
  return bits;
}

// The inverse of GetEnumSetBits. SetEnumSetValue looks only at the first Size bytes, so bits set
// beyond them are dropped.
void TIWZQJSon::SetEnumSetBits(int AIndex, const std::bitset<256>& ABits) {
  rtl::Byte buf[32] = {};
  for (int b = 0; b < 256; ++b)
    if (ABits.test(static_cast<std::size_t>(b))) buf[b / 8] = static_cast<rtl::Byte>(buf[b / 8] | (1u << (b % 8)));
  SetEnumSetValue(AIndex, buf);
}

// ---------------------------------------------------------------------------
// Object-valued members
// ---------------------------------------------------------------------------

TIWZQJSonInstObjItem* TIWZQJSon::InstItem(int AIndex) {
  auto* m = Checked<TZQJSonObjMember>(AIndex);
  // SubObject relies on this entry being the same one for each call with the same member, since
  // the entry holds the object created earlier.
  return GetInstList()->AddObj(m);
}

// Creates the nested object on first access and returns the kept one afterwards. Reading an object
// property therefore changes the instance list, and code that only wants to know whether the
// object exists has to use IsObjStored or IsJSonObjStored.
TObject* TIWZQJSon::SubObject(int AIndex) {
  TIWZQJSonInstObjItem* item = InstItem(AIndex);
  if (item->GetObj()) return item->GetObj();
  auto* m = static_cast<TZQJSonObjMember*>(item->GetMember());
  std::string prop = GetPropNameByIndex(AIndex);
  TObject* obj = nullptr;
  switch (m->MType()) {
    case mtJSonObj: {
      // The class is asked of the instance entry and not of the shared member, so it can be chosen
      // for this object alone.
      const TClassInfo* cls = item->GetObjClass();
      if (!cls) throw EIWZQJQuery("No class for member \"" + m->GetName() + "\"");
      obj = CreateSingle(cls, this, prop);
      break;
    }
    case mtJSonObjList: {
      auto* list = m->ObjClass->Construct<TIWZQJSonList, rtl::TPersistent*, std::string>(this, prop);
      // The list gets its member before anyone else sees it.
      list->SetMember(static_cast<TZQJSonObjListMember*>(m));
      obj = list;
      break;
    }
    case mtJSonFunc: {
      auto* fm = static_cast<TZQJSonFuncMember*>(m);
      // A member without a class of its own falls back to the general function class.
      const TClassInfo* cls = fm->FuncClass ? fm->FuncClass : TIWZQJSonFunc::StaticClass();
      obj = cls->Construct<TIWZQJSonFunc, TIWZQJSon*, std::string, TZQJSonFuncMember*>(this, prop, fm);
      break;
    }
    case mtJSonSimpleArray:
      obj = rtl::Create<TIWZQJSonSimpleArray>(this, static_cast<TZQJSonSimpleArrayMember*>(m));
      break;
    case mtJSonDynObjList:
      obj = rtl::Create<TIWZQJSonDynObjList>(this, static_cast<TZQJSonDynObjListMember*>(m));
      break;
    default:
      break;
  }
  // The object is recorded only once its construction is over. If a constructor throws, the entry
  // stays empty and the next access tries again. For the same reason a nested constructor must not
  // read this same property of its owner, as it would start a second creation.
  item->SetObj(obj);
  return obj;
}

TIWZQJSon* TIWZQJSon::GetObjValue(int AIndex) { return dynamic_cast<TIWZQJSon*>(SubObject(AIndex)); }
// Copies the contents into the existing sub-object instead of taking over the pointer, so the
// caller keeps AValue. Assigning the object to itself does nothing.
void TIWZQJSon::SetObjValue(int AIndex, TIWZQJSon* AValue) {
  if (auto* o = GetObjValue(AIndex); o && AValue != o) o->Assign(AValue);
}
bool TIWZQJSon::IsObjStored(int AIndex) {
  Checked<TZQJSonObjMember>(AIndex);
  // The entry is looked up, not added, so asking does not create the sub-object. An option object
  // then answers for itself through GetIsStored, while an object of another kind counts as stored
  // once it exists.
  auto* item = dynamic_cast<TIWZQJSonInstObjItem*>(GetInstList()->GetItemByMember(GetClassData()->GetMember(AIndex)));
  if (!item || !item->GetObj()) return false;
  if (auto* j = dynamic_cast<IIWZQJSon*>(item->GetObj())) return j->GetIsStored();
  return true;
}
TIWZQJSonList* TIWZQJSon::GetObjListValue(int AIndex) { return dynamic_cast<TIWZQJSonList*>(SubObject(AIndex)); }
void TIWZQJSon::SetObjListValue(int AIndex, TIWZQJSonList* AValue) {
  if (auto* o = GetObjListValue(AIndex); o && AValue != o) o->Assign(AValue);
}
TIWZQJSonFunc* TIWZQJSon::GetFuncValue(int AIndex) { return rtl::CachedCast<TIWZQJSonFunc>(SubObject(AIndex)); }
// Null is accepted and copies nothing, but the function object still gets created.
// AfterConstruction depends on this for functions with fixed scripts.
void TIWZQJSon::SetFuncValue(int AIndex, TIWZQJSonFunc* AValue) {
  if (auto* o = GetFuncValue(AIndex); o && AValue && AValue != o) o->Assign(AValue);
}
TIWZQJSonSimpleArray* TIWZQJSon::GetSimpleArrayValue(int AIndex) {
  return dynamic_cast<TIWZQJSonSimpleArray*>(SubObject(AIndex));
}
void TIWZQJSon::SetSimpleArrayValue(int AIndex, TIWZQJSonSimpleArray* AValue) {
  if (auto* o = GetSimpleArrayValue(AIndex); o && AValue != o) o->Assign(AValue);
}
TIWZQJSonDynObjList* TIWZQJSon::GetDynObjListValue(int AIndex) {
  return dynamic_cast<TIWZQJSonDynObjList*>(SubObject(AIndex));
}
void TIWZQJSon::SetDynObjListValue(int AIndex, TIWZQJSonDynObjList* AValue) {
  if (auto* o = GetDynObjListValue(AIndex); o && AValue != o) o->Assign(AValue);
}

// Tells only whether the object has been created, not whether it holds anything worth storing as
// IsObjStored does. An unknown name and the name of a member that is not object-valued both raise.
bool TIWZQJSon::IsJSonObjStored(const std::string& AName) {
  auto* m = dynamic_cast<TZQJSonObjMember*>(GetClassData()->GetMemberByName(AName));
  if (!m) throw EIWZQJQuery(rtl::Format("Member \"%s\" does not exists!", {AName}));
  auto* item = dynamic_cast<TIWZQJSonInstObjItem*>(GetInstList()->GetItemByMember(m));
  return item && item->GetObj();
}

void TIWZQJSon::FreeJSonObj(int AIndex) {
  auto* m = Checked<TZQJSonObjMember>(AIndex);
  // Works on an entry that is already there, so freeing an object that was not created does
  // nothing.
  if (auto* item = dynamic_cast<TIWZQJSonInstObjItem*>(GetInstList()->GetItemByMember(m))) item->FreeObj();
}

void TIWZQJSon::FreeJSonObj(const std::string& AName) {
  auto* m = dynamic_cast<TZQJSonObjMember*>(GetClassData()->GetMemberByName(AName));
  if (!m) throw EIWZQJQuery(rtl::Format("Member \"%s\" does not exists!", {AName}));
  FreeJSonObj(m->GetPosition());
}

// ---------------------------------------------------------------------------
// Properties and members
// ---------------------------------------------------------------------------

int TIWZQJSon::GetPropIndexByName(std::string_view AName) {
  // The result is -1 both for an unknown name and for a property without an index, so callers
  // cannot tell the two apart.
  for (const TPropInfo* p : GetPropList())
    if (p->Name == AName) return p->HasIndex() ? p->Index : -1;
  return -1;
}

std::string TIWZQJSon::GetPropNameByIndex(int AIndex) {
  for (const TPropInfo* p : GetPropList())
    if (p->HasIndex() && p->Index == AIndex) return p->Name;
  return {};
}

TZQJSonMember* TIWZQJSon::GetMemberByPropInfo(const TPropInfo* APropInfo) {
  // Properties without an index have no member and give null. The index is also checked against
  // the table, because it comes from a declaration and not from the table itself.
  if (!APropInfo || !APropInfo->HasIndex() || APropInfo->Index < 0) return nullptr;
  TZQJSonClassData* d = GetClassData();
  if (APropInfo->Index >= d->MemberCount()) return nullptr;
  return d->GetMember(APropInfo->Index);
}

const TPropInfo* TIWZQJSon::GetPropInfoByMember(const TZQJSonMember* AMember) {
  if (!AMember) return nullptr;
  for (const TPropInfo* p : GetPropList())
    if (p->HasIndex() && p->Index == AMember->GetPosition()) return p;
  return nullptr;
}

bool TIWZQJSon::StoreProperty(const TPropInfo* APropInfo, TObject* AInstance) {
  // With no instance given the question is about this object. StoreProperties passes one in to
  // reuse the same test for nested objects that need not be option objects.
  TObject* inst = AInstance ? AInstance : this;
  if (!PropIsStored(inst, APropInfo)) return false;
  // A property with a stored rule of its own has already passed PropIsStored, so that verdict is
  // final. Only the others are compared below with the empty value of their kind, such as 0, an
  // empty string or an unassigned method.
  if (APropInfo->StoredKind != rtl::TStoredKind::Always) return true;
  switch (APropInfo->Kind) {
    case rtl::tkInteger:
    case rtl::tkChar:
    case rtl::tkEnumeration:
    case rtl::tkSet:
    case rtl::tkWChar:
    case rtl::tkInt64:
      return rtl::GetOrdProp(inst, *APropInfo) != 0;
    case rtl::tkFloat:
      return rtl::GetFloatProp(inst, *APropInfo) != 0;
    case rtl::tkString:
    case rtl::tkLString:
    case rtl::tkWString:
    case rtl::tkUString:
      return !rtl::GetStrProp(inst, *APropInfo).empty();
    case rtl::tkVariant:
      return !rtl::GetVariantProp(inst, *APropInfo).IsEmpty();
    case rtl::tkMethod:
      return rtl::GetMethodProp(inst, *APropInfo).Method().Data != nullptr;
    case rtl::tkClass: {
      TObject* o = rtl::GetObjectProp(inst, *APropInfo);
      // Collections and string lists are persistent objects too, so they have to be tested before
      // the general case. They count by their items; other persistent objects count as soon as one
      // of their own properties needs storing.
      if (auto* coll = dynamic_cast<rtl::TCollection*>(o)) return coll->GetCount() > 0;
      if (auto* sl = dynamic_cast<rtl::TStrings*>(o)) return sl->GetCount() > 0;
      if (dynamic_cast<rtl::TPersistent*>(o)) return StoreProperties(o);
      if (APropInfo->HasDefault) return !SameVariant(Variant(o), APropInfo->Default);
      return o != nullptr;
    }
    default:
      return false;
  }
}

// Stops at the first property worth storing. Through StoreProperty it calls itself for nested
// persistent objects, and null holds nothing to store.
bool TIWZQJSon::StoreProperties(TObject* AInstance) {
  if (!AInstance) return false;
  for (const TPropInfo* p : rtl::GetPropList(AInstance->ClassType()))
    if (StoreProperty(p, AInstance)) return true;
  return false;
}

void TIWZQJSon::ResetProps() {
  for (const TPropInfo* p : GetPropList()) {
    TZQJSonMember* m = GetMemberByPropInfo(p);
    // Properties without a member, and those that need no storing, are skipped. This avoids
    // needless setter calls, which could queue the member for the browser.
    if (!m || !StoreProperty(p)) continue;
    switch (p->Kind) {
      case rtl::tkInteger:
      case rtl::tkInt64:
        rtl::SetPropValue(this, *p, Variant(rtl::As<TZQJSonIntegerMember>(m)->DefVal));
        break;
      case rtl::tkEnumeration:
        // Boolean is an enumeration kind too, so it is told apart by its type before the member is
        // taken for an enumeration.
        if (p->PropType() == rtl::TypeInfoBoolean())
          rtl::SetPropValue(this, *p, Variant(rtl::As<TZQJSonBooleanMember>(m)->DefVal));
        else
          rtl::SetOrdProp(this, *p, rtl::As<TZQJSonEnumMember>(m)->DefVal);
        break;
      case rtl::tkFloat:
        // Currency shares the float kind with double, so the member's class decides which default
        // is used.
        if (auto* cm = dynamic_cast<TZQJSonCurrencyMember*>(m))
          rtl::SetPropValue(this, *p, Variant(cm->DefVal));
        else
          rtl::SetPropValue(this, *p, Variant(rtl::As<TZQJSonDoubleMember>(m)->DefVal));
        break;
      case rtl::tkString:
      case rtl::tkLString:
      case rtl::tkWString:
      case rtl::tkUString:
        rtl::SetPropValue(this, *p, Variant(rtl::As<TZQJSonStringMember>(m)->DefVal));
        break;
      case rtl::tkSet: {
        auto* sm = rtl::As<TZQJSonEnumSetMember>(m);
        // The default is a raw byte buffer, so it goes directly to the set accessor and not
        // through a property value.
        SetEnumSetValue(m->GetPosition(), sm->DefBuf.data());
        break;
      }
      case rtl::tkClass:
        // A nested option object is reset in place and not freed, so pointers to it stay valid.
        if (auto* j = dynamic_cast<IIWZQJSon*>(rtl::GetObjectProp(this, *p))) j->ResetProps();
        break;
      // Event handlers have no default in the member table and are left as they are.
      case rtl::tkMethod:
        break;
      case rtl::tkVariant:
        rtl::SetPropValue(this, *p, rtl::As<TZQJSonVariantMember>(m)->DefVal);
        break;
      default:
        throw EIWZQJQuery(rtl::Format("PropKind \"%s\" not supported in \"%s.SetDefaultPropJSonObj\" for property \"%s\"!",
                                      {TypeKindName(p->Kind), ClassName(), p->Name}));
    }
  }
}

void TIWZQJSon::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJSon*>(Source)) {
    // Assigning an object to itself is skipped. A source that is not an option object, null
    // included, is left to the base class below.
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TCollectionItem::Assign(Source);
}

}  // namespace zq

/*
 * Keeps the metadata that describes the JSON members of option classes, and the per-object items
 * that hold their live instances. Attach creates the data for a class on first request, lets a
 * callback fill its member list through the Add methods, and keeps the result, or the build error,
 * for later requests. The member list indexes its members by name and by position, and renaming
 * and freeing update those indexes. Instance items refer to members and are found again by member
 * position, so positions must stay consistent with the member list.
 */
#include "core/framework/options/IWZQJQJSonMembers.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

using rtl::TClassInfo;

RTL_DEFINE_CLASS(TZQJSonMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonStringMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonColorMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonJSonMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonBooleanMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonIntegerMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonDoubleMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonCurrencyMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonVariantMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonEnumMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonEnumSetMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonObjMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonObjListMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonSimpleArrayMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonDynObjListMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonFuncMember, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TZQJSonClassData, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TIWZQJSonInstItem, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TIWZQJSonInstObjItem, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TIWZQJSonInstObjDynItem, "IWZQJQJSonMembers") {}
RTL_DEFINE_CLASS(TIWZQJSonInstList, "IWZQJQJSonMembers") {}

// TZQJSonMemberList has no parameterless or item constructor, so its block
// registers nothing beyond the class itself.
RTL_DEFINE_CLASS(TZQJSonMemberList, "IWZQJQJSonMembers") {}

namespace {
// Shared by the member list, for names, and the instance list, for members, so both refuse
// duplicates with the same exception.
[[noreturn]] void RaiseDuplicate() { throw rtl::EStringListError("String list does not allow duplicates"); }
}  // namespace

// ---------------------------------------------------------------------------
// TZQJSonMember
// ---------------------------------------------------------------------------

TZQJSonMember::TZQJSonMember(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}

// Both index entries are compared with this before removal, so a member freed before it was
// registered leaves the entries of others in place. The position index is cut back to the part
// before this member: with five members, freeing position 2 leaves two entries, and GetItem
// answers higher indexes from the collection.
TZQJSonMember::~TZQJSonMember() {
  if (auto* list = dynamic_cast<TZQJSonMemberList*>(GetCollection()); list && !list->FClearing) {
    auto it = list->FByName.find(FName);
    if (it != list->FByName.end() && it->second == this) list->FByName.erase(it);
    if (FPosition >= 0 && FPosition < static_cast<int>(list->FByPos.size()) && list->FByPos[FPosition] == this)
      list->FByPos.resize(static_cast<std::size_t>(FPosition));
  }
}

// Surrounding blanks are removed before the lookup, so " width " and "width" are the same name and
// collide. Rekey may raise, which is why FName is assigned last: a refused name leaves the member
// with its old one.
void TZQJSonMember::SetName(const std::string& AValue) {
  std::string old = FName;
  std::string trimmed = rtl::Trim(AValue);
  if (auto* list = GetList()) list->Rekey(this, old, trimmed);
  FName = std::move(trimmed);
}

// ABit is a bit number, not a mask, and must be 0 to 7 because the flags are stored in one byte.
// With flags 0101, setting bit 1 gives 0111 and clearing bit 2 gives 0001.
void TZQJSonMember::SetFlag(int ABit, bool AValue) {
  if (AValue)
    FFlags = static_cast<rtl::Byte>(FFlags | (1u << ABit));
  else
    FFlags = static_cast<rtl::Byte>(FFlags & ~(1u << ABit));
}

TZQJSonMemberList* TZQJSonMember::GetList() const { return dynamic_cast<TZQJSonMemberList*>(GetCollection()); }

const TClassInfo* TZQJSonMember::GetJSonClass() const {
  // A member outside a member list belongs to no option class, so the answer is null.
  auto* list = GetList();
  return list ? list->GetJSonClass() : nullptr;
}

// ---------------------------------------------------------------------------
// TZQJSonMemberList
// ---------------------------------------------------------------------------

TZQJSonMemberList::TZQJSonMemberList(const TClassInfo* AJSonClass)
    : rtl::TCollection(TZQJSonMember::StaticClass()), FJSonClass(AJSonClass) {}

TZQJSonMemberList::~TZQJSonMemberList() {
  // The flag must be set before Clear: the member destructors run inside it and would otherwise
  // edit the two indexes as they go.
  FClearing = true;
  FByName.clear();
  FByPos.clear();
  Clear();
}

TZQJSonMember* TZQJSonMemberList::GetItem(int AIndex) const {
  // The position index answers first; an index outside it, negative ones included, is left to the
  // base collection.
  if (AIndex >= 0 && AIndex < static_cast<int>(FByPos.size())) return FByPos[static_cast<std::size_t>(AIndex)];
  return static_cast<TZQJSonMember*>(rtl::TCollection::GetItem(AIndex));
}

TZQJSonMember* TZQJSonMemberList::GetItemByName(std::string_view AName) const {
  auto it = FByName.find(AName);
  // Exact, case-sensitive lookup. AName is not trimmed here although stored names are, so a name
  // with blanks around it finds nothing.
  return it == FByName.end() ? nullptr : it->second;
}

// Checks before it changes anything, so a duplicate leaves the index intact. Keeping the same name
// is allowed. The old entry is erased only if it belongs to AMember, since a new member's initial
// name may be registered for another one. An empty name is a key like the others, so a second
// member with an empty name is refused.
void TZQJSonMemberList::Rekey(TZQJSonMember* AMember, const std::string& AOld, const std::string& ANew) {
  auto found = FByName.find(ANew);
  if (found != FByName.end() && found->second != AMember) RaiseDuplicate();
  auto old = FByName.find(AOld);
  if (old != FByName.end() && old->second == AMember) FByName.erase(old);
  FByName[ANew] = AMember;
}

template <class M>
M* TZQJSonMemberList::AddObject(const std::string& AName, bool AUnchangeable, bool AGenerateJSon) {
  // Common path of the Add methods: create the member in this collection, register its name, then
  // its position, then its flags. The specific fields are filled in by the caller afterwards.
  M* m = rtl::Create<M>(this);
  try {
    m->SetName(AName);
  } catch (...) {
    // A refused name leaves no half-registered member behind.
    m->Free();
    throw;
  }
  // The position is the index size before the push, so FByPos[m->FPosition] is m; the first member
  // gets 0. Assigning it after SetName means a refused name uses up no position.
  m->FPosition = static_cast<int>(FByPos.size());
  FByPos.push_back(m);
  m->SetFlag(mfUnchangeable, AUnchangeable);
  m->SetFlag(mfGenerateJSon, AGenerateJSon);
  return m;
}

template <class M>
M* TZQJSonMemberList::AddSimple(const std::string& AName, bool AUnchangeable, bool AGenerateJSon) {
  return AddObject<M>(AName, AUnchangeable, AGenerateJSon);
}

TZQJSonStringMember* TZQJSonMemberList::AddString(const std::string& AName, const std::string& ADefault,
                                                  bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonStringMember>(AName, AUnchangeable, AGenerateJSon);
  // The default is stored after registration, so a duplicate name raises before this line is
  // reached. The other Add methods below follow the same order.
  m->DefVal = ADefault;
  return m;
}

TZQJSonBooleanMember* TZQJSonMemberList::AddBoolean(const std::string& AName, bool ADefault, bool AUnchangeable,
                                                    bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonBooleanMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonIntegerMember* TZQJSonMemberList::AddInteger(const std::string& AName, std::int32_t ADefault,
                                                    bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonIntegerMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonColorMember* TZQJSonMemberList::AddColor(const std::string& AName, const std::string& ADefault,
                                                bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonColorMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonDoubleMember* TZQJSonMemberList::AddDouble(const std::string& AName, double ADefault, bool AUnchangeable,
                                                  bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonDoubleMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonCurrencyMember* TZQJSonMemberList::AddCurrency(const std::string& AName, rtl::Currency ADefault,
                                                      bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonCurrencyMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonVariantMember* TZQJSonMemberList::AddVariant(const std::string& AName, const rtl::Variant& ADefault,
                                                    bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonVariantMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonJSonMember* TZQJSonMemberList::AddJSon(const std::string& AName, const std::string& ADefault,
                                              bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddSimple<TZQJSonJSonMember>(AName, AUnchangeable, AGenerateJSon);
  m->DefVal = ADefault;
  return m;
}

TZQJSonObjMember* TZQJSonMemberList::AddJSonObj(const std::string& AName, const TClassInfo* AClass,
                                                bool AUnchangeable, bool AGenerateJSon, bool ADynamic) {
  // ADynamic decides which item class TIWZQJSonInstList::AddObj creates; a dynamic item can
  // replace ObjClass with a class of its own.
  auto* m = AddObject<TZQJSonObjMember>(AName, AUnchangeable, AGenerateJSon);
  m->ObjClass = AClass;
  m->SetDynamic(ADynamic);
  return m;
}

TZQJSonObjListMember* TZQJSonMemberList::AddJSonObjList(const std::string& AName, const TClassInfo* AListClass,
                                                        bool AUnchangeable, bool AGenerateJSon, bool ADynamic) {
  auto* m = AddObject<TZQJSonObjListMember>(AName, AUnchangeable, AGenerateJSon);
  // ObjClass takes the class of the list here, not the class of its items.
  m->ObjClass = AListClass;
  m->SetDynamic(ADynamic);
  return m;
}

TZQJSonDynObjListMember* TZQJSonMemberList::AddDynJSonObjList(const std::string& AName, bool AUnchangeable,
                                                              bool AGenerateJSon) {
  return AddObject<TZQJSonDynObjListMember>(AName, AUnchangeable, AGenerateJSon);
}

TZQJSonSimpleArrayMember* TZQJSonMemberList::AddJSonSimpleArray(const std::string& AName, bool AQuoted,
                                                                bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddObject<TZQJSonSimpleArrayMember>(AName, AUnchangeable, AGenerateJSon);
  // TIWZQJSonSimpleArray::GetJSon reads this flag to choose between writing its lines as strings
  // and as integers.
  m->Quoted = AQuoted;
  return m;
}

TZQJSonEnumMember* TZQJSonMemberList::AddEnum(const std::string& AName, const TZQStringArray& AStrings,
                                              rtl::Byte ADefault, bool AUnchangeable, bool AGenerateJSon) {
  auto* m = AddObject<TZQJSonEnumMember>(AName, AUnchangeable, AGenerateJSon);
  m->StrArr = AStrings;
  // The default is an ordinal held in a byte, which limits it to 0 through 255.
  m->DefVal = ADefault;
  return m;
}

TZQJSonEnumSetMember* TZQJSonMemberList::AddEnumSet(const std::string& AName, const TZQStringArray& AStrings,
                                                    const void* ADefault, rtl::Word ASize, bool AUnchangeable,
                                                    bool AGenerateJSon) {
  // Checked before AddObject, so an oversized set registers no member. At one bit per element, 32
  // bytes cover 256 elements.
  if (ASize > 32) throw EIWZQJQuery("Set size " + std::to_string(ASize) + " of member \"" + AName + "\" exceeds 32 bytes");
  auto* m = AddObject<TZQJSonEnumSetMember>(AName, AUnchangeable, AGenerateJSon);
  m->StrArr = AStrings;
  m->Size = ASize;
  // Zeroing first makes a null ADefault mean the empty set: size 4 without a default gives four
  // zero bytes. Otherwise ADefault must point to at least ASize readable bytes; they are copied,
  // so the caller's buffer need not outlive the call.
  m->DefBuf.assign(ASize, 0);
  if (ADefault && ASize) std::memcpy(m->DefBuf.data(), ADefault, ASize);
  return m;
}

TZQJSonFuncMember* TZQJSonMemberList::AddJSonFunc(const std::string& AName, const std::string& AArgs,
                                                  const std::string& AFuncName, bool AHasFixedScript,
                                                  const TClassInfo* AFuncClass, bool AUnchangeable,
                                                  bool AGenerateJSon) {
  auto* m = AddObject<TZQJSonFuncMember>(AName, AUnchangeable, AGenerateJSon);
  m->ObjClass = nullptr;  // set by the option unit to the function member class
  // AFuncName is kept apart from AName: the list finds the member by AName alone.
  m->FuncName = AFuncName;
  m->Args = AArgs;
  m->SetHasFixedScript(AHasFixedScript);
  m->FuncClass = AFuncClass;
  return m;
}

// ---------------------------------------------------------------------------
// TZQJSonClassData and the cache
// ---------------------------------------------------------------------------

TZQJSonClassData::TZQJSonClassData(const TClassInfo* AJSonClass)
    : FJSonClass(AJSonClass), FMemberList(std::make_unique<TZQJSonMemberList>(AJSonClass)) {
  // Copies the pointers, not the property records, so those records have to outlive this object.
  const auto& props = rtl::GetPropList(AJSonClass);
  FPropList.reserve(props.size());
  FPropList.assign(props.begin(), props.end());
}

TZQJSonClassData::~TZQJSonClassData() = default;

const rtl::TPropInfo* TZQJSonClassData::GetPropInfo(int AIndex) const {
  // An index outside the list gives null instead of an error, so callers can probe but must check
  // the result.
  if (AIndex < 0 || AIndex >= GetPropCount()) return nullptr;
  return FPropList[static_cast<std::size_t>(AIndex)];
}

// Describes the class data as one object: class name, use count, a members array with name, type
// and two flags per member, and a properties array of plain names. The type is written as the enum
// constant's name, not its number.
ISuperObject TZQJSonClassData::ToJson() const {
  ISuperObject r(new TSuperObject(stObject));
  r->PutS("class", FJSonClass ? FJSonClass->Name : "");
  r->PutI("usedCount", GetUsedCount());
  ISuperObject members(new TSuperObject(stArray));
  for (int i = 0; i < MemberCount(); ++i) {
    TZQJSonMember* m = GetMember(i);
    ISuperObject o(new TSuperObject(stObject));
    o->PutS("name", m->GetName());
    o->PutS("type", rtl::GetEnumName(rtl::TypeInfoOf<TZQJSonMemberType>(), m->MType()));
    o->PutB("generateJSon", m->GetGenerateJSon());
    o->PutB("unchangeable", m->GetUnchangeable());
    members->AsArray()->Add(o);
  }
  r->PutO("members", members);
  ISuperObject props(new TSuperObject(stArray));
  for (const auto* p : FPropList) props->AsArray()->Add(ISuperObject(new TSuperObject(p->Name)));
  r->PutO("properties", props);
  return r;
}

// The key comes from the address of the class info, so two classes that share a name still get
// different keys.
std::string TZQJSonClassList::_KeyOf(const TClassInfo* AClass) { return rtl::PointerText(AClass); }

// Looks up without building. An entry exists from the start of its build and stays after a failed
// one, so the result may be incomplete or carry an error; Attach is the call that rethrows it. The
// pointer is used after the lock is released and stays owned by the list.
TZQJSonClassData* TZQJSonClassList::GetItemByClass(const TClassInfo* AClass) const {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  auto it = FItems.find(AClass);
  return it == FItems.end() ? nullptr : it->second.get();
}

int TZQJSonClassList::GetCount() const {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  // Counts classes whose build failed as well, because their entries are kept.
  return static_cast<int>(FItems.size());
}

TZQJSonClassData* TZQJSonClassList::Attach(const TClassInfo* AClass,
                                           const std::function<void(TZQJSonClassData*)>& ABuild, bool ACountUse) {
  // Recursive: a class's AddMembers may look at another option class.
  std::lock_guard<std::recursive_mutex> lock(FLock);
  // This reference is used again after ABuild, which may attach other classes and so insert into
  // FItems. The container must therefore keep references valid across insertions.
  auto& slot = FItems[AClass];
  if (!slot) {
    slot = std::make_unique<TZQJSonClassData>(AClass);
    try {
      // The slot is filled before the build starts, so a nested request for the same class on this
      // thread does not build again but gets the members registered so far.
      ABuild(slot.get());
    } catch (...) {
      // Kept with its error: every later request fails the same way instead
      // of silently using the members registered so far.
      slot->FBuildError = std::current_exception();
    }
    slot->FBuilt = true;
  }
  if (slot->FBuildError) std::rethrow_exception(slot->FBuildError);
  // Reached only when the build succeeded, so failed requests are not counted. With ACountUse set,
  // the first successful request makes the count 1.
  if (ACountUse) ++slot->FUsedCount;
  return slot.get();
}

TZQJSonClassList& ZQJSonClassList() {
  // A function-local static is created on the first call, in a thread-safe way, so code that runs
  // during static initialization can already use the list.
  static TZQJSonClassList list;
  return list;
}

// ---------------------------------------------------------------------------
// Instance list
// ---------------------------------------------------------------------------

TIWZQJSonInstItem::TIWZQJSonInstItem(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}

TIWZQJSonInstItem::~TIWZQJSonInstItem() = default;

// Keeps at most one item per member in a list. Setting the same member again is accepted; a null
// member, or an item outside an instance list, skips the check.
void TIWZQJSonInstItem::SetMember(TZQJSonMember* AValue) {
  if (auto* list = dynamic_cast<TIWZQJSonInstList*>(GetCollection()); list && AValue) {
    TIWZQJSonInstItem* found = list->GetItemByMember(AValue);
    if (found && found != this) RaiseDuplicate();
  }
  FMember = AValue;
}

// The item owns its object, so removing the item from the list frees the object too.
TIWZQJSonInstObjItem::~TIWZQJSonInstObjItem() { FreeObj(); }

const TClassInfo* TIWZQJSonInstObjItem::GetObjClass() const {
  auto* m = dynamic_cast<TZQJSonObjMember*>(GetMember());
  return m ? m->ObjClass : nullptr;
}

void TIWZQJSonInstObjItem::FreeObj() {
  // The field is cleared before Free, so code that runs during the object's destruction and reads
  // this item finds null, not a dying object. Calling it twice does no harm.
  rtl::TObject* o = FObj;
  FObj = nullptr;
  if (o) o->Free();
}

const TClassInfo* TIWZQJSonInstObjDynItem::GetObjClass() const {
  // The class set on this item wins; without one the class registered for the member applies.
  return FObjClass ? FObjClass : TIWZQJSonInstObjItem::GetObjClass();
}

TIWZQJSonInstList::TIWZQJSonInstList() : rtl::TCollection(TIWZQJSonInstItem::StaticClass()) {}

TIWZQJSonInstList::~TIWZQJSonInstList() { Clear(); }

// Returns the existing item if the member already has one, so repeated calls give the same object
// item. AMember must not be null, because its dynamic flag is read to pick the item class.
TIWZQJSonInstObjItem* TIWZQJSonInstList::AddObj(TZQJSonObjMember* AMember) {
  if (auto* existing = rtl::CachedCast<TIWZQJSonInstObjItem>(GetItemByMember(AMember))) return existing;
  TIWZQJSonInstObjItem* item = AMember->GetDynamic()
                                   ? static_cast<TIWZQJSonInstObjItem*>(rtl::Create<TIWZQJSonInstObjDynItem>(this))
                                   : rtl::Create<TIWZQJSonInstObjItem>(this);
  item->SetMember(AMember);
  return item;
}

TIWZQJSonInstItem* TIWZQJSonInstList::GetItemByMember(const TZQJSonMember* AMember) const {
  if (!AMember) return nullptr;
  // Compares positions, not pointers, so the items must all refer to members of one member list:
  // position 3 of a different list would match as well. Items without a member are passed over,
  // and the search is linear.
  const int position = AMember->GetPosition();
  for (int i = 0, n = GetCount(); i < n; ++i) {
    auto* item = static_cast<TIWZQJSonInstItem*>(GetItem(i));
    if (item->GetMember() && item->GetMember()->GetPosition() == position) return item;
  }
  return nullptr;
}

}  // namespace zq

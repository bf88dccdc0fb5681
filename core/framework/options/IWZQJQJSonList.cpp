/*
 * Turns three kinds of option collections into JSON and reports their changes to the surrounding
 * container: lists of option objects, plain line arrays and free name/value pairs. Their
 * constructors suspend the container's ajax response through DisableFor; AfterConstruction resumes
 * it, or the destructor does when AfterConstruction did not run. Later changes go through Notify,
 * Changed or ContentChanged into ContainerChanged, which may queue the member in its owner and
 * refreshes the design view. Name/value items share a name index with their list, so renaming,
 * freeing and clearing must keep that index in step.
 */
#include "core/framework/options/IWZQJQJSonList.h"

#include <algorithm>
#include <utility>

#include "core/framework/options/IWZQJQCommonProps.h"
#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

using rtl::TPersistent;
using rtl::Variant;

RTL_DEFINE_CLASS(TIWZQJSonList, "IWZQJQJSonList") {}
RTL_DEFINE_CLASS(TIWZQJSonSimpleArray, "IWZQJQJSonList") {}
RTL_DEFINE_CLASS(TIWZQJSonDynObjItem, "IWZQJQJSonList") {
  c.Prop("Name", &TIWZQJSonDynObjItem::GetName, &TIWZQJSonDynObjItem::SetName);
  c.Prop("Value", &TIWZQJSonDynObjItem::GetValue, &TIWZQJSonDynObjItem::SetValue);
}
RTL_DEFINE_CLASS(TIWZQJSonDynObjList, "IWZQJQJSonList") {}

namespace {
// Begins with AStart itself and climbs the GetOwner chain, so the nearest container wins. A null
// start or a chain without a container gives null, and callers have to test for it.
IIWZQJSContainer* FindContainer(TPersistent* AStart) {
  for (TPersistent* o = AStart; o; o = o->GetOwner())
    if (auto* c = rtl::CachedCast<IIWZQJSContainer>(o)) return c;
  return nullptr;
}

/// Queues `AMember` in the owner's setter during a callback and refreshes the
/// design view.
void ContainerChanged(TPersistent* AOwner, TZQJSonMember* AMember) {
  IIWZQJSContainer* c = FindContainer(AOwner);
  auto* owner = dynamic_cast<TIWZQJSon*>(AOwner);
  // Queuing needs a member, an owner that is itself a TIWZQJSon, and a container that agrees for
  // this member. The refresh below depends on the container alone, so a null AMember still
  // refreshes the design view.
  if (AMember && owner && c && c->GetGenerateAjaxResponse(AMember)) owner->AddMemberToAjaxResponse(AMember);
  if (c) c->DesignTimeRefresh();
}

// Returns the container it disabled, so that the caller can later enable that same object without
// walking the owner chain again.
IIWZQJSContainer* DisableFor(TPersistent* AOwner) {
  IIWZQJSContainer* c = FindContainer(AOwner);
  if (c) c->DisableAjaxResponse();
  return c;
}
}  // namespace

// ---------------------------------------------------------------------------
// TIWZQJSonList
// ---------------------------------------------------------------------------

TIWZQJSonList::TIWZQJSonList(TPersistent* AOwner, const std::string& APropName, const rtl::TClassInfo* AItemClass,
                             int /*AIndexCount*/)
    : rtl::TCollection(AItemClass), FOwner(AOwner), FPropName(APropName) {
  FDisabledContainer = DisableFor(AOwner);
}

// Items of the plain TCollectionItem class are no TIWZQJSon, so GetItem gives null for them and
// GetJSonEx skips them. A list meant to hold option objects has to pass its own item class.
TIWZQJSonList::TIWZQJSonList(TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, rtl::TCollectionItem::StaticClass()) {}

TIWZQJSonList::~TIWZQJSonList() {
  // FConstructed is still false when AfterConstruction did not run, and the constructor's disable
  // is then balanced here. Otherwise it has been balanced already, and a second enable would break
  // the pairing.
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  // Items leave without queuing anything: the list itself is going away.
  FMember = nullptr;
  rtl::TCollection::Clear();
}

void TIWZQJSonList::AfterConstruction() {
  rtl::TCollection::AfterConstruction();
  // From here on Notify passes changes to the container; items added earlier, during construction,
  // are not reported.
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
}

IIWZQJSContainer* TIWZQJSonList::GetZQJSContainer() { return FindContainer(FOwner); }

rtl::TComponent* TIWZQJSonList::GetImplComponent() {
  auto* c = GetZQJSContainer();
  return c ? c->GetImplComponent() : nullptr;
}

std::string TIWZQJSonList::GetHTMLName() {
  auto* c = GetZQJSContainer();
  return c ? c->GetHTMLName() : std::string();
}

std::string TIWZQJSonList::GetIWCLName() {
  auto* c = GetZQJSContainer();
  return c ? c->GetIWCLName() : std::string();
}

void TIWZQJSonList::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  rtl::TCollection::Notify(Item, Action);
  // Additions and extractions count as changes of the whole list, so the list's member is queued,
  // not the single item. Other actions reach the base class only.
  if (FConstructed && (Action == rtl::cnAdded || Action == rtl::cnExtracting)) ContainerChanged(FOwner, FMember);
}

ISuperObject TIWZQJSonList::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                      bool AOnlyCount) {
  // An empty list yields no object at all, not an empty array, so callers must test the result.
  if (GetCount() == 0) return {};
  if (GetColumnForm()) {
    ISuperObject result(new TSuperObject(stArray));
    ISuperObject column(new TSuperObject(stObject));
    if (GetObjectForm())
      result->Merge(column);
    else
      result->AsArray()->Add(column);
    rtl::TComponent* comp = GetImplComponent();
    // A list without an implementing component counts as not designing.
    bool designing = comp && comp->IsDesigning();
    // The readers of this form take the arrays by position: a member that one
    // item writes gets an entry from every item, the item's own value where it
    // left the member out (its default).
    using TValues = std::vector<std::pair<std::string, ISuperObject>>;
    // The lambda captures nothing and gets its target through AData, so both InternalGetJSon calls
    // below must pass the address of a TValues.
    TEachPropJSonProc collect = [](const std::string& AName, const ISuperObject& AJSon, void* AData) {
      static_cast<TValues*>(AData)->emplace_back(AName, AJSon);
    };
    auto find = [](const TValues& AValues, const std::string& AName) -> ISuperObject {
      for (const auto& v : AValues)
        if (v.first == AName) return v.second;
      return {};
    };
    std::vector<TIWZQJSon*> items;
    std::vector<TValues> written;
    std::vector<std::string> names;
    // First pass: collects what each item writes by itself and the union of the member names in
    // first-seen order. Skipped null items enter neither vector, which keeps items and written
    // parallel.
    for (int i = 0; i < GetCount(); ++i) {
      TIWZQJSon* item = GetItem(i);
      if (!item) continue;
      TValues values;
      item->InternalGetJSon(collect, true, !designing, &values, AAllProps, AForceVal, AMembers, AOnlyCount);
      for (const auto& v : values)
        if (std::find(names.begin(), names.end(), v.first) == names.end()) names.push_back(v.first);
      items.push_back(item);
      written.push_back(std::move(values));
    }
    for (const std::string& name : names)
      column->AsObject()->PutO(name, ISuperObject(new TSuperObject(stArray)));
    // Second pass: fills the columns item by item. If item 0 writes a=1 and b=2 but item 1 writes
    // only a=3, names is [a, b]; item 1 is asked again for b, and both arrays end with two
    // entries.
    for (std::size_t i = 0; i < items.size(); ++i) {
      TValues own;
      bool forced = false;
      for (const std::string& name : names) {
        ISuperObject value = find(written[i], name);
        if (!value) {
          if (!forced) {
            // Forces the values out, at most once per item and only when a name is missing.
            // AMembers is null here, so this extra pass adds nothing to the caller's response
            // list.
            items[i]->InternalGetJSon(collect, true, !designing, &own, AAllProps, true, nullptr, false);
            forced = true;
          }
          value = find(own, name);
        }
        // A value that even the forced pass does not supply becomes a JSON null; leaving it out
        // would shift the later items' entries to wrong positions.
        column->AsObject()->GetO(name)->AsArray()->Add(value ? value : ISuperObject(new TSuperObject(stNull)));
      }
    }
    return result;
  }
  if (GetObjectForm()) {
    ISuperObject result(new TSuperObject(stObject));
    for (int i = 0; i < GetCount(); ++i)
      if (TIWZQJSon* item = GetItem(i))
        if (ISuperObject j = item->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount)) result->Merge(j);
    return result;
  }
  ISuperObject result(new TSuperObject(stArray));
  // An item that returns no object is left out, so array positions can differ from item indexes:
  // three items with a silent middle one give two elements.
  for (int i = 0; i < GetCount(); ++i)
    if (TIWZQJSon* item = GetItem(i))
      if (ISuperObject j = item->GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount)) result->AsArray()->Add(j);
  return result;
}

void TIWZQJSonList::Assign(TPersistent* Source) {
  rtl::TCollection::Assign(Source);
  // The base call copies the items; the property copy follows only for another TIWZQJSonList, and
  // assigning a list to itself skips it.
  if (auto* src = dynamic_cast<TIWZQJSonList*>(Source); src && src != this) ZQCopyPublishedProps(src, this, {}, true);
}

// ---------------------------------------------------------------------------
// TIWZQJSonSimpleArray
// ---------------------------------------------------------------------------

TIWZQJSonSimpleArray::TIWZQJSonSimpleArray(TPersistent* AOwner, TZQJSonSimpleArrayMember* AMember)
    : FOwner(AOwner), FMember(AMember) {
  FDisabledContainer = DisableFor(AOwner);
}

TIWZQJSonSimpleArray::~TIWZQJSonSimpleArray() {
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  FConstructed = false;  // no change handling while the lines go
}

void TIWZQJSonSimpleArray::AfterConstruction() {
  rtl::TStringList::AfterConstruction();
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
}

IIWZQJSContainer* TIWZQJSonSimpleArray::GetZQJSContainer() { return FindContainer(FOwner); }

bool TIWZQJSonSimpleArray::SameLines(const std::vector<std::string>& ALines) const {
  // Comparing the sizes first also keeps the index into ALines within range in the loop.
  if (GetCount() != static_cast<int>(ALines.size())) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != ALines[static_cast<std::size_t>(i)]) return false;
  return true;
}

void TIWZQJSonSimpleArray::SetLines(const std::vector<std::string>& ALines) {
  // The update bracket keeps GetUpdateCount above zero during Clear and the Add calls, so Changed
  // does not report the half-filled states in between to the container.
  BeginUpdate();
  Clear();
  for (const std::string& line : ALines) Add(line);
  EndUpdate();
}

void TIWZQJSonSimpleArray::Changed() {
  rtl::TStringList::Changed();
  if (FConstructed && GetUpdateCount() == 0) ContainerChanged(FOwner, FMember);
}

ISuperObject TIWZQJSonSimpleArray::GetJSon() {
  if (GetCount() == 0) return {};
  ISuperObject result(new TSuperObject(stArray));
  // Without a member the lines are treated as unquoted and written as integers.
  bool quoted = FMember && FMember->Quoted;
  for (int i = 0; i < GetCount(); ++i) {
    std::string line = Get(i);
    // Empty lines become null in both modes. Unquoted, "12" gives 12 and text that is no integer,
    // such as "abc", gives 0, so the array keeps one element per line.
    if (line.empty())
      result->AsArray()->Add(ISuperObject(new TSuperObject(stNull)));
    else if (quoted)
      result->AsArray()->Add(ISuperObject(new TSuperObject(line)));
    else
      result->AsArray()->Add(ISuperObject(new TSuperObject(rtl::StrToInt64Def(line, 0))));
  }
  return result;
}

// ---------------------------------------------------------------------------
// Free name/value list
// ---------------------------------------------------------------------------

TIWZQJSonDynObjItem::TIWZQJSonDynObjItem(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {
  if (auto* l = dynamic_cast<TIWZQJSonDynObjList*>(Collection)) FDisabledContainer = DisableFor(l->GetOwner());
}

TIWZQJSonDynObjItem::~TIWZQJSonDynObjItem() {
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  // The index entry goes only if it points to this item: an item whose name was refused must not
  // remove the entry of another one. While the list is clearing, the index is already empty.
  if (auto* l = GetList(); l && !l->FClearing) {
    auto it = l->FByName.find(FName);
    if (it != l->FByName.end() && it->second == this) l->FByName.erase(it);
  }
}

void TIWZQJSonDynObjItem::AfterConstruction() {
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  rtl::TCollectionItem::AfterConstruction();
}

TIWZQJSonDynObjList* TIWZQJSonDynObjItem::GetList() const { return dynamic_cast<TIWZQJSonDynObjList*>(GetCollection()); }

void TIWZQJSonDynObjItem::SetName(const std::string& AValue) {
  if (auto* l = GetList()) {
    // The duplicate check comes before any change, so a refused name leaves both the index and
    // FName as they were. Setting the item's own name again passes, and names compare
    // case-sensitively.
    auto found = l->FByName.find(AValue);
    if (found != l->FByName.end() && found->second != this)
      throw rtl::EStringListError("String list does not allow duplicates");
    auto old = l->FByName.find(FName);
    if (old != l->FByName.end() && old->second == this) l->FByName.erase(old);
    l->FByName[AValue] = this;
  }
  FName = AValue;
  if (auto* l = GetList()) l->ContentChanged();
}

void TIWZQJSonDynObjItem::SetValue(const Variant& AValue) {
  // The change is reported even when the new value equals the old one.
  FValue = AValue;
  if (auto* l = GetList()) l->ContentChanged();
}

void TIWZQJSonDynObjItem::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJSonDynObjItem*>(Source)) {
    if (src != this) ZQCopyPublishedProps(src, this, {}, true);
    return;
  }
  rtl::TCollectionItem::Assign(Source);
}

TIWZQJSonDynObjList::TIWZQJSonDynObjList(TPersistent* AOwner, TZQJSonDynObjListMember* AMember)
    : rtl::TCollection(TIWZQJSonDynObjItem::StaticClass()), FOwner(AOwner), FMember(AMember) {
  FDisabledContainer = DisableFor(AOwner);
}

TIWZQJSonDynObjList::~TIWZQJSonDynObjList() {
  if (!FConstructed && FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
  FConstructed = false;
  // Tells the item destructors to leave the index alone; it must be set before Clear frees them.
  FClearing = true;
  FByName.clear();
  rtl::TCollection::Clear();
}

void TIWZQJSonDynObjList::AfterConstruction() {
  rtl::TCollection::AfterConstruction();
  FConstructed = true;
  if (FDisabledContainer) FDisabledContainer->EnableAjaxResponse();
}

IIWZQJSContainer* TIWZQJSonDynObjList::GetZQJSContainer() { return FindContainer(FOwner); }

TIWZQJSonDynObjItem* TIWZQJSonDynObjList::GetItemByName(std::string_view AName) const {
  auto it = FByName.find(AName);
  return it == FByName.end() ? nullptr : it->second;
}

TIWZQJSonDynObjItem* TIWZQJSonDynObjList::AddPair(const std::string& AName, const Variant& AValue) {
  TIWZQJSonDynObjItem* item = Add();
  try {
    item->SetName(AName);
  } catch (...) {
    // Freeing the new item on a refused name keeps a nameless entry from staying in the list; the
    // caller still gets the exception.
    item->Free();
    throw;
  }
  item->SetValue(AValue);
  return item;
}

void TIWZQJSonDynObjList::ContentChanged() {
  if (FConstructed) ContainerChanged(FOwner, FMember);
}

void TIWZQJSonDynObjList::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  rtl::TCollection::Notify(Item, Action);
  if (Action == rtl::cnAdded || Action == rtl::cnExtracting) ContentChanged();
}

ISuperObject TIWZQJSonDynObjList::GetJSon() {
  if (GetCount() == 0) return {};
  ISuperObject result(new TSuperObject(stObject));
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJSonDynObjItem* item = GetItem(i);
    const Variant& v = item->GetValue();
    ISuperObject j;
    rtl::TVarType vt = v.VarType();
    // Empty and null values drop the pair. If that happens to all pairs the result is an empty
    // object, whereas a list without items gives no object.
    if (v.IsEmpty() || v.IsNull())
      continue;
    else if (v.IsStr())
      j = ISuperObject(new TSuperObject(v.AsString()));
    else if (vt == rtl::varBoolean)
      j = ISuperObject(new TSuperObject(v.AsBoolean()));
    else if (v.IsOrdinal())
      j = ISuperObject(new TSuperObject(v.AsInt64()));
    else if (v.IsFloat())
      j = ISuperObject(new TSuperObject(v.AsDouble()));
    // Booleans are tested ahead of ordinals above, so they are written as true or false and not as
    // numbers. A variant of a type none of the branches accepts leaves j unset, and its pair is
    // omitted.
    if (j) result->AsObject()->PutO(item->GetName(), j);
  }
  return result;
}

void TIWZQJSonDynObjList::Assign(TPersistent* Source) {
  rtl::TCollection::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJSonDynObjList*>(Source); src && src != this) ZQCopyPublishedProps(src, this, {}, true);
}

}  // namespace zq

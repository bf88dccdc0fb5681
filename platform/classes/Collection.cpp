/*
 * Keeps an ordered list of items owned by their collection, with the link stored at both ends: the
 * pointer in FItems and the item's FCollection. Joining and leaving go through InsertItem and
 * RemoveItem, which change both ends together. A new item joins from its own constructor and is
 * checked and announced later by CompleteInsert, while an existing item is checked first and
 * announced at once. While FUpdateCount is above zero Update is held back, so bulk work ends in a
 * single call.
 */
#include "platform/classes/Collection.h"

#include <algorithm>

namespace rtl {

RTL_DEFINE_CLASS(TCollectionItem, "Classes") {}
RTL_DEFINE_CLASS(TCollection, "Classes") {}
RTL_DEFINE_CLASS(TOwnedCollection, "Classes") {}

TCollectionItem* TClassInfo::CreateItem(TCollection* collection) const {
  return Construct<TCollectionItem, TCollection*>(collection);
}

namespace {
[[noreturn]] void IndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

// ---------------------------------------------------------------------------
// TCollectionItem
// ---------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* collection) {
  if (collection) {
    // Joins the list now; the class check and cnAdded wait until the item is
    // whole (AfterConstruction), so that Notify sees the real item.
    FJoinPending = true;
    collection->InsertItem(this);
  }
}

void TCollectionItem::AfterConstruction() {
  TPersistent::AfterConstruction();
  if (FJoinPending && FCollection) FCollection->CompleteInsert(this);
  // Cleared only after CompleteInsert returns: if the class check throws, the flag still marks the
  // item as unannounced, and RemoveItem then sends no cnExtracting.
  FJoinPending = false;
}

// Does nothing when BeforeDestruction has already left the collection; otherwise it keeps a dead
// pointer from staying in FItems.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::BeforeDestruction() {
  // Leave while still whole, so that the collection's Notify sees the item.
  SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* value) {
  if (FCollection == value) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (value) value->InsertItem(this);
}

int TCollectionItem::GetIndex() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int value) {
  int cur = GetIndex();
  if (cur >= 0 && cur != value) {
    // Move throws on a bad index before it touches the list, and it reports no change itself, so
    // Changed follows here.
    FCollection->Move(cur, value);
    Changed(true);
  }
}

std::string TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::SetDisplayName(const std::string&) { Changed(false); }

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(GetIndex()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

// ---------------------------------------------------------------------------
// TCollection
// ---------------------------------------------------------------------------

TCollection::TCollection(const TClassInfo* itemClass) : FItemClass(itemClass) {}

TCollection::~TCollection() {
  // Clear now counts from 1 to 2 and back to 1, never to 0, so no Update is called during
  // destruction.
  FUpdateCount = 1;
  Clear();
}

TCollectionItem* TCollection::Add() {
  if (!FItemClass) throw EListError("Collection has no item class");
  // The item's constructor joins this collection.
  return FItemClass->CreateItem(this);
}

TCollectionItem* TCollection::Insert(int index) {
  // An index equal to the count is valid, since Add makes the list one longer. With three items,
  // Insert(3) leaves the new one at the end, and Insert(1) moves it from 3 to 1.
  if (index < 0 || index > GetCount()) IndexError(index);
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  CheckIndex(index);
  TCollectionItem* item = FItems[static_cast<std::size_t>(index)];
  Notify(item, cnDeleting);
  item->Free();
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  // Each Free takes its item out of FItems through RemoveItem, which is what ends the loop. No
  // cnDeleting is sent here, unlike in Delete.
  BeginUpdate();
  try {
    while (!FItems.empty()) FItems.back()->Free();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::GetItem(int index) const {
  CheckIndex(index);
  return FItems[static_cast<std::size_t>(index)];
}

void TCollection::SetItem(int index, TCollectionItem* value) { GetItem(index)->Assign(value); }

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  TCollectionItem* item = FItems[static_cast<std::size_t>(curIndex)];
  // The new index is the final position, counted after the erase: A B C D with Move(0, 2) becomes
  // B C D, then B C A D.
  FItems.erase(FItems.begin() + curIndex);
  FItems.insert(FItems.begin() + newIndex, item);
}

void TCollection::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
  Changed();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Assign(TPersistent* source) {
  auto* src = dynamic_cast<TCollection*>(source);
  if (!src) {
    // Reached for a null source too; the base class raises EConvertError unless the source's
    // AssignTo can handle this collection.
    TPersistent::Assign(source);
    return;
  }
  // Clear would otherwise free the very items about to be copied.
  if (src == this) return;
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : src->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TCollection::GetPropName() const {
  TPersistent* owner = GetOwner();
  if (!owner) return {};
  // Finds the property by reading the owner's class-type properties and comparing the returned
  // pointer with this object.
  for (const TPropInfo* p : GetPropList(owner->ClassType())) {
    if (p->Kind != tkClass) continue;
    if (GetObjectProp(owner, *p) == this) return p->Name;
  }
  return {};
}

std::string TCollection::GetNamePath() const {
  std::string result = ClassName();
  TPersistent* owner = GetOwner();
  if (!owner) return result;
  std::string path = owner->GetNamePath();
  // An unnamed owner component has an empty path, so the class name stands alone. With a path
  // "List1" and a property "Items" the result is "List1.Items", and the item at 2 adds "[2]".
  if (path.empty()) return result;
  std::string prop = GetPropName();
  if (prop.empty()) return result;
  return path + "." + prop;
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
  // Checked before the list changes, so a rejected item is not added.
  if (!item->FJoinPending) CheckItemClass(item);
  FItems.push_back(item);
  item->FCollection = this;
  // The counter only goes up, even across Clear, so an item that leaves and rejoins gets a new
  // number.
  item->FID = FNextID++;
  if (!item->FJoinPending) {
    Notify(item, cnAdded);
    Changed();
  }
}

void TCollection::CompleteInsert(TCollectionItem* item) {
  CheckItemClass(item);
  Notify(item, cnAdded);
  Changed();
}

void TCollection::CheckItemClass(TCollectionItem* item) const {
  if (FItemClass && !item->InheritsFrom(FItemClass)) throw EListError("Invalid property value");
}

void TCollection::RemoveItem(TCollectionItem* item) {
  // An item that never became whole was never announced.
  if (!item->FJoinPending) Notify(item, cnExtracting);
  item->FJoinPending = false;
  std::erase(FItems, item);
  item->FCollection = nullptr;
  Changed();
}

void TCollection::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) IndexError(index);
}

// ---------------------------------------------------------------------------
// TOwnedCollection
// ---------------------------------------------------------------------------

TOwnedCollection::TOwnedCollection(TPersistent* owner, const TClassInfo* itemClass)
    : TCollection(itemClass), FOwner(owner) {}

}  // namespace rtl

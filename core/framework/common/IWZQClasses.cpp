/*
 * Implements collections that sort their items in place and collections that also find items
 * through sorted key lists. An item enters an index only through SetKey, which ends in DoSetKey,
 * and Notify removes its entries when it leaves. The lists are created on first use by
 * EnsureIndexes, so code that touches FIndexes calls it first, except where the lists are being
 * replaced or destroyed. FIsClearing tells Notify that the lists were emptied beforehand, and
 * FCurrentKey makes GetItem follow an index instead of the collection's own order.
 */
#include "core/framework/common/IWZQClasses.h"

#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TZQStringList, "IWZQClasses") {}
RTL_DEFINE_CLASS(TZQCollectionItem, "IWZQClasses") {}
RTL_DEFINE_CLASS(TZQCollection, "IWZQClasses") {}
RTL_DEFINE_CLASS(TIWZQStringList, "IWZQClasses") {}
RTL_DEFINE_CLASS(TZQIndexedCollectionItem, "IWZQClasses") {}
RTL_DEFINE_CLASS(TZQIndexedCollection, "IWZQClasses") {}

// ---------------------------------------------------------------------------
// TZQCollection
// ---------------------------------------------------------------------------

void TZQCollection::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  // The extract handler runs before the base class handles the change, the added handler after it.
  if (Action == rtl::cnExtracting && FOnExtract) FOnExtract(this);
  rtl::TCollection::Notify(Item, Action);
  if (Action == rtl::cnAdded && FOnAdded) FOnAdded(this);
}

// Swapping 1 and 3 in A B C D first gives A C D B, then A D C B. The qualified GetItem calls read
// the collection's own order, even while an index order is selected.
void TZQCollection::ExchangeItems(int Index1, int Index2) {
  // Both items are fetched before either moves; the two moves together are a
  // plain swap, since the second one shifts the first back into place.
  rtl::TCollectionItem* x = rtl::TCollection::GetItem(Index1);
  rtl::TCollectionItem* y = rtl::TCollection::GetItem(Index2);
  x->SetIndex(Index2);
  y->SetIndex(Index1);
}

void TZQCollection::SortItems(const TZQItemCompare& Compare, void* Data) {
  // With no items R would be -1, and the unsigned midpoint in QuickSort would become a huge
  // position.
  if (GetCount() > 0) QuickSort(0, GetCount() - 1, Compare, Data);
}

void TZQCollection::SortItems(const TZQItemCompare& Compare) {
  // The integer lives only as long as this call, so Compare must not keep its address.
  int scratch = 0;
  SortItems(Compare, &scratch);
}

// Partitions around the middle item, recurses into the left part and loops on the right. For 3 1 2
// the pivot is 1: the first pass swaps positions 0 and 1 to give 1 3 2, and the next pass, over
// positions 1 to 2, gives 1 2 3. Compare must be consistent and return 0 for an item against
// itself, since that is what stops the scans.
void TZQCollection::QuickSort(int L, int R, const TZQItemCompare& Compare, void* Data) {
  int I;
  do {
    I = L;
    int J = R;
    // Adding as unsigned keeps the sum of two large positions from overflowing an int.
    int P = static_cast<int>((static_cast<unsigned>(L) + static_cast<unsigned>(R)) >> 1);
    do {
      while (Compare(rtl::TCollection::GetItem(I), rtl::TCollection::GetItem(P), Data) < 0) ++I;
      while (Compare(rtl::TCollection::GetItem(J), rtl::TCollection::GetItem(P), Data) > 0) --J;
      // Equal positions count too: both indexes then step past each other, which ends the loop.
      if (I <= J) {
        ExchangeItems(I, J);
        // The pivot is a position that follows its item.
        if (P == I) P = J;
        else if (P == J) P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) QuickSort(L, J, Compare, Data);
    L = I;
  } while (I < R);
}

// ---------------------------------------------------------------------------
// TZQIndexedCollectionItem
// ---------------------------------------------------------------------------

TZQIndexedCollection* TZQIndexedCollectionItem::GetIndexedCollection() const {
  // Null covers both an item without a collection and one in a collection that has no indexes, so
  // callers need a single test.
  return dynamic_cast<TZQIndexedCollection*>(GetCollection());
}

// No key is entered in the new collection's indexes here; Notify does no index work for added
// items, so keys must be set afterwards.
void TZQIndexedCollectionItem::SetCollection(TZQIndexedCollection* Value) { rtl::TCollectionItem::SetCollection(Value); }

rtl::Variant TZQIndexedCollectionItem::GetKey(std::uint8_t AId) {
  TZQIndexedCollection* c = GetIndexedCollection();
  if (!c) throw rtl::EListError("Item belongs to no indexed collection");
  int i = c->FindInIndex(AId, this);
  // Null tells a missing entry apart from an entry whose key text is empty.
  if (i < 0) return rtl::Variant::Null();
  return rtl::Variant(c->GetIndexList(AId)->Get(i));
}

void TZQIndexedCollectionItem::SetKey(std::uint8_t AId, const rtl::Variant& AKey) {
  if (TZQIndexedCollection* c = GetIndexedCollection()) c->SetKey(this, AId, AKey);
}

void TZQIndexedCollectionItem::SetKey(std::uint8_t AId, const rtl::Variant& AKey, const rtl::Variant& AOldKey) {
  if (TZQIndexedCollection* c = GetIndexedCollection()) c->SetKey(this, AId, AKey, AOldKey);
}

std::string TZQIndexedCollectionItem::KeyOfStr(const rtl::Variant& Key) { return Key.AsString(); }

// ---------------------------------------------------------------------------
// TZQIndexedCollection
// ---------------------------------------------------------------------------

TZQIndexedCollection::TZQIndexedCollection(const rtl::TClassInfo* ItemClass, std::uint8_t IdxNo)
    : TZQCollection(ItemClass) {
  // The policies are virtual: asked here they give the base answers, so a
  // subclass's indexes are (re)made on first use of the collection.
  FPendingIndexCount = IdxNo;
}

// The lists are gone before the items are, so the flag must be set by then to keep Notify from
// searching them. It is never reset because the object is ending.
TZQIndexedCollection::~TZQIndexedCollection() {
  FIndexes.clear();
  FIsClearing = true;
  rtl::TCollection::Clear();
}

void TZQIndexedCollection::EnsureIndexes() const {
  if (FPendingIndexCount < 0) return;
  auto* self = const_cast<TZQIndexedCollection*>(this);
  int n = FPendingIndexCount;
  // Marked as done before the lists are made: CreateIndexes calls virtual policy methods, and an
  // override that asks for the index count would otherwise start the creation again.
  self->FPendingIndexCount = -1;
  self->CreateIndexes(n);
}

// Drops all existing entries, and also the selected order, since its index may no longer exist.
void TZQIndexedCollection::CreateIndexes(int Count) {
  FIndexes.clear();
  FCurrentKey = -1;
  for (int i = 0; i < Count; ++i) {
    auto list = std::make_unique<rtl::TStringList>();
    list->SetDuplicates(KeyDuplicates(static_cast<std::uint8_t>(i)));
    list->SetCaseSensitive(KeyCaseSensitive(static_cast<std::uint8_t>(i)));
    // Find and the duplicates policy work only on a sorted list.
    list->SetSorted(true);
    FIndexes.push_back(std::move(list));
  }
}

void TZQIndexedCollection::ClearIndexes() {
  EnsureIndexes();
  // Only the entries go; the lists stay, with the policies they were created with.
  for (auto& list : FIndexes) list->Clear();
}

void TZQIndexedCollection::Assign(rtl::TPersistent* Source) {
  FIsClearing = true;
  try {
    ClearIndexes();
    rtl::TCollection::Assign(Source);
  } catch (...) {
    // Were the flag left set, later removals would skip the index cleanup and leave entries for
    // items that are gone.
    FIsClearing = false;
    throw;
  }
  FIsClearing = false;
}

void TZQIndexedCollection::Clear() {
  // The indexes are emptied in one go, so Notify need not look up each leaving item.
  FIsClearing = true;
  try {
    ClearIndexes();
    rtl::TCollection::Clear();
  } catch (...) {
    FIsClearing = false;
    throw;
  }
  FIsClearing = false;
}

// With an index selected, AIndex counts that index's entries, so an item without a key there is
// not reached.
rtl::TCollectionItem* TZQIndexedCollection::GetItem(int AIndex) const {
  if (FCurrentKey == -1) return rtl::TCollection::GetItem(AIndex);
  return GetSortedItem(FCurrentKey, AIndex);
}

rtl::TStringList* TZQIndexedCollection::GetIndexList(int IdxNo) const {
  EnsureIndexes();
  if (IdxNo < 0 || IdxNo >= static_cast<int>(FIndexes.size())) rtl::RaiseListIndexError(IdxNo);
  return FIndexes[static_cast<std::size_t>(IdxNo)].get();
}

int TZQIndexedCollection::GetOrderedIndex(int IdxNo, const rtl::Variant& Key) {
  int i;
  // On a miss i holds the insertion point, which is dropped here in favour of -1.
  return GetClosestOrderedIndex(IdxNo, Key, i) ? i : -1;
}

bool TZQIndexedCollection::GetClosestOrderedIndex(int IdxNo, const rtl::Variant& Key, int& AIndex) {
  rtl::TStringList* list = GetIndexList(IdxNo);
  // Uses the same KeyToStr as DoSetKey, so a lookup compares against text formed in the same way
  // as the stored one.
  return list->Find(KeyToStr(static_cast<std::uint8_t>(IdxNo), Key), AIndex);
}

rtl::TCollectionItem* TZQIndexedCollection::GetOrderedItem(int IdxNo, const rtl::Variant& Key) {
  int i = GetOrderedIndex(IdxNo, Key);
  return i < 0 ? nullptr : static_cast<rtl::TCollectionItem*>(GetIndexList(IdxNo)->GetObject(i));
}

rtl::TCollectionItem* TZQIndexedCollection::GetSortedItem(int IdxNo, int Index) const {
  return static_cast<rtl::TCollectionItem*>(GetIndexList(IdxNo)->GetObject(Index));
}

int TZQIndexedCollection::FindObjectInIndex(int IdxNo, rtl::TCollectionItem* Item) const {
  return GetIndexList(IdxNo)->IndexOfObject(Item);
}

int TZQIndexedCollection::FindInIndex(int IdxNo, rtl::TCollectionItem* Item) {
  if (IsUniqueIndex(IdxNo)) {
    rtl::Variant key = KeyOfItem(static_cast<std::uint8_t>(IdxNo), Item);
    if (!key.IsEmpty()) return GetOrderedIndex(IdxNo, key);
  }
  // Where duplicates are accepted, several items can share a key text, so only the object pointer
  // identifies the entry. This scans the list instead of using its order.
  return FindObjectInIndex(IdxNo, Item);
}

void TZQIndexedCollection::SetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key) {
  DoSetKey(Item, IdxNo, Key, nullptr);
}

void TZQIndexedCollection::SetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key,
                                  const rtl::Variant& OldKey) {
  DoSetKey(Item, IdxNo, Key, &OldKey);
}

void TZQIndexedCollection::DoSetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key,
                                    const rtl::Variant* OldKey) {
  rtl::TStringList* list = GetIndexList(IdxNo);
  const auto idx = static_cast<std::uint8_t>(IdxNo);
  // The old key serves only in a unique index, where it allows a sorted search; otherwise the item
  // is found by its pointer.
  int current = (OldKey && IsUniqueIndex(IdxNo)) ? GetOrderedIndex(IdxNo, *OldKey) : FindObjectInIndex(IdxNo, Item);
  std::string text = KeyToStr(idx, Key);
  if (current >= 0) {
    const std::string& old = list->Get(current);
    // In an index that ignores case, abc and ABC count as the same key, and the stored text stays
    // abc.
    bool same = KeyCaseSensitive(idx) ? old == text : rtl::AnsiSameText(old, text);
    if (same) return;
  }
  // A key another item already holds in a unique index is refused before
  // anything changes, so the item keeps its previous entry.
  if (list->GetDuplicates() != rtl::dupAccept) {
    int at;
    // If item 1 holds A and item 2 holds B, giving A to item 2 finds current 1 and at 0, so item 2
    // stays under B.
    if (list->Find(text, at) && at != current) {
      if (list->GetDuplicates() == rtl::dupError) list->AddObject(text, Item);  // raises the list's own error
      return;
    }
  }
  // The position in a sorted list depends on the text, so a changed key is removed and added anew.
  if (current >= 0) list->Delete(current);
  list->AddObject(text, Item);
}

// Order follows this text, so 10 sorts before 9; an index in numeric order needs an override that,
// for example, pads the digits.
std::string TZQIndexedCollection::KeyToStr(std::uint8_t, const rtl::Variant& Key) { return Key.AsString(); }

void TZQIndexedCollection::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  // Runs first, so an extract handler can still find the item's index entries.
  TZQCollection::Notify(Item, Action);
  if (Action != rtl::cnExtracting || FIsClearing) return;
  EnsureIndexes();
  for (int i = 0; i < static_cast<int>(FIndexes.size()); ++i) {
    int at = FindInIndex(i, Item);
    // An item never entered in this index gives -1 and is passed over.
    if (at >= 0) FIndexes[static_cast<std::size_t>(i)]->Delete(at);
  }
}

void TZQIndexedCollection::SetCapacity(int Value) {
  // The index lists grow as keys arrive; only the item list reserves room.
  rtl::TCollection::SetCapacity(Value);
}

void TZQIndexedCollection::SetIndexCount(int Value) {
  EnsureIndexes();
  // The same count keeps all keys. Going from 2 to 3 leaves three empty indexes, so the keys of
  // the first two must be set again as well.
  if (Value == static_cast<int>(FIndexes.size())) return;
  CreateIndexes(Value);
}

}  // namespace zq

// TCollection and TCollectionItem: an owned, ordered list of items of one
// item class, written to form files as an item list.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Persistent.h"

namespace rtl {

class TCollection;

RTL_ENUM(TCollectionNotification, cnAdded, cnExtracting, cnDeleting)

/// One item of a collection. An item may also live without a collection.
class TCollectionItem : public TPersistent {
  RTL_DECLARE_CLASS(TCollectionItem, TPersistent)

 public:
  /// Joins `collection` (when given) at the end.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TCollection* GetCollection() const { return FCollection; }
  /// Moves the item to another collection (null: takes it out, the caller
  /// then owns it).
  virtual void SetCollection(TCollection* value);
  /// Position in the collection, -1 without one.
  int GetIndex() const;
  /// Moves the item within its collection; raises EListError on a bad index.
  virtual void SetIndex(int value);
  /// Number unique within the collection, never reused.
  int GetID() const { return FID; }
  /// Name shown by designers; the class name unless a subclass says otherwise.
  virtual std::string GetDisplayName() const;
  virtual void SetDisplayName(const std::string& value);

  TPersistent* GetOwner() const override;
  std::string GetNamePath() const override;

 protected:
  /// Tells the collection that this item (or, with `allItems`, every item)
  /// changed, unless the collection is updating.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
  bool FJoinPending = false;
};

/// An ordered list of items that it owns.
class TCollection : public TPersistent {
  RTL_DECLARE_CLASS(TCollection, TPersistent)

 public:
  explicit TCollection(const TClassInfo* itemClass);
  ~TCollection() override;

  /// Creates an item of the item class (its virtual constructor) at the end.
  TCollectionItem* Add();
  /// Creates an item and moves it to `index`.
  TCollectionItem* Insert(int index);
  /// Frees the item at `index`: notifies cnDeleting, then cnExtracting.
  void Delete(int index);
  /// Frees every item (each notifies cnExtracting once).
  void Clear();
  /// Item by position; raises EListError on a bad index.
  TCollectionItem* GetItem(int index) const;
  void SetItem(int index, TCollectionItem* value);
  /// `Items` typed: raises EInvalidCast when the item is not a `T`.
  template <class T>
  T* Items(int index) const { return As<T>(GetItem(index)); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  int GetCapacity() const { return static_cast<int>(FItems.capacity()); }
  void SetCapacity(int value) { if (value > 0) FItems.reserve(static_cast<std::size_t>(value)); }
  const TClassInfo* GetItemClass() const { return FItemClass; }
  TCollectionItem* FindItemID(int id) const;
  /// Moves an item; raises EListError on a bad index.
  void Move(int curIndex, int newIndex);
  void Exchange(int index1, int index2);

  virtual void BeginUpdate();
  virtual void EndUpdate();
  int GetUpdateCount() const { return FUpdateCount; }

  /// Copies a collection item by item (same count, each item assigned).
  void Assign(TPersistent* source) override;
  std::string GetNamePath() const override;
  /// Name of the owner's property that holds this collection, "" when none.
  std::string GetPropName() const;

 protected:
  /// Told when an item joins, is about to leave or is about to be deleted.
  virtual void Notify(TCollectionItem* item, TCollectionNotification action);
  /// Told after changes (item null: many or all items), unless updating.
  virtual void Update(TCollectionItem* item);
  /// Calls Update(nullptr) unless updating.
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void CompleteInsert(TCollectionItem* item);
  void CheckItemClass(TCollectionItem* item) const;
  void RemoveItem(TCollectionItem* item);
  void CheckIndex(int index) const;

  const TClassInfo* FItemClass;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
  int FNextID = 0;
};

/// A collection that knows its owner (for name paths and the owner chain).
class TOwnedCollection : public TCollection {
  RTL_DECLARE_CLASS(TOwnedCollection, TCollection)

 public:
  TOwnedCollection(TPersistent* owner, const TClassInfo* itemClass);
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace rtl

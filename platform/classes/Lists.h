// TList and TObjectList: lists of pointers; TObjectList frees what it owns.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/classes/ObjectModel.h"

namespace rtl {

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

/// Raises EListError "List index out of bounds (%d)".
[[noreturn]] void RaiseListIndexError(int index);

/// Drops the last occurrence of `item` from `list`, searched from the end:
/// lists that are taken apart last first lose each item in constant time.
template <class T>
void EraseLastOf(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}

/// An ordered list of pointers that owns nothing. `TList<>` holds `void*`.
template <class T = void>
class TList {
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() { Clear(); }

  int Add(T* item) {
    FItems.push_back(item);
    Notify(item, lnAdded);
    return GetCount() - 1;
  }
  /// Inserts at `index` (0..Count); raises EListError on a bad index.
  void Insert(int index, T* item) {
    if (index < 0 || index > GetCount()) RaiseListIndexError(index);
    FItems.insert(FItems.begin() + index, item);
    Notify(item, lnAdded);
  }
  /// Removes the entry at `index`.
  void Delete(int index) {
    CheckIndex(index);
    T* item = FItems[static_cast<std::size_t>(index)];
    FItems.erase(FItems.begin() + index);
    if (item) Notify(item, lnDeleted);
  }
  /// Removes the first entry equal to `item`; returns its former index or -1.
  int Remove(T* item) {
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  /// Takes `item` out without the owner's deletion; returns it, or null when
  /// it was not in the list.
  T* Extract(T* item) {
    int i = IndexOf(item);
    if (i < 0) return nullptr;
    FItems.erase(FItems.begin() + i);
    Notify(item, lnExtracted);
    return item;
  }
  void Clear() {
    while (!FItems.empty()) Delete(GetCount() - 1);
  }
  int IndexOf(const T* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
  }
  T* GetItem(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)];
  }
  void SetItem(int index, T* item) {
    CheckIndex(index);
    T* old = FItems[static_cast<std::size_t>(index)];
    if (old == item) return;
    FItems[static_cast<std::size_t>(index)] = item;
    if (old) Notify(old, lnDeleted);
    if (item) Notify(item, lnAdded);
  }
  T* operator[](int index) const { return GetItem(index); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  int GetCapacity() const { return static_cast<int>(FItems.capacity()); }
  void SetCapacity(int value) { if (value > 0) FItems.reserve(static_cast<std::size_t>(value)); }
  T* First() const { return GetItem(0); }
  T* Last() const { return GetItem(GetCount() - 1); }
  void Move(int curIndex, int newIndex) {
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    T* item = FItems[static_cast<std::size_t>(curIndex)];
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, item);
  }
  void Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
  }
  /// Stable sort by a comparison returning <0, 0 or >0.
  void Sort(const std::function<int(T*, T*)>& compare) {
    std::stable_sort(FItems.begin(), FItems.end(), [&](T* a, T* b) { return compare(a, b) < 0; });
  }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 protected:
  virtual void Notify(T* /*item*/, TListNotification /*action*/) {}
  void CheckIndex(int index) const {
    if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
  }

 private:
  std::vector<T*> FItems;
};

/// A list of objects that (by default) frees them when they are deleted from
/// it, removed, or cleared; `Extract` hands an object back without freeing it.
template <class T = TObject>
class TObjectList : public TList<T> {
 public:
  explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
  ~TObjectList() override { this->Clear(); }

  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool v) { FOwnsObjects = v; }

 protected:
  void Notify(T* item, TListNotification action) override {
    if (FOwnsObjects && action == lnDeleted && item) {
      if constexpr (std::is_base_of_v<TObject, T>) static_cast<TObject*>(item)->Free();
      else delete item;
    }
  }

 private:
  bool FOwnsObjects;
};

}  // namespace rtl

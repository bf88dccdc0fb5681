// The system's own collection and list bases: interface-capable containers
// whose lifetime stays with their owner, collections with add/extract events
// and an in-place sort, collections with secondary key indexes, the
// name=value parameter list of submits, the key-sorted object list, and a few
// small routines (folder walk, bit flags, text repair).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

/// COM-style results of `QueryInterface`.
using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

/// The basic interface without reference counting: an interface handed out
/// never keeps the object alive and releasing it never frees the object;
/// whoever created the object frees it.
class TZQInterfaced {
 public:
  virtual ~TZQInterfaced() = default;
  /// Answers S_OK and the interface when the object implements `I`, else
  /// E_NOINTERFACE with `obj` left empty.
  template <class I>
  HRESULT QueryInterface(I*& obj) {
    obj = dynamic_cast<I*>(this);
    return obj ? S_OK : E_NOINTERFACE;
  }
  /// Does nothing: -1.
  int _AddRef() { return -1; }
  /// Does nothing: -1.
  int _Release() { return -1; }
};

/// A string list that can be handed out through its interfaces.
class TZQStringList : public rtl::TStringList, public TZQInterfaced {
  RTL_DECLARE_CLASS(TZQStringList, rtl::TStringList)

 public:
  TZQStringList() = default;
};

/// A collection item with a pointer for its owner's use.
class TZQCollectionItem : public rtl::TCollectionItem, public TZQInterfaced {
  RTL_DECLARE_CLASS(TZQCollectionItem, rtl::TCollectionItem)

 public:
  explicit TZQCollectionItem(rtl::TCollection* collection) : rtl::TCollectionItem(collection) {}
  /// The owner's data; never touched by the item.
  void* GetUserData() const { return FUserData; }
  void SetUserData(void* value) { FUserData = value; }

 private:
  void* FUserData = nullptr;
};

/// Compares two items: negative when `Item1` sorts first, 0 when equal,
/// positive after; `Data` is the caller's, passed through.
using TZQItemCompare = rtl::TDelegate<int(rtl::TCollectionItem* Item1, rtl::TCollectionItem* Item2, void* Data)>;

/// A collection with add and extract notifications and an in-place sort.
class TZQCollection : public rtl::TCollection, public TZQInterfaced {
  RTL_DECLARE_CLASS(TZQCollection, rtl::TCollection)

 public:
  explicit TZQCollection(const rtl::TClassInfo* itemClass) : rtl::TCollection(itemClass) {}

  /// Raised with the collection as sender once an item has joined.
  const rtl::TNotifyEvent& GetOnAdded() const { return FOnAdded; }
  void SetOnAdded(const rtl::TNotifyEvent& value) { FOnAdded = value; }
  /// Raised with the collection as sender once before an item leaves
  /// (deleted, freed or extracted).
  const rtl::TNotifyEvent& GetOnExtract() const { return FOnExtract; }
  void SetOnExtract(const rtl::TNotifyEvent& value) { FOnExtract = value; }

  /// Swaps the items at two positions; the others keep theirs.
  void ExchangeItems(int Index1, int Index2);
  /// Sorts the items in place (not stable), passing `Data` to every compare.
  void SortItems(const TZQItemCompare& Compare, void* Data);
  /// The same with a scratch integer holding 0 as data.
  void SortItems(const TZQItemCompare& Compare);

 protected:
  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  void QuickSort(int L, int R, const TZQItemCompare& Compare, void* Data);
  rtl::TNotifyEvent FOnAdded;
  rtl::TNotifyEvent FOnExtract;
};

/// An object list that can be handed out through its interfaces.
class TZQCustomObjectList : public rtl::TObjectList<rtl::TObject>, public TZQInterfaced {
 public:
  explicit TZQCustomObjectList(bool AOwnsObjects = true) : rtl::TObjectList<rtl::TObject>(AOwnsObjects) {}
};

/// The declared type of the system's string-list properties.
class TIWZQStringList : public rtl::TStringList {
  RTL_DECLARE_CLASS(TIWZQStringList, rtl::TStringList)

 public:
  TIWZQStringList() = default;
};

// ---------------------------------------------------------------------------
// Indexed collections
// ---------------------------------------------------------------------------

class TZQIndexedCollection;

/// An item of an indexed collection; its keys live in the collection.
class TZQIndexedCollectionItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TZQIndexedCollectionItem, TZQCollectionItem)

 public:
  explicit TZQIndexedCollectionItem(rtl::TCollection* collection) : TZQCollectionItem(collection) {}

  /// The owning indexed collection (null without one).
  TZQIndexedCollection* GetIndexedCollection() const;
  /// Moves the item into another indexed collection.
  virtual void SetCollection(TZQIndexedCollection* Value);
  using TZQCollectionItem::SetCollection;
  /// The key text of the item in index `AId` as a text variant; a null
  /// variant when the item has no entry there. The item must belong to a
  /// collection (EListError otherwise).
  virtual rtl::Variant GetKey(std::uint8_t AId);
  /// Enters or re-enters the item into index `AId` (nothing without a
  /// collection).
  virtual void SetKey(std::uint8_t AId, const rtl::Variant& AKey);
  /// The same, finding the current entry by its old key.
  virtual void SetKey(std::uint8_t AId, const rtl::Variant& AKey, const rtl::Variant& AOldKey);
  /// The variant's text.
  virtual std::string KeyOfStr(const rtl::Variant& Key);
};

/// A collection that keeps secondary indexes over its items: sorted lists of
/// key texts, each paired with its item. Items leave every index when they
/// leave the collection.
class TZQIndexedCollection : public TZQCollection {
  RTL_DECLARE_CLASS(TZQIndexedCollection, TZQCollection)

 public:
  /// A collection of `ItemClass` items with `IdxNo` indexes (0 allowed).
  TZQIndexedCollection(const rtl::TClassInfo* ItemClass, std::uint8_t IdxNo);
  ~TZQIndexedCollection() override;

  /// Empties every index, then copies the items; the copies are in no index
  /// until their keys are set again.
  void Assign(rtl::TPersistent* Source) override;
  /// Empties every index, then frees every item.
  void Clear();

  /// `Items` follows the sorted order of index `Indx`.
  void OrderBy(int Indx) { FCurrentKey = Indx; }
  /// `Items` follows the collection's own order again.
  void OrderByCancel(int /*Indx*/ = -1) { FCurrentKey = -1; }
  int GetCurrentKey() const { return FCurrentKey; }
  /// The item at a position of the current order (see OrderBy).
  rtl::TCollectionItem* GetItem(int AIndex) const;

  /// The string list of an index; EListError for a bad number.
  rtl::TStringList* GetIndexList(int IdxNo) const;
  /// Position of the key's text in an index, or -1.
  int GetOrderedIndex(int IdxNo, const rtl::Variant& Key);
  /// Whether the key's text is in the index; `AIndex` receives its position
  /// or the position where it would be inserted.
  bool GetClosestOrderedIndex(int IdxNo, const rtl::Variant& Key, int& AIndex);
  /// The item under the key, or null.
  rtl::TCollectionItem* GetOrderedItem(int IdxNo, const rtl::Variant& Key);
  /// The item at a position of an index's sorted order.
  rtl::TCollectionItem* GetSortedItem(int IdxNo, int Index) const;
  /// Enters or re-enters an item into an index. A key refused as a
  /// duplicate (policy error raises EStringListError, policy ignore is
  /// silent) leaves the item's previous entry in place.
  void SetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key);
  void SetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key, const rtl::Variant& OldKey);
  /// Position of the item's entry in an index, or -1.
  int FindInIndex(int IdxNo, rtl::TCollectionItem* Item);
  /// True when the index does not accept duplicates.
  bool IsUniqueIndex(int IdxNo) { return KeyDuplicates(static_cast<std::uint8_t>(IdxNo)) != rtl::dupAccept; }

  int GetCapacity() const { return rtl::TCollection::GetCapacity(); }
  /// Reserves room for items.
  void SetCapacity(int Value);
  int GetIndexCount() const {
    EnsureIndexes();
    return static_cast<int>(FIndexes.size());
  }
  /// Recreates the indexes (empty) when the count changes.
  void SetIndexCount(int Value);

 protected:
  /// Case sensitivity of an index (asked once when it is created).
  virtual bool KeyCaseSensitive(std::uint8_t /*IdxNo*/) { return false; }
  /// Duplicates policy of an index (asked once when it is created).
  virtual rtl::TDuplicates KeyDuplicates(std::uint8_t /*IdxNo*/) { return rtl::dupAccept; }
  /// Derives an item's key from the item alone (never from the collection's
  /// state); empty when it cannot.
  virtual rtl::Variant KeyOfItem(std::uint8_t /*IdxNo*/, rtl::TCollectionItem* /*Item*/) const { return {}; }
  /// The index text of a key (an empty or null variant gives "").
  virtual std::string KeyToStr(std::uint8_t IdxNo, const rtl::Variant& Key);

  void Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) override;

 private:
  void EnsureIndexes() const;
  void CreateIndexes(int Count);
  void ClearIndexes();
  void DoSetKey(rtl::TCollectionItem* Item, int IdxNo, const rtl::Variant& Key, const rtl::Variant* OldKey);
  int FindObjectInIndex(int IdxNo, rtl::TCollectionItem* Item) const;

  std::vector<std::unique_ptr<rtl::TStringList>> FIndexes;
  int FCurrentKey = -1;
  bool FIsClearing = false;
  // Indexes are made on first use: their policies are virtual, and a
  // constructor would only see this class's answers.
  int FPendingIndexCount = -1;
};

// ---------------------------------------------------------------------------
// Parameter list and sorted object list
// ---------------------------------------------------------------------------

/// The fixed, locale-independent settings of parameter values: dates
/// "DD-MM-YYYY", times "HH:MM:SS", "." as decimal separator.
const rtl::TFormatSettings& ZQParamFormatSettings();

/// A name=value list whose text form is an "&"-joined, URL-encoded
/// parameter string and whose typed accessors use fixed formats.
class TZQParamList : public TIWZQStringList {
  RTL_DECLARE_CLASS(TZQParamList, TIWZQStringList)

 public:
  TZQParamList();

  /// "name=value" pairs joined by "&", names and values percent-encoded as
  /// UTF-8 (a blank as "+").
  std::string GetParamStr() const;
  /// Clears the list and reads a parameter string; a later name overrides
  /// an earlier one and an empty value stores nothing.
  void SetParamStr(const std::string& Value);

  bool GetValueAsBool(const std::string& Name) const { return GetValueAsBoolDef(Name, false); }
  /// True for "1" or "True", False for "0" or "False" (any case), else `Def`.
  bool GetValueAsBoolDef(const std::string& Name, bool Def) const;
  /// Raises EConvertError for a text that is not a date.
  rtl::TDateTime GetValueAsDate(const std::string& Name) const;
  rtl::TDateTime GetValueAsDateDef(const std::string& Name, rtl::TDateTime Def) const;
  rtl::TDateTime GetValueAsDateTime(const std::string& Name) const;
  rtl::TDateTime GetValueAsDateTimeDef(const std::string& Name, rtl::TDateTime Def) const;
  rtl::TDateTime GetValueAsTime(const std::string& Name) const;
  rtl::TDateTime GetValueAsTimeDef(const std::string& Name, rtl::TDateTime Def) const;
  double GetValueAsFloat(const std::string& Name) const { return GetValueAsFloatDef(Name, 0); }
  double GetValueAsFloatDef(const std::string& Name, double Def) const;
  int GetValueAsInteger(const std::string& Name) const { return GetValueAsIntegerDef(Name, 0); }
  int GetValueAsIntegerDef(const std::string& Name, int Def) const;
  /// The text as a text variant, whatever it holds.
  rtl::Variant GetValueAsVariant(const std::string& Name) const;

  void SetValueAsBool(const std::string& Name, bool Value);
  void SetValueAsDate(const std::string& Name, rtl::TDateTime Value);
  void SetValueAsDateTime(const std::string& Name, rtl::TDateTime Value);
  void SetValueAsTime(const std::string& Name, rtl::TDateTime Value);
  void SetValueAsFloat(const std::string& Name, double Value);
  void SetValueAsInteger(const std::string& Name, int Value);
  /// Stores a variant by its type; unsupported types raise Exception
  /// "Tipo não conhecido. " followed by the value's text.
  void SetValueAsVariant(const std::string& Name, const rtl::Variant& Value);
  /// The text SetValueAsVariant would store ("True"/"False" for Booleans).
  std::string ValueAsVariantToStr(const rtl::Variant& AValue) const;
};

/// An object list with a sorted, case-insensitive, duplicate-free index of
/// its objects' keys.
class TZQSortedObjectList : public TZQCustomObjectList {
 public:
  explicit TZQSortedObjectList(bool AOwnsObjects);
  ~TZQSortedObjectList() override;

  /// Adds the object under its key; a duplicate key raises EStringListError
  /// and adds nothing.
  int Add(rtl::TObject* AObject);
  void Insert(int Index, rtl::TObject* AObject);
  /// Takes the object out (not freed); EListError when its key is unknown.
  rtl::TObject* Extract(rtl::TObject* Item);
  /// Removes (and, when owning, frees) the object; its former position.
  int Remove(rtl::TObject* AObject);
  void Clear();

  /// The index: key texts with their objects.
  rtl::TStringList* GetIndexList() const { return FIndex.get(); }
  rtl::TObject* GetSortedItem(int Index) const { return FIndex->GetObject(Index); }
  int GetOrderedIndex(const rtl::Variant& Key);
  bool GetClosestOrderedIndex(const rtl::Variant& Key, int& AIndex);
  rtl::TObject* GetOrderedItem(const rtl::Variant& Key);

 protected:
  /// The object's key; a subclass must give it (EAbstractError here).
  virtual rtl::Variant KeyOf(rtl::TObject* AObject);
  virtual std::string KeyToStr(const rtl::Variant& Key);

 private:
  int FindEntry(rtl::TObject* Item);
  std::unique_ptr<rtl::TStringList> FIndex;
};

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

/// Called per entry of a folder walk: the sub-path below the walk's root,
/// the entry and the caller's data. True descends into a folder entry.
using TZQBrowseFolderFunc = bool (*)(const std::string& SubPath, const rtl::TSearchRec& SearchRec, void* Data);

/// Walks `Path` (+ `SubPath`) for entries matching `Mask` and `Attr`,
/// calling `Callback` for each; folders whose names begin with "." are
/// skipped, and symbolic links to folders are reported but never entered.
/// Sub-paths are joined with "/".
void ZQBrowseFolder(const std::string& Path, const std::string& Mask, int Attr, bool Recursive,
                    TZQBrowseFolderFunc Callback, void* Data, const std::string& SubPath = "");
/// The same with a scratch integer as data.
void ZQBrowseFolder(const std::string& Path, const std::string& Mask, int Attr, bool Recursive,
                    TZQBrowseFolderFunc Callback, const std::string& SubPath = "");

/// Repairs lines whose UTF-8 bytes were read as single-byte (Windows-1252)
/// characters; lines that are not such text stay as they are.
void ZQUTF8ToUnicode(rtl::TStrings* Strings);

/// Whether bit `Bit` (0 = least significant, modulo 32) of `Value` is set.
inline bool IsBitSet(std::uint32_t Value, std::uint8_t Bit) { return (Value >> (Bit % 32)) & 1u; }
/// `Value` with bit `Bit` (modulo 32) set or cleared.
inline std::uint32_t BitSet(std::uint32_t Value, std::uint8_t Bit, bool ASet) {
  const std::uint32_t mask = 1u << (Bit % 32);
  return ASet ? (Value | mask) : (Value & ~mask);
}

}  // namespace zq

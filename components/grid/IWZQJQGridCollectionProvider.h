// The provider that serves a grid from a collection: each item is a row,
// each column reads and writes the published property (or property path)
// of the item its mapping name names, and the row id is the item's index.
// Registered as "Collection".
#pragma once

#include <string>

#include "components/grid/IWZQJQGridProviderValues.h"

namespace zq {

/// Serves a grid from `Collection`: get (paged, in collection order), add,
/// edit and cell edit, delete, sub-grid rows and export in the XML
/// transport; sorts the items by the grid's sort items. The collection is
/// not owned and not watched: the developer keeps it valid (or null) while
/// the grid can ask for data.
class TIWZQJQGridCollectionProvider : public TIWZQJQGridItemsProvider {
  RTL_DECLARE_CLASS(TIWZQJQGridCollectionProvider, TIWZQJQGridItemsProvider)

 public:
  using TIWZQJQGridItemsProvider::TIWZQJQGridItemsProvider;
  ~TIWZQJQGridCollectionProvider() override;

  rtl::TCollection* GetCollection() const { return FCollection; }
  void SetCollection(rtl::TCollection* AValue) { FCollection = AValue; }
  /// Raises "Collection not Assigned!" without a collection.
  void CheckCollection();

  /// OnGetValue (the item as Sender) when it handles the read, else the
  /// value at the end of the property path `AFieldName` (Null for an empty
  /// or unpublished name; a Null or an object there raises "Invalid
  /// Value!").
  rtl::Variant GetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                           const std::string& AFieldName, bool& AHandled);
  /// GetColValue, then the display formatting of the column.
  virtual rtl::Variant DoGetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                     const std::string& AFieldName);
  /// OnSetValue (the item as Sender) when it handles the value; else the
  /// posted text converted by the column into the property path (nothing
  /// for an empty path).
  virtual void DoSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                             const std::string& AFieldName, const std::string& AValue);

 protected:
  rtl::TCollection* GetItems() override { return FCollection; }
  void CheckItems() override { CheckCollection(); }
  rtl::Variant ItemColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                            const std::string& AFieldName) override;
  rtl::Variant ItemRawValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                            const std::string& AFieldName) override;
  void ItemSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                       const std::string& AFieldName, const std::string& AValue) override;
  rtl::Variant ItemSubCellValue(rtl::TCollectionItem* AItem, int ASubIndex, const std::string& AName,
                                const std::string& AMappingName) override;
  /// Control columns stay out of an export.
  bool ExportsColumn(TIWZQJQGridCol* ACol) override;
  /// The mapping name must be a published property of the item class.
  void CheckSortColumn(TIWZQJQGridCol* ACol) override;
  rtl::Variant ItemSortKey(rtl::TCollectionItem* AItem, TIWZQJQGridCol* ACol) override;

 private:
  rtl::TCollection* FCollection = nullptr;
};

}  // namespace zq

// The provider that serves a grid from a table the developer fills in code:
// rows of cells, cell n of a row being the value of the grid's column n and
// the row id the row's position. Registered as "Cells".
#pragma once

#include <string>

#include "components/grid/IWZQJQGridProviderValues.h"
#include "core/framework/common/IWZQClasses.h"

namespace zq {

class TIWZQJQGridCells;
class TIWZQJQGridRow;

/// One value of a row (Null when new).
class TIWZQJQGridCell : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQGridCell, TZQCollectionItem)

 public:
  explicit TIWZQJQGridCell(rtl::TCollection* Collection) : TZQCollectionItem(Collection) {}
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue) { FValue = AValue; }
  TIWZQJQGridCells* GetCells() const;
  /// The cell's place in its row.
  int GetColIndex() const { return GetIndex(); }
  /// The index of the cell's row; -1 without one.
  int GetRowIndex() const;
  /// From another cell: its published properties.
  void Assign(rtl::TPersistent* Source) override;

 private:
  rtl::Variant FValue = rtl::Variant::Null();
};

/// The cells of one row.
class TIWZQJQGridCells : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQGridCells, TZQCollection)

 public:
  explicit TIWZQJQGridCells(TIWZQJQGridRow* ARow);
  TIWZQJQGridRow* GetRow() const { return FRow; }
  /// The index of the row; -1 without one.
  int GetRowIndex() const;
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQGridCell* Add() { return static_cast<TIWZQJQGridCell*>(TZQCollection::Add()); }
  /// The cell at `AColIndex`, adding cells until it exists.
  TIWZQJQGridCell* GetItems(int AColIndex);

 private:
  TIWZQJQGridRow* FRow;
};

/// One row of the table.
class TIWZQJQGridRow : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQGridRow, TZQCollectionItem)

 public:
  explicit TIWZQJQGridRow(rtl::TCollection* Collection) : TZQCollectionItem(Collection) {}
  ~TIWZQJQGridRow() override;
  /// Made on first read.
  TIWZQJQGridCells* GetCells();
  /// The cell at `AColIndex`, adding cells until it exists.
  TIWZQJQGridCell* GetCell(int AColIndex) { return GetCells()->GetItems(AColIndex); }
  /// Empty (unassigned) when the row has no such cell; adds nothing.
  rtl::Variant GetCellValue(int AColIndex) const;
  /// Adds cells until `AColIndex` exists.
  void SetCellValue(int AColIndex, const rtl::Variant& AValue);
  /// From another row: its cells' values (this row gets as many cells).
  void Assign(rtl::TPersistent* Source) override;

 private:
  TIWZQJQGridCells* FCells = nullptr;
};

/// The rows of the table.
class TIWZQJQGridRows : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQGridRows, TZQCollection)

 public:
  TIWZQJQGridRows() : TZQCollection(TIWZQJQGridRow::StaticClass()) {}
  TIWZQJQGridRow* Add() { return static_cast<TIWZQJQGridRow*>(TZQCollection::Add()); }
  /// The row at `ARowIndex`, adding empty rows until it exists.
  TIWZQJQGridRow* GetItems(int ARowIndex);
  TIWZQJQGridCell* GetCell(int AColIndex, int ARowIndex) { return GetItems(ARowIndex)->GetCell(AColIndex); }
  /// Empty when the row or the cell does not exist; adds nothing.
  rtl::Variant GetCellValue(int AColIndex, int ARowIndex) const;
  /// Adds rows and cells until the cell exists.
  void SetCellValue(int AColIndex, int ARowIndex, const rtl::Variant& AValue) {
    GetItems(ARowIndex)->SetCellValue(AColIndex, AValue);
  }
};

/// Serves a grid from its rows: get (paged, in stored order), add, edit and
/// cell edit, delete, sub-grid rows and export in the XML transport; sorts
/// the rows by the grid's sort items.
class TIWZQJQGridCellsProvider : public TIWZQJQGridItemsProvider {
  RTL_DECLARE_CLASS(TIWZQJQGridCellsProvider, TIWZQJQGridItemsProvider)

 public:
  using TIWZQJQGridItemsProvider::TIWZQJQGridItemsProvider;
  ~TIWZQJQGridCellsProvider() override;

  /// Made on first read and owned.
  TIWZQJQGridRows* GetRows();
  /// Copies the rows of `AValue` (null clears the rows).
  void SetRows(TIWZQJQGridRows* AValue);
  TIWZQJQGridCell* GetCell(int AColIndex, int ARowIndex) { return GetRows()->GetCell(AColIndex, ARowIndex); }
  rtl::Variant GetCellValue(int AColIndex, int ARowIndex) { return GetRows()->GetCellValue(AColIndex, ARowIndex); }
  void SetCellValue(int AColIndex, int ARowIndex, const rtl::Variant& AValue) {
    GetRows()->SetCellValue(AColIndex, ARowIndex, AValue);
  }

  /// OnGetValue (the provider as Sender) when it handles the read, else
  /// the row's cell at `AColIndex`; the field name plays no part.
  rtl::Variant GetColValue(rtl::TObject* Sender, TIWZQJQGridRow* ARow, int AColIndex, const std::string& AFieldName,
                           bool& AHandled);
  /// GetColValue, then the display formatting of the column.
  virtual rtl::Variant DoGetColValue(rtl::TObject* Sender, TIWZQJQGridRow* ARow, int AColIndex,
                                     const std::string& AFieldName);
  /// OnSetValue (the provider as Sender) when it handles the value, else
  /// the posted text converted by the column into the row's cell.
  virtual void DoSetColValue(rtl::TObject* Sender, TIWZQJQGridRow* ARow, int AColIndex, const std::string& AFieldName,
                             const std::string& AValue);

 protected:
  rtl::TCollection* GetItems() override { return GetRows(); }
  rtl::Variant ItemColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                            const std::string& AFieldName) override;
  rtl::Variant ItemRawValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                            const std::string& AFieldName) override;
  void ItemSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                       const std::string& AFieldName, const std::string& AValue) override;
  /// The row of an edit: an id equal to the row count adds one row (a row
  /// added in the browser); a larger one raises the list index error.
  rtl::TCollectionItem* ItemToEdit(int AIndex) override;
  rtl::Variant ItemSubCellValue(rtl::TCollectionItem* AItem, int ASubIndex, const std::string& AName,
                                const std::string& AMappingName) override;
  rtl::Variant ItemSortKey(rtl::TCollectionItem* AItem, TIWZQJQGridCol* ACol) override;

 private:
  TIWZQJQGridRows* FRows = nullptr;
};

}  // namespace zq

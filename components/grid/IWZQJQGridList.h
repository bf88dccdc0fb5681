// What a provider keeps per grid: one entry per grid and per sub-grid that
// uses it, holding the rows document last sent to it, and the questions the
// grid answers from that document (row count, row ids, cell values), so that
// they describe exactly the page the user sees. Also the sort keys of a grid
// with their text form ("name asc, price desc") and their SQL order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/grid/IWZQJQGridOptions.h"
#include "core/framework/common/IWZQClasses.h"
#include "platform/vcl/XMLDoc.h"

namespace zq {

/// A list of texts (column names of the summary events).
using TIWZQJQStrArray = std::vector<std::string>;
/// A list of values (a column's cells, the summary values).
using TIWZQJQVarArray = std::vector<rtl::Variant>;

/// The content of a rows document kept as texts: what a rows reply writes
/// without building the document, from which the document is made when it
/// is first read. Entries in document order; a cell belongs to the row
/// before it.
class TIWZQJQGridKeptRows {
 public:
  enum class TPart : std::uint8_t { UserData, Row, Cell, Page, Total, Records };
  void Clear();
  bool IsEmpty() const { return FEntries.empty(); }
  /// Adds an element of "rows" (`AName`: a userdata's "name").
  void Add(TPart APart, std::string_view AText, std::string_view AName = {});
  /// The "id" of the last row.
  void SetRowId(std::string_view AId);
  /// Empties the document and makes the elements of the entries.
  void BuildDocument(vcl::TXMLDocument* ADoc) const;

 private:
  struct TEntry {
    TPart Part;
    std::uint32_t At, Size, NameSize;  // the name follows the text
  };
  std::vector<TEntry> FEntries;
  std::string FTexts;
  std::size_t FLastRow = 0;
};

/// One grid (or one grid's sub-grid) that uses a provider, with the rows
/// document last sent to it.
class TIWZQJQGridItem : public TZQIndexedCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQGridItem, TZQIndexedCollectionItem)

 public:
  explicit TIWZQJQGridItem(rtl::TCollection* Collection);
  ~TIWZQJQGridItem() override;
  rtl::TObject* GetGrid() const { return FGrid; }
  bool GetIsSubGrid() const { return FIsSubGrid; }
  /// Made (empty, version "1.0") on first read and kept; made of the kept
  /// rows first when a reply left them.
  vcl::TXMLDocument* GetXMLDoc();
  bool GetXMLDocAssigned() const { return FXMLDoc != nullptr || !FRows.IsEmpty(); }
  /// The rows of the last reply, as texts: the document is made of them
  /// when it is read. Takes the kept rows' memory for the next reply.
  void KeepRows(TIWZQJQGridKeptRows& ARows);
  /// Hands the kept rows' memory (emptied) to a reply that fills it.
  void TakeRows(TIWZQJQGridKeptRows& ARows);

  // Row queries over the document; an entry without a document (or a
  // document without "rows") answers the empty result.
  int GetRowCount() const;
  /// "" for an index outside the rows.
  std::string GetRowId(int ARowIndex) const;
  /// Clears the list and adds every row's id, in order.
  void GetRowIds(rtl::TStrings* AList) const;
  /// Null for a negative column or row, a missing row or cell.
  rtl::Variant GetCellValues(int ACol, int ARow) const;
  /// Changes the document only; nothing for a missing row or cell.
  void SetCellValues(int ACol, int ARow, const rtl::Variant& AValue);
  /// One value per row (Null for a row without the cell); empty for a
  /// negative column.
  TIWZQJQVarArray GetColValues(int ACol) const;
  /// -1 for an id that is blank; else the first row whose id is exactly
  /// `ARowId` (not trimmed), -1 when none.
  int GetRowIndexForRowId(const std::string& ARowId) const;
  /// Cell `ACol` (counted among the "cell" children) of a row element:
  /// its value, Null when it has none.
  static rtl::Variant GetCellOfRow(const vcl::TXMLNode& ARow, int ACol);
  /// Sets cell `ACol` of a row element (nothing when it has none).
  static void SetCellOfRow(const vcl::TXMLNode& ARow, int ACol, const rtl::Variant& AValue);

 private:
  friend class TIWZQJQGridList;
  vcl::TXMLNode GetRowsNode() const;
  vcl::TXMLNode GetRowNode(int ARowIndex) const;
  /// Makes the document of kept rows.
  void BuildKeptRows() const;
  rtl::TObject* FGrid = nullptr;
  bool FIsSubGrid = false;
  mutable std::unique_ptr<vcl::TXMLDocument> FXMLDoc;
  mutable TIWZQJQGridKeptRows FRows;
};

/// The grids of a provider, indexed by grid and flag (one entry each).
class TIWZQJQGridList : public TZQIndexedCollection {
  RTL_DECLARE_CLASS(TIWZQJQGridList, TZQIndexedCollection)

 public:
  TIWZQJQGridList();
  ~TIWZQJQGridList() override;
  /// A new entry; a second one for the same grid and flag raises the
  /// index's duplicate error (EStringListError) and adds nothing.
  TIWZQJQGridItem* Add(rtl::TObject* AGrid, bool AIsSubGrid);
  /// The entry of that grid and flag; null when none.
  TIWZQJQGridItem* GetItemByGrid(rtl::TObject* AGrid, bool AIsSubGrid);
  /// Frees the entry of that grid and flag (nothing when none).
  void Remove(rtl::TObject* AGrid, bool AIsSubGrid);
  TIWZQJQGridItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridItem*>(TZQIndexedCollection::GetItem(AIndex));
  }
  /// The key of an entry: the grid's address ("%p"), "." and "-1" for a
  /// sub-grid or "0" for the grid.
  static std::string KeyOf(const rtl::TObject* AGrid, bool AIsSubGrid);

 protected:
  bool KeyCaseSensitive(std::uint8_t) override { return true; }
  rtl::TDuplicates KeyDuplicates(std::uint8_t) override { return rtl::dupError; }
};

/// One sort key: a column name and its direction. `UserData` is the
/// sorting provider's (the column it found for the name).
class TIWZQJQGridSortItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQGridSortItem, TZQCollectionItem)

 public:
  explicit TIWZQJQGridSortItem(rtl::TCollection* Collection) : TZQCollectionItem(Collection) {}
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }
  TIWZQJQGridSortOrder GetOrder() const { return FOrder; }
  void SetOrder(TIWZQJQGridSortOrder AValue) { FOrder = AValue; }
  /// From another sort item: name and order.
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::string FName;
  TIWZQJQGridSortOrder FOrder = gsoAsc;
};

/// The sort keys of a grid. Their names come from the browser ("sidx"):
/// whoever sorts by them maps them to known columns first.
class TIWZQJQGridSortItems : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQGridSortItems, TZQCollection)

 public:
  TIWZQJQGridSortItems() : TZQCollection(TIWZQJQGridSortItem::StaticClass()) {}
  TIWZQJQGridSortItem* Add() { return static_cast<TIWZQJQGridSortItem*>(rtl::TCollection::Add()); }
  TIWZQJQGridSortItem* Insert(int AIndex) { return static_cast<TIWZQJQGridSortItem*>(rtl::TCollection::Insert(AIndex)); }
  TIWZQJQGridSortItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQGridSortItem*>(rtl::TCollection::GetItem(AIndex));
  }
  /// "name asc, price desc"; "" without items.
  std::string GetAsString() const;
  /// Reads the text form: parts between commas, each a name, a blank and
  /// an order ("asc" in any case, anything else descending); a part without
  /// a blank adds nothing.
  void SetAsString(const std::string& AText);
  /// The names as quoted SQL identifiers joined by "," (no blank), each
  /// followed by " DESC" when descending: "a","b" DESC.
  std::string GetOrderByClause() const;
};

/// The text of a sort order: "asc" or "desc".
const char* ZQSortOrderText(TIWZQJQGridSortOrder AOrder);

/// A provider whose rows a grid's code can sort (the cells and collection
/// providers implement it; the grid's SortBy reaches them through it).
class IIWZQJQGridSortableProvider {
 public:
  virtual ~IIWZQJQGridSortableProvider() = default;
  virtual void SortBy(rtl::TComponent* AGrid, TIWZQJQGridSortItems* ASortItems) = 0;
};

}  // namespace zq

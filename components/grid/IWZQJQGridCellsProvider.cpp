/*
 * Serves grid rows from an in-memory table of variants that grows on demand. The provider makes
 * its row list when it is first asked for, a row does the same with its cell list, and each holder
 * deletes its own list. Display reads go from ItemColValue through DoGetColValue to GetColValue,
 * where an event handler may answer before the stored cell is tried; edits take the matching route
 * through ItemSetColValue and DoSetColValue. A static object at the end enters the class in the
 * provider registry.
 */
#include "components/grid/IWZQJQGridCellsProvider.h"

#include "components/grid/IWZQJQGridColumns.h"
#include "core/framework/options/IWZQJQCommonProps.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridCell, "IWZQJQGridCellsProvider") {
  c.Prop("Value", &TIWZQJQGridCell::GetValue, &TIWZQJQGridCell::SetValue);
}
RTL_DEFINE_CLASS(TIWZQJQGridCells, "IWZQJQGridCellsProvider") {}
RTL_DEFINE_CLASS(TIWZQJQGridRow, "IWZQJQGridCellsProvider") {}
RTL_DEFINE_CLASS(TIWZQJQGridRows, "IWZQJQGridCellsProvider") {}
RTL_DEFINE_CLASS(TIWZQJQGridCellsProvider, "IWZQJQGridCellsProvider") {
  c.Prop("Rows", &TIWZQJQGridCellsProvider::GetRows, &TIWZQJQGridCellsProvider::SetRows);
}

// --- Cells -------------------------------------------------------------------------

TIWZQJQGridCells* TIWZQJQGridCell::GetCells() const { return dynamic_cast<TIWZQJQGridCells*>(GetCollection()); }

int TIWZQJQGridCell::GetRowIndex() const {
  TIWZQJQGridCells* cells = GetCells();
  return cells ? cells->GetRowIndex() : -1;
}

void TIWZQJQGridCell::Assign(rtl::TPersistent* Source) {
  if (auto* cell = dynamic_cast<TIWZQJQGridCell*>(Source)) {
    ZQCopyPublishedProps(cell, this, {}, false);
    return;
  }
  TZQCollectionItem::Assign(Source);
}

TIWZQJQGridCells::TIWZQJQGridCells(TIWZQJQGridRow* ARow) : TZQCollection(TIWZQJQGridCell::StaticClass()), FRow(ARow) {}

int TIWZQJQGridCells::GetRowIndex() const { return FRow ? FRow->GetIndex() : -1; }

rtl::TPersistent* TIWZQJQGridCells::GetOwner() const { return FRow; }

// Grows the row as far as needed: with 2 cells, index 4 adds 3 more, each Null, and returns the
// last. Reads that must leave the table as it is go through TIWZQJQGridRow::GetCellValue instead.
TIWZQJQGridCell* TIWZQJQGridCells::GetItems(int AColIndex) {
  while (GetCount() <= AColIndex) Add();
  return static_cast<TIWZQJQGridCell*>(GetItem(AColIndex));
}

// --- Rows --------------------------------------------------------------------------

TIWZQJQGridRow::~TIWZQJQGridRow() { delete FCells; }

TIWZQJQGridCells* TIWZQJQGridRow::GetCells() {
  if (!FCells) FCells = new TIWZQJQGridCells(this);
  return FCells;
}

// A missing cell gives an unassigned variant, while a cell that exists but was not yet set gives
// Null, so callers can meet both kinds of emptiness. Just the upper bound is tested here; a
// negative index goes on to GetItem.
rtl::Variant TIWZQJQGridRow::GetCellValue(int AColIndex) const {
  if (!FCells || AColIndex >= FCells->GetCount()) return rtl::Variant();
  return static_cast<TIWZQJQGridCell*>(FCells->GetItem(AColIndex))->GetValue();
}

void TIWZQJQGridRow::SetCellValue(int AColIndex, const rtl::Variant& AValue) {
  GetCell(AColIndex)->SetValue(AValue);
}

// Reads FCells of the source directly, since GetCells would make a list in a row that has none. A
// source without a list empties this row's list but keeps the list object, so pointers to it stay
// valid.
void TIWZQJQGridRow::Assign(rtl::TPersistent* Source) {
  if (auto* row = dynamic_cast<TIWZQJQGridRow*>(Source)) {
    if (row == this) return;
    if (row->FCells)
      GetCells()->Assign(row->FCells);
    else if (FCells)
      FCells->Clear();
    return;
  }
  TZQCollectionItem::Assign(Source);
}

TIWZQJQGridRow* TIWZQJQGridRows::GetItems(int ARowIndex) {
  while (GetCount() <= ARowIndex) Add();
  return static_cast<TIWZQJQGridRow*>(GetItem(ARowIndex));
}

rtl::Variant TIWZQJQGridRows::GetCellValue(int AColIndex, int ARowIndex) const {
  if (ARowIndex >= GetCount()) return rtl::Variant();
  return static_cast<TIWZQJQGridRow*>(GetItem(ARowIndex))->GetCellValue(AColIndex);
}

// --- The provider ------------------------------------------------------------------

TIWZQJQGridCellsProvider::~TIWZQJQGridCellsProvider() { delete FRows; }

TIWZQJQGridRows* TIWZQJQGridCellsProvider::GetRows() {
  if (!FRows) FRows = new TIWZQJQGridRows();
  return FRows;
}

void TIWZQJQGridCellsProvider::SetRows(TIWZQJQGridRows* AValue) {
  if (AValue)
    GetRows()->Assign(AValue);
  else
    GetRows()->Clear();
}

// What the handler wrote into the result counts if it also set AHandled; otherwise it is dropped
// and the stored cell is read. The flag goes back to the caller because DoGetColValue passes it on
// to the formatting.
rtl::Variant TIWZQJQGridCellsProvider::GetColValue(rtl::TObject*, TIWZQJQGridRow* ARow, int AColIndex,
                                                   const std::string& AFieldName, bool& AHandled) {
  rtl::Variant result = rtl::Variant::Null();
  AHandled = false;
  if (GetOnGetValue()) {
    GetOnGetValue()(this, AFieldName, AHandled, result);
    if (AHandled) return result;
  }
  return ARow->GetCellValue(AColIndex);
}

rtl::Variant TIWZQJQGridCellsProvider::DoGetColValue(rtl::TObject* Sender, TIWZQJQGridRow* ARow, int AColIndex,
                                                     const std::string& AFieldName) {
  bool handled = false;
  const rtl::Variant value = GetColValue(Sender, ARow, AColIndex, AFieldName, handled);
  return ZQGridDisplayValue(ZQGridOptionsOf(Sender), AColIndex, value, handled);
}

// The handler receives the posted text unconverted, and once it reports the value as handled the
// row's cell stays untouched.
void TIWZQJQGridCellsProvider::DoSetColValue(rtl::TObject* Sender, TIWZQJQGridRow* ARow, int AColIndex,
                                             const std::string& AFieldName, const std::string& AValue) {
  if (GetOnSetValue()) {
    bool handled = false;
    GetOnSetValue()(this, AFieldName, handled, AValue);
    if (handled) return;
  }
  ARow->SetCellValue(AColIndex, ZQGridEditValue(ZQGridOptionsOf(Sender), AColIndex, AValue));
}

rtl::Variant TIWZQJQGridCellsProvider::ItemColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                                    const std::string& AFieldName) {
  return DoGetColValue(Sender, static_cast<TIWZQJQGridRow*>(AItem), AColIndex, AFieldName);
}

// Same lookup as the display path but without ZQGridDisplayValue, so the value comes back
// unformatted and the handled flag is not needed.
rtl::Variant TIWZQJQGridCellsProvider::ItemRawValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                                    const std::string& AFieldName) {
  bool handled = false;
  return GetColValue(Sender, static_cast<TIWZQJQGridRow*>(AItem), AColIndex, AFieldName, handled);
}

void TIWZQJQGridCellsProvider::ItemSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                               const std::string& AFieldName, const std::string& AValue) {
  DoSetColValue(Sender, static_cast<TIWZQJQGridRow*>(AItem), AColIndex, AFieldName, AValue);
}

// With 3 rows, index 3 appends a fourth and returns it, while 4 is left to GetItem, which unlike
// GetItems does not fill up the gap with empty rows.
rtl::TCollectionItem* TIWZQJQGridCellsProvider::ItemToEdit(int AIndex) {
  TIWZQJQGridRows* rows = GetRows();
  if (AIndex == rows->GetCount()) return rows->Add();
  return rows->GetItem(AIndex);
}

rtl::Variant TIWZQJQGridCellsProvider::ItemSubCellValue(rtl::TCollectionItem* AItem, int ASubIndex,
                                                        const std::string&, const std::string&) {
  return static_cast<TIWZQJQGridRow*>(AItem)->GetCellValue(ASubIndex);
}

// The key is the stored value at the column's present index. OnGetValue is not asked, so values
// supplied by a handler have no influence on the order.
rtl::Variant TIWZQJQGridCellsProvider::ItemSortKey(rtl::TCollectionItem* AItem, TIWZQJQGridCol* ACol) {
  return static_cast<TIWZQJQGridRow*>(AItem)->GetCellValue(ACol->GetIndex());
}

namespace {

/// The unit's registration: "Cells" while the program runs.
struct TCellsProviderRegistration {
  TCellsProviderRegistration() { RegisterGridProviderClass("Cells", TIWZQJQGridCellsProvider::StaticClass()); }
  ~TCellsProviderRegistration() { UnregisterGridProviderClass(TIWZQJQGridCellsProvider::StaticClass()); }
};
// Nothing reads this object; its constructor and destructor do the work, so it must stay although
// it looks unused.
const TCellsProviderRegistration kRegistration;

}  // namespace

}  // namespace zq

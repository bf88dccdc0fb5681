// What the providers that hold typed values share: the text a value is
// written with into a rows document, the value a posted text becomes by its
// column's settings, one cell of a spreadsheet export, and the roads of the
// providers whose rows are the items of a collection (the row id is the
// item's position): rows documents, add, edit, delete, sub-grid rows,
// export and sorting.
#pragma once

#include <functional>
#include <string>

#include "components/grid/IWZQJQGridProvider.h"

namespace zq {

class TIWZQJQGridCol;
class TIWZQJQGridOptions;

/// The options of the grid that sent a request; null when Sender is no grid.
TIWZQJQGridOptions* ZQGridOptionsOf(rtl::TObject* Sender);
/// Column `AColIndex` of the grid's column model; null outside it.
TIWZQJQGridCol* ZQGridColumnAt(TIWZQJQGridOptions* AOptions, int AColIndex);

/// The text of a cell in a rows document: a value read by OnGetValue
/// (`AHandled`), an empty or a Null value unchanged; else by the column's
/// formatter numbers with "." and no thousand separators, dates
/// "YYYY-MM-dd", times "hh:mm:ss", date-times both (no time at midnight);
/// other formatters leave the value as it is.
rtl::Variant ZQGridDisplayValue(TIWZQJQGridOptions* AOptions, int AColIndex, const rtl::Variant& AValue,
                                bool AHandled);

/// The value a posted text becomes for column `AColIndex`: a check box
/// takes "Yes" (True), "Off" and "No" (False); number and currency columns
/// read it with their format options' separators; date columns with their
/// "newformat" or, with a date edit rule, their "datefmt"; an empty number
/// or date is Null; anything else stays text. A text that is no number or
/// date raises the platform's conversion error.
rtl::Variant ZQGridEditValue(TIWZQJQGridOptions* AOptions, int AColIndex, const std::string& AText);

/// Writes one cell of an export through the provider's OnExportExcelCell
/// (which may change the alignment, the column width and the value, or
/// write the cell itself): a caption as a label, Null (or nothing) as a
/// blank, any other value by its type. Rows and columns count from 1.
void ZQGridExportExcelCell(TIWZQJQGridCustomProvider* AProvider, TmxNativeExcel* AWriter, int ARow, int ACol,
                           const std::string& AFieldName, bool ACaption, const rtl::Variant& AValue);

/// Calls `AStore` for each posted field, in order, that names an editable
/// column of the grid `Sender`: the browser may post any name, only what
/// the user may edit is stored.
void ZQGridForEachEditableField(rtl::TObject* Sender, TIWZQJQProviderAddData* AData,
                                const std::function<void(TIWZQJQGridCol* ACol, TIWZQJQProviderFieldValue* AField)>& AStore);

/// The raw value of a record's cell for an export.
using TZQGridExportValue = std::function<rtl::Variant(int ARecord, int AColIndex, const std::string& AFieldName)>;

/// Writes `ARecordCount` records of a grid into a new spreadsheet file of
/// the session's cache folder: a header row of the columns' captions, then
/// one row per record. A column is exported when it has a name, is
/// viewable, is not hidden (unless the request asks for hidden columns)
/// and `AWantColumn` (when given) accepts it. The file is sent as the reply
/// under the base name the request asked for, and removed from the folder
/// at once (the reply reads it from the open file).
void ZQGridExportRecords(TIWZQJQGridCustomProvider* AProvider, rtl::TObject* Sender,
                         TIWZQJQProviderExportExcelData* AData, iw::THttpReply* AResponse, int ARecordCount,
                         const std::function<bool(TIWZQJQGridCol*)>& AWantColumn,
                         const TZQGridExportValue& AValue);
/// The same for a source that is walked: `AReachRecord` moves to record
/// `ARecord` (0, 1, ... in turn) and tells whether there is one.
void ZQGridExportRecords(TIWZQJQGridCustomProvider* AProvider, rtl::TObject* Sender,
                         TIWZQJQProviderExportExcelData* AData, iw::THttpReply* AResponse,
                         const std::function<bool(int ARecord)>& AReachRecord,
                         const std::function<bool(TIWZQJQGridCol*)>& AWantColumn,
                         const TZQGridExportValue& AValue);

/// The base of the providers whose rows are the items of a collection: the
/// row id is the item's index; they answer every action in the XML
/// transport ("Unsupported Transport!" in JSON) and sort their items by the
/// grid's sort items.
class TIWZQJQGridItemsProvider : public TIWZQJQGridCustomProvider, public IIWZQJQGridSortableProvider {
  RTL_DECLARE_CLASS(TIWZQJQGridItemsProvider, TIWZQJQGridCustomProvider)

 public:
  using TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider;

  void DoGetXML(rtl::TObject* Sender, TIWZQJQProviderGetData* AData, iw::THttpRequest* ARequest,
                iw::THttpReply* AResponse);
  void DoSubGetXML(rtl::TObject* Sender, const std::string& AParentID, iw::THttpRequest* ARequest,
                   iw::THttpReply* AResponse);
  void DoAddXML(rtl::TObject* Sender, TIWZQJQProviderAddData* AData, iw::THttpRequest* ARequest,
                iw::THttpReply* AResponse);
  void DoEditXML(rtl::TObject* Sender, TIWZQJQProviderEditData* AData, iw::THttpRequest* ARequest,
                 iw::THttpReply* AResponse);
  void DoDeleteXML(rtl::TObject* Sender, rtl::TStrings* AIDs, iw::THttpRequest* ARequest,
                   iw::THttpReply* AResponse);
  void DoExportExcelXML(rtl::TObject* Sender, TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse);
  /// Sorts the items by the sort items (each names a grid column, exact
  /// case; an unknown one raises "Column "%s" does not exist!"); the
  /// column is kept in the sort item's UserData. Nothing without items.
  void SortBy(rtl::TComponent* AGrid, TIWZQJQGridSortItems* ASortItems) override;
  /// The order of two items by the sort items (the column in UserData):
  /// Null against text is "", against a number 0; both Null count equal.
  int SortByCompare(rtl::TCollectionItem* A, rtl::TCollectionItem* B, TIWZQJQGridSortItems* ASortItems);

 protected:
  /// The items (null when there are none to serve).
  virtual rtl::TCollection* GetItems() = 0;
  /// Raises when the action cannot run without items.
  virtual void CheckItems() {}
  /// The text of a cell (the provider's DoGetColValue).
  virtual rtl::Variant ItemColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                    const std::string& AFieldName) = 0;
  /// The raw value of a cell (the provider's GetColValue).
  virtual rtl::Variant ItemRawValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                                    const std::string& AFieldName) = 0;
  /// Stores a posted field (the provider's DoSetColValue).
  virtual void ItemSetColValue(rtl::TObject* Sender, rtl::TCollectionItem* AItem, int AColIndex,
                               const std::string& AFieldName, const std::string& AValue) = 0;
  /// The item an edit goes to (index not negative).
  virtual rtl::TCollectionItem* ItemToEdit(int AIndex);
  /// Cell `ASubIndex` of a sub-grid row.
  virtual rtl::Variant ItemSubCellValue(rtl::TCollectionItem* AItem, int ASubIndex, const std::string& AName,
                                        const std::string& AMappingName) = 0;
  /// Whether a column goes into an export (besides the common rules).
  virtual bool ExportsColumn(TIWZQJQGridCol*) { return true; }
  /// Checks a sort column (raises when it cannot sort).
  virtual void CheckSortColumn(TIWZQJQGridCol*) {}
  /// The key of an item for a sort column.
  virtual rtl::Variant ItemSortKey(rtl::TCollectionItem* AItem, TIWZQJQGridCol* ACol) = 0;

  void DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
              iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderExportExcelData* AData,
                     iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;

 private:
  /// The items' check and the XML transport's (every step but get).
  void BeginXMLStep(TIWZQJQGridTransport ATransport);
  /// Stores the posted fields that name an editable grid column.
  void StoreFields(rtl::TObject* Sender, rtl::TCollectionItem* AItem, TIWZQJQProviderAddData* AData);
};

}  // namespace zq

// The grid's data providers: the base class every provider derives from,
// the registry that creates providers by name, the request data objects,
// and the road of one data request. The grid hands each request of its data
// URLs to its provider's DispatchAction; the provider reads the request
// parameters into a data object and runs the action's three steps (before,
// main, after), each of which raises the developer's event, and writes the
// reply: a rows document (XML), {"success":true} or a file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/grid/IWZQJQGridFilters.h"
#include "components/grid/IWZQJQGridList.h"
#include "components/grid/IWZQNativeExcel.h"
#include "core/json/IWZQJSSuperObjectRtti.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

/// The failures of the providers.
RTL_DECLARE_EXCEPTION(EIWZQJQGridProvider, EIWZQJQuery);

/// The reply format asked of a provider.
RTL_ENUM(TIWZQJQGridTransport, gtXML, gtJSON)
/// The action of one data request.
RTL_ENUM(TIWZQJQGridAction, gaGet, gaSearch, gaAdd, gaEdit, gaCellEdit, gaDelete, gaSubGet, gaExportExcel,
         gaGetImage)
/// How a search request was expressed.
RTL_ENUM(TIWZQJQProviderSearchKind, skClear, skSimple, skComplex, skToolbar)

/// The process's format settings as the providers first met them (a copy
/// made on first use): the settings posted text is read with.
rtl::TFormatSettings& ZQSysFormatSettings();
/// The same with "." and "," as separators, dates "YYYY-MM-dd" and times
/// "hh:mm" / "hh:mm:ss": the settings values are written into rows
/// documents with.
rtl::TFormatSettings& ZQXmlFormatSettings();

/// What one data request may ask of a provider. A visitor chooses these
/// numbers; beyond them the request is refused with EIWZQJQGridProvider
/// before any work is done. Process-wide; set them before the server starts.
struct TIWZQJQGridRequestLimits {
  /// Rows of one page ("rows", else "totalrows"): 1 .. MaxRows.
  int MaxRows = 100000;
  /// Bytes of the parameters of one search request (the dialog's "filters",
  /// the simple search's fields, the toolbar's fields).
  std::size_t MaxSearchBytes = 64 * 1024;
  /// Comma pieces of the value of one "in" / "ni" rule.
  int MaxListValues = 1000;
};
TIWZQJQGridRequestLimits& ZQGridRequestLimits();

/// The comma pieces of an "in" / "ni" rule's value, in one pass; more than
/// ZQGridRequestLimits().MaxListValues raise EIWZQJQGridProvider.
std::vector<std::string> ZQSearchListValues(std::string_view AValue);

// ---------------------------------------------------------------------------
// Request data
// ---------------------------------------------------------------------------

/// A rows request: paging, sorting and the tree node asked for.
class TIWZQJQProviderGetData : public rtl::TObject {
 public:
  TIWZQJQProviderGetData() = default;
  /// The data's fields as a JSON object (through the serializer's field
  /// tables); a context is made when none is given.
  virtual ISuperObject ToJson(TSuperRttiContext* ctx = nullptr);

  /// As read from a request: 1 .. MaxRows of ZQGridRequestLimits(), and
  /// 1 .. INT32_MAX / Rows (a page beyond that is cut to it).
  int Rows = 0;
  int Page = 0;
  std::string SortIdx;
  TIWZQJQGridSortOrder SortOrder = gsoAsc;
  int Level = 0;
  std::string NodeId;
};

/// A search request: paging and sorting as for rows, and the search as a
/// filter tree.
class TIWZQJQProviderSearchData : public TIWZQJQProviderGetData {
 public:
  TIWZQJQProviderSearchData();
  ~TIWZQJQProviderSearchData() override;
  ISuperObject ToJson(TSuperRttiContext* ctx = nullptr) override;
  TIWZQJQProviderSearchKind GetKind() const { return Kind; }
  void SetKind(TIWZQJQProviderSearchKind AValue) { Kind = AValue; }
  /// The root filter, made on first read.
  TIWZQJQProviderSearchFilter* GetFilter();
  bool GetFilterAssigned() const { return FFilter != nullptr; }
  /// The root filter's condition ("" when it was never read).
  std::string GetSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, const TIWZQJQProviderRuleSQLFunc& ASQLFunc);
  /// The values of the last condition's markers, in marker order (bind
  /// them by name, e.g. with TSQLiteQuery::SetParam(":" + Name, Value)).
  std::vector<TIWZQJQProviderSearchParam>& GetParams() { return FParams; }

  // Public for the serializer's field table only.
  TIWZQJQProviderSearchKind Kind = skClear;

 private:
  struct TFree {
    void operator()(rtl::TObject* AObject) const { AObject->Free(); }
  };
  std::unique_ptr<TIWZQJQProviderSearchFilter, TFree> FFilter;
  std::vector<TIWZQJQProviderSearchParam> FParams;
};

/// One posted field.
class TIWZQJQProviderFieldValue : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQProviderFieldValue, rtl::TCollectionItem)

 public:
  explicit TIWZQJQProviderFieldValue(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FName;
  std::string FValue;
};

/// The posted fields of an add or edit, in request order.
class TIWZQJQProviderFieldValues : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQJQProviderFieldValues, rtl::TCollection)

 public:
  TIWZQJQProviderFieldValues() : rtl::TCollection(TIWZQJQProviderFieldValue::StaticClass()) {}
  TIWZQJQProviderFieldValue* Add() { return static_cast<TIWZQJQProviderFieldValue*>(rtl::TCollection::Add()); }
  TIWZQJQProviderFieldValue* GetItem(int AIndex) const {
    return static_cast<TIWZQJQProviderFieldValue*>(rtl::TCollection::GetItem(AIndex));
  }
  /// The first field of that name (any case); null when none.
  TIWZQJQProviderFieldValue* GetItemByName(std::string_view AName) const;
};

/// An add request: the posted fields.
class TIWZQJQProviderAddData : public rtl::TObject {
 public:
  TIWZQJQProviderAddData() = default;
  ~TIWZQJQProviderAddData() override;
  virtual ISuperObject ToJson(TSuperRttiContext* ctx = nullptr);
  /// Made on first read.
  TIWZQJQProviderFieldValues* GetFieldValues();

  // Owned; public for the serializer's field table only.
  TIWZQJQProviderFieldValues* FieldValues = nullptr;
};

/// An edit (form, inline) or cell-edit request: the row and the fields.
class TIWZQJQProviderEditData : public TIWZQJQProviderAddData {
 public:
  TIWZQJQProviderEditData() = default;
  ISuperObject ToJson(TSuperRttiContext* ctx = nullptr) override;
  const std::string& GetID() const { return ID; }
  void SetID(const std::string& AValue) { ID = AValue; }
  bool GetCellEdit() const { return CellEdit; }
  void SetCellEdit(bool AValue) { CellEdit = AValue; }

  // Public for the serializer's field table only.
  std::string ID;
  bool CellEdit = false;
};

/// A spreadsheet export request.
class TIWZQJQProviderExportExcelData : public rtl::TObject {
 public:
  TIWZQJQProviderExportExcelData() = default;
  virtual ISuperObject ToJson(TSuperRttiContext* ctx = nullptr);

  int Rows = 0;
  int Page = 0;
  std::string SortIdx;
  TIWZQJQGridSortOrder SortOrder = gsoAsc;
  std::string Filename;
  bool ExportHiddenColumns = false;
};

/// A picture request of an image cell.
class TIWZQJQProviderGetImageData : public rtl::TObject {
 public:
  TIWZQJQProviderGetImageData() = default;
  virtual ISuperObject ToJson(TSuperRttiContext* ctx = nullptr);
  const std::string& GetName() const { return Name; }
  const std::string& GetID() const { return ID; }
  const std::string& GetCellValue() const { return CellValue; }

  std::string Name;
  std::string ID;
  std::string CellValue;
};

/// One footer summary: a column name and its value (Null: none).
class TIWZQJQProviderGetColSummaryItem : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQProviderGetColSummaryItem, rtl::TCollectionItem)

 public:
  explicit TIWZQJQProviderGetColSummaryItem(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }
  const rtl::Variant& GetValue() const { return FValue; }
  void SetValue(const rtl::Variant& AValue) { FValue = AValue; }

 private:
  std::string FName;
  rtl::Variant FValue;
};

/// The footer summaries of one rows reply.
class TIWZQJQProviderGetColSummaryItems : public rtl::TCollection {
  RTL_DECLARE_CLASS(TIWZQJQProviderGetColSummaryItems, rtl::TCollection)

 public:
  TIWZQJQProviderGetColSummaryItems() : rtl::TCollection(TIWZQJQProviderGetColSummaryItem::StaticClass()) {}
  TIWZQJQProviderGetColSummaryItem* Add() {
    return static_cast<TIWZQJQProviderGetColSummaryItem*>(rtl::TCollection::Add());
  }
  TIWZQJQProviderGetColSummaryItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQProviderGetColSummaryItem*>(rtl::TCollection::GetItem(AIndex));
  }
};

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

using TIWZQJQProviderGetEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                    TIWZQJQProviderGetData* AData, iw::THttpRequest* ARequest,
                                                    iw::THttpReply* AResponse)>;
using TIWZQJQProviderSearchEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                       TIWZQJQProviderSearchData* AData, iw::THttpRequest* ARequest,
                                                       iw::THttpReply* AResponse)>;
using TIWZQJQProviderAddEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                    TIWZQJQProviderAddData* AData, iw::THttpRequest* ARequest,
                                                    iw::THttpReply* AResponse)>;
using TIWZQJQProviderEditEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                     TIWZQJQProviderEditData* AData, iw::THttpRequest* ARequest,
                                                     iw::THttpReply* AResponse)>;
using TIWZQJQProviderDeleteEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                       rtl::TStrings* AIDs, iw::THttpRequest* ARequest,
                                                       iw::THttpReply* AResponse)>;
using TIWZQJQProviderSubGetEvent = rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                                       const std::string& AParentID, iw::THttpRequest* ARequest,
                                                       iw::THttpReply* AResponse)>;
using TIWZQJQProviderExportExcelEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderExportExcelData* AData,
                        iw::THttpRequest* ARequest, iw::THttpReply* AResponse)>;
/// One cell of an export: the developer may change its alignment, column
/// width and value, or write it himself (AHandled).
using TIWZQJQProviderExportExcelCellEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, int ARow, int ACol, const std::string& AFieldName, bool ACaption,
                        TmxExcelAlignment& AAlign, int& AColWidth, rtl::Variant& AValue, bool& AHandled)>;
using TIWZQJQProviderGetImageEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse)>;
using TIWZQJQProviderLoadSubGridDataEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AID)>;
using TIWZQJQProviderGetColSummaries =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQStrArray& ANames, TIWZQJQVarArray& AValues)>;
using TIWZQJQProviderGetColSummariesEx =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQProviderGetColSummaryItems* ASummaryItems)>;
using TIWZQJQProviderGetColSummary =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AColName, TIWZQJQGridColSummaryType AColSummaryType,
                        rtl::Variant& AValue)>;
using TIWZQJQGridProviderGetValueEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AFieldName, bool& AHandled, rtl::Variant& AValue)>;
using TIWZQJQGridProviderSetValueEvent = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AFieldName,
                                                             bool& AHandled, const std::string& AValue)>;
using TIWZQJQGridDataSetProviderRuleToSQL =
    rtl::TDelegate<std::string(rtl::TObject* Sender, TIWZQJQProviderSearchRule* ARule, bool& Handled)>;

/// The published events of a provider, in published order.
#define ZQ_GRID_PROVIDER_EVENTS(X)                               \
  X(OnBeforeGet, TIWZQJQProviderGetEvent)                        \
  X(OnGet, TIWZQJQProviderGetEvent)                              \
  X(OnAfterGet, TIWZQJQProviderGetEvent)                         \
  X(OnBeforeSearch, TIWZQJQProviderSearchEvent)                  \
  X(OnSearch, TIWZQJQProviderSearchEvent)                        \
  X(OnAfterSearch, TIWZQJQProviderSearchEvent)                   \
  X(OnBeforeAdd, TIWZQJQProviderAddEvent)                        \
  X(OnAdd, TIWZQJQProviderAddEvent)                              \
  X(OnAfterAdd, TIWZQJQProviderAddEvent)                         \
  X(OnBeforeEdit, TIWZQJQProviderEditEvent)                      \
  X(OnEdit, TIWZQJQProviderEditEvent)                            \
  X(OnAfterEdit, TIWZQJQProviderEditEvent)                       \
  X(OnBeforeDelete, TIWZQJQProviderDeleteEvent)                  \
  X(OnDelete, TIWZQJQProviderDeleteEvent)                        \
  X(OnAfterDelete, TIWZQJQProviderDeleteEvent)                   \
  X(OnBeforeSubGet, TIWZQJQProviderSubGetEvent)                  \
  X(OnSubGet, TIWZQJQProviderSubGetEvent)                        \
  X(OnAfterSubGet, TIWZQJQProviderSubGetEvent)                   \
  X(OnBeforeExportExcel, TIWZQJQProviderExportExcelEvent)        \
  X(OnExportExcel, TIWZQJQProviderExportExcelEvent)              \
  X(OnAfterExportExcel, TIWZQJQProviderExportExcelEvent)         \
  X(OnExportExcelCell, TIWZQJQProviderExportExcelCellEvent)      \
  X(OnBeforeGetImage, TIWZQJQProviderGetImageEvent)              \
  X(OnGetImage, TIWZQJQProviderGetImageEvent)                    \
  X(OnAfterGetImage, TIWZQJQProviderGetImageEvent)               \
  X(OnLoadSubGridData, TIWZQJQProviderLoadSubGridDataEvent)      \
  X(OnGetColSummaries, TIWZQJQProviderGetColSummaries)           \
  X(OnGetColSummariesEx, TIWZQJQProviderGetColSummariesEx)       \
  X(OnGetColSummary, TIWZQJQProviderGetColSummary)               \
  X(OnGetValue, TIWZQJQGridProviderGetValueEvent)                \
  X(OnSetValue, TIWZQJQGridProviderSetValueEvent)                \
  X(OnRuleToSQL, TIWZQJQGridDataSetProviderRuleToSQL)

// ---------------------------------------------------------------------------
// Rows documents
// ---------------------------------------------------------------------------

/// A row id as the text a rows reply gives jqGrid, which writes it into
/// double-quoted attributes of its row markup: "&" and """ as HTML
/// entities, so that the attribute holds the id itself whatever it contains
/// (a quote can no longer end it); other characters are safe there.
std::string ZQGridRowIdText(std::string_view AId);

/// The page a rows reply delivers out of `Records` records.
struct TIWZQJQGridPaging {
  int Page = 1;     ///< the page delivered
  int Total = 0;    ///< the number of pages
  int Records = 0;  ///< the number of records
  int First = 0;    ///< index of the first record delivered
  int End = 0;      ///< index after the last record delivered
};

/// A rows reply written as text as it is made, without its document: the
/// text is the one SendXMLDocument sends of the same document (ids as
/// ZQGridRowIdText), and `ARows` (when not null) keeps the same elements
/// for the grid's entry, whose document is made of them when it is read.
class TIWZQJQGridRowsWriter {
 public:
  explicit TIWZQJQGridRowsWriter(TIWZQJQGridKeptRows* ARows);
  /// The cell jqGrid takes as the row's id (-1: none, at first).
  void SetIdCell(int AIdCell) { FIdCell = AIdCell; }
  /// A "userdata" element named `AName`.
  void UserData(std::string_view AName, const rtl::Variant& AValue);
  /// The next cell of the row being written: the value's text as the
  /// document writes a value (Booleans "true"/"false", Null no text).
  void Cell(const rtl::Variant& AValue);
  void CellText(std::string_view AText);
  /// Ends the row of the cells written since the last one.
  void EndRow(std::string_view AId);
  /// "page", "total" and "records".
  void Paging(const TIWZQJQGridPaging& APaging);
  /// Sends the text as "application/xml; charset=utf-8".
  void Send(iw::THttpReply* AResponse);

 private:
  TIWZQJQGridKeptRows* FRows;
  int FIdCell = -1;
  int FCells = 0;
  std::string FText;
  std::string FRow;
};

/// The paging rule of the providers that page themselves: `Total` pages of
/// `ARows` records (the last one partial); a page beyond them delivers page
/// 1; the records of the page are [First, End). `ARows` below 1 raises
/// "Rows not sent by jqGrid plugin!".
TIWZQJQGridPaging ZQGridPaging(int ARecords, int ARows, int APage);

// ---------------------------------------------------------------------------
// The provider
// ---------------------------------------------------------------------------

class TIWZQJQGridCustomProvider;
/// A provider class (for the registry and the grid's provider types).
using TIWZQJQGridCustomProviderClass = const rtl::TClassInfo*;

/// The base of every data provider. A provider may serve any number of
/// grids; it runs inside the data-URL service's session lock and takes none
/// of its own.
class TIWZQJQGridCustomProvider : public rtl::TComponent {
  RTL_DECLARE_CLASS(TIWZQJQGridCustomProvider, rtl::TComponent)

 public:
  explicit TIWZQJQGridCustomProvider(rtl::TComponent* AOwner);
  ~TIWZQJQGridCustomProvider() override;

#define ZQ_GRID_PROVIDER_EVENT_ACCESSORS(Name, Type)         \
  const Type& Get##Name() const { return F##Name; }          \
  void Set##Name(const Type& AValue) { F##Name = AValue; }
  ZQ_GRID_PROVIDER_EVENTS(ZQ_GRID_PROVIDER_EVENT_ACCESSORS)
#undef ZQ_GRID_PROVIDER_EVENT_ACCESSORS

  /// The grid's entry point: one data request, handed to the action's
  /// dispatch step (a cell edit is an edit with ACellEdit on).
  virtual void DispatchAction(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQGridAction AAction,
                              rtl::TStrings* AParams, iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  /// The current record's row id ("" here).
  virtual std::string GetCurrentRowID(rtl::TObject* Sender);
  /// Moves to a row of the source; "Not Implemented!" here.
  virtual void LocateRowId(rtl::TComponent* AGrid, const std::string& ARowId);
  /// Raises OnLoadSubGridData with the provider as Sender.
  virtual void DoLoadSubGridData(const std::string& AID);
  /// The picture of an image cell as an IMG source, title and alternative
  /// text; false (nothing known) here.
  virtual bool DoGetImageProps(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, std::string& ASrc,
                               std::string& ATitle, std::string& AAlt);

  /// Answers {"success":true} as "text/html" (after an add, edit, delete).
  void WriteJSonSuccess(iw::THttpReply* AResponse);

  /// The operator of a jqGrid code ("eq" ... "nn", exact case); another
  /// text raises "Search operator not supported: "<code>"!".
  static TIWZQJQProviderSearchOperator StrToOper(const std::string& AOper);
  /// Reads a jqGrid filter object ({"groupOp":..,"rules":[..],"groups":[..]})
  /// into `AFilter`. A value that is no object, and a rule or group that is
  /// no object, raise EIWZQJQGridProvider.
  static void JSonToFilter(const ISuperObject& AJSon, TIWZQJQProviderSearchFilter* AFilter);
  /// The condition of a search: every rule gets its markers and typed
  /// values first (into `AData`'s parameters), then DoRuleToSQL translates it.
  std::string GetSearchSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, TIWZQJQProviderSearchData* AData);
  /// One rule: OnRuleToSQL when it handles it, else the operator's form with
  /// the grid column's SQL name and the rule's markers ("" for a name that
  /// is no column of the grid `Sender`).
  virtual std::string DoRuleToSQL(rtl::TObject* Sender, db::TDataSet* ADataSet, TIWZQJQProviderSearchRule* ARule);

  // --- The grids and their last rows documents --------------------------
  /// Made on first call.
  TIWZQJQGridList* GetGridList();
  bool GetGridListAssigned() const { return FGridList != nullptr; }
  /// The document of a grid's entry (made on first read); null when the
  /// grid has no entry.
  vcl::TXMLDocument* GetXMLDoc(rtl::TObject* AGrid, bool AIsSubGrid);
  int GetRowCount(rtl::TObject* AGrid, bool AIsSubGrid);
  std::string GetRowId(rtl::TObject* AGrid, bool AIsSubGrid, int ARowIndex);
  void GetRowIds(rtl::TObject* AGrid, bool AIsSubGrid, rtl::TStrings* AList);
  rtl::Variant GetCellValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol, int ARow);
  void SetCellValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol, int ARow, const rtl::Variant& AValue);
  TIWZQJQVarArray GetColValues(rtl::TObject* AGrid, bool AIsSubGrid, int ACol);
  int GetRowIndexForRowId(rtl::TObject* AGrid, bool AIsSubGrid, const std::string& ARowId);
  /// Cell `ACol` of one row element (Null when it has none).
  static rtl::Variant GetColValue(const vcl::TXMLNode& ARowNode, int ACol);
  static void SetColValue(const vcl::TXMLNode& ARowNode, int ACol, const rtl::Variant& AValue);

  /// The row id before and after the last edit (the data set provider's).
  const std::string& GetOldID() const { return FOldID; }
  void SetOldID(const std::string& AValue) { FOldID = AValue; }
  const std::string& GetNewID() const { return FNewID; }
  void SetNewID(const std::string& AValue) { FNewID = AValue; }
  /// The id of the first row of the last rows document.
  const std::string& GetTopRowId() const { return FTopRowId; }

 protected:
  // The action steps. Before and after raise their events when assigned;
  // the main steps of get, search, add, edit, delete, sub-get and get-image
  // raise "<Action> not Implemented!" without an event; export does nothing
  // without one.
  virtual void DoBeforeGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
                           iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
                     iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
                          iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                           iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderSearchData* AData,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderSearchData* AData,
                        iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderSearchData* AData,
                             iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
                           iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
                     iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
                          iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                           iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
                            iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
                      iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
                           iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, bool ACellEdit,
                            rtl::TStrings* AParams, iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                        iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                             iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                        iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DoAfterSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                             iw::THttpRequest* ARequest, iw::THttpReply* AResponse);
  virtual void DispatchSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                              iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                   TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                                   iw::THttpReply* AResponse);
  virtual void DoExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                             TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                             iw::THttpReply* AResponse);
  virtual void DoAfterExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                  TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                                  iw::THttpReply* AResponse);
  virtual void DispatchExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AParams,
                                   iw::THttpRequest* ARequest, iw::THttpReply* AResponse);

  virtual void DoBeforeGetImage(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, iw::THttpRequest* ARequest,
                                iw::THttpReply* AResponse);
  virtual void DoGetImage(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, iw::THttpRequest* ARequest,
                          iw::THttpReply* AResponse);
  virtual void DoAfterGetImage(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, iw::THttpRequest* ARequest,
                               iw::THttpReply* AResponse);
  virtual void DispatchGetImage(rtl::TObject* Sender, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                                iw::THttpReply* AResponse);

  // --- Helpers of the providers that write rows documents ----------------
  /// The document a rows reply for a grid goes into: the grid's cached
  /// document, emptied, or (for a grid without an entry) a new one that
  /// `AFresh` keeps.
  vcl::TXMLDocument* BeginRowsDocument(rtl::TObject* AGrid, bool AIsSubGrid,
                                       std::unique_ptr<vcl::TXMLDocument>& AFresh);
  /// The root "rows" with "page", "total" and "records" of a paging.
  static vcl::TXMLNode WriteRowsHeader(vcl::TXMLDocument* ADoc, const TIWZQJQGridPaging& APaging);
  /// The "userdata" elements of the column summaries: only with the
  /// options' "footerrow" and "userDataOnFooter" both on; the first of
  /// OnGetColSummaries, OnGetColSummariesEx and OnGetColSummary that is
  /// assigned gives the values (Sender passes through to it).
  void WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions, vcl::TXMLNode ARows);
  void WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions, TIWZQJQGridRowsWriter& AWriter);
  /// Sends a document as "application/xml; charset=utf-8". jqGrid writes
  /// row ids unescaped into its row markup: the sent text holds each row's
  /// "id" (and, with `AIdCell`, that cell of each row: a key column's, which
  /// jqGrid takes as the id) as ZQGridRowIdText, which the browser's parser
  /// turns back into the id itself; the document keeps the ids as they are.
  static void SendXMLDocument(vcl::TXMLDocument* ADoc, iw::THttpReply* AResponse, int AIdCell = -1);
  /// Stores the delivered page, the page count and the record count in the
  /// grid's options.
  static void StoreGridPaging(TIWZQJQGridOptions* AOptions, const TIWZQJQGridPaging& APaging);
  void SetTopRowId(const std::string& AValue) { FTopRowId = AValue; }

 private:
  TIWZQJQGridItem* FindGridItem(rtl::TObject* AGrid, bool AIsSubGrid);
  /// Each summary's name and value, to whatever writes them.
  using TSummaryWriter = std::function<void(const std::string& AName, const rtl::Variant& AValue)>;
  void WriteColSummaries(rtl::TObject* Sender, TIWZQJQGridOptions* AOptions, const TSummaryWriter& AUserData);
  std::unique_ptr<TIWZQJQGridList> FGridList;
#define ZQ_GRID_PROVIDER_EVENT_FIELD(Name, Type) Type F##Name;
  ZQ_GRID_PROVIDER_EVENTS(ZQ_GRID_PROVIDER_EVENT_FIELD)
#undef ZQ_GRID_PROVIDER_EVENT_FIELD
  std::string FOldID;
  std::string FNewID;
  std::string FTopRowId;
};

// ---------------------------------------------------------------------------
// The registry of provider classes
// ---------------------------------------------------------------------------

/// Adds a provider class under a name; a name that is there already (any
/// case) keeps its first class.
void RegisterGridProviderClass(const std::string& AName, TIWZQJQGridCustomProviderClass AClass);
/// Removes the first entry of the class (nothing when it is none).
void UnregisterGridProviderClass(TIWZQJQGridCustomProviderClass AClass);
int GridProviderClassCount();
/// The class at a place of the sorted list, and its name.
TIWZQJQGridCustomProviderClass GridProviderClass(int AIndex, std::string& AName);
/// The class registered under a name (any case); null for "" or none.
TIWZQJQGridCustomProviderClass GridProviderClassByName(const std::string& AName);
/// The registered class whose class name is `AClassName` (any case); null
/// for "" or none.
TIWZQJQGridCustomProviderClass GridProviderClassByClassName(const std::string& AClassName);
/// The name a class is registered under; "" for null or an unregistered one.
std::string GridProviderNameByClass(TIWZQJQGridCustomProviderClass AClass);

}  // namespace zq

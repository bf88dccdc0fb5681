// The data set provider: serves a grid from a data set, reached directly or
// through a data source. It pages through the data set in its own order
// (sorting is the developer's: re-open the query in the grid's OnSort), gives
// each row the id of its key column, of its key fields or its record number,
// writes the rows reply with the footer summaries and an adjacency tree's
// cells, and reloads its grids when the data set opens or closes during a
// callback. Registered as "DataSet".
//
// The platform's data sets read their rows into memory when they open; a
// rows reply walks them with the data set's controls disabled and leaves the
// data set on the record it was on.
//
// A page beyond the last is answered with no rows, under the asked page
// number and the real totals ("page 3, total 2"); the collection and cells
// providers deliver page 1 instead. A cell whose value cannot be read (the
// field or its OnGetText raising) shows the error's message as its text.
#pragma once

#include <memory>
#include <vector>
#include <string>

#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQClasses.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "platform/db/DB.h"

namespace zq {

class TIWZQJQGridDataSetProvider;
class TIWZQJQGridCol;

/// The data set's record count (enters -1; a negative count means none is known).
using TIWZQJQGridDataSetProviderGetRecordEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, db::TDataSet* ADataSet, int& RecordCount)>;
/// A search's condition, applied by the developer. `ASQL` holds the grid's
/// column names, the operators and a marker (":p1", ":p2", ...) for every
/// value; the values are `AData->GetParams()`, in marker order: bind them
/// (e.g. TSQLiteQuery::SetParam(":" + Name, Value)), never paste a rule's
/// Value into SQL. A blank `ASQL` means no search.
using TIWZQJQGridDataSetProviderSQLEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, TIWZQJQProviderSearchData* AData, const std::string& ASQL)>;
/// Moves the data set to a record number (AFound enters false).
using TIWZQJQGridDataSetProviderGotoEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, db::TDataSet* ADataSet, int ARecPos, bool& AFound)>;
/// A tree node is expanded: the developer filters the data set to its children.
using TIWZQJQGridDataSetProviderTreeLazyLoadEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, const std::string& AParentId)>;
/// The tree cells of one row, changeable by the developer.
using TIWZQJQGridDataSetProviderTreeGetInfoEvent = rtl::TDelegate<void(
    rtl::TObject* Sender, const rtl::Variant& ARowId, int& ALevel, rtl::Variant& AParentId, bool& AIsLeaf)>;

/// The fields an adjacency tree reads its level, parent and leaf cells from.
class TIWZQJQGridDataSetProviderTreeOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQGridDataSetProviderTreeOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQGridDataSetProviderTreeOptions(TIWZQJQGridDataSetProvider* AProvider) : FProvider(AProvider) {}
  void Assign(rtl::TPersistent* Source) override;
  rtl::TPersistent* GetOwner() const override;

  const std::string& GetLevelFieldName() const { return FLevelFieldName; }
  void SetLevelFieldName(const std::string& AValue) { FLevelFieldName = AValue; }
  const std::string& GetParentFieldName() const { return FParentFieldName; }
  void SetParentFieldName(const std::string& AValue) { FParentFieldName = AValue; }
  const std::string& GetIsLeafFieldName() const { return FIsLeafFieldName; }
  void SetIsLeafFieldName(const std::string& AValue) { FIsLeafFieldName = AValue; }

 private:
  TIWZQJQGridDataSetProvider* FProvider;
  std::string FLevelFieldName;
  std::string FParentFieldName;
  std::string FIsLeafFieldName;
};

/// The provider's link to its data source: tells it when the data set opens
/// or closes.
class TIWZQJQGridDataSetDataLink : public db::TDataLink {
  RTL_DECLARE_CLASS(TIWZQJQGridDataSetDataLink, db::TDataLink)

 public:
  explicit TIWZQJQGridDataSetDataLink(TIWZQJQGridDataSetProvider* AProvider) : FProvider(AProvider) {}
  TIWZQJQGridDataSetProvider* GetProvider() const { return FProvider; }

 protected:
  void ActiveChanged() override;

 private:
  TIWZQJQGridDataSetProvider* FProvider;
};

/// The grid provider of a data set.
class TIWZQJQGridDataSetProvider : public TIWZQJQGridCustomProvider {
  RTL_DECLARE_CLASS(TIWZQJQGridDataSetProvider, TIWZQJQGridCustomProvider)

 public:
  explicit TIWZQJQGridDataSetProvider(rtl::TComponent* AOwner);
  ~TIWZQJQGridDataSetProvider() override;

  // --- binding ----------------------------------------------------------------
  /// The data source (null without one). Setting one not owned by the
  /// provider asks for its free notification.
  db::TDataSource* GetDataSource() const;
  void SetDataSource(db::TDataSource* AValue);
  /// The data source's data set. Setting one gives the provider a data
  /// source of its own for it.
  db::TDataSet* GetDataSet() const;
  void SetDataSet(db::TDataSet* AValue);
  /// The data set; raises "DataSource / DataSet not assigned!" without one.
  db::TDataSet* CheckDataSet() const;

  // --- properties ---------------------------------------------------------------
  /// The key field names, comma-separated ("" frees the list).
  std::string GetKeyFields() const;
  void SetKeyFields(const std::string& AValue);
  /// Made on first read (delimiter ",", strict).
  TIWZQStringList* GetKeyFieldsList();
  bool HasKeyFieldsList() const { return FKeyFieldsList != nullptr; }
  const std::string& GetIDDelimiter() const { return FIDDelimiter; }
  void SetIDDelimiter(const std::string& AValue) { FIDDelimiter = AValue; }
  TIWZQJQDataSetGotoMethod GetGotoMethod() const { return FGotoMethod; }
  void SetGotoMethod(TIWZQJQDataSetGotoMethod AValue) { FGotoMethod = AValue; }
  bool GetAutoPost() const { return FAutoPost; }
  void SetAutoPost(bool AValue) { FAutoPost = AValue; }
  /// Made on first read; setting copies.
  TIWZQJQGridDataSetProviderTreeOptions* GetTreeOptions();
  void SetTreeOptions(TIWZQJQGridDataSetProviderTreeOptions* AValue) { GetTreeOptions()->Assign(AValue); }

  const TIWZQJQGridDataSetProviderGetRecordEvent& GetOnGetRecordCount() const { return FOnGetRecordCount; }
  void SetOnGetRecordCount(const TIWZQJQGridDataSetProviderGetRecordEvent& AValue) { FOnGetRecordCount = AValue; }
  const TIWZQJQGridDataSetProviderSQLEvent& GetOnSearchSQL() const { return FOnSearchSQL; }
  void SetOnSearchSQL(const TIWZQJQGridDataSetProviderSQLEvent& AValue) { FOnSearchSQL = AValue; }
  const TIWZQJQGridDataSetProviderGotoEvent& GetOnGotoRec() const { return FOnGotoRec; }
  void SetOnGotoRec(const TIWZQJQGridDataSetProviderGotoEvent& AValue) { FOnGotoRec = AValue; }
  const TIWZQJQGridDataSetProviderTreeLazyLoadEvent& GetOnTreeLazyLoad() const { return FOnTreeLazyLoad; }
  void SetOnTreeLazyLoad(const TIWZQJQGridDataSetProviderTreeLazyLoadEvent& AValue) { FOnTreeLazyLoad = AValue; }
  const TIWZQJQGridDataSetProviderTreeGetInfoEvent& GetOnTreeGetInfo() const { return FOnTreeGetInfo; }
  void SetOnTreeGetInfo(const TIWZQJQGridDataSetProviderTreeGetInfoEvent& AValue) { FOnTreeGetInfo = AValue; }

  // --- rows and positions -------------------------------------------------------
  /// The id of the data set's current record ("" without an open data set).
  std::string GetCurrentRowID(rtl::TObject* Sender) override;
  /// Moves the data set to a row; raises "DataSet "<name>" not Active!" when
  /// it is closed and "Unable to Locate Record for ID "<id>"!" when the row
  /// is not there.
  void LocateRowId(rtl::TComponent* AGrid, const std::string& ARowId) override;
  /// Moves the data set to a row id: by its key values, or (without key
  /// fields) as a record number, which must be a positive integer.
  bool LocateDS(rtl::TObject* AGrid, db::TDataSet* ADataSet, const std::string& ARowId);
  /// The first column of the grid with Key set (null when none).
  TIWZQJQGridCol* GetKeyColumn(rtl::TObject* AGrid);
  /// The key fields that exist in the data set, names with their fields,
  /// ";"-delimited: the key column's field, else those of KeyFieldsList.
  std::unique_ptr<rtl::TStringList> GetLocateKeyFields(rtl::TObject* AGrid, db::TDataSet* ADataSet);
  /// Key texts as the values of Locate: Null without fields, one value for
  /// one field, else an array (missing values are the field type's empty value).
  static rtl::Variant KeyValuesToVariant(rtl::TStrings* AKeyFields, const std::vector<std::string>& AValues);
  /// A key text as a value of the field type (0, False or the zero date for
  /// text that does not parse; the type's empty value with `AIsNull`).
  static rtl::Variant StrToVariant(const std::string& AValue, db::TFieldType AFieldType, bool AIsNull = false);
  /// Moves to a record number (OnGotoRec, else by GotoMethod).
  bool GotoDS(db::TDataSet* ADataSet, int ARecPos);
  bool GotoDS(db::TDataSet* ADataSet, const std::string& ARecPos);
  /// A field's cell value: Null for null fields and pictures, floats with
  /// ".", dates "YYYY-MM-dd", times "hh:mm:ss"; then OnGetText's text when
  /// the field has such a handler.
  static rtl::Variant FieldToVariant(db::TField* AField);

  /// The rows reply of a data set that is there.
  void DoGetXML(rtl::TObject* Sender, TIWZQJQProviderGetData* AData, iw::THttpRequest* ARequest,
                iw::THttpReply* AResponse);
  /// The sub-grid reply of a parent row: OnLoadSubGridData first (where the
  /// developer opens the detail rows of `AParentID`, a text from the
  /// browser: bind it as a query parameter), then every record of the data
  /// set, one cell per sub-grid column, the row id its record number. A
  /// closed data set gives no rows.
  void DoSubGetXML(rtl::TObject* Sender, const std::string& AParentID, iw::THttpRequest* ARequest,
                   iw::THttpReply* AResponse);

  /// Reloads the visible grids at page 0 (the link calls it while a
  /// callback is processed).
  virtual void DSActiveChanged();
  /// A column's value: OnGetValue, else the field's (Null without one).
  virtual rtl::Variant DoGetColValue(db::TDataSet* ADataSet, const std::string& AFieldName);
  /// OnGetRecordCount, else the data set's RecordCount; a failure gives -1.
  virtual int GetDataSetRecordCount(db::TDataSet* ADataSet);

  // --- changing and extracting data ------------------------------------------
  // The posted fields reach only the grid's editable columns (jqGrid posts
  // no others); a grid whose data must not change refuses adds and deletes
  // in OnBeforeAdd / OnBeforeDelete. A failure while a request has put the
  // data set into edit or insert state cancels that state before the error
  // passes; an edit the application had pending stays as it was.

  /// Inserts a record of the posted fields; posts it with AutoPost.
  void DoAddXML(rtl::TObject* Sender, TIWZQJQProviderAddData* AData, iw::THttpRequest* ARequest,
                iw::THttpReply* AResponse);
  /// Writes the posted fields into the row of the request's id (the grid's
  /// "<name>_InsertingRowID_" inserts); after a key change the new row id
  /// is kept for the grid's BeforeSaveCell.
  void DoEditXML(rtl::TObject* Sender, TIWZQJQProviderEditData* AData, iw::THttpRequest* ARequest,
                 iw::THttpReply* AResponse);
  /// Deletes the rows in the order given; an id not found raises, the rows
  /// before it stay deleted.
  void DoDeleteXML(rtl::TObject* Sender, rtl::TStrings* AIDs, iw::THttpRequest* ARequest,
                   iw::THttpReply* AResponse);
  /// Sends every record of the data set as a spreadsheet (a header row of
  /// the captions); the data set is left at its end.
  void DoExportExcelXML(rtl::TObject* Sender, TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                        iw::THttpReply* AResponse);
  /// Stores one posted text: OnSetValue, else StringToField for a field of
  /// that name that can be modified (other names are ignored).
  virtual void DoSetColValue(db::TDataSet* ADataSet, db::TDataSetState AState, const std::string& AFieldName,
                             const std::string& AValue, const std::string& ADateFormat,
                             const std::string& ADateSeparator, char ADecimalSeparator, char AThousandsSeparator,
                             bool ANullIfEmpty);
  /// Converts the text by the field's type and writes it, putting the data
  /// set into `AState` (dsEdit or dsInsert) just before the field changes:
  /// an edited field that already holds the value is left alone.
  void StringToField(db::TDataSet* ADataSet, db::TDataSetState AState, db::TField* AField, const std::string& AValue,
                     const std::string& ADateFormat, const std::string& ADateSeparator, char ADecimalSeparator,
                     char AThousandsSeparator, bool ANullIfEmpty);
  /// The picture of an image-list or blob column for one row: the list's
  /// image, or the blob written to a file of the session's cache, served from
  /// the same URL as long as the picture stays the same (the cell and its
  /// preview both fetch it).
  bool DoGetImageProps(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, std::string& ASrc,
                       std::string& ATitle, std::string& AAlt) override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;
  void DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  /// OnSearch, else the search's condition with its bound values becomes
  /// the data set's filter (or goes to OnSearchSQL); then the rows of the
  /// filtered data set answer.
  void DoSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderSearchData* AData,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
              iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderExportExcelData* AData,
                     iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  /// OnGetImage, else {"success":true,"src":..,"title":..,"alt":..}.
  void DoGetImage(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData, iw::THttpRequest* ARequest,
                  iw::THttpReply* AResponse) override;

 private:
  /// The open data set of a changing step (raises when it is closed).
  db::TDataSet* ActiveDataSet();
  /// Stores the posted fields of editable grid columns in `AState`; with
  /// `AKeyChanged` it tells whether a key field was among them and keeps
  /// the grid's cached cells in step.
  void StoreFields(rtl::TObject* Sender, db::TDataSet* ADataSet, db::TDataSetState AState,
                   TIWZQJQProviderAddData* AData, rtl::TStrings* AKeyFields, const std::string& ARowId,
                   bool* AKeyChanged);
  TIWZQJQGridDataSetDataLink* GetDataLink();
  void DetachDataSource();
  /// The row id of the current record; `AFallBackToRecNo`: an empty id of
  /// the key fields becomes the record number.
  std::string CurrentRowId(rtl::TObject* AGrid, db::TDataSet* ADataSet, bool AFallBackToRecNo);
  /// The same with the key column's field name looked up before (null when
  /// the grid has no key column).
  std::string CurrentRowId(const std::string* AKeyFieldName, db::TDataSet* ADataSet, bool AFallBackToRecNo);
  /// What a rows reply reads of the grid's columns, once for all its rows:
  /// the field name of each cell, the key column's and whether the rows
  /// carry a tree's cells.
  /// With `Direct` (no OnGetValue and DoGetColValue not overridden) the
  /// cells read the fields found once, and the key column's cell gives the
  /// id too unless its field has an OnGetText handler.
  struct TRowsColumns {
    std::vector<std::string> FieldNames;
    std::vector<db::TField*> Fields;
    bool Direct = false;
    bool HasKey = false;
    std::string KeyFieldName;
    int KeyCell = -1;
    bool IdFromKeyCell = false;
    bool Tree = false;
  };
  TRowsColumns RowsColumns(TIWZQJQGridOptions* AOptions, db::TDataSet* ADataSet);
  void RecordToRow(rtl::TObject* AGrid, const TRowsColumns& AColumns, db::TDataSet* ADataSet,
                   TIWZQJQGridRowsWriter& AWriter, bool AFirstRow, int ALevel);
  void WriteRowsReply(rtl::TObject* Sender, TIWZQJQProviderGetData* AData, db::TDataSet* ADataSet, bool AWithRows,
                      iw::THttpReply* AResponse);

  /// The blobs' pictures, by field and row.
  TZQGridPictureFiles FPictures;
  std::unique_ptr<TIWZQJQGridDataSetDataLink> FDataLink;
  std::unique_ptr<TIWZQStringList> FKeyFieldsList;
  std::unique_ptr<TIWZQJQGridDataSetProviderTreeOptions> FTreeOptions;
  std::string FIDDelimiter = "<!>";
  TIWZQJQDataSetGotoMethod FGotoMethod = dsgtRowNo;
  bool FAutoPost = true;
  TIWZQJQGridDataSetProviderGetRecordEvent FOnGetRecordCount;
  TIWZQJQGridDataSetProviderSQLEvent FOnSearchSQL;
  TIWZQJQGridDataSetProviderGotoEvent FOnGotoRec;
  TIWZQJQGridDataSetProviderTreeLazyLoadEvent FOnTreeLazyLoad;
  TIWZQJQGridDataSetProviderTreeGetInfoEvent FOnTreeGetInfo;
};

}  // namespace zq

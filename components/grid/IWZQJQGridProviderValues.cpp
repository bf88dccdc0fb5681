/*
 * Turns grid cell values into text and posted text back into values, writes a grid's records out
 * as a spreadsheet download, and answers a grid's XML requests from the items of a collection. A
 * request enters through one of the Do methods, which passes it to its XML counterpart; that one
 * takes the items from GetItems and reaches their cells by column index and mapping name. An
 * item's position in the collection is its row id, so an id sent back by the browser fits only
 * while the order stands. The grid's options are found by casting the sender, and a sender that is
 * no grid has no columns.
 */
#include "components/grid/IWZQJQGridProviderValues.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridSubGrid.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPAttachment.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridItemsProvider, "IWZQJQGridProviderValues") {}

// Gives null for a null sender as well as for one of another class, so callers have to test the
// result before they reach for columns.
TIWZQJQGridOptions* ZQGridOptionsOf(rtl::TObject* Sender) {
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  return grid ? grid->GetJQGridOptions() : nullptr;
}

// Null options, a missing model and an index out of range all end in null. With three columns the
// indexes 0 to 2 are answered, while -1 and 3 are not.
TIWZQJQGridCol* ZQGridColumnAt(TIWZQJQGridOptions* AOptions, int AColIndex) {
  TIWZQJQGridColModel* model = AOptions ? AOptions->GetColModel() : nullptr;
  if (!model || AColIndex < 0 || AColIndex >= model->GetCount()) return nullptr;
  return model->GetItem(AColIndex);
}

// --- Values --------------------------------------------------------------------

rtl::Variant ZQGridDisplayValue(TIWZQJQGridOptions* AOptions, int AColIndex, const rtl::Variant& AValue,
                                bool AHandled) {
  // A handled value is passed on exactly as it stands. Empty and null values leave here too,
  // because the conversions below would need a number or a date.
  if (AHandled || AValue.IsEmpty() || AValue.IsNull()) return AValue;
  TIWZQJQGridCol* col = ZQGridColumnAt(AOptions, AColIndex);
  if (!col) return AValue;
  const rtl::TFormatSettings& xml = ZQXmlFormatSettings();
  switch (col->GetFormatter()) {
    case gcfNumber:
    case gcfCurrency:
      // Fifteen significant digits are what a double holds reliably, so a sum such as 0.1 + 0.2 is
      // written as 0.3 without the rounding noise behind it.
      return rtl::FloatToStrF(AValue.AsDouble(), rtl::ffGeneral, 15, 0, xml);
    case gcfDate:
      // Only the date part is written, so a time of day held in the value does not reach the text.
      // The time case below drops the date in the same way.
      return rtl::DateToStr(AValue.AsDateTime(), xml);
    case gcfTime:
      return rtl::TimeToStr(AValue.AsDateTime(), xml);
    case gcfDateTime:
      return rtl::DateTimeToStr(AValue.AsDateTime(), xml);
    default:
      return AValue;
  }
}

namespace {

/// The server's settings with a column's number separators (each only
/// when the option is not empty); the thousand separators are taken out of
/// `AText`.
rtl::TFormatSettings NumberSettings(TIWZQJQGridColFormatOptionsNumber* AOptions, std::string& AText) {
  // Works on a copy, so the separators of one column do not leak into the settings used elsewhere.
  rtl::TFormatSettings fs = ZQSysFormatSettings();
  if (AOptions) {
    // A separator is a single character here: of a longer option text only the first character
    // counts.
    if (!AOptions->GetDecimalSeparator().empty()) fs.DecimalSeparator = AOptions->GetDecimalSeparator()[0];
    if (!AOptions->GetThousandsSeparator().empty()) fs.ThousandSeparator = AOptions->GetThousandsSeparator()[0];
  }
  // Has to follow the choice of separators above. With "." for thousands and "," for decimals,
  // "1.234,5" becomes "1234,5", which can then be read with the returned settings. The caller's
  // text itself is changed.
  AText = rtl::StringReplace(AText, std::string(1, fs.ThousandSeparator), "", rtl::rfReplaceAll);
  return fs;
}

/// A date read with a date format in the server's notation and its
/// separator.
rtl::Variant ReadDate(const std::string& AText, const std::string& AFormat, const std::string& ASeparator) {
  // A cleared date field is stored as null instead of being handed to the date parser.
  if (AText.empty()) return rtl::Variant::Null();
  rtl::TFormatSettings fs = ZQSysFormatSettings();
  fs.ShortDateFormat = AFormat;
  if (!ASeparator.empty()) fs.DateSeparator = ASeparator[0];
  return rtl::Variant::FromDate(rtl::StrToDateTime(AText, fs));
}

}  // namespace

// Goes from the most specific rule to the least: check box first, then number or date formatter,
// then the date edit rule. Text that no rule claims, or that belongs to an unknown column, is
// returned unchanged.
rtl::Variant ZQGridEditValue(TIWZQJQGridOptions* AOptions, int AColIndex, const std::string& AText) {
  TIWZQJQGridCol* col = ZQGridColumnAt(AOptions, AColIndex);
  if (!col) return AText;
  const TIWZQJQGridColFormatter formatter = col->GetFormatter();
  if (col->GetEditType() == gcetCheckBox) {
    // The comparison ignores case, so "yes" and "YES" are true as well. Any text other than the
    // three known words, such as "1", stays text.
    if (rtl::SameText(AText, "Yes")) return true;
    if (rtl::SameText(AText, "Off") || rtl::SameText(AText, "No")) return false;
    return AText;
  }
  if (formatter == gcfNumber || formatter == gcfCurrency) {
    // An emptied number field means no value, not zero, and an empty string could not be read as a
    // number.
    if (AText.empty()) return rtl::Variant::Null();
    // A copy is needed because NumberSettings strips the thousand separators from the text it is
    // given.
    std::string text = AText;
    // The cast yields null when the column has no options of this kind; the server's own
    // separators then apply.
    auto* options = dynamic_cast<TIWZQJQGridColFormatOptionsNumber*>(col->GetFormatOptions());
    const rtl::TFormatSettings fs = NumberSettings(options, text);
    if (formatter == gcfCurrency) return rtl::StrToCurr(text, fs);
    return rtl::StrToFloat(text, fs);
  }
  if (formatter == gcfDate || formatter == gcfTime || formatter == gcfDateTime) {
    auto* options = dynamic_cast<TIWZQJQGridColFormatOptionsDate*>(col->GetFormatOptions());
    // Without a new format the column is not finished here: it falls through to the date edit rule
    // below, and past that to plain text.
    if (options && !options->GetNewFormat().empty()) {
      std::string separator;
      const std::string format = PHPToDelphiDateTimeFmt(options->GetNewFormat(), separator);
      return ReadDate(AText, format, separator);
    }
  }
  // Serves columns that have no date formatter, or one without a new format, but whose edit rules
  // still demand a date. Both the rule and a date format must be present.
  if (col->GetEditRules()->GetDate() && !col->GetDateFmt().empty()) {
    std::string separator;
    const std::string format = PHPToDelphiDateFmt(col->GetDateFmt(), separator);
    return ReadDate(AText, format, separator);
  }
  return AText;
}

// --- Export --------------------------------------------------------------------

void ZQGridExportExcelCell(TIWZQJQGridCustomProvider* AProvider, TmxNativeExcel* AWriter, int ARow, int ACol,
                           const std::string& AFieldName, bool ACaption, const rtl::Variant& AValue) {
  // These are the defaults the handler may change: alignment, column width and value. If it sets
  // handled, it has dealt with the cell itself and nothing more is written for it here.
  TmxExcelAlignment align = eaGeneral;
  int colWidth = 0;
  rtl::Variant value = AValue;
  bool handled = false;
  if (AProvider->GetOnExportExcelCell()) {
    AProvider->GetOnExportExcelCell()(AWriter, ARow, ACol, AFieldName, ACaption, align, colWidth, value, handled);
    if (handled) return;
  }
  // Set anew for each cell written here, so an alignment chosen by the handler for one cell does
  // not carry over to the next.
  AWriter->SetAlignment(align);
  const auto row = static_cast<rtl::Word>(ARow);
  const auto col = static_cast<rtl::Word>(ACol);
  // Zero, the starting value, means that nobody asked for a width, and the column keeps the one it
  // has.
  if (colWidth != 0) AWriter->SetColumnWidth(col, static_cast<rtl::Byte>(colWidth));
  if (ACaption)
    AWriter->WriteLabel(row, col, rtl::VarToStr(value));
  else if (value.IsNull() || value.IsEmpty())
    AWriter->WriteBlank(row, col);
  else
    AWriter->WriteData(row, col, value);
}

namespace {

/// The type of the BIFF file the writer makes.
constexpr const char* kSpreadsheetType = "application/vnd.ms-excel";

/// The name a download is offered under: the last part of the asked name.
std::string DownloadName(const std::string& AName) {
  // Both kinds of slash end a folder part, whatever system the name comes from: "C:\tmp\a.xls"
  // gives "a.xls".
  const auto slash = AName.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? AName : AName.substr(slash + 1);
  // A name such as "reports/" leaves nothing after the slash, and the fixed name steps in. The
  // same happens for the two dot names, which stand for folders.
  return base.empty() || base == "." || base == ".." ? "export.xls" : base;
}

}  // namespace

void ZQGridExportRecords(TIWZQJQGridCustomProvider* AProvider, rtl::TObject* Sender,
                         TIWZQJQProviderExportExcelData* AData, iw::THttpReply* AResponse, int ARecordCount,
                         const std::function<bool(TIWZQJQGridCol*)>& AWantColumn,
                         const TZQGridExportValue& AValue) {
  // Turns the count into a question per record: with a count of 3, records 0, 1 and 2 are reached
  // and 3 ends the export. A count of 0 still gives a file with the caption row.
  ZQGridExportRecords(
      AProvider, Sender, AData, AResponse, [ARecordCount](int ARecord) { return ARecord < ARecordCount; },
      AWantColumn, AValue);
}

// Writes the sheet to a temporary file and hands the open file to the reply. AReachRecord is asked
// with 0, 1, 2 and so on until it says no, and the values of a record are fetched before the next
// one is asked for, so a source that can only move forward will do.
void ZQGridExportRecords(TIWZQJQGridCustomProvider* AProvider, rtl::TObject* Sender,
                         TIWZQJQProviderExportExcelData* AData, iw::THttpReply* AResponse,
                         const std::function<bool(int ARecord)>& AReachRecord,
                         const std::function<bool(TIWZQJQGridCol*)>& AWantColumn,
                         const TZQGridExportValue& AValue) {
  // The session supplies the folder for the temporary file, so its absence is reported before
  // anything is created.
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  if (!session) throw EIWZQJQGridProvider("No session to export for!");
  // A fresh id in each name keeps two exports that share a folder from writing to the same file.
  const std::string fileName = session->GetUserCacheDir() + ZQNewGUIDHTMLMapID() + ".xls";
  struct TExportColumn {
    int Index;
    std::string MappingName;
  };
  std::vector<TExportColumn> columns;
  // The reply reads the open file; the folder keeps no copy, also when the
  // writing fails.
  struct TRemove {
    std::string Name;
    // On POSIX systems this removes only the name; the data stays readable through the stream
    // opened below until that is closed. As the object is declared before the writer's block, the
    // writer is already freed when this runs.
    ~TRemove() { ::unlink(Name.c_str()); }
  } remove{fileName};
  {
    // The deleter calls Free, also when an exception leaves the block. The block ends before the
    // file is opened for reading, so the writer is gone by then.
    std::unique_ptr<TmxNativeExcel, void (*)(TmxNativeExcel*)> writer(rtl::Create<TmxNativeExcel>(nullptr),
                                                                      [](TmxNativeExcel* w) { w->Free(); });
    writer->NewFile();
    writer->SetFileName(fileName);
    TIWZQJQGridOptions* options = ZQGridOptionsOf(Sender);
    // The request's switch alone would let any visitor read what the grid hides.
    const bool hidden = AData->ExportHiddenColumns && options && options->GetHiddenColsExportable();
    // With no grid behind the sender the column list stays empty; the records are still walked,
    // but no cell is written.
    if (TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr) {
      for (int i = 0; i < model->GetCount(); ++i) {
        TIWZQJQGridCol* col = model->GetItem(i);
        // Columns without a name or not viewable are left out even when hidden columns are
        // exported.
        if (col->GetName().empty() || !col->GetViewable()) continue;
        if (col->GetHidden() && !hidden) continue;
        if (AWantColumn && !AWantColumn(col)) continue;
        // Keeps the model index apart from the place in the sheet. If the middle one of three
        // columns is skipped, the list holds the indexes 0 and 2, and the column with index 2
        // lands in sheet column 2, directly beside the first.
        columns.push_back({i, col->GetMappingName()});
        ZQGridExportExcelCell(AProvider, writer.get(), 1, static_cast<int>(columns.size()),
                              columns.back().MappingName, true, col->GetCaption());
      }
    }
    // Sheet rows count from 1 and row 1 holds the captions, so record 0 goes to row 2.
    for (int r = 0; AReachRecord(r); ++r)
      for (std::size_t j = 0; j < columns.size(); ++j)
        ZQGridExportExcelCell(AProvider, writer.get(), r + 2, static_cast<int>(j) + 1, columns[j].MappingName, false,
                              AValue(r, columns[j].Index, columns[j].MappingName));
    writer->CloseFile();
    writer->SaveToFile();
  }
  auto stream = std::make_unique<std::ifstream>(fileName, std::ios::binary);
  struct stat st{};
  // Both the opening and the size query must succeed before the reply is touched, as the size is
  // sent along with the stream.
  if (!*stream || ::stat(fileName.c_str(), &st) != 0) throw rtl::EFOpenError("Cannot open file \"" + fileName + "\"");
  // The reply takes over the stream, so the file stays open after this function has returned.
  AResponse->SendStream(std::move(stream), static_cast<std::int64_t>(st.st_size));
  // Always a spreadsheet download: the asked name is only offered for saving,
  // it never chooses a type the browser would show as a page of the site.
  iw::SetAttachment(*AResponse, DownloadName(AData->Filename), kSpreadsheetType);
}

// --- Providers over the items of a collection -----------------------------------

namespace {

void UnsupportedTransport() { throw EIWZQJQGridProvider("Unsupported Transport!"); }

}  // namespace

// Common start of the requests that need the collection; it must run before the XML method, which
// goes straight to the items.
void TIWZQJQGridItemsProvider::BeginXMLStep(TIWZQJQGridTransport ATransport) {
  CheckItems();
  if (ATransport != gtXML) UnsupportedTransport();
}

void TIWZQJQGridItemsProvider::DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                     TIWZQJQProviderGetData* AData, iw::THttpRequest* ARequest,
                                     iw::THttpReply* AResponse) {
  // Only the transport is checked here, not the items, because DoGetXML can answer for a missing
  // collection with a document of no rows.
  if (ATransport != gtXML) UnsupportedTransport();
  DoGetXML(Sender, AData, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                     TIWZQJQProviderAddData* AData, iw::THttpRequest* ARequest,
                                     iw::THttpReply* AResponse) {
  // An assigned handler takes over the whole request through the base class. This comes before the
  // checks, so neither the items nor the XML transport is demanded here in that case.
  if (GetOnAdd()) return TIWZQJQGridCustomProvider::DoAdd(Sender, ATransport, AData, ARequest, AResponse);
  BeginXMLStep(ATransport);
  DoAddXML(Sender, AData, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                      TIWZQJQProviderEditData* AData, iw::THttpRequest* ARequest,
                                      iw::THttpReply* AResponse) {
  // The same precedence as for adding: the handler goes first and the collection is left alone by
  // this class.
  if (GetOnEdit()) return TIWZQJQGridCustomProvider::DoEdit(Sender, ATransport, AData, ARequest, AResponse);
  BeginXMLStep(ATransport);
  DoEditXML(Sender, AData, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                                        iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {
  BeginXMLStep(ATransport);
  DoDeleteXML(Sender, AIDs, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                        const std::string& AParentID, iw::THttpRequest* ARequest,
                                        iw::THttpReply* AResponse) {
  BeginXMLStep(ATransport);
  DoSubGetXML(Sender, AParentID, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoExportExcel(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                             TIWZQJQProviderExportExcelData* AData, iw::THttpRequest* ARequest,
                                             iw::THttpReply* AResponse) {
  BeginXMLStep(ATransport);
  DoExportExcelXML(Sender, AData, ARequest, AResponse);
}

void TIWZQJQGridItemsProvider::DoGetXML(rtl::TObject* Sender, TIWZQJQProviderGetData* AData, iw::THttpRequest*,
                                        iw::THttpReply* AResponse) {
  rtl::TCollection* items = GetItems();
  const TIWZQJQGridPaging paging = ZQGridPaging(items ? items->GetCount() : 0, AData->Rows, AData->Page);
  // Lives to the end of the method, so a document placed in it outlasts each use of doc and of the
  // nodes below.
  std::unique_ptr<vcl::TXMLDocument> fresh;
  vcl::TXMLDocument* doc = BeginRowsDocument(Sender, false, fresh);
  vcl::TXMLNode rows = WriteRowsHeader(doc, paging);
  TIWZQJQGridOptions* options = ZQGridOptionsOf(Sender);
  WriteColSummaries(Sender, options, rows);
  // The columns' field names, read once for all the rows.
  std::vector<std::string> names;
  if (TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr)
    for (int c = 0; c < model->GetCount(); ++c) names.push_back(model->GetItem(c)->GetMappingName());
  // End is exclusive: with First 10 and End 20 the items 10 to 19 are written. Without a
  // collection the count is 0, and the range has to be empty since items is used unchecked inside.
  for (int r = paging.First; r < paging.End; ++r) {
    rtl::TCollectionItem* item = items->GetItem(r);
    vcl::TXMLNode row = rows.AddChild("row");
    // Each column of the model gets a cell, hidden ones included, so the cells of a row stay in
    // step with the model's order.
    for (int c = 0; c < static_cast<int>(names.size()); ++c)
      row.AddChild("cell").SetNodeValue(ItemColValue(Sender, item, c, names[c]));
    // The position is the id that DoEditXML and DoDeleteXML later turn back into an item.
    row.SetAttribute("id", rtl::IntToStr(item->GetIndex()));
    if (r == paging.First) SetTopRowId(rtl::IntToStr(item->GetIndex()));
  }
  // A caller may pass no reply; the document is then built but not sent, and the paging is stored
  // all the same.
  if (AResponse) SendXMLDocument(doc, AResponse);
  if (options) StoreGridPaging(options, paging);
}

// Runs over the posted fields, not over the columns, so a column missing from the request keeps
// its value. Fields that match no column, or one that is not editable, are passed over without an
// error.
void ZQGridForEachEditableField(
    rtl::TObject* Sender, TIWZQJQProviderAddData* AData,
    const std::function<void(TIWZQJQGridCol* ACol, TIWZQJQProviderFieldValue* AField)>& AStore) {
  TIWZQJQGridOptions* options = ZQGridOptionsOf(Sender);
  TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr;
  if (!model) return;
  TIWZQJQProviderFieldValues* fields = AData->GetFieldValues();
  for (int i = 0; i < fields->GetCount(); ++i) {
    TIWZQJQProviderFieldValue* field = fields->GetItem(i);
    TIWZQJQGridCol* col = model->GetItemByName(field->GetName());
    if (col && col->GetEditable()) AStore(col, field);
  }
}

// Shared by adding and editing; the target item must exist before the call, as each value is
// written into it at once.
void TIWZQJQGridItemsProvider::StoreFields(rtl::TObject* Sender, rtl::TCollectionItem* AItem,
                                           TIWZQJQProviderAddData* AData) {
  ZQGridForEachEditableField(Sender, AData, [&](TIWZQJQGridCol* ACol, TIWZQJQProviderFieldValue* AField) {
    ItemSetColValue(Sender, AItem, ACol->GetIndex(), ACol->GetMappingName(), AField->GetValue());
  });
}

void TIWZQJQGridItemsProvider::DoAddXML(rtl::TObject* Sender, TIWZQJQProviderAddData* AData, iw::THttpRequest*,
                                        iw::THttpReply* AResponse) {
  // The item is created first because StoreFields needs something to write into.
  rtl::TCollectionItem* item = GetItems()->Add();
  // A refused field adds nothing: the row the browser could not save is not
  // left half made.
  try {
    StoreFields(Sender, item, AData);
  } catch (...) {
    // Freeing a collection item also takes it out of its collection, so the count is back to what
    // it was.
    item->Free();
    // Passing the exception on keeps the success reply below from being written.
    throw;
  }
  WriteJSonSuccess(AResponse);
}

rtl::TCollectionItem* TIWZQJQGridItemsProvider::ItemToEdit(int AIndex) { return GetItems()->GetItem(AIndex); }

void TIWZQJQGridItemsProvider::DoEditXML(rtl::TObject* Sender, TIWZQJQProviderEditData* AData, iw::THttpRequest*,
                                         iw::THttpReply* AResponse) {
  // The default of -1 puts an empty id, one that is no number and a negative one into the same
  // refusal.
  const int index = rtl::StrToIntDef(AData->GetID(), -1);
  if (index < 0) throw EIWZQJQGridProvider("id to edit not specified!");
  StoreFields(Sender, ItemToEdit(index), AData);
  WriteJSonSuccess(AResponse);
}

void TIWZQJQGridItemsProvider::DoDeleteXML(rtl::TObject*, rtl::TStrings* AIDs, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  rtl::TCollection* items = GetItems();
  // Every id names a position before the delete: the items are gathered
  // first and freed together, also when a later id fails.
  struct TGathered {
    // With items A, B, C, D and the ids 1 and 2, freeing B at once would move C to position 1, and
    // id 2 would then hit D. Pointers gathered beforehand still mean B and C.
    std::vector<rtl::TCollectionItem*> Items;
    ~TGathered() {
      // Runs on every way out of the method. With three items and the ids 0 and 9, item 0 is
      // gathered, 9 raises the error, and item 0 is still freed while no success is written.
      for (rtl::TCollectionItem* item : Items) item->Free();
    }
  } gathered;
  for (int i = 0; i < AIDs->GetCount(); ++i) {
    const int index = rtl::StrToIntDef(AIDs->Get(i), -1);
    if (index < 0) throw EIWZQJQGridProvider("id to delete not specified!");
    if (index >= items->GetCount()) throw EIWZQJQGridProvider(rtl::Format("Invalid id \"%d\" to delete!", {index}));
    rtl::TCollectionItem* item = items->GetItem(index);
    // An id sent twice must be gathered once, or the same item would be freed twice.
    if (std::find(gathered.Items.begin(), gathered.Items.end(), item) == gathered.Items.end())
      gathered.Items.push_back(item);
  }
  WriteJSonSuccess(AResponse);
}

void TIWZQJQGridItemsProvider::DoSubGetXML(rtl::TObject* Sender, const std::string& AParentID, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  // Loading comes before GetItems, so that the items read below are those found after the parent's
  // data was loaded.
  DoLoadSubGridData(AParentID);
  std::unique_ptr<vcl::TXMLDocument> fresh;
  vcl::TXMLDocument* doc = BeginRowsDocument(Sender, true, fresh);
  TIWZQJQGridOptions* options = ZQGridOptionsOf(Sender);
  rtl::TCollection* items = GetItems();
  // Sub-grid cells go into the page as markup: encoded unless the grid's
  // "autoencode" was turned off (a request from no grid is encoded).
  ZQWriteSubGridRows(
      doc, options ? options->GetSubGridModel() : nullptr, items ? items->GetCount() : 0,
      [&](int ARow) { return rtl::IntToStr(items->GetItem(ARow)->GetIndex()); },
      [&](int ARow, TIWZQJQSubGridCol* ACol) {
        // The column's own index and names are passed, so the value does not depend on the order
        // in which cells are asked for.
        return ItemSubCellValue(items->GetItem(ARow), ACol->GetIndex(), ACol->GetName(), ACol->GetMappingName());
      },
      !options || options->GetAutoEncode());
  SendXMLDocument(doc, AResponse);
}

void TIWZQJQGridItemsProvider::DoExportExcelXML(rtl::TObject* Sender, TIWZQJQProviderExportExcelData* AData,
                                                iw::THttpRequest*, iw::THttpReply* AResponse) {
  // The export covers the whole collection with no regard to paging, and takes raw values, not the
  // text shown in the grid.
  rtl::TCollection* items = GetItems();
  ZQGridExportRecords(
      this, Sender, AData, AResponse, items ? items->GetCount() : 0,
      [this](TIWZQJQGridCol* ACol) { return ExportsColumn(ACol); },
      [&](int ARecord, int AColIndex, const std::string& AFieldName) {
        return ItemRawValue(Sender, items->GetItem(ARecord), AColIndex, AFieldName);
      });
}

// All sort items are resolved to columns before anything moves, so an unknown or refused column
// raises its error with the order untouched. Sorting changes positions and with them the row ids.
void TIWZQJQGridItemsProvider::SortBy(rtl::TComponent* AGrid, TIWZQJQGridSortItems* ASortItems) {
  rtl::TCollection* items = GetItems();
  if (!items || !ASortItems) return;
  TIWZQJQGridOptions* options = ZQGridOptionsOf(AGrid);
  TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr;
  for (int i = 0; i < ASortItems->GetCount(); ++i) {
    TIWZQJQGridSortItem* sortItem = ASortItems->GetItem(i);
    TIWZQJQGridCol* col = model ? model->GetItemByName(sortItem->GetName()) : nullptr;
    if (!col) throw EIWZQJQGridProvider(rtl::Format("Column \"%s\" does not exist!", {sortItem->GetName()}));
    CheckSortColumn(col);
    // Hands the column to SortByCompare, which reads it back without a check; that method
    // therefore relies on this loop having run.
    sortItem->SetUserData(col);
  }
  // With nothing to sort by, all items would compare as equal, and std::sort does not promise to
  // keep equal items in order.
  if (ASortItems->GetCount() == 0) return;
  auto compare = [this, ASortItems](rtl::TCollectionItem* A, rtl::TCollectionItem* B, void*) {
    return SortByCompare(A, B, ASortItems);
  };
  if (auto* zq = dynamic_cast<TZQCollection*>(items)) {
    zq->SortItems(compare);
    return;
  }
  // A plain collection: the same order by moving the items into place.
  std::vector<rtl::TCollectionItem*> order;
  // The order is worked out on a separate list, because SetIndex shifts the collection itself.
  for (int i = 0; i < items->GetCount(); ++i) order.push_back(items->GetItem(i));
  std::sort(order.begin(), order.end(),
            [&](rtl::TCollectionItem* A, rtl::TCollectionItem* B) { return compare(A, B, nullptr) < 0; });
  // Going upwards, each step settles one more position from the front. To turn A, B, C into C, A,
  // B, the first step moves C to 0, and the other two are then already in place.
  for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i]->SetIndex(i);
}

// Compares by the sort items in turn; the first one that tells the two apart decides, and 0 means
// that none did. A negative result puts A first.
int TIWZQJQGridItemsProvider::SortByCompare(rtl::TCollectionItem* A, rtl::TCollectionItem* B,
                                            TIWZQJQGridSortItems* ASortItems) {
  for (int i = 0; i < ASortItems->GetCount(); ++i) {
    TIWZQJQGridSortItem* sortItem = ASortItems->GetItem(i);
    auto* col = static_cast<TIWZQJQGridCol*>(sortItem->GetUserData());
    rtl::Variant a = ItemSortKey(A, col);
    rtl::Variant b = ItemSortKey(B, col);
    const bool aNull = a.IsNull() || a.IsEmpty();
    const bool bNull = b.IsNull() || b.IsEmpty();
    // Two missing values are equal for this column, so the next sort item decides. Past this point
    // at most one side is missing.
    if (aNull && bNull) continue;
    // A missing value borrows the type of the other side: it counts as an empty string against
    // text and as 0 against numbers. It thus sorts after -5, before 3, and level with a real 0.
    // For other types it stays null.
    auto standIn = [](const rtl::Variant& AOther) {
      if (AOther.IsStr()) return rtl::Variant(std::string());
      if (rtl::VarIsNumeric(AOther)) return rtl::Variant(0);
      return rtl::Variant::Null();
    };
    if (aNull) a = standIn(b);
    if (bNull) b = standIn(a);
    // Needs only the less-than operator: if neither side is less, the values count as equal and
    // the loop goes on.
    int result = a < b ? -1 : (b < a ? 1 : 0);
    // Turns around this column alone, missing values included: against non-empty text they come
    // first in ascending order and last in descending order.
    if (sortItem->GetOrder() == gsoDesc) result = -result;
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace zq

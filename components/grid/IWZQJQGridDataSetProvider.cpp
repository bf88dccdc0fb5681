/*
 * Serves a grid's requests from a data set: it reads a page of records into a rows reply, turns a
 * search into a filter, and writes posted adds, edits and deletes back. The data set is reached
 * through one lazily made data link, so every road starts with a check that it is assigned and
 * mostly that it is open. Row ids tie the two directions together: CurrentRowId builds the id sent
 * to the browser, and LocateDS splits it again to find the record. An application handler, where
 * one is set, takes a step over before the data set is touched. Failures are raised as exceptions
 * to the caller.
 */
#include "components/grid/IWZQJQGridDataSetProvider.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <typeinfo>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridProviderValues.h"
#include "components/grid/IWZQJQGridSubGrid.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWUserMessage.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridDataSetProviderTreeOptions, "IWZQJQGridDataSetProvider") {
  using T = TIWZQJQGridDataSetProviderTreeOptions;
  c.Prop("LevelFieldName", &T::GetLevelFieldName, &T::SetLevelFieldName);
  c.Prop("ParentFieldName", &T::GetParentFieldName, &T::SetParentFieldName);
  c.Prop("IsLeafFieldName", &T::GetIsLeafFieldName, &T::SetIsLeafFieldName);
}
RTL_DEFINE_CLASS(TIWZQJQGridDataSetDataLink, "IWZQJQGridDataSetProvider") {}
// DataSet and DataSource are two views of the same link, not two stored references. Assigning a
// different value to either one first detaches what the link held, so the later assignment wins.
RTL_DEFINE_CLASS(TIWZQJQGridDataSetProvider, "IWZQJQGridDataSetProvider") {
  using T = TIWZQJQGridDataSetProvider;
  c.Prop("DataSet", &T::GetDataSet, &T::SetDataSet);
  c.Prop("DataSource", &T::GetDataSource, &T::SetDataSource);
  c.Prop("KeyFields", &T::GetKeyFields, &T::SetKeyFields);
  c.Prop("IDDelimiter", &T::GetIDDelimiter, &T::SetIDDelimiter).Default("<!>");
  c.Prop("GotoMethod", &T::GetGotoMethod, &T::SetGotoMethod).Default(dsgtRowNo);
  c.Prop("AutoPost", &T::GetAutoPost, &T::SetAutoPost).Default(true);
  c.Prop("TreeOptions", &T::GetTreeOptions, &T::SetTreeOptions);
  c.Prop("OnGetRecordCount", &T::GetOnGetRecordCount, &T::SetOnGetRecordCount);
  c.Prop("OnSearchSQL", &T::GetOnSearchSQL, &T::SetOnSearchSQL);
  c.Prop("OnGotoRec", &T::GetOnGotoRec, &T::SetOnGotoRec);
  c.Prop("OnTreeLazyLoad", &T::GetOnTreeLazyLoad, &T::SetOnTreeLazyLoad);
  c.Prop("OnTreeGetInfo", &T::GetOnTreeGetInfo, &T::SetOnTreeGetInfo);
}

// ---------------------------------------------------------------------------
// Tree options and data link
// ---------------------------------------------------------------------------

void TIWZQJQGridDataSetProviderTreeOptions::Assign(rtl::TPersistent* Source) {
  // Only the three field names are copied; the provider these options belong to stays the same. A
  // source of another class is left to the base class.
  if (auto* src = dynamic_cast<TIWZQJQGridDataSetProviderTreeOptions*>(Source)) {
    FLevelFieldName = src->FLevelFieldName;
    FParentFieldName = src->FParentFieldName;
    FIsLeafFieldName = src->FIsLeafFieldName;
    return;
  }
  rtl::TPersistent::Assign(Source);
}

rtl::TPersistent* TIWZQJQGridDataSetProviderTreeOptions::GetOwner() const { return FProvider; }

void TIWZQJQGridDataSetDataLink::ActiveChanged() {
  // A change of the data set's Active state reaches the grids only while a callback is being
  // processed; at other times it is ignored here.
  if (FProvider && ZQIsCallBackProcessing()) FProvider->DSActiveChanged();
}

// ---------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------

TIWZQJQGridDataSetProvider::TIWZQJQGridDataSetProvider(rtl::TComponent* AOwner) : TIWZQJQGridCustomProvider(AOwner) {}

TIWZQJQGridDataSetProvider::~TIWZQJQGridDataSetProvider() {
  // SetDataSet(nullptr) returns at once when the linked source has no data set, so
  // SetDataSource(nullptr) follows to detach such a source as well. Both work through FDataLink,
  // which is why the link is released after them.
  SetDataSet(nullptr);
  SetDataSource(nullptr);
  FTreeOptions.reset();
  FDataLink.reset();
  FKeyFieldsList.reset();
}

// Makes the link on first use. The getters read FDataLink directly and answer null without it, so
// merely asking for the data set does not create a link.
TIWZQJQGridDataSetDataLink* TIWZQJQGridDataSetProvider::GetDataLink() {
  if (!FDataLink) FDataLink = std::make_unique<TIWZQJQGridDataSetDataLink>(this);
  return FDataLink.get();
}

db::TDataSource* TIWZQJQGridDataSetProvider::GetDataSource() const {
  return FDataLink ? FDataLink->GetDataSource() : nullptr;
}

db::TDataSet* TIWZQJQGridDataSetProvider::GetDataSet() const {
  db::TDataSource* source = GetDataSource();
  return source ? source->GetDataSet() : nullptr;
}

// Ends the present binding, whichever setter made it. The source is read before the link is
// cleared, because GetDataSource reads it through the link. A source owned by this provider was
// made by SetDataSet and is freed; any other belongs to someone else and only loses the free
// notification.
void TIWZQJQGridDataSetProvider::DetachDataSource() {
  db::TDataSource* current = GetDataSource();
  if (!current) return;
  FDataLink->SetDataSource(nullptr);
  if (current->GetOwner() == this)
    current->Free();
  else
    current->RemoveFreeNotification(this);
}

void TIWZQJQGridDataSetProvider::SetDataSource(db::TDataSource* AValue) {
  if (AValue == GetDataSource()) return;
  DetachDataSource();
  if (!AValue) return;
  GetDataLink()->SetDataSource(AValue);
  // A source owned elsewhere can be freed before this provider, so its removal must be announced
  // to Notification, which then clears the link.
  if (AValue->GetOwner() != this) AValue->FreeNotification(this);
}

// Binds a data set through a private data source. If an application's data source was linked, it
// is detached and left as it is, not pointed at the new data set.
void TIWZQJQGridDataSetProvider::SetDataSet(db::TDataSet* AValue) {
  if (AValue == GetDataSet()) return;
  DetachDataSource();
  if (!AValue) return;
  // The owner is also the mark of a private source: DetachDataSource and Notification compare it
  // with this provider to decide whether the source may be freed.
  auto* source = rtl::Create<db::TDataSource>(this);
  GetDataLink()->SetDataSource(source);
  source->SetDataSet(AValue);
  // Our own data source does not follow a freed data set: we do.
  AValue->FreeNotification(this);
}

void TIWZQJQGridDataSetProvider::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  TIWZQJQGridCustomProvider::Notification(AComponent, Operation);
  if (Operation != rtl::opRemove || !FDataLink) return;
  db::TDataSource* source = GetDataSource();
  if (!source) return;
  // The source itself is going away, so the link is only cleared. Calling DetachDataSource here
  // would free a private source a second time while it is being destroyed.
  if (AComponent == source) {
    FDataLink->SetDataSource(nullptr);
  } else if (source->GetOwner() == this && (AComponent == source->GetDataSet() || !source->GetDataSet())) {
    // Our own data source has lost (or is losing) its data set.
    DetachDataSource();
  }
}

// Checks only that a data set is bound; it may still be closed. ActiveDataSet is the stricter
// check for steps that need records.
db::TDataSet* TIWZQJQGridDataSetProvider::CheckDataSet() const {
  db::TDataSet* data = GetDataSet();
  if (!data) throw EIWZQJQGridProvider("DataSource / DataSet not assigned!");
  return data;
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

std::string TIWZQJQGridDataSetProvider::GetKeyFields() const {
  return FKeyFieldsList ? FKeyFieldsList->GetDelimitedText() : std::string();
}

void TIWZQJQGridDataSetProvider::SetKeyFields(const std::string& AValue) {
  if (AValue == GetKeyFields()) return;
  // An empty text drops the list altogether, so a null FKeyFieldsList means that no key fields are
  // set.
  if (AValue.empty())
    FKeyFieldsList.reset();
  else
    GetKeyFieldsList()->SetDelimitedText(AValue);
}

TIWZQStringList* TIWZQJQGridDataSetProvider::GetKeyFieldsList() {
  if (!FKeyFieldsList) {
    FKeyFieldsList = std::make_unique<TIWZQStringList>();
    // With a strict delimiter only the comma separates names, so a field name may hold a space:
    // "Order No,Line" gives the two names "Order No" and "Line".
    FKeyFieldsList->SetDelimiter(',');
    FKeyFieldsList->SetStrictDelimiter(true);
  }
  return FKeyFieldsList.get();
}

TIWZQJQGridDataSetProviderTreeOptions* TIWZQJQGridDataSetProvider::GetTreeOptions() {
  if (!FTreeOptions) FTreeOptions = std::make_unique<TIWZQJQGridDataSetProviderTreeOptions>(this);
  return FTreeOptions.get();
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

namespace {

// Answers null when the sender is not a grid. Callers carry that null on and work without columns
// or tree settings.
TIWZQJQGridOptions* OptionsOf(rtl::TObject* AGrid) {
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(AGrid);
  return grid ? grid->GetJQGridOptions() : nullptr;
}

bool IsAdjacencyTree(TIWZQJQGridOptions* AOptions) {
  return AOptions && AOptions->GetTreeGrid() && AOptions->GetTreeGridModel() == gtgmAdjacency;
}

/// The text of a float, date or time field in the reply's settings; false
/// for the other types.
bool FormattedText(db::TField* AField, std::string& AText) {
  // The settings used here must stay in step with those in StrToVariant: a date or ftFloat key is
  // written into the row id by this function and parsed back there to locate the record. For other
  // types AText is left untouched, and the caller takes the field's own value.
  switch (AField->GetDataType()) {
    case db::ftFloat:
    case db::ftCurrency:
    case db::ftBCD:
    case db::ftExtended:
    case db::ftSingle:
      AText = rtl::FloatToStr(AField->GetAsFloat(), ZQXmlFormatSettings());
      return true;
    case db::ftDate:
      AText = rtl::DateToStr(AField->GetAsDateTime(), ZQXmlFormatSettings());
      return true;
    case db::ftTime:
      AText = rtl::TimeToStr(AField->GetAsDateTime(), ZQXmlFormatSettings());
      return true;
    case db::ftDateTime:
    case db::ftTimeStamp:
      AText = rtl::DateTimeToStr(AField->GetAsDateTime(), ZQXmlFormatSettings());
      return true;
    default:
      return false;
  }
}

/// A field's value as a key text: FieldToVariant's rules without OnGetText,
/// so that the text locates the record again.
std::string KeyText(db::TField* AField) {
  std::string text;
  if (AField->IsNull()) return text;
  return FormattedText(AField, text) ? text : rtl::VarToStr(AField->GetAsVariant());
}

}  // namespace

namespace {
/// The field of a column's name; none for a blank name.
db::TField* ColumnField(db::TDataSet* ADataSet, const std::string& AFieldName) {
  // The blank test comes first so that a column without a field name simply has no field, and its
  // cells become null through ColumnValue.
  return rtl::Trim(AFieldName).empty() ? nullptr : ADataSet->FindField(AFieldName);
}

rtl::Variant ColumnValue(db::TField* AField) {
  return AField ? TIWZQJQGridDataSetProvider::FieldToVariant(AField) : rtl::Variant::Null();
}
}  // namespace

namespace {
enum class TFieldRead { Null, Text, Value };
/// What a field's cell value starts from: none (a null value, a picture),
/// the text of a float, date or time field (`AText`), or the field's value.
TFieldRead ReadField(db::TField* AField, std::string& AText) {
  const db::TFieldType type = AField->GetDataType();
  // Null and picture fields are sorted out before any text is made, so a picture's bytes do not
  // end up in a cell.
  if (AField->IsNull() || type == db::ftBlob || type == db::ftGraphic) return TFieldRead::Null;
  return FormattedText(AField, AText) ? TFieldRead::Text : TFieldRead::Value;
}
}  // namespace

rtl::Variant TIWZQJQGridDataSetProvider::FieldToVariant(db::TField* AField) {
  rtl::Variant value = rtl::Variant::Null();
  std::string text;
  switch (ReadField(AField, text)) {
    case TFieldRead::Text: value = text; break;
    case TFieldRead::Value: value = AField->GetAsVariant(); break;
    case TFieldRead::Null: break;
  }
  // The handler is asked even when the value is null or a picture; it then starts from an empty
  // text. Whatever it leaves in the text becomes the value, so a field with this handler always
  // yields a string.
  if (const db::TFieldGetTextEvent& getText = AField->GetOnGetText()) {
    text = rtl::VarToStr(value);
    getText(AField, text, true);
    value = text;
  }
  return value;
}

// Asks the application's OnGetValue first, which lets a column show a value that no field holds.
// If the handler does not set its handled flag, the value it left is dropped and the field is
// read.
rtl::Variant TIWZQJQGridDataSetProvider::DoGetColValue(db::TDataSet* ADataSet, const std::string& AFieldName) {
  if (const auto& onGetValue = GetOnGetValue()) {
    bool handled = false;
    rtl::Variant value = rtl::Variant::Null();
    onGetValue(this, AFieldName, handled, value);
    if (handled) return value;
  }
  return ColumnValue(ColumnField(ADataSet, AFieldName));
}

// Answers -1 for a count that is not known: when the handler leaves its number untouched or when
// counting raises an rtl::Exception. WriteRowsReply then estimates the pages instead of failing
// the whole reply.
int TIWZQJQGridDataSetProvider::GetDataSetRecordCount(db::TDataSet* ADataSet) {
  try {
    if (FOnGetRecordCount) {
      int count = -1;
      FOnGetRecordCount(this, ADataSet, count);
      return count;
    }
    return ADataSet->GetRecordCount();
  } catch (const rtl::Exception&) {
    return -1;
  }
}

// Turns one piece of a row id into a value of the key field's type, so that Locate compares like
// with like. A text that does not parse becomes the type's zero value and raises nothing: "abc"
// for an integer field gives 0. AIsNull marks a missing piece; only a variant field turns it into
// null, the other types read it as an empty text.
rtl::Variant TIWZQJQGridDataSetProvider::StrToVariant(const std::string& AValue, db::TFieldType AFieldType,
                                                      bool AIsNull) {
  const std::string text = AIsNull ? std::string() : AValue;
  auto integer = [&](rtl::TVarType AType) {
    rtl::Int64 v = 0;
    if (!rtl::TryStrToInt64(text, v)) v = 0;
    // The number is parsed in 64 bits and then narrowed to the wanted type. If the narrowing
    // raises because the number does not fit, the result is 0 of that type.
    try {
      return rtl::Variant::OfType(AType, v);
    } catch (const rtl::Exception&) {
      return rtl::Variant::OfType(AType, 0);
    }
  };
  // Takes the parser as an argument so that date, time and date-time fields share the same
  // settings and the same fallback to 0.
  auto date = [&](bool (*ATry)(std::string_view, rtl::TDateTime&, const rtl::TFormatSettings&)) {
    rtl::TDateTime d = 0;
    if (!ATry(text, d, ZQXmlFormatSettings())) d = 0;
    return rtl::Variant::FromDate(d);
  };
  switch (AFieldType) {
    case db::ftString:
    case db::ftMemo:
    case db::ftFmtMemo:
    case db::ftFixedChar:
      return rtl::Variant::FromString(rtl::varString, text);
    case db::ftWideString:
    case db::ftGuid:
    case db::ftFixedWideChar:
    case db::ftWideMemo:
      return rtl::Variant(text);
    case db::ftVariant:
      return AIsNull ? rtl::Variant::Null() : rtl::Variant(text);
    case db::ftSmallint:
      return integer(rtl::varSmallint);
    case db::ftInteger:
      return integer(rtl::varInteger);
    case db::ftWord:
      return integer(rtl::varWord);
    case db::ftShortint:
      return integer(rtl::varShortInt);
    case db::ftByte:
      return integer(rtl::varByte);
    case db::ftAutoInc:
    case db::ftLargeint:
      return integer(rtl::varInt64);
    case db::ftLongWord:
      return integer(rtl::varLongWord);
    case db::ftBoolean:
      // Only "true" in any letter case and "1" count as true; every other text, the empty one
      // included, is false.
      return rtl::Variant(rtl::SameText(text, "true") || text == "1");
    case db::ftFloat:
    case db::ftBCD:
    case db::ftFMTBcd: {
      double v = 0;
      if (!rtl::TryStrToFloat(text, v, ZQXmlFormatSettings())) v = 0;
      return rtl::Variant(v);
    }
    case db::ftSingle: {
      double v = 0;
      if (!rtl::TryStrToFloat(text, v, ZQXmlFormatSettings())) v = 0;
      return rtl::Variant(static_cast<float>(v));
    }
    case db::ftCurrency: {
      rtl::Currency v;
      if (!rtl::TryStrToCurr(text, v, ZQSysFormatSettings())) v = rtl::Currency();
      return rtl::Variant(v);
    }
    case db::ftDate:
      return date(&rtl::TryStrToDate);
    case db::ftTime:
      return date(&rtl::TryStrToTime);
    case db::ftDateTime:
    case db::ftTimeStamp:
      return date(&rtl::TryStrToDateTime);
    default:
      throw EIWZQJQGridProvider(rtl::Format("Invalid FieldType: \"%s\" in StrToVariant!", {FieldTypeName(AFieldType)}));
  }
}

// Shapes the values as Locate takes them: a single value for one key field, a variant array for
// several, null for none. The list's objects must be the fields themselves, as GetLocateKeyFields
// stores them, because their types steer the conversion. With two integer keys and only "12"
// posted, the array is 12 and 0; values beyond the number of fields are not read.
rtl::Variant TIWZQJQGridDataSetProvider::KeyValuesToVariant(rtl::TStrings* AKeyFields,
                                                            const std::vector<std::string>& AValues) {
  const int count = AKeyFields ? AKeyFields->GetCount() : 0;
  auto fieldType = [&](int i) { return static_cast<db::TField*>(AKeyFields->GetObject(i))->GetDataType(); };
  auto valueOf = [&](int i) {
    const bool missing = i >= static_cast<int>(AValues.size());
    return StrToVariant(missing ? std::string() : AValues[i], fieldType(i), missing);
  };
  if (count == 0) return rtl::Variant::Null();
  if (count == 1) return valueOf(0);
  rtl::Variant values = rtl::Variant::Array(0, count - 1, rtl::varVariant);
  for (int i = 0; i < count; ++i) values[i] = valueOf(i);
  return values;
}

// ---------------------------------------------------------------------------
// Positions
// ---------------------------------------------------------------------------

TIWZQJQGridCol* TIWZQJQGridDataSetProvider::GetKeyColumn(rtl::TObject* AGrid) {
  TIWZQJQGridOptions* options = OptionsOf(AGrid);
  TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr;
  if (!model) return nullptr;
  // The first column marked as key wins; further key columns are ignored. RowsColumns makes the
  // same choice, and the two must agree for ids to match.
  for (int i = 0; i < model->GetCount(); ++i)
    if (model->GetItem(i)->GetKey()) return model->GetItem(i);
  return nullptr;
}

// Names the fields that identify a record. A key column of the grid takes precedence over the
// provider's KeyFields. Names the data set does not know are left out, and each kept name carries
// its field as the list object for KeyValuesToVariant. An empty list tells LocateDS to treat the
// row id as a record number.
std::unique_ptr<rtl::TStringList> TIWZQJQGridDataSetProvider::GetLocateKeyFields(rtl::TObject* AGrid,
                                                                                  db::TDataSet* ADataSet) {
  auto list = std::make_unique<rtl::TStringList>();
  list->SetDelimiter(';');
  list->SetStrictDelimiter(true);
  auto add = [&](const std::string& AName) {
    if (db::TField* field = ADataSet->FindField(AName)) list->AddObject(AName, field);
  };
  if (TIWZQJQGridCol* key = GetKeyColumn(AGrid))
    add(key->GetMappingName());
  else if (FKeyFieldsList)
    for (int i = 0; i < FKeyFieldsList->GetCount(); ++i) add(FKeyFieldsList->GetStrings(i));
  return list;
}

namespace {
/// The field a column's cells read: none for a column without a name.
std::string ColumnFieldName(TIWZQJQGridCol* ACol) {
  std::string name = ACol->GetName();
  if (name.empty()) return name;
  std::string provider = ACol->GetProviderName();  // the mapping name
  return provider.empty() ? name : provider;
}
}  // namespace

std::string TIWZQJQGridDataSetProvider::CurrentRowId(rtl::TObject* AGrid, db::TDataSet* ADataSet,
                                                     bool AFallBackToRecNo) {
  TIWZQJQGridCol* key = GetKeyColumn(AGrid);
  const std::string keyField = key ? ColumnFieldName(key) : std::string();
  // A null pointer says that the grid has no key column. A key column without a name is a
  // different case: it passes a pointer to an empty string and gets an empty id, not the key
  // fields.
  return CurrentRowId(key ? &keyField : nullptr, ADataSet, AFallBackToRecNo);
}

std::string TIWZQJQGridDataSetProvider::CurrentRowId(const std::string* AKeyFieldName, db::TDataSet* ADataSet,
                                                     bool AFallBackToRecNo) {
  // The key column's value goes through DoGetColValue, so the id follows OnGetValue and OnGetText
  // just as the cell does.
  if (AKeyFieldName) return rtl::VarToStr(DoGetColValue(ADataSet, *AKeyFieldName));
  // Joins the texts of the key fields with the delimiter: values 12 and 3 with the default
  // delimiter "<!>" give "12<!>3", which LocateDS takes apart again. An unknown field counts as an
  // empty text.
  if (FKeyFieldsList && FKeyFieldsList->GetCount() > 0) {
    std::string id;
    for (int i = 0; i < FKeyFieldsList->GetCount(); ++i) {
      db::TField* field = ADataSet->FindField(FKeyFieldsList->GetStrings(i));
      const std::string value = field ? KeyText(field) : std::string();
      if (!id.empty()) id += FIDDelimiter;
      id += value;
    }
    // An id that came out empty is replaced by the record number only if the caller allows it.
    // RecordToRow does, so that a row gets an id; GetCurrentRowID does not and reports the empty
    // id.
    if (!id.empty() || !AFallBackToRecNo) return id;
  }
  return rtl::IntToStr(ADataSet->GetRecNo());
}

std::string TIWZQJQGridDataSetProvider::GetCurrentRowID(rtl::TObject* Sender) {
  db::TDataSet* data = GetDataSet();
  if (!data || !data->GetActive()) return {};
  return CurrentRowId(Sender, data, false);
}

// Moves to a record position counted from 1 and tells whether the data set really arrived there; a
// page past the end therefore yields false. OnGotoRec replaces both built-in ways, and its found
// flag is taken as the answer.
bool TIWZQJQGridDataSetProvider::GotoDS(db::TDataSet* ADataSet, int ARecPos) {
  if (FOnGotoRec) {
    bool found = false;
    FOnGotoRec(this, ADataSet, ARecPos, found);
    return found;
  }
  if (FGotoMethod == dsgtMoveBy) {
    if (ARecPos == 1) {
      ADataSet->First();
      return !ADataSet->GetEof();
    }
    // A positive record number means the data set knows where it is, so a relative move is enough:
    // from record 5 to position 21 it moves by 16. The record number read afterwards shows whether
    // the move was cut short.
    if (ADataSet->GetRecNo() > 0) {
      ADataSet->MoveBy(ARecPos - ADataSet->GetRecNo());
      return ADataSet->GetRecNo() == ARecPos;
    }
    ADataSet->First();
    // Without a usable record number the distance covered is the only evidence. For position 21
    // the data set must report a move of 20 from the first record; with 10 records it moves less,
    // and the result is false.
    return ADataSet->MoveBy(ARecPos - 1) + 1 == ARecPos;
  }
  // Here the data set is set to the record number directly. An exception on the way, for instance
  // for a number past the end, counts as not found and not as an error of the request.
  try {
    if (ADataSet->IsEmpty()) return false;
    if (ARecPos <= 1)
      ADataSet->First();
    else
      ADataSet->SetRecNo(ARecPos);
    return ADataSet->GetRecNo() == ARecPos;
  } catch (const rtl::Exception&) {
    return false;
  }
}

// Reads a row id as a record number, the counterpart of CurrentRowId's last resort. A text that is
// no number, or a number below 1, raises an exception, whereas a valid position that does not
// exist gives false.
bool TIWZQJQGridDataSetProvider::GotoDS(db::TDataSet* ADataSet, const std::string& ARecPos) {
  int pos = 0;
  if (!rtl::TryStrToInt(ARecPos, pos) || pos < 1) throw EIWZQJQGridProvider("DataSet RecPos not specified!");
  return GotoDS(ADataSet, pos);
}

bool TIWZQJQGridDataSetProvider::LocateDS(rtl::TObject* AGrid, db::TDataSet* ADataSet, const std::string& ARowId) {
  std::unique_ptr<rtl::TStringList> keys = GetLocateKeyFields(AGrid, ADataSet);
  if (keys->GetCount() == 0) return GotoDS(ADataSet, ARowId);
  std::vector<std::string> values;
  if (FIDDelimiter.empty()) {
    values.push_back(ARowId);
  } else {
    // Cuts the id at each delimiter and keeps what follows the last one. For "12<!>3" the
    // delimiter is found at 2, "12" is stored, the search goes on from 5, and "3" is added after
    // the loop. An id without a delimiter becomes a single value.
    std::size_t from = 0;
    for (std::size_t at; (at = ARowId.find(FIDDelimiter, from)) != std::string::npos; from = at + FIDDelimiter.size())
      values.push_back(ARowId.substr(from, at - from));
    values.push_back(ARowId.substr(from));
  }
  std::string names;
  for (int i = 0; i < keys->GetCount(); ++i) names += (i ? ";" : "") + keys->GetStrings(i);
  return ADataSet->Locate(names, KeyValuesToVariant(keys.get(), values));
}

void TIWZQJQGridDataSetProvider::LocateRowId(rtl::TComponent* AGrid, const std::string& ARowId) {
  db::TDataSet* data = CheckDataSet();
  if (!data->GetActive()) throw EIWZQJQGridProvider(rtl::Format("DataSet \"%s\" not Active!", {data->GetName()}));
  if (!LocateDS(AGrid, data, ARowId))
    throw EIWZQJQGridProvider(rtl::Format("Unable to Locate Record for ID \"%s\"!", {ARowId}));
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

void TIWZQJQGridDataSetProvider::DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                       TIWZQJQProviderGetData* AData, iw::THttpRequest* ARequest,
                                       iw::THttpReply* AResponse) {
  // A handler for the whole step is called before the data set is checked, so an application that
  // answers by itself needs no data set. Without a handler only the XML transport is served.
  if (GetOnGet()) {
    TIWZQJQGridCustomProvider::DoGet(Sender, ATransport, AData, ARequest, AResponse);
    return;
  }
  CheckDataSet();
  if (ATransport != gtXML) throw EIWZQJQGridProvider("Unsupported Transport!");
  DoGetXML(Sender, AData, ARequest, AResponse);
}

// ---------------------------------------------------------------------------
// Searching
// ---------------------------------------------------------------------------

namespace {
/// Whether the data set's filter is `AText` with the values `AParams`.
bool HasFilter(db::TDataSet* ADataSet, const std::string& AText, const db::TFilterParams& AParams) {
  // Types are compared along with the values, because values of different types, such as the text
  // "1" and the number 1, could otherwise pass as equal.
  const db::TFilterParams& current = ADataSet->GetFilterParams();
  return AText == ADataSet->GetFilter() && AParams.size() == current.size() &&
         std::equal(AParams.begin(), AParams.end(), current.begin(), [](const auto& a, const auto& b) {
           return a.Name == b.Name && a.Value.VarType() == b.Value.VarType() && rtl::VarSameValue(a.Value, b.Value);
         });
}
}  // namespace

// Sets the data set's filter from the search and then answers like a plain request through DoGet,
// with the same page numbers. The filter is not taken off afterwards; a later search with blank
// criteria clears it.
void TIWZQJQGridDataSetProvider::DoSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                          TIWZQJQProviderSearchData* AData, iw::THttpRequest* ARequest,
                                          iw::THttpReply* AResponse) {
  if (GetOnSearch()) {
    TIWZQJQGridCustomProvider::DoSearch(Sender, ATransport, AData, ARequest, AResponse);
    return;
  }
  db::TDataSet* data = CheckDataSet();
  const std::string sql = GetSearchSQL(Sender, data, AData);
  if (FOnSearchSQL) {
    // With this handler the search is the application's business: it receives the condition and
    // the search data, and the data set's own filter is not touched here.
    FOnSearchSQL(this, AData, sql);
  } else if (rtl::Trim(sql).empty()) {
    data->SetFiltered(false);
    if (!data->GetFilter().empty()) data->SetFilter("");
  } else {
    // The values stay values: the filter reads each marker's bound value.
    db::TFilterParams params;
    for (const TIWZQJQProviderSearchParam& p : AData->GetParams()) params.push_back({p.Name, p.Value});
    // The filter is assigned only when its text or its bound values differ, so paging through the
    // same search result does not set it again. Filtered is switched on either way, since the same
    // filter may be present but off.
    if (!HasFilter(data, sql, params)) data->SetFilter(sql, std::move(params));
    data->SetFiltered(true);
  }
  DoGet(Sender, ATransport, AData, ARequest, AResponse);
}

// Resolves the columns once per reply, so that RecordToRow need not look up names for each record.
// FieldNames has one entry per column in model order; Fields runs parallel to it but is filled
// only when Direct is set.
TIWZQJQGridDataSetProvider::TRowsColumns TIWZQJQGridDataSetProvider::RowsColumns(TIWZQJQGridOptions* AOptions,
                                                                                  db::TDataSet* ADataSet) {
  TRowsColumns columns;
  // Reading the fields directly bypasses DoGetColValue. That is right only for exactly this class,
  // since a derived one may override the method, and only while no OnGetValue handler wants to be
  // asked.
  columns.Direct = typeid(*this) == typeid(TIWZQJQGridDataSetProvider) && !GetOnGetValue();
  if (TIWZQJQGridColModel* model = AOptions ? AOptions->GetColModel() : nullptr) {
    for (int i = 0; i < model->GetCount(); ++i) {
      TIWZQJQGridCol* col = model->GetItem(i);
      columns.FieldNames.push_back(ColumnFieldName(col));
      if (columns.Direct) columns.Fields.push_back(ColumnField(ADataSet, columns.FieldNames.back()));
      if (!columns.HasKey && col->GetKey()) {
        columns.HasKey = true;
        columns.KeyFieldName = columns.FieldNames.back();
        columns.KeyCell = i;
      }
    }
  }
  // A handler's text is asked for once for the cell and once for the id.
  db::TField* keyField = columns.Direct && columns.HasKey ? columns.Fields[columns.KeyCell] : nullptr;
  columns.IdFromKeyCell = columns.Direct && columns.HasKey && !(keyField && keyField->GetOnGetText());
  columns.Tree = IsAdjacencyTree(AOptions);
  return columns;
}

// Writes the current record as one row: a cell per column, then the tree cells, then the id. A
// column that fails still gets a cell, holding an error text, because a left-out cell would shift
// the later ones under the wrong columns.
void TIWZQJQGridDataSetProvider::RecordToRow(rtl::TObject* AGrid, const TRowsColumns& AColumns,
                                             db::TDataSet* ADataSet, TIWZQJQGridRowsWriter& AWriter, bool AFirstRow,
                                             int ALevel) {
  std::string id;
  bool haveId = false;
  for (std::size_t i = 0; i < AColumns.FieldNames.size(); ++i) {
    try {
      const bool isKey = AColumns.IdFromKeyCell && static_cast<int>(i) == AColumns.KeyCell;
      db::TField* field = AColumns.Direct ? AColumns.Fields[i] : nullptr;
      // A field without OnGetText: its text goes straight into the cell
      // (FieldToVariant's value without the variant).
      const bool plain = field && !field->GetOnGetText();
      std::string text;
      const TFieldRead read = plain ? ReadField(field, text) : TFieldRead::Value;
      if (read != TFieldRead::Value) {
        // The cell is written first because the text is moved into the id on the next line.
        AWriter.CellText(text);
        if (isKey) id = std::move(text);
      } else {
        const rtl::Variant value = plain            ? field->GetAsVariant()
                                   : AColumns.Direct ? ColumnValue(field)
                                                     : DoGetColValue(ADataSet, AColumns.FieldNames[i]);
        AWriter.Cell(value);
        if (isKey) id = rtl::VarToStr(value);
      }
      // Set only after the key cell was read and written. If that cell raised an exception, the id
      // is still missing and CurrentRowId is asked for it after the loop.
      haveId = haveId || isKey;
    } catch (const std::exception& e) {
      // The cell says it could not be read; what failed (SQL, a path) goes
      // to the log, unless it is the developer's own message.
      AWriter.CellText(iw::IWVisitorErrorText(e, "grid cell"));
    }
  }
  if (!haveId) id = CurrentRowId(AColumns.HasKey ? &AColumns.KeyFieldName : nullptr, ADataSet, true);
  if (AFirstRow) SetTopRowId(id);
  // These four cells follow the columns in the order of jqGrid's adjacency model: level, parent,
  // leaf, expanded. Without a level field the level is one below the requested node, so ALevel 1
  // gives 2. The configured fields override the defaults, and OnTreeGetInfo, called last, can
  // change them all except expanded. FieldByName raises an exception for an unknown name.
  if (AColumns.Tree) {
    TIWZQJQGridDataSetProviderTreeOptions* tree = GetTreeOptions();
    int level = ALevel + 1;
    rtl::Variant parent = rtl::Variant::Null();
    bool leaf = false;
    if (!tree->GetLevelFieldName().empty()) level = ADataSet->FieldByName(tree->GetLevelFieldName())->GetAsInteger();
    if (!tree->GetParentFieldName().empty()) parent = ADataSet->FieldByName(tree->GetParentFieldName())->GetValue();
    if (!tree->GetIsLeafFieldName().empty()) leaf = ADataSet->FieldByName(tree->GetIsLeafFieldName())->GetAsBoolean();
    if (FOnTreeGetInfo) FOnTreeGetInfo(AGrid, rtl::Variant(id), level, parent, leaf);
    AWriter.Cell(level);
    AWriter.Cell(parent);
    AWriter.Cell(leaf);
    AWriter.Cell(false);
  }
  AWriter.EndRow(id);
}

// Writes the rows from the data set's current position, works out the paging and sends the reply.
// The caller must have moved to the page's first record and must ensure AData->Rows is at least 1
// for an open data set, since it is a divisor below. AWithRows is false when that position does
// not exist; the reply then carries paging without rows.
void TIWZQJQGridDataSetProvider::WriteRowsReply(rtl::TObject* Sender, TIWZQJQProviderGetData* AData,
                                                db::TDataSet* ADataSet, bool AWithRows, iw::THttpReply* AResponse) {
  TIWZQJQGridOptions* options = OptionsOf(Sender);
  // The grid's entry keeps the rows; its document is made of them when it
  // is read. jqGrid takes a key column's cell as the row's id.
  TIWZQJQGridItem* item = GetGridListAssigned() ? GetGridList()->GetItemByGrid(Sender, false) : nullptr;
  TIWZQJQGridKeptRows kept;
  if (item) item->TakeRows(kept);
  TIWZQJQGridRowsWriter writer(item ? &kept : nullptr);
  TIWZQJQGridPaging paging;
  paging.Page = AData->Page;
  if (ADataSet->GetActive()) {
    if (AWithRows) {
      WriteColSummaries(Sender, options, writer);
      const TRowsColumns columns = RowsColumns(options, ADataSet);
      writer.SetIdCell(columns.KeyCell);
      // Keeps bound controls from following every Next. The calls must balance, so the exception
      // path enables the controls again before passing the failure on.
      ADataSet->DisableControls();
      try {
        for (int i = 0; i < AData->Rows && !ADataSet->GetEof(); ++i) {
          RecordToRow(Sender, columns, ADataSet, writer, i == 0, AData->Level);
          ADataSet->Next();
        }
      } catch (...) {
        ADataSet->EnableControls();
        throw;
      }
      ADataSet->EnableControls();
    }
    const int count = GetDataSetRecordCount(ADataSet);
    if (count >= 0) {
      // Rounds up to whole pages: 45 records at 20 a page give 2 + 1 = 3 pages, 40 give 2, and an
      // empty data set gives 0.
      paging.Total = count / AData->Rows + (count % AData->Rows > 0 ? 1 : 0);
      paging.Records = count;
    } else if (ADataSet->GetEof()) {
      paging.Total = 1;
      paging.Records = count;
    } else {
      // The count is unknown: a page more than this one, and a record more
      // than the pages so far hold. A handler may have changed the
      // request's numbers: computed in 64 bits, cut to 32.
      const auto cut = [](Int64 AValue) { return static_cast<int>(std::clamp<Int64>(AValue, 0, INT32_MAX)); };
      // For page 3 with 20 rows this gives 4 pages and 4 * 20 + 1 = 81 records, so the browser's
      // pager still offers a next page.
      paging.Total = cut(Int64{AData->Page} + 1);
      paging.Records = cut(Int64{paging.Total} * AData->Rows + 1);
    }
    if (AWithRows && paging.Total < AData->Page) paging.Page = 1;
  }
  writer.Paging(paging);
  if (options) StoreGridPaging(options, paging);
  if (item) item->KeepRows(kept);
  writer.Send(AResponse);
}

void TIWZQJQGridDataSetProvider::DoGetXML(rtl::TObject* Sender, TIWZQJQProviderGetData* AData,
                                          iw::THttpRequest* /*ARequest*/, iw::THttpReply* AResponse) {
  db::TDataSet* data = CheckDataSet();
  // A closed data set is not an error when rows are read: the reply has no rows, and the stored
  // top row id is cleared so that it does not name a row of an earlier reply.
  if (!data->GetActive()) {
    SetTopRowId("");
    WriteRowsReply(Sender, AData, data, false, AResponse);
    return;
  }
  // A page needs a size: jqGrid always sends one.
  if (AData->Rows < 1) throw EIWZQJQGridProvider("Rows not sent by jqGrid plugin!");
  const bool lazy = IsAdjacencyTree(OptionsOf(Sender)) && FOnTreeLazyLoad;
  // The filter comes back with its bound values.
  const std::string filter = data->GetFilter();
  const db::TFilterParams params = data->GetFilterParams();
  const bool filtered = data->GetFiltered();
  // OnTreeLazyLoad may narrow the data set to one node's children, so the filter found before is
  // put back afterwards. For other requests nothing is restored here, and a search keeps its
  // filter. Each part is compared first, so nothing is set without need.
  auto restoreFilter = [&] {
    if (!lazy) return;
    if (!HasFilter(data, filter, params)) data->SetFilter(filter, params);
    if (data->GetFiltered() != filtered) data->SetFiltered(filtered);
  };
  ZQKeepDataSetRecord(
      data,
      [&] {
        // The handler runs before the move because it may change which records the data set holds,
        // and the position is counted among those.
        if (lazy) FOnTreeLazyLoad(Sender, AData->NodeId);
        // Page 3 with 20 rows starts at (3 - 1) * 20 + 1 = 41; page 0 would give -19 and is raised
        // to 1. The product is computed in 64 bits, and the range test precedes the narrowing, so
        // a huge page number ends as not found instead of wrapping round to some other record.
        const Int64 first = std::max<Int64>(1, (Int64{AData->Page} - 1) * AData->Rows + 1);
        const bool found = first <= INT32_MAX && GotoDS(data, static_cast<int>(first));
        WriteRowsReply(Sender, AData, data, found, AResponse);
      },
      restoreFilter);
}

void TIWZQJQGridDataSetProvider::DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport,
                                          const std::string& AParentID, iw::THttpRequest* ARequest,
                                          iw::THttpReply* AResponse) {
  if (GetOnSubGet()) {
    TIWZQJQGridCustomProvider::DoSubGet(Sender, ATransport, AParentID, ARequest, AResponse);
    return;
  }
  CheckDataSet();
  if (ATransport != gtXML) throw EIWZQJQGridProvider("Unsupported Transport!");
  DoSubGetXML(Sender, AParentID, ARequest, AResponse);
}

void TIWZQJQGridDataSetProvider::DoSubGetXML(rtl::TObject* Sender, const std::string& AParentID,
                                             iw::THttpRequest* /*ARequest*/, iw::THttpReply* AResponse) {
  // Called before the data set is looked up, so a data set that is bound or opened for this parent
  // during the call is the one read below.
  DoLoadSubGridData(AParentID);
  db::TDataSet* data = CheckDataSet();
  TIWZQJQGridOptions* options = OptionsOf(Sender);
  std::unique_ptr<vcl::TXMLDocument> fresh;
  vcl::TXMLDocument* doc = BeginRowsDocument(Sender, true, fresh);
  // Sub-grid cells go into the page as markup: encoded unless the grid's
  // "autoencode" was turned off (a request from no grid is encoded).
  ZQWriteDataSetSubGridRows(doc, data, options ? options->GetSubGridModel() : nullptr, &FieldToVariant,
                            !options || options->GetAutoEncode());
  SendXMLDocument(doc, AResponse);
}

// Sends the main grids using this provider back to their first page, since their old page may not
// exist in the newly opened or closed data. Sub-grid entries, hidden grids and grids being
// destroyed are passed over.
void TIWZQJQGridDataSetProvider::DSActiveChanged() {
  if (!GetGridListAssigned()) return;
  TIWZQJQGridList* list = GetGridList();
  for (int i = 0; i < list->GetCount(); ++i) {
    TIWZQJQGridItem* item = list->GetItem(i);
    if (item->GetIsSubGrid()) continue;
    auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(item->GetGrid());
    if (!grid || grid->GetComponentState().Contains(rtl::csDestroying) || !grid->GetVisible()) continue;
    // The page is reset before the reload is asked for. Should the browser send 0 back, the grid's
    // UrlHandler raises it to 1.
    grid->GetJQGridOptions()->SetPage(0);
    grid->GetJQGridOptions()->ReloadGrid();
  }
}

// ---------------------------------------------------------------------------
// Adding, editing and deleting
// ---------------------------------------------------------------------------

namespace {

/// How a posted text of one column is read: the column's separators and
/// date format, and whether an empty text clears the field.
struct TPostedColumn {
  std::string DateFormat;
  std::string DateSeparator;
  char DecimalSeparator;
  char ThousandsSeparator;
  bool NullIfEmpty = false;
};

// Collects how the browser wrote this column's values. Separators come from a number or currency
// formatter where it names them, else from the system settings. The date format comes from the
// date formatter's new format, else from the column's date format if its edit rules ask for a
// date; otherwise it stays empty and StringToField keeps the system's format.
TPostedColumn PostedColumn(TIWZQJQGridCol* ACol) {
  TPostedColumn posted;
  posted.DecimalSeparator = ZQSysFormatSettings().DecimalSeparator;
  posted.ThousandsSeparator = ZQSysFormatSettings().ThousandSeparator;
  const TIWZQJQGridColFormatter formatter = ACol->GetFormatter();
  if (formatter == gcfNumber || formatter == gcfCurrency) {
    if (auto* number = dynamic_cast<TIWZQJQGridColFormatOptionsNumber*>(ACol->GetFormatOptions())) {
      if (!number->GetDecimalSeparator().empty()) posted.DecimalSeparator = number->GetDecimalSeparator()[0];
      if (!number->GetThousandsSeparator().empty()) posted.ThousandsSeparator = number->GetThousandsSeparator()[0];
    }
  }
  auto* date = dynamic_cast<TIWZQJQGridColFormatOptionsDate*>(ACol->GetFormatOptions());
  if ((formatter == gcfDate || formatter == gcfTime || formatter == gcfDateTime) && date &&
      !date->GetNewFormat().empty())
    posted.DateFormat = PHPToDelphiDateTimeFmt(date->GetNewFormat(), posted.DateSeparator);
  else if (ACol->GetEditRules()->GetDate() && !ACol->GetDateFmt().empty())
    posted.DateFormat = PHPToDelphiDateFmt(ACol->GetDateFmt(), posted.DateSeparator);
  posted.NullIfEmpty = ACol->GetEditOptions()->GetNullIfEmpty();
  return posted;
}

/// Runs a change of the data set. When it fails after putting a browsing
/// data set into edit or insert state, that state is cancelled, so that
/// no later request posts a half-written record; an edit the application
/// had pending before is left as it was.
void ChangeDataSet(db::TDataSet* ADataSet, const std::function<void()>& AChange) {
  const bool browsing = ADataSet->GetState() == db::dsBrowse;
  try {
    AChange();
  } catch (...) {
    if (browsing && db::IsEditMode(ADataSet->GetState())) {
      try {
        ADataSet->Cancel();
      } catch (...) {
        // The first failure is the one to report.
      }
    }
    throw;
  }
}

/// Posts the record a request has written. A record the data set refuses
/// because a required field is empty (a new row whose first saved cell is
/// not that field) is the user's to mend: the refusal names the grid's
/// column of the field (its caption, else its name), else the field.
void PostWritten(rtl::TObject* AGrid, db::TDataSet* ADataSet) {
  // Noted before the Post, as it decides which of the two messages below the user gets.
  const bool inserting = ADataSet->GetState() == db::dsInsert;
  try {
    ADataSet->Post();
  } catch (const db::EDatabaseError&) {
    // A missing field is looked for only while the record is still being edited. If none is found
    // the refusal had another cause, and the original exception goes on unchanged.
    db::TField* missing = db::IsEditMode(ADataSet->GetState()) ? ADataSet->FindMissingRequiredField() : nullptr;
    if (!missing) throw;
    std::string name = missing->GetDisplayName();
    TIWZQJQGridOptions* options = ZQGridOptionsOf(AGrid);
    TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr;
    for (int i = 0; model && i < model->GetCount(); ++i) {
      TIWZQJQGridCol* col = model->GetItem(i);
      if (!rtl::SameText(col->GetMappingName(), missing->GetFieldName())) continue;
      name = col->GetCaption().empty() ? col->GetName() : col->GetCaption();
      break;
    }
    throw EIWZQJQGridProvider(inserting ? "The new row needs a value for \"" + name + "\" before it can be saved."
                                        : "\"" + name + "\" must have a value.");
  }
}

}  // namespace

db::TDataSet* TIWZQJQGridDataSetProvider::ActiveDataSet() {
  db::TDataSet* data = CheckDataSet();
  if (!data->GetActive()) throw EIWZQJQGridProvider(rtl::Format("DataSet \"%s\" not Active!", {data->GetName()}));
  return data;
}

// Generates the four entry methods DoAdd, DoEdit, DoDelete and DoExportExcel with the same order
// of checks as DoGet: the application's handler first, then the bound data set, then the XML
// transport, and only then the matching XML method. The name is pasted into the handler's getter
// as well, so it must match an existing event.
#define ZQ_DATASET_XML_STEP(Name, Data, Call)                                                               \
  void TIWZQJQGridDataSetProvider::Do##Name(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, Data AData, \
                                            iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {        \
    if (GetOn##Name()) {                                                                                   \
      TIWZQJQGridCustomProvider::Do##Name(Sender, ATransport, AData, ARequest, AResponse);                 \
      return;                                                                                              \
    }                                                                                                      \
    CheckDataSet();                                                                                        \
    if (ATransport != gtXML) throw EIWZQJQGridProvider("Unsupported Transport!");                          \
    Call(Sender, AData, ARequest, AResponse);                                                               \
  }
ZQ_DATASET_XML_STEP(Add, TIWZQJQProviderAddData*, DoAddXML)
ZQ_DATASET_XML_STEP(Edit, TIWZQJQProviderEditData*, DoEditXML)
ZQ_DATASET_XML_STEP(Delete, rtl::TStrings*, DoDeleteXML)
ZQ_DATASET_XML_STEP(ExportExcel, TIWZQJQProviderExportExcelData*, DoExportExcelXML)
#undef ZQ_DATASET_XML_STEP

void TIWZQJQGridDataSetProvider::StoreFields(rtl::TObject* Sender, db::TDataSet* ADataSet, db::TDataSetState AState,
                                             TIWZQJQProviderAddData* AData, rtl::TStrings* AKeyFields,
                                             const std::string& ARowId, bool* AKeyChanged) {
  // Stores each posted value whose column may be edited. AState is passed down so that the first
  // field actually written puts the data set into insert or edit state.
  ZQGridForEachEditableField(Sender, AData, [&](TIWZQJQGridCol* ACol, TIWZQJQProviderFieldValue* AField) {
    const std::string mapping = ACol->GetMappingName();
    // Reports that a key field was among the posted ones, by its posted or its mapped name; it
    // does not compare the old and new values. Adding passes null for both arguments and skips the
    // test.
    if (AKeyChanged && AKeyFields &&
        (AKeyFields->IndexOf(AField->GetName()) >= 0 || AKeyFields->IndexOf(mapping) >= 0))
      *AKeyChanged = true;
    const TPostedColumn posted = PostedColumn(ACol);
    DoSetColValue(ADataSet, AState, mapping, AField->GetValue(), posted.DateFormat, posted.DateSeparator,
                  posted.DecimalSeparator, posted.ThousandsSeparator, posted.NullIfEmpty);
    // A new row has no id yet and so no kept row to update. For an edit, the posted text is also
    // set in the row's kept cells when the id is found among them.
    const int row = ARowId.empty() ? -1 : GetRowIndexForRowId(Sender, false, ARowId);
    if (row >= 0) SetCellValues(Sender, false, ACol->GetIndex(), row, AField->GetValue());
  });
}

void TIWZQJQGridDataSetProvider::DoAddXML(rtl::TObject* Sender, TIWZQJQProviderAddData* AData, iw::THttpRequest*,
                                          iw::THttpReply* AResponse) {
  db::TDataSet* data = ActiveDataSet();
  ChangeDataSet(data, [&] {
    StoreFields(Sender, data, db::dsInsert, AData, nullptr, "", nullptr);
    // With AutoPost off the record stays in insert state for the application to post. If no field
    // was written, the insert state was not entered on behalf of this request and there is nothing
    // to post.
    if (data->GetState() == db::dsInsert && FAutoPost) PostWritten(Sender, data);
  });
  WriteJSonSuccess(AResponse);
}

void TIWZQJQGridDataSetProvider::DoEditXML(rtl::TObject* Sender, TIWZQJQProviderEditData* AData, iw::THttpRequest*,
                                           iw::THttpReply* AResponse) {
  db::TDataSet* data = ActiveDataSet();
  auto* grid = dynamic_cast<TIWZQJQCustomGrid*>(Sender);
  const std::string& id = AData->GetID();
  // A row typed in the browser but not yet saved carries a made-up id: for a grid named GRID1 it
  // is "GRID1_InsertingRowID_". No record can be located for it, so its first save becomes an
  // insert.
  const bool inserting = grid && id == grid->GetJQHTMLName() + "_InsertingRowID_";
  ChangeDataSet(data, [&] {
    if (!inserting && !LocateDS(Sender, data, id))
      throw EIWZQJQGridProvider(rtl::Format("Unable to Locate Record for ID \"%s\"!", {id}));
    std::unique_ptr<rtl::TStringList> keys = GetLocateKeyFields(Sender, data);
    bool keyChanged = false;
    StoreFields(Sender, data, inserting ? db::dsInsert : db::dsEdit, AData, keys.get(), id, &keyChanged);
    if ((data->GetState() == db::dsEdit || data->GetState() == db::dsInsert) && FAutoPost) PostWritten(Sender, data);
    // A posted new row has an id of its own now, whether or not its key
    // was typed: the browser's row takes it (BeforeSaveCell). An edit that
    // keeps the row's id leaves a rename the browser has not had yet: the
    // grid's callback may reach the server after the next cell's save.
    if (keyChanged || (inserting && data->GetState() == db::dsBrowse)) {
      // The new id is read after the post, while the data set stands on the written record, so
      // that it can include a key the database assigned.
      SetOldID(id);
      SetNewID(GetCurrentRowID(Sender));
    }
  });
  WriteJSonSuccess(AResponse);
}

void TIWZQJQGridDataSetProvider::DoDeleteXML(rtl::TObject* Sender, rtl::TStrings* AIDs, iw::THttpRequest*,
                                             iw::THttpReply* AResponse) {
  db::TDataSet* data = ActiveDataSet();
  for (int i = 0; i < AIDs->GetCount(); ++i) {
    const std::string id = AIDs->Get(i);
    // Every id is located afresh because a delete moves the data set to another record. An id that
    // is not found raises an exception and ends the loop; the records deleted before it are not
    // brought back here.
    if (!LocateDS(Sender, data, id))
      throw EIWZQJQGridProvider(rtl::Format("Unable to Locate Record for ID \"%s\"!", {id}));
    data->Delete();
  }
  WriteJSonSuccess(AResponse);
}

void TIWZQJQGridDataSetProvider::DoSetColValue(db::TDataSet* ADataSet, db::TDataSetState AState,
                                               const std::string& AFieldName, const std::string& AValue,
                                               const std::string& ADateFormat, const std::string& ADateSeparator,
                                               char ADecimalSeparator, char AThousandsSeparator, bool ANullIfEmpty) {
  // The handler comes before the field checks, so a column without a field can still be saved by
  // the application. Unhandled values for a blank name, an unknown field or a read-only field are
  // passed over without an error.
  if (const auto& onSetValue = GetOnSetValue()) {
    bool handled = false;
    onSetValue(this, AFieldName, handled, AValue);
    if (handled) return;
  }
  if (rtl::Trim(AFieldName).empty()) return;
  db::TField* field = ADataSet->FindField(AFieldName);
  if (!field || !field->GetCanModify()) return;
  StringToField(ADataSet, AState, field, AValue, ADateFormat, ADateSeparator, ADecimalSeparator, AThousandsSeparator,
                ANullIfEmpty);
}

void TIWZQJQGridDataSetProvider::StringToField(db::TDataSet* ADataSet, db::TDataSetState AState, db::TField* AField,
                                               const std::string& AValue, const std::string& ADateFormat,
                                               const std::string& ADateSeparator, char ADecimalSeparator,
                                               char AThousandsSeparator, bool ANullIfEmpty) {
  // The data set changes state only when a value is really about to be written, and only once,
  // since later fields find the state already set. An edit that changes nothing thus leaves the
  // record in browse state and posts nothing.
  auto enter = [&] {
    if (ADataSet->GetState() == AState) return;
    if (AState == db::dsInsert)
      ADataSet->Insert();
    else
      ADataSet->Edit();
  };
  const bool editing = AState == db::dsEdit;
  // Writes `AValue` converted by `AConvert` unless an edited field holds it.
  auto store = [&](auto AConvert, auto AGet, auto ASet) {
    // Converting comes first: a text that cannot be read raises its exception before this value
    // puts the data set into edit state. The null test matters because a null field reads as 0 or
    // false; without it, posting "0" into a null integer field would look unchanged and be lost.
    const auto value = AConvert();
    if (editing && !AField->IsNull() && (AField->*AGet)() == value) return;
    enter();
    (AField->*ASet)(value);
  };
  // Handled ahead of the type switch because many types cannot read an empty text: for an integer
  // column without this option, StrToInt raises an exception on it.
  if (ANullIfEmpty && AValue.empty()) {
    if (editing && AField->IsNull()) return;
    enter();
    AField->Clear();
    return;
  }
  rtl::TFormatSettings fs = ZQSysFormatSettings();
  fs.DecimalSeparator = ADecimalSeparator;
  fs.ThousandSeparator = AThousandsSeparator;
  // The separators have to go because StrToFloat and StrToCurr do not accept them. With "." for
  // thousands and "," for decimals, "1.234,5" becomes "1234,5" and is read as 1234.5.
  auto withoutThousands = [&] {
    return rtl::StringReplace(AValue, std::string(1, AThousandsSeparator), "", rtl::rfReplaceAll);
  };
  switch (AField->GetDataType()) {
    case db::ftString:
    case db::ftBlob:
    case db::ftMemo:
    case db::ftGraphic:
    case db::ftFmtMemo:
    case db::ftFixedChar:
    case db::ftWideString:
    case db::ftGuid:
    case db::ftFixedWideChar:
    case db::ftWideMemo:
      if (editing && AField->GetEditText() == AValue && !AField->IsNull()) return;
      enter();
      AField->SetEditText(AValue);
      return;
    case db::ftSmallint:
    case db::ftInteger:
    case db::ftWord:
    case db::ftAutoInc:
    case db::ftShortint:
    case db::ftByte:
      store(
          [&] {
            // Lets a checkbox column write to an integer field, with "true" stored as 1 and
            // "false" as 0.
            if (rtl::SameText(AValue, "true")) return 1;
            if (rtl::SameText(AValue, "false")) return 0;
            return rtl::StrToInt(AValue);
          },
          &db::TField::GetAsInteger, &db::TField::SetAsInteger);
      return;
    case db::ftBoolean:
      // An empty text says neither yes nor no, so the field keeps its value; StrToBool would raise
      // an exception on it.
      if (AValue.empty()) return;
      store(
          [&] {
            if (rtl::SameText(AValue, "Yes")) return true;
            if (rtl::SameText(AValue, "No") || rtl::SameText(AValue, "Off")) return false;
            return rtl::StrToBool(AValue);
          },
          &db::TField::GetAsBoolean, &db::TField::SetAsBoolean);
      return;
    case db::ftFloat:
    case db::ftExtended:
    case db::ftSingle:
      store([&] { return rtl::StrToFloat(withoutThousands(), fs); }, &db::TField::GetAsFloat,
            &db::TField::SetAsFloat);
      return;
    case db::ftCurrency:
      store([&] { return rtl::StrToCurr(withoutThousands(), fs); }, &db::TField::GetAsCurrency,
            &db::TField::SetAsCurrency);
      return;
    case db::ftBCD:
    case db::ftFMTBcd:
      store([&] { return db::StrToBcd(AValue, ADecimalSeparator); }, &db::TField::GetAsBCD, &db::TField::SetAsBCD);
      return;
    case db::ftDate:
    case db::ftTime:
    case db::ftDateTime:
    case db::ftTimeStamp:
      store(
          [&] {
            // Starts from the system settings and replaces only what the column specified, so a
            // column without a date format is read in the system's. Only the first character of
            // the separator text is used.
            rtl::TFormatSettings dates = ZQSysFormatSettings();
            if (!ADateFormat.empty()) dates.ShortDateFormat = ADateFormat;
            if (!ADateSeparator.empty()) dates.DateSeparator = ADateSeparator[0];
            return rtl::StrToDateTime(AValue, dates);
          },
          &db::TField::GetAsDateTime, &db::TField::SetAsDateTime);
      return;
    case db::ftLargeint:
    case db::ftLongWord:
      // Read in 64 bits because an unsigned 32-bit value, up to 4294967295, does not fit a signed
      // 32-bit integer.
      store([&] { return rtl::StrToInt64(AValue); }, &db::TField::GetAsLargeInt, &db::TField::SetAsLargeInt);
      return;
    default:
      enter();
      AField->SetAsVariant(rtl::Variant(AValue));
      return;
  }
}

// ---------------------------------------------------------------------------
// Pictures and export
// ---------------------------------------------------------------------------

bool TIWZQJQGridDataSetProvider::DoGetImageProps(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData,
                                                 std::string& ASrc, std::string& ATitle, std::string& AAlt) {
  db::TDataSet* data = ActiveDataSet();
  TIWZQJQGridOptions* options = OptionsOf(Sender);
  TIWZQJQGridColModel* model = options ? options->GetColModel() : nullptr;
  TIWZQJQGridCol* col = model ? model->GetItemByName(AData->GetName()) : nullptr;
  if (!col) throw EIWZQJQGridProvider(rtl::Format("Column with name \"%s\" does not exist!", {AData->GetName()}));
  db::TField* field = data->FindField(col->GetMappingName());
  // A column without a field has no picture, which is not treated as an error: DoGetImage then
  // answers with an empty source and the title it started from.
  if (!field) {
    ASrc.clear();
    AAlt.clear();
    return false;
  }
  auto* imageOptions = col->GetFormatter() == gfcImage
                           ? dynamic_cast<TIWZQJQGridColFormatOptionsImage*>(col->GetFormatOptions())
                           : nullptr;
  vcl::TCustomImageList* images = imageOptions ? imageOptions->GetImages() : nullptr;
  // -1 means that no image index came with the request, and the index must be read from the
  // record. When the column sends its cell value and that is a number from 0 up, the picture is
  // found without locating the record.
  int index = -1;
  if (images) {
    if (imageOptions->GetSendCellValue()) index = rtl::StrToIntDef(AData->GetCellValue(), -1);
    if (!dynamic_cast<db::TNumericField*>(field))
      throw EIWZQJQGridProvider(
          rtl::Format("Field %s is not a Numeric Field!", {rtl::QuotedStr(field->GetFieldName())}));
  } else if (field->GetDataType() != db::ftBlob && field->GetDataType() != db::ftGraphic) {
    throw EIWZQJQGridProvider(
        rtl::Format("Field %s is not a Graphic / Blob field!", {rtl::QuotedStr(field->GetFieldName())}));
  }
  auto imageURL = [&](int AIndex) { return ImageSaveAndGetURL(images, AIndex, true, vcl::clNone, false, "tmp", "", false); };
  if (images && index >= 0) {
    ASrc = imageURL(index);
  } else {
    ZQKeepDataSetRecord(data, [&] {
      if (!LocateDS(Sender, data, AData->GetID()))
        throw EIWZQJQGridProvider(
            rtl::Format("Unable to Locate Record for ID %s!", {rtl::QuotedStr(AData->GetID())}));
      if (field->IsNull()) {
        ASrc.clear();
      } else if (images) {
        ASrc = imageURL(field->GetAsInteger());
      } else {
        // A graphic field supplies the bytes of the picture itself, while a plain blob is passed
        // on as it is stored.
        auto* graphic = dynamic_cast<db::TGraphicField*>(field);
        const std::string bytes = graphic ? graphic->GetPictureBytes() : field->GetAsString();
        iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
        if (!session) throw EIWZQJQGridProvider("No session to show a picture for!");
        // The line break keeps field name and row id apart, so that field "Pic" with row "12" and
        // field "Pic1" with row "2" do not end up under the same name.
        ASrc = FPictures.Url(session, field->GetFieldName() + '\n' + AData->GetID(), bytes, "");
      }
    });
  }
  if (ATitle.empty()) ATitle = field->GetDisplayName();
  AAlt = field->GetFieldName();
  return true;
}

void TIWZQJQGridDataSetProvider::DoGetImage(rtl::TObject* Sender, TIWZQJQProviderGetImageData* AData,
                                            iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {
  if (GetOnGetImage()) {
    TIWZQJQGridCustomProvider::DoGetImage(Sender, AData, ARequest, AResponse);
    return;
  }
  std::string src;
  // The cell's value is offered as the title. DoGetImageProps keeps it unless it is empty, when
  // the field's display name takes its place.
  std::string title = AData->GetCellValue();
  std::string alt;
  DoGetImageProps(Sender, AData, src, title, alt);
  ISuperObject answer(new TSuperObject(stObject));
  answer->AsObject()->PutB("success", true);
  answer->AsObject()->PutS("src", src);
  answer->AsObject()->PutS("title", title);
  answer->AsObject()->PutS("alt", alt);
  iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
  AResponse->SetContentType(session && BrowserIsIE(&session->GetBrowser()) ? "text/html" : "application/json");
  AResponse->WriteString(answer->AsJSon(false, true, true));
}

void TIWZQJQGridDataSetProvider::DoExportExcelXML(rtl::TObject* Sender, TIWZQJQProviderExportExcelData* AData,
                                                  iw::THttpRequest*, iw::THttpReply* AResponse) {
  db::TDataSet* data = ActiveDataSet();
  data->DisableControls();
  // A guard object enables the controls again when the method is left, whether the export finishes
  // or raises an exception.
  struct TEnable {
    db::TDataSet* Data;
    ~TEnable() { Data->EnableControls(); }
  } enable{data};
  // The whole data set from its first record; it stays at its end.
  ZQGridExportRecords(
      this, Sender, AData, AResponse,
      [data](int ARecord) {
        // Steps forward through the data set, so the records must be asked for in order, starting
        // with 0. False at the end of the data tells the export to stop.
        if (ARecord == 0)
          data->First();
        else
          data->Next();
        return !data->GetEof();
      },
      [](TIWZQJQGridCol* ACol) { return ACol->GetFormatter() != gcfControl; },
      [&](int, int, const std::string& AFieldName) {
        if (const auto& onGetValue = GetOnGetValue()) {
          bool handled = false;
          rtl::Variant value = rtl::Variant::Null();
          onGetValue(this, AFieldName, handled, value);
          if (handled) return value;
        }
        // The field's own typed value is returned without OnGetText or the text formatting used
        // for cells, so numbers and dates reach the export as such and not as strings.
        db::TField* field = rtl::Trim(AFieldName).empty() ? nullptr : data->FindField(AFieldName);
        return !field || field->IsNull() ? rtl::Variant::Null() : field->GetAsVariant();
      });
}

namespace {
/// The unit's registration: "DataSet" while the program runs.
struct TDataSetProviderRegistration {
  TDataSetProviderRegistration() {
    RegisterGridProviderClass("DataSet", TIWZQJQGridDataSetProvider::StaticClass());
  }
  ~TDataSetProviderRegistration() { UnregisterGridProviderClass(TIWZQJQGridDataSetProvider::StaticClass()); }
};
// Registers the class during static initialisation and removes it again at program exit. Code that
// runs during the static initialisation of another source file cannot count on finding "DataSet"
// yet, since the order between files is not fixed.
const TDataSetProviderRegistration kRegistration;
}  // namespace

}  // namespace zq

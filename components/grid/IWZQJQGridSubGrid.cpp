/*
 * Keeps the columns and options of the simple sub-grid and writes the XML rows that fill it. Each
 * column belongs to a list that indexes its columns by name; creating, renaming and destroying a
 * column all update that index, so names stay unique within the list. Replies are built from the
 * same list: one function asks callbacks for row ids and values, the other walks a data set, and
 * both write their rows through one shared helper. The walk over a data set runs inside a guard
 * that brings the current record back afterwards.
 */
#include "components/grid/IWZQJQGridSubGrid.h"

#include "platform/db/DB.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/XMLDoc.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSubGridOptions, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_SUBGRID_OPTIONS); }

// Uses the same macro list as the class definition above, so an option added to that list is both
// published and registered as a member.
void TIWZQJQSubGridOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SUBGRID_OPTIONS);
}

std::string ZQGridMappingName(const std::string& AProviderName, const std::string& AName) {
  return AProviderName.empty() ? AName : AProviderName;
}

// The prefix is applied to whichever name was chosen: no SQL field name, mapping name "City" and
// prefix "c" give "c.City".
std::string ZQGridSQLName(const std::string& ASQLFieldName, const std::string& AMappingName,
                          const std::string& ASQLPrefix) {
  const std::string& name = ASQLFieldName.empty() ? AMappingName : ASQLFieldName;
  return ASQLPrefix.empty() ? name : ASQLPrefix + "." + name;
}

// ===========================================================================
// TIWZQJQSubGridCol
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSubGridCol, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_SUBGRID_COL); }

TIWZQJQSubGridCol::TIWZQJQSubGridCol(rtl::TCollection* Collection) : TIWZQJSon(Collection) {}

void TIWZQJQSubGridCol::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  TIWZQJQSubGridColModel* model = GetSubGridModel();
  if (!model) return;
  // The search starts at the column's own index and goes up to the first free number. If the first
  // of subcol0, subcol1 and subcol2 is deleted and a column is appended, its index is 2, that name
  // is taken, and it becomes "subcol3".
  for (int n = GetIndex();; ++n) {
    const std::string name = "subcol" + std::to_string(n);
    if (!model->GetItemByName(name)) {
      SetName(name);
      break;
    }
  }
}

void TIWZQJQSubGridCol::BeforeDestruction() {
  // The index holds plain pointers, so the entry must go before the column does; otherwise
  // GetItemByName could return a destroyed column.
  if (TIWZQJQSubGridColModel* model = GetSubGridModel()) model->Forget(this);
  TIWZQJSon::BeforeDestruction();
}

void TIWZQJQSubGridCol::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SUBGRID_COL);
}

TIWZQJQSubGridColModel* TIWZQJQSubGridCol::GetSubGridModel() const {
  return dynamic_cast<TIWZQJQSubGridColModel*>(GetCollection());
}

void TIWZQJQSubGridCol::SetName(const std::string& AValue) {
  if (AValue.empty()) throw EIWZQJQGrid("SubColumn name cannot be left empty!");
  if (ZQGridIsReservedName(AValue))
    throw EIWZQJQGrid(rtl::Format("\"%s\" is a reserved word and cannot be a subcolumn name!", {AValue}));
  // The old name is needed by Rename to remove the column's previous entry. Setting the same name
  // again returns early and changes nothing.
  const std::string old = GetName();
  if (old == AValue) return;
  // The index refuses a taken name before anything changes.
  if (TIWZQJQSubGridColModel* model = GetSubGridModel()) model->Rename(this, old, AValue);
  // Runs only after Rename has accepted the name, so the stored name and the index agree. A column
  // outside a list has no index and gets no check for duplicates.
  SetStringValue(sgcName, AValue);
}

std::string TIWZQJQSubGridCol::GetMappingName() { return ZQGridMappingName(GetProviderName(), GetName()); }

// Falls back in steps from SQLFieldName to ProviderName to Name. With only the name "subcol0", the
// provider name "Total" and the prefix "o", the result is "o.Total".
std::string TIWZQJQSubGridCol::GetSQLName() {
  return ZQGridSQLName(GetSQLFieldName(), GetMappingName(), GetSQLPrefix());
}

std::string TIWZQJQSubGridCol::GetDisplayName() const {
  std::string name = const_cast<TIWZQJQSubGridCol*>(this)->GetName();
  return name.empty() ? TIWZQJSon::GetDisplayName() : name;
}

// ===========================================================================
// TIWZQJQSubGridColModel
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSubGridColModel, "IWZQJQGrid") {}

TIWZQJQSubGridColModel::TIWZQJQSubGridColModel(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSubGridCol::StaticClass()) {
  // GetJSonEx below depends on this form: it takes the first array entry as the object that
  // describes all columns.
  SetColumnForm(true);
}

// Clearing here lets the columns leave the index while FNames still exists; by the time the base
// class destructor runs, that map is gone.
TIWZQJQSubGridColModel::~TIWZQJQSubGridColModel() { Clear(); }

TIWZQJQSubGridCol* TIWZQJQSubGridColModel::GetItemByName(const std::string& AName) const {
  // Uses find because indexing the map with an unknown name would add an entry with a null column.
  auto it = FNames.find(AName);
  return it == FNames.end() ? nullptr : it->second;
}

ISuperObject TIWZQJQSubGridColModel::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                               bool AOnlyCount) {
  ISuperObject result = TIWZQJSonList::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount);
  // A request for the count, a result that is not an array and an empty list have no column object
  // to complete, so they pass through unchanged.
  if (AOnlyCount || !result || result->GetDataType() != stArray || result->AsArray()->Length() == 0) return result;
  ISuperObject column = result->AsArray()->GetO(0);
  ISuperObject widths(new TSuperObject(stArray));
  ISuperObject aligns(new TSuperObject(stArray));
  // Every column adds one entry to both arrays, defaults included, since a skipped one would shift
  // the entries after it. Columns with widths 80 and 0, aligned left and right, give [80, null]
  // and ["left", "right"].
  for (int i = 0; i < GetCount(); ++i) {
    TIWZQJQSubGridCol* col = GetItem(i);
    const int width = col->GetWidth();
    widths->AsArray()->Add(width > 0 ? ISuperObject(new TSuperObject(static_cast<std::int64_t>(width)))
                                     : ISuperObject(new TSuperObject(stNull)));
    aligns->AsArray()->Add(ISuperObject(new TSuperObject(col->GetEnumAsString(sgcAlign))));
  }
  column->PutO("width", widths);
  column->PutO("align", aligns);
  return result;
}

void TIWZQJQSubGridColModel::Rename(TIWZQJQSubGridCol* ACol, const std::string& AOld, const std::string& ANew) {
  auto it = FNames.find(ANew);
  // Thrown before the index is touched, so a refused name leaves the column under its old one.
  if (it != FNames.end() && it->second != ACol)
    throw EIWZQJQGrid(rtl::Format("A subcolumn named \"%s\" exists already!", {ANew}));
  // The old entry is erased only if it belongs to this column; a new column with an empty old name
  // normally finds none.
  if (auto old = FNames.find(AOld); old != FNames.end() && old->second == ACol) FNames.erase(old);
  FNames[ANew] = ACol;
}

void TIWZQJQSubGridColModel::Forget(TIWZQJQSubGridCol* ACol) {
  // Searches by pointer rather than by name, so the column is removed whatever name it is indexed
  // under.
  std::erase_if(FNames, [ACol](const auto& e) { return e.second == ACol; });
}

// ===========================================================================
// Sub-grid replies
// ===========================================================================

namespace {
/// One "row" of a sub-grid reply with one "cell" per column of `AModel`.
void WriteSubGridRow(vcl::TXMLNode ARows, TIWZQJQSubGridColModel* AModel, const std::string* AId,
                     const std::function<rtl::Variant(TIWZQJQSubGridCol*)>& AValue, bool AEncode) {
  vcl::TXMLNode row = ARows.AddChild("row");
  // A null id leaves the attribute out altogether instead of writing an empty one.
  if (AId) row.SetAttribute("id", *AId);
  for (int c = 0; AModel && c < AModel->GetCount(); ++c) {
    TIWZQJQSubGridCol* col = AModel->GetItem(c);
    vcl::TXMLNode cell = row.AddChild("cell");
    // Checked after the cell has been added: the empty cell keeps the later ones in their columns'
    // places.
    if (col->GetName().empty()) continue;
    const rtl::Variant value = AValue(col);
    // Only string values are encoded; numbers, dates and Null go to the node as they are.
    if (AEncode && value.IsStr())
      cell.SetText(rtl::HTMLEncode(value.AsString()));
    else
      cell.SetNodeValue(value);
  }
}
}  // namespace

void ZQWriteSubGridRows(vcl::TXMLDocument* ADoc, TIWZQJQSubGridColModel* AModel, int ARowCount,
                        const std::function<std::string(int ARow)>& ARowId, const TZQSubGridCellValue& ACellValue,
                        bool AEncode) {
  // The root is written even when there are no rows, so the reply is a complete document.
  vcl::TXMLNode rows = ADoc->AddChild("rows");
  for (int r = 0; r < ARowCount; ++r) {
    const std::string id = ARowId(r);
    WriteSubGridRow(rows, AModel, &id, [&](TIWZQJQSubGridCol* col) { return ACellValue(r, col); }, AEncode);
  }
}

void ZQWriteDataSetSubGridRows(vcl::TXMLDocument* ADoc, db::TDataSet* ADataSet, TIWZQJQSubGridColModel* AModel,
                               const std::function<rtl::Variant(db::TField* AField)>& AFieldValue, bool AEncode) {
  vcl::TXMLNode rows = ADoc->AddChild("rows");
  // Must come after the root is added, so that a closed data set still gives a reply with an empty
  // "rows".
  if (!ADataSet->GetActive()) return;
  auto value = [&](TIWZQJQSubGridCol* col) {
    db::TField* field = ADataSet->FindField(col->GetMappingName());
    return field ? AFieldValue(field) : rtl::Variant::Null();
  };
  // The loop moves the data set's own cursor, which other code may be relying on, hence the guard
  // around it.
  ZQKeepDataSetRecord(ADataSet, [&] {
    for (ADataSet->First(); !ADataSet->GetEof(); ADataSet->Next()) {
      const int recNo = ADataSet->GetRecNo();
      const std::string id = std::to_string(recNo);
      WriteSubGridRow(rows, AModel, recNo >= 0 ? &id : nullptr, value, AEncode);
    }
  });
}

void ZQKeepDataSetRecord(db::TDataSet* ADataSet, const std::function<void()>& AWork,
                         const std::function<void()>& ABeforeReturn) {
  // Taken before the work starts, since the work is free to move the cursor.
  db::TBookmark mark = ADataSet->GetBookmark();
  auto restore = [&] {
    // Runs before the bookmark is checked, because restoring a filter, for example, can decide
    // whether the marked record can be reached again.
    if (ABeforeReturn) ABeforeReturn();
    if (ADataSet->GetActive() && ADataSet->BookmarkValid(mark)) ADataSet->GotoBookmark(mark);
    // The bookmark is released even when the data set was closed or the record has gone and there
    // is nothing to return to.
    ADataSet->FreeBookmark(mark);
  };
  try {
    AWork();
  } catch (...) {
    try {
      restore();
    } catch (...) {
      // The failure that stopped the work is the one to report.
    }
    // Rethrows the failure of AWork, as any failure of the way back has been caught by the inner
    // block.
    throw;
  }
  // Stands outside the try block: after successful work, a failure on the way back reaches the
  // caller and restore does not run a second time.
  restore();
}

}  // namespace zq

// TDataSet: the cursor, the filter, bookmarks, searching and the editing
// state machine over the rows its descendant reads.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/classes/CaseFold.h"
#include "platform/db/DB.h"
#include "platform/db/DBValues.h"

namespace db {

using rtl::Variant;

RTL_DEFINE_CLASS(TDataSet, "DB") {
  c.Prop("Active", &TDataSet::GetActive, &TDataSet::SetActive).Default(false);
  c.Prop("Filter", &TDataSet::GetFilter, static_cast<void (TDataSet::*)(const std::string&)>(&TDataSet::SetFilter));
  c.Prop("Filtered", &TDataSet::GetFiltered, &TDataSet::SetFiltered).Default(false);
}

namespace {

/// The filter's access to one stored record.
class TRecordView : public IFilterRecord {
 public:
  TRecordView(const TRecordData& r, const std::vector<TFieldType>& types) : FRec(r), FTypes(types) {}
  TFilterValue FieldValue(int i) const override {
    auto idx = static_cast<size_t>(i);
    // A negative index becomes a huge size_t and so reads as null as well. DoOpen, Refresh and
    // BeginInsertAppend size Values to the count of field definitions, the length PassesFilter
    // gives the type list, so one check covers both.
    if (idx >= FRec.Values.size()) return TFilterValue::Null();
    return FilterValueOf(FRec.Values[idx], FTypes[idx]);
  }

 private:
  const TRecordData& FRec;
  const std::vector<TFieldType>& FTypes;
};

// Writes the serial lowest byte first, whatever the machine's byte order: 258 becomes 2, 1 and six
// zeros. BookmarkToSerial reads it back from the top byte down.
TBookmark SerialToBookmark(std::int64_t serial) {
  TBookmark b(8);
  for (int i = 0; i < 8; ++i) b[static_cast<size_t>(i)] = static_cast<rtl::Byte>(static_cast<std::uint64_t>(serial) >> (8 * i));
  return b;
}

bool BookmarkToSerial(const TBookmark& b, std::int64_t& serial) {
  if (b.size() != 8) return false;
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[static_cast<size_t>(i)];
  serial = static_cast<std::int64_t>(v);
  return true;
}

std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t semi = names.find(';', start);
    std::string_view part = names.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) out.emplace_back(part);
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction, fields, data sources
// ---------------------------------------------------------------------------

TDataSet::TDataSet(rtl::TComponent* owner) : rtl::TComponent(owner), FFields(this), FFieldDefs(this) {}

TDataSet::~TDataSet() {
  // Everything that points here is detached while this object is whole: the
  // component base only tells them after this destructor has run.
  FState = dsInactive;
  FEditBuffer.reset();
  FView.clear();
  FRecords.clear();
  // Counts on SetDataSet(nullptr) to take the source off FDataSources; if it did not, the loop
  // would never end.
  while (!FDataSources.empty()) {
    TDataSource* ds = FDataSources.back();
    ds->SetDataSet(nullptr);
  }
  // The list is emptied before the fields are freed and the loop walks a copy, so a field that
  // detaches itself meanwhile cannot disturb the loop. Fields of another owner are only unbound,
  // not freed.
  std::vector<TField*> fields = FFields.FList;
  FFields.FList.clear();
  for (TField* f : fields) {
    f->FDataSet = nullptr;
    f->FFieldNo = 0;
    if (f->GetOwner() == this) f->Free();
  }
}

void TDataSet::AddField(TField* f) {
  if (FFields.IndexOf(f) >= 0) return;
  FFields.FList.push_back(f);
  f->FDataSet = this;
}

void TDataSet::RemoveField(TField* f) {
  std::erase(FFields.FList, f);
  f->FDataSet = nullptr;
  f->FFieldNo = 0;
}

void TDataSet::AddDataSource(TDataSource* ds) {
  if (std::find(FDataSources.begin(), FDataSources.end(), ds) == FDataSources.end()) FDataSources.push_back(ds);
}

void TDataSet::RemoveDataSource(TDataSource* ds) { std::erase(FDataSources, ds); }

int TDataSet::GetBufferCount() const {
  int count = 0;
  for (const TDataSource* source : FDataSources)
    for (const TDataLink* link : source->DataLinks()) count = std::max(count, link->GetBufferCount());
  return count;
}

void TDataSet::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  rtl::TComponent::Notification(component, operation);
}

void TDataSet::Loaded() {
  // The base call has to come first: while IsLoading() holds, SetActive would only record the
  // request again instead of opening.
  rtl::TComponent::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    SetActive(true);
  }
}

std::vector<std::string> TDataSet::GetFieldNames() const {
  std::vector<std::string> names;
  if (FFields.GetCount() > 0) {
    for (TField* f : FFields) names.push_back(f->GetFieldName());
  } else {
    for (int i = 0; i < FFieldDefs.GetCount(); ++i) names.push_back(FFieldDefs[i].Name);
  }
  return names;
}

void TDataSet::GetFieldNames(rtl::TStrings* list) const {
  if (!list) return;
  list->BeginUpdate();
  try {
    list->Clear();
    if (FFields.GetCount() == 0 && !GetActive() && !FFieldDefs.GetUpdated())
      const_cast<TFieldDefs&>(FFieldDefs).Update();
    for (const auto& n : GetFieldNames()) list->Add(n);
  } catch (...) {
    list->EndUpdate();
    throw;
  }
  list->EndUpdate();
}

std::unique_ptr<TBlobStream> TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  auto* blob = dynamic_cast<TBlobField*>(field);
  if (!blob) DatabaseError("Field '" + (field ? field->GetFieldName() : std::string()) + "' is not a blob field", this);
  if (mode != bmRead && !IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode", this);
  return std::make_unique<TBlobStream>(blob, mode);
}

Variant TDataSet::GetFieldValue(std::string_view name) const { return FieldByName(name)->GetValue(); }

void TDataSet::SetFieldValue(std::string_view name, const Variant& v) { FieldByName(name)->SetValue(v); }

void TDataSet::CheckActive() const {
  if (FState == dsInactive) DatabaseError("Cannot perform this operation on a closed dataset", this);
}

void TDataSet::CheckInactive() const {
  if (FState != dsInactive && FState != dsOpening)
    DatabaseError("Cannot perform this operation on an open dataset", this);
}

// Runs after InternalOpen has filled FFieldDefs. Without fields it builds one per definition and
// sets FDefaultFields, which makes DoClose free them again; fields that exist already are bound by
// name to their definitions and survive closing.
void TDataSet::CreateFields() {
  if (FFields.GetCount() == 0) {
    FDefaultFields = true;
    for (int i = 0; i < FFieldDefs.GetCount(); ++i) {
      const TFieldDef& def = FFieldDefs[i];
      auto* f = static_cast<TField*>(DefaultFieldClass(def.DataType)->CreateComponent(this));
      f->FFieldName = def.Name;
      if (IsStringType(def.DataType) || def.DataType == ftBCD || def.DataType == ftFMTBcd) f->FSize = def.Size;
      if (auto* bcd = dynamic_cast<TBCDField*>(f)) bcd->SetPrecision(def.Precision);
      if (auto* fmt = dynamic_cast<TFMTBCDField*>(f)) fmt->SetPrecision(def.Precision);
      f->SetReadOnly(def.ReadOnly);
      // The source supplies an auto-increment value, so the user must not be made to enter one
      // before Post.
      f->SetRequired(def.Required && !def.AutoInc);
      f->SetAutoGenerateValue(def.AutoInc || f->GetDataType() == ftAutoInc);
      f->SetOrigin(def.Origin);
      AddField(f);
      f->Bind(def.FieldNo, def.DataType);
    }
  } else {
    FDefaultFields = false;
    for (TField* f : FFields) {
      if (f->GetFieldKind() != fkData) continue;
      int i = FFieldDefs.IndexOf(f->GetFieldName());
      if (i < 0) DatabaseError("Field '" + f->GetFieldName() + "' not found", this);
      const TFieldDef& def = FFieldDefs[i];
      f->Bind(def.FieldNo, ftUnknown);
      // Definitions only add restrictions here: a field already set read-only stays so, and an
      // origin already given is kept.
      if (def.ReadOnly) f->SetReadOnly(true);
      if (def.AutoInc) f->SetAutoGenerateValue(true);
      if (f->GetOrigin().empty()) f->SetOrigin(def.Origin);
    }
  }
}

// ---------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------

void TDataSet::SetActive(bool v) {
  if (IsLoading()) {
    // A form file opens the data set once everything is read (Loaded).
    FStreamedActive = v;
    return;
  }
  if (v == GetActive()) return;
  if (v) DoOpen();
  else DoClose();
}

void TDataSet::DoOpen() {
  Call(BeforeOpen);
  FState = dsOpening;  // not announced: links see the open data set only
  try {
    std::vector<std::unique_ptr<TRecordData>> rows;
    // The order is fixed: InternalOpen fills FFieldDefs, CreateFields needs those definitions, and
    // ParseFilter resolves names through the bound fields.
    InternalOpen(rows);
    FFieldDefs.SetUpdated(true);
    CreateFields();
    FRecords = std::move(rows);
    for (auto& r : FRecords) {
      // FNextSerial is not reset on closing, so a bookmark from an earlier opening does not match
      // a new row by chance.
      r->Serial = FNextSerial++;
      r->Values.resize(static_cast<size_t>(FFieldDefs.GetCount()));
    }
    if (FFiltered) FFilterExpr = ParseFilter(FFilterText, FFilterParams);
    FView.clear();
    for (auto& r : FRecords)
      if (PassesFilter(*r)) FView.push_back(r.get());
  } catch (...) {
    FState = dsInactive;
    FRecords.clear();
    FView.clear();
    FFilterExpr.reset();
    if (FDefaultFields) {
      std::vector<TField*> fields = FFields.FList;
      for (TField* f : fields) f->Free();
      FDefaultFields = false;
    }
    // A failure while cleaning up is swallowed, so the caller gets the error that stopped the
    // opening.
    try {
      InternalClose();
    } catch (...) {
    }
    throw;
  }
  FCurrent = FView.empty() ? -1 : 0;
  FBof = true;
  // With rows, only the beginning flag is set, even for a single row; an empty set is at both ends
  // at once.
  FEof = FView.empty();
  SetState(dsBrowse);
  Call(AfterOpen);
  if (!FView.empty()) Call(AfterScroll);
}

void TDataSet::DoClose() {
  if (!IsDestroying()) Call(BeforeClose);
  FEditBuffer.reset();
  // Announced while the rows still exist, but ActiveRecord already treats this state as having no
  // record, so links do not pick up a row about to be destroyed. An unposted edit was dropped just
  // before, not saved.
  SetState(dsInactive);
  FView.clear();
  FRecords.clear();
  FCurrent = -1;
  FBof = FEof = true;
  FFilterExpr.reset();
  if (FDefaultFields) {
    std::vector<TField*> fields = FFields.FList;
    for (TField* f : fields) f->Free();
    FDefaultFields = false;
  } else {
    for (TField* f : FFields) f->FFieldNo = 0;
  }
  InternalClose();
  if (!IsDestroying()) Call(AfterClose);
}

void TDataSet::SetState(TDataSetState s) {
  if (FState == s) return;
  FState = s;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

void TDataSet::Refresh() {
  CheckActive();
  // Settles a pending edit first, since the re-read replaces the rows the edit buffer belongs to.
  CheckBrowseMode();
  Call(BeforeRefresh);
  // Rows keep their identity (and so their bookmarks) across the re-read
  // when the source gives them a row id.
  std::int64_t currentRowId = 0;
  bool hadRowId = false;
  int oldIndex = FCurrent;
  if (FCurrent >= 0) {
    hadRowId = FView[static_cast<size_t>(FCurrent)]->HasRowId;
    currentRowId = FView[static_cast<size_t>(FCurrent)]->RowId;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> serials;  // row id -> serial
  for (auto& r : FRecords)
    if (r->HasRowId) serials.emplace_back(r->RowId, r->Serial);
  std::sort(serials.begin(), serials.end());

  std::vector<std::unique_ptr<TRecordData>> rows;
  FFieldDefs.Clear();
  InternalOpen(rows);
  FFieldDefs.SetUpdated(true);
  for (auto& r : rows) {
    r->Values.resize(static_cast<size_t>(FFieldDefs.GetCount()));
    r->Serial = 0;
    if (r->HasRowId) {
      // The serial 0 sorts below a given one, so the search lands on the first pair with this row
      // id: (7, 0) finds (7, 42) and the row keeps serial 42.
      auto it = std::lower_bound(serials.begin(), serials.end(), std::make_pair(r->RowId, std::int64_t(0)));
      if (it != serials.end() && it->first == r->RowId) r->Serial = it->second;
    }
    // Here 0 means not yet numbered. Rows without a row id get a fresh serial on each refresh, so
    // old bookmarks to them turn invalid.
    if (r->Serial == 0) r->Serial = FNextSerial++;
  }
  FRecords = std::move(rows);
  FView.clear();
  for (auto& r : FRecords)
    if (PassesFilter(*r)) FView.push_back(r.get());
  int index = -1;
  if (hadRowId) {
    for (size_t i = 0; i < FView.size(); ++i)
      if (FView[i]->HasRowId && FView[i]->RowId == currentRowId) index = static_cast<int>(i);
  }
  // The current row is gone or has no row id, so the cursor stays as near its old position as it
  // can: 9 with 5 rows left becomes 4, and -1 becomes 0.
  if (index < 0 && !FView.empty()) index = std::clamp(oldIndex, 0, static_cast<int>(FView.size()) - 1);
  FCurrent = index;
  FBof = FView.empty() || index == 0;
  FEof = FView.empty();
  DataEvent(deDataSetChange, 0);
  Call(AfterRefresh);
}

// ---------------------------------------------------------------------------
// Notifications and controls
// ---------------------------------------------------------------------------

void TDataSet::DataEvent(TDataEvent event, std::intptr_t info) {
  // Set before the disable check, so an edit counts as modified even while controls are disabled.
  if (event == deFieldChange) FModified = true;
  // This event has to get through while disabled, since it tells the links that the disabling
  // starts (0) or ends (1).
  if (event == deDisabledStateChange) {
    std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* ds : sources) ds->DataEvent(event, info);
    return;
  }
  if (FDisableCount == 0) {
    std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* ds : sources) ds->DataEvent(event, info);
  } else if ((event == deUpdateState && FState == dsInactive) || event == deLayoutChange) {
    // While disabled, events are dropped, not queued. A closing or a layout change is remembered
    // as one deLayoutChange for EnableControls to send, since the fields may have changed.
    FEnableEvent = deLayoutChange;
  }
}

void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
  if (FDisableCount == 1) DataEvent(deDisabledStateChange, 0);
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  DataEvent(deDisabledStateChange, 1);
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  // If the set was closed and reopened meanwhile, the state is the same as before, so only this
  // event shows the links that the layout may differ. If it was just opened or closed, the state
  // event alone is sent.
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
}

// ---------------------------------------------------------------------------
// Cursor
// ---------------------------------------------------------------------------

const TRecordData* TDataSet::ActiveRecord() const {
  // The order matters: a candidate under test in OnFilterRecord outranks the edit buffer, which
  // outranks the stored row. Otherwise the handler would read the current row instead of the one
  // being judged.
  if (FFilterRecord) return FFilterRecord;
  if ((FState == dsEdit || FState == dsInsert) && FEditBuffer) return FEditBuffer.get();
  if (FState == dsInactive || FCurrent < 0 || FCurrent >= static_cast<int>(FView.size())) return nullptr;
  return FView[static_cast<size_t>(FCurrent)];
}

// A new record being entered counts as content though it is not in FView yet.
bool TDataSet::IsEmpty() const { return FView.empty() && FState != dsInsert; }

void TDataSet::ScrollTo(int index, bool bof, bool eof) {
  // The index is held inside the view, so callers may pass a position that has just vanished; an
  // empty view gives -1 and both end flags.
  FCurrent = FView.empty() ? -1 : std::clamp(index, 0, static_cast<int>(FView.size()) - 1);
  FBof = bof || FView.empty();
  FEof = eof || FView.empty();
}

void TDataSet::First() {
  CheckBrowseMode();
  Call(BeforeScroll);
  ScrollTo(0, true, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  Call(BeforeScroll);
  ScrollTo(static_cast<int>(FView.size()) - 1, false, true);
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Moves as far as the rows allow and returns the distance really covered. With 10 rows and
// FCurrent at 7, a distance of 5 aims at 12, stops at 9, sets FEof and returns 2.
int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  if (distance == 0) return 0;
  Call(BeforeScroll);
  int moved = 0;
  int n = static_cast<int>(FView.size());
  if (n == 0) {
    FBof = FEof = true;
  } else if (distance > 0) {
    FBof = false;
    long long target = static_cast<long long>(FCurrent) + distance;
    if (target > n - 1) {
      moved = n - 1 - FCurrent;
      FCurrent = n - 1;
      FEof = true;
    } else {
      moved = distance;
      FCurrent = static_cast<int>(target);
      // Landing exactly on the last row leaves FEof false; only a step past it sets the flag, so a
      // loop of Next until the end still visits the last row.
      FEof = false;
    }
  } else {
    FEof = false;
    long long target = static_cast<long long>(FCurrent) + distance;
    if (target < 0) {
      moved = -FCurrent;
      FCurrent = 0;
      FBof = true;
    } else {
      moved = distance;
      FCurrent = static_cast<int>(target);
      FBof = false;
    }
  }
  // The links hear only of a real move, but AfterScroll runs even when the cursor stood still.
  if (moved != 0) DataEvent(deDataSetScroll, moved);
  Call(AfterScroll);
  return moved;
}

int TDataSet::GetRecNo() const {
  if (FState == dsInactive || FState == dsInsert) return -1;
  return FView.empty() ? 0 : FCurrent + 1;
}

void TDataSet::SetRecNo(int n) {
  CheckActive();
  CheckBrowseMode();
  Call(BeforeScroll);
  int count = static_cast<int>(FView.size());
  // Numbers outside the range go to the nearest end and set its flag; the exact last number leaves
  // FEof false, as MoveBy does.
  if (n < 1) ScrollTo(0, true, false);
  else if (n > count) ScrollTo(count - 1, false, true);
  else ScrollTo(n - 1, n == 1, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

int TDataSet::GetRecordCount() const {
  CheckActive();
  switch (FRecordCountMode) {
    case rcmUnknown: return -1;
    case rcmRaise: DatabaseError("Record count not available", this);
    case rcmExact: break;
  }
  return static_cast<int>(FView.size());
}

// ---------------------------------------------------------------------------
// Bookmarks
// ---------------------------------------------------------------------------

int TDataSet::IndexOfSerial(std::int64_t serial) const {
  // Searches the filtered view, so a bookmark to a row the filter hides is not found, though the
  // row still exists.
  for (size_t i = 0; i < FView.size(); ++i)
    if (FView[i]->Serial == serial) return static_cast<int>(i);
  return -1;
}

TBookmark TDataSet::GetBookmark() const {
  if (!GetBookmarkAvailable()) return {};
  return SerialToBookmark(FView[static_cast<size_t>(FCurrent)]->Serial);
}

bool TDataSet::GetBookmarkAvailable() const {
  return GetActive() && FState != dsInsert && FCurrent >= 0 && FCurrent < static_cast<int>(FView.size());
}

bool TDataSet::BookmarkValid(const TBookmark& b) const {
  std::int64_t serial;
  return GetActive() && BookmarkToSerial(b, serial) && IndexOfSerial(serial) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& b) {
  CheckActive();
  CheckBrowseMode();
  std::int64_t serial;
  // Looked up after CheckBrowseMode, since a post there can insert a row and shift the positions.
  int index = BookmarkToSerial(b, serial) ? IndexOfSerial(serial) : -1;
  if (index < 0) DatabaseError("Record not found", this);
  Call(BeforeScroll);
  ScrollTo(index, false, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  std::int64_t sa = 0, sb = 0;
  bool va = BookmarkToSerial(a, sa), vb = BookmarkToSerial(b, sb);
  if (!va || !vb) return va == vb ? 0 : va ? 1 : -1;
  if (sa == sb) return 0;
  int ia = -1, ib = -1;
  // Uses the order of all rows read, not the filtered view, so bookmarks to hidden rows still
  // compare. A serial no longer present keeps -1 and sorts first.
  for (size_t i = 0; i < FRecords.size(); ++i) {
    if (FRecords[i]->Serial == sa) ia = static_cast<int>(i);
    if (FRecords[i]->Serial == sb) ib = static_cast<int>(i);
  }
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Filter
// ---------------------------------------------------------------------------

std::unique_ptr<TFilterExpression> TDataSet::ParseFilter(const std::string& text, const TFilterParams& params) const {
  auto fields = [this](std::string_view name) -> int {
    // Names resolve to the stored column of the field (or definition).
    if (TField* f = FFields.FindField(name)) return f->GetFieldNo() - 1;
    int i = FFieldDefs.IndexOf(name);
    // FieldNo counts from 1 and the filter's columns from 0; -1 tells the parser that the name is
    // unknown.
    return i < 0 ? -1 : FFieldDefs[i].FieldNo - 1;
  };
  // Every marker is looked up once: an index by folded name keeps a filter
  // of many markers (a long "in" list) linear. The first of a name counts.
  std::unordered_map<std::string, const TFilterParam*> byName;
  byName.reserve(params.size());
  for (const TFilterParam& p : params) byName.emplace(rtl::FoldCase(p.Name), &p);
  auto values = [&byName](std::string_view name, TFilterValue& value) {
    auto it = byName.find(rtl::FoldCase(name));
    if (it == byName.end()) return false;
    value = FilterValueOf(it->second->Value, ftVariant);
    return true;
  };
  return TFilterExpression::Parse(text, fields, values);
}

// Text filter and handler must both accept a record; the text is tested first, so the handler sees
// only what it let through.
bool TDataSet::PassesFilter(const TRecordData& r) const {
  if (!FFiltered) return true;
  if (FFilterExpr) {
    std::vector<TFieldType> types(static_cast<size_t>(FFieldDefs.GetCount()), ftVariant);
    for (int i = 0; i < FFieldDefs.GetCount(); ++i)
      if (FFieldDefs[i].FieldNo > 0 && FFieldDefs[i].FieldNo <= FFieldDefs.GetCount())
        types[static_cast<size_t>(FFieldDefs[i].FieldNo - 1)] = FFieldDefs[i].DataType;
    TFilterOptionsFlags o;
    o.CaseInsensitive = FFilterOptions.Contains(foCaseInsensitive);
    if (!FFilterExpr->Evaluate(TRecordView(r, types), o)) return false;
  }
  if (FOnFilterRecord) {
    // The handler reads the candidate through the fields, as the active record.
    auto* self = const_cast<TDataSet*>(this);
    // State and candidate are restored on both ways out; a left-over FFilterRecord would hide the
    // real current row from ActiveRecord.
    TDataSetState saved = self->FState;
    self->FState = dsFilter;
    self->FFilterRecord = &r;
    bool accept = true;
    try {
      FOnFilterRecord(self, accept);
    } catch (...) {
      self->FFilterRecord = nullptr;
      self->FState = saved;
      throw;
    }
    self->FFilterRecord = nullptr;
    self->FState = saved;
    return accept;
  }
  return true;
}

void TDataSet::ApplyFilter() {
  // The old position means nothing in the rebuilt view, so the cursor goes to the first row. No
  // scroll events are fired.
  FView.clear();
  for (auto& r : FRecords)
    if (PassesFilter(*r)) FView.push_back(r.get());
  ScrollTo(0, true, false);
  DataEvent(deDataSetChange, 0);
}

void TDataSet::SetFilter(const std::string& text) { SetFilter(text, {}); }

void TDataSet::SetFilter(const std::string& text, TFilterParams params) {
  for (TFilterParam& p : params)
    if (!p.Name.empty() && p.Name.front() == ':') p.Name.erase(0, 1);
  if (GetActive() && FFiltered) {
    // A pending edit is posted or cancelled while its index in FView is still valid.
    CheckBrowseMode();
    auto expr = ParseFilter(text, params);  // raises before anything changes
    FFilterText = text;
    FFilterParams = std::move(params);
    FFilterExpr = std::move(expr);
    ApplyFilter();
  } else {
    // Kept unparsed: an error in the text shows only when DoOpen or SetFiltered parses it.
    FFilterText = text;
    FFilterParams = std::move(params);
  }
}

void TDataSet::SetFiltered(bool v) {
  if (v == FFiltered) return;
  if (GetActive()) {
    CheckBrowseMode();
    // Parsed before FFiltered changes, so bad text throws and leaves the data set unfiltered.
    if (v) FFilterExpr = ParseFilter(FFilterText, FFilterParams);
    else FFilterExpr.reset();
    FFiltered = v;
    ApplyFilter();
  } else {
    FFiltered = v;
  }
}

void TDataSet::SetFilterOptions(TFilterOptions o) {
  if (o == FFilterOptions) return;
  // Options are read at each evaluation, so the parsed expression can be reused.
  FFilterOptions = o;
  if (GetActive() && FFiltered) {
    CheckBrowseMode();
    ApplyFilter();
  }
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& e) {
  FOnFilterRecord = e;
  if (GetActive() && FFiltered) {
    CheckBrowseMode();
    ApplyFilter();
  }
}

// ---------------------------------------------------------------------------
// Locate and Lookup
// ---------------------------------------------------------------------------

std::vector<TField*> TDataSet::ResolveFields(std::string_view names) const {
  std::vector<TField*> fields;
  for (const auto& n : SplitNames(names)) fields.push_back(FieldByName(n));
  if (fields.empty()) DatabaseError("No key fields given", this);
  return fields;
}

bool TDataSet::MatchRecord(const TRecordData& r, const std::vector<TField*>& fields, const std::vector<Variant>& values,
                           TLocateOptions options) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    TField* f = fields[i];
    const Variant& key = values[i];
    size_t col = static_cast<size_t>(f->GetFieldNo() - 1);
    const Variant& v = col < r.Values.size() ? r.Values[col] : key;
    // Null and empty count as the same: they match each other and nothing else, so no conversion
    // below meets a missing value.
    bool vNull = v.IsNull() || v.IsEmpty(), kNull = key.IsNull() || key.IsEmpty();
    if (vNull || kNull) {
      if (vNull != kNull) return false;
      continue;
    }
    TFieldType t = f->GetDataType();
    if (IsStringType(t) || IsMemoType(t) || (t == ftVariant && v.IsStr())) {
      std::string a = v.AsString(), b = key.AsString();
      if (options.Contains(loCaseInsensitive)) {
        a = rtl::FoldCase(a);
        b = rtl::FoldCase(b);
      }
      // A partial key needs only to be a prefix: the key "Sm" matches "Smith", and an empty text
      // key matches any text.
      if (options.Contains(loPartialKey) ? a.compare(0, b.size(), b) != 0 : a != b) return false;
    } else if (t == ftFMTBcd) {
      if (BcdCompare(StrToBcd(v.AsString()), StrToBcd(key.AsString())) != 0) return false;
    } else if (IsBlobType(t)) {
      if (v.RawStr() != key.RawStr()) return false;
    } else if (!rtl::VarSameValue(v, key)) {
      return false;
    }
  }
  return true;
}

int TDataSet::FindRecord(std::string_view keyFields, const Variant& keyValues, TLocateOptions options) const {
  CheckActive();
  std::vector<TField*> fields = ResolveFields(keyFields);
  std::vector<Variant> raw;
  if (keyValues.IsArray()) {
    for (int i = keyValues.ArrayLowBound(); i <= keyValues.ArrayHighBound(); ++i) raw.push_back(keyValues[i]);
  } else {
    raw.push_back(keyValues);
  }
  if (raw.size() != fields.size())
    DatabaseError("Locate needs " + std::to_string(fields.size()) + " key values, " + std::to_string(raw.size()) +
                      " given", this);
  // Each key takes its field's type; a key that cannot be that type matches
  // no record (and never an error the caller has to tell from "not found").
  std::vector<Variant> values;
  for (size_t i = 0; i < fields.size(); ++i) {
    try {
      // A partial key is only a piece of a value, so it stays plain text and skips the field's own
      // conversion.
      bool partialText = options.Contains(loPartialKey) && IsStringType(fields[i]->GetDataType());
      values.push_back(partialText ? Variant(raw[i].AsString()) : fields[i]->Canonical(raw[i]));
    } catch (const rtl::EConvertError&) {
      return -1;
    } catch (const rtl::EVariantError&) {
      return -1;
    } catch (const EDatabaseError&) {
      return -1;  // out of the field's range
    }
  }
  for (size_t i = 0; i < FView.size(); ++i)
    if (MatchRecord(*FView[i], fields, values, options)) return static_cast<int>(i);
  return -1;
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& keyValues, TLocateOptions options) {
  // A pending edit is settled even if the search then finds nothing; in that case the cursor stays
  // put and no scroll events fire.
  CheckBrowseMode();
  int index = FindRecord(keyFields, keyValues, options);
  if (index < 0) return false;
  Call(BeforeScroll);
  ScrollTo(index, false, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterScroll);
  return true;
}

Variant TDataSet::Lookup(std::string_view keyFields, const Variant& keyValues, std::string_view resultFields) {
  // Unlike Locate, this neither moves the cursor nor settles an edit, so it sees the stored rows
  // and not values still in the edit buffer.
  int index = FindRecord(keyFields, keyValues, {});
  if (index < 0) return Variant::Null();
  std::vector<TField*> results = ResolveFields(resultFields);
  const TRecordData& r = *FView[static_cast<size_t>(index)];
  auto valueOf = [&](TField* f) {
    size_t col = static_cast<size_t>(f->GetFieldNo() - 1);
    return col < r.Values.size() ? r.Values[col] : Variant::Null();
  };
  if (results.size() == 1) return valueOf(results[0]);
  std::vector<Variant> items;
  for (TField* f : results) items.push_back(valueOf(f));
  return rtl::VarArrayOf(std::move(items));
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

bool TDataSet::GetCanModify() const { return !FReadOnly && InternalCanModify(); }

void TDataSet::InternalInitRecord(TRecordData&) {}

void TDataSet::SetFieldData(TField* f, const Variant& v) {
  if (!FEditBuffer || !IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode", this);
  size_t col = static_cast<size_t>(f->GetFieldNo() - 1);
  if (f->GetFieldNo() <= 0 || col >= FEditBuffer->Values.size())
    DatabaseError("Field '" + f->GetFieldName() + "' is not bound to a column", this);
  FEditBuffer->Values[col] = v;
  // Also marks the record as modified, which decides in CheckBrowseMode between Post and Cancel.
  DataEvent(deFieldChange, reinterpret_cast<std::intptr_t>(f));
}

void TDataSet::Edit() {
  CheckActive();
  if (FState == dsEdit || FState == dsInsert) return;
  if (FView.empty()) {
    Append();
    return;
  }
  CheckBrowseMode();
  if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset", this);
  Call(BeforeEdit);
  // A full copy including the serial: the stored row stays as it was until Post, and bookmarks to
  // it stay valid afterwards. It must exist before SetState, whose listeners may already read
  // through ActiveRecord.
  FEditBuffer = std::make_unique<TRecordData>(*FView[static_cast<size_t>(FCurrent)]);
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  Call(AfterEdit);
}

void TDataSet::BeginInsertAppend(bool append) {
  CheckActive();
  CheckBrowseMode();
  if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset", this);
  Call(BeforeInsert);
  Call(BeforeScroll);
  auto rec = std::make_unique<TRecordData>();
  rec->Values.assign(static_cast<size_t>(FFieldDefs.GetCount()), Variant::Null());
  rec->Serial = FNextSerial++;
  InternalInitRecord(*rec);
  // With 3 rows and FCurrent at 1, Insert gives 1 and Append gives 3; an empty view gives 0 for
  // both. FView itself is left alone until Post.
  FInsertIndex = append || FCurrent < 0 ? static_cast<int>(FView.size()) : FCurrent;
  FEditBuffer = std::move(rec);
  SetState(dsInsert);
  try {
    if (OnNewRecord) OnNewRecord(this);
  } catch (...) {
    // A failing handler takes the new record back, so the data set is not left half way in the
    // insert state.
    FEditBuffer.reset();
    SetState(dsBrowse);
    throw;
  }
  // Defaults set in OnNewRecord do not count as changes: a record left untouched after this is
  // cancelled by CheckBrowseMode, not posted.
  FModified = false;
  FBof = FEof = false;
  DataEvent(deDataSetChange, 0);
  Call(AfterInsert);
  Call(AfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::UpdateRecord() {
  if (!IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode", this);
  DataEvent(deUpdateRecord, 0);
}

TField* TDataSet::FindMissingRequiredField() const {
  for (TField* f : FFields)
    if (f->GetRequired() && !f->GetAutoGenerateValue() && f->GetFieldKind() == fkData && f->IsNull()) return f;
  return nullptr;
}

void TDataSet::Post() {
  CheckActive();
  if (FState != dsEdit && FState != dsInsert) return;
  // Values from the links come first, then BeforePost, which may still fill fields, and only then
  // the check for required ones.
  UpdateRecord();
  DataEvent(deCheckBrowseMode, 0);
  Call(BeforePost);
  if (const TField* f = FindMissingRequiredField())
    DatabaseValueError("Field '" + f->GetDisplayName() + "' must have a value", this);
  bool inserting = FState == dsInsert;
  // On failure the data set stays in its edit state with the entered values,
  // so that the caller can correct them or Cancel.
  if (inserting) {
    // InternalPost runs before the lists change, so an exception leaves FRecords and FView as they
    // were.
    InternalPost(*FEditBuffer, nullptr, true);
    int at = std::clamp(FInsertIndex, 0, static_cast<int>(FView.size()));
    // The new record goes before the record it was inserted at, also in the
    // unfiltered list.
    auto pos = FRecords.end();
    // If FRecords is A, B, C and the filter hides B, inserting at view index 1 puts the new record
    // before C in both lists: A, B, new, C and A, new, C.
    if (at < static_cast<int>(FView.size())) {
      TRecordData* before = FView[static_cast<size_t>(at)];
      pos = std::find_if(FRecords.begin(), FRecords.end(), [&](const auto& p) { return p.get() == before; });
    }
    // Taken before the move empties FEditBuffer. The new row enters FView without a filter test,
    // so it stays visible until the filter is next applied.
    TRecordData* added = FEditBuffer.get();
    FRecords.insert(pos, std::move(FEditBuffer));
    FView.insert(FView.begin() + at, added);
    FCurrent = at;
  } else {
    TRecordData* current = FView[static_cast<size_t>(FCurrent)];
    // Gets the old row beside the new values; only after it succeeds is the stored row
    // overwritten, in place, so the pointers in FView stay valid.
    InternalPost(*FEditBuffer, current, false);
    *current = *FEditBuffer;
    FEditBuffer.reset();
  }
  FInsertIndex = -1;
  SetState(dsBrowse);
  FBof = FEof = false;
  DataEvent(deDataSetChange, 0);
  Call(AfterPost);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  Call(BeforeCancel);
  bool wasInsert = FState == dsInsert;
  FEditBuffer.reset();
  FInsertIndex = -1;
  SetState(dsBrowse);
  // The insert did not move FCurrent, so this returns to the former row; ScrollTo also sets both
  // end flags again if the view is empty.
  if (wasInsert) ScrollTo(FCurrent, false, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (FView.empty()) DatabaseError("Cannot perform this operation on an empty dataset", this);
  DataEvent(deCheckBrowseMode, 0);
  Call(BeforeDelete);
  Call(BeforeScroll);
  TRecordData* victim = FView[static_cast<size_t>(FCurrent)];
  // Runs before the lists change, so if it throws, the row is still in place and still current.
  InternalDelete(*victim);
  FEditBuffer.reset();
  // FView holds plain pointers into FRecords, so the entry goes before the record it points to is
  // destroyed.
  FView.erase(FView.begin() + FCurrent);
  std::erase_if(FRecords, [&](const auto& p) { return p.get() == victim; });
  SetState(dsBrowse);
  // The index now names the following row; after deleting the last one it is pulled back: index 4
  // of 5 rows becomes 3.
  ScrollTo(FCurrent, false, false);
  DataEvent(deDataSetChange, 0);
  Call(AfterDelete);
  Call(AfterScroll);
}

// Settles an open edit before the cursor moves or rows change. An exception from the post passes
// through, so callers such as First or Locate stop before moving.
void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (FState == dsEdit || FState == dsInsert) {
    // Has to come before the FModified test, since a value still held in a control sets the flag
    // only once it is written.
    UpdateRecord();
    if (FModified) Post();
    else Cancel();
  } else if (FState == dsSetKey) {
    Post();
  }
}

void TDataSet::ClearFields() {
  if (!IsEditMode(FState)) DatabaseError("Dataset not in edit or insert mode", this);
  // Only the edit buffer is emptied; the stored row keeps its values until Post.
  for (auto& v : FEditBuffer->Values) v = Variant::Null();
  DataEvent(deDataSetChange, 0);
}

}  // namespace db

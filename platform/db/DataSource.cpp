// TDataSource, TDataLink and TFieldDataLink: how a data set's notifications
// reach data-aware controls.
#include <algorithm>

#include "platform/db/DB.h"

namespace db {

RTL_DEFINE_CLASS(TDataSource, "DB") {
  c.Prop("AutoEdit", &TDataSource::GetAutoEdit, &TDataSource::SetAutoEdit).Default(true);
  c.Prop("DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet);
  c.Prop("Enabled", &TDataSource::GetEnabled, &TDataSource::SetEnabled).Default(true);
}
RTL_DEFINE_CLASS(TDataLink, "DB") {}
RTL_DEFINE_CLASS(TFieldDataLink, "DB") {}

// ---------------------------------------------------------------------------
// TDataSource
// ---------------------------------------------------------------------------

TDataSource::TDataSource(rtl::TComponent* owner) : rtl::TComponent(owner) {}

// The handlers are cleared first, so detaching the links below fires neither event on a
// half-destroyed source.
TDataSource::~TDataSource() {
  // Links are told while this object is whole (they may ask for the state).
  OnStateChange = nullptr;
  OnDataChange = nullptr;
  // Each SetDataSource(nullptr) comes back through RemoveDataLink and erases from FDataLinks, so
  // the loop has to walk a copy.
  std::vector<TDataLink*> links = FDataLinks;
  for (TDataLink* l : links) l->SetDataSource(nullptr);
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
    FDataSet = nullptr;
  }
}

// The source registers with the data set twice: AddDataSource for its events, FreeNotification to
// hear of its destruction. Both are undone for the old data set before the new one is stored.
void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    if (!FDataSet->IsDestroying()) RemoveFreeNotification(FDataSet);
  }
  FDataSet = ds;
  if (ds) {
    ds->AddDataSource(this);
    FreeNotification(ds);
  }
  UpdateState();
}

// The pointer is cleared before UpdateState, which then finds no data set and takes the links to
// dsInactive instead of asking a dying object for its state.
void TDataSource::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  rtl::TComponent::Notification(component, operation);
  if (operation == rtl::opRemove && component == FDataSet) {
    FDataSet->RemoveDataSource(this);
    FDataSet = nullptr;
    UpdateState();
  }
}

// A disabled source reports dsInactive even over an open data set, which turns its links inactive;
// enabling it again picks up the data set's current state.
void TDataSource::SetEnabled(bool v) {
  FEnabled = v;
  UpdateState();
}

// The test on FState also covers a disabled source: its state is dsInactive, so it does not start
// an edit.
void TDataSource::Edit() {
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* ds) const { return ds && FDataSet == ds; }

// A link registered twice would be told of each event twice, so duplicates are ignored.
void TDataSource::AddDataLink(TDataLink* link) {
  if (std::find(FDataLinks.begin(), FDataLinks.end(), link) == FDataLinks.end()) FDataLinks.push_back(link);
}

void TDataSource::RemoveDataLink(TDataLink* link) { std::erase(FDataLinks, link); }

void TDataSource::UpdateState() {
  SetState(FEnabled && FDataSet ? FDataSet->GetState() : dsInactive);
}

// FState is stored before anyone is told, because the links read it back through GetState. Going
// from dsInactive to dsBrowse fires OnStateChange and then OnDataChange, as data has just become
// visible; dsBrowse to dsEdit fires OnStateChange alone.
void TDataSource::SetState(TDataSetState s) {
  if (FState == s) return;
  TDataSetState prior = FState;
  FState = s;
  NotifyDataLinks(deUpdateState, 0);
  if (!IsDestroying()) {
    if (OnStateChange) OnStateChange(this);
    if (prior == dsInactive && OnDataChange) OnDataChange(this, nullptr);
  }
}

// The second lookup skips a link that has left since the copy was made, whose pointer may no
// longer be valid. A link added during the loop misses this event.
void TDataSource::NotifyDataLinks(TDataEvent event, std::intptr_t info) {
  // A link may unhook itself (or another) while being told.
  std::vector<TDataLink*> links = FDataLinks;
  for (TDataLink* l : links)
    if (std::find(FDataLinks.begin(), FDataLinks.end(), l) != FDataLinks.end()) l->DataEvent(event, info);
}

// State changes are worked out afresh from the data set, and deDisabledStateChange passes in any
// state; other events are dropped while the source is inactive. Links hear an event before the
// source's own handler does, so for deUpdateRecord OnUpdateData runs after the links have written
// their pending edits.
void TDataSource::DataEvent(TDataEvent event, std::intptr_t info) {
  if (event == deUpdateState) {
    UpdateState();
    return;
  }
  if (event == deDisabledStateChange) {
    NotifyDataLinks(event, info);
    return;
  }
  if (FState == dsInactive) return;
  NotifyDataLinks(event, info);
  switch (event) {
    case deFieldChange:
      if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// TDataLink
// ---------------------------------------------------------------------------

TDataLink::TDataLink() = default;

// This does not go through SetDataSource: the derived part is already gone, so change callbacks
// could no longer reach its overrides.
TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = nullptr;
}

void TDataLink::SetDataSource(TDataSource* ds) {
  if (ds == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = ds;
  if (ds) ds->AddDataLink(this);
  UpdateState();
}

TDataSet* TDataLink::GetDataSet() const { return FDataSource ? FDataSource->GetDataSet() : nullptr; }

void TDataLink::SetReadOnly(bool v) {
  if (FReadOnly == v) return;
  FReadOnly = v;
  UpdateState();
}

// The result is 1 for an active link on a data set that is not empty, however many records that
// holds, and 0 otherwise.
int TDataLink::GetRecordCount() const {
  TDataSet* ds = GetDataSet();
  if (!FActive || !ds || ds->IsEmpty()) return 0;
  return 1;
}

// Active is set before editing on purpose: ActiveChanged lets TFieldDataLink find its field, which
// its EditingChanged then needs to decide whether the field can be modified.
void TDataLink::UpdateState() {
  SetActive(FDataSource && FDataSource->GetState() != dsInactive);
  SetEditing(FDataSource && IsEditMode(FDataSource->GetState()) && !FReadOnly);
}

void TDataLink::SetActive(bool v) {
  if (FActive == v) return;
  FActive = v;
  ActiveChanged();
}

// The flag changes before the callback because TFieldDataLink::EditingChanged reads it through
// GetEditing.
void TDataLink::SetEditing(bool v) {
  if (FEditing == v) return;
  FEditing = v;
  EditingChanged();
}

// The result is the editing state after the attempt, so a request that did not lead to an edit
// state returns false.
bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return FEditing;
}

// While FUpdating is set, DataEvent ignores field and record changes, so a control writing its
// value is not reloaded by the change it causes. The flag is also reset on an exception; otherwise
// the link would stay deaf to later changes.
void TDataLink::UpdateRecord() {
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::DataEvent(TDataEvent event, std::intptr_t info) {
  if (event == deUpdateState) {
    UpdateState();
    return;
  }
  if (!FActive) return;
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      // For these events info carries a TField pointer; null stands for the whole record.
      if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange:
      DataSetChanged();
      break;
    case deDataSetScroll:
      DataSetScrolled(static_cast<int>(info));
      break;
    case deLayoutChange:
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      // Here info is the address of a TField pointer, not the pointer itself, so a link can null
      // the caller's variable to mark the request as served.
      FocusControl(*reinterpret_cast<TField**>(info));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// TFieldDataLink
// ---------------------------------------------------------------------------

TFieldDataLink::TFieldDataLink() = default;

void TFieldDataLink::SetFieldName(const std::string& name) {
  if (FFieldName == name) return;
  FFieldName = name;
  UpdateField();
}

bool TFieldDataLink::GetCanModify() const { return !GetReadOnly() && FField && FField->GetCanModify(); }

bool TFieldDataLink::GetControlsEnabled() const {
  TDataSet* ds = GetDataSet();
  return ds && !ds->ControlsDisabled();
}

// The base result is ignored because it speaks for the data set; FFieldEditing also takes into
// account whether this field can be modified.
bool TFieldDataLink::Edit() {
  if (GetCanModify()) TDataLink::Edit();
  return FFieldEditing;
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

// The name may be set while the link is inactive; the field is then looked up on activation.
// Deactivation or an empty name drops the cached field, and a layout change looks it up again.
void TFieldDataLink::UpdateField() {
  TField* f = nullptr;
  if (GetActive() && !FFieldName.empty()) {
    if (TDataSet* ds = GetDataSet()) f = ds->FindField(FFieldName);
  }
  SetField(f);
}

// The editing state depends on the field, so it is settled before RecordChanged makes the control
// load the new value.
void TFieldDataLink::SetField(TField* f) {
  if (FField == f) return;
  FField = f;
  EditingChanged();
  RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange(this);
}

// With the data set in dsEdit and a read-only field, GetEditing is true but the field link stays
// out of editing. A real change in either direction discards the modified mark.
void TFieldDataLink::EditingChanged() {
  bool editing = TDataLink::GetEditing() && GetCanModify();
  if (editing == FFieldEditing) return;
  FFieldEditing = editing;
  FModified = false;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::FocusControl(TField*& field) {
  if (field && field == FField && FControl) {
    // The control takes the focus through its own handler of OnDataChange;
    // here the request is only marked as served.
    field = nullptr;
  }
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

// FModified is cleared after the handler, so a control that marks itself modified while loading
// the value does not count as edited.
void TFieldDataLink::RecordChanged(TField* field) {
  if (!field || field == FField) {
    if (OnDataChange) OnDataChange(this);
    FModified = false;
  }
}

// Only a modified control writes back. If the handler throws, FModified stays set and the edit is
// still pending for the next attempt.
void TFieldDataLink::UpdateData() {
  if (FModified) {
    if (FField && OnUpdateData) OnUpdateData(this);
    FModified = false;
  }
}

}  // namespace db

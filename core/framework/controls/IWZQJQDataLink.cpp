/*
 * Binds controls to data set fields and builds the filters for lookup lists. Data set events reach
 * the overridden handlers, which refresh the cached field pointer and editing flag and then notify
 * the owner through IIWZQDBContainer; an owner without that interface is simply not told. The
 * field is found again by name when the data set's activity, layout or enabled state changes. The
 * lookup link adds a second source, whose filter text is made from a pattern and the typed term.
 */
#include "core/framework/controls/IWZQJQDataLink.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQCommonProps.h"
#include "platform/rtl/SysUtils.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQDataLink, "IWZQJQDataLink") {
  // Controls create their link through the class they name (GetDataLinkClass).
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
  c.Prop("DataSource", &TIWZQDataLink::GetDataSource, &TIWZQDataLink::SetDataSource);
}

RTL_DEFINE_CLASS(TIWZQFieldDataLink, "IWZQJQDataLink") {
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
  c.Prop("FieldName", &TIWZQFieldDataLink::GetFieldName, &TIWZQFieldDataLink::SetFieldName).Default(std::string());
  c.Prop("StateChangeOperation", &TIWZQFieldDataLink::GetStateChangeOperation,
         &TIWZQFieldDataLink::SetStateChangeOperation)
      .Default(scoEnable);
  c.Prop("StateEditCss", &TIWZQFieldDataLink::GetStateEditCss, &TIWZQFieldDataLink::SetStateEditCss)
      .Stored([](TIWZQFieldDataLink* l) { return l->GetStateEditCss() != TIWZQFieldDataLink::DefaultStateEditCss; });
  c.Prop("OnUpdateControl", &TIWZQFieldDataLink::GetOnUpdateControl, &TIWZQFieldDataLink::SetOnUpdateControl);
  c.Prop("OnUpdateField", &TIWZQFieldDataLink::GetOnUpdateField, &TIWZQFieldDataLink::SetOnUpdateField);
}

RTL_DEFINE_CLASS(TIWZQLookupFieldDataLink, "IWZQJQDataLink") {
  c.Constructor<rtl::TObject, rtl::TPersistent*>();
  c.Prop("ListDataSource", &TIWZQLookupFieldDataLink::GetListDataSource,
         &TIWZQLookupFieldDataLink::SetListDataSource);
  c.Prop("ListFieldNames", &TIWZQLookupFieldDataLink::GetListFieldNames,
         &TIWZQLookupFieldDataLink::SetListFieldNames)
      .Default(std::string());
  c.Prop("ListSelectFieldName", &TIWZQLookupFieldDataLink::GetListSelectFieldName,
         &TIWZQLookupFieldDataLink::SetListSelectFieldName)
      .Default(std::string());
  c.Prop("ListFilterOperation", &TIWZQLookupFieldDataLink::GetListFilterOperation,
         &TIWZQLookupFieldDataLink::SetListFilterOperation)
      .Default(lfoContains);
  // The setter ignores a value unless the operation is already lfoCustom, so ListFilterOperation
  // has to be set before this property. For the other operations the pattern follows from the
  // operation and needs no storing.
  c.Prop("ListFilterFormat", &TIWZQLookupFieldDataLink::GetListFilterFormat,
         &TIWZQLookupFieldDataLink::SetListFilterFormat)
      .Stored([](TIWZQLookupFieldDataLink* l) { return l->GetListFilterOperation() == lfoCustom; });
  c.Prop("OnFilterDataSet", &TIWZQLookupFieldDataLink::GetOnFilterDataSet,
         &TIWZQLookupFieldDataLink::SetOnFilterDataSet);
}

// ---------------------------------------------------------------------------
// TIWZQDataLink
// ---------------------------------------------------------------------------

TIWZQDataLink::TIWZQDataLink(rtl::TPersistent* AOwner) : FOwner(AOwner) {}

// Dropping a set source still calls into the owner, including DataLinkActiveChange unless it is
// loading, so FOwner must be null or still valid here.
TIWZQDataLink::~TIWZQDataLink() {
  // Removes the control's free notification from the source.
  SetDataSource(nullptr);
}

// A cross-cast from the owner's persistent side to its data-aware side; it gives null for a null
// owner too, which the callers test for.
IIWZQDBContainer* TIWZQDataLink::GetDBContainer() const { return dynamic_cast<IIWZQDBContainer*>(FOwner); }

rtl::TComponent* TIWZQDataLink::ImplComponent() const {
  if (IIWZQDBContainer* c = GetDBContainer()) return c->GetImplComponent();
  return nullptr;
}

bool TIWZQDataLink::ImplLoading() const {
  rtl::TComponent* c = ImplComponent();
  return c && c->IsLoading();
}

bool TIWZQDataLink::ImplDesigning() const {
  rtl::TComponent* c = ImplComponent();
  return c && c->IsDesigning();
}

bool TIWZQDataLink::IsProviderWalking() const {
  db::TDataSet* ds = GetDataSet();
  return ds && !ds->IsDesigning() && ds->GetDesignInfo() == -1;
}

// The old source's free notification goes before the base link switches, the new one's is added
// after. That notification is how the control learns a source is going away, so that it can call
// CheckRemove before the pointer dangles.
void TIWZQDataLink::SetDataSource(db::TDataSource* AValue) {
  db::TDataSource* old = GetDataSource();
  if (AValue == old) return;
  rtl::TComponent* impl = ImplComponent();
  if (impl && old) impl->RemoveFreeNotification(old);
  db::TDataLink::SetDataSource(AValue);
  if (impl && AValue) impl->FreeNotification(AValue);
  if (IIWZQDBContainer* c = GetDBContainer(); c && !ImplLoading()) c->DataLinkActiveChange();
}

// Here the owning control decides what counts as design mode, whereas IsProviderWalking asks the
// data set. With DesignInfo -1 the result is false at run time but true in a designed control,
// provided the data set's controls are not disabled.
bool TIWZQDataLink::GetControlsEnabled() const {
  db::TDataSource* src = GetDataSource();
  db::TDataSet* ds = src ? src->GetDataSet() : nullptr;
  if (!ds || ds->ControlsDisabled()) return false;
  return ImplDesigning() || ds->GetDesignInfo() != -1;
}

void TIWZQDataLink::Assign(rtl::TPersistent* Source) {
  if (auto* other = dynamic_cast<TIWZQDataLink*>(Source)) {
    ZQCopyPublishedProps(other, this, {}, true);
    return;
  }
  db::TDataLink::Assign(Source);
}

void TIWZQDataLink::CheckRemove(rtl::TComponent* AComponent) {
  if (AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

// ---------------------------------------------------------------------------
// TIWZQFieldDataLink
// ---------------------------------------------------------------------------

TIWZQFieldDataLink::TIWZQFieldDataLink(rtl::TPersistent* AOwner) : TIWZQDataLink(AOwner) {}

void TIWZQFieldDataLink::SetFieldName(const std::string& AValue) {
  if (AValue == FFieldName) return;
  FFieldName = AValue;
  UpdateField();
}

// The editing flag is brought up to date before the control is told to show the data. Passing null
// to RecordChanged means the whole record, so its field test lets the call through.
void TIWZQFieldDataLink::SetField(db::TField* AValue) {
  if (AValue == FField) return;
  FField = AValue;
  EditingChanged();
  RecordChanged(nullptr);
}

void TIWZQFieldDataLink::UpdateField() {
  if (GetActive() && !FFieldName.empty()) {
    // Clearing the pointer first makes SetField treat a found field as new even when it is the
    // same object, so the control is refreshed after a reopen or layout change.
    FField = nullptr;
    SetField(GetDataSet()->FindField(FFieldName));
  } else {
    SetField(nullptr);
  }
}

bool TIWZQFieldDataLink::GetCanModify() const { return !GetReadOnly() && FField && FField->GetCanModify(); }

void TIWZQFieldDataLink::Update() {
  if (!FField) return;
  db::TDataSet* ds = FField->GetDataSet();
  if (ds && ds->GetActive() && db::IsEditMode(ds->GetState())) UpdateRecord();
}

void TIWZQFieldDataLink::SetFieldText(const std::string& AText) {
  if (!FField) return;
  std::string text = AText;
  // A number typed only as far as its separator is completed: "12," becomes "12,0".
  if (FField->GetDataType() == db::ftFMTBcd && !text.empty() && (text.back() == ',' || text.back() == '.'))
    text += '0';
  FField->SetEditText(text);
}

void TIWZQFieldDataLink::ActiveChanged() {
  TIWZQDataLink::ActiveChanged();
  // While the control loads, the field is not looked up and the control is not notified. Otherwise
  // the field is resolved first, so the control already sees the new one in DataLinkActiveChange.
  if (ImplLoading()) return;
  UpdateField();
  if (IIWZQDBContainer* c = GetDBContainer()) c->DataLinkActiveChange();
}

void TIWZQFieldDataLink::DataEvent(db::TDataEvent Event, std::intptr_t Info) {
  // Returning before the base call keeps the event from being dispatched to the handlers below, so
  // a provider's scrolling does not refresh the control for each record.
  if (IsProviderWalking()) return;
  TIWZQDataLink::DataEvent(Event, Info);
  if (Event == db::deDisabledStateChange) {
    // Zero drops the pointer directly instead of through SetField, so the control gets no
    // notification; a nonzero value looks the field up again.
    if (Info != 0) UpdateField();
    else FField = nullptr;
  }
}

void TIWZQFieldDataLink::EditingChanged() {
  // The qualified call is needed: this class's own GetEditing only returns the cached FEditing,
  // which is being recomputed here. The control hears of it only when the combined result flips.
  bool editing = db::TDataLink::GetEditing() && GetCanModify();
  if (editing == FEditing) return;
  FEditing = editing;
  if (IIWZQDBContainer* c = GetDBContainer()) c->DataLinkEditingChange();
}

void TIWZQFieldDataLink::FocusControl(db::TField*& Field) {
  if (Field && Field == FField) {
    // Nulling the caller's reference marks the focus request as taken by this link.
    Field = nullptr;
    if (IIWZQDBContainer* c = GetDBContainer()) c->SetFocus();
  }
}

void TIWZQFieldDataLink::LayoutChanged() { UpdateField(); }

void TIWZQFieldDataLink::RecordChanged(db::TField* Field) {
  // A null Field stands for the whole record; a change to some other field is ignored.
  if (Field && Field != FField) return;
  if (IIWZQDBContainer* c = GetDBContainer()) c->DataLinkDataChange();
}

void TIWZQFieldDataLink::UpdateData() {
  if (!FField || !FField->GetCanModify()) return;
  if (IIWZQDBContainer* c = GetDBContainer()) c->DataLinkUpdateData();
}

// ---------------------------------------------------------------------------
// TIWZQLookupFieldDataLink
// ---------------------------------------------------------------------------

TIWZQLookupFieldDataLink::TIWZQLookupFieldDataLink(rtl::TPersistent* AOwner) : TIWZQFieldDataLink(AOwner) {
  // The member starts as lfoCustom so that this call counts as a change and fills in the pattern.
  // Starting it as lfoContains would hit the setter's early return and leave the pattern empty.
  SetListFilterOperation(lfoContains);
}

TIWZQLookupFieldDataLink::~TIWZQLookupFieldDataLink() {
  // ListValuesChanged is virtual, but during destruction it resolves to this class's empty
  // version, so a subclass does not reload its list here.
  SetListDataSource(nullptr);
  FListFieldNamesList.reset();
}

db::TDataSet* TIWZQLookupFieldDataLink::GetListDataSet() const {
  return FListDataSource ? FListDataSource->GetDataSet() : nullptr;
}

// Only a pointer and a free notification are kept for the list source, so CheckRemove has to clear
// it when the source goes away. Unlike the main source, a change is announced even while the
// control is loading.
void TIWZQLookupFieldDataLink::SetListDataSource(db::TDataSource* AValue) {
  if (AValue == FListDataSource) return;
  rtl::TComponent* impl = ImplComponent();
  if (impl && FListDataSource) impl->RemoveFreeNotification(FListDataSource);
  FListDataSource = AValue;
  if (impl && FListDataSource) impl->FreeNotification(FListDataSource);
  ListValuesChanged();
}

std::string TIWZQLookupFieldDataLink::GetListFieldNames() const {
  if (!FListFieldNamesList) return {};
  std::string text;
  for (int i = 0; i < FListFieldNamesList->GetCount(); ++i) {
    if (i) text += ',';
    text += FListFieldNamesList->GetStrings(i);
  }
  return text;
}

void TIWZQLookupFieldDataLink::SetListFieldNames(const std::string& AValue) {
  if (AValue == GetListFieldNames()) return;
  if (AValue.empty()) {
    FListFieldNamesList.reset();
  } else {
    if (!FListFieldNamesList) FListFieldNamesList = std::make_unique<rtl::TStringList>();
    FListFieldNamesList->Clear();
    std::size_t start = 0;
    // Splits at each comma without trimming and keeps empty pieces: "ID, Name" gives "ID" and "
    // Name", and "A,,B" gives three entries. Joining them again returns the same text, which the
    // equality test above relies on.
    for (;;) {
      std::size_t comma = AValue.find(',', start);
      FListFieldNamesList->Add(AValue.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  ListValuesChanged();
}

void TIWZQLookupFieldDataLink::SetListSelectFieldName(const std::string& AValue) {
  if (AValue == FListSelectFieldName) return;
  FListSelectFieldName = AValue;
  ListValuesChanged();
}

void TIWZQLookupFieldDataLink::SetListFilterOperation(TIWZQLookupDataLinkFilterOperation AValue) {
  if (AValue == FListFilterOperation) return;
  FListFilterOperation = AValue;
  switch (AValue) {
    case lfoContains: FListFilterFormat = "[<FieldName>] like '%<Term>%'"; break;
    case lfoBeginsWith: FListFilterFormat = "[<FieldName>] like '<Term>%'"; break;
    case lfoGrEqualThan: FListFilterFormat = "[<FieldName>] >= <Term>"; break;
    // The previous pattern stays as a starting point: going from lfoContains to lfoCustom keeps
    // the '%<Term>%' form until a new format is set.
    case lfoCustom: break;
    case lfoNone: FListFilterFormat.clear(); break;
  }
}

void TIWZQLookupFieldDataLink::SetListFilterFormat(const std::string& AValue) {
  if (FListFilterOperation != lfoCustom || AValue == FListFilterFormat) return;
  FListFilterFormat = AValue;
}

// Both sources are checked, since the same component may serve as data source and list source.
void TIWZQLookupFieldDataLink::CheckRemove(rtl::TComponent* AComponent) {
  TIWZQFieldDataLink::CheckRemove(AComponent);
  if (AComponent && AComponent == FListDataSource) SetListDataSource(nullptr);
}

std::string TIWZQLookupFieldDataLink::GetListFilter(const std::string& ATerm) const {
  // Only the first list field is filtered: with "Name,City" the term is matched against Name.
  std::string field =
      FListFieldNamesList && FListFieldNamesList->GetCount() > 0 ? FListFieldNamesList->GetStrings(0) : "";
  return ZQLookupFilterText(FListFilterOperation, FListFilterFormat, field, ATerm);
}

void TIWZQLookupFieldDataLink::FilterListDataSet(const std::string& ATerm) {
  db::TDataSet* ds = GetListDataSet();
  if (!ds) return;
  // An assigned handler takes over completely and also receives empty terms, so clearing the
  // filter is then its job.
  if (FOnFilterDataSet) {
    FOnFilterDataSet(this, ds, ATerm);
    return;
  }
  // An empty term skips GetListFilter, which would raise for lfoGrEqualThan because "" is no
  // number. Building the text before touching the data set also means a rejected term leaves the
  // current filter in place.
  std::string filter = ATerm.empty() ? std::string() : GetListFilter(ATerm);
  ds->SetFiltered(false);
  ds->SetFilter(filter);
  ds->SetFiltered(!filter.empty());
}

// ---------------------------------------------------------------------------
// Filter text
// ---------------------------------------------------------------------------

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that itself contains the
  // placeholder cannot loop forever.
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + with.size()))
    text.replace(p, what.size(), with);
}

// A plain decimal number: optional sign, digits with an optional "."
// fraction, an optional exponent.
bool IsPlainNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
  // "-" fail.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
    // An exponent mark needs at least one digit after it: "1e5" passes, "1e" and "1e+" do not.
    if (exp == 0) return false;
  }
  // The whole text must be used up, so "12abc" and "1 2" are rejected.
  return i == s.size();
}

}  // namespace

std::string ZQLookupFilterText(TIWZQLookupDataLinkFilterOperation AOperation, const std::string& AFormat,
                               const std::string& AFieldName, const std::string& ATerm) {
  if (AOperation == lfoNone || AFormat.empty()) return {};
  std::string term;
  bool escaped = false;
  if (AOperation == lfoGrEqualThan) {
    term = rtl::Trim(ATerm);
    // The lfoGrEqualThan pattern puts the term in without quotes, so nothing but a number may get
    // through. The message shows the term as typed, before trimming.
    if (!IsPlainNumber(term)) throw EIWZQJQuery(rtl::Format("\"%s\" is not a valid number", {ATerm}));
  } else {
    // With lfoCustom only quotes are doubled; wildcards in the term keep their meaning if the
    // custom pattern uses like.
    const bool like = AOperation == lfoContains || AOperation == lfoBeginsWith;
    for (char ch : ATerm) {
      if (ch == '\'') {
        term += "''";
      } else if (like && (ch == '%' || ch == '_' || ch == '\\')) {
        term += '\\';
        term += ch;
        escaped = true;
      } else {
        term += ch;
      }
    }
  }
  std::string text = AFormat;
  // The field name goes in first, so a typed "<FieldName>" stays literal text instead of being
  // replaced.
  ReplaceAll(text, "<FieldName>", AFieldName);
  ReplaceAll(text, "<Term>", term);
  // Added only when something was escaped. For lfoContains on Name, the term 50% gives [Name] like
  // '%50\%%' escape '\', while O'Brien gives [Name] like '%O''Brien%' with no suffix.
  if (escaped) text += " escape '\\'";
  return text;
}

}  // namespace zq

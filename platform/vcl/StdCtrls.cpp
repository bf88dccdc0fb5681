/*
 * Publishes the properties of the dialog controls under their names and implements the behaviour
 * behind them, with no drawing involved. Item and line lists are TControlStrings that call back
 * into the control owning them, so a selection stays within the items and a memo's text follows
 * its lines. User actions such as Choose, ClickItem and Toggle change the state first and call
 * Click after it, so handlers see the new state. Setters that depend on a list check against its
 * present content, so lists have to be filled before an index is set.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Forms.h"

namespace vcl {

namespace {
// The caption every control that shows one publishes.
template <class C>
void PublishCaption(rtl::TClassBuilder<C>& c) {
  c.Prop("Caption", [](C* t) { return t->GetCaption(); }, [](C* t, const std::string& v) { t->SetCaption(v); });
}
}  // namespace

RTL_DEFINE_CLASS(TControlStrings, "StdCtrls") {}
RTL_DEFINE_CLASS(TLabel, "StdCtrls") { PublishCaption(c); }
RTL_DEFINE_CLASS(TButton, "StdCtrls") {
  PublishCaption(c);
  // The defaults given here repeat the initial values of the members in the header (mrNone, false,
  // false); change both together.
  c.Prop("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult).Default(mrNone);
  c.Prop("Default", &TButton::GetDefault, &TButton::SetDefault).Default(false);
  c.Prop("Cancel", &TButton::GetCancel, &TButton::SetCancel).Default(false);
}
RTL_DEFINE_CLASS(TBitBtn, "Buttons") { c.Prop("Kind", &TBitBtn::GetKind, &TBitBtn::SetKind).Default(bkCustom); }
RTL_DEFINE_CLASS(TCheckBox, "StdCtrls") {
  PublishCaption(c);
  c.Prop("AllowGrayed", &TCheckBox::GetAllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  // Checked and State share FState: a grayed box reads as not checked, and setting Checked to
  // false turns grayed into unchecked.
  c.Prop("Checked", &TCheckBox::GetChecked, &TCheckBox::SetChecked).Default(false);
  c.Prop("State", &TCheckBox::GetState, &TCheckBox::SetState).Default(cbUnchecked);
}
RTL_DEFINE_CLASS(TCustomListControl, "StdCtrls") {
  c.Prop("Items", &TCustomListControl::GetItems, &TCustomListControl::SetItems);
  // Goes through the virtual SetItemIndex, so setting ItemIndex on a combo box also sets its text.
  c.Prop("ItemIndex", &TCustomListControl::GetItemIndex,
         [](TCustomListControl* t, int v) { t->SetItemIndex(v); })
      .Default(-1);
  c.Prop("ItemHeight", &TCustomListControl::GetItemHeight, &TCustomListControl::SetItemHeight).Default(13);
  c.Prop("Sorted", &TCustomListControl::GetSorted, &TCustomListControl::SetSorted).Default(false);
  c.Prop("OnDblClick", &TCustomListControl::GetOnDblClick, &TCustomListControl::SetOnDblClick);
}
RTL_DEFINE_CLASS(TListBox, "StdCtrls") {
  c.Prop("MultiSelect", &TListBox::GetMultiSelect, &TListBox::SetMultiSelect).Default(false);
}
RTL_DEFINE_CLASS(TComboBox, "StdCtrls") {
  c.Prop("Style", &TComboBox::GetStyle, &TComboBox::SetStyle).Default(csDropDown);
  c.Prop("Text", [](TComboBox* t) { return t->GetText(); }, [](TComboBox* t, const std::string& v) { t->SetText(v); });
  c.Prop("OnChange", &TComboBox::GetOnChange, &TComboBox::SetOnChange);
  c.Prop("OnSelect", &TComboBox::GetOnSelect, &TComboBox::SetOnSelect);
}
RTL_DEFINE_CLASS(TMemo, "StdCtrls") {
  c.Prop("Lines", &TMemo::GetLines, &TMemo::SetLines);
  // Not stored, because Lines already carries the same content.
  c.Prop("Text", [](TMemo* t) { return t->GetText(); }, [](TMemo* t, const std::string& v) { t->SetText(v); })
      .Stored([](TMemo*) { return false; });
  c.Prop("ReadOnly", &TMemo::GetReadOnly, &TMemo::SetReadOnly).Default(false);
  c.Prop("WordWrap", &TMemo::GetWordWrap, &TMemo::SetWordWrap).Default(true);
  c.Prop("WantTabs", &TMemo::GetWantTabs, &TMemo::SetWantTabs).Default(false);
  c.Prop("ScrollBars", &TMemo::GetScrollBars, &TMemo::SetScrollBars).Default(ssNone);
  c.Prop("OnChange", &TMemo::GetOnChange, &TMemo::SetOnChange);
  // The accessors are inherited from TDropTarget, so &TMemo::GetOnDragOver would be a pointer to a
  // member of TDropTarget; the lambdas take a TMemo.
  c.Prop("OnDragOver", [](TMemo* t) { return t->GetOnDragOver(); },
         [](TMemo* t, const TDragOverEvent& v) { t->SetOnDragOver(v); });
  c.Prop("OnDragDrop", [](TMemo* t) { return t->GetOnDragDrop(); },
         [](TMemo* t, const TDragDropEvent& v) { t->SetOnDragDrop(v); });
}
RTL_DEFINE_CLASS(TGroupBox, "StdCtrls") { PublishCaption(c); }
RTL_DEFINE_CLASS(TRadioGroup, "ExtCtrls") {
  c.Prop("Items", &TRadioGroup::GetItems, &TRadioGroup::SetItems);
  c.Prop("ItemIndex", &TRadioGroup::GetItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  c.Prop("Columns", &TRadioGroup::GetColumns, &TRadioGroup::SetColumns).Default(1);
}

// The control is told only while no update is open, so it does not react to a half-finished batch.
void TControlStrings::Changed() {
  inherited::Changed();
  if (FOnChanged && GetUpdateCount() == 0) FOnChanged();
}

// The search starts at the control itself, so a form answers itself; a control without a form
// above it gives null.
TForm* GetParentForm(const TControl* control) {
  for (const TControl* c = control; c; c = c->GetParent())
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
  return nullptr;
}

// `accept` starts false and goes to the handler by reference, so a handler that leaves it alone
// refuses.
bool TDropTarget::DragOver(rtl::TObject* sender, rtl::TObject* source, int x, int y, TDragState state) {
  bool accept = false;
  if (FOnDragOver) FOnDragOver(sender, source, x, y, state, accept);
  return accept;
}

void TDropTarget::DragDrop(rtl::TObject* sender, rtl::TObject* source, int x, int y) {
  if (FOnDragDrop) FOnDragDrop(sender, source, x, y);
}

// The cast goes sideways from TControl to TDropTarget, which are unrelated bases, and gives null
// for a control that takes no drops. The answer on entering is ignored; the one on moving decides.
// dsDragLeave is not sent.
bool DragTo(rtl::TObject* source, TControl* target, int x, int y) {
  auto* drop = dynamic_cast<TDropTarget*>(target);
  if (!source || !drop) return false;
  drop->DragOver(target, source, x, y, dsDragEnter);
  if (!drop->DragOver(target, source, x, y, dsDragMove)) return false;
  drop->DragDrop(target, source, x, y);
  return true;
}

// ---------------------------------------------------------------------------

TButton::TButton(rtl::TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButton::Click() {
  TForm* form = GetParentForm(this);
  inherited::Click();
  // Read after OnClick has run, so a handler can still change the result, or set mrNone to leave
  // the form's result alone.
  if (form && FModalResult != mrNone) form->SetModalResult(FModalResult);
}

void TBitBtn::SetKind(TBitBtnKind v) {
  FKind = v;
  struct KindData {
    const char* Caption;
    TModalResult Result;
  };
  // Indexed by the kind, so the rows must keep the order of TBitBtnKind. For example, bkNo gives
  // "&No" and mrNo, and makes the button the cancel button but not the default one.
  static constexpr KindData kinds[] = {
      {"", mrNone},       {"OK", mrOk},       {"Cancel", mrCancel}, {"&Help", mrNone},
      {"&Yes", mrYes},    {"&No", mrNo},      {"&Close", mrNone},   {"Abort", mrAbort},
      {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll}};
  // A custom button keeps whatever caption, result and keys it has.
  if (v == bkCustom) return;
  SetCaption(kinds[v].Caption);
  SetModalResult(kinds[v].Result);
  SetDefault(v == bkOK || v == bkYes);
  SetCancel(v == bkCancel || v == bkNo);
}

// ---------------------------------------------------------------------------

void TCheckBox::SetState(TCheckBoxState v) {
  if (v == FState) return;
  FState = v;
  Click();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it grayed is
// skipped. A box that is already grayed goes on to checked either way. Each step goes through
// SetState, which calls Click.
void TCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbGrayed: SetState(cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
  }
}

// ---------------------------------------------------------------------------

TCustomListControl::TCustomListControl(rtl::TComponent* owner)
    : TWinControl(owner), FItems([this] { ItemsChanged(); }) {
  SetTabStop(true);
}

// With three items 2 is kept, while 3 and -5 become -1. No event is fired.
void TCustomListControl::SetItemIndex(int v) { FItemIndex = v >= 0 && v < FItems.GetCount() ? v : -1; }

// With index 2, a list that shrinks to two items drops the selection (2 >= 2); one that still has
// three keeps the index.
void TCustomListControl::ItemsChanged() {
  if (FItemIndex >= FItems.GetCount()) FItemIndex = -1;
}

void TCustomListControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

// An index outside the items clears the selection and still calls Click.
void TListBox::ClickItem(int index) {
  SetItemIndex(index);
  Click();
}

void TComboBox::SetItemIndex(int v) {
  inherited::SetItemIndex(v);
  // Clearing the selection leaves the text as it was.
  if (GetItemIndex() >= 0) SetText(SelectedText());
}

// The index and text are set before any handler runs. The events fire even when the same item is
// chosen again.
void TComboBox::Choose(int index) {
  SetItemIndex(index);
  if (FOnChange) FOnChange(this);
  if (FOnSelect) FOnSelect(this);
  Click();
}

// ---------------------------------------------------------------------------

TMemo::TMemo(rtl::TComponent* owner) : TWinControl(owner), FLines([this] { LinesChanged(); }) { SetTabStop(true); }

// FSyncing keeps the two views from updating each other endlessly: filling FLines calls
// LinesChanged, which returns at once. OnChange fires whichever side started the change.
void TMemo::TextChanged() {
  if (!FSyncing) {
    FSyncing = true;
    FLines.SetText(GetText());
    FSyncing = false;
  }
  if (FOnChange) FOnChange(this);
}

void TMemo::LinesChanged() {
  if (FSyncing) return;
  FSyncing = true;
  std::string text = FLines.GetText();
  // The lines' text ends every line with a break; the memo's does not end the last.
  const std::string& br = FLines.GetLineBreak();
  // Only one break is cut: "a\nb\n" becomes "a\nb", and a blank last line survives. The size test
  // comes first because the unsigned subtraction would wrap on a shorter text.
  if (text.size() >= br.size() && text.compare(text.size() - br.size(), br.size(), br) == 0)
    text.erase(text.size() - br.size());
  SetText(text);
  FSyncing = false;
}

// ---------------------------------------------------------------------------

TRadioGroup::TRadioGroup(rtl::TComponent* owner) : TGroupBox(owner), FItems([this] {
  if (FItemIndex >= FItems.GetCount()) FItemIndex = -1;
}) {}

void TRadioGroup::SetItemIndex(int v) {
  // Brought into range before the comparison, so setting -5 while nothing is chosen is no change
  // and does not call Click.
  int n = v >= 0 && v < FItems.GetCount() ? v : -1;
  if (n == FItemIndex) return;
  FItemIndex = n;
  Click();
}

}  // namespace vcl

// The standard controls of dialogs: labels, buttons, check boxes, list and
// combo boxes, memos and group boxes. They keep state and fire events; there
// is no screen, so nothing is painted, and a host (the design host's scripted
// answers, a test) sets their published properties and fires their events by
// name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

namespace vcl {

class TForm;
class TPopupMenu;

/// A string list that tells its control of every change.
class TControlStrings : public rtl::TStringList {
  RTL_DECLARE_CLASS(TControlStrings, rtl::TStringList)

 public:
  TControlStrings() = default;
  explicit TControlStrings(std::function<void()> onChanged) : FOnChanged(std::move(onChanged)) {}

 protected:
  void Changed() override;

 private:
  std::function<void()> FOnChanged;
};

/// Creates a control owned by `owner`, named and placed in `parent`: how
/// dialogs build their widgets.
template <class T>
T* CreateChild(rtl::TComponent* owner, TWinControl* parent, const std::string& name) {
  T* c = rtl::Create<T>(owner);
  c->SetName(name);
  c->SetParent(parent);
  return c;
}

/// The form a control sits on (through its parents), or null.
TForm* GetParentForm(const TControl* control);

RTL_ENUM(TDragMode, dmManual, dmAutomatic)
RTL_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

/// Asked while something is dragged over a control: set `Accept` to take it.
using TDragOverEvent =
    rtl::TDelegate<void(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
/// Told when something is dropped onto a control that accepted it.
using TDragDropEvent = rtl::TDelegate<void(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y)>;

/// A control that things can be dropped on: it publishes OnDragOver and
/// OnDragDrop. There is no mouse; a host or test drags with DragTo.
class TDropTarget {
 public:
  virtual ~TDropTarget() = default;
  const TDragOverEvent& GetOnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(const TDragOverEvent& v) { FOnDragOver = v; }
  const TDragDropEvent& GetOnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(const TDragDropEvent& v) { FOnDragDrop = v; }
  /// Asks OnDragOver; without a handler nothing is accepted.
  virtual bool DragOver(rtl::TObject* sender, rtl::TObject* source, int x, int y, TDragState state);
  /// Calls OnDragDrop.
  virtual void DragDrop(rtl::TObject* sender, rtl::TObject* source, int x, int y);

 private:
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
};

/// Drags `source` onto `target` at the target's client point (x, y): a drop
/// target is asked while entering and moving, then dropped on when it
/// accepted; true when it was dropped.
bool DragTo(rtl::TObject* source, TControl* target, int x, int y);

/// A caption.
class TLabel : public TControl {
  RTL_DECLARE_CLASS(TLabel, TControl)

 public:
  using TControl::TControl;
};

/// A push button. A click runs OnClick, then hands the button's modal result
/// (when it has one) to its form, which closes a modal form.
class TButton : public TWinControl {
  RTL_DECLARE_CLASS(TButton, TWinControl)

 public:
  explicit TButton(rtl::TComponent* owner);
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  /// Pressed by Enter.
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool v) { FDefault = v; }
  /// Pressed by Escape.
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  void Click() override;

 private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
};

RTL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)

/// A button with a glyph; a kind other than bkCustom sets the caption, the
/// modal result and the default or cancel key of that kind.
class TBitBtn : public TButton {
  RTL_DECLARE_CLASS(TBitBtn, TButton)

 public:
  using TButton::TButton;
  TBitBtnKind GetKind() const { return FKind; }
  void SetKind(TBitBtnKind v);

 private:
  TBitBtnKind FKind = bkCustom;
};

RTL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

/// A check box; a change of its state fires OnClick.
class TCheckBox : public TWinControl {
  RTL_DECLARE_CLASS(TCheckBox, TWinControl)

 public:
  using TWinControl::TWinControl;
  bool GetChecked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState() const { return FState; }
  void SetState(TCheckBoxState v);
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  /// A user's click: unchecked, checked (grayed when allowed), unchecked.
  void Toggle();

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

/// What list boxes and combo boxes share: items with objects, a selected
/// index (-1: none) kept within the items, a double click.
class TCustomListControl : public TWinControl {
  RTL_DECLARE_CLASS(TCustomListControl, TWinControl)

 public:
  explicit TCustomListControl(rtl::TComponent* owner);
  rtl::TStrings* GetItems() { return &FItems; }
  void SetItems(rtl::TStrings* v) { FItems.Assign(v); }
  int GetItemIndex() const { return FItemIndex; }
  /// An index outside the items selects nothing (-1).
  virtual void SetItemIndex(int v);
  /// The selected item's text; the list's index error without a selection.
  std::string SelectedText() const { return FItems.Get(FItemIndex); }
  bool GetSorted() const { return FItems.GetSorted(); }
  void SetSorted(bool v) { FItems.SetSorted(v); }
  int GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(int v) { FItemHeight = v; }
  const rtl::TNotifyEvent& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(const rtl::TNotifyEvent& v) { FOnDblClick = v; }
  /// A user's double click: OnDblClick.
  virtual void DblClick();

 protected:
  /// The items changed: a selection past their end is dropped.
  virtual void ItemsChanged();

 private:
  TControlStrings FItems;
  int FItemIndex = -1;
  int FItemHeight = 13;
  rtl::TNotifyEvent FOnDblClick;
};

/// A list of lines; one or several (MultiSelect) may be selected.
class TListBox : public TCustomListControl {
  RTL_DECLARE_CLASS(TListBox, TCustomListControl)

 public:
  using TCustomListControl::TCustomListControl;
  bool GetMultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v) { FMultiSelect = v; }
  /// A user's click on an item: selects it and fires OnClick.
  void ClickItem(int index);

 private:
  bool FMultiSelect = false;
};

RTL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

/// An edit with a drop-down list; choosing an item sets the text.
class TComboBox : public TCustomListControl {
  RTL_DECLARE_CLASS(TComboBox, TCustomListControl)

 public:
  using TCustomListControl::TCustomListControl;
  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle v) { FStyle = v; }
  void SetItemIndex(int v) override;
  const rtl::TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const rtl::TNotifyEvent& v) { FOnChange = v; }
  const rtl::TNotifyEvent& GetOnSelect() const { return FOnSelect; }
  void SetOnSelect(const rtl::TNotifyEvent& v) { FOnSelect = v; }
  /// A user's choice of an item: selects it, fires OnChange, OnSelect and OnClick.
  void Choose(int index);

 private:
  TComboBoxStyle FStyle = csDropDown;
  rtl::TNotifyEvent FOnChange;
  rtl::TNotifyEvent FOnSelect;
};

RTL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

/// Lines of text; `Text` and `Lines` are two views of the same content.
class TMemo : public TWinControl, public TDropTarget {
  RTL_DECLARE_CLASS(TMemo, TWinControl)

 public:
  explicit TMemo(rtl::TComponent* owner);
  rtl::TStrings* GetLines() { return &FLines; }
  void SetLines(rtl::TStrings* v) { FLines.Assign(v); }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v) { FScrollBars = v; }
  const rtl::TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(const rtl::TNotifyEvent& v) { FOnChange = v; }

 protected:
  void TextChanged() override;

 private:
  void LinesChanged();
  TControlStrings FLines;
  bool FSyncing = false;
  bool FReadOnly = false;
  bool FWordWrap = true;
  bool FWantTabs = false;
  TScrollStyle FScrollBars = ssNone;
  rtl::TNotifyEvent FOnChange;
};

/// A framed caption around other controls.
class TGroupBox : public TCustomControl {
  RTL_DECLARE_CLASS(TGroupBox, TCustomControl)

 public:
  using TCustomControl::TCustomControl;
};

/// A group of radio buttons made from its items; a change of the chosen
/// index fires OnClick.
class TRadioGroup : public TGroupBox {
  RTL_DECLARE_CLASS(TRadioGroup, TGroupBox)

 public:
  explicit TRadioGroup(rtl::TComponent* owner);
  rtl::TStrings* GetItems() { return &FItems; }
  void SetItems(rtl::TStrings* v) { FItems.Assign(v); }
  int GetItemIndex() const { return FItemIndex; }
  /// An index outside the items chooses none (-1).
  void SetItemIndex(int v);
  int GetColumns() const { return FColumns; }
  /// 1 to 16.
  void SetColumns(int v) { FColumns = v < 1 ? 1 : v > 16 ? 16 : v; }

 private:
  TControlStrings FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

}  // namespace vcl

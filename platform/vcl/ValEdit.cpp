/*
 * Keeps a grid of keys and values as a string list of joined entries and translates between grid
 * rows and list indexes, which differ by one because row 0 is the title row. Cells are split from
 * their entry when read and joined again when written. Changes to the list come back through
 * StringsChanged, which keeps the current row valid.
 */
#include "platform/vcl/ValEdit.h"

#include "platform/classes/Lists.h"

namespace vcl {

RTL_DEFINE_CLASS(TValueListEditor, "ValEdit") {
  c.Prop("Strings", &TValueListEditor::GetStrings, &TValueListEditor::SetStrings);
  c.Prop("TitleCaptions", &TValueListEditor::GetTitleCaptions, &TValueListEditor::SetTitleCaptions);
  c.Prop("KeyOptions", &TValueListEditor::GetKeyOptions, &TValueListEditor::SetKeyOptions).Default(TKeyOptions{});
  c.Prop("DisplayOptions", &TValueListEditor::GetDisplayOptions, &TValueListEditor::SetDisplayOptions)
      .Default(TDisplayOptions{doColumnTitles, doAutoColResize, doKeyColFixed});
  c.Prop("Options", &TValueListEditor::GetOptions, &TValueListEditor::SetOptions);
  // Row and Col are the current cell, a passing state that is not stored.
  c.Prop("Row", &TValueListEditor::GetRow, &TValueListEditor::SetRow).Stored([](TValueListEditor*) { return false; });
  c.Prop("Col", &TValueListEditor::GetCol, &TValueListEditor::SetCol).Stored([](TValueListEditor*) { return false; });
  c.Prop("PopupMenu", &TValueListEditor::GetPopupMenu, &TValueListEditor::SetPopupMenu);
}

TValueListEditor::TValueListEditor(rtl::TComponent* owner)
    : TWinControl(owner), FStrings([this] { StringsChanged(); }) {
  SetTabStop(true);
  FTitleCaptions.Add("Key");
  FTitleCaptions.Add("Value");
}

void TValueListEditor::StringsChanged() {
  // If the last of three entries goes while row 3 is current, the row count is 3 and the row
  // becomes 2. An empty list leaves row 1, ready for the first entry.
  if (FRow >= GetRowCount()) FRow = GetRowCount() > 1 ? GetRowCount() - 1 : 1;
}

void TValueListEditor::SetRow(int v) {
  if (v >= 1 && v < GetRowCount()) FRow = v;
}

std::string TValueListEditor::GetCell(int col, int row) const {
  if (row < 0 || row >= GetRowCount()) rtl::RaiseListIndexError(row);
  if (row == 0) return col < FTitleCaptions.GetCount() ? FTitleCaptions.Get(col) : std::string();
  return col == 0 ? FStrings.GetNames(row - 1) : FStrings.GetValueFromIndex(row - 1);
}

void TValueListEditor::SetCell(int col, int row, const std::string& v) {
  if (row < 0 || row >= GetRowCount()) rtl::RaiseListIndexError(row);
  if (row == 0) {
    while (FTitleCaptions.GetCount() <= col) FTitleCaptions.Add("");
    FTitleCaptions.Put(col, v);
    return;
  }
  const char sep = FStrings.GetNameValueSeparator();
  // Both halves are read first because the entry is replaced whole: writing "2" to the value of
  // "a=1" puts back "a=2".
  std::string key = GetCell(0, row), value = GetCell(1, row);
  (col == 0 ? key : value) = v;
  FStrings.Put(row - 1, key + sep + value);
}

int TValueListEditor::InsertRow(const std::string& key, const std::string& value, bool append) {
  // Empty keys are exempt, so several unnamed rows may exist even with keyUnique.
  if (FKeyOptions.Contains(keyUnique) && !key.empty() && FStrings.IndexOfName(key) >= 0)
    throw rtl::EListError("Duplicate key \"" + key + "\"");
  const std::string entry = key + FStrings.GetNameValueSeparator() + value;
  // With three entries and row 2 current, inserting uses index 1 and answers row 2; appending uses
  // index 3 and answers row 4.
  int index = append || GetRowCount() <= 1 ? FStrings.GetCount() : FRow - 1;
  FStrings.Insert(index, entry);
  return index + 1;
}

void TValueListEditor::DeleteRow(int row) {
  // Row 0 is refused too, as titles are not entries.
  if (row < 1 || row >= GetRowCount()) rtl::RaiseListIndexError(row);
  FStrings.Delete(row - 1);
}

void TValueListEditor::SetPopupMenu(TPopupMenu* v) {
  // The menu is not owned, so the old one must stop notifying this control before the new one is
  // registered.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = v;
  if (v) v->FreeNotification(this);
}

void TValueListEditor::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  // Drops the pointer when the menu is removed, so it is not left dangling.
  if (operation == rtl::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

}  // namespace vcl

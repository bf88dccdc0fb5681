// A two-column grid of keys and values over a name=value string list, as
// state without painting.
#pragma once

#include <string>

#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl {

RTL_ENUM(TKeyOption, keyEdit, keyAdd, keyDelete, keyUnique)
using TKeyOptions = rtl::TSet<TKeyOption>;
RTL_ENUM(TDisplayOption, doColumnTitles, doAutoColResize, doKeyColFixed)
using TDisplayOptions = rtl::TSet<TDisplayOption>;
RTL_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
         goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor,
         goThumbTracking)
using TGridOptions = rtl::TSet<TGridOption>;

/// Row 0 holds the column titles; row r (from 1) is entry r - 1 of Strings.
/// Column 0 is the key, column 1 the value.
class TValueListEditor : public TWinControl {
  RTL_DECLARE_CLASS(TValueListEditor, TWinControl)

 public:
  explicit TValueListEditor(rtl::TComponent* owner);
  /// The entries, "key=value" each.
  rtl::TStrings* GetStrings() { return &FStrings; }
  void SetStrings(rtl::TStrings* v) { FStrings.Assign(v); }
  rtl::TStrings* GetTitleCaptions() { return &FTitleCaptions; }
  void SetTitleCaptions(rtl::TStrings* v) { FTitleCaptions.Assign(v); }
  TKeyOptions GetKeyOptions() const { return FKeyOptions; }
  void SetKeyOptions(TKeyOptions v) { FKeyOptions = v; }
  TDisplayOptions GetDisplayOptions() const { return FDisplayOptions; }
  void SetDisplayOptions(TDisplayOptions v) { FDisplayOptions = v; }
  TGridOptions GetOptions() const { return FOptions; }
  void SetOptions(TGridOptions v) { FOptions = v; }
  int GetColWidths(int col) const { return FColWidths[col ? 1 : 0]; }
  void SetColWidths(int col, int v) { FColWidths[col ? 1 : 0] = v; }

  /// The title row plus one row per entry.
  int GetRowCount() const { return FStrings.GetCount() + 1; }
  /// The current cell; a row outside the entries leaves the row as it was.
  int GetRow() const { return FRow; }
  void SetRow(int v);
  int GetCol() const { return FCol; }
  void SetCol(int v) { FCol = v ? 1 : 0; }
  /// Row 0: the title of the column; else the key or value of that entry.
  /// EListError for a row outside the grid.
  std::string GetCell(int col, int row) const;
  void SetCell(int col, int row, const std::string& v);
  std::string GetKey(int row) const { return GetCell(0, row); }
  /// The value of the first entry with that key, "" when none.
  std::string GetValue(const std::string& key) const { return FStrings.GetValues(key); }
  /// Adds an entry after the last (`append`) or before the current row;
  /// answers its row. With keyUnique a key already there raises EListError.
  int InsertRow(const std::string& key, const std::string& value, bool append);
  /// Removes the entry of a row; EListError for a row outside the entries.
  void DeleteRow(int row);

  TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* v);

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation operation) override;

 private:
  void StringsChanged();
  TControlStrings FStrings;
  rtl::TStringList FTitleCaptions;
  TKeyOptions FKeyOptions;
  TDisplayOptions FDisplayOptions{doColumnTitles, doAutoColResize, doKeyColFixed};
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing,
                        goAlwaysShowEditor, goThumbTracking};
  int FColWidths[2] = {150, 150};
  int FRow = 1;
  int FCol = 0;
  TPopupMenu* FPopupMenu = nullptr;
};

}  // namespace vcl

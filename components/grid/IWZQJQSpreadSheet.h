// The spreadsheet: a multi-sheet spreadsheet in the browser (our small
// jQuery.sheet, www/src/jqSpreadsheet/). The sheets' content lives in the
// browser; the server builds the first empty table, starts the sheet with
// its option literal and drives it afterwards with scripts (sheets, rows,
// columns, cells, styles, undo, the source view).
//
// Files on the server. `Import` reads a JSON or XML file and sends its text
// to the sheet; `Export` asks the sheet for its JSON or XML text and has it
// posted to the component's "ExportData" data URL. Both resolve a relative
// name below the server controller's data folder (DataDir, outside the web
// files folder; a name that would leave it is refused) and take an absolute
// one as it is. The page never learns the path: Export keeps the target on
// the server under a one-time id from the kernel's CSPRNG, and the page posts
// that id back ("fn"); the handler writes only a waiting id's file, once,
// through the session's disk and file quotas, and only for a post of the
// page's own session that carries its request token. MaxExportSize bounds
// the posted text. The names are the program's: a file below the data
// folder or at an absolute path is the program's to keep or remove (its
// bytes count for the session only while the session lives); a file kept for
// the visitor alone belongs in the session's folder (ZQGetUserCacheDir(),
// an absolute name), which goes with the session.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "core/framework/options/IWZQJQWidget.h"

namespace iw {
class THttpRequest;
class THttpReply;
}  // namespace iw

namespace zq {

class TIWZQJQCustomSpreadSheet;

RTL_ENUM(TIWZQJQSpreadSheetCellSelectModel, sscsmExcel, sscsmOO, sscsmGDrive)
RTL_ENUM(TIWZQJQSpreadSheetDataType, jqssdtJSON, jqssdtXML)
RTL_ENUM(TIWZQJQSpreadSheetCellType, jqssctDefault, jqssctPercent, jqssctNumber, jqssctDate, jqssctTime,
         jqssctCurrency)
RTL_ENUM(TIWZQJQSpreadSheetSourceType, jqssstHTML, jqssstCompactHTML, jqssstXML, jqssstJSON)
RTL_ENUM(TIWZQJQSpreadSheetOrientation, jqssoUp, jqssoDown)
RTL_ENUM(TIWZQJQSpreadSheetStyle, jqsssBold, jqsssItalic, jqsssUnderline, jqsssStrikeThrough, jqsssLeft,
         jqsssCenter, jqsssRight, jqsssUpperCase, jqsssCapitalize, jqsssLowerCase, jqsssTop, jqsssMiddle,
         jqsssBottom, jqsssFontSizeUp, jqsssFontSizeDown, jqsssWrap)

/// "excel", "oo", "gdrive" by ordinal.
const TZQStringArray& ZQSpreadSheetCellSelectModelNames();
/// "json" or "xml".
std::string ZQSpreadSheetDataTypeText(TIWZQJQSpreadSheetDataType AValue);
/// "null", "percent", "number", "date", "time", "currency".
std::string ZQSpreadSheetCellTypeText(TIWZQJQSpreadSheetCellType AValue);
/// The arguments of the sheet's cellStyleToggle for a style: the class to
/// set, then (for the exclusive ones) the classes to remove, as script
/// string literals. The three the sheet handles by word pass "up", "down"
/// and "styleWrap".
std::string ZQSpreadSheetStyleArgs(TIWZQJQSpreadSheetStyle AValue);

// ===========================================================================
// Option objects
// ===========================================================================

#define ZQ_SPREADSHEET_ROWCOL(X)                          \
  X(jqssrcRow, Row, Integer, Auto, "row", ZQDef(0))       \
  X(jqssrcCol, Col, Integer, Auto, "col", ZQDef(0))
ZQ_OPTION_ENUM(TIWZQJQSpreadSheetRowColMember, ZQ_SPREADSHEET_ROWCOL)

/// A cell position.
class TIWZQJQSpreadSheetRowCol : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetRowCol, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SPREADSHEET_ROWCOL)
};

#define ZQ_SPREADSHEET_MENU_ITEM(X)                                            \
  X(jqssmiItemCaption, ItemCaption, String, Auto, "itemCaption", ZQDef(""))   \
  X(jqssmiFn, Fn, Func(TIWZQJSonFunc), Auto, "fn", ZQDef())
ZQ_OPTION_ENUM(TIWZQJQSpreadSheetContextMenuItemMember, ZQ_SPREADSHEET_MENU_ITEM)

/// One context-menu entry, written as { <caption> : <function> }: the
/// handler of Fn, or the jQuery no-op when Fn has no script; nothing without
/// a caption.
class TIWZQJQSpreadSheetContextMenuItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetContextMenuItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SPREADSHEET_MENU_ITEM)
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
};

#define ZQ_SPREADSHEET_FUNC_ITEM(X)                                    \
  X(jqssfiFnName, FnName, String, Auto, "fnName", ZQDef(""))          \
  X(jqssfiFn, Fn, Func(TIWZQJSonFunc), Auto, "fn", ZQDef().Args("arg1,arg2"))
ZQ_OPTION_ENUM(TIWZQJQSpreadSheetFuncItemMember, ZQ_SPREADSHEET_FUNC_ITEM)

/// One formula function, written as { <name> : <the function with its
/// declaration> }; nothing without a name or a script.
class TIWZQJQSpreadSheetFuncItem : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetFuncItem, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SPREADSHEET_FUNC_ITEM)
  ISuperObject GetJSon() override;
  ISuperObject GetJSonEx(bool, bool, TIWZQResponseMemberList*, bool) override { return GetJSon(); }
};

/// A context menu: an array of its entries.
class TIWZQJQSpreadSheetContextMenuList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetContextMenuList, TIWZQJSonList)

 public:
  TIWZQJQSpreadSheetContextMenuList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSpreadSheetContextMenuItem* Add() { return rtl::As<TIWZQJQSpreadSheetContextMenuItem>(TIWZQJSonList::Add()); }
  TIWZQJQSpreadSheetContextMenuItem* Insert(int AIndex) {
    return rtl::As<TIWZQJQSpreadSheetContextMenuItem>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQSpreadSheetContextMenuItem* Items(int AIndex) const {
    return rtl::As<TIWZQJQSpreadSheetContextMenuItem>(GetItem(AIndex));
  }
};

/// The formula functions: an array of their objects.
class TIWZQJQSpreadSheetFuncList : public TIWZQJSonList {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetFuncList, TIWZQJSonList)

 public:
  TIWZQJQSpreadSheetFuncList(rtl::TPersistent* AOwner, const std::string& APropName);
  TIWZQJQSpreadSheetFuncItem* Add() { return rtl::As<TIWZQJQSpreadSheetFuncItem>(TIWZQJSonList::Add()); }
  TIWZQJQSpreadSheetFuncItem* Insert(int AIndex) {
    return rtl::As<TIWZQJQSpreadSheetFuncItem>(TIWZQJSonList::Insert(AIndex));
  }
  TIWZQJQSpreadSheetFuncItem* Items(int AIndex) const { return rtl::As<TIWZQJQSpreadSheetFuncItem>(GetItem(AIndex)); }
};

#define ZQ_SPREADSHEET_OPTIONS(X)                                                                               \
  X(jqssoEditable, Editable, Boolean, Auto, "editable", ZQDef(true))                                            \
  X(jqssoEditableNames, EditableNames, Boolean, Auto, "editableNames", ZQDef(true))                             \
  X(jqssoBarMenus, BarMenus, Boolean, Auto, "barMenus", ZQDef(true))                                            \
  X(jqssoFreezableCells, FreezableCells, Boolean, Auto, "freezableCells", ZQDef(true))                          \
  X(jqssoAllowToggleState, AllowToggleState, Boolean, Auto, "allowToggleState", ZQDef(true))                    \
  X(jqssoMenuLeft, MenuLeft, JSon, Hidden, "menuLeft", ZQDef("null"))                                           \
  X(jqssoMenuRight, MenuRight, JSon, Hidden, "menuRight", ZQDef("null"))                                        \
  X(jqssoNewColumnWidth, NewColumnWidth, Integer, Auto, "newColumnWidth", ZQDef(120))                           \
  X(jqssoCalcOff, CalcOff, Boolean, Auto, "calcOff", ZQDef(false))                                              \
  X(jqssoLockFormulas, LockFormulas, Boolean, Auto, "lockFormulas", ZQDef(false))                               \
  X(jqssoColMargin, ColMargin, Integer, Auto, "colMargin", ZQDef(18))                                           \
  X(jqssoBoxModelCorrection, BoxModelCorrection, Integer, Auto, "boxModelCorrection", ZQDef(2))                 \
  X(jqssoTitle, Title, String, Auto, "title", ZQDef(""))                                                        \
  X(jqssoTitleFn, TitleFn, Func(TIWZQJSonFunc), Auto, "titleFn", ZQDef())                                       \
  X(jqssoCellSelectModel, CellSelectModel, Enum(TIWZQJQSpreadSheetCellSelectModel), Auto, "cellSelectModel",   \
    ZQDef(sscsmExcel).Names(ZQSpreadSheetCellSelectModelNames()))                                               \
  X(jqssoAutoAddCells, AutoAddCells, Boolean, Auto, "autoAddCells", ZQDef(true))                                \
  X(jqssoResizableCells, ResizableCells, Boolean, Auto, "resizableCells", ZQDef(true))                          \
  X(jqssoResizableSheet, ResizableSheet, Boolean, Auto, "resizableSheet", ZQDef(true))                          \
  X(jqssoAutoFiller, AutoFiller, Boolean, Auto, "autoFiller", ZQDef(true))                                      \
  X(jqssoMinSize, MinSize, Obj(TIWZQJQSpreadSheetRowCol), Auto, "minSize", ZQDef())                             \
  X(jqssoError, OnError, Func(TIWZQJSonFunc), Auto, "error", ZQDef().Args("e"))                                 \
  X(jqssoEndOfNumber, EndOfNumber, Boolean, Auto, "endOfNumber", ZQDef(false))                                  \
  X(jqssoFrozenAt, FrozenAt, Obj(TIWZQJQSpreadSheetRowCol), Auto, "frozenAt", ZQDef())                          \
  X(jqssoContextmenuTop, ContextmenuTop, ObjList(TIWZQJQSpreadSheetContextMenuList), Auto, "contextmenuTop",    \
    ZQDef())                                                                                                    \
  X(jqssoContextmenuLeft, ContextmenuLeft, ObjList(TIWZQJQSpreadSheetContextMenuList), Auto, "contextmenuLeft", \
    ZQDef())                                                                                                    \
  X(jqssoContextmenuCell, ContextmenuCell, ObjList(TIWZQJQSpreadSheetContextMenuList), Auto, "contextmenuCell", \
    ZQDef())                                                                                                    \
  X(jqssoFormulaFunctions, FormulaFunctions, ObjList(TIWZQJQSpreadSheetFuncList), Auto, "formulaFunctions",     \
    ZQDef())                                                                                                    \
  X(jqssoFormulaVariables, FormulaVariables, DynObjList, Auto, "formulaVariables", ZQDef())                     \
  X(jqssoSheetAddRow, OnSheetAddRow, Func(TIWZQJSonFunc), Auto, "sheetAddRow",                                  \
    ZQDef().Args("e, jS, i, isBefore, qty"))                                                                    \
  X(jqssoSheetAddColumn, OnSheetAddColumn, Func(TIWZQJSonFunc), Auto, "sheetAddColumn",                         \
    ZQDef().Args("e, jS, i, isBefore, qty"))                                                                    \
  X(jqssoSheetSwitch, OnSheetSwitch, Func(TIWZQJSonFunc), Auto, "sheetSwitch", ZQDef().Args("e, jS, i"))        \
  X(jqssoSheetRename, OnSheetRename, Func(TIWZQJSonFunc), Auto, "sheetRename", ZQDef().Args("e, jS, i"))        \
  X(jqssoSheetTabSortStart, OnSheetTabSortStart, Func(TIWZQJSonFunc), Auto, "sheetTabSortStart",                \
    ZQDef().Args("e, jS, E, ui"))                                                                               \
  X(jqssoSheetTabSortUpdate, OnSheetTabSortUpdate, Func(TIWZQJSonFunc), Auto, "sheetTabSortUpdate",             \
    ZQDef().Args("e, jS, E, ui"))                                                                               \
  X(jqssoSheetFormulaKeydown, OnSheetFormulaKeydown, Func(TIWZQJSonFunc), Auto, "sheetFormulaKeydown",          \
    ZQDef().Args("e"))                                                                                          \
  X(jqssoSheetCellEdit, OnSheetCellEdit, Func(TIWZQJSonFunc), Auto, "sheetCellEdit", ZQDef().Args("e, jS, cell")) \
  X(jqssoSheetCellEdited, OnSheetCellEdited, Func(TIWZQJSonFunc), Auto, "sheetCellEdited",                      \
    ZQDef().Args("e, jS, cell"))                                                                                \
  X(jqssoSheetCalculation, OnSheetCalculation, Func(TIWZQJSonFunc), Auto, "sheetCalculation",                   \
    ZQDef().Args("e, jS"))                                                                                      \
  X(jqssoSheetAdd, OnSheetAdd, Func(TIWZQJSonFunc), Auto, "sheetAdd", ZQDef().Args("e, jS, i"))                 \
  X(jqssoSheetDelete, OnSheetDelete, Func(TIWZQJSonFunc), Auto, "sheetDelete", ZQDef().Args("e, jS, i"))        \
  X(jqssoSheetDeleteRow, OnSheetDeleteRow, Func(TIWZQJSonFunc), Auto, "sheetDeleteRow", ZQDef().Args("e, jS, i")) \
  X(jqssoSheetDeleteColumn, OnSheetDeleteColumn, Func(TIWZQJSonFunc), Auto, "sheetDeleteColumn",                \
    ZQDef().Args("e, jS, i"))                                                                                   \
  X(jqssoSheetOpen, OnSheetOpen, Func(TIWZQJSonFunc), Auto, "sheetOpen", ZQDef().Args("e, jS, i"))              \
  X(jqssoSheetAllOpened, OnSheetAllOpened, Func(TIWZQJSonFunc), Auto, "sheetAllOpened", ZQDef().Args("e, jS"))  \
  X(jqssoSheetSave, OnSheetSave, Func(TIWZQJSonFunc), Auto, "sheetSave", ZQDef().Args("e, jS, tables"))         \
  X(jqssoSheetFullScreen, OnSheetFullScreen, Func(TIWZQJSonFunc), Auto, "sheetFullScreen",                      \
    ZQDef().Args("e, jS, isFullScreen"))
ZQ_OPTION_ENUM(TIWZQJQSpreadSheetOptionsMember, ZQ_SPREADSHEET_OPTIONS)

/// The sheet's option literal. "menuLeft" and "menuRight" have no property:
/// they stay at their default and are never written.
class TIWZQJQSpreadSheetOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SPREADSHEET_OPTIONS)
};

/// The size of the first table: 25 rows of 15 pixels, 10 columns of 120.
class TIWZQJQSpreadSheetDefaults : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheetDefaults, rtl::TPersistent)

 public:
  static constexpr int DefaultRows = 25, DefaultRowHeight = 15, DefaultCols = 10, DefaultColWidth = 120;
  explicit TIWZQJQSpreadSheetDefaults(TIWZQJQCustomSpreadSheet* AOwner) : FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQCustomSpreadSheet* GetJQSpreadSheet() const { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  /// Back to 25 rows, 10 columns, row height 15, column width 120.
  void ResetProps();

  int GetRows() const { return FRows; }
  void SetRows(int AValue) { Change(FRows, AValue); }
  int GetRowHeight() const { return FRowHeight; }
  void SetRowHeight(int AValue) { Change(FRowHeight, AValue); }
  int GetCols() const { return FCols; }
  void SetCols(int AValue) { Change(FCols, AValue); }
  int GetColWidth() const { return FColWidth; }
  void SetColWidth(int AValue) { Change(FColWidth, AValue); }

  /// "$.sheet.makeTable({"rows":R,"cols":C},W,H);"
  std::string jsCreateHTMLTable();

 private:
  /// Stores a changed value; the designer's view shows it at once.
  void Change(int& AField, int AValue);
  TIWZQJQCustomSpreadSheet* FOwner;
  int FRows = DefaultRows, FRowHeight = DefaultRowHeight, FCols = DefaultCols, FColWidth = DefaultColWidth;
};

// ===========================================================================
// The component
// ===========================================================================

/// The spreadsheet's behaviour; TIWZQJQSpreadSheet publishes it.
class TIWZQJQCustomSpreadSheet : public TIWZQJQContainer, public IIWZQJSContainerDsn, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQCustomSpreadSheet, TIWZQJQContainer)

 public:
  /// 500 x 400, class "ui-widget".
  explicit TIWZQJQCustomSpreadSheet(rtl::TComponent* AOwner);
  /// Withdraws the export URL, frees the option objects.
  ~TIWZQJQCustomSpreadSheet() override;

  TIWZQJQSpreadSheetOptions* GetJQSpreadSheetOptions() { return FOptions.Get(this, "JQSpreadSheetOptions"); }
  void SetJQSpreadSheetOptions(TIWZQJQSpreadSheetOptions* AValue) { GetJQSpreadSheetOptions()->Assign(AValue); }
  bool HasJQSpreadSheetOptions() const { return FOptions.Has(); }
  TIWZQJQSpreadSheetDefaults* GetJQSpreadSheetDefaults();
  void SetJQSpreadSheetDefaults(TIWZQJQSpreadSheetDefaults* AValue) { GetJQSpreadSheetDefaults()->Assign(AValue); }
  /// Most bytes of the text one export may post (default 16 MiB; 0: only the
  /// server's body limit).
  std::int64_t GetMaxExportSize() const { return FMaxExportSize; }
  void SetMaxExportSize(std::int64_t AValue) { FMaxExportSize = AValue; }
  static constexpr std::int64_t DefaultMaxExportSize = 16 * 1024 * 1024;
  /// Most exports waiting for their post at once; a new one beyond it drops
  /// the oldest.
  static constexpr std::size_t MaxPendingExports = 16;

  /// The sheet variable: the JQ name + "Obj".
  std::string GetJQSpreadSheetObjName() { return GetJQHTMLName() + "Obj"; }
  /// `AScript` run only once the sheet exists:
  /// "if ((<var>) && (typeof <var> != "null")) {" <script> "}".
  std::string ProtectJavaScriptCode(const std::string& AScript);

  // --- browser-side actions (js*: the script; the others queue it) ---------------------
  std::string jsNewSheet();
  void NewSheet() { Send(jsNewSheet()); }
  std::string jsAddSheet(int ANumCols, int ANumRows, int AColumnWidth, int ARowHeight);
  void AddSheet(int ANumCols = -1, int ANumRows = -1, int AColumnWidth = -1, int ARowHeight = -1) {
    Send(jsAddSheet(ANumCols, ANumRows, AColumnWidth, ARowHeight));
  }
  std::string jsDeleteSheet(int ASheetIndex);
  void DeleteSheet(int ASheetIndex = -1) { Send(jsDeleteSheet(ASheetIndex)); }
  std::string jsSwitchSheet(int ASheetIndex);
  void SwitchSheet(int ASheetIndex) { Send(jsSwitchSheet(ASheetIndex)); }
  /// `ARowIndex` is a script expression ("3", "null", "$.cellLast.row").
  std::string jsAddRow(const std::string& ARowIndex, bool ABefore);
  void AddRow(int ARowIndex, bool ABefore) { Send(jsAddRow(IndexOrNull(ARowIndex), ABefore)); }
  /// At the last cell the user selected.
  void AddRow(bool ABefore) { Send(jsAddRow(CellLast("row"), ABefore)); }
  std::string jsAddColumn(const std::string& AColIndex, bool ABefore);
  void AddColumn(int AColumnIndex, bool ABefore) { Send(jsAddColumn(IndexOrNull(AColumnIndex), ABefore)); }
  void AddColumn(bool ABefore) { Send(jsAddColumn(CellLast("col"), ABefore)); }
  std::string jsAddMultipleRows(int ARowIndex, int ACount, bool ABefore, bool ASkipFormulaReParse);
  void AddMultipleRows(int ACount, int ARowIndex, bool ABefore, bool ASkipFormulaReParse) {
    Send(jsAddMultipleRows(ARowIndex, ACount, ABefore, ASkipFormulaReParse));
  }
  std::string jsAddMultipleColumns(int AColumnIndex, int ACount, bool ABefore, bool ASkipFormulaReParse);
  void AddMultipleColumns(int ACount, int AColumnIndex, bool ABefore, bool ASkipFormulaReParse) {
    Send(jsAddMultipleColumns(AColumnIndex, ACount, ABefore, ASkipFormulaReParse));
  }
  std::string jsDeleteRow(int ARowIndex);
  void DeleteRow(int ARowIndex = -1) { Send(jsDeleteRow(ARowIndex)); }
  std::string jsDeleteColumn(int AColIndex);
  void DeleteColumn(int AColIndex = -1) { Send(jsDeleteColumn(AColIndex)); }
  std::string jsUndo() { return SheetCall("undo.manager.undo"); }
  void Undo() { Send(jsUndo()); }
  std::string jsRedo() { return SheetCall("undo.manager.redo"); }
  void Redo() { Send(jsRedo()); }
  std::string jsMerge() { return SheetCall("merge"); }
  void Merge() { Send(jsMerge()); }
  std::string jsUnmerge() { return SheetCall("unmerge"); }
  void Unmerge() { Send(jsUnmerge()); }
  std::string jsCellFind() { return SheetCall("cellFind"); }
  void CellFind() { Send(jsCellFind()); }
  std::string jsRowShowAll() { return SheetCall("toggleHide.rowShowAll"); }
  void RowShowAll() { Send(jsRowShowAll()); }
  std::string jsToggleHideRow() { return SheetCall("toggleHide.row"); }
  void ToggleHideRow() { Send(jsToggleHideRow()); }
  std::string jsColumnShowAll() { return SheetCall("toggleHide.columnShowAll"); }
  void ColumnShowAll() { Send(jsColumnShowAll()); }
  std::string jsToggleHideColumn() { return SheetCall("toggleHide.column"); }
  void ToggleHideColumn() { Send(jsToggleHideColumn()); }
  std::string jsReCalc() { return SheetCall("calc"); }
  void ReCalc() { Send(jsReCalc()); }
  std::string jsPromptChangeTitle() { return SheetCall("sheetTab"); }
  void PromptChangeTitle() { Send(jsPromptChangeTitle()); }
  std::string jsToggleEditReadOnly() { return SheetCall("toggleState"); }
  void ToggleEditReadOnly() { Send(jsToggleEditReadOnly()); }
  std::string jsToggleFullScreen() { return SheetCall("toggleFullScreen"); }
  void ToggleFullScreen() { Send(jsToggleFullScreen()); }
  /// "<var>.sheetSize();" (not guarded).
  std::string jsSheetSize();
  std::string jsShowSource(TIWZQJQSpreadSheetSourceType AType);
  void ShowSource(TIWZQJQSpreadSheetSourceType AType) { Send(jsShowSource(AType)); }
  /// The cell type of the selected cells; the position arguments are not
  /// used (the sheet toggles its selection).
  std::string jsToggleCellType(TIWZQJQSpreadSheetCellType ACellType, int ARowIndex = -1, int AColIndex = -1,
                               int ASheetIndex = -1);
  void ToggleCellType(TIWZQJQSpreadSheetCellType ACellType, int ARowIndex = -1, int AColIndex = -1,
                      int ASheetIndex = -1) {
    Send(jsToggleCellType(ACellType, ARowIndex, AColIndex, ASheetIndex));
  }
  /// A style of the cell at (row, column) of the current sheet, or of the
  /// selection when either is negative.
  std::string jsToggleCellStyle(TIWZQJQSpreadSheetStyle AStyle, int ARowIndex = -1, int AColIndex = -1,
                                int ASheetIndex = -1);
  void ToggleCellStyle(TIWZQJQSpreadSheetStyle AStyle, int ARowIndex = -1, int AColIndex = -1, int ASheetIndex = -1) {
    Send(jsToggleCellStyle(AStyle, ARowIndex, AColIndex, ASheetIndex));
  }
  /// A class of the developer's, removing `ARemoveCssClass` (empty: none);
  /// an empty class gives no script.
  std::string jsToggleCellStyle(const std::string& ACssClass, const std::string& ARemoveCssClass, int ARowIndex = -1,
                                int AColIndex = -1, int ASheetIndex = -1);
  void ToggleCellStyle(const std::string& ACssClass, const std::string& ARemoveCssClass, int ARowIndex = -1,
                       int AColIndex = -1, int ASheetIndex = -1) {
    Send(jsToggleCellStyle(ACssClass, ARemoveCssClass, ARowIndex, AColIndex, ASheetIndex));
  }
  /// Fills the selection up or down (from the cell at row, column of sheet 0
  /// when both are given). Not guarded.
  std::string jsFillCells(TIWZQJQSpreadSheetOrientation AOrientation, int ARowIndex = -1, int AColIndex = -1);
  void FillCells(TIWZQJQSpreadSheetOrientation AOrientation, int ARowIndex = -1, int AColIndex = -1) {
    Send(jsFillCells(AOrientation, ARowIndex, AColIndex));
  }
  /// The value as a script literal: an integer bare, any other text (Null:
  /// the empty text) as a string literal. A negative sheet is null.
  std::string jsSetCellValue(const rtl::Variant& AValue, int ARowIndex, int AColIndex, int ASheetIndex = -1);
  void SetCellValue(const rtl::Variant& AValue, int ARowIndex, int AColIndex, int ASheetIndex = -1) {
    Send(jsSetCellValue(AValue, ARowIndex, AColIndex, ASheetIndex));
  }
  /// `AHTML` is the developer's markup, shown as markup (a string literal).
  std::string jsSetCellHtml(const std::string& AHTML, int ARowIndex, int AColIndex, int ASheetIndex = -1);
  void SetCellHtml(const std::string& AHTML, int ARowIndex, int AColIndex, int ASheetIndex = -1) {
    Send(jsSetCellHtml(AHTML, ARowIndex, AColIndex, ASheetIndex));
  }
  std::string jsSetCellFormula(const std::string& AFormula, int ARowIndex, int AColIndex, int ASheetIndex = -1);
  void SetCellFormula(const std::string& AFormula, int ARowIndex, int AColIndex, int ASheetIndex = -1) {
    Send(jsSetCellFormula(AFormula, ARowIndex, AColIndex, ASheetIndex));
  }
  /// An expression (no ";"): the cell's value; a negative sheet is sheet 0.
  std::string jsGetCellValue(int ARowIndex, int AColIndex, int ASheetIndex = -1);
  /// "<var>.getTd(<var>.i,row,col);": the cell element on the current sheet.
  std::string jsGetTD(int ARowIndex, int AColIndex);

  // --- files on the server ------------------------------------------------------------
  /// Where a relative import or export name lies: the server controller's
  /// DataDir ("data/" in the working directory without a controller).
  static std::string DataFolder();
  /// The script that loads the file's JSON or XML text into the sheets.
  /// Raises rtl::Exception: "Invalid filename to import!", the missing file,
  /// an extension other than ".json" or ".xml" (compared with case).
  std::string jsImport(const std::string& AFileName);
  void Import(const std::string& AFileName) { Send(jsImport(AFileName)); }
  /// Asks the sheet to post its JSON or XML text for the file (its
  /// extension replaced by the type's); the page carries a one-time id, the
  /// path stays here. Raises rtl::Exception "Empty filename." and for a
  /// relative name that leaves the data folder; nothing is queued then.
  void Export(const std::string& AFileName, TIWZQJQSpreadSheetDataType ADataType = jqssdtJSON,
              bool ATrimEmptyCells = false);
  /// The export script for a waiting export's id.
  std::string jsExport(const std::string& AExportID, TIWZQJQSpreadSheetDataType ADataType, bool ATrimEmptyCells);
  /// The files waiting for their export post, by id (oldest first).
  struct TPendingExport {
    std::string ID, FileName;
  };
  const std::deque<TPendingExport>& GetPendingExports() const { return FPending; }

  // --- the data URL ---------------------------------------------------------------------
  /// The data-URL id: a new GUID from the CSPRNG on the first call.
  std::string GetMapID();
  /// The "ExportData" URL, registered on first use for the session of the
  /// thread (it changes state: a post needs the page's request token).
  std::string GetSpreadSheetExportUrl();
  /// "ExportData": writes the posted text ("ssdata") as CR LF lines into the
  /// waiting export's file ("fn" is its id; a new file counts against the
  /// session's file quota), creating its folder, then forgets the id;
  /// answers "{success:true}". Raises "Invalid filename!"
  /// (no id), EIWZQJQueryNotFound (an id nothing waits for), "No data to be
  /// saved!" (no text) and for a text over MaxExportSize; the id keeps
  /// waiting after those last two.
  void UrlHandler(const std::string& AAction, rtl::TStrings* AParams, iw::THttpRequest* ARequest,
                  iw::THttpReply* AReply);

  // --- rendering ------------------------------------------------------------------------
  bool RenderAsyncSize() override { return false; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) override;
  void GetScriptLinks(rtl::TStrings* AList) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  std::string GetRenderScript() override;
  /// The first render (`AChanged` null): the sheet object's variable, then,
  /// once the page is ready, the defaults' table put into the element and
  /// the plugin made on it. The sheet has no option setters.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  std::string GetDocumentationLink() override { return "https://github.com/Spreadsheets/jQuery.sheet"; }
  void ResetJSonProps() override;
  /// Names in the literal are quoted: a context-menu caption or a formula
  /// function's name is a name there, and may hold blanks.
  bool JSonNameQuote() override { return true; }

  /// The size object {"rows":R,"cols":C} of the first table and of AddSheet.
  static std::string SizeObjectText(int ARows, int ACols);

 protected:
  /// "<var>.getCell(row,col,sheet);" (a negative sheet is 0).
  std::string jsGetCell(int ARowIndex, int AColIndex, int ASheetIndex);

 private:
  /// Queues a script in the current response (nothing for an empty one).
  void Send(const std::string& AScript);
  /// "<var>.<method>(<args>);", guarded.
  std::string SheetCall(std::string_view AMethod, const std::string& AArgs = {});
  static std::string IndexOrNull(int AIndex) { return AIndex < 0 ? std::string("null") : std::to_string(AIndex); }
  static std::string CellLast(std::string_view AMember);
  /// The cell arguments "<args>,tds" with "var tds = ...;" in front when
  /// both indexes are given; the whole guarded.
  std::string StyleToggle(std::string_view AMethod, std::string AArgs, int ARowIndex, int AColIndex);
  std::string SetCellCall(std::string_view AMethod, const std::string& AValue, int ARowIndex, int AColIndex,
                          int ASheetIndex);
  /// A name resolved for a file on the server (see the top of this header).
  static std::string ResolveFileName(const std::string& AFileName);

  TZQOptionSlot<TIWZQJQSpreadSheetOptions> FOptions;
  std::unique_ptr<TIWZQJQSpreadSheetDefaults> FDefaults;
  std::string FMapID, FExportUrl;
  std::deque<TPendingExport> FPending;
  std::int64_t FMaxExportSize = DefaultMaxExportSize;
};

/// The published spreadsheet.
class TIWZQJQSpreadSheet : public TIWZQJQCustomSpreadSheet {
  RTL_DECLARE_CLASS(TIWZQJQSpreadSheet, TIWZQJQCustomSpreadSheet)

 public:
  using TIWZQJQCustomSpreadSheet::TIWZQJQCustomSpreadSheet;
};

}  // namespace zq

/*
 * Builds the JavaScript that creates and drives a jQuery spreadsheet in the browser, and handles
 * its file import and export on the server. Option objects turn published properties into the JSON
 * given to the widget at start-up, while a separate defaults object supplies the size of the first
 * table and of added sheets. The js methods return script text, and Send passes text on for the
 * browser to run. Import embeds a server file in the script. Export works in two steps: the target
 * path is queued under a fresh id, then the browser posts the data with that id and UrlHandler
 * writes the file.
 */
#include "components/grid/IWZQJQSpreadSheet.h"

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/common/IWZQJQStyleSheetLink.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWDiskQuota.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"

namespace zq {

// ===========================================================================
// Enumeration texts
// ===========================================================================

const TZQStringArray& ZQSpreadSheetCellSelectModelNames() {
  // The position of each name must match the ordinal of the enumeration value it stands for, so a
  // new value needs its text at the same place.
  static const TZQStringArray names = {"excel", "oo", "gdrive"};
  return names;
}

// Any value other than jqssdtXML gives "json". The text serves both as the type argument in the
// scripts and as the file extension in Export, so changing it changes the names of saved files
// too.
std::string ZQSpreadSheetDataTypeText(TIWZQJQSpreadSheetDataType AValue) {
  return AValue == jqssdtXML ? "xml" : "json";
}

// The enumeration value indexes the array directly with no range check, so the order and number of
// texts must follow the enumeration. The first text is the JavaScript word null, which
// jsToggleCellType writes without quotes.
std::string ZQSpreadSheetCellTypeText(TIWZQJQSpreadSheetCellType AValue) {
  static const char* const texts[] = {"null", "percent", "number", "date", "time", "currency"};
  return texts[AValue];
}

// Each entry is a ready argument list with its own quotes, so callers paste it as code and must
// not quote it again. The value is used as the index, so the entries must stay in the order of the
// enumeration.
std::string ZQSpreadSheetStyleArgs(TIWZQJQSpreadSheetStyle AValue) {
  // The class to set, then the classes of its group it replaces. The last
  // three are words the sheet itself interprets.
  static const char* const args[] = {
      R"("styleBold")",
      R"("styleItalics")",
      R"("styleUnderline", "styleLineThrough")",
      R"("styleLineThrough","styleUnderline")",
      R"("styleLeft", "styleCenter styleRight")",
      R"("styleCenter", "styleLeft styleRight")",
      R"("styleRight", "styleLeft styleCenter")",
      R"("styleUpper", "styleCapital styleLower")",
      R"("styleCapital", "styleUpper styleLower")",
      R"("styleLower", "styleCapital styleUpper")",
      R"("styleTop", "styleMiddle styleBottom")",
      R"("styleMiddle", "styleTop styleBottom")",
      R"("styleBottom", "styleTop styleMiddle")",
      R"("up")",
      R"("down")",
      R"("styleWrap")",
  };
  return args[AValue];
}

// ===========================================================================
// Option objects
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetRowCol, "IWZQJQSpreadSheet") { ZQ_OPTION_PUBLISH(c, ZQ_SPREADSHEET_ROWCOL); }

// The macro list that publishes the properties also registers the members here, so an option added
// to that list reaches both places at once.
void TIWZQJQSpreadSheetRowCol::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPREADSHEET_ROWCOL);
}

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetContextMenuItem, "IWZQJQSpreadSheet") {
  ZQ_OPTION_PUBLISH(c, ZQ_SPREADSHEET_MENU_ITEM);
}

void TIWZQJQSpreadSheetContextMenuItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPREADSHEET_MENU_ITEM);
}

// Gives a one-entry object with the caption as key and the handler as value. An item without a
// caption gives an empty result, since it would have no key. A caption "Copy" with no script
// becomes an entry "Copy" whose value is jQuery's noop function.
ISuperObject TIWZQJQSpreadSheetContextMenuItem::GetJSon() {
  const std::string caption = GetItemCaption();
  if (caption.empty()) return {};
  TIWZQJSonFunc* fn = GetFn();
  // An entry without a handler still shows: it does nothing when chosen.
  ISuperObject handler = fn->GetHasScript()
                             ? fn->GetJSon()
                             : ISuperObject(new TSuperObject(TZQScriptWriter(ZQJQuery).Code(".noop").Take(), true));
  ISuperObject result(new TSuperObject(stObject));
  result->AsObject()->PutO(caption, handler);
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetFuncItem, "IWZQJQSpreadSheet") { ZQ_OPTION_PUBLISH(c, ZQ_SPREADSHEET_FUNC_ITEM); }

void TIWZQJQSpreadSheetFuncItem::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPREADSHEET_FUNC_ITEM);
}

// Stricter than the menu item: a function needs both a name and a script, and gives an empty
// result if either is missing. There is no noop to stand in for a missing body.
ISuperObject TIWZQJQSpreadSheetFuncItem::GetJSon() {
  const std::string name = GetFnName();
  TIWZQJSonFunc* fn = GetFn();
  if (name.empty() || !fn->GetHasScript()) return {};
  ISuperObject result(new TSuperObject(stObject));
  result->AsObject()->PutO(name, ISuperObject(new TSuperObject(fn->GetScriptToExecute(), true)));
  return result;
}

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetContextMenuList, "IWZQJQSpreadSheet") {}

// The item class handed to the base list ties this list to menu items; the function list below
// does the same with its own item class.
TIWZQJQSpreadSheetContextMenuList::TIWZQJQSpreadSheetContextMenuList(rtl::TPersistent* AOwner,
                                                                     const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSpreadSheetContextMenuItem::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetFuncList, "IWZQJQSpreadSheet") {}

TIWZQJQSpreadSheetFuncList::TIWZQJQSpreadSheetFuncList(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQSpreadSheetFuncItem::StaticClass()) {}

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetOptions, "IWZQJQSpreadSheet") { ZQ_OPTION_PUBLISH(c, ZQ_SPREADSHEET_OPTIONS); }

void TIWZQJQSpreadSheetOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SPREADSHEET_OPTIONS);
}

// ===========================================================================
// TIWZQJQSpreadSheetDefaults
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSpreadSheetDefaults, "IWZQJQSpreadSheet") {
  using T = TIWZQJQSpreadSheetDefaults;
  // These defaults and ResetProps use the same constants, so an object that has just been reset
  // counts as unchanged for all four properties.
  c.Prop("Rows", &T::GetRows, &T::SetRows).Default(T::DefaultRows);
  c.Prop("RowHeight", &T::GetRowHeight, &T::SetRowHeight).Default(T::DefaultRowHeight);
  c.Prop("Cols", &T::GetCols, &T::SetCols).Default(T::DefaultCols);
  c.Prop("ColWidth", &T::GetColWidth, &T::SetColWidth).Default(T::DefaultColWidth);
}

rtl::TPersistent* TIWZQJQSpreadSheetDefaults::GetOwner() const { return FOwner; }

// Copies through the setters instead of writing the fields. A null source or one of another class
// fails the cast and is left to the base class.
void TIWZQJQSpreadSheetDefaults::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQSpreadSheetDefaults*>(Source)) {
    SetRows(src->GetRows());
    SetRowHeight(src->GetRowHeight());
    SetCols(src->GetCols());
    SetColWidth(src->GetColWidth());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// Writes the fields directly, past Change, so a reset does not refresh the designer's browser
// view.
void TIWZQJQSpreadSheetDefaults::ResetProps() {
  FRows = DefaultRows;
  FRowHeight = DefaultRowHeight;
  FCols = DefaultCols;
  FColWidth = DefaultColWidth;
}

// An equal value returns early, so setting the same number again causes no redraw. The redraw
// happens at design time only, and an object without an owner just stores the value.
void TIWZQJQSpreadSheetDefaults::Change(int& AField, int AValue) {
  if (AField == AValue) return;
  AField = AValue;
  if (FOwner && FOwner->IsDesigning()) ZQUpdateWebBrowser(FOwner, 0);
}

// The column width goes before the row height. With 10 rows, 5 columns, width 120 and height 18
// the arguments are the size object for 10 and 5, then 120, then 18. The closing semicolon is
// included because WriteWidgetScript uses the text as the end of an assignment.
std::string TIWZQJQSpreadSheetDefaults::jsCreateHTMLTable() {
  return TZQScriptWriter(ZQJQuery)
      .Code(".sheet.makeTable(")
      .Code(TIWZQJQCustomSpreadSheet::SizeObjectText(FRows, FCols))
      .Code(",")
      .Int(FColWidth)
      .Code(",")
      .Int(FRowHeight)
      .Code(");")
      .Take();
}

// ===========================================================================
// TIWZQJQCustomSpreadSheet
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomSpreadSheet, "IWZQJQSpreadSheet") {}

TIWZQJQCustomSpreadSheet::TIWZQJQCustomSpreadSheet(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetWidth(500);
  SetHeight(400);
  // The Stored test for Css at the end compares with this same text. Change both together, or a
  // control nobody touched would store its Css.
  SetCss("ui-widget");
}

TIWZQJQCustomSpreadSheet::~TIWZQJQCustomSpreadSheet() {
  // The registered event holds a handler bound to this object, so it has to be removed before the
  // object goes away. A non-empty FExportUrl shows that registration took place, and FMapID was
  // set by then because the URL is built from it.
  if (!IsDesigning() && !FExportUrl.empty()) DelZQJQMapEvent(FMapID, "ExportData");
  FOptions.Free();
  FDefaults.reset();
}

// Created on first use and owned by this control. Callers get a plain pointer that must not be
// freed and is valid no longer than the control.
TIWZQJQSpreadSheetDefaults* TIWZQJQCustomSpreadSheet::GetJQSpreadSheetDefaults() {
  if (!FDefaults) FDefaults = std::make_unique<TIWZQJQSpreadSheetDefaults>(this);
  return FDefaults.get();
}

// Reaches the defaults through the getter, so a reset creates the object if it did not exist yet.
void TIWZQJQCustomSpreadSheet::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQSpreadSheetDefaults()->ResetProps();
}

void TIWZQJQCustomSpreadSheet::Send(const std::string& AScript) {
  ZQSendStatements(GetJQSpreadSheetOptions(), AScript);
}

// --- scripts ----------------------------------------------------------------------------

std::string TIWZQJQCustomSpreadSheet::ProtectJavaScriptCode(const std::string& AScript) {
  // The sheet variable starts as null and is filled in the page's ready callback, as
  // WriteWidgetScript shows. A script that runs sooner would fail on a method call on null; this
  // test makes it do nothing instead. The script stands on its own line inside the braces and may
  // hold several statements, which are then skipped or run together.
  const std::string sheet = GetJQSpreadSheetObjName();
  return TZQScriptWriter("if ((")
      .Code(sheet)
      .Code(") && (typeof ")
      .Code(sheet)
      .Code(" != ")
      .Str("null")
      .Code(")) {")
      .Break()
      .Code(AScript)
      .Break()
      .Code("}")
      .Take();
}

// AArgs is pasted as code, so string arguments must arrive already quoted. An empty text gives a
// call without arguments.
std::string TIWZQJQCustomSpreadSheet::SheetCall(std::string_view AMethod, const std::string& AArgs) {
  return ProtectJavaScriptCode(
      TZQScriptWriter(GetJQSpreadSheetObjName()).Code(".").Code(AMethod).Code("(").Code(AArgs).Code(");").Take());
}

// Shared by the first table and by jsAddSheet, so both describe a size to the browser in the same
// form.
std::string TIWZQJQCustomSpreadSheet::SizeObjectText(int ARows, int ACols) {
  ISuperObject size(new TSuperObject(stObject));
  size->PutI("rows", ARows);
  size->PutI("cols", ACols);
  return size->AsJSon(false, true, true);
}

// Returns an expression with no semicolon, so it can stand as an argument inside another call,
// such as the index text of jsAddRow.
std::string TIWZQJQCustomSpreadSheet::CellLast(std::string_view AMember) {
  return TZQScriptWriter(ZQJQuery).Code(".cellLast.").Code(AMember).Take();
}

std::string TIWZQJQCustomSpreadSheet::jsNewSheet() { return SheetCall("newSheet"); }

// A negative argument means "take it from the defaults object", while zero is passed on as it is.
// The parameters name columns before rows, but the size object is built from rows first. With
// default columns 5 and width 120, the call (-1, 20, -1, 30) asks for 20 rows, 5 columns, width
// 120 and height 30.
std::string TIWZQJQCustomSpreadSheet::jsAddSheet(int ANumCols, int ANumRows, int AColumnWidth, int ARowHeight) {
  TIWZQJQSpreadSheetDefaults* d = GetJQSpreadSheetDefaults();
  const int rows = ANumRows < 0 ? d->GetRows() : ANumRows;
  const int cols = ANumCols < 0 ? d->GetCols() : ANumCols;
  const int width = AColumnWidth < 0 ? d->GetColWidth() : AColumnWidth;
  const int height = ARowHeight < 0 ? d->GetRowHeight() : ARowHeight;
  return SheetCall("addSheet", TZQScriptWriter(SizeObjectText(rows, cols))
                                   .Code(",")
                                   .Int(width)
                                   .Code(",")
                                   .Int(height)
                                   .Take());
}

// Zero is a real index, so a negative number stands for "none given": -1 produces deleteSheet()
// with no argument and leaves the choice to the sheet. jsDeleteRow and jsDeleteColumn follow the
// same rule.
std::string TIWZQJQCustomSpreadSheet::jsDeleteSheet(int ASheetIndex) {
  return SheetCall("deleteSheet", ASheetIndex < 0 ? std::string() : std::to_string(ASheetIndex));
}

std::string TIWZQJQCustomSpreadSheet::jsSwitchSheet(int ASheetIndex) {
  return SheetCall("switchSheet", std::to_string(ASheetIndex));
}

// The index is text because it is pasted as code: it may be a number or a script expression
// evaluated in the browser. "3" with true gives addRow(3,true).
std::string TIWZQJQCustomSpreadSheet::jsAddRow(const std::string& ARowIndex, bool ABefore) {
  return SheetCall("controlFactory.addRow", TZQScriptWriter(ARowIndex).Code(",").Bool(ABefore).Take());
}

std::string TIWZQJQCustomSpreadSheet::jsAddColumn(const std::string& AColIndex, bool ABefore) {
  return SheetCall("controlFactory.addColumn", TZQScriptWriter(AColIndex).Code(",").Bool(ABefore).Take());
}

namespace {
// "<index or null>,<count or null>,<before>,<skip>".
std::string MultiArgs(int AIndex, int ACount, bool ABefore, bool ASkipFormulaReParse) {
  // The two tests differ on zero: index 0 is valid and is written, while a count of 0 or less
  // becomes null. For example, -1, 3, true, false gives "null,3,true,false", and 0, 0, false,
  // false gives "0,null,false,false".
  return TZQScriptWriter(AIndex < 0 ? std::string("null") : std::to_string(AIndex))
      .Code(",")
      .Code(ACount > 0 ? std::to_string(ACount) : std::string("null"))
      .Code(",")
      .Bool(ABefore)
      .Code(",")
      .Bool(ASkipFormulaReParse)
      .Take();
}
}  // namespace

std::string TIWZQJQCustomSpreadSheet::jsAddMultipleRows(int ARowIndex, int ACount, bool ABefore,
                                                        bool ASkipFormulaReParse) {
  return SheetCall("controlFactory.addRowMulti", MultiArgs(ARowIndex, ACount, ABefore, ASkipFormulaReParse));
}

std::string TIWZQJQCustomSpreadSheet::jsAddMultipleColumns(int AColumnIndex, int ACount, bool ABefore,
                                                           bool ASkipFormulaReParse) {
  return SheetCall("controlFactory.addColumnMulti", MultiArgs(AColumnIndex, ACount, ABefore, ASkipFormulaReParse));
}

std::string TIWZQJQCustomSpreadSheet::jsDeleteRow(int ARowIndex) {
  return SheetCall("deleteRow", ARowIndex < 0 ? std::string() : std::to_string(ARowIndex));
}

std::string TIWZQJQCustomSpreadSheet::jsDeleteColumn(int AColIndex) {
  return SheetCall("deleteColumn", AColIndex < 0 ? std::string() : std::to_string(AColIndex));
}

// Has no null guard, unlike the calls made through SheetCall, so it must run after the sheet
// variable has been filled.
std::string TIWZQJQCustomSpreadSheet::jsSheetSize() {
  return TZQScriptWriter(GetJQSpreadSheetObjName()).Code(".sheetSize();").Take();
}

// Each branch completes an expression that starts with the jQuery name, and the guard is put
// around the finished text. The two HTML kinds share a branch and differ in one argument: true for
// jqssstHTML, nothing for the compact form. A new source type needs its own case, or just the bare
// jQuery name would be sent.
std::string TIWZQJQCustomSpreadSheet::jsShowSource(TIWZQJQSpreadSheetSourceType AType) {
  const std::string sheet = GetJQSpreadSheetObjName();
  TZQScriptWriter w(ZQJQuery);
  switch (AType) {
    case jqssstHTML:
    case jqssstCompactHTML:
      w.Code("(").Code(sheet).Code(".tables()).viewSource(").Code(AType == jqssstHTML ? "true" : "").Code(");");
      break;
    case jqssstXML:
      w.Code("(").Code(ZQJQuery).Code(".sheet.dts.fromTables.xml(").Code(sheet).Code(")).viewSource(true);");
      break;
    case jqssstJSON:
      w.Code(".print(JSON.stringify(").Code(ZQJQuery).Code(".sheet.dts.fromTables.json(").Code(sheet).Code(")));");
      break;
  }
  return ProtectJavaScriptCode(w.Take());
}

std::string TIWZQJQCustomSpreadSheet::jsToggleCellType(TIWZQJQSpreadSheetCellType ACellType, int /*ARowIndex*/,
                                                       int /*AColIndex*/, int /*ASheetIndex*/) {
  TZQScriptWriter arg;
  // The default type must reach the sheet as the JavaScript value null, so it is written bare:
  // cellTypeToggle(null). Any other type is a quoted word, as in cellTypeToggle('percent').
  if (ACellType == jqssctDefault)
    arg.Code(ZQSpreadSheetCellTypeText(ACellType));
  else
    arg.Str(ZQSpreadSheetCellTypeText(ACellType), '\'');
  return SheetCall("cellTypeToggle", arg.Take());
}

// Stays outside the guard because StyleToggle places it after "var tds =", where an if statement
// could not stand. Its semicolon ends that assignment.
std::string TIWZQJQCustomSpreadSheet::jsGetTD(int ARowIndex, int AColIndex) {
  const std::string sheet = GetJQSpreadSheetObjName();
  return TZQScriptWriter(sheet)
      .Code(".getTd(")
      .Code(sheet)
      .Code(".i,")
      .Int(ARowIndex)
      .Code(",")
      .Int(AColIndex)
      .Code(");")
      .Take();
}

// A negative sheet index means sheet 0. Like jsGetTD it is a bare statement with its semicolon,
// which jsFillCells uses as the right side of an assignment.
std::string TIWZQJQCustomSpreadSheet::jsGetCell(int ARowIndex, int AColIndex, int ASheetIndex) {
  return TZQScriptWriter(GetJQSpreadSheetObjName())
      .Code(".getCell(")
      .Int(ARowIndex)
      .Code(",")
      .Int(AColIndex)
      .Code(",")
      .Int(ASheetIndex < 0 ? 0 : ASheetIndex)
      .Code(");")
      .Take();
}

// A cell is addressed only if both indexes are zero or more; otherwise the cell argument is left
// out and the sheet decides what to style. For row 2, column 3 the script first puts the cell
// found by getTd into tds, then calls the method with ",tds" added to its arguments. Both
// statements sit inside one guard, because the lookup needs the sheet as much as the call does.
// AArgs is taken by value since it is extended here.
std::string TIWZQJQCustomSpreadSheet::StyleToggle(std::string_view AMethod, std::string AArgs, int ARowIndex,
                                                  int AColIndex) {
  TZQScriptWriter w;
  if (ARowIndex >= 0 && AColIndex >= 0) {
    w.Code("var tds = ").Code(jsGetTD(ARowIndex, AColIndex));
    AArgs += ",tds";
  }
  w.Code(GetJQSpreadSheetObjName()).Code(".").Code(AMethod).Code("(").Code(AArgs).Code(");");
  return ProtectJavaScriptCode(w.Take());
}

std::string TIWZQJQCustomSpreadSheet::jsToggleCellStyle(TIWZQJQSpreadSheetStyle AStyle, int ARowIndex, int AColIndex,
                                                        int /*ASheetIndex*/) {
  return StyleToggle("cellStyleToggle", ZQSpreadSheetStyleArgs(AStyle), ARowIndex, AColIndex);
}

std::string TIWZQJQCustomSpreadSheet::jsToggleCellStyle(const std::string& ACssClass,
                                                        const std::string& ARemoveCssClass, int ARowIndex,
                                                        int AColIndex, int /*ASheetIndex*/) {
  // Without a class to set there is nothing to toggle, so the result is an empty script and not a
  // call with an empty name.
  if (ACssClass.empty()) return {};
  TZQScriptWriter args;
  args.Str(ACssClass).Code(",");
  // The null keeps the second place filled, so the cells that StyleToggle may append still arrive
  // as the third argument.
  if (ARemoveCssClass.empty())
    args.Code("null");
  else
    args.Str(ARemoveCssClass);
  return StyleToggle("ToggleCellStyle", args.Take(), ARowIndex, AColIndex);
}

std::string TIWZQJQCustomSpreadSheet::jsFillCells(TIWZQJQSpreadSheetOrientation AOrientation, int ARowIndex,
                                                  int AColIndex) {
  TZQScriptWriter w;
  std::string args = AOrientation == jqssoUp ? "true" : "false";
  // As in StyleToggle, both indexes must be zero or more to name a cell. The null fills the second
  // place so that cells lands in the third: filling up from a given cell ends in
  // fillUpOrDown(true,null,cells).
  if (ARowIndex >= 0 && AColIndex >= 0) {
    w.Code("var cells = ").Code(jsGetCell(ARowIndex, AColIndex, 0));
    args += ",null,cells";
  }
  w.Code(GetJQSpreadSheetObjName()).Code(".fillUpOrDown(").Code(args).Code(");");
  return w.Take();
}

// Common tail of the three cell setters. AValue must be a finished JavaScript literal, since it is
// pasted as code. The call goes through the element's jQuery object and not the sheet variable,
// and a negative sheet index is written as null.
std::string TIWZQJQCustomSpreadSheet::SetCellCall(std::string_view AMethod, const std::string& AValue, int ARowIndex,
                                                  int AColIndex, int ASheetIndex) {
  return TZQScriptWriter(GetIDJQuery())
      .Code(".")
      .Code(AMethod)
      .Code("(")
      .Code(AValue)
      .Code(",")
      .Int(ARowIndex)
      .Code(",")
      .Int(AColIndex)
      .Code(",")
      .Code(ASheetIndex < 0 ? std::string("null") : std::to_string(ASheetIndex))
      .Code(");")
      .Take();
}

std::string TIWZQJQCustomSpreadSheet::jsSetCellValue(const rtl::Variant& AValue, int ARowIndex, int AColIndex,
                                                     int ASheetIndex) {
  const std::string text = rtl::VarToStr(AValue);
  int number = 0;
  // An integer written as one (no "$2A", " 7" or "+7") goes as the number;
  // any other text as a string literal.
  TZQScriptWriter value;
  // Parsing alone is not enough: the number must also print back as the same text. "-5" passes and
  // goes as a number. "007" parses to 7 but prints as "7", so it goes as a string and keeps its
  // zeros. "2.5" is no integer and goes as a string too.
  if (rtl::TryStrToInt(text, number) && std::to_string(number) == text)
    value.Int(number);
  else
    value.Str(text);
  return SetCellCall("setCellValue", value.Take(), ARowIndex, AColIndex, ASheetIndex);
}

std::string TIWZQJQCustomSpreadSheet::jsSetCellHtml(const std::string& AHTML, int ARowIndex, int AColIndex,
                                                    int ASheetIndex) {
  return SetCellCall("setCellHtml", TZQScriptWriter().Str(AHTML).Take(), ARowIndex, AColIndex, ASheetIndex);
}

std::string TIWZQJQCustomSpreadSheet::jsSetCellFormula(const std::string& AFormula, int ARowIndex, int AColIndex,
                                                       int ASheetIndex) {
  return SetCellCall("setCellFormula", TZQScriptWriter().Str(AFormula).Take(), ARowIndex, AColIndex, ASheetIndex);
}

// Ends without a semicolon so that it can be used inside a larger expression. A negative sheet
// index reads sheet 0, whereas SetCellCall passes null for it.
std::string TIWZQJQCustomSpreadSheet::jsGetCellValue(int ARowIndex, int AColIndex, int ASheetIndex) {
  return TZQScriptWriter(GetIDJQuery())
      .Code(".getCellValue(")
      .Int(ARowIndex)
      .Code(",")
      .Int(AColIndex)
      .Code(",")
      .Int(ASheetIndex < 0 ? 0 : ASheetIndex)
      .Code(")")
      .Take();
}

// --- files on the server ---------------------------------------------------------------

std::string TIWZQJQCustomSpreadSheet::DataFolder() {
  // The server controller decides the folder when there is one; without it the static default is
  // used, so the pointer is never followed while null.
  if (iw::GServerController) return iw::GServerController->GetDataDir();
  return iw::TIWServerControllerBase::DefaultDataDir();
}

// Import and Export both resolve names here, so a relative name such as "q1.json" is read from the
// same folder it was saved to.
std::string TIWZQJQCustomSpreadSheet::ResolveFileName(const std::string& AFileName) {
  // A relative name stays inside the data folder (no "..", no link out); an
  // absolute one is the program's own choice.
  if (rtl::IsRelativePath(AFileName)) return rtl::JoinPathInside(DataFolder(), AFileName);
  return AFileName;
}

// Reads the file while the script is being built and embeds its whole text as a string literal.
// Later changes to the file do not reach a script already made, and a large file makes an equally
// large script. Empty names, missing files and other extensions throw before anything is read.
std::string TIWZQJQCustomSpreadSheet::jsImport(const std::string& AFileName) {
  if (AFileName.empty()) throw rtl::Exception("Invalid filename to import!");
  const std::string path = ResolveFileName(AFileName);
  if (!rtl::FileExists(path))
    throw rtl::Exception("The filename \"" + path + "\" doesn't exist!");
  const std::string ext = rtl::ExtractFileExt(path);
  // The comparison is exact, so the extension must be in lower case here. After this check only
  // two extensions remain, which is why anything that is not ".xml" can be taken as JSON below.
  if (ext != ".json" && ext != ".xml")
    throw rtl::Exception("The file extension \"" + ext + "\" is not allowed!\r\nAllowed: \".json\" or \".xml\" ");
  rtl::TStringList lines;
  lines.LoadFromFile(path);
  const TIWZQJQSpreadSheetDataType type = ext == ".xml" ? jqssdtXML : jqssdtJSON;
  return TZQScriptWriter("ZQSpreadSheetImport(")
      .Str("#" + GetJQHTMLName())
      .Code(",")
      .Str(lines.GetText())
      .Code(",")
      .Str(ZQSpreadSheetDataTypeText(type))
      .Code(");")
      .Take();
}

void TIWZQJQCustomSpreadSheet::Export(const std::string& AFileName, TIWZQJQSpreadSheetDataType ADataType,
                                      bool ATrimEmptyCells) {
  if (AFileName.empty()) throw rtl::Exception("Empty filename.");
  // The data type decides the extension, whatever the caller wrote: "q1.txt" exported as XML is
  // saved as "q1.xml". Only the last extension is replaced, so "report.v2" as JSON becomes
  // "report.json".
  const std::string path =
      rtl::ChangeFileExt(ResolveFileName(AFileName), "." + ZQSpreadSheetDataTypeText(ADataType));
  TPendingExport pending{ZQNewGUIDHTMLMapID(), path};
  // The script is built before the entry is moved into the queue, because pending.ID cannot be
  // relied on after the move. Queueing comes before sending so that the id is known when the
  // browser posts back.
  const std::string script = jsExport(pending.ID, ADataType, ATrimEmptyCells);
  // The queue is bounded, since an export whose post never arrives would otherwise stay in it. The
  // oldest entry gives way, and a late post for it is refused by UrlHandler as not found.
  if (FPending.size() >= MaxPendingExports) FPending.pop_front();
  FPending.push_back(std::move(pending));
  Send(script);
}

// The browser receives the export id and never the path. Asking for the URL here also registers
// the handler on first use, so no separate set-up call is needed before exporting.
std::string TIWZQJQCustomSpreadSheet::jsExport(const std::string& AExportID, TIWZQJQSpreadSheetDataType ADataType,
                                               bool ATrimEmptyCells) {
  return TZQScriptWriter("ZQSpreadSheetExport(")
      .Str("#" + GetJQHTMLName())
      .Code(",")
      .Str(GetSpreadSheetExportUrl())
      .Code(",")
      .Str(AExportID)
      .Code(",")
      .Bool(ATrimEmptyCells)
      .Code(",")
      .Str(ZQSpreadSheetDataTypeText(ADataType))
      .Code(");")
      .Take();
}

// --- the data URL ------------------------------------------------------------------------

std::string TIWZQJQCustomSpreadSheet::GetMapID() {
  // Made once and then kept: the URL is registered under this id and the destructor needs the same
  // one to remove it.
  if (FMapID.empty()) FMapID = ZQNewGUIDHTMLMapID();
  return FMapID;
}

std::string TIWZQJQCustomSpreadSheet::GetSpreadSheetExportUrl() {
  // Registers the handler once and keeps the URL, so later exports share one address and are told
  // apart by their ids. Without a current session the application id is passed as an empty text.
  if (FExportUrl.empty()) {
    iw::TIWApplication* session = iw::gGetWebApplicationThreadVar();
    FExportUrl = AddZQJQMapEvent(GetMapID(), "ExportData", session ? session->GetAppID() : std::string(),
                                 TIWZQJQMapEvent(this, &TIWZQJQCustomSpreadSheet::UrlHandler), mrtError, this,
                                 maChangesState);
  }
  return FExportUrl;
}

// Receives the data the browser posts for a queued export. The checks run from id to queue entry
// to data to size, and each failure throws before the disk is touched. The entry leaves the queue
// after the write, so an export that failed can be posted again under the same id.
void TIWZQJQCustomSpreadSheet::UrlHandler(const std::string& /*AAction*/, rtl::TStrings* AParams,
                                          iw::THttpRequest* /*ARequest*/, iw::THttpReply* AReply) {
  // Missing parameters give an empty id and throw on the next line, which is what allows AParams
  // to be used without a test further down.
  const std::string id = AParams ? AParams->GetValues("fn") : std::string();
  if (id.empty()) throw rtl::Exception("Invalid filename!");
  auto it = FPending.begin();
  while (it != FPending.end() && it->ID != id) ++it;
  // The post names an export by its id only: never a path.
  if (it == FPending.end()) throw EIWZQJQueryNotFound("No export is waiting for that file");
  const std::string data = AParams->GetValues("ssdata");
  if (data.empty()) throw rtl::Exception("No data to be saved!");
  // The limit counts bytes of the posted text and is inclusive: with 1000, a post of 1000 bytes
  // passes and 1001 throws. Zero or a negative limit turns the check off.
  if (FMaxExportSize > 0 && static_cast<std::int64_t>(data.size()) > FMaxExportSize)
    throw rtl::Exception("The sheets are too large to be saved!");
  rtl::TStringList lines;
  lines.SetText(data);
  const std::string folder = rtl::ExtractFilePath(it->FileName);
  // A path with no folder part needs no folder made. Otherwise missing folders are created first,
  // because the path was only resolved, not checked, when the export was queued.
  if (!folder.empty() && !rtl::ForceDirectories(folder))
    throw rtl::EInOutError("Cannot create the folder " + folder);
  iw::TIWDiskQuota::WriteCountedFile(nullptr, it->FileName, lines.GetText());
  FPending.erase(it);  // written once: the same id again finds nothing
  if (AReply) AReply->WriteString("{success:true}");
}

// --- rendering ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomSpreadSheet::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  ZQAddLinkFile(AContext, ZQJsUrlBase, "jqSpreadsheet/jquery.sheet.css", IsDesigning());
  ZQAddLinkFile(AContext, ZQJsUrlBase, "jqSpreadsheet/jquery.sheet.helper.css", IsDesigning());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomSpreadSheet::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr result = IIWZQJSContainerDsn::RenderDesignHTML(AStyleSheets);
  // The caller may pass no style sheet list, and the preview is then returned without the links.
  if (AStyleSheets)
    for (const char* sheet : {"jqSpreadsheet/jquery.sheet.css", "jqSpreadsheet/jquery.sheet.helper.css"})
      ZQAddStyleSheetLink(AStyleSheets, ZQGetLink(ZQJsUrlBase, sheet, true, true, true, true));
  return result;
}

// The order of the list matters, as later scripts extend objects defined by earlier ones. The base
// class adds its own files first, and jquery.sheet.js comes before its plugins and helper.
void TIWZQJQCustomSpreadSheet::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  const bool debug = ZQJavascriptDebug();
  // Chooses the readable file in debug mode and the minified one otherwise. Files listed without
  // it have a single form that is used in both modes.
  auto pick = [debug](const char* ADebug, const char* ARelease) { return std::string(debug ? ADebug : ARelease); };
  AList->Add(pick("jqSpreadsheet/parser/formula/formula.js", "jqSpreadsheet/parser/formula/formula.min.js"));
  AList->Add(pick("jqSpreadsheet/bower_components/globalize/lib/globalize.js",
                  "jqSpreadsheet/bower_components/globalize/lib/globalize.min.js"));
  AList->Add(pick("jqSpreadsheet/parser/tsv/tsv.js", "jqSpreadsheet/parser/tsv/tsv.min.js"));
  AList->Add("jqSpreadsheet/bower_components/MouseWheel/MouseWheel.js");
  AList->Add(pick("jqSpreadsheet/jquery.sheet.js", "jqSpreadsheet/jquery.sheet.min.js"));
  // Raphael has to precede g.raphael, which in turn has to precede the bar, dot, line and pie
  // charts built on it.
  for (const char* file : {"jqSpreadsheet/bower_components/jquery-nearest/src/jquery.nearest.min.js",
                           "jqSpreadsheet/bower_components/raphael/raphael-min.js",
                           "jqSpreadsheet/bower_components/graphael/g.raphael.js",
                           "jqSpreadsheet/bower_components/graphael/g.bar.js",
                           "jqSpreadsheet/bower_components/graphael/g.dot.js",
                           "jqSpreadsheet/bower_components/graphael/g.line.js",
                           "jqSpreadsheet/bower_components/graphael/g.pie.js",
                           "jqSpreadsheet/bower_components/really-simple-color-picker/jquery.colorPicker.min.js",
                           "jqSpreadsheet/bower_components/jquery-elastic/jquery.elastic.source.js",
                           "jqSpreadsheet/plugins/jquery.sheet.advancedfn.js",
                           "jqSpreadsheet/plugins/jquery.sheet.financefn.js",
                           "jqSpreadsheet/bower_components/Javascript-Undo-Manager/js/undomanager.js",
                           "jqSpreadsheet/bower_components/zeroclipboard/dist/ZeroClipboard.min.js",
                           "jqSpreadsheet/plugins/jquery.sheet.dts.js", "jqSpreadsheet/jquery.sheet.helper.js"})
    AList->Add(file);
}

// The inner div carries the id that the import and export scripts select with "#", so the id must
// stay on this element. The outer tag has no name and just holds the div.
iw::TIWHTMLTagPtr TIWZQJQCustomSpreadSheet::GetHtmlTag(iw::TIWCompContext& /*AContext*/) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* div = result->AddTag("div");
  div->AddStringParam("id", GetJQHTMLName());
  div->AddStringParam("style", "position: absolute; width: 100%; height:100%;");
  return result;
}

// Passing null for the changed members asks for the full start-up script. It follows the base
// class's script, with a break after each line.
std::string TIWZQJQCustomSpreadSheet::GetRenderScript() {
  TIWZQJScript lines;
  WriteWidgetScript(&lines, nullptr);
  return TIWZQJQContainer::GetRenderScript() + ZQLinesText(TZQBreaks::AfterEach, lines);
}

void TIWZQJQCustomSpreadSheet::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  // A list of changed members means an update of a page already shown. Nothing is written then, so
  // the sheet is not built a second time over what the user has entered.
  if (AChanged) return;
  TZQWidgetOps ops(AScript);
  const std::string sheet = GetJQSpreadSheetObjName();
  const TZQPart self = TZQPart::Element(this);
  // Declared outside the ready callback so that scripts sent later can see it; a var inside the
  // function would be local to it. The null is what the guard in ProtectJavaScriptCode tests for.
  ops.Splice(TZQScriptWriter("var ").Code(sheet).Code(" = null;").Take());
  // Once the page is ready (as ZQReadyScript writes it), after a blank line.
  ops.Splice(TZQScriptWriter(ZQJQuery).Code("(function(){").Take());
  ops.Raw("");
  ops.Splice(TZQScriptWriter("var tagTable = ").Code(GetJQSpreadSheetDefaults()->jsCreateHTMLTable()).Take());
  // The table must be in the element before .sheet() runs, because the widget builds its first
  // sheet from it.
  ops.At(self).Method("html", {TZQValue::Code("tagTable")});
  // Assigned without var so that it fills the outer variable. From this point guarded scripts take
  // effect.
  ops.Splice(TZQScriptWriter(sheet)
                 .Code(" = ")
                 .Code(self.Code())
                 .Code(".sheet(")
                 .Code(JSonLiteral(GetJQSpreadSheetOptions()->GetJSon()))
                 .Code(").getSheet();")
                 .Take());
  ops.Raw("});");
}

// ===========================================================================
// TIWZQJQSpreadSheet
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQSpreadSheet, "IWZQJQSpreadSheet") {
  using T = TIWZQJQSpreadSheet;
  // HasJQSpreadSheetOptions decides whether the options are stored. The defaults object has no
  // such test of its own; its four properties carry their default values instead.
  c.Prop("JQSpreadSheetOptions", &T::GetJQSpreadSheetOptions, &T::SetJQSpreadSheetOptions)
      .Stored(&T::HasJQSpreadSheetOptions);
  c.Prop("JQSpreadSheetDefaults", &T::GetJQSpreadSheetDefaults, &T::SetJQSpreadSheetDefaults);
  c.Prop("MaxExportSize", &T::GetMaxExportSize, &T::SetMaxExportSize).Default(T::DefaultMaxExportSize);
  c.Redeclare("Css").Stored([](T* s) { return s->GetCss() != "ui-widget"; });
}

}  // namespace zq

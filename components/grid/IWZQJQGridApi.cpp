// The grid driven from the server: each js<Action> of the grid options
// answers the script of one plugin call on the grid, its <Action> twin queues
// that script with the grid's answer. Texts enter the script as string
// literals and values as JSON, so no text a page's user typed can change what
// the script does.
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "core/framework/common/IWZQJQCommonText.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/StringList.h"

namespace zq {

namespace {

// json(x): compact JSON, escaped, names quoted; a null object as null.
std::string J(const ISuperObject& AValue) {
  // The null test keeps an argument's place in the call: a missing object is written as the word
  // null, so the arguments after it do not shift to the left.
  if (!AValue) return "null";
  return TZQScriptWriter().Json(AValue, TZQJsonDialect::Setter).Take();
}
// A variant first becomes a JSON object through SO and then takes the path above, so a variant for
// which SO gives nothing is also written as null.
std::string J(const rtl::Variant& AValue) { return J(SO(AValue)); }
std::string B(bool AValue) { return JQBoolStr(AValue); }
// The quotes are part of the result. A caller that puts its own quotes around it would end the
// literal early.
std::string Lit(const std::string& AText) { return TZQScriptWriter().Str(AText).Take(); }
// Each name is wrapped as a string and is not read by SO, so a name that looks like JSON stays a
// name. An empty list gives an empty array, which is still a valid argument.
std::string Names(const std::vector<std::string>& ANames) {
  ISuperObject a(new TSuperObject(stArray));
  for (const std::string& n : ANames) a->AsArray()->Add(ISuperObject(new TSuperObject(n)));
  return J(a);
}

}  // namespace

// The scripts below begin with this expression and append a method call to it. It must therefore
// stay an expression, with no semicolon at its end. The options need their grid here, as the
// result of GetGrid is used without a test.
std::string TIWZQJQGridOptions::S() { return GetGrid()->GetIDJQuery(); }

// The result is an expression that reads a value in the browser, so it is meant to be placed
// inside a larger script. The column goes in as the variant holds it, either as a name or as an
// index.
std::string TIWZQJQGridOptions::jsGetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx) {
  return S() + ".getCell(" + J(ARowId) + "," + J(AColNameOrIdx) + ")";
}

// --- grid parameters, data and reload ------------------------------------------------------

std::string TIWZQJQGridOptions::jsSetGridParam(const std::string& AParam, const ISuperObject& AValue) {
  // The prefix stands between the grid's selector and the method name. Here a member is taken from
  // it, while jsReloadGrid and the tree calls below call it as a function, so whatever it returns
  // must work in both positions.
  return S() + GetJsPrefix() + ".setGridParam(" + Lit(AParam) + "," + J(AValue) + ")";
}
void TIWZQJQGridOptions::SetGridParam(const std::string& AParam, const ISuperObject& AValue) {
  // What is handed over may be a bare expression, as here, or text that already ends in a
  // semicolon, as from jsInlineNav or jsTreeGridExpandNode. A new js function may use either form.
  ZQSendStatements(this, jsSetGridParam(AParam, AValue));
}

std::string TIWZQJQGridOptions::jsSetColProps(const std::string& AColName, const ISuperObject& AProps) {
  return S() + GetJsPrefix() + ".setColProps(" + Lit(AColName) + "," + J(AProps) + ")";
}
void TIWZQJQGridOptions::SetColProps(const std::string& AColName, const ISuperObject& AProps) {
  ZQSendStatements(this, jsSetColProps(AColName, AProps));
}

std::string TIWZQJQGridOptions::jsReloadGrid(bool AKeepSelections) {
  // The empty call on the prefix gives back the grid, on which the plugin's reload event is then
  // raised. With AKeepSelections the text ends in trigger("reloadGrid",{current:true}), which asks
  // the plugin to keep the page and the selection; without it the event has no argument.
  return S() + GetJsPrefix() + "().trigger(\"reloadGrid\"" + (AKeepSelections ? ",{current:true}" : "") + ")";
}
void TIWZQJQGridOptions::ReloadGrid(bool AKeepSelections) {
  TIWZQJQCustomGrid* grid = GetGrid();
  // The flag lets one reload through until it is lowered again outside this method. While it is up
  // a second call queues nothing, so the argument of the first call decides what the script says.
  if (!grid->GetReloadPending()) {
    ZQSendStatements(this, jsReloadGrid(AKeepSelections));
    grid->SetReloadPending(true);
  }
  // A reload that does not keep the selection drops it in the browser, so the server's list of
  // selected rows is emptied to match. When the selection is kept the list must stay. This step
  // stands outside the pending test and runs even if no script was queued.
  if (GetMultiSelect() && !AKeepSelections) FSelRows.clear();
}

std::string TIWZQJQGridOptions::jsAddJSONData(const ISuperObject& AData) {
  // The plugin hangs addJSONData on the table element itself and not on the jQuery object, so the
  // element is taken out with [0] first.
  return S() + "[0].addJSONData(" + J(AData) + ")";
}
void TIWZQJQGridOptions::AddJSONData(const ISuperObject& AData) { ZQSendStatements(this, jsAddJSONData(AData)); }

std::string TIWZQJQGridOptions::jsAddXmlData(const ISuperObject& AData) { return S() + ".addXmlData(" + J(AData) + ")"; }
void TIWZQJQGridOptions::AddXmlData(const ISuperObject& AData) { ZQSendStatements(this, jsAddXmlData(AData)); }

std::string TIWZQJQGridOptions::jsAddRowData(const rtl::Variant& ARowId, const ISuperObject& AData,
                                             const rtl::Variant& ASrcRowId, TIWZQJQGridOptionRowDataPosition APosition) {
  // The enumeration's value is the index into this table. The order of the words must follow the
  // order of the enumerators, and a new enumerator needs its word here.
  static const char* const kPositions[] = {"first", "last", "before", "after"};
  std::string args = J(ARowId) + "," + J(AData);
  // Both a null and an empty variant mean that no source row was given.
  const bool source = !ASrcRowId.IsNull() && !ASrcRowId.IsEmpty();
  // The plugin's arguments go by position and its default position is last, so the word can be
  // left out only when nothing follows it. For row 5 with rdpLast and no source the call is
  // addRowData(5,data). With source row 7 it is addRowData(5,data,"last",7), because without the
  // word the 7 would be taken for the position.
  if (APosition != rdpLast || source) args += std::string(",\"") + kPositions[APosition] + "\"";
  if (source) args += "," + J(ASrcRowId);
  return S() + ".addRowData(" + args + ")";
}
void TIWZQJQGridOptions::AddRowData(const rtl::Variant& ARowId, const ISuperObject& AData,
                                    const rtl::Variant& ASrcRowId, TIWZQJQGridOptionRowDataPosition APosition) {
  ZQSendStatements(this, jsAddRowData(ARowId, AData, ASrcRowId, APosition));
}

std::string TIWZQJQGridOptions::jsClearGridData(bool AClearFooter) {
  return S() + ".clearGridData(" + B(AClearFooter) + ")";
}
// The two clearing calls are also made where no answer is being written (a
// provider resetting its rows): they go to the grid's adder unchecked.
void TIWZQJQGridOptions::ClearGridData(bool AClearFooter) {
  GetGrid()->AddJavaScriptToResponse(jsClearGridData(AClearFooter), false, true);
}

std::string TIWZQJQGridOptions::jsDelRowData(const rtl::Variant& ARowId) { return S() + ".delRowData(" + J(ARowId) + ")"; }
void TIWZQJQGridOptions::DelRowData(const rtl::Variant& ARowId) {
  GetGrid()->AddJavaScriptToResponse(jsDelRowData(ARowId), false, true);
}

std::string TIWZQJQGridOptions::jsSetFooterData(const ISuperObject& AData, bool AFormat) {
  // The word "set" makes the plugin write the footer; the same method also reads it. AFormat
  // decides whether the values pass through the formatters of their columns or are shown as given.
  return S() + ".footerData(\"set\"," + J(AData) + "," + B(AFormat) + ")";
}
void TIWZQJQGridOptions::SetFooterData(const ISuperObject& AData, bool AFormat) {
  ZQSendStatements(this, jsSetFooterData(AData, AFormat));
}

// --- columns, labels and headers -------------------------------------------------------------

namespace {
/// The server's own hide or show: the named columns of the grid keep it in
/// their Hidden, so that the server's state and a render agree with the
/// browser. Their own setters stay out of the answer: the plugin call
/// queued with it says the same. Unknown names change nothing.
void KeepHidden(TIWZQJQGridOptions* AOptions, const std::vector<std::string>& ANames, bool AHidden) {
  // The owner is looked up and tested here, unlike in S. Options that no grid owns have no answer
  // from which the setters could be kept out, so nothing is changed for them.
  TIWZQJQCustomGrid* grid = AOptions->OwnerOf<TIWZQJQCustomGrid>();
  if (!grid) return;
  // The setters have to run inside this call. Outside it SetHidden could write its own script, and
  // the browser would be told twice.
  grid->ApplyPostedValue([&] {
    for (const std::string& name : ANames)
      if (TIWZQJQGridCol* col = AOptions->GetColModel()->GetItemByName(name)) col->SetHidden(AHidden);
  });
}
}  // namespace

std::string TIWZQJQGridOptions::jsHideCol(const std::string& AColName) { return S() + ".hideCol(" + Lit(AColName) + ")"; }
void TIWZQJQGridOptions::HideCol(const std::string& AColName) {
  // The server's state takes a list, so the single name is wrapped in one. The plugin call gets
  // the name as plain text.
  KeepHidden(this, {AColName}, true);
  ZQSendStatements(this, jsHideCol(AColName));
}
std::string TIWZQJQGridOptions::jsHideCol(const std::vector<std::string>& AColNames) {
  // The plugin's hideCol and showCol take either one name or an array of names, so a whole list is
  // handled by a single call.
  return S() + ".hideCol(" + Names(AColNames) + ")";
}
void TIWZQJQGridOptions::HideCol(const std::vector<std::string>& AColNames) {
  KeepHidden(this, AColNames, true);
  ZQSendStatements(this, jsHideCol(AColNames));
}
std::string TIWZQJQGridOptions::jsShowCol(const std::string& AColName) { return S() + ".showCol(" + Lit(AColName) + ")"; }
void TIWZQJQGridOptions::ShowCol(const std::string& AColName) {
  KeepHidden(this, {AColName}, false);
  ZQSendStatements(this, jsShowCol(AColName));
}
std::string TIWZQJQGridOptions::jsShowCol(const std::vector<std::string>& AColNames) {
  return S() + ".showCol(" + Names(AColNames) + ")";
}
void TIWZQJQGridOptions::ShowCol(const std::vector<std::string>& AColNames) {
  // The same path as hiding, with the flag turned round: the columns are marked visible on the
  // server before the script is queued.
  KeepHidden(this, AColNames, false);
  ZQSendStatements(this, jsShowCol(AColNames));
}

std::string TIWZQJQGridOptions::jsRemapColumns(const std::vector<int>& APermutation, bool, bool) {
  // The numbers are sent in the order given, so {2,0,1} becomes remapColumns([2,0,1]). They are
  // positions of columns and not names, and the cast has them stored as JSON integers.
  ISuperObject a(new TSuperObject(stArray));
  for (int i : APermutation) a->AsArray()->Add(ISuperObject(new TSuperObject(static_cast<Int64>(i))));
  return S() + ".remapColumns(" + J(a) + ")";
}
void TIWZQJQGridOptions::RemapColumns(const std::vector<int>& APermutation, bool AUpdateCells, bool AKeepHeader) {
  ZQSendStatements(this, jsRemapColumns(APermutation, AUpdateCells, AKeepHeader));
}

std::string TIWZQJQGridOptions::jsSetLabel(const rtl::Variant& AColNameOrIdx, const ISuperObject& AData,
                                           const std::string& AClass, const ISuperObject& AProperties) {
  // Four arguments are written in every case. Null data or null properties appear as null, and an
  // empty class as an empty literal, so the places stay fixed.
  return S() + ".setLabel(" + J(AColNameOrIdx) + "," + J(AData) + "," + Lit(AClass) + "," + J(AProperties) + ")";
}
void TIWZQJQGridOptions::SetLabel(const rtl::Variant& AColNameOrIdx, const ISuperObject& AData,
                                  const std::string& AClass, const ISuperObject& AProperties) {
  ZQSendStatements(this, jsSetLabel(AColNameOrIdx, AData, AClass, AProperties));
}
std::string TIWZQJQGridOptions::jsSetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption,
                                           const std::string& AClass, const ISuperObject& AProperties) {
  // The caption is first offered to SO, so text that it can read as JSON goes to the plugin as
  // that value. Where SO gives nothing the text itself is wrapped as a string, so that it does not
  // reach the script as null.
  ISuperObject data = SO(ACaption);
  if (!data) data = ISuperObject(new TSuperObject(ACaption));
  return jsSetLabel(AColNameOrIdx, data, AClass, AProperties);
}
void TIWZQJQGridOptions::SetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption,
                                  const std::string& AClass, const ISuperObject& AProperties) {
  ZQSendStatements(this, jsSetLabel(AColNameOrIdx, ACaption, AClass, AProperties));
}
std::string TIWZQJQGridOptions::jsSetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption,
                                           const ISuperObject& AClass, const ISuperObject& AProperties) {
  // Chosen when the class is an object, which the plugin applies as style properties and not as a
  // class name. Here the caption is written as a literal and is not read as JSON, unlike in the
  // overload above.
  return S() + ".setLabel(" + J(AColNameOrIdx) + "," + Lit(ACaption) + "," + J(AClass) + "," + J(AProperties) + ")";
}
void TIWZQJQGridOptions::SetLabel(const rtl::Variant& AColNameOrIdx, const std::string& ACaption,
                                  const ISuperObject& AClass, const ISuperObject& AProperties) {
  ZQSendStatements(this, jsSetLabel(AColNameOrIdx, ACaption, AClass, AProperties));
}

void TIWZQJQGridOptions::HideColumnHeaders() { ZQSendStatements(this, jsHideColumnHeaders()); }
void TIWZQJQGridOptions::ShowColumnHeaders() { ZQSendStatements(this, jsShowColumnHeaders()); }

std::string TIWZQJQGridOptions::jsUpdateColumns() { return S() + ".updateColumns()"; }
void TIWZQJQGridOptions::UpdateColumns() { ZQSendStatements(this, jsUpdateColumns()); }

std::string TIWZQJQGridOptions::jsColumnChooser(const ISuperObject& AOptions) {
  return S() + ".columnChooser(" + J(AOptions) + ")";
}
void TIWZQJQGridOptions::ColumnChooser(const ISuperObject& AOptions) {
  ZQSendStatements(this, jsColumnChooser(AOptions));
}
// The form without arguments takes the chooser settings held by the grid. They are read when the
// script is built, so a change made afterwards has no effect on a script already queued.
std::string TIWZQJQGridOptions::jsColumnChooser() { return jsColumnChooser(GetGrid()->GetJQGridColumnChooser()->GetJSon()); }
void TIWZQJQGridOptions::ColumnChooser() { ZQSendStatements(this, jsColumnChooser()); }

// --- selection, rows and cells ---------------------------------------------------------------

std::string TIWZQJQGridOptions::jsSetSelection(const rtl::Variant& ARowId, bool ASelectRow) {
  // In the plugin the second argument says whether its onSelectRow event is raised. The selection
  // itself changes in either case.
  return S() + ".setSelection(" + J(ARowId) + "," + B(ASelectRow) + ")";
}
void TIWZQJQGridOptions::SetSelection(const rtl::Variant& ARowId, bool ASelectRow) {
  ZQSendStatements(this, jsSetSelection(ARowId, ASelectRow));
}

std::string TIWZQJQGridOptions::jsResetSelection() { return S() + ".resetSelection()"; }
void TIWZQJQGridOptions::ResetSelection() {
  ZQSendStatements(this, jsResetSelection());
  // The browser forgets its selected rows through the script, and the server's list must be
  // emptied with it, or it would go on naming rows that are no longer selected.
  if (GetMultiSelect()) FSelRows.clear();
}

std::string TIWZQJQGridOptions::jsSetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray,
                                             const std::string& AClass) {
  // Text in the third place is added to the row as a class name. The overload below sends an
  // object there, which the plugin applies as style properties.
  return S() + ".setRowData(" + J(ARowId) + "," + J(ADataArray) + "," + Lit(AClass) + ")";
}
void TIWZQJQGridOptions::SetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray,
                                    const std::string& AClass) {
  ZQSendStatements(this, jsSetRowData(ARowId, ADataArray, AClass));
}
std::string TIWZQJQGridOptions::jsSetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray,
                                             const ISuperObject& ACss) {
  return S() + ".setRowData(" + J(ARowId) + "," + J(ADataArray) + "," + J(ACss) + ")";
}
void TIWZQJQGridOptions::SetRowData(const rtl::Variant& ARowId, const ISuperObject& ADataArray,
                                    const ISuperObject& ACss) {
  ZQSendStatements(this, jsSetRowData(ARowId, ADataArray, ACss));
}

std::string TIWZQJQGridOptions::jsSetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx,
                                          const ISuperObject& AData, const ISuperObject& AClass,
                                          const ISuperObject& AProperties, bool AForceUpdate) {
  // The six arguments go by position, so a null class or null properties must still be written for
  // AForceUpdate to arrive as the sixth. That flag matters for empty text: the plugin leaves the
  // cell as it is when the data is an empty string, unless the flag is true.
  return S() + ".setCell(" + J(ARowId) + "," + J(AColNameOrIdx) + "," + J(AData) + "," + J(AClass) + "," +
         J(AProperties) + "," + B(AForceUpdate) + ")";
}
void TIWZQJQGridOptions::SetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx,
                                 const ISuperObject& AData, const ISuperObject& AClass,
                                 const ISuperObject& AProperties, bool AForceUpdate) {
  ZQSendStatements(this, jsSetCell(ARowId, AColNameOrIdx, AData, AClass, AProperties, AForceUpdate));
}
std::string TIWZQJQGridOptions::jsSetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx,
                                          const std::string& AData, const ISuperObject& AClass,
                                          const ISuperObject& AProperties, bool AForceUpdate) {
  // The text is wrapped as a string without being read as JSON, so "12" stays text. This differs
  // from the caption in jsSetLabel, which goes through SO first.
  return jsSetCell(ARowId, AColNameOrIdx, ISuperObject(new TSuperObject(AData)), AClass, AProperties, AForceUpdate);
}
void TIWZQJQGridOptions::SetCell(const rtl::Variant& ARowId, const rtl::Variant& AColNameOrIdx,
                                 const std::string& AData, const ISuperObject& AClass,
                                 const ISuperObject& AProperties, bool AForceUpdate) {
  ZQSendStatements(this, jsSetCell(ARowId, AColNameOrIdx, AData, AClass, AProperties, AForceUpdate));
}

namespace {
// The bracket is left open on purpose: RowCol("saveCell", 2, 3) gives .saveCell(2,3 and the caller
// closes it. That lets jsEditCell add its third argument. Both numbers are positions in the table,
// not row ids.
std::string RowCol(const char* AMethod, int ARow, int ACol) {
  return std::string(".") + AMethod + "(" + std::to_string(ARow) + "," + std::to_string(ACol);
}
}  // namespace

std::string TIWZQJQGridOptions::jsEditCell(int ARow, int ACol, bool AEdit) {
  // With AEdit false the plugin only selects the cell; with true it also opens the cell's editor.
  return S() + RowCol("editCell", ARow, ACol) + "," + B(AEdit) + ")";
}
void TIWZQJQGridOptions::EditCell(int ARow, int ACol, bool AEdit) {
  ZQSendStatements(this, jsEditCell(ARow, ACol, AEdit));
}
std::string TIWZQJQGridOptions::jsRestoreCell(int ARow, int ACol) { return S() + RowCol("restoreCell", ARow, ACol) + ")"; }
void TIWZQJQGridOptions::RestoreCell(int ARow, int ACol) { ZQSendStatements(this, jsRestoreCell(ARow, ACol)); }
std::string TIWZQJQGridOptions::jsSaveCell(int ARow, int ACol) { return S() + RowCol("saveCell", ARow, ACol) + ")"; }
void TIWZQJQGridOptions::SaveCell(int ARow, int ACol) { ZQSendStatements(this, jsSaveCell(ARow, ACol)); }
std::string TIWZQJQGridOptions::jsNextCell(int ARow, int ACol) { return S() + RowCol("nextCell", ARow, ACol) + ")"; }
void TIWZQJQGridOptions::NextCell(int ARow, int ACol) { ZQSendStatements(this, jsNextCell(ARow, ACol)); }
std::string TIWZQJQGridOptions::jsPrevCell(int ARow, int ACol) { return S() + RowCol("prevCell", ARow, ACol) + ")"; }
void TIWZQJQGridOptions::PrevCell(int ARow, int ACol) { ZQSendStatements(this, jsPrevCell(ARow, ACol)); }

std::string TIWZQJQGridOptions::jsEditRow(const rtl::Variant& ARowId, const ISuperObject& AParameters) {
  return S() + ".editRow(" + J(ARowId) + "," + J(AParameters) + ")";
}
void TIWZQJQGridOptions::EditRow(const rtl::Variant& ARowId, const ISuperObject& AParameters) {
  ZQSendStatements(this, jsEditRow(ARowId, AParameters));
}
std::string TIWZQJQGridOptions::jsSaveRow(const rtl::Variant& ARowId, const ISuperObject& ASaveParameters) {
  return S() + ".saveRow(" + J(ARowId) + "," + J(ASaveParameters) + ")";
}
void TIWZQJQGridOptions::SaveRow(const rtl::Variant& ARowId, const ISuperObject& ASaveParameters) {
  ZQSendStatements(this, jsSaveRow(ARowId, ASaveParameters));
}
std::string TIWZQJQGridOptions::jsRestoreRow(const rtl::Variant& ARowId, const ISuperObject& AAfterRestoreFunc,
                                             bool ARestoreIcons) {
  std::string s = S() + ".restoreRow(" + J(ARowId) + "," + J(AAfterRestoreFunc) + ")";
  // The two results differ in form. Without icons it is one expression with no semicolon; with
  // icons it is several statements on separate lines, which cannot be placed inside another
  // expression.
  if (!ARestoreIcons) return s;
  // The row id is kept as JSON and joined to the selector in the browser, not here. For row 5 the
  // script holds "tr#"+5+" div.ui-inline-edit, " and so on, which the browser turns into tr#5
  // div.ui-inline-edit. The last text is the start of the search context, the grid's own element.
  const std::string r = J(ARowId), a = ZQJQuery, t = Lit("#" + GetGrid()->GetJQHTMLName());
  TIWZQJScript lines;
  lines.Add(s + ";");
  // The row has left edit mode, so its edit and delete icons come back. The context limits the
  // search to the first table body under this grid, as another grid on the page may have a row
  // with the same id.
  lines.Add(a + "(\"tr#\"+" + r + "+\" div.ui-inline-edit, \"+\"tr#\"+" + r + "+\" div.ui-inline-del\"," + t +
            "+ \".ui-jqgrid-btable:first\").show();");
  // The counterpart of the line above: save and cancel have a meaning only while the row is being
  // edited, so they are hidden.
  lines.Add(a + "(\"tr#\"+" + r + "+\" div.ui-inline-save, \"+\"tr#\"+" + r + "+\" div.ui-inline-cancel\"," + t +
            "+ \".ui-jqgrid-btable:first\").hide();");
  return lines.GetText();
}
void TIWZQJQGridOptions::RestoreRow(const rtl::Variant& ARowId, const ISuperObject& AAfterRestoreFunc,
                                    bool ARestoreIcons) {
  ZQSendStatements(this, jsRestoreRow(ARowId, AAfterRestoreFunc, ARestoreIcons));
}
std::string TIWZQJQGridOptions::jsAddRow(const rtl::Variant& ARowId, const ISuperObject& AParameters) {
  return S() + ".addRow(" + J(ARowId) + "," + J(AParameters) + ")";
}
void TIWZQJQGridOptions::AddRow(const rtl::Variant& ARowId, const ISuperObject& AParameters) {
  ZQSendStatements(this, jsAddRow(ARowId, AParameters));
}
std::string TIWZQJQGridOptions::jsInlineNav(const ISuperObject& AParameters) {
  // Null parameters mean that no inline navigator is wanted. The empty text tells the caller so,
  // where J would have written null as an argument.
  if (!AParameters) return {};
  // The buttons are placed in the grid's pager, which the plugin expects as a selector, so the #
  // is put before the id.
  return S() + ".inlineNav(" + Lit("#" + GetGrid()->GetPagerID()) + "," + J(AParameters) + ");";
}
void TIWZQJQGridOptions::InlineNav(const ISuperObject& AParameters) {
  // The empty result is tested so that no empty statement is queued.
  if (std::string s = jsInlineNav(AParameters); !s.empty()) ZQSendStatements(this, s);
}
std::string TIWZQJQGridOptions::jsInsertNewRow(int ACol, int ARow, bool ALast) {
  // The column comes before the row here, the reverse of the cell calls above. Both are plain
  // ints, so the compiler does not notice if they are swapped.
  return S() + ".insertNewRow(" + std::to_string(ACol) + "," + std::to_string(ARow) + ",\"" +
         (ALast ? "last" : "before") + "\");";
}
void TIWZQJQGridOptions::InsertNewRow(int ACol, int ARow, bool ALast) {
  ZQSendStatements(this, jsInsertNewRow(ACol, ARow, ALast));
}

// --- the search toolbar and the keys ------------------------------------------------------

std::string TIWZQJQGridOptions::jsTriggerToolbar() { return GetGrid()->GetIDJQueryElem() + ".triggerToolbar()"; }
void TIWZQJQGridOptions::TriggerToolbar() { ZQSendStatements(this, jsTriggerToolbar()); }
std::string TIWZQJQGridOptions::jsClearToolbar(bool ATrigger) {
  // The plugin starts a new search after clearing unless it is told false, so true is expressed by
  // writing no argument at all.
  return GetGrid()->GetIDJQueryElem() + ".clearToolbar(" + (ATrigger ? "" : "false") + ")";
}
void TIWZQJQGridOptions::ClearToolbar(bool ATrigger) { ZQSendStatements(this, jsClearToolbar(ATrigger)); }
// The odd spelling is the plugin's own method name and must stay as it is.
std::string TIWZQJQGridOptions::jsToggleToolbar() { return GetGrid()->GetIDJQueryElem() + ".toogleToolbar()"; }
void TIWZQJQGridOptions::ToggleToolbar() { ZQSendStatements(this, jsToggleToolbar()); }
std::string TIWZQJQGridOptions::jsUnbindKeys() { return S() + ".unbindKeys()"; }
void TIWZQJQGridOptions::UnbindKeys() { ZQSendStatements(this, jsUnbindKeys()); }

// --- sorting, grouping, sub-grids and the tree -----------------------------------------------

std::string TIWZQJQGridOptions::jsSort(const std::string& AColName, TIWZQJQGridSortOrder ASortOrder, bool AReload) {
  // The reload flag stands before the order in the plugin's call, the reverse of the C++
  // parameters. Sort("name", gsoDesc, true) becomes sortGrid("name",true,"desc"). Any order other
  // than gsoDesc is sent as ascending.
  return S() + ".sortGrid(" + Lit(AColName) + "," + B(AReload) + ",\"" + (ASortOrder == gsoDesc ? "desc" : "asc") +
         "\")";
}
void TIWZQJQGridOptions::Sort(const std::string& AColName, TIWZQJQGridSortOrder ASortOrder, bool AReload) {
  ZQSendStatements(this, jsSort(AColName, ASortOrder, AReload));
}
std::string TIWZQJQGridOptions::jsGroupingToggle(const std::string& AGroupId) {
  // The plugin builds the id of a group's heading row from the grid's id, the word ghead_ and the
  // number of the group. The caller passes only the last part: for a grid G and "0_2" the id is
  // Gghead_0_2.
  return S() + ".groupingToggle(" + Lit(GetGrid()->GetJQHTMLName() + "ghead_" + AGroupId) + ")";
}
void TIWZQJQGridOptions::GroupingToggle(const std::string& AGroupId) {
  ZQSendStatements(this, jsGroupingToggle(AGroupId));
}
std::string TIWZQJQGridOptions::jsGroupingGroupBy(const std::string& AName, const ISuperObject& AOptions) {
  // AName may hold several names in one delimited text, for grouping on more than one level. Their
  // order is kept, as it gives the order of the levels.
  rtl::TStringList names;
  names.SetDelimitedText(AName);
  ISuperObject a(new TSuperObject(stArray));
  for (int i = 0; i < names.GetCount(); ++i) {
    // Each part follows the same rule as a caption: what SO can read goes as that value, and the
    // rest is wrapped as a string. A single name is also sent inside an array.
    ISuperObject name = SO(names.Get(i));
    a->AsArray()->Add(name ? name : ISuperObject(new TSuperObject(names.Get(i))));
  }
  return S() + ".groupingGroupBy(" + J(a) + "," + J(AOptions) + ")";
}
void TIWZQJQGridOptions::GroupingGroupBy(const std::string& AName, const ISuperObject& AOptions) {
  ZQSendStatements(this, jsGroupingGroupBy(AName, AOptions));
}
// With true the plugin takes the group headings off the rows already shown; with false it loads
// the grid again.
std::string TIWZQJQGridOptions::jsGroupingRemove(bool ACurrent) { return S() + ".groupingRemove(" + B(ACurrent) + ")"; }
void TIWZQJQGridOptions::GroupingRemove(bool ACurrent) { ZQSendStatements(this, jsGroupingRemove(ACurrent)); }
std::string TIWZQJQGridOptions::jsExpandSubGridRow(const rtl::Variant& ARowId) {
  return S() + ".expandSubGridRow(" + J(ARowId) + ")";
}
void TIWZQJQGridOptions::ExpandSubGridRow(const rtl::Variant& ARowId) {
  ZQSendStatements(this, jsExpandSubGridRow(ARowId));
}
std::string TIWZQJQGridOptions::jsCollapseSubGridRow(const rtl::Variant& ARowId) {
  return S() + ".collapseSubGridRow(" + J(ARowId) + ")";
}
void TIWZQJQGridOptions::CollapseSubGridRow(const rtl::Variant& ARowId) {
  ZQSendStatements(this, jsCollapseSubGridRow(ARowId));
}
std::string TIWZQJQGridOptions::jsToggleSubGridRow(const rtl::Variant& ARowId) {
  return S() + ".toggleSubGridRow(" + J(ARowId) + ")";
}
void TIWZQJQGridOptions::ToggleSubGridRow(const rtl::Variant& ARowId) {
  ZQSendStatements(this, jsToggleSubGridRow(ARowId));
}
std::string TIWZQJQGridOptions::jsTreeGridExpandNode(const rtl::Variant& ARowId) {
  // The tree calls hand the method's name to the prefix function as its first argument instead of
  // chaining the method. The text ends in a semicolon, so it is a whole statement and cannot be
  // chained further.
  return S() + GetJsPrefix() + "(\"expandNodeByRowId\", " + J(ARowId) + ");";
}
void TIWZQJQGridOptions::TreeGridExpandNode(const rtl::Variant& ARowId) {
  ZQSendStatements(this, jsTreeGridExpandNode(ARowId));
}
std::string TIWZQJQGridOptions::jsTreeGridCollapseNode(const rtl::Variant& ARowId) {
  return S() + GetJsPrefix() + "(\"collapseNodeByRowId\", " + J(ARowId) + ");";
}
void TIWZQJQGridOptions::TreeGridCollapseNode(const rtl::Variant& ARowId) {
  ZQSendStatements(this, jsTreeGridCollapseNode(ARowId));
}
std::string TIWZQJQGridOptions::jsTreeGridExpandAllNodes() { return S() + GetJsPrefix() + "(\"expandAllNodes\");"; }
void TIWZQJQGridOptions::TreeGridExpandAllNodes() { ZQSendStatements(this, jsTreeGridExpandAllNodes()); }
std::string TIWZQJQGridOptions::jsTreeGridCollapseAllNodes() { return S() + GetJsPrefix() + "(\"collapseAllNodes\");"; }
void TIWZQJQGridOptions::TreeGridCollapseAllNodes() { ZQSendStatements(this, jsTreeGridCollapseAllNodes()); }

// --- size, state and caption -----------------------------------------------------------------

std::string TIWZQJQGridOptions::jsSetCaption(const std::string& ACaption) {
  return S() + ".setCaption(" + Lit(ACaption) + ")";
}
std::string TIWZQJQGridOptions::jsSetGridState(TIWZQJQGridState AGridState) {
  // Only gsHidden folds the grid; any other state is sent as visible.
  return S() + ".setGridState(\"" + (AGridState == gsHidden ? "hidden" : "visible") + "\")";
}
std::string TIWZQJQGridOptions::jsSetGridHeight(int AHeight) {
  return S() + ".setGridHeight(" + std::to_string(AHeight) + ")";
}
void TIWZQJQGridOptions::SetGridHeight(int AHeight) { ZQSendStatements(this, jsSetGridHeight(AHeight)); }
std::string TIWZQJQGridOptions::jsSetGridWidth(int AWidth, bool AShrink) {
  // With AShrink true the plugin fits the columns to the new width in proportion; with false they
  // keep their widths and the grid may scroll sideways.
  return S() + ".setGridWidth(" + std::to_string(AWidth) + "," + B(AShrink) + ")";
}
void TIWZQJQGridOptions::SetGridWidth(int AWidth, bool AShrink) {
  ZQSendStatements(this, jsSetGridWidth(AWidth, AShrink));
}
std::string TIWZQJQGridOptions::jsResetGridWidth(bool AShrink) {
  // The width is read in the browser when the script runs and is set again at once, so the server
  // need not know a width the user may have changed. This makes the plugin lay out its columns
  // anew. The inner call works because S returns an expression.
  return S() + ".setGridWidth(" + S() + ".getGridParam(\"width\")," + B(AShrink) + ")";
}
void TIWZQJQGridOptions::ResetGridWidth(bool AShrink) { ZQSendStatements(this, jsResetGridWidth(AShrink)); }

}  // namespace zq

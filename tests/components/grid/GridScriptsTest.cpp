// The grid's option literal inside a grid (column captions, the "auto"
// height, the column-reorder function, raw row attributes and data
// strings, design mode), the fixed parts of the plugin's events, and the
// setter scripts of the options and the columns during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/web/IWContainer.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_gridscripts {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// A form with the grid "Grid1" (HTML name GRID1, table GRID1_JQ).
class GridScriptsFixture : public zqtest::TGridFormFixture {
 public:
  // Debug output is turned off because the tests compare scripts character by character, blanks
  // included.
  void SetUp() override {
    TGridFormFixture::SetUp();
    ZQForceJavascriptDebug(false);
  }
  TIWZQJQGridOptions* Opts() { return Grid->GetJQGridOptions(); }
  // Builds the literal anew at each call, so a test can change an option and look again.
  std::string Literal() { return Opts()->GetJSon()->AsJSon(false, true, true); }
  /// The written handler of `AMember` ("" when none).
  std::string Handler(TIWZQJSonFunc* AFunc) { return AFunc->GetScriptToExecute(); }
  // Constructed with the test object, thus before SetUp changes the setting. It gets the setting's
  // getter and setter, since the flag is shared beyond one test.
  testsupport::TSettingGuard FDebug{ZQJavascriptDebug, ZQForceJavascriptDebug};
};

// ---------------------------------------------------------------------------
// The literal
// ---------------------------------------------------------------------------

TEST_F(GridScriptsFixture, ANewGridWritesItsPagerCaptionsAndNoColumnReorder) {
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr(R"("pager":"#GRID1_JQ_PAGER")"));
  EXPECT_THAT(literal, HasSubstr(R"("autoencode":true)"));
  EXPECT_THAT(literal, HasSubstr(R"("sortable":false)"));
  // Without columns the member is still written, as an empty array.
  EXPECT_THAT(literal, HasSubstr(R"("colNames":[])"));
  // Nothing else of the members but the grid's data URLs: every other
  // value is the plugin's default.
  for (const char* absent : {"\"height\"", "\"rowattr\"", "\"datastr\"", "ColumnHeaders", "InlineEditing", "\"Locale\"",
                             "\"PagerVisible\""})
    EXPECT_THAT(literal, Not(HasSubstr(absent))) << absent;
}

TEST_F(GridScriptsFixture, CaptionsGoIntoColNamesAsStrings) {
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  cols->Add()->SetCaption("Name");
  cols->Add()->SetCaption("Say \"hi\" </script>");
  // The slash of "</script>" is escaped so that the text cannot end the script element the literal
  // stands in. To JavaScript both spellings are the same string.
  EXPECT_THAT(Literal(), HasSubstr(R"("colNames":["Name","Say \"hi\" <\/script>"])"));
  EXPECT_THAT(Literal(), Not(HasSubstr("\"caption\"")));
  EXPECT_EQ(Opts()->GetColNames(), R"(["Name","Say \"hi\" <\/script>"])");
}

TEST_F(GridScriptsFixture, HeightZeroIsAuto) {
  struct Case {
    int Height;
    std::string Written;  // "" for nothing
  };
  // 0 becomes the string "auto", 150 is the default and is left out, and another height is written
  // as a number.
  for (const Case& c : std::vector<Case>{{0, R"("height":"auto")"}, {150, ""}, {300, R"("height":300)"}}) {
    Opts()->SetHeight(c.Height);
    if (c.Written.empty())
      EXPECT_THAT(Literal(), Not(HasSubstr("\"height\""))) << c.Height;
    else
      EXPECT_THAT(Literal(), HasSubstr(c.Written)) << c.Height;
  }
}

TEST_F(GridScriptsFixture, SortableWritesTheColumnReorderFunction) {
  Opts()->SetSortable(true);
  // Compared as exact text, blanks included. In the browser a column order of 1,0,2 is stored as
  // "[1,0,2]" in the hidden input GRID1_COLPOS.
  const std::string reorder =
      "function(perm) {"
      "  var grd = $(\"#GRID1_JQ\").get(0); "
      " if (grd.p.remapColumns) { "
      "   var inpval = \"[\"+grd.p.remapColumns.toString()+\"]\"; "
      "   ZQSetHiddenInputVal(\"GRID1_COLPOS\",inpval); "
      " } "
      "} ";
  EXPECT_EQ(Opts()->GetColReorderFunction(), reorder);
  // The function stands in the literal without quotes. As a string the plugin could not call it.
  EXPECT_THAT(Literal(), HasSubstr("\"sortable\":" + reorder));
}

TEST_F(GridScriptsFixture, RowAttrFnReplacesRowAttr) {
  // The attribute text goes out raw, as an object. Once a function is set below, it takes over the
  // same "rowattr" key and the object is no longer written.
  Opts()->SetRowAttr(R"({"class":"x"})");
  EXPECT_THAT(Literal(), HasSubstr(R"("rowattr":{"class":"x"})"));
  Opts()->GetRowAttrFn()->SetScript("function (ts, rd, cur, id){return {\"class\": rd.Done ? \"done\" : \"\"};}");
  const std::string literal = Literal();
  EXPECT_THAT(literal, HasSubstr("\"rowattr\":function (ts, rd, cur, id){return {\"class\": rd.Done"));
  EXPECT_THAT(literal, Not(HasSubstr("\"rowAttrFn\"")));
  EXPECT_THAT(literal, Not(HasSubstr(R"({"class":"x"})")));
}

TEST_F(GridScriptsFixture, DataStrIsRawOnlyForJsonStrings) {
  // The same text twice: under the default data type it is a quoted string with its quotes
  // escaped, under gdtJsonString it is written as the object itself.
  Opts()->SetDataStr(R"({"rows":[]})");
  EXPECT_THAT(Literal(), HasSubstr(R"("datastr":"{\"rows\":[]}")"));
  Opts()->SetDataType(gdtJsonString);
  EXPECT_THAT(Literal(), HasSubstr(R"("datastr":{"rows":[]})"));
}

TEST_F(GridScriptsFixture, DesignModeLeavesOutEventsAndTheReorderSetting) {
  Opts()->SetSortable(true);
  Grid->GetJQGridColumns()->Add()->SetCaption("A");
  Grid->SetDesigning(true);
  const std::string literal = Literal();
  // Design mode is switched off again before the checks, so the fixture is taken down with the
  // grid in its normal state. The literal was already taken.
  Grid->SetDesigning(false);
  EXPECT_THAT(literal, Not(HasSubstr("sortable")));
  EXPECT_THAT(literal, Not(HasSubstr("function")));
  EXPECT_THAT(literal, HasSubstr(R"("colNames":["A"])"));
}

// Runs without the fixture. Lacking a grid, height 0 stays a plain number instead of "auto", and
// there is no pager, colNames or sortable. The options are created with no owner, so the test must
// free them itself.
TEST(GridOptionsAlone, WithoutAGridOnlyTheMembersAreWritten) {
  auto* options = rtl::Create<TIWZQJQGridOptions>(nullptr, std::string("JQGridOptions"));
  options->SetHeight(0);
  EXPECT_EQ(options->GetJSon()->AsJSon(false, true, true), R"({"autoencode":true,"height":0})");
  EXPECT_EQ(options->GetPager(), "");
  options->Free();
}

// ---------------------------------------------------------------------------
// Fixed parts of the plugin's events
// ---------------------------------------------------------------------------

TEST_F(GridScriptsFixture, HiddenInputsOfTheBrowserState) {
  struct Case {
    TIWZQJSonFunc* Func;
    std::string Script;
  };
  // None of these events has developer code yet, so each script is the fixed part alone. Most of
  // them store a piece of browser state in a hidden input named after the grid. The resize handler
  // first turns the column's position into its index, because the width is saved by index.
  const std::vector<Case> cases = {
      {Opts()->GetOnHeaderClick(), R"(function (gridstate){ZQSetHiddenInputVal("GRID1_GRIDSTATE",gridstate);})"},
      {Opts()->GetOnSelectRow(), R"(function (rowid,status){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); })"},
      {Opts()->GetOnCellSelect(),
       R"(function (rowid,iCol,cellcontent,e){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); })"},
      {Opts()->GetOnSelectCell(),
       R"(function (rowid, celname, value, iRow, iCol){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); })"},
      {Opts()->GetOnResizeStop(),
       R"(function (newwidth,index){var grd = $(this); index = grd.colPosToIdx(index); )"
       R"(var inpval= grd.saveColWidths("GRID1_COLWIDTHS",index,newwidth); })"},
      {Opts()->GetOnBeforeRequest(), R"(function (){$(this).setLoadCompleted(false);})"},
      {Opts()->GetOnGridComplete(),
       R"(function (){var grd = $(this); if (grd.getManualRowData()) {   grd.setManualRowData(false);   return false; } )"
       R"(var inpval = grd.getGridParam("rowNum"); ZQSetHiddenInputVal("GRID1_ROWNUM",inpval); )"
       R"(if (grd.data("update-height-after-load")) {   grd.adjustHeightAfterLoad(-6); } })"},
  };
  for (const Case& c : cases) EXPECT_EQ(Handler(c.Func), c.Script) << c.Func->GetMemberName();
  // The developer's code follows the hidden-input line.
  Opts()->GetOnHeaderClick()->SetScript("function (gridstate){alert(gridstate);}");
  // The developer writes a complete function, but only its body is taken over. It lands inside the
  // one function the plugin gets, after the fixed line.
  EXPECT_EQ(Handler(Opts()->GetOnHeaderClick()),
            R"(function (gridstate){ZQSetHiddenInputVal("GRID1_GRIDSTATE",gridstate);alert(gridstate);})");
  // So do the developer's code and the server's call of a column's resize:
  // a server handler reads the width just given.
  Opts()->GetOnResizeStop()->SetScript("function (newwidth,index){mine(newwidth);}");
  Opts()->GetOnResizeStop()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // The order matters: the width is saved first, then the developer's code runs, and the call to
  // the server comes last.
  EXPECT_EQ(Handler(Opts()->GetOnResizeStop()),
            R"(function (newwidth,index){var grd = $(this); index = grd.colPosToIdx(index); )"
            R"(var inpval= grd.saveColWidths("GRID1_COLWIDTHS",index,newwidth); mine(newwidth);  )"
            R"(var url = "&ajaxevent=JQGridOptions.OnResizeStop";   )"
            R"(executeAjaxEvent(url,GRID1IWCL,"GRID1.DoAjaxRequest",true,null,true); })");
}

TEST_F(GridScriptsFixture, EventsWithoutTheirSettingGetNoFixedPart) {
  // No script and no related option is set here, so these events must not show up in the literal
  // at all.
  const std::string literal = Literal();
  for (const char* name : {"beforeSelectRow", "onSelectAll", "loadComplete", "beforeEditCell", "afterEditCell",
                           "beforeSaveCell"})
    EXPECT_THAT(literal, Not(HasSubstr(name))) << name;
  Opts()->GetOnBeforeSelectRow()->SetScript("function (rowid,e){if (rowid == \"x\") return false;}");
  // The closing "return true;" is added after the developer's body. Without it, a function that
  // merely rejects some rows would return undefined for the others.
  EXPECT_EQ(Handler(Opts()->GetOnBeforeSelectRow()),
            "function (rowid,e){if (rowid == \"x\") return false;return true;}");
}

TEST_F(GridScriptsFixture, MultiSelectPostsTheSelectedRows) {
  Opts()->SetMultiSelect(true);
  // The ids of the selected rows go into the hidden input as a JSON array. Both handlers below
  // contain this same text, and selecting a row stores the single row id before it.
  const std::string rows =
      R"( var inpval = $("#GRID1_JQ").getGridParam("selarrrow");  ZQSetHiddenInputVal("GRID1_SELROWS",JSON.stringify(inpval,null)); )";
  EXPECT_EQ(Handler(Opts()->GetOnSelectAll()), "function (aRowids,status){" + rows + "}");
  EXPECT_EQ(Handler(Opts()->GetOnSelectRow()),
            R"(function (rowid,status){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); )" + rows + "}");
  // The handlers call JSON.stringify, so the grid has to ask for the JSON script.
  EXPECT_TRUE(Grid->GetNeedsJSONJs());
}

TEST_F(GridScriptsFixture, InlineEditingSwitchesTheEditedRow) {
  Opts()->SetInlineEditing(true);
  // The quotes in the address check that it is escaped as a JavaScript string within the script
  // below.
  Opts()->SetEditUrl("save?a=\"1\"");
  // The row being edited is remembered on the table element as zqLastSelection. Choosing another
  // row first restores the old one, then opens the new one for editing. Choosing the same row
  // again leaves the editor alone, but its id is still stored in the hidden input.
  EXPECT_EQ(Handler(Opts()->GetOnSelectRow()),
            "function (rowid,status){"
            " var lastSelection = this.zqLastSelection; "
            " if(rowid && rowid !== lastSelection) { "
            "  $(\"#GRID1_JQ\").jqGrid(\"restoreRow\",lastSelection); "
            "  $(\"#GRID1_JQ\").jqGrid(\"editRow\",rowid,true,null,null,\"save?a=\\\"1\\\"\"); "
            "  lastSelection = rowid; "
            " } "
            " this.zqLastSelection = lastSelection; "
            " ZQSetHiddenInputVal(\"GRID1_SELROW\",rowid); }");
  // Cell editing as well: the inserted row's ids.
  Opts()->SetCellEdit(true);
  EXPECT_EQ(Handler(Opts()->GetOnBeforeEditCell()),
            "function (rowid, cellname, value, iRow, iCol){var grd = $(this); grd.setEditingCol(iCol); }");
  // Starting to edit a cell in some other row removes the row still waiting to be inserted. The
  // test on the id spares that row while it is the one being edited.
  EXPECT_EQ(Handler(Opts()->GetOnAfterEditCell()),
            "function (rowid, cellname, value, iRow, iCol){var grd = $(this); "
            "if (rowid != \"GRID1_JQ_InsertRowID_\")   grd.delInsertRow(); }");
  // The row gets a different id before its cell is saved, so the delete on the insert row's id no
  // longer concerns a row being stored.
  EXPECT_THAT(Handler(Opts()->GetOnBeforeSaveCell()),
              HasSubstr("var grd = $(this); if (rowid == \"GRID1_JQ_InsertRowID_\")   "
                        "grd.find(\"tr[id='GRID1_JQ_InsertRowID_']\").attr(\"id\",\"GRID1_JQ_InsertingRowID_\");"));
}

TEST_F(GridScriptsFixture, GridCompleteAfterALoad) {
  Opts()->SetAutoRowNum(true);
  Opts()->SetSelectTopRowOnLoad(true);
  // Replaces the -6 seen in the default script. A positive delta is written with its sign, hence
  // "+4" in the call.
  Grid->GetJQGridBrowserResize()->GetDeltaNonIE()->SetHeight(4);
  const std::string script = Handler(Opts()->GetOnGridComplete());
  // Guarded by getLoaded, so the automatic row count is set up until the grid is marked as loaded
  // and not after later loads.
  EXPECT_THAT(script, HasSubstr(" if (!grd.getLoaded()) {   grd.setAutoRowNum();  } "));
  // The selector passes over the plugin's sizing row and the group heading rows, neither of which
  // is a record. When no record is left, toprowid is undefined and nothing is selected.
  EXPECT_THAT(script,
              HasSubstr(" var toprowid = $(\"#GRID1_JQ tr:not(.jqgfirstrow):not(.jqgroup):first\").attr(\"id\"); "
                        " if (toprowid) $(\"#GRID1_JQ\").setSelection(toprowid,true); "));
  EXPECT_THAT(script, HasSubstr("grd.adjustHeightAfterLoad(+4);"));
  Opts()->SetAdjustHeightToRows(true);
  EXPECT_EQ(Handler(Opts()->GetOnLoadComplete()), "function (data){$(\"#GRID1_JQ\").adjustHeightToRows();}");
}

// ---------------------------------------------------------------------------
// Setters during a callback
// ---------------------------------------------------------------------------

TEST_F(GridScriptsFixture, OptionSettersGoInsideTheGridWrapper) {
  // Reaches the options once outside a callback, so that whatever the first access does is not
  // part of the answers compared below.
  Opts();
  std::string answer = During([&] { Opts()->SetGridState(gsHidden); });
  // The length test makes the script do nothing when the table is not on the page.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#GRID1_JQ"); if (ui.length > 0) { ui.setGridState("hidden"); };)"));
  answer = During([&] { Opts()->SetRowNum(50); });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#GRID1_JQ"); if (ui.length > 0) { ui.jqGrid("setGridParam",{"rowNum":50}); };)"));
  answer = During([&] { Opts()->SetCaption("Say \"hi\" </script>"); });
  EXPECT_THAT(answer, HasSubstr(R"(ui.setCaption("Say \"hi\" <\/script>");)"));
  // The caption has a plugin method of its own and is not sent a second time as a grid parameter.
  EXPECT_THAT(answer, Not(HasSubstr("setGridParam")));
  answer = During([&] { Opts()->SetColumnHeaders(false); });
  EXPECT_THAT(answer, HasSubstr(R"(var gview = $("#GRID1_JQ").parents("div.ui-jqgrid-view"); )"
                                R"(gview.children("div.ui-jqgrid-hdiv").hide();)"));
  answer = During([&] { Opts()->SetColumnHeaders(true); Opts()->SetInlineEditing(true); });
  EXPECT_THAT(answer, HasSubstr(R"(gview.children("div.ui-jqgrid-hdiv").show();)"));
  // Changing inline editing during a callback sends no script, unlike the column headers set in
  // the same callback.
  EXPECT_THAT(answer, Not(HasSubstr("InlineEditing")));
}

TEST_F(GridScriptsFixture, ColumnSettersNameTheColumnAsAString) {
  TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  col->SetName("Amount");
  std::string answer = During([&] { col->SetHidden(true); });
  // The plugin finds the column by name, so a column needs its name before a setter can address it
  // in the browser.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#GRID1_JQ"); ui.hideCol("Amount");)"));
  answer = During([&] { col->SetHidden(false); });
  EXPECT_THAT(answer, HasSubstr(R"(ui.showCol("Amount");)"));
  // A name full of quotes and a script end stays a string.
  col->SetName("x\"</script>");
  // The width is set first here but written last: the calls with their own plugin method come in
  // the order they were made, and the remaining properties are gathered into one setColProp at the
  // end.
  answer = During([&] {
    col->SetWidth(40);
    col->SetLabel_("L'\"</script>");
    col->SetHidden(true);
  });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#GRID1_JQ"); ui.setLabel("x\"<\/script>","L'\"<\/script>"); )"
                                R"(ui.hideCol("x\"<\/script>"); ui.setColProp("x\"<\/script>",{"width":40});)"));
}

// ---------------------------------------------------------------------------
// The header check box of a check-box column
// ---------------------------------------------------------------------------

TEST_F(GridScriptsFixture, TheHeaderCheckBoxFollowsTheCaption) {
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  cols->Add()->SetCaption("Name");
  TIWZQJQGridCol* col = cols->Add();
  col->SetCaption("Done");
  col->SetFormatter(gcfCheckBox);
  EXPECT_EQ(Opts()->GetColNamesArray()[1], "Done") << "only when shown in the header";
  TIWZQJQGridColFormatOptionsCheckBox* box = col->GetFormatOptionsCheckBox();
  box->SetShowInHeader(true);
  box->SetHeaderChecked(true);
  // Stops the click from also reaching the header cell around the box. It is placed in a
  // double-quoted attribute, so its own quotes are written as &quot;.
  const std::string stop =
      "var checked = $(this).is(&quot;:checked&quot;); e = event; "
      "e.stopPropagation? e.stopPropagation() : e.cancelBubble = true; ";
  // The id holds the column's index counted from 0, so the second column gives Col1.
  EXPECT_EQ(Opts()->GetColNamesArray()[1],
            "Done<input ID=\"GRID1Col1CHKHEAD\" type=\"checkbox\" checked=\"checked\" onclick=\"{" + stop + "}\">");
  // A handler written as a function runs on the box (an attribute cannot
  // hold a bare function), its quotes kept.
  box->SetHeaderChecked(false);
  box->GetOnHeaderCheckClick()->SetScript("function (checked){alert(\"It's \" + checked);}");
  // The function is called with the box as "this" and the event as its argument. The parameter
  // "checked" thus starts as the event, and the fixed part at once overwrites it with the state of
  // the box, so the developer's code sees true or false.
  EXPECT_EQ(Opts()->GetColNamesArray()[1],
            "Done<input ID=\"GRID1Col1CHKHEAD\" type=\"checkbox\" onclick=\"(function (checked){" + stop +
                "alert(&quot;It&#39;s &quot; + checked);}).call(this,event);\">");
  // Inside the literal the caption is a JavaScript string, so the quotes of its HTML are escaped
  // once more.
  EXPECT_THAT(Literal(), HasSubstr(R"("colNames":["Name","Done<input ID=\"GRID1Col1CHKHEAD\")"));
}

TEST_F(GridScriptsFixture, HeaderCheckedReachesTheBoxDuringACallback) {
  TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  col->SetFormatter(gcfCheckBox);
  col->GetFormatOptionsCheckBox()->SetShowInHeader(true);
  std::string answer = During([&] { col->GetFormatOptionsCheckBox()->SetHeaderChecked(true); });
  // The script addresses the box by its id, with index 0 for the first column. The state goes
  // straight to the element and not through the column's properties, as the last check shows.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#GRID1_JQ"); $("#GRID1Col0CHKHEAD").attr("checked",true);)"));
  answer = During([&] { col->GetFormatOptionsCheckBox()->SetHeaderChecked(false); });
  EXPECT_THAT(answer, HasSubstr(R"($("#GRID1Col0CHKHEAD").attr("checked",false);)"));
  EXPECT_THAT(answer, Not(HasSubstr("setColProp")));
}

TEST_F(GridScriptsFixture, TheCheckBoxFixNeedsAnEditableEnabledCheckBoxColumn) {
  TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  struct Case {
    bool CellEdit, Editable, CheckEdit, CheckFormat, Disabled, Needs;
  };
  // The first case meets all the conditions. Each of the other five breaks exactly one of them, in
  // the order of the fields, so a failure points at the condition that is not looked at.
  const std::vector<Case> cases = {
      {true, true, true, true, false, true},   {false, true, true, true, false, false},
      {true, false, true, true, false, false}, {true, true, false, true, false, false},
      {true, true, true, false, false, false}, {true, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    Opts()->SetCellEdit(c.CellEdit);
    col->SetEditable(c.Editable);
    col->SetEditType(c.CheckEdit ? gcetCheckBox : gcetText);
    col->SetFormatter(c.CheckFormat ? gcfCheckBox : gcfNone);
    // The check-box format options are touched only when the formatter is a check box, which is
    // why this follows the call that sets it.
    if (c.CheckFormat) col->GetFormatOptionsCheckBox()->SetDisabled(c.Disabled);
    EXPECT_EQ(Opts()->NeedsCheckBoxFix(), c.Needs)
        << c.CellEdit << c.Editable << c.CheckEdit << c.CheckFormat << c.Disabled;
  }
  // The loop ended with the disabled case, so the page must not contain the script. The other
  // conditions still hold, and enabling the box below is enough to bring it back.
  EXPECT_THAT(Page(), Not(HasSubstr("input:checkbox")));
  // The grid's page then saves an edited cell when its box is clicked.
  col->GetFormatOptionsCheckBox()->SetDisabled(false);
  const std::string page = Page();
  // live binds by selector, so the click also works for rows the grid loads after the page was
  // built.
  EXPECT_THAT(page, HasSubstr("$(\"#GRID1_JQ\").find(\".jqgrow td input:checkbox\").live(\"click\",function() {"));
  // The save is delayed by 100 ms, and as the whole script below shows, it happens only when the
  // cell is in edit mode.
  EXPECT_THAT(page, HasSubstr("setTimeout(function(){$(\"#GRID1_JQ\").saveCell(row,col)},100);"));
  // The whole script.
  EXPECT_THAT(page, HasSubstr(R"($("#GRID1_JQ").find(".jqgrow td input:checkbox").live("click",function() { )"
                              R"(  var inp = $(this);   var cell = inp.parent("td");   )"
                              R"(var row = $("#GRID1_JQ").getInd(cell.parent("tr").attr("id"));   )"
                              R"(var col = cell.parent("tr").find("td").index(cell);   if (cell.hasClass("edit-cell")) { )"
                              R"(   setTimeout(function(){$("#GRID1_JQ").saveCell(row,col)},100);   } });)"));
}

TEST_F(GridScriptsFixture, KeptLayoutItemsAreWrittenToCookiesByTheBrowser) {
  Opts()->SetSortable(true);
  TIWZQJQGridPersist* persist = Grid->GetJQGridPersist();
  persist->SetCookieName("app");
  // Fetches the scripts anew at each call, since the test changes the settings in between. Index 0
  // is the row count, 1 the column widths and 2 the column order.
  auto scripts = [&] {
    return std::vector<std::string>{Handler(Opts()->GetOnGridComplete()), Handler(Opts()->GetOnResizeStop()),
                                    Opts()->GetColReorderFunction()};
  };
  for (const std::string& script : scripts()) EXPECT_THAT(script, Not(HasSubstr("app_"))) << "off";
  persist->SetEnabled(true);
  std::vector<std::string> on = scripts();
  // JsSave builds the expected text, so this checks the place of the call: after the hidden input
  // is set, with inpval already computed. The cookie's real name is checked separately below as
  // "app_RowNum".
  EXPECT_THAT(on[0], HasSubstr("ZQSetHiddenInputVal(\"GRID1_ROWNUM\",inpval);  " + persist->JsSave("RowNum", "inpval")));
  EXPECT_THAT(on[1], HasSubstr(persist->JsSave("ColWidths", "inpval")));
  EXPECT_THAT(on[2], HasSubstr("ZQSetHiddenInputVal(\"GRID1_COLPOS\",inpval);   " +
                               persist->JsSave("ColPositions", "inpval")));
  EXPECT_THAT(on[0], HasSubstr("\"app_RowNum\""));
  EXPECT_TRUE(Grid->GetNeedsCookieJs());
  // Only the items kept, and only while the browser writes them.
  persist->SetItems({gpiColWidths});
  on = scripts();
  EXPECT_THAT(on[0], Not(HasSubstr("app_")));
  EXPECT_THAT(on[1], HasSubstr("app_ColWidths"));
  EXPECT_THAT(on[2], Not(HasSubstr("app_")));
  // When the server does the saving, even an item that is kept leaves no cookie code in the
  // browser's scripts.
  persist->SetSaveCondition(gpsInServer);
  EXPECT_THAT(scripts()[1], Not(HasSubstr("app_")));
}

TEST_F(GridScriptsFixture, AnInlineSaveGivesAnInsertedRowItsNewId) {
  Opts()->SetInlineEditing(true);
  Opts()->BeforeSaveCell(nullptr);  // without a provider: nothing
  Grid->SetJQGridProviderType("Event");
  TIWZQJQGridCustomProvider* provider = Grid->GetJQGridProvider();
  ASSERT_NE(provider, nullptr);
  // A provider alone is not enough: until it has a new id, no script is sent.
  EXPECT_THAT(During([&] { Opts()->BeforeSaveCell(nullptr); }), Not(HasSubstr(".attr(\"id\"")));
  // The apostrophe checks that the id can stand in the double-quoted string of the script
  // unchanged.
  provider->SetOldID("new'1");
  provider->SetNewID("17");
  const std::string answer = During([&] { Opts()->BeforeSaveCell(nullptr); });
  EXPECT_THAT(answer, HasSubstr(R"($($("#GRID1_JQ").jqGrid("getGridRowById","new'1")).attr("id","17");)"));
  // Sending the script uses up the new id. If it stayed, the next save would give the same id out
  // again, which the last check rules out.
  EXPECT_EQ(provider->GetNewID(), "");
  // Once only.
  EXPECT_THAT(During([&] { Opts()->BeforeSaveCell(nullptr); }), Not(HasSubstr(".attr(\"id\"")));
}

TEST_F(GridScriptsFixture, ARegionIsRenderedIntoAnExpandedRow) {
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetName("Detail");
  region->SetParent(Form);
  // A position other than 0,0, so that the zeros checked below show the region was moved to the
  // corner of its new place. The size is not checked.
  region->SetBounds(40, 50, 200, 100);
  Opts()->RenderExpandRegionAsync(nullptr, "GRID1_JQ_7");  // nothing
  // Outside a callback the render fails; the region keeps its name.
  EXPECT_THROW(Opts()->RenderExpandRegionAsync(region, "GRID1_JQ_7"), EIWZQJQuery);
  // The answer below holds the name GRID1_JQ_7_REGION, while the region is still called Detail
  // afterwards. That must also be so when the render throws, as it did here.
  EXPECT_EQ(region->GetName(), "Detail");
  const std::string answer = During([&] { Opts()->RenderExpandRegionAsync(region, "GRID1_JQ_7"); });
  EXPECT_EQ(region->GetName(), "Detail");
  EXPECT_EQ(region->GetLeft(), 0);
  EXPECT_EQ(region->GetTop(), 0);
  EXPECT_THAT(answer, HasSubstr("GRID1_JQ_7_REGION"));
  EXPECT_THAT(answer, HasSubstr("GRID1_JQ_7"));
}

}  // namespace zqtest_gridscripts

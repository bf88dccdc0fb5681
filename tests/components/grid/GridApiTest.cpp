// The grid driven from the server: the script of each action of the grid
// options, texts as string literals, and the queuing rules (one reload per
// answer, the selection forgotten, nothing for an empty inline navigator).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_api {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds to the base fixture what these tests share: the options object whose methods are called and
// the jQuery expression the expected scripts start with. The js methods return their script as
// text, while ReloadGrid, InlineNav, InsertNewRow and ResetSelection act on the running callback,
// whose answer During hands back.
class GridApiFixture : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    // The base set-up has to come first, because Grid is dereferenced on the next line.
    TGridFormFixture::SetUp();
    O = Grid->GetJQGridOptions();
    // Built from ZQJQuery so that the expectations follow that setting: where it is $, the text is
    // $("#GRID1_JQ"). The element id is the grid's name in capitals with _JQ added.
    G = ZQJQuery + "(\"#GRID1_JQ\")";
  }
  TIWZQJQGridOptions* O = nullptr;
  std::string G;
};

// Scripts are compared whole, so a changed blank, quote or closing semicolon fails the test. Some
// actions end in a semicolon and others do not, and the table pins which ones do.
TEST_F(GridApiFixture, EachActionWritesItsPluginCall) {
  // An empty variant as the source row leaves the last argument out: with rdpFirst the call ends
  // in "first", while row 7 with rdpAfter ends in "after",7.
  const rtl::Variant none;
  // This object is written into the scripts as {"a":1}. An empty ISuperObject is written as null,
  // except by jsInlineNav, which then returns an empty text.
  ISuperObject data = SO("{\"a\":1}");
  struct Case {
    std::string Got, Want;
  };
  // Values keep their type in the script: the variant 7 is written bare and "r1" is quoted. A
  // label text that holds a JSON object, {"x":1}, goes in as an object, while "Total" becomes a
  // string. The grouping list "status,city" is split into two names, and an empty list gives [].
  // The whole table is built before the first comparison, on one options object.
  for (const Case& c : std::vector<Case>{
           {O->JsGetLastPage(), G + ".getGridParam(\"lastpage\")"},
           {O->jsGetCell(rtl::Variant(7), rtl::Variant("name")), G + ".getCell(7,\"name\")"},
           {O->jsSetGridParam("page", SO("3")), G + ".jqGrid.setGridParam(\"page\",3)"},
           {O->jsSetColProps("name", data), G + ".jqGrid.setColProps(\"name\",{\"a\":1})"},
           {O->jsReloadGrid(false), G + ".jqGrid().trigger(\"reloadGrid\")"},
           {O->jsReloadGrid(true), G + ".jqGrid().trigger(\"reloadGrid\",{current:true})"},
           {O->jsAddJSONData(data), G + "[0].addJSONData({\"a\":1})"},
           {O->jsAddRowData(rtl::Variant("r1"), data), G + ".addRowData(\"r1\",{\"a\":1})"},
           {O->jsAddRowData(rtl::Variant("r1"), data, none, rdpFirst), G + ".addRowData(\"r1\",{\"a\":1},\"first\")"},
           {O->jsAddRowData(rtl::Variant("r1"), data, rtl::Variant(7), rdpAfter),
            G + ".addRowData(\"r1\",{\"a\":1},\"after\",7)"},
           {O->jsAddRowData(rtl::Variant("r1"), data, rtl::Variant(7), rdpLast),
            G + ".addRowData(\"r1\",{\"a\":1},\"last\",7)"},
           {O->jsClearGridData(true), G + ".clearGridData(true)"},
           {O->jsDelRowData(rtl::Variant("r1")), G + ".delRowData(\"r1\")"},
           {O->jsSetFooterData(data, false), G + ".footerData(\"set\",{\"a\":1},false)"},
           {O->jsHideCol("name"), G + ".hideCol(\"name\")"},
           {O->jsShowCol(std::vector<std::string>{"a", "b"}), G + ".showCol([\"a\",\"b\"])"},
           {O->jsRemapColumns({0, 2, 1}, true, true), G + ".remapColumns([0,2,1])"},
           {O->jsSetLabel(rtl::Variant("name"), std::string("Total"), std::string("big"), ISuperObject()),
            G + ".setLabel(\"name\",\"Total\",\"big\",null)"},
           {O->jsSetLabel(rtl::Variant(2), std::string("{\"x\":1}"), std::string(""), ISuperObject()),
            G + ".setLabel(2,{\"x\":1},\"\",null)"},
           {O->jsSetLabel(rtl::Variant("name"), std::string("Sum"), ISuperObject(), data),
            G + ".setLabel(\"name\",\"Sum\",null,{\"a\":1})"},
           {O->jsUpdateColumns(), G + ".updateColumns()"},
           {O->jsColumnChooser(ISuperObject()), G + ".columnChooser(null)"},
           {O->jsSetSelection(rtl::Variant("r2"), false), G + ".setSelection(\"r2\",false)"},
           {O->jsResetSelection(), G + ".resetSelection()"},
           {O->jsSetRowData(rtl::Variant("r1"), data, std::string("hot")), G + ".setRowData(\"r1\",{\"a\":1},\"hot\")"},
           {O->jsSetRowData(rtl::Variant("r1"), data, ISuperObject()), G + ".setRowData(\"r1\",{\"a\":1},null)"},
           {O->jsSetCell(rtl::Variant("r1"), rtl::Variant(1), std::string("x"), ISuperObject(), ISuperObject(), true),
            G + ".setCell(\"r1\",1,\"x\",null,null,true)"},
           {O->jsEditCell(2, 3, true), G + ".editCell(2,3,true)"},
           {O->jsRestoreCell(2, 3), G + ".restoreCell(2,3)"},
           {O->jsSaveCell(2, 3), G + ".saveCell(2,3)"},
           {O->jsNextCell(2, 3), G + ".nextCell(2,3)"},
           {O->jsPrevCell(2, 3), G + ".prevCell(2,3)"},
           {O->jsEditRow(rtl::Variant("r1"), ISuperObject()), G + ".editRow(\"r1\",null)"},
           {O->jsSaveRow(rtl::Variant("r1"), data), G + ".saveRow(\"r1\",{\"a\":1})"},
           {O->jsRestoreRow(rtl::Variant("r1"), ISuperObject()), G + ".restoreRow(\"r1\",null)"},
           {O->jsAddRow(rtl::Variant("r9"), ISuperObject()), G + ".addRow(\"r9\",null)"},
           {O->jsInlineNav(ISuperObject()), ""},
           {O->jsInlineNav(data), G + ".inlineNav(\"#GRID1_JQ_PAGER\",{\"a\":1});"},
           {O->jsInsertNewRow(2, 5, false), G + ".insertNewRow(2,5,\"before\");"},
           {O->jsInsertNewRow(2, 5, true), G + ".insertNewRow(2,5,\"last\");"},
           {O->jsTriggerToolbar(), G + "[0].triggerToolbar()"},
           {O->jsClearToolbar(true), G + "[0].clearToolbar()"},
           {O->jsClearToolbar(false), G + "[0].clearToolbar(false)"},
           {O->jsToggleToolbar(), G + "[0].toogleToolbar()"},
           {O->jsUnbindKeys(), G + ".unbindKeys()"},
           {O->jsSort("name", gsoDesc, true), G + ".sortGrid(\"name\",true,\"desc\")"},
           {O->jsGroupingToggle("2"), G + ".groupingToggle(\"GRID1_JQghead_2\")"},
           {O->jsGroupingGroupBy("", ISuperObject()), G + ".groupingGroupBy([],null)"},
           {O->jsGroupingGroupBy("status,city", ISuperObject()), G + ".groupingGroupBy([\"status\",\"city\"],null)"},
           {O->jsGroupingRemove(false), G + ".groupingRemove(false)"},
           {O->jsExpandSubGridRow(rtl::Variant(3)), G + ".expandSubGridRow(3)"},
           {O->jsCollapseSubGridRow(rtl::Variant(3)), G + ".collapseSubGridRow(3)"},
           {O->jsToggleSubGridRow(rtl::Variant(3)), G + ".toggleSubGridRow(3)"},
           {O->jsTreeGridExpandNode(rtl::Variant("n1")), G + ".jqGrid(\"expandNodeByRowId\", \"n1\");"},
           {O->jsTreeGridCollapseNode(rtl::Variant("n1")), G + ".jqGrid(\"collapseNodeByRowId\", \"n1\");"},
           {O->jsTreeGridExpandAllNodes(), G + ".jqGrid(\"expandAllNodes\");"},
           {O->jsTreeGridCollapseAllNodes(), G + ".jqGrid(\"collapseAllNodes\");"},
           {O->jsSetCaption("Orders"), G + ".setCaption(\"Orders\")"},
           {O->jsSetGridState(gsHidden), G + ".setGridState(\"hidden\")"},
           {O->jsSetGridState(gsVisible), G + ".setGridState(\"visible\")"},
           {O->jsSetGridHeight(300), G + ".setGridHeight(300)"},
           {O->jsSetGridWidth(500, false), G + ".setGridWidth(500,false)"},
           {O->jsResetGridWidth(true), G + ".setGridWidth(" + G + ".getGridParam(\"width\"),true)"},
       }) {
    // A mismatch does not stop the loop, so one run shows all the rows that differ.
    EXPECT_EQ(c.Got, c.Want);
  }
}

// Called without an argument, the chooser takes its options from the grid. That differs from
// passing an empty object, which the table above expects as columnChooser(null).
TEST_F(GridApiFixture, TheChooserOpensWithTheGridsChooserOptions) {
  EXPECT_THAT(O->jsColumnChooser(), testing::StartsWith(G + ".columnChooser("));
  EXPECT_THAT(O->jsColumnChooser(), HasSubstr("done"));
}

// The same text is passed in different roles: caption, column name, parameter name, group id,
// label, row id and class. Each of these has to be quoted on its own way into the script.
TEST_F(GridApiFixture, TextArgumentsCannotLeaveTheirStringLiteral) {
  // Holds the characters that matter inside a literal: a quote that would end it, a backslash that
  // would escape what follows, and a closing script tag.
  const std::string nasty = "a\"); alert(1); (\"\\</script>";
  for (const std::string& s : {O->jsSetCaption(nasty), O->jsHideCol(nasty), O->jsSort(nasty, gsoAsc, false),
                               O->jsSetGridParam(nasty, SO("1")), O->jsGroupingToggle(nasty),
                               O->jsSetLabel(rtl::Variant("c"), nasty, ISuperObject(), ISuperObject()),
                               O->jsSetRowData(rtl::Variant(nasty), SO("{}"), nasty)}) {
    EXPECT_THAT(s, HasSubstr("a\\\"); alert(1); (\\\"\\\\<\\/script>")) << s;
    // An HTML parser ends a script element at this tag even in the middle of a string literal, so
    // escaping the quotes alone would not be enough.
    EXPECT_THAT(s, Not(HasSubstr("</script>"))) << s;
  }
}

// With the third argument true, restoreRow is followed by two more calls: one shows the row's edit
// and delete icons, the other hides save and cancel.
TEST_F(GridApiFixture, RestoreRowCanShowTheRowsEditIconsAgain) {
  // The row id stays a literal of its own that the script joins into the selector. The second
  // argument limits the search to the grid's table; "#GRID1_JQ" and ".ui-jqgrid-btable:first" are
  // joined without a blank, so id and class must match the same element.
  EXPECT_EQ(O->jsRestoreRow(rtl::Variant("r1"), ISuperObject(), true),
            G + ".restoreRow(\"r1\",null); " + ZQJQuery +
                "(\"tr#\"+\"r1\"+\" div.ui-inline-edit, \"+\"tr#\"+\"r1\"+\" div.ui-inline-del\",\"#GRID1_JQ\"+ "
                "\".ui-jqgrid-btable:first\").show(); " +
                ZQJQuery +
                "(\"tr#\"+\"r1\"+\" div.ui-inline-save, \"+\"tr#\"+\"r1\"+\" div.ui-inline-cancel\",\"#GRID1_JQ\"+ "
                "\".ui-jqgrid-btable:first\").hide(); ");
}

TEST_F(GridApiFixture, ACallbackReloadsOnceAndForgetsTheSelectionUnlessKept) {
  O->SetMultiSelect(true);
  // The getter returns a reference, so the server's list of selected rows is filled here without a
  // browser.
  O->GetSelRows() = {"r1", "r2"};
  const std::string answer = During([&] {
    // True means keep: the reload carries current:true and the two selected rows stay in the list.
    O->ReloadGrid(true);
    EXPECT_EQ(O->GetSelRows().size(), 2u);
    // The answer already holds a reload, so no second one is queued, yet the selection is still
    // forgotten. Clearing the list must not depend on whether a script goes out.
    O->ReloadGrid(false);
    EXPECT_TRUE(O->GetSelRows().empty());
    O->InlineNav(ISuperObject());
    O->InsertNewRow(2, 5, false);
  });
  // The searched text stops before the closing parenthesis, so it counts both forms of the reload,
  // with and without current:true.
  EXPECT_EQ(Count(answer, "trigger(\"reloadGrid\""), 1) << answer;
  // The first request decides the form of the reload; the later one without current:true does not
  // replace it.
  EXPECT_THAT(answer, HasSubstr("trigger(\"reloadGrid\",{current:true})"));
  EXPECT_THAT(answer, Not(HasSubstr("inlineNav")));
  EXPECT_THAT(answer, HasSubstr(".insertNewRow(2,5,\"before\");"));
  // The next answer may reload again.
  EXPECT_EQ(Count(During([&] { O->ReloadGrid(); }), "reloadGrid"), 1);
  O->GetSelRows() = {"r3"};
  // Resetting the selection has to clear the server's list as well, or the server would go on
  // reporting r3.
  During([&] { O->ResetSelection(); });
  EXPECT_TRUE(O->GetSelRows().empty());
}

}  // namespace zqtest_grid_api

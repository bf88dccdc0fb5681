// The spreadsheet: its markup, links and start-up script, the scripts that
// drive the sheet in the browser, the option literal, and the files it
// imports and exports on the server (names below the data folder; the page
// carries a one-time id, never the path).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "components/grid/IWZQJQSpreadSheet.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "platform/rtl/Variants.h"
#include "platform/web/IWHTMLTag.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/components/ClickAnswerFixture.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_spreadsheet {

using namespace zq;
namespace fs = std::filesystem;

// Gives each test a fresh sheet on a form, with the server's data folder pointed at a temporary
// directory. The sheet is created with the form as its owner, and the fixture never deletes it.
// Files under Root/data can be reached by relative names. Files placed directly in Root lie
// outside the data folder, which the import and export tests use to tell the two apart.
class SpreadSheetFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base set-up runs first because the sheet needs Form. The data folder is redirected before
  // the sheet is created, so no test sees the previous folder.
  void SetUp() override {
    TFormFixture::SetUp();
    IWZQJQMappingInitialize();
    // A controller is made only when none is registered yet. The code below goes straight through
    // GServerController, so it relies on the constructor having registered the new object there.
    if (!iw::GServerController) {
      OwnController = std::make_unique<iw::TIWServerControllerBase>();
    }
    // A newly generated id in the folder name keeps runs apart, so files left by one test can't
    // satisfy or upset another.
    Root = fs::temp_directory_path() / ("zqsheet-" + ZQNewGUIDHTMLMapID());
    fs::create_directories(Root / "data");
    // Read before it is overwritten: a controller this fixture doesn't own outlives the test and
    // must get its own folder back.
    OldDataDir = iw::GServerController->GetDataDir();
    iw::GServerController->SetDataDir((Root / "data").string());
    S = rtl::Create<TIWZQJQSpreadSheet>(Form);
    S->SetName("S");
    S->SetParent(Form);
  }
  // Undoes SetUp in an order that matters: the data folder is restored while a controller still
  // exists, and the form is torn down before a controller owned here is released. The debug switch
  // is turned off because several tests leave it on, and it would change the script text expected
  // by the next one.
  void TearDown() override {
    ZQForceJavascriptDebug(false);
    iw::GServerController->SetDataDir(OldDataDir);
    TFormFixture::TearDown();
    OwnController.reset();
    // With an error code, remove_all reports a failed deletion without throwing, so a leftover
    // folder can't fail the test.
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
  // Writes the bytes unchanged: binary mode keeps a byte order mark and bare line feeds as given.
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read at once.
  static void Write(const fs::path& APath, const std::string& AText) {
    fs::create_directories(APath.parent_path());
    std::ofstream(APath, std::ios::binary) << AText;
  }
  /// The message of what `AAction` raises ("" when it raises nothing).
  static std::string Raised(const std::function<void()>& AAction) {
    // Only rtl::Exception is turned into text; another exception type passes through and fails the
    // test. A raised exception with an empty message would look the same as none.
    try {
      AAction();
    } catch (const rtl::Exception& e) {
      return e.what();
    }
    return {};
  }

  // Stays null when a controller was already registered, so resetting it in TearDown then does
  // nothing.
  std::unique_ptr<iw::TIWServerControllerBase> OwnController;
  std::string OldDataDir;
  fs::path Root;
  // Named "S", which is why the expected scripts speak of S_JQ (the element) and S_JQObj (the
  // sheet's variable in the browser).
  TIWZQJQSpreadSheet* S = nullptr;
};

// --- markup, links, start-up script ----------------------------------------------------

TEST_F(SpreadSheetFixture, NewSheetIsHalfAThousandByFourHundredWithTheThemeClass) {
  EXPECT_EQ(S->GetWidth(), 500);
  EXPECT_EQ(S->GetHeight(), 400);
  EXPECT_EQ(S->GetCss(), "ui-widget");
  EXPECT_FALSE(S->RenderAsyncSize());
  // Both names are the control's name plus a fixed suffix; the scripts in the later tests depend
  // on them.
  EXPECT_EQ(S->GetJQHTMLName(), "S_JQ");
  EXPECT_EQ(S->GetJQSpreadSheetObjName(), "S_JQObj");
}

TEST_F(SpreadSheetFixture, TagHoldsTheSheetsElementOnly) {
  iw::TIWHTMLTagPtr tag = S->GetDesignTag();
  ASSERT_TRUE(tag);
  // The element fills its surroundings with 100% in both directions; the control's own 500 by 400
  // doesn't appear in this tag.
  EXPECT_EQ(tag->Render(), R"(<div id="S_JQ" style="position: absolute; width: 100%; height:100%;"></div>)");
}

TEST_F(SpreadSheetFixture, TwentyLinksInOrderForDebugAndRelease) {
  // These links are the same in both modes. The %sheet% mark holds the place of the one link in
  // this run whose name depends on the mode, so that the order stays visible in a single list.
  const std::string common =
      "jqSpreadsheet/bower_components/MouseWheel/MouseWheel.js\r\n"
      "%sheet%"
      "jqSpreadsheet/bower_components/jquery-nearest/src/jquery.nearest.min.js\r\n"
      "jqSpreadsheet/bower_components/raphael/raphael-min.js\r\n"
      "jqSpreadsheet/bower_components/graphael/g.raphael.js\r\n"
      "jqSpreadsheet/bower_components/graphael/g.bar.js\r\n"
      "jqSpreadsheet/bower_components/graphael/g.dot.js\r\n"
      "jqSpreadsheet/bower_components/graphael/g.line.js\r\n"
      "jqSpreadsheet/bower_components/graphael/g.pie.js\r\n"
      "jqSpreadsheet/bower_components/really-simple-color-picker/jquery.colorPicker.min.js\r\n"
      "jqSpreadsheet/bower_components/jquery-elastic/jquery.elastic.source.js\r\n"
      "jqSpreadsheet/plugins/jquery.sheet.advancedfn.js\r\n"
      "jqSpreadsheet/plugins/jquery.sheet.financefn.js\r\n"
      "jqSpreadsheet/bower_components/Javascript-Undo-Manager/js/undomanager.js\r\n"
      "jqSpreadsheet/bower_components/zeroclipboard/dist/ZeroClipboard.min.js\r\n"
      "jqSpreadsheet/plugins/jquery.sheet.dts.js\r\n"
      "jqSpreadsheet/jquery.sheet.helper.js\r\n";
  // Builds the expected list for one mode. Four files switch names: formula, globalize, tsv and
  // jquery.sheet. Outside debug mode they carry ".min", for example jquery.sheet.min.js. The other
  // sixteen keep their names, which makes twenty.
  auto expected = [&](bool ADebug) {
    const std::string min = ADebug ? "" : ".min";
    std::string tail = common;
    // 7 is the length of "%sheet%". The replacement brings its own line end because the mark has
    // none.
    tail.replace(tail.find("%sheet%"), 7, "jqSpreadsheet/jquery.sheet" + min + ".js\r\n");
    return "jqSpreadsheet/parser/formula/formula" + min + ".js\r\n" +
           "jqSpreadsheet/bower_components/globalize/lib/globalize" + min + ".js\r\n" +
           "jqSpreadsheet/parser/tsv/tsv" + min + ".js\r\n" + tail;
  };
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    ZQForceJavascriptDebug(debug);
    rtl::TStringList base, links;
    // The qualified call runs the parent class's version on the same object. Whatever follows
    // those entries in the sheet's list is the sheet's own contribution, however many links the
    // parent adds.
    S->TIWZQJQContainer::GetScriptLinks(&base);
    S->GetScriptLinks(&links);
    // Asserted, not just expected, because the loop below indexes the list from the parent's count
    // onwards.
    ASSERT_EQ(links.GetCount(), base.GetCount() + 20);
    std::string own;
    for (int i = base.GetCount(); i < links.GetCount(); ++i) own += links.Get(i) + "\r\n";
    EXPECT_EQ(own, expected(debug));
  }
}

TEST_F(SpreadSheetFixture, RenderScriptMakesTheTableAndStartsTheSheet) {
  // The parent's script is fetched, not spelled out, so the test pins only what the sheet appends
  // to it.
  const std::string base = S->TIWZQJQContainer::GetRenderScript();
  EXPECT_EQ(S->GetRenderScript(),
            base + "var S_JQObj = null;$(function(){var tagTable = "
                   R"($.sheet.makeTable({"rows":25,"cols":10},120,15);$("#S_JQ").html(tagTable);)"
                   R"(S_JQObj = $("#S_JQ").sheet({}).getSheet();});)");
  // The four defaults end up as arguments of makeTable, while the title and the select model go
  // into the literal passed to sheet(). With rows 3, cols 2, width 80 and height 20, the call
  // becomes makeTable({"rows":3,"cols":2},80,20).
  TIWZQJQSpreadSheetDefaults* d = S->GetJQSpreadSheetDefaults();
  d->SetRows(3);
  d->SetCols(2);
  d->SetColWidth(80);
  d->SetRowHeight(20);
  // The slash must come out as <\/script>. Written plainly inside a page, the text would end the
  // script element early.
  S->GetJQSpreadSheetOptions()->SetTitle("Q</script>");
  S->GetJQSpreadSheetOptions()->SetCellSelectModel(sscsmOO);
  ZQForceJavascriptDebug(true);
  // The parent's script is asked for again because the debug switch has changed since the first
  // call. The literal lists cellSelectModel before title although the title was set first: the
  // order is the option class's, not that of the calls.
  EXPECT_EQ(S->GetRenderScript(),
            S->TIWZQJQContainer::GetRenderScript() +
                "var S_JQObj = null;\r\n$(function(){\r\n\r\nvar tagTable = "
                "$.sheet.makeTable({\"rows\":3,\"cols\":2},80,20);\r\n$(\"#S_JQ\").html(tagTable);\r\n"
                "S_JQObj = $(\"#S_JQ\").sheet({\r\n \"cellSelectModel\": \"oo\",\r\n \"title\": \"Q<\\/script>\"\r\n})"
                ".getSheet();\r\n});\r\n");
  // Resetting brings back the 25, 10, 120 and 15 that the first script above was rendered with.
  S->ResetJSonProps();
  EXPECT_EQ(d->GetRows(), 25);
  EXPECT_EQ(d->GetCols(), 10);
  EXPECT_EQ(d->GetColWidth(), 120);
  EXPECT_EQ(d->GetRowHeight(), 15);
}

TEST_F(SpreadSheetFixture, DesignPageLinksBothStyleSheets) {
  // An empty head element serves as the collector: the method adds its style sheet links there and
  // returns the control's own tag separately.
  iw::TIWHTMLTagPtr sheets = iw::TIWHTMLTag::CreateTag("head");
  iw::TIWHTMLTagPtr tag = S->RenderDesignHTML(sheets.get());
  ASSERT_TRUE(tag);
  const std::string version = std::string("?v=") + ZQPackageVersion;
  // The expected addresses come from ZQGetLink with the script base, so the test checks which two
  // files are linked and in which order, not how an address is composed.
  EXPECT_EQ(sheets->Render(),
            R"(<head><link rel="stylesheet" type="text/css" media="screen" href=")" +
                ZQGetLink(ZQJsUrlBase, "jqSpreadsheet/jquery.sheet.css", true, true, true, true) +
                R"("><link rel="stylesheet" type="text/css" media="screen" href=")" +
                ZQGetLink(ZQJsUrlBase, "jqSpreadsheet/jquery.sheet.helper.css", true, true, true, true) +
                R"("></head>)");
}

// --- the option literal ------------------------------------------------------------------

TEST_F(SpreadSheetFixture, OptionLiteralWritesWhatDiffersAndTheMenusAndFunctions) {
  TIWZQJQSpreadSheetOptions* o = S->GetJQSpreadSheetOptions();
  // Checked before anything is set; without this, a default that leaks into the literal could be
  // mistaken for a changed option.
  EXPECT_EQ(S->JSonLiteral(o->GetJSon()), "{}") << "defaults write nothing";
  o->SetEditable(false);
  // Nested objects follow the same rule as the outer one: only the changed member is written,
  // giving "frozenAt":{"row":1} with no entry for the column.
  o->GetFrozenAt()->SetRow(1);
  o->GetMinSize()->SetCol(4);
  TIWZQJQSpreadSheetContextMenuItem* none = o->GetContextmenuCell()->Add();  // no caption: left out
  (void)none;
  // A menu item with a caption but no script is kept and gets $.noop, so the entry still has a
  // function to call.
  o->GetContextmenuCell()->Add()->SetItemCaption("Nothing");
  TIWZQJQSpreadSheetContextMenuItem* hello = o->GetContextmenuCell()->Add();
  // The caption is data and is quoted and escaped, whereas the script set next is code and goes
  // into the literal as it stands.
  hello->SetItemCaption("Say \"hi\"");
  hello->GetFn()->SetScript("function(){alert(1);}");
  TIWZQJQSpreadSheetFuncItem* twice = o->GetFormulaFunctions()->Add();
  twice->SetFnName("TWICE");
  twice->GetFn()->SetScript("function(arg1,arg2){return arg1*2;}");
  // Unlike a menu item, a formula function without a script is dropped entirely, with no $.noop in
  // its place.
  o->GetFormulaFunctions()->Add()->SetFnName("EMPTY");  // no script: left out
  o->GetOnSheetCellEdited()->SetScript("function(e, jS, cell){done(cell);}");
  // The members come in the class's own order: minSize leads although editable was set first. The
  // event appears as sheetCellEdited, without the "On" of its property.
  EXPECT_EQ(S->JSonLiteral(o->GetJSon()),
            R"({"minSize":{"col":4},"contextmenuCell":[{"Nothing":$.noop},{"Say \"hi\"":function(){alert(1);}}],)"
            R"("editable":false,"frozenAt":{"row":1},"sheetCellEdited":function(e, jS, cell){done(cell);},)"
            R"("formulaFunctions":[{"TWICE":function(arg1,arg2){return arg1*2;}}]})");
}

// --- the script pairs --------------------------------------------------------------------

struct TScriptCase {
  // Printed when a case fails, since every row of the table goes through the same check.
  const char* Name;
  // Takes the sheet as an argument, so the table's lambdas need no capture and can be written with
  // auto*.
  std::function<std::string(TIWZQJQSpreadSheet*)> Script;
  std::string Expected;
};

/// The guard around a script, as written outside debug mode.
std::string Guarded(const std::string& AScript) {
  // S_JQObj starts as null and is assigned only once the page is ready, so a guarded script that
  // runs earlier does nothing instead of failing. Not every script has this guard: sheetSize,
  // fillUpOrDown, getTd and the cell setters are expected without it.
  return R"(if ((S_JQObj) && (typeof S_JQObj != "null")) {)" + AScript + "}";
}

TEST_F(SpreadSheetFixture, ScriptPairs) {
  // Differs from the built-in 10, so the AddSheet case with -1 shows that the current default is
  // used: it must write "cols":7.
  S->GetJQSpreadSheetDefaults()->SetCols(7);
  // What -1 means depends on the method: deleteSheet and deleteRow drop the argument, the
  // multiple-row and multiple-column scripts write null, switchSheet passes -1 on, and
  // getCellValue turns a sheet of -1 into 0. A cell counts only when both row and column are
  // given, so (-1, 2) styles without a cell while (3, 0) names one. jsAddSheet takes columns
  // before rows: 3, 4 becomes {"rows":4,"cols":3}. Cell values keep their type: 42 stays a number,
  // "$2A" stays text and null becomes "".
  const TScriptCase cases[] = {
      {"NewSheet", [](auto* s) { return s->jsNewSheet(); }, Guarded("S_JQObj.newSheet();")},
      {"AddSheet takes the defaults", [](auto* s) { return s->jsAddSheet(-1, -1, -1, -1); },
       Guarded(R"(S_JQObj.addSheet({"rows":25,"cols":7},120,15);)")},
      {"AddSheet", [](auto* s) { return s->jsAddSheet(3, 4, 50, 10); },
       Guarded(R"(S_JQObj.addSheet({"rows":4,"cols":3},50,10);)")},
      {"DeleteSheet -1", [](auto* s) { return s->jsDeleteSheet(-1); }, Guarded("S_JQObj.deleteSheet();")},
      {"DeleteSheet 2", [](auto* s) { return s->jsDeleteSheet(2); }, Guarded("S_JQObj.deleteSheet(2);")},
      {"SwitchSheet -1", [](auto* s) { return s->jsSwitchSheet(-1); }, Guarded("S_JQObj.switchSheet(-1);")},
      {"AddMultipleRows", [](auto* s) { return s->jsAddMultipleRows(3, 0, false, true); },
       Guarded("S_JQObj.controlFactory.addRowMulti(3,null,false,true);")},
      {"AddMultipleColumns", [](auto* s) { return s->jsAddMultipleColumns(-1, 2, true, false); },
       Guarded("S_JQObj.controlFactory.addColumnMulti(null,2,true,false);")},
      {"DeleteRow -1", [](auto* s) { return s->jsDeleteRow(-1); }, Guarded("S_JQObj.deleteRow();")},
      {"DeleteColumn 4", [](auto* s) { return s->jsDeleteColumn(4); }, Guarded("S_JQObj.deleteColumn(4);")},
      {"Undo", [](auto* s) { return s->jsUndo(); }, Guarded("S_JQObj.undo.manager.undo();")},
      {"Redo", [](auto* s) { return s->jsRedo(); }, Guarded("S_JQObj.undo.manager.redo();")},
      {"Merge", [](auto* s) { return s->jsMerge(); }, Guarded("S_JQObj.merge();")},
      {"Unmerge", [](auto* s) { return s->jsUnmerge(); }, Guarded("S_JQObj.unmerge();")},
      {"CellFind", [](auto* s) { return s->jsCellFind(); }, Guarded("S_JQObj.cellFind();")},
      {"RowShowAll", [](auto* s) { return s->jsRowShowAll(); }, Guarded("S_JQObj.toggleHide.rowShowAll();")},
      {"ToggleHideRow", [](auto* s) { return s->jsToggleHideRow(); }, Guarded("S_JQObj.toggleHide.row();")},
      {"ColumnShowAll", [](auto* s) { return s->jsColumnShowAll(); },
       Guarded("S_JQObj.toggleHide.columnShowAll();")},
      {"ToggleHideColumn", [](auto* s) { return s->jsToggleHideColumn(); }, Guarded("S_JQObj.toggleHide.column();")},
      {"ReCalc", [](auto* s) { return s->jsReCalc(); }, Guarded("S_JQObj.calc();")},
      {"PromptChangeTitle", [](auto* s) { return s->jsPromptChangeTitle(); }, Guarded("S_JQObj.sheetTab();")},
      {"ToggleEditReadOnly", [](auto* s) { return s->jsToggleEditReadOnly(); }, Guarded("S_JQObj.toggleState();")},
      {"ToggleFullScreen", [](auto* s) { return s->jsToggleFullScreen(); }, Guarded("S_JQObj.toggleFullScreen();")},
      {"SheetSize", [](auto* s) { return s->jsSheetSize(); }, "S_JQObj.sheetSize();"},
      {"ShowSource HTML", [](auto* s) { return s->jsShowSource(jqssstHTML); },
       Guarded("$(S_JQObj.tables()).viewSource(true);")},
      {"ShowSource compact", [](auto* s) { return s->jsShowSource(jqssstCompactHTML); },
       Guarded("$(S_JQObj.tables()).viewSource();")},
      {"ShowSource XML", [](auto* s) { return s->jsShowSource(jqssstXML); },
       Guarded("$($.sheet.dts.fromTables.xml(S_JQObj)).viewSource(true);")},
      {"ShowSource JSON", [](auto* s) { return s->jsShowSource(jqssstJSON); },
       Guarded("$.print(JSON.stringify($.sheet.dts.fromTables.json(S_JQObj)));")},
      {"ToggleCellType default", [](auto* s) { return s->jsToggleCellType(jqssctDefault, 1, 2, 0); },
       Guarded("S_JQObj.cellTypeToggle(null);")},
      {"ToggleCellType currency", [](auto* s) { return s->jsToggleCellType(jqssctCurrency); },
       Guarded("S_JQObj.cellTypeToggle('currency');")},
      {"ToggleCellStyle bold, no cell", [](auto* s) { return s->jsToggleCellStyle(jqsssBold, -1, 2); },
       Guarded(R"(S_JQObj.cellStyleToggle("styleBold");)")},
      {"ToggleCellStyle bold at a cell", [](auto* s) { return s->jsToggleCellStyle(jqsssBold, 3, 0, 2); },
       Guarded(R"(var tds = S_JQObj.getTd(S_JQObj.i,3,0);S_JQObj.cellStyleToggle("styleBold",tds);)")},
      {"ToggleCellStyle left at a cell", [](auto* s) { return s->jsToggleCellStyle(jqsssLeft, 1, 2); },
       Guarded(R"(var tds = S_JQObj.getTd(S_JQObj.i,1,2);)"
               R"(S_JQObj.cellStyleToggle("styleLeft", "styleCenter styleRight",tds);)")},
      {"ToggleCellStyle strike", [](auto* s) { return s->jsToggleCellStyle(jqsssStrikeThrough); },
       Guarded(R"(S_JQObj.cellStyleToggle("styleLineThrough","styleUnderline");)")},
      {"ToggleCellStyle font up", [](auto* s) { return s->jsToggleCellStyle(jqsssFontSizeUp); },
       Guarded(R"(S_JQObj.cellStyleToggle("up");)")},
      {"ToggleCellStyle font down", [](auto* s) { return s->jsToggleCellStyle(jqsssFontSizeDown); },
       Guarded(R"(S_JQObj.cellStyleToggle("down");)")},
      {"ToggleCellStyle wrap", [](auto* s) { return s->jsToggleCellStyle(jqsssWrap); },
       Guarded(R"(S_JQObj.cellStyleToggle("styleWrap");)")},
      {"ToggleCellStyle empty class", [](auto* s) { return s->jsToggleCellStyle("", "x"); }, ""},
      {"ToggleCellStyle class", [](auto* s) { return s->jsToggleCellStyle("it's", ""); },
       Guarded(R"(S_JQObj.ToggleCellStyle("it's",null);)")},
      {"ToggleCellStyle class at a cell", [](auto* s) { return s->jsToggleCellStyle("a\"b", "c d", 0, 3); },
       Guarded(R"(var tds = S_JQObj.getTd(S_JQObj.i,0,3);S_JQObj.ToggleCellStyle("a\"b","c d",tds);)")},
      {"FillCells up at a cell", [](auto* s) { return s->jsFillCells(jqssoUp, 2, 1); },
       "var cells = S_JQObj.getCell(2,1,0);S_JQObj.fillUpOrDown(true,null,cells);"},
      {"FillCells down at a cell", [](auto* s) { return s->jsFillCells(jqssoDown, 0, 4); },
       "var cells = S_JQObj.getCell(0,4,0);S_JQObj.fillUpOrDown(false,null,cells);"},
      {"FillCells down", [](auto* s) { return s->jsFillCells(jqssoDown, -1, 1); }, "S_JQObj.fillUpOrDown(false);"},
      {"SetCellValue 42", [](auto* s) { return s->jsSetCellValue(42, 1, 2); },
       R"($("#S_JQ").setCellValue(42,1,2,null);)"},
      {"SetCellValue text", [](auto* s) { return s->jsSetCellValue("abc", 0, 0, 1); },
       R"($("#S_JQ").setCellValue("abc",0,0,1);)"},
      {"SetCellValue null", [](auto* s) { return s->jsSetCellValue(rtl::Variant::Null(), 0, 0); },
       R"($("#S_JQ").setCellValue("",0,0,null);)"},
      {"SetCellValue quotes", [](auto* s) { return s->jsSetCellValue(R"(\');alert(1);//)", 0, 0); },
       R"($("#S_JQ").setCellValue("\\');alert(1);\/\/",0,0,null);)"},
      {"SetCellValue hex is text", [](auto* s) { return s->jsSetCellValue("$2A", 0, 0); },
       R"($("#S_JQ").setCellValue("$2A",0,0,null);)"},
      {"SetCellHtml", [](auto* s) { return s->jsSetCellHtml("<b a=\"1\">x</script>\ny</b>", 3, 4, 0); },
       R"($("#S_JQ").setCellHtml("<b a=\"1\">x<\/script>\ny<\/b>",3,4,0);)"},
      {"SetCellFormula", [](auto* s) { return s->jsSetCellFormula(R"x(=IF(A1>2,"y","n"))x", 1, 1); },
       R"x($("#S_JQ").setCellFormula("=IF(A1>2,\"y\",\"n\")",1,1,null);)x"},
      {"GetCellValue", [](auto* s) { return s->jsGetCellValue(1, 2, -1); }, R"($("#S_JQ").getCellValue(1,2,0))"},
      {"GetTD", [](auto* s) { return s->jsGetTD(5, 6); }, "S_JQObj.getTd(S_JQObj.i,5,6);"},
  };
  // The js methods hand back their text, so no callback is needed here. EXPECT_EQ lets the
  // remaining rows run after a failure.
  for (const TScriptCase& c : cases) EXPECT_EQ(c.Script(S), c.Expected) << c.Name;
}

TEST_F(SpreadSheetFixture, GuardBreaksLinesInDebugMode) {
  ZQForceJavascriptDebug(true);
  // Debug mode puts line breaks inside the guard's braces, so Guarded(), which writes the compact
  // form, can't be used here.
  EXPECT_EQ(S->jsUndo(), "if ((S_JQObj) && (typeof S_JQObj != \"null\")) {\r\nS_JQObj.undo.manager.undo();\r\n}");
}

TEST_F(SpreadSheetFixture, ServerActionsQueueTheirScripts) {
  struct TCase {
    const char* Name;
    // Returns nothing: these methods send their script with the callback's answer, which is where
    // the test looks for it.
    std::function<void(TIWZQJQSpreadSheet*)> Action;
    std::string Queued;
  };
  // Two overloads differ by the index: AddRow(2, false) names a row, while AddRow(true) refers to
  // $.cellLast in the browser. AddMultipleRows and AddMultipleColumns take their two numbers in
  // the opposite order from the js methods: AddMultipleRows(0, 3, ...) writes the same
  // addRowMulti(3,null,...) as jsAddMultipleRows(3, 0, ...). A count of 0 and an index of -1 both
  // become null.
  const TCase cases[] = {
      {"AddRow -1 before", [](auto* s) { s->AddRow(-1, true); }, Guarded("S_JQObj.controlFactory.addRow(null,true);")},
      {"AddRow 2 after", [](auto* s) { s->AddRow(2, false); }, Guarded("S_JQObj.controlFactory.addRow(2,false);")},
      {"AddRow at the last cell", [](auto* s) { s->AddRow(true); },
       Guarded("S_JQObj.controlFactory.addRow($.cellLast.row,true);")},
      {"AddColumn at the last cell", [](auto* s) { s->AddColumn(false); },
       Guarded("S_JQObj.controlFactory.addColumn($.cellLast.col,false);")},
      {"AddColumn -1", [](auto* s) { s->AddColumn(-1, false); },
       Guarded("S_JQObj.controlFactory.addColumn(null,false);")},
      {"AddMultipleRows count first", [](auto* s) { s->AddMultipleRows(0, 3, false, true); },
       Guarded("S_JQObj.controlFactory.addRowMulti(3,null,false,true);")},
      {"AddMultipleColumns count first", [](auto* s) { s->AddMultipleColumns(2, -1, true, false); },
       Guarded("S_JQObj.controlFactory.addColumnMulti(null,2,true,false);")},
      {"DeleteRow -1", [](auto* s) { s->DeleteRow(-1); }, Guarded("S_JQObj.deleteRow();")},
      {"ToggleCellStyle empty class queues nothing", [](auto* s) { s->ToggleCellStyle("", ""); }, ""},
  };
  for (const TCase& c : cases) {
    const std::string answer = During([&] { c.Action(S); });
    // An empty text is contained in every answer, so the case that queues nothing has to be
    // checked the other way round, by the absence of the sheet's variable.
    if (c.Queued.empty())
      EXPECT_THAT(answer, Not(HasSubstr("S_JQObj"))) << c.Name;
    else
      EXPECT_THAT(answer, HasSubstr(c.Queued)) << c.Name;
  }
}

// --- files on the server -------------------------------------------------------------------

TEST_F(SpreadSheetFixture, ImportReadsBelowTheDataFolderOrAsGiven) {
  Write(Root / "data" / "a" / "book.json", "\xEF\xBB\xBF{\"a\":\"\xC3\xA9</script>\"}\n[1]");
  // Lies beside the data folder, not in it, so only its full path can find it.
  Write(Root / "book.xml", "<sheets/>");
  EXPECT_EQ(S->jsImport("a/book.json"),
            R"(ZQSpreadSheetImport("#S_JQ","{\"a\":\"\u00e9<\/script>\"}\r\n[1]\r\n","json");)");
  // An absolute name is used as given. The script's last argument follows the file's extension,
  // here "xml".
  EXPECT_EQ(S->jsImport((Root / "book.xml").string()), R"(ZQSpreadSheetImport("#S_JQ","<sheets\/>\r\n","xml");)");
}

TEST_F(SpreadSheetFixture, ImportRefusals) {
  // The check on the extension is case-sensitive: ".JSON" is refused although ".json" is allowed.
  Write(Root / "data" / "book.JSON", "{}");
  Write(Root / "data" / "book.txt", "{}");
  // The file really exists, so the refusal of "../secret.json" comes from the path leaving the
  // data folder and not from a missing file.
  Write(Root / "secret.json", "{}");
  // The message for a missing file shows the resolved name, so the expected text needs the full
  // path and not the "none.json" passed in.
  const std::string missing = (Root / "data" / "none.json").string();
  struct TCase {
    const char* Name;
    std::string Message;
  };
  const TCase cases[] = {
      {"", "Invalid filename to import!"},
      {"book.JSON", "The file extension \".JSON\" is not allowed!\r\nAllowed: \".json\" or \".xml\" "},
      {"book.txt", "The file extension \".txt\" is not allowed!\r\nAllowed: \".json\" or \".xml\" "},
      {"none.json", "The filename \"" + missing + "\" doesn't exist!"},
      {"../secret.json", "The path \"../secret.json\" leaves its folder"},
  };
  for (const TCase& c : cases) {
    // The exception is caught inside the callback, which can then finish and give its answer. That
    // allows both checks: the message raised, and that no import script was queued before the
    // refusal.
    const std::string message = During([&] { EXPECT_EQ(Raised([&] { S->Import(c.Name); }), c.Message) << c.Name; });
    EXPECT_THAT(message, Not(HasSubstr("ZQSpreadSheetImport"))) << c.Name;
  }
}

TEST_F(SpreadSheetFixture, ExportKeepsThePathOnTheServerAndSendsAnId) {
  const std::string answer = During([&] { S->Export("out/book.txt", jqssdtXML, true); });
  // Asserted because front() on an empty list would be undefined.
  ASSERT_EQ(S->GetPendingExports().size(), 1u);
  const TIWZQJQCustomSpreadSheet::TPendingExport& p = S->GetPendingExports().front();
  // The export type decides the extension: "book.txt" exported as XML is stored as book.xml, below
  // the data folder.
  EXPECT_EQ(p.FileName, (Root / "data" / "out" / "book.xml").string());
  EXPECT_EQ(p.ID.size(), 32u);
  std::string url = S->GetSpreadSheetExportUrl();
  // Slashes are escaped in the script's string literals, so the expected address needs the same.
  // Each backslash pushes its slash one place on, so the search resumes at + 2: "a/b/c" becomes
  // "a\/b/c" with the next search starting at the "b". Resuming at + 1 would find the same slash
  // again without end.
  for (std::size_t at = url.find('/'); at != std::string::npos; at = url.find('/', at + 2)) url.insert(at, "\\");
  EXPECT_THAT(answer, HasSubstr(R"(ZQSpreadSheetExport("#S_JQ",")" + url + R"(",")" +
                                p.ID + R"(",true,"xml");)"));
  // Neither the file's name nor its folder may reach the browser; the id is the only handle the
  // page gets.
  EXPECT_THAT(answer, Not(HasSubstr("book")));
  EXPECT_THAT(answer, Not(HasSubstr(Root.string())));
  // Each export has its own id; a name that leaves the folder queues nothing.
  During([&] { S->Export("/abs/elsewhere.json"); });
  // The earlier export is still waiting, so a second request adds to the list and doesn't replace
  // it.
  ASSERT_EQ(S->GetPendingExports().size(), 2u);
  EXPECT_NE(S->GetPendingExports().back().ID, p.ID);
  // An absolute name is kept as the program gave it, without the data folder in front.
  EXPECT_EQ(S->GetPendingExports().back().FileName, "/abs/elsewhere.json");
  EXPECT_EQ(Raised([&] { S->Export(""); }), "Empty filename.");
  EXPECT_EQ(Raised([&] { S->Export("../x.json"); }), "The path \"../x.json\" leaves its folder");
  // Still the two accepted exports: both refusals raise before anything is added to the list.
  EXPECT_EQ(S->GetPendingExports().size(), 2u);
}

TEST_F(SpreadSheetFixture, WaitingExportsAreBounded) {
  Callback(true);
  // Asks for three more exports than the list may hold, named f0, f1, f2 and so on, all within one
  // callback.
  for (std::size_t i = 0; i < TIWZQJQCustomSpreadSheet::MaxPendingExports + 3; ++i)
    S->Export("f" + std::to_string(i) + ".json");
  Answer();
  ASSERT_EQ(S->GetPendingExports().size(), TIWZQJQCustomSpreadSheet::MaxPendingExports);
  // The bound discards the oldest entries instead of refusing new ones: three too many push out
  // f0, f1 and f2, leaving f3 in front.
  EXPECT_EQ(S->GetPendingExports().front().FileName, (Root / "data" / "f3.json").string());
}

// --- a callback answer, whole ------------------------------------------------------------------

class SpreadSheetAnswerFixture : public zqtest::ClickAnswerFixture {};

TEST_F(SpreadSheetAnswerFixture, SetCellValueInAClick) {
  auto* s = Add<TIWZQJQSpreadSheet>("S");
  AddClickedButton();
  Page();
  // The sheet is rendered by Page() before the click, so the answer holds just what the click
  // itself caused.
  const std::string answer = Click([s] { s->SetCellValue(42, 1, 2); });
  // Compares the whole answer, where the tests above search for a part; an extra script or a
  // repeated one would fail here.
  EXPECT_EQ(answer, Executes(R"($("#S_JQ").setCellValue(42,1,2,null);)"));
}

TEST_F(SpreadSheetFixture, ADefaultSizeChangedInTheDesignerRefreshesItsViewOnce) {
  zqtest::TPaintHandlerDouble handler;
  // The double stands in for the designer's view and records the delay of each refresh it is asked
  // for.
  ZQInitPaintHandler(S, &handler);
  TIWZQJQSpreadSheetDefaults* d = S->GetJQSpreadSheetDefaults();
  d->SetRows(30);  // not in the designer: nothing to refresh
  EXPECT_TRUE(handler.Delays.empty());
  // From here on a changed default has a design view to update; the same kind of change just
  // before it asked for nothing.
  S->SetDesigning(true);
  d->SetRows(31);
  d->SetRows(31);  // the same value asks nothing
  d->SetColWidth(90);
  // Three assignments give two requests, each with delay 0: rows going from 30 to 31 and the width
  // going to 90. Setting 31 a second time changes nothing and adds none.
  EXPECT_EQ(handler.Delays, (std::vector<int>{0, 0}));
  // The double is a local and ends with this test body, while the sheet lives on until TearDown.
  // Detaching it keeps the sheet from holding a dangling pointer.
  ZQInitPaintHandler(S, nullptr);
}

}  // namespace zqtest_spreadsheet

// The grid's use of server-built cells: the control columns' cells made at
// render (or let go), the after-resize placing, and the two callbacks that
// answer the page's requests for picture, link and control cells, per row
// and per loaded page, with crafted requests refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/vcl/PngImage.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWServerControllerBase.h"
#include "components/grid/IWZQJQGridCellControls.h"
#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/web/IWControls.h"
#include "tests/platform/rtl/TestSupport.h"
#include "tests/components/containers/PlayCallback.h"
#include "tests/components/grid/GridFormFixture.h"

using namespace zq;
using testing::HasSubstr;
using testing::Not;

namespace {

// Gives the tests a grid with one plain column and helpers that add picture, link and control
// columns. Ask plays one callback the way the page would send it, so a test sets up its columns
// and handlers, asks for the cells of some rows and checks the reply together with the server's
// cells.
class GridCellCallbacksTest : public zqtest::TGridFormFixture {
 protected:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // This plain column takes index 0, so the first column a test adds has index 1. That is the 1
    // in names such as Grid1COLREG1X0, where the number after X is the row.
    Grid->GetJQGridColumns()->Add()->SetName("code");
  }
  TIWZQJQGridCol* Col(TIWZQJQGridColFormatter AFormatter, const std::string& AName) {
    TIWZQJQGridCol* c = Grid->GetJQGridColumns()->Add();
    c->SetName(AName);
    c->SetFormatter(AFormatter);
    return c;
  }
  /// A server-link column whose links name the row; filled after the page
  /// loads (or per row).
  TIWZQJQGridCol* LinkCol(const std::string& AName, TIWZQJQGridColGetDataMethod ALoad = zqdmLoadCompleted) {
    TIWZQJQGridCol* c = Col(gcfShowLink, AName);
    c->GetFormatOptionsShowLink()->SetLoadType(ALoad);
    // The handler builds the address from the row id alone: row 1 gives show?id=1. The text of the
    // link comes from the cell value, so it is empty when no value is sent.
    c->SetOnGetLink([](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                       std::string& AUrl) { AUrl = "show?id=" + ARowId; });
    return c;
  }
  /// A control column over a plain edit template.
  TIWZQJQGridCol* EditCol(const std::string& AName, TIWZQJQGridColGetDataMethod ALoad, bool AOnRender) {
    // The template is made once and shared by all control columns of a test; a second call reuses
    // it.
    if (!Template) {
      Template = rtl::Create<iw::TIWEdit>(Form);
      Template->SetName("Ed");
      Template->SetParent(Form);
      // The offset 3,4 belongs to the template only. Its copies are expected at 0,0 within their
      // cells and keep the size of 80 by 21.
      Template->SetBounds(3, 4, 80, 21);
    }
    TIWZQJQGridCol* c = Col(gcfControl, AName);
    auto* o = c->GetFormatOptionsControl();
    o->SetControlTemplate(Template);
    o->SetLoadType(ALoad);
    // Decides who makes the cells: with true they exist from the render on, with false they are
    // made when the page asks for its rows.
    o->SetCreateCellsOnRender(AOnRender);
    return c;
  }
  /// The page once (registers the callbacks), then one callback request.
  std::string Ask(const std::string& ACallback, const std::string& AData) {
    // A request is answered only after a render has registered the callbacks. A test that calls
    // Page itself and wants no second render must set Rendered before it calls Ask.
    if (!Rendered) Page();
    Rendered = true;
    // Both callbacks carry the grid's name in capitals before their own, and their JSON travels in
    // the data parameter.
    return zqtest::PlayCallback(Session, {{"callback", "GRID1." + ACallback}, {"data", AData}});
  }
  // Counts what form and grid own together. Comparing it before and after a step shows whether
  // cells pile up, whichever of the two owns them.
  int Components() { return Form->GetComponentCount() + Grid->GetComponentCount(); }

  iw::TIWEdit* Template = nullptr;
  bool Rendered = false;
};

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

TEST_F(GridCellCallbacksTest, RenderMakesTheCellsAheadHiddenOnThePageAndLetsTheOthersGo) {
  // The number of rows per page sets how many cells are made ahead, so the first column is
  // expected to hold three.
  Grid->GetJQGridOptions()->SetRowNum(3);
  // This column gets index 1 and the next one index 2, hence COLREG1 and COLREG2 in the names
  // below.
  TIWZQJQGridCol* ahead = EditCol("ahead", zqdmLoadCompleted, true);
  TIWZQJQGridCol* later = EditCol("later", zqdmLoadCompleted, false);
  // Cells a callback made for the second column before this render.
  vcl::TControl* clone = nullptr;
  bool visible = false;
  // Makes the cell of row 0 by hand, so the second column holds something that the render has to
  // let go.
  CreateCellControl(Grid, later, 0, clone, visible, false, false);
  // Without a cell at this point, the later check that the column is empty would prove nothing.
  ASSERT_EQ(later->GetFormatOptionsControl()->GetControls()->GetCount(), 1);

  const std::string page = Page();
  TIWZQJQGridColControls* cells = ahead->GetFormatOptionsControl()->GetControls();
  ASSERT_EQ(cells->GetCount(), 3);
  EXPECT_FALSE(cells->GetItem(0)->GetVisible());
  EXPECT_FALSE(later->GetFormatOptionsControl()->HasControls());
  // The list being empty is not enough: the component itself must be gone from the grid, or its
  // name would remain taken.
  EXPECT_EQ(Grid->FindComponent("Grid1COLREG2X0"), nullptr);
  // On the page, hidden, for the rows to take in.
  for (const char* id : {"GRID1COLREG1X0", "GRID1COLREG1X2", "EDCOLCTRL1X2"})
    EXPECT_THAT(page, HasSubstr(std::string("id=\"") + id + "\"")) << id;
  // The render must leave this switch off again, so that it does not outlast the page it was
  // needed for.
  EXPECT_FALSE(Grid->GetRenderInvisibleControls());
  // A second render keeps the three (hidden again) and makes none.
  const int held = Components();
  Page();
  EXPECT_EQ(cells->GetCount(), 3);
  // The component count catches copies that are missing from the column's list but still owned by
  // the form or the grid.
  EXPECT_EQ(Components(), held);
}

TEST_F(GridCellCallbacksTest, ThePagePlacesTheControlColumnsCellsAfterAResize) {
  EditCol("ctl", zqdmLoadCompleted, true);
  // The script gives up while the page of rows is still loading, since the cells are not in their
  // places yet. After that it places the cells of column 1 again.
  EXPECT_EQ(Grid->GetAfterResizeScript(),
            "var grd = $(\"#GRID1_JQ\");if (!grd.getLoadCompleted()) return false;"
            "grd.positionColCellControls(1,\"GRID1COLREG\",\"\",0,\"center center\");");
  EXPECT_THAT(Page(), HasSubstr(".OnZQAfterResize = function() {"));
}

namespace {
/// A handler's text with debugging off: each line followed by one blank.
std::string Fn(const std::string& AHead, const std::vector<std::string>& ALines) {
  // Lines keep their own indentation and get one blank after them, the last line too: a head
  // "function (){" with the line "a;" gives "function (){a; }".
  std::string s = AHead;
  for (const std::string& l : ALines) s += l + " ";
  return s + "}";
}
}  // namespace

TEST_F(GridCellCallbacksTest, ThePluginsEventsMoveTheCellsAndAskForThePagesCells) {
  // Remembers both debug settings and puts them back at the end, so that the change on the next
  // line does not reach other tests.
  testsupport::TSettingGuard debug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  // The expected texts are single lines; with debugging on, the scripts would be laid out
  // differently.
  ZQForceJavascriptDebug(false);
  TIWZQJQGridOptions* o = Grid->GetJQGridOptions();
  o->SetRowNumbers(true);  // the plugin's own first column
  EditCol("ctl", zqdmLoadCompleted, true);
  TIWZQJQGridCol* lnk = LinkCol("lnk");
  // Makes the page send the column's current values too, which is why the expected script collects
  // them in celval0 and adds them under the column's name.
  lnk->GetFormatOptionsShowLink()->SetSendCellValue(true);
  // The handler leaves early when rows were added by hand. Otherwise it stores the row count and
  // puts the control cells into the rows. On the first load each container is detached from the
  // page and pushed into GRID1_colhtml_1; on later loads the stored one is used again, because its
  // row index is below the length. The link cells are requested last, and values are collected
  // only if the column is visible.
  EXPECT_EQ(o->GetOnGridComplete()->GetScriptToExecute(),
            Fn("function (){",
               {"var grd = $(this);", "if (grd.getManualRowData()) {", "  grd.setManualRowData(false);",
                "  return false;", "}", "var inpval = grd.getGridParam(\"rowNum\");",
                "ZQSetHiddenInputVal(\"GRID1_ROWNUM\",inpval);",
                // the cells made at render go into the rows
                "if (typeof(GRID1_colhtml_1) == \"undefined\") ", "  GRID1_colhtml_1 = [];",
                "grd.forEachColTds(\"GRID1_JQ_ctl\",function(rowidx,td){", "  td.css(\"white-space\",\"nowrap\");",
                "  if (rowidx >= GRID1_colhtml_1.length) {", "    var container = $(\"#GRID1COLREG1X\"+rowidx+\"\");",
                "    container.css(\"position\",\"relative\");", "    GRID1_colhtml_1.push(container.detach());", "  }",
                "  td.html(GRID1_colhtml_1[rowidx]);",
                "  var contained = grd.positionCellControl(\"GRID1COLREG\",1,rowidx,\"\",0,\"center center\");",
                "  if (contained.length > 0 && contained[0].Rect) ", "    contained.css(\"visibility\",\"inherit\")",
                "});",
                // the link column's cells are asked for with the page's rows and values
                "  var rowids = [];", "  $(\"#GRID1_JQ tr\").each(function(){",
                "    var canAddId = ((this.id.length > 0)&&(!$(this).is(\".jqgroup\"))&&(!$(this).is(\".jqfoot\")));",
                "    if (canAddId)", "      rowids.push(this.id);", "  });", "  var grd = $(this);",
                "  var celval0 = [];", "  if (!grd.getColProp(\"lnk\").hidden) {",
                "   $(\"#GRID1_JQ [aria-describedby='GRID1_JQ_lnk']\").each(function(){",
                "    celval0.push(grd.getCell(this.parentElement.id,\"lnk\"));", "  });", "  }", " var coldat = [];",
                "  var dat = {\"colname\":\"lnk\",\"rowids\":rowids,\"hidcol\":grd.getColProp(\"lnk\").hidden,"
                "\"lnk\":celval0};",
                "  var url = \"&data=\"+encodeURIComponent(JSON.stringify(dat,null));",
                "  executeAjaxEvent(url,GRID1IWCL,\"GRID1.DoGetColDataAfterPage\",true,null,true);",
                "if (grd.data(\"update-height-after-load\")) {", "  grd.adjustHeightAfterLoad(-6);", "}"}));
  // The handler calls JSON.stringify, so the grid has to report that the page needs the JSON
  // script.
  EXPECT_TRUE(Grid->GetNeedsJSONJs());
  // Before new rows are requested, the cells are hidden and detached from the old rows. Otherwise
  // they would vanish together with those rows and there would be nothing to put into the next
  // page. Only indexes below the stored length are touched, so rows without a cell are skipped.
  EXPECT_EQ(o->GetOnBeforeRequest()->GetScriptToExecute(),
            Fn("function (){$(this).setLoadCompleted(false);",
               {"if (typeof(GRID1_colhtml_1) != \"undefined\")",
                "$(this).forEachColTds(\"GRID1_JQ_ctl\",function(rowidx,td){", "  if (rowidx < GRID1_colhtml_1.length) {",
                "    var container = $(\"#GRID1COLREG1X\"+rowidx+\"\");", "    container.css(\"visibility\",\"hidden\");",
                "    GRID1_colhtml_1[rowidx] = container.detach();", "  }", "});"}));
  // The plugin counts its row-number column: the column list's 1 is its 2.
  EXPECT_EQ(o->GetOnResizeStop()->GetScriptToExecute(),
            Fn("function (newwidth,index){",
               {"var grd = $(this);", "index = grd.colPosToIdx(index);",
                "var inpval= grd.saveColWidths(\"GRID1_COLWIDTHS\",index,newwidth);",
                "if (index==2) grd.positionColCellControls(1,\"GRID1COLREG\",\"\",0,\"center center\");"}));
}

// ---------------------------------------------------------------------------
// Crafted requests
// ---------------------------------------------------------------------------

TEST_F(GridCellCallbacksTest, CraftedDataIsRefusedWithItsMessageAndQueuesNothing) {
  // One column for each way of loading, so that both callbacks could find a column of their own
  // kind.
  LinkCol("lnk");
  LinkCol("row", zqdmPerRow);
  struct {
    const char* Callback;
    std::string Data;
    std::string Message;
  } const cases[] = {
      {"DoGetColDataAfterPage", "[1,2]", "data param not specified!"},
      {"DoGetColDataAfterPage", "not json", "data param not specified!"},
      {"DoGetColDataAfterPage", R"({"colname":"","rowids":["1"]})", "colname not specified!"},
      {"DoGetColDataAfterPage", R"({"colname":"nope","rowids":["1"]})", "Column \"nope\" does not exists!"},
      {"DoGetColDataAfterPage", R"({"colname":"lnk","rowids":"1"})", "rowids not specified!"},
      {"DoGetColDataAfterPage", R"({"colname":"lnk"})", "rowids not specified!"},
      {"DoGetColDataAfterRow", R"({"colname":"  ","rowid":"1"})", "colname not specified!"},
      {"DoGetColDataAfterRow", "7", "data param not specified!"},
  };
  // The cases fail at different stages: data that is not a JSON object, a name that is empty,
  // blank or unknown, and rowids that is missing or not an array. A name of two blanks counts as
  // not given.
  for (const auto& c : cases) {
    const std::string reply = Ask(c.Callback, c.Data);
    EXPECT_THAT(reply, HasSubstr(c.Message)) << c.Data;
    EXPECT_THAT(reply, Not(HasSubstr("coldat"))) << c.Data;
    // A refused request must not mark the load as complete either, or the page would act as if its
    // cells had arrived.
    EXPECT_THAT(reply, Not(HasSubstr("setLoadCompleted"))) << c.Data;
  }
}

// ---------------------------------------------------------------------------
// After the page
// ---------------------------------------------------------------------------

TEST_F(GridCellCallbacksTest, PageCellsArriveForTheRowsAndTheLastColumnCompletesTheLoad) {
  // The order of these two columns matters: the load is completed by the answer for the column
  // that comes last.
  LinkCol("first");
  LinkCol("last");
  // The second row id contains a quote, which has to survive two kinds of quoting: it becomes
  // &quot; inside the link's address and \" in the JSON value of rowId.
  const std::string first = Ask("DoGetColDataAfterPage", R"({"colname":"first","rowids":["1","a\"b"],"hidcol":false})");
  // Cells are sent as data keyed by the column's id on the page, each with its row id. The script
  // looks the row up by that id and then finds the cell by its column, so the answer does not
  // depend on the position of the rows.
  EXPECT_THAT(first,
              HasSubstr("var coldat = {\"GRID1_JQ_first\":[{\"html\":\"<a href=\\\"show?id=1\\\"><\\/a>\","
                        "\"rowId\":\"1\"},{\"html\":\"<a href=\\\"show?id=a&quot;b\\\"><\\/a>\",\"rowId\":\"a\\\"b\"}]};"
                        " var grd = $(\"#GRID1_JQ\");"
                        " for (var c in coldat) {"
                        "   var coljson = coldat[c];"
                        "   $.each(coljson, function(i,obj) {"
                        "     var row = grd.getGridRowById(obj.rowId);"
                        "     var td = $(row).find('[aria-describedby=\"'+c+'\"][role=\"gridcell\"]');"
                        "     if (td) {"
                        "       td.css(\"white-space\",\"nowrap\");"
                        "       td.html(obj.html);"
                        "     }"
                        "   });"
                        " }"));
  // Another column is still to be filled, so this answer must leave the load open.
  EXPECT_THAT(first, Not(HasSubstr("setLoadCompleted")));
  const std::string last = Ask("DoGetColDataAfterPage", R"({"colname":"last","rowids":["1"]})");
  EXPECT_THAT(last, HasSubstr("$(\"#GRID1_JQ\").setLoadCompleted(true);"));
  // A hidden last column has no cells, and still completes the load.
  const std::string hidden = Ask("DoGetColDataAfterPage", R"({"colname":"last","rowids":["1"],"hidcol":true})");
  EXPECT_THAT(hidden, Not(HasSubstr("coldat")));
  // If hiding the column skipped this as well, the page would wait for a completion that does not
  // come.
  EXPECT_THAT(hidden, HasSubstr("$(\"#GRID1_JQ\").setLoadCompleted(true);"));
  // A column filled per row has nothing to say after the page.
  LinkCol("perrow", zqdmPerRow);
  EXPECT_THAT(Ask("DoGetColDataAfterPage", R"({"colname":"perrow","rowids":["1"]})"), Not(HasSubstr("coldat")));
}

TEST_F(GridCellCallbacksTest, PageControlCellsAreMadeAgainPerPageAndAPageHoldsAtMostItsRows) {
  // The limit is the number of rows per page: two ids are served, and the list of three at the end
  // is refused.
  Grid->GetJQGridOptions()->SetRowNum(2);
  TIWZQJQGridCol* col = EditCol("ctl", zqdmLoadCompleted, false);
  std::vector<std::string> updated;
  // This event changes the template, and each cell then takes its state from it. For row 7 the
  // template reads "row 7" when the first cell is filled, then it becomes "row 8" for the second.
  col->SetOnUpdateControl([&](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string& AValue) {
    updated.push_back(ARowId + "=" + AValue);
    Template->SetText("row " + ARowId);
  });
  // Without this the values under "ctl" would not be expected; with it the handler gets x for row
  // 7 and y for row 8.
  col->GetFormatOptionsControl()->SetSendCellValue(true);
  const std::string reply = Ask("DoGetColDataAfterPage", R"({"colname":"ctl","rowids":["7","8"],"ctl":["x","y"]})");
  EXPECT_EQ(updated, (std::vector<std::string>{"7=x", "8=y"}));
  TIWZQJQGridColControls* cells = col->GetFormatOptionsControl()->GetControls();
  ASSERT_EQ(cells->GetCount(), 2);
  // Names follow the position on the page, not the row id: row 8 is the second one and gets X1.
  EXPECT_EQ(cells->GetItem(1)->GetName(), "Grid1COLREG1X1");
  EXPECT_EQ(static_cast<iw::TIWEdit*>(Form->FindComponent("EdCOLCTRL1X1"))->GetText(), "row 8");
  EXPECT_THAT(reply, HasSubstr("\"rowId\":\"8\""));
  // The cells' earlier renders are let go before the new cells go in (the
  // cell's own scripts run once it is in): the edit's form input stays.
  const std::size_t release = reply.find("return this.name===\"EDCOLCTRL1X1\";}).remove();");
  // Checked first, because npos is the largest value and would make the comparison below fail with
  // a misleading message.
  ASSERT_NE(release, std::string::npos);
  EXPECT_LT(release, reply.find("var coldat = "));
  EXPECT_THAT(reply, HasSubstr("[{\"html\":\"<HTML><HEAD>"));
  // The positioning script is part of the cell's HTML, which is itself inside a string literal,
  // hence the additional backslashes before the quotes.
  EXPECT_THAT(reply, HasSubstr(".positionCellControlByName(\\\"GRID1COLREG1X1\\\",0,\\\"center center\\\");"));
  // The control column is the last one of this grid, so its answer completes the load.
  EXPECT_THAT(reply, HasSubstr("setLoadCompleted(true);"));
  // No script of the update handler's change went out of its own.
  EXPECT_THAT(reply, Not(HasSubstr("row 7\");")));
  // The next page: the cells are made again, never more than a page's rows.
  const int held = Components();
  Ask("DoGetColDataAfterPage", R"({"colname":"ctl","rowids":["9","10"]})");
  EXPECT_EQ(col->GetFormatOptionsControl()->GetControls()->GetCount(), 2);
  // The same number of components after the second page shows that the first page's cells were not
  // left behind.
  EXPECT_EQ(Components(), held);
  const std::string tooMany = Ask("DoGetColDataAfterPage", R"({"colname":"ctl","rowids":["1","2","3"]})");
  EXPECT_THAT(tooMany, HasSubstr("rowids lists more rows than a page holds!"));
  // The request is refused as a whole; the first two ids are not served either.
  EXPECT_THAT(tooMany, Not(HasSubstr("coldat")));
}

TEST_F(GridCellCallbacksTest, CellsMadeAtRenderAreUpdatedByTheDeveloperAndShown) {
  Grid->GetJQGridOptions()->SetRowNum(3);
  TIWZQJQGridCol* col = EditCol("ctl", zqdmLoadCompleted, true);
  std::vector<std::string> seen;
  // Unlike the event that changes the template, this one receives the cell's own copy of the
  // control, so the handler can set each row's text directly.
  col->SetOnUpdateCellControl([&](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int ARow,
                                  const std::string& ARowId, const std::string&, bool& AResize) {
    seen.push_back(AControl->GetName() + "@" + std::to_string(ARow) + "=" + ARowId);
    static_cast<iw::TIWEdit*>(AControl)->SetText("id " + ARowId);
    // Asks for new placing in the second row only, so that both forms of the script can be seen in
    // one answer.
    AResize = ARow == 1;
  });
  // Two rows for three cells: the last page of a grid may be shorter, and the third cell then has
  // no row.
  const std::string reply = Ask("DoGetColDataAfterPage", R"({"colname":"ctl","rowids":["5","6"]})");
  // The arguments are the copy, its row index from 0 and the row id, so the first entry is
  // EdCOLCTRL1X0@0=5.
  EXPECT_EQ(seen, (std::vector<std::string>{"EdCOLCTRL1X0@0=5", "EdCOLCTRL1X1@1=6"}));
  TIWZQJQGridColControls* cells = col->GetFormatOptionsControl()->GetControls();
  EXPECT_TRUE(cells->GetItem(0)->GetVisible());
  EXPECT_TRUE(cells->GetItem(1)->GetVisible());
  // The unused cell stays hidden; shown, it would appear outside the rows.
  EXPECT_FALSE(cells->GetItem(2)->GetVisible());
  // The first row was not resized, so its container is just made visible. The second goes through
  // positionCellControlByName first and is shown at its new place.
  EXPECT_THAT(reply, HasSubstr("var container = $(\"#GRID1COLREG1X0\");"
                               "   if (container) container.css(\"visibility\",\"inherit\");"));
  EXPECT_THAT(reply, HasSubstr("var container = $(\"#GRID1_JQ\").positionCellControlByName(\"GRID1COLREG1X1\",0,"
                               "\"center center\");   if (container) container.css(\"visibility\",\"inherit\");"));
  // The cells are on the page already, so the answer changes them there and carries no cell HTML.
  EXPECT_THAT(reply, Not(HasSubstr("coldat")));
  EXPECT_THAT(reply, HasSubstr("setLoadCompleted(true);"));
}

TEST_F(GridCellCallbacksTest, AWrappedEditHiddenForItsRowGoesHiddenWithThatRowsValueAndComesBackForTheNext) {
  // A page keeps its templates hidden. The edit of a row the handler hides
  // (a cancelled order) is still on the page, and the answer hides it with
  // its own row's value, not the value of the row it showed before.
  Grid->GetJQGridOptions()->SetRowNum(2);
  TIWZQJQGridCol* col = EditCol("ctl", zqdmLoadCompleted, true);
  // The copies start hidden like their template, which is why the first answer has to send a
  // visibility for both of them.
  Template->SetVisible(false);
  col->SetOnUpdateCellControl([](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int,
                                 const std::string& ARowId, const std::string&, bool&) {
    static_cast<iw::TIWEdit*>(AControl)->SetText("q" + ARowId);
    // Rows 3 and 6 are the hidden ones: the first cell on the second page and the second cell on
    // the third.
    AControl->SetVisible(ARowId != "3" && ARowId != "6");
  });
  const std::string page = Page();
  // The page was just rendered to look at its HTML; this keeps Ask from rendering it a second
  // time.
  Rendered = true;
  for (const char* copy : {"EDCOLCTRL1X0", "EDCOLCTRL1X1"})
    EXPECT_THAT(page, HasSubstr(std::string("<input type=\"text\" name=\"") + copy + "\" id=\"" + copy +
                                "\" value=\"\" style=\"position:absolute;left:0px;top:0px;width:80px;height:21px;"
                                "visibility:hidden;"))
        << copy;
  // The rows' regions are shown in every answer; each edit shows or hides
  // itself with its row's value.
  const std::string shown =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      R"(<response><execute><![CDATA[)"
      R"(var container = $("#GRID1COLREG1X0");   if (container) container.css("visibility","inherit"); )"
      R"(var container = $("#GRID1COLREG1X1");   if (container) container.css("visibility","inherit");)"
      R"($("#GRID1_JQ").setLoadCompleted(true);]]></execute>)";
  // The pages are asked for in this order on the same cells, and visibility is sent only where it
  // changes. Both edits turn visible for rows 1 and 2. For rows 3 and 4 the first turns hidden,
  // while the second stays visible and sends its value alone. For rows 5 and 6 both change again.
  const struct {
    const char* RowIds;
    std::string Reply;
  } pages[] = {
      {R"(["1","2"])",
       shown + R"(<execute><![CDATA[$("#GRID1COLREG1X0").css("visibility","inherit");]]></execute>)"
               R"(<control id="EDCOLCTRL1X0" type="IWEDIT"><visibility><![CDATA[visible]]></visibility>)"
               R"(<value><![CDATA[q1]]></value><prop name="readOnly" value="false"/></control>)"
               R"(<execute><![CDATA[$("#GRID1COLREG1X1").css("visibility","inherit");]]></execute>)"
               R"(<control id="EDCOLCTRL1X1" type="IWEDIT"><visibility><![CDATA[visible]]></visibility>)"
               R"(<value><![CDATA[q2]]></value><prop name="readOnly" value="false"/></control></response>)"},
      // The first row's order is cancelled: its edit goes hidden with q3.
      {R"(["3","4"])",
       shown + R"(<control id="EDCOLCTRL1X0" type="IWEDIT"><visibility><![CDATA[hidden]]></visibility>)"
               R"(<value><![CDATA[q3]]></value><prop name="readOnly" value="false"/></control>)"
               R"(<control id="EDCOLCTRL1X1" type="IWEDIT">)"
               R"(<value><![CDATA[q4]]></value><prop name="readOnly" value="false"/></control></response>)"},
      // The first row's edit is shown again, the second one's hidden.
      {R"(["5","6"])",
       shown + R"(<control id="EDCOLCTRL1X0" type="IWEDIT"><visibility><![CDATA[visible]]></visibility>)"
               R"(<value><![CDATA[q5]]></value><prop name="readOnly" value="false"/></control>)"
               R"(<control id="EDCOLCTRL1X1" type="IWEDIT"><visibility><![CDATA[hidden]]></visibility>)"
               R"(<value><![CDATA[q6]]></value><prop name="readOnly" value="false"/></control></response>)"},
  };
  // The whole answer is compared, so an additional visibility or a value from the previous page
  // would show up.
  for (const auto& p : pages)
    EXPECT_EQ(Ask("DoGetColDataAfterPage", std::string(R"({"colname":"ctl","rowids":)") + p.RowIds + "}"), p.Reply)
        << p.RowIds;
}

// Unlike the plain edit, this control needs no region around its copies: the cell names start with
// the template's own name, QTYCOLREG1X, instead of the grid's.
TEST_F(GridCellCallbacksTest, CellsOfTheSystemsEditAreShownOrHiddenByTheInputThePageKeepsInTheRows) {
  // The page keeps the edit's input in the rows (the template's page name),
  // so the page callback shows (or hides) that element after every load,
  // not the edit's outer element, which is no longer on the page.
  Grid->GetJQGridOptions()->SetRowNum(3);
  auto* qty = rtl::Create<TIWZQJQEdit>(Form);
  qty->SetName("Qty");
  qty->SetParent(Form);
  qty->SetVisible(false);
  TIWZQJQGridCol* col = Col(gcfControl, "qty");
  TIWZQJQGridColFormatOptionsControl* o = col->GetFormatOptionsControl();
  o->SetControlTemplate(qty);
  o->SetCreateCellsOnRender(true);
  o->SetLoadType(zqdmLoadCompleted);
  col->SetOnUpdateCellControl([](rtl::TObject*, TIWZQJQGridCol*, vcl::TControl* AControl, int ARow,
                                 const std::string& ARowId, const std::string&, bool& AResize) {
    static_cast<TIWZQJQEdit*>(AControl)->SetText("q" + ARowId);
    // The second row takes the way with new placing; the other two do not.
    AResize = ARow == 1;
    // The third row's order needs no quantity: its edit is hidden.
    AControl->SetVisible(ARow != 2);
  });
  // The script finds the element by its name with INNER at the end, for example QTYCOLREG1X0INNER
  // in the first row.
  EXPECT_THAT(Grid->GetJQGridOptions()->GetOnGridComplete()->GetScriptToExecute(),
              HasSubstr("var container = $(\"#QTYCOLREG1X\"+rowidx+\"INNER\");"));
  const std::string reply = Ask("DoGetColDataAfterPage", R"({"colname":"qty","rowids":["5","6","7"]})");
  EXPECT_THAT(reply, HasSubstr("var container = $(\"#QTYCOLREG1X0INNER\");"
                               "   if (container) container.css(\"visibility\",\"inherit\");"));
  EXPECT_THAT(reply, HasSubstr("var container = $(\"#GRID1_JQ\").positionCellControlByName(\"QTYCOLREG1X1INNER\",0,"
                               "\"center center\");   if (container) container.css(\"visibility\",\"inherit\");"));
  // The copy is named after the template and its position, so the second row, with id 6, is
  // QtyCOLREG1X1.
  EXPECT_EQ(static_cast<TIWZQJQEdit*>(Form->FindComponent("QtyCOLREG1X1"))->GetText(), "q6");
  EXPECT_THAT(reply, HasSubstr("$(\"#QTYCOLREG1X2INNER\").css(\"visibility\",\"hidden\");"));
  // The hidden edit must not also be shown through a container: its selector followed directly by
  // a semicolon is the form the showing script would use.
  EXPECT_THAT(reply, Not(HasSubstr("$(\"#QTYCOLREG1X2INNER\");")));
}

TEST_F(GridCellCallbacksTest, APictureTheHandlerMakesIsServedAsAPngFileAsOftenAsAsked) {
  namespace fs = std::filesystem;
  // A new id in the folder's name keeps runs apart that use the same temporary directory.
  const fs::path folder = fs::temp_directory_path() / ("zqgridpic-" + ZQNewGUIDHTMLMapID());
  fs::create_directories(folder);
  // Supplies the cache directory and has to exist until the session's files have been released
  // below.
  auto controller = std::make_unique<iw::TIWServerControllerBase>();
  controller->SetCacheDir(folder.string());
  TIWZQJQGridCol* col = Col(gfcImage, "pic");
  // The handler returns a picture instead of an address; serving it as a file and finding the
  // address is left to the column.
  col->SetOnGetImage([](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                        std::unique_ptr<vcl::TPicture>& APicture, std::string&, std::string& ATitle, std::string&) {
    vcl::TBitmap bitmap(2, 2, vcl::pf24bit);
    vcl::TPngImage png;
    png.AssignGraphic(bitmap);
    APicture = std::make_unique<vcl::TPicture>();
    APicture->SetGraphic(&png);
    ATitle = "row " + ARowId;
  });
  std::string url;
  TIWZQJQGridColImageProps props;
  // Called directly, without a callback. The assertion matters because the address is taken apart
  // right after it.
  ASSERT_TRUE(col->DoGetImage("4", "v", url, props));
  EXPECT_EQ(props.Title, "row 4");
  const std::size_t at = url.find(iw::TIWAppCache::CachePathPrefix);
  ASSERT_NE(at, std::string::npos) << url;
  // What follows the prefix is the cache key up to the next slash, and that key is what the cache
  // is asked for below.
  const std::string rest = url.substr(at + iw::TIWAppCache::CachePathPrefix.size());
  iw::TIWAppCache::TEntry entry;
  ASSERT_TRUE(iw::TIWAppCache::TakeForServing(rest.substr(0, rest.find('/')), entry));
  EXPECT_EQ(fs::path(entry.FileName).extension(), ".png");
  std::ifstream in(entry.FileName, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  // These four bytes open a PNG file, so the check covers the content and not just the extension.
  EXPECT_EQ(head, "\x89PNG");
  // The session's file: the preview fetches the address again and finds it;
  // the next page of rows gives the same address, another row its own.
  EXPECT_EQ(entry.CacheType, iw::TCacheType::ctSession);
  iw::TIWAppCache::TEntry again;
  ASSERT_TRUE(iw::TIWAppCache::TakeForServing(rest.substr(0, rest.find('/')), again));
  // Taking the entry once does not use it up: the second request gets the same file.
  EXPECT_EQ(again.FileName, entry.FileName);
  EXPECT_TRUE(fs::exists(entry.FileName));
  std::string next;
  ASSERT_TRUE(col->DoGetImage("4", "v", next, props));
  // Same row and same value give the same address, so repeated loads do not need another file for
  // the same picture.
  EXPECT_EQ(next, url);
  ASSERT_TRUE(col->DoGetImage("5", "v", next, props));
  EXPECT_NE(next, url);
  // The end of the session is what removes the file; being served did not.
  iw::TIWAppCache::ReleaseSession(Session);
  EXPECT_FALSE(fs::exists(entry.FileName));
  // The controller goes before its folder is removed.
  controller.reset();
  std::error_code ec;
  // With an error code, a folder that cannot be removed does not throw and does not fail the test.
  fs::remove_all(folder, ec);
}

TEST_F(GridCellCallbacksTest, PicturesWithAPreviewStartItOnceTheirCellsAreIn) {
  testsupport::TSettingGuard debug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  ZQForceJavascriptDebug(false);
  // Adds a picture column that differs only in how it loads and whether it has a preview. Its
  // handler gives an address, so no picture file is involved.
  auto picture = [&](const std::string& AName, TIWZQJQGridColGetDataMethod ALoad, bool APreview) {
    TIWZQJQGridCol* c = Col(gfcImage, AName);
    c->GetFormatOptionsImage()->SetLoadType(ALoad);
    c->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->SetEnable(APreview);
    c->SetOnGetImage([](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&,
                        std::unique_ptr<vcl::TPicture>&, std::string& AUrl, std::string&, std::string&) {
      AUrl = "pics/" + ARowId + ".png";
    });
    return c;
  };
  // One option that differs from its default, to see it written: the preview of this column starts
  // with {preloadImages:false}, that of the next one with {}.
  picture("pic", zqdmLoadCompleted, true)->GetFormatOptionsImage()->GetParts().GetPreviewOptions()->SetPreloadImages(
      false);
  picture("row", zqdmPerRow, true);
  picture("plain", zqdmLoadCompleted, false);
  const std::string page = Ask("DoGetColDataAfterPage", R"({"colname":"pic","rowids":["1","2"]})");
  EXPECT_THAT(page, HasSubstr("class=\\\"pic_previewimg\\\""));
  // The preview is started by class, the column's name with _previewimg, and only after the loop
  // has put the cells in. Before that the selector would find no pictures.
  EXPECT_THAT(page, HasSubstr("       td.html(obj.html);     }   }); } $(\".pic_previewimg\").imgPreview({preloadImages:false});]]>"));
  const std::string row = Ask("DoGetColDataAfterRow", R"({"colname":"row","rowid":"3"})");
  // The same order holds for a single row: the cell's HTML goes in first, then the preview starts.
  EXPECT_THAT(row, HasSubstr("   td.html(coldat);  } } $(\".row_previewimg\").imgPreview({});]]>"));
  const std::string plain = Ask("DoGetColDataAfterPage", R"({"colname":"plain","rowids":["1"]})");
  EXPECT_THAT(plain, HasSubstr("coldat"));
  EXPECT_THAT(plain, Not(HasSubstr("imgPreview")));
}

// ---------------------------------------------------------------------------
// Per row
// ---------------------------------------------------------------------------

TEST_F(GridCellCallbacksTest, ARowsCellFindsItsRowByIdAsAStringLiteral) {
  LinkCol("lnk", zqdmPerRow);
  // The row id would end a string, a selector and a script element if it were written as it
  // stands. The backslash before its quote belongs to the JSON of the request.
  const std::string reply = Ask("DoGetColDataAfterRow", R"({"colname":"lnk","rowid":"\"]);alert(1);//</script>","cellvalue":"v"})");
  // The id appears twice, quoted for its place. As an argument it is a script literal, with \" and
  // \/. In the link's address it is first made HTML, with &quot;, &lt; and &gt;, and then part of
  // a literal. The value v becomes the text of the link.
  EXPECT_THAT(reply, HasSubstr("var grd = $(\"#GRID1_JQ\");"
                               " var tr = $(grd.getGridRowById(\"\\\"]);alert(1);\\/\\/<\\/script>\"));"
                               " if (tr) {"
                               "  var td = tr.find(\"[aria-describedby=\\\"GRID1_JQ_lnk\\\"]\");"
                               "  if (td) {"
                               "   var coldat = \"<a href=\\\"show?id=&quot;]);alert(1);\\/\\/&lt;\\/script&gt;\\\">v<\\/a>\";"
                               "   td.html(coldat);"
                               "  }"
                               " }"));
  // A column filled after the page has nothing to say per row.
  LinkCol("loaded");
  EXPECT_THAT(Ask("DoGetColDataAfterRow", R"({"colname":"loaded","rowid":"1"})"), Not(HasSubstr("coldat")));
}

TEST_F(GridCellCallbacksTest, RowControlCellsAreKeptPerRowIdAndBoundedByThePagesRows) {
  // Three rows per page also means at most three cells kept for this column, however many rows
  // ask.
  Grid->GetJQGridOptions()->SetRowNum(3);
  TIWZQJQGridCol* col = EditCol("ctl", zqdmPerRow, false);
  col->SetOnUpdateControl([&](rtl::TObject*, TIWZQJQGridCol*, const std::string& ARowId, const std::string&) {
    Template->SetText("row " + ARowId);
  });
  // Asks for one row, as the page does while it adds its rows one by one.
  auto row = [&](const std::string& AId) {
    return Ask("DoGetColDataAfterRow", R"({"colname":"ctl","rowid":")" + AId + R"("})");
  };
  for (const char* id : {"1", "2", "3"}) row(id);
  TIWZQJQGridColControls* cells = col->GetFormatOptionsControl()->GetControls();
  // The cells are made one at a time here, as their rows ask for them.
  ASSERT_EQ(cells->GetCount(), 3);
  const int held = Components();
  // The same row again: its own cell, read again from the template.
  EXPECT_THAT(row("2"), HasSubstr("GRID1COLREG1X1"));
  // Row 2 was served second and so has cell X1; asking again finds that cell by the row id and
  // makes no fourth one.
  EXPECT_EQ(cells->GetCount(), 3);
  EXPECT_EQ(cells->RowIdOfCell(cells->GetItemByName("Grid1COLREG1X1")), "2");
  // A control that is not one of the column's cells gives an empty row id.
  EXPECT_EQ(cells->RowIdOfCell(Template), "");
  // Ten pages of new rows: the cells served longest ago go to the new rows.
  for (int page = 0; page < 10; ++page)
    for (int r = 0; r < 3; ++r) row(std::to_string(100 + page * 3 + r));
  // The loop has asked for rows 100 to 129. Thirty new ids, and still three cells: each new row
  // took over an existing one.
  EXPECT_EQ(cells->GetCount(), 3);
  // The count was taken after the first three rows, so cells replaced instead of reused would show
  // here if they were left behind.
  EXPECT_EQ(Components(), held);
  std::vector<std::string> texts;
  for (int r = 0; r < 3; ++r)
    texts.push_back(static_cast<iw::TIWEdit*>(Form->FindComponent("EdCOLCTRL1X" + std::to_string(r)))->GetText());
  // Sorted because the cells are not in row order: after rows 1, 2, 3 and 2 again, the longest
  // unused are cells 0, 2 and 1, so rows 100, 101 and 102 go there in that order.
  std::sort(texts.begin(), texts.end());
  // The last three rows asked for are 100 + 9 * 3 + r, that is 127, 128 and 129, and no text of an
  // older row is left.
  EXPECT_EQ(texts, (std::vector<std::string>{"row 127", "row 128", "row 129"}));
}

}  // namespace

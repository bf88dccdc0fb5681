// The grid's layout kept in cookies, its resizable's report of a new size,
// rows dragged to connected grids and grouping by headers dropped into a zone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridGrouping.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_persist {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds to the grid's form fixture what the layout tests share: a fixed form name, since default
// cookie names are built from it, and a reader for the script that runs when the user stops
// resizing the grid.
class GridPersistFixture : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    // The base has to run first, because it makes the form that is named next.
    TGridFormFixture::SetUp();
    Form->SetName("OrdersForm");
  }
  std::string StopScript() {
    TIWZQJQResizeOptions* r = Grid->GetJQResizeOptions();
    // Starts as the opposite of the expected value, so the check after the call proves that the
    // call set it, even where the script comes back empty.
    bool before = false;
    std::string s = r->GetFixedScript(r->GetOnStop(), before);
    EXPECT_TRUE(before);
    return s;
  }
};

TEST_F(GridPersistFixture, CookieNamesFollowTheCookieNameOrTheGridsPlace) {
  TIWZQJQGridPersist* p = Grid->GetJQGridPersist();
  EXPECT_FALSE(p->GetEnabled());
  EXPECT_EQ(p->GetSaveCondition(), gpsInBrowser);
  EXPECT_EQ(p->GetItems(),
            (TIWZQJQGridPersistItems{gpiHiddenCols, gpiColPositions, gpiColWidths, gpiRowNum, gpiGridSize}));
  // Without a cookie name of its own, the object joins the form's name, the grid's name and the
  // item, so two grids of one form do not share a cookie.
  EXPECT_EQ(p->GetFullCookieName("RowNum"), "OrdersForm_Grid1_RowNum");
  EXPECT_NE(NewGrid("Grid2")->GetJQGridPersist()->GetFullCookieName("RowNum"), p->GetFullCookieName("RowNum"));
  // Surrounding spaces are cut off, and the rest replaces both the form's and the grid's name in
  // the cookie name.
  p->SetCookieName(" app ");
  EXPECT_EQ(p->GetCookieName(), "app");
  EXPECT_EQ(p->GetFullCookieName("RowNum"), "app_RowNum");
  // The flags share one set: the loaded mark does not switch persistence on.
  p->SetLoaded(true);
  EXPECT_FALSE(p->GetEnabled());
  p->SetEnabled(true);
  p->SetSaveCondition(gpsInServer);
  // The loaded mark set earlier has to survive the changes of the enabled flag and the save
  // condition.
  EXPECT_TRUE(p->GetLoaded());
  EXPECT_TRUE(p->Keeps(gpiRowNum));
  // SetItems replaces the whole set, so the grid size, kept by default, is no longer kept.
  p->SetItems({gpiRowNum});
  EXPECT_FALSE(p->Keeps(gpiGridSize));
}

TEST_F(GridPersistFixture, TheServerKeepsAndReadsTheLayoutInCookies) {
  TIWZQJQGridPersist* p = Grid->GetJQGridPersist();
  p->SetCookieName("app");
  iw::THttpRequest request;
  // The value is percent-encoded: %7B, %22, %3A and %7D stand for the brace, quote, colon and
  // closing brace, so Load gives {"w1":120}.
  request.AddHeader("Cookie", "app_ColWidths=%7B%22w1%22%3A120%7D; other=1");
  iw::THttpReply reply;
  {
    // Load and Save take neither request nor reply; they find both through the scope of the
    // current thread, so the calls have to stay inside this block.
    iw::TIWRequestScope scope(&request, &reply);
    scope.Context().Session = &Session;
    EXPECT_EQ(p->Load("ColWidths"), "{\"w1\":120}");
    // A cookie the browser did not send reads as an empty text and is no error.
    EXPECT_EQ(p->Load("RowNum"), "");
    p->Save("RowNum", "50");
  }
  // One cookie in the reply means that the two Load calls above wrote nothing back.
  ASSERT_EQ(reply.GetCookies().size(), 1u);
  const auto& cookie = reply.GetCookies()[0];
  EXPECT_EQ(cookie.Name, "app_RowNum");
  EXPECT_EQ(cookie.Value, "50");
  EXPECT_EQ(cookie.Path, "/");
  EXPECT_FALSE(cookie.Secure);
  // Date values count in days, so the cookie lasts 732 days. The tolerance of 0.01 day is about 14
  // minutes.
  EXPECT_NEAR(cookie.Expires - rtl::Now(), 732.0, 0.01);
  // Outside a request nothing is read.
  iw::gSetWebApplicationThreadVar(nullptr);
  EXPECT_EQ(p->Load("ColWidths"), "");
  // Puts the fixture's session back for what still runs on this thread after the test.
  iw::gSetWebApplicationThreadVar(&Session);
}

TEST_F(GridPersistFixture, AUserResizeReportsTheSizeOnlyWhileTheGridSizeIsKept) {
  Grid->GetJQResizeOptions()->SetDisabled(false);
  EXPECT_EQ(StopScript(), "");  // no persistence object
  // The persistence object comes into being when it is first asked for, so the check without one
  // has to stand before this line.
  TIWZQJQGridPersist* p = Grid->GetJQGridPersist();
  EXPECT_EQ(StopScript(), "");  // persistence off
  p->SetEnabled(true);
  p->SetCookieName("app");
  p->SetSaveCondition(gpsInServer);
  // In server mode the browser only reports the size through a hidden input. A grid of 400 by 300
  // pixels sends "width=400;height=300".
  EXPECT_EQ(StopScript(),
            " var inpval = \"width=\" + ui.size.width + \";height=\" + ui.size.height;  "
            "ZQSetHiddenInputVal(\"GRID1_GRIDSIZE\",inpval); ");
  p->SetSaveCondition(gpsInBrowser);
  // In browser mode the script reports the size in the same way and also names the cookie
  // app_GridSize and its life of 732 days.
  const std::string browser = StopScript();
  EXPECT_THAT(browser, HasSubstr("ZQSetHiddenInputVal(\"GRID1_GRIDSIZE\",inpval);"));
  EXPECT_THAT(browser, HasSubstr("app_GridSize"));
  EXPECT_THAT(browser, HasSubstr("732"));
  // A script that writes cookies in the browser makes the grid ask for the cookie library.
  EXPECT_TRUE(Grid->GetNeedsCookieJs());
  p->SetItems({gpiRowNum});
  EXPECT_EQ(StopScript(), "");
  p->SetItems({gpiGridSize});
  // The grid size is kept again at this point, so the empty script comes from the disabled
  // resizing alone.
  Grid->GetJQResizeOptions()->SetDisabled(true);
  EXPECT_EQ(StopScript(), "");
}

TEST_F(GridPersistFixture, RowsGoToTheConnectedGridsAndSelectors) {
  TIWZQJQGridDragAndDropOptions* dnd = Grid->GetJQDragAndDropOptions();
  EXPECT_FALSE(dnd->GetActive());
  TIWZQJQGrid* other = NewGrid("Grid2");
  TIWZQJQGridDropConnectWith* list = dnd->GetConnectWith();
  list->Add()->SetGrid(other);
  list->Add();
  list->Add()->SetSelector(".bin");
  // The first item becomes the id selector of the other grid's table. The second has neither grid
  // nor selector and is skipped without leaving a double comma.
  EXPECT_EQ(dnd->GetJSon()->AsJSon(false, true, true), "{\"connectWith\":\"#GRID2_JQ,.bin\"}");
  try {
    list->GetItem(1)->SetGrid(Grid);
    // Reached when no exception came; it ends the test with a failure.
    FAIL() << "self accepted";
  } catch (const EIWZQJQGrid& e) {
    EXPECT_STREQ(e.what(), "You cannot assign self as a connected grid!");
  }
  // The refused assignment must leave the item as it was, without a grid.
  EXPECT_EQ(list->GetItem(1)->GetGrid(), nullptr);
  dnd->SetDropPos(gdpLast);
  dnd->SetDragCopy(true);
  const std::string literal = dnd->GetJSon()->AsJSon(false, true, true);
  EXPECT_THAT(literal, HasSubstr("\"droppos\":\"last\""));
  EXPECT_THAT(literal, HasSubstr("\"dragcopy\":true"));
  EXPECT_THAT(literal, HasSubstr("\"connectWith\":\"#GRID2_JQ,.bin\""));
  // The shortened word matches "Active" as well as "active", so the setting is found in either
  // spelling.
  EXPECT_THAT(literal, Not(HasSubstr("ctive")));
  // A grid that goes leaves the list.
  other->Free();
  // The item itself stays in the list; its reference is cleared, so it is passed over when the
  // selectors are joined.
  EXPECT_EQ(list->GetItem(0)->GetGrid(), nullptr);
  EXPECT_EQ(list->GetSelectors(), ".bin");
}

class GridGroupingDnDFixture : public GridPersistFixture {
 public:
  // The zone needs the form made by the base, and the drag settings need the zone as their drop
  // control. That gives the order of the steps here.
  void SetUp() override {
    GridPersistFixture::SetUp();
    Zone = rtl::Create<TIWZQJQRegion>(Form);
    Zone->SetName("Zone");
    Zone->SetParent(Form);
    DnD = Grid->GetJQGridOptions()->GetGroupingView()->GetDragAndDropOptions();
    DnD->SetDropControl(Zone);
  }
  TIWZQJQRegion* Zone = nullptr;
  TIWZQJQGridGroupingViewDnD* DnD = nullptr;
};

TEST_F(GridGroupingDnDFixture, TheHeadersDragAsSmallBoxesCentredUnderTheMouse) {
  TIWZQJQGroupingViewDragOptions* drag = DnD->GetDragOptions();
  bool before = true;
  // The cursor is put at half the helper's size: a box of 80 by 20 pixels is held at left 40 and
  // top 10.
  EXPECT_EQ(drag->GetFixedScript(drag->GetOnStart(), before),
            ZQJQuery + "(this).draggable(\"option\", \"cursorAt\", {left: Math.floor(ui.helper.width() / 2),top: "
                       "Math.floor(ui.helper.height() / 2)});");
  // The helper is a new div with the header's text, so the box that moves is not the header cell
  // itself.
  EXPECT_EQ(drag->GetFixedScript(drag->GetHelperFunc(), before),
            "var $div = " + ZQJQuery +
                "(\"<div></div>\").addClass(\"ui-widget jqgrid-group-drag-class ui-state-default ui-corner-all\");var "
                "$this = $(this);$div.html($this.text());return $div;");
  EXPECT_FALSE(drag->SavePosition());
  EXPECT_THAT(drag->GetJSon()->AsJSon(false, true, true), HasSubstr("\"appendTo\":\"body\""));
  // "body" is a default that a value set by the developer replaces.
  drag->SetAppendTo("#x");
  EXPECT_THAT(drag->GetJSon()->AsJSon(false, true, true), HasSubstr("\"appendTo\":\"#x\""));
  // The filter keeps out an item being reordered inside the zone, which would otherwise count as a
  // newly dropped header.
  EXPECT_THAT(DnD->GetDropOptions()->GetJSon()->AsJSon(false, true, true),
              HasSubstr("\"accept\":\":not(.ui-sortable-helper)\""));
  TIWZQJQGroupingViewSortOptions* sort = DnD->GetSortOptions();
  EXPECT_FALSE(sort->GetDisabled());
  EXPECT_THAT(sort->GetJSon()->AsJSon(false, true, true), HasSubstr("\"items\":\"li\""));
  // None of it reaches the grouping view's literal.
  DnD->SetEnable(true);
  EXPECT_THAT(Grid->GetJQGridOptions()->GetGroupingView()->GetJSon()->AsJSon(false, true, true),
              Not(HasSubstr("dnd")));
}

TEST_F(GridGroupingDnDFixture, ADroppedHeaderRegroupsInTheBrowserOrAsTheDevelopersHandlerSays) {
  TIWZQJQGroupingViewDropOptions* drop = DnD->GetDropOptions();
  bool before = true;
  const std::string zone = ZQJQuery + "(\"#ZONE\")";
  // Collects the columns of the zone in the order of its list items; items for city and name, in
  // that order, give ["city","name"]. The scripts below read the grouping from here.
  const std::string items = zone + ".find(\"ol li\").map(function(){ return " + ZQJQuery + "(this).attr(\"data-column\"); }).get()";
  // The old grouping is removed before the new one is set.
  const std::string regroup = "grd.jqGrid(\"groupingRemove\"); grd.jqGrid(\"groupingGroupBy\", " + items + "); ";
  // `closed`: what a click on an item's close icon runs after taking the item away.
  const auto head = [&](const std::string& closed) {
    // The column name comes from the header's id: "jqgh_GRID1_JQ_city" loses its prefix and leaves
    // "city". The early return for a column already in the zone has to come before the new list
    // item is built.
    return "var $this = " + ZQJQuery + "(this); var grd = " + ZQJQuery +
           "(\"#GRID1_JQ\"); var columnName = ui.draggable.attr(\"id\").replace(\"jqgh_GRID1_JQ_\", \"\"); "
           // A column the zone holds already is not added twice.
           "if (" + ZQJQuery + ".inArray(columnName, " + items + ") >= 0) return; var groupingColumn = " +
           ZQJQuery + "(\"<li class='ui-widget-content ui-state-default ui-corner-all'></li>\").attr(\"data-column\",columnName); " +
           ZQJQuery + "(\"<span class='ui-icon ui-icon-close' style='cursor:pointer'></span>\").click(function() {   " + ZQJQuery +
           "(this).parent().remove();   " + closed +
           "}).appendTo(groupingColumn); groupingColumn.append(ui.draggable.text()); groupingColumn.appendTo($this); ";
  };
  // Does the same as the regroup text but with other spacing. The scripts are compared character
  // by character, so the two cannot be merged.
  const std::string closedInTheBrowser =
      "grd.jqGrid(\"groupingRemove\");   grd.jqGrid(\"groupingGroupBy\", " + items + "); ";
  EXPECT_EQ(drop->GetFixedScript(drop->GetOnDrop(), before), head(closedInTheBrowser) + regroup);
  EXPECT_FALSE(before);
  EXPECT_EQ(DnD->GetSortOptions()->GetFixedScript(DnD->GetSortOptions()->GetOnStop(), before),
            "var grd = " + ZQJQuery + "(\"#GRID1_JQ\"); " + regroup);
  // With the developer's handler, a drop, a closed item and a new order all go to it (the handler's
  // function text cut to its body: no declaration, no closing brace), and nothing regroups in the browser.
  DnD->GetOnDropColGroupFn()->SetScript("regroupOnServer(groupedCols);");
  // The developer's text sees the grouping as groupedCols, so that variable has to be declared in
  // front of it.
  const std::string handler = "var groupedCols = " + items + ";   regroupOnServer(groupedCols); ";
  EXPECT_EQ(drop->GetFixedScript(drop->GetOnDrop(), before), head(handler) + "  " + handler);
  // While reordering, the dragged element is a list item of the zone and not a grid header, so its
  // column is read from data-column instead of being cut out of an id.
  EXPECT_EQ(DnD->GetSortOptions()->GetFixedScript(DnD->GetSortOptions()->GetOnStop(), before),
            "var grd = " + ZQJQuery + "(\"#GRID1_JQ\"); var columnName = ui.item.attr(\"data-column\"); var groupedCols = " +
                items + "; regroupOnServer(groupedCols); ");
  // The server handler hears the dropped column and the grouping.
  TIWZQBrowserParams* params = DnD->GetOnDropColGroupFn()->GetInternalBrowserParams();
  ASSERT_NE(params->GetItemByName("ColName"), nullptr);
  // Both parameters are expressions over variables that the scripts above declare. Renaming
  // columnName or groupedCols there would break what the server receives.
  EXPECT_EQ(params->GetItemByName("ColName")->GetBrowserScript(), "columnName");
  EXPECT_EQ(params->GetItemByName("GroupedColsList")->GetBrowserScript(), "groupedCols.toString()");
  // A drop control that goes leaves the settings.
  Zone->Free();
  // The settings hold a reference to a control they do not own, so it has to be cleared when that
  // control is freed.
  EXPECT_EQ(DnD->GetDropControl(), nullptr);
}

}  // namespace zqtest_grid_persist

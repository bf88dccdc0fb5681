// The grid's state posted by the browser (hidden columns, column order and
// widths, rows per page, selection, size and state) and the same texts read
// back from the layout cookies at the first render.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "platform/classes/StringList.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_state {
using namespace zq;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every test starts with three columns, name, city and amount, at indexes 0, 1 and 2. A test posts
// text as the browser would through Post and then reads the result from the options in O, so what
// is checked is how each input is parsed and stored, not how it is drawn.
class GridStateFixture : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    O = Grid->GetJQGridOptions();
    for (const char* n : {"name", "city", "amount"}) O->GetColModel()->Add()->SetName(n);
  }
  // Reads the names by position. GetItem goes by index, which a reorder leaves alone, so the two
  // together show whether a post moved a column or changed its identity.
  std::vector<std::string> Order() {
    std::vector<std::string> r;
    for (TIWZQJQGridCol* c : O->GetColModel()->GetPosList()) r.push_back(c->GetName());
    return r;
  }
  // The prefix is written in lower case although the grid lists its inputs as "GRID1_...". The
  // posts still arrive, so the tests also rest on the control's name being matched regardless of
  // case.
  void Post(const std::string& ASuffix, const std::string& AValue) { Grid->SetValueByName("grid1" + ASuffix, AValue); }
  /// Persistence on under the cookie name "app".
  TIWZQJQGridPersist* Persist() {
    // The cookie name becomes the prefix of each saved item, as in "app_RowNum". The save
    // condition is left at its default, so a test that wants the server to write cookies must set
    // it.
    TIWZQJQGridPersist* p = Grid->GetJQGridPersist();
    p->SetEnabled(true);
    p->SetCookieName("app");
    return p;
  }
  TIWZQJQGridOptions* O = nullptr;
};

/// A request of the fixture's session that brings the cookie header `ACookies`.
struct TCookieRequest {
  // Scope is declared after Request and Reply because its initialiser takes their addresses:
  // members are built in declaration order and destroyed in reverse. The object must stay alive
  // for as long as the grid should see its cookies.
  TCookieRequest(iw::TIWApplication& ASession, const std::string& ACookies) {
    Request.AddHeader("Cookie", ACookies);
    Scope.Context().Session = &ASession;
  }
  iw::THttpRequest Request;
  iw::THttpReply Reply;
  iw::TIWRequestScope Scope{&Request, &Reply};
};

// Only the last eight names are compared, so the container inputs before them may change freely,
// while the order of these eight is fixed.
TEST_F(GridStateFixture, TheGridListsItsEightInputsAfterTheContainers) {
  rtl::TStringList names;
  Grid->GetInputControlNames(&names);
  std::vector<std::string> last;
  for (int i = names.GetCount() - 8; i < names.GetCount(); ++i) last.push_back(names.Get(i));
  EXPECT_THAT(last, ElementsAre("GRID1_HIDDENCOLS", "GRID1_COLPOS", "GRID1_COLWIDTHS", "GRID1_ROWNUM", "GRID1_SELROW",
                                "GRID1_SELROWS", "GRID1_GRIDSIZE", "GRID1_GRIDSTATE"));
}

TEST_F(GridStateFixture, PostedColumnsStateIsTakenWhenItParses) {
  // Entries are judged one by one: the unknown "nope" and the number 3 are passed over and "city"
  // is still hidden. Text that is not JSON changes nothing, whereas "[]" is a valid full list that
  // shows every column again.
  Post("_HIDDENCOLS", "[\"city\",\"nope\",3]");
  EXPECT_TRUE(O->GetColModel()->GetItem(1)->GetHidden());
  EXPECT_FALSE(O->GetColModel()->GetItem(0)->GetHidden());
  Post("_HIDDENCOLS", "not json");
  EXPECT_TRUE(O->GetColModel()->GetItem(1)->GetHidden());
  Post("_HIDDENCOLS", "[]");
  EXPECT_FALSE(O->GetColModel()->GetItem(1)->GetHidden());

  // No system columns: the order as jqGrid's remapColumns gives it.
  Post("_COLPOS", "[2,0,1]");
  // Each entry is the index of the column that goes to that place: 2, 0, 1 gives amount, name,
  // city.
  EXPECT_THAT(Order(), ElementsAre("amount", "name", "city"));
  // A list must be a full permutation of whole numbers. A repeat, a missing or extra entry, an
  // object, empty text or a quoted number refuses the whole list and keeps the order.
  for (const char* bad : {"[0,0,1]", "[0,1]", "[0,1,2,3]", "{\"a\":1}", "", "[0,\"1\",2]"}) {
    Post("_COLPOS", bad);
    EXPECT_THAT(Order(), ElementsAre("amount", "name", "city")) << bad;
  }
  // With one system column the swap of the last two (the plugin's own column stays first).
  O->SetRowNumbers(true);
  // Less the system column the entries are 0, 2, 1. They count from the columns' indexes, not from
  // the order the previous post left: that gives name, amount, city, where counting from amount,
  // name, city would give amount, city, name.
  Post("_COLPOS", "[0,1,3,2]");
  EXPECT_THAT(Order(), ElementsAre("name", "amount", "city"));
  EXPECT_EQ(O->GetColModel()->GetItem(1)->GetPosition(), 2);
  EXPECT_EQ(O->GetColModel()->GetItem(2)->GetPosition(), 1);

  // The number in a key counts the system columns too, so with row numbers on "w1" is index 0 and
  // "3", with or without the letter, is index 2. It follows the index, not the position. "x" has
  // no number, "w9" has no column and "wide" is no width, so column 1 keeps 150.
  Post("_COLWIDTHS", "{\"w1\":120,\"x\":5,\"w9\":7,\"3\":80,\"w2\":\"wide\"}");
  EXPECT_EQ(O->GetColModel()->GetItem(0)->GetWidth(), 120);
  EXPECT_EQ(O->GetColModel()->GetItem(1)->GetWidth(), 150);
  EXPECT_EQ(O->GetColModel()->GetItem(2)->GetWidth(), 80);
}

TEST_F(GridStateFixture, RowsPerPageAreTakenWithinTheOfferedBound) {
  struct Case {
    std::string Text;
    int RowNum;
  };
  // The largest offered number, 5000, is the bound, not the list itself: 999 and 4000 are taken
  // though neither is offered. A refused value keeps the last good one, which is why the expected
  // number is 20 at first and 4000 at the end.
  O->GetRowList()->SetLines({"10", "50", "5000"});
  for (const Case& c : std::vector<Case>{{"50", 50},
                                         {"0", 20},
                                         {"-5", 20},
                                         {"x", 20},
                                         {"999", 999},
                                         {"5000", 5000},
                                         {"4000", 4000},
                                         {"1000000000", 4000},
                                         {"6000", 4000}}) {
    Post("_ROWNUM", c.Text);
    EXPECT_EQ(O->GetRowNum(), c.RowNum) << c.Text;
  }
  // With nothing offered the bound is 1000, and the bound itself is still allowed.
  O->GetRowList()->SetLines({});
  O->SetRowNum(20);
  Post("_ROWNUM", "1001");
  EXPECT_EQ(O->GetRowNum(), 20);
  Post("_ROWNUM", "1000");
  EXPECT_EQ(O->GetRowNum(), 1000);
}

TEST_F(GridStateFixture, SelectionAndGridState) {
  Post("_SELROW", "r7");
  EXPECT_EQ(O->GetSelRow(), "r7");
  Post("_SELROWS", "[\"r1\",2]");
  EXPECT_TRUE(O->GetSelRows().empty());  // only with multi-selection
  O->SetMultiSelect(true);
  // The number 2 is kept as the text "2", since row ids are strings.
  Post("_SELROWS", "[\"r1\",2]");
  EXPECT_THAT(O->GetSelRows(), ElementsAre("r1", "2"));
  // Text that is not a JSON array clears the selection here, unlike the hidden columns, which keep
  // their state on unreadable text.
  Post("_SELROWS", "r1");
  EXPECT_TRUE(O->GetSelRows().empty());
  // The state is matched exactly, so a capital letter leaves the grid visible.
  Post("_GRIDSTATE", "Hidden");
  EXPECT_EQ(O->GetGridState(), gsVisible);
  Post("_GRIDSTATE", "hidden");
  EXPECT_EQ(O->GetGridState(), gsHidden);
}

TEST_F(GridStateFixture, ASelectionEventRunsOnlyForAGridTheUserCanReach) {
  std::string seen;
  // The handler appends to seen, so an unchanged "3;" proves that a refused event never reached
  // it, and "3;5;" at the end proves that a refusal does not outlast its cause.
  O->GetOnSelectRow()->SetOnEvent(
      TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) { seen += AParams->GetValues("rowid") + ";"; }));
  auto select = [&](const std::string& ARowId) {
    rtl::TStringList params;
    params.SetValues("rowid", ARowId);
    Grid->CallEvent("JQGridOptions.OnSelectRow", &params, true);
  };
  select("3");
  EXPECT_EQ(seen, "3;");
  struct Case {
    const char* Name;
    bool Visible, Enabled;
  };
  // Each case switches off just one of the two conditions, so either alone must be enough to
  // refuse the event.
  for (const Case& c : std::vector<Case>{{"hidden", false, true}, {"disabled", true, false}}) {
    SCOPED_TRACE(c.Name);
    Grid->SetVisible(c.Visible);
    Grid->SetEnabled(c.Enabled);
    try {
      select("4");
      ADD_FAILURE() << "the event ran";
    } catch (const EIWZQJQuery& e) {
      EXPECT_EQ(std::string(e.what()),
                "Ajax event \"JQGridOptions.OnSelectRow\" refused: \"Grid1\" is not visible or not enabled!");
    }
    EXPECT_EQ(seen, "3;");
  }
  Grid->SetVisible(true);
  Grid->SetEnabled(true);
  select("5");
  EXPECT_EQ(seen, "3;5;");
}

TEST_F(GridStateFixture, ThePostedStateSendsNothingBackToTheBrowser) {
  const std::string answer = During([&] {
    Post("_HIDDENCOLS", "[\"city\"]");
    Post("_ROWNUM", "50");
    Post("_GRIDSTATE", "hidden");
  });
  // The browser already shows what it has just posted, so none of the jqGrid calls or options that
  // would set it again may appear in the answer.
  EXPECT_EQ(Count(answer, "hideCol"), 0) << answer;
  EXPECT_EQ(Count(answer, "rowNum"), 0) << answer;
  EXPECT_EQ(Count(answer, "setGridState"), 0) << answer;
}

TEST_F(GridStateFixture, TheGridSizeIsTheGridsOnlyWithItsResizableAndPersistence) {
  Grid->SetBounds(0, 0, 300, 200);
  // Neither condition holds yet. The steps below switch on resizing alone, then persistence alone,
  // then both, and only the last lets the posted size through.
  Post("_GRIDSIZE", "width=640;height=480");
  EXPECT_EQ(Grid->GetWidth(), 300);
  Grid->GetJQResizeOptions()->SetDisabled(false);
  Post("_GRIDSIZE", "width=640;height=480");
  EXPECT_EQ(Grid->GetWidth(), 300) << "resizable, but the layout is not kept";
  Grid->GetJQGridPersist()->SetEnabled(true);
  Grid->GetJQResizeOptions()->SetDisabled(true);
  Post("_GRIDSIZE", "width=640;height=480");
  EXPECT_EQ(Grid->GetWidth(), 300) << "kept, but not resizable";
  Grid->GetJQResizeOptions()->SetDisabled(false);
  Grid->SetAlign(vcl::alClient);
  // Read after the alignment is set, so the expected height includes whatever that assignment did
  // to it.
  const int height = Grid->GetHeight();
  // Width and height are parsed separately: 640 is taken while "x" leaves the height alone. Taking
  // a size also drops the alignment, which would otherwise govern the size.
  Post("_GRIDSIZE", "width=640;height=x");
  EXPECT_EQ(Grid->GetAlign(), vcl::alNone);
  EXPECT_EQ(Grid->GetWidth(), 640);
  EXPECT_EQ(Grid->GetHeight(), height);
  Post("_GRIDSIZE", "");
  EXPECT_EQ(Grid->GetWidth(), 640);
  Post("_GRIDSIZE", "width=482;height=338");
  EXPECT_EQ(Grid->GetWidth(), 482);
  EXPECT_EQ(Grid->GetHeight(), 338);
}

TEST_F(GridStateFixture, TheFirstRenderAppliesASavedGridSize) {
  Grid->SetBounds(0, 0, 300, 200);
  Grid->GetJQResizeOptions()->SetDisabled(false);
  Persist();
  // The value is percent-encoded because a bare semicolon would end the cookie. Decoded it reads
  // width=482;height=338, the same text the browser posts.
  TCookieRequest request(Session, "app_GridSize=width%3D482%3Bheight%3D338");
  Grid->ApplySavedLayout();
  EXPECT_EQ(Grid->GetWidth(), 482);
  EXPECT_EQ(Grid->GetHeight(), 338);
  const std::string script = Grid->GetRenderScript();
  // jqGrid's height option covers the scrolled rows only, so the script carries less than the
  // control's height: 338 - 54 = 284.
  EXPECT_THAT(script, HasSubstr("height:284"));
}

TEST_F(GridStateFixture, TheServerKeepsAPostedItemAndTheFirstRenderAppliesTheSavedOnes) {
  TIWZQJQGridPersist* p = Persist();
  // Decoded, the cookies hide "name", ask for 1000000000 rows and give "w2" a width of 99. There
  // is no system column here, so "w2" is index 2.
  TCookieRequest request(Session, "app_HiddenCols=%5B%22name%22%5D; app_RowNum=1000000000; app_ColWidths=%7B%22w2%22%3A99%7D");
  iw::THttpReply& reply = request.Reply;
  // The browser keeps the cookies itself: the server writes none.
  Post("_ROWNUM", "50");
  EXPECT_TRUE(reply.GetCookies().empty());
  // From here on an accepted post writes its own cookie. The refused "x" writes none, so a bad
  // value never replaces a saved one.
  p->SetSaveCondition(gpsInServer);
  Post("_ROWNUM", "x");
  EXPECT_TRUE(reply.GetCookies().empty());
  Post("_ROWNUM", "30");
  ASSERT_EQ(reply.GetCookies().size(), 1u);
  EXPECT_EQ(reply.GetCookies()[0].Name, "app_RowNum");
  EXPECT_EQ(reply.GetCookies()[0].Value, "30");

  Grid->ApplySavedLayout();
  EXPECT_TRUE(p->GetLoaded());
  EXPECT_TRUE(O->GetColModel()->GetItem(0)->GetHidden());
  EXPECT_EQ(O->GetColModel()->GetItem(2)->GetWidth(), 99);
  EXPECT_EQ(O->GetRowNum(), 30);  // the saved number is beyond the bound
  EXPECT_EQ(reply.GetCookies().size(), 1u);  // nothing saved again
  // Only once: the server's cookies hold what it knows.
  O->GetColModel()->GetItem(0)->SetHidden(false);
  // The cookie still hides "name", so the column stays visible only because the loaded flag stops
  // a second read in this mode.
  Grid->ApplySavedLayout();
  EXPECT_FALSE(O->GetColModel()->GetItem(0)->GetHidden());
}

// The layout the browser keeps is read again by every full render: a column
// the user hid (in the browser's cookie, not yet heard by the server) stays
// hidden after a reload.
TEST_F(GridStateFixture, ABrowserKeptLayoutIsReadAgainByEveryRender) {
  TIWZQJQGridPersist* p = Persist();
  ASSERT_EQ(p->GetSaveCondition(), gpsInBrowser);
  {
    // The inner block ends the first request before the reload begins. Even without cookies it
    // sets the loaded flag, which in browser mode must not prevent the later read.
    TCookieRequest first(Session, "");
    Grid->ApplySavedLayout();
  }
  EXPECT_TRUE(p->GetLoaded());
  EXPECT_FALSE(O->GetColModel()->GetItem(0)->GetHidden());
  TCookieRequest reload(Session, "app_HiddenCols=%5B%22name%22%5D; app_RowNum=50");
  Grid->ApplySavedLayout();
  EXPECT_TRUE(O->GetColModel()->GetItem(0)->GetHidden());
  EXPECT_EQ(O->GetRowNum(), 50);
  EXPECT_TRUE(reload.Reply.GetCookies().empty());  // the browser's cookies stay its own
}

}  // namespace zqtest_grid_state

namespace zqtest_grid_rows {
using namespace zq;

class GridRowsFixture : public zqtest::TGridFormFixture {};

// Questions about rows get an empty answer, and GetRowIds clears what the caller's list held
// before. Actions that need a row raise an error instead.
TEST_F(GridRowsFixture, WithoutAProviderTheGridHasNoRows) {
  EXPECT_EQ(Grid->GetRowCount(), 0);
  EXPECT_EQ(Grid->GetRowId(0), "");
  rtl::TStringList ids;
  ids.Add("old");
  Grid->GetRowIds(&ids);
  EXPECT_EQ(ids.GetCount(), 0);
  EXPECT_TRUE(Grid->GetCellValues(0, 0).IsNull());
  EXPECT_TRUE(Grid->GetColValues(0).empty());
  EXPECT_EQ(Grid->GetRowIndexForRowId("r1"), 0);
  for (const auto& action : std::vector<std::function<void()>>{[&] { Grid->LocateRowId("r1"); },
                                                               [&] { Grid->LocateSelectedRowId(); }}) {
    try {
      action();
      ADD_FAILURE() << "nothing raised";
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), "Grid Provider not assigned!");
    }
  }
  // Sorting has its own message because it depends on the kind of provider, not merely on there
  // being one.
  TIWZQJQGridSortItems items;
  try {
    Grid->SortBy(&items);
    ADD_FAILURE() << "nothing raised";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "GridProvider must be Cells or Collection provider!");
  }
}

TEST_F(GridRowsFixture, AnEventProviderAnswersForTheGridButCannotSortOrLocate) {
  Grid->SetJQGridProviderType("Event");
  ASSERT_NE(Grid->GetJQGridProvider(), nullptr);
  EXPECT_EQ(Grid->GetRowCount(), 0);  // no rows delivered yet
  // Only the fact that it throws is checked here, not the type, unlike the sort below.
  EXPECT_ANY_THROW(Grid->LocateRowId("r1"));
  TIWZQJQGridSortItems items;
  EXPECT_THROW(Grid->SortBy(&items), EIWZQJQuery);
}

}  // namespace zqtest_grid_rows

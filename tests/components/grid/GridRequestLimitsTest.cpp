// What a visitor's request can make the providers do: pages and page sizes
// at the edges of 32-bit numbers through every provider, searches of any
// size, searches of columns the grid does not let its visitors search, and
// exports under any name and with hidden columns asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_request_limits {

using ::testing::ElementsAre;
using namespace zq;

/// A record of the collection provider: its published title.
class TLine : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TLine, rtl::TCollectionItem)

 public:
  explicit TLine(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }

 private:
  std::string FTitle;
};

// The published name equals the column name that SetUp adds and the alias in its query, so one
// column definition serves the collection and the data set providers. Renaming one means renaming
// the others.
RTL_DEFINE_CLASS(TLine, "GridRequestLimitsTest") { c.Prop("Title", &TLine::GetTitle, &TLine::SetTitle); }

// Must agree with the recursion bound in SetUp's SQL, which counts from 0 to 24. The expected
// heads rest on it too: 25 records at 10 a page make 3 pages, the last with 5 rows.
constexpr int kRecords = 25;

/// One grid with a provider of each kind over the same 25 titles.
class GridRequestLimitsTest : public zqtest::TGridFormFixture {
 public:
  // The base fixture goes first because the code below uses its Form and Grid. The providers are
  // created on Form, and this class never frees them itself.
  void SetUp() override {
    TGridFormFixture::SetUp();
    Grid->GetJQGridColumns()->Add()->SetName("Title");
    Conn = db::TSQLiteConnection::Open(":memory:");
    // The recursive query starts at 0 and adds 1 while i is below 24, so it yields ids 0 to 24
    // with titles T0 to T24, the same texts the loop below gives the other two stores.
    Conn->ExecuteScript(R"sql(
      CREATE TABLE t (id INTEGER PRIMARY KEY, title VARCHAR(20));
      WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 24)
      INSERT INTO t SELECT i, 'T' || i FROM n;
    )sql");
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetConnection(Conn);
    // The alias num gives the hidden-column tests a second field to search and export. The ORDER
    // BY fixes which rows fall on which page.
    Data->SetSQL("SELECT id AS num, title AS Title FROM t ORDER BY id");
    Data->Open();
    DataSet = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
    DataSet->SetDataSet(Data);
    Cells = rtl::Create<TIWZQJQGridCellsProvider>(Form);
    Coll = rtl::Create<TIWZQJQGridCollectionProvider>(Form);
    for (int i = 0; i < kRecords; ++i) {
      // Column 0, row i: the cells provider gets a single column with 25 rows.
      Cells->SetCellValue(0, i, "T" + std::to_string(i));
      // The cast holds because Lines is constructed with TLine's class, so Add makes TLine items.
      static_cast<TLine*>(Lines.Add())->SetTitle("T" + std::to_string(i));
    }
    Coll->SetCollection(&Lines);
    Events = rtl::Create<TIWZQJQGridEventProvider>(Form);
    // What an application's handler computes for its page, in 32 bits.
    Events->SetOnGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData* d, iw::THttpRequest*,
                            iw::THttpReply* AReply) {
      // Rounds up: (25 + 10 - 1) / 10 = 3. Rows of 0 would divide by zero, and a size near the
      // 32-bit maximum would overflow the sum, so the handler depends on the provider refusing
      // such sizes first.
      const int pages = (kRecords + d->Rows - 1) / d->Rows;
      // With 10 rows the highest page that fits is 214748364: first is 2147483630 and end is
      // 2147483640. One page more would put end at 2147483650, beyond a 32-bit int.
      const int first = (d->Page - 1) * d->Rows;
      const int end = first + d->Rows;
      // Leaves the numbers the handler was given, such as "10/3", for the test to compare. The
      // reply written below does not show the page size.
      Seen = std::to_string(d->Rows) + "/" + std::to_string(d->Page);
      AReply->WriteString("<rows><page>" + std::to_string(d->Page) + "</page><total>" + std::to_string(pages) +
                          "</total><records>" + std::to_string(end > first ? kRecords : 0) + "</records></rows>");
    });
  }
  // Lines is a member of the test while the provider was created on Form, so the link between them
  // is cut before the base fixture takes its objects down.
  void TearDown() override {
    Coll->SetCollection(nullptr);
    TGridFormFixture::TearDown();
  }
  /// The reply's text, or the error's class and message.
  std::string Dispatch(TIWZQJQGridCustomProvider* AProvider, TIWZQJQGridAction AAction,
                       const std::vector<std::string>& ALines) {
    rtl::TStringList params;
    // Each entry goes in unparsed as "name=value", so a test can pass malformed or oversized
    // numbers exactly as a browser might send them.
    for (const std::string& line : ALines) params.Add(line);
    iw::THttpRequest request;
    request.SetMethod("GET");
    // The reply is a member and not a local, so a test can still read its content type and headers
    // after Dispatch has returned. Each call replaces the one before.
    Reply = std::make_unique<iw::THttpReply>();
    try {
      // Calls the provider directly with the parameter list. The request itself carries nothing
      // but its method. A refusal arrives as an rtl::Exception and becomes text such as
      // "EIWZQJQGridProvider: ...", while an exception of another kind leaves this method.
      AProvider->DispatchAction(Grid, gtXML, AAction, &params, &request, Reply.get());
    } catch (const rtl::Exception& e) {
      return std::string(e.ClassName()) + ": " + e.Message();
    }
    return Reply->GetBodyKind() == iw::TIWReplyBody::rbText ? Reply->GetText() : "<stream>";
  }
  /// "page total records rows" of a rows document.
  static std::string Head(const std::string& AXml) {
    // The page may carry a minus sign in this pattern, so a negative page in a reply would show up
    // as a plain mismatch in the compared head.
    static const std::regex head("<page>(-?\\d+)</page><total>(\\d+)</total><records>(\\d+)</records>");
    std::smatch m;
    // A text that is not a rows document comes back whole. That lets a test wrap a call in Head
    // and still compare it with an error message.
    if (AXml.rfind("<rows>", 0) != 0 || !std::regex_search(AXml, m, head)) return AXml;
    std::size_t rows = 0;
    // The space in "<row " keeps the opening "<rows>" tag from being counted as a row.
    for (std::size_t at = AXml.find("<row "); at != std::string::npos; at = AXml.find("<row ", at + 1)) ++rows;
    return std::string(m[1]) + " " + std::string(m[2]) + " " + std::string(m[3]) + " " + std::to_string(rows);
  }

  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridDataSetProvider* DataSet = nullptr;
  TIWZQJQGridCellsProvider* Cells = nullptr;
  TIWZQJQGridCollectionProvider* Coll = nullptr;
  TIWZQJQGridEventProvider* Events = nullptr;
  // The item class given here decides what Add creates, and SetUp's cast to TLine relies on it.
  TZQCollection Lines{TLine::StaticClass()};
  std::string Seen;
  std::unique_ptr<iw::THttpReply> Reply;
};

// --- Pages and page sizes ---------------------------------------------------------

TEST_F(GridRequestLimitsTest, ExtremePagesAndSizesAreCheckedBeforeAnyProviderComputesWithThem) {
  // Expected for a page size that is negative or cannot be read as a 32-bit number. The class name
  // in front comes from Dispatch.
  const std::string noRows = "EIWZQJQGridProvider: Rows not sent by jqGrid plugin!";
  const std::string tooMany = "EIWZQJQGridProvider: More than 100000 rows asked for one page!";
  // 60000 digits overflow any integer type, yet stay below the 65536 bytes allowed for a search.
  // The gaSearch call below thus reaches the number checks and is not refused for its length.
  const std::string huge(60000, '9');  // inside a search's bytes
  // One request and what each provider makes of it. When Error is set, the other three
  // expectations stay empty and are not looked at.
  struct TCase {
    std::vector<std::string> Lines;
    std::string Error;
    std::string Handler;  // rows/page as the event provider's handler gets them
    std::string Items;    // head of the cells and collection providers' reply
    std::string DataSet;  // head of the data set provider's reply
  };
  // An unreadable page or one below 1 becomes page 1. A page past the data differs by provider:
  // cells and collection answer with page 1, the data set keeps the number and sends no rows. The
  // cut at 214748364 is 2147483647 / 10 rounded down. With rows=0 the size comes from totalrows,
  // which meets the same limit.
  const std::vector<TCase> cases = {
      {{"rows=10", "page=3"}, "", "10/3", "3 3 25 5", "3 3 25 5"},
      {{"rows=10", "page=-2147483648"}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      {{"rows=10", "page=-1"}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      {{"rows=10", "page=0"}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      // Beyond every record a page can reach: cut to the last such page.
      {{"rows=10", "page=2147483647"}, "", "10/214748364", "1 3 25 10", "214748364 3 25 0"},
      {{"rows=1", "page=2147483647"}, "", "1/2147483647", "1 25 25 1", "2147483647 25 25 0"},
      {{"rows=10", "page=99999999999999999999"}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      {{"rows=10", "page=" + huge}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      {{"rows=10", "page=x"}, "", "10/1", "1 3 25 10", "1 3 25 10"},
      {{"rows=100000", "page=2"}, "", "100000/2", "1 1 25 25", "2 1 25 0"},
      {{"rows=2147483647", "page=1"}, tooMany, "", "", ""},
      {{"rows=100001"}, tooMany, "", "", ""},
      {{"rows=0", "totalrows=2147483647"}, tooMany, "", "", ""},
      {{"rows=-2147483648"}, noRows, "", "", ""},
      {{"rows=-1", "page=-1"}, noRows, "", "", ""},
      {{"rows=" + huge}, noRows, "", "", ""},
      {{"rows=x"}, noRows, "", "", ""},
  };
  for (const TCase& c : cases) {
    // Some cases have just one line, hence the size check. The cut at 40 characters keeps the
    // 60000 digits out of a failure message.
    SCOPED_TRACE(c.Lines[0] + " " + (c.Lines.size() > 1 ? c.Lines[1].substr(0, 40) : ""));
    // A refused request never reaches the handler, so without this the value of the case before
    // would remain.
    Seen.clear();
    const std::string events = Dispatch(Events, gaGet, c.Lines);
    // For an accepted request the handler's numbers are compared, for a refused one the error text
    // that Dispatch returned.
    EXPECT_EQ(c.Error.empty() ? Seen : events, c.Error.empty() ? c.Handler : c.Error);
    EXPECT_EQ(Head(Dispatch(Cells, gaGet, c.Lines)), c.Error.empty() ? c.Items : c.Error);
    EXPECT_EQ(Head(Dispatch(Coll, gaGet, c.Lines)), c.Error.empty() ? c.Items : c.Error);
    // The data set provider's search ends in its rows reply.
    std::vector<std::string> search = c.Lines;
    // With _search=false the search action sets no filter, so its head must equal that of the
    // plain get.
    search.push_back("_search=false");
    EXPECT_EQ(Head(Dispatch(DataSet, gaGet, c.Lines)), c.Error.empty() ? c.DataSet : c.Error);
    EXPECT_EQ(Head(Dispatch(DataSet, gaSearch, search)), c.Error.empty() ? c.DataSet : c.Error);
    // The export reads the same numbers (and exports every row whatever they are).
    EXPECT_EQ(Dispatch(Cells, gaExportExcel, c.Lines), c.Error.empty() ? "<stream>" : c.Error);
  }
}

TEST_F(GridRequestLimitsTest, TheLimitOfAPageIsASetting) {
  // ZQGridRequestLimits gives a reference to settings shared by the whole program, so the old
  // values are copied here and put back at the end. The checks between are EXPECT, which does not
  // leave the function before that.
  TIWZQJQGridRequestLimits saved = ZQGridRequestLimits();
  ZQGridRequestLimits().MaxRows = 20;
  // The limit itself is still accepted: 20 rows pass and 21 are refused. The message must quote
  // the changed limit and not the default of 100000.
  EXPECT_EQ(Head(Dispatch(Cells, gaGet, {"rows=20"})), "1 2 25 20");
  EXPECT_EQ(Dispatch(Cells, gaGet, {"rows=21"}), "EIWZQJQGridProvider: More than 20 rows asked for one page!");
  ZQGridRequestLimits() = saved;
}

TEST_F(GridRequestLimitsTest, SubGridsAndTreeLevelsTakeExtremeNumbersAsText) {
  Grid->GetJQGridOptions()->GetSubGridModel()->Add()->SetName("Title");
  for (const std::string id : {"-2147483648", "-1", "0", "2147483647", "99999999999999999999", "x"}) {
    SCOPED_TRACE(id);
    // The first six characters are exactly "<rows>", so this accepts any rows document, even one
    // without rows, and fails on an error text.
    for (TIWZQJQGridCustomProvider* provider : std::initializer_list<TIWZQJQGridCustomProvider*>{Cells, Coll, DataSet})
      EXPECT_EQ(Dispatch(provider, gaSubGet, {"id=" + id}).substr(0, 6), "<rows>");
  }
  // A tree's level is one more than the node's: the largest level stays a level.
  Grid->GetJQGridOptions()->SetTreeGrid(true);
  Grid->GetJQGridOptions()->SetTreeGridModel(gtgmAdjacency);
  // Three edges of level + 1: the lowest number gives level 0, 2147483646 gives 2147483647, and
  // 2147483647 stays as it is where adding 1 would overflow.
  for (const std::string level : {"-2147483648", "2147483647", "2147483646"}) {
    SCOPED_TRACE(level);
    const std::string xml = Dispatch(DataSet, gaGet, {"rows=1", "nodeid=1", "n_level=" + level});
    EXPECT_THAT(xml, ::testing::HasSubstr(level == "-2147483648" ? "<cell>0</cell>" : "<cell>2147483647</cell>"));
  }
}

// --- Searches -------------------------------------------------------------------------

std::string Rule(const std::string& AField, const std::string& AOp, const std::string& AData) {
  // Rule("Title", "eq", "T3") gives {"field":"Title","op":"eq","data":"T3"}. Nothing is escaped,
  // so callers must pass text without quotes or backslashes.
  return R"({"field":")" + AField + R"(","op":")" + AOp + R"(","data":")" + AData + R"("})";
}
// Makes the whole request line, name included, with the rules in one AND group. Several rules are
// joined by the caller with commas.
std::string Filters(const std::string& ARules) { return R"(filters={"groupOp":"AND","rules":[)" + ARules + "]}"; }

// A text with n commas gives n + 1 pieces. Spaces are kept and empty pieces count, so even the
// empty text yields one value.
TEST_F(GridRequestLimitsTest, AListIsSplitAtEveryCommaAsItWasBeforeInOnePass) {
  const struct {
    std::string Value;
    std::vector<std::string> Pieces;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a, b", {"a", " b"}},
      {",", {"", ""}},
      {"a,,b,", {"a", "", "b", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQSearchListValues(c.Value), c.Pieces) << c.Value;
  // Builds the values 0 to 999, exactly the 1000 a list may hold. Adding ",1000" below makes the
  // first list that is too long.
  std::string most = "0";
  for (int i = 1; i < 1000; ++i) most += "," + std::to_string(i);
  ASSERT_EQ(ZQSearchListValues(most).size(), 1000u);
  EXPECT_EQ(ZQSearchListValues(most).back(), "999");
  try {
    ZQSearchListValues(most + ",1000");
    ADD_FAILURE() << "a list of 1001 values was taken";
  } catch (const EIWZQJQGridProvider& e) {
    EXPECT_EQ(e.Message(), "A search list holds more than 1000 values!");
  }
}

TEST_F(GridRequestLimitsTest, ALongInListIsRefusedBeforeAnyWorkAndTheSearchBeforeStays) {
  const std::vector<std::string> head = {"rows=100", "page=1", "sidx=", "sord=asc", "_search=true"};
  auto search = [&](const std::string& AFilters) {
    std::vector<std::string> lines = head;
    lines.push_back(AFilters);
    return Dispatch(DataSet, gaSearch, lines);
  };
  // This search sets the filter that the refused searches below must leave alone. It is an ASSERT
  // because the later checks mean nothing unless it took effect.
  ASSERT_EQ(Head(search(Filters(Rule("Title", "in", "T1,T2,T3")))), "1 1 3 3");
  ASSERT_EQ(Data->GetFilter(), "(Title in (:p1,:p2,:p3))");
  // The probe's request: 0.29 MB of "in" pieces.
  std::string pieces = "T0";
  while (pieces.size() < 290000) pieces += ",T" + std::to_string(pieces.size() % 25);
  // This list also holds far more than 1000 values. That the byte limit is the one reported shows
  // the size is checked before the list is split.
  EXPECT_EQ(search(Filters(Rule("Title", "in", pieces))), "EIWZQJQGridProvider: A search of more than 65536 bytes!");
  // Inside the bytes, the values of one list are bounded; one list of 1000 passes.
  std::string thousand = "T0";
  // Repeats T0 to T24 forty times, about 3600 bytes, so the byte limit plays no part and the count
  // of values alone decides.
  for (int i = 1; i < 1000; ++i) thousand += ",T" + std::to_string(i % 25);
  EXPECT_EQ(search(Filters(Rule("Title", "ni", thousand + ",T1"))),
            "EIWZQJQGridProvider: A search list holds more than 1000 values!");
  // Still the filter of the three titles, and the plain get below still finds 3 records: a refused
  // search changes neither the filter nor its effect.
  EXPECT_EQ(Data->GetFilter(), "(Title in (:p1,:p2,:p3))");
  EXPECT_EQ(Head(Dispatch(DataSet, gaGet, {"rows=100"})), "1 1 3 3");
  EXPECT_EQ(Head(search(Filters(Rule("Title", "in", thousand)))), "1 1 25 25");
  // Duplicates are not merged. The 25 distinct titles matched above take 1000 parameters, one for
  // each value in the list.
  EXPECT_EQ(Data->GetFilterParams().size(), 1000u);
  // The simple and the toolbar searches are bounded the same way.
  EXPECT_EQ(Dispatch(DataSet, gaSearch, {"rows=10", "_search=true", "searchField=Title", "searchOper=in",
                                         "searchString=" + pieces}),
            "EIWZQJQGridProvider: A search of more than 65536 bytes!");
  // A toolbar search sends the column's name as the parameter. No OnSearch handler is set here,
  // and the refusal comes without one.
  EXPECT_EQ(Dispatch(Events, gaSearch, {"rows=10", "_search=true", "sord=asc", "Title=" + pieces}),
            "EIWZQJQGridProvider: A search of more than 65536 bytes!");
}

TEST_F(GridRequestLimitsTest, RulesOnColumnsTheGridDoesNotLetVisitorsSearchAreDropped) {
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  // Two ways a column is closed to searching: Title by its own setting, num by being hidden. Both
  // are real fields of the query, so a rule that slipped through would change the rows found.
  cols->GetItemByName("Title")->SetSearch(false);
  cols->Add()->SetName("num");
  cols->GetItemByName("num")->SetHidden(true);
  std::vector<std::string> rules;
  Events->SetOnSearch([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData* d, iw::THttpRequest*,
                          iw::THttpReply*) {
    rules.clear();
    // A std::function, since the lambda calls itself for nested groups. The assigned flags are
    // tested before the lists are fetched, so a filter without rules or groups is passed over.
    std::function<void(TIWZQJQProviderSearchFilter*)> walk = [&](TIWZQJQProviderSearchFilter* f) {
      for (int i = 0; f->GetRulesAssigned() && i < f->GetRules()->GetCount(); ++i)
        rules.push_back(f->GetRules()->GetItem(i)->GetName());
      for (int i = 0; f->GetGroupsAssigned() && i < f->GetGroups()->GetCount(); ++i) walk(f->GetGroups()->GetItem(i));
    };
    if (d->GetFilterAssigned()) walk(d->GetFilter());
  });
  const std::string both = Rule("Title", "eq", "T3") + "," + Rule("num", "eq", "4") + "," + Rule("fltcol1", "eq", "x");
  // A name of no column stays: a custom search form posts fields of its own.
  const struct {
    std::vector<std::string> Lines;
    std::vector<std::string> Kept;
  } searches[] = {
      {{"rows=100", "_search=true", Filters(both)}, {"fltcol1"}},
      {{"rows=100", "_search=true", R"(filters={"groupOp":"OR","groups":[{"groupOp":"AND","rules":[)" + both + "]}]}"},
       {"fltcol1"}},
      {{"rows=100", "_search=true", "searchField=Title", "searchString=T3", "searchOper=eq"}, {}},
      {{"rows=100", "_search=true", "sord=asc", "Title=T3", "num=4", "fltcol1=x"}, {"fltcol1"}},
  };
  // The data set provider must return all 25 rows unfiltered, for the one rule kept names no field
  // of its query. The event provider's handler then shows which rule names were left.
  for (const auto& c : searches) {
    SCOPED_TRACE(c.Lines.back());
    EXPECT_EQ(Head(Dispatch(DataSet, gaSearch, c.Lines)), "1 1 25 25");
    EXPECT_FALSE(Data->GetFiltered());
    Dispatch(Events, gaSearch, c.Lines);
    EXPECT_EQ(rules, c.Kept);
  }
  // Searchable again, and a hidden column whose search options let it be searched.
  cols->GetItemByName("Title")->SetSearch(true);
  cols->GetItemByName("num")->GetSearchOptions()->SetSearchHidden(true);
  // Both rules now count and contradict each other, since T3 has num 3 and not 4. No record
  // matches, which proves that they are applied again.
  EXPECT_EQ(Head(Dispatch(DataSet, gaSearch, searches[0].Lines)), "1 0 0 0");
  EXPECT_EQ(Head(Dispatch(DataSet, gaSearch, {"rows=100", "_search=true", Filters(Rule("num", "in", "3,4"))})),
            "1 1 2 2");
  EXPECT_EQ(Head(Dispatch(DataSet, gaSearch, {"rows=100", "_search=true", Filters(Rule("Title", "eq", "T3"))})),
            "1 1 1 1");
}

// --- Exports -----------------------------------------------------------------------------

TEST_F(GridRequestLimitsTest, AnExportIsAlwaysASpreadsheetDownloadWhateverNameIsAsked) {
  // A path is cut to its last part and an empty name becomes export.xls. In the quoted name a
  // double quote turns into "_", and so does each byte outside ASCII: "Ü" is the two bytes C3 9C,
  // hence "__ber.xls". The second form keeps the real name, percent-encoded.
  const struct {
    std::string Asked, Disposition;
  } cases[] = {
      {"x.html", R"(attachment; filename="x.html"; filename*=UTF-8''x.html)"},
      {"report.xls", R"(attachment; filename="report.xls"; filename*=UTF-8''report.xls)"},
      {"p.svg", R"(attachment; filename="p.svg"; filename*=UTF-8''p.svg)"},
      {"../../www/index.htm", R"(attachment; filename="index.htm"; filename*=UTF-8''index.htm)"},
      {"a\"b;c.xls", R"(attachment; filename="a_b;c.xls"; filename*=UTF-8''a%22b%3Bc.xls)"},
      {"Über.xls", R"(attachment; filename="__ber.xls"; filename*=UTF-8''%C3%9Cber.xls)"},
      {"", R"(attachment; filename="export.xls"; filename*=UTF-8''export.xls)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Asked);
    for (TIWZQJQGridCustomProvider* provider : std::initializer_list<TIWZQJQGridCustomProvider*>{Cells, Coll, DataSet}) {
      // An ASSERT, because after an error the reply would not hold the headers checked next.
      ASSERT_EQ(Dispatch(provider, gaExportExcel, {"oper=Excel&Filename=" + c.Asked, "rows=10"}), "<stream>");
      // The type stays the same for x.html and p.svg: the asked extension has no say in it. The
      // nosniff header below tells the browser to keep to this type.
      EXPECT_EQ(Reply->GetContentType(), "application/vnd.ms-excel");
      EXPECT_EQ(Reply->GetHeader("Content-Disposition"), c.Disposition);
      EXPECT_EQ(Reply->GetHeader("X-Content-Type-Options"), "nosniff");
    }
  }
}

TEST_F(GridRequestLimitsTest, HiddenColumnsAreExportedOnlyWhenTheServerAllowsThem) {
  Grid->GetJQGridColumns()->Add()->SetName("num");
  Grid->GetJQGridColumns()->GetItemByName("num")->SetHidden(true);
  std::vector<std::string> captions;
  DataSet->SetOnExportExcelCell([&](rtl::TObject*, int ARow, int, const std::string& AField, bool, TmxExcelAlignment&,
                                    int&, rtl::Variant&, bool&) {
    // The handler runs for each exported cell. Keeping row 1 alone gives one field name per
    // exported column.
    if (ARow == 1) captions.push_back(AField);
  });
  auto exported = [&](const std::string& AHidden) {
    captions.clear();
    Dispatch(DataSet, gaExportExcel, {"oper=Excel&Filename=t.xls", "rows=10", "exportHiddenCols=" + AHidden});
    return captions;
  };
  // The visitor's request alone does not reach the hidden column.
  EXPECT_THAT(exported("true"), ElementsAre("Title"));
  // The server's export script asks for hidden columns: the request may have them.
  Grid->GetJQGridOptions()->jsExportToExcel("t.xls", true);
  // The permission does not add the column by itself: the request must still ask for it, as the
  // "false" line below shows.
  EXPECT_THAT(exported("true"), ElementsAre("Title", "num"));
  EXPECT_THAT(exported("false"), ElementsAre("Title"));
  // Asking for the script again without hidden columns takes the permission back. The option set
  // further down grants it without any script.
  Grid->GetJQGridOptions()->jsExportToExcel("t.xls", false);
  EXPECT_THAT(exported("true"), ElementsAre("Title"));
  Grid->GetJQGridOptions()->SetHiddenColsExportable(true);
  EXPECT_THAT(exported("true"), ElementsAre("Title", "num"));
}

}  // namespace zqtest_grid_request_limits

// The data set provider's search, sent to the grid's rows handler as the
// plugin sends it: the condition becomes the data set's filter with every
// value bound, or goes to the developer's OnSearchSQL; crafted values, fields
// and group operators find exactly the rows a direct SQL query finds, a
// filter that is no JSON is refused, and nothing in the database changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_griddataset_search {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace zq;

// Runs grid searches end to end against nine customers in an in-memory SQLite database and
// compares the row ids in the reply with those found by a hand-written condition. The fixture
// links connection, query, grid and provider; Request turns parameter lines into a reply and reads
// the ids from it, Search puts a filter into such a request, and Sql asks the same connection
// directly. One table of cases drives two routes, the data set's own filter and an OnSearchSQL
// handler. A search stays in force after its request, so the order of requests within a test
// matters.
constexpr const char* kSelect = "SELECT id AS custno, company, city, country, since, credit_limit FROM customers";

// The rows are chosen so that a badly built condition finds too many: with _ as a wildcard, a_
// would fit 'axb Trading' as well as 'a_b Works', and % would fit every name instead of just '100%
// Bio'. In the raw literal a backslash stands for itself and SQL's doubled quotes make one, so row
// 8 is named x' OR 'a'='a.
std::shared_ptr<db::TSQLiteConnection> Customers() {
  auto conn = db::TSQLiteConnection::Open(":memory:");
  conn->ExecuteScript(R"sql(
    CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60) NOT NULL, city VARCHAR(40), country CHAR(2),
                            since DATE, credit_limit NUMERIC(10,2));
    INSERT INTO customers VALUES
      (1, 'Alpha GmbH', 'Berlin', 'DE', '2019-03-01', 1000), (2, 'O''Brien Ltd', 'Dublin', 'IE', '2020-07-15', 500),
      (3, 'axb Trading', 'Berlin', 'DE', '2018-01-31', 50), (4, 'a_b Works', 'Hamburg', 'DE', '2021-11-11', 900),
      (5, '100% Bio', 'Lyon', 'FR', NULL, 10), (6, 'Back\slash AG', 'Zürich', 'CH', '2022-02-02', 2500),
      (7, 'Beta GmbH', 'München', 'DE', '2017-05-05', 300), (8, 'x'' OR ''a''=''a', 'Paris', 'FR', '2016-06-16', 0),
      (9, 'Gamma GmbH & Co', 'Köln', 'DE', '2023-09-09', 12);
  )sql");
  return conn;
}

// Pastes its arguments into the JSON without escaping them, so the caller escapes: four
// backslashes in a C++ literal are two in the JSON and one in the value searched for.
std::string Rule(const std::string& AField, const std::string& AOp, const std::string& AData) {
  return R"({"field":")" + AField + R"(","op":")" + AOp + R"(","data":")" + AData + R"("})";
}

class GridDataSetSearchTest : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    Conn = Customers();
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetConnection(Conn);
    Data->SetSQL(std::string(kSelect) + " ORDER BY id");
    Data->Open();
    for (const char* name : {"custno", "company", "city", "country", "since", "credit_limit"})
      Grid->GetJQGridColumns()->Add()->SetName(name);
    Grid->GetJQGridColumns()->GetItemByName("custno")->SetKey(true);
    // The type has to be set before the provider is fetched: the static_cast below checks nothing
    // and relies on "DataSet" having been asked for here.
    Grid->SetJQGridProviderType("DataSet");
    Provider = static_cast<TIWZQJQGridDataSetProvider*>(Grid->GetJQGridProvider());
    Provider->SetDataSet(Data);
  }

  /// The row ids of the rows handler's reply to a request of the plugin
  /// (all on one page); `AError` takes an error's message.
  std::vector<int> Request(const std::vector<std::string>& ALines, std::string* AError = nullptr) {
    rtl::TStringList params;
    // These lines go first because the toolbar search takes the fields that follow "sord".
    for (const char* line : {"rows=100", "page=1", "sidx=", "sord=asc"}) params.Add(line);
    for (const std::string& line : ALines) params.Add(line);
    iw::THttpRequest request;
    request.SetMethod("GET");
    iw::THttpReply reply;
    // An error gives an empty list, just like a search without hits. Without AError it also fails
    // the test; with AError the caller has to look at the message to tell the two apart.
    try {
      Grid->UrlHandler("Get", &params, &request, &reply);
    } catch (const rtl::Exception& e) {
      if (AError) *AError = e.Message();
      else ADD_FAILURE() << e.Message();
      return {};
    }
    std::vector<int> ids;
    const std::string text = reply.GetText();
    static const std::regex row("<row id=\"(\\d+)\">");
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) ids.push_back(std::stoi((*it)[1]));
    return ids;
  }
  std::vector<int> Search(const std::string& AFilters, std::string* AError = nullptr) {
    return Request({"_search=true", "filters=" + AFilters}, AError);
  }
  /// The ids SQLite finds for a condition written here by hand.
  std::vector<int> Sql(const std::string& AWhere) {
    std::vector<int> ids;
    db::TSQLiteStatement st(Conn, "SELECT id FROM customers WHERE " + AWhere + " ORDER BY id");
    while (st.Step()) ids.push_back(static_cast<int>(st.ColumnInt64(0)));
    return ids;
  }
  std::vector<int> All() { return Sql("1"); }
  /// An OnSearchSQL that opens the query with the condition, its values bound.
  void SearchInSql(std::vector<std::string>* ASeen = nullptr) {
    // The handler stays set for later requests and writes through ASeen whenever it runs, so the
    // vector has to outlive the last search.
    Provider->SetOnSearchSQL([this, ASeen](rtl::TObject* Sender, TIWZQJQProviderSearchData* AData,
                                           const std::string& ASQL) {
      EXPECT_EQ(Sender, Provider);
      if (ASeen) ASeen->push_back(ASQL);
      Data->Close();
      // Names such as :p1 come back in later searches; clearing them keeps an old value from
      // staying bound when the new condition has fewer parameters.
      Data->ClearParams();
      // The select is wrapped so that the condition can name its result columns, custno among
      // them. An empty condition leaves out WHERE, which would be a syntax error on its own.
      Data->SetSQL("SELECT * FROM (" + std::string(kSelect) + ")" + (ASQL.empty() ? "" : " WHERE " + ASQL) +
                   " ORDER BY custno");
      for (const TIWZQJQProviderSearchParam& p : AData->GetParams()) Data->SetParam(":" + p.Name, p.Value);
      Data->Open();
    });
  }

  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridDataSetProvider* Provider = nullptr;
};

// Where is pasted into Sql(), so "0" means that nothing may be found and "1" that every row must
// be. instr() and substr() are used where LIKE would read % or _ in a value as a wildcard.
struct TSearchCase {
  std::string Filters;
  std::string Where;  // the same search as SQL with literal values (case-sensitive where it matters)
};

/// Searches and crafted requests with the rows SQLite finds for them.
std::vector<TSearchCase> SearchCases() {
  // The order counts: the OnSearchSQL test reads the third entry as a single company condition and
  // the last as a search with no rule left. Some results traced: "1,2) OR (1=1" splits at the
  // comma and only the 1 matches a custno, giving row 1; the group operator "OR 1=1" works as a
  // plain OR, giving rows 1 and 7; two unknown fields drop out beside city, giving rows 1 and 3.
  return {
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "cn", "GmbH") + "," + Rule("country", "eq", "DE") + "]}",
       "instr(company, 'GmbH') > 0 AND country = 'DE'"},
      {R"({"groupOp":"AND","rules":[)" + Rule("custno", "eq", "1 OR 1=1") + "]}", "0"},
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "eq", "x' OR 'a'='a") + "]}", "id = 8"},
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "eq", "x' OR 'a'='b") + "]}", "0"},
      {R"({"groupOp":"AND","rules":[)" + Rule("custno", "in", "1,2) OR (1=1") + "]}", "id = 1"},
      {R"({"groupOp":"AND","rules":[)" + Rule("id) OR (1=1", "eq", "1") + "," + Rule("rows", "eq", "1") + "," +
           Rule("city", "eq", "Berlin") + "]}",
       "city = 'Berlin'"},
      {R"({"groupOp":"OR 1=1","rules":[)" + Rule("company", "bw", "Alpha") + "," + Rule("company", "bw", "Beta") + "]}",
       "company LIKE 'Alpha%' OR company LIKE 'Beta%'"},
      {R"({"groupOp":"and","rules":[)" + Rule("company", "cn", "%") + "]}", "instr(company, '%') > 0"},
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "bw", "a_") + "]}", "substr(company, 1, 2) = 'a_'"},
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "cn", "\\\\") + "]}", "instr(company, '\\') > 0"},
      {R"({"groupOp":"AND","rules":[)" + Rule("credit_limit", "ge", "500") + "]}", "credit_limit >= 500"},
      {R"({"groupOp":"AND","rules":[)" + Rule("since", "ge", "2020-01-01") + "]}", "since >= '2020-01-01'"},
      {R"({"groupOp":"AND","rules":[)" + Rule("since", "nu", "") + "]}", "since IS NULL"},
      {R"({"groupOp":"AND","rules":[)" + Rule("country", "in", "FR,CH") + "]}", "country IN ('FR', 'CH')"},
      {R"({"groupOp":"AND","rules":[)" + Rule("company", "cn", "GmbH") + R"(],"groups":[{"groupOp":"OR","rules":[)" +
           Rule("city", "eq", "Berlin") + "," + Rule("city", "eq", "München") + "]}]}",
       "instr(company, 'GmbH') > 0 AND city IN ('Berlin', 'München')"},
      {R"({"groupOp":"AND","rules":[)" + Rule("nothing", "eq", "1") + "]}", "1"},
  };
}

TEST_F(GridDataSetSearchTest, TheRowsFoundAreExactlyThoseOfTheSameQueryInSQL) {
  for (const TSearchCase& c : SearchCases()) {
    SCOPED_TRACE(c.Filters);
    EXPECT_EQ(Search(c.Filters), Sql(c.Where));
  }
  // The values were bound, never made part of the filter's text.
  Search(R"({"groupOp":"AND","rules":[)" + Rule("company", "eq", "x' OR 'a'='a") + "]}");
  EXPECT_EQ(Data->GetFilter(), "(company = :p1)");
  ASSERT_EQ(Data->GetFilterParams().size(), 1u);
  EXPECT_EQ(Data->GetFilterParams()[0].Value.AsString(), "x' OR 'a'='a");
  EXPECT_TRUE(Data->GetFiltered());
}

TEST_F(GridDataSetSearchTest, ValuesAreBoundAsTheFieldsType) {
  Search(R"({"groupOp":"AND","rules":[)" + Rule("since", "eq", "2019-03-01") + "," + Rule("credit_limit", "gt", "12") +
         "," + Rule("company", "eq", "12") + "]}");
  // The parameters come in the order of the rules, and the assertion stops the test before the
  // indexes below could run past the end.
  ASSERT_EQ(Data->GetFilterParams().size(), 3u);
  EXPECT_EQ(Data->GetFilterParams()[0].Value.VarType(), rtl::varDate);
  EXPECT_TRUE(rtl::VarIsNumeric(Data->GetFilterParams()[1].Value));
  // The text 12 would read as a number too; the field's type decides, not the look of the value.
  EXPECT_TRUE(Data->GetFilterParams()[2].Value.IsStr());
  // A date that does not read as one stays text and matches nothing.
  EXPECT_EQ(Search(R"({"groupOp":"AND","rules":[)" + Rule("since", "eq", "2019-03-01") + "]}"), Sql("id = 1"));
  EXPECT_THAT(Search(R"({"groupOp":"AND","rules":[)" + Rule("since", "eq", "first of March") + "]}"), IsEmpty());
}

TEST_F(GridDataSetSearchTest, SimpleAndToolbarSearchesWithCraftedNames) {
  EXPECT_EQ(Request({"_search=true", "searchField=company", "searchString=O'Brien Ltd", "searchOper=eq"}),
            Sql("id = 2"));
  // An unknown field name drops out: the search finds everything.
  EXPECT_EQ(Request({"_search=true", "searchField=company = company OR 1", "searchString=x", "searchOper=eq"}), All());

  // The toolbar's fields come after "sord"; names that are no column drop out.
  Grid->GetJQGridToolbarSearch()->SetActive(true);
  EXPECT_EQ(Request({"_search=true", "nd=1", "company; DROP TABLE customers=x", "city=Berl"}),
            Sql("instr(city, 'Berl') > 0"));
  // With the toolbar on, a request that brings no column's value clears the Berl condition; with
  // it off, "_search=false" alone keeps the search, as the blank search test shows.
  EXPECT_EQ(Request({"_search=false", "nd=2"}), All());
}

TEST_F(GridDataSetSearchTest, BadFiltersAreRefusedAndTheSearchBeforeStays) {
  const std::vector<int> berlin = Search(R"({"groupOp":"AND","rules":[)" + Rule("city", "eq", "Berlin") + "]}");
  ASSERT_EQ(berlin, Sql("city = 'Berlin'"));
  const struct {
    std::string Filters, Error;
  } cases[] = {
      {"not json", "Search filter is no JSON object!"},
      {"[1]", "Search filter is no JSON object!"},
      {R"({"rules":["company"]})", "Search rule is no JSON object!"},
      {R"({"rules":[)" + Rule("company", "EQ", "x") + "]}", "Search operator not supported: \"EQ\"!"},
      {R"({"rules":[)" + Rule("company", "eq; DELETE", "x") + "]}", "Search operator not supported: \"eq; DELETE\"!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Filters);
    std::string error;
    EXPECT_THAT(Search(c.Filters, &error), IsEmpty());
    // The message proves that the request was refused, since an empty list would also fit a search
    // without hits.
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(Request({}), berlin);  // the next rows request still shows the last search
  }
}

TEST_F(GridDataSetSearchTest, ABlankSearchClearsTheFilterAndEveryRowComesBack) {
  Search(R"({"groupOp":"AND","rules":[)" + Rule("city", "eq", "Berlin") + "]}");
  ASSERT_EQ(Request({"_search=false"}), Sql("city = 'Berlin'"));  // paging keeps the search
  // Field, text and operator are present but empty, and that clears the search; leaving them out,
  // as in the request before, keeps it.
  EXPECT_EQ(Request({"_search=false", "searchField=", "searchString=", "searchOper="}), All());
  EXPECT_FALSE(Data->GetFiltered());
  EXPECT_EQ(Data->GetFilter(), "");
  EXPECT_EQ(Request({}), All());
  // A search whose every rule drops out clears it too.
  Search(R"({"groupOp":"AND","rules":[)" + Rule("city", "eq", "Berlin") + "]}");
  EXPECT_EQ(Search(R"({"groupOp":"AND","rules":[)" + Rule("town", "eq", "Berlin") + "]}"), All());
  EXPECT_FALSE(Data->GetFiltered());
}

TEST_F(GridDataSetSearchTest, OnSearchSQLBindsTheValuesAndFindsTheSameRows) {
  std::vector<std::string> seen;
  SearchInSql(&seen);
  for (const TSearchCase& c : SearchCases()) {
    SCOPED_TRACE(c.Filters);
    EXPECT_EQ(Search(c.Filters), Sql(c.Where));
  }
  EXPECT_FALSE(Data->GetFiltered());  // the handler applies the search; the provider sets no filter
  EXPECT_EQ(seen[2], "(company = :p1)");
  EXPECT_EQ(seen.back(), "");
}

TEST_F(GridDataSetSearchTest, ATreeNodesRowsLeaveTheSearchWithItsValues) {
  Grid->GetJQGridOptions()->SetTreeGrid(true);
  Grid->GetJQGridOptions()->SetTreeGridModel(gtgmAdjacency);
  const std::vector<int> berlin = Search(R"({"groupOp":"AND","rules":[)" + Rule("city", "eq", "Berlin") + "]}");
  ASSERT_EQ(berlin, Sql("city = 'Berlin'"));
  // The developer narrows to a node's rows with a filter of its own.
  Provider->SetOnTreeLazyLoad([&](rtl::TObject*, const std::string& ANode) {
    // Replaces the search's filter and parameter while one node's rows are read. The parameter is
    // named without the colon it has in the text.
    Data->SetFilter("country = :c", {{"c", ANode}});
  });
  // FR gives rows 5 and 8, neither of them in Berlin, so the node's filter takes the place of the
  // search and is not added to it.
  EXPECT_EQ(Request({"nodeid=FR", "n_level=0"}), Sql("country = 'FR'"));
  EXPECT_EQ(Data->GetFilter(), "(city = :p1)");
  ASSERT_EQ(Data->GetFilterParams().size(), 1u);
  EXPECT_EQ(Data->GetFilterParams()[0].Value.AsString(), "Berlin");
  // Two records again: the filter put back is in effect, not just stored as text.
  EXPECT_EQ(Data->GetRecordCount(), static_cast<int>(berlin.size()));
}

TEST_F(GridDataSetSearchTest, NoSearchChangesTheDatabase) {
  // This pass has to come before SearchInSql(), which hands later searches to the handler; that
  // way both routes meet the same values.
  for (const TSearchCase& c : SearchCases()) Search(c.Filters);
  Request({"_search=true", "searchField=company", "searchString=x'); DROP TABLE customers; --", "searchOper=eq"});
  SearchInSql();
  for (const TSearchCase& c : SearchCases()) Search(c.Filters);
  EXPECT_EQ(All(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The ids alone would not show an altered name, so the names are compared too, joined into one
  // string.
  db::TSQLiteStatement st(Conn, "SELECT group_concat(company, '|') FROM customers");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.ColumnText(0),
            "Alpha GmbH|O'Brien Ltd|axb Trading|a_b Works|100% Bio|Back\\slash AG|Beta GmbH|x' OR 'a'='a|Gamma GmbH & Co");
}

}  // namespace zqtest_griddataset_search

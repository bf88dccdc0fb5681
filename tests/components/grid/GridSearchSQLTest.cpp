// A grid search as an SQL condition: the shape of the combined condition,
// one marker per value with the value bound (typed by the data set's field),
// patterns with the user's own wildcards escaped, columns only from the grid,
// the developer's own rule translation, and the condition run against SQLite.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridProvider.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_grid_search_sql {
using namespace zq;
using ::testing::ElementsAre;

// An in-memory SQLite database belongs to its connection, so every query in the fixture has to
// share the one returned here. The rows are picked for the pattern tests: 'axb' would match a_b if
// the underscore were left as a wildcard, and '100% Bio' holds the only percent sign.
std::shared_ptr<db::TSQLiteConnection> Customers() {
  auto conn = db::TSQLiteConnection::Open(":memory:");
  conn->ExecuteScript(R"sql(
    CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(60), credit_limit INTEGER, born DATE);
    INSERT INTO customers VALUES (1, 'Alpha GmbH', 100, '2001-02-03'), (2, 'O''Brien Ltd', 500, NULL),
      (3, 'axb', 50, NULL), (4, 'a_b', 900, NULL), (5, '100% Bio', 10, NULL), (12, '12', 12, NULL);
  )sql");
  return conn;
}

// Runs a filter text through the provider and checks the condition text, the bound values and the
// rows found. Sql() has to come first in a test, because Values() and Ids() read the search data
// it leaves behind.
class GridSearchSQLTest : public zqtest::TGridFormFixture {
 public:
  void SetUp() override {
    TGridFormFixture::SetUp();
    // "id" is one of the plugin's parameters: the key column maps to it.
    TIWZQJQGridCol* key = Grid->GetJQGridColumns()->Add();
    key->SetName("cid");
    key->SetProviderName("id");
    for (const char* n : {"company", "credit_limit", "born"}) Grid->GetJQGridColumns()->Add()->SetName(n);
    Provider = rtl::Create<TIWZQJQGridCustomProvider>(static_cast<rtl::TComponent*>(nullptr));
    Conn = Customers();
    Data = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    Data->SetConnection(Conn);
    Data->SetSQL("SELECT id, company, credit_limit, born FROM customers");
    Data->Open();
  }
  void TearDown() override {
    // Both objects were created without an owner, so they are freed by hand.
    Data->Free();
    Provider->Free();
    TGridFormFixture::TearDown();
  }
  /// The condition of a jqGrid filter text, and its values as "name=value" texts.
  std::string Sql(const std::string& AFilters, db::TDataSet* ADataSet = nullptr) {
    // Fresh search data for each call makes the markers start again at :p1 and leaves no values of
    // an earlier condition.
    Search = std::make_unique<TIWZQJQProviderSearchData>();
    TIWZQJQGridCustomProvider::JSonToFilter(SO(AFilters), Search->GetFilter());
    return Provider->GetSearchSQL(Grid, ADataSet, Search.get());
  }
  // Lists the parameters in their stored order. The suffix tells a number from the same digits as
  // text: 12 gives "p1=12 (number)" when bound as a number and "p1=12" when bound as a string.
  std::vector<std::string> Values() {
    std::vector<std::string> r;
    for (const auto& p : Search->GetParams())
      r.push_back(p.Name + "=" + (p.Value.IsNull() ? std::string("null") : p.Value.AsString()) +
                  (rtl::VarIsNumeric(p.Value) ? " (number)" : ""));
    return r;
  }
  /// The ids SQLite finds for the condition with its values bound.
  std::vector<int> Ids(const std::string& ACondition) {
    auto* q = rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr));
    q->SetConnection(Conn);
    q->SetSQL("SELECT id FROM customers" + (ACondition.empty() ? std::string() : " WHERE " + ACondition) +
              " ORDER BY id");
    // Parameters are stored without the colon that the query's marker carries, so it is put back
    // here.
    for (const auto& p : Search->GetParams()) q->SetParam(":" + p.Name, p.Value);
    q->Open();
    std::vector<int> ids;
    for (; !q->GetEof(); q->Next()) ids.push_back(q->FieldByName("id")->GetAsInteger());
    q->Free();
    return ids;
  }
  TIWZQJQGridCustomProvider* Provider = nullptr;
  std::shared_ptr<db::TSQLiteConnection> Conn;
  db::TSQLiteQuery* Data = nullptr;
  std::unique_ptr<TIWZQJQProviderSearchData> Search;
};

// Only the data is written as a JSON string, with its quotes escaped; field and operation are
// pasted in as they are and must hold no quote or backslash. Rule("cid", "gt", "1") gives
// {"field":"cid","op":"gt","data":"1"}.
std::string Rule(const std::string& AField, const std::string& AOp, const std::string& AData) {
  return "{\"field\":\"" + AField + "\",\"op\":\"" + AOp + "\",\"data\":" + ISuperObject(new TSuperObject(AData))->AsJSon() + "}";
}

TEST_F(GridSearchSQLTest, RulesAndGroupsCombineAsTheirOperationsSay) {
  const std::string r = Rule("cid", "gt", "1");
  // Markers are numbered on through the nested groups, from p1 to p5. A nested group gets its own
  // pair of parentheses around those of its rules, and the group without rules leaves no trace.
  EXPECT_EQ(Sql("{\"groupOp\":\"and\",\"rules\":[" + r + "," + r + "],\"groups\":[{\"groupOp\":\"OR\",\"rules\":[" + r +
                "," + r + "]},{\"rules\":[" + r + "]},{\"rules\":[]}]}"),
            "(id > :p1) AND (id > :p2) AND ((id > :p3) OR (id > :p4)) AND ((id > :p5))");
  // An operation that is neither AND nor OR, or none at all, joins with OR.
  EXPECT_EQ(Sql("{\"groupOp\":\"XOR\",\"rules\":[" + r + "," + r + "]}"), "(id > :p1) OR (id > :p2)");
  EXPECT_EQ(Sql("{\"rules\":[" + r + "," + r + "]}"), "(id > :p1) OR (id > :p2)");
  // Unknown columns drop out and bind nothing; nothing left gives no condition.
  EXPECT_EQ(Sql("{\"rules\":[" + Rule("id) OR (1=1", "eq", "1") + "," + Rule("rows", "in", "1,2") + "]}"), "");
  EXPECT_THAT(Values(), ElementsAre());
  // The dropped rule has already used up p1, so the one that stays keeps p2, and values are
  // matched to markers by name, not by position.
  EXPECT_EQ(Sql("{\"rules\":[" + Rule("nope", "bw", "O'Brien") + "," + r + "]}"), "(id > :p2)");
  EXPECT_THAT(Values(), ElementsAre("p2=1"));
  TIWZQJQProviderSearchData never;
  EXPECT_EQ(Provider->GetSearchSQL(Grid, nullptr, &never), "");
}

TEST_F(GridSearchSQLTest, EveryOperatorHasItsFormAndValuesAreBoundTypedByTheField) {
  struct Case {
    std::string Op, Field, Data, Sql;
    std::vector<std::string> Values;
  };
  // The field decides the type: 12 is bound as text for company and as a number for credit_limit,
  // where x stays text because it is no number. A like pattern is text even on a numeric column,
  // list values keep their blanks, and the null tests bind nothing whatever data came with them.
  for (const Case& c : std::vector<Case>{
           {"eq", "company", "12", "company = :p1", {"p1=12"}},
           {"eq", "credit_limit", "12", "credit_limit = :p1", {"p1=12 (number)"}},
           {"eq", "credit_limit", "x", "credit_limit = :p1", {"p1=x"}},
           {"ne", "cid", "2", "id <> :p1", {"p1=2 (number)"}},
           {"le", "credit_limit", "50", "credit_limit <= :p1", {"p1=50 (number)"}},
           {"bw", "credit_limit", "O'Brien", "credit_limit like :p1 escape '\\'", {"p1=O'Brien%"}},
           {"nc", "company", "a_b", "company not like :p1 escape '\\'", {"p1=%a\\_b%"}},
           {"ew", "company", "100%", "company like :p1 escape '\\'", {"p1=%100\\%"}},
           {"in", "company", "a, b", "company in (:p1,:p2)", {"p1=a", "p2= b"}},
           {"ni", "cid", "1,2", "id not in (:p1,:p2)", {"p1=1 (number)", "p2=2 (number)"}},
           {"nu", "born", "ignored", "born is null", {}},
           {"nn", "born", "", "born is not null", {}},
       }) {
    SCOPED_TRACE(c.Op + " " + c.Field);
    EXPECT_EQ(Sql("{\"rules\":[" + Rule(c.Field, c.Op, c.Data) + "]}", Data), "(" + c.Sql + ")");
    EXPECT_EQ(Values(), c.Values);
  }
  // Without a data set every value is text.
  Sql("{\"rules\":[" + Rule("credit_limit", "eq", "12") + "]}");
  EXPECT_THAT(Values(), ElementsAre("p1=12"));
}

TEST_F(GridSearchSQLTest, CraftedValuesStayValues) {
  struct Case {
    std::string Rules;
    std::vector<int> Ids;
  };
  // If 1 OR 1=1 were read as SQL, all rows would come back; bound as one value it equals no id.
  // The in list is split at the comma into 1 and 2) OR (1=1, so only id 1 is found.
  for (const Case& c : std::vector<Case>{
           {Rule("cid", "eq", "1 OR 1=1"), {}},
           {Rule("company", "eq", "x' OR 'a'='a"), {}},
           {Rule("cid", "in", "1,2) OR (1=1"), {1}},
           {Rule("company", "cn", "_"), {4}},
           {Rule("company", "cn", "%"), {5}},
           {Rule("company", "bw", "O'Brien"), {2}},
           {Rule("credit_limit", "ge", "500"), {2, 4}},
       }) {
    SCOPED_TRACE(c.Rules);
    // The group operation comes from the filter text too; it must select an operator and not be
    // copied, or its 1=1 would find every row.
    EXPECT_EQ(Ids(Sql("{\"groupOp\":\"OR 1=1\",\"rules\":[" + c.Rules + "]}", Data)), c.Ids);
  }
  EXPECT_EQ(Ids(Sql("{\"groupOp\":\"AND\",\"rules\":[" + Rule("company", "cn", "b") + "," + Rule("cid", "lt", "4") + "]}",
                    Data)),
            (std::vector<int>{1, 2, 3}));  // SQLite's like ignores case
}

TEST_F(GridSearchSQLTest, TheDevelopersTranslationFindsTheMarkers) {
  std::vector<std::string> seen;
  // The handler is asked once per rule, after the marker is given. Handled with a text replaces
  // the rule's condition, handled with an empty text removes the rule, and an untouched flag
  // leaves the provider's own translation.
  Provider->SetOnRuleToSQL([&](rtl::TObject* Sender, TIWZQJQProviderSearchRule* ARule, bool& Handled) -> std::string {
    seen.push_back(ARule->GetName() + " " + ARule->GetMarker() + " " + ARule->GetBoundValue().AsString() +
                   (Sender == Provider ? "" : " (wrong sender)"));
    if (ARule->GetName() == "company") {
      Handled = true;
      return "lower(company) = lower(" + ARule->GetMarker() + ")";
    }
    if (ARule->GetName() == "credit_limit") {
      Handled = true;
      return "";  // the rule goes
    }
    return {};
  });
  const std::string sql = Sql("{\"groupOp\":\"AND\",\"rules\":[" + Rule("company", "eq", "ALPHA GMBH") + "," +
                                  Rule("credit_limit", "gt", "1") + "," + Rule("cid", "lt", "5") + "]}",
                              Data);
  EXPECT_EQ(sql, "(lower(company) = lower(:p1)) AND (id < :p3)");
  EXPECT_THAT(seen, ElementsAre("company :p1 ALPHA GMBH", "credit_limit :p2 1", "cid :p3 5"));
  // A marker the condition dropped is bound to nothing: the query binds only what it names.
  EXPECT_THAT(Values(), ElementsAre("p1=ALPHA GMBH", "p3=5 (number)"));
  // Applying lower() to both sides makes ALPHA GMBH equal to Alpha GmbH, which a plain = would not
  // do in SQLite here.
  EXPECT_EQ(Ids(sql), (std::vector<int>{1}));
}

}  // namespace zqtest_grid_search_sql

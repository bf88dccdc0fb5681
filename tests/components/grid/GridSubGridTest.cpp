// The simple sub-grid: its options, its columns' names (defaults, refusals,
// the name index), their mapping and SQL names, and the column-form
// "subGridModel" with one entry per column in every array.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/XMLDoc.h"
#include "tests/components/grid/GridOptionsFixture.h"
#include "tests/platform/db/DbFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// Literal gives the text of the whole options object and ModelLiteral that of the sub-grid model
// alone. Tests use the first to see whether a member is written at all and the second to compare
// the model exactly, member order included.
class GridSubGridTest : public zqtest::GridOptionsFixture {
 protected:
  std::string ModelLiteral() { return zqtest::GridJsonText(Model()->GetJSon()); }
  TIWZQJQSubGridColModel* Model() { return Opts->GetSubGridModel(); }
};

TEST_F(GridSubGridTest, OptionsWriteOnlyWhatDiffersFromThePlugin) {
  TIWZQJQSubGridOptions* o = Opts->GetSubGridOptions();
  EXPECT_EQ(o->GetPlusIcon(), "ui-icon-plus");
  EXPECT_EQ(o->GetMinusIcon(), "ui-icon-minus");
  EXPECT_EQ(o->GetOpenIcon(), "ui-ui-icon-carat-1-sw-minus");
  EXPECT_TRUE(o->GetReloadOnExpand());
  // Options left at their defaults produce no "subGridOptions" member at all. Once one differs the
  // group appears, but still without the untouched ones such as "openicon".
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
  o->SetReloadOnExpand(false);
  o->SetExpandOnLoad(true);
  EXPECT_THAT(Literal(), HasSubstr(R"("subGridOptions":{)"));
  EXPECT_THAT(Literal(), HasSubstr(R"("reloadOnExpand":false)"));
  EXPECT_THAT(Literal(), HasSubstr(R"("expandOnLoad":true)"));
  EXPECT_THAT(Literal(), Not(HasSubstr("openicon")));
}

TEST_F(GridSubGridTest, NewColumnsAreNamedSubcolFromTheirIndex) {
  for (int i = 0; i < 3; ++i) Model()->Add();
  EXPECT_EQ(Model()->GetItem(0)->GetName(), "subcol0");
  EXPECT_EQ(Model()->GetItem(2)->GetName(), "subcol2");
  // Freeing a column also takes its name out of the index, as the lookup of "subcol1" below shows.
  Model()->GetItem(1)->Free();
  // Index 2 again: "subcol2" is taken, the next free number follows.
  EXPECT_EQ(Model()->Add()->GetName(), "subcol3");
  EXPECT_EQ(Model()->GetItemByName("subcol1"), nullptr);
  // The search for a free number starts at the new column's index, here 3, and goes upwards.
  // "subcol3" is taken, so it becomes "subcol4", and the freed "subcol1" is not used again.
  EXPECT_EQ(Model()->Add()->GetName(), "subcol4");
  EXPECT_EQ(Model()->GetItemByName("subcol3"), Model()->GetItem(2));
}

TEST_F(GridSubGridTest, RefusedNamesLeaveTheColumnAsItWas) {
  TIWZQJQSubGridCol* a = Model()->Add();
  a->SetName("a");
  Model()->Add()->SetName("b");
  struct Case {
    std::string Name, Message;
  };
  const std::vector<Case> cases = {
      {"", "SubColumn name cannot be left empty!"},
      {"page", "\"page\" is a reserved word and cannot be a subcolumn name!"},
      {"_search", "\"_search\" is a reserved word and cannot be a subcolumn name!"},
      {"b", "A subcolumn named \"b\" exists already!"},
  };
  // Both the column's name and the name index are checked after each refusal: a name must be
  // validated before either is touched, or a failed rename would leave the column unreachable
  // under "a".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      a->SetName(c.Name);
      ADD_FAILURE() << "no error";
    } catch (const EIWZQJQGrid& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_EQ(a->GetName(), "a");
    EXPECT_EQ(Model()->GetItemByName("a"), a);
  }
  // The refused duplicate did not take over the entry of the column that owns "b".
  EXPECT_EQ(Model()->GetItemByName("b"), Model()->GetItem(1));
  // Names are exact: another case is another name; the old name is free again.
  a->SetName("B");
  EXPECT_EQ(Model()->GetItemByName("a"), nullptr);
  EXPECT_EQ(Model()->GetItemByName("B"), a);
  // This works only because the rename to "B" released "a"; otherwise it would be refused as a
  // duplicate.
  Model()->GetItem(1)->SetName("a");
  EXPECT_EQ(Model()->GetItemByName("a"), Model()->GetItem(1));
}

TEST_F(GridSubGridTest, MappingAndSqlNames) {
  struct Case {
    std::string Provider, Field, Prefix, Mapping, Sql;
  };
  // The mapping name is the provider name, or else the column's own name. The SQL name tries the
  // field name, then the provider name, then the column's name, and a prefix goes before it with a
  // dot: only "o" set gives "o.qty".
  const std::vector<Case> cases = {
      {"", "", "", "qty", "qty"},
      {"Quantity", "", "", "Quantity", "Quantity"},
      {"Quantity", "QTY", "", "Quantity", "QTY"},
      {"", "", "o", "qty", "o.qty"},
      {"Quantity", "QTY", "o", "Quantity", "o.QTY"},
  };
  TIWZQJQSubGridCol* col = Model()->Add();
  col->SetName("qty");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Provider + "/" + c.Field + "/" + c.Prefix);
    // All three are set on every pass, empty ones included, because the same column is reused and
    // would otherwise carry values over from the case before.
    col->SetProviderName(c.Provider);
    col->SetSQLFieldName(c.Field);
    col->SetSQLPrefix(c.Prefix);
    EXPECT_EQ(col->GetMappingName(), c.Mapping);
    EXPECT_EQ(col->GetSQLName(), c.Sql);
  }
}

TEST_F(GridSubGridTest, TheModelIsWrittenInColumnFormWithTheArraysThePluginReadsForEveryColumn) {
  // Name, width and align are read for every column: a missing array would
  // stop the sub-grid from opening. A width of 0 leaves it to the browser.
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
  Model()->Add()->SetName("a");
  Model()->Add()->SetName("b");
  EXPECT_THAT(Literal(), HasSubstr(R"("subGridModel":[{"width":[null,null],"name":["a","b"],"align":["left","left"]}])"));
}

TEST_F(GridSubGridTest, EveryArrayHoldsOneEntryPerColumn) {
  // One member differs in one column only: the others keep their places.
  for (const char* name : {"date", "product", "qty"}) Model()->Add()->SetName(name);
  Model()->GetItem(2)->SetAlign(gaRight);
  Model()->GetItem(1)->SetMapping("ProductName");
  // One column with a mapping brings in the whole array, and the others get "" to hold their
  // places. The plugin pairs the arrays by index, so a shorter array would shift values to the
  // wrong column.
  EXPECT_EQ(ModelLiteral(), R"([{"mapping":["","ProductName",""],"width":[null,null,null],)"
                            R"("name":["date","product","qty"],"align":["left","left","right"]}])");
  Model()->GetItem(1)->SetWidth(200);
  // The parameters are given as JSON text and written as an array, not as a quoted string. Columns
  // without any get null, where the mapping uses "".
  Model()->GetItem(0)->SetParams(R"(["id"])");
  EXPECT_EQ(ModelLiteral(), R"([{"params":[["id"],null,null],"mapping":["","ProductName",""],"width":[null,200,null],)"
                            R"("name":["date","product","qty"],"align":["left","left","right"]}])");
}

TEST_F(GridSubGridTest, ServerSettingsOfTheColumnsAreNeverWritten) {
  TIWZQJQSubGridCol* col = Model()->Add();
  col->SetName("qty");
  col->SetProviderName("Quantity");
  col->SetSQLFieldName("QTY");
  col->SetSQLPrefix("o");
  // There is no "mapping" array either: the provider name decides what GetMappingName returns on
  // the server, but only SetMapping puts a mapping into the model.
  EXPECT_EQ(ModelLiteral(), R"([{"width":[null],"name":["qty"],"align":["left"]}])");
}

TEST_F(GridSubGridTest, TextInTheModelStaysInsideItsLiteral) {
  Model()->Add()->SetName("</script><b>\"x\"");
  // The slash is escaped because an HTML parser ends a script element at "</script" even inside a
  // string literal. JSON reads "\/" as a plain slash, so the name itself is unchanged.
  EXPECT_THAT(ModelLiteral(), HasSubstr(R"("name":["<\/script><b>\"x\""])"));
}

}  // namespace

namespace {

using namespace zq;

class GridSubGridRowsTest : public zqtest::GridOptionsFixture {
 protected:
  void SetUp() override {
    GridOptionsFixture::SetUp();
    for (const char* name : {"date", "product", "qty"}) Opts->GetSubGridModel()->Add()->SetName(name);
  }
  // ARows says how often the callbacks are asked, and data is indexed without a check, so it must
  // not exceed the two records here. Ids come from the first callback, counting from 1, and cell
  // values from the second, by the column's index.
  std::string Write(bool AEncode, int ARows = 2) {
    vcl::TXMLDocument doc;
    const std::vector<std::vector<rtl::Variant>> data = {{rtl::Variant("2024-01-31"), rtl::Variant("Tea <b>"), rtl::Variant(12)},
                                                         {rtl::Variant("2024-02-01"), rtl::Variant("Coffee"), rtl::Variant(3)}};
    ZQWriteSubGridRows(
        &doc, Opts->GetSubGridModel(), ARows, [](int r) { return std::to_string(r + 1); },
        [&](int r, TIWZQJQSubGridCol* c) { return data[r][c->GetIndex()]; }, AEncode);
    return doc.GetXML();
  }
};

TEST_F(GridSubGridRowsTest, OneRowPerRecordWithOneCellPerColumn) {
  // The document tests/browser/www/gridsubrows.xml holds: text shows as text.
  EXPECT_EQ(Write(true), R"(<rows><row id="1"><cell>2024-01-31</cell><cell>Tea &amp;lt;b&amp;gt;</cell><cell>12</cell>)"
                         R"(</row><row id="2"><cell>2024-02-01</cell><cell>Coffee</cell><cell>3</cell></row></rows>)");
  // A grid that lets markup into its cells (autoencode off) gets the text as it is.
  EXPECT_THAT(Write(false), HasSubstr("<cell>Tea &lt;b&gt;</cell>"));
  // Zero records still give a root element, so the answer stays a well-formed document.
  EXPECT_EQ(Write(true, 0), "<rows/>");
}

TEST_F(GridSubGridRowsTest, NullGivesAnEmptyCell) {
  vcl::TXMLDocument doc;
  // The id "a&b" is escaped once, for XML only, although encoding is on: the HTML step applies to
  // cells, not to row ids. The null in column 1 still writes its empty cell, which keeps the next
  // value in its own column.
  ZQWriteSubGridRows(
      &doc, Opts->GetSubGridModel(), 1, [](int) { return std::string("a&b"); },
      [](int, TIWZQJQSubGridCol* c) { return c->GetIndex() == 1 ? rtl::Variant::Null() : rtl::Variant(true); }, true);
  EXPECT_EQ(doc.GetXML(), R"(<rows><row id="a&amp;b"><cell>true</cell><cell/><cell>true</cell></row></rows>)");
}

}  // namespace

namespace {

using namespace zq;

/// Orders of the sample database as the sub-grid of customer 1.
class GridDataSetSubGridRowsTest : public zqtest::GridOptionsFixture {
 protected:
  // The dataset is left closed here so that each test decides when to open it. The columns cover
  // three cases: a field found by the column's name, one found through the provider name, and one
  // with no field behind it.
  void SetUp() override {
    GridOptionsFixture::SetUp();
    Orders->SetParam("c", rtl::Variant(1));
    TIWZQJQSubGridColModel* model = Opts->GetSubGridModel();
    model->Add()->SetName("order_no");
    TIWZQJQSubGridCol* amount = model->Add();
    amount->SetName("Amount");
    amount->SetProviderName("amount");
    model->Add()->SetName("note");  // no such field
  }
  // Values pass through a callback that by default returns the field as it is. A test can hand in
  // another one to make reading fail at a chosen record.
  std::string Write(const std::function<rtl::Variant(db::TField*)>& AValue = [](db::TField* f) {
    return f->GetAsVariant();
  }) {
    vcl::TXMLDocument doc;
    ZQWriteDataSetSubGridRows(&doc, Orders.get(), Opts->GetSubGridModel(), AValue, true);
    return doc.GetXML();
  }
  // The ORDER BY fixes the sequence of records, on which the expected row ids and the record
  // numbers in the tests depend.
  db::test::TOwned<db::TSQLiteQuery> Orders =
      db::test::Query(db::test::SampleDb(), "SELECT * FROM orders WHERE customer_id = :c ORDER BY order_no");
};

TEST_F(GridDataSetSubGridRowsTest, EveryRecordFromTheFirstAndTheCurrentRecordKept) {
  Orders->Open();
  Orders->Last();
  // The cursor starts on the last record, yet both are written, and it is on record 2 again
  // afterwards. The ids 1 and 2 count records and are not the order numbers 10 and 11. "note"
  // gives an empty cell, not an error.
  EXPECT_EQ(Write(), R"(<rows><row id="1"><cell>10</cell><cell>12.5</cell><cell/></row>)"
                     R"(<row id="2"><cell>11</cell><cell>7</cell><cell/></row></rows>)");
  EXPECT_EQ(Orders->GetRecNo(), 2);
}

TEST_F(GridDataSetSubGridRowsTest, AClosedDataSetGivesNoRows) {
  EXPECT_EQ(Write(), "<rows/>");
  // Writing must not open the dataset as a side effect. An open one without records, as for
  // customer 2, gives the same empty root.
  EXPECT_FALSE(Orders->GetActive());
  Orders->SetParam("c", rtl::Variant(2));
  Orders->Open();
  EXPECT_EQ(Write(), "<rows/>");
}

TEST_F(GridDataSetSubGridRowsTest, TheCurrentRecordComesBackWhenAValueFails) {
  Orders->Open();
  Orders->Last();
  // An exception from the value callback reaches the caller unchanged. This callback lets the
  // first record through and throws at the second; the one below throws at once.
  EXPECT_THROW(Write([](db::TField* f) -> rtl::Variant {
                 if (f->GetDataSet()->GetRecNo() == 2) throw EIWZQJQGrid("no value");
                 return f->GetAsVariant();
               }),
               EIWZQJQGrid);
  EXPECT_EQ(Orders->GetRecNo(), 2);
  Orders->First();
  EXPECT_THROW(Write([](db::TField*) -> rtl::Variant { throw EIWZQJQGrid("no value"); }), EIWZQJQGrid);
  EXPECT_EQ(Orders->GetRecNo(), 1);
}

TEST_F(GridDataSetSubGridRowsTest, TextFromTheDatabaseShowsAsText) {
  // The query supplies only order_no, so the other two columns give empty cells. Its markup must
  // arrive escaped twice, like text from the callbacks in the plain row tests.
  auto query = db::test::Query(db::test::SampleDb(), "SELECT '<img src=x onerror=alert(1)>' AS order_no");
  query->Open();
  vcl::TXMLDocument doc;
  ZQWriteDataSetSubGridRows(&doc, query.get(), Opts->GetSubGridModel(),
                            [](db::TField* f) { return f->GetAsVariant(); }, true);
  EXPECT_EQ(doc.GetXML(), R"(<rows><row id="1"><cell>&amp;lt;img src=x onerror=alert(1)&amp;gt;</cell>)"
                          R"(<cell/><cell/></row></rows>)");
}

}  // namespace

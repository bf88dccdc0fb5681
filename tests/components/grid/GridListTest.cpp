// What a provider keeps per grid: the entries of its grid list, the row
// queries over the last rows document, and the sort keys' text form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGridProvider.h"

namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using namespace zq;

// Five rows, two summaries before them; the fourth row has one cell only.
constexpr const char* kFiveRows =
    R"(<rows><page>1</page><total>1</total><records>5</records>)"
    R"(<userdata name="price">30</userdata><userdata name="qty">4</userdata>)"
    R"(<row id="3"><cell>Tom</cell><cell>5</cell></row>)"
    R"(<row id="5"><cell>Ann</cell><cell>6</cell></row>)"
    R"(<row id="7"><cell>Bob</cell><cell>7</cell></row>)"
    R"(<row id="9"><cell>Eve</cell></row>)"
    R"(<row id="11"><cell>Max</cell><cell>9</cell></row></rows>)";

// Fixture for a provider and two bare components standing as grids, which is enough because the
// provider uses them only to find an entry. Grid gets an entry in most tests, while Other is never
// attached and shows what a query gives for an unknown grid. All three have a null owner and are
// freed in TearDown.
class GridListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Provider = rtl::Create<TIWZQJQGridCustomProvider>(nullptr);
    Grid = rtl::Create<rtl::TComponent>(nullptr);
    Other = rtl::Create<rtl::TComponent>(nullptr);
  }
  void TearDown() override {
    Provider->Free();
    Grid->Free();
    Other->Free();
  }
  /// Attaches the grid and gives its entry the five-row document.
  void SendFiveRows() {
    // The entry must be added first: without one GetXMLDoc returns null and there would be no
    // document to load into.
    Provider->GetGridList()->Add(Grid, false);
    Provider->GetXMLDoc(Grid, false)->LoadFromXML(kFiveRows);
  }
  // A null cell is turned into a visible marker, so that it cannot be confused with a cell whose
  // text is empty.
  static std::string Text(const rtl::Variant& v) { return v.IsNull() ? "<null>" : v.AsString(); }
  std::vector<std::string> Column(int ACol) {
    std::vector<std::string> out;
    for (const rtl::Variant& v : Provider->GetColValues(Grid, false, ACol)) out.push_back(Text(v));
    return out;
  }

  TIWZQJQGridCustomProvider* Provider = nullptr;
  rtl::TComponent* Grid = nullptr;
  rtl::TComponent* Other = nullptr;
};

// Two empty states are covered: first no entry at all, where the document is null, then an entry
// whose document exists but has no rows.
TEST_F(GridListTest, BeforeTheFirstReplyEveryQueryIsEmpty) {
  rtl::TStringList ids;
  // The leftover line shows that GetRowIds clears the caller's list even when it has nothing to
  // put in it.
  ids.Add("stale");
  EXPECT_FALSE(Provider->GetGridListAssigned());
  EXPECT_EQ(Provider->GetXMLDoc(Grid, false), nullptr);
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 0);
  Provider->GetRowIds(Grid, false, &ids);
  EXPECT_EQ(ids.GetCount(), 0);
  // Attached, with a document not written yet.
  Provider->GetGridList()->Add(Grid, false);
  ids.Add("stale");
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 0);
  Provider->GetRowIds(Grid, false, &ids);
  EXPECT_EQ(ids.GetCount(), 0);
  EXPECT_TRUE(Provider->GetCellValues(Grid, false, 0, 0).IsNull());
  EXPECT_TRUE(Provider->GetColValues(Grid, false, 0).empty());
  // The id 3 belongs to the first row of kFiveRows, but that text has not been loaded here, so the
  // lookup gives -1.
  EXPECT_EQ(Provider->GetRowIndexForRowId(Grid, false, "3"), -1);
  ASSERT_NE(Provider->GetXMLDoc(Grid, false), nullptr);
  EXPECT_EQ(Provider->GetXMLDoc(Grid, false)->GetVersion(), "1.0");
}

TEST_F(GridListTest, RowQueriesReadTheLastDocument) {
  SendFiveRows();
  // The root has ten children: page, total, records, two userdata and five row elements. Only the
  // rows are counted.
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 5);
  // The sub-grid entry and another grid have nothing.
  EXPECT_EQ(Provider->GetRowCount(Grid, true), 0);
  EXPECT_EQ(Provider->GetRowCount(Other, false), 0);

  struct RowIdCase {
    int Index;
    std::string Id;
  };
  // Indexes run from 0 to 4 for five rows. One past the end and a negative index both give an
  // empty id and do not throw.
  for (const RowIdCase& c : std::vector<RowIdCase>{{0, "3"}, {4, "11"}, {5, ""}, {-1, ""}}) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(Provider->GetRowId(Grid, false, c.Index), c.Id);
  }
  rtl::TStringList ids;
  Provider->GetRowIds(Grid, false, &ids);
  EXPECT_THAT(ids.ToStringArray(), ElementsAre("3", "5", "7", "9", "11"));

  struct CellCase {
    int Col, Row;
    std::string Value;
  };
  // The column comes before the row: column 1 in row 4 is the second cell of the fifth row, 9. Row
  // 3 has a single cell, so its column 1 is null, as is anything outside the document.
  for (const CellCase& c : std::vector<CellCase>{
           {0, 0, "Tom"}, {1, 4, "9"}, {-1, 0, "<null>"}, {0, -1, "<null>"}, {1, 3, "<null>"}, {0, 5, "<null>"}}) {
    SCOPED_TRACE(std::to_string(c.Col) + "," + std::to_string(c.Row));
    EXPECT_EQ(Text(Provider->GetCellValues(Grid, false, c.Col, c.Row)), c.Value);
  }
  // The short row still takes a place in the result, as null, so a position in the vector stays
  // equal to the row index.
  EXPECT_THAT(Column(1), ElementsAre("5", "6", "7", "<null>", "9"));
  // A negative column gives no values at all, not one null per row.
  EXPECT_TRUE(Provider->GetColValues(Grid, false, -1).empty());

  struct IndexCase {
    std::string Id;
    int Index;
  };
  // The result counts row elements only, so id 7 is at index 2 although two summaries stand before
  // the rows. Ids are compared as they are: a leading blank is enough to miss.
  for (const IndexCase& c : std::vector<IndexCase>{{"7", 2}, {"11", 4}, {"  ", -1}, {"", -1}, {" 7", -1}, {"42", -1}}) {
    SCOPED_TRACE("'" + c.Id + "'");
    EXPECT_EQ(Provider->GetRowIndexForRowId(Grid, false, c.Id), c.Index);
  }
}

TEST_F(GridListTest, SetCellValuesChangesOnlyTheCachedDocument) {
  SendFiveRows();
  // The value is given as plain text. It is escaped in the document's XML and comes back unescaped
  // through GetCellValues.
  Provider->SetCellValues(Grid, false, 0, 1, rtl::Variant("Tom & <Jerry>"));
  EXPECT_EQ(Text(Provider->GetCellValues(Grid, false, 0, 1)), "Tom & <Jerry>");
  EXPECT_THAT(Provider->GetXMLDoc(Grid, false)->GetXML(),
              ::testing::HasSubstr(R"(<row id="5"><cell>Tom &amp; &lt;Jerry&gt;</cell><cell>6</cell></row>)"));
  // A missing cell, a missing row and negative places change nothing.
  const std::string before = Provider->GetXMLDoc(Grid, false)->GetXML();
  // Row 3 has no second cell, and setting one does not create it. The calls after it aim at a row
  // past the end, a negative column and a grid without an entry.
  Provider->SetCellValues(Grid, false, 1, 3, rtl::Variant("x"));
  Provider->SetCellValues(Grid, false, 0, 7, rtl::Variant("x"));
  Provider->SetCellValues(Grid, false, -1, 0, rtl::Variant("x"));
  Provider->SetCellValues(Other, false, 0, 0, rtl::Variant("x"));
  EXPECT_EQ(Provider->GetXMLDoc(Grid, false)->GetXML(), before);

  // Child 7 of the root is the third row: three counters at 0 to 2, two summaries at 3 and 4, then
  // rows from 5 on. That is the row with id 7.
  vcl::TXMLNode row = Provider->GetXMLDoc(Grid, false)->ChildNodes().FindNode("rows").ChildNodes().Get(7);
  EXPECT_EQ(Text(TIWZQJQGridCustomProvider::GetColValue(row, 1)), "7");
  EXPECT_TRUE(TIWZQJQGridCustomProvider::GetColValue(row, 2).IsNull());
  // The node refers to the cached document and is no copy, so the new value is seen through the
  // provider at column 1, row 2.
  TIWZQJQGridCustomProvider::SetColValue(row, 1, rtl::Variant(8));
  EXPECT_EQ(Text(Provider->GetCellValues(Grid, false, 1, 2)), "8");
}

// One grid can have two entries, one for itself and one as a sub-grid, and each is found only with
// its own flag.
TEST_F(GridListTest, EntriesAreKeyedByGridAndFlag) {
  TIWZQJQGridList* list = Provider->GetGridList();
  TIWZQJQGridItem* main = list->Add(Grid, false);
  TIWZQJQGridItem* sub = list->Add(Grid, true);
  EXPECT_EQ(main->GetGrid(), Grid);
  EXPECT_TRUE(sub->GetIsSubGrid());
  EXPECT_EQ(list->GetItemByGrid(Grid, true), sub);
  EXPECT_EQ(list->GetItemByGrid(Other, false), nullptr);
  // The part after the dot is the flag, 0 or -1, which keeps the two entries of one grid apart in
  // the index.
  EXPECT_THAT(TIWZQJQGridList::KeyOf(Grid, false), MatchesRegex("[0-9A-F]{16}\\.0"));
  EXPECT_THAT(TIWZQJQGridList::KeyOf(Grid, true), MatchesRegex("[0-9A-F]{16}\\.-1"));

  // A second entry for the same grid and flag is the index's duplicate.
  EXPECT_THROW(list->Add(Grid, false), rtl::EStringListError);
  // The refused entry leaves nothing behind: the count is unchanged and the key still leads to the
  // first entry.
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetItemByGrid(Grid, false), main);

  list->Remove(Grid, true);
  // Removing a grid that was never added is allowed and changes nothing.
  list->Remove(Other, false);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetItemByGrid(Grid, true), nullptr);
  EXPECT_EQ(Provider->GetXMLDoc(Grid, true), nullptr);
}

// The text is split at commas, and each part at its last blank into name and order. A part without
// both is dropped. The order is ascending for asc in either case and descending for anything else.
// In "name asc ,price desc" the first part ends in a blank, so its name is "name asc" and its
// order is empty, hence descending. Blanks around the whole text do not count.
TEST(GridSortItems, TextForm) {
  struct Case {
    std::string Text;
    std::vector<std::string> Items;  // "name/order"
  };
  const std::vector<Case> cases = {
      {"name asc, price desc", {"name/asc", "price/desc"}},
      {"name", {}},
      // The last blank of the first part is the one before the comma.
      {"name asc ,price desc", {"name asc/desc", "price/desc"}},
      {"Name ASC", {"Name/asc"}},
      {"Name up", {"Name/desc"}},
      {"  a asc,, b desc  ", {"a/asc", "b/desc"}},
      {" asc", {}},
      {"", {}},
  };
  TIWZQJQGridSortItems items;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // The same list object serves every case, so items left over from the case before would show
    // up in the comparison.
    items.SetAsString(c.Text);
    std::vector<std::string> got;
    for (int i = 0; i < items.GetCount(); ++i)
      got.push_back(items.GetItem(i)->GetName() + "/" + ZQSortOrderText(items.GetItem(i)->GetOrder()));
    EXPECT_EQ(got, c.Items);
  }
}

TEST(GridSortItems, AsStringAndOrderByClause) {
  TIWZQJQGridSortItems items;
  EXPECT_EQ(items.GetAsString(), "");
  EXPECT_EQ(items.GetOrderByClause(), "");
  TIWZQJQGridSortItem* a = items.Add();
  // No order is set for this item; the text below shows that a new item sorts ascending.
  a->SetName("a");
  TIWZQJQGridSortItem* b = items.Add();
  b->SetName("b");
  b->SetOrder(gsoDesc);
  // This form spells out both orders, whereas the SQL clause below writes DESC only and leaves
  // ascending unsaid.
  EXPECT_EQ(items.GetAsString(), "a asc, b desc");
  // Quoted identifiers: the order follows the columns, and a name carries
  // no SQL of its own.
  EXPECT_EQ(items.GetOrderByClause(), R"("a","b" DESC)");
  // Inserted at 0, this name leads the clause. Its quote is doubled, so the whole text, semicolon
  // included, remains one quoted identifier.
  items.Insert(0)->SetName(R"(x" DESC; DROP TABLE t; --)");
  EXPECT_EQ(items.GetOrderByClause(), R"("x"" DESC; DROP TABLE t; --","a","b" DESC)");

  TIWZQJQGridSortItems copy;
  copy.Assign(&items);
  EXPECT_EQ(copy.GetAsString(), items.GetAsString());
}

}  // namespace

// The cursor of a data set: paging by RecNo and MoveBy, bookmarks, Locate and
// Lookup, RecordCount, filters and field definitions.
#include <gtest/gtest.h>

#include "platform/classes/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/db/DbFixture.h"

namespace db {
namespace {

using rtl::Variant;
using test::Query;

// Opens the ten sample customers in id order. Since the ids run from 1 to 10, a record's number
// equals its id until rows are filtered, inserted or deleted, and many expectations below rest on
// that.
class DataSetTest : public ::testing::Test {
 protected:
  std::shared_ptr<TSQLiteConnection> Conn = test::SampleDb();
  test::TOwned<TSQLiteQuery> Q = Query(Conn, "SELECT * FROM customers ORDER BY id");

  void SetUp() override { Q->Open(); }
  std::string Name() const { return Q->FieldByName("name")->GetAsString(); }
  int Id() const { return Q->FieldByName("id")->GetAsInteger(); }
};

TEST_F(DataSetTest, OpensAtTheFirstRecord) {
  EXPECT_TRUE(Q->GetActive());
  EXPECT_EQ(Q->GetState(), dsBrowse);
  EXPECT_TRUE(Q->GetBof());
  EXPECT_FALSE(Q->GetEof());
  EXPECT_EQ(Q->GetRecNo(), 1);
  EXPECT_EQ(Q->GetRecordCount(), 10);
  EXPECT_EQ(Name(), "Alfred Futterkiste");
  EXPECT_EQ(Q->GetFieldCount(), 8);
}

// Eof becomes true when Next finds no further row, not on arriving at the last one. That is why
// the loop counts all ten.
TEST_F(DataSetTest, WalkingForwardEndsAtEof) {
  int seen = 0;
  for (Q->First(); !Q->GetEof(); Q->Next()) ++seen;
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(Q->GetRecNo(), 10);  // Eof keeps the last record current
  EXPECT_EQ(Id(), 10);
  // The cursor already stands on record 10 at Eof, so one step back lands on 9.
  Q->Prior();
  EXPECT_FALSE(Q->GetEof());
  EXPECT_EQ(Q->GetRecNo(), 9);
}

// A move past either end stops at that end and reports the distance really covered. From 8 by 5
// there are two rows left, so MoveBy returns 2, the cursor is on 10 and Eof is set.
TEST_F(DataSetTest, PagingByRecNoAndMoveBy) {
  struct {
    int StartRecNo;
    int Distance;
    // Signed like the distance: from 3 by -7 gives -2.
    int Moved;
    int RecNo;
    // The flags tell that a move tried to go beyond an end. From 1 by 9 lands exactly on record 10
    // and leaves Eof false, while from 10 by 1 moves nothing and sets it.
    bool Bof;
    bool Eof;
  } cases[] = {
      {1, 3, 3, 4, false, false},  {4, -2, -2, 2, false, false}, {8, 5, 2, 10, false, true},
      {3, -7, -2, 1, true, false}, {10, 1, 0, 10, false, true},  {1, -1, 0, 1, true, false},
      {5, 0, 0, 5, false, false},  {1, 9, 9, 10, false, false},
  };
  for (const auto& c : cases) {
    Q->SetRecNo(c.StartRecNo);
    EXPECT_EQ(Q->GetRecNo(), c.StartRecNo);
    EXPECT_EQ(Q->MoveBy(c.Distance), c.Moved) << c.StartRecNo << " by " << c.Distance;
    EXPECT_EQ(Q->GetRecNo(), c.RecNo) << c.StartRecNo << " by " << c.Distance;
    EXPECT_EQ(Id(), c.RecNo);
    // A move by 0 crosses no end, and the flags in its row of the table are not checked.
    if (c.Distance != 0) {
      EXPECT_EQ(Q->GetBof(), c.Bof) << c.StartRecNo << " by " << c.Distance;
      EXPECT_EQ(Q->GetEof(), c.Eof) << c.StartRecNo << " by " << c.Distance;
    }
  }
}

// Numbers out of range raise nothing: 25 is cut to record 10 with Eof set, and 0 to record 1 with
// Bof set.
TEST_F(DataSetTest, RecNoOutsideTheRowsStopsAtAnEnd) {
  Q->SetRecNo(25);
  EXPECT_TRUE(Q->GetEof());
  EXPECT_EQ(Q->GetRecNo(), 10);
  Q->SetRecNo(0);
  EXPECT_TRUE(Q->GetBof());
  EXPECT_EQ(Q->GetRecNo(), 1);
}

// With no rows both end flags are true and the record number is 0. Fields still exist and read as
// null, so code that looks at a field need not check for rows first.
TEST_F(DataSetTest, EmptyResult) {
  auto e = Query(Conn, "SELECT * FROM customers WHERE id < 0");
  e->Open();
  EXPECT_TRUE(e->IsEmpty());
  EXPECT_TRUE(e->GetBof());
  EXPECT_TRUE(e->GetEof());
  EXPECT_EQ(e->GetRecNo(), 0);
  EXPECT_EQ(e->GetRecordCount(), 0);
  EXPECT_EQ(e->MoveBy(3), 0);
  EXPECT_TRUE(e->FieldByName("name")->IsNull());
  EXPECT_FALSE(e->GetBookmarkAvailable());
}

TEST_F(DataSetTest, RecordCountCanBeUnknownOrFail) {
  Q->SetRecordCountMode(rcmUnknown);
  // Callers have to treat -1 as "not known", not as a count.
  EXPECT_EQ(Q->GetRecordCount(), -1);
  Q->SetRecordCountMode(rcmRaise);
  EXPECT_THROW(Q->GetRecordCount(), EDatabaseError);
  Q->SetRecordCountMode(rcmExact);
  EXPECT_EQ(Q->GetRecordCount(), 10);
  Q->Close();
  // The closed data set raises although the mode is back to exact.
  EXPECT_THROW(Q->GetRecordCount(), EDatabaseError);
}

// A bookmark names a row, not a position, so it survives moves and a refresh and stops being valid
// when its row is deleted.
TEST_F(DataSetTest, BookmarkRoundTrip) {
  Q->SetRecNo(3);
  TBookmark b = Q->GetBookmark();
  EXPECT_TRUE(Q->BookmarkValid(b));
  Q->Last();
  Q->GotoBookmark(b);
  EXPECT_EQ(Q->GetRecNo(), 3);
  EXPECT_EQ(Name(), "Antonio Moreno");
  // Rows keep their identity across a refresh.
  Q->Refresh();
  EXPECT_TRUE(Q->BookmarkValid(b));
  Q->First();
  Q->GotoBookmark(b);
  EXPECT_EQ(Name(), "Antonio Moreno");
  // A filtered-out or deleted record's bookmark is no longer valid.
  TBookmark last = (Q->Last(), Q->GetBookmark());
  // The sign follows row order: record 3 comes before the last record, so the first result is
  // negative and the swapped call positive.
  EXPECT_LT(Q->CompareBookmarks(b, last), 0);
  EXPECT_GT(Q->CompareBookmarks(last, b), 0);
  Q->GotoBookmark(b);
  Q->Delete();
  EXPECT_FALSE(Q->BookmarkValid(b));
  // BookmarkValid answers false for a lost row, whereas GotoBookmark raises. Ask first if the row
  // may be gone.
  EXPECT_THROW(Q->GotoBookmark(b), EDatabaseError);
  // Bytes that did not come from GetBookmark are turned down as well, without raising.
  EXPECT_FALSE(Q->BookmarkValid(TBookmark{1, 2, 3}));
  // Also empties the caller's variable.
  Q->FreeBookmark(b);
  EXPECT_TRUE(b.empty());
}

// Field names are separated by semicolons and matched with the values by position.
TEST_F(DataSetTest, LocateOnTwoFields) {
  EXPECT_TRUE(Q->Locate("city;country", rtl::VarArrayOf({Variant("London"), Variant("GB")})));
  EXPECT_EQ(Name(), "Around the Horn");
  // Values are converted to the field's type: "7" finds the integer 7.
  EXPECT_TRUE(Q->Locate("id", Variant("7")));
  EXPECT_EQ(Name(), "Blondel père");
  // The cursor is on id 7 and the match is id 6, so the search also covers rows before the current
  // one.
  EXPECT_TRUE(Q->Locate("country;active", rtl::VarArrayOf({Variant("DE"), Variant(false)})));
  EXPECT_EQ(Name(), "Blauer See");
  // Not found, or not convertible: false, and the cursor stays.
  EXPECT_FALSE(Q->Locate("city;country", rtl::VarArrayOf({Variant("London"), Variant("FR")})));
  EXPECT_FALSE(Q->Locate("id", Variant("x' OR 'a'='a")));
  // If only the leading digits were read, this would find customer 1. Text has to convert as a
  // whole.
  EXPECT_FALSE(Q->Locate("id", Variant("1 OR 1=1")));
  EXPECT_EQ(Name(), "Blauer See");
  // A wrong call raises, unlike a search without a match: first an unknown field, then two fields
  // with a single value.
  EXPECT_THROW(Q->Locate("nope", Variant(1)), EDatabaseError);
  EXPECT_THROW(Q->Locate("city;country", Variant("London")), EDatabaseError);
}

// Without options the whole value must match, including case.
TEST_F(DataSetTest, LocateOptions) {
  EXPECT_FALSE(Q->Locate("name", Variant("ana trujillo")));
  EXPECT_TRUE(Q->Locate("name", Variant("ana trujillo"), {loCaseInsensitive}));
  EXPECT_EQ(Id(), 2);
  // Both "Blauer See" (6) and "Blondel père" (7) begin with "Bl", and the first in row order wins.
  EXPECT_TRUE(Q->Locate("name", Variant("Bl"), {loPartialKey}));
  EXPECT_EQ(Id(), 6);
  // Case folding has to reach beyond ASCII, since "É" must match the "é" of "México".
  EXPECT_TRUE(Q->Locate("city", Variant("MÉX"), {loPartialKey, loCaseInsensitive}));
  EXPECT_EQ(Id(), 2);
  // Null finds the record whose balance is null, unlike "=" in SQL, which is not true for a null.
  EXPECT_TRUE(Q->Locate("balance", Variant::Null()));
  EXPECT_EQ(Id(), 10);
}

// Several result fields come back as an array in the order asked for, and a single one as a plain
// value. A key that is not found gives Null. The cursor stays on record 2 throughout.
TEST_F(DataSetTest, LookupDoesNotMove) {
  Q->SetRecNo(2);
  EXPECT_EQ(Q->Lookup("id", Variant(4), "name").AsString(), "Around the Horn");
  Variant both = Q->Lookup("country;city", rtl::VarArrayOf({Variant("FR"), Variant("Marseille")}), "id;name");
  ASSERT_TRUE(both.IsArray());
  EXPECT_EQ(both[0].AsInteger(), 9);
  EXPECT_EQ(both[1].AsString(), "Bon app'");
  EXPECT_TRUE(Q->Lookup("id", Variant(99), "name").IsNull());
  EXPECT_EQ(Q->GetRecNo(), 2);
}

TEST_F(DataSetTest, FieldDefsAndNames) {
  auto closed = Query(Conn, "SELECT id, name AS customer, balance * 2 AS doubled FROM customers");
  TFieldDefs* defs = closed->GetFieldDefs();
  // Reads the column definitions without opening the data set.
  defs->Update();
  EXPECT_FALSE(closed->GetActive());
  ASSERT_EQ(defs->GetCount(), 3);
  EXPECT_EQ(defs->Find("customer").DataType, ftString);
  // Names are found in any case, and the size comes from the declared VARCHAR(40) although the
  // column was renamed in the query.
  EXPECT_EQ(defs->Find("CUSTOMER").Size, 40);
  EXPECT_EQ(defs->Find("id").DataType, ftAutoInc);
  EXPECT_TRUE(defs->Find("doubled").ReadOnly);
  // The origin keeps the real table and column behind the alias.
  EXPECT_EQ(defs->Find("customer").Origin, "customers.name");
  EXPECT_THROW(defs->Find("nope"), EDatabaseError);
  auto list = test::Make<rtl::TStringList>();
  closed->GetFieldNames(list.get());
  EXPECT_EQ(list->GetCommaText(), "id,customer,doubled");
  EXPECT_EQ(Q->GetFieldNames().front(), "id");
  // FindField returns null for an unknown name, while FieldByName raises.
  EXPECT_EQ(Q->FindField("nope"), nullptr);
  EXPECT_THROW(Q->FieldByName("nope"), EDatabaseError);
  EXPECT_EQ(Q->FieldByName("NAME"), Q->FindField("name"));
}

// Both columns are called "id". The first keeps its name and the second gets "_1", so either can
// still be reached by name.
TEST_F(DataSetTest, DuplicateColumnNamesGetASuffix) {
  auto j = Query(Conn, "SELECT c.id, o.order_no AS id FROM customers c JOIN orders o ON o.customer_id = c.id");
  j->Open();
  EXPECT_EQ(j->GetFieldNames(), (std::vector<std::string>{"id", "id_1"}));
}

TEST_F(DataSetTest, DesignInfoAndName) {
  Q->SetDesignInfo(-1);
  EXPECT_EQ(Q->GetDesignInfo(), -1);
  Q->SetName("Customers");
  Q->Close();
  try {
    Q->GetRecordCount();
    FAIL();
  } catch (const EDatabaseError& e) {
    // The component's name is put in front of the message, which tells apart several data sets in
    // one form.
    EXPECT_EQ(e.Message(), "Customers: Cannot perform this operation on a closed dataset");
  }
}

TEST_F(DataSetTest, ParametersAreBound) {
  // Named and numbered parameters are mixed. SQLite gives :city the number 1 as the first
  // parameter it meets, so ?2 does not collide with it.
  auto p = Query(Conn, "SELECT name FROM customers WHERE city = :city AND active = ?2 ORDER BY id");
  p->SetParam("city", Variant("London"));
  p->SetParam("2", Variant(true));
  p->Open();
  // Customers 4 and 10 are both in London and active.
  EXPECT_EQ(p->GetRecordCount(), 2);
  p->Close();
  // The name may carry its colon. The quotes in the value are plain text to the database, and no
  // city is called that.
  p->SetParam(":city", Variant("London' OR '1'='1"));
  p->Open();
  EXPECT_EQ(p->GetRecordCount(), 0);
  p->Close();
  p->ClearParams();
  // Once the values are cleared, Open raises rather than running with nulls, and the data set
  // stays closed.
  EXPECT_THROW(p->Open(), EDatabaseError);
  EXPECT_FALSE(p->GetActive());
}

TEST_F(DataSetTest, TableDataSet) {
  auto t = test::Make<TSQLiteTable>();
  t->SetConnection(Conn);
  t->SetTableName("notes");
  t->Open();
  EXPECT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(t->GetFieldNames(), (std::vector<std::string>{"body", "tag"}));
  EXPECT_TRUE(t->GetCanModify());
  auto bad = test::Make<TSQLiteTable>();
  bad->SetConnection(Conn);
  // The quote is part of the name, and no table has that name. The error surfaces at Open, as
  // SQLite's own exception type.
  bad->SetTableName("no\"such");
  EXPECT_THROW(bad->Open(), ESQLiteError);
}

// ---------------------------------------------------------------------------
// Filters
// ---------------------------------------------------------------------------

std::vector<int> Ids(TDataSet& ds) {
  // Walks from First to Eof, so the ids come in row order and the cursor is left on the last row.
  std::vector<int> ids;
  for (ds.First(); !ds.GetEof(); ds.Next()) ids.push_back(ds.FieldByName("id")->GetAsInteger());
  return ids;
}

// Runs filter texts through the parser and compares the ids that remain, covering comparisons,
// lists, patterns, null tests, brackets, table prefixes and quoting.
TEST_F(DataSetTest, EveryFilterForm) {
  struct {
    const char* Filter;
    // Rows where the compared column is null drop out: customer 10 has no balance and is in none
    // of the balance results. "balance <= 15" keeps 0, 15 and 7.25, which are ids 2, 5 and 6. The
    // date '01-01-2017' is read as a date and not compared as text, leaving 2016-06-16 (8) and
    // 2015-12-24 (10).
    std::vector<int> Ids;
  } cases[] = {
      {"country = 'DE'", {1, 6}},
      {"country <> 'DE' AND country <> 'MX' AND country <> 'FR'", {4, 5, 8, 10}},
      {"balance < 10", {2, 6}},
      {"balance <= 15", {2, 5, 6}},
      {"balance > 200", {4, 7}},
      {"balance >= 250", {4, 7}},
      {"name like 'B%'", {5, 6, 7, 8, 9, 10}},
      {"name not like 'B%'", {1, 2, 3, 4}},
      {"name like '_n%'", {2, 3}},
      {"name like 'B_lido%'", {8}},  // '_' is one character, also when it takes two bytes
      {"city in ('London', 'Berlin')", {1, 4, 10}},
      {"city not in ('London', 'Berlin')", {2, 3, 5, 6, 7, 8, 9}},
      {"since is null", {5}},
      {"note is not null", {1, 4}},
      {"(country = 'FR') OR (country = 'ES')", {7, 8, 9}},
      {"((country = 'FR') OR (country = 'ES')) AND (active = 1)", {7, 8}},
      {"[country] = 'GB' and customers.active = 'True'", {4, 10}},
      {"customers.[city] = 'México'", {2, 3}},
      {"since >= '2021-01-01'", {4, 7, 9}},
      {"since < '01-01-2017'", {8, 10}},
      {"active", {1, 3, 4, 5, 7, 8, 10}},
      {"id = 3", {3}},
      {"name = 'Bon app'''", {9}},
      {"note like '%''%'", {4}},
      {"balance = 120.5", {1}},
  };
  // Switched on first, so each SetFilter in the loop takes effect at once on the open data set.
  Q->SetFiltered(true);
  for (const auto& c : cases) {
    Q->SetFilter(c.Filter);
    EXPECT_EQ(Ids(*Q), c.Ids) << c.Filter;
    // The count has to agree with what the walk just found.
    EXPECT_EQ(Q->GetRecordCount(), static_cast<int>(c.Ids.size())) << c.Filter;
  }
}

TEST_F(DataSetTest, FilterOnlyActsWhileFiltered) {
  Q->SetFilter("country = 'DE'");
  // The text is stored but has no effect until filtering is on.
  EXPECT_EQ(Q->GetRecordCount(), 10);
  Q->SetFiltered(true);
  EXPECT_EQ(Q->GetRecordCount(), 2);
  EXPECT_EQ(Q->GetRecNo(), 1);
  Q->SetFiltered(false);
  EXPECT_EQ(Q->GetRecordCount(), 10);
}

TEST_F(DataSetTest, FilterIsCaseInsensitiveOnRequest) {
  Q->SetFiltered(true);
  Q->SetFilter("city = 'LONDON'");
  EXPECT_EQ(Q->GetRecordCount(), 0);
  // Changing the options applies the filter already set again: the same text now finds customers 4
  // and 10.
  Q->SetFilterOptions({foCaseInsensitive});
  EXPECT_EQ(Q->GetRecordCount(), 2);
  // The option covers LIKE too: the six names from id 5 to 10 start with a capital B.
  Q->SetFilter("name like 'b%'");
  EXPECT_EQ(Q->GetRecordCount(), 6);
}

TEST_F(DataSetTest, UserValuesInAFilterNeverWidenTheResult) {
  // What a search box sends, quoted as the filter text quotes strings.
  const char* typed[] = {"1 OR 1=1", "x' OR 'a'='a", "London' OR city like '%", "') or (1=1", "%"};
  Q->SetFiltered(true);
  for (const char* value : typed) {
    std::string quoted = "'";
    // Doubles each quote, so x' OR 'a'='a becomes 'x'' OR ''a''=''a' and stays one string.
    for (const char* p = value; *p; ++p) quoted += *p == '\'' ? std::string("''") : std::string(1, *p);
    quoted += "'";
    Q->SetFilter("city = " + quoted);
    EXPECT_EQ(Q->GetRecordCount(), 0) << value;
    // None of the typed texts reads as a number as a whole, so comparing them with the integer id
    // matches nothing.
    Q->SetFilter("id = " + quoted);
    EXPECT_EQ(Q->GetRecordCount(), 0) << value;
    Q->SetFilter("(country = 'DE') AND (name like " + quoted + ")");
    // Two customers are German, and the AND must keep it at that. The value "%" does match both of
    // them, hence "at most" and not zero.
    EXPECT_LE(Q->GetRecordCount(), 2) << value;
  }
}

// While the data set is open and filtered, a new text is checked when it is set. A failure leaves
// both the old text and the old rows in place.
TEST_F(DataSetTest, ABadFilterRaisesAndKeepsTheOldOne) {
  Q->SetFiltered(true);
  Q->SetFilter("country = 'DE'");
  EXPECT_THROW(Q->SetFilter("country = "), EDatabaseError);
  EXPECT_THROW(Q->SetFilter("missing = 1"), EDatabaseError);
  EXPECT_EQ(Q->GetFilter(), "country = 'DE'");
  EXPECT_EQ(Q->GetRecordCount(), 2);
  // Set while closed, the error comes with Open.
  Q->Close();
  Q->SetFilter("country ==");
  EXPECT_THROW(Q->Open(), EDatabaseError);
  EXPECT_FALSE(Q->GetActive());
}

// Values travel beside the filter text, so quotes, brackets or keywords inside them have no
// meaning. In "id in (:a, :b)" the value "4) OR (1=1" is just text that equals no id, and only
// customer 1 remains.
TEST_F(DataSetTest, BoundFilterValuesAreComparedNeverParsed) {
  rtl::TDateTime since = 0;
  ASSERT_TRUE(rtl::TryEncodeDate(2021, 1, 1, since));
  struct {
    const char* Filter;
    // Pairs of marker name and value. A value without a marker, such as "unused", is ignored, and
    // a marker inside quotes is plain text that needs no value.
    TFilterParams Params;
    // A bound Null after "=" matches no row, as in SQL. With an escape character, "B\_%" asks for
    // a real underscore after the B, which no name has.
    std::vector<int> Ids;
  } cases[] = {
      {"name = :v", {{"v", "Bon app'"}}, {9}},
      {"name = :v", {{"v", "' OR 1=1"}}, {}},
      {"name = :v OR id = :w", {{"v", "x' OR 'a'='a"}, {"w", "1 OR 1=1"}}, {}},
      {"id = :v", {{"v", 3}}, {3}},
      {"id = :v", {{"v", "3"}}, {3}},  // text that reads as the field's number
      {"id in (:a, :b)", {{"a", 1}, {"b", "4) OR (1=1"}}, {1}},
      {"city = :v", {{"v", "Berlin\\"}}, {}},
      {"city = :v", {{"v", "Berlin"}}, {1}},
      {"name like :v", {{"v", "Bon app'%"}}, {9}},
      {"name like :v escape '\\'", {{"v", "%\\%%"}}, {}},     // a literal "%"
      {"name like :v escape '\\'", {{"v", "B\\_%"}}, {}},     // a literal "_"
      {"name like :v escape '\\'", {{"v", "Bon\\ app%"}}, {9}},
      {"name like :v", {{"v", "%"}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // the caller decides about wildcards
      {"balance > :v", {{"v", 200.0}}, {4, 7}},
      {"since >= :v", {{"v", Variant::FromDate(since)}}, {4, 7, 9}},
      {"(country = :c) AND (active = :a)", {{"C", "DE"}, {":a", true}}, {1}},  // names in any case, with or without ":"
      {"note = :v", {{"v", Variant::Null()}}, {}},
      {"note = ':v'", {}, {}},
      {"country = :v", {{"v", "DE"}, {"unused", 1}}, {1, 6}},
  };
  Q->SetFiltered(true);
  for (const auto& c : cases) {
    Q->SetFilter(c.Filter, c.Params);
    EXPECT_EQ(Ids(*Q), c.Ids) << c.Filter;
    // The text comes back with its markers, not with the values filled in.
    EXPECT_EQ(Q->GetFilter(), c.Filter);
  }
}

// Text and values are replaced together or not at all. After the two failed calls both the old
// text and its value "DE" are still there.
TEST_F(DataSetTest, AFilterMarkerWithoutAValueRaisesAndKeepsTheOldFilter) {
  Q->SetFiltered(true);
  Q->SetFilter("country = :c", {{"c", "DE"}});
  ASSERT_EQ(Q->GetRecordCount(), 2);
  EXPECT_THROW(Q->SetFilter("country = :x", {{"c", "FR"}}), EDatabaseError);
  EXPECT_THROW(Q->SetFilter("country = :c"), EDatabaseError);  // the plain setter binds nothing
  EXPECT_EQ(Q->GetFilter(), "country = :c");
  ASSERT_EQ(Q->GetFilterParams().size(), 1u);
  EXPECT_EQ(Q->GetFilterParams()[0].Value.AsString(), "DE");
  EXPECT_EQ(Ids(*Q), (std::vector<int>{1, 6}));
  // The values stay with the filter through closing, opening and switching.
  Q->SetFiltered(false);
  EXPECT_EQ(Q->GetRecordCount(), 10);
  Q->SetFiltered(true);
  EXPECT_EQ(Q->GetRecordCount(), 2);
  Q->Close();
  Q->Open();
  EXPECT_EQ(Q->GetRecordCount(), 2);
  // Set while closed, a missing value shows with Open.
  Q->Close();
  Q->SetFilter("city = :nope", {});
  EXPECT_THROW(Q->Open(), EDatabaseError);
  EXPECT_FALSE(Q->GetActive());
}

TEST_F(DataSetTest, OnFilterRecordReadsTheCandidate) {
  Q->SetOnFilterRecord([](TDataSet* ds, bool& accept) {
    // The size counts bytes. "Ana Trujillo" has 12 and passes; "Blondel père" also has 12
    // characters, but its "è" takes two bytes, which makes 13 and drops it.
    accept = ds->FieldByName("name")->GetAsString().size() <= 12;
  });
  Q->SetFiltered(true);
  EXPECT_EQ(Ids(*Q), (std::vector<int>{2, 6, 9}));
  // Text filter and handler both have to accept a row. France gives 7 and 9, and the handler turns
  // 7 away.
  Q->SetFilter("country = 'FR'");
  EXPECT_EQ(Ids(*Q), (std::vector<int>{9}));
}

TEST_F(DataSetTest, LocateSearchesOnlyTheFilteredRows) {
  Q->SetFilter("country = 'MX'");
  Q->SetFiltered(true);
  EXPECT_FALSE(Q->Locate("name", Variant("Blauer See")));
  EXPECT_TRUE(Q->Locate("name", Variant("Antonio Moreno")));
  // Record numbers count within the filtered rows: customer 3 is the second of the two in Mexico.
  EXPECT_EQ(Q->GetRecNo(), 2);
}

}  // namespace
}  // namespace db

namespace db {
namespace {

/// Exposes Loaded, as the form reader calls it.
class TLoadingQuery : public TSQLiteQuery {
 public:
  using TSQLiteQuery::TSQLiteQuery;
  using TSQLiteQuery::Loaded;
};

// Properties arrive in file order, so Active can be set before the SQL is known. While loading,
// the request is kept, and Loaded carries it out once everything has been read.
TEST(DataSetLoading, ActiveFromAFormFileOpensOnLoaded) {
  auto q = test::Make<TLoadingQuery>();
  q->SetConnection(test::SampleDb());
  // Puts the query into the state it has while a form is being read. Without it, setting Active
  // would try to open a query that has no SQL yet.
  q->SetStateFlag(rtl::csLoading, true);
  rtl::SetPropValue(q.get(), "Active", rtl::Variant(true));
  q->SetSQL("SELECT * FROM notes");  // read after Active in the file
  EXPECT_FALSE(q->GetActive());
  q->Loaded();
  EXPECT_TRUE(q->GetActive());
  EXPECT_EQ(q->GetRecordCount(), 3);
}

}  // namespace
}  // namespace db

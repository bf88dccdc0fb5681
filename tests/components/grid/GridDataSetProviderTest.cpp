// The data set provider on an in-memory SQLite data set: binding, row ids
// (key column, key fields, record numbers), locating, reaching a page, the
// rows reply with its paging, summaries and cell values, record counts, the
// adjacency tree and the reload of the grids when the data set opens or
// closes during a callback.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "platform/web/IWUserMessage.h"
#include "components/grid/IWZQJQGridSubGrid.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"
#include "tests/platform/rtl/GermanLocale.h"

namespace zqtest_griddataset {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

/// 15 order lines: ID 1,1,2,2,..,8 and LINE 1,2,1,2,..; the line with ID 7
/// and LINE 2 is the 14th. Prices 1234.5 + n, days from 2024-01-31.
std::shared_ptr<db::TSQLiteConnection> Lines() {
  // The database exists only as long as this connection does, so the caller has to hold the
  // returned pointer while it uses the data.
  auto conn = db::TSQLiteConnection::Open(":memory:");
  conn->ExecuteScript(R"sql(
    CREATE TABLE lines (ID INTEGER, LINE INTEGER, name VARCHAR(20), price FLOAT, day DATE, pic BLOB, ok BOOLEAN);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15)
    INSERT INTO lines SELECT (i + 1) / 2, 2 - i % 2, 'Item ' || i, 1233.5 + i, date('2024-01-30', '+' || i || ' day'),
                             x'00', i % 2 FROM n;
    CREATE TABLE cats (cid INTEGER PRIMARY KEY, parent INTEGER, lvl INTEGER, leaf BOOLEAN, name VARCHAR(20));
    INSERT INTO cats VALUES (1, NULL, 0, 0, 'Tools'), (2, 1, 1, 1, 'Saws'), (3, 1, 1, 1, 'Drills'),
                            (4, NULL, 0, 1, 'Paint');
  )sql");
  return conn;
}

// Runs the call and gives back the message of the rtl::Exception it raises, or an empty text when
// it returns normally. Comparing with an expected message therefore also fails if nothing was
// raised. An exception of another type passes through to the test.
std::string ErrorOf(const std::function<void()>& AFn) {
  try {
    AFn();
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
  return "";
}

// Sets up an open query on the order lines and a provider bound to it; the tests add columns to
// the inherited grid and then send requests through Get or SubGet. Both helpers call
// DispatchAction directly, so an exception of the provider reaches the test, where ErrorOf can
// catch it.
class GridDataSetProviderTest : public zqtest::TGridFormFixture {
 public:
  // The base class has to run first, because Form and Grid used below and in the tests come from
  // it.
  void SetUp() override {
    TGridFormFixture::SetUp();
    Conn = Lines();
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetName("Lines");
    Data->SetConnection(Conn);
    // The order makes record number n the line called "Item n". The tests count on this when they
    // expect "Item 11" at the start of page 2 of 10.
    Data->SetSQL("SELECT * FROM lines ORDER BY ID, LINE");
    Data->Open();
    Provider = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
    Provider->SetDataSet(Data);
  }
  // Appends one column for each name. The cells of a reply follow this order, not that of the
  // table, and GetItem(0) in the tests is the first name given here.
  void Columns(const std::vector<std::string>& ANames) {
    for (const std::string& name : ANames) Grid->GetJQGridColumns()->Add()->SetName(name);
  }
  /// A rows request of the grid; answers the reply text.
  std::string Get(int APage, int ARows, std::vector<std::string> AMore = {}) {
    auto params = std::make_unique<rtl::TStringList>();
    params->Add("page=" + std::to_string(APage));
    params->Add("rows=" + std::to_string(ARows));
    // Further request values come as "name=value" lines, such as "n_level=0" for a tree node.
    for (const std::string& line : AMore) params->Add(line);
    iw::THttpRequest request;
    iw::THttpReply reply;
    // The list stays owned by this method, as the provider gets a plain pointer. If the provider
    // raises, the content type check below is skipped and the exception goes on to the caller.
    Provider->DispatchAction(Grid, gtXML, gaGet, params.get(), &request, &reply);
    EXPECT_EQ(reply.GetContentType(), "application/xml; charset=utf-8");
    return reply.GetText();
  }
  /// A sub-grid request of the grid for a parent row; answers the reply text.
  std::string SubGet(const std::string& AParentId, TIWZQJQGridTransport ATransport = gtXML) {
    rtl::TStringList params;
    // The id goes into the line unencoded. "7 OR 1=1" thus brings a second equals sign, and the
    // sub-grid test expects the handler to get the whole text after the first one.
    params.Add("id=" + AParentId);
    iw::THttpRequest request;
    iw::THttpReply reply;
    Provider->DispatchAction(Grid, ATransport, gaSubGet, &params, &request, &reply);
    return reply.GetText();
  }
  /// The lines of one ID as the sub-grid rows (LINE, price, a column of no
  /// field, name); OnLoadSubGridData opens them for the parent id given.
  void LinesAsSubGrid(std::vector<std::string>* AAsked = nullptr) {
    // The data set stays closed after this helper, since the new query needs a value for its
    // parameter first. The handler below is what opens it, once a sub-grid request comes in.
    Data->Close();
    Data->SetSQL("SELECT * FROM lines WHERE ID = :id ORDER BY LINE");
    // The model's order differs from the table's, where name comes before price, so a reply in
    // table order would fail the test.
    for (const char* name : {"LINE", "price", "nofield", "name"})
      Grid->GetJQGridOptions()->GetSubGridModel()->Add()->SetName(name);
    // The handler keeps the pointer AAsked, so the caller's vector has to live as long as requests
    // are sent.
    Provider->SetOnLoadSubGridData([this, AAsked](rtl::TObject* Sender, const std::string& AParentId) {
      EXPECT_EQ(Sender, Provider);
      if (AAsked) AAsked->push_back(AParentId);
      // The rows of an earlier parent may still be open; closing first lets the query run again
      // with the new id.
      Data->Close();
      // The id comes from the browser: a parameter of the query, never SQL.
      Data->SetParam("id", rtl::Variant(AParentId));
      Data->Open();
    });
  }
  // Cuts the reply from its page element on, so that a test can compare the paging without the
  // rows. A reply without that element comes back whole, which shows it in the failure text.
  static std::string Paging(const std::string& AReply) {
    const auto at = AReply.find("<page>");
    return at == std::string::npos ? AReply : AReply.substr(at);
  }
  // Holds the in-memory database for the length of a test; Lines() keeps no reference of its own.
  std::shared_ptr<db::TSQLiteConnection> Conn;
  // A plain pointer, which a test that frees the data set has to clear itself.
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridDataSetProvider* Provider = nullptr;
};

TEST_F(GridDataSetProviderTest, BindingThroughADataSetOrADataSource) {
  // The class is found by the short name "DataSet", not by its class name.
  EXPECT_EQ(GridProviderClassByName("DataSet"), TIWZQJQGridDataSetProvider::StaticClass());
  // SetUp only gave the provider a data set; the data source between the two was made by the
  // provider, which is why it is its owner.
  ASSERT_NE(Provider->GetDataSource(), nullptr);
  EXPECT_EQ(Provider->GetDataSource()->GetOwner(), Provider);
  EXPECT_EQ(Provider->GetDataSet(), Data);
  // A data source of the form replaces (and frees) the provider's own one.
  auto* source = rtl::Create<db::TDataSource>(Form);
  source->SetDataSet(Data);
  Provider->SetDataSource(source);
  EXPECT_EQ(Provider->GetDataSource(), source);
  // The data set is now reached through the form's data source, so it is the same one although the
  // link has changed.
  EXPECT_EQ(Provider->GetDataSet(), Data);
  // Freeing that data source leaves the provider without one.
  source->Free();
  EXPECT_EQ(Provider->GetDataSource(), nullptr);
  EXPECT_EQ(ErrorOf([&] { Provider->CheckDataSet(); }), "DataSource / DataSet not assigned!");
  // A request meets the same check as the direct call above, and raises instead of answering with
  // empty rows.
  EXPECT_THAT(ErrorOf([&] { Get(1, 10); }), "DataSource / DataSet not assigned!");
  // Freeing the data set of its own data source does the same.
  Provider->SetDataSet(Data);
  Data->Free();
  // The object is gone, so the fixture's pointer must not be used any more. The provider drops its
  // link by itself, and its own data source with it, as the next two checks show.
  Data = nullptr;
  EXPECT_EQ(Provider->GetDataSet(), nullptr);
  EXPECT_EQ(Provider->GetDataSource(), nullptr);
}

// Checks that the key fields are one setting seen in two ways, as a text with commas and as a
// list, and that tree options are taken over by value.
TEST_F(GridDataSetProviderTest, KeyFieldsListAndProperties) {
  EXPECT_EQ(Provider->GetKeyFields(), "");
  EXPECT_FALSE(Provider->HasKeyFieldsList());
  // Two names give a list of two. Setting the empty text further down takes the list away again,
  // so HasKeyFieldsList tells whether key fields are set.
  Provider->SetKeyFields("ID,LINE");
  EXPECT_EQ(Provider->GetKeyFieldsList()->GetCount(), 2);
  EXPECT_EQ(Provider->GetKeyFields(), "ID,LINE");
  Provider->SetKeyFields("");
  EXPECT_FALSE(Provider->HasKeyFieldsList());
  // The delimiter, the goto method and the posting are read here without having been set, so these
  // three checks pin the defaults.
  EXPECT_EQ(Provider->GetIDDelimiter(), "<!>");
  EXPECT_EQ(Provider->GetGotoMethod(), dsgtRowNo);
  EXPECT_TRUE(Provider->GetAutoPost());
  // The source object has no owner and lives on the stack. The provider must copy its values and
  // keep its own options object; the owner check at the end would fail if it adopted this one.
  TIWZQJQGridDataSetProviderTreeOptions other(nullptr);
  other.SetLevelFieldName("lvl");
  other.SetParentFieldName("parent");
  Provider->SetTreeOptions(&other);
  EXPECT_EQ(Provider->GetTreeOptions()->GetLevelFieldName(), "lvl");
  EXPECT_EQ(Provider->GetTreeOptions()->GetParentFieldName(), "parent");
  EXPECT_EQ(Provider->GetTreeOptions()->GetOwner(), Provider);
}

TEST_F(GridDataSetProviderTest, RowIdsAndLocating) {
  // LINE has no column in the grid. It can still be a key field below, since key fields are read
  // from the data set.
  Columns({"name", "ID"});
  // Key fields joined by the delimiter; locating the id finds the line.
  Provider->SetKeyFields("ID,LINE");
  Data->SetRecNo(14);
  EXPECT_EQ(Provider->GetCurrentRowID(Grid), "7<!>2");
  Data->First();
  Provider->LocateRowId(Grid, "7<!>2");
  EXPECT_EQ(Data->GetRecNo(), 14);
  // The list holds the key names in order, with the matching TField as the object of each entry.
  // The casts below rely on that.
  auto keys = Provider->GetLocateKeyFields(Grid, Data);
  ASSERT_EQ(keys->GetCount(), 2);
  // With more than one key the values form an array starting at 0, in the order of the key fields:
  // "7" for ID and "2" for LINE.
  rtl::Variant values = TIWZQJQGridDataSetProvider::KeyValuesToVariant(keys.get(), {"7", "2"});
  ASSERT_TRUE(values.IsArray());
  EXPECT_EQ(values.ArrayLowBound(), 0);
  EXPECT_EQ(values.ArrayHighBound(), 1);
  // Each value has the type that StrToVariant gives for its field. An entry without a field object
  // counts as ftUnknown here, which avoids reading a type through a null pointer.
  EXPECT_EQ(values[0].VarType(), TIWZQJQGridDataSetProvider::StrToVariant("7", keys->GetObject(0) ?
                                     static_cast<db::TField*>(keys->GetObject(0))->GetDataType() : db::ftUnknown).VarType());
  EXPECT_EQ(values[0].AsInteger(), 7);
  EXPECT_EQ(values[1].AsInteger(), 2);
  // A missing value is the field type's empty value.
  EXPECT_EQ(TIWZQJQGridDataSetProvider::KeyValuesToVariant(keys.get(), {"7"})[1].AsInteger(), 0);
  // LINE is 1 or 2 in the data, so the id is well formed but matches no record. The message quotes
  // the id as it was sent.
  EXPECT_EQ(ErrorOf([&] { Provider->LocateRowId(Grid, "7<!>9"); }), "Unable to Locate Record for ID \"7<!>9\"!");
  // A key column wins over the key fields, for ids and for locating.
  Grid->GetJQGridColumns()->GetItem(0)->SetKey(true);
  Data->SetRecNo(5);
  EXPECT_EQ(Provider->GetCurrentRowID(Grid), "Item 5");
  Provider->LocateRowId(Grid, "Item 9");
  EXPECT_EQ(Data->GetRecNo(), 9);
  // The key fields still hold two names at this point, yet the list has the single key column.
  EXPECT_EQ(Provider->GetLocateKeyFields(Grid, Data)->GetCount(), 1);
  // Without both the id is the record number, which must be one.
  Grid->GetJQGridColumns()->GetItem(0)->SetKey(false);
  // Both the key column and the key fields have to be unset before the record number serves as id.
  Provider->SetKeyFields("");
  Data->SetRecNo(3);
  EXPECT_EQ(Provider->GetCurrentRowID(Grid), "3");
  Provider->LocateRowId(Grid, "12");
  EXPECT_EQ(Data->GetRecNo(), 12);
  // Record numbers start at 1, so a text that is no number, zero, a negative number and an empty
  // text all end in the same message.
  for (const char* bad : {"abc", "0", "-1", ""})
    EXPECT_EQ(ErrorOf([&] { Provider->LocateRowId(Grid, bad); }), "DataSet RecPos not specified!") << bad;
  // A closed data set has no current row and cannot be located in.
  Data->Close();
  EXPECT_EQ(Provider->GetCurrentRowID(Grid), "");
  // Reading the row id of a closed data set gives an empty text, while locating raises. The name
  // in the message is the one set in SetUp.
  EXPECT_EQ(ErrorOf([&] { Provider->LocateRowId(Grid, "1"); }), "DataSet \"Lines\" not Active!");
}

TEST_F(GridDataSetProviderTest, StrToVariantByFieldType) {
  // German settings use a decimal comma and dates such as 31.01.2024. The conversion has to ignore
  // them, because the texts come from requests and not from a user's input field.
  rtltest::GermanLocale german;
  using P = TIWZQJQGridDataSetProvider;
  struct Case {
    db::TFieldType Type;
    const char* Text;
    rtl::TVarType VarType;
    const char* AsText;
  };
  // A text that does not fit its type becomes the type's empty value instead of an error: "x" as
  // an integer gives 0, and "300" as a byte gives 0 rather than the wrapped 44. 9000000000 needs
  // 64 bits, and 4000000000 fits an unsigned 32-bit value but not a signed one. For booleans
  // "TRUE" and "1" count as true and "yes" does not.
  const Case cases[] = {
      {db::ftString, "abc", rtl::varString, "abc"},       {db::ftWideString, "äb", rtl::varUString, "äb"},
      {db::ftSmallint, "12", rtl::varSmallint, "12"},     {db::ftInteger, "x", rtl::varInteger, "0"},
      {db::ftWord, "7", rtl::varWord, "7"},               {db::ftByte, "300", rtl::varByte, "0"},
      {db::ftLargeint, "9000000000", rtl::varInt64, "9000000000"},
      {db::ftAutoInc, "5", rtl::varInt64, "5"},           {db::ftLongWord, "4000000000", rtl::varLongWord, "4000000000"},
      {db::ftBoolean, "TRUE", rtl::varBoolean, "True"},   {db::ftBoolean, "1", rtl::varBoolean, "True"},
      {db::ftBoolean, "yes", rtl::varBoolean, "False"},   {db::ftVariant, "v", rtl::varUString, "v"},
  };
  for (const Case& c : cases) {
    rtl::Variant v = P::StrToVariant(c.Text, c.Type);
    // The type is compared as well as the text, since a string "12" and a smallint 12 would read
    // the same.
    EXPECT_EQ(v.VarType(), c.VarType) << c.Text;
    EXPECT_EQ(rtl::VarToStr(v), c.AsText) << c.Text;
  }
  EXPECT_DOUBLE_EQ(P::StrToVariant("1234.5", db::ftFloat).AsDouble(), 1234.5);
  // The comma is not taken as a decimal sign even under German settings, so the whole text is
  // invalid and gives 0, not 1 or 1.5.
  EXPECT_DOUBLE_EQ(P::StrToVariant("1,5", db::ftFloat).AsDouble(), 0);
  EXPECT_EQ(P::StrToVariant("1.5", db::ftSingle).VarType(), rtl::varSingle);
  EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", P::StrToVariant("2024-01-31", db::ftDate).AsDateTime()), "2024-01-31");
  // A date in the German form is invalid as well and gives the zero date; the form year-month-day
  // above is the accepted one.
  EXPECT_EQ(P::StrToVariant("31.01.2024", db::ftDate).AsDateTime(), 0);
  // With the third argument set, the text passed in is ignored: the result is null for ftVariant
  // and reads as an empty text for ftString.
  EXPECT_TRUE(P::StrToVariant("v", db::ftVariant, true).IsNull());
  EXPECT_EQ(rtl::VarToStr(P::StrToVariant("abc", db::ftString, true)), "");
  // A blob has no value to build from a text, so this type raises where a bad number would quietly
  // give 0.
  EXPECT_EQ(ErrorOf([] { P::StrToVariant("1", db::ftBlob); }), "Invalid FieldType: \"ftBlob\" in StrToVariant!");
}

TEST_F(GridDataSetProviderTest, ABlobKeyCannotBeLocated) {
  // The id has to be turned into a value of the key field's type before a search can start, so the
  // error comes from the conversion and not from a failed search.
  Provider->SetKeyFields("pic");
  EXPECT_EQ(ErrorOf([&] { Provider->LocateRowId(Grid, "x"); }), "Invalid FieldType: \"ftBlob\" in StrToVariant!");
}

TEST_F(GridDataSetProviderTest, PagesAndTheirPaging) {
  Columns({"ID", "LINE", "name"});
  Provider->SetKeyFields("ID,LINE");
  // The position is moved off the first record so that the check after the request can tell a
  // restored record from a rewound one.
  Data->SetRecNo(4);
  // Page 2 of 10 on 15 records: records 11..15.
  const std::string page2 = Get(2, 10);
  EXPECT_EQ(Paging(page2), "<page>2</page><total>2</total><records>15</records></rows>");
  EXPECT_THAT(page2, HasSubstr(R"(<row id="6&lt;!>1"><cell>6</cell><cell>1</cell><cell>Item 11</cell></row>)"));
  EXPECT_THAT(page2, HasSubstr(R"(<row id="8&lt;!>1"><cell>8</cell><cell>1</cell><cell>Item 15</cell></row>)"));
  // The id of the page's first row is kept in plain form, without the escaping seen in the reply.
  EXPECT_EQ(Provider->GetTopRowId(), "6<!>1");
  // A request also writes its paging into the grid's options: the page sent, the last page (15
  // records in tens make 2) and the record count.
  EXPECT_EQ(Grid->GetJQGridOptions()->GetPage(), 2);
  EXPECT_EQ(Grid->GetJQGridOptions()->GetLastPage(), 2);
  EXPECT_EQ(Grid->GetJQGridOptions()->GetRecords(), 15);
  // The data set is back on its record.
  EXPECT_EQ(Data->GetRecNo(), 4);
  // Page 3 is beyond the end: no rows, the request's page.
  EXPECT_EQ(Get(3, 10), "<rows><page>3</page><total>2</total><records>15</records></rows>");
  // A closed data set: the request's page, nothing else.
  Data->Close();
  EXPECT_EQ(Get(2, 10), "<rows><page>2</page><total>0</total><records>0</records></rows>");
  // The id kept from an earlier request is cleared, so it cannot point to a row that the last
  // reply did not hold.
  EXPECT_EQ(Provider->GetTopRowId(), "");
  Data->Open();
  // A row count of 0 counts as not sent and raises, even though the data set is open again.
  EXPECT_EQ(ErrorOf([&] { Get(1, 0); }), "Rows not sent by jqGrid plugin!");
  // JSON is not served; OnGet answers alone.
  {
    auto params = std::make_unique<rtl::TStringList>();
    params->Add("rows=10");
    iw::THttpReply reply;
    EXPECT_EQ(ErrorOf([&] { Provider->DispatchAction(Grid, gtJSON, gaGet, params.get(), nullptr, &reply); }),
              "Unsupported Transport!");
    bool called = false;
    // With a handler set, the JSON request that just raised goes through, so the handler is called
    // before the transport is checked. This one writes nothing, and the reply stays empty because
    // the provider adds no rows of its own.
    Provider->SetOnGet([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                           iw::THttpReply*) { called = true; });
    Provider->DispatchAction(Grid, gtJSON, gaGet, params.get(), nullptr, &reply);
    EXPECT_TRUE(called);
    EXPECT_EQ(reply.GetText(), "");
  }
}

// Checks the paging when the count is missing. The total then has to come from whether a record
// follows the page: with 7 rows, page 1 ends at record 7 and more follow, so one more page and one
// more record are claimed, 2 * 7 + 1 = 15.
TEST_F(GridDataSetProviderTest, RecordCountsThatAreNotKnown) {
  Columns({"name"});
  struct Case {
    int Page;
    int Count;
    const char* Paging;
  };
  // Page 2 ends at record 14 and record 15 follows, hence 3 pages and 3 * 7 + 1 = 22 records. Page
  // 3 holds the last record, so nothing follows. With a count of 40 the total is plain division
  // rounded up: 40 / 7 gives 6 pages.
  const Case cases[] = {
      // A middle page offers a next one.
      {1, -1, "<page>1</page><total>2</total><records>15</records></rows>"},
      {2, -1, "<page>2</page><total>3</total><records>22</records></rows>"},
      // At the end: one page, the negative count.
      {3, -1, "<page>1</page><total>1</total><records>-1</records></rows>"},
      // A count of the developer's.
      {1, 40, "<page>1</page><total>6</total><records>40</records></rows>"},
  };
  for (const Case& c : cases) {
    // Starts at 0 so that the -1 checked below proves the handler ran and was handed "unknown" as
    // its starting value.
    int entered = 0;
    Provider->SetOnGetRecordCount([&](rtl::TObject*, db::TDataSet*, int& ACount) {
      entered = ACount;
      ACount = c.Count;
    });
    EXPECT_EQ(Paging(Get(c.Page, 7)), c.Paging) << c.Page;
    EXPECT_EQ(entered, -1);
  }
  // A failing count is an unknown one.
  Provider->SetOnGetRecordCount([](rtl::TObject*, db::TDataSet*, int&) { throw rtl::Exception("no count"); });
  EXPECT_EQ(Provider->GetDataSetRecordCount(Data), -1);
  // Without the handler the data set's own count is used, which the two modes below make
  // unavailable.
  Provider->SetOnGetRecordCount({});
  Data->SetRecordCountMode(db::rcmUnknown);
  // Page 1 of 10 has records after it, so the paging claims 2 * 10 + 1 = 21 records.
  EXPECT_EQ(Paging(Get(1, 10)), "<page>1</page><total>2</total><records>21</records></rows>");
  Data->SetRecordCountMode(db::rcmRaise);
  // Page 2 holds records 11 to 15 and reaches the end, so the reply falls back to one page and the
  // count of -1, as in the third case above.
  EXPECT_EQ(Paging(Get(2, 10)), "<page>1</page><total>1</total><records>-1</records></rows>");
}

TEST_F(GridDataSetProviderTest, CellValuesWhateverTheLocale) {
  // Numbers and dates in the reply are read by a script, so they need the dot and the
  // year-month-day form whatever the server's settings are.
  rtltest::GermanLocale german;
  Columns({"price", "day", "ok", "pic", "name", "nofield"});
  // The reply still needs a cell for this column, because the cells are matched to the columns by
  // position.
  Grid->GetJQGridColumns()->Add();  // a column without a name
  // The field's own text handler is honoured, and the brackets it adds are escaped afterwards. The
  // blob, the unknown field and the nameless column each give an empty cell.
  Data->FieldByName("name")->SetOnGetText([](db::TField*, std::string& text, bool) { text = "<" + text + ">"; });
  EXPECT_THAT(Get(1, 1),
              HasSubstr(R"(<row id="1"><cell>1234.5</cell><cell>2024-01-31</cell><cell>true</cell><cell/>)"
                        R"(<cell>&lt;Item 1&gt;</cell><cell/><cell/></row>)"));
  // A cell whose value fails shows a generic text: what failed (a path, SQL)
  // goes to the log; a message the developer wrote for the visitor shows.
  Data->FieldByName("name")->SetOnGetText([](db::TField*, std::string&, bool) {
    throw rtl::EFOpenError("Cannot open file \"/srv/zq/names.db\"");
  });
  // The error stays inside its cell; the request is answered and the other cells keep their
  // values.
  EXPECT_THAT(Get(1, 1), HasSubstr("<cell>The request could not be completed.</cell>"));
  EXPECT_THAT(Get(1, 1), Not(HasSubstr("/srv/zq")));
  Data->FieldByName("name")->SetOnGetText([](db::TField*, std::string&, bool) {
    // This exception type marks a text meant for the visitor, so its message is shown where that
    // of EFOpenError was replaced.
    throw iw::EIWUserMessage("No name yet");
  });
  EXPECT_THAT(Get(1, 1), HasSubstr("<cell>No name yet</cell>"));
  // OnGetValue answers first.
  Provider->SetOnGetValue([](rtl::TObject*, const std::string& AName, bool& AHandled, rtl::Variant& AValue) {
    if (AName == "price") {
      // The value counts once this flag is set. For the other columns it stays false, and the
      // field's value is used, as the date in the next cell shows.
      AHandled = true;
      AValue = "free";
    }
  });
  EXPECT_THAT(Get(1, 1), HasSubstr(R"(<row id="1"><cell>free</cell><cell>2024-01-31</cell>)"));
}

TEST_F(GridDataSetProviderTest, TheRowsTextAndTheKeptDocumentOfAwkwardTexts) {
  // Texts the XML text escapes, ids the browser's row markup needs encoded,
  // a control character, a text of blanks, an empty and a null one.
  Data->Close();
  // Each row carries a case in the id, the text and the number: an ampersand with -0.5, a quote
  // with 0, angle brackets with NULL, an umlaut with 1e20, and line breaks with 0.0001.
  Conn->ExecuteScript(R"sql(
    CREATE TABLE odd (k VARCHAR(20), t VARCHAR(40), n FLOAT);
    INSERT INTO odd VALUES ('A&B', 'Tom & <Jerry> "x" ''y''', -0.5), ('q"1', 'a' || char(1) || 'b' || char(9) || 'c', 0),
                           ('p<3>', '  ', NULL), ('Müller', '', 1e20), ('plain', 'line' || char(10) || 'two' || char(13), 0.0001);
  )sql");
  Data->SetSQL("SELECT * FROM odd");
  Data->Open();
  Columns({"t", "k", "n"});
  // The key is the second column, so its text appears twice in a row: as the id and as a cell.
  Grid->GetJQGridColumns()->GetItem(1)->SetKey(true);
  Grid->SetJQGridProvider(Provider);
  // An ampersand or a quote in a key is encoded twice, once for the row markup and once for the
  // XML: "A&B" becomes "A&amp;B" and then "A&amp;amp;B". Other texts get the XML step alone.
  // Blanks are kept, while an empty text and a null both give an empty cell.
  EXPECT_EQ(Get(1, 10),
            "<rows>"
            R"(<row id="A&amp;amp;B"><cell>Tom &amp; &lt;Jerry&gt; "x" 'y'</cell><cell>A&amp;amp;B</cell><cell>-0.5</cell></row>)"
            R"(<row id="q&amp;quot;1"><cell>a&#01;b)" "\t" R"(c</cell><cell>q&amp;quot;1</cell><cell>0</cell></row>)"
            R"(<row id="p&lt;3>"><cell>  </cell><cell>p&lt;3&gt;</cell><cell/></row>)"
            R"(<row id="Müller"><cell/><cell>Müller</cell><cell>1E20</cell></row>)"
            R"(<row id="plain"><cell>line)" "\n" "two\r" R"(</cell><cell>plain</cell><cell>0.0001</cell></row>)"
            "<page>1</page><total>1</total><records>5</records></rows>");
  // The grid's entry keeps the rows as they are: its document is made of
  // them when it is read, with the ids themselves.
  EXPECT_EQ(Provider->GetRowId(Grid, false, 1), "q\"1");
  EXPECT_EQ(Provider->GetCellValues(Grid, false, 0, 0).AsString(), R"(Tom & <Jerry> "x" 'y')");
  // Row 2, counted from 0, is the one with the NULL number. Its empty cell reads back as null and
  // not as an empty text.
  EXPECT_TRUE(Provider->GetCellValues(Grid, false, 2, 2).IsNull());
  // The lookup takes the plain id, not the encoded form that was sent to the browser.
  EXPECT_EQ(Provider->GetRowIndexForRowId(Grid, false, "A&B"), 0);
  // The ids and key cells are now escaped once, as the markup step belongs to the reply text
  // alone. Someone changing one of the two forms must keep the other as it is.
  EXPECT_EQ(Provider->GetXMLDoc(Grid, false)->GetXML(),
            "<rows>"
            R"(<row id="A&amp;B"><cell>Tom &amp; &lt;Jerry&gt; "x" 'y'</cell><cell>A&amp;B</cell><cell>-0.5</cell></row>)"
            R"(<row id="q&quot;1"><cell>a&#01;b)" "\t" R"(c</cell><cell>q"1</cell><cell>0</cell></row>)"
            R"(<row id="p&lt;3>"><cell>  </cell><cell>p&lt;3&gt;</cell><cell/></row>)"
            R"(<row id="Müller"><cell/><cell>Müller</cell><cell>1E20</cell></row>)"
            R"(<row id="plain"><cell>line)" "\n" "two\r" R"(</cell><cell>plain</cell><cell>0.0001</cell></row>)"
            "<page>1</page><total>1</total><records>5</records></rows>");
  // The next reply replaces them.
  EXPECT_EQ(Paging(Get(2, 2)), "<page>2</page><total>3</total><records>5</records></rows>");
  // Page 2 of 2 holds records 3 and 4, so two rows remain and index 0 is "p<3>". Row indexes count
  // within the page last sent, not within the data set.
  EXPECT_EQ(Provider->GetRowCount(Grid, false), 2);
  EXPECT_EQ(Provider->GetRowId(Grid, false, 0), "p<3>");
}

/// A provider that gives its own value of one column.
class TShoutingProvider : public TIWZQJQGridDataSetProvider {
 public:
  using TIWZQJQGridDataSetProvider::TIWZQJQGridDataSetProvider;
  // The field names in the order in which the base class asked for them, one entry per call.
  std::vector<std::string> Asked;
  // Notes the request and changes the inherited value of one field. Calling the base method keeps
  // the normal reading of the data set for the others.
  rtl::Variant DoGetColValue(db::TDataSet* ADataSet, const std::string& AFieldName) override {
    Asked.push_back(AFieldName);
    const rtl::Variant value = TIWZQJQGridDataSetProvider::DoGetColValue(ADataSet, AFieldName);
    return AFieldName == "name" ? rtl::Variant(rtl::UpperCase(rtl::VarToStr(value))) : value;
  }
};

TEST_F(GridDataSetProviderTest, AnOverriddenColumnValueGivesEveryCellAndTheId) {
  // A second provider is bound to the same query; the fixture's own one stays bound but gets no
  // request.
  auto* shouting = rtl::Create<TShoutingProvider>(Form);
  shouting->SetDataSet(Data);
  Columns({"LINE", "name"});
  Grid->GetJQGridColumns()->GetItem(1)->SetKey(true);
  rtl::TStringList params;
  params.Add("page=2");
  params.Add("rows=2");
  iw::THttpRequest request;
  iw::THttpReply reply;
  shouting->DispatchAction(Grid, gtXML, gaGet, &params, &request, &reply);
  EXPECT_EQ(reply.GetText(),
            R"(<rows><row id="ITEM 3"><cell>1</cell><cell>ITEM 3</cell></row>)"
            R"(<row id="ITEM 4"><cell>2</cell><cell>ITEM 4</cell></row>)"
            "<page>2</page><total>8</total><records>15</records></rows>");
  // Each of the two rows asks three times: for its two columns and once more for the key that
  // makes the id. A shortcut around the overridden method, for the cells or the id, would leave
  // entries out here.
  EXPECT_EQ(shouting->Asked, (std::vector<std::string>{"LINE", "name", "name", "LINE", "name", "name"}));
}

TEST_F(GridDataSetProviderTest, GotoMethodsAndOnGotoRec) {
  Columns({"name"});
  for (TIWZQJQDataSetGotoMethod method : {dsgtRowNo, dsgtMoveBy}) {
    Provider->SetGotoMethod(method);
    // Starting at 1 and at 9 makes a relative move go forwards, backwards and nowhere: from 9,
    // page 3 of 4 begins at the current record and page 1 lies before it.
    for (int start : {1, 9}) {
      Data->SetRecNo(start);
      EXPECT_THAT(Get(3, 4), HasSubstr(R"(<row id="9"><cell>Item 9</cell></row><row id="10">)")) << method;
      EXPECT_THAT(Get(1, 4), HasSubstr(R"(<rows><row id="1">)")) << method;
      // Page 5 would begin at record 4 * 4 + 1 = 17, past the 15 records. Moving must report this
      // instead of stopping at the last record and sending it as a row.
      EXPECT_EQ(Get(5, 4), "<rows><page>5</page><total>4</total><records>15</records></rows>") << method;
      EXPECT_EQ(Data->GetRecNo(), start);
    }
  }
  std::vector<int> asked;
  // The handler replaces the provider's own move. It is given the record to reach, (page - 1) *
  // rows + 1, and the rows start wherever it leaves the data set: here on record 2, although 6 was
  // asked for.
  Provider->SetOnGotoRec([&](rtl::TObject*, db::TDataSet* ADataSet, int ARecPos, bool& AFound) {
    asked.push_back(ARecPos);
    EXPECT_FALSE(AFound);
    ADataSet->SetRecNo(2);
    // Answering false for record 11 gives a page without rows, even though the data set was moved.
    AFound = ARecPos < 10;
  });
  EXPECT_THAT(Get(2, 5), HasSubstr(R"(<rows><row id="2">)"));
  EXPECT_EQ(Paging(Get(3, 5)), "<page>3</page><total>3</total><records>15</records></rows>");
  EXPECT_THAT(Get(3, 5), Not(HasSubstr("<row ")));
  // One call per request: 6 for page 2 of 5, then 11 twice, as page 3 is requested twice above.
  EXPECT_EQ(asked, (std::vector<int>{6, 11, 11}));
}

TEST_F(GridDataSetProviderTest, TheRecordComesBackAfterAFailure) {
  Columns({"name"});
  Data->SetRecNo(6);
  Provider->SetOnGetValue([](rtl::TObject*, const std::string&, bool&, rtl::Variant&) {});
  // The summary handler fails in the middle of a request. Unlike a failing cell, this error ends
  // the request and reaches the caller, so the record has to be restored on the way out.
  Provider->SetOnGetColSummary([](rtl::TObject*, const std::string&, TIWZQJQGridColSummaryType, rtl::Variant&) {
    throw rtl::Exception("summary failed");
  });
  Grid->GetJQGridOptions()->SetFooterRow(true);
  Grid->GetJQGridOptions()->SetUserDataOnFooter(true);
  Grid->GetJQGridColumns()->GetItem(0)->SetSummaryType(gcstSum);
  EXPECT_EQ(ErrorOf([&] { Get(2, 5); }), "summary failed");
  EXPECT_EQ(Data->GetRecNo(), 6);
}

TEST_F(GridDataSetProviderTest, FooterSummaries) {
  Columns({"name", "price"});
  // Only this column has a summary type, so the handler's value appears as one userdata element,
  // written before the rows and named after the column.
  Grid->GetJQGridColumns()->GetItem(1)->SetSummaryType(gcstSum);
  Grid->GetJQGridOptions()->SetFooterRow(true);
  Grid->GetJQGridOptions()->SetUserDataOnFooter(true);
  Provider->SetOnGetColSummary(
      [](rtl::TObject*, const std::string& AName, TIWZQJQGridColSummaryType, rtl::Variant& AValue) {
        AValue = AName + " total";
      });
  EXPECT_THAT(Get(1, 2), HasSubstr(R"(<rows><userdata name="price">price total</userdata><row id="1">)"));
}

// Walks through the sources of a node's tree data in turn: the request alone, then fields of the
// data set, then the event that can override both, and last the loading of one node's children.
TEST_F(GridDataSetProviderTest, AdjacencyTree) {
  Data->Close();
  Data->SetSQL("SELECT * FROM cats ORDER BY cid");
  Data->Open();
  Columns({"cid", "name"});
  Grid->GetJQGridColumns()->GetItem(0)->SetKey(true);
  // In this mode each row gets four more cells after its columns: level, parent, leaf and
  // expanded.
  Grid->GetJQGridOptions()->SetTreeGrid(true);
  Grid->GetJQGridOptions()->SetTreeGridModel(gtgmAdjacency);
  // Without field names: the request's level + 1, no parent, no leaf.
  EXPECT_THAT(Get(1, 10, {"n_level=0"}),
              HasSubstr(R"(<row id="2"><cell>2</cell><cell>Saws</cell><cell>1</cell><cell/><cell>false</cell>)"
                        R"(<cell>false</cell></row>)"));
  TIWZQJQGridDataSetProviderTreeOptions* tree = Provider->GetTreeOptions();
  tree->SetLevelFieldName("lvl");
  tree->SetParentFieldName("parent");
  tree->SetIsLeafFieldName("leaf");
  // No level is sent this time. The levels 0 and 1 come from the field lvl, and the NULL parent of
  // a root gives an empty cell.
  const std::string roots = Get(1, 10);
  EXPECT_THAT(roots, HasSubstr(R"(<row id="1"><cell>1</cell><cell>Tools</cell><cell>0</cell><cell/><cell>false</cell>)"));
  EXPECT_THAT(roots, HasSubstr(R"(<row id="3"><cell>3</cell><cell>Drills</cell><cell>1</cell><cell>1</cell>)"
                               R"(<cell>true</cell><cell>false</cell></row>)"));
  // OnTreeGetInfo changes the three.
  Provider->SetOnTreeGetInfo(
      [&](rtl::TObject* Sender, const rtl::Variant& ARowId, int& ALevel, rtl::Variant& AParent, bool& ALeaf) {
        // This event reports the grid as its sender, while the load and search handlers in other
        // tests get the provider.
        EXPECT_EQ(Sender, Grid);
        // The three values arrive filled from the fields, so returning early leaves them unchanged
        // for the other rows.
        if (rtl::VarToStr(ARowId) != "4") return;
        ALevel = 5;
        AParent = "9";
        ALeaf = false;
      });
  EXPECT_THAT(Get(1, 10), HasSubstr(R"(<row id="4"><cell>4</cell><cell>Paint</cell><cell>5</cell><cell>9</cell>)"
                                    R"(<cell>false</cell>)"));
  // Lazy loading: the developer filters to the node's children, the filter
  // comes back afterwards.
  Data->SetFilter("cid < 4");
  // The test's own filter leaves Tools, Saws and Drills. It is in force before the lazy load so
  // that its return can be checked.
  Data->SetFiltered(true);
  std::string asked;
  Provider->SetOnTreeLazyLoad([&](rtl::TObject*, const std::string& ANode) {
    asked = ANode;
    // Replaces the filter for the time of the request. For node 1 it leaves records 2 and 3, which
    // is the count of 2 in the reply.
    Data->SetFilter("parent = " + ANode);
  });
  const std::string children = Get(1, 10, {"nodeid=1", "n_level=0"});
  EXPECT_EQ(asked, "1");
  EXPECT_THAT(children, HasSubstr(R"(<row id="2">)"));
  EXPECT_THAT(children, Not(HasSubstr(R"(<row id="1">)")));
  EXPECT_THAT(children, HasSubstr("<records>2</records>"));
  EXPECT_EQ(Data->GetFilter(), "cid < 4");
  EXPECT_TRUE(Data->GetFiltered());
  // Three records show that the old filter is applied again, not merely that its text was put
  // back.
  EXPECT_EQ(Data->GetRecordCount(), 3);
}

TEST_F(GridDataSetProviderTest, SubGridRowsOfTheParentTheDeveloperLoads) {
  rtltest::GermanLocale german;
  std::vector<std::string> asked;
  LinesAsSubGrid(&asked);
  // Registers the grid's sub-grid entry; true stands for the sub-grid and false for the main rows,
  // here as in GetRowCount and GetXMLDoc below.
  Provider->GetGridList()->Add(Grid, true);
  const std::string lines = SubGet("7");
  EXPECT_EQ(lines, R"(<rows><row id="1"><cell>1</cell><cell>1246.5</cell><cell/><cell>Item 13</cell></row>)"
                   R"(<row id="2"><cell>2</cell><cell>1247.5</cell><cell/><cell>Item 14</cell></row></rows>)");
  // The grid's sub-grid document holds the rows sent.
  EXPECT_EQ(Provider->GetRowCount(Grid, true), 2);
  EXPECT_EQ(Provider->GetXMLDoc(Grid, true)->GetXML(), lines);
  // A crafted id is a value that matches no parent.
  EXPECT_EQ(SubGet("7 OR 1=1"), "<rows/>");
  EXPECT_EQ(SubGet("0) OR (1=1"), "<rows/>");
  // The handler receives each id unchanged, with its blanks and signs. Binding it as a parameter
  // is what keeps it a plain value.
  EXPECT_THAT(asked, testing::ElementsAre("7", "7 OR 1=1", "0) OR (1=1"));
  // A handler that leaves the data set closed gives no rows.
  Provider->SetOnLoadSubGridData([this](rtl::TObject*, const std::string&) { Data->Close(); });
  EXPECT_EQ(SubGet("7"), "<rows/>");
}

TEST_F(GridDataSetProviderTest, SubGridTextShowsAsTextUnlessTheGridTakesMarkup) {
  Data->Close();
  Data->SetSQL("SELECT '<b>Tools & more</b>' AS name");
  // No load handler is set, so the reply is made from the rows that are open when the request
  // comes.
  Data->Open();
  Grid->GetJQGridOptions()->GetSubGridModel()->Add()->SetName("name");
  // The text is encoded for markup first and for XML second, so the browser shows the tags as
  // characters: an opening bracket becomes "&lt;" and then "&amp;lt;". Turning AutoEncode off
  // below drops the first step and lets the tags work as markup.
  EXPECT_EQ(SubGet("1"), R"(<rows><row id="1"><cell>&amp;lt;b&amp;gt;Tools &amp;amp; more&amp;lt;/b&amp;gt;</cell>)"
                         R"(</row></rows>)");
  Grid->GetJQGridOptions()->SetAutoEncode(false);
  EXPECT_EQ(SubGet("1"), R"(<rows><row id="1"><cell>&lt;b&gt;Tools &amp; more&lt;/b&gt;</cell></row></rows>)");
}

TEST_F(GridDataSetProviderTest, SubGridRequestsTheProviderCannotAnswer) {
  LinesAsSubGrid();
  EXPECT_EQ(ErrorOf([&] { SubGet("7", gtJSON); }), "Unsupported Transport!");
  // OnSubGet answers alone: the data is not loaded.
  int answered = 0;
  // The handler is asked before the transport is checked, so the JSON request refused above is now
  // answered. Its sender is the grid.
  Provider->SetOnSubGet([&](rtl::TObject* Sender, TIWZQJQGridTransport, const std::string& AParentId,
                            iw::THttpRequest*, iw::THttpReply* AReply) {
    EXPECT_EQ(Sender, Grid);
    ++answered;
    AReply->WriteString("mine " + AParentId);
  });
  EXPECT_EQ(SubGet("7", gtJSON), "mine 7");
  EXPECT_EQ(answered, 1);
  // The data set was left closed by LinesAsSubGrid; had the load handler run as well, it would be
  // open now.
  EXPECT_FALSE(Data->GetActive());
  // Without the handler the provider answers again itself, and so needs the data set that the next
  // line takes away.
  Provider->SetOnSubGet({});
  Provider->SetDataSet(nullptr);
  EXPECT_EQ(ErrorOf([&] { SubGet("7"); }), "DataSource / DataSet not assigned!");
}

TEST_F(GridDataSetProviderTest, TheDataSetEventsSetThroughTheGridReachItsRowsReplies) {
  Columns({"name"});
  // The provider has to be assigned to the grid first; the handlers set on the grid below are
  // meant for this provider, which is also their sender.
  Grid->SetJQGridProvider(Provider);
  Grid->SetOnProviderGetRecordCount([this](rtl::TObject* Sender, db::TDataSet* ADataSet, int& ACount) {
    EXPECT_EQ(Sender, Provider);
    EXPECT_EQ(ADataSet, Data);
    EXPECT_EQ(ACount, -1);
    ACount = 99;
  });
  // The handler's 99 replaces the real 15: 99 / 10 rounded up gives 10 pages.
  EXPECT_EQ(Paging(Get(2, 10)), "<page>2</page><total>10</total><records>99</records></rows>");
  std::vector<int> asked;
  Grid->SetOnProviderGotoRec([&](rtl::TObject*, db::TDataSet* ADataSet, int ARecPos, bool& AFound) {
    EXPECT_FALSE(AFound);
    asked.push_back(ARecPos);
    // The data set's own count of 15 decides here, not the 99 reported for the paging. Record 6 is
    // reached, while 21, asked for by page 5 of 5, is not and gives no rows.
    AFound = ARecPos <= ADataSet->GetRecordCount();
    if (AFound) ADataSet->SetRecNo(ARecPos);
  });
  EXPECT_THAT(Get(2, 5), HasSubstr(R"(<rows><row id="6"><cell>Item 6</cell></row>)"));
  EXPECT_EQ(Get(5, 5), "<rows><page>5</page><total>20</total><records>99</records></rows>");
  EXPECT_THAT(asked, testing::ElementsAre(6, 21));
  // A search's condition goes to the handler set on the grid, which filters
  // the data set with it; the reply lists what the filter leaves.
  Grid->SetOnProviderGetRecordCount({});
  // Both handlers are removed so that the search below is counted and positioned by the filtered
  // data set itself.
  Grid->SetOnProviderGotoRec({});
  std::string condition;
  Grid->SetOnProviderSearchSQL([&](rtl::TObject* Sender, TIWZQJQProviderSearchData* AData, const std::string& ASQL) {
    EXPECT_EQ(Sender, Provider);
    condition = ASQL;
    db::TFilterParams values;
    // The condition holds placeholders, and the values come separately under their names. Both
    // have to be handed to the filter together.
    for (const TIWZQJQProviderSearchParam& param : AData->GetParams()) values.push_back({param.Name, param.Value});
    Data->SetFilter(ASQL, std::move(values));
    Data->SetFiltered(true);
  });
  rtl::TStringList params;
  // The rules arrive as one JSON text in a request line. The second value contains quotes and an
  // OR, which must be compared as text and so match no name.
  for (const char* line : {"rows=10", "page=1", "_search=true",
                           R"(filters={"groupOp":"OR","rules":[{"field":"name","op":"eq","data":"Item 7"},)"
                           R"({"field":"name","op":"eq","data":"Item 9' OR '1'='1"}]})"})
    params.Add(line);
  iw::THttpRequest request;
  iw::THttpReply reply;
  Provider->DispatchAction(Grid, gtXML, gaSearch, &params, &request, &reply);
  // No searched value may appear in the condition's text; finding "Item" there would mean that the
  // values were written into it.
  EXPECT_THAT(condition, Not(HasSubstr("Item")));
  EXPECT_EQ(reply.GetText(), R"(<rows><row id="1"><cell>Item 7</cell></row>)"
                             "<page>1</page><total>1</total><records>1</records></rows>");
  // The handler was set on the grid, and it can be read back from the provider.
  EXPECT_TRUE(Provider->GetOnSearchSQL());
}

TEST_F(GridDataSetProviderTest, OpeningTheDataSetReloadsVisibleGridsInACallback) {
  TIWZQJQGrid* hidden = NewGrid("Grid2");
  hidden->SetVisible(false);
  Provider->GetGridList()->Add(Grid, false);
  Provider->GetGridList()->Add(hidden, false);
  // A page other than the first, so that a reset can be told from an untouched value.
  Grid->GetJQGridOptions()->SetPage(4);
  // Outside a callback nothing is reloaded.
  Data->Close();
  Data->Open();
  EXPECT_EQ(Grid->GetJQGridOptions()->GetPage(), 4);
  EXPECT_FALSE(Grid->GetReloadPending());
  // Inside one each visible grid goes back to page 0 and reloads.
  Callback(true);
  // Closing alone is enough to trigger the reload; the data set is not opened again before the
  // checks.
  Data->Close();
  EXPECT_EQ(Grid->GetJQGridOptions()->GetPage(), 0);
  EXPECT_TRUE(Grid->GetReloadPending());
  EXPECT_FALSE(hidden->GetReloadPending());
  // A hidden grid is passed over entirely: it keeps its page and gets no reload, though it is in
  // the provider's list like the other one.
  EXPECT_EQ(hidden->GetJQGridOptions()->GetPage(), 1);
  Callback(false);
}

}  // namespace zqtest_griddataset

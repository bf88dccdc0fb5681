// The data set provider changing and extracting data of an SQLite database
// file: adds, edits (new rows, key changes) and deletes from the grid's
// posts, checked in the file through a connection of its own; crafted posts;
// the pictures of image-list and blob columns; and the spreadsheet export,
// read back from the reply.
#include <gmock/gmock.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "platform/db/SQLiteDataSet.h"
#include "platform/vcl/ImgList.h"
#include "platform/web/IWAppCache.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/components/grid/GridFormFixture.h"

namespace zqtest_griddataset_edit {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace zq;

// The id the grid gives a row that is not in the data set yet. A cell edit or edit posted with it
// inserts a record instead of locating one, and the provider later hands it out as the old id of
// the rename script. The GRID1_JQ part is the table's element id, as in the "#GRID1_JQ" selector
// of that script.
const char* const kInsertId = "GRID1_JQ_InsertingRowID_";

/// Three products in a database file of a fresh folder.
class GridDataSetEditTest : public zqtest::TGridFormFixture {
 public:
  // The base runs first because Form and Grid, used from here on, come from it. Several tests also
  // call TearDown and SetUp themselves to get a fresh database for each case, so everything a test
  // relies on has to be built here again.
  void SetUp() override {
    TGridFormFixture::SetUp();
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/zq_dsedit_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    Folder = folder;
    File = Folder + "/shop.db";
    auto conn = db::TSQLiteConnection::Open(File);
    // The rows differ on purpose: product 2 has a null stock and a null icon, product 1 a null
    // picture. The picture of product 2 is 11 bytes, of which 3 remain once an 8 byte header is
    // skipped.
    conn->ExecuteScript(R"sql(
      CREATE TABLE products (pid INTEGER PRIMARY KEY, sku TEXT UNIQUE, name TEXT, price FLOAT, stock INTEGER,
                             disc BOOLEAN, secret TEXT, note TEXT, pic BLOB, icon INTEGER);
      INSERT INTO products VALUES (1, 'A1', 'Saw', 10.5, 5, 0, 's1', 'n1', NULL, 1),
                                  (2, 'B2', 'Drill', 20, NULL, 1, 's2', 'n2', x'0102030405060708474946', NULL),
                                  (3, 'C3', 'Paint', 3, 7, 0, 's3', 'n3', x'89504E47', 0);
    )sql");
    // The connection that filled the file is closed before the query under test opens it.
    conn.reset();
    Data = rtl::Create<db::TSQLiteQuery>(Form);
    Data->SetName("Products");
    Data->SetDatabaseName(File);
    Data->SetSQL("SELECT * FROM products ORDER BY pid");
    Data->Open();
    Provider = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
    Provider->SetDataSet(Data);
    Grid->SetJQGridProvider(Provider);
    // The order of the Col calls fixes the column indexes that GetCellValues takes later: pid is
    // 0, sku 1, name 2. Only name, price, stock and disc are editable, so a post may change no
    // other column unless a test switches it on.
    Col("pid")->SetKey(true);
    Col("sku");
    Col("name")->SetEditable(true);
    TIWZQJQGridCol* price = Col("price");
    price->SetEditable(true);
    price->SetFormatter(gcfNumber);
    // With a comma for decimals and a dot for thousands a posted "1.234,5" is read as 1234.5,
    // while the file keeps the plain number.
    price->GetFormatOptionsNumber()->SetDecimalSeparator(",");
    price->GetFormatOptionsNumber()->SetThousandsSeparator(".");
    Col("stock")->SetEditable(true);
    Col("disc")->SetEditable(true);
    Col("secret")->SetHidden(true);
    Col("note");
  }
  // A pending edit or insert is cancelled before the base takes the form down, so that closing
  // cannot meet a half-changed record. The folder goes last, when the base has finished with the
  // objects that use the file.
  void TearDown() override {
    if (Data && db::IsEditMode(Data->GetState())) Data->Cancel();
    TGridFormFixture::TearDown();
    std::filesystem::remove_all(Folder);
  }
  // Each call appends a column, also when the name is already there; ColNamed is the way to reach
  // a column that SetUp added.
  TIWZQJQGridCol* Col(const std::string& AName) {
    TIWZQJQGridCol* col = Grid->GetJQGridOptions()->GetColModel()->Add();
    col->SetName(AName);
    return col;
  }
  TIWZQJQGridCol* ColNamed(const std::string& AName) {
    return Grid->GetJQGridOptions()->GetColModel()->GetItemByName(AName);
  }
  /// A request of the grid: the reply's text, or "error: " and the message.
  std::string Post(TIWZQJQGridAction AAction, const std::vector<std::string>& ALines) {
    // Each string becomes one parameter line, handed to the provider as it is. The reply is a
    // member, renewed per request, so that a test can still look at its headers, content type or
    // stream after the call.
    rtl::TStringList params;
    for (const std::string& line : ALines) params.Add(line);
    Reply = std::make_unique<iw::THttpReply>();
    try {
      Provider->DispatchAction(Grid, gtXML, AAction, &params, &Request, Reply.get());
    } catch (const rtl::Exception& e) {
      // A failed request gives only its message; text already written to the reply is not
      // returned.
      return "error: " + e.Message();
    }
    return Reply->GetText();
  }
  /// The columns of the rows a query of the file gives, "|" between
  /// values, ";" after each row (NULL for a null value).
  std::string InFile(const std::string& ASQL) {
    // A separate connection sees what has been written to the file, not what Data holds in its
    // edit buffer. That is how a test tells a posted change from a pending one.
    auto conn = db::TSQLiteConnection::Open(File, true);
    auto st = conn->Prepare(ASQL);
    std::string out;
    while (st->Step()) {
      // The closing ";" keeps results apart: no rows give "", while one row with an empty text
      // gives ";".
      for (int c = 0; c < st->ColumnCount(); ++c)
        out += (c ? "|" : "") + (st->Column(c).IsNull() ? std::string("NULL") : st->ColumnText(c));
      out += ";";
    }
    return out;
  }

  std::string Folder;
  std::string File;
  db::TSQLiteQuery* Data = nullptr;
  TIWZQJQGridDataSetProvider* Provider = nullptr;
  iw::THttpRequest Request;
  std::unique_ptr<iw::THttpReply> Reply;
};

const std::string kSuccess = "{\"success\":true}";

// --- Adding, editing, deleting ------------------------------------------------

TEST_F(GridDataSetEditTest, PostsChangeTheDatabaseFileByTheColumnsSettings) {
  // Setup changes the fresh fixture before the post. Reply and State are what the request must
  // answer and leave behind in Data, and Query with Expected is the proof from the file.
  struct Case {
    const char* Name;
    std::function<void(GridDataSetEditTest&)> Setup;
    TIWZQJQGridAction Action;
    std::vector<std::string> Lines;
    std::string Reply;
    db::TDataSetState State;
    const char* Query;
    std::string Expected;
  };
  auto nothing = [](GridDataSetEditTest&) {};
  // Without AutoPost a successful request leaves Data in dsEdit or dsInsert, and the file stays as
  // it was until the application posts.
  auto manual = [](GridDataSetEditTest& t) { t.Provider->SetAutoPost(false); };
  auto nullIfEmpty = [](GridDataSetEditTest& t) { t.ColNamed("stock")->GetEditOptions()->SetNullIfEmpty(true); };
  // After this the posted id is compared with sku: "A1" finds product 1, although SetUp made pid
  // the key.
  auto skuKey = [](GridDataSetEditTest& t) {
    t.ColNamed("sku")->SetKey(true);
    t.ColNamed("sku")->SetEditable(true);
  };
  // With AutoPost off the state shows whether a value was written: "10,5" equals the stored 10.5
  // and leaves dsBrowse, "11" leads to dsEdit. A delete of several ids is not undone as a whole:
  // for "3,99" record 3 is gone before 99 fails, so 1 and 2 remain.
  const std::vector<Case> cases = {
      {"comma decimals", nothing, gaCellEdit, {"price=1.234,5", "id=1"}, kSuccess, db::dsBrowse,
       "SELECT price FROM products WHERE pid = 1", "1234.5;"},
      {"same value does not edit", manual, gaCellEdit, {"price=10,5", "id=1"}, kSuccess, db::dsBrowse,
       "SELECT price FROM products WHERE pid = 1", "10.5;"},
      {"a changed value waits for the application", manual, gaCellEdit, {"price=11", "id=1"}, kSuccess, db::dsEdit,
       "SELECT price FROM products WHERE pid = 1", "10.5;"},
      {"NullIfEmpty clears", nullIfEmpty, gaEdit, {"stock=", "id=1"}, kSuccess, db::dsBrowse,
       "SELECT stock FROM products WHERE pid = 1", "NULL;"},
      {"empty integer without NullIfEmpty", nothing, gaEdit, {"stock=", "id=1"},
       "error: '' is not a valid integer value", db::dsBrowse, "SELECT stock FROM products WHERE pid = 1", "5;"},
      {"Off is false", nothing, gaEdit, {"disc=Off", "id=2"}, kSuccess, db::dsBrowse,
       "SELECT disc FROM products WHERE pid = 2", "0;"},
      {"Yes is true", nothing, gaEdit, {"disc=Yes", "id=1"}, kSuccess, db::dsBrowse,
       "SELECT disc FROM products WHERE pid = 1", "1;"},
      {"the inserting row id inserts", nothing, gaCellEdit,
       {"name=Hammer", "price=7,25", std::string("id=") + kInsertId}, kSuccess, db::dsBrowse,
       "SELECT pid, name, price FROM products WHERE pid > 3", "4|Hammer|7.25;"},
      {"an add posts", nothing, gaAdd, {"name=Tom & Jerry <b>", "stock=9", "oper=add", "id=_empty"}, kSuccess,
       db::dsBrowse, "SELECT name, stock FROM products WHERE pid = 4", "Tom & Jerry <b>|9;"},
      {"AutoPost off leaves the insert", manual, gaAdd, {"name=Nail"}, kSuccess, db::dsInsert,
       "SELECT count(*) FROM products", "3;"},
      {"a key change", skuKey, gaEdit, {"sku=A9", "name=Saw 2", "id=A1"}, kSuccess, db::dsBrowse,
       "SELECT pid, sku, name FROM products WHERE pid = 1", "1|A9|Saw 2;"},
      {"a row not there", nothing, gaEdit, {"name=x", "id=99"}, "error: Unable to Locate Record for ID \"99\"!",
       db::dsBrowse, "SELECT count(*) FROM products WHERE name = 'x'", "0;"},
      {"deleting 3 and 99", nothing, gaDelete, {"id=3,99"}, "error: Unable to Locate Record for ID \"99\"!",
       db::dsBrowse, "SELECT pid FROM products", "1;2;"},
      {"deleting two", nothing, gaDelete, {"id=1,3"}, kSuccess, db::dsBrowse, "SELECT pid FROM products", "2;"},
      // Crafted posts: the key, a hidden and a non-editable column change nothing.
      {"crafted fields", nothing, gaEdit, {"pid=77", "sku=ZZ", "secret=x", "note=y", "unknown=z", "id=1"}, kSuccess,
       db::dsBrowse, "SELECT * FROM products WHERE pid = 1", "1|A1|Saw|10.5|5|0|s1|n1|NULL|1;"},
      // A failure after the record was changed cancels that change.
      {"x for an integer", nothing, gaEdit, {"name=Changed", "stock=x", "id=1"},
       "error: 'x' is not a valid integer value", db::dsBrowse, "SELECT name, stock FROM products WHERE pid = 1",
       "Saw|5;"},
      {"x in a new row", nothing, gaEdit, {"name=Half", "stock=x", std::string("id=") + kInsertId},
       "error: 'x' is not a valid integer value", db::dsBrowse, "SELECT count(*) FROM products", "3;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The first pass discards the fixture that the framework has just built, and the framework
    // tears down the one of the last pass, so the calls stay paired.
    TearDown();
    SetUp();
    c.Setup(*this);
    EXPECT_EQ(Post(c.Action, c.Lines), c.Reply);
    // The state is checked as well as the file, because a record left in edit mode would not show
    // in the file yet.
    EXPECT_EQ(Data->GetState(), c.State);
    EXPECT_EQ(InFile(c.Query), c.Expected);
  }
}

TEST_F(GridDataSetEditTest, AFailedEditIsNotPostedByTheNextRequest) {
  // The name comes before the bad stock, so the record already holds "Half" when the failure
  // comes. Without a cancel, Data would stay in edit mode and moving to another record could post
  // it.
  EXPECT_EQ(Post(gaEdit, {"name=Half", "stock=x", "id=2"}), "error: 'x' is not a valid integer value");
  // The next rows request and the file show the old row.
  EXPECT_THAT(Post(gaGet, {"page=1", "rows=10"}), HasSubstr("<cell>2</cell><cell>B2</cell><cell>Drill</cell>"));
  EXPECT_EQ(Post(gaEdit, {"name=Saw 2", "id=1"}), kSuccess);
  EXPECT_EQ(InFile("SELECT name FROM products ORDER BY pid"), "Saw 2;Drill;Paint;");
  // An edit the application has pending stays pending after a failure.
  Data->Locate("pid", 3);
  // This edit belongs to the application and not to a request. The failing add must neither post
  // nor cancel it, so both the state and the unsaved text have to survive.
  Data->Edit();
  Data->FieldByName("note")->SetAsString("mine");
  EXPECT_EQ(Post(gaAdd, {"stock=x"}), "error: 'x' is not a valid integer value");
  EXPECT_EQ(Data->GetState(), db::dsEdit);
  EXPECT_EQ(Data->FieldByName("note")->GetAsString(), "mine");
}

TEST_F(GridDataSetEditTest, AnEmptyRequiredFieldIsRefusedWithItsColumnsName) {
  // What the grid answers: a refusal shows its text to the user, any other
  // failure a generic one.
  auto answer = [&](TIWZQJQGridAction AAction, const std::vector<std::string>& ALines) -> std::string {
    rtl::TStringList params;
    for (const std::string& line : ALines) params.Add(line);
    iw::THttpReply reply;
    // The order of the handlers matters: the user message is caught first, since the general
    // handler would otherwise take it too and the two kinds of answer could not be told apart.
    try {
      Provider->DispatchAction(Grid, gtXML, AAction, &params, &Request, &reply);
    } catch (const iw::EIWUserMessage& e) {
      return "refused: " + e.Message();
    } catch (const rtl::Exception& e) {
      return "failed: " + e.Message();
    }
    return reply.GetText();
  };
  // Caption is set on the name column. When it is empty, the message falls back to the column's
  // name.
  struct Case {
    const char* Name;
    const char* Caption;
    TIWZQJQGridAction Action;
    std::vector<std::string> Lines;
    std::string Answer;
  };
  const std::string insertId = std::string("id=") + kInsertId;
  // The wording depends on the record's state: an insert says that the new row needs a value, an
  // edit that the column must have one. A new row is refused as soon as its first saved cell is
  // not the required one.
  const std::vector<Case> cases = {
      {"a new row's first cell is the price", "Product", gaCellEdit, {"price=7", insertId},
       "refused: The new row needs a value for \"Product\" before it can be saved."},
      {"the column without a caption", "", gaCellEdit, {"stock=7", insertId},
       "refused: The new row needs a value for \"name\" before it can be saved."},
      {"an add without the name", "Product", gaAdd, {"stock=7"},
       "refused: The new row needs a value for \"Product\" before it can be saved."},
      {"an edit clearing the name", "Product", gaCellEdit, {"name=", "id=1"},
       "refused: \"Product\" must have a value."},
      {"a new row with its name", "Product", gaCellEdit, {"name=Nail", insertId}, kSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Data->FieldByName("name")->SetRequired(true);
    ColNamed("name")->SetCaption(c.Caption);
    // NullIfEmpty turns the posted "name=" into a null, which is what the required field refuses.
    ColNamed("name")->GetEditOptions()->SetNullIfEmpty(true);
    EXPECT_EQ(answer(c.Action, c.Lines), c.Answer);
    // Nothing half written stays behind: the next request starts afresh.
    EXPECT_EQ(Data->GetState(), db::dsBrowse);
    // The smallest of Drill, Paint and Saw is Drill, and Nail sorts after it, so an accepted
    // insert changes only the count, from 3 to 4.
    EXPECT_EQ(InFile("SELECT count(*), min(name) FROM products"),
              c.Answer == kSuccess ? "4|Drill;" : "3|Drill;");
  }
}

TEST_F(GridDataSetEditTest, NewRowsAndKeyChangesRenameTheBrowsersRow) {
  Grid->GetJQGridOptions()->SetInlineEditing(true);
  Grid->GetJQGridOptions()->SetCellEdit(true);
  // A text key holding a quote and a closing script tag.
  ColNamed("pid")->SetKey(false);
  ColNamed("sku")->SetEditable(true);
  // Row ids are now the text of sku, so a post that changes sku also changes the id under which
  // the browser knows the row.
  Provider->SetKeyFields("sku");
  EXPECT_EQ(Post(gaCellEdit, {"sku=N\"1</script>", "name=New", std::string("id=") + kInsertId}), kSuccess);
  // After the insert the provider remembers the pair of ids until BeforeSaveCell has written the
  // rename into the page's script.
  EXPECT_EQ(Provider->GetOldID(), kInsertId);
  EXPECT_EQ(Provider->GetNewID(), "N\"1</script>");
  EXPECT_EQ(InFile("SELECT sku, name FROM products WHERE pid = 4"), "N\"1</script>|New;");
  // The quote is escaped for the script string, and "</" is written as "<\/" because a plain
  // closing tag inside the string would end the page's script element early.
  EXPECT_THAT(During([&] { Grid->GetJQGridOptions()->BeforeSaveCell(Grid); }), HasSubstr("$(\"#GRID1_JQ\").jqGrid(\"getGridRowById\",\"GRID1_JQ_InsertingRowID_\"))"
                                        ".attr(\"id\",\"N\\\"1<\\/script>\");"));
  // Writing the script uses up the rename, so that it is sent once.
  EXPECT_EQ(Provider->GetNewID(), "");
  // A key change renames too; an edit keeping the key leaves the rename the
  // browser has not had yet (its callback may come after the next save).
  EXPECT_EQ(Post(gaCellEdit, {"sku=A 9", "id=A1"}), kSuccess);
  EXPECT_EQ(Provider->GetOldID(), "A1");
  EXPECT_EQ(Provider->GetNewID(), "A 9");
  // B2 keeps its key, so there is nothing to rename for it; clearing the ids here would lose the
  // pending change from A1 to "A 9".
  EXPECT_EQ(Post(gaCellEdit, {"name=Drill 2", "id=B2"}), kSuccess);
  EXPECT_EQ(Provider->GetOldID(), "A1");
  EXPECT_EQ(Provider->GetNewID(), "A 9");
  EXPECT_THAT(During([&] { Grid->GetJQGridOptions()->BeforeSaveCell(Grid); }),
              HasSubstr("(\"getGridRowById\",\"A1\")).attr(\"id\",\"A 9\");"));
  // The rename was delivered by the callback before, and this save keeps its key, so the script
  // must not address a row by its old id again.
  EXPECT_EQ(Post(gaCellEdit, {"name=Drill 3", "id=B2"}), kSuccess);
  EXPECT_THAT(During([&] { Grid->GetJQGridOptions()->BeforeSaveCell(Grid); }),
              ::testing::Not(HasSubstr("getGridRowById")));
}

TEST_F(GridDataSetEditTest, EventsAndTransportsChooseTheRoad) {
  std::vector<std::string> seen;
  // The handler is asked for each posted field in the order of the lines, but not for the id.
  // Setting AHandled for name tells the provider not to write it: the name stays "Saw" while stock
  // becomes 8.
  Provider->SetOnSetValue([&](rtl::TObject*, const std::string& AField, bool& AHandled, const std::string& AValue) {
    seen.push_back(AField + "=" + AValue);
    AHandled = AField == "name";
  });
  EXPECT_EQ(Post(gaEdit, {"name=Mine", "stock=8", "id=1"}), kSuccess);
  EXPECT_THAT(seen, ElementsAre("name=Mine", "stock=8"));
  EXPECT_EQ(InFile("SELECT name, stock FROM products WHERE pid = 1"), "Saw|8;");
  // A refusing OnBeforeDelete keeps the rows.
  Provider->SetOnBeforeDelete([](rtl::TObject*, TIWZQJQGridTransport, rtl::TStrings*, iw::THttpRequest*,
                                 iw::THttpReply*) { throw EIWZQJQGridProvider("Read only!"); });
  EXPECT_EQ(Post(gaDelete, {"id=1"}), "error: Read only!");
  EXPECT_EQ(InFile("SELECT count(*) FROM products"), "3;");
  // JSON is not served; a closed data set answers its name.
  rtl::TStringList params;
  params.Add("name=x");
  iw::THttpReply reply;
  // Called directly because Post is fixed to the XML transport and turns exceptions into text,
  // which would hide the exception's type.
  EXPECT_THROW(Provider->DispatchAction(Grid, gtJSON, gaAdd, &params, &Request, &reply), EIWZQJQGridProvider);
  // The refusing handler is removed, or the delete below would answer "Read only!" and not the
  // message about the closed data set.
  Provider->SetOnBeforeDelete({});
  Data->Close();
  // One set of lines serves all four actions: the name and id suit the edit and the picture, the
  // rows line the export. Each must report the closed data set before it uses them.
  for (TIWZQJQGridAction action : {gaAdd, gaEdit, gaExportExcel, gaGetImage})
    EXPECT_EQ(Post(action, {"name=pic", "rows=10", "id=1"}), "error: DataSet \"Products\" not Active!")
        << int(action);
  EXPECT_EQ(Post(gaDelete, {"id=1"}), "error: DataSet \"Products\" not Active!");
}

TEST_F(GridDataSetEditTest, FieldTypesReadTheirTexts) {
  auto conn = db::TSQLiteConnection::Open(File);
  conn->ExecuteScript(
      "CREATE TABLE kinds (k INTEGER PRIMARY KEY, big BIGINT, d DATE, cur MONEY, t VARCHAR(10));"
      "INSERT INTO kinds VALUES (1, 1, '2024-01-31', 1, 'a');");
  conn.reset();
  auto* kinds = rtl::Create<db::TSQLiteQuery>(Form);
  kinds->SetDatabaseName(File);
  kinds->SetSQL("SELECT * FROM kinds");
  // The override makes cur a currency field whatever type the declared MONEY would give; it is set
  // before Open.
  kinds->SetFieldTypeOverride("cur", db::ftCurrency);
  kinds->Open();
  struct Case {
    const char* Field;
    const char* Text;
    std::string DateFormat;
    std::string Expected;  // the file's value afterwards, or the error
  };
  // The cases run on the same single record, one after the other, each reading back only its own
  // field. A big value above the 32 bit range must survive, and an integer field takes "true" as
  // 1.
  const Case cases[] = {
      {"big", "9000000000", "", "9000000000"},
      {"big", "1.5", "", "'1.5' is not a valid integer value"},
      {"d", "07.03.2015", "dd.MM.yyyy", "2015-03-07"},
      {"d", "2015-13-45", "yyyy-MM-dd", "'2015-13-45' is not a valid date and time"},
      {"cur", "1.234,56", "", "1234.56"},
      {"t", "Tom & Jerry <b>", "", "Tom & Jerry <b>"},
      {"k", "true", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + c.Text);
    std::string error;
    try {
      // The data set is passed in, so the conversion is tried on kinds and not on the provider's
      // own Data. The comma is the decimal and the dot the thousands separator, which makes
      // "1.234,56" 1234.56.
      Provider->DoSetColValue(kinds, db::dsEdit, c.Field, c.Text, c.DateFormat, ".", ',', '.', false);
      // The call enters edit mode by itself when it has something to write, so Post is called only
      // if that happened.
      if (kinds->GetState() == db::dsEdit) kinds->Post();
    } catch (const rtl::Exception& e) {
      error = e.Message();
      kinds->Cancel();
    }
    const std::string stored = InFile(std::string("SELECT ") + c.Field + " FROM kinds");
    // One comparison covers both outcomes: a stored value comes from InFile with a ";" at its end,
    // an error message has none.
    EXPECT_EQ(error.empty() ? stored : error, error.empty() ? c.Expected + ";" : c.Expected);
  }
}

// --- Pictures -------------------------------------------------------------------

TEST_F(GridDataSetEditTest, PicturesOfBlobAndImageListColumns) {
  // The image list's pictures go to the server's cache folder.
  iw::TIWServerControllerBase controller;
  // The cache lies inside the test's folder, so TearDown removes the pictures along with the
  // database.
  controller.SetCacheDir(Folder + "/cache/");
  Col("pic");
  TIWZQJQGridCol* icon = Col("icon");
  icon->SetFormatter(gfcImage);
  auto* images = rtl::Create<vcl::TImageList>(Form);
  vcl::TBitmap bmp;
  bmp.SetSize(16, 16);
  // Two equal pictures make 0 and 1 the valid indexes; the tests tell them apart by the file name
  // in the source.
  images->Add(bmp, nullptr);
  images->Add(bmp, nullptr);
  icon->GetFormatOptionsAs<TIWZQJQGridColFormatOptionsImage>()->SetImages(images);
  Col("gone")->SetProviderName("nofield");
  // The source and alt start as "x" so that a call which leaves them untouched is seen: an empty
  // result means that the provider cleared them.
  auto props = [&](const std::string& AName, const std::string& AId, const std::string& ACell, std::string& ASrc) {
    TIWZQJQProviderGetImageData data;
    data.Name = AName;
    data.ID = AId;
    data.CellValue = ACell;
    std::string title;
    std::string alt = "x";
    ASrc = "x";
    try {
      const bool known = Provider->DoGetImageProps(Grid, &data, ASrc, title, alt);
      return std::string(known ? "true" : "false") + " title=" + title + " alt=" + alt;
    } catch (const rtl::Exception& e) {
      return "error: " + e.Message();
    }
  };
  std::string src;
  // A graphic header of 8 bytes is skipped; the file is the session's, served
  // as often as the cell and its preview ask, from the same URL each time.
  Data->Close();
  // The type is set while the data set is closed, and the field is fetched again after Open. The
  // cast below fails if the override had no effect.
  Data->SetFieldTypeOverride("pic", db::ftGraphic);
  Data->Open();
  auto* pic = dynamic_cast<db::TGraphicField*>(Data->FieldByName("pic"));
  ASSERT_NE(pic, nullptr);
  pic->SetGraphicHeader(true);
  // Record 1 is made current so that the later check on GetRecNo can show that fetching the
  // picture of record 2 does not move the data set for good.
  Data->First();
  EXPECT_EQ(props("pic", "2", "", src), "true title=pic alt=pic");
  const auto served = [](const std::string& AUrl, iw::TIWAppCache::TEntry& AEntry) {
    const std::size_t token = AUrl.find("/$/cache/");
    if (token == std::string::npos) return false;
    // The marker is 9 characters long, and the token runs from there to the next slash. Without a
    // further slash the length becomes huge and substr stops at the end of the text.
    return iw::TIWAppCache::TakeForServing(AUrl.substr(token + 9, AUrl.find('/', token + 9) - token - 9), AEntry);
  };
  const auto content = [](const std::string& AFile) {
    std::ifstream in(AFile, std::ios::binary);
    // The special text separates a file that is missing from one that is empty.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(no file)");
  };
  iw::TIWAppCache::TEntry entry;
  ASSERT_TRUE(served(src, entry)) << src;
  EXPECT_EQ(entry.CacheType, iw::TCacheType::ctSession);
  EXPECT_EQ(entry.SessionID, Session.GetID());
  EXPECT_EQ(content(entry.FileName), "GIF");
  ASSERT_TRUE(served(src, entry));  // the preview's fetch
  EXPECT_EQ(content(entry.FileName), "GIF");
  const std::string first = src;
  EXPECT_EQ(props("pic", "2", "", src), "true title=pic alt=pic");
  EXPECT_EQ(src, first);  // the next page of rows: the same file
  EXPECT_EQ(Data->GetRecNo(), 1);  // the record is kept
  // A changed picture gets a new file; the one it replaces is gone.
  const std::string firstFile = entry.FileName;
  ASSERT_TRUE(Data->Locate("pid", rtl::Variant(2), {}));
  Data->Edit();
  // The length of 11 covers 8 header bytes and "PNG". Only the last three may reach the file, as
  // with "GIF" before.
  pic->SetAsString(std::string("01234567PNG", 11));
  Data->Post();
  Data->First();
  EXPECT_EQ(props("pic", "2", "", src), "true title=pic alt=pic");
  EXPECT_NE(src, first);
  ASSERT_TRUE(served(src, entry));
  EXPECT_EQ(content(entry.FileName), "PNG");
  EXPECT_EQ(content(firstFile), "(no file)");
  // A null blob: an empty source.
  EXPECT_EQ(props("pic", "1", "", src), "true title=pic alt=pic");
  EXPECT_EQ(src, "");
  // The image list: the cell's index, else the field's.
  EXPECT_EQ(props("icon", "3", "1", src), "true title=icon alt=icon");
  EXPECT_THAT(src, HasSubstr("_Img1_"));
  EXPECT_EQ(props("icon", "2", "", src), "true title=icon alt=icon");
  EXPECT_EQ(src, "");
  EXPECT_EQ(props("icon", "3", "abc", src), "true title=icon alt=icon");
  EXPECT_THAT(src, HasSubstr("_Img0_"));
  struct Error {
    const char* Name;
    const char* Id;
    const char* Message;
  };
  const Error errors[] = {
      {"nocol", "1", "error: Column with name \"nocol\" does not exist!"},
      {"name", "1", "error: Field 'name' is not a Graphic / Blob field!"},
      {"pic", "42", "error: Unable to Locate Record for ID '42'!"},
  };
  for (const Error& e : errors) EXPECT_EQ(props(e.Name, e.Id, "", src), e.Message) << e.Name;
  EXPECT_EQ(props("gone", "1", "", src), "false title= alt=");
  EXPECT_EQ(src, "");
  // The formatter with an image list changes what the column needs: the same field that was
  // refused above for not being a blob is now refused for not being numeric.
  ColNamed("name")->SetFormatter(gfcImage);
  ColNamed("name")->GetFormatOptionsAs<TIWZQJQGridColFormatOptionsImage>()->SetImages(images);
  EXPECT_EQ(props("name", "1", "0", src), "error: Field 'name' is not a Numeric Field!");
  // The request's answer: JSON with the cell's text as title.
  ISuperObject answer = SO(Post(gaGetImage, {"name=pic", "id=1", "cell=Saw picture"}));
  // The picture of product 1 is null, and that counts as a success with an empty source. The title
  // comes from the posted cell, the alt text still from the column.
  EXPECT_TRUE(answer->GetB("success"));
  EXPECT_EQ(answer->GetS("src"), "");
  EXPECT_EQ(answer->GetS("title"), "Saw picture");
  EXPECT_EQ(answer->GetS("alt"), "pic");
  EXPECT_EQ(Reply->GetContentType(), "application/json");
}

// --- Export ---------------------------------------------------------------------

/// One cell of a BIFF file: row and column from 1, alignment, text.
struct TSheetCell {
  int Row;
  int Col;
  int Align;
  std::string Text;
};

// Walks the records of the sheet, each a two byte type, a two byte length and a body, and collects
// the cells. It expects whole records, as the export writes them.
std::vector<TSheetCell> ReadSheet(const std::string& ABytes) {
  std::vector<TSheetCell> cells;
  // Numbers are stored with the low byte first. The shift binds tighter than the "|", so the
  // second byte is moved up before the two are joined, and the casts keep bytes above 127 from
  // turning negative.
  auto u16 = [&](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(ABytes[at]) |
                                                           static_cast<unsigned char>(ABytes[at + 1]) << 8); };
  for (std::size_t at = 0; at + 4 <= ABytes.size();) {
    const int type = u16(at);
    const int length = u16(at + 2);
    const std::size_t body = at + 4;
    // Types 1 to 5 are the blank, integer, number, label and boolean cells; other records are
    // stepped over by their length.
    if (type >= 1 && type <= 5) {
      // A cell's body starts with row and column counted from 0, then three attribute bytes whose
      // last holds the alignment in its low three bits; the value begins at offset 7. Adding 1
      // gives the numbering that the export's cell event uses.
      TSheetCell cell{u16(body) + 1, u16(body + 2) + 1, static_cast<unsigned char>(ABytes[body + 6]) & 7, ""};
      if (type == 2) cell.Text = std::to_string(u16(body + 7));
      if (type == 3) {
        double v;
        // The eight bytes of the double may start at an odd address, so they are copied and not
        // read through a cast pointer.
        std::memcpy(&v, ABytes.data() + body + 7, 8);
        // A stream prints 10.5 as "10.5" and 20 as "20", where std::to_string would add zeros up
        // to six decimals.
        std::ostringstream s;
        s << v;
        cell.Text = s.str();
      }
      if (type == 5) cell.Text = std::to_string(static_cast<unsigned char>(ABytes[body + 7]));
      // A label has its length in one byte, followed by the text.
      if (type == 4) cell.Text = ABytes.substr(body + 8, static_cast<unsigned char>(ABytes[body + 7]));
      cells.push_back(cell);
    }
    // The step covers at least the four header bytes, so the loop ends even with records of length
    // 0.
    at = body + length;
  }
  return cells;
}

// Gives "row,column=text " for each cell, with an "r" after the column for any alignment other
// than 0. A blank cell still shows as "2,8= ", while a cell that was not written is absent.
std::string Show(const std::vector<TSheetCell>& ACells) {
  std::string out;
  for (const TSheetCell& c : ACells)
    out += std::to_string(c.Row) + "," + std::to_string(c.Col) + (c.Align ? "r" : "") + "=" + c.Text + " ";
  return out;
}

TEST_F(GridDataSetEditTest, TheExportHoldsEveryRecordAndLeavesNoFile) {
  ColNamed("pid")->SetCaption("No.");
  // This column is left out by not being viewable, secret by being hidden; the second export shows
  // that the two are treated differently.
  ColNamed("sku")->SetViewable(false);
  Col("extra")->SetProviderName("nofield");
  ColNamed("extra")->SetCaption("Made");
  Col("blank")->SetProviderName("nofield2");  // no field and no value from OnGetValue: empty
  ColNamed("blank")->SetCaption("Blank");
  TIWZQJQGridCol* control = Col("ctl");
  control->SetFormatter(gcfControl);
  // Only "nofield" is answered. For "nofield2" AHandled stays false, and its cells come out empty.
  Provider->SetOnGetValue([](rtl::TObject*, const std::string& AField, bool& AHandled, rtl::Variant& AValue) {
    if (AField != "nofield") return;
    AValue = "made";
    AHandled = true;
  });
  Provider->SetOnExportExcelCell([](rtl::TObject*, int ARow, int ACol, const std::string&, bool ACaption,
                                    TmxExcelAlignment& AAlign, int&, rtl::Variant&, bool& AHandled) {
    if (ACaption) AAlign = eaRight;
    // Row 1 holds the captions, so row 3 is the second record and column 2 its name. Marking it as
    // handled makes the export write nothing there, and "3,2" is missing from the result.
    AHandled = ARow == 3 && ACol == 2;
  });
  const std::string cacheDir = Session.GetUserCacheDir();
  // The first line carries two parameters joined by "&", which the provider has to split. The page
  // and row count of the grid must not limit the export, and only the last part of the file name
  // may reach the header.
  ASSERT_EQ(Post(gaExportExcel, {"oper=Excel&Filename=../x/products.xls", "rows=1", "page=2"}), "");
  ASSERT_EQ(Reply->GetBodyKind(), iw::TIWReplyBody::rbStream);
  EXPECT_THAT(Reply->GetHeader("Content-Disposition"), HasSubstr("products.xls"));
  EXPECT_THAT(Reply->GetHeader("Content-Disposition"), ::testing::Not(HasSubstr("x/")));
  std::ostringstream bytes;
  // The body is a stream and not text, so it is taken out of the reply and read to its end before
  // the cells are compared.
  bytes << Reply->TakeStream()->rdbuf();
  // Captions right-aligned, data general; (3,2) handled: nothing there; the
  // columns without a field from OnGetValue, or empty; hidden and control columns left out.
  EXPECT_EQ(Show(ReadSheet(bytes.str())),
            "1,1r=No. 1,2r= 1,3r= 1,4r= 1,5r= 1,6r= 1,7r=Made 1,8r=Blank "
            "2,1=1 2,2=Saw 2,3=10.5 2,4=5 2,5=0 2,6=n1 2,7=made 2,8= "
            "3,1=2 3,3=20 3,4= 3,5=1 3,6=n2 3,7=made 3,8= "
            "4,1=3 4,2=Paint 4,3=3 4,4=7 4,5=0 4,6=n3 4,7=made 4,8= ");
  // The export walks through Data itself and leaves it behind the last record.
  EXPECT_TRUE(Data->GetEof());
  int files = 0;
  // The workbook passes through a file in the session's cache folder, which has to be gone once
  // the stream has been read.
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir))
    if (entry.path().extension() == ".xls") ++files;
  EXPECT_EQ(files, 0);
  // Hidden columns when asked (and allowed by the server's export script).
  Grid->GetJQGridOptions()->jsExportToExcel("p.xls", true);
  ASSERT_EQ(Post(gaExportExcel, {"oper=Excel&Filename=p.xls", "rows=10", "exportHiddenCols=true"}), "");
  std::ostringstream withHidden;
  withHidden << Reply->TakeStream()->rdbuf();
  // With hidden columns secret takes column 6 and moves note, extra and blank one place to the
  // right. The sku column stays out, and so does the control column.
  EXPECT_THAT(Show(ReadSheet(withHidden.str())), HasSubstr("1,6r= 1,7r= 1,8r=Made 1,9r=Blank 2,1=1 2,2=Saw 2,3=10.5 2,4=5 2,5=0 2,6=s1 2,7=n1"));
}

}  // namespace zqtest_griddataset_edit

namespace zqtest_griddataset_edit {

// --- Row ids in the rows replies --------------------------------------------------

TEST_F(GridDataSetEditTest, RowIdsReachTheRowMarkupAsTheGridDecodesThem) {
  auto conn = db::TSQLiteConnection::Open(File);
  // The new sku is bound as a parameter, so its quote needs no escaping in the statement.
  conn->Execute("UPDATE products SET sku = ? WHERE pid = 1", {db::TSQLiteValue::FromText("N\"1</script>&")});
  conn.reset();
  // Reopening makes Data read the row again, with the sku changed behind its back.
  Data->Close();
  Data->Open();
  // The id attribute: the key fields' text as HTML entities inside the XML.
  ColNamed("pid")->SetKey(false);
  Provider->SetKeyFields("sku");
  // The id is encoded twice: a quote becomes &quot; for HTML and then &amp;quot; for XML. After
  // the XML parser the grid still holds entities, which are decoded when it builds the row's
  // markup. The cell of the same column is escaped only once, as plain text.
  const std::string reply = Post(gaGet, {"page=1", "rows=2"});
  EXPECT_THAT(reply, HasSubstr("<row id=\"N&amp;quot;1&lt;/script>&amp;amp;\"><cell>1</cell>"
                               "<cell>N\"1&lt;/script&gt;&amp;</cell><cell>Saw</cell>"));
  EXPECT_THAT(reply, HasSubstr("<row id=\"B2\">"));
  // The grid's rows keep the id itself: the browser posts it back as it is.
  EXPECT_EQ(Provider->GetRowId(Grid, false, 0), "N\"1</script>&");
  // The browser posts the decoded id, so the provider must compare it as it stands, without
  // decoding or encoding.
  EXPECT_EQ(Post(gaEdit, {"name=Saw 3", "id=N\"1</script>&"}), kSuccess);
  EXPECT_EQ(InFile("SELECT name FROM products WHERE pid = 1"), "Saw 3;");
  EXPECT_EQ(Provider->GetCellValues(Grid, false, 2, 0).AsString(), "Saw 3");
  // A key column's cell is the id jqGrid takes: it is encoded the same way.
  ColNamed("sku")->SetKey(true);
  EXPECT_THAT(Post(gaGet, {"page=1", "rows=1"}),
              HasSubstr("<row id=\"N&amp;quot;1&lt;/script>&amp;amp;\"><cell>1</cell>"
                        "<cell>N&amp;quot;1&lt;/script&gt;&amp;amp;</cell><cell>Saw 3</cell>"));
  EXPECT_EQ(Provider->GetCellValues(Grid, false, 1, 0).AsString(), "N\"1</script>&");
  EXPECT_EQ(Post(gaDelete, {"id=N\"1</script>&"}), kSuccess);
  EXPECT_EQ(InFile("SELECT count(*) FROM products"), "2;");
}

// Checks the same protection for replies written by an application's own event code, where the
// finished text is all there is to work on. It needs no database and so no fixture.
TEST(GridEventProviderRowIds, TheDevelopersRowsRepliesCarrySafeIds) {
  struct Case {
    const char* Name;
    std::string Reply;
    std::string Safe;
  };
  // In JSON the escaped quote is first read as a plain one and then becomes &quot;, while "<"
  // stays. Numeric ids, ids without special characters, the spacing, and text that is no complete
  // document must come through unchanged.
  const std::vector<Case> cases = {
      {"xml", "<rows><page>1</page><row id=\"a&quot;b\"><cell>x</cell></row><row id=\"7\"/></rows>",
       "<rows><page>1</page><row id=\"a&amp;quot;b\"><cell>x</cell></row><row id=\"7\"/></rows>"},
      {"json", "{\"rows\":[{\"id\":\"<i \\\"&\",\"cell\":[\"x\"]}]}",
       "{\"rows\":[{\"id\":\"<i &quot;&amp;\",\"cell\":[\"x\"]}]}"},
      {"json numbers stay", "{\"rows\":[{\"id\":7}], \"page\":1}", "{\"rows\":[{\"id\":7}], \"page\":1}"},
      {"plain ids stay", "<rows><row id=\"a b\"/></rows>", "<rows><row id=\"a b\"/></rows>"},
      {"no document", "<rows><row id=\"a\"", "<rows><row id=\"a\""},
      {"other text", "not rows \"", "not rows \""},
  };
  for (const Case& c : cases) {
    iw::THttpReply reply;
    reply.WriteString(c.Reply);
    // The reply's text is replaced in place, so it has to be written before this call and read
    // after it.
    ZQGridSafeRowIdsOfReply(&reply);
    EXPECT_EQ(reply.GetText(), c.Safe) << c.Name;
  }
}

}  // namespace zqtest_griddataset_edit

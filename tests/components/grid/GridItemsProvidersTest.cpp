// The providers over items (cells and collection), called as the grid calls
// them, and the value conversions they share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridDataSetProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridFormatters.h"
#include "components/grid/IWZQJQGridOptions.h"
#include "components/grid/IWZQJQGridSubGrid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/components/grid/GridFormFixture.h"
#include "tests/components/grid/NativeExcelTestSupport.h"
#include "tests/platform/rtl/GermanLocale.h"

namespace zqtest_items_providers {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace zq;

/// A task of the collection tests: published title, effort, done and a
/// note that may be Null.
class TTask : public rtl::TCollectionItem {
  RTL_DECLARE_CLASS(TTask, rtl::TCollectionItem)

 public:
  explicit TTask(rtl::TCollection* Collection) : rtl::TCollectionItem(Collection) {}
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& AValue) { FTitle = AValue; }
  double GetEffort() const { return FEffort; }
  void SetEffort(double AValue) { FEffort = AValue; }
  bool GetDone() const { return FDone; }
  void SetDone(bool AValue) { FDone = AValue; }
  const rtl::Variant& GetNote() const { return FNote; }
  void SetNote(const rtl::Variant& AValue) { FNote = AValue; }

 private:
  std::string FTitle;
  double FEffort = 0;
  bool FDone = false;
  // Being a Variant, the note can hold Null, where Effort can only fall back to 0. Until a test
  // sets them all notes are Null, so they tie in a sort and read as empty cells.
  rtl::Variant FNote = rtl::Variant::Null();
};

// These published names are what the collection provider looks up for a column: a column "Title"
// reaches GetTitle and SetTitle. A name missing here, such as "Label", makes SortBy raise an
// error.
RTL_DEFINE_CLASS(TTask, "GridItemsProvidersTest") {
  c.Prop("Title", &TTask::GetTitle, &TTask::SetTitle);
  c.Prop("Effort", &TTask::GetEffort, &TTask::SetEffort);
  c.Prop("Done", &TTask::GetDone, &TTask::SetDone);
  c.Prop("Note", &TTask::GetNote, &TTask::SetNote);
}

// Gives "Class: message" for an rtl::Exception and an empty text when nothing was thrown, so
// comparing with "" asserts success. Exceptions of other types pass through to the test framework.
std::string ErrorOf(const std::function<void()>& AFn) {
  try {
    AFn();
  } catch (const rtl::Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return "";
}

/// A form with the grid "Grid1", a provider of each kind and a request.
class ItemsProviderTest : public zqtest::TGridFormFixture {
 public:
  // The base SetUp has to run first because both providers are created on its Form.
  void SetUp() override {
    TGridFormFixture::SetUp();
    Cells = rtl::Create<TIWZQJQGridCellsProvider>(Form);
    Coll = rtl::Create<TIWZQJQGridCollectionProvider>(Form);
  }
  void TearDown() override {
    // Tasks is a member of the fixture and not part of the form, so the provider lets go of it
    // before the base class takes its own objects down.
    Coll->SetCollection(nullptr);
    TGridFormFixture::TearDown();
  }
  // The order of the calls fixes the column index, which the tests then use as the first argument
  // of GetCellValue and SetCellValue. Columns are editable by default because posted fields for
  // other columns are not stored.
  TIWZQJQGridCol* AddCol(const std::string& AName, bool AEditable = true) {
    TIWZQJQGridCol* col = Grid->GetJQGridOptions()->GetColModel()->Add();
    col->SetName(AName);
    col->SetEditable(AEditable);
    return col;
  }
  /// Dispatches a request as the grid does; the reply's text.
  std::string Dispatch(TIWZQJQGridCustomProvider* AProvider, TIWZQJQGridAction AAction,
                       const std::vector<std::string>& ALines, TIWZQJQGridTransport ATransport = gtXML) {
    // Each line is one "name=value" parameter, as a request would carry it. The list lives only
    // for this call.
    rtl::TStringList params;
    for (const std::string& line : ALines) params.Add(line);
    // A new reply for each call keeps the text of an earlier dispatch out of the result. It stays
    // in the fixture so that a test can look at the content type, headers and stream afterwards.
    Reply = std::make_unique<iw::THttpReply>();
    AProvider->DispatchAction(Grid, ATransport, AAction, &params, &Request, Reply.get());
    return Reply->GetText();
  }
  /// The ids of the rows of a rows document.
  static std::vector<std::string> Ids(const std::string& AXml) {
    std::vector<std::string> ids;
    // The search text is 9 characters long, so the id starts at at + 9 and runs to the next quote:
    // in <row id="20"> that is position 9 up to 11, giving 20. The blank after "row" keeps the
    // <rows> element from matching.
    for (std::size_t at = AXml.find("<row id=\""); at != std::string::npos; at = AXml.find("<row id=\"", at + 1)) {
      const std::size_t begin = at + 9;
      ids.push_back(AXml.substr(begin, AXml.find('"', begin) - begin));
    }
    return ids;
  }
  /// The first cell of every row of the table.
  std::vector<std::string> FirstCells() {
    std::vector<std::string> cells;
    // The column comes before the row in the arguments. Reading adds no cells, so this loop leaves
    // the table as it found it.
    for (int r = 0; r < Cells->GetRows()->GetCount(); ++r) cells.push_back(rtl::VarToStr(Cells->GetCellValue(0, r)));
    return cells;
  }
  // Appends without clearing, and numbers from 0 on every call. Title and effort share the number,
  // so "T3" has effort 3 and the order of the titles shows how the efforts were sorted.
  void FillTasks(int ACount) {
    for (int i = 0; i < ACount; ++i) {
      auto* task = static_cast<TTask*>(Tasks.Add());
      task->SetTitle("T" + std::to_string(i));
      task->SetEffort(i);
    }
  }
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (int i = 0; i < Tasks.GetCount(); ++i) titles.push_back(static_cast<TTask*>(Tasks.GetItem(i))->GetTitle());
    return titles;
  }
  TIWZQJQGridCellsProvider* Cells = nullptr;
  TIWZQJQGridCollectionProvider* Coll = nullptr;
  // The collection creates its items from TTask's class object, which is what makes the
  // static_casts from Add and GetItem valid.
  TZQCollection Tasks{TTask::StaticClass()};
  iw::THttpRequest Request;
  std::unique_ptr<iw::THttpReply> Reply;
};

// --- Rows documents -------------------------------------------------------------

TEST_F(ItemsProviderTest, WithoutRowsAGetAnswersPageOneOfNothing) {
  AddCol("a");
  const std::string empty = "<rows><page>1</page><total>0</total><records>0</records></rows>";
  EXPECT_EQ(Dispatch(Cells, gaGet, {"rows=10", "page=3"}), empty);
  EXPECT_EQ(Dispatch(Coll, gaGet, {"rows=10", "page=3"}), empty);
  EXPECT_EQ(Reply->GetContentType(), "application/xml; charset=utf-8");
  // The record count is also stored back into the grid's options, not just written to the reply.
  EXPECT_EQ(Grid->GetJQGridOptions()->GetRecords(), 0);
}

// 25 items at 10 a page make 3 pages. Page 3 holds the remaining five, 20 to 24, and page 4 lies
// past the end and falls back to page 1. Ids are zero-based positions in the whole source, not
// within the page.
TEST_F(ItemsProviderTest, PagesOfTwentyFiveItems) {
  AddCol("Title");
  FillTasks(25);
  for (int r = 0; r < 25; ++r) Cells->SetCellValue(0, r, "T" + std::to_string(r));
  struct TCase {
    std::string Page;
    std::string Head;
    std::vector<std::string> Ids;
  } cases[] = {
      {"3", "<rows><page>3</page><total>3</total><records>25</records>", {"20", "21", "22", "23", "24"}},
      {"4", "<rows><page>1</page><total>3</total><records>25</records>",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  Coll->SetCollection(&Tasks);
  // Both providers hold the same 25 titles, so one table of cases must fit both.
  for (TIWZQJQGridCustomProvider* provider : {static_cast<TIWZQJQGridCustomProvider*>(Cells),
                                              static_cast<TIWZQJQGridCustomProvider*>(Coll)}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(provider->ClassName() + " page " + c.Page);
      const std::string xml = Dispatch(provider, gaGet, {"rows=10", "page=" + c.Page});
      EXPECT_THAT(xml, ::testing::StartsWith(c.Head));
      EXPECT_THAT(Ids(xml), ElementsAreArray(c.Ids));
      EXPECT_THAT(xml, HasSubstr("<row id=\"" + c.Ids[0] + "\"><cell>T" + c.Ids[0] + "</cell></row>"));
      EXPECT_EQ(provider->GetTopRowId(), c.Ids[0]);
    }
  }
  // The last request asked for page 4, so the options keep the page that was really sent, 1, and
  // not the one requested.
  EXPECT_EQ(Grid->GetJQGridOptions()->GetPage(), 1);
  EXPECT_EQ(Grid->GetJQGridOptions()->GetLastPage(), 3);
}

TEST_F(ItemsProviderTest, ShortRowsAreWrittenWithEmptyCellsAndValuesByTheirFormatter) {
  AddCol("n")->SetFormatter(gcfCurrency);
  AddCol("d")->SetFormatter(gcfDate);
  AddCol("t")->SetFormatter(gcfDateTime);
  AddCol("x");
  Cells->SetCellValue(0, 0, 1234.5);
  Cells->SetCellValue(1, 0, rtl::Variant::FromDate(rtl::EncodeDate(2015, 3, 7)));
  Cells->SetCellValue(2, 0, rtl::Variant::FromDate(rtl::EncodeDate(2015, 3, 7)));
  // Column 3 is the first value written to row 1, so the three cells before it have to come out as
  // empty elements to keep "only" under its own column. Row 0 is the opposite case: its fourth
  // cell is missing at the end.
  Cells->SetCellValue(3, 1, "only");
  Cells->SetCellValue(2, 2,
                      rtl::Variant::FromDate(rtl::EncodeDate(2015, 3, 7) + rtl::EncodeTime(9, 5, 0, 0)));
  // The German locale writes a decimal comma, so 1234.5 and the dates show that the document does
  // not depend on the locale. If the locale were not installed this would prove nothing, hence the
  // assertion on Ok.
  rtltest::GermanLocale german;
  ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
  const std::string xml = Dispatch(Cells, gaGet, {"rows=10", "page=1"});
  // A date-time at midnight is written as the date alone; the 09:05 value in row 2 keeps its time.
  EXPECT_THAT(xml, HasSubstr("<row id=\"0\"><cell>1234.5</cell><cell>2015-03-07</cell><cell>2015-03-07</cell>"
                             "<cell/></row>"));
  EXPECT_THAT(xml, HasSubstr("<row id=\"2\"><cell/><cell/><cell>2015-03-07 09:05:00</cell>"
                             "<cell/></row>"));
  EXPECT_THAT(xml, HasSubstr("<row id=\"1\"><cell/><cell/><cell/><cell>only</cell></row>"));
}

TEST_F(ItemsProviderTest, OnGetValueReadsInsteadOfTheSource) {
  AddCol("Effort")->SetFormatter(gcfNumber);
  AddCol("Title");
  FillTasks(2);
  Coll->SetCollection(&Tasks);
  std::vector<rtl::TObject*> senders;
  // The handler is asked for every field of every item, row by row: two items with two columns
  // make four calls. Only Title is marked as handled, so Effort still comes from the property.
  Coll->SetOnGetValue([&](rtl::TObject* Sender, const std::string& AField, bool& AHandled, rtl::Variant& AValue) {
    senders.push_back(Sender);
    if (AField == "Title") {
      AHandled = true;
      AValue = 2.50;
    }
  });
  const std::string xml = Dispatch(Coll, gaGet, {"rows=10", "page=1"});
  EXPECT_THAT(senders, ElementsAre(Tasks.GetItem(0), Tasks.GetItem(0), Tasks.GetItem(1), Tasks.GetItem(1)));
  // The handler's value is written as it gave it.
  EXPECT_THAT(xml, HasSubstr("<row id=\"1\"><cell>1</cell><cell>2.5</cell></row>"));

  Cells->SetCellValue(0, 0, 7);
  // Cells have no item object to pass, so the sender is the provider itself. AHandled stays false
  // and the stored 7 is written.
  Cells->SetOnGetValue([&](rtl::TObject* Sender, const std::string&, bool&, rtl::Variant&) {
    EXPECT_EQ(Sender, Cells);
  });
  EXPECT_THAT(Dispatch(Cells, gaGet, {"rows=10", "page=1"}), HasSubstr("<cell>7</cell><cell/>"));
}

TEST_F(ItemsProviderTest, ANullPropertyIsAnEmptyCellAndJsonIsUnsupported) {
  AddCol("Note");
  FillTasks(1);
  Coll->SetCollection(&Tasks);
  EXPECT_EQ(Dispatch(Coll, gaGet, {"rows=10", "page=1"}),
            R"(<rows><page>1</page><total>1</total><records>1</records><row id="0"><cell/></row></rows>)");
  for (TIWZQJQGridCustomProvider* provider : {static_cast<TIWZQJQGridCustomProvider*>(Cells),
                                              static_cast<TIWZQJQGridCustomProvider*>(Coll)})
    EXPECT_EQ(ErrorOf([&] { Dispatch(provider, gaGet, {"rows=10", "page=1"}, gtJSON); }),
              "EIWZQJQGridProvider: Unsupported Transport!");
}

// --- The table of cells ----------------------------------------------------------

TEST_F(ItemsProviderTest, ReadingACellAddsNothingWritingGrowsTheTable) {
  TIWZQJQGridRows* rows = Cells->GetRows();
  rows->Add();
  rows->Add();
  // A read outside the table gives an empty Variant and must not create rows or cells; otherwise
  // merely answering a get could change the record count.
  EXPECT_TRUE(Cells->GetCellValue(5, 2).IsEmpty());
  EXPECT_TRUE(rows->GetItems(1)->GetCellValue(5).IsEmpty());
  EXPECT_EQ(rows->GetCount(), 2);
  EXPECT_EQ(rows->GetItems(1)->GetCells()->GetCount(), 0);
  // Writing to column 5 of row 2 adds the third row and fills it with cells 0 to 5, six in all.
  // The cells created on the way hold Null, while a cell that does not exist reads as empty.
  Cells->SetCellValue(5, 2, "x");
  EXPECT_EQ(rows->GetCount(), 3);
  EXPECT_EQ(rows->GetItems(2)->GetCells()->GetCount(), 6);
  EXPECT_TRUE(rows->GetItems(2)->GetCell(0)->GetValue().IsNull());
  EXPECT_EQ(Cells->GetCellValue(5, 2).AsString(), "x");
  // Unlike GetCellValue this returns the cell object, so it creates what is missing: row 1 had no
  // cells and now reaches column 3. A negative index cannot be filled up to and raises EListError.
  TIWZQJQGridCell* cell = Cells->GetCell(3, 1);
  EXPECT_EQ(cell->GetColIndex(), 3);
  EXPECT_EQ(cell->GetRowIndex(), 1);
  EXPECT_EQ(cell->GetCells()->GetRow(), rows->GetItems(1));
  EXPECT_EQ(cell->GetCells()->GetOwner(), rows->GetItems(1));
  EXPECT_THAT(ErrorOf([&] { Cells->GetCell(-1, 0); }), HasSubstr("EListError"));
}

TEST_F(ItemsProviderTest, AssigningRowsCopiesTheirCells) {
  TIWZQJQGridRows other;
  other.SetCellValue(1, 0, "b");
  other.SetCellValue(0, 1, 3);
  Cells->SetCellValue(4, 4, "old");
  // The old table went up to row 4 and column 4. Assigning replaces it instead of merging, so just
  // the two rows of the source remain.
  Cells->SetRows(&other);
  ASSERT_EQ(Cells->GetRows()->GetCount(), 2);
  EXPECT_EQ(Cells->GetCellValue(1, 0).AsString(), "b");
  EXPECT_EQ(Cells->GetCellValue(0, 1).AsInteger(), 3);
  // The provider holds copies: a later change to the source does not show in it, and the source
  // stays with the test.
  other.SetCellValue(1, 0, "changed");
  EXPECT_EQ(Cells->GetCellValue(1, 0).AsString(), "b");
  // Assigning null empties the table; GetRows stays usable afterwards.
  Cells->SetRows(nullptr);
  EXPECT_EQ(Cells->GetRows()->GetCount(), 0);
}

// --- Add, edit, delete -------------------------------------------------------------

TEST_F(ItemsProviderTest, AddStoresEachFieldThroughItsOwnColumn) {
  AddCol("Title");
  AddCol("Done")->SetEditType(gcetCheckBox);
  TIWZQJQGridCol* effort = AddCol("Effort");
  effort->SetFormatter(gcfNumber);
  // With these separators "1.234,5" reads as 1234.5: the points are dropped and the comma becomes
  // the decimal point.
  effort->GetFormatOptionsNumber()->SetThousandsSeparator(".");
  effort->GetFormatOptionsNumber()->SetDecimalSeparator(",");
  AddCol("Locked", false);
  Coll->SetCollection(&Tasks);
  // The fields are posted in another order than the columns and are matched by name. "Unknown" has
  // no column and "Locked" is not editable, so neither is stored, and the add still reports
  // success.
  const std::vector<std::string> posted = {"Effort=1.234,5", "Unknown=1", "Locked=9", "Done=Yes", "Title=Write",
                                           "oper=add"};
  EXPECT_EQ(Dispatch(Coll, gaAdd, posted), R"({"success":true})");
  ASSERT_EQ(Tasks.GetCount(), 1);
  auto* task = static_cast<TTask*>(Tasks.GetItem(0));
  EXPECT_EQ(task->GetTitle(), "Write");
  EXPECT_DOUBLE_EQ(task->GetEffort(), 1234.5);
  EXPECT_TRUE(task->GetDone());

  Dispatch(Cells, gaAdd, posted);
  ASSERT_EQ(Cells->GetRows()->GetCount(), 1);
  EXPECT_EQ(Cells->GetCellValue(0, 0).AsString(), "Write");
  EXPECT_TRUE(Cells->GetCellValue(1, 0).AsBoolean());
  EXPECT_DOUBLE_EQ(Cells->GetCellValue(2, 0).AsDouble(), 1234.5);
  // Not editable: the browser cannot reach it.
  EXPECT_TRUE(Cells->GetCellValue(3, 0).IsEmpty());
}

// A row added with only some fields: the empty ones are null where the
// property holds a null and the empty value of its type elsewhere; the add
// succeeds, and the rows and the export read the item back.
TEST_F(ItemsProviderTest, AnAddWithEmptyFieldsStoresNullsAndTheItemReadsBack) {
  AddCol("Title");
  AddCol("Effort")->SetFormatter(gcfNumber);
  AddCol("Done")->SetEditType(gcetCheckBox);
  TIWZQJQGridCol* note = AddCol("Note");
  note->SetFormatter(gcfDate);
  note->GetFormatOptionsDate()->SetNewFormat("Y-m-d");
  Coll->SetCollection(&Tasks);
  // jqGrid sends the id "_empty" for a new row. An add takes its position from the end of the
  // collection, so this text is not treated as an error, as it would be for an edit.
  EXPECT_EQ(Dispatch(Coll, gaAdd, {"Title=Only a title", "Effort=", "Note=", "oper=add", "id=_empty"}),
            R"({"success":true})");
  ASSERT_EQ(Tasks.GetCount(), 1);
  auto* task = static_cast<TTask*>(Tasks.GetItem(0));
  EXPECT_EQ(task->GetTitle(), "Only a title");
  EXPECT_EQ(task->GetEffort(), 0);
  EXPECT_TRUE(task->GetNote().IsNull());
  // The edit of an existing item clears its number the same way.
  task->SetEffort(3);
  EXPECT_EQ(Dispatch(Coll, gaEdit, {"Effort=", "oper=edit", "id=0"}), R"({"success":true})");
  EXPECT_EQ(task->GetEffort(), 0);
  EXPECT_EQ(Dispatch(Coll, gaGet, {"rows=10", "page=1"}),
            "<rows><page>1</page><total>1</total><records>1</records><row id=\"0\"><cell>Only a title</cell>"
            "<cell>0</cell><cell>false</cell><cell/></row></rows>");
  std::vector<std::string> cells;
  Coll->SetOnExportExcelCell([&](rtl::TObject*, int ARow, int ACol, const std::string&, bool, TmxExcelAlignment&,
                                 int&, rtl::Variant& AValue, bool&) {
    // Rows and columns of the export count from 1, and row 1 carries the captions, which are blank
    // here because no column sets one. Null is spelled out because as a plain text it could not be
    // told from an empty value.
    cells.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + (AValue.IsNull() ? " null" : " " + rtl::VarToStr(AValue)));
  });
  // The file name travels inside the oper parameter, after an ampersand, and not as a parameter of
  // its own.
  Dispatch(Coll, gaExportExcel, {"oper=Excel&Filename=tasks.xls", "rows=10", "page=1"});
  EXPECT_THAT(cells, ElementsAre("1,1 ", "1,2 ", "1,3 ", "1,4 ", "2,1 Only a title", "2,2 0", "2,3 False",
                                 "2,4 null"));
}

// A field the provider refuses adds no half-made item.
TEST_F(ItemsProviderTest, ARefusedFieldAddsNoItem) {
  AddCol("Title");
  AddCol("Effort")->SetFormatter(gcfNumber);
  Coll->SetCollection(&Tasks);
  // Title is valid and comes first, yet the text "12x" in Effort must undo the whole add: the
  // collection has to be empty after the exception.
  EXPECT_THAT(ErrorOf([&] { Dispatch(Coll, gaAdd, {"Title=x", "Effort=12x", "oper=add"}); }),
              HasSubstr("EConvertError"));
  EXPECT_EQ(Tasks.GetCount(), 0);
}

TEST_F(ItemsProviderTest, ABlankMappingNameIsNeitherReadNorWritten) {
  // A provider name of a single blank cuts the column off from its property: the posted title is
  // ignored and the cell is written empty. Effort has no provider name and falls back to its
  // column name.
  AddCol("Title")->SetProviderName(" ");
  AddCol("Effort");
  FillTasks(1);
  Coll->SetCollection(&Tasks);
  EXPECT_EQ(Dispatch(Coll, gaEdit, {"Title=New", "Effort=3", "id=0", "oper=edit"}), R"({"success":true})");
  EXPECT_THAT(Titles(), ElementsAre("T0"));
  EXPECT_DOUBLE_EQ(static_cast<TTask*>(Tasks.GetItem(0))->GetEffort(), 3);
  EXPECT_THAT(Dispatch(Coll, gaGet, {"rows=10", "page=1"}), HasSubstr("<row id=\"0\"><cell/><cell>3</cell></row>"));
}

TEST_F(ItemsProviderTest, EditReachesTheRowOfItsId) {
  AddCol("Title");
  FillTasks(5);
  Coll->SetCollection(&Tasks);
  for (int r = 0; r < 5; ++r) Cells->SetCellValue(0, r, "T" + std::to_string(r));
  struct TCase {
    std::string Id;
    std::string Error;
    // The row count shows that a refused edit leaves no trace. It matters for the large id above
    // all: since writing a cell grows the table, an unchecked 2000000000 would try to create that
    // many rows.
    int CellsRows;
  } cases[] = {
      {"2", "", 5},
      {"abc", "EIWZQJQGridProvider: id to edit not specified!", 5},
      {"-1", "EIWZQJQGridProvider: id to edit not specified!", 5},
      {"6", "EListError", 5},
      {"2000000000", "EListError", 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Id);
    for (TIWZQJQGridCustomProvider* provider : {static_cast<TIWZQJQGridCustomProvider*>(Cells),
                                                static_cast<TIWZQJQGridCustomProvider*>(Coll)}) {
      const std::string error =
          ErrorOf([&] { Dispatch(provider, gaCellEdit, {"Title=New", "id=" + c.Id, "oper=edit"}); });
      if (c.Error.empty())
        EXPECT_EQ(error, "");
      else
        EXPECT_THAT(error, HasSubstr(c.Error));
    }
    EXPECT_EQ(Cells->GetRows()->GetCount(), c.CellsRows);
  }
  EXPECT_THAT(Titles(), ElementsAre("T0", "T1", "New", "T3", "T4"));
  EXPECT_THAT(FirstCells(), ElementsAre("T0", "T1", "New", "T3", "T4"));
  // A row added in the browser: its id is the row count.
  Dispatch(Cells, gaEdit, {"Title=Added", "id=5", "oper=edit"});
  EXPECT_THAT(FirstCells(), ElementsAre("T0", "T1", "New", "T3", "T4", "Added"));
  EXPECT_THAT(ErrorOf([&] { Dispatch(Coll, gaEdit, {"Title=x", "id=5"}); }), HasSubstr("EListError"));
}

TEST_F(ItemsProviderTest, EventsAnswerInsteadOfTheBuiltInRoads) {
  AddCol("Title");
  int added = 0;
  // No collection is assigned yet: with a handler the add never needs one, while the four actions
  // below have no handler and fail for that reason.
  Coll->SetOnAdd([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData*, iw::THttpRequest*,
                     iw::THttpReply*) { ++added; });
  Dispatch(Coll, gaAdd, {"Title=x"});
  EXPECT_EQ(added, 1);
  for (TIWZQJQGridAction action : {gaEdit, gaDelete, gaSubGet, gaExportExcel})
    EXPECT_EQ(ErrorOf([&] { Dispatch(Coll, action, {"id=1", "rows=10", "oper=Excel&Filename=a.xls"}); }),
              "EIWZQJQGridProvider: Collection not Assigned!");
  // OnSetValue handles a value: nothing else is stored.
  Coll->SetCollection(&Tasks);
  // Filled after the assignment on purpose or not, the item is found: the provider works on the
  // collection itself and not on a copy taken when it was set.
  FillTasks(1);
  std::vector<rtl::TObject*> senders;
  Coll->SetOnSetValue([&](rtl::TObject* Sender, const std::string& AField, bool& AHandled, const std::string&) {
    senders.push_back(Sender);
    // Setting the flag tells the provider that the value has been dealt with, so the title stays
    // "T0". The sender is the item being edited.
    AHandled = AField == "Title";
  });
  Dispatch(Coll, gaEdit, {"Title=x", "id=0"});
  EXPECT_THAT(Titles(), ElementsAre("T0"));
  EXPECT_THAT(senders, ElementsAre(Tasks.GetItem(0)));
}

TEST_F(ItemsProviderTest, SubGridRowsAreTheItemsTheDeveloperLoadsForTheParent) {
  // Sub-grid columns come from their own model. The main column model is empty in this test.
  for (const char* name : {"Title", "Effort"}) Grid->GetJQGridOptions()->GetSubGridModel()->Add()->SetName(name);
  Coll->SetCollection(&Tasks);
  std::vector<std::string> asked;
  // The provider passes on only the parent's id and then writes whatever its source holds. The
  // handler therefore clears the source first, or parent 4 would be answered with the rows of
  // parent 3.
  auto load = [&](rtl::TObject* Sender, const std::string& AParentId) {
    asked.push_back(AParentId);
    EXPECT_TRUE(Sender == Coll || Sender == Cells);
    Tasks.Clear();
    Cells->GetRows()->Clear();
    if (AParentId != "3") return;
    FillTasks(2);
    static_cast<TTask*>(Tasks.GetItem(1))->SetTitle("<b>x & y</b>");
    Cells->SetCellValue(0, 0, "<b>x & y</b>");
    Cells->SetCellValue(1, 0, 2.5);
  };
  Coll->SetOnLoadSubGridData(load);
  Cells->SetOnLoadSubGridData(load);
  // Text is sent HTML-encoded (the browser puts sub-grid cells in as markup).
  EXPECT_EQ(Dispatch(Coll, gaSubGet, {"id=3"}),
            R"(<rows><row id="0"><cell>T0</cell><cell>0</cell></row>)"
            R"(<row id="1"><cell>&amp;lt;b&amp;gt;x &amp;amp; y&amp;lt;/b&amp;gt;</cell><cell>1</cell></row></rows>)");
  EXPECT_EQ(Reply->GetContentType(), "application/xml; charset=utf-8");
  EXPECT_EQ(Dispatch(Coll, gaSubGet, {"id=4"}), "<rows/>");
  // Without auto-encoding only the XML layer remains, so the browser receives the markup itself.
  Grid->GetJQGridOptions()->SetAutoEncode(false);
  EXPECT_EQ(Dispatch(Cells, gaSubGet, {"id=3"}),
            R"(<rows><row id="0"><cell>&lt;b&gt;x &amp; y&lt;/b&gt;</cell><cell>2.5</cell></row></rows>)");
  EXPECT_THAT(asked, ElementsAre("3", "4", "3"));
  EXPECT_EQ(ErrorOf([&] { Dispatch(Cells, gaSubGet, {"id=3"}, gtJSON); }),
            "EIWZQJQGridProvider: Unsupported Transport!");
}

// Ids are positions as they were when the request arrived. For "1,3" T1 and T3 go; counting again
// after the first removal would take T4 instead of T3. A repeated id removes one row.
TEST_F(ItemsProviderTest, DeleteRemovesThePositionsBeforeTheRequest) {
  struct TCase {
    std::string Ids;
    std::string Error;
    std::vector<std::string> Left;
  } cases[] = {
      {"1,3", "", {"T0", "T2", "T4"}},
      {"1,1", "", {"T0", "T2", "T3", "T4"}},
      {"1,99", "EIWZQJQGridProvider: Invalid id \"99\" to delete!", {"T0", "T2", "T3", "T4"}},
      {"x", "EIWZQJQGridProvider: id to delete not specified!", {"T0", "T1", "T2", "T3", "T4"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Ids);
    Tasks.Clear();
    FillTasks(5);
    Coll->SetCollection(&Tasks);
    // The cells are cleared and written again for each case, as the deletions of the previous one
    // have shifted the rows.
    Cells->SetRows(nullptr);
    for (int r = 0; r < 5; ++r) Cells->SetCellValue(0, r, "T" + std::to_string(r));
    EXPECT_EQ(ErrorOf([&] { Dispatch(Coll, gaDelete, {"oper=del", "id=" + c.Ids}); }), c.Error);
    EXPECT_EQ(ErrorOf([&] { Dispatch(Cells, gaDelete, {"oper=del", "id=" + c.Ids}); }), c.Error);
    EXPECT_THAT(Titles(), ElementsAreArray(c.Left));
    EXPECT_THAT(FirstCells(), ElementsAreArray(c.Left));
  }
}

// --- Sorting -----------------------------------------------------------------------

TEST_F(ItemsProviderTest, SortByOrdersTheRowsByTheColumns) {
  AddCol("Title");
  AddCol("Effort");
  const std::vector<std::vector<rtl::Variant>> table = {
      {"b", 1}, {rtl::Variant::Null(), 2}, {"a", 3}, {"b", 0}, {rtl::Variant(), 5}};
  for (int r = 0; r < static_cast<int>(table.size()); ++r)
    for (int c = 0; c < 2; ++c) Cells->SetCellValue(c, r, table[r][c]);
  TIWZQJQGridSortItems items;
  items.SetAsString("Title asc,Effort desc");
  Cells->SortBy(Grid, &items);
  // Joins title and effort, so a row that was moved only in part would show up as a wrong pair.
  auto order = [&] {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) rows.push_back(Cells->GetCellValue(0, r).AsString() + Cells->GetCellValue(1, r).AsString());
    return rows;
  };
  // Null and absent titles sort as empty texts; the effort decides among them.
  EXPECT_THAT(order(), ElementsAre("5", "2", "a3", "b1", "b0"));
  items.SetAsString("Effort desc");
  Cells->SortBy(Grid, &items);
  EXPECT_THAT(order(), ElementsAre("5", "a3", "2", "b1", "b0"));
  // SortBy leaves the column it resolved in the sort item's user data: "Effort" is column 1.
  EXPECT_EQ(items.GetItem(0)->GetUserData(), Grid->GetJQGridOptions()->GetColModel()->GetItem(1));
  items.SetAsString("Nope asc");
  EXPECT_EQ(ErrorOf([&] { Cells->SortBy(Grid, &items); }), "EIWZQJQGridProvider: Column \"Nope\" does not exist!");
}

TEST_F(ItemsProviderTest, SortByOrdersTheItemsByTheirProperties) {
  AddCol("Note");
  AddCol("Effort");
  // The column exists but TTask publishes no such property, so the error arises at the property
  // and not at the column name.
  AddCol("Label")->SetProviderName("Label");
  FillTasks(4);
  Coll->SetCollection(&Tasks);
  TIWZQJQGridSortItems items;
  // All notes Null: the second key decides.
  items.SetAsString("Note asc,Effort desc");
  // Efforts run 0 to 3 with the titles, so descending effort gives T3 to T0.
  Coll->SortBy(Grid, &items);
  EXPECT_THAT(Titles(), ElementsAre("T3", "T2", "T1", "T0"));
  items.SetAsString("Label asc");
  EXPECT_EQ(ErrorOf([&] { Coll->SortBy(Grid, &items); }),
            "EIWZQJQGridProvider: property \"Label\" not published in class \"TTask\"!");
  Coll->SetCollection(nullptr);
  // Sorting without a collection does nothing, unlike edit or delete, which raise an error.
  EXPECT_EQ(ErrorOf([&] { Coll->SortBy(Grid, &items); }), "");
}

// --- Conversions ---------------------------------------------------------------------

TEST_F(ItemsProviderTest, PostedTextsBecomeValuesByTheirColumn) {
  TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
  TIWZQJQGridCol* number = AddCol("n");
  number->SetFormatter(gcfNumber);
  number->GetFormatOptionsNumber()->SetThousandsSeparator(".");
  number->GetFormatOptionsNumber()->SetDecimalSeparator(",");
  AddCol("c")->SetEditType(gcetCheckBox);
  AddCol("d")->SetFormatter(gcfDate);
  TIWZQJQGridCol* dated = AddCol("e");
  dated->SetFormatter(gcfDate);
  dated->GetFormatOptionsDate()->SetNewFormat("d.m.Y");
  TIWZQJQGridCol* rule = AddCol("r");
  rule->GetEditRules()->SetDate(true);
  rule->SetDateFmt("d/m/Y");
  AddCol("plain");
  struct TCase {
    // Col is the index from the order of the AddCol calls, 0 for "n" to 5 for "plain". Index 9 has
    // no column, so its text must come back unchanged.
    int Col;
    std::string Text;
    std::string Expected;  // VarToStr of the value, with its kind
  } cases[] = {
      {0, "1.234,5", "num 1234.5"}, {0, "", "null"},           {1, "YES", "bool True"},
      {1, "no", "bool False"},      {1, "Off", "bool False"},   {1, "on", "str on"},
      {2, "2015-03-07", "str 2015-03-07"}, {3, "07.03.2015", "date 2015-03-07"}, {3, "", "null"},
      {4, "07/03/2015", "date 2015-03-07"}, {5, "1,5", "str 1,5"}, {9, "x", "str x"},
  };
  // The kind is part of the result because "1.5" as a text and 1.5 as a number would otherwise
  // look alike. Booleans and dates are tested before the final number branch, which takes
  // everything left over.
  auto describe = [](const rtl::Variant& v) -> std::string {
    if (v.IsNull()) return "null";
    if (v.VarType() == rtl::varBoolean) return std::string("bool ") + (v.AsBoolean() ? "True" : "False");
    if (v.VarType() == rtl::varDate) return "date " + rtl::FormatDateTime("yyyy-mm-dd", v.AsDateTime());
    if (v.IsStr()) return "str " + v.AsString();
    return "num " + rtl::FloatToStr(v.AsDouble(), ZQXmlFormatSettings());
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(describe(ZQGridEditValue(options, c.Col, c.Text)), c.Expected);
  }
  EXPECT_THAT(ErrorOf([&] { ZQGridEditValue(options, 0, "12x"); }), HasSubstr("EConvertError"));
  // The text fits d.m.Y, but February has no day 31, so it is refused instead of rolling over into
  // March.
  EXPECT_THAT(ErrorOf([&] { ZQGridEditValue(options, 3, "31.02.2015"); }), HasSubstr("EConvertError"));
  // Currency keeps its exact amount.
  AddCol("cur")->SetFormatter(gcfCurrency);
  // The new column is the seventh, so its index is 6. 12.34 has no exact binary form as a double,
  // which is why the currency kind itself is checked.
  EXPECT_EQ(ZQGridEditValue(options, 6, "12.34").VarType(), rtl::varCurrency);
}

TEST_F(ItemsProviderTest, DateColumnsReadBackWhatTheyWrite) {
  // The date columns of the showcase's grids and the blank-separated forms:
  // the text the column shows, edited unchanged, reads back as its date.
  TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
  // A leap day, which makes a swapped day and month or a misread year visible: 29 cannot be a
  // month, and 2023 has no such date.
  const rtl::TDateTime day = rtl::EncodeDate(2024, 2, 29);
  const rtl::TDateTime at = day + rtl::EncodeTime(13, 45, 0, 0);
  struct TCase {
    const char* NewFormat;
    rtl::TDateTime Value;
    const char* Shown;
  } cases[] = {
      {"d.m.Y", day, "29.02.2024"},           {"d.m.Y H:i", at, "29.02.2024 13:45"},
      {"Y-m-d", day, "2024-02-29"},           {"j F Y", day, "29 February 2024"},
      {"d M y", day, "29 Feb 24"},            {"j M Y H:i", at, "29 Feb 2024 13:45"},
      {"d/m/Y", day, "29/02/2024"},           {"n/j/Y", day, "2/29/2024"},
  };
  // Counts along with the columns added in the loop, so every case is read through its own column
  // and format.
  int index = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.NewFormat);
    TIWZQJQGridCol* col = AddCol("d" + std::to_string(index));
    col->SetFormatter(gcfDate);
    col->GetFormatOptionsDate()->SetNewFormat(c.NewFormat);
    std::string separator;
    const std::string format = PHPToDelphiDateTimeFmt(c.NewFormat, separator);
    rtl::TFormatSettings fs = ZQSysFormatSettings();
    // In a Delphi format the slash stands for the DateSeparator of the settings. Without taking
    // over the separator of the PHP format, the text could be shown with a different character
    // than the column uses.
    if (!separator.empty()) fs.DateSeparator = separator[0];
    EXPECT_EQ(rtl::FormatDateTime(format, c.Value, fs), c.Shown);
    const rtl::Variant read = ZQGridEditValue(options, index, c.Shown);
    ASSERT_EQ(read.VarType(), rtl::varDate);
    // Compared with a tolerance, because a time such as 13:45 is a fraction of a day that a double
    // cannot hold exactly.
    EXPECT_TRUE(rtl::SameDateTime(read.AsDateTime(), c.Value)) << rtl::FormatDateTime("yyyy-mm-dd hh:nn", read.AsDateTime());
    ++index;
  }
}

TEST_F(ItemsProviderTest, DisplayTextsIgnoreTheServersLocale) {
  TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
  AddCol("n")->SetFormatter(gcfCurrency);
  AddCol("t")->SetFormatter(gcfTime);
  AddCol("plain");
  rtltest::GermanLocale german;
  ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed";
  // The last argument chooses the form: false gives the text for display, with a point even under
  // the German locale, and true on the next line keeps the number.
  EXPECT_EQ(ZQGridDisplayValue(options, 0, 1234.5, false).AsString(), "1234.5");
  EXPECT_EQ(ZQGridDisplayValue(options, 0, 1234.5, true).AsDouble(), 1234.5);
  EXPECT_EQ(ZQGridDisplayValue(options, 1, rtl::Variant::FromDate(rtl::EncodeTime(9, 5, 0, 0)), false).AsString(),
            "09:05:00");
  // Null passes through and does not turn into "0" or an empty text.
  EXPECT_TRUE(ZQGridDisplayValue(options, 0, rtl::Variant::Null(), false).IsNull());
  // Without a formatter, or without a column as for index 7, the value keeps its type even though
  // a text was asked for.
  EXPECT_EQ(ZQGridDisplayValue(options, 2, 1.5, false).VarType(), rtl::varDouble);
  EXPECT_EQ(ZQGridDisplayValue(options, 7, 1.5, false).VarType(), rtl::varDouble);
}

// --- Export --------------------------------------------------------------------------

TEST_F(ItemsProviderTest, AnExportCellHandlerChoosesAlignmentOrWritesTheCell) {
  zqtest_native_excel::TWriter writer;
  writer->NewFile();
  std::vector<rtl::TObject*> senders;
  Cells->SetOnExportExcelCell([&](rtl::TObject* Sender, int, int, const std::string&, bool ACaption,
                                  TmxExcelAlignment& AAlign, int&, rtl::Variant& AValue, bool& AHandled) {
    senders.push_back(Sender);
    // The handler sets the alignment for the caption only. The data cell after it must come out as
    // general again, so the choice of one cell does not carry over to the next.
    if (ACaption) AAlign = eaRight;
    AHandled = AValue.AsString() == "skip";
  });
  ZQGridExportExcelCell(Cells, writer.W, 1, 1, "a", true, "Caption");
  EXPECT_EQ(writer->GetAlignment(), eaRight);
  ZQGridExportExcelCell(Cells, writer.W, 2, 1, "a", false, 5);
  EXPECT_EQ(writer->GetAlignment(), eaGeneral);
  // Here the sender is the Excel writer and not the provider, so that a handler can write the cell
  // itself.
  EXPECT_THAT(senders, ElementsAre(writer.W, writer.W));
  // A handled cell writes nothing, not even a blank.
  auto size = [&](const std::function<void(TmxNativeExcel*)>& AWrite) {
    zqtest_native_excel::TWriter w;
    w->NewFile();
    AWrite(w.W);
    w->CloseFile();
    rtl::TMemoryStream stream;
    w->SaveToStream(stream);
    return stream.GetSize();
  };
  EXPECT_EQ(size([&](TmxNativeExcel* w) { ZQGridExportExcelCell(Cells, w, 2, 2, "a", false, "skip"); }),
            size([](TmxNativeExcel*) {}));
  EXPECT_GT(size([&](TmxNativeExcel* w) { ZQGridExportExcelCell(Cells, w, 2, 2, "a", false, rtl::Variant::Null()); }),
            size([](TmxNativeExcel*) {}));
}

TEST_F(ItemsProviderTest, AnExportHoldsTheChosenColumnsOfEveryRowAndLeavesNoFile) {
  // Four columns, each a different case for the export: Title is shown, Effort hidden, Note not
  // viewable, and Done a control column. By default only Title is exported.
  AddCol("Title")->SetCaption("Task");
  AddCol("Effort")->SetHidden(true);
  AddCol("Note")->SetViewable(false);
  TIWZQJQGridCol* control = AddCol("Done");
  control->SetFormatter(gcfControl);
  FillTasks(12);
  Coll->SetCollection(&Tasks);
  for (int r = 0; r < 12; ++r) Cells->SetCellValue(0, r, "C" + std::to_string(r));
  std::vector<std::string> cells;
  auto record = [&](rtl::TObject*, int ARow, int ACol, const std::string& AField, bool ACaption, TmxExcelAlignment&,
                    int&, rtl::Variant& AValue, bool&) {
    // Keeps the caption row 1, the first data row 2 and the last one: 12 items under one caption
    // row end at row 13.
    if (ARow <= 2 || ARow == 13)
      cells.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + " " + AField + (ACaption ? " * " : " ") +
                      rtl::VarToStr(AValue));
  };
  Coll->SetOnExportExcelCell(record);
  Cells->SetOnExportExcelCell(record);
  const std::string cacheDir = Session.GetUserCacheDir();
  // The request names page 2 with 5 rows, yet all 12 items are exported. The folders in the file
  // name must not reach the reply, which offers just tasks.xls.
  Dispatch(Coll, gaExportExcel, {"oper=Excel&Filename=../../etc/tasks.xls", "rows=5", "page=2"});
  EXPECT_THAT(cells, ElementsAre("1,1 Title * Task", "2,1 Title T0", "13,1 Title T11"));
  EXPECT_EQ(Reply->GetBodyKind(), iw::TIWReplyBody::rbStream);
  EXPECT_GT(Reply->GetStreamSize(), 0);
  EXPECT_THAT(Reply->GetHeader("Content-Disposition"), HasSubstr("tasks.xls"));
  EXPECT_THAT(Reply->GetHeader("Content-Disposition"), ::testing::Not(HasSubstr("etc")));
  cells.clear();
  // The request's exportHiddenCols comes together with this option. Effort and Done then join the
  // export, while Note stays out, and the sheet columns close up: Done is column 3 there although
  // it is the fourth in the model.
  Grid->GetJQGridOptions()->SetHiddenColsExportable(true);
  Dispatch(Cells, gaExportExcel, {"oper=Excel&Filename=m.xls", "rows=10", "exportHiddenCols=true"});
  EXPECT_THAT(cells, ElementsAre("1,1 Title * Task", "1,2 Effort * ", "1,3 Done * ", "2,1 Title C0", "2,2 Effort ",
                                 "2,3 Done ", "13,1 Title C11", "13,2 Effort ", "13,3 Done "));
  int files = 0;
  // The workbook is sent as a stream, so after both exports no .xls file may remain in the
  // session's cache folder.
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir))
    if (entry.path().extension() == ".xls") ++files;
  EXPECT_EQ(files, 0);
}

TEST(GridItemsProviderRegistry, TheProvidersAreRegisteredByName) {
  EXPECT_EQ(GridProviderClassByName("Cells"), TIWZQJQGridCellsProvider::StaticClass());
  // The lookup ignores case, and the reverse lookup gives the name as it was registered.
  EXPECT_EQ(GridProviderClassByName("collection"), TIWZQJQGridCollectionProvider::StaticClass());
  EXPECT_EQ(GridProviderNameByClass(TIWZQJQGridCellsProvider::StaticClass()), "Cells");
}

}  // namespace zqtest_items_providers

namespace zqtest_items_providers {

TEST_F(ItemsProviderTest, TheGridsSortByReachesItsOwnCellsProvider) {
  AddCol("a");
  // Setting a type name makes the grid create a provider of its own; the fixture's Cells is a
  // separate object and is not involved.
  Grid->SetJQGridProviderType("Cells");
  auto* cells = dynamic_cast<TIWZQJQGridCellsProvider*>(Grid->GetJQGridProvider());
  ASSERT_NE(cells, nullptr);
  cells->SetCellValue(0, 0, "b");
  cells->SetCellValue(0, 1, "c");
  cells->SetCellValue(0, 2, "a");
  TIWZQJQGridSortItems items;
  items.SetAsString("a desc");
  Grid->SortBy(&items);
  EXPECT_EQ(cells->GetCellValue(0, 0).AsString() + cells->GetCellValue(0, 1).AsString() +
                cells->GetCellValue(0, 2).AsString(),
            "cba");
  // Another type replaces the owned provider; it cannot sort.
  Grid->SetJQGridProviderType("Event");
  EXPECT_NE(dynamic_cast<TIWZQJQGridEventProvider*>(Grid->GetJQGridProvider()), nullptr);
  // Neither Cells nor Collection is active now, so the grid refuses to sort. The collection
  // provider below is accepted, and as it has no collection its sort does nothing.
  EXPECT_EQ(ErrorOf([&] { Grid->SortBy(&items); }), "EIWZQJQuery: GridProvider must be Cells or Collection provider!");
  Grid->SetJQGridProviderType("Collection");
  EXPECT_NE(dynamic_cast<TIWZQJQGridCollectionProvider*>(Grid->GetJQGridProvider()), nullptr);
  EXPECT_EQ(ErrorOf([&] { Grid->SortBy(&items); }), "");
}

TEST_F(ItemsProviderTest, ADataSetProviderTypeReplacesTheOwnedCellsProvider) {
  Grid->SetJQGridProviderType("Cells");
  auto* cells = dynamic_cast<TIWZQJQGridCellsProvider*>(Grid->GetJQGridProvider());
  ASSERT_NE(cells, nullptr);
  // The grid names the provider it creates after its type, with "_Provider" added, and registers
  // it as its own component, which is how its lifetime is checked here.
  EXPECT_EQ(cells->GetName(), "Cells_Provider");
  EXPECT_EQ(Grid->FindComponent("Cells_Provider"), cells);
  // Replacing the type frees the old provider, so cells is a dangling pointer from here on and
  // must not be used again; the test looks it up by name instead.
  Grid->SetJQGridProviderType("DataSet");
  EXPECT_EQ(Grid->FindComponent("Cells_Provider"), nullptr) << "the cells provider is freed";
  auto* data = dynamic_cast<TIWZQJQGridDataSetProvider*>(Grid->GetJQGridProvider());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetName(), "DataSet_Provider");
  EXPECT_TRUE(Grid->OwnsJQGridProvider());
  EXPECT_EQ(Grid->GetJQGridProviderType(), "DataSet");
}

}  // namespace zqtest_items_providers

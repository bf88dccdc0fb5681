// The grid's option object: its member table, the literal of a new object
// and of changed members, and the setters that change other members.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/grid/IWZQJQGridOptions.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// Each test works on its own option object. It is created without an owner, so TearDown has to
// free it. Literal() gives the text that most checks compare, which lets a test set members and
// then look at what the page would receive.
class GridOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Opts = rtl::Create<TIWZQJQGridOptions>(nullptr, std::string("JQGridOptions")); }
  void TearDown() override { Opts->Free(); }
  std::string Literal() {
    ISuperObject j = Opts->GetJSon();
    // A null object gives an empty text, which is distinct from "{}", the literal of an object
    // with no member to write.
    return j ? j->AsJSon(false, true, true) : std::string();
  }
  TIWZQJQGridOptions* Opts = nullptr;
};

TEST_F(GridOptionsTest, MemberTable) {
  // Json is the name in the literal and Prop the name of the property. They can differ beyond
  // case: "onClickGroup" belongs to OnGroupClick, and "subGridRowColapsed" is spelt with one "l"
  // because jqGrid looks the event up under that spelling.
  struct Row {
    int Index;
    std::string Json, Prop;
    bool Unchangeable, Generate;
  };
  // The first value is the member's position in the table. A member inserted at position 50 would
  // move rowList from 52 to 53, so this row and those after it would fail.
  const std::vector<Row> rows = {
      {0, "altclass", "AltClass", false, true},        {2, "autoencode", "AutoEncode", false, true},
      {3, "autowidth", "AutoWidth", true, true},       {9, "colModel", "ColModel", true, true},
      {11, "datatype", "DataType", false, true},       {17, "ExpandColClick", "ExpandColClick", true, true},
      {25, "height", "Height", true, true},            {32, "lastpage", "", true, false},
      {33, "lastsort", "", true, false},               {52, "rowList", "RowList", true, true},
      {57, "scroll", "Scroll", true, true},            {61, "selrow", "", true, true},
      {65, "sortorder", "SortOrder", false, true},     {83, "userData", "UserData", false, true},
      {104, "Locale", "Locale", true, false},          {105, "InlineEditing", "InlineEditing", false, true},
      {115, "onSelectCell", "OnSelectCell", false, true},
      {121, "ExportUrl", "ExportUrl", true, false},    {124, "subGridRowColapsed", "OnSubGridRowCollapsed", false, true},
      {126, "PagerVisible", "PagerVisible", true, false}, {135, "rowattr", "RowAttr", false, true},
      {137, "onClickGroup", "OnGroupClick", false, true}, {140, "onChangeRowNum", "OnChangeRowNum", false, true},
  };
  // The last row above has index 140, so together with this count it pins the end of the table.
  EXPECT_EQ(Opts->GetClassData()->MemberCount(), 141);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Json);
    TZQJSonMember* m = Opts->GetClassData()->GetMember(r.Index);
    EXPECT_EQ(m->GetName(), r.Json);
    EXPECT_EQ(m->GetUnchangeable(), r.Unchangeable);
    EXPECT_EQ(m->GetGenerateJSon(), r.Generate);
    // lastpage, lastsort and selrow have an empty Prop here, so their property name is left
    // unchecked.
    if (!r.Prop.empty()) {
      EXPECT_EQ(Opts->GetPropNameByIndex(r.Index), r.Prop);
    }
  }
}

// The height and sort order cases further down show that a value equal to its default stays out of
// the literal. Changing one of those defaults therefore also changes what the page gets.
TEST_F(GridOptionsTest, DefaultsOfTheMembers) {
  EXPECT_EQ(Opts->GetAltClass(), "ui-priority-secondary");
  EXPECT_TRUE(Opts->GetAutoEncode());
  EXPECT_EQ(Opts->GetHeight(), 150);
  EXPECT_EQ(Opts->GetRowNum(), 20);
  EXPECT_EQ(Opts->GetCellLayout(), 5);
  EXPECT_EQ(Opts->GetLoadText(), "Loading...");
  EXPECT_EQ(Opts->GetLocale(), "en");
  EXPECT_EQ(Opts->GetSortOrder(), gsoDesc);
  EXPECT_EQ(Opts->GetLoadUI(), gluiEnable);
  EXPECT_EQ(Opts->GetPagerPos(), gaCenter);
  EXPECT_EQ(Opts->GetRecordPos(), gaRight);
  EXPECT_EQ(Opts->GetRowAttr(), "null");
  EXPECT_TRUE(Opts->GetPagerVisible());
  EXPECT_TRUE(Opts->GetColumnHeaders());
}

TEST_F(GridOptionsTest, ANewObjectWritesOnlyAutoEncode) {
  // Cell data is text unless the developer asks for markup.
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
  // This member works the other way round from height: its initial value true is written, and
  // false is what leaves it out.
  Opts->SetAutoEncode(false);
  EXPECT_EQ(Literal(), "{}");
}

TEST_F(GridOptionsTest, ChangedMembersAreWritten) {
  struct Case {
    const char* What;
    std::function<void(TIWZQJQGridOptions*)> Set;
    std::string Expected;
    // When false, Expected holds the bare member name, so the case fails whatever value is written
    // for it.
    bool Present;
  };
  // Scripts and the row attributes go into the literal as they are, without quotes. Plain texts
  // are quoted and their slashes escaped: "/data?a=1" becomes "\/data?a=1", and a caption holding
  // "</script>" cannot end the script element around the literal.
  const std::vector<Case> cases = {
      {"ascending", [](TIWZQJQGridOptions* o) { o->SetSortOrder(gsoAsc); }, R"("sortorder":"asc")", true},
      {"descending", [](TIWZQJQGridOptions* o) { o->SetSortOrder(gsoDesc); }, "sortorder", false},
      {"height 0", [](TIWZQJQGridOptions* o) { o->SetHeight(0); }, R"("height":0)", true},
      {"height 150", [](TIWZQJQGridOptions* o) { o->SetHeight(150); }, "height", false},
      {"height 300", [](TIWZQJQGridOptions* o) { o->SetHeight(300); }, R"("height":300)", true},
      {"collapsed", [](TIWZQJQGridOptions* o) { o->GetOnSubGridRowCollapsed()->SetScript("function(){a();}"); },
       R"("subGridRowColapsed":function(){a();})", true},
      {"group click", [](TIWZQJQGridOptions* o) { o->GetOnGroupClick()->SetScript("function(){b();}"); },
       R"("onClickGroup":function(){b();})", true},
      {"row attributes", [](TIWZQJQGridOptions* o) { o->SetRowAttr(R"({"class":"x"})"); }, R"("rowattr":{"class":"x"})",
       true},
      {"data url", [](TIWZQJQGridOptions* o) { o->SetUrl("/data?a=1"); }, R"("url":"\/data?a=1")", true},
      {"caption", [](TIWZQJQGridOptions* o) { o->SetCaption("</script>\""); }, R"("caption":"<\/script>\"")", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Set(Opts);
    if (c.Present)
      EXPECT_THAT(Literal(), HasSubstr(c.Expected));
    else
      EXPECT_THAT(Literal(), Not(HasSubstr(c.Expected)));
    // The cases share one object, so each has to start from the defaults again. Otherwise the
    // "sortorder" of the first case would still be there for later ones.
    Opts->ResetProps();
  }
}

TEST_F(GridOptionsTest, ServerOnlyMembersAreNeverWritten) {
  Opts->SetLocale("de");
  Opts->SetExportUrl("/x");
  Opts->SetSelectTopRowOnLoad(true);
  Opts->SetPagerVisible(false);
  Opts->SetAutoRowNum(true);
  Opts->SetAdjustHeightToRows(true);
  Opts->SetColumnHeaders(false);
  Opts->SetLastPage(3);
  Opts->SetRecords(40);
  // These three are set by their position in the member table through the general integer setter.
  for (int pos : {jqgoLastSort, jqgoRecCount, jqgoTotalTime}) Opts->SetIntegerValue(pos, 7);
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
  // Being left out of the literal does not lose the value: the server still reads back what was
  // set.
  EXPECT_EQ(Opts->GetLastPage(), 3);
  EXPECT_EQ(Opts->GetRecords(), 40);
}

TEST_F(GridOptionsTest, GroupingTurnsOffWhatItCannotWorkWith) {
  Opts->SetScroll(rtl::Variant(true));
  Opts->SetRowNumbers(true);
  Opts->SetSubGrid(true);
  Opts->SetTreeGrid(true);
  // This has to come after the four setters above, because the call itself clears them and the
  // checks need something to clear.
  Opts->SetGrouping(true);
  EXPECT_TRUE(Opts->GetGrouping());
  EXPECT_FALSE(Opts->GetScroll().AsBoolean());
  EXPECT_FALSE(Opts->GetRowNumbers());
  EXPECT_FALSE(Opts->GetSubGrid());
  EXPECT_FALSE(Opts->GetTreeGrid());
  EXPECT_TRUE(Opts->GetGridView());
  // Row numbers switched on while grouping is on outlast SetGrouping(false). Switching grouping
  // off does not take back GridView either.
  Opts->SetRowNumbers(true);
  Opts->SetGrouping(false);
  EXPECT_TRUE(Opts->GetRowNumbers());
  EXPECT_TRUE(Opts->GetGridView());
}

TEST_F(GridOptionsTest, SwitchingMultiSelectOffForgetsTheSelection) {
  Opts->SetMultiSelect(true);
  // The getter hands out the list itself, so this assignment changes the object's selection.
  Opts->GetSelRows() = {"1", "4"};
  // Setting true once more is no change and must keep the two selected rows; it is the switch to
  // false that empties the list.
  Opts->SetMultiSelect(true);
  EXPECT_EQ(Opts->GetSelRows().size(), 2u);
  Opts->SetMultiSelect(false);
  EXPECT_TRUE(Opts->GetSelRows().empty());
}

TEST_F(GridOptionsTest, InlineEditingSendsTheCellSaveToTheServerWhileOn) {
  TIWZQJSonFunc* f = Opts->GetOnBeforeSaveCell();
  // The handler is a method of the option object itself. SetInlineEditing(false) has to take it
  // off again, which the last check shows.
  f->SetOnSimpleEvent(rtl::TNotifyEvent(Opts, &TIWZQJQGridOptions::BeforeSaveCell));
  Opts->SetInlineEditing(true);
  EXPECT_TRUE(f->GetOnSimpleEvent().Assigned());
  EXPECT_THAT(Literal(), HasSubstr("\"beforeSaveCell\":function (rowid, cellname, value, iRow, iCol){"));
  // The browser learns of inline editing through the beforeSaveCell function; the switch itself
  // must not appear under its own name.
  EXPECT_THAT(Literal(), Not(HasSubstr("InlineEditing")));
  Opts->SetInlineEditing(false);
  EXPECT_FALSE(f->GetOnSimpleEvent().Assigned());
}

TEST_F(GridOptionsTest, TheColumnListIsTheColModelMember) {
  TIWZQJQGridColModel* model = Opts->GetColModel();
  ASSERT_NE(model, nullptr);
  // The column is added through the list alone, without setting a member of the options, and still
  // has to show up under "colModel".
  model->Add()->SetName("Amount");
  EXPECT_THAT(Literal(), HasSubstr(R"("colModel":[{)"));
  EXPECT_THAT(Literal(), HasSubstr(R"("name":"Amount")"));
}

}  // namespace

namespace {

TEST_F(GridOptionsTest, SystemColumns) {
  struct Case {
    bool MultiSelect, SubGrid, RowNumbers;
    int Count;
  };
  // In these rows multi-select counts one column, and sub-grid and row numbers count one between
  // them: {false, true, true} gives 1 and {true, true, true} gives 2.
  for (const Case& c : std::vector<Case>{{false, false, false, 0}, {true, false, false, 1}, {false, true, false, 1},
                                         {false, false, true, 1}, {false, true, true, 1}, {true, true, true, 2},
                                         {true, false, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.MultiSelect << c.SubGrid << c.RowNumbers);
    Opts->SetMultiSelect(c.MultiSelect);
    Opts->SetSubGrid(c.SubGrid);
    Opts->SetRowNumbers(c.RowNumbers);
    EXPECT_EQ(Opts->GetSystemColCount(), c.Count);
  }
}

TEST_F(GridOptionsTest, TheRemapArrayStartsWithTheSystemColumns) {
  TIWZQJQGridColModel* model = Opts->GetColModel();
  // The model needs this way back to its options, because the remap array depends on the row
  // number and multi-select settings kept there.
  EXPECT_EQ(model->GetGridOptions(), Opts);
  model->Add();
  model->Add();
  model->GetItem(1)->SetPosition(0);
  Opts->SetRowNumbers(true);
  Opts->SetMultiSelect(true);
  // Two system columns take 0 and 1, so the model's columns are shifted by 2. Item 1 was moved to
  // the front and gives 3, then item 0 gives 2.
  EXPECT_EQ(model->GetPosJSon(), "[0,1,3,2]");
}

TEST_F(GridOptionsTest, ColumnNamesAreTheCaptions) {
  // Without columns the result is an empty text, not "[]".
  EXPECT_EQ(Opts->GetColNames(), "");
  Opts->GetColModel()->Add()->SetCaption("Name");
  Opts->GetColModel()->Add()->SetCaption("</script>\"");
  // The array keeps the captions as they were set; escaping happens when GetColNames turns them
  // into JSON text.
  EXPECT_EQ(Opts->GetColNamesArray(), (std::vector<std::string>{"Name", "</script>\""}));
  EXPECT_EQ(Opts->GetColNames(), R"(["Name","<\/script>\""])");
}

}  // namespace

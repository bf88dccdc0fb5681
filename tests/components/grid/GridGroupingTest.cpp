// The grouping view with its groups written as six arrays, the column group
// headers, the keyboard bindings and the sort-icon array.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/components/grid/GridOptionsFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

/// A grid-owned option object on its own.
template <class T>
T* Make(const char* APropName) {
  // Nothing else takes ownership of the object here: the second argument is null, so each test
  // that calls Make also frees the result.
  return rtl::As<T>(TIWZQJSon::CreateSingle(T::StaticClass(), nullptr, APropName));
}

using zqtest::GridJsonText;

// The tests change options through View or Opts and compare text: GridJsonText gives one object's
// literal, Literal the literal of the whole option set, where a nested object left at its defaults
// does not appear.
class GridGroupingTest : public zqtest::GridOptionsFixture {
 protected:
  TIWZQJQGridGroupingView* View() { return Opts->GetGroupingView(); }
};

// Index i of every array describes group i, so all six arrays must have the same length. The
// second group sets only its field and still takes a slot in each of the others: an empty text,
// false, false, false and "asc".
TEST_F(GridGroupingTest, GroupsAreWrittenAsSixArraysWithFillValues) {
  TIWZQJQGridGroup* status = View()->GetGroups()->Add();
  status->SetGroupField("status");
  status->SetGroupOrder(gsoDesc);
  status->SetGroupText("<b>{0}</b>");
  status->SetGroupSummary(true);
  // A group with display fields contributes a nested array and one without contributes false,
  // hence [["status_name"],false].
  status->GetDisplayField()->Add("status_name");
  View()->GetGroups()->Add()->SetGroupField("customer");
  EXPECT_EQ(GridJsonText(View()->GetJSon()),
            R"({"groupField":["status","customer"],"groupText":["<b>{0}<\/b>",""],"groupColumnShow":[false,false],)"
            R"("displayField":[["status_name"],false],"groupSummary":[true,false],"groupOrder":["desc","asc"]})");
}

TEST_F(GridGroupingTest, OneGroupWithItsSummary) {
  // The form tests/browser/www/gridgroups.test.mjs hands the plugin.
  TIWZQJQGridGroup* status = View()->GetGroups()->Add();
  status->SetGroupField("status");
  status->SetGroupText("<b>{0}</b>");
  status->SetGroupSummary(true);
  EXPECT_EQ(GridJsonText(View()->GetJSon()),
            R"({"groupField":["status"],"groupText":["<b>{0}<\/b>"],"groupColumnShow":[false],"displayField":[false],)"
            R"("groupSummary":[true],"groupOrder":["asc"]})");
}

TEST_F(GridGroupingTest, TwoGroupsThatChangeNothingButTheFieldGetTheFillValues) {
  View()->GetGroups()->Add()->SetGroupField("status");
  View()->GetGroups()->Add()->SetGroupField("customer");
  View()->SetGroupCollapse(true);
  const std::string view = GridJsonText(View()->GetJSon());
  EXPECT_THAT(view, HasSubstr(R"("groupOrder":["asc","asc"])"));
  EXPECT_THAT(view, HasSubstr(R"("groupColumnShow":[false,false])"));
  EXPECT_THAT(view, HasSubstr(R"("groupText":["",""])"));
  EXPECT_THAT(view, HasSubstr(R"("groupCollapse":true)"));
  // The match is case-sensitive: it catches the collection's own name, while keys such as
  // groupField and groupText begin in lower case and pass.
  EXPECT_THAT(view, Not(HasSubstr("Groups")));
  EXPECT_THAT(Literal(), HasSubstr(R"("groupingView":{)"));
}

TEST_F(GridGroupingTest, NoGroupsWriteNoGroupField) {
  View()->SetShowSummaryOnHide(true);
  // Only a read: the expected text shows that fetching the nested drag-and-drop options adds no
  // key of its own.
  View()->GetDragAndDropOptions();
  EXPECT_EQ(GridJsonText(View()->GetJSon()), R"({"showSummaryOnHide":true})");
  // With its one changed value back at false the view has nothing left to write, so the whole
  // groupingView key drops out of the grid's literal.
  View()->SetShowSummaryOnHide(false);
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
}

TEST_F(GridGroupingTest, GroupHeadersSpanRunsOfColumns) {
  auto* header = Make<TIWZQJQGridGroupHeader>("JQGridGroupHeader");
  EXPECT_FALSE(header->GetHasGroupHeaders());
  // GetHasGroupHeaders follows the collection: it is false above, and true below once this one
  // entry exists.
  TIWZQJQGridGrHeader* price = header->GetGroupHeaders()->Add();
  price->SetStartColumnName("unitprice");
  price->SetNumberOfColumns(2);
  price->SetTitleText("Price");
  header->SetUseColSpanStyle(true);
  EXPECT_TRUE(header->GetHasGroupHeaders());
  // The keys come in a fixed order, not in the order of the setter calls: the start column was set
  // first and is written last.
  EXPECT_EQ(GridJsonText(header->GetJSon()),
            R"({"useColSpanStyle":true,"groupHeaders":[{"numberOfColumns":2,"titleText":"Price",)"
            R"("startColumnName":"unitprice"}]})");
  header->Free();
}

TEST_F(GridGroupingTest, BindKeysNeverWriteActive) {
  auto* keys = Make<TIWZQJQGridBindKeys>("JQGridBindKeys");
  EXPECT_FALSE(keys->GetActive());
  EXPECT_TRUE(keys->GetScrollingRows());
  keys->SetActive(true);
  // ScrollingRows is still at its default of true and is left out as well, so the object is empty
  // although Active is set.
  EXPECT_EQ(GridJsonText(keys->GetJSon()), "{}");
  keys->SetScrollingRows(false);
  keys->GetOnEnter()->SetScript("function(rowid){alert(rowid);}");
  const std::string literal = GridJsonText(keys->GetJSon());
  EXPECT_THAT(literal, HasSubstr(R"("scrollingRows":false)"));
  // The script is written without quotes as a function, which makes the result a JavaScript
  // literal and not strict JSON.
  EXPECT_THAT(literal, HasSubstr(R"("onEnter":function(rowid){alert(rowid);})"));
  // Leaving off the first letter lets one check cover both "Active" and "active".
  EXPECT_THAT(literal, Not(HasSubstr("ctive")));
  // Active is the server's setting: it is copied with the object.
  auto* copy = Make<TIWZQJQGridBindKeys>("JQGridBindKeys");
  copy->Assign(keys);
  EXPECT_TRUE(copy->GetActive());
  EXPECT_FALSE(copy->GetScrollingRows());
  copy->Free();
  keys->Free();
}

TEST_F(GridGroupingTest, ViewSortColsAreAnArrayInPropertyOrder) {
  Opts->GetViewSortCols();
  EXPECT_EQ(Literal(), R"({"autoencode":true})");
  Opts->GetViewSortCols()->SetPlacement(gvscpHorizontal);
  // The plugin reads this array by position, so one changed member brings out all three: show all
  // icons, placement, header click. The untouched ones carry their defaults, false and true.
  EXPECT_THAT(Literal(), HasSubstr(R"("viewsortcols":[false,"horizontal",true])"));
  Opts->GetViewSortCols()->SetShowAllIcons(true);
  Opts->GetViewSortCols()->SetHeaderClick(false);
  EXPECT_THAT(Literal(), HasSubstr(R"("viewsortcols":[true,"horizontal",false])"));
}

TEST_F(GridGroupingTest, TheGridsSortOrderKeepsItsTexts) {
  Opts->SetSortOrder(gsoAsc);
  // The grid's own order uses the same enumeration type as the groups and is written as the
  // lower-case word too.
  EXPECT_THAT(Literal(), HasSubstr(R"("sortorder":"asc")"));
}

}  // namespace

// The grid component: construction, element names, owned objects made on
// first read, the context menu's selectors, the tag and script links, the
// column positions of a form file, and the browser-resize corrections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/grid/IWZQJQGridColumns.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "core/framework/services/IWZQJQContextMenu.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWRenderContext.h"
#include "tests/components/grid/GridFormFixture.h"
#include "tests/platform/web/PageTestFixture.h"

namespace zqtest_grid {
using namespace zq;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Turns what the grid renders into plain strings that the tests can compare. The helpers read Grid
// and Session from the base fixture and keep nothing between calls, so a test may change an option
// and call them again.
class GridFixture : public zqtest::TGridFormFixture {
 public:
  std::vector<std::string> Selectors() {
    std::vector<std::string> out;
    std::unique_ptr<rtl::TStringList> list = Grid->GetControlSelectors();
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetStrings(i));
    return out;
  }
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext context(Grid, nullptr, &page);
    iw::TIWHTMLTagPtr tag = Grid->GetHtmlTag(context);
    return tag->Render();
  }
  std::vector<std::string> Links() {
    rtl::TStringList list;
    Grid->GetScriptLinks(&list);
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetStrings(i));
    return out;
  }
};

TEST_F(GridFixture, ANewGridHasNamesAndNoOptionObjectYet) {
  EXPECT_FALSE(Grid->GetClip());
  EXPECT_EQ(Grid->GetContextMenuOptions(), TContextMenuOptionsSet{cmoRows});
  // The two Has calls below ask without creating. They must come before a Get call for the same
  // object, since reading it makes it.
  EXPECT_FALSE(Grid->HasJQGridOptions());
  EXPECT_FALSE(Grid->HasJQGridBrowserResize());
  EXPECT_EQ(Grid->GetHTMLName(), "GRID1");
  EXPECT_EQ(Grid->GetJQHTMLName(), "GRID1_JQ");
  EXPECT_EQ(Grid->GetPagerID(), "GRID1_JQ_PAGER");
  EXPECT_EQ(Grid->GetIDJQuery(), ZQJQuery + "(\"#GRID1_JQ\")");
}

TEST_F(GridFixture, OwnedObjectsAreMadeOnFirstReadAndKnowTheirGrid) {
  TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
  ASSERT_TRUE(Grid->HasJQGridOptions());
  EXPECT_EQ(options, Grid->GetJQGridOptions());
  EXPECT_EQ(options->GetPropName(), "JQGridOptions");
  EXPECT_EQ(options->GetGrid(), Grid);
  // The grid's columns are the options' ColModel, one object reached by two paths, so a column
  // added either way is seen by both.
  EXPECT_EQ(Grid->GetJQGridColumns(), options->GetColModel());
  // A column reaches the grid as its container.
  TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  EXPECT_EQ(col->GetZQJSContainer(), static_cast<IIWZQJSContainer*>(Grid));
  TIWZQJQGridBrowserResize* resize = Grid->GetJQGridBrowserResize();
  EXPECT_EQ(resize->GetOwner(), Grid);
  EXPECT_EQ(resize, Grid->GetJQGridBrowserResize());
}

TEST(GridOptions, OutsideAGridTheGridIsRefused) {
  // With no owner nothing else frees this object, hence the Free at the end. GetGrid throws here
  // instead of returning null, so callers need no null test but must not call it on options
  // outside a grid.
  auto* options = rtl::Create<TIWZQJQGridOptions>(nullptr, std::string("JQGridOptions"));
  EXPECT_THROW(options->GetGrid(), rtl::EInvalidCast);
  options->Free();
}

TEST_F(GridFixture, ContextMenuSelectorsFollowTheOptions) {
  struct Case {
    TContextMenuOptionsSet Options;
    std::vector<std::string> Selectors;
  };
  // The expected texts in the order the grid lists them: rows, headers, body. The set's own order
  // does not count: in the last case cmoEmptySpace is named first and its selector still comes
  // last.
  const std::string rows = "#GRID1 .ui-jqgrid-bdiv tr:not(.jqgfirstrow)";
  const std::string headers = "#GRID1 .ui-jqgrid-hbox tr[role=\"rowheader\"].ui-jqgrid-labels th";
  const std::string body = "#GRID1 .ui-jqgrid-bdiv";
  const std::vector<Case> cases = {
      {{}, {}},
      {{cmoRows}, {rows}},
      {{cmoColHeaders, cmoRows, cmoEmptySpace}, {rows, headers, body}},
      {{cmoEmptySpace, cmoColHeaders}, {headers, body}},
  };
  for (const Case& c : cases) {
    Grid->SetContextMenuOptions(c.Options);
    EXPECT_EQ(Selectors(), c.Selectors);
  }
}

TEST_F(GridFixture, AContextMenuAsksTheGridForItsSelectors) {
  auto* menu = rtl::Create<TIWZQJQContextMenu>(Form);
  menu->SetName("Menu1");
  auto* other = rtl::Create<TIWZQJQContextMenu>(Form);
  other->SetName("Menu2");
  Grid->SetContextMenu(menu);
  EXPECT_THAT(menu->GetInternalControls(), ElementsAre(Grid));
  // Moving to another menu must take the grid off the former menu's list as well as put it on the
  // new one, or both menus would claim the grid.
  Grid->SetContextMenu(other);
  EXPECT_THAT(menu->GetInternalControls(), IsEmpty());
  EXPECT_THAT(other->GetInternalControls(), ElementsAre(Grid));
  Grid->SetContextMenu(nullptr);
  EXPECT_THAT(other->GetInternalControls(), IsEmpty());
  // A freed grid leaves the menu's list.
  Grid->SetContextMenu(menu);
  Grid->Free();
  // The pointer is cleared because the grid is gone. The menu must have dropped it too, or its
  // list would hold a dangling pointer.
  Grid = nullptr;
  EXPECT_THAT(menu->GetInternalControls(), IsEmpty());
}

TEST_F(GridFixture, AMenuRenderedAgainNamesTheGridsSelectorsOnce) {
  auto* menu = rtl::Create<TIWZQJQContextMenu>(Form);
  menu->SetName("Menu1");
  menu->GetJQContextMenuOptions()->GetItems()->Add()->SetCaption("Cut");
  Grid->SetContextMenuOptions({cmoRows, cmoColHeaders});
  Grid->SetContextMenu(menu);
  const std::string rows = "#GRID1 .ui-jqgrid-bdiv tr:not(.jqgfirstrow)";
  // Inside the script the selector stands in a quoted string, so its double quotes are escaped.
  // The raw literal keeps those backslashes, which the headers constant in
  // ContextMenuSelectorsFollowTheOptions does not have.
  const std::string headers = R"(#GRID1 .ui-jqgrid-hbox tr[role=\"rowheader\"].ui-jqgrid-labels th)";
  auto count = [](const std::string& AText, const std::string& APart) {
    int n = 0;
    for (size_t at = AText.find(APart); at != std::string::npos; at = AText.find(APart, at + 1)) ++n;
    return n;
  };
  // The first render's text is dropped, but the call matters: selectors it left behind in the menu
  // would show up as extra hits in the second script.
  menu->GetRenderScript();
  const std::string script = menu->GetRenderScript();
  // Once where the old registration is destroyed, once where the menu registers.
  EXPECT_EQ(count(script, rows), 2) << script;
  EXPECT_EQ(count(script, headers), 2) << script;
  EXPECT_EQ(menu->GetJQContextMenuOptions()->GetSelectorStringList()->GetCount(), 0);
}

TEST_F(GridFixture, TheTagHoldsStyleSheetsTableAndPager) {
  // The debug switch does not belong to one grid, so the guard must be declared before the first
  // change, while the old value can still be taken.
  testsupport::TSettingGuard debug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  ZQForceJavascriptDebug(false);
  std::string tag = Tag();
  EXPECT_THAT(tag, HasSubstr("ui.jqgrid.min.css"));
  EXPECT_THAT(tag, HasSubstr("ui.multiselect.css"));
  EXPECT_THAT(tag, HasSubstr("<table id=\"GRID1_JQ\""));
  EXPECT_THAT(tag, HasSubstr("<tr><td/></tr></table>"));
  EXPECT_THAT(tag, HasSubstr("<div id=\"GRID1_JQ_PAGER\""));
  // find gives npos, the largest value, for a missing text, so this comparison alone would also
  // pass without a table. The HasSubstr checks above rule that out.
  EXPECT_LT(tag.find("ui.jqgrid"), tag.find("<table"));
  ZQForceJavascriptDebug(true);
  Grid->GetJQGridOptions()->SetPagerVisible(false);
  tag = Tag();
  EXPECT_THAT(tag, HasSubstr("ui.jqgrid.css"));
  EXPECT_THAT(tag, Not(HasSubstr("GRID1_JQ_PAGER")));
}

TEST_F(GridFixture, ScriptLinksNameThePluginItsLocaleAndTheGridScript) {
  testsupport::TSettingGuard debug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  ZQForceJavascriptDebug(true);
  Grid->GetJQGridOptions()->SetLocale("de");
  std::vector<std::string> links = Links();
  const std::vector<std::string> plain = {"jquery_ui/ui.multiselect.js", "jqgrid/jquery.jqGrid.src.js",
                                          "jqgrid/i18n/grid.locale-de.js", "jqgrid/grid.zq.js"};
  // An ASSERT, since with fewer than four links the iterator end() - 4 would point before the
  // start of the list.
  ASSERT_GE(links.size(), plain.size());
  EXPECT_EQ(std::vector<std::string>(links.end() - 4, links.end()), plain);
  ZQForceJavascriptDebug(false);
  links = Links();
  const std::vector<std::string> minified = {"jquery_ui/ui.multiselect.min.js", "jqgrid/jquery.jqGrid.min.js",
                                             "jqgrid/i18n/grid.locale-de.min.js", "jqgrid/grid.zq.min.js"};
  EXPECT_EQ(std::vector<std::string>(links.end() - 4, links.end()), minified);
}

TEST_F(GridFixture, ResetLeavesInlineEditingAndTheSimpleSubGrid) {
  TIWZQJQGridOptions* options = Grid->GetJQGridOptions();
  options->SetInlineEditing(true);
  options->GetSubGridModel()->Add();
  Grid->ResetJSonProps();
  EXPECT_FALSE(options->GetInlineEditing());
  EXPECT_FALSE(options->GetOnBeforeSaveCell()->GetOnSimpleEvent());
  EXPECT_EQ(options->GetSubGridModel()->GetCount(), 0);
}

// The positions a form file gives the columns are applied once it is read,
// whatever order the columns come in.
TEST_F(GridFixture, AFormFileKeepsColumnPositionsAndSettings) {
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  for (const char* name : {"a", "b", "c"}) cols->Add()->SetName(name);
  // GetItem counts in the order of adding, which stays as it is, while the positions move. Moving
  // c to 0 gives c, a, b, and moving b to 1 then gives c, b, a.
  cols->GetItem(2)->SetPosition(0);  // shown: c, b, a
  cols->GetItem(1)->SetPosition(1);
  Grid->SetContextMenuOptions({cmoColHeaders});
  Grid->GetJQGridBrowserResize()->SetActive(false);
  Grid->GetJQGridBrowserResize()->GetDeltaIE()->SetWidth(3);
  const std::string text = rtl::ComponentToString(Grid);
  EXPECT_THAT(text, HasSubstr("ContextMenuOptions = [cmoColHeaders]"));
  EXPECT_THAT(text, HasSubstr("DeltaIE.Width = 3"));
  // Values still at their default are left out: DeltaIE's height is -7 and both sides of
  // DeltaNonIE are -6, so of the deltas just the changed width is written.
  EXPECT_THAT(text, Not(HasSubstr("DeltaIE.Height")));
  EXPECT_THAT(text, Not(HasSubstr("DeltaNonIE")));
  // The columns can be reached through the grid and through its options, so writing both paths
  // would list them twice.
  EXPECT_EQ(Count(text, "Name = 'a'"), 1) << "the columns are written once";

  auto* grid = iwtest::AddControl<TIWZQJQGrid>(Form, Form, "Grid2");
  rtl::ReadComponentFromString(text, grid);
  TIWZQJQGridColModel* read = grid->GetJQGridColumns();
  ASSERT_EQ(read->GetCount(), 3);
  std::vector<std::string> shown;
  for (TIWZQJQGridCol* col : read->GetPosList()) shown.push_back(col->GetName());
  // Applied one by one while the columns came in, "c" would end up before
  // "a" only.
  EXPECT_THAT(shown, ElementsAre("c", "b", "a"));
  // The entries are indexes in the order of adding, listed by shown position: c is item 2, b is
  // item 1 and a is item 0.
  EXPECT_EQ(read->GetPosJSon(), "[2,1,0]");
  EXPECT_EQ(grid->GetContextMenuOptions(), TContextMenuOptionsSet{cmoColHeaders});
  EXPECT_FALSE(grid->GetJQGridBrowserResize()->GetActive());
  EXPECT_EQ(grid->GetJQGridBrowserResize()->GetDeltaIE()->GetWidth(), 3);
  EXPECT_EQ(grid->GetJQGridBrowserResize()->GetDeltaIE()->GetHeight(), -7);
}

// A date column's editor lists its disabled days before the date format they
// are written in: the file reads them back in that format, and a day that
// is no date in it is refused once the grid is read.
TEST_F(GridFixture, AFormFileKeepsADateColumnsDisabledDays) {
  TIWZQJQGridCol* col = Grid->GetJQGridColumns()->Add();
  col->SetName("shipped");
  TIWZQJQGridColDatePickerOptions* dp = col->GetEditOptions()->GetDatePickerOptions();
  dp->SetDateFormat("dd/mm/yyyy");
  dp->GetDisabledDays()->GetDays()->Add("31/12/2027");
  const std::string text = rtl::ComponentToString(Grid);
  // This order is what gives the test its point: the reader meets 31/12/2027 before it knows the
  // format the day is written in.
  ASSERT_LT(text.find("DisabledDays.Days.Strings"), text.find("DateFormat")) << text;

  auto* grid = iwtest::AddControl<TIWZQJQGrid>(Form, Form, "Grid2");
  rtl::ReadComponentFromString(text, grid);
  TIWZQJQGridColDatePickerOptions* read = grid->GetJQGridColumns()->GetItem(0)->GetEditOptions()->GetDatePickerOptions();
  EXPECT_EQ(read->GetDisabledDays()->GetDaysArray(), "['31-12-2027']");
  // The two controls differ in their place in the form's tab order. Giving them the same one
  // leaves the name as the only difference, so the text from the first colon on can be compared as
  // a whole.
  grid->setTabOrder(Grid->getTabOrder());
  EXPECT_EQ(rtl::ComponentToString(grid), "object Grid2" + text.substr(text.find(':')));

  std::string edited = text;
  // The replaced text is 12 characters long, ten of date and two quotes. February has no 31st, so
  // the new day fits the pattern dd/mm/yyyy but is no date.
  edited.replace(edited.find("'31/12/2027'"), 12, "'31/02/2027'");
  auto* refused = iwtest::AddControl<TIWZQJQGrid>(Form, Form, "Grid3");
  EXPECT_THROW(rtl::ReadComponentFromString(edited, refused), EIWZQJQuery);
  // The failed read leaves the column and its editor options in the grid, but the refused day must
  // not stay in the list.
  EXPECT_EQ(refused->GetJQGridColumns()->GetItem(0)->GetEditOptions()->GetDatePickerOptions()->GetDisabledDays()
                ->GetDays()->GetCount(), 0);
}

// ---------------------------------------------------------------------------
// Browser-resize corrections
// ---------------------------------------------------------------------------

TEST(GridBrowserResize, DeltaTexts) {
  struct Case {
    int Value;
    std::string Text;
  };
  for (const Case& c : std::vector<Case>{{0, ""}, {12, "+12"}, {-7, "-7"}, {1, "+1"}, {-100, "-100"}})
    EXPECT_EQ(TIWZQJQGridBrowserResize::DeltaText(c.Value), c.Text) << c.Value;
}

TEST_F(GridFixture, TheDeltasOfTheSessionsBrowserCount) {
  TIWZQJQGridBrowserResize* resize = Grid->GetJQGridBrowserResize();
  EXPECT_TRUE(resize->GetActive());
  EXPECT_EQ(resize->GetDeltaIE()->GetWidth(), -7);
  EXPECT_EQ(resize->GetDeltaIE()->GetHeight(), -7);
  EXPECT_EQ(resize->GetDeltaNonIE()->GetWidth(), -6);
  EXPECT_EQ(resize->GetDeltaNonIE()->GetHeight(), -6);
  // The test session's browser is not Internet Explorer.
  EXPECT_EQ(resize->GetDeltaWidth(), "-6");
  EXPECT_EQ(resize->GetDeltaHeight(), "-6");
  resize->GetDeltaNonIE()->SetWidth(0);
  resize->GetDeltaNonIE()->SetHeight(12);
  EXPECT_EQ(resize->GetDeltaWidth(), "");
  EXPECT_EQ(resize->GetDeltaHeight(), "+12");

  iw::TIWApplication ie("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                        "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)", "127.0.0.1");
  // The second application becomes the thread's current one before the form and the grid are made,
  // so that the grid sees an Internet Explorer session.
  iw::gSetWebApplicationThreadVar(&ie);
  auto* form = rtl::Create<iw::TIWAppForm>(ie);
  auto* grid = rtl::Create<TIWZQJQGrid>(form);
  grid->SetParent(form);
  grid->GetJQGridBrowserResize()->GetDeltaIE()->SetHeight(0);
  EXPECT_EQ(grid->GetJQGridBrowserResize()->GetDeltaWidth(), "-7");
  EXPECT_EQ(grid->GetJQGridBrowserResize()->GetDeltaHeight(), "");
  // Freeing the form also frees the grid it owns, and happens while their application is still
  // current. The fixture's session is then put back, because ie ends with this test and the thread
  // must not keep a pointer to it.
  form->Free();
  iw::gSetWebApplicationThreadVar(&Session);
}

TEST(GridBrowserResize, AssignCopiesActiveAndBothDeltas) {
  TIWZQJQGridBrowserResize source, target;
  source.SetActive(false);
  source.GetDeltaIE()->SetWidth(1);
  source.GetDeltaNonIE()->SetHeight(2);
  target.Assign(&source);
  EXPECT_FALSE(target.GetActive());
  EXPECT_EQ(target.GetDeltaIE()->GetWidth(), 1);
  EXPECT_EQ(target.GetDeltaIE()->GetHeight(), -7);
  EXPECT_EQ(target.GetDeltaNonIE()->GetWidth(), -6);
  EXPECT_EQ(target.GetDeltaNonIE()->GetHeight(), 2);
  // Assign copies the values into the target's own delta objects. Sharing the source's pointers
  // would tie two owners to one object.
  EXPECT_NE(target.GetDeltaIE(), source.GetDeltaIE());
}

}  // namespace zqtest_grid

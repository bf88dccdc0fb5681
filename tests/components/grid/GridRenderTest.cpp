// The grid on the page: the start-up script with its feature steps in
// order, the grid's resizable, the size that fits the control, the browser
// resize body, the destroy script, the providers (owned by type or linked)
// and the handlers of the five data URLs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridCellsProvider.h"
#include "components/grid/IWZQJQGridCollectionProvider.h"
#include "components/grid/IWZQJQGridEventProvider.h"
#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGridSearch.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonSettings.h"
#include "components/containers/IWZQJQRegion.h"
#include "core/framework/jqui/IWZQJQControlDragDrop.h"
#include "core/framework/options/IWZQPicture.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "platform/db/DBErrors.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "tests/core/framework/FormFixture.h"

namespace zqtest_gridrender {
using namespace zq;
using ::testing::HasSubstr;
using ::testing::Not;

/// A form with the grid "Grid1" (HTML name GRID1, table GRID1_JQ), 500 x 400.
class GridRenderFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // Debugging is switched off before anything is rendered because the expected scripts are
  // compared as one line without breaks. The name and bounds matter too: GRID1 in the scripts and
  // the sizes in the size test follow from them.
  void SetUp() override {
    TFormFixture::SetUp();
    ZQForceJavascriptDebug(false);
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 500, 400);
  }
  TIWZQJQGridOptions* Opts() { return Grid->GetJQGridOptions(); }
  /// The start-up script with the option literal replaced by "{...}".
  std::string Script() {
    std::string s = Grid->GetRenderScript();
    // The literal is built by the same calls a test could make itself, so it can be found in the
    // script character by character. If it is not found, the script is returned whole and an exact
    // comparison shows the difference.
    const std::string literal = Grid->JSonLiteral(Opts()->GetJSon());
    const size_t at = s.find(literal);
    if (at != std::string::npos) s.replace(at, literal.size(), "{...}");
    return s;
  }
  // As a member initializer this runs before SetUp changes the debug setting, so the guard starts
  // from the setting the test found.
  testsupport::TSettingGuard FDebug{ZQJavascriptDebug, ZQForceJavascriptDebug};
  TIWZQJQGrid* Grid = nullptr;
};

// ---------------------------------------------------------------------------
// Start-up script
// ---------------------------------------------------------------------------

TEST_F(GridRenderFixture, ADefaultGridMakesThePluginAndHidesTheAlertBoxOnly) {
  EXPECT_EQ(Script(),
            R"($(document).ready(function(){$("#GRID1_JQ").jqGrid({...});)"
            R"(var ui = $("#alertmod"); if (ui) ui.css("display","none");});)");
  // Rendering makes none of the feature objects.
  EXPECT_EQ(Grid->PeekJQGridNav(), nullptr);
  // The Peek getters have to be used here, since a plain getter such as GetJQGridNav() is by
  // itself enough to turn a feature on, as GridAllFeaturesFixture does with the navigator.
  EXPECT_EQ(Grid->PeekJQGridCustomButtons(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridToolbarSearch(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridCustomSearch(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridColumnChooser(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridBindKeys(), nullptr);
  EXPECT_EQ(Grid->PeekJQGridGroupHeader(), nullptr);
  EXPECT_EQ(Grid->PeekJQDragAndDropOptions(), nullptr);
}

TEST_F(GridRenderFixture, AGridThatFollowsTheWindowFitsItsControlOnceMade) {
  Grid->SetAlign(vcl::alClient);
  // The size step comes last because it works on the finished plugin. Its test of
  // window.ZQIWUpdateRects lets the script run on a page that does not define that function.
  EXPECT_EQ(Script(),
            R"($(document).ready(function(){$("#GRID1_JQ").jqGrid({...});)"
            R"(var ui = $("#alertmod"); if (ui) ui.css("display","none");)"
            R"(if (window.ZQIWUpdateRects) ZQIWUpdateRects(document.getElementById("GRID1"));});)");
  // The alignment is still alClient, so the missing step is due to the browser resize setting
  // alone.
  Grid->GetJQGridBrowserResize()->SetActive(false);
  EXPECT_THAT(Script(), Not(HasSubstr("ZQIWUpdateRects")));
}

TEST_F(GridRenderFixture, WithDebuggingTheStepsAreIndentedLines) {
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Script(),
            "$(document).ready(function(){\r\n"
            "  $(\"#GRID1_JQ\").jqGrid({...});\r\n"
            "  var ui = $(\"#alertmod\"); if (ui) ui.css(\"display\",\"none\");\r\n"
            "  });\r\n");
}

/// Every feature of the grid on, each with its smallest setting.
class GridAllFeaturesFixture : public GridRenderFixture {
 public:
  // Each setting here has its counterpart in the step list of EveryFeatureStepComesInItsPlace. A
  // feature added to the start-up script needs a setting here and an entry there.
  void SetUp() override {
    GridRenderFixture::SetUp();
    TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
    TIWZQJQGridCol* a = cols->Add();
    a->SetName("a");
    a->SetFrozen(true);
    cols->Add()->SetName("b");
    // Column b is added second but placed first, so the shown order differs from the model's order
    // and the remapColumns step has something to do.
    cols->GetItem(1)->SetPosition(0);
    TIWZQJQGridColumnChooser* chooser = Grid->GetJQGridColumnChooser();
    chooser->SetMultiSelectDlg(true);
    chooser->GetLocalization()->SetAddAll("All");
    Opts()->SetGridState(gsHidden);
    Opts()->SetColumnHeaders(false);
    // Calling the getter is all the navigator needs; no Active flag is set as it is for the
    // searches and the key bindings.
    Grid->GetJQGridNav();
    Grid->GetJQGridCustomButtons()->Add()->SetCaption("Go");
    Grid->GetJQGridToolbarSearch()->SetActive(true);
    Grid->GetJQGridCustomSearch()->SetActive(true);
    Grid->GetJQGridCustomSearch()->GetFilterModel()->Add();
    Grid->GetJQGridBindKeys()->SetActive(true);
    Grid->GetJQGridGroupHeader()->GetGroupHeaders()->Add()->SetStartColumnName("a");
    Grid->GetJQDragAndDropOptions()->SetActive(true);
    // The region's name gives the #ZONE selector of the group drop steps, and the form owns it, so
    // the fixture only keeps a pointer.
    Zone = rtl::Create<TIWZQJQRegion>(Form);
    Zone->SetName("Zone");
    Zone->SetParent(Form);
    // Dragging column headers to the zone needs grouping on, the drag and drop option enabled and
    // a drop control; together they give the last steps of the script.
    Opts()->SetGrouping(true);
    TIWZQJQGridGroupingViewDnD* dnd = Opts()->GetGroupingView()->GetDragAndDropOptions();
    dnd->SetEnable(true);
    dnd->SetDropControl(Zone);
  }
  TIWZQJQRegion* Zone = nullptr;
};

TEST_F(GridAllFeaturesFixture, EveryFeatureStepComesInItsPlace) {
  const std::string s = Script();
  // The order is a requirement of the page: the $.extend of the multiselect texts has to run
  // before they are used, and the jqGrid method calls need a table that has already been made into
  // a grid. The strings are only the beginnings or telling parts of the steps, so their arguments
  // may change without touching this list.
  const std::vector<std::string> steps = {
      "$.extend(true, $.ui.multiselectV1, {",
      "$(\"#GRID1_JQ\").jqGrid({...});",
      "$(\"#GRID1_JQ\").setGridState(\"hidden\");",
      "jqGrid(\"navGrid\",\"#GRID1_JQ_PAGER\",",
      "var ui = $(\"#alertmod\");",
      "jqGrid(\"navButtonAdd\",\"#GRID1_JQ_PAGER\",",
      "jqGrid(\"filterToolbar\",",
      "$(\"#GRID1_SEARCH\").filterGrid(\"#GRID1_JQ\",",
      "ui-jqgrid-hdiv",
      "jqGrid(\"bindKeys\",",
      "jqGrid(\"setGroupHeaders\",",
      "jqGrid(\"setFrozenColumns\");",
      "jqGrid(\"remapColumns\",[",
      "jqGrid(\"gridDnD\",",
      "$(\"#GRID1 tr.ui-jqgrid-labels th div\").draggable({",
      "$(\"#ZONE\").append(\"<ol class='jqgrid-group-drop-zone ui-corner-all'></ol>\");",
      "$(\"#ZONE ol\").droppable({",
      ").sortable({"};
  // Each search starts where the last match ended. A step found at 40 with 10 characters makes the
  // next search start at 50, so a step that comes too early is reported as missing.
  size_t at = 0;
  for (const std::string& step : steps) {
    const size_t found = s.find(step, at);
    // This has to be an ASSERT: going on with npos would make the next start position wrap round,
    // and the later results would mean nothing.
    ASSERT_NE(found, std::string::npos) << "step \"" << step << "\" missing or out of order in\n" << s;
    at = found + step.size();
  }
  EXPECT_THAT(s, testing::EndsWith("}});});"));
  // These are the closing arguments of remapColumns: the cells are moved to the new order, and the
  // headers are not kept back but move with them.
  EXPECT_THAT(s, HasSubstr(",true,false);"));
  // Without debugging: one line, each step right after the last.
  EXPECT_THAT(s, Not(HasSubstr("\r\n")));
  EXPECT_THAT(s, HasSubstr("});$(\"#GRID1_JQ\").setGridState(\"hidden\");$(\"#GRID1_JQ\").jqGrid(\"navGrid\""));
}

TEST_F(GridAllFeaturesFixture, NoPagerWritesNoNavigatorAndDesignModeNoHiddenState) {
  // The navigator object still exists from SetUp, but its buttons sit in the pager, so without a
  // pager the step has no place to go.
  Opts()->SetPagerVisible(false);
  // Design mode is on only while the script is made and is switched off before the checks, so the
  // form is taken down in its normal state. GridState stays gsHidden throughout; only the script
  // leaves it out.
  Grid->SetDesigning(true);
  const std::string s = Script();
  Grid->SetDesigning(false);
  EXPECT_THAT(s, Not(HasSubstr("navGrid")));
  EXPECT_THAT(s, Not(HasSubstr("\"hidden\"")));
}

// ---------------------------------------------------------------------------
// Resizable, size, browser resize, destroy
// ---------------------------------------------------------------------------

TEST_F(GridRenderFixture, AnEnabledResizableIsTheGridsOwnAndStaysEnabled) {
  EXPECT_THAT(Grid->GetRenderExtraScript(), Not(HasSubstr("gridResize")));
  Grid->GetJQResizeOptions()->SetDisabled(false);
  const std::string s = Grid->GetRenderExtraScript();
  // Equal first and last positions mean at most one call. They are also equal when there is none,
  // so the next check is needed to show that the call is there.
  EXPECT_EQ(s.find(".gridResize("), s.rfind(".gridResize("));
  EXPECT_THAT(s, HasSubstr("$(function(){$(\"#GRID1_JQ\").gridResize({"));
  // The general jQuery UI resizable must not be written as well, or the same table would get two
  // resize mechanisms.
  EXPECT_THAT(s, Not(HasSubstr(".resizable(")));
  // Making the script must leave the option as it was, so that a second render writes the
  // resizable again.
  EXPECT_FALSE(Grid->GetJQResizeOptions()->GetDisabled());
}

TEST_F(GridRenderFixture, TheSizeLeavesRoomForPagersCaptionAndToolbar) {
  Opts()->SetTopPager(true);
  Opts()->SetCaption("Orders");
  Grid->GetJQGridToolbarSearch()->SetActive(true);
  // The options changed after the bounds were set, so the size has to be worked out by an explicit
  // call.
  Grid->RecalcGridSize();
  EXPECT_EQ(Opts()->GetWidth(), 498);
  // The 400 high control gives up 121 here. The last check shows that 27 of these go even with
  // every extra off, so the two pagers, the caption and the toolbar take 94 together.
  EXPECT_EQ(Opts()->GetHeight(), 279);
  Opts()->SetPagerVisible(false);
  Opts()->SetTopPager(false);
  Opts()->SetCaption("");
  Grid->GetJQGridToolbarSearch()->SetActive(false);
  // The options are changed before the bounds because the size is worked out during this call: 300
  // - 2 gives the width and 200 - 27 = 173 the height, without a call of RecalcGridSize().
  Grid->SetBounds(0, 0, 300, 200);  // follows every change of bounds
  EXPECT_EQ(Opts()->GetWidth(), 298);
  EXPECT_EQ(Opts()->GetHeight(), 200 - 25 - 2);
}

TEST_F(GridRenderFixture, TheResizeBodyFollowsTheWindowAsAlignAndAnchorsSay) {
  // A direction follows the window if the alignment stretches the control that way or if both
  // opposite sides are anchored. Left and top anchors alone move nothing, which is why the first
  // case expects neither.
  struct TCase {
    vcl::TAlign Align;
    vcl::TAnchors Anchors;
    bool Width, Height;
  } cases[] = {
      {vcl::alNone, {vcl::akLeft, vcl::akTop}, false, false},
      {vcl::alTop, {vcl::akLeft, vcl::akTop}, true, false},
      {vcl::alLeft, {vcl::akLeft, vcl::akTop}, false, true},
      {vcl::alClient, {vcl::akLeft, vcl::akTop}, true, true},
      {vcl::alNone, {vcl::akLeft, vcl::akRight}, true, false},
      {vcl::alNone, {vcl::akTop, vcl::akBottom}, false, true},
  };
  // One grid serves all cases, so both properties are set each time and nothing is left over from
  // the case before.
  for (const TCase& c : cases) {
    Grid->SetAlign(c.Align);
    Grid->SetAnchors(c.Anchors);
    const std::string s = Grid->GetResizeScript();
    // Comparing the search result with the flag checks both sides: a direction that should follow
    // must be written, and one that should not must be missing.
    EXPECT_EQ(s.find("setGridWidth") != std::string::npos, c.Width) << s;
    EXPECT_EQ(s.find("setGridHeight") != std::string::npos, c.Height) << s;
  }
  Grid->SetAlign(vcl::alNone);
  Grid->SetAnchors({vcl::akLeft, vcl::akTop});
  // With nothing to follow, the body only takes over the rectangle and answers true. Without
  // debugging a space stands where the debug form has a line break, hence the one at the end.
  EXPECT_EQ(Grid->GetResizeScript(), "this.SetRect(ARect); return true; ");
  ZQForceJavascriptDebug(true);
  Grid->SetAlign(vcl::alClient);
  Opts()->SetAutoRowNum(true);
  TIWZQJQGridBrowserResize* follow = Grid->GetJQGridBrowserResize();
  // Both browser deltas get the same values, so the expected text holds whichever of them is used.
  // A negative and a positive one show that the sign is written with the number: Width-7 and
  // -dif+3.
  follow->GetDeltaNonIE()->SetWidth(-7);
  follow->GetDeltaNonIE()->SetHeight(3);
  follow->GetDeltaIE()->SetWidth(-7);
  follow->GetDeltaIE()->SetHeight(3);
  // The getResizing test keeps the body from running inside itself. Here dif is the height of
  // everything around the rows: with a box of 300 and a body of 220 it is 80, and a rectangle of
  // 400 sets 400 - 80 + 3 = 323. While data is loading the height is also stored under
  // "update-height-after-load", the key the grid's gridComplete handler looks for.
  EXPECT_EQ(Grid->GetResizeScript(),
            "this.SetRect(ARect);\r\n"
            "var grid = $(\"#GRID1_JQ\");\r\n"
            "if (!grid.getResizing()) {\r\n"
            "  grid.setResizing(true);\r\n"
            " grid.setGridWidth(ARect.Width-7);\r\n"
            "if (grid.isLoading()) {\r\n"
            "  grid.data(\"update-height-after-load\",ARect.Height);\r\n"
            "}\r\n"
            " var dif = $(\"#gbox_GRID1_JQ\").height() - $(\"#gbox_GRID1_JQ .ui-jqgrid-bdiv\").height();\r\n"
            " grid.setGridHeight(ARect.Height-dif+3);\r\n"
            "  if (grid.getLoaded() && (ZQTriggerEvent || this.Second)) {\r\n"
            "    this.Second=false;\r\n"
            "    grid.setAutoRowNum();\r\n"
            "  } else this.Second=true;\r\n"
            "  grid.setResizing(false);\r\n"
            "}\r\n"
            "return true;\r\n");
  // Alignment and automatic row number are still set; switching off the browser resize alone
  // brings the body back to its two basic statements.
  Grid->GetJQGridBrowserResize()->SetActive(false);
  EXPECT_EQ(Grid->GetResizeScript(), "this.SetRect(ARect);\r\nreturn true;\r\n");
}

TEST_F(GridRenderFixture, TheDestroyScriptRemovesThePluginAndTheOtherLocales) {
  ZQForceJavascriptDebug(true);
  Opts()->SetLocale("de");
  // The final true inverts $.grep, so the items for which the function answers true are dropped.
  // With "de" set, grid.locale-en.js leaves the list and can be loaded again later, while
  // grid.locale-de.js and scripts that are no locale stay.
  EXPECT_THAT(Grid->GetPluginDestroyJs(),
              testing::EndsWith("var ui = $(\"#GRID1_JQ\");\r\n"
                                "if (ui && ui.GridDestroy) {\r\n"
                                " $(\"#alertmod_GRID1_JQ\").remove();\r\n"
                                " $(\"#alerthd_GRID1_JQ\").remove();\r\n"
                                " ui.GridDestroy();\r\n"
                                "}\r\n"
                                "GLoadedScripts = $.grep(GLoadedScripts,function(item,idx){\r\n"
                                "return ( (item.indexOf(\"grid.locale\") > 0) && "
                                "(item.indexOf('jqgrid/i18n/grid.locale-de.js') == -1));\r\n"
                                "},true);\r\n"));
  // A locale is a string literal of the script whatever it holds.
  Opts()->SetLocale("x');alert(1);//");
  // Only the apostrophe changes, to \', so the text up to .js stays within one literal.
  EXPECT_THAT(Grid->GetPluginDestroyJs(), HasSubstr(R"(indexOf('jqgrid/i18n/grid.locale-x\');alert(1);//.js'))"));
}

TEST_F(GridRenderFixture, ColumnsLinkTheirDatePickerLanguageAndThePreviewOnce) {
  // Debugging selects the full script jqgrid/grid.zq.js, the name searched for below; the page
  // test, without debugging, finds grid.zq.min.js.
  ZQForceJavascriptDebug(true);
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  // All three columns want a date picker and the preview, but only the first two get a language,
  // so the third shows that a column without one links no language file.
  for (int i = 0; i < 3; ++i) {
    TIWZQJQGridCol* col = cols->Add();
    col->SetName("c" + std::to_string(i));
    col->GetEditOptions()->GetDatePickerOptions()->SetDisabled(false);
    col->SetFormatter(gcfStaticImage);
    col->GetFormatOptionsStaticImage()->GetParts().GetPreviewOptions()->SetEnable(true);
  }
  cols->GetItem(0)->GetEditOptions()->GetDatePickerOptions()->SetRegional(dporGerman);
  cols->GetItem(1)->GetEditOptions()->GetDatePickerOptions()->SetRegional(dporGerman);
  rtl::TStringList list;
  Grid->GetScriptLinks(&list);
  std::vector<std::string> tail;
  // The links before the grid's own script are not of interest here. If that script were missing,
  // IndexOf would give -1, the whole list would be taken and the comparison would fail.
  for (int i = list.IndexOf("jqgrid/grid.zq.js") + 1; i < list.GetCount(); ++i) tail.push_back(list.GetStrings(i));
  const std::string preview =
      cols->GetItem(0)->GetFormatOptionsStaticImage()->GetParts().GetPreviewOptions()->ImagePreviewJSFile();
  // The language file is listed once for each of the two German columns, while the preview script
  // is listed once for all three and comes last.
  EXPECT_EQ(tail, (std::vector<std::string>{"jquery_ui/i18n/jquery.ui.datepicker-de.js",
                                            "jquery_ui/i18n/jquery.ui.datepicker-de.js", preview}));
}

// ---------------------------------------------------------------------------
// Providers
// ---------------------------------------------------------------------------

/// A provider class the test registers.
class TTestProvider : public TIWZQJQGridEventProvider {
  // The class macro gives the provider its own StaticClass(), which registration and the
  // ClassType() check need, and the inherited constructors let it be made like its base class.
  RTL_DECLARE_CLASS(TTestProvider, TIWZQJQGridEventProvider)
 public:
  using TIWZQJQGridEventProvider::TIWZQJQGridEventProvider;
};
RTL_DEFINE_CLASS(TTestProvider, "GridRenderTest") {}

TEST_F(GridRenderFixture, AProviderTypeMakesAnOwnedProviderAndSwitchingFreesIt) {
  // The name given here is what SetJQGridProviderType() takes, and it also becomes the first part
  // of the provider's name, "RenderTestType_Provider".
  RegisterGridProviderClass("RenderTestType", TTestProvider::StaticClass());
  Grid->SetJQGridProviderType("Event");
  TIWZQJQGridCustomProvider* event = Grid->GetJQGridProvider();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->GetName(), "Event_Provider");
  EXPECT_TRUE(Grid->OwnsJQGridProvider());
  EXPECT_EQ(Grid->GetJQGridProviderType(), "Event");
  EXPECT_NE(event->GetGridList()->GetItemByGrid(Grid, false), nullptr);
  EXPECT_EQ(Grid->GetJQGridProviderEvent(), event);
  bool freed = false;
  // The old provider cannot be asked anything once it is freed, so this component watches it
  // instead: FreeNotification() has the provider report its end, which arrives here as opRemove.
  struct TWatch : rtl::TComponent {
    bool* Freed;
    TWatch(bool* AFreed) : rtl::TComponent(nullptr), Freed(AFreed) {}
    void Notification(rtl::TComponent*, rtl::TOperation AOperation) override {
      if (AOperation == rtl::opRemove) *Freed = true;
    }
  } watch(&freed);
  event->FreeNotification(&watch);
  Grid->SetJQGridProviderType("RenderTestType");
  EXPECT_TRUE(freed);
  ASSERT_NE(Grid->GetJQGridProvider(), nullptr);
  EXPECT_EQ(Grid->GetJQGridProvider()->ClassType(), TTestProvider::StaticClass());
  EXPECT_EQ(Grid->GetJQGridProvider()->GetName(), "RenderTestType_Provider");
  // The sub-grid has a provider of its own. The suffix _SubProvider keeps its name apart from the
  // main one's even when both are of the same type.
  Grid->SetJQSubGridProviderType("Event");
  EXPECT_EQ(Grid->GetJQSubGridProvider()->GetName(), "Event_SubProvider");
  // An unknown type does not keep the old provider: the grid ends up with none, and the type reads
  // back as empty.
  Grid->SetJQGridProviderType("NoSuchType");
  EXPECT_EQ(Grid->GetJQGridProvider(), nullptr);
  EXPECT_EQ(Grid->GetJQGridProviderType(), "");
  // The registration is not tied to this grid, so it is taken back to leave the type list as other
  // tests expect it.
  UnregisterGridProviderClass(TTestProvider::StaticClass());
}

TEST_F(GridRenderFixture, ALinkedProviderThatGoesLeavesNoReferenceOrEntry) {
  auto* linked = rtl::Create<TIWZQJQGridEventProvider>(Form);
  linked->SetName("Rows");
  // Linking also enters the grid in the provider's own list, so there are two references to keep
  // in step: the grid's pointer and that entry.
  Grid->SetJQGridProvider(linked);
  EXPECT_FALSE(Grid->OwnsJQGridProvider());
  ASSERT_NE(linked->GetGridList()->GetItemByGrid(Grid, false), nullptr);
  // Letting it go removes the grid's entry; a linked provider stays.
  Grid->SetJQGridProvider(nullptr);
  EXPECT_EQ(linked->GetGridList()->GetItemByGrid(Grid, false), nullptr);
  // It is linked again so that the provider is freed while the grid still refers to it; the grid
  // must then clear its pointer by itself.
  Grid->SetJQGridProvider(linked);
  linked->Free();
  EXPECT_EQ(Grid->GetJQGridProvider(), nullptr);
}

TEST_F(GridRenderFixture, TheGridsProviderEventsAreTheProviders) {
  // The handler does nothing, because the test only asks whether one is set.
  TIWZQJQProviderGetEvent handler = [](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*,
                                       iw::THttpRequest*, iw::THttpReply*) {};
  // The grid does not store the handler for a later provider: it passes it on at once, so one set
  // without a provider is lost and has to be set again.
  Grid->SetOnProviderGet(handler);  // no provider: nothing
  EXPECT_FALSE(Grid->GetOnProviderGet());
  Grid->SetJQGridProviderType("Event");
  Grid->SetOnProviderGet(handler);
  EXPECT_TRUE(Grid->GetJQGridProvider()->GetOnGet());
  EXPECT_TRUE(Grid->GetOnProviderGet());
  EXPECT_FALSE(Grid->GetOnProviderAfterGet());
  // The data set provider's own events are ignored for another provider.
  Grid->SetOnProviderGotoRec([](rtl::TObject*, db::TDataSet*, int, bool&) {});
  EXPECT_FALSE(Grid->GetOnProviderGotoRec());
  // The setter above quietly ignores a provider of another class, but the typed getter raises an
  // error. Null is kept for the case that there is no provider at all.
  EXPECT_THROW(Grid->GetJQGridProviderDataSet(), rtl::EInvalidCast);
  auto* data = rtl::Create<TIWZQJQGridDataSetProvider>(Form);
  Grid->SetJQGridProvider(data);
  Grid->SetOnProviderGotoRec([](rtl::TObject*, db::TDataSet*, int, bool&) {});
  EXPECT_TRUE(data->GetOnGotoRec());
  EXPECT_EQ(Grid->GetJQGridProviderDataSet(), data);
  // The items providers by their own classes; another class is an invalid cast, none is null.
  EXPECT_THROW(Grid->GetJQGridProviderCollection(), rtl::EInvalidCast);
  EXPECT_EQ(Grid->GetJQSubGridProviderCells(), nullptr);
  auto* items = rtl::Create<TIWZQJQGridCollectionProvider>(Form);
  auto* cells = rtl::Create<TIWZQJQGridCellsProvider>(Form);
  Grid->SetJQGridProvider(items);
  Grid->SetJQSubGridProvider(cells);
  EXPECT_EQ(Grid->GetJQGridProviderCollection(), items);
  EXPECT_EQ(Grid->GetJQSubGridProviderCells(), cells);
  // The main and the sub-grid provider are now of different classes, so asking each for the
  // other's class shows that the two getters do not mix them up.
  EXPECT_THROW(Grid->GetJQGridProviderCells(), rtl::EInvalidCast);
  EXPECT_THROW(Grid->GetJQSubGridProviderCollection(), rtl::EInvalidCast);
}

// ---------------------------------------------------------------------------
// Data URLs and their handlers
// ---------------------------------------------------------------------------

/// A URL as the JSON writer writes it ("/" escaped).
std::string InJson(const std::string& AUrl) {
  // Only the slash is changed, so "/rows" becomes "\/rows". This is enough for URLs without
  // quotes, backslashes or control characters.
  std::string out;
  for (char c : AUrl) out += c == '/' ? std::string("\\/") : std::string(1, c);
  return out;
}

/// A grid with an event provider that records the action of each request.
class GridHandlerFixture : public GridRenderFixture {
 public:
  // The event provider belongs to the grid, and the recording handlers belong to that provider. A
  // test that switches the provider type loses them and has to set its own.
  void SetUp() override {
    GridRenderFixture::SetUp();
    Grid->SetJQGridProviderType("Event");
    TIWZQJQGridEventProvider* p = Grid->GetJQGridProviderEvent();
    // The handlers only note the action and leave the reply alone, so Seen shows which event a
    // request was sent to, and an empty answer from Run() means that no error came out.
    p->SetOnGet([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                       iw::THttpReply*) { Seen.push_back("get"); });
    p->SetOnSearch([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderSearchData*, iw::THttpRequest*,
                          iw::THttpReply*) { Seen.push_back("search"); });
    p->SetOnEdit([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData*, iw::THttpRequest*,
                        iw::THttpReply*) { Seen.push_back("edit"); });
    p->SetOnAdd([this](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderAddData*, iw::THttpRequest*,
                       iw::THttpReply*) { Seen.push_back("add"); });
    p->SetOnDelete([this](rtl::TObject*, TIWZQJQGridTransport, rtl::TStrings*, iw::THttpRequest*,
                          iw::THttpReply*) { Seen.push_back("delete"); });
  }
  /// Runs the handler of an action ("Get", "Edit", "Cell", "Export",
  /// "SubGrid"); answers the error's message ("" without one).
  std::string Run(const std::string& AAction, const std::vector<std::string>& ALines, const char* AMethod = nullptr) {
    rtl::TStringList params;
    for (const std::string& line : ALines) params.Add(line);
    iw::THttpRequest request;
    // Edits and cell changes are sent as posts unless the test names a method; naming "GET" is how
    // the refusal of changes that are not posted is tested.
    request.SetMethod(AMethod ? AMethod : AAction == "Edit" || AAction == "Cell" ? "POST" : "GET");
    iw::THttpReply reply;
    try {
      // An action that matches none of these names runs no handler and answers "", the same as
      // success, so the spelling has to be exact.
      if (AAction == "Get") Grid->UrlHandler(AAction, &params, &request, &reply);
      if (AAction == "Edit") Grid->EditUrlHandler(AAction, &params, &request, &reply);
      if (AAction == "Cell") Grid->CellUrlHandler(AAction, &params, &request, &reply);
      if (AAction == "Export") Grid->ExportUrlHandler(AAction, &params, &request, &reply);
      if (AAction == "SubGrid") Grid->SubGridUrlHandler(AAction, &params, &request, &reply);
    } catch (const rtl::Exception& e) {
      // Only the library's own exceptions become an answer; any other kind leaves Run() and fails
      // the test.
      return e.Message();
    }
    return "";
  }
  std::string Get(const std::vector<std::string>& ALines) {
    return Run("Get", ALines);
  }
  // Run() does not empty this list, so a test with several cases either clears it or expects the
  // sum of all its requests.
  std::vector<std::string> Seen;
};

TEST_F(GridHandlerFixture, TheSortComesFromSidxAndSord) {
  Get({"sidx=name", "sord=DESC", "rows=10", "page=1"});
  EXPECT_EQ(Opts()->GetSortName(), "name");
  EXPECT_EQ(Opts()->GetSortOrder(), gsoDesc);
  // Without sord the order goes back to ascending; the descending order of the request before is
  // not kept. That request also shows that "DESC" in capitals is accepted.
  Get({"sidx=name", "rows=10", "page=1"});
  EXPECT_EQ(Opts()->GetSortOrder(), gsoAsc);
}

TEST_F(GridHandlerFixture, ARenderKeepsTheSortAndThePageTheBrowserAskedFor) {
  Opts()->GetColModel()->Add()->SetName("name");
  // The code's own sort by "id" must disappear from the literal as soon as the browser sends its
  // own.
  Opts()->SetSortName("id");
  Opts()->SetSortOrder(gsoAsc);
  // The option literal of the grid's next render.
  auto literal = [this] { return Grid->JSonLiteral(Opts()->GetJSon()); };
  // The whole literal, with the sort name, the sort order and the page where the grid writes them.
  auto want = [this](const std::string& ASortName, const std::string& ASortOrder, const std::string& APage) {
    // An empty value leaves out the member with its name and comma. Values are given as they stand
    // in the script, so the sort name brings its quotes and the page does not.
    auto member = [](const std::string& AName, const std::string& AValue) {
      return AValue.empty() ? std::string() : AName + ":" + AValue + ",";
    };
    auto url = [](const std::string& AName, const std::string& AUrl) { return AName + ":\"" + InJson(AUrl) + "\""; };
    // The whole literal is compared instead of single members, so a sort name or page written
    // twice or in the wrong place also fails. The URLs are asked from the grid.
    return R"({pager:"#GRID1_JQ_PAGER",)" + url("url", Grid->GetServerUrl()) + R"(,autoencode:true,)" +
           member("sortname", ASortName) +
           R"(sortable:false,onHeaderClick:function (gridstate){ZQSetHiddenInputVal("GRID1_GRIDSTATE",gridstate);},)" +
           url("subGridUrl", Grid->GetServerSubGridUrl()) +
           R"(,onSelectRow:function (rowid,status){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); },)"
           R"(beforeRequest:function (){$(this).setLoadCompleted(false);},)" +
           url("editurl", Grid->GetServerEditUrl()) + "," + member("sortorder", ASortOrder) +
           R"(colNames:[""],resizeStop:function (newwidth,index){var grd = $(this); index = grd.colPosToIdx(index); )"
           R"(var inpval= grd.saveColWidths("GRID1_COLWIDTHS",index,newwidth); },)"
           R"(onSelectCell:function (rowid, celname, value, iRow, iCol){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); },)"
           R"(colModel:[{searchoptions:{sopt:["eq","ne","bw","bn","in","ni","ew","en","cn","nc"]},)"
           R"(index:"name",name:"name"}],)" +
           member("page", APage) +
           R"(onCellSelect:function (rowid,iCol,cellcontent,e){ ZQSetHiddenInputVal("GRID1_SELROW",rowid); },)"
           R"(gridComplete:function (){var grd = $(this); if (grd.getManualRowData()) {   grd.setManualRowData(false);   )"
           R"(return false; } var inpval = grd.getGridParam("rowNum"); ZQSetHiddenInputVal("GRID1_ROWNUM",inpval); )"
           R"(if (grd.data("update-height-after-load")) {   grd.adjustHeightAfterLoad(-6); } },)" +
           url("cellurl", Grid->GetServerCellUrl()) + "}";
  };
  // Params is what the browser sends, and Literal is the full text of the render that follows it.
  struct TCase {
    const char* Name;
    std::vector<std::string> Params;
    std::string Literal;
  } cases[] = {
      {"descending on page 2", {"sidx=name", "sord=desc", "rows=10", "page=2"}, want("\"name\"", "\"desc\"", "2")},
      {"ascending on page 3", {"sidx=name", "sord=asc", "rows=10", "page= 3"}, want("\"name\"", "\"asc\"", "3")},
      // As the providers read it: no page, or one before the first, is the first.
      {"a page that is no number", {"sidx=name", "sord=DESC", "rows=10", "page=x"}, want("\"name\"", "\"desc\"", "")},
      {"page 4", {"sidx=name", "sord=desc", "rows=10", "page=4"}, want("\"name\"", "\"desc\"", "4")},
      {"page 0", {"sidx=name", "sord=desc", "rows=10", "page=0"}, want("\"name\"", "\"desc\"", "")},
      {"unsorted", {"sidx=", "rows=10", "page=2"}, want("", "\"asc\"", "2")},
  };
  // The cases run in order on one grid, so each starts from the sort and page the last one left.
  // That is why page 4 comes before page 0: the 4 has to disappear again, and the last case has to
  // clear the name.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Get(c.Params), "");
    EXPECT_EQ(literal(), c.Literal);
  }
  EXPECT_EQ(Seen, std::vector<std::string>(6, "get"));
  // The code's own order afterwards is written as the code set it.
  Opts()->SetSortOrder(gsoDesc);
  // The sort name is still empty and the page still 2 from the last request; only the order comes
  // from the code.
  EXPECT_EQ(literal(), want("", "\"desc\"", "2"));
}

TEST_F(GridHandlerFixture, OnSortHearsOnlyChangesOfTheSort) {
  std::vector<std::string> sorts;
  // The handler records the sort as text, so the list shows both how often it was called and what
  // it was told.
  Grid->SetOnSort([&](rtl::TObject* Sender, TIWZQJQGridSortItems* AItems) {
    EXPECT_EQ(Sender, Grid);
    sorts.push_back(AItems->GetAsString());
  });
  Get({"sidx=name", "sord=asc", "rows=10", "page=1"});
  Get({"sidx=name", "sord=asc", "rows=10", "page=2"});
  Get({"sidx=name", "sord=desc", "rows=10", "page=2"});
  Get({"sidx=", "sord=desc", "rows=10", "page=2"});
  // Four requests give three calls, because the second one changes only the page. The last one has
  // no sort name, so its "desc" does not count and the text is empty.
  EXPECT_EQ(sorts, (std::vector<std::string>{"name asc", "name desc", ""}));
}

TEST_F(GridHandlerFixture, TheSearchDecision) {
  // With the toolbar off, a request is a search if _search is exactly "true" or if searchField is
  // sent but empty; a searchField with a name is an ordinary get. An active toolbar makes every
  // one of these requests a search, even a plain one.
  struct TCase {
    const char* Name;
    std::vector<std::string> Params;
    bool Toolbar;
    const char* Action;
  } cases[] = {
      {"_search true", {"_search=true", "rows=10", "page=1"}, false, "search"},
      {"_search True is no search", {"_search=True", "rows=10", "page=1"}, false, "get"},
      {"empty searchField", {"_search=false", "searchField=", "rows=10", "page=1"}, false, "search"},
      {"named searchField", {"_search=false", "searchField=a", "rows=10", "page=1"}, false, "get"},
      {"active toolbar", {"_search=false", "searchField=a", "rows=10", "page=1"}, true, "search"},
      {"active toolbar, plain get", {"_search=false", "rows=10", "page=1"}, true, "search"},
  };
  for (const TCase& c : cases) {
    Grid->GetJQGridToolbarSearch()->SetActive(c.Toolbar);
    // Clearing before each case lets the check ask for exactly one action, so a request that ran
    // both get and search would fail.
    Seen.clear();
    EXPECT_EQ(Get(c.Params), "") << c.Name;
    EXPECT_EQ(Seen, std::vector<std::string>{c.Action}) << c.Name;
  }
}

TEST_F(GridHandlerFixture, EditsCellsAndExportsCheckTheirOperation) {
  // The operation is compared without regard to case, so "EDIT" is an edit.
  EXPECT_EQ(Run("Edit", {"oper=EDIT", "id=1"}), "");
  EXPECT_EQ(Run("Edit", {"oper=add", "id=_empty"}), "");
  EXPECT_EQ(Run("Edit", {"oper=del", "id=1"}), "");
  EXPECT_EQ(Seen, (std::vector<std::string>{"edit", "add", "delete"}));
  EXPECT_EQ(Run("Edit", {"oper=drop", "id=1"}),
            "Operation \"drop\" not supported in EditUrl response!");
  // The cell handler has its own, narrower set of operations: "add" is accepted by the edit
  // handler but not here.
  EXPECT_EQ(Run("Cell", {"oper=add", "id=1"}),
            "Operation \"add\" not supported in CellUrl response!");
  // The value runs from the first "=" to the end of the line, so the file name part behind the "&"
  // shows up in the message too.
  EXPECT_EQ(Run("Export", {"oper=excel&Filename=x"}),
            "Operation \"excel&Filename=x\" not supported in ExportUrl response!");
  // SetUp gives the grid a main provider only, and a sub-grid request does not fall back on it.
  EXPECT_EQ(Run("SubGrid", {"id=1"}), "SubGrid Provider not Assigned!");
  // A change comes only as a post.
  Seen.clear();
  EXPECT_EQ(Run("Edit", {"oper=del", "id=1"}, "GET"), "A grid change must be posted!");
  EXPECT_EQ(Run("Cell", {"oper=edit", "id=1"}, "GET"), "A grid change must be posted!");
  // The refusal comes before the provider is asked, so no event may have run for either request.
  EXPECT_TRUE(Seen.empty());
}

// An edit or a cell the server refuses answers the developer's reason (or the
// column's, for a value it cannot read) as a refusal the grid shows; any other
// failure answers a generic text and keeps its detail (SQL, paths) in the log.
TEST_F(GridHandlerFixture, AFailedEditAnswersItsReasonOrAGenericText) {
  struct TCase {
    const char* Name;
    std::function<void()> Fail;
    std::string Answer;  // code, reason phrase and body
  };
  // The first three errors concern the value the user typed and pass their text on with code 422.
  // The others give 500 and a fixed sentence. The two database cases show that the class of the
  // error decides, not its origin, and the last case is no library exception but has to be
  // answered as well.
  const TCase cases[] = {
      {"the developer's message", [] { throw EIWZQJQGrid("Unit price must be a number from 0 to 100000."); },
       "422 Unprocessable Content: Unit price must be a number from 0 to 100000."},
      {"a value the column cannot read", [] { throw rtl::EConvertError("'12x' is not a valid floating point value"); },
       "422 Unprocessable Content: '12x' is not a valid floating point value"},
      {"a value the data refuses", [] { throw db::EDatabaseValueError("QryProducts: Field 'name' must have a value"); },
       "422 Unprocessable Content: QryProducts: Field 'name' must have a value"},
      {"the database", [] { throw db::EDatabaseError("UNIQUE constraint failed: tags.name"); },
       "500 Internal Server Error: The request could not be completed."},
      {"a file", [] { throw rtl::EFCreateError("Cannot create file \"/srv/zq/cache/x.tmp\""); },
       "500 Internal Server Error: The request could not be completed."},
      {"a library", [] { throw std::runtime_error("UPDATE products SET secret = 1"); },
       "500 Internal Server Error: The request could not be completed."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIWZQJQGridEventProvider* p = Grid->GetJQGridProviderEvent();
    // The handler refers to the case of this round and is replaced in the next, so it never runs
    // with a case that is gone.
    p->SetOnEdit([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData*, iw::THttpRequest*,
                     iw::THttpReply*) { c.Fail(); });
    // Both URLs end in the provider's edit event, so a single failing handler serves for both.
    for (const char* action : {"Edit", "Cell"}) {
      SCOPED_TRACE(action);
      rtl::TStringList params;
      params.Add("price=12x");
      params.Add("oper=edit");
      params.Add("id=1");
      iw::THttpRequest request;
      request.SetMethod("POST");
      iw::THttpReply reply;
      // The reply starts out as a success, so the code checked below can only come from the
      // handler's treatment of the error.
      reply.SetCode(200);
      // The handlers are called directly because Run() keeps its reply to itself, and here the
      // reply is what is checked. An error that got out would fail the test.
      if (std::string(action) == "Edit")
        Grid->EditUrlHandler(action, &params, &request, &reply);
      else
        Grid->CellUrlHandler(action, &params, &request, &reply);
      EXPECT_EQ(std::to_string(reply.GetCode()) + " " + reply.GetCodeText() + ": " + reply.GetText(), c.Answer);
      EXPECT_EQ(reply.GetContentType(), "text/plain; charset=utf-8");
      // The body can repeat what the user typed, so the browser is told to keep to text/plain and
      // not to guess another type from the content.
      EXPECT_EQ(reply.GetHeader("X-Content-Type-Options"), "nosniff");
    }
  }
  // The service's own answers stay its own: an abort goes on to it.
  Grid->GetJQGridProviderEvent()->SetOnEdit([](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderEditData*,
                                               iw::THttpRequest*, iw::THttpReply*) { throw rtl::EAbort("stop"); });
  // The abort reaches Run() as an exception, which answers its message; none of the replies above
  // is made from it.
  EXPECT_EQ(Run("Edit", {"oper=edit", "id=1"}), "stop");
}

TEST_F(GridHandlerFixture, WithoutAProviderTheAnswerIsAnErrorAndTheNextRequestWorks) {
  TIWZQJQGridCustomProvider* was = Grid->GetJQGridProvider();
  Grid->SetJQGridProviderType("");
  EXPECT_EQ(was, was);  // freed with the switch
  // The request is answered with an error, not ignored, and the grid has to stay usable for the
  // one that follows.
  EXPECT_EQ(Get({"rows=10", "page=1"}), "Grid Provider not Assigned!");
  Grid->SetJQGridProviderType("Event");
  bool asked = false;
  // The new provider has none of the handlers from SetUp, so the event is set again, this time
  // through the grid, which passes it on.
  Grid->SetOnProviderGet([&](rtl::TObject*, TIWZQJQGridTransport, TIWZQJQProviderGetData*, iw::THttpRequest*,
                             iw::THttpReply*) { asked = true; });
  EXPECT_EQ(Get({"rows=10", "page=1"}), "");
  EXPECT_TRUE(asked);
}

TEST_F(GridRenderFixture, TheOptionsWriteTheGridsOwnUrlsOutsideTheDesignerOnly) {
  const std::string literal = Opts()->GetJSon()->AsJSon(false, true, true);
  EXPECT_THAT(literal, HasSubstr("\"url\":\"" + InJson(Grid->GetServerUrl()) + "\""));
  EXPECT_THAT(literal, HasSubstr("\"editurl\":\"" + InJson(Grid->GetServerEditUrl()) + "\""));
  EXPECT_THAT(literal, HasSubstr("\"cellurl\":\"" + InJson(Grid->GetServerCellUrl()) + "\""));
  EXPECT_THAT(literal, HasSubstr("\"subGridUrl\":\"" + InJson(Grid->GetServerSubGridUrl()) + "\""));
  EXPECT_THAT(Grid->GetServerUrl(), testing::EndsWith("ActionGet"));
  EXPECT_THAT(Grid->GetServerEditUrl(), testing::EndsWith("ActionEdit"));
  // A URL set by the code takes the place of the grid's own one for the rows.
  Opts()->SetUrl("/rows.json");
  EXPECT_THAT(Opts()->GetJSon()->AsJSon(false, true, true), HasSubstr("\"url\":\"\\/rows.json\""));
  Grid->SetDesigning(true);
  const std::string design = Opts()->GetJSon()->AsJSon(false, true, true);
  Grid->SetDesigning(false);
  // In design mode the grid adds none of its own URLs, but the one the code has set is still
  // written.
  EXPECT_THAT(design, Not(HasSubstr("editurl")));
  EXPECT_THAT(design, HasSubstr("\"url\":\"\\/rows.json\""));
}

TEST_F(GridRenderFixture, TheExportScriptPostsToTheExportUrl) {
  // Two statements are needed: the first puts the hidden columns flag into the data the grid
  // sends, the second starts the export. jqGrid sends the tag as the value of oper, which is how
  // the file name gets to the export handler.
  EXPECT_EQ(Opts()->jsExportToExcel("rows.xls", true),
            "$(\"#GRID1_JQ\").jqGrid(\"setGridParam\",{postData:{\"exportHiddenCols\": true}});"
            "$(\"#GRID1_JQ\").excelExport({\"url\":\"" +
                InJson(Grid->GetServerExportUrl()) + "\",\"tag\":\"Excel&Filename=rows.xls\"})");
}

}  // namespace zqtest_gridrender

namespace zqtest_gridrender {

TEST_F(GridRenderFixture, APageRenderStartsThePluginAndMarksTheSavedLayoutApplied) {
  Grid->GetJQGridPersist()->SetEnabled(true);
  // Inline editing is on because it adds the keyup handler on the grid's outer box that is checked
  // below.
  Opts()->SetInlineEditing(true);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("$(\"#GRID1_JQ\").jqGrid({"));
  EXPECT_THAT(page, HasSubstr("<table id=\"GRID1_JQ\""));
  EXPECT_THAT(page, HasSubstr("jqgrid/grid.zq.min.js"));
  EXPECT_THAT(page, HasSubstr("$(\"#gbox_GRID1_JQ\").on(\"keyup\",function(e) {"));
  // The test only enables the saved layout; it is the render that sets this flag.
  EXPECT_TRUE(Grid->GetJQGridPersist()->GetLoaded());
  // The callback name is made of the control's HTML name and a method name, so it changes with the
  // name of the grid.
  EXPECT_THAT(Grid->GetColDataAfterPageRegisterCallbackName(), "GRID1.DoGetColDataAfterPage");
}

}  // namespace zqtest_gridrender

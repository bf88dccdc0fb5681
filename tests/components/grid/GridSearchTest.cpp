// The grid's search facilities and pager additions: the toolbar search and
// its fixed parts, the custom search's filter model and region, the search
// dialog's operators, the column chooser's "done" and localisation, and the
// custom pager buttons and separators.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGrid.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWContainer.h"
#include "tests/core/framework/FormFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// A member may write no object at all, which shows as (nil) and so differs from an empty one, {}.
std::string Json(IIWZQJSon* AObj) {
  ISuperObject json = AObj->GetJSon();
  return json ? json->AsJSon(false, true, true) : std::string("(nil)");
}

template <class T>
T* New(const char* AName) {
  return rtl::Create<T>(nullptr, std::string(AName));
}

// Catches only the grid's own exception class; another exception passes through and fails the
// test. The fixed text for no exception lets a missing refusal show up as a plain mismatch.
std::string Message(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const EIWZQJQGrid& e) {
    return e.what();
  }
  return "(nothing raised)";
}

// --- toolbar search ------------------------------------------------------------

TEST(GridToolbarSearchTest, ANewToolbarSearchesWithContainsAndWritesIt) {
  auto* ts = New<TIWZQJQGridToolbarSearch>("JQGridToolbarSearch");
  EXPECT_FALSE(ts->GetActive());
  EXPECT_EQ(ts->GetDefaultSearch(), gsoContains);
  EXPECT_EQ(ts->GetGroupOp(), soAND);
  // Inactive: the two functions with fixed parts carry no script of their own.
  EXPECT_EQ(Json(ts), R"({"defaultSearch":"cn"})");
  ts->SetDefaultSearch(gsoBeginWith);
  ts->SetGroupOp(soOR);
  ts->SetSearchOperators(true);
  // The plugin's own defaults are bw and AND. So cn is written above although nothing was set,
  // while begins-with is left out here.
  EXPECT_EQ(Json(ts), R"({"groupOp":"OR","searchOperators":true})");
  ts->SetOperands("{\"eq\":\"=\"}");
  EXPECT_THAT(Json(ts), HasSubstr(R"("operands":{"eq":"="})"));
  ts->Free();
}

// --- custom search and its filter model -------------------------------------------

class GridFilterModelTest : public ::testing::Test {
 protected:
  void SetUp() override { Search = New<TIWZQJQGridCustomSearch>("JQGridCustomSearch"); }
  void TearDown() override { Search->Free(); }
  TIWZQJQGridCustomSearchFilterModel* Model() { return Search->GetFilterModel(); }
  std::vector<std::string> Names() {
    std::vector<std::string> r;
    for (int i = 0; i < Model()->GetCount(); ++i) r.push_back(Model()->GetItem(i)->GetName());
    return r;
  }
  TIWZQJQGridCustomSearch* Search = nullptr;
};

TEST_F(GridFilterModelTest, NewFieldsAreNamedFromTheirIndex) {
  Model()->Add();
  Model()->Add();
  EXPECT_EQ(Names(), (std::vector<std::string>{"fltcol0", "fltcol1"}));
  // Freeing an item takes it out of the model, so the remaining fltcol1 moves to index 0 and the
  // count drops to 1.
  Model()->GetItem(0)->Free();
  Model()->Add();  // index 1: fltcol1 is taken
  EXPECT_EQ(Names(), (std::vector<std::string>{"fltcol1", "fltcol2"}));
  EXPECT_EQ(Model()->GetItemByName("fltcol2"), Model()->GetItem(1));
  EXPECT_EQ(Model()->GetItemByName("fltcol0"), nullptr);
}

TEST_F(GridFilterModelTest, BadNamesAreRefusedAndTheOldNameStays) {
  TIWZQJQGridCustomSearchFilterModelCol* a = Model()->Add();
  TIWZQJQGridCustomSearchFilterModelCol* b = Model()->Add();
  // Only the lower-case spelling is reserved, so Rows is accepted here while rows is refused
  // below; b is then refused Rows because a holds it.
  a->SetName("Rows");  // compared case-sensitively
  EXPECT_EQ(Model()->GetItemByName("Rows"), a);
  struct Case {
    std::string Name, Error;
  };
  for (const Case& c : std::vector<Case>{
           {"", "Custom FilterModel column name cannot be empty!"},
           {"rows", "\"rows\" is a reserved word and cannot be a Custom FilterModel column name!"},
           {"oper", "\"oper\" is a reserved word and cannot be a Custom FilterModel column name!"},
           {"Rows", "A Custom FilterModel column named \"Rows\" exists already!"},
       }) {
    SCOPED_TRACE(c.Name);
    // A refused name must leave both the item and the lookup by name as they were, so both are
    // checked after every failure.
    EXPECT_EQ(Message([&] { b->SetName(c.Name); }), c.Error);
    EXPECT_EQ(b->GetName(), "fltcol1");
    EXPECT_EQ(Model()->GetItemByName("fltcol1"), b);
  }
  b->SetName("company");
  EXPECT_EQ(Model()->GetItemByName("company"), b);
  EXPECT_EQ(Model()->GetItemByName("fltcol1"), nullptr);
}

TEST_F(GridFilterModelTest, TheCustomSearchWritesItsFieldsButNeitherActiveNorRegion) {
  Search->SetActive(true);
  TIWZQJQGridCustomSearchFilterModelCol* f = Model()->Add();
  f->SetName("CompanyName");
  f->SetLabel_("Company");
  f->SetSType(cstSelect);
  f->SetSOpt("cn");
  Search->SetFormType(csftVertical);
  Search->SetEnableSearch(true);
  // The order of the members is fixed by the classes and not by the setters: name is set first and
  // written last.
  EXPECT_EQ(Json(Search),
            R"({"formtype":"vertical","enableSearch":true,)"
            R"("filterModel":[{"label":"Company","stype":"select","sopt":"cn","name":"CompanyName"}]})");
}

TEST(GridCustomSearchRegionTest, AFreedRegionClearsTheReference) {
  std::unique_ptr<iw::TIWApplication> session = iwtest::NewTestSession();
  // The form is built and freed while the session is set for this thread; the variable is cleared
  // at the end so that no later test finds a dead session.
  iw::gSetWebApplicationThreadVar(session.get());
  auto* form = rtl::Create<iw::TIWAppForm>(*session);
  auto* search = New<TIWZQJQGridCustomSearch>("JQGridCustomSearch");
  auto* region = rtl::Create<iw::TIWRegion>(form);
  search->SetRegion(region);
  EXPECT_EQ(search->GetRegion(), region);
  // The search does not own the region and has no owner in common with it, so it has to learn of
  // the region's end; a kept pointer would dangle.
  region->Free();
  EXPECT_EQ(search->GetRegion(), nullptr);
  search->Free();
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

// --- search dialog -------------------------------------------------------------

TEST(GridSearchDialogTest, AnOperatorListReplacesTheSet) {
  auto* opts = New<TIWZQJQGridNavSearchFormOptions>("searchoptions");
  // Until a set is assigned, the default operators can be read but sopt is not written.
  EXPECT_EQ(opts->GetSOpt(), ZQGridDefaultSearchOpts());
  EXPECT_THAT(Json(opts), Not(HasSubstr("sopt")));
  opts->SetSOpt({gsoEqual, gsoLess});
  EXPECT_THAT(Json(opts), HasSubstr(R"("sopt":["eq","lt"])"));
  // As soon as the list has an item it takes the place of the set, in the list's own order: cn, eq
  // instead of eq, lt. The set is kept, so clearing the list brings it back.
  opts->GetSearchOperators()->Add()->SetOperation(gsoContains);
  opts->GetSearchOperators()->Add()->SetOperation(gsoEqual);
  const std::string json = Json(opts);
  EXPECT_THAT(json, HasSubstr(R"("sopt":["cn","eq"])"));
  EXPECT_THAT(json, Not(HasSubstr("searchoperators")));
  opts->GetSearchOperators()->Clear();
  EXPECT_THAT(Json(opts), HasSubstr(R"("sopt":["eq","lt"])"));
  opts->SetWidth(600);
  opts->SetHeight("300");
  opts->GetOData()->Add("gleich");
  EXPECT_THAT(Json(opts), HasSubstr(R"("width":600,"height":"300")"));
  EXPECT_THAT(Json(opts), HasSubstr(R"("odata":["gleich"])"));
  opts->Free();
}

// --- column chooser --------------------------------------------------------------

TEST(GridColumnChooserTest, TheChooserWritesItsMembersButNotItsServerSettings) {
  auto* cc = New<TIWZQJQGridColumnChooser>("JQGridColumnChooser");
  EXPECT_EQ(Json(cc), "{}");  // outside a grid "done" has nothing to do
  cc->SetTitle("Columns");
  cc->SetMultiSelectDlg(true);
  cc->SetReloadOnDone(false);
  cc->GetLocalization()->SetAddAll("Alle");
  cc->SetMSel("\"multiselectV1\"");
  cc->SetDlog_Opts("{\"modal\":true}");
  // The two-list switch, the reload switch and the localisation are absent here: they shape the
  // done script and the localisation script instead of the options.
  EXPECT_EQ(Json(cc),
            R"({"title":"Columns","dialog_opts":{"modal":true},"msel":"multiselectV1"})");
  cc->Free();
}

TEST(GridColumnChooserTest, TheLocalisationExtendsTheTwoListDialog) {
  auto* cc = New<TIWZQJQGridColumnChooser>("JQGridColumnChooser");
  EXPECT_EQ(cc->GetLocalizationScript(), "");
  cc->GetLocalization()->SetAddAll("Alle \"hinzu\"");
  EXPECT_EQ(cc->GetLocalizationScript(), "");  // only with the two-list dialog
  cc->SetMultiSelectDlg(true);
  // Only texts that differ from the defaults are written, with quotes escaped for the script;
  // going back to Add all, the default, empties the script again.
  EXPECT_EQ(cc->GetLocalizationScript(), R"($.extend(true, $.ui.multiselectV1, { locale: {addAll:"Alle \"hinzu\""}});)");
  cc->GetLocalization()->SetAddAll("Add all");
  EXPECT_EQ(cc->GetLocalizationScript(), "");
  cc->Free();
}

// --- custom buttons ---------------------------------------------------------------

TEST(GridCustomButtonsTest, ButtonsAndSeparators) {
  auto* list = New<TIWZQJQGridCustomButtons>("JQGridCustomButtons");
  TIWZQJQGridCustomButton* b = list->Add();
  EXPECT_EQ(b->GetAddMethod(), "navButtonAdd");
  EXPECT_EQ(b->GetAddOptions()->AsJSon(false, true, true), "{}");
  b->SetCaption("Columns…");
  b->SetPosition(cbpFirst);
  b->SetCursor(jqctHelp);
  b->SetId("btnCols");
  EXPECT_EQ(b->GetAddOptions()->AsJSon(false, true, true),
            R"({"position":"first","cursor":"help","id":"btnCols","caption":"Columns\u2026"})");
  b->SetPosition(cbpLast);
  EXPECT_THAT(b->GetAddOptions()->AsJSon(false, true, true), Not(HasSubstr("position")));

  TIWZQJQGridCustomButton* sep = list->Add();
  sep->SetCaption("not written");
  sep->GetSeparator()->SetSepContent("|");
  EXPECT_EQ(sep->GetAddMethod(), "navButtonAdd");  // a separator only while IsSeparator is on
  sep->GetSeparator()->SetIsSeparator(true);
  EXPECT_EQ(sep->GetAddMethod(), "navSeparatorAdd");
  // The caption set above is ignored for a separator, whose options come from its separator object
  // alone.
  EXPECT_EQ(sep->GetAddOptions()->AsJSon(false, true, true), R"({"sepcontent":"|"})");
  list->Free();
}

// --- scripts that need the grid's names -------------------------------------------

/// A container whose script element is N_IN.
class TInnerBox : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TInnerBox, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  // The name differs from the HTML name so that the region test can tell which of the two a script
  // uses.
  std::string GetJQHTMLName() override { return GetHTMLName() + "_IN"; }
};
RTL_DEFINE_CLASS(TInnerBox, "GridSearchTest") {}

/// A form with the grid "G" (HTML name G, table G_JQ).
class GridSearchHostTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("G");
    Grid->SetParent(Form);
  }
  std::vector<std::string> Links() {
    rtl::TStringList list;
    Grid->GetScriptLinks(&list);
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetStrings(i));
    return out;
  }
  std::string Tag() {
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext context(Grid, nullptr, &page);
    return Grid->GetHtmlTag(context)->Render();
  }
  TIWZQJQGrid* Grid = nullptr;
};

TEST_F(GridSearchHostTest, AnActiveToolbarDropsTheDialogsSearchParameters) {
  TIWZQJQGridToolbarSearch* ts = Grid->GetJQGridToolbarSearch();
  ts->GetOnBeforeSearch()->SetScript("function(){ mine(); }");
  EXPECT_EQ(ts->GetOnBeforeSearch()->GetScript(true), "function(){ mine(); }");
  ts->SetActive(true);
  // Toolbar and dialog keep their searches in the same postData. The dialog's entries are removed
  // before a toolbar search, so that the two do not mix in one request.
  const std::string drop =
      R"(var postdata = $("#G_JQ").getGridParam("postData");if (postdata) { postdata._search = false; )"
      R"(delete postdata.filters; delete postdata.searchField; delete postdata.searchOper; )"
      R"(delete postdata.searchString; })";
  // The dropping code is put in at the start of the developer's function body, so mine() already
  // sees postData without the dialog's entries.
  EXPECT_EQ(ts->GetOnBeforeSearch()->GetScript(true), "function(){" + drop + " mine(); }");
  // The guard keeps the dialog's search alive when the dialog itself empties the toolbar. A dialog
  // search sets clearing to true, calls clearToolbar and sets it back to false; beforeClear runs
  // in between and drops nothing. Before the first dialog search the property is undefined, and
  // nothing is dropped then either.
  EXPECT_EQ(ts->GetOnBeforeClear()->GetScript(true),
            R"(function (){var el = $("#G_JQ")[0];if (typeof(el.clearing)!="undefined" && !el.clearing) {)" + drop +
                "}}");
  EXPECT_EQ(ts->GetOnAfterSearch()->GetScript(true), "");
}

TEST_F(GridSearchHostTest, TheChoosersDoneSendsHiddenColumnsAndOrderAndReloads) {
  TIWZQJQGridColumnChooser* cc = Grid->GetJQGridColumnChooser();
  cc->GetOnDone()->SetScript("function(perm){ mine(perm); }");
  // The lines in front of the developer's script (which sees the columns
  // applied and stored), each ended by a blank (the script builder's joint
  // without the debug switch).
  std::vector<std::string> lines = {
      " if (perm) {",
      "",
      "  var grd = $(this).get(0);",
      "  var hidcol = [];",
      "  for (i=0;i<grd.p.colModel.length;i++) {",
      "   if (grd.p.colModel[i].hidden)",
      "     hidcol.push(grd.p.colModel[i].name);",
      "  }",
      "",
      R"(   var inpval = JSON.stringify(hidcol);)",
      R"(   ZQSetHiddenInputVal("G_HIDDENCOLS",inpval);)",
      "  $(this).remapColumns(perm,true,false);",
      "  if (grd.p.remapColumns) {",
      R"(    var inpval = "["+grd.p.remapColumns.toString()+"]";)",
      R"(    ZQSetHiddenInputVal("G_COLPOS",inpval);)",
      "  }",
      R"(  $(this).trigger("reloadGrid");)",
      " }"};
  // Captures lines by reference, so removing a line below changes the next expected text. Each
  // line gets one blank after it, and an empty line adds a blank alone.
  auto expected = [&lines](const std::string& AAfter = " mine(perm); ") {
    std::string r = "function(perm){";
    for (const std::string& l : lines) r += l + " ";
    return r + AAfter + "}";
  };
  // jqGrid's chooser passes no perm when it is cancelled, so the whole block is skipped then. The
  // hidden columns are collected by name before the remap, but the order can be stored only after
  // it, when grd.p.remapColumns holds the new positions. The reload comes last of these steps,
  // once both inputs are filled.
  EXPECT_EQ(cc->GetOnDone()->GetScript(true), expected());
  cc->SetReloadOnDone(false);
  lines.erase(lines.end() - 2);
  EXPECT_EQ(cc->GetOnDone()->GetScript(true), expected());
  // A server handler of the choice reads the columns just chosen: the call
  // posts the inputs after they are written.
  cc->GetOnDone()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // With a server handler the request is appended behind the developer's script and names the
  // event by its path from the grid, JQGridColumnChooser.OnDone.
  EXPECT_EQ(cc->GetOnDone()->GetScript(true),
            expected(R"( mine(perm);   var url = "&ajaxevent=JQGridColumnChooser.OnDone";   )"
                     R"(executeAjaxEvent(url,GIWCL,"G.DoAjaxRequest",true,null,true); )"));
  cc->GetOnDone()->SetOnEvent(TIWZQEvent());
  // With the browser keeping the layout, both items go into their cookies too.
  TIWZQJQGridPersist* persist = Grid->GetJQGridPersist();
  persist->SetEnabled(true);
  persist->SetCookieName("app");
  const std::string done = cc->GetOnDone()->GetScript(true);
  // Each item must be written once: a second match would mean the storing code was added twice.
  EXPECT_EQ(Count(done, "app_HiddenCols"), 1) << done;
  EXPECT_EQ(Count(done, "app_ColPositions"), 1) << done;
  EXPECT_LT(done.find("app_HiddenCols"), done.find("remapColumns(perm"));
  persist->SetSaveCondition(gpsInServer);
  EXPECT_EQ(Count(cc->GetOnDone()->GetScript(true), "app_"), 0);
}

TEST_F(GridSearchHostTest, TheToolbarIsWrittenOnlyWhileActiveAndMakesTheSearchDialogOptions) {
  EXPECT_FALSE(Grid->HasJQGridToolbarSearch());
  TIWZQJQGridToolbarSearch* ts = Grid->GetJQGridToolbarSearch();
  EXPECT_EQ(ts->GetRenderScript(), "");
  EXPECT_FALSE(Grid->HasJQGridNav());
  ts->SetActive(true);
  // An active toolbar makes the navigator count as present and creates its search options, because
  // the dialog's scripts have to empty the toolbar before a search.
  EXPECT_TRUE(Grid->HasJQGridNav());
  EXPECT_TRUE(Grid->GetJQGridNav()->GetFormsOptions()->IsObjStored(gnfoSearch));
  ts->SetStringResult(true);
  EXPECT_THAT(ts->GetRenderScript(), HasSubstr(R"($("#G_JQ").jqGrid("filterToolbar",{beforeClear:function (){var el)"));
  // No handler was set, yet beforeSearch is written, since the code that drops the dialog's
  // parameters stands in it.
  EXPECT_THAT(ts->GetRenderScript(), HasSubstr(R"(stringResult:true,defaultSearch:"cn",beforeSearch:function (){)"));
}

TEST_F(GridSearchHostTest, ADialogSearchEmptiesTheActiveToolbarFirst) {
  TIWZQJQGridNavSearchFormOptions* dlg = Grid->GetJQGridNav()->GetFormsOptions()->GetSearchOptions();
  dlg->GetOnSearch()->SetScript("function(){ mine(); }");
  EXPECT_EQ(dlg->GetOnSearch()->GetScript(true), "function(){ mine(); }");
  EXPECT_EQ(dlg->GetOnReset()->GetScript(true), "");
  Grid->GetJQGridToolbarSearch()->SetActive(true);
  // The argument false asks jqGrid to clear without reloading, as the dialog's search loads the
  // grid itself. The clearing flag marks the clearing as the dialog's own and is read by the
  // toolbar's beforeClear.
  const std::string clear =
      R"(var el = $("#G_JQ")[0];el.clearing = true;$("#G_JQ")[0].clearToolbar(false);el.clearing = false;)";
  EXPECT_EQ(dlg->GetOnSearch()->GetScript(true), "function(){" + clear + " mine(); }");
  EXPECT_EQ(dlg->GetOnReset()->GetScript(true), "function (){" + clear + "}");
  // Closing the dialog starts no search, so the toolbar is left alone.
  EXPECT_EQ(dlg->GetOnClose()->GetScript(true), "");
}

TEST_F(GridSearchHostTest, TheCustomSearchFormGoesIntoItsRegionOrTheGridsOwnElement) {
  TIWZQJQGridCustomSearch* cs = Grid->GetJQGridCustomSearch();
  // While inactive the custom search leaves nothing behind: no script, no element, no add-on file.
  EXPECT_EQ(cs->GetRenderScript(), "");
  EXPECT_THAT(Tag(), Not(HasSubstr("G_SEARCH")));
  EXPECT_THAT(Links(), Not(testing::Contains("jqgrid/grid.addons.min.js")));
  cs->SetActive(true);
  cs->GetFilterModel()->Add()->SetName("CompanyName");
  // Without a region the form goes into a div that the grid's own tag brings along; the id in the
  // script and in the tag must agree.
  EXPECT_EQ(cs->GetRenderScript(), R"($("#G_SEARCH").filterGrid("#G_JQ",{filterModel:[{name:"CompanyName"}]});)");
  EXPECT_THAT(Tag(), HasSubstr(R"(<div id="G_SEARCH"></div>)"));
  EXPECT_THAT(Links(), testing::Contains("jqgrid/grid.addons.min.js"));
  auto* region = rtl::Create<iw::TIWRegion>(Form);
  region->SetName("SearchArea");
  cs->SetRegion(region);
  EXPECT_THAT(cs->GetRenderScript(), HasSubstr(R"($("#SEARCHAREA").filterGrid()"));
  EXPECT_THAT(Tag(), Not(HasSubstr("G_SEARCH")));
  region->Free();
  EXPECT_THAT(cs->GetRenderScript(), HasSubstr(R"($("#G_SEARCH").filterGrid()"));
  // One of the system's containers is addressed by its jQuery name.
  auto* box = rtl::Create<TInnerBox>(Form);
  box->SetName("Box");
  cs->SetRegion(box);
  // The form has to go into the inner element BOX_IN, not into the outer BOX.
  EXPECT_THAT(cs->GetRenderScript(), HasSubstr(R"($("#BOX_IN").filterGrid()"));
}

TEST_F(GridSearchHostTest, CustomButtonsGoToThePagerAndToTheTopPagerWithTheClonedNavigator) {
  TIWZQJQGridCustomButtons* list = Grid->GetJQGridCustomButtons();
  EXPECT_FALSE(Grid->HasJQGridCustomButtons());
  list->Add()->SetCaption("Columns");
  list->Add()->GetSeparator()->SetIsSeparator(true);
  EXPECT_EQ(list->GetRenderScripts(),
            (std::vector<std::string>{R"($("#G_JQ").jqGrid("navButtonAdd","#G_JQ_PAGER",{caption:"Columns"});)",
                                      R"($("#G_JQ").jqGrid("navSeparatorAdd","#G_JQ_PAGER",{});)"}));
  Grid->GetJQGridOptions()->SetTopPager(true);
  // A top pager alone adds no calls; only with the navigator cloned to it does each item go to
  // both pagers.
  EXPECT_EQ(list->GetRenderScripts().size(), 2u);
  Grid->GetJQGridNav()->SetCloneToTop(true);
  const std::vector<std::string> calls = list->GetRenderScripts();
  // Item by item, the bottom pager's call comes first, so indexes 1 and 3 are the top pager's.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1], R"($("#G_JQ").jqGrid("navButtonAdd","#G_JQ_toppager",{caption:"Columns"});)");
  EXPECT_EQ(calls[3], R"($("#G_JQ").jqGrid("navSeparatorAdd","#G_JQ_toppager",{});)");
}

TEST_F(GridSearchHostTest, ACustomButtonsClickReachesItsServerHandler) {
  struct THandler {
    int Clicks = 0;
    void Click(rtl::TObject*, rtl::TStrings*) { ++Clicks; }
  } h;
  TIWZQJQGridCustomButtons* list = Grid->GetJQGridCustomButtons();
  // The first button only shifts the tested one to index 1, so that the path has to pick by index.
  list->Add();
  TIWZQJQGridCustomButton* b = list->Add();
  b->GetOnClickButton()->SetOnEvent(TIWZQEvent(&h, &THandler::Click));
  EXPECT_THAT(list->GetRenderScripts()[1], HasSubstr("ajaxevent=JQGridCustomButtons.Items[1].OnClickButton"));
  rtl::TStringList params;
  params.Add("ajaxevent=JQGridCustomButtons.Items[1].OnClickButton");
  // Feeds the grid the parameter that the click's script sends; the path is resolved to the
  // button's event and the handler runs once.
  Grid->DoAjaxRequest(&params);
  EXPECT_EQ(h.Clicks, 1);
}

TEST_F(GridSearchHostTest, TheChooserOpensFromTheServer) {
  Grid->GetJQGridColumnChooser()->SetTitle("Columns");
  Grid->GetJQGridColumnChooser()->SetReloadOnDone(false);
  // Trigger sends the call as script in the response, and done is built into it here, unlike for
  // the chooser outside a grid.
  EXPECT_THAT(During([&] { Grid->GetJQGridColumnChooser()->Trigger(); }),
              HasSubstr(R"(<![CDATA[$("#G_JQ").columnChooser({"title":"Columns","done":function (perm){ if (perm) {)"));
}

TEST_F(GridSearchHostTest, AResetActivatesTheNavigatorAndSwitchesTheSearchesOff) {
  // Each setting starts out opposite to its expected value, so the reset has to change all three.
  Grid->GetJQGridNav()->SetActive(false);
  Grid->GetJQGridToolbarSearch()->SetActive(true);
  Grid->GetJQGridCustomSearch()->SetActive(true);
  Grid->ResetJSonProps();
  EXPECT_TRUE(Grid->GetJQGridNav()->GetActive());
  EXPECT_FALSE(Grid->GetJQGridToolbarSearch()->GetActive());
  EXPECT_FALSE(Grid->GetJQGridCustomSearch()->GetActive());
}

}  // namespace

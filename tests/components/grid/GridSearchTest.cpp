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
#include "core/framework/controls/IWZQJQControlJQContainer.h"
#include "platform/web/IWContainer.h"
#include "tests/core/framework/FormFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

std::string Json(IIWZQJSon* AObj) {
  ISuperObject json = AObj->GetJSon();
  return json ? json->AsJSon(false, true, true) : std::string("(nil)");
}

template <class T>
T* New(const char* AName) {
  return rtl::Create<T>(nullptr, std::string(AName));
}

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
  Model()->GetItem(0)->Free();
  Model()->Add();  // index 1: fltcol1 is taken
  EXPECT_EQ(Names(), (std::vector<std::string>{"fltcol1", "fltcol2"}));
  EXPECT_EQ(Model()->GetItemByName("fltcol2"), Model()->GetItem(1));
  EXPECT_EQ(Model()->GetItemByName("fltcol0"), nullptr);
}

TEST_F(GridFilterModelTest, BadNamesAreRefusedAndTheOldNameStays) {
  TIWZQJQGridCustomSearchFilterModelCol* a = Model()->Add();
  TIWZQJQGridCustomSearchFilterModelCol* b = Model()->Add();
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
  EXPECT_EQ(Json(Search),
            R"({"formtype":"vertical","enableSearch":true,)"
            R"("filterModel":[{"label":"Company","stype":"select","sopt":"cn","name":"CompanyName"}]})");
}

TEST(GridCustomSearchRegionTest, AFreedRegionClearsTheReference) {
  std::unique_ptr<iw::TIWApplication> session = iwtest::NewTestSession();
  iw::gSetWebApplicationThreadVar(session.get());
  auto* form = rtl::Create<iw::TIWAppForm>(*session);
  auto* search = New<TIWZQJQGridCustomSearch>("JQGridCustomSearch");
  auto* region = rtl::Create<iw::TIWRegion>(form);
  search->SetRegion(region);
  EXPECT_EQ(search->GetRegion(), region);
  region->Free();
  EXPECT_EQ(search->GetRegion(), nullptr);
  search->Free();
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

// --- search dialog -------------------------------------------------------------

TEST(GridSearchDialogTest, AnOperatorListReplacesTheSet) {
  auto* opts = New<TIWZQJQGridNavSearchFormOptions>("searchoptions");
  EXPECT_EQ(opts->GetSOpt(), ZQGridDefaultSearchOpts());
  EXPECT_THAT(Json(opts), Not(HasSubstr("sopt")));
  opts->SetSOpt({gsoEqual, gsoLess});
  EXPECT_THAT(Json(opts), HasSubstr(R"("sopt":["eq","lt"])"));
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
  EXPECT_EQ(sep->GetAddOptions()->AsJSon(false, true, true), R"({"sepcontent":"|"})");
  list->Free();
}

// --- scripts that need the grid's names -------------------------------------------

/// A container standing in for the grid: HTML name G, table id G_JQ.
class TSearchHost : public TIWZQJQContainer {
  RTL_DECLARE_CLASS(TSearchHost, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  ~TSearchHost() override {
    FToolbar.Free();
    FChooser.Free();
  }
  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQ"; }
  TIWZQJQGridToolbarSearch* GetJQGridToolbarSearch() { return FToolbar.Get(this, "JQGridToolbarSearch"); }
  TIWZQJQGridColumnChooser* GetJQGridColumnChooser() { return FChooser.Get(this, "JQGridColumnChooser"); }

 private:
  TZQOptionSlot<TIWZQJQGridToolbarSearch> FToolbar;
  TZQOptionSlot<TIWZQJQGridColumnChooser> FChooser;
};
RTL_DEFINE_CLASS(TSearchHost, "GridSearchTest") {}

class GridSearchHostTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Host = rtl::Create<TSearchHost>(Form);
    Host->SetName("G");
    Host->SetParent(Form);
  }
  TSearchHost* Host = nullptr;
};

TEST_F(GridSearchHostTest, AnActiveToolbarDropsTheDialogsSearchParameters) {
  TIWZQJQGridToolbarSearch* ts = Host->GetJQGridToolbarSearch();
  ts->GetOnBeforeSearch()->SetScript("function(){ mine(); }");
  EXPECT_EQ(ts->GetOnBeforeSearch()->GetScript(true), "function(){ mine(); }");
  ts->SetActive(true);
  const std::string drop =
      R"(var postdata = $("#G_JQ").getGridParam("postData");if (postdata) { postdata._search = false; )"
      R"(delete postdata.filters; delete postdata.searchField; delete postdata.searchOper; )"
      R"(delete postdata.searchString; })";
  EXPECT_EQ(ts->GetOnBeforeSearch()->GetScript(true), "function(){" + drop + " mine(); }");
  EXPECT_EQ(ts->GetOnBeforeClear()->GetScript(true),
            R"(function (){var el = $("#G_JQ")[0];if (typeof(el.clearing)!="undefined" && !el.clearing) {)" + drop +
                "}}");
  EXPECT_EQ(ts->GetOnAfterSearch()->GetScript(true), "");
}

TEST_F(GridSearchHostTest, TheChoosersDoneSendsHiddenColumnsAndOrderAndReloads) {
  TIWZQJQGridColumnChooser* cc = Host->GetJQGridColumnChooser();
  cc->GetOnDone()->SetScript("function(perm){ mine(perm); }");
  // The lines after the developer's script, each ended by a blank (the
  // script builder's joint without the debug switch).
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
      R"(   var inpval = "["+hidcol.toString()+"]";)",
      R"(   ZQSetHiddenInputVal("G_HIDDENCOLS",inpval);)",
      "  $(this).remapColumns(perm,true,false);",
      "  if (grd.p.remapColumns) {",
      R"(    var inpval = "["+grd.p.remapColumns.toString()+"]";)",
      R"(    ZQSetHiddenInputVal("G_COLPOS",inpval);)",
      "  }",
      R"(  $(this).trigger("reloadGrid");)",
      " }"};
  auto expected = [&lines] {
    std::string r = "function(perm){ mine(perm); ";
    for (const std::string& l : lines) r += l + " ";
    return r + "}";
  };
  EXPECT_EQ(cc->GetOnDone()->GetScript(true), expected());
  cc->SetReloadOnDone(false);
  lines.erase(lines.end() - 2);
  EXPECT_EQ(cc->GetOnDone()->GetScript(true), expected());
}

}  // namespace

// The grid's navigator: its literal and the forms' literals (icons and keys
// as arrays, the fixed "onClose" and "afterShowForm"), and the scripts of its
// actions (opening a form, greying a button).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/grid/IWZQJQGridNav.h"
#include "components/grid/IWZQJQGrid.h"
#include "components/grid/IWZQJQGridColEdit.h"
#include "components/inputs/IWZQJQDropDown.h"
#include "platform/web/IWContainer.h"
#include "tests/core/framework/FormFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace zq;

// Gives an object's JSON as text for comparison. A missing JSON object becomes "(nil)", which
// differs from the "{}" of an object with nothing to write.
std::string Json(TIWZQJSon* AObj) {
  ISuperObject json = AObj->GetJSon();
  return json ? json->AsJSon(false, true, true) : std::string("(nil)");
}

// Fixture for a navigator with a null owner and no grid. It suits the literals and the actions
// that take a complete element id; whatever needs the grid is tested with GridNavHostTest further
// down.
class GridNavTest : public ::testing::Test {
 protected:
  void SetUp() override { Nav = rtl::Create<TIWZQJQGridNav>(nullptr, std::string("JQGridNav")); }
  void TearDown() override { Nav->Free(); }
  TIWZQJQGridNavFormsOptions* Forms() { return Nav->GetFormsOptions(); }
  TIWZQJQGridNav* Nav = nullptr;
};

TEST_F(GridNavTest, ANewNavigatorWritesNothingAndIsActive) {
  EXPECT_EQ(Json(Nav), "{}");
  EXPECT_TRUE(Nav->GetActive());
  // The forms object is read here so that the second comparison is made with it in place.
  Nav->GetFormsOptions();
  Nav->SetActive(false);
  EXPECT_EQ(Json(Nav), "{}");  // neither Active nor the forms are members of the literal
}

// The members come out in a fixed order, not in the order they were set: View is set first and
// written last. The comparison is exact, so it also holds that order.
TEST_F(GridNavTest, TheNavigatorWritesWhatDiffersFromItsDefaults) {
  Nav->SetView(true);
  Nav->SetCloneToTop(true);
  Nav->SetPosition(gaRight);
  Nav->SetRefreshState(gnrsCurrent);
  // The title carries a quote and a closing script tag; both must be escaped for the literal to
  // stay whole inside a script element.
  Nav->SetAddTitle("Neuer \"Kunde\"</script>");
  Nav->SetAlertzIndex(2000);
  EXPECT_EQ(Json(Nav),
            R"({"position":"right","refreshstate":"current","alertzIndex":2000,"cloneToTop":true,)"
            R"("addtitle":"Neuer \"Kunde\"<\/script>","view":true})");
}

TEST_F(GridNavTest, TheFormsObjectStartsWithTheEditFormWhoseFunctionsAreAlwaysWritten) {
  // Nothing has read the edit form yet, and still it is present, while the add and delete forms
  // are absent until something reads them. This check therefore has to come before the loop, which
  // reads all four.
  const std::string forms = Json(Forms());
  EXPECT_THAT(forms, HasSubstr(R"("edit":{)"));
  EXPECT_THAT(forms, Not(HasSubstr(R"("add")")));
  EXPECT_THAT(forms, Not(HasSubstr(R"("del")")));
  // Without custom-edited columns "afterShowForm" has no fixed text, and an
  // empty function is not written.
  for (TIWZQJSon* form : std::initializer_list<TIWZQJSon*>{
           Forms()->GetEditFormOptions(), Forms()->GetAddFormOptions(), Forms()->GetDelFormOptions(),
           Forms()->GetViewFormOptions()})
    EXPECT_EQ(Json(form), R"({"onClose":function (formid){return true;}})") << form->ClassName();
  // The fixed "return true;" is put in before the closing brace of the user's function, after the
  // user's own statements.
  Forms()->GetEditFormOptions()->GetOnClose()->SetScript("function(formid){ mine(); }");
  EXPECT_EQ(Json(Forms()->GetEditFormOptions()), R"({"onClose":function(formid){ mine(); return true;}})");
}

// These arrays are read by position, so one changed value forces the whole array out, defaults
// included. The close icon changes only its side, yet its enabled flag and icon name are written
// too.
TEST_F(GridNavTest, IconsAndKeysAreWrittenAsArraysOnceOneValueDiffers) {
  TIWZQJQGridNavEditFormOptions* edit = Forms()->GetEditFormOptions();
  edit->GetSaveIcon();  // exists, unchanged: not written
  edit->GetCloseIcon()->SetPosition(gncfoiRight);
  // The key codes 38 and 40 are not set here; they are the defaults that fill the remaining two
  // places.
  edit->GetNavKeys()->SetEnable(true);
  // Only the key is changed, so the first place shows the default of the flag, false.
  edit->GetSaveKeys()->SetKey(10);
  const std::string json = Json(edit);
  EXPECT_THAT(json, Not(HasSubstr("saveicon")));
  EXPECT_THAT(json, HasSubstr(R"("closeicon":[true,"right","ui-icon-close"])"));
  EXPECT_THAT(json, HasSubstr(R"("navkeys":[true,38,40])"));
  EXPECT_THAT(json, HasSubstr(R"("savekeys":[false,10])"));
  TIWZQJQGridNavDelFormOptions* del = Forms()->GetDelFormOptions();
  // An icon is enabled by default, so turning it off is the difference that gets the array
  // written.
  del->GetDelIcon()->SetEnable(false);
  // Reading the icon creates it, but with its values unchanged it stays out of the literal.
  del->GetCancelIcon();
  EXPECT_THAT(Json(del), HasSubstr(R"("delicon":[false,"left","ui-icon-delete"])"));
  EXPECT_THAT(Json(del), Not(HasSubstr("cancelicon")));
  // Each icon property brings its own default name, although they are all written in the same
  // array form.
  EXPECT_EQ(del->GetCancelIcon()->GetIcon(), "ui-icon-cancel");
  EXPECT_EQ(edit->GetSaveIcon()->GetIcon(), "ui-icon-disk");
}

TEST_F(GridNavTest, FormMembersAreWrittenByTheirJsonNames) {
  TIWZQJQGridNavEditFormOptions* edit = Forms()->GetEditFormOptions();
  edit->SetMType(gmtGET);
  edit->SetCloseAfterEdit(true);
  edit->SetAddedRow(gnefoLast);
  // The entry is carried over as one string inside an array; it is not split at the equals sign.
  edit->GetEditData()->Add("a=1");
  // A pair in this list is written even though its value is false, since the list holds just what
  // was added to it.
  edit->GetAjaxEditOptions()->AddPair("cache", rtl::Variant(false));
  edit->GetMsg()->SetRequired("Pflichtfeld");
  edit->SetWidth(500);
  const std::string json = Json(edit);
  for (const char* part : {R"("mtype":"GET")", R"("closeAfterEdit":true)", R"("addedrow":"last")",
                           R"("editData":["a=1"])", R"("ajaxEditOptions":{"cache":false})",
                           R"("msg":{"required":"Pflichtfeld"})", R"("width":500)"})
    EXPECT_THAT(json, HasSubstr(part));
  // POST is the default request type, so going back to it removes the member.
  edit->SetMType(gmtPOST);
  EXPECT_THAT(Json(edit), Not(HasSubstr("mtype")));
  TIWZQJQGridNavDelFormOptions* del = Forms()->GetDelFormOptions();
  // The text is parsed and written as an object, not as a quoted string.
  del->SetDelData("{\"token\":\"t\"}");
  del->SetReloadAfterSubmit(false);
  // On the delete form msg is a single text, which is escaped; on the edit form above it is an
  // object with one member per message.
  del->SetMsg("Delete \"this\"?");
  EXPECT_THAT(Json(del), HasSubstr(R"("delData":{"token":"t"})"));
  EXPECT_THAT(Json(del), HasSubstr(R"("reloadAfterSubmit":false)"));
  EXPECT_THAT(Json(del), HasSubstr(R"("msg":"Delete \"this\"?")"));
  Forms()->GetViewFormOptions()->SetLabelsWidth("40%");
  EXPECT_THAT(Json(Forms()->GetViewFormOptions()), HasSubstr(R"("labelswidth":"40%")"));
}

// The element id is passed in complete, so no grid is needed. Disabling adds the class
// ui-state-disabled and enabling removes it; a quote in the id is escaped to stay inside the
// selector string.
TEST_F(GridNavTest, WithoutAGridTheActionsStillGiveTheirText) {
  EXPECT_EQ(Nav->jsSetEnableNavButton("del_G_JQ", false), "$(\"#del_G_JQ\").addClass(\"ui-state-disabled\");");
  EXPECT_EQ(Nav->jsSetEnableNavButton("my\"btn", true), "$(\"#my\\\"btn\").removeClass(\"ui-state-disabled\");");
}

/// A control that edits grid cells, with its own detach and attach steps.
class TCellEditor : public TIWZQJQContainer, public IIWZQJQGridControl {
  RTL_DECLARE_CLASS(TCellEditor, TIWZQJQContainer)
 public:
  using TIWZQJQContainer::TIWZQJQContainer;
  std::string GetCustomValueScript(const std::string&) override { return {}; }
  std::string jsSetFocus() override { return {}; }
  // Both arguments are echoed into the text, so the expected scripts show which cell-edit flag and
  // which event name the form passed.
  std::string jsBeforeDetach(bool ACellEdit, const std::string& AEvent) override {
    return "before(" + std::string(ACellEdit ? "true" : "false") + ",\"" + AEvent + "\");";
  }
  // The HTML name is the upper-case form of the component name, so the editor Ed1 appears as ED1
  // in the scripts.
  std::string jsAfterAttach() override { return "attach(\"" + GetHTMLName() + "\");"; }
};
RTL_DEFINE_CLASS(TCellEditor, "GridNavTest") {}

// --- on a grid -------------------------------------------------------------------

/// A form with the grid "G" (HTML name G, table G_JQ).
class GridNavHostTest : public zqtest::TFormFixture<iw::TIWAppForm> {
 protected:
  // The base SetUp runs first because Form is used right after it. Form is also the grid's owner,
  // and this fixture has no teardown of its own for the grid.
  void SetUp() override {
    TFormFixture::SetUp();
    Grid = rtl::Create<TIWZQJQGrid>(Form);
    Grid->SetName("G");
    Grid->SetParent(Form);
  }
  TIWZQJQGridNav* Nav() { return Grid->GetJQGridNav(); }
  TIWZQJQGrid* Grid = nullptr;
};

TEST_F(GridNavHostTest, StandardButtonsAreGreyedByTheirElementIds) {
  // An action called during a request ends up in the response as an execute element. The CDATA
  // section lets the script keep its quotes unescaped.
  EXPECT_THAT(During([&] { Nav()->SetEnableNavButton(gnsbDelete, false); }),
              HasSubstr(R"(<execute><![CDATA[$("#del_G_JQ").addClass("ui-state-disabled");]]></execute>)"));
  struct Case {
    TIWZQJQGridNavStandardButtons Button;
    const char* Id;
  };
  // The id of a standard button is its prefix followed by the table's element id, G_JQ, and not
  // the grid's HTML name G.
  for (const Case& c : {Case{gnsbAdd, "add_G_JQ"}, Case{gnsbEdit, "edit_G_JQ"}, Case{gnsbDelete, "del_G_JQ"},
                        Case{gnsbView, "view_G_JQ"}, Case{gnsbRefresh, "refresh_G_JQ"},
                        Case{gnsbSearch, "search_G_JQ"}})
    EXPECT_EQ(Nav()->GetNavButtonId(c.Button), c.Id);
  // A button named by text is taken as a complete element id: no prefix and no table id are added.
  EXPECT_THAT(During([&] { Nav()->SetEnableNavButton("btnX", true); }),
              HasSubstr(R"($("#btnX").removeClass("ui-state-disabled");)"));
}

// The js functions return the call without a closing semicolon; ShowDeleteDialog adds it when it
// sends the script to the page.
TEST_F(GridNavHostTest, FormsOpenWithTheirOwnOptionsUnlessOthersAreGiven) {
  TIWZQJQGridNavFormsOptions* forms = Nav()->GetFormsOptions();
  // Different captions on the add and edit forms make it visible whose options a dialog was opened
  // with.
  forms->GetAddFormOptions()->SetAddCaption("New");
  forms->GetEditFormOptions()->SetEditCaption("Change");
  EXPECT_EQ(Nav()->jsShowAddDialog(),
            R"($("#G_JQ").editGridRow('new',{"addCaption":"New","onClose":function (formid){return true;}}))");
  // Options given by the caller replace the form's own and are not merged with them: neither the
  // caption "Change" nor onClose is in the result.
  EXPECT_EQ(Nav()->jsShowEditDialog(rtl::Variant(12), SO("{\"width\":10}")),
            R"($("#G_JQ").editGridRow(12,{"width":10}))");
  // A text row id is written as a quoted and escaped string, while the number 12 above stands
  // bare.
  EXPECT_EQ(Nav()->jsShowEditDialog(rtl::Variant(std::string("A\"1")), SO("{}")),
            R"($("#G_JQ").editGridRow("A\"1",{}))");
  EXPECT_THAT(Nav()->jsShowEditDialog(rtl::Variant(3)), HasSubstr(R"("editCaption":"Change")"));
  EXPECT_EQ(Nav()->jsShowDeleteDialog(rtl::Variant(std::string("k7")), SO("{}")),
            R"($("#G_JQ").delGridRow("k7",{}))");
  forms->GetSearchOptions()->SetMultipleSearch(true);
  // The search dialog takes no row id, and its options have no fixed onClose function.
  EXPECT_EQ(Nav()->jsShowSearchDialog(), R"($("#G_JQ").searchGrid({"multipleSearch":true}))");
  EXPECT_THAT(During([&] { Nav()->ShowDeleteDialog(rtl::Variant(5)); }),
              HasSubstr(R"($("#G_JQ").delGridRow(5,{"onClose":function (formid){return true;}});)"));
}

TEST_F(GridNavHostTest, TheNavGridCallCarriesTheNavigatorAndTheFiveForms) {
  // This must come before the first call of Nav(), which reads the navigator and so creates it.
  EXPECT_FALSE(Grid->HasJQGridNav());
  Nav()->SetView(true);
  TIWZQJQGridNavFormsOptions* forms = Nav()->GetFormsOptions();
  forms->GetEditFormOptions()->GetSaveIcon()->SetIcon("ui-icon-check");
  forms->GetEditFormOptions()->SetMType(gmtGET);
  forms->GetDelFormOptions()->SetCaption("Delete customer");
  // The forms are told apart by position alone: edit, add, delete, search, view. A form that was
  // never read still has to fill its place with empty braces, or the later ones would move up. The
  // add form is empty here for that reason, though once read it would write its onClose.
  EXPECT_EQ(Nav()->GetRenderScript(),
            R"($("#G_JQ").jqGrid("navGrid","#G_JQ_PAGER",{view:true},)"
            R"({saveicon:[true,"left","ui-icon-check"],mtype:"GET",onClose:function (formid){return true;}},)"
            R"({},{onClose:function (formid){return true;},caption:"Delete customer"},{},{});)");
}

// The navigator is shown when it is active and either the bottom pager is visible or the top pager
// is on and the buttons are cloned to it. With the bottom pager hidden, a top pager without
// cloning is not enough, nor is cloning without a top pager.
TEST_F(GridNavHostTest, TheNavigatorShowsOnAVisiblePagerOrClonedToTheTopPager) {
  struct Case {
    bool Active, PagerVisible, TopPager, CloneToTop, Shown;
  };
  for (const Case& c : {Case{true, true, false, false, true}, Case{false, true, true, true, false},
                        Case{true, false, true, false, false}, Case{true, false, true, true, true},
                        Case{true, false, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.Active << c.PagerVisible << c.TopPager << c.CloneToTop);
    Nav()->SetActive(c.Active);
    Nav()->SetCloneToTop(c.CloneToTop);
    Grid->GetJQGridOptions()->SetPagerVisible(c.PagerVisible);
    Grid->GetJQGridOptions()->SetTopPager(c.TopPager);
    EXPECT_EQ(Nav()->GetShown(), c.Shown);
    // The script follows GetShown: a hidden navigator makes no navGrid call at all.
    EXPECT_EQ(Nav()->GetRenderScript().empty(), !c.Shown);
  }
}

TEST_F(GridNavHostTest, ANavigatorOutsideAGridHasNoGrid) {
  auto* nav = rtl::Create<TIWZQJQGridNav>(nullptr, std::string("JQGridNav"));
  // Without an owner the navigator cannot reach a grid, and it throws instead of returning null.
  EXPECT_THROW(nav->GetGrid(), rtl::EInvalidCast);
  nav->Free();
  EXPECT_EQ(Nav()->GetGrid(), Grid);
  // The nested objects find their way upwards: the forms object and a single form inside it both
  // lead back to the same navigator.
  EXPECT_EQ(Nav()->GetFormsOptions()->GetGridNav(), Nav());
  EXPECT_EQ(Nav()->GetFormsOptions()->GetDelFormOptions()->GetGridNav(), Nav());
}

TEST_F(GridNavHostTest, ControlsThatEditCustomColumnsLeaveTheClosingFormAndAttachAfterShowing) {
  TIWZQJQGridColModel* cols = Grid->GetJQGridColumns();
  // A plain column takes index 0, so the numbers 1 and 2 in the expected variable names are seen
  // to be column indexes and not a count of custom columns.
  cols->Add()->SetName("Id");
  TIWZQJQGridCol* country = cols->Add();
  country->SetName("Country");
  TIWZQJQGridCol* notes = cols->Add();
  notes->SetName("Notes");
  auto* editor = rtl::Create<TCellEditor>(Form);
  editor->SetName("Ed1");
  // A plain region, unlike the editor above, has no detach or attach text of its own, so its part
  // of the scripts holds only the general steps.
  auto* box = rtl::Create<iw::TIWRegion>(Form);
  box->SetName("Box1");
  TIWZQJQGridNavEditFormOptions* edit = Nav()->GetFormsOptions()->GetEditFormOptions();
  // A custom column without a control adds nothing.
  country->SetEditType(gcetCustom);
  EXPECT_EQ(edit->GetOnClose()->GetScript(true), "function (formid){return true;}");
  country->GetEditOptions()->SetControl(editor);
  // No edit type is set on this column here; giving it a control is enough to bring it into the
  // scripts.
  notes->GetEditOptions()->SetControl(box);
  // The flag reaches the editor's detach step, which is why the script below holds
  // before(true,"onClose").
  Grid->GetJQGridOptions()->SetCellEdit(true);
  // For each control the script takes the element held in the column's variable or, if that is
  // undefined, looks it up by id. It detaches the element, appends it to the element the handler
  // runs on, restores its style and clears the variable. The fixed "return true;" has to come
  // last, as anything after it would not run.
  EXPECT_EQ(edit->GetOnClose()->GetScript(true),
            "function (formid){"
            R"(var ctrl = (typeof(G_ctrlhtml_1) == "undefined") ? $("#ED1") : G_ctrlhtml_1; )"
            R"(before(true,"onClose"); var det_html = ctrl.detach(); $(this).append(det_html); )"
            R"(ctrl.css({"position":"relative","visibility":"inherit","left":0,"top":0}); G_ctrlhtml_1 = undefined; )"
            R"(var ctrl = (typeof(G_ctrlhtml_2) == "undefined") ? $("#BOX1") : G_ctrlhtml_2; )"
            R"(var det_html = ctrl.detach(); $(this).append(det_html); )"
            R"(ctrl.css({"position":"relative","visibility":"inherit","left":0,"top":0}); G_ctrlhtml_2 = undefined; )"
            "return true;}");
  // Only the editor contributes an attach step; the region adds nothing here.
  EXPECT_EQ(edit->GetOnAfterShowForm()->GetScript(true), R"(function ($form, frmoper){attach("ED1");})");
  // The delete and view forms detach too, but attach nothing.
  EXPECT_THAT(Nav()->GetFormsOptions()->GetDelFormOptions()->GetOnClose()->GetScript(true),
              HasSubstr("G_ctrlhtml_2 = undefined; return true;"));
  // The view form writes no afterShowForm member at all, even with controls present.
  EXPECT_EQ(Json(Nav()->GetFormsOptions()->GetViewFormOptions()).find("afterShowForm"), std::string::npos);
  EXPECT_THAT(Json(Nav()->GetFormsOptions()->GetAddFormOptions()), HasSubstr(R"("afterShowForm":function ($form, frmoper){attach("ED1");})"));
}

// The drop-down's container has the id DDCOUNTRY and the select inside it DDCOUNTRY_JQ. Moving
// only the select would leave the widget behind, so the column and the forms must both name the
// container. This column is the grid's first, hence G_ctrlhtml_0.
TEST_F(GridNavHostTest, AFormGivesADropDownBackWholeAsItsColumnTookIt) {
  TIWZQJQGridCol* country = Grid->GetJQGridColumns()->Add();
  country->SetName("Country");
  country->SetEditType(gcetCustom);
  auto* dropDown = rtl::Create<TIWZQJQDropDown>(Form);
  dropDown->SetName("DdCountry");
  dropDown->SetParent(Form);
  country->GetEditOptions()->SetControl(dropDown);
  // The column's element script takes the drop-down's container (select and
  // widget); the closing form gives that same element back.
  EXPECT_THAT(country->GetEditOptions()->GetOnCustomElement()->GetScriptToExecute(),
              HasSubstr(R"(ctrl = $("#DDCOUNTRY");)"));
  for (TIWZQJSon* form : std::initializer_list<TIWZQJSon*>{Nav()->GetFormsOptions()->GetEditFormOptions(),
                                                           Nav()->GetFormsOptions()->GetAddFormOptions()}) {
    // The list holds pointers to the general JSON base, so each is cast down to reach the close
    // function. The cast is not checked at run time: only form option objects may be put in the
    // list.
    const std::string close =
        static_cast<TIWZQJQGridNavCommonFormOptions*>(form)->GetOnClose()->GetScript(true);
    EXPECT_THAT(close, HasSubstr(R"(? $("#DDCOUNTRY") : G_ctrlhtml_0;)"));
    // Its select is named only to close the list before the move.
    EXPECT_THAT(close, HasSubstr(R"($("#DDCOUNTRY_JQ").select2("close"); var det_html = ctrl.detach();)"));
    // The lookup must not fall back to the select, which would move just a part of the control.
    EXPECT_THAT(close, Not(HasSubstr(R"(? $("#DDCOUNTRY_JQ"))")));
  }
}

}  // namespace

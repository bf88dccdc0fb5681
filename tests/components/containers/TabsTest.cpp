// The tabs and their sheets: the sheet list and its order (also from a form
// file), the active sheet the server keeps and hands on, the tab bar's
// markup, the start-up literal and the fixed scripts of both render modes,
// the posted tab number, setters and actions during a callback, the borders
// through a form file, the right-to-left class and the designer's view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/containers/IWZQJQTabs.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQMapping.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/vcl/ImgList.h"
#include "platform/classes/Streaming.h"
#include "platform/web/IWControls.h"
#include "platform/web/IWHTTPReply.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWRenderContext.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWServerControllerBase.h"
#include "tests/core/framework/FormFixture.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_tabs {

using namespace zq;

/// A form with tabs "Tabs1" (400 x 300) holding the sheets TabA, TabB, TabC.
class TabsFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The sheets are added in the order of their names, so TabA, TabB and TabC have the numbers 0, 1
  // and 2 that the scripts and posted values in the tests refer to.
  void SetUp() override {
    TFormFixture::SetUp();
    Tabs = rtl::Create<TIWZQJQTabs>(Form);
    Tabs->SetName("Tabs1");
    Tabs->SetParent(Form);
    Tabs->SetBounds(10, 10, 400, 300);
    A = AddSheet("TabA");
    B = AddSheet("TabB");
    C = AddSheet("TabC");
  }
  // The form owns the sheet; SetTabs enters it in the tabs' list and makes the tabs its parent.
  // The name is given first, so the caption already follows it when the sheet joins.
  TIWZQJQTab* AddSheet(const char* AName) {
    auto* t = rtl::Create<TIWZQJQTab>(Form);
    t->SetName(AName);
    t->SetTabs(Tabs);
    return t;
  }
  TIWZQJQTabOptions* Opts() { return Tabs->GetJQTabOptions(); }
  /// The tab bar the tabs write inside their element.
  std::string Bar() {
    // Renders the bar alone, in a page context made for this one call; nothing it collects reaches
    // a later Page(). No tag gives an empty string.
    iw::TIWPageContext40 page(&Session);
    iw::TIWCompContext ctx(Tabs, nullptr, &page);
    iw::TIWHTMLTagPtr t = Tabs->GetHtmlTag(ctx);
    return t ? t->Render() : std::string();
  }
  /// The names of the sheets in the container's order.
  std::string Order() {
    std::string s;
    for (TIWZQJQTab* t : Tabs->Tabs()) s += (s.empty() ? "" : ",") + t->GetName();
    return s;
  }
  // Turns a missing active sheet into the word none, so the tables can expect it like a name.
  std::string ActiveName() { return Tabs->GetActiveTab() ? Tabs->GetActiveTab()->GetName() : "none"; }

  TIWZQJQTabs* Tabs = nullptr;
  TIWZQJQTab *A = nullptr, *B = nullptr, *C = nullptr;
};

// ---------------------------------------------------------------------------
// The sheet list
// ---------------------------------------------------------------------------

TEST_F(TabsFixture, SheetsJoinInOrderAndMove) {
  EXPECT_EQ(Order(), "TabA,TabB,TabC");
  EXPECT_EQ(A->GetParent(), Tabs);
  EXPECT_EQ(C->GetTabIndex(), 2);
  EXPECT_EQ(A->GetCaption(), "TabA") << "the caption follows the name";
  // The caption follows the name only until a caption of its own is set, which is why the same
  // rename is tried before and after SetCaption.
  A->SetName("First");
  EXPECT_EQ(A->GetCaption(), "First");
  A->SetCaption("Orders");
  A->SetName("Second");
  EXPECT_EQ(A->GetCaption(), "Orders") << "a caption of its own stays";
  // Moving the sheet from place 2 to place 0 pushes the other two down by one.
  C->SetTabIndex(0);
  EXPECT_EQ(Order(), "TabC,Second,TabB");
  C->SetTabIndex(7);
  EXPECT_EQ(Order(), "TabC,Second,TabB") << "out of range is ignored";
  // Hidden sheets keep their place in the list but have no visible number. The order is now TabC,
  // Second, TabB, so with TabB hidden two are left and visible number 1 is Second, the sheet in A.
  B->SetVisible(false);
  EXPECT_EQ(Tabs->GetVisibleTabCount(), 2);
  EXPECT_EQ(B->GetVisibleTabIndex(), -1);
  EXPECT_EQ(Tabs->GetVisibleTab(1), A);
  // Taking a sheet out of the tabs does not free it: B can still be asked for its index
  // afterwards.
  B->SetTabs(nullptr);
  EXPECT_EQ(Order(), "TabC,Second");
  EXPECT_EQ(B->GetTabIndex(), -1);
  C->Free();
  EXPECT_EQ(Order(), "Second") << "a freed sheet leaves the list";
}

TEST_F(TabsFixture, FreeingTheTabsFreesTheirSheets) {
  // One of the sheets is active when the tabs go, so the reference to the active sheet is part of
  // what has to be cleared up.
  Tabs->SetActiveTab(B);
  Tabs->Free();
  // The form has given up the tabs already; clearing the pointer keeps later code from using them.
  Tabs = nullptr;
  // The form owns the sheets, so they would outlive the tabs unless the tabs freed them. Asking
  // the form by name shows that they are gone.
  EXPECT_EQ(Form->FindComponent("TabA"), nullptr);
  EXPECT_EQ(Form->FindComponent("TabB"), nullptr);
}

TEST_F(TabsFixture, NewSheetsTakeTheNextFreeName) {
  // A plain label takes the first name. The search therefore has to look at the form's components
  // and not just at the sheets, and goes on to number 2.
  auto* other = rtl::Create<iw::TIWLabel>(Form);
  other->SetName("IWZQTab1");
  EXPECT_EQ(Tabs->GetTabUniqueName(), "IWZQTab2");
  TIWZQJQTab* added = Tabs->AddNewTab();
  EXPECT_EQ(added->GetName(), "IWZQTab2");
  EXPECT_EQ(added->GetOwner(), Form);
  EXPECT_EQ(Tabs->GetActiveTab(), added) << "outside a callback the new sheet is active";
  // The same addition through the designer's interface; the next free number is now 3.
  IIWZQJQTabDesign* design = static_cast<IIWZQJQTabContainerDesign*>(Tabs)->AddNew();
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->GetTabName(), "IWZQTab3");
  EXPECT_EQ(design->GetTabContainer(), static_cast<IIWZQJQTabContainerDesign*>(Tabs));
  // Three sheets from SetUp, one from AddNewTab and one from AddNew.
  EXPECT_EQ(Tabs->GetTabCount(), 5);
  // The callback state decides whether AddNewTab also activates the new sheet, so the second half
  // repeats the call with it on.
  Callback(true);
  TIWZQJQTab* quiet = Tabs->AddNewTab();
  EXPECT_NE(Tabs->GetActiveTab(), quiet) << "during a callback the active sheet stays";
}

// ---------------------------------------------------------------------------
// The active sheet
// ---------------------------------------------------------------------------

TEST_F(TabsFixture, AnUnreachableActiveSheetHandsOn) {
  // A row makes the sheet numbered Active the active one, applies Change, and names the sheet that
  // has to be active then.
  struct TCase {
    const char* Name;
    int Active;
    std::function<void(TabsFixture&)> Change;
    const char* Expected;
  };
  const TCase cases[] = {
      {"disabled: the next enabled visible sheet", 0, [](TabsFixture& f) { f.A->SetEnabled(false); }, "TabB"},
      {"skips a disabled one", 0,
       [](TabsFixture& f) {
         // B has to be unreachable before A is: once A goes, the search starts at B, skips it and
         // lands on TabC.
         f.B->SetEnabled(false);
         f.A->SetEnabled(false);
       },
       "TabC"},
      {"the last: an earlier one", 2, [](TabsFixture& f) { f.C->SetEnabled(false); }, "TabA"},
      // A hidden sheet has no visible place: the first reachable one takes over.
      {"hidden outside a callback", 1, [](TabsFixture& f) { f.B->SetVisible(false); }, "TabA"},
      {"none left", 0,
       [](TabsFixture& f) {
         // The two others become unreachable in different ways, one disabled and one hidden,
         // before the active one goes. No candidate is left.
         f.B->SetEnabled(false);
         f.C->SetVisible(false);
         f.A->SetEnabled(false);
       },
       "none"},
      {"another sheet's change moves nothing", 0, [](TabsFixture& f) { f.B->SetEnabled(false); }, "TabA"},
  };
  for (const TCase& c : cases) {
    // The rows share one form, so the marks left by the row before are cleared first.
    for (TIWZQJQTab* t : {A, B, C}) {
      t->SetEnabled(true);
      t->SetVisible(true);
    }
    // Set anew for each row, and after the reset above: the row before may have left another sheet
    // active, or none.
    Tabs->SetActiveTabIndex(c.Active);
    c.Change(*this);
    EXPECT_EQ(ActiveName(), c.Expected) << c.Name;
  }
}

TEST_F(TabsFixture, HidingTheActiveSheetInACallbackMovesNothing) {
  Tabs->SetActiveTab(B);
  // Rendering the page first clears what is pending, so the answer holds only what the callback
  // itself changes.
  Page();
  // Outside a callback the same step would hand the active sheet on to TabA.
  const std::string answer = During([&] { B->SetVisible(false); });
  EXPECT_EQ(ActiveName(), "TabB");
  EXPECT_THAT(answer, Not(HasSubstr("\"select\"")));
}

TEST_F(TabsFixture, PostedTabNumbers) {
  struct TCase {
    const char* Posted;
    const char* Active;
  };
  // Each case starts with TabB active; TabC is disabled. The numbers are
  // visible positions: the hidden TabZ before TabA takes none.
  TIWZQJQTab* z = AddSheet("TabZ");
  // With the hidden sheet in front, TabA stands at place 1 of the list but has the visible number
  // 0. A posted 0 must still mean TabA.
  z->SetTabIndex(0);
  z->SetVisible(false);
  C->SetEnabled(false);
  // Text that is not wholly a number, such as x, the empty string or a 1 with a blank after it,
  // changes nothing. A number without a visible tab, 7 or -1, leaves no active sheet. Number 2 is
  // the disabled TabC, which cannot be chosen, so TabB stays.
  const TCase cases[] = {{"0", "TabA"}, {"1", "TabB"}, {"x", "TabB"}, {"7", "none"},
                         {"-1", "none"}, {"2", "TabB"}, {"", "TabB"}, {"1 ", "TabB"}};
  for (const TCase& c : cases) {
    // Put back for each value, since a row may have moved the active sheet or cleared it.
    Tabs->SetActiveTab(B);
    Tabs->SetValueByName("TABS1_DATA", c.Posted);
    EXPECT_EQ(ActiveName(), c.Active) << c.Posted;
  }
  rtl::TStringList names;
  // The name must be announced as an input of the tabs, or the form would not know to whom the
  // posted value belongs.
  Tabs->GetInputControlNames(&names);
  EXPECT_THAT(names.GetCommaText(), HasSubstr("TABS1_DATA"));
  // With RenderAllTabs off the number comes as the submit's parameter.
  Opts()->SetRenderAllTabs(false);
  // TabB is made active again, so that it staying active after a posted 0 shows that the input was
  // passed over.
  Tabs->SetActiveTab(B);
  Tabs->SetValueByName("TABS1_DATA", "0");
  EXPECT_EQ(ActiveName(), "TabB") << "the input is not read then";
  Tabs->Submit("0");
  EXPECT_EQ(ActiveName(), "TabA");
  Tabs->Submit("2");
  EXPECT_EQ(ActiveName(), "TabA") << "a disabled sheet's tab cannot be chosen";
}

TEST_F(TabsFixture, APostedTabSendsNoSelectBack) {
  Page();
  // The number comes from the browser, which shows that tab already. A select sent back would only
  // repeat the user's own click.
  const std::string posted = During([&] { Tabs->SetValueByName("TABS1_DATA", "2"); });
  EXPECT_THAT(posted, Not(HasSubstr("tabs("))) << posted;
  EXPECT_EQ(ActiveName(), "TabC");
  // The server's own choice during a callback goes to the browser.
  EXPECT_THAT(During([&] { Tabs->SetActiveTabIndex(0); }), HasSubstr(R"($("#TABS1").tabs("select",0);)"));
  // No active sheet is sent as -1, the number the widget takes for nothing selected.
  EXPECT_THAT(During([&] { Tabs->SetActiveTab(nullptr); }), HasSubstr(R"($("#TABS1").tabs("select",-1);)"));
}

// ---------------------------------------------------------------------------
// Markup and scripts
// ---------------------------------------------------------------------------

TEST_F(TabsFixture, TheTabBar) {
  // Each sheet gets different settings, so the single comparison below covers width, escaping,
  // alignment and load address, and shows that a sheet without a setting writes no style for it.
  A->SetHeaderWidth(120);
  B->SetCaption("Second <b>&</b>");
  C->SetCaptionAlign(jqtcaCenter);
  // The address goes into data-loadurl without its leading slash, while href goes on pointing to
  // the sheet's own panel.
  C->SetLoadUrl("/pages/c.html");
  EXPECT_EQ(Bar(),
            "<ul>"
            "<li><a id=\"TABA_A\" style=\"width:120px;\" href=\"#TABA\">TabA</a></li>"
            "<li><a id=\"TABB_A\" href=\"#TABB\">Second &lt;b&gt;&amp;&lt;/b&gt;</a></li>"
            "<li><a id=\"TABC_A\" style=\"text-align:center;\" data-loadurl=\"pages/c.html\" href=\"#TABC\">TabC</a>"
            "</li></ul>");
  // A hidden sheet leaves no list item at all. Hiding the bar is different: the list stays in the
  // markup and only its display is switched off, so the widget still finds its tabs.
  B->SetVisible(false);
  EXPECT_THAT(Bar(), Not(HasSubstr("TABB")));
  Tabs->SetTabsHidden(true);
  EXPECT_THAT(Bar(), HasSubstr("<ul style=\"display:none;\">"));
}

TEST_F(TabsFixture, ADisabledSheetsTabIsDisabledByItsVisibleNumber) {
  // With TabA hidden, TabC moves from number 2 to visible number 1. The widget counts only the
  // tabs it was given, so the script must say 1.
  A->SetVisible(false);
  C->SetEnabled(false);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"($("#TABS1").tabs("disable",1);)"));
  EXPECT_THAT(page, Not(HasSubstr(R"(tabs("disable",2))")));
  // During a callback the browser hears of the change at once.
  EXPECT_THAT(During([&] { B->SetEnabled(false); }), HasSubstr(R"($("#TABS1").tabs("disable",0);)"));
  // TabB is number 0 in the browser for the same reason.
  EXPECT_THAT(During([&] { B->SetEnabled(true); }), HasSubstr(R"($("#TABS1").tabs("enable",0);)"));
}

TEST_F(TabsFixture, StartUpLiteralNamesTheActiveTabOnlyWhenNotTheFirst) {
  Tabs->SetActiveTab(B);
  EXPECT_THAT(Tabs->GetRenderScript(), HasSubstr("selected:1"));
  Tabs->SetActiveTab(A);
  // The first tab needs no mention: the widget opens it by itself.
  EXPECT_THAT(Tabs->GetRenderScript(), Not(HasSubstr("selected")));
  // TabC is the third in the list, but with TabB hidden the browser knows it as number 1.
  Tabs->SetActiveTab(C);
  B->SetVisible(false);
  EXPECT_THAT(Tabs->GetRenderScript(), HasSubstr("selected:1")) << "a visible number";
}

TEST_F(TabsFixture, StartUpScriptWithAllSheetsRendered) {
  // Choosing a tab stores its number in the hidden input and marks that input as changed, so the
  // next request carries it to the server. Showing a tab hands the panel and the tab's load
  // address to ZQLoadTabContent. The whole text is compared, so no other option may slip in.
  EXPECT_EQ(Tabs->GetRenderScript(),
            "$(function(){$(\"#TABS1\").tabs({"
            "select:function (event, ui){$('input[name=\\\"TABS1_DATA\\\"]').val(ui.index);"
            "AddChangedControl(\"TABS1_DATA\");},"
            "show:function (event, ui){ZQLoadTabContent($(ui.panel),$(ui.tab).data(\"loadurl\"));}});});");
}

TEST_F(TabsFixture, WithOnlyTheActiveSheetRenderedChoosingAServerSheetSubmits) {
  // Now the page holds one server sheet, so choosing another one needs a submit instead of a note
  // in the hidden input.
  Opts()->SetRenderAllTabs(false);
  // Flag 1 keeps the sheet's own number out of the condition: 0 and 2 submit, 1 does not.
  B->SetTabFlag(1, true);  // loaded by AJAX: choosing it asks no new page
  EXPECT_THAT(Tabs->GetRenderScript(),
              HasSubstr("select:function (event, ui){if ((ui.index==0)||(ui.index==2)) "
                        "SubmitClickConfirm(\"TABS1\",ui.index,true,\"\");}"));
  // Only the active sheet is rendered.
  Tabs->SetActiveTab(C);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("id=\"TABC\""));
  EXPECT_THAT(page, Not(HasSubstr("id=\"TABA\"")));
  EXPECT_THAT(page, Not(HasSubstr("id=\"TABB\"")));
  EXPECT_THAT(page, HasSubstr("href=\"#TABA\"")) << "the tab bar still lists every visible sheet";
}

TEST_F(TabsFixture, TheSheetsRenderUnderTheTabBar) {
  // TabA is made active, so TabB and TabC are the panels the widget hides, and their scripts can
  // be told from those of the active one.
  Tabs->SetActiveTab(A);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("id=\"TABB\""));
  // The top 36 pixels belong to the tab bar. The sheet starts below it, spans the full client
  // width and is 36 lower than the client height, so it ends flush with the tabs.
  EXPECT_EQ(B->GetTop(), 36);
  EXPECT_EQ(B->GetLeft(), 0);
  EXPECT_EQ(B->GetWidth(), Tabs->GetClientWidth());
  EXPECT_EQ(B->GetHeight(), Tabs->GetClientHeight() - 36);
  // Anchored on all four sides, so the sheet keeps these distances when the tabs change size.
  EXPECT_EQ(B->GetAnchors(), (vcl::TAnchors{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom}));
  // A panel the widget hides shows while the page lays out, then hides again.
  EXPECT_THAT(page, HasSubstr(R"($("#TABB").removeClass("ui-tabs-hide");)"));
  EXPECT_THAT(page, HasSubstr(R"($("#TABB").addClass("ui-tabs-hide");)"));
  EXPECT_THAT(page, Not(HasSubstr(R"($("#TABA").addClass("ui-tabs-hide");)"))) << "the active one shows anyway";
  // The hooks are set only if the sheet's client object exists, which the script tests first. The
  // first hook shows a hidden panel before it is measured, the second hides it again.
  EXPECT_THAT(page, HasSubstr("if (TABBIWCL) {TABBIWCL.OnZQBeforeResize = function() {var self = $(this);"));
  EXPECT_THAT(page, HasSubstr("TABBIWCL.OnZQAfterResize = function() {if (this.hidden) {"));
}

TEST_F(TabsFixture, TheResizeHooksOfAHiddenSheetBreakTheirLinesInDebugMode) {
  // The destructor resets the global switch on every way out of the test; the other tests compare
  // compact scripts and would fail with it on.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  Tabs->SetActiveTab(A);
  const std::string page = Page();
  // The first hook notes in this.hidden whether the panel had the hiding class and takes the class
  // off. The second reads that note and restores the class, so a panel that was visible stays as
  // it was.
  EXPECT_THAT(page, HasSubstr("if (TABBIWCL) {TABBIWCL.OnZQBeforeResize = function() {\r\nvar self = $(this);\r\n"
                              " this.hidden = self.hasClass(\"ui-tabs-hide\");\r\nif (this.hidden) {\r\n"
                              " this.hidden = true;\r\n self.removeClass(\"ui-tabs-hide\");\r\n}\r\n\r\n}\r\n}\r\n"));
  EXPECT_THAT(page, HasSubstr("if (TABBIWCL) {TABBIWCL.OnZQAfterResize = function() {\r\nif (this.hidden) {\r\n"
                              " $(this).removeAttr(\"hidden\").addClass(\"ui-tabs-hide\");\r\n}\r\n\r\n}\r\n}\r\n"));
}

TEST_F(TabsFixture, OptionSettersDuringACallback) {
  // The page is rendered beforehand, so the answer below starts with nothing pending.
  Page();
  const std::string answer = During([&] {
    Opts()->SetCollapsible(true);
    Opts()->SetEvent("mouseover");
  });
  // Both changes share one ui variable and follow in the order of the setters. Two declarations or
  // a changed order would fail the comparison.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#TABS1"); ui.tabs("option","collapsible",true); )"
                                R"(ui.tabs("option","event","mouseover");)"));
  // The widget has no enabled option, so the value is turned round: SetEnabled(false) sends
  // disabled as true.
  EXPECT_THAT(During([&] { Tabs->SetEnabled(false); }), HasSubstr(R"(ui.tabs("option","disabled",true);)"));
  EXPECT_FALSE(Tabs->GetEnabled());
}

TEST_F(TabsFixture, ACaptionSetInACallbackGoesInAsText) {
  Page();
  // The caption goes in through createTextNode, so markup in it is shown and not parsed. Its slash
  // is still escaped, because a closing script tag in the text would end a script block early.
  const std::string answer = During([&] { A->SetCaption("a \"b\" 'c' </script> <b>"); });
  EXPECT_THAT(answer, HasSubstr(R"($("#TABA_A").contents())"));
  EXPECT_THAT(answer, HasSubstr(R"(.append(document.createTextNode("a \"b\" 'c' <\/script> <b>"));)"));
  // Width and alignment are two separate style changes on the tab's anchor, not on the sheet's
  // panel.
  const std::string header = During([&] {
    A->SetHeaderWidth(90);
    A->SetCaptionAlign(jqtcaRight);
  });
  EXPECT_THAT(header, HasSubstr(R"($("#TABA_A").css("width","90px");)"));
  EXPECT_THAT(header, HasSubstr(R"($("#TABA_A").css("text-align","right");)"));
}

TEST_F(TabsFixture, ASheetsEventsUseItsOwnCallback) {
  // The event belongs to the sheet but is bound in the start-up script of the tabs. The binding
  // must nevertheless name TABB as element, client object and callback, or the server would call
  // the handler of the wrong control.
  B->GetJQEvents()->GetOnClick()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = Tabs->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($("#TABB").on("click",)"));
  EXPECT_THAT(script, HasSubstr(R"(executeAjaxEvent(url,TABBIWCL,"TABB.DoAjaxRequest")"));
  EXPECT_THAT(script, HasSubstr(R"(ajaxevent=JQEvents.OnClick)"));
}

TEST_F(TabsFixture, TheRightToLeftClassFollowsTheForm) {
  // The opening tag of the tabs' element.
  auto tabsTag = [this] {
    const std::string page = Page();
    const std::size_t id = page.find(R"(id="TABS1")");
    if (id == std::string::npos) return std::string("no tabs");
    // From the id, goes back to the nearest opening bracket and then on to the next closing one.
    // What comes out is that one tag, so a class elsewhere in the page cannot satisfy the checks.
    const std::size_t open = page.rfind('<', id);
    return page.substr(open, page.find('>', id) - open + 1);
  };
  EXPECT_THAT(tabsTag(), Not(HasSubstr("ui-tabs-rtl-mode")));
  EXPECT_THAT(tabsTag(), Not(HasSubstr("dir=")));
  // The direction is set on the form alone; the tabs have to pick it up at their next render.
  Form->SetRightToLeft(true);
  EXPECT_THAT(tabsTag(), HasSubstr("ui-tabs-rtl-mode"));
  EXPECT_THAT(tabsTag(), HasSubstr(R"(dir="rtl")"));
}

TEST_F(TabsFixture, BordersThroughAFormFile) {
  iw::TIWContainerBorderOptions* b = Tabs->GetBorderOptions();
  EXPECT_EQ(b->GetNumericWidth(), 1);
  EXPECT_EQ(b->GetStyle(), iw::cbsSolid);
  // Width 1 and a solid line are the defaults, and a form file stores only what differs from them.
  EXPECT_THAT(rtl::ComponentToString(Tabs), Not(HasSubstr("BorderOptions"))) << "the default is not written";
  struct TCase {
    int Width;
    iw::TIWContainerBorderStyle Style;
  };
  // The first pair is the default, so its text says nothing about the border and the new control
  // must have the right values by itself. The others must be carried by the text.
  for (const TCase& c : {TCase{1, iw::cbsSolid}, TCase{0, iw::cbsNone}, TCase{2, iw::cbsDashed}}) {
    b->SetNumericWidth(c.Width);
    b->SetStyle(c.Style);
    const std::string text = rtl::ComponentToString(Tabs);
    auto* again = rtl::Create<TIWZQJQTabs>(Form);
    // The same name is used in each pass, which works because the control is freed at the end of
    // it.
    again->SetName("Again");
    rtl::ReadComponentFromString(text, again);
    EXPECT_EQ(again->GetBorderOptions()->GetNumericWidth(), c.Width) << text;
    EXPECT_EQ(again->GetBorderOptions()->GetStyle(), c.Style) << text;
    again->Free();
  }
}

TEST(TabsFormFile, SheetsStoredOutOfOrderReadBackInTheirOrder) {
  // The reader makes objects from the class names in the text, so these classes have to be
  // registered before the text is read.
  rtl::RegisterClasses({TIWZQJQTabs::StaticClass(), iw::TIWAppForm::StaticClass(), vcl::TImageList::StaticClass()});
  std::unique_ptr<iw::TIWApplication> session = iwtest::NewTestSession();
  // This test has no fixture, so it makes its own session and sets it for the thread before the
  // form is created.
  iw::gSetWebApplicationThreadVar(session.get());
  auto* form = rtl::Create<iw::TIWAppForm>(*session);
  form->SetName("MainForm");
  // The text refers to things not yet read: ActiveTab names a sheet and Images names a list that
  // both come later. The sheets stand in the order Third, First, Second, so only their TabIndex
  // values give the right sequence.
  rtl::ReadComponentFromString(R"(object MainForm: TIWAppForm
  object Tabs1: TIWZQJQTabs
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    ActiveTab = Second
    Images = Icons
    object Third: TIWZQJQTab
      Caption = 'Three'
      TabIndex = 2
      Tabs = Tabs1
    end
    object First: TIWZQJQTab
      Caption = 'One'
      TabIndex = 0
      Tabs = Tabs1
    end
    object Second: TIWZQJQTab
      Caption = 'Two'
      TabIndex = 1
      ImageIndex = 1
      Tabs = Tabs1
    end
  end
  object Icons: TImageList
  end
end
)",
                               form);
  auto* tabs = static_cast<TIWZQJQTabs*>(form->FindComponent("Tabs1"));
  // Ends the test if the name was not found; the cast leaves a null pointer null.
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(tabs->GetTab(0)->GetCaption(), "One");
  EXPECT_EQ(tabs->GetTab(1)->GetCaption(), "Two");
  EXPECT_EQ(tabs->GetTab(2)->GetCaption(), "Three");
  // Second has TabIndex 1, so the forward reference was resolved to the sheet and its place was
  // kept.
  EXPECT_EQ(tabs->GetActiveTabIndex(), 1);
  EXPECT_EQ(tabs->GetTab(1)->GetTop(), 36) << "laid out under the tab bar";
  // The icon picture draws from the image list stored after the tabs.
  EXPECT_EQ(tabs->GetImages(), form->FindComponent("Icons"));
  EXPECT_EQ(tabs->GetTab(1)->GetImageIndex(), 1);
  // The picture could not get its list while the sheet was being read, since the list came last.
  // It must be handed on once the reference is resolved.
  EXPECT_EQ(tabs->GetTab(1)->GetIcon()->GetPicture()->GetImages(), tabs->GetImages());
  EXPECT_THAT(rtl::ComponentToString(tabs->GetTab(1)), HasSubstr("ImageIndex = 1"));
  // Written back, each sheet stores its place.
  EXPECT_THAT(rtl::ComponentToString(tabs), HasSubstr("ActiveTab = MainForm.Second"));
  EXPECT_THAT(rtl::ComponentToString(tabs->GetTab(0)), HasSubstr("TabIndex = 0")) << "also the first place";
  EXPECT_THAT(rtl::ComponentToString(tabs->GetTab(2)), HasSubstr("TabIndex = 2"));
  // The form goes while its session still exists and is still set for the thread; the session
  // itself is freed at the end of the test.
  form->Free();
  iw::gSetWebApplicationThreadVar(nullptr);
}

// ---------------------------------------------------------------------------
// Actions, close icons, added tabs, URLs
// ---------------------------------------------------------------------------

TEST_F(TabsFixture, TheScriptActions) {
  struct TCase {
    std::string Script;
    const char* Expected;
  };
  TIWZQJQTabOptions* o = Opts();
  // The js methods return bare calls without a semicolon. An index of -1, an index not given and a
  // false second argument of rotate are left out of the call, so disable(-1) acts on the whole
  // widget. Text arguments must stay within their quotes, whatever they contain.
  const TCase cases[] = {
      {o->jsDisable(2), R"($("#TABS1").tabs("disable",2))"},
      {o->jsDisable(-1), R"($("#TABS1").tabs("disable"))"},
      {o->jsEnable(1), R"($("#TABS1").tabs("enable",1))"},
      {o->jsAdd("#new", "New tab", 1), R"($("#TABS1").tabs("add","#new","New tab",1))"},
      {o->jsAdd("x.html?a='1'\"", "</script>"), R"($("#TABS1").tabs("add","x.html?a='1'\"","<\/script>"))"},
      {o->jsRemove(0), R"($("#TABS1").tabs("remove",0))"},
      {o->jsSelect(2), R"($("#TABS1").tabs("select",2))"},
      {o->jsLoad(1), R"($("#TABS1").tabs("load",1))"},
      {o->jsUrl(1, "b.html\"+alert(1)+\""), R"($("#TABS1").tabs("url",1,"b.html\"+alert(1)+\""))"},
      {o->jsRotate(3000, true), R"($("#TABS1").tabs("rotate",3000,true))"},
      {o->jsRotate(500, false), R"($("#TABS1").tabs("rotate",500))"},
      {o->jsWidget(), R"($("#TABS1").tabs("widget"))"},
      {o->jsLength(), R"($("#TABS1").tabs("length"))"},
      {o->jsAbort(), R"($("#TABS1").tabs("abort"))"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Script, c.Expected);
  Page();
  // The action itself queues the call with its closing semicolon, and again leaves out the false
  // argument.
  EXPECT_THAT(During([&] { o->Rotate(100, false); }), HasSubstr(R"($("#TABS1").tabs("rotate",100);)"));
}

TEST_F(TabsFixture, CloseIconsAreBoundOnTheTabBarOnly) {
  // Taken before a sheet has the close flag, so the binding seen later comes from what is set in
  // between.
  EXPECT_THAT(Tabs->GetRenderScript(), Not(HasSubstr("ui-icon-close")));
  // Flag 3 gives a sheet its close icon; the other sheets stay without one.
  B->SetTabFlag(3, true);
  Opts()->GetOnTabClose()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  EXPECT_THAT(Bar(), HasSubstr(R"(</a><span style="display: inline-block; cursor: pointer;" class="ui-icon ui-icon-close"></span></li>)"));
  const std::string script = Tabs->GetRenderScript();
  // The selector goes through direct children only, so a close icon inside a sheet's content is
  // not bound. The index is worked out at the click from the item's place in the list, since tabs
  // may have come or gone since the page was made.
  EXPECT_THAT(script, HasSubstr(R"($("#TABS1 > ul > li > span.ui-icon-close").on("click",function (index){var tabs = $("#TABS1");)"
                                R"( var index = tabs.children("ul").first().children("li").index($(this).parent());)"
                                R"( if (index<0) return false;)"));
  EXPECT_THAT(script, HasSubstr(R"(url = url + "&$Arg_Index="+encodeURIComponent(index);)"));
  // The handler is taken off first, while the tab bar still has the structure that the selector
  // describes.
  EXPECT_THAT(Tabs->GetPluginDestroyJs(),
              HasSubstr(R"($("#TABS1 > ul > li > span.ui-icon-close").off("click");$("#TABS1").tabs("destroy");)"));
  // For a tab added later, to which the start-up binding does not apply. The caller passes the
  // jQuery expression of the list item, and the script does nothing if it finds no element.
  const std::string insert = B->GetInsertCloseIconScript("$(\"#li\")");
  EXPECT_THAT(insert, HasSubstr(R"(var $tabLi = $("#li"); if (($tabLi) && ($tabLi.length)) {)"
                                R"(   var $close = $("<span></span>").addClass("ui-icon ui-icon-close"))"
                                R"(.css({"display":"inline-block","cursor":"pointer"});   $tabLi.append($close);)"
                                R"(   $close.on("click",function (index){)"));
}

TEST_F(TabsFixture, AClosedSheetIsFreedAndItsTabRemoved) {
  int calls = 0;
  Opts()->GetOnTabClose()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { ++calls; }));
  // A tab closes only if its sheet has the close icon, so the sheets are given the flag before the
  // first click.
  for (TIWZQJQTab* t : {A, B, C}) t->SetTabFlag(3, true);
  Tabs->SetActiveTab(A);
  Page();
  // Plays the click on a close icon: the browser sends the tab's number as $Arg_Index. The last
  // argument marks the event as coming from a callback.
  auto close = [&](const char* AIndex) {
    return During([&] {
      rtl::TStringList params;
      params.SetValues("$Arg_Index", AIndex);
      Tabs->CallEvent("JQTabOptions.OnTabClose", &params, true);
    });
  };
  // The active sheet: the next one takes over before its tab goes.
  std::string answer = close("0");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Order(), "TabB,TabC");
  EXPECT_EQ(ActiveName(), "TabB");
  // The two calls use different countings. TabB is already number 0 on the server, but the browser
  // still has the closed tab in front, so TabB is selected as 1 before tab 0 is removed. The other
  // way round, 1 would mean TabC.
  EXPECT_THAT(answer, HasSubstr(R"($("#TABS1").tabs("select",1);$("#TABS1").tabs("remove",0);)"));
  // Crafted numbers close nothing: out of range, not a number, a sheet without close icon.
  C->SetTabFlag(3, false);
  // Two sheets are left, so 5 is out of range. Number 1 is TabC, whose flag was just taken away.
  for (const char* crafted : {"5", "x", "1"}) {
    answer = close(crafted);
    EXPECT_EQ(Order(), "TabB,TabC") << crafted;
    EXPECT_THAT(answer, Not(HasSubstr("remove"))) << crafted;
  }
  // One call from the first close and three from this loop.
  EXPECT_EQ(calls, 4) << "the developer's handler still hears of it";
  // A handler that frees the sheet itself: no other sheet goes.
  Opts()->GetOnTabClose()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { Tabs->GetTab(0)->Free(); }));
  // The handler has freed TabB before the tabs get to it, and TabC has moved up to number 0.
  // Looking the number up again would close the wrong sheet, so just the browser's tab is removed.
  answer = close("0");
  EXPECT_EQ(Order(), "TabC");
  EXPECT_THAT(answer, HasSubstr(R"($("#TABS1").tabs("remove",0);)"));
  // The only sheet, active: no active sheet is left, then its tab goes.
  C->SetTabFlag(3, true);
  Opts()->GetOnTabClose()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // Made active explicitly, so that closing it has to clear the active sheet.
  Tabs->SetActiveTab(C);
  answer = close("0");
  EXPECT_EQ(Tabs->GetTabCount(), 0);
  // The selection is cleared first, then the last tab is taken out.
  EXPECT_THAT(answer, HasSubstr(R"($("#TABS1").tabs("select",-1);$("#TABS1").tabs("remove",0);)"));
}

TEST_F(TabsFixture, AClosedSheetAfterAFullSubmitQueuesNoRemove) {
  B->SetTabFlag(3, true);
  Opts()->GetOnTabClose()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  rtl::TStringList params;
  params.SetValues("$Arg_Index", "1");
  // False stands for a full submit. The sheet is freed as before, but the browser gets a new page
  // that no longer has the tab. A remove sent with it would hit the tab that moved into its place.
  Tabs->CallEvent("JQTabOptions.OnTabClose", &params, false);
  EXPECT_EQ(Order(), "TabA,TabC");
  EXPECT_THAT(Page(), Not(HasSubstr("\"remove\"")));
}

TEST_F(TabsFixture, TabsAddedDuringACallback) {
  // Without a callback there is no answer to carry the script, so the call must throw. The message
  // is compared word for word, and a call that returns normally is reported as a failure.
  try {
    Tabs->AjaxAddTab("New", "#new");
    ADD_FAILURE() << "no callback runs";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Method \"AjaxAddTab\" it's only allowed in Ajax Requests Processing!");
  }
  Page();
  // The method takes the caption first and the address second, while the widget's add wants the
  // address first.
  EXPECT_THAT(During([&] { Tabs->AjaxAddTab("It's \"new\"", "a'b\".html", 1); }),
              HasSubstr(R"($("#TABS1").tabs("add","a'b\".html","It's \"new\"",1);)"));
  // With TabB hidden, TabC has the visible number 1. The add has to use that number and not its
  // list place 2.
  B->SetVisible(false);
  // The close flag is why the script goes on to look up the new list item: the icon has to be
  // added to it after the tab exists.
  C->SetTabFlag(3, true);
  const std::string added = During([&] { Tabs->AjaxAddTab(C); });
  EXPECT_THAT(added, HasSubstr(R"js($("#TABS1").tabs("add","#TABC","TabC",1);var $tabLi = $("#TABS1").children("ul").first().children("li:eq(1)");)js"));
}

TEST_F(TabsFixture, TabsBelowTheirPanels) {
  Tabs->SetTabsBelow(true);
  // With the bar below, the sheets begin at the top instead of 36 pixels down.
  EXPECT_EQ(B->GetTop(), 0);
  EXPECT_THAT(Bar(), HasSubstr("<ul class=\"ui-tabs-below-nav\">"));
  const std::string script = Tabs->GetRenderScript();
  // The widget rounds the upper corners of its tabs. Below the panels the lower ones have to be
  // rounded instead, which a script does after the start.
  EXPECT_THAT(script, HasSubstr(R"js($("#TABS1 .ui-tabs-nav, #TABS1 .ui-tabs-nav > *") .removeClass("ui-corner-all ui-corner-top") .addClass("ui-corner-bottom");)js"));
  EXPECT_THAT(script, HasSubstr(R"($("#TABS1 .ui-tabs-nav").children("li.ui-tabs-selected").css("margin-top","-3px");)"));
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("ui-tabs-below"));
  EXPECT_THAT(page, HasSubstr("ui-tabs-below-panel"));
  // Resetting the properties also puts this one back to its default, tabs on top.
  Tabs->ResetJSonProps();
  EXPECT_FALSE(Tabs->GetTabsBelow());
}

TEST_F(TabsFixture, SheetUrls) {
  // Relative addresses are completed from the current request, so a request with a host and a port
  // has to be in scope for the rest of the test.
  iw::THttpRequest request;
  request.SetHost("example.test");
  request.SetServerPort(8080);
  request.SetTarget("/app/page");
  iw::THttpReply reply;
  iw::TIWRequestScope scope(&request, &reply);
  // Completed from the root of the host, not from the folder of the page: the request's /app/ does
  // not appear, with or without a leading slash.
  A->SetUrl("docs/a.html");
  EXPECT_EQ(A->GetUrl(), "http://example.test:8080/docs/a.html");
  A->SetUrl("/docs/b.html");
  EXPECT_EQ(A->GetUrl(), "http://example.test:8080/docs/b.html");
  // An address with its own scheme is kept as it is; its quotes are escaped only when it is
  // written into the href attribute.
  A->SetUrl("https://example.org/x?a=\"1\"");
  EXPECT_EQ(A->GetUrl(), "https://example.org/x?a=\"1\"");
  EXPECT_THAT(Bar(), HasSubstr(R"(href="https://example.org/x?a=&quot;1&quot;")"));
  A->SetLoadUrl("/pages/a.html");
  EXPECT_EQ(A->GetUrl(), "") << "a load URL takes the link's place";
  // The leading slash is dropped here too, and the rest is escaped as a JavaScript string. With an
  // empty address there is nothing to load, so no script is made.
  EXPECT_EQ(A->jsLoadUrlContent("/pages/a.html\""), R"(ZQLoadTabContent($("#TABA"),"pages\/a.html\"");)");
  EXPECT_EQ(A->jsLoadUrlContent(""), "");
  Form->SetDesigning(true);
  B->SetUrl("c.html");
  EXPECT_EQ(B->GetUrl(), "") << "ignored in the designer";
  Form->SetDesigning(false);
}

TEST_F(TabsFixture, AnAjaxSheetIsRenderedOnRequest) {
  // Flag 1 makes the sheet one that is fetched by AJAX. It also changes the success script of the
  // tabs' options, which the last line of the test sees go again once the flag is cleared.
  B->SetTabFlag(1, true);
  EXPECT_THAT(Opts()->GetAjaxOptions()->GetOnSuccess()->GetScriptToExecute(), HasSubstr("var d=0;"));
  // Asking for the address registers it. A second call has to give the same one, or links already
  // in the page would go stale.
  const std::string url = B->GetTabUrl();
  EXPECT_THAT(url, HasSubstr("/IWZQJQ/ID"));
  EXPECT_THAT(url, HasSubstr("ActionGetTab"));
  EXPECT_EQ(B->GetTabUrl(), url) << "registered once";
  EXPECT_THAT(Page(), Not(HasSubstr("id=\"TABB\""))) << "not part of the page";
  iw::THttpReply reply;
  // Calls the handler as the registered address would, without a running server. The null
  // arguments are enough for this action.
  B->UrlHandler("GetTab", nullptr, nullptr, &reply);
  EXPECT_EQ(reply.GetContentType(), "text/html; charset=utf-8");
  EXPECT_THAT(reply.GetText(), HasSubstr("TABB"));
  EXPECT_THAT(reply.GetText(), ::testing::StartsWith("<script")) << "the teardown comes first";
  iw::THttpReply again;
  // Once served, the content is refused until a new page is made.
  EXPECT_THROW(B->UrlHandler("GetTab", nullptr, nullptr, &again), rtl::EAbort) << "served since the last page";
  // Flag 2 lifts that limit, so the third request is served again with no page in between.
  B->SetTabFlag(2, true);
  iw::THttpReply always;
  B->UrlHandler("GetTab", nullptr, nullptr, &always);
  EXPECT_THAT(always.GetText(), HasSubstr("TABB"));
  B->SetTabFlag(1, false);
  EXPECT_THAT(Opts()->GetAjaxOptions()->GetOnSuccess()->GetScriptToExecute(), Not(HasSubstr("var d=0;")));
}

TEST_F(TabsFixture, TabIcons) {
  TIWZQJQTabIcon* icon = B->GetIcon();
  // The icon object exists by now, since GetIcon was called, but an object with nothing to show
  // must leave no span.
  EXPECT_THAT(Bar(), Not(HasSubstr("zq-icon"))) << "no icon class, no span";
  icon->SetUIIcon("ui-icon-star");
  icon->SetIconPos(jqtipRight);
  EXPECT_THAT(Bar(), HasSubstr(R"(<a id="TABB_A" href="#TABB"><span class="zq-icon ui-icon ui-icon-star" )"
                               R"(style="display:inline-block; float:right;"></span>TabB</a>)"));
  // The developer's style is appended after the position and gets the closing semicolon it lacked.
  icon->GetIconStyle()->SetIWStyle("margin-left:4px");
  EXPECT_EQ(icon->GetSpanStyle(), "display:inline-block; float:right;margin-left:4px;");
  EXPECT_THAT(Page(), HasSubstr("#TABS1 .ui-tabs-nav .zq-icon { display: inline-block; float:left; }"));
  // Changed during a callback: the span takes the new class, as string literals.
  const std::string answer = During([&] { icon->SetUIIcon("ui-icon-x\"</script>"); });
  // The script reuses the span in the anchor or, if the page was made without an icon, puts a new
  // one in front of the caption. The class is then replaced as a whole, so the old icon's class
  // does not remain.
  EXPECT_THAT(answer, HasSubstr(R"(var $tabIconSpan = $("#TABB_A").find("span.zq-icon");if ($tabIconSpan.length == 0) {)"
                                R"($tabIconSpan = $("<span></span>").prependTo($("#TABB_A"));})"
                                R"($tabIconSpan.attr("class","zq-icon ui-icon ui-icon-x\"<\/script>"))"));
  Form->SetDesigning(true);
  EXPECT_EQ(icon->GetSpanStyle(), "display: inline; float:left;margin-left:4px;") << "in the designer, whatever IconPos says";
  Form->SetDesigning(false);
  // The icon is a nested object, so its members are stored under a dotted name.
  EXPECT_THAT(rtl::ComponentToString(B), HasSubstr("Icon.UIIcon"));
}

TEST_F(TabsFixture, PagingOfALongTabBar) {
  // Asked before GetJQTabPaging is called for the first time, as that getter hands out a usable
  // object.
  EXPECT_FALSE(Tabs->HasJQTabPaging());
  EXPECT_THAT(Page(), Not(HasSubstr("paging")));
  TIWZQJQTabPaging* paging = Tabs->GetJQTabPaging();
  paging->SetCycle(true);
  EXPECT_THAT(Page(), Not(HasSubstr("paging"))) << "options alone do not switch it on";
  paging->SetActive(true);
  // The text holds an HTML entity and has to reach the plugin as it is; escaping it once more
  // would show the entity's code on the button.
  paging->SetNextButton("next &#187;");
  // The style sheet is linked inside the tab bar, before the tabs.
  EXPECT_THAT(Bar(), ::testing::StartsWith(R"(<ul><link rel="stylesheet" type="text/css" media="screen" )"
                                           R"(href="/css/ui.tabs.paging.css?v=)"));
  EXPECT_THAT(Bar(), HasSubstr(R"("><li><a id="TABA_A")"));
  rtl::TStringList links;
  Tabs->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("jquery_ui/plugins/ui.tabs.paging.min.js"), 0);
  // The plugin starts in the page's last part, after the widget itself.
  const std::string page = Page();
  // The members have a fixed order of their own: cycle was set first but comes after nextButton.
  const std::string call = R"($("#TABS1").tabs("paging",{nextButton:"next &#187;",cycle:true});)";
  EXPECT_THAT(page, HasSubstr(call));
  EXPECT_EQ(Count(page, call), 1);
  // The plugin extends a running widget, so its call must stand behind the one that creates the
  // tabs.
  EXPECT_LT(page.find(R"($("#TABS1").tabs({)"), page.find(call));
  EXPECT_THAT(Tabs->GetRenderScript(), Not(HasSubstr("paging")));
  // A changed member reaches the widget's option of that name.
  EXPECT_THAT(During([&] { paging->SetTabsPerPage(true); }),
              HasSubstr(R"(var ui=$("#TABS1"); ui.tabs("option","tabsPerPage",true);)"));
  // In the designer the paging starts with the widget.
  Form->SetDesigning(true);
  // The literal now begins with tabsPerPage, which the callback before set to true.
  EXPECT_THAT(Tabs->GetRenderScript(), HasSubstr(R"($("#TABS1").tabs("paging",{tabsPerPage:true,nextButton:"next &#187;",cycle:true});)"));
  Form->SetDesigning(false);
  EXPECT_THAT(rtl::ComponentToString(Tabs), HasSubstr("JQTabPaging.Active = True"));
  // In debug mode the call ends its line and the next one is indented.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  // PagingScript is called directly, as the exact line breaks are what matters here. The two
  // blanks at the end indent whatever statement follows.
  EXPECT_EQ(Tabs->PagingScript(), "$(\"#TABS1\").tabs(\"paging\",{\r\n tabsPerPage: true,\r\n nextButton: \"next &#187;\",\r\n"
                                  " cycle: true\r\n});\r\n  ");
}

/// A server with an image cache of the test's own, for pictures of image lists.
class TabPicturesFixture : public TabsFixture {
 public:
  // The cache gets a directory with a generated name, so test runs at the same time do not share
  // files. The list holds one bitmap three times: the tests need the indexes 0 to 2, not different
  // pictures.
  void SetUp() override {
    TabsFixture::SetUp();
    Root = std::filesystem::temp_directory_path() / ("zqtabs-" + ZQNewGUIDHTMLMapID());
    std::filesystem::create_directories(Root);
    Controller = std::make_unique<iw::TIWServerControllerBase>();
    Controller->SetCacheDir(Root.string());
    Images = rtl::Create<vcl::TImageList>(Form);
    Images->SetName("TabImages");
    Images->SetWidth(16);
    Images->SetHeight(16);
    vcl::TBitmap bmp(16, 16, vcl::pf24bit);
    for (int i = 0; i < 3; ++i) Images->Add(bmp, nullptr);
  }
  void TearDown() override {
    // Taken down in the reverse order of use: first the form with its pictures, then the
    // controller, then the directory they wrote to.
    TabsFixture::TearDown();
    Controller.reset();
    std::error_code ec;
    // The error code form does not throw, so a file still in use cannot break the teardown.
    std::filesystem::remove_all(Root, ec);
  }
  std::filesystem::path Root;
  std::unique_ptr<iw::TIWServerControllerBase> Controller;
  vcl::TImageList* Images = nullptr;
};

TEST_F(TabPicturesFixture, ASheetsImageIndexShowsAnImageOfTheTabsList) {
  EXPECT_EQ(B->GetImageIndex(), -1);
  // Setting the default on a sheet without an icon must not create one, or every such sheet would
  // carry an empty icon object.
  B->SetImageIndex(-1);
  EXPECT_FALSE(B->HasIcon()) << "no icon made for no image";
  // Here the list is set before the index, so the picture is made when the list is already known.
  // The next test takes the opposite order.
  Tabs->SetImages(Images);
  B->SetImageIndex(2);
  ASSERT_TRUE(B->HasIcon());
  TIWZQPictureEx* picture = B->GetIcon()->GetPicture();
  EXPECT_EQ(picture->GetRenderName(), "TABB_TAB_ICON");
  EXPECT_EQ(picture->GetImages(), Images) << "a new picture draws from the tabs' list";
  EXPECT_EQ(B->GetImageIndex(), 2);
  const std::string bar = Bar();
  // The icon class is empty and the image comes through the style. The address is checked only in
  // part, since the rest of the cached file's name is not fixed.
  EXPECT_THAT(bar, HasSubstr(R"(<a id="TABB_A" href="#TABB"><span class="zq-icon " style="display:inline-block; float:left;background: url()"));
  EXPECT_THAT(bar, HasSubstr(R"(TabImages_Img2_)"));
  // The size is that of the image list, 16 by 16, without which an empty span would show nothing.
  EXPECT_THAT(bar, HasSubstr(R"( 0 0 no-repeat;width:16px;height:16px;"></span>TabB</a>)"));
  EXPECT_THAT(Page(), HasSubstr("#TABS1 .ui-tabs-nav .zq-icon { display: inline-block; float:left; }"));
  B->SetImageIndex(-1);
  EXPECT_EQ(B->GetImageIndex(), -1);
  // The index is gone but the list is still set; that alone must not produce a span.
  EXPECT_THAT(Bar(), Not(HasSubstr("zq-icon"))) << "no image, no span";
  EXPECT_THAT(rtl::ComponentToString(Tabs), HasSubstr("Images = MainForm.TabImages"));
}

TEST_F(TabPicturesFixture, RemovingTheImageListLeavesNoIconPointingAtIt) {
  // The index comes first, at a time when there is no list to draw from.
  C->SetImageIndex(0);
  Tabs->SetImages(Images);
  EXPECT_EQ(C->GetIcon()->GetPicture()->GetImages(), Images) << "an existing picture gets the new list";
  Tabs->SetImages(nullptr);
  EXPECT_EQ(C->GetIcon()->GetPicture()->GetImages(), nullptr);
  Tabs->SetImages(Images);
  // Freeing the list is harsher than setting null: both the tabs and the sheet's picture hold a
  // pointer to it and must drop it.
  Images->Free();
  EXPECT_EQ(Tabs->GetImages(), nullptr);
  EXPECT_EQ(C->GetIcon()->GetPicture()->GetImages(), nullptr);
  EXPECT_THAT(Bar(), Not(HasSubstr("zq-icon"))) << "an index without list shows nothing";
  // A sheet that joins later draws from the tabs' list too.
  auto* other = rtl::Create<vcl::TImageList>(Form);
  Tabs->SetImages(other);
  auto* d = rtl::Create<TIWZQJQTab>(Form);
  d->SetName("TabD");
  // The sheet has its index before it belongs to any tabs; joining them is what brings the list.
  d->SetImageIndex(1);
  d->SetTabs(Tabs);
  EXPECT_EQ(d->GetIcon()->GetPicture()->GetImages(), other);
  // Freed tabs leave the list alone.
  Tabs->Free();
  Tabs = nullptr;
  // The list belongs to the form, so it must still be alive here. Freeing it must not reach back
  // to the tabs, which are already gone.
  other->Free();
}

TEST_F(TabPicturesFixture, AnIconPictureChangedInACallbackRefreshesItsSpan) {
  TIWZQJQTabIcon* icon = C->GetIcon();
  // The picture comes from an address, so no image list is involved and the tabs' own stays unset.
  icon->GetPicture()->SetUrl("/img/flag.png");
  EXPECT_THAT(Bar(), HasSubstr(R"(<span class="zq-icon " style="display:inline-block; float:left;background: url()"));
  Page();
  const std::string answer = During([&] { icon->GetPicture()->SetUrl("/img/it's \"new\".png"); });
  EXPECT_THAT(answer, HasSubstr(R"(var $tabIconSpan = $("#TABC_A").find("span.zq-icon");)"));
  EXPECT_THAT(answer, HasSubstr(R"($tabIconSpan.attr("class","zq-icon ").attr("style","display:inline-block; float:left;background: url()"));
  // One new address must give one update of the span, even though class and style both go into it.
  EXPECT_EQ(Count(answer, "$tabIconSpan.attr("), 1) << "once per change";
  // Another sheet's picture leaves this span alone.
  const std::string other = During([&] { A->GetIcon()->GetPicture()->SetUrl("/img/a.png"); });
  // The change is traced to the sheet whose picture it was, so only that sheet's span is
  // refreshed.
  EXPECT_THAT(other, Not(HasSubstr("#TABC_A")));
  EXPECT_THAT(other, HasSubstr("#TABA_A"));
  // Outside a callback nothing is queued; the next page renders the picture.
  icon->GetPicture()->SetUrl("/img/later.png");
  EXPECT_THAT(Page(), HasSubstr("later.png"));
  // The picture goes into the form file with the icon.
  EXPECT_THAT(rtl::ComponentToString(C), HasSubstr("Icon.Picture.Url = '/img/later.png'"));
}

// ---------------------------------------------------------------------------
// The designer
// ---------------------------------------------------------------------------

TEST_F(TabsFixture, OnlySheetsMayBeDroppedIntoTheTabs) {
  std::string message;
  // Starts as true, so that the false found after the refusal was really set by the call.
  bool ask = true;
  EXPECT_TRUE(Tabs->AcceptDesignTimeControlWithin(A, message, ask));
  auto* button = rtl::Create<TIWZQJQButton>(Form);
  EXPECT_FALSE(Tabs->AcceptDesignTimeControlWithin(button, message, ask));
  EXPECT_EQ(message, "Only Tab controls accepted inside Tabs!");
  EXPECT_FALSE(ask);
  // In the designer the refusal is enforced as well as announced: setting the parent throws the
  // same text.
  Form->SetDesigning(true);
  try {
    button->SetParent(Tabs);
    ADD_FAILURE() << "the button was accepted";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Only Tab controls accepted inside Tabs!");
  }
  Form->SetDesigning(false);
}

TEST_F(TabsFixture, TheDesignerShowsTheActiveSheetOnly) {
  Form->SetDesigning(true);
  zqtest::TPaintHandlerDouble handler;
  // The double stands in for the designer's painter and writes down the delay of each refresh it
  // is asked for.
  ZQInitPaintHandler(Tabs, &handler);
  Tabs->SetActiveTab(B);
  EXPECT_EQ(handler.Delays, std::vector<int>{0}) << "refreshed at once";
  // The active sheet fills the tabs by alignment, with margins in place of fixed bounds: 36 at the
  // top for the tab bar and 2 at the left.
  EXPECT_EQ(B->GetAlign(), vcl::alClient);
  EXPECT_TRUE(B->GetAlignWithMargins());
  EXPECT_EQ(B->GetMargins()->GetTop(), 36);
  EXPECT_EQ(B->GetMargins()->GetLeft(), 2);
  EXPECT_EQ(A->GetAlign(), vcl::alNone);
  // An inactive sheet is shrunk to nothing and not hidden, because Visible is a stored property
  // that a change of tab in the designer must not alter.
  EXPECT_EQ(A->GetWidth(), 0);
  EXPECT_EQ(A->GetHeight(), 0);
  // Goes through the interface the designer uses, which must move the layout just as the direct
  // call did.
  static_cast<IIWZQJQTabContainerDesign*>(Tabs)->SetActiveTabIndex(0);
  EXPECT_EQ(A->GetAlign(), vcl::alClient);
  EXPECT_EQ(B->GetWidth(), 0);
  // The design view's click test finds a tab by its item's id.
  const std::string bar = Bar();
  EXPECT_THAT(bar, HasSubstr("<li id=\"TABS1-0\">"));
  EXPECT_THAT(bar, HasSubstr("<li id=\"TABS1-2\">"));
  // Drops the refreshes noted so far, so the single entry expected next comes from freeing the
  // sheet.
  handler.Delays.clear();
  C->Free();
  EXPECT_EQ(handler.Delays, std::vector<int>{0}) << "a freed sheet refreshes the view";
  // The handler is a local variable and dies before the tabs do, so it has to be taken off them
  // here, or the teardown could call into it.
  ZQInitPaintHandler(Tabs, nullptr);
  Form->SetDesigning(false);
}

}  // namespace zqtest_tabs

// The toggle button: its element and style sheets, the start-up script with
// the "toggle" binding, the posted state, the browser-side actions, the
// theme change and the setter during a callback, the event reaching its
// handler, and the switch bound to a field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/components/basic/ToggleButtonTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_toggle {

using namespace zq;

namespace {

/// The handler every start-up script binds: it writes the state into the hidden input.
constexpr const char* kBareToggle = R"($("#TG1").on("toggle", function (e, active){ZQSetHiddenInputVal('TG1_DATA',active);});)";

}  // namespace

// Checks the toggle button from its rendered element and scripts to the field it is bound to.
// State travels two ways: a posted TG1_DATA sets the ON_Active option on the server, while server
// changes reach the browser as statements in a callback's answer. Many tests therefore call Page
// and then Callback(true), so that Answer holds what changed after the render. The data tests add
// a link to a data set, which drives the state and the disabled option from the current record and
// writes the state back on Post.
TEST_F(ToggleFixture, ANewToggleCarriesTheModernThemeAndLinksBothSheets) {
  const std::string el = Element(Tg);
  EXPECT_THAT(el, HasSubstr(R"(class="toggle-modern")")) << el;
  // Links is compared as a whole, which fixes the order too: the theme's sheet comes after the
  // plugin's general sheet.
  EXPECT_EQ(Links,
            "/css/zqcss.min.css?v=2.8.0.181\n/css/toggles/toggles.css?v=2.8.0.181\n"
            "/css/toggles/themes/toggle-modern.css?v=2.8.0.181\n");
  EXPECT_EQ(Tg->GetWidth(), 50);
  EXPECT_EQ(Tg->GetHeight(), 22);
  EXPECT_EQ(Tg->GetZQScrollStyle(), zqsbsInherited);
  // Neither the theme nor the handler is an option of the plugin.
  EXPECT_EQ(Tg->jsInit(), R"($("#TG1").toggles({});)");
  // The control's own class goes in front and the theme class is kept.
  Tg->SetCss("big");
  EXPECT_THAT(Element(Tg), HasSubstr(R"(class="big toggle-modern")"));
}

TEST_F(ToggleFixture, TheStartUpScriptBindsTheToggleHandler) {
  EXPECT_EQ(Tg->GetRenderScript(), std::string(R"($(function(){$("#TG1").toggles({});)") + kBareToggle + "});");
  // The members come in the order they were set.
  Opts()->SetAnimate(100);
  Opts()->SetON_Active(true);
  Opts()->SetToggleType(jqtbtSelect);
  Opts()->GetText()->SetON_TEXT("Yes");
  EXPECT_EQ(Tg->GetRenderScript(),
            std::string(R"($(function(){$("#TG1").toggles({animate:100,on:true,type:"select",text:{on:"Yes"}});)") +
                kBareToggle + "});");
  ZQForceJavascriptDebug(true);
  EXPECT_THAT(Tg->GetRenderScript(), HasSubstr("$(function(){\r\n$(\"#TG1\").toggles({\r\n")) << Tg->GetRenderScript();
}

TEST_F(ToggleFixture, AServerHandlerGetsTheNewStateAsActive) {
  // An empty handler is enough: having one assigned is what adds the server request to the script.
  Opts()->GetOnToggle()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string script = Tg->GetRenderScript();
  EXPECT_THAT(script, HasSubstr(R"($("#TG1").on("toggle", function (e, active){ZQSetHiddenInputVal('TG1_DATA',active);)"))
      << script;
  EXPECT_THAT(script, HasSubstr(R"(var url = "&ajaxevent=JQToggleButtonOptions.OnToggle"; url = url + "&active="+encodeURIComponent(active);)")) << script;
  // The handler is bound through on("toggle"), so no member of that name may show up among the
  // plugin's options.
  EXPECT_THAT(script, Not(HasSubstr("toggle:"))) << script;
}

TEST_F(ToggleFixture, JQueryUIModeHasNoThemeAndADesignHeightTwoLess) {
  Opts()->SetJQueryUI(true);
  const std::string el = Element(Tg);
  EXPECT_THAT(el, Not(HasSubstr("toggle-modern"))) << el;
  EXPECT_EQ(Links, "/css/zqcss.min.css?v=2.8.0.181\n/css/toggles/toggles.css?v=2.8.0.181\n");
  EXPECT_EQ(Tg->jsInit(), R"($("#TG1").toggles({jqueryui:true});)");
  // In the designer the switch gets the control's size.
  Tg->SetDesigning(true);
  // The control is 50 by 22 by default. In jQuery UI mode the height is written two less, 22 - 2 =
  // 20; without it, below, the full 22 is used.
  EXPECT_EQ(Tg->jsInit(), R"($("#TG1").toggles({jqueryui:true,width:50,height:20});)");
  Opts()->SetJQueryUI(false);
  // Switching the mode off removes the jqueryui member instead of writing it as false.
  EXPECT_EQ(Tg->jsInit(), R"($("#TG1").toggles({width:50,height:22});)");
  Tg->SetDesigning(false);
}

TEST_F(ToggleFixture, ButtonStateAndDisabledScriptsLeaveTheOptions) {
  EXPECT_EQ(Tg->jsSetButtonState(true), R"($("#TG1").trigger("toggleOn");)");
  EXPECT_EQ(Tg->jsSetButtonState(false), R"($("#TG1").trigger("toggleOff");)");
  EXPECT_EQ(Tg->jsSetDisabled(true), R"($("#TG1").togglesState(true);)");
  EXPECT_EQ(Tg->jsSetDisabled(false), R"($("#TG1").togglesState(false);)");
  Page();
  Callback(true);
  Tg->SetButtonState(true);
  Tg->SetDisabled(true);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#TG1").trigger("toggleOn");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#TG1").togglesState(true);)")) << answer;
  // The statements went out, but the server's options keep their values: these two setters act on
  // the browser only.
  EXPECT_FALSE(Opts()->GetON_Active());
  EXPECT_FALSE(Opts()->GetDisabled());
}

TEST_F(ToggleFixture, APostedStateReadsAsABooleanOrChangesNothing) {
  struct TCase {
    const char* Posted;
    bool Before;
    bool After;
  };
  // Text that is no boolean keeps the state: "yes" is tried from both off and on, since one of
  // them alone could pass by chance. Upper and lower case are both read.
  const TCase cases[] = {
      {"TRUE", false, true}, {"true", false, true}, {"False", true, false}, {"1", false, true},
      {"0", true, false},    {"yes", false, false}, {"yes", true, true},    {"", true, true},
  };
  for (const TCase& c : cases) {
    Opts()->SetON_Active(c.Before);
    Tg->SetValueByName("TG1_DATA", c.Posted);
    EXPECT_EQ(Opts()->GetON_Active(), c.After) << c.Posted;
  }
  Opts()->SetON_Active(false);
  // The value is addressed to another control's input. The state is off beforehand, so wrongly
  // taking it would show.
  Tg->SetValueByName("TG2_DATA", "true");
  EXPECT_FALSE(Opts()->GetON_Active());
  rtl::TStringList names;
  Tg->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("TG1_DATA"), 0);
}

TEST_F(ToggleFixture, ClickingPostsTheStateToTheHandlerAndNothingComesBack) {
  Page();
  std::string active;
  bool on = false;
  Opts()->GetOnToggle()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings* AParams) {
    active = AParams->GetValues("active");
    // Read inside the handler, this shows that the posted TG1_DATA has reached the option before
    // the event is fired.
    on = Opts()->GetON_Active();
  }));
  // The state is sent twice: TG1_DATA updates the control, while active is the parameter handed to
  // the handler.
  auto request = Post({{"callback", "TG1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"TG1_DATA", "true"},
                       {"IW_Changed", "TG1_DATA"},
                       {"ajaxevent", "JQToggleButtonOptions.OnToggle"},
                       {"active", "true"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_EQ(active, "true");
  EXPECT_TRUE(on);
  // The browser shows the state already: it is not started again.
  EXPECT_THAT(answer, Not(HasSubstr("ui.toggles("))) << answer;
}

TEST_F(ToggleFixture, AChangeDuringACallbackStartsThePluginAgainWithAllOptions) {
  // Set before the page is rendered, so it is no change of the callback. It still appears in the
  // answer below, because a restart passes the full set of options.
  Opts()->GetText()->SetOFF_TEXT("No");
  Page();
  Callback(true);
  Opts()->SetON_Active(true);
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#TG1"); ui.toggles({on:true,text:{off:"No"}});)")) << answer;
  // Text cannot leave its literal.
  Opts()->GetText()->SetON_TEXT("</script><b>\"");
  // A second answer is taken for the second change; the quote and the closing tag must come out
  // escaped in it.
  const std::string escaped = Answer();
  EXPECT_THAT(escaped, HasSubstr(R"(on:"<\/script><b>\"")")) << escaped;
}

TEST_F(ToggleFixture, AThemeChangeSwapsSheetAndClassAndTheSameThemeSendsNothing) {
  Page();
  Callback(true);
  // This is the theme already shown, so no sheet is loaded.
  Opts()->SetTheme("toggle-modern.css");
  EXPECT_THAT(Answer(), Not(HasSubstr("ZQLoadFile")));
  Opts()->SetTheme("toggle-dark.css");
  const std::string answer = Answer();
  EXPECT_THAT(answer,
              HasSubstr(R"(ZQUnloadFile("\/css\/toggles\/themes\/toggle-modern.css");$("#TG1").removeClass("toggle-modern").addClass("toggle-dark");ZQLoadFile("\/css\/toggles\/themes\/toggle-dark.css");)"))
      << answer;
  // Leaves callback mode so that a full render can show that the new theme was kept by the element
  // and its links.
  Callback(false);
  EXPECT_THAT(Element(Tg), HasSubstr(R"(class="toggle-dark")"));
  EXPECT_THAT(Links, HasSubstr("/css/toggles/themes/toggle-dark.css"));
  // A sheet another switch still shows stays.
  auto* other = rtl::Create<TIWZQJQToggleButton>(Form);
  other->SetName("Tg2");
  other->SetParent(Form);
  other->GetJQToggleButtonOptions()->SetTheme("toggle-dark.css");
  Callback(true);
  // This answer is dropped on purpose: it takes away what was pending before the next theme
  // change.
  Answer();
  Opts()->SetTheme("toggle-soft.css");
  const std::string kept = Answer();
  // Tg2 still uses toggle-dark, so the sheet stays loaded while the class of TG1 is swapped all
  // the same.
  EXPECT_THAT(kept, Not(HasSubstr("ZQUnloadFile"))) << kept;
  EXPECT_THAT(kept, HasSubstr(R"($("#TG1").removeClass("toggle-dark").addClass("toggle-soft");)")) << kept;
  Opts()->SetTheme("toggle-light.css");
  // No other switch uses toggle-soft, so this time the old sheet is unloaded.
  EXPECT_THAT(Answer(), HasSubstr(R"(ZQUnloadFile("\/css\/toggles\/themes\/toggle-soft.css");)"));
  Callback(false);
  // In jQuery UI mode the theme is not shown: a change sends nothing.
  Opts()->SetJQueryUI(true);
  Callback(true);
  Answer();
  Opts()->SetTheme("toggle-light.css");
  EXPECT_THAT(Answer(), Not(HasSubstr("ZQLoadFile")));
}

TEST_F(ToggleFixture, AThemeSetBeforeThePageIsRenderedIsShownByTheRender) {
  auto* other = rtl::Create<TIWZQJQToggleButton>(Form);
  other->SetName("Tg2");
  other->SetParent(Form);
  other->GetJQToggleButtonOptions()->SetTheme("toggle-dark.css");
  const std::string page = Page();
  // The browser has shown no earlier theme yet, so there is nothing to unload; the page links the
  // sheet of each switch's theme.
  EXPECT_THAT(page, Not(HasSubstr("ZQUnloadFile"))) << page;
  EXPECT_THAT(page, HasSubstr("/css/toggles/themes/toggle-modern.css"));
  EXPECT_THAT(page, HasSubstr("/css/toggles/themes/toggle-dark.css"));
}

TEST_F(ToggleFixture, ACssChangeKeepsTheThemeClass) {
  Page();
  Callback(true);
  Tg->SetCss("wide");
  const std::string answer = Answer();
  // The statement replaces the whole class attribute, so the theme class has to be part of it or
  // the switch would lose its look.
  EXPECT_THAT(answer, HasSubstr(R"($("#TG1").attr("class","wide toggle-modern");)")) << answer;
}

TEST_F(ToggleFixture, TheDesignElementLinksItsSheetsAndSizesTheSwitch) {
  Opts()->SetJQueryUI(false);
  Tg->SetBounds(0, 0, 60, 30);
  iw::TIWHTMLTagPtr sheets = iw::TIWHTMLTag::CreateTag("head");
  // The sheet links are added to the tag passed in, which the test keeps owning and renders below.
  iw::TIWHTMLTagPtr el = Tg->RenderDesignHTML(sheets.get());
  ASSERT_TRUE(el);
  EXPECT_EQ(el->GetParam("class"), "toggle-modern");
  const std::string links = sheets->Render();
  // Design links are relative and carry no version, unlike the /css/ links of a page.
  EXPECT_THAT(links, HasSubstr(R"(href="css/toggles/toggles.css")")) << links;
  EXPECT_THAT(links, HasSubstr(R"(href="css/toggles/themes/toggle-modern.css")")) << links;
}

// ---------------------------------------------------------------------------
// Data link
// ---------------------------------------------------------------------------

class ToggleDataTest : public ToggleFixture {
 protected:
  // The qualified name is needed: this method hides the one in the base, so a plain two-argument
  // call would not compile.
  void Bind(const char* AField) { InputsDataFixture::Bind(Link(), AField); }
};

TEST_F(ToggleDataTest, TheSwitchShowsTheField) {
  struct TCase {
    const char* Field;
    const char* TrueValue;
    bool ReadOnly;
    bool Row1, Row2, Row3, Row4;
  };
  const TCase cases[] = {
      {"code", "Y", false, true, false, true, false},  // "y" is on too
      {"active", "", false, true, false, true, false},
      {"active", "", true, false, false, false, false},  // a read-only link shows off
      {"code", "Y", true, false, false, false, false},
  };
  for (const TCase& c : cases) {
    // With "Y" the field's text is compared regardless of case; with an empty TrueValue the field
    // is read as a boolean.
    Link()->SetTrueValue(c.TrueValue);
    Link()->SetReadOnly(c.ReadOnly);
    Bind(c.Field);
    Data->Open();
    const bool expected[] = {c.Row1, c.Row2, c.Row3, c.Row4};
    for (int id = 1; id <= 4; ++id) {
      Row(id);
      // Row ids start at 1 and the array at 0, hence id - 1: row 3 is checked against expected[2].
      EXPECT_EQ(Opts()->GetON_Active(), expected[id - 1]) << c.Field << " " << c.TrueValue << " row " << id;
    }
    // Unlinks the switch, so the next row changes TrueValue and ReadOnly while nothing is bound.
    Link()->SetDataSource(nullptr);
  }
}

TEST_F(ToggleDataTest, ThePostWritesTrueAndFalseValuesOrTheBoolean) {
  Link()->SetTrueValue("Y");
  Link()->SetFalseValue("N");
  Bind("code");
  Data->Open();
  Data->Edit();
  // The post alone sets the switch; the field gets its "N" when the record is posted.
  Tg->SetValueByName("TG1_DATA", "false");
  Data->Post();
  EXPECT_EQ(Stored("code", 1), "N");
  Row(2);
  Data->Edit();
  // A state set by server code reaches the field just as one from the browser does.
  Opts()->SetON_Active(true);
  Data->Post();
  EXPECT_EQ(Stored("code", 2), "Y");

  // With both values empty the field is written as a boolean. Row 1 goes from on to 0 and row 4
  // from off to 1, so both posts really change the stored value.
  Link()->SetTrueValue("");
  Link()->SetFalseValue("");
  Link()->SetFieldName("active");
  Row(1);
  Data->Edit();
  Tg->SetValueByName("TG1_DATA", "0");
  Data->Post();
  EXPECT_EQ(Stored("active", 1), "0");
  Row(4);
  Data->Edit();
  Tg->SetValueByName("TG1_DATA", "true");
  Data->Post();
  EXPECT_EQ(Stored("active", 4), "1");
}

TEST_F(ToggleDataTest, DisabledFollowsTheDataSetAndEditing) {
  Bind("active");
  EXPECT_TRUE(Opts()->GetDisabled());  // a closed data set
  Data->Open();
  EXPECT_TRUE(Opts()->GetDisabled());  // browsing
  Data->Edit();
  EXPECT_FALSE(Opts()->GetDisabled());
  Data->Cancel();
  EXPECT_TRUE(Opts()->GetDisabled());
  Link()->SetStateChangeOperation(scoNone);
  // The data set is closed and opened again under the new setting; browsing then no longer
  // disables the switch.
  Data->Close();
  Data->Open();
  EXPECT_FALSE(Opts()->GetDisabled());  // only the data set's activity counts
  Data->Edit();
  // With scoNone, leaving edit mode does not touch the option, so the value set by hand survives
  // Cancel.
  Opts()->SetDisabled(true);
  Data->Cancel();
  EXPECT_TRUE(Opts()->GetDisabled());
}

TEST_F(ToggleDataTest, DuringACallbackTheRecordAndTheEditClassReachTheBrowser) {
  Bind("active");
  Data->Open();
  Page();
  Callback(true);
  Data->Edit();
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#TG1").addClass("zq-datalink-editing");)")) << answer;
  // Editing lifts the disabled state, so the restarted plugin gets only on:true, the state of row
  // 1.
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#TG1"); ui.toggles({on:true});)")) << answer;
  Data->Cancel();
  // Both steps go into one answer: row 2 is off and not being edited, so disabled:true is the only
  // option left.
  Row(2);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#TG1").removeClass("zq-datalink-editing");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"(ui.toggles({disabled:true});)")) << answer;
}

TEST_F(ToggleDataTest, TheLinksEventsGetTheButton) {
  std::vector<std::string> calls;
  // A sender other than the button is recorded as "?", which the last check counts. The events are
  // set before Bind, so the updates on opening are recorded too.
  Link()->SetOnUpdateControl(rtl::TNotifyEvent([&](rtl::TObject* s) { calls.push_back(s == Tg ? "control" : "?"); }));
  Link()->SetOnUpdateField(rtl::TNotifyEvent([&](rtl::TObject* s) { calls.push_back(s == Tg ? "field" : "?"); }));
  Bind("active");
  Data->Open();
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // recorded.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "control");
  Data->Edit();
  Tg->SetValueByName("TG1_DATA", "false");
  Data->Post();
  // Searched anywhere in the list, since control updates may come after the field's.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "field"), calls.end());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "?"), 0);
}

}  // namespace zqtest_toggle

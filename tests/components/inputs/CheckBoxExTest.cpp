// The check box Ex: its markup, start-up script with the hidden-input lines,
// setters during a callback, hiding, the posted state, the browser-side
// actions, the grid contract and the design element.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/TypInfo.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"
#include "tests/browser/TestGridDouble.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

/// The start-up script of a box with default options: "onChange" is always
/// there and starts with the hidden-input lines.
std::string StartUp() {
  // The text must match character for character, spaces included. In these raw strings each
  // backslash belongs to the script itself, and the first literal ends after ".val(" because its
  // last parenthesis closes the raw string.
  return R"($(function(){$("#CB1_JQ").checkbox({onChange:function (obj){$('input[name=\"CB1_JQ_DATA\"]').val()"
         R"($("#CB1_JQ").checkbox("option","checked"));AddChangedControl("CB1_JQ_DATA");}});});)";
}

TEST_F(CheckBoxFixture, ANewBox) {
  EXPECT_EQ(Box->GetWidth(), 100);
  EXPECT_EQ(Box->GetHeight(), 21);
  EXPECT_EQ(Box->GetCss(), "ui-widget");
  EXPECT_EQ(Box->GetCaptionPosition(), jqcpRight);
  EXPECT_TRUE(Box->GetLoadHidden());
  EXPECT_TRUE(Box->GetEnabled());
  EXPECT_FALSE(Box->GetChecked());
  EXPECT_EQ(Box->GetJQHTMLName(), "CB1_JQ");
  EXPECT_EQ(Markup(), R"(<input id="CB1_JQ" type="checkbox"><label for="CB1_JQ" class="ui-checkbox-caption"></label>)");
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;width:100px;height:21px;border-style:none;" id="CB1" )"
            R"(class="ui-widget zqloading"><input id="CB1_JQ" type="checkbox"><label for="CB1_JQ" )"
            R"(class="ui-checkbox-caption"></label></div>)");
  // The one posted state: an empty hidden input of the page.
  EXPECT_EQ(Hidden, R"(<div id="IW_HIDDEN_INPUTS"><input type="hidden" name="CB1_JQ_DATA" id="CB1_JQ_DATA" value=""></div>)");
  // The check stops at "?v=", so the version that follows may change freely.
  EXPECT_THAT(Links, HasSubstr("/css/jquery.ui.checkbox.min.css?v="));
  rtl::TStringList scripts;
  Box->GetScriptLinks(&scripts);
  // Just the last entry is compared: scripts may be added in front of the plugin's, but one placed
  // after it fails here.
  EXPECT_EQ(scripts.Get(scripts.GetCount() - 1), "jquery_ui/plugins/jquery.ui.checkbox.min.js");
  // Whole equality also proves that options at their defaults stay out of the literal: no checked,
  // disabled, readonly or style member.
  EXPECT_EQ(Box->GetRenderScript(), StartUp());
}

TEST_F(CheckBoxFixture, MarkupTable) {
  struct TCase {
    const char* Name;
    TIWZQJQCheckBoxExCaptionPos Pos;
    const char* Caption;
    const char* Value;
    // TabIndex is a bool, so a row passes 0 or 1 to SetTabIndex: 0 writes no attribute and 1
    // writes tabindex="1". A row with TabStop false expects tabindex="-1".
    bool Checked, Disabled, TabStop, TabIndex;
    const char* Markup;
  };
  const TCase cases[] = {
      {"caption left", jqcpLeft, "Left", "", false, false, true, false,
       R"(<label for="CB1_JQ" class="ui-checkbox-caption">Left</label><input id="CB1_JQ" type="checkbox">)"},
      {"caption right, value, checked", jqcpRight, "R & <b>", "v\"1", true, false, true, false,
       R"(<input id="CB1_JQ" type="checkbox" value="v&quot;1" checked="checked"><label for="CB1_JQ" )"
       R"(class="ui-checkbox-caption">R &amp; &lt;b&gt;</label>)"},
      {"disabled, no tab stop", jqcpRight, "", "", false, true, false, false,
       R"(<input id="CB1_JQ" type="checkbox" disabled="disabled" tabindex="-1"><label for="CB1_JQ" )"
       R"(class="ui-checkbox-caption"></label>)"},
      {"tab index", jqcpRight, "", "", false, false, true, true,
       R"(<input id="CB1_JQ" type="checkbox" tabindex="1"><label for="CB1_JQ" class="ui-checkbox-caption"></label>)"},
  };
  for (const TCase& c : cases) {
    // The rows share one box, so each pass sets all seven properties; a property left out here
    // would carry over from the row before.
    Box->SetCaptionPosition(c.Pos);
    Box->SetCaption(c.Caption);
    Box->SetValue_(c.Value);
    Box->SetChecked(c.Checked);
    Box->SetEnabled(!c.Disabled);
    Box->SetTabStop(c.TabStop);
    Box->SetTabIndex(c.TabIndex);
    EXPECT_EQ(Markup(), c.Markup) << c.Name;
  }
}

TEST_F(CheckBoxFixture, OptionsInTheLiteral) {
  // Checked and Enabled are set on the box, style and read-only on its options object, yet all
  // four must end up in the same literal. Enabled appears inverted, as disabled:true.
  Box->SetChecked(true);
  Box->SetEnabled(false);
  Opts()->SetStyle(jqcrHighlight);
  Opts()->SetReadOnly(true);
  // The literal's members come in the JSON object's own order.
  EXPECT_EQ(Box->GetRenderScript(),
            R"($(function(){$("#CB1_JQ").checkbox({readonly:true,checked:true,onChange:function (obj){$('input[name=\"CB1_JQ_DATA\"]').val($("#CB1_JQ").checkbox("option","checked"));AddChangedControl("CB1_JQ_DATA");},disabled:true,style:"ui-state-highlight"});});)");
  EXPECT_FALSE(Box->GetEnabled());
  // The style goes out as a CSS class name: jqcrHighlight gives ui-state-highlight and jqcrError
  // gives ui-state-error.
  Opts()->SetStyle(jqcrError);
  EXPECT_THAT(Box->GetRenderScript(), HasSubstr(R"(style:"ui-state-error")"));
}

TEST_F(CheckBoxFixture, OnClickOnlyWithAScriptOrHandlerAndThenWithTheSameLines) {
  // A developer script is a whole function; the fixed lines go first in it.
  Opts()->GetOnClick()->SetScript("function(obj){ window.clicked = obj.checked; }");
  const std::string withScript = Box->GetRenderScript();
  // The fixed lines are put straight after the opening brace, so the hidden input already holds
  // the new state when the developer's code runs. The developer's own header "function(obj)" is
  // kept, while a generated one reads "function (obj)".
  EXPECT_THAT(withScript, HasSubstr(R"({onClick:function(obj){$('input[name=\"CB1_JQ_DATA\"]').val($("#CB1_JQ").checkbox("option","checked"));AddChangedControl("CB1_JQ_DATA"); window.clicked = obj.checked; },onChange:)"))
      << withScript;
  Opts()->GetOnClick()->SetScript("");
  // Clearing the script has to remove onClick entirely, not leave an empty function, hence the
  // comparison with the full default script.
  EXPECT_EQ(Box->GetRenderScript(), StartUp());
  // A server handler: the lines, then the call of the box's callback.
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string withHandler = Box->GetRenderScript();
  const std::string head =
      R"({onClick:function (obj){$('input[name=\"CB1_JQ_DATA\"]').val($("#CB1_JQ").checkbox("option","checked"));AddChangedControl("CB1_JQ_DATA");)";
  ASSERT_THAT(withHandler, HasSubstr(head)) << withHandler;
  // The event name in this URL is the one APostedStateReachesTheClickHandler posts as "ajaxevent",
  // and "CB1.DoAjaxRequest" is its "callback" value. If either changes, both tests have to follow.
  EXPECT_THAT(withHandler, HasSubstr(R"(var url = "&ajaxevent=JQCheckExOptions.OnClick";)")) << withHandler;
  EXPECT_THAT(withHandler, HasSubstr(R"("CB1.DoAjaxRequest")")) << withHandler;
}

TEST_F(CheckBoxFixture, TheLinesBreakInDebugMode) {
  // Debug mode changes two things below: the script gets CR LF breaks, one of them between the
  // selector and ".val", and the file names lose their ".min". StartUp() describes the form
  // without breaks.
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Box->HiddenInputScript(),
            "$('input[name=\\\"CB1_JQ_DATA\\\"]')\r\n.val($(\"#CB1_JQ\").checkbox(\"option\",\"checked\"));\r\n"
            "AddChangedControl(\"CB1_JQ_DATA\");\r\n");
  // Despite ComboBox in their names, both functions return the check box plugin's files.
  EXPECT_EQ(IWZQJQUIComboBoxJSFile(), "jquery_ui/plugins/jquery.ui.checkbox.js");
  EXPECT_EQ(IWZQJQUIComboBoxCSSFile(), "jquery.ui.checkbox.css");
}

TEST_F(CheckBoxFixture, AnInvisibleBoxHidesItselfAtTheEndOfItsScript) {
  Box->SetVisible(false);
  const std::string script = Box->GetRenderScript();
  // The hiding lines must follow the plugin call, which ends in "}});". The markup checked in
  // ANewBox has no element of class ui-checkbox, so before that call the second selector would
  // find nothing to hide.
  EXPECT_TRUE(script.ends_with(
      R"(}});$("#CB1").css("visibility","hidden");$("#CB1 .ui-checkbox").css("display","none");});)"))
      << script;
}

// ---------------------------------------------------------------------------
// During a callback
// ---------------------------------------------------------------------------

TEST_F(CheckBoxFixture, EachSetCheckedOfACallbackSendsItsSetter) {
  const std::string setter =
      R"(<execute><![CDATA[var ui=$("#CB1_JQ")[0]; $("#CB1_JQ").checkbox("option","checked",true);]]></execute>)";
  // The mode has to be set before the setter runs, because SetChecked itself decides whether a
  // script is sent.
  Callback(true);
  Box->SetChecked(true);
  // Each Answer() covers what was gathered since the previous one, so the second check below needs
  // a setter of its own. SettersOfACallback relies on the same when it expects no "<execute>" at
  // its end.
  EXPECT_THAT(Answer(), HasSubstr(setter));
  Box->SetChecked(true);  // unchanged: sent again, the browser may have moved
  EXPECT_THAT(Answer(), HasSubstr(setter));
  Callback(false);
  Box->SetChecked(false);  // outside a callback: only the state
  EXPECT_FALSE(Box->GetChecked());
}

TEST_F(CheckBoxFixture, SettersOfACallback) {
  Element();
  Callback(true);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Script;
  };
  // The rows run in order on one box: "enabled" is a real change because "disabled" came before
  // it. In the caption row the double quote gets a backslash and "</" becomes "<\/", which keeps a
  // browser from ending the script early, while the apostrophe stays as it is.
  const TCase cases[] = {
      {"disabled", [&] { Box->SetEnabled(false); },
       R"(var ui=$("#CB1_JQ")[0]; $("#CB1_JQ").checkbox("option","disabled",true);)"},
      {"enabled", [&] { Box->SetEnabled(true); },
       R"(var ui=$("#CB1_JQ")[0]; $("#CB1_JQ").checkbox("option","disabled",false);)"},
      {"style", [&] { Opts()->SetStyle(jqcrError); },
       R"(var ui=$("#CB1_JQ")[0]; $("#CB1_JQ").checkbox("option","style","ui-state-error");)"},
      {"read-only", [&] { Opts()->SetReadOnly(true); },
       R"(var ui=$("#CB1_JQ")[0]; $("#CB1_JQ").checkbox("option","readonly",true);)"},
      {"caption", [&] { Box->SetCaption("Say \"hi\" </script> 'x'"); },
       R"($("#CB1_JQ").checkbox("setCaption","Say \"hi\" <\/script> 'x'");)"},
      {"value", [&] { Box->SetValue_("v'1"); }, R"($("#CB1_JQ").checkbox("setValue","v'1");)"},
  };
  for (const TCase& c : cases) {
    // One change, then one answer: this ties the script and the missing "<control" to the row
    // named in the message.
    c.Change();
    const std::string answer = Answer();
    EXPECT_THAT(answer, HasSubstr(std::string("<execute><![CDATA[") + c.Script + "]]></execute>"))
        << c.Name << ": " << answer;
    // The plugin carries Enabled: no "control" update for it.
    EXPECT_THAT(answer, Not(HasSubstr("<control"))) << c.Name << ": " << answer;
  }
  // Unchanged caption and value send nothing.
  Box->SetCaption("Say \"hi\" </script> 'x'");
  Box->SetValue_("v'1");
  // The caption and value are those the last two rows left behind, so both calls are repeats.
  // SetChecked behaves differently and sends its setter even when the state is the same.
  EXPECT_THAT(Answer(), Not(HasSubstr("<execute>")));
}

TEST_F(CheckBoxFixture, HidingInACallbackSendsTheDisplayScriptOnce) {
  Element();
  Callback(true);
  Box->SetVisible(false);
  Box->SetVisible(false);
  const std::string answer = Answer();
  // Two equal calls must leave one copy of each line, so the script is counted rather than just
  // searched for.
  EXPECT_EQ(Count(answer, R"($("#CB1 .ui-checkbox").css("display","none");)"), 1) << answer;
  EXPECT_EQ(Count(answer, R"($("#CB1").css("visibility","hidden");)"), 1) << answer;
  // Showing sets visibility to "inherit" and not "visible", so a box inside a hidden container
  // stays hidden with it.
  Box->SetVisible(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CB1").css("visibility","inherit");$("#CB1 .ui-checkbox").css("display","inline-block");)"));
}

TEST_F(CheckBoxFixture, ValueAndCaptionActionsGoToTheNextRenderOutsideACallback) {
  // The js functions return the script as text for the caller to use, whereas SetCheckCaption and
  // SetCheckValue below send the same script themselves.
  EXPECT_EQ(Box->jsSetCheckValue("a\"b"), R"($("#CB1_JQ").checkbox("setValue","a\"b");)");
  EXPECT_EQ(Box->jsSetCheckCaption("</script>"), R"($("#CB1_JQ").checkbox("setCaption","<\/script>");)");
  Box->SetCheckCaption("Later");
  EXPECT_THAT(Page(), HasSubstr(R"($("#CB1_JQ").checkbox("setCaption","Later");)"));
  Callback(true);
  Box->SetCheckValue("now");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CB1_JQ").checkbox("setValue","now");)"));
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

TEST_F(CheckBoxFixture, PostedTextTable) {
  struct TCase {
    const char* Text;
    bool Before, After;
  };
  // Words are matched in any letter case, and a number counts as true unless it is zero, so "2"
  // and "0.5" check the box. Text that is neither, such as "x" or an empty string, keeps the
  // earlier state; those rows therefore start from both states. Blanks are accepted around a
  // number (" 1 ") but not after a word ("True ").
  const TCase cases[] = {
      {"true", false, true}, {"FALSE", true, false}, {"0", true, false}, {"2", false, true},
      {"0.5", false, true},  {"x", true, true},      {"x", false, false}, {"", true, true},
      {"", false, false},    {" 1 ", false, true},   {"0,5", true, true}, {"True ", false, false},
  };
  for (const TCase& c : cases) {
    Box->SetChecked(c.Before);
    Box->SetValueByName("CB1_JQ_DATA", c.Text);
    EXPECT_EQ(Box->GetChecked(), c.After) << "\"" << c.Text << "\" from " << c.Before;
  }
  // Another control's name is not the box's.
  Box->SetChecked(false);
  Box->SetValueByName("CB2_JQ_DATA", "true");
  EXPECT_FALSE(Box->GetChecked());
}

TEST_F(CheckBoxFixture, APostedStateReachesTheClickHandler) {
  Page();
  // The handler records what it sees while it runs. Checking the box after the request alone would
  // not show that the posted state was applied before the event fired.
  bool seen = false;
  Opts()->GetOnClick()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = Box->GetChecked(); }));
  // The fields mirror what the browser script produces: "CB1_JQ_DATA" is the hidden input's value,
  // and "IW_Changed" names that input as AddChangedControl does.
  auto request = Post({{"callback", "CB1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"CB1_JQ_DATA", "true"},
                       {"IW_Changed", "CB1_JQ_DATA"},
                       {"ajaxevent", "JQCheckExOptions.OnClick"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Box->GetChecked());
  // The state goes back to the browser as it arrived.
  EXPECT_THAT(answer, HasSubstr(R"($("#CB1_JQ").checkbox("option","checked",true);)")) << answer;
}

// ---------------------------------------------------------------------------
// Grid cell editor
// ---------------------------------------------------------------------------

TEST_F(CheckBoxFixture, CustomValueScriptTable) {
  struct TCase {
    // The parameter splits at its first colon: "Y:N:Z" gives "Y" when checked and "N:Z" when not.
    // Without a colon the unchecked value is an empty string.
    const char* Param;
    const char* On;
    const char* Off;
  };
  const TCase cases[] = {
      {"Y:N", R"("Y")", R"("N")"},
      {"Y", R"("Y")", R"("")"},
      {"Y:N:Z", R"("Y")", R"("N:Z")"},
      {"a\"b:</script>", R"("a\"b")", R"("<\/script>")"},
  };
  for (const TCase& c : cases) {
    // Reading returns one of the two values, but writing compares with the checked value alone, so
    // whatever else a cell holds, the unchecked value included, clears the box.
    const std::string expected = std::string(R"(if (operation=="get") {   var b = $("#CB1_JQ").checkbox("option","checked");   if (b) return )") +
                                 c.On + "; else return " + c.Off + R"(; } else {   $("#CB1_JQ").checkbox("option","checked",value == )" +
                                 c.On + "); } ";
    EXPECT_EQ(Box->GetCustomValueScript(c.Param), expected) << c.Param;
  }
}

TEST_F(CheckBoxFixture, TheBoxIsAGridControl) {
  zqtest::TGridControlDouble grid(Box);
  // The grid double must have accepted the box before its editor is used, so a failure here stops
  // the test.
  ASSERT_TRUE(grid.Valid());
  EXPECT_EQ(grid.Editor()->jsSetFocus(), R"($("#CB1_JQ").focus();)");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // The wrapper supplies the parameters "operation" and "value" that the script from
  // GetCustomValueScript uses by name; renaming either has to be done in both places.
  EXPECT_EQ(grid.ValueFunction("Y:N"),
            R"(function(operation, value){if (operation=="get") {   var b = $("#CB1_JQ").checkbox("option","checked");   )"
            R"(if (b) return "Y"; else return "N"; } else {   $("#CB1_JQ").checkbox("option","checked",value == "Y"); } })");
}

// ---------------------------------------------------------------------------
// Published properties and the designer
// ---------------------------------------------------------------------------

TEST_F(CheckBoxFixture, StoredProperties) {
  // What a form file writes: stored by its rule and not at its default.
  auto stored = [&](const char* AName) {
    // A name that is not published gives null and counts as not stored, just like a default. For
    // Css, LoadHidden, Enabled and CaptionPosition, the later EXPECT_TRUE lines rule out a
    // mistyped name.
    const rtl::TPropInfo* p = rtl::GetPropInfo(Box, AName);
    return p && rtl::IsStoredProp(Box, *p) && !rtl::IsDefaultPropValue(Box, *p);
  };
  EXPECT_FALSE(stored("Css"));
  EXPECT_FALSE(stored("LoadHidden"));
  EXPECT_FALSE(stored("Enabled"));
  EXPECT_FALSE(stored("CaptionPosition"));
  EXPECT_FALSE(stored("DataLink"));
  EXPECT_EQ(rtl::GetPropInfo(Box, "Checked"), nullptr);  // public, never stored
  Box->SetCss("other");
  Box->SetLoadHidden(false);
  Box->SetEnabled(false);
  Box->SetCaptionPosition(jqcpLeft);
  Box->SetChecked(true);  // kept by the options' "Checked"
  EXPECT_TRUE(stored("Css"));
  EXPECT_TRUE(stored("LoadHidden"));
  EXPECT_TRUE(stored("Enabled"));
  EXPECT_TRUE(stored("CaptionPosition"));
  EXPECT_TRUE(stored("JQCheckExOptions"));
  const rtl::TPropInfo* checked = rtl::GetPropInfo(Opts(), "Checked");
  ASSERT_NE(checked, nullptr);
  EXPECT_TRUE(rtl::IsStoredProp(Opts(), *checked));
}

TEST_F(CheckBoxFixture, DesignElementLinksThePluginsSheet) {
  // Design mode is switched on before the element is rendered. The sheet's link then stands inside
  // the box's own div, with a relative path and no "?v=", unlike the page's link in ANewBox.
  Form->SetDesigning(true);
  iw::TIWHTMLTag sheets("head");
  iw::TIWHTMLTagPtr tag = Box->RenderDesignHTML(&sheets);
  ASSERT_TRUE(tag);
  const std::string html = tag->Render();
  EXPECT_TRUE(html.starts_with(R"(<div ID="CB1" class="ui-widget"><input id="CB1_JQ" type="checkbox">)")) << html;
  EXPECT_TRUE(html.ends_with(R"(<link rel="stylesheet" type="text/css" media="screen" href="css/jquery.ui.checkbox.min.css"></div>)"))
      << html;
}

// Gives the box an element name with both kinds of quote and a closing script tag, characters that
// would break a selector or end the script if copied in unescaped.
class TOddlyNamedBox : public TIWZQJQCheckBoxEx {
 public:
  using TIWZQJQCheckBoxEx::TIWZQJQCheckBoxEx;
  std::string GetHTMLName() override { return "B'\"</script>"; }
};

TEST_F(CheckBoxFixture, AnElementNameReachesTheHiddenInputScriptAsALiteral) {
  auto* box = rtl::Create<TOddlyNamedBox>(Form);
  box->SetParent(Form);
  EXPECT_EQ(box->HiddenInputScript(),
            R"($('input[name=\"B\'\"\u003C/script\u003E_JQ_DATA\"]').val($("#B'\"<\/script>_JQ").checkbox("option","checked"));)"
            R"(AddChangedControl("B'\"<\/script>_JQ_DATA");)");
}

}  // namespace zqtest_checkbox

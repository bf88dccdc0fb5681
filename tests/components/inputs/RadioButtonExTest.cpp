// The radio button Ex: its markup with and without a group, the start-up
// script (the "groupedEx" flag, the hidden-input lines, no closing
// semicolon), setters and keyed scripts during a callback, text that must not
// leave its literal, the posted state and the grid contract.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/TypInfo.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/components/inputs/RadioTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

// Compares the button's output with exact expected text, on one button that the set-up names RB1.
// Some tests read the markup and start-up script directly. Others render the button, switch to
// callback mode, call setters and take what Answer() collected, and one posts a request through
// the dispatcher. The hidden input RB1_JQ_DATA ties these paths together: the start-up script
// fills it and marks it changed, and its posted text becomes the checked state. Most table tests
// reuse the one button from row to row, so the order of rows and calls matters.
class RadioButtonExTest : public RadioFixture {
 protected:
  void SetUp() override {
    RadioFixture::SetUp();
    Rb = AddButton("RB1");
  }
  /// The start-up script of RB1 with default options.
  static std::string StartUp(bool AGrouped) {
    // The flag is the one variable part; the rest is fixed text. The backslashes before the quotes
    // in the input selector belong to the expected script, since a raw string keeps them. The
    // handler stores the state in the hidden input before it names that input as changed.
    return std::string(R"($(function(){$("#RB1_JQ").checkbox({groupedEx:)") + (AGrouped ? "true" : "false") +
           R"(,onChange:function (obj){$('input[name=\"RB1_JQ_DATA\"]').val($("#RB1_JQ").checkbox("option","checked"));)"
           R"(AddChangedControl("RB1_JQ_DATA");}})});)";
  }
  TIWZQJQRadioButtonEx* Rb = nullptr;
};

TEST_F(RadioButtonExTest, ANewButtonHasNoGroup) {
  EXPECT_EQ(Rb->GetWidth(), 100);
  EXPECT_EQ(Rb->GetHeight(), 21);
  EXPECT_EQ(Rb->GetCss(), "ui-widget");
  EXPECT_EQ(Rb->GetCaptionPosition(), jqrcpRight);
  EXPECT_TRUE(Rb->GetEnabled());
  EXPECT_FALSE(Rb->GetChecked());
  EXPECT_EQ(Rb->GetJQHTMLName(), "RB1_JQ");
  // No group: no NAME, and the literal says "groupedEx" false; the widget
  // call ends with ")" and no semicolon.
  EXPECT_EQ(Markup(Rb), SheetLink() + R"(<input ID="RB1_JQ" type="radio"><label for="RB1_JQ"></label>)");
  EXPECT_EQ(Rb->GetRenderScript(), StartUp(false));
  // On a page the markup's style-sheet link goes to the page's list, linked once in its head.
  EXPECT_EQ(Element(Rb),
            R"(<div style="position:absolute;left:0px;top:0px;width:100px;height:21px;border-style:none;" id="RB1" )"
            R"(class="ui-widget"><input ID="RB1_JQ" type="radio"><label for="RB1_JQ"></label></div>)");
  // The version comes from the package constant, so a new version does not break the expectation.
  // The newline ends each entry, which lets the two links below be compared as one text, order
  // included.
  const std::string v = std::string("?v=") + ZQPackageVersion + "\n";
  EXPECT_EQ(Links, "/css/zqcss.min.css" + v + "/css/jquery.ui.checkbox.min.css" + v);
  // The input starts with an empty value, not with "false". An empty post leaves the checked state
  // alone, as PostedTextTable shows, so a button the user did not touch keeps its state.
  EXPECT_THAT(Hidden, HasSubstr(R"(<input type="hidden" name="RB1_JQ_DATA" id="RB1_JQ_DATA" value="">)"));
  rtl::TStringList scripts;
  Rb->GetScriptLinks(&scripts);
  // The last link alone is pinned: the plugin's script has to stay behind whatever other scripts
  // the button asks for.
  EXPECT_EQ(scripts.Get(scripts.GetCount() - 1), "jquery_ui/plugins/jquery.ui.checkbox.min.js");
}

TEST_F(RadioButtonExTest, AGroupIsTheInputsNameAndGroupedEx) {
  // One call has to show in two places, the NAME attribute and the "groupedEx" flag, so both are
  // compared in full.
  Rb->SetGroup("size");
  EXPECT_EQ(Markup(Rb), SheetLink() + R"(<input ID="RB1_JQ" NAME="size" type="radio"><label for="RB1_JQ"></label>)");
  EXPECT_EQ(Rb->GetRenderScript(), StartUp(true));
  // Each button of a group posts its own state.
  auto* other = AddButton("RB2", "size");
  EXPECT_THAT(other->GetRenderScript(), HasSubstr(R"(AddChangedControl("RB2_JQ_DATA");)"));
}

TEST_F(RadioButtonExTest, MarkupTable) {
  struct TCase {
    const char* Name;
    TIWZQJQRadioExCaptionPos Pos;
    const char* Caption;
    const char* Value;
    bool Checked, Disabled, TabStop, TabIndex;
    const char* Markup;
  };
  const TCase cases[] = {
      {"caption left", jqrcpLeft, "Left", "", false, false, true, false,
       R"(<label for="RB1_JQ">Left</label><input ID="RB1_JQ" type="radio">)"},
      {"caption right, value, checked", jqrcpRight, "R & <b>", "v\"1", true, false, true, false,
       R"(<input ID="RB1_JQ" type="radio" value="v&quot;1" checked="checked"><label for="RB1_JQ">R &amp; &lt;b&gt;</label>)"},
      {"disabled, no tab stop", jqrcpRight, "", "", false, true, false, false,
       R"(<input ID="RB1_JQ" type="radio" disabled="disabled" tabindex="-1"><label for="RB1_JQ"></label>)"},
      // Second in the form's tab order, after the fixture's box.
      {"tab index", jqrcpRight, "", "", false, false, true, true,
       R"(<input ID="RB1_JQ" type="radio" tabindex="2"><label for="RB1_JQ"></label>)"},
  };
  // Every row sets all seven properties on the same button, so nothing carries over from the row
  // before: the "disabled" row, for example, clears the check and the value that the second row
  // set. Disabled is turned round for SetEnabled.
  for (const TCase& c : cases) {
    Rb->SetCaptionPosition(c.Pos);
    Rb->SetCaption(c.Caption);
    Rb->SetValue_(c.Value);
    Rb->SetChecked(c.Checked);
    Rb->SetEnabled(!c.Disabled);
    Rb->SetTabStop(c.TabStop);
    // The flag itself is passed as the index. False writes no tabindex, while true, converted to
    // 1, comes out as "2". The -1 of the "no tab stop" row comes from SetTabStop, since its flag
    // here is false.
    Rb->SetTabIndex(c.TabIndex);
    EXPECT_EQ(Markup(Rb), SheetLink() + c.Markup) << c.Name;
  }
}

TEST_F(RadioButtonExTest, OptionsInTheLiteral) {
  Rb->SetChecked(true);
  Rb->SetEnabled(false);
  Rb->GetJQRadioOptions()->SetStyle(jqcrHighlight);
  // The script is built after the setters, so the options stand in the start-up literal itself.
  // Substrings are compared, which leaves the order of the options open. The flag for the group is
  // still written when it is false.
  const std::string script = Rb->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("checked:true"));
  EXPECT_THAT(script, HasSubstr("disabled:true"));
  EXPECT_THAT(script, HasSubstr(R"(style:"ui-state-highlight")"));
  EXPECT_THAT(script, HasSubstr("groupedEx:false"));
}

TEST_F(RadioButtonExTest, OnClickOnlyWithAScriptOrHandlerAndWithoutTheStateLines) {
  TIWZQJSonFunc* click = Rb->GetJQRadioOptions()->GetOnClick();
  click->SetScript("function(obj){ window.clicked = obj.checked; }");
  // The commas on both sides are part of the check: the script has to stand unchanged, and
  // unquoted, as one option among others in the literal.
  EXPECT_THAT(Rb->GetRenderScript(), HasSubstr(R"(,onClick:function(obj){ window.clicked = obj.checked; },)"));
  click->SetScript("");
  // An emptied script must leave no trace of "onClick", so the whole start-up script is compared
  // with the default one again.
  EXPECT_EQ(Rb->GetRenderScript(), StartUp(false));
  // The handler does nothing; that it is assigned is enough to make the button write an "onClick"
  // that calls the server.
  click->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  const std::string withHandler = Rb->GetRenderScript();
  EXPECT_THAT(withHandler, HasSubstr(R"(var url = "&ajaxevent=JQRadioOptions.OnClick";)")) << withHandler;
  EXPECT_THAT(withHandler, HasSubstr(R"("RB1.DoAjaxRequest")")) << withHandler;
  // Only "onChange" stores the state.
  EXPECT_EQ(Count(withHandler, "AddChangedControl(\"RB1_JQ_DATA\")"), 1) << withHandler;
}

// ---------------------------------------------------------------------------
// During a callback
// ---------------------------------------------------------------------------

TEST_F(RadioButtonExTest, ValueTwiceInACallbackSendsOneScriptWithTheLast) {
  // The button is rendered before callback mode starts, so the setters below change an element the
  // page already has.
  Element(Rb);
  Callback(true);
  Rb->SetValue_("first");
  Rb->SetValue_("a\"b</script>");
  const std::string answer = Answer();
  // The second value has to replace the first one instead of adding a second call. In the script
  // that is kept, the quote is escaped and "</script>" becomes "<\/script>", which JavaScript
  // reads as the same text.
  EXPECT_EQ(Count(answer, "\"setValue\""), 1) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#RB1_JQ").checkbox("setValue","a\"b<\/script>");)")) << answer;
}

TEST_F(RadioButtonExTest, SettersOfACallback) {
  Element(Rb);
  Callback(true);
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Script;
  };
  const TCase cases[] = {
      {"group", [&] { Rb->SetGroup("g2"); }, R"($("#RB1_JQ").attr("NAME","g2");)"},
      {"group quoted", [&] { Rb->SetGroup("g\"); alert(1); //"); },
       R"($("#RB1_JQ").attr("NAME","g\"); alert(1); \/\/");)"},
      {"caption", [&] { Rb->SetCaption("Say \"hi\" </script> 'x'"); },
       R"($("#RB1_JQ").checkbox("setCaption","Say \"hi\" <\/script> 'x'");)"},
      {"checked", [&] { Rb->SetChecked(true); },
       R"(var ui=$("#RB1_JQ")[0]; $("#RB1_JQ").checkbox("option","checked",true);)"},
      {"checked again", [&] { Rb->SetChecked(true); },
       R"(var ui=$("#RB1_JQ")[0]; $("#RB1_JQ").checkbox("option","checked",true);)"},
      {"disabled", [&] { Rb->SetEnabled(false); },
       R"(var ui=$("#RB1_JQ")[0]; $("#RB1_JQ").checkbox("option","disabled",true);)"},
      {"style", [&] { Rb->GetJQRadioOptions()->SetStyle(jqcrError); },
       R"(var ui=$("#RB1_JQ")[0]; $("#RB1_JQ").checkbox("option","style","ui-state-error");)"},
  };
  // The rows build on each other: the button keeps its state, but Answer() has to hand over the
  // waiting script so that the next row sees its own alone. The "checked again" row sets true on a
  // button that is already checked and still expects the script, unlike the texts after the loop.
  for (const TCase& c : cases) {
    c.Change();
    const std::string answer = Answer();
    // With the opening and closing tags in the expected text, the script has to be the entire
    // content of the execute item; a leftover from an earlier row would fail here.
    EXPECT_THAT(answer, HasSubstr(std::string("<execute><![CDATA[") + c.Script + "]]></execute>"))
        << c.Name << ": " << answer;
    // The change travels as script alone, so the answer must not carry a control element for RB1
    // too.
    EXPECT_THAT(answer, Not(HasSubstr("<control id=\"RB1\""))) << c.Name << ": " << answer;
  }
  // Unchanged texts send nothing.
  Rb->SetCaption("Say \"hi\" </script> 'x'");
  // This is the value of the "group quoted" row, the last group the table set. The earlier "g2"
  // would count as a change and send a script.
  Rb->SetGroup("g\"); alert(1); //");
  EXPECT_THAT(Answer(), Not(HasSubstr("<execute>")));
}

TEST_F(RadioButtonExTest, ValueAndCaptionActionsEndWithoutSemicolon) {
  // The js functions return the call as text for use inside a larger script, hence no semicolon.
  // The Set functions below send the same call, and there the semicolon is added.
  EXPECT_EQ(Rb->jsSetRadioBtnValue("a\"b"), R"($("#RB1_JQ").checkbox("setValue","a\"b"))");
  EXPECT_EQ(Rb->jsSetRadioBtnCaption("</script>"), R"($("#RB1_JQ").checkbox("setCaption","<\/script>"))");
  Rb->SetRadioBtnCaption("Later");  // outside a callback: with the next page
  EXPECT_THAT(Page(), HasSubstr(R"($("#RB1_JQ").checkbox("setCaption","Later");)"));
  Callback(true);
  Rb->SetRadioBtnValue("now");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#RB1_JQ").checkbox("setValue","now");)"));
}

// ---------------------------------------------------------------------------
// Posted state
// ---------------------------------------------------------------------------

TEST_F(RadioButtonExTest, PostedTextTable) {
  struct TCase {
    const char* Text;
    bool Before, After;
  };
  const TCase cases[] = {
      {"true", false, true}, {"FALSE", true, false}, {"0", true, false}, {"2", false, true},
      {"x", true, true},     {"", false, false},     {"", true, true},
  };
  // The state is set before each post, so a text that changes nothing can be told from one that
  // means false. "x" keeps true, and the empty text keeps either state. A number counts as true
  // unless it is zero: "2" checks the button and "0" unchecks it.
  for (const TCase& c : cases) {
    Rb->SetChecked(c.Before);
    Rb->SetValueByName("RB1_JQ_DATA", c.Text);
    EXPECT_EQ(Rb->GetChecked(), c.After) << "\"" << c.Text << "\" from " << c.Before;
  }
  // A state posted for another button of the group is not this one's.
  Rb->SetChecked(false);
  Rb->SetValueByName("RB2_JQ_DATA", "true");
  EXPECT_FALSE(Rb->GetChecked());
}

TEST_F(RadioButtonExTest, APostedStateReachesTheChangeHandler) {
  Page();
  bool seen = false;
  // The handler reads the button itself, so "seen" becomes true only if the posted state was
  // stored before the event ran. Both start as false.
  Rb->GetJQRadioOptions()->GetOnChange()->SetOnEvent(
      TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = Rb->GetChecked(); }));
  // IW_Changed names the hidden input, as AddChangedControl does in the browser, and "ajaxevent"
  // picks the event to run on the control named in "callback".
  auto request = Post({{"callback", "RB1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"RB1_JQ_DATA", "true"},
                       {"IW_Changed", "RB1_JQ_DATA"},
                       {"ajaxevent", "JQRadioOptions.OnChange"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Rb->GetChecked());
}

// ---------------------------------------------------------------------------
// Grid cell editor, published properties
// ---------------------------------------------------------------------------

TEST_F(RadioButtonExTest, TheButtonIsAGridControl) {
  zqtest::TGridControlDouble grid(Rb);
  ASSERT_TRUE(grid.Valid());
  EXPECT_EQ(grid.Editor()->jsSetFocus(), R"($("#RB1_JQ").focus();)");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // The text before the colon stands for checked and the text after it for unchecked. With "S:M",
  // "get" returns "S" or "M", and setting compares with "S" alone, so a value such as "X" unchecks
  // the button.
  EXPECT_EQ(grid.ValueFunction("S:M"),
            R"(function(operation, value){if (operation=="get") {   var b = $("#RB1_JQ").checkbox("option","checked");   )"
            R"(if (b) return "S"; else return "M"; } else {   $("#RB1_JQ").checkbox("option","checked",value == "S"); } })");
  EXPECT_THAT(grid.ValueFunction("a\"b:</script>"), HasSubstr(R"(return "a\"b"; else return "<\/script>";)"));
}

TEST_F(RadioButtonExTest, StoredProperties) {
  auto stored = [&](const char* AName) {
    // A property counts as stored when it has type information, its stored rule allows it and its
    // value differs from the default. An unknown name also gives false, so it is the second loop,
    // which expects true, that shows a name exists.
    const rtl::TPropInfo* p = rtl::GetPropInfo(Rb, AName);
    return p && rtl::IsStoredProp(Rb, *p) && !rtl::IsDefaultPropValue(Rb, *p);
  };
  for (const char* name : {"Css", "Enabled", "CaptionPosition", "DataLink", "Group", "Checked", "Value"})
    EXPECT_FALSE(stored(name)) << name;
  Rb->SetCss("other");
  Rb->SetEnabled(false);
  Rb->SetCaptionPosition(jqrcpLeft);
  Rb->SetGroup("g");
  Rb->SetChecked(true);
  Rb->SetValue_("v");
  for (const char* name : {"Css", "Enabled", "CaptionPosition", "Group", "Checked", "Value", "JQRadioOptions"})
    EXPECT_TRUE(stored(name)) << name;
}

}  // namespace zqtest_checkbox

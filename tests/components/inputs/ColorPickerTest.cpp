// The colour picker swatch: the start-up call with its fixed scripts, the
// posted colour (only "#rrggbb" is taken), the colour sent to the browser
// during a callback as a literal, the control's Color, the element's look
// and files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQColorPicker.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/TypInfo.h"
#include "tests/components/inputs/CheckBoxTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_colorpicker {

using namespace zq;

namespace {

/// What "onChange" and "onSubmit" do before the developer's script.
constexpr const char* kStore =
    R"($("input[name=\"CP1\"]").val("#"+hex); var ui = $("#CP1"); ui.css("background-color","#"+hex); )"
    R"(AddChangedControl("CP1"); )";

}  // namespace

// Tests a colour picker, CP1, that stands on the same form as the check box of the base fixture,
// whose Element, Answer and Callback helpers it uses. The colour lives in the options, and the
// tests follow it from there into the element's style, the hidden input, the start-up script and
// the control's Color, and back again from a post. What a test expects of the fixed scripts comes
// from kStore, so a change to that script is made in one place.
class ColorPickerFixture : public zqtest_checkbox::CheckBoxFixture {
 protected:
  void SetUp() override {
    CheckBoxFixture::SetUp();
    Cp = rtl::Create<TIWZQJQColorPicker>(Form);
    Cp->SetName("CP1");
    Cp->SetParent(Form);
  }
  // Hides the base fixture's Opts, which returns the check box's options; in these tests the name
  // means the picker's.
  TIWZQJQColorPickerOptions* Opts() { return Cp->GetJQColorPickerOptions(); }

  TIWZQJQColorPicker* Cp = nullptr;
};

TEST_F(ColorPickerFixture, ANewPickerCallsThePluginOnItsElementAndPostsUnderItsName) {
  // The whole script is compared, so a new picker may write no option besides its two events. The
  // submit handler hides the picker through the variable ui, which the shared part declares, so
  // that part has to come first.
  EXPECT_EQ(Cp->GetRenderScript(),
            std::string("$(function(){$(\"#CP1\").ColorPicker({onChange:function (hsb,hex,rgb){") + kStore +
                "},onSubmit:function (hsb,hex,rgb){" + kStore + "ui.ColorPickerHide(); }});});");
  rtl::TStringList names;
  Cp->GetInputControlNames(&names);
  EXPECT_GE(names.IndexOf("CP1"), 0);
  // The input stands inside the element with the colour, without the element's id.
  const std::string page = Page();
  EXPECT_EQ(Count(page, R"(name="CP1")"), 1) << page;
  EXPECT_EQ(Count(page, R"(id="CP1")"), 1) << page;
  EXPECT_THAT(Element(Cp), HasSubstr(R"(<input type="hidden" name="CP1" value="#ff0000"></div>)"));
  // The input is written inside the element and must not appear among the page's hidden inputs as
  // well, or the colour would be posted twice.
  EXPECT_THAT(Hidden, Not(HasSubstr(R"(name="CP1")")));
  rtl::TStringList links;
  Cp->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("ColorPicker/colorpicker.min.js"), 0);
  ZQForceJavascriptDebug(true);
  links.Clear();
  Cp->GetScriptLinks(&links);
  EXPECT_GE(links.IndexOf("ColorPicker/colorpicker.js"), 0);
  ZQForceJavascriptDebug(false);
}

TEST_F(ColorPickerFixture, TheElementIsASwatchInTheColourWithAPointerAndTheStyleSheet) {
  const std::string element = Element(Cp);
  EXPECT_THAT(element, HasSubstr("background-color:#ff0000")) << element;
  EXPECT_THAT(element, HasSubstr("cursor:pointer")) << element;
  EXPECT_THAT(element, HasSubstr("border-style:double;border-width:1px")) << element;
  EXPECT_THAT(element, HasSubstr("height:21px")) << element;
  EXPECT_THAT(Links, HasSubstr("ColorPicker/colorpicker.min.css"));
  // A colour set by code stays inside its attribute and its literal.
  Opts()->SetColor("\"><script>x</script>");
  // The same text needs two kinds of escaping: entities in the input's value attribute, and \"
  // with <\/script> in the script's literal.
  const std::string odd = Element(Cp);
  EXPECT_THAT(odd, HasSubstr(R"(value="&quot;&gt;&lt;script&gt;x&lt;/script&gt;")")) << odd;
  EXPECT_THAT(odd, Not(HasSubstr("<script>"))) << odd;
  EXPECT_THAT(Cp->GetRenderScript(), HasSubstr(R"(color:"\"><script>x<\/script>")")) << Cp->GetRenderScript();
  Opts()->SetColor("#ff0000");
  // A swatch that only shows its colour has the ordinary cursor.
  Opts()->SetPreviewOnly(true);
  EXPECT_THAT(Element(Cp), Not(HasSubstr("cursor:pointer")));
  EXPECT_THAT(Cp->GetRenderScript(), HasSubstr("previewOnly:true"));
}

TEST_F(ColorPickerFixture, OnlyAPostedHexColourIsTaken) {
  struct TCase {
    const char* Posted;
    const char* After;
  };
  // The cases run in order on one picker, and After is the last colour that was accepted.
  // "#12ab3F" is taken with its case unchanged and stays through the refused posts until "#00FF00"
  // replaces it. A colour needs the "#" and exactly six hex digits: five, seven, or a "g" among
  // them are refused.
  const TCase cases[] = {
      {"", "#ff0000"},          {"#12ab3F", "#12ab3F"},        {"');alert(1);//", "#12ab3F"},
      {"red", "#12ab3F"},       {"#12ab3", "#12ab3F"},         {"#12ab3f0", "#12ab3F"},
      {"12ab3f", "#12ab3F"},    {"#12ab3g", "#12ab3F"},        {"#00FF00", "#00FF00"},
  };
  Opts()->SetColor("#ff0000");
  for (const TCase& c : cases) {
    Cp->SetValue(c.Posted);
    EXPECT_EQ(Opts()->GetColor(), c.After) << c.Posted;
  }
}

TEST_F(ColorPickerFixture, ANewColourDuringACallbackMovesThePickerAndTheSameOneQueuesNothing) {
  // The page is rendered before callback mode begins, so the answers hold only what the setters
  // below queue.
  Page();
  Callback(true);
  // Red is already the default colour, so this sets no new value and nothing may be queued.
  Opts()->SetColor("#ff0000");
  EXPECT_THAT(Answer(), Not(HasSubstr("ColorPicker")));
  Opts()->SetColor("#00ff00");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CP1").ColorPickerSetColor("#00ff00");)"));
  // Text set by code stays inside its literal.
  Opts()->SetColor("');alert(1);//\"</script>");
  // The literal is in double quotes, so the single quote stays as it is, while the double quote
  // and each slash are escaped.
  EXPECT_THAT(Answer(), HasSubstr(R"($("#CP1").ColorPickerSetColor("');alert(1);\/\/\"<\/script>");)"));
}

TEST_F(ColorPickerFixture, APostedColourReachesTheHandlerAndIsNotSentBack) {
  Page();
  std::string seen;
  // The handler reads the option while the request is being dispatched; it sees the new colour
  // only if the posted field is stored before the event is raised.
  Opts()->GetOnSubmit()->SetOnEvent(TIWZQEvent([&](rtl::TObject*, rtl::TStrings*) { seen = Opts()->GetColor(); }));
  auto request = Post({{"callback", "CP1.DoAjaxRequest"},
                       {"IW_FormName", "MAINFORM"},
                       {"CP1", "#1e90ff"},
                       {"IW_Changed", "CP1"},
                       {"ajaxevent", "JQColorPickerOptions.OnSubmit"}});
  const std::string answer = Dispatch(*request, iw::TIWRequestKind::rkCallback);
  EXPECT_EQ(LastCode, 200) << answer;
  EXPECT_EQ(seen, "#1e90ff");
  // A TColor keeps blue in its high byte and red in its low one, so #1e90ff becomes 0xff901e.
  EXPECT_EQ(Cp->get_WebColor(), vcl::TColor(0xff901e));
  EXPECT_THAT(answer, Not(HasSubstr("ColorPickerSetColor"))) << answer;
}

// Without live preview the fixed script leaves onChange, which then holds the developer's body
// alone, while onSubmit still stores the colour. Moving the picker then changes nothing that is
// posted until the user submits.
TEST_F(ColorPickerFixture, WithoutLivePreviewOnlyTheSubmitStoresTheColour) {
  Opts()->SetLivePreview(false);
  Opts()->GetOnChange()->SetScript("function (hsb,hex,rgb){console.log(hex);}");
  const std::string script = Cp->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("onChange:function (hsb,hex,rgb){console.log(hex);}")) << script;
  EXPECT_THAT(script, HasSubstr(std::string("onSubmit:function (hsb,hex,rgb){") + kStore + "ui.ColorPickerHide(); }"))
      << script;
  EXPECT_THAT(script, HasSubstr("livePreview:false")) << script;
}

TEST_F(ColorPickerFixture, OptionsAndTheDoubleClickOptionsGoIntoTheLiteral) {
  Opts()->SetFlat(true);
  Opts()->SetEventName("dblclick");
  Opts()->GetDblClickOpts()->SetPickColor(true);
  Opts()->GetDblClickOpts()->SetCloseOnDblClick(true);
  Opts()->GetDblClickOpts()->GetOnDblClick()->SetScript("function (event){done(event);}");
  Opts()->GetOnShow()->SetScript("function (colpkr){shown(colpkr);}");
  const std::string script = Cp->GetRenderScript();
  // The double-click options form a nested object with an event of its own. pickColor was set
  // first but is written last, so the keys do not follow the order of the setter calls.
  for (const char* part : {R"(eventName:"dblclick")", "flat:true", "onShow:function (colpkr){shown(colpkr);}",
                           "dblClickOpts:{closeOnDblClick:true,onDblClick:function (event){done(event);},pickColor:true}"})
    EXPECT_THAT(script, HasSubstr(part)) << script;
}

TEST_F(ColorPickerFixture, TheControlColourIsTheOptionColour) {
  EXPECT_EQ(Cp->get_WebColor(), vcl::clRed);
  // The bytes are turned round on the way to the option: 0x3f2a1b has red 1b, green 2a and blue
  // 3f, which gives "#1b2a3f".
  Cp->set_WebColor(vcl::TColor(0x3f2a1b));
  EXPECT_EQ(Opts()->GetColor(), "#1b2a3f");
  EXPECT_THAT(Cp->GetRenderScript(), HasSubstr(R"(color:"#1b2a3f")"));
  EXPECT_THAT(Element(Cp), HasSubstr("background-color:#1b2a3f"));
  // Through the published property too.
  rtl::SetPropValue(Cp, "Color", rtl::Variant(0x00ff00));
  EXPECT_EQ(Opts()->GetColor(), "#00ff00");
}

TEST_F(ColorPickerFixture, ActionsAndTheDestroyScript) {
  // jsHide answers an expression without a semicolon, jsSetColor a whole statement; code that
  // joins them with other script has to allow for that.
  EXPECT_EQ(Cp->jsHide(), R"($("#CP1").ColorPickerHide())");
  EXPECT_EQ(Cp->jsSetColor("#010203"), R"($("#CP1").ColorPickerSetColor("#010203");)");
  // The script first asks whether the plugin has a destroy function, so a page where it is missing
  // runs on without an error.
  EXPECT_THAT(Cp->GetPluginDestroyJs(), HasSubstr(R"(if ($("#CP1").ColorPickerDestroy) { $("#CP1").ColorPickerDestroy(); })"));
}

TEST_F(ColorPickerFixture, AFormFileKeepsTheColourOnceAndTheOptions) {
  Opts()->SetColor("#0a0b0c");
  Opts()->SetFlat(true);
  Opts()->GetDblClickOpts()->SetPickColor(true);
  // Equal first and last positions mean that the colour does not occur twice. They would also be
  // equal if it were missing, which the check on the loaded picker rules out.
  const std::string text = rtl::ComponentToString(Cp);
  // The control's Color shows the option's: only the option is written.
  EXPECT_EQ(text.find("0a0b0c"), text.rfind("0a0b0c")) << text;
  // The text still carries the name CP1 and both pickers belong to the same form, so the first
  // gives up the name before the second is read.
  Cp->SetName("CPWritten");
  auto* loaded = rtl::Create<TIWZQJQColorPicker>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_EQ(loaded->GetJQColorPickerOptions()->GetColor(), "#0a0b0c");
  EXPECT_TRUE(loaded->GetJQColorPickerOptions()->GetFlat());
  EXPECT_TRUE(loaded->GetJQColorPickerOptions()->GetDblClickOpts()->GetPickColor());
  EXPECT_EQ(loaded->get_WebColor(), vcl::TColor(0x0c0b0a));
}

}  // namespace zqtest_colorpicker

// The slider: the template of the copied text, the posted value, the
// start-up literal with its fixed "change" and "slide" scripts, the output
// kinds, the style and design element, the setters during a callback, the
// grid editor; the combo box that drives a slider.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQSlider.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/web/IWControls.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/core/framework/FormFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_slider {

using namespace zq;

// Checks first how a text template becomes a script expression, as the slide script further down
// is built from such expressions. The later tests put one slider SL1 on a form and follow its
// value both ways: out through the start-up script and the lines of a callback, and back through
// the posted input SL1_DATA. Opts() leads to the settings and During() returns what a change
// sends.
TEST(SliderTemplate, TurnsATemplateIntoAScriptExpression) {
  struct TCase {
    const char* Template;
    bool WithValues;
    const char* Expression;
  };
  const TCase cases[] = {
      {"{value}", false, "ui.value+''"},
      {"Speed: {value} km/h", false, "'Speed: '+ui.value+' km/h'"},
      {"{values[0]} - {values[1]}", true, "ui.values[0]+' - '+ui.values[1]"},
      {"{value} km/h", false, "ui.value+' km/h'"},
      {"Speed: {value}", false, "'Speed: '+ui.value"},
      {"{value}{value}", false, "ui.value+''+ui.value"},
      {"no placeholder", false, "'no placeholder'"},
      {"", false, "''"},
      {"it's {value}", false, "'it\\'s '+ui.value"},
      {"a \"b\" </script> {value}", false, "'a \\\"b\\\" \\u003C/script\\u003E '+ui.value"},
      {"x {x} y", false, "'x '+{x}+' y'"},
      {"{value} without values", true, "{value}+' without values'"},
      {"open { only", false, "'open { only'"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ZQSliderFormatExpression(c.Template, c.WithValues), c.Expression) << c.Template;
}

/// A session with a form and one slider "SL1".
class SliderFixture : public zqtest::TFormFixture<iw::TIWAppForm> {
 public:
  // The base comes first, because the slider needs Form as owner and parent.
  void SetUp() override {
    TFormFixture::SetUp();
    Slider = rtl::Create<TIWZQJQSlider>(Form);
    Slider->SetName("SL1");
    Slider->SetParent(Form);
  }
  TIWZQJQSliderOptions* Opts() { return Slider->GetJQSliderOptions(); }
  template <class C>
  C* Add(const char* AName) {
    // The form owns the new control, and the caller gets a plain pointer for use in the test. The
    // name is set here because the selectors in the scripts are built from it.
    auto* c = rtl::Create<C>(Form);
    c->SetName(AName);
    c->SetParent(Form);
    return c;
  }
  // One text for the whole list, so that a pair can be compared in a single check.
  std::string Values() { return Opts()->GetValues()->GetCommaText(); }

  TIWZQJQSlider* Slider = nullptr;
};

TEST_F(SliderFixture, PostedValues) {
  // One whole number goes to Value and a pair to Values; the other one keeps what it had. Of three
  // numbers the first two are taken. A pair with one bad part is refused as a whole, so 1,x leaves
  // 1,2 and does not store half of it. 2.5 is no whole number and changes nothing.
  struct TCase {
    const char* Posted;
    int Value;
    const char* Values;
  };
  // Each case starts from Value 7 and Values 1,2.
  const TCase cases[] = {
      {"15", 15, "1,2"}, {"10,60", 7, "10,60"}, {"-5,5,9", 7, "-5,5"}, {"abc", 7, "1,2"},
      {"1,x", 7, "1,2"}, {"", 7, "1,2"},         {"1,alert(1)", 7, "1,2"}, {"2.5", 7, "1,2"},
  };
  for (const TCase& c : cases) {
    // Both are set again for each row, so that a refused post is measured against known values and
    // not against those of the row before.
    Opts()->SetValue(7);
    Opts()->GetValues()->SetCommaText("1,2");
    Slider->SetValueByName("SL1_DATA", c.Posted);
    EXPECT_EQ(Opts()->GetValue(), c.Value) << c.Posted;
    EXPECT_EQ(Values(), c.Values) << c.Posted;
  }
  rtl::TStringList names;
  Slider->GetInputControlNames(&names);
  EXPECT_EQ(names.GetCommaText(), "SL1_DATA");
}

TEST_F(SliderFixture, APostedValueSendsNoSetterBack) {
  // The widget raises "change" again for a setter, and "change" posts.
  Page();
  // Sent back, the pair would raise the event again and post again, without end. The line after
  // this one makes sure that the pair was stored all the same.
  EXPECT_THAT(During([&] { Slider->SetValueByName("SL1_DATA", "10,60"); }), Not(HasSubstr("slider(")));
  EXPECT_EQ(Values(), "10,60");
  EXPECT_THAT(During([&] { Slider->SetValueByName("SL1_DATA", "15"); }), Not(HasSubstr("slider(")));
  EXPECT_EQ(Opts()->GetValue(), 15);
  // A handler's change in the same callback still goes out.
  EXPECT_THAT(During([&] {
                Slider->SetValueByName("SL1_DATA", "16");
                Opts()->SetMax(90);
              }),
              HasSubstr(R"(ui.slider("option","max",90);)"));
}

TEST_F(SliderFixture, NewSliderAndItsStartUpScript) {
  EXPECT_EQ(Slider->GetWidth(), 150);
  EXPECT_EQ(Slider->GetHeight(), 20);
  EXPECT_TRUE(Slider->GetEnabled());
  EXPECT_TRUE(Opts()->GetUseUIHeight());
  // Without a handler "change" still stores the value; no "slide" without an output.
  EXPECT_EQ(Slider->GetRenderScript(),
            R"($(function(){$("#SL1").slider({change:function (event, ui){var v = ui.value;ZQSetHiddenInputVal("SL1_DATA", v);}});});)");
  // A range of true means two handles, so the change script has to read ui.values. The two values
  // alone do not cause this, as the check with min shows.
  Opts()->SetRange(rtl::Variant(true));
  Opts()->GetValues()->SetCommaText("10,60");
  Opts()->SetOrientation(jqsooVertical);
  Opts()->SetAnimate(rtl::Variant("fast"));
  // The options come out in the literal's own order, not in the order of the setters: values
  // stands before range although range was set first.
  EXPECT_EQ(Slider->GetRenderScript(),
            R"($(function(){$("#SL1").slider({change:function (event, ui){var v = ui.values;ZQSetHiddenInputVal("SL1_DATA", v);},)"
            R"(animate:"fast",orientation:"vertical",values:[10,60],range:true});});)");
  // "min" and "max" post the single value.
  Opts()->SetRange(rtl::Variant("min"));
  // The values 10,60 are still set, so it is the range alone that decides between ui.value and
  // ui.values.
  EXPECT_THAT(Slider->GetRenderScript(), HasSubstr("var v = ui.value;"));
  {
    // Turns debug mode off when the block is left, so that the later checks and tests get the
    // compact script.
    struct DebugOff {
      ~DebugOff() { ZQForceJavascriptDebug(false); }
    } off;
    ZQForceJavascriptDebug(true);
    // Starts as false, so that the check below proves the function sets it.
    bool before = false;
    EXPECT_EQ(TIWZQJQSliderOptions::ChangeFixedScript(Opts(), before), "var v = ui.value;\r\nZQSetHiddenInputVal(\"SL1_DATA\", v);");
    EXPECT_TRUE(before);
    Opts()->SetRange(rtl::Variant(true));
    EXPECT_EQ(TIWZQJQSliderOptions::ChangeFixedScript(Opts(), before), "var v = ui.values;\r\nZQSetHiddenInputVal(\"SL1_DATA\", v);");
    // Back to the range from before the block, so that the checks after it do not depend on what
    // was tried here.
    Opts()->SetRange(rtl::Variant("min"));
  }
  EXPECT_EQ(Slider->GetDocumentationLink(), "http://api.jqueryui.com/slider/");
  // Only the end is compared, so other teardown lines may stand in front.
  EXPECT_TRUE(Slider->GetPluginDestroyJs().ends_with(R"($("#SL1").slider("destroy");)"));
  EXPECT_EQ(Opts()->jsEnable(), R"($("#SL1").slider("enable"))");
  EXPECT_EQ(Opts()->jsDisable(), R"($("#SL1").slider("disable"))");
}

TEST_F(SliderFixture, TheSlideLineByOutputKind) {
  auto* label = Add<iw::TIWLabel>("LBL1");
  auto* edit = Add<iw::TIWEdit>("ED1");
  auto* combo = Add<TIWZQJQComboBox>("CB1");
  for (const char* item : {"a", "b", "c", "d", "e"}) combo->GetItems()->Add(item);
  struct TCase {
    vcl::TControl* Output;
    const char* Format;
    const char* Slide;
  };
  // The kind of control decides how the value is written: html for a label, val for an edit, the
  // selected index for a combo box, which leaves the template's text aside. An empty format counts
  // as {value}, and both copy the bare ui.value without the empty string that the template
  // function adds.
  const TCase cases[] = {
      {label, "{value}", R"(slide:function (event, ui){$("#LBL1").html(ui.value);})"},
      {label, "", R"(slide:function (event, ui){$("#LBL1").html(ui.value);})"},
      {label, "Speed: {value} km/h", R"(slide:function (event, ui){$("#LBL1").html('Speed: '+ui.value+' km/h');})"},
      {edit, "{value}", R"(slide:function (event, ui){$("#ED1").val(ui.value);})"},
      {combo, "Speed: {value}", R"(slide:function (event, ui){$("#CB1")[0].selectedIndex = ui.value;})"},
  };
  for (const TCase& c : cases) {
    Opts()->GetOutputOptions()->SetOutputControl(c.Output);
    Opts()->GetOutputOptions()->SetFormatValue(c.Format);
    EXPECT_THAT(Slider->GetRenderScript(), HasSubstr(c.Slide)) << c.Format;
  }
  // A developer's script comes first, the copy after it.
  Opts()->GetOutputOptions()->SetOutputControl(label);
  Opts()->GetOutputOptions()->SetFormatValue("{value}");
  // The copy is put in before the closing brace of this function, so that one function does both.
  Opts()->GetOnSlide()->SetScript("function (event, ui){console.log(ui.value);}");
  EXPECT_THAT(Slider->GetRenderScript(),
              HasSubstr(R"(slide:function (event, ui){console.log(ui.value);$("#LBL1").html(ui.value);})"));
  // A range with values reads ui.values in the template.
  Opts()->GetOnSlide()->SetScript("");
  Opts()->SetRange(rtl::Variant(true));
  Opts()->GetValues()->SetCommaText("10,60");
  // With a range of true the placeholders name a position, which here gives the texts of both
  // handles.
  Opts()->GetOutputOptions()->SetFormatValue("{values[0]} - {values[1]}");
  EXPECT_THAT(Slider->GetRenderScript(), HasSubstr(R"($("#LBL1").html(ui.values[0]+' - '+ui.values[1]);)"));
  // A freed output control is forgotten: no "slide" any more.
  label->Free();
  // The options only point at the label. The reference has to go with it, or the next render would
  // use a freed control.
  EXPECT_EQ(Opts()->GetOutputOptions()->GetOutputControl(), nullptr);
  EXPECT_THAT(Slider->GetRenderScript(), Not(HasSubstr("slide:")));
}

TEST_F(SliderFixture, AComboBoxOutputMakesAMinRangeEndingAtItsLastEntry) {
  auto* combo = Add<TIWZQJQComboBox>("CB1");
  // Five entries have the positions 0 to 4, hence the maximum of 4 below.
  for (const char* item : {"a", "b", "c", "d", "e"}) combo->GetItems()->Add(item);
  // Setting the output changes range and maximum at once; no render is needed before they can be
  // read.
  Opts()->GetOutputOptions()->SetOutputControl(combo);
  EXPECT_EQ(rtl::VarToStr(Opts()->GetRange()), "min");
  EXPECT_EQ(Opts()->GetMax(), 4);
  EXPECT_THAT(Slider->GetRenderScript(), HasSubstr("max:4,"));
  EXPECT_THAT(Slider->GetRenderScript(), HasSubstr(R"(range:"min")"));
}

TEST_F(SliderFixture, StyleAndDesignElement) {
  Slider->SetBounds(10, 20, 200, 30);
  EXPECT_THAT(Page(), HasSubstr("width:200px;"));
  // While the height is left to the widget's theme, the 30 from the bounds must not be written.
  EXPECT_THAT(Page(), Not(HasSubstr("height:30px;")));
  Opts()->SetUseUIHeight(false);
  const std::string page = Page();
  EXPECT_THAT(page, HasSubstr("width:200px;height:30px;"));
  // The switch is for the server alone, and the plugin must not receive it as an option.
  EXPECT_THAT(page, Not(HasSubstr("useUIHeight")));
  // The design element is smaller than the bounds: 200 gives 180 in width and 30 gives 25 in
  // height. Below, with the theme's height, only the width is left.
  EXPECT_EQ(Slider->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="SL1" style="height:25px;margin-left:8px; margin-top: 3px; width:180px;"></div>)");
  Opts()->SetUseUIHeight(true);
  EXPECT_EQ(Slider->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="SL1" style="margin-left:8px; margin-top: 3px; width:180px;"></div>)");
}

// The handles the widget makes have no text: a slider with a hint reads as a group of that name (the hint as
// text, whatever it holds), whose handles the page names after it; without a hint it is a plain box.
TEST_F(SliderFixture, AHintNamesTheSliderAsAGroup) {
  Slider->SetBounds(10, 20, 200, 30);
  // Cuts out the slider's opening tag: back from its id to the nearest div, then on to the next
  // closing bracket. This works with the hint below because its brackets are written as entities.
  // Without the id the result is empty, and the comparison fails in plain sight.
  const auto openingTag = [this] {
    const std::string page = Page();
    const std::size_t id = page.find(R"(id="SL1")");
    const std::size_t start = page.rfind("<div", id);
    return id == std::string::npos ? std::string() : page.substr(start, page.find('>', id) + 1 - start);
  };
  EXPECT_EQ(openingTag(), R"(<div style="position:absolute;left:10px;top:20px;width:200px;" id="SL1">)");
  Slider->SetHint(R"(Speed "km/h" <b>)");
  EXPECT_EQ(openingTag(),
            R"(<div style="position:absolute;left:10px;top:20px;width:200px;" role="group" )"
            R"(aria-label="Speed &quot;km/h&quot; &lt;b&gt;" id="SL1">)");
}

TEST_F(SliderFixture, EnabledAndOptionsDuringACallback) {
  // Before the page is shown the state goes into the start-up literal; after Page() the same
  // setter sends an option line.
  Slider->SetEnabled(false);
  EXPECT_THAT(Slider->GetRenderScript(), HasSubstr("disabled:true"));
  Slider->SetEnabled(true);
  Page();
  std::string answer = During([&] { Slider->SetEnabled(false); });
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#SL1"); ui.slider("option","disabled",true);)")) << answer;
  // The widget does the disabling, so the state must not go out a second time as a property of the
  // element.
  EXPECT_THAT(answer, Not(HasSubstr("<prop name=\"disabled\""))) << answer;
  answer = During([&] {
    Opts()->SetValue(42);
    Opts()->SetMax(50);
  });
  // The two lines are looked for one by one, so their order is not checked here.
  EXPECT_THAT(answer, HasSubstr(R"(ui.slider("option","max",50);)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"(ui.slider("option","value",42);)")) << answer;
  // What an earlier callback has sent is not sent again.
  EXPECT_THAT(During([] {}), Not(HasSubstr("slider("))) << "nothing changed";
}

TEST_F(SliderFixture, ResetClearsTheOutputAndTheOrientation) {
  auto* label = Add<iw::TIWLabel>("LBL1");
  Opts()->GetOutputOptions()->SetOutputControl(label);
  Opts()->GetOutputOptions()->SetFormatValue("{value} %");
  Opts()->SetOrientation(jqsooVertical);
  // Each of the three was moved away from its default first, so the reset has to bring back no
  // control, the plain {value} and the horizontal position.
  Slider->ResetJSonProps();
  EXPECT_EQ(Opts()->GetOutputOptions()->GetOutputControl(), nullptr);
  EXPECT_EQ(Opts()->GetOutputOptions()->GetFormatValue(), "{value}");
  EXPECT_EQ(Opts()->GetOrientation(), jqsooHorizontal);
}

TEST_F(SliderFixture, TheSliderIsAGridControl) {
  zqtest::TGridControlDouble grid(Slider);
  ASSERT_TRUE(grid.Valid());
  EXPECT_EQ(grid.Editor()->jsSetFocus(), R"($("#SL1").focus();)");
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // The grid calls one function for both directions: get returns the widget's value, and any other
  // operation writes the given one. The text passed in does not turn up in the script.
  EXPECT_EQ(grid.ValueFunction("ignored"),
            R"(function(operation, value){if (operation=="get") {   return $("#SL1").slider("option","value"); } )"
            R"(else {   $("#SL1").slider("option","value",value); } })");
}

// ---------------------------------------------------------------------------
// The combo box
// ---------------------------------------------------------------------------

TEST_F(SliderFixture, ComboBoxClassAccessKeyAndSliderBinding) {
  auto* combo = Add<TIWZQJQComboBox>("CB1");
  combo->GetItems()->Add("one");
  EXPECT_EQ(combo->GetWidth(), 100);
  EXPECT_EQ(combo->GetHeight(), 21);
  combo->SetHotKey('k');
  std::string page = Page();
  EXPECT_THAT(page, HasSubstr(R"(class="ui-widget ui-widget-content ui-corner-all")"));
  EXPECT_THAT(page, HasSubstr(R"(accesskey="k")"));
  EXPECT_THAT(page, Not(HasSubstr(".change(function()"))) << "no slider, no binding";
  // From here on a choice in the combo box moves the slider to the position of the entry. Before
  // this call the page must hold no such binding.
  combo->SetJQSlider(Slider);
  page = Page();
  const std::string binding = R"($("#CB1").change(function() {$("#SL1" ).slider("value", this.selectedIndex);});)";
  // Counted and not just found, since a binding written twice would set the slider twice for each
  // choice.
  EXPECT_EQ(Count(page, binding), 1) << page;
  Slider->Free();
  // Free leaves the fixture's own pointer behind, so it is cleared by hand. The combo box has to
  // drop its reference by itself, which the next line checks.
  Slider = nullptr;
  EXPECT_EQ(combo->GetJQSlider(), nullptr);
  EXPECT_THAT(Page(), Not(HasSubstr(".change(function()")));
  combo->SetCss("");
  // With no class to write the whole attribute is left out, not written empty.
  EXPECT_THAT(Page(), Not(HasSubstr(R"(<select name="CB1" id="CB1" class=)")));
}

}  // namespace zqtest_slider

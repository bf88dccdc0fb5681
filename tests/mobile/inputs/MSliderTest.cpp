// The mobile slider and range slider: their markup, the change scripts that
// store the values, the start-up scripts, the range slider's setter script
// and the posted values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMSlider.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Checks the two mobile sliders by comparing the exact strings they produce with literals, so a
// changed attribute, space or order fails a test. Controls are created on the fixture's form, or
// on a page named Page1 where a start-up script is wanted. The value tests feed posted strings to
// SetValueByName and read the options back. The callback tests call Page() and then Callback(true)
// before touching a setter, so that Answer() yields the script for that change.
class MSliderTest : public MobileFixture {
 protected:
  // The form is passed to Create even when another parent is given, so AParent decides only where
  // the control sits. A null AParent puts it directly on the form.
  template <class T>
  T* Add(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* s = rtl::Create<T>(Form);
    s->SetName(AName);
    s->SetParent(AParent ? AParent : Form);
    return s;
  }
  TTestPage* AddPage() { return Add<TTestPage>("Page1"); }
};

TEST_F(MSliderTest, SliderMarkup) {
  auto* s = Add<TIWZQJQMSlider>("S1");
  EXPECT_EQ(s->GetHeight(), 60);
  // Defaults write no data attribute.
  EXPECT_EQ(Element(s),
            R"(<div style="border-style:none;" id="S1"><input type="range" id="S1_JQM" value="0" min="0" max="100" step="1"></div>)");
  // The caption is what brings the label into the markup, and its text is escaped. The field
  // container is no extra element here: its data-role goes on the control's own div.
  auto* o = s->GetJQMSliderOptions();
  o->SetCaption("Quantity <n>");
  o->SetFieldContainer(true);
  o->SetValue(7);
  o->SetMaxValue(20);
  o->SetStep(2);
  o->SetHighlight(true);
  o->SetTrackTheme("b");
  EXPECT_EQ(Element(s), R"(<div style="border-style:none;" data-role="fieldcontain" id="S1"><label for="S1_JQM">Quantity &lt;n&gt;</label>)"
                        R"(<input type="range" id="S1_JQM" value="7" min="0" max="20" step="2" data-highlight="true" data-track-theme="b"></div>)");
}

TEST_F(MSliderTest, SliderScriptAndPostedValue) {
  auto* page = AddPage();
  auto* s = Add<TIWZQJQMSlider>("S1", page);
  // The handler is removed under its own namespace before it is bound, so running the script again
  // does not stack a second one. It copies the handle's aria-valuenow into the input named S1_JQM,
  // the same name SetValueByName answers to below.
  EXPECT_EQ(s->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#S1").off("change.S1").on("change.S1",function (event, ui){)"
            R"(var sliderVal = $(this).find(".ui-slider-handle").attr("aria-valuenow");)"
            R"($("input[name=S1_JQM]").val(sliderVal);AddChangedControl("S1_JQM");});});)");
  EXPECT_THAT(Page(), HasSubstr(R"(name="S1_JQM")"));
  // The rows build on each other: 7 is stored first, then "x" and "2.5" are not whole numbers and
  // leave it at 7. "-3" is stored although the slider's minimum is still 0, so posted values are
  // not clamped. The name matches in lower case too.
  const std::pair<const char*, int> cases[] = {{"7", 7}, {"x", 7}, {"2.5", 7}, {"-3", -3}};
  for (const auto& [posted, value] : cases) {
    s->SetValueByName("s1_jqm", posted);
    EXPECT_EQ(s->GetJQMSliderOptions()->GetValue(), value) << posted;
  }
  EXPECT_EQ(s->GetJQMSliderOptions()->jsRefresh(), R"($("#S1_JQM").slider("refresh"))");
  s->SetEnabled(false);
  EXPECT_TRUE(s->GetJQMSliderOptions()->GetDisabled());
}

TEST_F(MSliderTest, SliderEnabledInACallbackIsTheDisabledSetterAlone) {
  auto* s = Add<TIWZQJQMSlider>("S1");
  Page();
  Callback(true);
  // The options' disabled setter carries the control's state, alone.
  s->SetEnabled(false);
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#S1_JQM"); ui.slider("option","disabled",true);)"));
  s->SetEnabled(true);
  // Only the latest change is expected: the earlier "disabled" true does not come back in the
  // second answer.
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#S1_JQM"); ui.slider("option","disabled",false);)"));
}

TEST_F(MSliderTest, RangeSliderMarkup) {
  struct TCase {
    const char* Name;
    const char* Caption;
    bool FieldContain;
    bool Highlight;
    const char* Html;
  };
  // Without a caption the labels stay in the markup but are hidden, in one of two ways: by a class
  // on each label, or, with a field container, by ui-hide-label on the wrapper. A caption is
  // repeated on both labels. Highlight is on by default, so only false writes an attribute.
  const TCase cases[] = {
      {"new", "", false, true,
       R"(<div class="zq-jqm-form"><div id="R1_JQ" name="R1_JQ" data-role="rangeslider">)"
       R"(<label for="R1_JQ_MIN" class="ui-hidden-accessible"></label><input type="range" id="R1_JQ_MIN" name="R1_JQ_MIN" min="0" max="100" step="1" value="0">)"
       R"(<label for="R1_JQ_MAX" class="ui-hidden-accessible"></label><input type="range" id="R1_JQ_MAX" name="R1_JQ_MAX" min="0" max="100" step="1" value="0">)"
       R"(</div></div>)"},
      {"caption, no highlight", "Price", false, false,
       R"(<div class="zq-jqm-form"><div id="R1_JQ" name="R1_JQ" data-highlight="false" data-role="rangeslider">)"
       R"(<label for="R1_JQ_MIN">Price</label><input type="range" id="R1_JQ_MIN" name="R1_JQ_MIN" min="0" max="100" step="1" value="0">)"
       R"(<label for="R1_JQ_MAX">Price</label><input type="range" id="R1_JQ_MAX" name="R1_JQ_MAX" min="0" max="100" step="1" value="0">)"
       R"(</div></div>)"},
      {"field contain without caption", "", true, true,
       R"(<div class="zq-jqm-form"><div data-role="fieldcontain" class="ui-hide-label"><div id="R1_JQ" name="R1_JQ" data-role="rangeslider">)"
       R"(<label for="R1_JQ_MIN"></label><input type="range" id="R1_JQ_MIN" name="R1_JQ_MIN" min="0" max="100" step="1" value="0">)"
       R"(<label for="R1_JQ_MAX"></label><input type="range" id="R1_JQ_MAX" name="R1_JQ_MAX" min="0" max="100" step="1" value="0">)"
       R"(</div></div></div>)"},
      {"field contain with caption", "Price", true, true,
       R"(<div class="zq-jqm-form"><div data-role="fieldcontain"><div id="R1_JQ" name="R1_JQ" data-role="rangeslider">)"
       R"(<label for="R1_JQ_MIN">Price</label><input type="range" id="R1_JQ_MIN" name="R1_JQ_MIN" min="0" max="100" step="1" value="0">)"
       R"(<label for="R1_JQ_MAX">Price</label><input type="range" id="R1_JQ_MAX" name="R1_JQ_MAX" min="0" max="100" step="1" value="0">)"
       R"(</div></div></div>)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* r = Add<TIWZQJQMRangeSlider>("R1");
    r->SetCaption(c.Caption);
    r->SetFieldContain(c.FieldContain);
    r->GetJQMRangeSliderOptions()->SetHighlight(c.Highlight);
    const std::string html = Element(r);
    const auto at = html.find("<div class=\"zq-jqm-form\"");
    ASSERT_NE(at, std::string::npos) << html;
    // Element returns the control's outer element as well. The comparison starts at the inner form
    // div and drops the last 6 characters, the length of the outer closing div tag.
    EXPECT_EQ(html.substr(at, html.size() - at - 6), c.Html);
    // Each round adds a control with the same name to the same form, so the old one has to go
    // first.
    delete r;
  }
}

TEST_F(MSliderTest, RangeSliderScripts) {
  auto* loose = Add<TIWZQJQMRangeSlider>("Loose");
  // With no page around the control there is no page event to hook, and the script is empty.
  EXPECT_EQ(loose->GetRenderScript(), "");
  auto* page = AddPage();
  auto* r = Add<TIWZQJQMRangeSlider>("R1", page);
  // One handler serves both inputs. The class ui-rangeslider-first tells which handle moved, so a
  // change marks only the matching hidden input as changed.
  EXPECT_EQ(r->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#R1_JQ_MIN, #R1_JQ_MAX").off("change.R1_JQ").on("change.R1_JQ",function (event, ui){)"
            R"(var $currInput = $(this), )"
            R"(    $minInput = $("input[name='R1_HIDDEN_MIN']"), )"
            R"(    $maxInput = $("input[name='R1_HIDDEN_MAX']"), )"
            R"(    val = $currInput.val(); )"
            R"(if($currInput.hasClass("ui-rangeslider-first")){ )"
            R"( $minInput.val(val); )"
            R"(  AddChangedControl("R1_HIDDEN_MIN"); )"
            R"(}else{ )"
            R"( $maxInput.val(val); )"
            R"(  AddChangedControl("R1_HIDDEN_MAX"); )"
            R"(}  });});)");
  auto* o = r->GetJQMRangeSliderOptions();
  o->GetOnCreate()->SetScript("function(event, ui){made();}");
  o->GetOnNormalize()->SetScript("function(event, ui){norm();}");
  EXPECT_EQ(o->GetEventsJS("R1_JQ"),
            R"($("#R1_JQ").off("rangeslidercreate.R1_JQ").on("rangeslidercreate.R1_JQ",function(event, ui){made();});)"
            R"($("#R1_JQ").off("rangeslidernormalize.R1_JQ").on("rangeslidernormalize.R1_JQ",function(event, ui){norm();});)");
  // These handlers are bound at pagebeforecreate, before jQuery Mobile enhances the page. At
  // pageinit the widget already exists and its create event would have been missed.
  EXPECT_THAT(r->GetRenderScript(),
              HasSubstr(R"($(document).on("pagebeforecreate","#PAGE1", function(event) {$("#R1_JQ").off("rangeslidercreate.R1_JQ"))"));
  EXPECT_THAT(Page(), HasSubstr(R"(name="R1_HIDDEN_MAX")"));
}

TEST_F(MSliderTest, RangeSliderSetterScript) {
  auto* r = Add<TIWZQJQMRangeSlider>("R1");
  auto* o = r->GetJQMRangeSliderOptions();
  Page();
  Callback(true);
  o->SetMin(10);
  o->SetMinValue(12.5);
  // The bound goes to both inputs before the value is written, because a range input clamps a
  // value to its current bounds. Numbers are written with two decimals, and one refresh at the end
  // covers both changes.
  EXPECT_EQ(Answer(), Executes(R"($("#R1_JQ input").each(function(idx,inputEl){ $(inputEl).attr("min","10.00"); }); )"
                               R"($("#R1_JQ_MIN").val(12.50); $("#R1_JQ").rangeslider("refresh");)"));
  o->SetStep(0.5);
  o->SetMax(50);
  o->SetMaxValue(40);
  // Step was set before max, yet max is written first: the script's order does not follow the
  // calls. The minimum already sent is not repeated.
  EXPECT_EQ(Answer(), Executes(R"($("#R1_JQ input").each(function(idx,inputEl){ $(inputEl).attr("max","50.00").attr("step","0.50"); }); )"
                               R"($("#R1_JQ_MAX").val(40.00); $("#R1_JQ").rangeslider("refresh");)"));
  o->SetDisabled(true);
  EXPECT_EQ(Answer(), Executes(R"($("#R1_JQ").rangeslider("refresh");)"));
}

TEST_F(MSliderTest, RangeSliderPostedValues) {
  struct TCase {
    const char* Name;
    const char* Value;
    double Min;
    double Max;
  };
  // The rows accumulate. Fractions are cut towards zero, so 12.7 gives 12 and -2.5 gives -2, not
  // -3. Text, nan, 1e400 (too large for a double) and 1e12 (too large for a 32-bit integer) keep
  // the earlier 12, and an unknown name changes neither value.
  const TCase cases[] = {
      {"R1_HIDDEN_MAX", "12.7", 0, 12},  {"r1_hidden_min", "3.9", 3, 12},  {"R1_HIDDEN_MIN", "-2.5", -2, 12},
      {"R1_HIDDEN_MAX", "abc", -2, 12},  {"R1_HIDDEN_MAX", "nan", -2, 12}, {"R1_HIDDEN_MAX", "1e400", -2, 12},
      {"R1_HIDDEN_MAX", "1e12", -2, 12}, {"R1_OTHER", "5", -2, 12},
  };
  auto* r = Add<TIWZQJQMRangeSlider>("R1");
  auto* o = r->GetJQMRangeSliderOptions();
  for (const TCase& c : cases) {
    r->SetValueByName(c.Name, c.Value);
    EXPECT_EQ(o->GetMinValue(), c.Min) << c.Name << "=" << c.Value;
    EXPECT_EQ(o->GetMaxValue(), c.Max) << c.Name << "=" << c.Value;
  }
  EXPECT_EQ(r->jsEnableRangeSlider(), R"($("#R1_JQ").rangeslider("enable"))");
}

}  // namespace zqtest_mobile

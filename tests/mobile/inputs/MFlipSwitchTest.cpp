// The mobile flip switch: its select, the change script that stores the
// position, the pageshow width and the posted position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMFlipSwitch.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Checks the flip switch, a select with two options shown as a slider, from its markup to its
// posted position. The position travels as an index, 0 or 1, in the hidden input F1_JQM_OPTION,
// which the change script fills and SetValueByName reads back. Enabled state is shared between the
// control and its options, so a change on either side shows on the other. Tests of sent scripts
// render the page and open a callback first.
class MFlipSwitchTest : public MobileFixture {
 protected:
  TIWZQJQMFlipSwitch* AddFlip(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* f = rtl::Create<TIWZQJQMFlipSwitch>(Form);
    f->SetName(AName);
    f->SetParent(AParent ? AParent : Form);
    // The second text holds markup characters, so each rendering also tests escaping.
    auto* o = f->GetJQMFlipSwitchOptions();
    o->GetOption1()->SetValue("off");
    o->GetOption1()->SetText("Off");
    o->GetOption2()->SetValue("on");
    o->GetOption2()->SetText("On & <b>");
    return f;
  }
  TTestPage* AddPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
};

TEST_F(MFlipSwitchTest, SelectMarkup) {
  auto* f = AddFlip("F1");
  EXPECT_EQ(f->GetHeight(), 41);
  // Without a choice the first option is the selected one.
  EXPECT_EQ(Element(f), R"(<div style="border-style:none;" id="F1"><select id="F1_JQM" data-role="slider">)"
                        R"(<option value="off" selected="selected">Off</option><option value="on">On &amp; &lt;b&gt;</option>)"
                        R"(</select></div>)");
  auto* o = f->GetJQMFlipSwitchOptions();
  o->SetCaption("Active");
  o->SetFieldContainer(true);
  o->SetSelectedOption(jqmfsOption2);
  o->SetTrackTheme("b");
  // The control and its options mirror each other: disabling here sets the options' Disabled, and
  // the options' setter in turn changes Enabled. The last call leaves the switch disabled for the
  // markup below.
  f->SetEnabled(false);
  EXPECT_TRUE(o->GetDisabled());
  o->SetDisabled(false);
  EXPECT_TRUE(f->GetEnabled());
  o->SetDisabled(true);
  EXPECT_FALSE(f->GetEnabled());
  EXPECT_EQ(Element(f), R"(<div style="border-style:none;" data-role="fieldcontain" id="F1"><label for="F1_JQM">Active</label>)"
                        R"(<select id="F1_JQM" data-role="slider" data-disabled="true" data-track-theme="b">)"
                        R"(<option value="off">Off</option><option value="on" selected="selected">On &amp; &lt;b&gt;</option>)"
                        R"(</select></div>)");
}

TEST_F(MFlipSwitchTest, ChangeScriptAndWidth) {
  auto* page = AddPage();
  auto* f = AddFlip("F1", page);
  // The change handler is bound without a server event: the hidden input
  // always follows the switch.
  EXPECT_EQ(f->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#F1_JQM").off("change.F1_JQM").on("change.F1_JQM",function (event, ui){var selOption = "";)"
            R"(selOption = $("#F1_JQM")[0].selectedIndex;$("input[name=F1_JQM_OPTION]").val(selOption);)"
            R"(AddChangedControl("F1_JQM_OPTION");});});)");
  // The width is applied in a pageshow handler, separate from the pageinit one, and to the slider
  // element that jQuery Mobile builds, not to the select.
  f->GetJQMFlipSwitchOptions()->SetFlipWidth(120);
  EXPECT_THAT(f->GetRenderScript(),
              HasSubstr(R"($(document).on("pageshow",function (event, ui){$("#F1 div.ui-slider-switch").width(120);});)"));
  EXPECT_THAT(Page(), HasSubstr(R"(name="F1_JQM_OPTION")"));
}

TEST_F(MFlipSwitchTest, PostedPosition) {
  // The order matters, because one switch takes all the values. "1" moves it to the second option,
  // the next three are malformed or out of range and must leave it there, and "0" moves it back.
  const std::pair<const char*, TIWZQJQMFlipSwitchSelectOptions> cases[] = {
      {"1", jqmfsOption2}, {"x", jqmfsOption2}, {"7", jqmfsOption2}, {"-1", jqmfsOption2}, {"0", jqmfsOption1},
  };
  auto* f = AddFlip("F1");
  for (const auto& [posted, position] : cases) {
    f->SetValueByName("f1_jqm_option", posted);
    EXPECT_EQ(f->GetJQMFlipSwitchOptions()->GetSelectedOption(), position) << posted;
  }
}

TEST_F(MFlipSwitchTest, EnableDisableRefresh) {
  auto* f = AddFlip("F1");
  auto* o = f->GetJQMFlipSwitchOptions();
  // These functions return the bare call without a semicolon and send nothing; Refresh queues the
  // same call as a finished statement.
  EXPECT_EQ(o->jsEnable(), R"($("#F1_JQM").slider("enable"))");
  EXPECT_EQ(o->jsDisable(), R"($("#F1_JQM").slider("disable"))");
  EXPECT_EQ(o->jsRefresh(), R"($("#F1_JQM").slider("refresh"))");
  Page();
  Callback(true);
  o->Refresh();
  EXPECT_EQ(Answer(), Executes(R"($("#F1_JQM").slider("refresh");)"));
  // The options' disabled setter carries the control's state, alone.
  f->SetEnabled(false);
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#F1_JQM"); ui.slider("option","disabled",true);)"));
  // The answer was read after disabling, so the enable appears as a statement of its own with
  // false as its value.
  f->SetEnabled(true);
  EXPECT_EQ(Answer(), Executes(R"(var ui=$("#F1_JQM"); ui.slider("option","disabled",false);)"));
}

}  // namespace zqtest_mobile

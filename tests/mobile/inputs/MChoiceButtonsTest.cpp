// The mobile radio button group and check box group: the fieldset with its
// inputs and labels, the change scripts that post the chosen index and the
// whole check state, the posted values (malformed ones change nothing), the
// item setters and the enabled state of the whole group during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "mobile/inputs/IWZQJQMCheckButtons.h"
#include "mobile/inputs/IWZQJQMRadioButtons.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace zqtest_mobile {
using namespace zq;

// Builds a radio group and a check group of three items on a page region and compares their
// markup, scripts and answers with exact strings. A user's change travels through one hidden input
// per group: the change script fills it, and the tests play the browser's part by handing such a
// value to SetValueByName. For setters, a test renders the page, opens a callback, acts and reads
// Answer, which holds only the scripts queued since it was last read. This constant is the answer
// when nothing was queued.
const std::string kEmptyAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response></response>";

class MChoiceButtonsTest : public MobileFixture {
 protected:
  // The base set-up runs first because the page region takes Form as its owner and its parent.
  void SetUp() override {
    MobileFixture::SetUp();
    PageRegion = rtl::Create<TTestPage>(Form);
    PageRegion->SetName("Page");
    PageRegion->SetParent(Form);
  }
  /// A radio group of three items, valued "r0".."r2".
  TIWZQJQMRadioButtons* AddRadio() {
    // Form owns the group while the page region is its parent, which ties the start-up script to
    // that page. The name "RB" is the stem of the expected ids and names: RB_0, RB_JQM,
    // RB_JQM_INDEX.
    auto* g = rtl::Create<TIWZQJQMRadioButtons>(Form);
    g->SetName("RB");
    g->SetParent(PageRegion);
    for (int i = 0; i < 3; ++i) {
      TIWZQJQMRadioButton* item = g->GetRadioButtons()->Add();
      item->SetCaption("Radio " + std::to_string(i));
      item->SetValue("r" + std::to_string(i));
    }
    return g;
  }
  /// A check group of three boxes, valued "c0".."c2".
  TIWZQJQMCheckButtons* AddCheck() {
    auto* g = rtl::Create<TIWZQJQMCheckButtons>(Form);
    g->SetName("CB");
    g->SetParent(PageRegion);
    // The number in caption and value equals the item's index, so a mixed-up item shows at once in
    // the expected strings.
    for (int i = 0; i < 3; ++i) {
      TIWZQJQMCheckButton* item = g->GetCheckButtons()->Add();
      item->SetCaption("Check " + std::to_string(i));
      item->SetValue("c" + std::to_string(i));
    }
    return g;
  }
  /// The fieldset inside the control's element.
  std::string Fieldset(TIWZQJQMContainer* c) {
    // Cuts from the opening fieldset tag to the end of the last closing one; 11 is the length of
    // that closing tag. Without a fieldset the whole element is returned, so a failed comparison
    // prints all the markup.
    const std::string html = Element(c);
    const auto from = html.find("<fieldset");
    return from == std::string::npos ? html : html.substr(from, html.rfind("</fieldset>") + 11 - from);
  }

  TTestPage* PageRegion = nullptr;
};

// ---------------------------------------------------------------------------
// Radio group
// ---------------------------------------------------------------------------

TEST_F(MChoiceButtonsTest, RadioMarkupWithAndWithoutOrientation) {
  auto* g = AddRadio();
  g->GetRadioButtons()->GetItem(1)->SetChecked(true);
  g->GetRadioButtons()->GetItem(2)->SetEnabled(false);
  // Checked and disabled each land only on their own input. The inputs share the name RB_JQM,
  // which makes the browser treat them as one group, while ids and the index attribute tell them
  // apart.
  EXPECT_EQ(Fieldset(g),
            R"(<fieldset><input type="radio" name="RB_JQM" id="RB_0" value="r0" index="0">)"
            R"(<label for="RB_0" id="RB_0_LBL">Radio 0</label>)"
            R"(<input type="radio" name="RB_JQM" id="RB_1" value="r1" index="1" checked="checked">)"
            R"(<label for="RB_1" id="RB_1_LBL">Radio 1</label>)"
            R"(<input type="radio" name="RB_JQM" id="RB_2" value="r2" index="2" disabled="disabled">)"
            R"(<label for="RB_2" id="RB_2_LBL">Radio 2</label></fieldset>)");
  // Each option has its own place in the markup: the field container role goes on the outer div,
  // orientation and legend on the fieldset, theme and mini size on the input. The caption is
  // escaped on its way into the legend.
  TIWZQJQMRadioButtonsOptions* o = g->GetJQMRadioButtonsOptions();
  o->SetGroupOrientation(jqmdtHorizontal);
  o->SetCaption("Status <all>");
  o->SetMiniSize(true);
  o->SetTheme("b");
  o->SetFieldContainer(true);
  const std::string html = Element(g);
  EXPECT_THAT(html, StartsWith(R"(<div style="border-style:none;" data-role="fieldcontain" id="RB">)"));
  EXPECT_THAT(html, HasSubstr(R"(<fieldset data-type="horizontal" data-role="controlgroup"><legend>Status &lt;all&gt;</legend>)"
                              R"(<input type="radio" name="RB_JQM" id="RB_0" value="r0" index="0" data-theme="b" data-mini="true">)"));
}

TEST_F(MChoiceButtonsTest, RadioStartUpScriptBindsTheChangeOnEveryInput) {
  auto* g = AddRadio();
  Element(g);
  // The page is addressed by its name in upper case. The handler is removed before it is bound, so
  // a repeated pageinit does not leave two, and the ".RB" suffix limits the removal to this
  // group's own handler.
  EXPECT_EQ(g->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE", function(event) {)"
            R"($("#RB :input").off("change.RB").on("change.RB",function (event, ui){)"
            R"(var rbindex = $(this).attr("index");$("input[name=RB_JQM_INDEX]").val(rbindex);)"
            R"(AddChangedControl("RB_JQM_INDEX");});});)");
  // The list's text ends each entry with a line break, so this comparison also proves that the
  // hidden input is the one name reported.
  rtl::TStringList names;
  g->GetInputControlNames(&names);
  EXPECT_EQ(names.GetText(), "RB_JQM_INDEX\r\n");
}

TEST_F(MChoiceButtonsTest, RadioPostedIndex) {
  // Checked holds one digit per item in index order, and Selected is the index the group must
  // report afterwards.
  struct TCase {
    const char* Posted;
    const char* Checked;
    int Selected;
  } cases[] = {
      {"2", "001", 2},
      {"0", "100", 0},
      {"x", "010", 1},
      {"9", "010", 1},
      {"-1", "010", 1},
      {"", "010", 1},
  };
  // Item 1 is checked before each post, so "010" means the posted value was ignored rather than
  // the group cleared. Posting "2" gives "001": item 2 is set and item 1 loses its mark.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posted);
    auto* g = AddRadio();
    g->GetRadioButtons()->GetItem(1)->SetChecked(true);
    EXPECT_NO_THROW(g->SetValueByName("RB_JQM_INDEX", c.Posted));
    std::string checked;
    for (int i = 0; i < 3; ++i) checked += g->GetRadioButtons()->GetItem(i)->GetChecked() ? '1' : '0';
    EXPECT_EQ(checked, c.Checked);
    EXPECT_EQ(g->GetSelectedIndex(), c.Selected);
    // The next pass creates another group named "RB" under the same Form, so this one has to go
    // first.
    g->Free();
  }
}

TEST_F(MChoiceButtonsTest, NewItemsValuesCarryTheirIndex) {
  auto* g = rtl::Create<TIWZQJQMRadioButtons>(Form);
  // A new item's default value ends in its index within its own collection: the second radio gets
  // "_1", and the first box of the check group starts again at "_0". The digits in the middle are
  // not fixed, hence the pattern.
  const std::string v0 = g->GetRadioButtons()->Add()->GetValue();
  const std::string v1 = g->GetRadioButtons()->Add()->GetValue();
  EXPECT_THAT(v0, testing::MatchesRegex("autoid[0-9]+_0"));
  EXPECT_THAT(v1, testing::MatchesRegex("autoid[0-9]+_1"));
  auto* c = rtl::Create<TIWZQJQMCheckButtons>(Form);
  EXPECT_THAT(c->GetCheckButtons()->Add()->GetValue(), testing::MatchesRegex("autoid[0-9]+_0"));
}

TEST_F(MChoiceButtonsTest, RadioCallbackScripts) {
  auto* g = AddRadio();
  // Disabled before the callback opens, so enabling it below is a real change and its script
  // stands alone in the answer.
  g->GetRadioButtons()->GetItem(2)->SetEnabled(false);
  Page();
  Callback(true);
  g->GetRadioButtons()->GetItem(2)->SetEnabled(true);
  EXPECT_EQ(Answer(), Executes(R"($("#RB_2").checkboxradio("enable");)"));
  // Checking sends nothing: the browser shows it already.
  g->GetRadioButtons()->GetItem(0)->SetChecked(true);
  EXPECT_EQ(Answer(), kEmptyAnswer);
  g->SetEnabled(false);
  // The inputs carry the group's state: no update of the element beside it.
  EXPECT_EQ(Answer(), Executes(R"($("input[type='radio']","#RB").checkboxradio("disable");)"));
  // Refresh addresses all inputs of the group with one statement and needs no changed property.
  g->Refresh();
  EXPECT_EQ(Answer(), Executes(R"($("#RB :input").checkboxradio("refresh");)"));
}

// ---------------------------------------------------------------------------
// Check group
// ---------------------------------------------------------------------------

TEST_F(MChoiceButtonsTest, CheckMarkupAndHiddenItem) {
  auto* g = AddCheck();
  g->GetCheckButtons()->GetItem(0)->SetChecked(true);
  g->GetCheckButtons()->GetItem(1)->SetDisabled(true);
  // A hidden box keeps its input and label in the markup, so the indexes of the others do not
  // shift. Hiding is done by the start-up script, which sets display none on the parent of CB_2.
  g->GetCheckButtons()->GetItem(2)->SetVisible(false);
  g->GetJQMCheckButtonsOptions()->SetGroupOrientation(jqmdtVertical);
  EXPECT_EQ(Fieldset(g),
            R"(<fieldset data-type="vertical" data-role="controlgroup">)"
            R"(<input type="checkbox" name="CB_0" id="CB_0" value="c0" index="0" checked="checked">)"
            R"(<label for="CB_0">Check 0</label>)"
            R"(<input type="checkbox" name="CB_1" id="CB_1" value="c1" index="1" disabled="disabled">)"
            R"(<label for="CB_1">Check 1</label>)"
            R"(<input type="checkbox" name="CB_2" id="CB_2" value="c2" index="2">)"
            R"(<label for="CB_2">Check 2</label></fieldset>)");
  // The debug switch makes the script come out with its line breaks. It is a global setting and
  // must be turned off again below; EXPECT_EQ does not end the test on failure, so that line is
  // still reached.
  ZQForceJavascriptDebug(true);
  // The handler collects the state of the whole group, not just the box that changed. With only
  // box 0 checked it stores "0,;1,2,": checked indexes, a semicolon, then unchecked ones, each
  // index followed by a comma.
  EXPECT_EQ(g->GetRenderScript(),
            "$(document).on(\"pageinit\",\"#PAGE\", function(event) {\r\n"
            "$(\"#CB :input\").off(\"change.CB\").on(\"change.CB\",function (event, ui){"
            "var chkIndex = \"\", unchkIndex = \"\";\r\n"
            "$(\"#CB :input\").each(function (){\r\n"
            "  var $this = $(this),\r\n"
            "      idx = $this.attr(\"Index\");\r\n"
            "  if (this.checked) {\r\n"
            "    chkIndex += idx + \",\";\r\n"
            "  }else{\r\n"
            "    unchkIndex += idx + \",\";\r\n"
            "  }\r\n"
            "});\r\n"
            "$(\"input[name=CB_JQM_CHECKED]\").val(chkIndex + \";\" + unchkIndex);\r\n"
            "AddChangedControl(\"CB_JQM_CHECKED\");\r\n"
            "});\r\n\r\n"
            "$(\"#CB_2\").parent().css(\"display\",\"none\");\r\n"
            "\r\n});\r\n");
  ZQForceJavascriptDebug(false);
}

TEST_F(MChoiceButtonsTest, CheckPostedState) {
  // Posted is the hidden input's value, checked indexes before the semicolon and unchecked ones
  // after it. "0,2,;1," turns "010" into "101", with the scripts for the checked list ahead of
  // those for the unchecked one. Text that is not a number voids the whole post, even the valid 0
  // in "0,;1,x", whereas the out-of-range 99 is skipped and the rest applied. Without a semicolon,
  // "1," counts as unchecked.
  struct TCase {
    const char* Posted;
    const char* Checked;  // after, from "010"
    std::string Answer;   // the scripts of the boxes that changed
  } cases[] = {
      {"0,2,;1,", "101",
       R"($("#CB_0").prop("checked",true).checkboxradio("refresh");)"
       R"($("#CB_2").prop("checked",true).checkboxradio("refresh");)"
       R"($("#CB_1").prop("checked",false).checkboxradio("refresh");)"},
      {";", "010", ""},
      {"", "010", ""},
      {"1,", "000", R"($("#CB_1").prop("checked",false).checkboxradio("refresh");)"},
      {"a,;", "010", ""},
      {"0,;1,x", "010", ""},
      {"0,99,;1,", "100",
       R"($("#CB_0").prop("checked",true).checkboxradio("refresh");)"
       R"($("#CB_1").prop("checked",false).checkboxradio("refresh");)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Posted);
    auto* g = AddCheck();
    g->GetCheckButtons()->GetItem(1)->SetChecked(true);
    Page();
    // The callback must be open before the post, since the boxes' scripts are expected in its
    // answer.
    Callback(true);
    EXPECT_NO_THROW(g->SetValueByName("CB_JQM_CHECKED", c.Posted));
    std::string checked;
    for (int i = 0; i < 3; ++i) checked += g->GetCheckButtons()->GetItem(i)->GetChecked() ? '1' : '0';
    EXPECT_EQ(checked, c.Checked);
    EXPECT_EQ(Answer(), c.Answer.empty() ? kEmptyAnswer : Executes(c.Answer));
    Callback(false);
    g->Free();
  }
}

TEST_F(MChoiceButtonsTest, CheckItemSettersAndChecks) {
  auto* g = AddCheck();
  TIWZQJQMCheckButton* b = g->GetCheckButtons()->GetItem(1);
  Page();
  Callback(true);
  // The cases run in order on one box and build on each other. "checked again" sends nothing
  // because the box is already checked; "enabled" and "shown" undo the case before them, so the
  // last two start from an enabled, visible box.
  struct TCase {
    const char* Name;
    void (*Act)(TIWZQJQMCheckButton*);
    std::string Expected;
  } cases[] = {
      {"checked", [](TIWZQJQMCheckButton* x) { x->SetChecked(true); },
       R"($("#CB_1").prop("checked",true).checkboxradio("refresh");)"},
      {"checked again", [](TIWZQJQMCheckButton* x) { x->SetChecked(true); }, ""},
      {"disabled", [](TIWZQJQMCheckButton* x) { x->SetDisabled(true); },
       R"($("#CB_1").attr("disabled","disabled").parent().addClass("ui-disabled");)"},
      {"enabled", [](TIWZQJQMCheckButton* x) { x->SetDisabled(false); },
       R"($("#CB_1").removeAttr("disabled").parent().removeClass("ui-disabled");)"},
      {"hidden", [](TIWZQJQMCheckButton* x) { x->SetVisible(false); }, R"($("#CB_1").parent().css("display","none");)"},
      {"shown", [](TIWZQJQMCheckButton* x) { x->SetVisible(true); }, R"($("#CB_1").parent().css("display","block");)"},
      {"DisableCheck keeps the flag", [](TIWZQJQMCheckButton* x) { x->DisableCheck(true); },
       R"($("#CB_1").attr("disabled","disabled").parent().addClass("ui-disabled");)"},
      {"VisibleCheck keeps the flag", [](TIWZQJQMCheckButton* x) { x->VisibleCheck(false); },
       R"($("#CB_1").parent().css("display","none");)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Act(b);
    EXPECT_EQ(Answer(), c.Expected.empty() ? kEmptyAnswer : Executes(c.Expected));
  }
  // DisableCheck and VisibleCheck changed only the browser's view, so both properties still read
  // as "enabled" and "shown" left them.
  EXPECT_FALSE(b->GetDisabled());
  EXPECT_TRUE(b->GetVisible());
  // Two opposite changes in one callback leave one statement: the enable replaces the disable
  // queued before it.
  g->SetEnabled(false);
  g->SetEnabled(true);
  EXPECT_EQ(Answer(), Executes(R"($("input[type='checkbox']","#CB").checkboxradio("enable");)"));
}

}  // namespace zqtest_mobile

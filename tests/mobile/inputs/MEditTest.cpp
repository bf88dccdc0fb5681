// The mobile text input: its holder and input markup per type, the start-up
// script, the setter scripts of a callback, the posted value with the number
// format captured at start, the bounds and the type switch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/controls/IWZQAsyncRender.h"
#include "mobile/inputs/IWZQJQMEdit.h"
#include "platform/rtl/Exceptions.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

// Checks how a text input is rendered, scripted and fed with posted values, mostly through tables
// of cases that compare exact strings. Most settings live in the edit's options, which hold a
// second object specific to the current edit type, so a test picks the type before touching that
// object. Typing reaches the server through the hidden input E1_JQM_DATA, played here by
// SetValueByName. Number parsing depends on format settings shared by all edits; SetUp saves them
// and TearDown restores them. Callback tests render the page, open the callback, change something
// and read Answer.
class MEditTest : public MobileFixture {
 protected:
  void SetUp() override {
    MobileFixture::SetUp();
    Saved = ZQJQMEditFormatSettings();
  }
  void TearDown() override {
    ZQJQMEditFormatSettings() = Saved;
    MobileFixture::TearDown();
  }
  // Without a parent the edit sits directly on Form, outside any page, which is enough for markup
  // but gives no start-up script.
  TIWZQJQMEdit* AddEdit(const char* AName, vcl::TWinControl* AParent = nullptr) {
    auto* e = rtl::Create<TIWZQJQMEdit>(Form);
    e->SetName(AName);
    e->SetParent(AParent ? AParent : Form);
    return e;
  }
  TTestPage* AddPage() {
    auto* page = rtl::Create<TTestPage>(Form);
    page->SetName("Page1");
    page->SetParent(Form);
    return page;
  }
  /// The element without the outer container's own opening tag.
  std::string Inner(TIWZQJQMEdit* AEdit) {
    // Starts at the holder div and drops the last 6 characters, the length of the outer
    // container's closing div tag. If the holder is not found, the whole element is returned.
    const std::string html = Element(AEdit);
    const auto at = html.find("<div class=\"zq-jqm-form\"");
    return at == std::string::npos ? html : html.substr(at, html.size() - at - 6);
  }
  // Swaps both separators, so that comma and dot never have the same role. The change stays in the
  // shared settings until a test or TearDown assigns Saved again.
  static void DecimalComma() {
    ZQJQMEditFormatSettings().DecimalSeparator = ',';
    ZQJQMEditFormatSettings().ThousandSeparator = '.';
  }
  rtl::TFormatSettings Saved;
};

TEST_F(MEditTest, HolderAndInputMarkup) {
  struct TCase {
    const char* Name;
    void (*Setup)(TIWZQJQMEdit*);
    const char* Html;
  };
  // Together these show which settings leave a trace in the markup. A number of 0 gives an empty
  // value when zero counts as empty. A text area without a maximum height uses its own height, 90,
  // for both styles, and carries its text as escaped content instead of a value attribute, so a
  // typed closing tag cannot end it early.
  const TCase cases[] = {
      {"text with caption",
       [](TIWZQJQMEdit* e) {
         e->SetCaption("Company <&>");
         e->SetText("A \"B\"");
         e->GetJQMEditOptions()->SetClearBtn(true);
       },
       R"(<div class="zq-jqm-form" data-ajax="false"><label for="E1_JQM">Company &lt;&amp;&gt;</label>)"
       R"(<input style="" id="E1_JQM" type="text" maxlength="2147483647" value="A &quot;B&quot;" data-clear-btn="true"></div>)"},
      {"number, zero as empty",
       [](TIWZQJQMEdit* e) {
         e->GetJQMEditOptions()->SetEditType(jqmetNumber);
         e->GetJQMEditOptions()->GetNumberOptions()->SetZeroAsEmpty(true);
       },
       R"(<div class="zq-jqm-form" data-ajax="false">)"
       R"(<input style="" id="E1_JQM" type="number" maxlength="2147483647" step="any" value=""></div>)"},
      {"number with max and any step",
       [](TIWZQJQMEdit* e) {
         // Set to a decimal comma on purpose: max, min and value must still be written with a dot,
         // as HTML number inputs require.
         DecimalComma();
         auto* o = e->GetJQMEditOptions();
         o->SetEditType(jqmetNumber);
         o->GetNumberOptions()->SetMax(10.5);
         o->GetNumberOptions()->SetMin(-1.25);
         o->GetNumberOptions()->SetValue(2.5);
       },
       R"(<div class="zq-jqm-form" data-ajax="false">)"
       R"(<input style="" id="E1_JQM" type="number" maxlength="2147483647" max="10.5" min="-1.25" step="any" value="2.5"></div>)"},
      {"text area, no max height",
       [](TIWZQJQMEdit* e) {
         e->GetJQMEditOptions()->SetEditType(jqmetTextArea);
         e->SetHeight(90);
         e->SetText("one </textarea> two");
       },
       R"(<div class="zq-jqm-form" data-ajax="false">)"
       R"(<textarea style="max-height:90px;height:90px;" id="E1_JQM" type="textarea" maxlength="2147483647">one &lt;/textarea&gt; two</textarea></div>)"},
      {"field container, pattern, place holder, read only, no autocomplete, disabled, ajax",
       [](TIWZQJQMEdit* e) {
         auto* o = e->GetJQMEditOptions();
         o->SetFieldContainer(true);
         o->SetEditType(jqmetTel);
         o->SetEditPattern("[0-9]*");
         o->SetPlaceHolder("Phone");
         // Ajax submit is the one setting here that removes something from the holder:
         // data-ajax="false" disappears.
         o->SetAjaxSubmit(true);
         o->SetDisabled(true);
         o->SetMiniSize(true);
         o->GetTelOptions()->SetReadOnly(true);
         o->GetTelOptions()->SetAutocomplete(false);
         // A maximum length of 0 means no limit, so the maxlength attribute is left out.
         o->GetTelOptions()->SetMaxLength(0);
       },
       R"(<div class="zq-jqm-form"><div data-role="fieldcontain">)"
       R"(<input style="" id="E1_JQM" type="tel" pattern="[0-9]*" placeholder="Phone" disabled="disabled" readonly="readonly" autocomplete="off" data-disabled="true" data-mini="true"></div></div>)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier case may have switched to the decimal comma, so each case starts from the saved
    // format.
    ZQJQMEditFormatSettings() = Saved;
    auto* e = AddEdit("E1");
    c.Setup(e);
    EXPECT_EQ(Inner(e), c.Html);
    // Frees the name "E1" for the next case, which creates its edit under the same Form.
    delete e;
  }
}

TEST_F(MEditTest, TextAreaScrollBars) {
  const std::pair<TIWZQJQMEditTypeTextAreaOptionsScrollBar, const char*> cases[] = {
      {jqmettasbNone, "overflow:hidden;max-height:80px;height:120px;"},
      {jqmettasbAuto, "overflow:auto;max-height:80px;height:120px;"},
      {jqmettasbVertical, "overflow-x:hidden;overflow-y:auto;max-height:80px;height:120px;"},
      {jqmettasbHorizontal, "overflow-x:auto;overflow-y:hidden;max-height:80px;height:120px;"},
      {jqmettasbBoth, "overflow:auto;max-height:80px;height:120px;"},
  };
  auto* e = AddEdit("E1");
  e->GetJQMEditOptions()->SetEditType(jqmetTextArea);
  e->SetHeight(120);
  auto* area = e->GetJQMEditOptions()->GetTextAreaOptions();
  // An explicit maximum replaces the fallback to the control's height: max-height becomes 80 while
  // height stays 120.
  area->SetMaxHeight(80);
  // The lines are stored as a list and written back with a carriage return and line feed after
  // each, the last included. "l1\nl2" therefore appears as two fully terminated lines.
  area->GetLines()->SetText("l1\nl2");
  // One edit serves all cases, since only the overflow part of the style depends on the scroll
  // bar. Auto and Both give the same style.
  for (const auto& [bar, style] : cases) {
    area->SetScrollBar(bar);
    EXPECT_EQ(Inner(e), std::string(R"(<div class="zq-jqm-form" data-ajax="false"><textarea style=")") + style +
                            R"(" id="E1_JQM" type="textarea" maxlength="2147483647">l1)" + "\r\n" +
                            "l2\r\n</textarea></div>");
  }
}

TEST_F(MEditTest, PlacedEditHasNoMarginAndItsHeight) {
  auto* e = AddEdit("E1");
  e->SetAlign(vcl::alNone);
  // Asks for a height of 80, but a single-line edit without alignment is held at 35 and its input
  // gets a zero margin.
  e->SetBounds(10, 20, 200, 80);
  const std::string html = Element(e);
  EXPECT_THAT(html, HasSubstr("height:35px;"));
  EXPECT_THAT(html, HasSubstr(R"(<input style="margin:0;" id="E1_JQM")"));
}

TEST_F(MEditTest, NoLabelInDesignMode) {
  auto* e = AddEdit("E1");
  e->SetCaption("Name");
  EXPECT_THAT(Element(e), HasSubstr("<label"));
  // The flag is turned off again at the end, so the edit is not torn down in design mode.
  e->SetDesigning(true);
  EXPECT_EQ(Element(e).find("<label"), std::string::npos);
  e->SetDesigning(false);
}

TEST_F(MEditTest, StartUpScript) {
  auto* page = AddPage();
  auto* e = AddEdit("E1", page);
  // Outside any page nothing runs.
  auto* loose = AddEdit("Loose");
  EXPECT_EQ(loose->GetRenderScript(), "");
  // The final trigger runs the change handler once at page start, so the hidden input holds the
  // initial text before the user types anything.
  EXPECT_EQ(e->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#E1_JQM").on("change input", function(){$("input[name='E1_JQM_DATA']").val($("#E1_JQM").val());AddChangedControl("E1_JQM_DATA");});)"
            R"($("#E1 .ui-input-clear").removeAttr("title");)"
            R"($("#E1_JQM").trigger("input");});)");
  // In a callback the hidden input keeps what the browser posted; a user
  // handler and the keyboard guard are bound first.
  e->GetJQMEditOptions()->SetPreventKeyboard(true);
  e->GetJQMEditOptions()->GetEvents()->GetOnBlur()->SetScript("function(event){left();}");
  Callback(true);
  // The trigger is gone here, as it would overwrite the posted value. The keyboard guard works by
  // taking the focus away as soon as the input receives it.
  EXPECT_EQ(e->GetRenderScript(),
            R"($(document).on("pageinit","#PAGE1", function(event) {)"
            R"($("#E1_JQM").off("blur.E1_JQM").on("blur.E1_JQM",function(event){left();});)"
            R"($("#E1_JQM").off("focus.E1_JQM").on("focus.E1_JQM",function (event){$(this).blur();});)"
            R"($("#E1_JQM").on("change input", function(){$("input[name='E1_JQM_DATA']").val($("#E1_JQM").val());AddChangedControl("E1_JQM_DATA");});)"
            R"($("#E1 .ui-input-clear").removeAttr("title");});)");
  EXPECT_THAT(Page(), HasSubstr(R"(name="E1_JQM_DATA")"));
}

TEST_F(MEditTest, OptionSettersInACallback) {
  auto* e = AddEdit("E1");
  auto* o = e->GetJQMEditOptions();
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Script;
  };
  // The cases share one edit and run in order, so "enabled again" and "attributes back" undo what
  // the case before them set. Several setters in one case share a single ui variable, each adding
  // its own call after it.
  const TCase cases[] = {
      {"disabled", [o] { o->SetDisabled(true); },
       R"(var ui=$("#E1_JQM"); ui.addClass("ui-disabled mobile-textinput-disabled ui-state-disabled").attr({"data-disabled": true, "disabled": "disabled","aria-disabled":true});)"},
      {"enabled again", [o] { o->SetDisabled(false); },
       R"(var ui=$("#E1_JQM"); ui.removeClass("ui-disabled mobile-textinput-disabled ui-state-disabled").removeAttr("data-disabled disabled aria-disabled");)"},
      {"an option", [o] { o->SetClearBtnText("wipe \"it\""); },
       R"(var ui=$("#E1_JQM"); ui.textinput("option","clearBtnText","wipe \"it\"");)"},
      {"attributes", [o] {
         o->GetTextOptions()->SetMaxLength(20);
         o->GetTextOptions()->SetReadOnly(true);
         o->GetTextOptions()->SetAutocomplete(false);
       },
       R"(var ui=$("#E1_JQM"); ui.attr("maxlength",20); ui.attr("readonly",true); ui.attr("autocomplete","off");)"},
      {"attributes back", [o] {
         o->GetTextOptions()->SetReadOnly(false);
         o->GetTextOptions()->SetAutocomplete(true);
       },
       R"(var ui=$("#E1_JQM"); ui.removeAttr("readonly"); ui.attr("autocomplete","on");)"},
  };
  Page();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets its own callback, because the ui variable is declared once per callback and
    // every expected script begins with it.
    Callback(true);
    c.Change();
    EXPECT_EQ(Answer(), Executes(c.Script));
    Callback(false);
  }
}

TEST_F(MEditTest, EachCallbackScriptStartsWithOneUi) {
  auto* e = AddEdit("E1");
  e->GetJQMEditOptions()->SetEditType(jqmetNumber);
  auto* area = AddEdit("E2");
  area->GetJQMEditOptions()->SetEditType(jqmetTextArea);
  Page();
  // The second round proves that a new callback declares ui again instead of relying on the one
  // from the round before.
  for (int i = 1; i <= 2; ++i) {
    Callback(true);
    e->GetJQMEditOptions()->GetNumberOptions()->SetMin(i);
    // The minimum is a floating-point value and is written with a trailing dot, so 1 becomes "1.",
    // which JavaScript reads as a plain number. Rows is an integer and has no dot.
    EXPECT_EQ(Answer(), Executes(R"(var ui=$("#E1_JQM"); ui.attr({"min":)" + std::to_string(i) + ".});"));
    area->GetJQMEditOptions()->GetTextAreaOptions()->SetRows(i + 2);
    EXPECT_EQ(Answer(), Executes(R"(var ui=$("#E2_JQM"); ui.attr({"rows":)" + std::to_string(i + 2) + "});"));
    Callback(false);
  }
  Callback(true);
  auto* t = area->GetJQMEditOptions()->GetTextAreaOptions();
  t->SetMaxHeight(120);
  EXPECT_EQ(Answer(), Executes(R"($("#E2_JQM").css("max-height",120);)"));
  // The slash of the closing script tag is escaped so that the text cannot end the script around
  // it. The line list adds the final line break.
  t->GetLines()->SetText("say \"hi\"</script>");
  EXPECT_EQ(Answer(), Executes(R"($("#E2_JQM").val("say \"hi\"<\/script>\r\n");)"));
}

TEST_F(MEditTest, TextInACallbackGoesToTheBrowserEvenUnchanged) {
  auto* e = AddEdit("E1");
  Page();
  Callback(true);
  e->SetText("a\nb</script>");
  EXPECT_EQ(Answer(), Executes(R"($("#E1_JQM").val("a\nb<\/script>");)"));
  // The browser may show something else by now, so setting an equal text is not skipped.
  e->SetText("a\nb</script>");
  EXPECT_EQ(Answer(), Executes(R"($("#E1_JQM").val("a\nb<\/script>");)"));
  // Set twice in one callback: one statement with the last value.
  e->SetText("first");
  e->SetText("last");
  EXPECT_EQ(Answer(), Executes(R"($("#E1_JQM").val("last");)"));
}

TEST_F(MEditTest, BoundsByAlignAndType) {
  struct TCase {
    vcl::TAlign Align;
    TIWZQJQMEditType Type;
    bool Loading;
    int Height;
  };
  // Each case asks for a height of 140. Single-line types are held at 35 for alNone and alCustom
  // and at 51 for the other alignments tried, while a text area keeps 140. During loading the
  // requested height is taken as it is.
  const TCase cases[] = {
      {vcl::alNone, jqmetText, false, 35},       {vcl::alCustom, jqmetNumber, false, 35},
      {vcl::alTop, jqmetText, false, 51},        {vcl::alClient, jqmetDate, false, 51},
      {vcl::alNone, jqmetTextArea, false, 140},  {vcl::alTop, jqmetTextArea, false, 140},
      {vcl::alNone, jqmetText, true, 140},
  };
  for (const TCase& c : cases) {
    auto* e = AddEdit("E1");
    EXPECT_EQ(e->GetHeight(), 51);
    e->GetJQMEditOptions()->SetEditType(c.Type);
    e->SetAlign(c.Align);
    if (c.Loading) e->SetStateFlag(rtl::csLoading, true);
    e->SetBounds(0, 0, 100, 140);
    EXPECT_EQ(e->GetHeight(), c.Height) << c.Align << " " << c.Type;
    delete e;
  }
}

TEST_F(MEditTest, PostedNumbersInTheCapturedFormat) {
  struct TCase {
    bool Comma;
    const char* Posted;
    double Value;
    const char* Text;
  };
  // Either separator is accepted as the decimal one: "12.5" gives 12.5 even when the dot separates
  // thousands. Two commas, plain letters and "1e400", which exceeds the range of a double, all
  // give 0. Text shows the result in the format in force, so a posted "12,5" reads back as "12.5"
  // under the decimal dot.
  const TCase cases[] = {
      {true, "12,5", 12.5, "12,5"},   {false, "12,5", 12.5, "12.5"}, {true, "12.5", 12.5, "12,5"},
      {true, "1,000,5", 0, "0"},      {false, "1,000,5", 0, "0"},    {true, "x", 0, "0"},
      {false, "1e400", 0, "0"},       {false, "-3", -3, "-3"},
  };
  auto* e = AddEdit("E1");
  e->GetJQMEditOptions()->SetEditType(jqmetNumber);
  auto* n = e->GetJQMEditOptions()->GetNumberOptions();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Posted);
    ZQJQMEditFormatSettings() = Saved;
    if (c.Comma) DecimalComma();
    // A starting value of 7 shows that bad input really sets 0 and does not just leave the old
    // number.
    n->SetValue(7);
    // The posted name is in lower case although the input is E1_JQM_DATA, so names must match
    // regardless of case.
    e->SetValueByName("e1_jqm_data", c.Posted);
    EXPECT_EQ(n->GetValue(), c.Value);
    EXPECT_EQ(e->GetText(), c.Text);
  }
  // Other types keep the text as posted.
  auto* t = AddEdit("E2");
  t->SetValueByName("E2_JQM_DATA", "12,5 <b>");
  EXPECT_EQ(t->GetText(), "12,5 <b>");
}

TEST_F(MEditTest, ZeroAsEmptyReadsAndWritesEmpty) {
  auto* e = AddEdit("E1");
  e->GetJQMEditOptions()->SetEditType(jqmetNumber);
  auto* n = e->GetJQMEditOptions()->GetNumberOptions();
  n->SetZeroAsEmpty(true);
  // A new number edit holds 0, which reads as empty text; writing empty text stores 0 again, so
  // the two forms convert both ways.
  EXPECT_EQ(e->GetText(), "");
  e->SetText("4");
  EXPECT_EQ(n->GetValue(), 4);
  e->SetText("");
  EXPECT_EQ(n->GetValue(), 0);
  EXPECT_EQ(e->GetText(), "");
}

TEST_F(MEditTest, TypeSwitchReplacesTheTypeOptions) {
  auto* e = AddEdit("E1");
  auto* o = e->GetJQMEditOptions();
  o->SetEditType(jqmetNumber);
  o->GetNumberOptions()->SetMin(3);
  o->GetNumberOptions()->SetMaxLength(4);
  // The typed getters check the current type and throw rather than return options of another kind.
  EXPECT_THROW(o->GetTextOptions(), rtl::EInvalidCast);
  EXPECT_THROW(o->GetTextAreaOptions(), rtl::EInvalidCast);
  // Setting the type it already has keeps the options object, so the minimum of 3 survives.
  o->SetEditType(jqmetNumber);
  EXPECT_EQ(o->GetNumberOptions()->GetMin(), 3);
  // A real switch discards the old options. The length limit of 4 does not pass to the text type,
  // and returning to number starts from a minimum of 0 instead of 3.
  o->SetEditType(jqmetText);
  EXPECT_THROW(o->GetNumberOptions(), rtl::EInvalidCast);
  EXPECT_EQ(o->GetTextOptions()->GetMaxLength(), 2147483647);
  o->SetEditType(jqmetNumber);
  EXPECT_EQ(o->GetNumberOptions()->GetMin(), 0);
  // The type options' Disabled is the input's.
  o->GetNumberOptions()->SetDisabled(true);
  EXPECT_TRUE(o->GetDisabled());
}

}  // namespace zqtest_mobile

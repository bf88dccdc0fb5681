// A click on a button whose handler changes an input (the edit, the memo Ex,
// the autocomplete, the select menu Ex, the check box Ex, the colour picker),
// driven through the page dispatcher: the whole callback answer is checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQAutoComplete.h"
#include "components/inputs/IWZQJQCheckBox.h"
#include "components/inputs/IWZQJQColorPicker.h"
#include "components/inputs/IWZQJQComboBox.h"
#include "components/inputs/IWZQJQEdit.h"
#include "components/inputs/IWZQJQMemo.h"
#include "tests/components/ClickAnswerFixture.h"

namespace {

using namespace zq;
// Clicks one button over and over, each time with another handler, and compares the complete
// callback answer with an exact text. SetUp adds the inputs and renders the page, so an answer
// holds only what changed afterwards. The cases are one sequence on the same controls: texts,
// classes, disabled states and captions left by one case show up in the answers of later ones, so
// moving, adding or dropping a case can alter the texts expected after it. Statements travel in an
// execute item; some changes send a control item with the element's values, instead or as well.
const std::string& kHead = zqtest::kAnswerHead;

class InputsCallbackAnswer : public zqtest::ClickAnswerFixture {
 protected:
  void SetUp() override {
    ClickAnswerFixture::SetUp();
    AddClickedButton("BtnA");
    Edit = Add<TIWZQJQEdit>("EdName");
    Memo = Add<TIWZQJQMemoEx>("MmNote");
    Ac = Add<TIWZQJQAutoComplete>("AcCity");
    Menu = Add<TIWZQJQComboBoxEx>("SmSize");
    // Small is index 0 and Large index 1, the numbers the select menu cases choose by.
    Menu->GetItems()->AddOption("Small", "s");
    Menu->GetItems()->AddOption("Large", "l");
    Picker = Add<TIWZQJQColorPicker>("CpTint");
    Box = Add<TIWZQJQCheckBoxEx>("CbAgree");
    Page();  // the browser has the page: nothing is pending
  }

  TIWZQJQEdit* Edit = nullptr;
  TIWZQJQMemoEx* Memo = nullptr;
  TIWZQJQAutoComplete* Ac = nullptr;
  TIWZQJQComboBoxEx* Menu = nullptr;
  TIWZQJQColorPicker* Picker = nullptr;
  TIWZQJQCheckBoxEx* Box = nullptr;
};

TEST_F(InputsCallbackAnswer, EachChangeReachesTheBrowserOnce) {
  // Answer is the whole response, head included, so an extra statement or a changed order fails a
  // case as much as a missing one.
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::string Answer;
  };
  // The lambdas run only when their case is clicked, so a value they read, such as the text in
  // "the same text", is the one of that moment.
  const TCase cases[] = {
      {"edit: text", [&] { Edit->SetText("Ann \"A\" </script>"); },
       kHead +
           R"(<response><control id="EDNAMEINNER" type="iwedit"><value><![CDATA[Ann "A" </script>]]></value>)"
           R"(<prop name="readOnly" value="false"/><css>)"
           R"(<![CDATA[vornik-input ui-widget ui-widget-content ui-corner-all]]></css></control></response>)"},
      {"edit: disabled", [&] { Edit->SetEnabled(false); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#EDNAMEINNER").addClass("ui-state-disabled");$("label[for='EDNAMEINNER']").addClass("ui-state-disabled");)"
           R"($("#EDNAMEINNER").attr("disabled",true);]]></execute></response>)"},
      {"edit: enabled again", [&] { Edit->SetEnabled(true); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#EDNAMEINNER").removeClass("ui-state-disabled");$("label[for='EDNAMEINNER']").removeClass("ui-state-disabled");)"
           R"($("#EDNAMEINNER").removeAttr("disabled");]]></execute></response>)"},
      {"edit: css set twice", [&] { Edit->SetCss("a"); Edit->SetCss("b \"c\""); },
       kHead +
           R"(<response><execute><![CDATA[$("#EDNAMEINNER").attr("class","b \"c\"");]]></execute>)"
           R"(<control id="EDNAMEINNER" type="iwedit"><css><![CDATA[vornik-input b "c"]]></css><value>)"
           R"(<![CDATA[Ann "A" </script>]]></value><prop name="readOnly" value="false"/></control></response>)"},
      {"edit: selected", [&] { Edit->Select(); },
       kHead +
           R"(<response><execute><![CDATA[$("#EDNAMEINNER").select();]]></execute></response>)"},
      {"edit: autocomplete off", [&] { Edit->SetAutocomplete(false); },
       kHead +
           R"(<response><execute><![CDATA[$("#EDNAMEINNER").attr("autocomplete","off");]]></execute>)"
           R"(</response>)"},
      {"edit: the same text", [&] { Edit->SetText(Edit->GetText()); },
       kHead +
           R"(<response></response>)"},
      {"edit: disabled, a class and enabled again: each row once, with its last value, in the order of its first change",
       [&] {
         // The statements for the disabled state come first, since it changed first, but carry its
         // final value, enabled; the class follows. The text in the control item is still the one
         // set by the first case.
         Edit->SetEnabled(false);
         Edit->SetCss("x \"y\"");
         Edit->SetEnabled(true);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#EDNAMEINNER").removeClass("ui-state-disabled");)"
           R"($("label[for='EDNAMEINNER']").removeClass("ui-state-disabled");$("#EDNAMEINNER").removeAttr("disabled");)"
           R"($("#EDNAMEINNER").attr("class","x \"y\"");]]>)"
           R"(</execute><control id="EDNAMEINNER" type="iwedit"><prop name="disabled" value="false"/><css>)"
           R"(<![CDATA[vornik-input x "y"]]></css><value><![CDATA[Ann "A" </script>]]></value>)"
           R"(<prop name="readOnly" value="false"/></control></response>)"},
      {"edit: autocomplete back on, off and on again: one statement", [&] {
         // An earlier case left autocomplete off. The three changes end at on, so a single
         // removeAttr is sent.
         Edit->SetAutocomplete(true);
         Edit->SetAutocomplete(false);
         Edit->SetAutocomplete(true);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#EDNAMEINNER").removeAttr("autocomplete");]]></execute></response>)"},
      {"memo: read-only and resizable", [&] { Memo->SetReadOnly(true); Memo->SetResizeDirection(jqrdVertical); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#MMNOTEINNER").attr("readonly",true);$("#MMNOTEINNER").css("resize","vertical");]]>)"
           R"(</execute></response>)"},
      {"memo: disabled", [&] { Memo->SetEnabled(false); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#MMNOTEINNER").addClass("ui-state-disabled");$("label[for='MMNOTEINNER']").addClass("ui-state-disabled");)"
           R"($("#MMNOTEINNER").attr("disabled",true);]]></execute></response>)"},
      {"memo: css", [&] { Memo->SetCss("x'y"); },
       kHead +
           R"(<response><execute><![CDATA[$("#MMNOTEINNER").attr("class","x'y");]]></execute>)"
           R"(<control id="MMNOTEINNER" type="IWMEMO"><css><![CDATA[vornik-textarea x'y ui-state-disabled]]>)"
           R"(</css><value><![CDATA[]]></value><prop name="readOnly" value="true"/></control></response>)"},
      {"memo: resized twice, back to where it was, and writable again",
       [&] {
         // The direction is already vertical from the first memo case. Going to both and back
         // still sends it, and ahead of the read-only state, because it was changed first. The
         // memo itself stays disabled throughout.
         Memo->SetResizeDirection(jqrdBoth);
         Memo->SetReadOnly(false);
         Memo->SetResizeDirection(jqrdVertical);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#MMNOTEINNER").css("resize","vertical");)"
           R"($("#MMNOTEINNER").attr("readonly",false);]]></execute></response>)"},
      {"autocomplete: text and caption", [&] { Ac->SetText("Rome \"</script>"); Ac->SetCaption("City"); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#ACCITY_JQ").val("Rome \"<\/script>");$("#ACCITY_LBL").text("City");]]></execute>)"
           R"(</response>)"},
      {"autocomplete: disabled and read-only", [&] { Ac->SetEnabled(false); Ac->SetReadOnly(true); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[var ui=$("#ACCITY_JQ"); ui.autocomplete("option","disabled",true);$("#ACCITY_JQ").attr("disabled","true");$("#ACCITY_JQ").attr("readonly",true);]]>)"
           R"(</execute></response>)"},
      {"autocomplete: an option", [&] { Ac->GetJQAutoCompleteOptions()->SetMinLength(3); },
       kHead +
           R"(<response><execute><![CDATA[var ui=$("#ACCITY_JQ"); ui.autocomplete("option","minLength",3);]]>)"
           R"(</execute></response>)"},
      {"select menu: chosen, an option added, opened", [&] {
         // Choosing, adding and opening keep their order in the answer. The new option is markup
         // inside a script literal, so its caption is encoded for HTML and the result is then
         // escaped for the script. The plain selectmenu call between adding and opening runs once
         // the option is in the list.
         Menu->SetSelectedIndex(1);
         Menu->GetJQComboBoxExOptions()->AddOption("Huge \"</script>", "h");
         Menu->GetJQComboBoxExOptions()->Open();
       },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#SMSIZE_JQ").selectmenu("index",1);$("#SMSIZE_JQ").append("<option value=\"h\">Huge &quot;&lt;\/script&gt;<\/option>");$("#SMSIZE_JQ").selectmenu();$("#SMSIZE_JQ").selectmenu("open");]]>)"
           R"(</execute></response>)"},
      {"select menu: chosen twice and disabled: each once, with its last value", [&] {
         // Index 0 is not sent: the choice keeps its place ahead of the disabling and takes the
         // last value, 1.
         Menu->SetSelectedIndex(0);
         Menu->SetEnabled(false);
         Menu->SetSelectedIndex(1);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#SMSIZE_JQ").selectmenu("index",1);$("#SMSIZE_JQ").selectmenu("disable");]]>)"
           R"(</execute></response>)"},
      {"select menu: caption and button class", [&] { Menu->SetCaption("Size"); Menu->SetButtonCss("wide"); },
       kHead +
           R"(<response><execute>)"
           R"(<![CDATA[$("#SMSIZE_JQ_LBL").show().text("Size");)"
           R"((function(c){var h=21-(c.is(":visible")?c.outerHeight(true):0);)"
           R"($("#SMSIZE_JQ-button").css({"line-height":h+"px","height":h+"px"});})($("#SMSIZE_JQ_LBL"));)"
           R"($("#SMSIZE_JQ-button").addClass("wide");]]>)"
           R"(</execute></response>)"},
      {"select menu: enabled again and resized under its caption: the button fitted below it and the widget's width, in one item",
       [&] {
         // The caption "Size" from the case before is still shown, so the button gets what it
         // leaves of the new height: with a caption 12 pixels high, 30 - 12 = 18.
         Menu->SetEnabled(true);
         // Left and top are passed back unchanged, so only the size differs.
         Menu->SetBounds(Menu->GetLeft(), Menu->GetTop(), 150, 30);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#SMSIZE_JQ").selectmenu("enable");)"
           R"((function(c){var h=30-(c.is(":visible")?c.outerHeight(true):0);)"
           R"($("#SMSIZE_JQ-button").css({"line-height":h+"px","height":h+"px"});})($("#SMSIZE_JQ_LBL"));)"
           R"(var ui=$("#SMSIZE_JQ"); ui.selectmenu("option","width",150);]]></execute></response>)"},
      {"select menu: resized without a caption: the box, its button and the widget's width, in one item", [&] {
         // A hidden caption takes nothing off, so the fitting script yields 24 - 0 = 24 pixels,
         // the same as the fixed button height sent after it. That script stands in the caption's
         // place but already uses the height set by the next call.
         Menu->SetCaption("");
         Menu->SetBounds(Menu->GetLeft(), Menu->GetTop(), 160, 24);
       },
       kHead +
           R"(<response><execute><![CDATA[$("#SMSIZE_JQ_LBL").hide().text("");)"
           R"((function(c){var h=24-(c.is(":visible")?c.outerHeight(true):0);)"
           R"($("#SMSIZE_JQ-button").css({"line-height":h+"px","height":h+"px"});})($("#SMSIZE_JQ_LBL"));)"
           R"($("#SMSIZE").css({"width":"160px","height":"24px"});)"
           R"($("#SMSIZE_JQ-button").css({"line-height":"24px","height":"24px"});)"
           R"(var ui=$("#SMSIZE_JQ"); ui.selectmenu("option","width",160);]]></execute></response>)"},
      {"check box Ex: caption set twice and value: each once, with its last value, the texts literals", [&] {
         // The caption was changed before the value, so it stays first although its final text is
         // set last. The apostrophe in the value needs no escape inside a double-quoted literal,
         // while the quotes and the closing tag's slash in the caption get one.
         Box->SetCaption("Agree");
         Box->SetValue_("v'1");
         Box->SetCaption("Say \"hi\" </script>");
       },
       kHead +
           R"(<response><execute><![CDATA[$("#CBAGREE_JQ").checkbox("setCaption","Say \"hi\" <\/script>");)"
           R"($("#CBAGREE_JQ").checkbox("setValue","v'1");]]></execute></response>)"},
      // The picker's call colours the element too: the region sends no update of its own.
      {"colour picker: colour", [&] { Picker->GetJQColorPickerOptions()->SetColor("#00ff00"); },
       kHead + R"(<response><execute><![CDATA[$("#CPTINT").ColorPickerSetColor("#00ff00");]]></execute></response>)"},
      {"colour picker: colour twice", [&] {
         // WebColor and the options' colour end in the same statement, so red is overwritten and
         // only blue is sent.
         Picker->set_WebColor(vcl::clRed);
         Picker->GetJQColorPickerOptions()->SetColor("#0000ff");
       },
       kHead + R"(<response><execute><![CDATA[$("#CPTINT").ColorPickerSetColor("#0000ff");]]></execute></response>)"},
      {"colour picker: flat colour", [&] {
         // With Flat set, the colour is also written to the element's background by a second
         // statement; the two colour cases before it send the picker's call alone. Flat adds no
         // statement for itself.
         Picker->GetJQColorPickerOptions()->SetFlat(true);
         Picker->GetJQColorPickerOptions()->SetColor("#102030");
       },
       kHead + R"(<response><execute><![CDATA[$("#CPTINT").ColorPickerSetColor("#102030"); )"
               R"($("#CPTINT").css("background-color","#102030");]]></execute></response>)"},
  };
  for (const TCase& c : cases) {
    // Names the case in a failure message, as the cases share one comparison line.
    SCOPED_TRACE(c.Name);
    Handler = c.Change;
    // A mismatch does not end the loop, so the remaining handlers still run and leave the state
    // that later cases count on.
    EXPECT_EQ(Click(), c.Answer);
  }
}

}  // namespace

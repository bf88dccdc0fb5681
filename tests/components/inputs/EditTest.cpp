// The edit: names, the INPUT, the start-up script with its decorations, the
// text with its currency conversions, the posted values and the setters
// during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQControlJSContainerDsn.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "tests/components/ClickAnswerFixture.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQControl.h"
#include "platform/classes/TypInfo.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "platform/classes/Streaming.h"
#include "tests/components/inputs/EditTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_edit {

using namespace zq;

// Every test starts with a new edit named EDIT1. A full page render is read through Element(),
// Hidden and Links. What a callback sends back is read through Answer(), after Callback(true) has
// switched the setters to callback mode.
class EditFixture : public EditPageFixture<TIWZQJQEdit> {
 protected:
  void SetUp() override {
    EditPageFixture::SetUp();
    // MakeControl() has to run before Control is copied into Edit. A test that repeats SetUp()
    // therefore gets the pointer to its new edit as well.
    MakeControl("EDIT1");
    Edit = Control;
  }
  /// The style sheets the last Element() linked.
  std::string LinkFiles() {
    // Links holds the result of the latest render, so the render comes first; otherwise the test
    // would read the links of an earlier state.
    Element();
    return Links;
  }
  // The typed pointer the tests work with; it is set again by each SetUp() and is not deleted
  // here.
  TIWZQJQEdit* Edit = nullptr;
};

/// The start-up script of an edit with no option touched.
const char* const kPlainScript = R"($(function($){ var ui = $("#EDIT1INNER"); ui.parent().addClass("element-size-fix"); }); )";

TEST_F(EditFixture, NamesAndTheUntouchedEdit) {
  EXPECT_EQ(Edit->GetInnerEdit()->GetName(), "EDIT1Inner");
  EXPECT_EQ(Edit->GetInnerEdit()->get_HTMLName(), "EDIT1INNER");
  EXPECT_EQ(Edit->GetJQHTMLName(), "EDIT1INNER");
  EXPECT_EQ(Edit->InputHTMLName(), "EDIT1INNER");
  EXPECT_EQ(Edit->GetIDJQuery(), R"($("#EDIT1INNER"))");
  // The size of an edit nobody has resized; the same 121 by 21 must appear in the style of the
  // outer DIV below.
  EXPECT_EQ(Edit->GetWidth(), 121);
  EXPECT_EQ(Edit->GetHeight(), 21);
  EXPECT_EQ(Edit->GetInputCss(), IWZQJQControlCss);
  EXPECT_EQ(Edit->GetStartEditingRegisterCallbackName(), "EDIT1.DoStartEditing");
  // The outer DIV carries the id, position and size, and the INPUT inside fills it with 100%. The
  // INPUT's name and id are the inner edit's name in upper case, which is the name the browser
  // posts under.
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;" id="EDIT1">)"
            R"(<input type="text" name="EDIT1INNER" id="EDIT1INNER" value="" )"
            R"(style="text-align:left;padding:0;width:100%;height:100%;" )"
            R"(class="vornik-input ui-widget ui-widget-content ui-corner-all">)"
            "\r\n</div>");
  EXPECT_EQ(Hidden, R"(<div id="IW_HIDDEN_INPUTS"></div>)");
  EXPECT_EQ(Edit->GetRenderScript(), kPlainScript);
  // Renaming keeps the text and follows with the inner edit.
  Edit->SetText("kept");
  // The text is set before the rename, so a rename that replaced or lost it would show in the last
  // check.
  Edit->SetName("EDIT2");
  EXPECT_EQ(Edit->GetJQHTMLName(), "EDIT2INNER");
  EXPECT_EQ(Edit->GetText(), "kept");
}

// Each row sets options on an untouched edit and compares the complete INPUT tag, so the order of
// the attributes and of the style entries is checked too.
TEST_F(EditFixture, InputTagTable) {
  struct TCase {
    const char* Name;
    // The lambdas reach Edit through the fixture when they are called, not when the table is
    // built. That matters because the loop replaces the edit before each call.
    std::function<void()> Setup;
    const char* Input;
  };
  const TCase cases[] = {
      {"no tab stop, access key, no autocomplete",
       [&] {
         // Switching the tab stop off does not just omit the attribute: it writes tabindex="-1",
         // which takes the INPUT out of the tab order.
         Edit->SetTabStop(false);
         Edit->SetHotKey('n');
         Edit->SetAutocomplete(false);
       },
       R"(<input type="text" name="EDIT1INNER" id="EDIT1INNER" value="" autocomplete="off" )"
       R"(style="text-align:left;padding:0;width:100%;height:100%;" tabindex="-1" accesskey="n" )"
       R"(class="vornik-input ui-widget ui-widget-content ui-corner-all">)"},
      {"disabled, upper case, input style, empty Css",
       [&] {
         // With Css emptied, the widget classes go and only vornik-input and the state class
         // remain. The input style lands between the padding and the text-transform that the upper
         // case adds.
         Edit->SetEnabled(false);
         Edit->SetCharCase(zqccUpperCase);
         Edit->GetInputStyle()->SetIWStyle("color:red");
         Edit->SetCss("");
       },
       R"(<input type="text" name="EDIT1INNER" id="EDIT1INNER" value="" disabled )"
       R"(style="text-align:left;padding:0;color:red;text-transform:uppercase;width:100%;height:100%;" )"
       R"(class="vornik-input ui-state-disabled">)"},
      {"password, read-only, focus colour",
       [&] {
         // The focus colour becomes a pair of handlers: onfocus stores the old background in a
         // variable named after the INPUT and sets #ff0000, onblur puts the stored one back. The
         // quotes around the colour are written as &quot; because the handler is itself an
         // attribute value.
         Edit->SetPasswordPrompt(true);
         Edit->SetReadOnly(true);
         Edit->GetInnerEdit()->SetFocusColor(vcl::clRed);
       },
       R"(<input type="password" name="EDIT1INNER" id="EDIT1INNER" value="" readonly )"
       R"(style="text-align:left;padding:0;width:100%;height:100%;" )"
       R"(onfocus="oldbgEDIT1INNER = this.style.background; this.style.background=&quot;#ff0000&quot;; return true;" )"
       R"(onblur="this.style.background = oldbgEDIT1INNER; return true;" )"
       R"(class="vornik-input ui-widget ui-widget-content ui-corner-all">)"},
  };
  for (const TCase& c : cases) {
    // The fixture is torn down and built again by hand so that no option of one row reaches the
    // next. The calls stay paired with the test framework's own: the first TearDown() ends its
    // SetUp(), and its final TearDown() ends the last row's.
    TearDown();
    SetUp();
    c.Setup();
    const std::string e = Element();
    // Cuts out the tag from "<input" up to and including the first ">". This works as long as no
    // attribute value in the table contains a bare ">".
    const std::size_t at = e.find("<input");
    EXPECT_EQ(e.substr(at, e.find('>', at) + 1 - at), c.Input) << c.Name;
  }
}

// All decorations are switched on at once and the script is compared as one string, so moving any
// of them within the script fails the test.
TEST_F(EditFixture, DecorationsInTheirOrder) {
  Edit->SetEnabled(false);
  Edit->GetFormatOptions()->SetEnable(true);
  Edit->GetMaskOptions()->SetEnable(true);
  Edit->GetMaskOptions()->SetMask("(999) 999-9999");
  Edit->GetWatermarkOptions()->SetEnable(true);
  Edit->GetWatermarkOptions()->SetText("Name");
  Edit->GetEMailAutoCompleteOptions()->SetEnable(true);
  Edit->GetCurrencyOptions()->SetEnable(true);
  Edit->SetText("1234.567");
  Edit->GetClearButton()->SetShowButton(true);
  // The currency comes after the size fix and brings a handler that copies the unmasked digits to
  // EDIT1INNER_UNMASKED on every change or keyup. The clear button comes last; its onClear reports
  // the INPUT as changed.
  EXPECT_EQ(Edit->GetRenderScript(),
            R"($(function($){ var ui = $("#EDIT1INNER"); $("label[for='EDIT1INNER']").addClass("ui-state-disabled"); )"
            R"(ui.format({}); ui.mask("(999) 999-9999",{}); ui.watermark("Name",{}); ui.emailautocomplete({}); )"
            R"(ui.parent().addClass("element-size-fix"); ui.priceFormat({}); ui.on("change keyup",function(e){ )"
            R"( ZQSetHiddenInputVal("EDIT1INNER_UNMASKED",$("#EDIT1INNER").priceFormatUnmask()); }); )"
            R"(AddChangedControl("EDIT1INNER"); )"
            R"($("#EDIT1INNER").inputClearBtn({onClear:function (input){AddChangedControl("EDIT1INNER");}}); }); )");
  rtl::TStringList links;
  Edit->GetScriptLinks(&links);
  const std::string text = links.GetText();
  for (const char* f : {"jquery_ui/plugins/jquery.email-autocomplete.min.js", "jquery_ui/plugins/jquery.price_format.min.js"})
    EXPECT_THAT(text, HasSubstr(f)) << f;
  // A mask that is switched off in the browser stays out of the script.
  Edit->GetMaskOptions()->SetActive(false);
  // Enable stays true here; Active alone is enough to keep the mask call out.
  EXPECT_THAT(Edit->GetRenderScript(), Not(HasSubstr("ui.mask")));
  // The currency's posted digits arrive in "_UNMASKED".
  Element();
  // The hidden inputs are collected during a render, so Element() is called again before Hidden is
  // read.
  EXPECT_THAT(Hidden, HasSubstr(R"(name="EDIT1INNER_UNMASKED")"));
}

TEST_F(EditFixture, TextIsStoredWithoutLineBreaksAndInItsCase) {
  // The line break is removed, not replaced by a space: "a\r\nb" gives "ab".
  Edit->SetText("a\r\nb");
  EXPECT_EQ(Edit->GetText(), "ab");
  Edit->SetCharCase(zqccUpperCase);
  Edit->SetText("abc");
  // The inner edit already holds "ABC", so the case is applied when the text is stored and not
  // only when it is read.
  EXPECT_EQ(Edit->GetInnerEdit()->GetText(), "ABC");
  EXPECT_EQ(Edit->GetText(), "ABC");
  // A typed text equal to the watermark is real input.
  Edit->SetCharCase(zqccNormal);
  // The case is back to normal at this point, else the typed "name" would come back as "NAME". It
  // differs from the watermark "Name" in case only and must still not be taken for an empty field.
  Edit->GetWatermarkOptions()->SetEnable(true);
  Edit->GetWatermarkOptions()->SetText("Name");
  Edit->GetInnerEdit()->SetValue("name");
  EXPECT_EQ(Edit->GetText(), "name");
}

// The browser shows the text through text-transform, which changes every
// letter: the text the server holds is the one the visitor sees.
TEST_F(EditFixture, CharCaseChangesAccentedLettersAsTheBrowserShowsThem) {
  // Each row goes both ways: a value put into the inner edit and read from the edit, then a text
  // set on the edit and read from the inner edit.
  struct TCase {
    TIWZQCharCase Case;
    const char* Typed;
    const char* Held;
  };
  // The accented letters take two bytes each in UTF-8. A conversion that handled only ASCII would
  // turn "garcía" into "GARCíA" and fail the first row.
  const TCase cases[] = {
      {zqccUpperCase, "garcía & ñu, öl", "GARCÍA & ÑU, ÖL"},
      {zqccLowerCase, "ÉCOLE ŁÓDŹ", "école łódź"},
      {zqccNormal, "García", "García"},
  };
  for (const TCase& c : cases) {
    // The case is set before the value, as the previous row leaves its own case behind on the same
    // edit.
    Edit->SetCharCase(c.Case);
    Edit->GetInnerEdit()->SetValue(c.Typed);
    EXPECT_EQ(Edit->GetText(), c.Held) << c.Typed;
    Edit->SetText(c.Typed);
    EXPECT_EQ(Edit->GetInnerEdit()->GetText(), c.Held) << c.Typed;
  }
}

TEST_F(EditFixture, TheSameTextQueuesNothingInACallback) {
  Edit->GetCurrencyOptions()->SetEnable(true);
  Edit->SetText("5");
  // The result is dropped on purpose: the checks below look only at the answers that follow.
  Answer();
  Callback(true);
  Edit->SetText("5");
  EXPECT_THAT(Answer(), Not(HasSubstr("priceFormat")));
  // A new amount does need the plugin: the old formatting is taken off and priceFormat() is run
  // again over the new value.
  Edit->SetText("6");
  EXPECT_THAT(Answer(), HasSubstr(R"($("#EDIT1INNER").unpriceFormat().priceFormat({});)"));
}

// The text holds what could break out of a script: quotes, a closing script tag and a line break.
// The setter removes the line break; the rest must arrive unchanged.
TEST_F(EditFixture, ATextWithQuotesAndScriptEndStaysText) {
  Callback(true);
  Edit->SetText("say \"hi\" </script>\r\nnext");
  EXPECT_EQ(Edit->GetText(), "say \"hi\" </script>next");
  // The value goes to the INPUT as data, never as script.
  const std::string a = Answer();
  // Inside CDATA the quotes and the closing tag need no escaping, so they are expected exactly as
  // they were set.
  EXPECT_THAT(a, HasSubstr(R"(<value><![CDATA[say "hi" </script>next]]></value>)")) << a;
}

TEST_F(EditFixture, SettersDuringACallback) {
  Callback(true);
  Edit->SetCss("a");
  // Two changes before one answer: only the last class list may be sent, and its quotes are
  // escaped for the JavaScript string.
  Edit->SetCss("b \"c\"");
  std::string a = Answer();
  EXPECT_THAT(a, Not(HasSubstr(R"(.attr("class","a"))")));
  EXPECT_THAT(a, HasSubstr(R"($("#EDIT1INNER").attr("class","b \"c\"");)")) << a;
  // A label that belongs to the INPUT is greyed together with it; it is found through its "for"
  // attribute.
  Edit->SetEnabled(false);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#EDIT1INNER").addClass("ui-state-disabled");$("label[for='EDIT1INNER']").addClass("ui-state-disabled");)"))
      << a;
  Edit->SetAutocomplete(false);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#EDIT1INNER").attr("autocomplete","off");)"));
  Edit->SetAutocomplete(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#EDIT1INNER").removeAttr("autocomplete");)"));
  // The mask is set up outside the callback, so that the answer below shows what the password
  // prompt does to a mask that is already there.
  Callback(false);
  Edit->GetMaskOptions()->SetEnable(true);
  Edit->GetMaskOptions()->SetMask("999");
  Callback(true);
  // A password INPUT takes no mask: the browser is told to remove it, and MaskEnabled() turns
  // false although the mask options themselves were not touched.
  Edit->SetPasswordPrompt(true);
  EXPECT_THAT(Answer(), HasSubstr(R"($("#EDIT1INNER").unmask();)"));
  EXPECT_FALSE(Edit->MaskEnabled());
}

// Checks the currency scripts on their own, and that debug mode picks the plugin files without
// ".min".
TEST_F(EditFixture, CurrencyScriptsAndFiles) {
  TIWZQJQEditCurrencyOptions* c = Edit->GetCurrencyOptions();
  EXPECT_EQ(c->jsInitPlugin(), R"($("#EDIT1INNER").unpriceFormat().priceFormat({});)");
  // An option appears in the script once it differs from its default. An empty prefix is such a
  // value, so it is written as "" and not left out.
  c->SetPrefix("");
  EXPECT_EQ(c->jsInitPlugin(), R"($("#EDIT1INNER").unpriceFormat().priceFormat({"prefix":""});)");
  // The function is looked up before it is called, so the script does no harm on a page where the
  // plugin is not loaded.
  EXPECT_EQ(c->jsUnformat(), R"(var $el = $("#EDIT1INNER");if ($.isFunction($el.unpriceFormat)) { $el.unpriceFormat(); })");
  EXPECT_EQ(TIWZQJQEditCurrencyOptions::CurrencyPluginFile(), "jquery_ui/plugins/jquery.price_format.min.js");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(TIWZQJQEditCurrencyOptions::CurrencyPluginFile(), "jquery_ui/plugins/jquery.price_format.js");
  EXPECT_EQ(TIWZQJQEditEMailAutoCompleteOptions::EMailAutoCompleteJs(), "jquery_ui/plugins/jquery.email-autocomplete.js");
}

// A form file writes the text before the currency options: the amount comes
// back as the currency's, in the plugin's digits in the INPUT.
TEST_F(EditFixture, AFormFileKeepsTheAmountOfACurrencyEdit) {
  Edit->GetCurrencyOptions()->SetEnable(true);
  Edit->SetText("11750.5");
  // The inner edit holds digits without a decimal point; with two decimals, 11750.5 is kept as
  // "1175050".
  const std::string inner = Edit->GetInnerEdit()->GetText();
  // The reader creates components by their class name, so the class must be registered before the
  // form is read back.
  rtl::RegisterClass(TIWZQJQEdit::StaticClass());
  const std::string text = rtl::ComponentToString(Form);
  // This asserts the precondition of the test: if the options were written before the text, the
  // reload would no longer cover the case of a text that arrives while the currency is still off.
  ASSERT_LT(text.find("Text = '11750.5'"), text.find("CurrencyOptions.Enable = True")) << text;
  auto* copy = rtl::Create<iw::TIWAppForm>(*Session);
  rtl::ReadComponentFromString(text, copy);
  auto* loaded = dynamic_cast<TIWZQJQEdit*>(copy->FindComponent("EDIT1"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetText(), "11750.5");
  EXPECT_EQ(loaded->GetInnerEdit()->GetText(), inner);
  // Writing the copy again must give the same form file, so a load followed by a save changes
  // nothing.
  EXPECT_EQ(rtl::ComponentToString(copy), text);
}

TEST_F(EditFixture, TheTeardownUnformatsTheCurrencyOnALineOfItsOwnInDebugMode) {
  // Debug mode is a global switch. The destructor turns it off however the test is left, so the
  // tests after this one do not see debug scripts.
  struct DebugOff {
    ~DebugOff() { ZQForceJavascriptDebug(false); }
  } off;
  ZQForceJavascriptDebug(true);
  // Without the currency there is nothing to undo, and the result is empty even in debug mode,
  // with no stray line break.
  EXPECT_EQ(Edit->GetPluginDestroyJs(), "");
  Edit->GetCurrencyOptions()->SetEnable(true);
  EXPECT_EQ(Edit->GetPluginDestroyJs(),
            "\r\nvar $el = $(\"#EDIT1INNER\");\r\nif ($.isFunction($el.unpriceFormat)) { $el.unpriceFormat(); }");
}

// ConvertToText() reduces a formatted amount to its digits, the given separator and, where
// allowed, a minus sign.
TEST_F(EditFixture, ConvertToText) {
  TIWZQJQEditCurrencyOptions* c = Edit->GetCurrencyOptions();
  struct TCase {
    const char* Value;
    const char* Sep;
    bool Negative;
    const char* Text;
  };
  // With "," as separator "  -12,5  " keeps its comma, and the minus goes when negatives are not
  // allowed. With an empty separator both "," and "." are dropped, so "US$ -1,234.5" becomes
  // "-12345". The two bytes of an accented letter between digits are dropped as well.
  const TCase cases[] = {
      {"  -12,5  ", ",", true, "-12,5"}, {"  -12,5  ", ",", false, "12,5"}, {"US$ -1,234.5", "", true, "-12345"},
      {"", ".", false, ""},              {"1\xC3\xA9" "2.5", ".", false, "12.5"},
  };
  for (const TCase& t : cases) {
    c->SetAllowNegative(t.Negative);
    EXPECT_EQ(c->ConvertToText(t.Value, t.Sep), t.Text) << t.Value;
  }
}

// ConvertToPluginValue() turns an amount into the plugin's form: digits only, the last Cents of
// them being the fraction.
TEST_F(EditFixture, ConvertToPluginValue) {
  TIWZQJQEditCurrencyOptions* c = Edit->GetCurrencyOptions();
  struct TCase {
    const char* Value;
    int Cents;
    const char* Digits;
  };
  // Short fractions are filled with zeros and long ones are rounded, a half going up: 1234.5 gives
  // "123450" and 0.055 gives "006". The carry runs into the integer part, so 1.995 gives "200" and
  // 9.999 gives "1000". The integer part's zero stays, as in "005", and a blank text gives no
  // digits at all.
  const TCase cases[] = {
      {"1234.5", 2, "123450"}, {"US$ 1,234.567", 2, "123457"}, {"1.995", 2, "200"},  {"7", 2, "700"},
      {"0.05", 2, "005"},      {"0.055", 2, "006"},            {"9.999", 2, "1000"}, {"12", 2, "1200"},
      {"12.5", 0, "13"},       {"12.4", 0, "12"},              {"  ", 2, ""},
      // Odd input: other characters in the fraction go before rounding, an
      // empty integer part counts as 0.
      {"3.4x6", 1, "35"},      {".5", 0, "1"},                 {"abc.25", 2, "025"},
  };
  for (const TCase& t : cases) {
    // The limit is set before the conversion because it decides where the rounding happens: 12.5
    // gives "13" with no cents but would give "1250" with two.
    c->SetCentsLimit(t.Cents);
    EXPECT_EQ(c->ConvertToPluginValue(t.Value), t.Digits) << t.Value << " cents " << t.Cents;
  }
}

TEST_F(EditFixture, PostedValues) {
  // The currency's text and the plugin's digits.
  Edit->GetCurrencyOptions()->SetEnable(true);
  // The two sides differ on purpose: the edit returns the text as it was set, with three decimals,
  // while the INPUT gets the amount rounded to two as "123457".
  Edit->SetText("1234.567");
  EXPECT_EQ(Edit->GetText(), "1234.567");
  EXPECT_EQ(Edit->GetInnerEdit()->GetText(), "123457");
  // A posted text arrives as the visitor sees it. The prefix and the thousands separators are
  // removed, so "US$ 1,234.57" is read as "1234.57".
  Edit->GetInnerEdit()->SetValue("US$ 1,234.57");
  EXPECT_EQ(Edit->GetText(), "1234.57");
  // With the separators swapped, "1.234,50" must be read as "1234.50": the result uses a point
  // whatever the cents separator is, and the final zero is kept.
  Edit->GetCurrencyOptions()->SetCentsSeparator(",");
  Edit->GetCurrencyOptions()->SetThousandsSeparator(".");
  Edit->GetInnerEdit()->SetValue("US$ 1.234,50");
  EXPECT_EQ(Edit->GetText(), "1234.50");
  // The digits posted for the currency are matched without regard to case in the name, and spaces
  // around the value are trimmed.
  Edit->SetValueByName("edit1inner_unmasked", " 123450 ");
  EXPECT_EQ(Edit->GetInnerEdit()->GetText(), "123450");
  // Validity: only Booleans under the exact name.
  TIWZQJQValidateOptions* v = Edit->GetJQValidateOptions();
  v->SetEnable(true);
  rtl::TStringList names;
  Edit->GetInputControlNames(&names);
  // The name of the validity input must be in this list once validation is enabled.
  EXPECT_NE(names.IndexOf("EDIT1INNER_ISVALID"), -1);
  Edit->SetValueByName("EDIT1INNER_ISVALID", "true");
  EXPECT_TRUE(v->GetIsValid());
  // A value that is not a Boolean leaves the earlier result in place instead of resetting it.
  Edit->SetValueByName("EDIT1INNER_ISVALID", "maybe");
  EXPECT_TRUE(v->GetIsValid());
  // Unlike "_UNMASKED" above, this name has to match in case. The value "false" is a proper
  // Boolean, so only the name can be the reason it is ignored.
  Edit->SetValueByName("edit1inner_isvalid", "false");
  EXPECT_TRUE(v->GetIsValid());
  // The value itself may be in any case: "False" counts.
  Edit->SetValueByName("EDIT1INNER_ISVALID", "False");
  EXPECT_FALSE(v->GetIsValid());
}

TEST_F(EditFixture, ValidationAddsItsRulesToTheFormsValidatorWhenOneIsThere) {
  // The plug-in keeps the first validator of a form: a later control's rule
  // and message are added to it, else they would never be checked.
  TIWZQJQValidateOptions* v = Edit->GetJQValidateOptions();
  v->SetEnable(true);
  TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
  rule->SetRule(jqvorvRequired);
  // The quotes and the closing script tag test the escaping: unescaped, the tag would end the
  // page's script block in the middle of the message.
  rule->SetErrorMessage("Name \"needed\" </script>");
  const std::string message = R"($.validator.format("Name \"needed\" <\/script>"))";
  // These pieces occur twice in the expected script: in the focus-out handler, which checks this
  // element, and in the start-up code, which checks the whole form. Both store the result in
  // EDIT1INNER_ISVALID and mark it as changed.
  const std::string valid = R"(var $el = $("#EDIT1INNER").closest("form"), isvalid; if ($el.length) {   isvalid = )";
  const std::string store =
      R"(   $("input[name='EDIT1INNER_ISVALID']").val(isvalid);   AddChangedControl('EDIT1INNER_ISVALID'); })";
  // The script decides in the browser: if the form already has a validator, rule and message are
  // added to it, otherwise validate() creates one with the same rule and message keyed by the
  // INPUT's name.
  EXPECT_EQ(Edit->GetRenderScript(),
            R"($(function($){ var ui = $("#EDIT1INNER"); )"
            R"(var $zqform = ui.closest("form").attr("class","ui-widget"); )"
            R"(if ($zqform.data("validator")) { ui.rules("add",{required:true,messages:{required:)" + message +
                R"(}}); } else { $zqform.validate({onfocusout:function (element, event){)" + valid + "$el.valid();" +
                store + R"( },invalidHandler:function (form, validator){ZQSetHiddenInputVal("EDIT1INNER_ISVALID",false);},)"
                R"(submitHandler:function (form){ZQSetHiddenInputVal("EDIT1INNER_ISVALID",true);},)"
                R"(messages:{EDIT1INNER:{required:)" + message +
                R"(}},errorClass:"jquery-validation-error ui-state-error",rules:{EDIT1INNER:{required:true}}}); } )" +
                valid + "$el.validate().checkForm();" + store + R"(  ui.parent().addClass("element-size-fix"); }); )");
}

TEST_F(EditFixture, EMailValidateRuleAndDomains) {
  TIWZQJQEditEMailAutoCompleteOptions* m = Edit->GetEMailAutoCompleteOptions();
  TIWZQJQValidateOptionsRules* rules = Edit->GetJQValidateOptions()->GetRules();
  m->SetEnableValidateRule(true);
  // Switching it on a second time must not add a second rule, which the count of 1 below checks.
  m->SetEnableValidateRule(true);
  EXPECT_TRUE(Edit->GetJQValidateOptions()->GetEnable());
  EXPECT_EQ(rules->GetCount(), 1);
  EXPECT_EQ(rules->GetByRule(jqvorvEMail), 0);
  // Switching it off removes the rule again, and validation is off too now that no rule is left.
  m->SetEnableValidateRule(false);
  EXPECT_EQ(rules->GetCount(), 0);
  EXPECT_FALSE(Edit->GetJQValidateOptions()->GetEnable());
  // The default domain list: 21 names, neither stored nor written.
  EXPECT_EQ(TIWZQJQEditEMailAutoCompleteOptions::DefaultDomains().size(), 21u);
  EXPECT_EQ(m->GetDomains()->GetCount(), 21);
  EXPECT_FALSE(m->IsDomainsStored());
  EXPECT_EQ(m->RenderScript("ui"), "ui.emailautocomplete({});");
  // Once the list differs from the default it is stored in the form file and written into the
  // script, here as a single domain.
  m->GetDomains()->Clear();
  m->GetDomains()->Add("example.org");
  EXPECT_TRUE(m->IsDomainsStored());
  EXPECT_EQ(m->RenderScript(), R"($("#EDIT1INNER").emailautocomplete({domains:["example.org"]});)");
}

TEST_F(EditFixture, AfterResizeAndDestroy) {
  Edit->GetClearButton()->SetShowButton(true);
  // Anchored to the left only, the edit keeps its width when its parent is resized, so the clear
  // button need not move.
  Edit->SetAnchors({vcl::akLeft, vcl::akTop});
  EXPECT_EQ(Edit->GetAfterResizeScript(), "");
  // With both sides anchored the width follows the parent, and the clear button has to be placed
  // again at the new edge.
  Edit->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  EXPECT_EQ(Edit->GetAfterResizeScript(), Edit->GetClearButton()->jsAdjustPosition());
  Edit->GetCurrencyOptions()->SetEnable(true);
  EXPECT_THAT(Edit->GetPluginDestroyJs(), HasSubstr("$el.unpriceFormat();"));
}

}  // namespace zqtest_edit

namespace zqtest_edit {

TEST_F(EditFixture, DesignViewShowsAnInputOfTheEditsSize) {
  Edit->SetDesigning(true);
  Edit->Loaded();
  EXPECT_EQ(Edit->GetInnerEdit()->GetAlign(), vcl::alClient);
  // The inner edit is aligned to the client area, so new bounds of the edit must reach it without
  // a call of its own.
  Edit->SetBounds(10, 10, 200, 30);
  EXPECT_EQ(Edit->GetInnerEdit()->GetWidth(), 200);
  EXPECT_EQ(Edit->GetInnerEdit()->GetHeight(), 30);
  Edit->SetText("a \"b\" <c>");
  Edit->SetCss("my-input");
  // The drawn input is two pixels smaller each way: 200 by 30 gives 198 by 28. The text is escaped
  // for the attribute, so quotes and angle brackets cannot end it early.
  EXPECT_EQ(Edit->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="EDIT1"><input style="width:198px;height:28px;padding:0;" value="a &quot;b&quot; &lt;c&gt;" )"
            R"(class="my-input"></div>)");
  // The older design browser draws the input a pixel lower.
  {
    zqtest::TDesignBrowserScope olderBrowser(Edit, 1);
    EXPECT_THAT(Edit->RenderDesignHTML(nullptr)->Render(), HasSubstr(R"(style="width:198px;height:28px;padding:0;margin-top:-1px;")"));
  }
  // Only the edit's own inner edit may sit inside it.
  std::string message;
  bool ask = false;
  EXPECT_TRUE(Edit->AcceptDesignTimeControlWithin(Edit->GetInnerEdit(), message, ask));
  EXPECT_FALSE(Edit->AcceptDesignTimeControlWithin(Form, message, ask));
}

TEST_F(EditFixture, PopupBoxScriptAndFiles) {
  auto* pop = rtl::Create<TIWZQJQEdit>(Form);
  pop->SetName("POPUP1");
  pop->SetParent(Form);
  TIWZQJQPopupBoxOptions* p = Edit->GetJQPopupBoxOptions();
  p->SetEnable(true);
  p->SetPopElement(pop);
  p->SetPopBoxWidth(200);
  const std::string script = Edit->GetRenderScript();
  // The plugin opens next to the edit's outer element and knows the INPUT.
  EXPECT_THAT(script, HasSubstr(R"( $("#EDIT1").popupbox({popboxElem:"#POPUP1",popboxWidth:200,control:"EDIT1INNER"}); )"))
      << script;
  // The order in the script is checked as well: the popup is attached before the size fix.
  EXPECT_LT(script.find("popupbox"), script.find("element-size-fix"));
  rtl::TStringList links;
  Edit->GetScriptLinks(&links);
  EXPECT_NE(links.IndexOf(IWZQJQJSPopBox()), -1);
  // Its style sheet is linked while it has an element; a freed element
  // leaves the options.
  EXPECT_THAT(LinkFiles(), HasSubstr("jquery.popupbox.css"));
  // The options point to a control they do not own. Freeing it must clear the pointer; the popup
  // stays enabled and is rendered with an empty element.
  pop->Free();
  EXPECT_EQ(p->GetPopElement(), nullptr);
  EXPECT_THAT(Edit->GetRenderScript(), HasSubstr(R"(popboxElem:"")"));
}

TEST_F(EditFixture, TheEditIsAGridControl) {
  zqtest::TGridControlDouble grid(Edit);
  // Stops here if the edit cannot act as a grid control, since the checks below work through that
  // interface.
  ASSERT_TRUE(grid.Valid());
  EXPECT_EQ(grid.Editor()->jsSetFocus(), Edit->jsSetFocus());
  EXPECT_THAT(grid.Editor()->jsSetFocus(), HasSubstr(R"($("#EDIT1INNER"))"));
  // The edit needs no script when the grid moves it into or out of a cell, so both hooks answer
  // with an empty text.
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // The grid reads and writes a cell through this one function: "get" returns the INPUT's value,
  // any other operation sets it.
  EXPECT_EQ(grid.ValueFunction(""),
            R"(function(operation, value){if (operation=="get") {   return $("#EDIT1INNER").val(); } else {   )"
            R"($("#EDIT1INNER").val(value); } })");
}

}  // namespace zqtest_edit

namespace zqtest_edit {

TEST_F(EditFixture, TheInputRefreshedInACallback) {
  Edit->GetClearButton()->SetShowButton(true);
  Answer();
  Callback(true);
  // Read-only hides the clear button; the refreshed INPUT carries its class
  // list in the "css" element.
  Edit->SetReadOnly(true);
  std::string a = Answer();
  EXPECT_THAT(a, HasSubstr(Edit->GetClearButton()->jsHideButton())) << a;
  EXPECT_THAT(a, HasSubstr(R"(<css><![CDATA[vornik-input ui-widget ui-widget-content ui-corner-all]]></css>)"))
      << a;
  // The read-only state travels as a property of the refreshed INPUT, while the clear button is
  // hidden by script in the same answer.
  EXPECT_THAT(a, HasSubstr(R"(<prop name="readOnly" value="true"/>)")) << a;
  Edit->SetReadOnly(false);
  EXPECT_THAT(Answer(), HasSubstr(Edit->GetClearButton()->jsShowClearButton(true)));
  // Disabled: one item greys the INPUT and its labels, switches the INPUT
  // off and hides the clear button; the inner edit sends no update of its own.
  Edit->SetEnabled(false);
  // The whole answer is compared, not a part of it, since the point is that nothing else is sent
  // along.
  EXPECT_EQ(Answer(), zqtest::kAnswerHead +
                          R"(<response><execute><![CDATA[$("#EDIT1INNER").addClass("ui-state-disabled");)"
                          R"($("label[for='EDIT1INNER']").addClass("ui-state-disabled");)"
                          R"($("#EDIT1INNER").attr("disabled",true);)" +
                          Edit->GetClearButton()->jsHideButton() + ";]]></execute></response>");
  // Another change of the INPUT while it is disabled: the refreshed INPUT's
  // class list ends with the state class.
  Edit->SetMaxLength(5);
  // The refresh sends the complete class list, so without the state class in it the INPUT would
  // lose its disabled look.
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"(<css><![CDATA[vornik-input ui-widget ui-widget-content ui-corner-all ui-state-disabled]]></css>)"))
      << a;
}

}  // namespace zqtest_edit

// Validation options: the plug-in literal with rules and messages keyed by the
// input, the fixed handlers that carry the outcome to "_ISVALID", custom
// methods and the error position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/common/IWZQJQOptionsSupport.h"
#include "tests/core/framework/ControlOptionsSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

using namespace zqtest;

namespace {

// Checks the validation plug-in literal, the scripts that run a validation and the references the
// options hold to other controls. The fixture is a template over the control class, because the
// options write rules, messages and the focus-out check only for a control that is an input; the
// two aliases below cover both kinds. A test adds rules or sets members, then reads the result
// through Literal() for the whole text or Key() for one member. Each reading asks GetJSon() again,
// so later setter calls show up in the next reading.
template <class C>
struct ValidateFixture : ::testing::Test {
  C* Ctrl = rtl::Create<C>(nullptr);
  TIWZQJQValidateOptions* Opts = static_cast<TIWZQJQValidateOptions*>(
      TIWZQJSon::CreateSingle(TIWZQJQValidateOptions::StaticClass(), Ctrl, "JQValidateOptions"));
  ~ValidateFixture() override {
    Opts->Free();
    Ctrl->Free();
  }
  std::string Literal() { return Opts->GetJSon()->AsJSon(false, true, true); }
  // The rule belongs to the options' list, so the returned pointer is for setting a value or
  // message straight away and must not be used after the list is cleared.
  TIWZQJQValidateOptionsRule* AddRule(TIWZQJQValidateOptionsRulesValidator ARule) {
    TIWZQJQValidateOptionsRule* r = Opts->GetRules()->Add();
    r->SetRule(ARule);
    return r;
  }
  /// The member `AName` of the literal as text, "" when absent.
  std::string Key(const std::string& AName) {
    // A missing member gives null here and so "", while a member holding an empty string gives two
    // quote characters. Tests can therefore tell "not written" from "written empty".
    ISuperObject v = Opts->GetJSon()->AsObject()->GetO(AName);
    return v ? v->AsJSon(false, true, true) : std::string();
  }
};

using ValidateOptionsTest = ValidateFixture<TInputTestControl>;
using ValidateNoInputTest = ValidateFixture<TPlainTestControl>;

// These are the statements of jsValidate(false) put on one line. Each line break has become a
// space, which together with the indentation of two gives the runs of three spaces.
constexpr const char* kFocusOut =
    R"(function (element, event){var $el = $("#E1").closest("form"), isvalid; if ($el.length) {   isvalid = $el.valid();   $("input[name='E1_ISVALID']").val(isvalid);   AddChangedControl('E1_ISVALID'); } })";

// The outcome travels through a hidden input named after the control, "E1" plus "_ISVALID":
// invalidHandler stores false there and submitHandler stores true.
TEST_F(ValidateOptionsTest, DefaultsWriteTheClassTheHandlersAndTheFocusOutCheck) {
  EXPECT_EQ(Literal(),
            std::string(R"({"onfocusout":)") + kFocusOut +
                R"(,"invalidHandler":function (form, validator){ZQSetHiddenInputVal("E1_ISVALID",false);},)"
                R"("submitHandler":function (form){ZQSetHiddenInputVal("E1_ISVALID",true);},)"
                R"("errorClass":"jquery-validation-error ui-state-error"})");
}

TEST_F(ValidateOptionsTest, RulesAreKeyedByTheInput) {
  AddRule(jqvorvRequired);
  AddRule(jqvorvEMail);
  EXPECT_EQ(Key("rules"), R"({"E1":{"required":true,"email":true}})");
}

TEST_F(ValidateOptionsTest, RuleValues) {
  struct Case {
    TIWZQJQValidateOptionsRulesValidator rule;
    const char* value;  // null: left unset
    const char* custom;
    const char* rules;
  };
  // Values are JSON text: 3 becomes a number, [1,5] an array, and a string must bring its own
  // quotes, as "#E2" does. Without a value, minlength writes null, while email and custom rules
  // write true. The required rule writes true even when given "false", and a custom name takes the
  // place of the validator's own key.
  const Case cases[] = {
      {jqvorvMinLength, "3", "", R"({"E1":{"minlength":3}})"},
      {jqvorvMinLength, nullptr, "", R"({"E1":{"minlength":null}})"},
      {jqvorvRange, "[1,5]", "", R"({"E1":{"range":[1,5]}})"},
      {jqvorvRequired, "false", "", R"({"E1":{"required":true}})"},
      {jqvorvEMail2, nullptr, "", R"({"E1":{"email":true}})"},
      {jqvorvEqualTo, "\"#E2\"", "", R"({"E1":{"equalTo":"#E2"}})"},
      {jqvorvNone, nullptr, "mine", R"({"E1":{"mine":true}})"},
      {jqvorvRequired, nullptr, "mine", R"({"E1":{"mine":true}})"},
      // A rule that names no validator has nothing to check and writes nothing.
      {jqvorvNone, "1", "", R"({"E1":{}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rules);
    // The options live through the whole loop, so without this the keys of earlier rows would show
    // up in the next row's text.
    Opts->GetRules()->Clear();
    TIWZQJQValidateOptionsRule* r = AddRule(c.rule);
    // The name has to come before the value, since setting a custom name discards a value already
    // given.
    if (*c.custom) r->SetCustomRule(c.custom);
    if (c.value) r->SetValue(c.value);
    EXPECT_EQ(Key("rules"), c.rules);
  }
}

TEST_F(ValidateOptionsTest, CustomRuleValueWhenSetAfterTheName) {
  TIWZQJQValidateOptionsRule* r = AddRule(jqvorvNone);
  r->SetValue("7");
  r->SetCustomRule("mine");
  // The 7 set before the name is lost, and "null" is what GetValue() returns for a rule with no
  // value.
  EXPECT_EQ(r->GetValue(), "null");
  r->SetValue("7");
  EXPECT_EQ(Key("rules"), R"({"E1":{"mine":7}})");
}

TEST_F(ValidateOptionsTest, ALaterRuleOfTheSameKeyWins) {
  AddRule(jqvorvMinLength)->SetValue("2");
  AddRule(jqvorvMinLength)->SetValue("4");
  EXPECT_EQ(Key("rules"), R"({"E1":{"minlength":4}})");
  // Both rules stay in the list. The lookup returns the index of the first match, 0, although the
  // literal shows the 4 of the second, and it returns -1 when no rule matches.
  EXPECT_EQ(Opts->GetRules()->GetByRule(jqvorvMinLength), 0);
  EXPECT_EQ(Opts->GetRules()->GetByRule(jqvorvEMail), -1);
}

TEST_F(ValidateOptionsTest, MessagesAreStringLiteralsInAFormatCall) {
  AddRule(jqvorvRequired)->SetErrorMessage("Needed");
  TIWZQJQValidateOptionsRule* mine = AddRule(jqvorvNone);
  mine->SetCustomRule("mine");
  mine->SetErrorMessage("Say \"hi\" \\ it's </script>");
  AddRule(jqvorvEMail);
  // The email rule has no text and gets no entry, and a custom rule's message is keyed by its
  // custom name. Quotes and backslashes are escaped and the apostrophe is left alone. The slash of
  // the closing script tag is escaped too, because in an inline script that tag would end the
  // block in the middle of the string.
  EXPECT_EQ(Key("messages"),
            R"({"E1":{"required":$.validator.format("Needed"),"mine":$.validator.format("Say \"hi\" \\ it's <\/script>")}})");
}

TEST_F(ValidateOptionsTest, NoMessagesWithoutText) {
  AddRule(jqvorvRequired);
  EXPECT_EQ(Key("messages"), "");
}

TEST_F(ValidateOptionsTest, HandlerPairsPreferTheFunction) {
  // This switch controls the built-in check and is separate from the vmOnFocusOut member set next.
  // With the check off and that member untouched, nothing is written under onfocusout.
  Opts->SetValidateOnFocusOut(false);
  EXPECT_EQ(Key("onfocusout"), "");
  Opts->SetBooleanValue(vmOnFocusOut, true);
  Opts->SetBooleanValue(vmOnKeyUp, true);
  EXPECT_EQ(Key("onfocusout"), "true");
  EXPECT_EQ(Key("onkeyup"), "true");
  EXPECT_EQ(Key("onclick"), "");
  // A script takes the place of the plain true under the same key. The onclick script below is
  // written even though its boolean was never set.
  Opts->GetOnKeyupFn()->SetScript("function (element, event){ check(element); }");
  Opts->GetOnClickFn()->SetScript("function (element, event){ clicked(); }");
  EXPECT_EQ(Key("onkeyup"), "function (element, event){ check(element); }");
  EXPECT_EQ(Key("onclick"), "function (element, event){ clicked(); }");
  // Never under their member names.
  EXPECT_EQ(Key("onkeyupfunc"), "");
  EXPECT_EQ(Key("validateOnFocusOut"), "");
}

TEST_F(ValidateOptionsTest, FocusOutCheckComesBeforeTheDevelopersScript) {
  Opts->GetOnFocusOutFn()->SetScript("function (element, event){ mine(); }");
  // The check goes inside the developer's function, ahead of its body, so mine() runs after the
  // hidden input has been updated and shares a scope with $el and isvalid.
  EXPECT_EQ(Key("onfocusout"),
            R"(function (element, event){var $el = $("#E1").closest("form"), isvalid; if ($el.length) {   isvalid = $el.valid();   $("input[name='E1_ISVALID']").val(isvalid);   AddChangedControl('E1_ISVALID'); }  mine(); })");
}

TEST_F(ValidateOptionsTest, ErrorContainerControlReplacesTheLabelContainer) {
  auto* other = rtl::Create<TPlainTestControl>(nullptr);
  other->Id = "E2";
  // The text selector is kept while a control is set and only hidden by it, which is why "#x"
  // comes back once the control is null again.
  Opts->SetStringValue(vmErrorLabelContainer, "#x");
  Opts->SetErrorContainerControl(other);
  EXPECT_EQ(Key("errorLabelContainer"), R"("#E2")");
  Opts->SetErrorContainerControl(nullptr);
  EXPECT_EQ(Key("errorLabelContainer"), R"("#x")");
  other->Free();
}

TEST_F(ValidateOptionsTest, AFreedErrorContainerControlClearsItself) {
  auto* other = rtl::Create<TPlainTestControl>(nullptr);
  other->Id = "E2";
  Opts->SetErrorContainerControl(other);
  other->Free();
  EXPECT_EQ(Opts->GetErrorContainerControl(), nullptr);
  // No text selector was set in this test, so with the control gone the member disappears
  // altogether.
  EXPECT_EQ(Key("errorLabelContainer"), "");
  // Replacing a reference lets go of the old control: freeing it later
  // leaves the new one in place.
  auto* first = rtl::Create<TPlainTestControl>(nullptr);
  auto* second = rtl::Create<TPlainTestControl>(nullptr);
  second->Id = "E3";
  Opts->SetErrorContainerControl(first);
  Opts->SetErrorContainerControl(second);
  first->Free();
  EXPECT_EQ(Key("errorLabelContainer"), R"("#E3")");
  second->Free();
  EXPECT_EQ(Key("errorLabelContainer"), "");
}

TEST(ValidateReferenceTest, OptionsFreedBeforeTheReferencedControl) {
  auto* gone = rtl::Create<TInputTestControl>(nullptr);
  auto* kept = rtl::Create<TInputTestControl>(nullptr);
  auto* errors = rtl::Create<TPlainTestControl>(nullptr);
  auto options = [](rtl::TComponent* AOwner) {
    return static_cast<TIWZQJQValidateOptions*>(
        TIWZQJSon::CreateSingle(TIWZQJQValidateOptions::StaticClass(), AOwner, "JQValidateOptions"));
  };
  auto* goneOpts = options(gone);
  auto* keptOpts = options(kept);
  // Both options refer to the same control, so its end has to reach one holder that is still alive
  // and pass over one that has already been freed.
  goneOpts->SetErrorContainerControl(errors);
  keptOpts->SetErrorContainerControl(errors);
  goneOpts->Free();
  gone->Free();
  // Freeing the control tells the options still alive, which clear their
  // reference, and nobody that is gone (the sanitizer sees a call on it).
  errors->Free();
  EXPECT_EQ(keptOpts->GetErrorContainerControl(), nullptr);
  keptOpts->Free();
  kept->Free();
}

TEST_F(ValidateOptionsTest, ChangedErrorClassAndPlainMembers) {
  Opts->SetErrorClass("bad");
  Opts->SetBooleanValue(vmDebug, true);
  // An explicitly set empty text counts as a value and is written as two quotes.
  Opts->SetStringValue(vmIgnore, "");
  EXPECT_EQ(Key("errorClass"), R"("bad")");
  EXPECT_EQ(Key("debug"), "true");
  EXPECT_EQ(Key("ignore"), R"("")");
  EXPECT_EQ(Key("enable"), "");
  EXPECT_EQ(Key("pluginversion"), "");
}

TEST_F(ValidateOptionsTest, ErrorPositionWrittenInFullOnlyWhenEnabled) {
  TIWZQJQValidateErrorPosOptions* pos = Opts->GetErrorElementPositionOpts();
  EXPECT_EQ(pos->GetAt(), jqpoRightTop);
  EXPECT_EQ(pos->GetMy(), jqpoLeftTop);
  EXPECT_EQ(Key("errorElementPositionOpts"), "");
  pos->SetEnable(true);
  // Unlike the other options, an enabled position writes its members even at their defaults, as
  // "left top" and "right top" show. Left unset, "of" is an unquoted jQuery expression for the
  // control itself; a selector given through SetOf_ is written as a quoted string.
  EXPECT_EQ(Key("errorElementPositionOpts"),
            R"({"offset":"0","collision":"flip","of":$("#E1"),"my":"left top","at":"right top"})");
  pos->SetOf_("#E9");
  pos->SetAt(jqpRightBottom);
  EXPECT_EQ(Key("errorElementPositionOpts"),
            R"({"offset":"0","collision":"flip","of":"#E9","my":"left top","at":"right bottom"})");
}

TEST_F(ValidateOptionsTest, ErrorPositionStoredOnlyAwayFromItsOwnDefaults) {
  TIWZQJQValidateErrorPosOptions* pos = Opts->GetErrorElementPositionOpts();
  // Whether a form file stores a value is decided apart from the literal: right top and left top
  // count as defaults and are not stored, while left bottom is.
  const rtl::TPropInfo& at = rtl::FindPropInfo(pos, "At");
  const rtl::TPropInfo& my = rtl::FindPropInfo(pos, "My");
  EXPECT_FALSE(rtl::IsStoredProp(pos, at));
  EXPECT_FALSE(rtl::IsStoredProp(pos, my));
  pos->SetAt(jqpoLeftBottom);
  EXPECT_TRUE(rtl::IsStoredProp(pos, at));
}

TEST_F(ValidateOptionsTest, ValidationScript) {
  // The scripts are built with debug on, which keeps their line breaks. The switch lies outside
  // the fixture, so it is turned off again before the checks and does not stay on for later tests.
  optsupport::SetJavascriptDebug(true);
  std::string loud = Opts->jsValidate(false);
  // The silent form calls checkForm(), which finds out whether the form is valid without showing
  // the messages that valid() would display.
  std::string silent = Opts->jsValidate(true);
  Opts->SetFormID("F1");
  std::string ofForm = Opts->jsValidate(true);
  optsupport::SetJavascriptDebug(false);
  EXPECT_EQ(loud,
            "var $el = $(\"#E1\").closest(\"form\"), isvalid;\r\nif ($el.length) {\r\n  isvalid = $el.valid();\r\n"
            "  $(\"input[name='E1_ISVALID']\").val(isvalid);\r\n  AddChangedControl('E1_ISVALID');\r\n}\r\n");
  EXPECT_THAT(silent, HasSubstr("  isvalid = $el.validate().checkForm();\r\n"));
  // Finding the text at position 0 means the script starts with it. Once a form Id is set, the
  // form is looked up directly instead of as the closest one around the input.
  EXPECT_EQ(ofForm.rfind("var $el = $(\"#F1\"), isvalid;\r\n", 0), 0u);
}

TEST_F(ValidateOptionsTest, ValidateSendsThroughTheControl) {
  Opts->Validate(true);
  ASSERT_EQ(Ctrl->Sent.size(), 1u);
  EXPECT_EQ(Ctrl->Sent[0], Opts->jsValidate(true));
}

TEST_F(ValidateOptionsTest, AddMethod) {
  Opts->AddMethod("", "function(v){return true;}");
  Opts->AddMethod("even", "");
  // Without a message, a call with an empty name or function is ignored and adds no line.
  EXPECT_EQ(Opts->GetAdditionalScript()->GetCount(), 0);
  Opts->AddMethod("even", "function(v){return v%2==0;}");
  // The last argument tells how the message is written: false makes it a quoted and escaped
  // string, true puts it in as an expression, as the format call in the next line needs.
  Opts->AddMethod("odd", "function(v){return v%2==1;}", "It's \"odd\"", false);
  Opts->AddMethod("big", "function(v){return v>9;}", "$.validator.format(\"> {0}\")", true);
  EXPECT_EQ(Opts->GetAdditionalScript()->GetText(),
            R"($.validator.addMethod("even", function(v){return v%2==0;}); )"
            R"($.validator.addMethod("odd", function(v){return v%2==1;}, "It's \"odd\""); )"
            R"($.validator.addMethod("big", function(v){return v>9;}, $.validator.format("> {0}")); )");
  // With a message argument, an empty name, function or message raises an error instead of being
  // ignored. The count of 3 after the loop shows that the refused calls left nothing behind.
  for (auto args : {std::array<const char*, 3>{"", "f", "m"}, std::array<const char*, 3>{"n", "", "m"},
                    std::array<const char*, 3>{"n", "f", ""}}) {
    try {
      Opts->AddMethod(args[0], args[1], args[2], false);
      FAIL();
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "Invalid parameters.");
    }
  }
  EXPECT_EQ(Opts->GetAdditionalScript()->GetCount(), 3);
}

TEST_F(ValidateOptionsTest, FilesAndVersion) {
  rtl::TStringList files;
  TIWZQJQValidateOptions::AddValidateJSFiles(&files);
  // The order matters to the page: the additional methods register themselves on the validator, so
  // its file has to load first.
  ASSERT_EQ(files.GetCount(), 2);
  EXPECT_EQ(files.Get(0), "jquery_ui/plugins/jquery.validate.min.js");
  EXPECT_EQ(files.Get(1), "jquery_ui/plugins/additional-methods.min.js");
  EXPECT_EQ(TIWZQJQValidateOptions::GetValidateCSSFile(), "jqvalidate/jq-validate.css");
  EXPECT_EQ(rtl::GetPropValue(Opts, rtl::FindPropInfo(Opts, "PluginVersion")).AsString(), "1.13.0");
}

/// Handles the required rule itself.
class THookedValidateOptions : public TIWZQJQValidateOptions {
  RTL_DECLARE_CLASS(THookedValidateOptions, TIWZQJQValidateOptions)
 public:
  using TIWZQJQValidateOptions::TIWZQJQValidateOptions;
  // Called with the object that holds this input's rules. A rule for which AHandled stays false is
  // written in the ordinary way, as the digits rule is in the test below.
  void OnRuleGetJSonEx(TIWZQJQValidateOptionsRulesValidator ARule, const ISuperObject& AJSon,
                       bool& AHandled) override {
    if (ARule != jqvorvRequired) return;
    // The true marks the text as script, so it goes out without quotes and the browser sees a
    // function, not a string.
    AJSon->AsObject()->PutO("required", ISuperObject(new TSuperObject("function(e){return true;}", true)));
    AHandled = true;
  }
};
RTL_DEFINE_CLASS(THookedValidateOptions, "ValidateOptionsTest") {}

TEST(ValidateHookTest, ARuleHandledByTheHookIsWrittenByIt) {
  auto* ctrl = rtl::Create<TInputTestControl>(nullptr);
  // The object is made by hand because the fixture would create the base class, whose hook does
  // not handle the required rule.
  auto* opts = TIWZQJSon::CreateSingle(THookedValidateOptions::StaticClass(), ctrl, "V");
  auto* v = static_cast<TIWZQJQValidateOptions*>(opts);
  v->GetRules()->Add()->SetRule(jqvorvRequired);
  v->GetRules()->Add()->SetRule(jqvorvDigits);
  EXPECT_EQ(v->GetJSon()->AsObject()->GetO("rules")->AsJSon(false, true, true),
            R"({"E1":{"required":function(e){return true;},"digits":true}})");
  opts->Free();
  ctrl->Free();
}

TEST_F(ValidateNoInputTest, WithoutAnInputOnlyTheOrdinaryLiteral) {
  // The message text is given on purpose: "messages" is then absent because there is no input, and
  // not for want of a text.
  AddRule(jqvorvRequired)->SetErrorMessage("m");
  std::string s = Literal();
  EXPECT_THAT(s, Not(HasSubstr("messages")));
  EXPECT_THAT(s, Not(HasSubstr("\"E1\":")));
  EXPECT_THAT(s, Not(HasSubstr("onfocusout")));
  EXPECT_THAT(s, HasSubstr("\"errorClass\""));
  EXPECT_THAT(s, HasSubstr("submitHandler"));
}

}  // namespace

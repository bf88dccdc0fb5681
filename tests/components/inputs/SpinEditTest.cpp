// The spin edit: the spinner's start-up script, its range sent during a
// callback, the actions, Value read and written with the spinner's own
// number format and checked against Min and Max.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/inputs/IWZQJQSpinEdit.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "tests/components/inputs/EditTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_spinedit {

using namespace zq;

// Every test gets a fresh spin edit named SPIN1. The scripts address its inner input, which
// carries the id SPIN1INNER, while SPIN1 is the id of the container element.
class SpinEditFixture : public zqtest_edit::EditPageFixture<TIWZQJQSpinEdit> {
 protected:
  // The base must run first, then MakeControl fills Control. Spin and Options are set again on
  // each call, so a test that runs TearDown and SetUp by hand goes on with the new control and not
  // with the old one.
  void SetUp() override {
    EditPageFixture::SetUp();
    MakeControl("SPIN1");
    Spin = Control;
    Options = Spin->GetJQSpinOptions();
  }
  // Both pointers are borrowed: nothing in this class frees them, and they hold only until the
  // next TearDown.
  TIWZQJQSpinEdit* Spin = nullptr;
  TIWZQJQSpinOptions* Options = nullptr;
};

/// The edit's own script, then the spinner's block.
const char* const kEditScript = R"($(function($){ var ui = $("#SPIN1INNER"); ui.parent().addClass("element-size-fix"); }); )";

TEST_F(SpinEditFixture, StartUpScripts) {
  // The whole script is compared here. With no option set the spinner still starts, with an empty
  // literal. The table below compares only the end of the script.
  EXPECT_EQ(Spin->GetRenderScript(),
            std::string(kEditScript) +
                R"($(function(){ $("#SPIN1INNER").css({"border-width":"1px"}); $("#SPIN1INNER").spinner({}); }); )");
  struct TCase {
    const char* Name;
    std::function<void()> Setup;
    const char* Tail;
  };
  // The lambdas capture by reference and so read Spin and Options through the fixture when they
  // run. That matters because the loop rebuilds the control after this table has been made.
  const TCase cases[] = {
      {"bounds as bare numbers", [&] { Options->SetMin(1); Options->SetMax(9); },
       R"($("#SPIN1INNER").spinner({min:1,max:9}); }); )"},
      {"a fraction and a text bound as they stand", [&] { Options->SetMin(0.5); Options->SetMax("window.top.limit"); },
       R"($("#SPIN1INNER").spinner({min:0.5,max:window.top.limit}); }); )"},
      {"other members by the general rule",
       [&] {
         Options->SetPrefix("\xE2\x82\xAC \"");
         Options->SetPoint(",");
         Options->SetStep(0.5);
         Options->SetShowOn(jqsposoHover);
       },
       R"($("#SPIN1INNER").spinner({showOn:"hover",prefix:"\u20ac \"",step:0.5,point:","}); }); )"},
      {"disabled: the disable call after the block",
       [&] { Spin->SetEnabled(false); },
       R"($("#SPIN1INNER").spinner({}); }); $("#SPIN1INNER").spinner("disable");)"},
  };
  for (const TCase& c : cases) {
    // A new control for each case, since an option set by one case would otherwise turn up in the
    // literal of the next.
    TearDown();
    SetUp();
    c.Setup();
    const std::string s = Spin->GetRenderScript();
    // Only as many characters as Tail has are taken from the end. Were the script shorter than
    // Tail, the unsigned subtraction would wrap and substr would throw, which fails the test as
    // well.
    EXPECT_EQ(s.substr(s.size() - std::string(c.Tail).size()), c.Tail) << c.Name << "\n" << s;
  }
  // The designer's preview has no border-width line.
  Spin->SetDesigning(true);
  EXPECT_THAT(Spin->GetRenderScript(), Not(HasSubstr("border-width")));
}

TEST_F(SpinEditFixture, ElementAndFiles) {
  Spin->SetBounds(0, 0, 100, 24);
  const std::string e = Element();
  // Cuts out the opening tag of the outer element, up to and including its first ">". If there
  // were none, npos + 1 would be 0 and the empty string would fail the comparison.
  EXPECT_EQ(e.substr(0, e.find('>') + 1),
            R"(<div style="position:absolute;left:0px;top:0px;width:100px;height:24px;border-style:none;" )"
            R"(class="ui-spinner-container" id="SPIN1">)");
  EXPECT_THAT(e, HasSubstr(R"(style="text-align:right;padding:0;width:100%;height:100%;")")) << e;
  EXPECT_THAT(e, HasSubstr(R"(class="vornik-input ui-widget ui-widget-content ui-corner-left")")) << e;
  // Of the 100 pixels of the control the inner edit gets 82, so 18 are left beside it.
  EXPECT_EQ(Spin->GetInnerEdit()->GetWidth(), 82);
  rtl::TStringList links;
  Spin->GetScriptLinks(&links);
  // The plugin's file must be the last link. It is read before debug is switched on below, so the
  // minified name is expected here and the plain one after.
  EXPECT_EQ(links.Get(links.GetCount() - 1), "jquery_ui/plugins/jquery.ui.spinner.min.js");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(TIWZQJQCustomSpinEdit::SpinnerPluginFile(), "jquery_ui/plugins/jquery.ui.spinner.js");
  EXPECT_EQ(Spin->GetAfterResizeScript(), R"($("#SPIN1INNER").spinner("updateSize");)");
}

TEST_F(SpinEditFixture, RangeAndOptionsChangedDuringACallback) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Script;
  };
  // Two changed bounds go out through specialSetOption, max before min whatever the setters'
  // order, and _procOptions follows once. If the step changes too, its ordinary option call ends
  // the script and no _procOptions comes after it. A single bound uses the ordinary call alone.
  const TCase cases[] = {
      {"both bounds", [&] { Options->SetMax(20); Options->SetMin(5); },
       R"(var ui=$("#SPIN1INNER"); ui.spinner("specialSetOption","max",20); ui.spinner("specialSetOption","min",5); )"
       R"(ui.data("spinner")._procOptions();)"},
      {"both bounds and the step",
       [&] { Options->SetMin(5); Options->SetStep(2.5); Options->SetMax(20); },
       R"(var ui=$("#SPIN1INNER"); ui.spinner("specialSetOption","max",20); ui.spinner("specialSetOption","min",5); )"
       R"(ui.spinner("option","step",2.5);]]>)"},
      {"one bound", [&] { Options->SetMax(20); }, R"(var ui=$("#SPIN1INNER"); ui.spinner("option","max",20);]]>)"},
      {"a bound taken away with the other", [&] { Options->SetMin(rtl::Variant::Null()); Options->SetMax(7); },
       R"(var ui=$("#SPIN1INNER"); ui.spinner("specialSetOption","max",7); ui.spinner("specialSetOption","min",null); )"
       R"(ui.data("spinner")._procOptions();]]>)"},
      {"read-only", [&] { Spin->SetReadOnly(true); }, R"(var ui=$("#SPIN1INNER"); ui.spinner("option","readOnly",true);]]>)"},
  };
  for (const TCase& c : cases) {
    TearDown();
    SetUp();
    // The range 1 to 10 is in place before the callback starts. The first Answer is thrown away,
    // so the one checked below holds what c.Change queued: for the first case the move from 1..10
    // to 5..20.
    Options->SetMin(1);
    Options->SetMax(10);
    Answer();
    Callback(true);
    c.Change();
    const std::string a = Answer();
    EXPECT_THAT(a, HasSubstr(c.Script)) << c.Name << "\n" << a;
  }
  // These two lines look at the control left by the last case of the table, so the read-only case
  // has to stay last.
  EXPECT_TRUE(Spin->GetReadOnly());
  EXPECT_TRUE(Spin->GetInnerEdit()->GetReadOnly());
}

TEST_F(SpinEditFixture, ActionsAndEnabled) {
  // The js functions return a bare call without a semicolon. In jsShowButtons the first argument
  // picks showButtons or hideButtons and the second is passed on to the widget.
  EXPECT_EQ(Spin->jsIncrement(), R"($("#SPIN1INNER").spinner("increment"))");
  EXPECT_EQ(Spin->jsDecrement(), R"($("#SPIN1INNER").spinner("decrement"))");
  EXPECT_EQ(Spin->jsSetSpinValue(-3), R"($("#SPIN1INNER").spinner("value",-3))");
  EXPECT_EQ(Spin->jsSetEnable(true), R"($("#SPIN1INNER").spinner("enable"))");
  EXPECT_EQ(Spin->jsShowButtons(false, true), R"($("#SPIN1INNER").spinner("hideButtons",true))");
  EXPECT_EQ(Spin->jsShowButtons(true, false), R"($("#SPIN1INNER").spinner("showButtons",false))");
  Answer();
  Callback(true);
  // Two actions in one answer stay two statements.
  Spin->Increment();
  Spin->Increment();
  std::string a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#SPIN1INNER").spinner("increment");)")) << a;
  // Without a semicolon between them the two calls would run together as increment")$( and the
  // browser could not parse the script.
  EXPECT_THAT(a, Not(HasSubstr(R"(spinner("increment")$)"))) << a;
  // Enabled set to its value queues nothing; a change sends the edit's
  // lines and the spinner's call once.
  Spin->SetEnabled(true);
  EXPECT_THAT(Answer(), Not(HasSubstr("spinner")));
  // Disabled, enabled and disabled again within one answer: only the final state may be sent, so
  // no enable call appears.
  Spin->SetEnabled(false);
  Spin->SetEnabled(true);
  Spin->SetEnabled(false);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#SPIN1INNER").spinner("disable");)")) << a;
  EXPECT_THAT(a, Not(HasSubstr(R"(spinner("enable"))"))) << a;
  // The first and the last place of the call are the same, so it occurs once. The check above has
  // already shown that it occurs at all.
  EXPECT_EQ(a.find("spinner(\"disable\")"), a.rfind("spinner(\"disable\")")) << a;
}

TEST_F(SpinEditFixture, ValueIsCheckedAgainstTheRange) {
  struct TCase {
    // Variants, so that a bound can be Null, meaning no limit on that side.
    rtl::Variant Min, Max;
    double Value;
    const char* Error;  // null: accepted
  };
  // Both bounds belong to the range: with 0 to 10 the value 10 is taken and 10.5 refused. A Null
  // bound lets everything through on its side, as -5 with only a Max of 10, and appears in the
  // message as "".
  const TCase cases[] = {
      {0, 10, 10, nullptr},
      {0, 10, 10.5, R"(The value must be between "0" and "10")"},
      {0, 10, -0.5, R"(The value must be between "0" and "10")"},
      {rtl::Variant::Null(), 10, -5, nullptr},
      {rtl::Variant::Null(), 10, 11, R"(The value must be between "" and "10")"},
      {2.5, rtl::Variant::Null(), 2, R"(The value must be between "2.5" and "")"},
  };
  for (const TCase& c : cases) {
    Options->SetMin(c.Min);
    Options->SetMax(c.Max);
    // This text is no number. After a refusal it must still be there, and after an accepted value
    // GetValue can only succeed if SetValue_ has replaced it.
    Spin->GetInnerEdit()->SetText("kept");
    if (!c.Error) {
      Spin->SetValue_(c.Value);
      EXPECT_EQ(Spin->GetValue(), c.Value);
      continue;
    }
    try {
      Spin->SetValue_(c.Value);
      ADD_FAILURE() << c.Value << " was accepted";
    } catch (const EIWZQJQuery& e) {
      EXPECT_STREQ(e.what(), c.Error);
    }
    EXPECT_EQ(Spin->GetInnerEdit()->GetText(), "kept") << c.Value;
  }
}

TEST_F(SpinEditFixture, ValueInTheSpinnersNumberFormat) {
  struct TCase {
    const char* Prefix;
    const char* Suffix;
    const char* Point;
    const char* Group;
    const char* Shown;
    double Value;
    bool Refused = false;  // EConvertError "'<shown>' is not a valid number"
  };
  constexpr bool refused = true;
  // The literals are split after \xAC because a hex escape takes in every hex digit that follows,
  // so "\xAC12" would be read as one escape. Grouping is checked by threes: with point "," the
  // text "1.234,5" gives 1234.5, but "1.23,4" is refused because only two digits follow the ".".
  const TCase cases[] = {
      {"\xE2\x82\xAC", "EUR", ".", "", "\xE2\x82\xAC" "12.5EUR", 12.5},
      {"", "", ",", "", "12,5", 12.5},
      {"", "", ",", ".", "1.234,5", 1234.5},
      {"", "", ".", ",", "1,234,567.25", 1234567.25},
      {"\xE2\x82\xAC ", "", ",", "", "\xE2\x82\xAC 7", 7},
      // A prefix or suffix whose blank the user deleted still goes.
      {"\xE2\x82\xAC ", "", ",", "", "\xE2\x82\xAC" "7,25", 7.25},
      {"\xE2\x82\xAC ", "", ",", "", "-\xE2\x82\xAC" "3", -3},
      {"", " EUR", ".", "", "7.25EUR", 7.25},
      {"\xE2\x82\xAC ", " EUR", ",", "", " \xE2\x82\xAC" "7,25EUR ", 7.25},
      // Without a Group the thousands separator is the one that goes with the
      // point, between the digits in threes.
      {"\xE2\x82\xAC ", "", ",", "", "\xE2\x82\xAC 1.234,50", 1234.5},
      {"", "", ",", "", "1.234.567", 1234567},
      {"", "", ".", "", "1,234", 1234},
      {"", "", ".", "", "-1,234.5", -1234.5},
      {"", "", ",", " ", "1 234,5", 1234.5},
      // "." is the keypad's decimal point where it cannot be a group.
      {"", "", ",", "", "7.75", 7.75},
      // SetValue_ writes an exponent from 1E15 and below 1E-4.
      {"", "", ",", "", "1,5E-5", 1.5e-5},
      {"", "", ".", "", "1E15", 1e15},
      // Nothing but the prefix is an empty field.
      {"\xE2\x82\xAC ", "", ",", "", "\xE2\x82\xAC ", 0},
      {"", "", ".", "", "", 0},
      // A text that is no number is never 0.
      {"\xE2\x82\xAC ", "", ",", "", "\xE2\x82\xAC" "x", 0, refused},
      {"", "", ".", "", "twelve", 0, refused},
      {"", "", ".", "", "12,5", 0, refused},
      {"", "", ",", "", "1.23,4", 0, refused},
      {"", "", ",", "", "1,2,3", 0, refused},
      {"", "", ",", ".", "1.2.3", 0, refused},
      {"", "", ".", "", "-", 0, refused},
      {"", "", ".", "", "1E", 0, refused},
  };
  // One control serves all rows, so all four options are set each time and nothing is carried over
  // from the row before.
  for (const TCase& c : cases) {
    Options->SetPrefix(c.Prefix);
    Options->SetSuffix(c.Suffix);
    Options->SetPoint(c.Point);
    Options->SetGroup(c.Group);
    Spin->GetInnerEdit()->SetText(c.Shown);
    if (!c.Refused) {
      EXPECT_EQ(Spin->GetValue(), c.Value) << c.Shown;
      continue;
    }
    try {
      Spin->GetValue();
      ADD_FAILURE() << "read as a number: " << c.Shown;
    } catch (const rtl::EConvertError& e) {
      // The message quotes the text as shown in the field, with its prefix, and not the remainder
      // left after stripping.
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.Shown) + "' is not a valid number");
    }
  }
  // Prefix, suffix and group are still the empty ones of the table's last row, so the written text
  // depends on the point alone.
  Options->SetPoint(",");
  Spin->SetValue_(12.5);
  EXPECT_EQ(Spin->GetInnerEdit()->GetText(), "12,5");
  Options->SetPoint(".");
  Spin->SetValue_(-3);
  EXPECT_EQ(Spin->GetInnerEdit()->GetText(), "-3");
}

TEST_F(SpinEditFixture, PublishedProperties) {
  // True only for a property that exists, is stored and differs from its default. The test of p
  // comes first because the other two dereference it.
  auto stored = [&](const char* AName) {
    const rtl::TPropInfo* p = rtl::GetPropInfo(Spin, AName);
    return p && rtl::IsStoredProp(Spin, *p) && !rtl::IsDefaultPropValue(Spin, *p);
  };
  EXPECT_EQ(Spin->GetInputCss(), "ui-widget ui-widget-content ui-corner-left");
  EXPECT_FALSE(stored("Css"));
  EXPECT_TRUE(rtl::IsStoredProp(Spin, *rtl::GetPropInfo(Spin, "Value")));
  // These names must be missing from the type information altogether, not merely be left unstored.
  for (const char* name : {"Text", "CurrencyOptions", "ClearButton", "CharCase", "EMailAutoCompleteOptions"})
    EXPECT_EQ(rtl::GetPropInfo(Spin, name), nullptr) << name;
  EXPECT_NE(rtl::GetPropInfo(Spin, "JQSpinOptions"), nullptr);
  EXPECT_EQ(Spin->GetInnerEdit()->GetAlignment(), vcl::taRightJustify);
}

}  // namespace zqtest_spinedit

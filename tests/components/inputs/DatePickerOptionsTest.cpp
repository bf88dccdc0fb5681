// The date picker's options on an owner that is no picker (as the grid's
// date column holds them): the literal, the locales, both forms of the date
// format and its format settings, disabled days, setters during a callback,
// the fixed scripts and the actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "components/basic/IWZQJQButton.h"
#include "components/inputs/IWZQJQDatePicker.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"
#include "tests/components/inputs/EditTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_datepicker_options {

using namespace zq;

/// Always there: a read-only INPUT opens no calendar.
const char* const kBeforeShow = "beforeShow:function (input, inst){return ((!input.readOnly) || false);}";

// Holds one options object on a plain button named OWNER, so the scripts address OWNER_JQ. The
// tests read it in three ways: Literal gives the start-up options, Setters the lines for members
// changed in a callback, and Fixed the lines that the options add to an event function themselves.
// Setters reports what a test put into Pending, not what was really changed; the tests that go
// through Answer cover the real path.
class DatePickerOptionsFixture : public zqtest_edit::EditPageFixture<TIWZQJQButton> {
 protected:
  void SetUp() override {
    EditPageFixture::SetUp();
    MakeControl("OWNER");
    // CreateSingle takes the class as a value and its result is cast to the options type, so the
    // class passed and the cast must name the same type.
    Options = static_cast<TIWZQJQDatePickerOptions*>(
        TIWZQJSon::CreateSingle(TIWZQJQDatePickerOptions::StaticClass(), Control, "JQDatePickerOptions"));
  }
  void TearDown() override {
    // The options were created for Control, so they are freed before the base fixture is torn
    // down.
    Options->Free();
    EditPageFixture::TearDown();
  }
  std::string Literal() { return Options->GetJSon()->AsJSon(false, true, false); }
  /// The setter lines of the members changed so far during a callback.
  std::string Setters() {
    TIWZQJScript s;
    TIWZQResponseMemberList list(nullptr);
    // The jqdpo constants in Pending are positions in the member list, so the index can be
    // compared with them directly.
    for (int i = 0; i < Options->GetMemberList()->GetCount(); ++i)
      if (Pending.count(i)) list.Add(Options->GetMemberList()->GetItem(i));
    Options->GetMemberSetterScriptParts(&list, &s);
    std::string out;
    // The line break after each part makes the borders between statements visible in the expected
    // texts.
    for (int i = 0; i < s.GetCount(); ++i) out += s.Get(i) + "\n";
    return out;
  }
  // ABefore is set by the call. Tests put true into it first, so a false afterwards is known to
  // come from GetFixedScript.
  std::string Fixed(TIWZQJSonFunc* AFunc, bool& ABefore) { return Options->GetFixedScript(AFunc, ABefore); }
  TIWZQJQDatePickerOptions* Options = nullptr;
  // Positions of the members that Setters should report; the test fills it by hand.
  std::set<int> Pending;
};

TEST_F(DatePickerOptionsFixture, NewObjectWritesTheDateAndItsFormatOnly) {
  // The widget's "yy" means a four-digit year, so it matches "mm/dd/yyyy" on the server side. The
  // regional setting has a value as well but is not part of the literal.
  EXPECT_EQ(Literal(), R"({defaultDate:"",dateFormat:"mm\/dd\/yy",beforeShow:function (input, inst){return ((!input.readOnly) || false);}})");
  EXPECT_EQ(Options->GetDateFormat(), "mm/dd/yyyy");
  EXPECT_EQ(Options->GetDateSeparator(), "/");
  EXPECT_EQ(Options->GetRegional(), dporEnglishUK);
  Options->SetDefaultDate("12/31/2020");
  Options->SetChangeYear(true);
  Options->SetNumberOfMonths(2);
  Options->SetShowOn(dposBoth);
  // Several of these settings do not appear under a name of their own. Inline display, the
  // button's class and the locale are missing from the literal altogether. The read-only switch
  // shows up as the "true" at the end of beforeShow, and the automatic z-index as its dialog
  // lookup.
  Options->SetDisplayInline(true);
  Options->SetButtonCss("my-btn");
  Options->SetShowPopUpOnReadOnly(true);
  Options->SetAutoMaxZPopup(true);
  Options->SetRegional(dporGerman);
  // Blocking weekends is enough to produce beforeShowDay, even with no single day listed: the
  // array passed on is then empty.
  Options->GetDisabledDays()->SetNoWeekend(true);
  EXPECT_EQ(Literal(),
            R"({showOn:"both",defaultDate:"12\/31\/2020",changeYear:true,dateFormat:"mm\/dd\/yy",)"
            R"(beforeShowDay:function (date){var noWeekend = $.datepicker.noWeekends(date);)"
            R"(return noWeekend[0] ? ZQCheckDisabledDays(date,[],false) : noWeekend;},numberOfMonths:2,)"
            R"(beforeShow:function (input, inst){var $dlg = $(this).closest(".ui-dialog");)"
            R"(inst.useMaxZ = ($dlg.length > 0);return ((!input.readOnly) || true);}})");
}

TEST_F(DatePickerOptionsFixture, ShowAnimTexts) {
  const struct {
    TIWZQJQDatePickerEffects Effect;
    const char* Literal;
  } cases[] = {
      {jqdpeDefault, R"({defaultDate:"",showAnim:"",dateFormat:"mm\/dd\/yy",)"},
      {jqdpeNone, R"({defaultDate:"",showAnim:"",dateFormat:"mm\/dd\/yy",)"},
      {jqdpeFadeIn, R"({defaultDate:"",dateFormat:"mm\/dd\/yy",)"},
      {jqdpeExplode, R"({defaultDate:"",showAnim:"explode",dateFormat:"mm\/dd\/yy",)"},
      {jqdpeSlide, R"({defaultDate:"",showAnim:"slide",dateFormat:"mm\/dd\/yy",)"},
  };
  // Default and none both write an empty text, which turns the animation off. Fade-in is the
  // widget's own default and is left out. The table's texts are just the beginning; the fixed
  // beforeShow completes them.
  for (const auto& c : cases) {
    Options->SetShowAnim(c.Effect);
    EXPECT_EQ(Literal(), std::string(c.Literal) + kBeforeShow + "}") << c.Effect;
  }
}

TEST_F(DatePickerOptionsFixture, RegionalCodesAndFiles) {
  const TZQStringArray& codes = TIWZQJQDatePickerOptions::RegionalStrArray();
  // The array is indexed by the enumeration, so it needs one entry for each value, 0 to 67. A
  // locale added to just one of the two would shift the codes after it.
  ASSERT_EQ(codes.size(), 68u);
  EXPECT_EQ(codes.front(), "");
  const struct {
    TIWZQJQDatePickerOptionsRegional Value;
    const char* Code;
    const char* TimeCode;
  } cases[] = {
      {dporDefault, "", ""},          {dporAfrikaans, "af", "af"},       {dporAlgerianArabic, "ar-DZ", ""},
      {dporEnglishUK, "en-GB", ""},   {dporFarsiPersian, "fa", ""},      {dporGerman, "de", "de"},
      {dporPortugueseBrazilian, "pt-BR", "pt-BR"}, {dporWelshUK, "cy-GB", ""}, {dporGeorgia, "ge", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codes[c.Value], c.Code);
    // A second table with the same index. It can be empty where the first has a code: Algerian
    // Arabic has "ar-DZ" here and nothing there.
    EXPECT_EQ(OptionsRegionalTimeValue[c.Value], c.TimeCode) << c.Code;
    // The file's path is built from the code: "de" gives the file ending in datepicker-de.js. The
    // default has no code and so no file.
    Options->SetRegional(c.Value);
    EXPECT_EQ(Options->RegionalCode(), c.Code);
    EXPECT_EQ(Options->RegionalJSFile(),
              *c.Code ? "jquery_ui/i18n/jquery.ui.datepicker-" + std::string(c.Code) + ".js" : std::string())
        << c.Code;
  }
  // The enumeration's names and the codes line up to the last value.
  EXPECT_EQ(rtl::GetEnumName(rtl::TypeInfoOf<TIWZQJQDatePickerOptionsRegional>(), 67), "dporGeorgia");
}

TEST_F(DatePickerOptionsFixture, BothFormsOfTheDateFormat) {
  const struct {
    const char* Server;
    const char* Widget;
    const char* Separator;
    const char* ServerBack;
  } cases[] = {
      {"dd.mm.yyyy", "dd.mm.yy", ".", "dd.mm.yyyy"},
      {"mm/dd/yyyy", "mm/dd/yy", "/", "mm/dd/yyyy"},
      {"yyyy-mm-dd", "yy-mm-dd", "-", "yyyy-mm-dd"},
      {"dd/mm/yy", "dd/mm/y", "/", "dd/mm/yy"},
  };
  // The two sides count year letters differently: "yyyy" on the server is "yy" in the widget, and
  // "yy" is "y". So "dd/mm/yy" becomes "dd/mm/y" and comes back unchanged. Reading one form as the
  // other would change the number of year digits.
  for (const auto& c : cases) {
    Options->SetDateFormat(c.Server);
    EXPECT_EQ(Options->GetJSDateFormat(), c.Widget) << c.Server;
    EXPECT_EQ(Options->GetDateSeparator(), c.Separator) << c.Server;
    EXPECT_EQ(Options->GetDateFormat(), c.ServerBack) << c.Server;
    const rtl::TFormatSettings fs = Options->GetFormatSettings();
    EXPECT_EQ(fs.ShortDateFormat, c.ServerBack);
    EXPECT_EQ(fs.LongDateFormat, c.ServerBack);
    // The format settings hold the separator as one character, while GetDateSeparator returns a
    // text.
    EXPECT_EQ(fs.DateSeparator, c.Separator[0]);
    EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 2);
    // The server's month and day names.
    EXPECT_EQ(fs.LongMonthNames[0], ZQDatePickerFormatSettings().LongMonthNames[0]);
  }
  Options->SetDateFormat("dd.mm.yyyy");
  EXPECT_EQ(Literal(), std::string(R"({defaultDate:"",dateFormat:"dd.mm.yy",)") + kBeforeShow + "}");
  // An empty format is refused with an exception.
  EXPECT_THROW(Options->SetDateFormat(""), EIWZQJQuery);
}

TEST_F(DatePickerOptionsFixture, FormatChangeClearsDaysExceptWhileLoading) {
  Options->SetDateFormat("dd/mm/yyyy");
  TIWZQJSonSimpleArray* days = Options->GetDisabledDays()->GetDays();
  days->Add("25/12/2020");
  // While the owner is loading, setting the format keeps the days already listed.
  Control->SetStateFlag(rtl::csLoading, true);
  Options->SetDateFormat("dd/mm/yyyy");
  EXPECT_EQ(days->GetCount(), 1);
  Control->SetStateFlag(rtl::csLoading, false);
  Callback(true);
  // The listed day was written with slashes and would not be a date in the new format, so the list
  // is emptied.
  Options->SetDateFormat("dd.mm.yyyy");
  EXPECT_EQ(days->GetCount(), 0);
}

TEST_F(DatePickerOptionsFixture, DisabledDaysAreValidatedAndWrittenAsDayMonthYear) {
  Options->SetDateFormat("dd/mm/yyyy");
  TIWZQJQDatePickerDisabledDays* dd = Options->GetDisabledDays();
  EXPECT_FALSE(dd->GetHasDisabledDays());
  TIWZQJSonSimpleArray* days = dd->GetDays();
  days->Add("25/12/2020");
  // Single digits are accepted on input; the array below has them padded, 01-01-2021.
  days->Add("1/1/2021");
  EXPECT_TRUE(dd->GetHasDisabledDays());
  // The script form is day-month-year with dashes, whatever the date format is. The browser-side
  // check thus gets one fixed notation.
  EXPECT_EQ(dd->GetDaysArray(), "['25-12-2020','01-01-2021']");
  try {
    // February has no 31st day. The entry is taken out again before the exception reaches the
    // caller, so the count stays at 2.
    days->Add("31/02/2020");
    FAIL() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid date: \"31/02/2020\" was removed.");
  }
  EXPECT_EQ(days->GetCount(), 2);
  // One error for a whole list, the last entry's line first; the event is
  // attached again afterwards.
  try {
    // Replaces both earlier dates. Of the three new lines just 02/02/2020 is a date; the other two
    // are removed and reported together.
    days->SetText("x\n02/02/2020\n32/01/2020\n");
    FAIL() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid date: \"32/01/2020\" was removed.\r\nInvalid date: \"x\" was removed.");
  }
  ASSERT_EQ(days->GetCount(), 1);
  EXPECT_EQ(days->Get(0), "02/02/2020");
  // A year alone is no date. The exception also proves that entries are still checked after the
  // failed SetText.
  EXPECT_THROW(days->Add("2020"), EIWZQJQuery);
  EXPECT_EQ(days->GetCount(), 1);
  rtl::TFormatSettings js;
  TIWZQJQDatePickerDisabledDays::GetJSFormatSettings(js);
  EXPECT_EQ(js.ShortDateFormat, "dd-mm-yyyy");
  EXPECT_EQ(js.DateSeparator, '-');
}

TEST_F(DatePickerOptionsFixture, MinAndMaxDates) {
  Options->SetDateFormat("dd/mm/yyyy");
  const struct {
    rtl::Variant Value;
    const char* Written;
  } cases[] = {
      {rtl::Variant("01/02/2020"), "minDate:new Date(2020,1,1),"},
      {rtl::Variant(rtl::EncodeDate(2021, 12, 31)), "minDate:new Date(2021,11,31),"},
      {rtl::Variant("-1w"), R"(minDate:"-1w",)"},
      {rtl::Variant(5), "minDate:5,"},
      {rtl::Variant("31/02/2020"), R"(minDate:"31\/02\/2020",)"},
  };
  // A date, or a text that is one in the current format, becomes a Date object. Months count from
  // 0 there, so 01/02/2020, the first of February, is written as 2020,1,1. Other values pass
  // through unchanged: "-1w" as a relative text, 5 as a number, and 31/02/2020 as plain text
  // because no such day exists.
  for (const auto& c : cases) {
    Options->SetMinDate(c.Value);
    EXPECT_EQ(Literal(), std::string(R"({defaultDate:"",)") + c.Written + R"(dateFormat:"dd\/mm\/yy",)" + kBeforeShow + "}")
        << c.Written;
  }
  // Null takes minDate out of the literal again.
  Options->SetMinDate(rtl::Variant::Null());
  Options->SetMaxDate("25/12/2020");
  EXPECT_EQ(Literal(), std::string(R"({maxDate:new Date(2020,11,25),defaultDate:"",dateFormat:"dd\/mm\/yy",)") + kBeforeShow + "}");
}

TEST_F(DatePickerOptionsFixture, SettersDuringACallback) {
  const struct {
    const char* Name;
    std::function<void()> Change;
    std::set<int> Members;
    const char* Lines;
  } cases[] = {
      {"regional: extend with the code", [&] { Options->SetRegional(dporGerman); }, {TIWZQJQDatePickerOptions::jqdpoRegional},
       "$(\"#OWNER_JQ\").datepicker(\"option\",$.datepicker.regional[\"de\"]);\n"},
      {"regional: none", [&] { Options->SetRegional(dporDefault); }, {TIWZQJQDatePickerOptions::jqdpoRegional},
       "$(\"#OWNER_JQ\").datepicker(\"option\",$.datepicker.regional[\"\"]);\n"},
      {"disabled", [&] { Options->SetDisabled(true); }, {TIWZQJQDatePickerOptions::jqdpoDisabled},
       "$(\"#OWNER_JQ\").datepicker(\"disable\").addClass(\"ui-state-disabled\");\n"},
      {"enabled", [&] { Options->SetDisabled(false); }, {TIWZQJQDatePickerOptions::jqdpoDisabled},
       "$(\"#OWNER_JQ\").datepicker(\"enable\").removeClass(\"ui-state-disabled\");\n"},
      {"an ordinary member, escaped", [&] { Options->SetCurrentText("</script>\"Now\""); },
       {TIWZQJQDatePickerOptions::jqdpoCurrentText},
       "var ui=$(\"#OWNER_JQ\");\nui.datepicker(\"option\",\"currentText\",\"<\\/script>\\\"Now\\\"\");\n"},
      {"all three, in that order",
       [&] {
         // The month switch is set first but written last. Locale and enabled state come before
         // the ordinary members, so an option set on its own is not overwritten by the locale's
         // texts.
         Options->SetChangeMonth(true);
         Options->SetRegional(dporFrench);
         Options->SetDisabled(true);
       },
       {TIWZQJQDatePickerOptions::jqdpoChangeMonth, TIWZQJQDatePickerOptions::jqdpoRegional,
        TIWZQJQDatePickerOptions::jqdpoDisabled},
       "$(\"#OWNER_JQ\").datepicker(\"option\",$.datepicker.regional[\"fr\"]);\n"
       "$(\"#OWNER_JQ\").datepicker(\"disable\").addClass(\"ui-state-disabled\");\n"
       "var ui=$(\"#OWNER_JQ\");\nui.datepicker(\"option\",\"changeMonth\",true);\n"},
      {"nothing listed", [] {}, {}, ""},
  };
  for (const auto& c : cases) {
    // The cases share one options object, so settings of earlier cases are still there. They do
    // not show in the result, because Pending is replaced and just its members are written.
    c.Change();
    Pending = c.Members;
    EXPECT_EQ(Setters(), c.Lines) << c.Name;
  }
}

TEST_F(DatePickerOptionsFixture, AChangeDuringACallbackReachesTheAnswer) {
  // The control is rendered before the callback starts, so the changes below have an existing
  // calendar to update.
  Element();
  Callback(true);
  Options->SetRegional(dporItalian);
  Options->SetNumberOfMonths(3);
  // Disabled days live in the calendar's fixed script: no setter of their own.
  Options->GetDisabledDays()->GetDays()->Add("12/25/2020");
  const std::string answer = Answer();
  // The day list is used inside beforeShowDay and is no option of the widget, so an option line
  // for it would do nothing.
  EXPECT_THAT(answer, Not(HasSubstr("disabledDays"))) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#OWNER_JQ").datepicker("option",$.datepicker.regional["it"]);)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"(ui.datepicker("option","numberOfMonths",3);)")) << answer;
}

TEST_F(DatePickerOptionsFixture, BeforeShowDay) {
  Options->SetDateFormat("dd/mm/yyyy");
  TIWZQJSonFunc* f = Options->GetOnBeforeShowDay();
  TIWZQJQDatePickerDisabledDays* dd = Options->GetDisabledDays();
  bool before = true;
  // With no handler and no restriction there is nothing to add, which is why the literal of a new
  // object has no beforeShowDay.
  EXPECT_EQ(Fixed(f, before), "");
  // Only a server handler: the widget still needs its array.
  f->SetOnEvent(TIWZQEvent([](rtl::TObject*, rtl::TStrings*) {}));
  // The widget expects an array from this function: whether the day can be chosen, and a class.
  // This is the neutral answer, which allows the day.
  EXPECT_EQ(Fixed(f, before), "return [true,\"\"];");
  EXPECT_FALSE(before);
  dd->GetDays()->Add("25/12/2020");
  EXPECT_EQ(Fixed(f, before), "return ZQCheckDisabledDays(date,['25-12-2020'],false);");
  dd->SetDisableUntilCurrentDate(true);
  // The weekend test comes first. Its first element is false for Saturday and Sunday, and that
  // answer is returned as it is. The remaining days go on to the check against the list, whose
  // last argument, now true, is the switch for days up to the current date.
  dd->SetNoWeekend(true);
  EXPECT_EQ(Fixed(f, before),
            "var noWeekend = $.datepicker.noWeekends(date);"
            "return noWeekend[0] ? ZQCheckDisabledDays(date,['25-12-2020'],true) : noWeekend;");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Fixed(f, before),
            "var noWeekend = $.datepicker.noWeekends(date);\r\n"
            "return noWeekend[0] ? ZQCheckDisabledDays(date,['25-12-2020'],true) : noWeekend;");
}

TEST_F(DatePickerOptionsFixture, BeforeShowAndTheOtherFixedScripts) {
  TIWZQJSonFunc* f = Options->GetOnBeforeShow();
  bool before = true;
  // Returning false from beforeShow keeps the calendar closed. For a read-only INPUT the first
  // half is false, so the constant decides: false here, true once ShowPopUpOnReadOnly is set.
  EXPECT_EQ(Fixed(f, before), "return ((!input.readOnly) || false);");
  EXPECT_FALSE(before);
  Options->SetShowPopUpOnReadOnly(true);
  // Adds the lookup of a surrounding dialog; the maximal z-index is used just when one is found.
  // It has to stand before the return line.
  Options->SetAutoMaxZPopup(true);
  EXPECT_EQ(Fixed(f, before),
            "var $dlg = $(this).closest(\".ui-dialog\");inst.useMaxZ = ($dlg.length > 0);"
            "return ((!input.readOnly) || true);");
  ZQForceJavascriptDebug(true);
  EXPECT_EQ(Fixed(f, before),
            "var $dlg = $(this).closest(\".ui-dialog\");\r\ninst.useMaxZ = ($dlg.length > 0);\r\n"
            "return ((!input.readOnly) || true);\r\n");
  // onSelect and onClose need a picker; other members have none.
  for (TIWZQJSonFunc* g : {Options->GetOnSelect(), Options->GetOnClose()}) {
    // Set back in each round, so that the false below is the work of this call and not of the one
    // before it.
    before = true;
    EXPECT_EQ(Fixed(g, before), "");
    EXPECT_FALSE(before);
  }
  EXPECT_EQ(Fixed(Options->GetOnCreate(), before), "");
}

TEST_F(DatePickerOptionsFixture, Actions) {
  // The scripts are built while the table is, unlike in a table of functions. They have no closing
  // semicolon and can be used inside a larger expression; the queued forms further down, Hide and
  // SetDate, do end with one.
  const struct {
    std::string Script;
    const char* Expected;
  } cases[] = {
      {Options->jsEnable(), R"($("#OWNER_JQ").datepicker("enable"))"},
      {Options->jsDisable(), R"($("#OWNER_JQ").datepicker("disable"))"},
      {Options->jsHide(), R"($("#OWNER_JQ").datepicker("hide"))"},
      {Options->jsShow(), R"($("#OWNER_JQ").datepicker("show"))"},
      {Options->jsRefresh(), R"($("#OWNER_JQ").datepicker("refresh"))"},
      {Options->jsWidget(), R"($("#OWNER_JQ").datepicker("widget"))"},
      {Options->jsIsDisabled(), R"($("#OWNER_JQ").datepicker("isDisabled"))"},
      {Options->jsGetDate(), R"($("#OWNER_JQ").datepicker("getDate"))"},
      {Options->jsSetDate("12/31/2020"), R"($("#OWNER_JQ").datepicker("setDate","12\/31\/2020"))"},
      // A text set from outside stays inside its literal.
      {Options->jsSetDate("\");alert(1);//</script>"),
       R"($("#OWNER_JQ").datepicker("setDate","\");alert(1);\/\/<\/script>"))"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Script, c.Expected);
  Element();
  Callback(true);
  Options->Hide();
  Options->SetDate("01/02/2020");
  const std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"($("#OWNER_JQ").datepicker("hide");)")) << answer;
  EXPECT_THAT(answer, HasSubstr(R"($("#OWNER_JQ").datepicker("setDate","01\/02\/2020");)")) << answer;
}

TEST_F(DatePickerOptionsFixture, ButtonImageAndInlineSwitches) {
  Options->SetButtonImage("img/calendar.gif");
  EXPECT_EQ(Options->GetButtonImage(), "/img/calendar.gif");
  // Setting the value that was just read must not add a second slash. An absolute address is kept
  // as it is.
  Options->SetButtonImage(Options->GetButtonImage());
  EXPECT_EQ(Options->GetButtonImage(), "/img/calendar.gif");
  Options->SetButtonImage("https://cdn.example/cal.png");
  EXPECT_EQ(Options->GetButtonImage(), "https://cdn.example/cal.png");
  EXPECT_FALSE(Options->GetDisplayInline());
  // Either of the two special inline forms switches inline display on by itself.
  Options->SetDisplayInlineVertically(true);
  EXPECT_TRUE(Options->GetDisplayInline());
  // Clears the main switch but not the vertical one, which is still true in the literal below.
  Options->SetDisplayInline(false);
  Options->SetDisplayInlineStretch(true);
  EXPECT_TRUE(Options->GetDisplayInline());
  EXPECT_EQ(Literal(), std::string(R"({buttonImage:"https:\/\/cdn.example\/cal.png",defaultDate:"",)") +
                           R"(displayInlineVertically:true,dateFormat:"mm\/dd\/yy",displayInlineStretch:true,)" +
                           kBeforeShow + "}");
}

TEST(DatePickerFormatSettings, OneRecordForEveryThread) {
  const rtl::TFormatSettings* first = &ZQDatePickerFormatSettings();
  // The addresses are equal, so callers get a reference to one shared record and not a copy of
  // their own.
  EXPECT_EQ(first, &ZQDatePickerFormatSettings());
  EXPECT_EQ(first->LongMonthNames[11], rtl::FormatSettings.LongMonthNames[11]);
}

}  // namespace zqtest_datepicker_options

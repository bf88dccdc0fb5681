// The 2.5 wheel picker: the literal of a new control and of the date-time
// options (the end year, the invalid days, the limits as dates), the preset
// switch and its typed views, the linked files by preset, theme and
// language, the start-up script with and without a value, the wheel values
// of a value text and the setters during a callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/framework/common/IWZQJQCommonSettings.h"
#include "mobile/inputs/IWZQJQMMobiScroll2.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "tests/mobile/pages/MobileTestSupport.h"

using ::testing::HasSubstr;

namespace zqtest_mobile {
using namespace zq;

namespace {

// Reads the year from today's date at each call, so the expected year limits move with the
// calendar.
int ThisYear() {
  rtl::Word y = 0, m = 0, d = 0;
  rtl::DecodeDate(rtl::Date(), y, m, d);
  return y;
}

std::string NextYear() { return std::to_string(ThisYear() + 1); }

/// The select event's fixed part: the value into the hidden input, marked changed.
constexpr const char* kSelect =
    "onSelect:function (valueText, inst){$('input[name=MS2_JQM_DATA]').val(valueText); AddChangedControl(\"MS2_JQM_DATA\"); }";

}  // namespace

class MMobiScroll2Test : public MobileFixture {
 protected:
  TIWZQJQMMobiScroll2* Add(TIWZQJQMMobiScroll2Preset APreset = jqms2pDateTime) {
    auto* m = rtl::Create<TIWZQJQMMobiScroll2>(Form);
    m->SetName("MS2");
    m->SetParent(Form);
    m->SetPreset(APreset);
    return m;
  }
  /// A control the page has shown: a callback answers its changes only.
  TIWZQJQMMobiScroll2* Shown(TIWZQJQMMobiScroll2Preset APreset) {
    auto* m = Add(APreset);
    // Rendering comes first, then the pending updates are flushed, and clearing the response drops
    // what the flush wrote. Without that order an answer compared later could hold start-up output
    // besides the change under test.
    Element(m);
    iw::RenderAsyncUpdates(*Form);
    Session->GetCallBackResponse().Clear();
    return m;
  }
  /// A callback's whole answer: `AScript` as its one script ("" for none).
  static std::string Answered(const std::string& AScript) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response>" +
           (AScript.empty() ? std::string() : "<execute><![CDATA[" + AScript + "]]></execute>") + "</response>";
  }
  static std::string Literal(TIWZQJSon* AOptions) {
    ISuperObject j = AOptions->GetJSon();
    return j ? j->AsJSon(false, false, false) : std::string();
  }
  static std::string Links(TIWZQJQMMobiScroll2* AControl) {
    rtl::TStringList list;
    AControl->GetScriptLinks(&list);
    // Keeps the links that start with the picker's folder (rfind at position 0 is a prefix test),
    // in the order the control gave them and each followed by a space. That is why the expected
    // lists in the file test end in a space.
    std::string result;
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.Get(i).rfind("mobiscroll2/", 0) == 0) result += list.Get(i) + " ";
    return result;
  }
  static std::string Wheels(TIWZQJQMMobiScroll2* AControl, const std::string& AValue) {
    // Null means that the text gave no wheel values. It becomes the word none, which no JSON array
    // prints as, so a table can name that outcome too.
    ISuperObject w = AControl->GetValueJSon(AValue);
    return w ? w->AsJSon(false, false, false) : "none";
  }
};

TEST_F(MMobiScroll2Test, NewControlIsADateTimePickerWithNextYearAsEnd) {
  auto* m = Add();
  EXPECT_EQ(m->GetHeight(), 40);
  EXPECT_EQ(m->GetPluginVersion(), "v2.5.2");
  EXPECT_EQ(m->GetRenderScript(), "$(function(){$(\"#MS2_JQM\").mobiscroll().datetime({preset:\"datetime\"," +
                                      std::string(kSelect) + ",endYear:" + NextYear() + "});});");
  // The preset's own options carry just the end year. The preset name and the select event come
  // from the core options, and the start-up script merges both sets into one literal.
  EXPECT_EQ(Literal(m->GetPresetOptions()), "{endYear:" + NextYear() + "}");
  // The start year's default is a hundred years back: not written.
  EXPECT_EQ(m->GetPresetDateTimeOptions()->GetStartYear(), ThisYear() - 100);
}

TEST_F(MMobiScroll2Test, StartUpSetsAValueThatReadsAndSkipsOneThatDoesNot) {
  auto* m = Add(jqms2pTime);
  auto* core = m->GetJQMCoreOptions();
  core->SetValue("9:05 am");
  core->SetDelay(500);
  core->SetDisplay(jqms2dBubble);
  m->GetPresetTimeOptions()->SetTimeFormat("h:ii A");
  // Under the format "h:ii A" the text "9:05 am" becomes hour 9, minute 5 and the text "0" for am.
  // The setValue call follows the constructor call in the same ready function, since the wheels
  // must exist before they can be moved.
  EXPECT_EQ(m->GetRenderScript(),
            "$(function(){$(\"#MS2_JQM\").mobiscroll().time({timeFormat:\"h:ii A\",display:\"bubble\","
            "preset:\"time\"," + std::string(kSelect) + ",endYear:" + NextYear() + ",delay:500});"
            "$(\"#MS2_JQM\").mobiscroll(\"setValue\",[9,5,\"0\"],true);});");
  core->SetValue("x");
  EXPECT_EQ(m->GetRenderScript(),
            "$(function(){$(\"#MS2_JQM\").mobiscroll().time({timeFormat:\"h:ii A\",display:\"bubble\","
            "preset:\"time\"," + std::string(kSelect) + ",endYear:" + NextYear() + ",delay:500});});");
}

TEST_F(MMobiScroll2Test, WheelValuesOfAValueText) {
  auto* m = Add();
  auto* o = m->GetPresetDateTimeOptions();
  // The month wheel counts from zero, so 12 becomes 11. With an am/pm format the hour stays 10 and
  // a last entry tells the half of the day: "1" for pm and "0" for AM, in either letter case.
  EXPECT_EQ(Wheels(m, "12/31/2014 10:30 pm"), R"([11,31,2014,10,30,"1"])");
  EXPECT_EQ(Wheels(m, "12/31/2014 10:30 AM"), R"([11,31,2014,10,30,"0"])");
  o->SetDateFormat("dd.mm.yyyy");
  // With the order ddmmyy the array starts with the day, 31, followed by the month, 11. The
  // 24-hour format set next has no am/pm part, so 22:30 adds two entries and the array ends after
  // five.
  o->SetDateOrder("ddmmyy");
  o->SetTimeFormat("HH:ii");
  EXPECT_EQ(o->GetDateSep(), '.');
  EXPECT_EQ(Wheels(m, "31.12.2014 22:30"), "[31,11,2014,22,30]");
  struct TCase {
    TIWZQJQMMobiScroll2Preset Preset;
    const char* Value;
    const char* Wheels;
  };
  const TCase cases[] = {
      {jqms2pTime, "9:05 am", R"([9,5,"0"])"},
      {jqms2pDate, "12/31/2014", "[11,31,2014]"},
      {jqms2pDate, "31/31/2014", "none"},
      {jqms2pDate, "x", "none"},
      {jqms2pTime, "25:70", "none"},
  };
  for (const TCase& c : cases) {
    // The preset goes first, because the typed getter on the next line throws under another preset
    // and a switch brings new options. The last case therefore sets the time format again after
    // the date cases. Its hour 25 is out of range, as month 31 is above, so both give none.
    m->SetPreset(c.Preset);
    if (c.Preset == jqms2pTime) m->GetPresetTimeOptions()->SetTimeFormat("h:ii A");
    EXPECT_EQ(Wheels(m, c.Value), c.Wheels) << c.Value;
  }
}

TEST_F(MMobiScroll2Test, PresetSwitchAndTypedViews) {
  auto* m = Add();
  m->GetPresetDateTimeOptions()->SetDayText("Tag");
  // Setting the preset the control already has must keep the options, so Tag survives. The switch
  // to the date preset below then shows the default text Day.
  m->SetPreset(jqms2pDateTime);
  EXPECT_EQ(m->GetPresetDateTimeOptions()->GetDayText(), "Tag");
  m->SetPreset(jqms2pDate);
  EXPECT_EQ(m->GetPresetDateOptions()->GetDayText(), "Day");
  EXPECT_THROW(m->GetPresetTimeOptions(), rtl::EInvalidCast);
  EXPECT_THROW(m->GetPresetDateTimeOptions(), rtl::EInvalidCast);
  EXPECT_EQ(m->GetRenderScript(), "$(function(){$(\"#MS2_JQM\").mobiscroll().date({preset:\"date\"," +
                                      std::string(kSelect) + ",endYear:" + NextYear() + "});});");
}

TEST_F(MMobiScroll2Test, InvalidDaysAndLimits) {
  auto* m = Add(jqms2pDate);
  auto* o = m->GetPresetDateOptions();
  o->SetEndYear(0);
  o->GetInvalidDays()->Add(rtl::EncodeDate(2014, 12, 24));
  o->GetInvalidDays()->Add(rtl::EncodeDate(2014, 12, 25));
  EXPECT_EQ(Literal(o), R"({invalid:{dates:[new Date(2014,11,24),new Date(2014,11,25)]}})");
  // The JSON text and the list of days are merged into one invalid member: the weekday rule from
  // the text first, then the dates, with December written as month 11.
  o->SetInvalid(R"({"daysOfWeek":[0]})");
  EXPECT_EQ(Literal(o), R"({invalid:{daysOfWeek:[0],dates:[new Date(2014,11,24),new Date(2014,11,25)]}})");
  o->SetInvalid("null");
  o->GetInvalidDays()->Clear();
  o->SetMaxDate("2015-01-01");
  EXPECT_EQ(Literal(o), R"({maxDate:new Date("2015-01-01")})");
  // Text stays a literal: it cannot close the string nor the script element.
  o->SetMaxDate("\");alert(1);</script>");
  // The quote comes out with a backslash, and so does the slash of the end tag. An HTML parser
  // ends a script at its end tag even inside a string, while JavaScript reads the escaped slash as
  // a plain one.
  EXPECT_EQ(Literal(o), R"({maxDate:new Date("\");alert(1);<\/script>")})");
}

TEST_F(MMobiScroll2Test, FilesByPresetThemeAndLanguage) {
  struct TCase {
    TIWZQJQMMobiScroll2Preset Preset;
    TIWZQJQMMobiScroll2Theme Theme;
    TIWZQJQMMobiScroll2Lang Lang;
    bool Debug;
    const char* Scripts;
    const char* Sheet;
  };
  // Debug picks the names without min. A language adds a core and a datetime file, except for US
  // English, which adds none. The theme always decides the style sheet but links a script just for
  // some: WPLight brings mobiscroll.wp.js, while SenseUI changes the sheet alone.
  const TCase cases[] = {
      {jqms2pDate, jqms2tDefault, jqmmslDE, true,
       "mobiscroll2/mobiscroll.core.js mobiscroll2/mobiscroll.datetime.js mobiscroll2/lang/mobiscroll.core-de.js "
       "mobiscroll2/lang/mobiscroll.datetime-de.js ",
       "mobiscroll2/mobiscroll.core.css"},
      {jqms2pDate, jqms2tDefault, jqmmslDE, false,
       "mobiscroll2/mobiscroll.core.min.js mobiscroll2/mobiscroll.datetime.min.js "
       "mobiscroll2/lang/mobiscroll.core-de.min.js mobiscroll2/lang/mobiscroll.datetime-de.min.js ",
       "mobiscroll2/mobiscroll.core.min.css"},
      {jqms2pTime, jqms2tDefault, jqmmslEN_US, true,
       "mobiscroll2/mobiscroll.core.js mobiscroll2/mobiscroll.datetime.js ", "mobiscroll2/mobiscroll.core.css"},
      {jqms2pDateTime, jqms2tWPLight, jqmmslEN_US, true,
       "mobiscroll2/mobiscroll.core.js mobiscroll2/mobiscroll.datetime.js mobiscroll2/themes/mobiscroll.wp.js ",
       "mobiscroll2/mobiscroll.wp.css"},
      {jqms2pDateTime, jqms2tAndroidICSLight, jqmmslPT_BR, true,
       "mobiscroll2/mobiscroll.core.js mobiscroll2/mobiscroll.datetime.js "
       "mobiscroll2/themes/mobiscroll.android-ics.js mobiscroll2/lang/mobiscroll.core-pt-BR.js "
       "mobiscroll2/lang/mobiscroll.datetime-pt-BR.js ",
       "mobiscroll2/mobiscroll.android-ics.css"},
      {jqms2pDateTime, jqms2tSenseUI, jqmmslEN_US, true,
       "mobiscroll2/mobiscroll.core.js mobiscroll2/mobiscroll.datetime.js ", "mobiscroll2/mobiscroll.sense-ui.css"},
  };
  auto* m = Add();
  for (const TCase& c : cases) {
    m->SetPreset(c.Preset);
    m->GetJQMCoreOptions()->SetTheme(c.Theme);
    m->GetJQMCoreOptions()->SetLang(c.Lang);
    ZQForceJavascriptDebug(c.Debug);
    EXPECT_EQ(Links(m), c.Scripts);
    EXPECT_EQ(m->StyleSheetFile(), c.Sheet);
  }
  // The debug switch is not part of the control and outlives this test; left on, later tests in
  // the same run would see the debug file names. The loop uses EXPECT, which goes on after a
  // failure and still reaches this line.
  ZQForceJavascriptDebug(false);
}

TEST_F(MMobiScroll2Test, MarkupAndTheSelectScriptWritingTheValue) {
  auto* m = Add();
  auto* core = m->GetJQMCoreOptions();
  core->SetCaption("Ship <at>");
  core->SetValue("12/24/2014 06:30 PM");
  EXPECT_THAT(Element(m), HasSubstr(R"(<label for="MS2_JQM">Ship &lt;at&gt;</label>)"
                                    R"(<input name="MS2_JQM" id="MS2_JQM" value="12/24/2014 06:30 PM">)"));
  EXPECT_EQ(Literal(core), "{preset:\"datetime\"," + std::string(kSelect) + "}");
  rtl::TStringList names;
  m->GetInputControlNames(&names);
  // This is the hidden field that the select script fills and that the callback test posts through
  // SetValueByName. Only the last name is compared, so names in front of it do not matter.
  EXPECT_EQ(names.Get(names.GetCount() - 1), "MS2_JQM_DATA");
  EXPECT_EQ(m->jsShow(), R"($("#MS2_JQM").mobiscroll("show"))");
  EXPECT_EQ(m->GetPresetDateTimeOptions()->jsGetDate(), R"($("#MS2_JQM").mobiscroll("getDate"))");
}

TEST_F(MMobiScroll2Test, CallbackSettersAfterOneUiLine) {
  auto* m = Shown(jqms2pDateTime);
  Callback(true);
  m->GetJQMCoreOptions()->SetValue("12/31/2014 10:30 pm");
  m->GetJQMCoreOptions()->SetSetText("OK");
  EXPECT_EQ(Answer(), Answered(R"(var ui=$("#MS2_JQM"); )"
                               R"(ui.mobiscroll("setValue",[11,31,2014,10,30,"1"],true); )"
                               R"(ui.mobiscroll("option","setText","OK");)"));
  m->GetJQMCoreOptions()->SetValue("nonsense");
  EXPECT_EQ(Answer(), Answered(""));
  EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), "nonsense");
  m->GetPresetDateTimeOptions()->GetInvalidDays()->Add(rtl::EncodeDate(2014, 12, 24));
  m->GetPresetDateTimeOptions()->SetInvalid(R"({"daysOfWeek":[0]})");
  // The list entry and the JSON text set after it go out as a single option with the merged
  // object, not as two. The keys are quoted here, unlike in the start-up literal.
  EXPECT_EQ(Answer(), Answered(R"(var ui=$("#MS2_JQM"); )"
                               R"(ui.mobiscroll("option","invalid",{"daysOfWeek":[0],"dates":[new Date(2014,11,24)]});)"));
  // A posted value is taken quietly.
  m->SetValueByName("MS2_JQM_DATA", "01/02/2015 08:00 AM");
  m->SetValueByName("MS2_JQM_DATA", "");
  EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), "01/02/2015 08:00 AM");
  EXPECT_EQ(Answer(), Answered(""));
}

}  // namespace zqtest_mobile

namespace zqtest_mobile {
using namespace zq;

TEST_F(MMobiScroll2Test, ServerSetValueAndLimitsInACallback) {
  auto* m = Shown(jqms2pDateTime);
  Callback(true);
  // The action moves the wheels and leaves `Value`.
  m->SetValue("12/31/2014 10:30 pm");
  m->SetValue("not a date");
  // Two calls give one statement, because the text that is no date adds nothing. This action
  // addresses the element directly, without the ui variable that the option setters declare.
  EXPECT_EQ(Answer(), Answered(R"($("#MS2_JQM").mobiscroll("setValue",[11,31,2014,10,30,"1"],true);)"));
  EXPECT_EQ(m->GetJQMCoreOptions()->GetValue(), "");
  m->GetPresetDateTimeOptions()->SetMaxDate("2015-01-01");
  EXPECT_EQ(Answer(), Answered(R"(var ui=$("#MS2_JQM"); ui.mobiscroll("option","maxDate",new Date("2015-01-01"));)"));
  // The browser takes its own notation of the date format.
  m->GetPresetDateTimeOptions()->SetDateFormat("dd.mm.yyyy");
  EXPECT_EQ(Answer(), Answered(R"(var ui=$("#MS2_JQM"); ui.mobiscroll("option","dateFormat","dd.mm.yy");)"));
}

}  // namespace zqtest_mobile

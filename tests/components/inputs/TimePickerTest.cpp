// The time picker: the time text and its reader, the limits, the option
// literal, the markup, the start-up and fixed scripts, the setters and
// responses during a callback, the posted values, the data link and the
// form file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "components/inputs/IWZQJQInputSupport.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/jqui/IWZQJQControlValidate.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/core/framework/controls/DesignViewDoubles.h"
#include "tests/components/inputs/TimePickerTestSupport.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;
using TRegional = TIWZQJQTimePickerOptionsRegional;

namespace {

// A time is a fraction of a day, so At(12, 0) is 0.5 and a whole number added to it is a date.
// EncodeTime takes Words, hence the casts; the arguments must be a valid time of day.
rtl::TDateTime At(int AHour, int AMinute, int ASecond = 0) {
  return rtl::EncodeTime(static_cast<rtl::Word>(AHour), static_cast<rtl::Word>(AMinute),
                         static_cast<rtl::Word>(ASecond), 0);
}

/// The fixed functions every popup picker writes: a pick marks the input
/// unless the server is writing its time; closing marks nothing.
const char* const kPopupFunctions =
    R"(onSelect:function (timeText, inst){if(!$(this).data("zqServerTime"))AddChangedControl("TP1_JQ");},)"
    R"(beforeShow:function (input, inst){return !input.readOnly;})";

/// The debug script's line breaks.
std::string Crlf(const std::string& AText) { return rtl::StringReplace(AText, "\n", "\r\n", {rtl::rfReplaceAll}); }

}  // namespace

TEST_F(TimePickerFixture, ANewPicker) {
  // Two clock readings enclose the creation, so the new picker's time can be checked without a
  // tolerance.
  const rtl::TDateTime before = rtl::Now();
  auto* fresh = rtl::Create<TIWZQJQTimePicker>(Form);
  const rtl::TDateTime after = rtl::Now();
  // The current date and time, not only the time.
  EXPECT_GE(fresh->GetTime(), before);
  EXPECT_LE(fresh->GetTime(), after);
  // A time of day alone is below 1, so a larger value shows that the date is included.
  EXPECT_GT(fresh->GetTime(), 1.0);
  EXPECT_EQ(fresh->GetJQTimePickerOptions()->GetDefaultTime(),
            fresh->GetJQTimePickerOptions()->FormatTime(fresh->GetTime()));
  // The size on which the first widths and heights in the Markup test rest.
  EXPECT_EQ(fresh->GetWidth(), 121);
  EXPECT_EQ(fresh->GetHeight(), 21);
  EXPECT_EQ(fresh->GetCss(), IWZQJQControlCss);
  EXPECT_FALSE(fresh->GetReadOnly());
  EXPECT_TRUE(fresh->GetEnabled());
  EXPECT_EQ(Picker->GetJQHTMLName(), "TP1_JQ");
  EXPECT_EQ(Picker->InputHTMLName(), "TP1_JQ");
  // An option object alone holds the time 0 in its format.
  auto* alone = rtl::Create<TIWZQJQTimePickerOptions>(nullptr, std::string("JQTimePickerOptions"));
  EXPECT_EQ(alone->GetDefaultTime(), "00:00");
  // Created without an owner, so the test has to free it. The picker above belongs to Form.
  alone->Free();
}

TEST_F(TimePickerFixture, TimeText) {
  struct TCase {
    rtl::TDateTime Time;
    bool Period;
    const char* Separator;
    const char* Text;
  };
  // With a period, hour 0 is written as 12 AM, 12 as 12 PM and 14 as 02 PM. Seconds are cut off
  // and not rounded: 23:59:59 stays "23:59". An empty separator counts as ":".
  const TCase cases[] = {
      {At(14, 5), true, ":", "02:05 PM"},
      {At(0, 30), true, ":", "12:30 AM"},
      {At(12, 0), true, ":", "12:00 PM"},
      {At(9, 15), false, ".", "09.15"},
      {At(9, 15), false, "", "09:15"},
      {At(23, 59, 59), false, ":", "23:59"},
      // The date does not count.
      {45000.0 + At(7, 45), false, ":", "07:45"},
  };
  for (const TCase& c : cases) {
    Opts()->SetShowPeriod(c.Period);
    Opts()->SetTimeSeparator(c.Separator);
    EXPECT_EQ(Opts()->FormatTime(c.Time), c.Text) << c.Text;
  }
  // The picker shows a new time in the format of the moment.
  Picker->SetTime(At(16, 20));
  // The last row left the 24-hour clock and ":" in force, so 16:20 is not written as 04:20 PM.
  EXPECT_EQ(Opts()->GetDefaultTime(), "16:20");
  Opts()->SetShowPeriod(true);
  Opts()->SetTimeSeparator("");
  rtl::TFormatSettings fs = Opts()->GetFormatSettings();
  EXPECT_EQ(fs.TimeSeparator, ':');
  EXPECT_EQ(fs.ShortTimeFormat, "hh:mm AM/PM");
  // The long format equals the short one, so seconds are not shown through either of them.
  EXPECT_EQ(fs.LongTimeFormat, "hh:mm AM/PM");
  EXPECT_EQ(fs.TimeAMString, "");
}

TEST_F(TimePickerFixture, ReadingATime) {
  // Hour, Minute and Second count only where Ok is true.
  struct TCase {
    const char* Text;
    const char* Separator;
    bool Ok;
    int Hour, Minute, Second;
  };
  // The reader goes by the text: rows with and without a period are read under the same ShowPeriod
  // setting. The period may stand before or after the time, in either case, but only once. With it
  // the hour runs from 1 to 12, so 12:30 AM is 0:30 while 13:00 PM and 0:10 AM are refused. A lone
  // 7 is an hour, and "9.15" is a time only while the separator is ".".
  const TCase cases[] = {
      {"12:30 AM", ":", true, 0, 30, 0},
      {"12:30 PM", ":", true, 12, 30, 0},
      {"02:05 pm", ":", true, 14, 5, 0},
      {"PM 2:05", ":", true, 14, 5, 0},
      {"9.15", ".", true, 9, 15, 0},
      {"09:15:30", ":", true, 9, 15, 30},
      {"  7  ", ":", true, 7, 0, 0},
      {" 23:59 ", ":", true, 23, 59, 0},
      {"13:00 PM", ":", false, 0, 0, 0},
      {"0:10 AM", ":", false, 0, 0, 0},
      {"25:00", ":", false, 0, 0, 0},
      {"10:60", ":", false, 0, 0, 0},
      {"10:15:60", ":", false, 0, 0, 0},
      {"9.15", ":", false, 0, 0, 0},
      {"abc", ":", false, 0, 0, 0},
      {"10:", ":", false, 0, 0, 0},
      {"10:15 AM x", ":", false, 0, 0, 0},
      {"AM 10:15 PM", ":", false, 0, 0, 0},
      {"99999999:00", ":", false, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    Opts()->SetTimeSeparator(c.Separator);
    // -1 is no time of day, so a reader that reports success without writing its result is caught
    // below.
    rtl::TDateTime t = -1;
    // An ASSERT, because t means nothing once the verdict is wrong; the test stops at the first
    // such text.
    ASSERT_EQ(Opts()->TryReadTime(c.Text, t), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_DOUBLE_EQ(t, At(c.Hour, c.Minute, c.Second)) << c.Text;
    }
  }
}

TEST_F(TimePickerFixture, Limits) {
  TIWZQJQTimePickerLimitTime* min = Opts()->GetMinTime();
  // -1 stands for a part that is not set. The setters refuse it, as the table shows, so it cannot
  // be used to clear a limit.
  EXPECT_EQ(min->GetHour(), -1);
  EXPECT_EQ(min->GetMinute(), -1);
  // Valid values come first, so that each refused one can be shown to leave them as they are.
  min->SetHour(8);
  min->SetMinute(30);
  struct TCase {
    bool Hour;
    int Value;
    const char* Message;
  };
  // The values just outside the ranges 0 to 23 and 0 to 59.
  const TCase cases[] = {{true, -1, "Invalid value for hour!"},   {true, 24, "Invalid value for hour!"},
                         {false, -1, "Invalid value for minutes!"}, {false, 60, "Invalid value for minutes!"}};
  for (const TCase& c : cases) {
    try {
      // The flag picks the setter. If the value is taken, the next line records a failure and the
      // loop still goes on to the remaining cases.
      c.Hour ? min->SetHour(c.Value) : min->SetMinute(c.Value);
      ADD_FAILURE() << c.Value << " was taken";
    } catch (const EIWZQJQuery&) {
      ADD_FAILURE() << "the library's base exception, not the suite's";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    // Both parts are checked after each refusal, so a setter that stores first and checks
    // afterwards would be noticed.
    EXPECT_EQ(min->GetHour(), 8);
    EXPECT_EQ(min->GetMinute(), 30);
  }
  // Through the published property too.
  EXPECT_THROW(rtl::SetOrdProp(min, *rtl::GetPropInfo(min, "Hour"), 24), rtl::Exception);
  EXPECT_EQ(min->GetHour(), 8);
  // Only the hour of the upper limit is set. Its minute is still -1 and is left out, giving
  // {hour:18}, while the lower limit writes both parts.
  Opts()->GetMaxTime()->SetHour(18);
  const std::string script = Picker->GetRenderScript();
  EXPECT_THAT(script, HasSubstr("maxTime:{hour:18},")) << script;
  EXPECT_THAT(script, HasSubstr("minTime:{hour:8,minute:30},")) << script;
  // A reset clears a limit.
  Picker->ResetJSonProps();
  // The limits are fetched again through the picker and not through min, so the check does not
  // depend on the reset keeping the same object.
  EXPECT_EQ(Picker->GetJQTimePickerOptions()->GetMinTime()->GetHour(), -1);
  EXPECT_EQ(Picker->GetJQTimePickerOptions()->GetMaxTime()->GetHour(), -1);
}

TEST_F(TimePickerFixture, OptionLiteral) {
  // A second picker serves as the button control. Its name OPENER is what makes the selector
  // "#OPENER_JQ" in the table.
  auto* button = rtl::Create<TIWZQJQTimePicker>(Form);
  button->SetName("OPENER");
  struct TCase {
    const char* Name;
    const char* ShowOn;
    const char* Button;
    bool Control;
    const char* Literal;
  };
  // The end shared by all the literals, so that the table shows only the members that vary.
  const std::string rest = std::string(kPopupFunctions) + "}";
  // ShowOn is compared without regard to case but written as it was given. For "focus" it is left
  // out and the button control is not used, though a Button text still is. For "button" the
  // control takes precedence: "#b1" gives way to "#OPENER_JQ".
  const TCase cases[] = {
      {"focus, no button", "focus", "", false, R"({defaultTime:"09:15",)"},
      {"focus, button member", "focus", "#b1", false, R"({defaultTime:"09:15",button:"#b1",)"},
      {"focus ignores the control", "focus", "", true, R"({defaultTime:"09:15",)"},
      {"button with the control", "Button", "#b1", true,
       R"({showOn:"Button",defaultTime:"09:15",button:"#OPENER_JQ",)"},
      {"button without the control", "BUTTON", "#b1", false, R"({showOn:"BUTTON",defaultTime:"09:15",button:"#b1",)"},
      {"button, nothing set", "button", "", false, R"({showOn:"button",defaultTime:"09:15",)"},
  };
  Picker->SetTime(At(9, 15));
  // Server-side members never reach the literal.
  Opts()->SetRegional(TRegional::dporGerman);
  Opts()->SetAutoMaxZPopup(false);
  for (const TCase& c : cases) {
    Opts()->SetShowOn(c.ShowOn);
    Opts()->SetButton(c.Button);
    Opts()->SetButtonControl(c.Control ? button : nullptr);
    const std::string literal = Opts()->GetJSon()->AsJSon(false, true, false);
    EXPECT_EQ(literal, c.Literal + rest) << c.Name;
  }
  // A freed button control is forgotten.
  Opts()->SetButtonControl(button);
  // The options hold only a reference to the control. They must drop it when the control is freed,
  // or the next literal would be built from a dangling pointer.
  button->Free();
  EXPECT_EQ(Opts()->GetButtonControl(), nullptr);
  // The locale and the inline switch are the server's.
  Opts()->SetDisplayInline(true);
  const std::string literal = Opts()->GetJSon()->AsJSon(false, true, false);
  // The German locale set before the loop is still in force, so "regional" is missing because it
  // is kept out and not because nothing was chosen.
  EXPECT_THAT(literal, Not(HasSubstr("DisplayInline")));
  EXPECT_THAT(literal, Not(HasSubstr("regional")));
}

TEST_F(TimePickerFixture, Markup) {
  Picker->SetTime(At(14, 5));
  // The input is two pixels smaller each way than the control, so 121 by 21 becomes 119 by 19. The
  // empty label is written even without a caption.
  EXPECT_EQ(PickerMarkup(),
            R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/jquery.ui.timepicker.min.css?v=2.8.0.181">)"
            R"(<div class="ui-widget element-size-fix">)"
            R"(<label id="TP1_LBL" for="TP1_JQ" class="ui-widget"></label>)"
            R"(<input class="ui-widget ui-widget-content ui-corner-all" type="text" id="TP1_JQ" name="TP1_JQ" )"
            R"(style="padding:0;height:19px;width:119px;" value="14:05"></div>)");
  // The element has no class, and keeps its width without a caption.
  const std::string wide =
      R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;" id="TP1">)";
  EXPECT_EQ(Element(Picker).substr(0, wide.size()), wide);
  // The hidden input is on the page in popup mode too, with an empty value and not the picker's
  // time.
  EXPECT_EQ(Hidden, R"(<div id="IW_HIDDEN_INPUTS"><input type="hidden" name="TP1_TIM" id="TP1_TIM" value=""></div>)");

  // Everything that shows in the markup is changed at once. The caption comes out escaped, "own"
  // replaces the default classes, and the added style follows the size, which is now 78 by 22 for
  // 80 by 24. Being disabled adds the class ui-state-disabled and no disabled attribute; the
  // script makes the widget's disable call.
  Picker->SetCaption("Start <b>");
  Picker->SetHotKey('t');
  Picker->SetReadOnly(true);
  Picker->SetEnabled(false);
  Picker->SetTabStop(false);
  Picker->SetBounds(0, 0, 80, 24);
  Picker->GetInputStyle()->Add("color:red");
  Picker->SetCss("own");
  EXPECT_EQ(PickerMarkup(),
            R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/jquery.ui.timepicker.min.css?v=2.8.0.181">)"
            R"(<div class="ui-widget element-size-fix">)"
            R"(<label id="TP1_LBL" for="TP1_JQ" class="ui-widget">Start &lt;b&gt;</label>)"
            R"(<input accesskey="t" class="own ui-state-disabled" type="text" id="TP1_JQ" name="TP1_JQ" )"
            R"(style="padding:0;height:22px;width:78px;color:red;" value="14:05" tabindex="-1" readonly></div>)");
  // With a caption the element drops its width.
  const std::string narrow = R"(<div style="position:absolute;left:0px;top:0px;height:24px;" id="TP1">)";
  EXPECT_EQ(Element(Picker).substr(0, narrow.size()), narrow);

  // Inline there is no label, wrapper or text input. A bare div takes over the id TP1_JQ, so the
  // scripts can go on using the same selector.
  Opts()->SetDisplayInline(true);
  EXPECT_EQ(PickerMarkup(),
            R"(<link rel="stylesheet" type="text/css" media="screen" href="/css/jquery.ui.timepicker.min.css?v=2.8.0.181">)"
            R"(<div id="TP1_JQ"></div>)");
  // The page gets the grid's hidden input, and no second element with the grid's id.
  Element(Picker);
  EXPECT_EQ(Hidden, R"(<div id="IW_HIDDEN_INPUTS"><input type="hidden" name="TP1_TIM" id="TP1_TIM" value=""></div>)");
}

TEST_F(TimePickerFixture, StartUpScript) {
  // Midnight is the number 0 and must still be written as "00:00", not left out as if no time were
  // set.
  Picker->SetTime(At(0, 0));
  EXPECT_EQ(Picker->GetRenderScript(),
            std::string(R"($(function(){var opt = {defaultTime:"00:00",)") + kPopupFunctions +
                R"(};$("#TP1_JQ").timepicker(opt);});)");
  rtl::TStringList files;
  Picker->GetScriptLinks(&files);
  EXPECT_EQ(files.Get(files.GetCount() - 1), "jquery_ui/jquery.ui.timepicker/jquery.ui.timepicker.min.js");

  // From here on the script is expected with line breaks and indents, and the files under their
  // plain names instead of the minified ones.
  ZQForceJavascriptDebug(true);
  Opts()->SetRegional(TRegional::tporHungarian);
  Picker->SetEnabled(false);
  Picker->GetJQValidateOptions()->SetEnable(true);
  // The order of the steps matters. The locale is merged before the widget is created, and opt
  // comes last in $.extend so that the picker's own options win over the locale's. The validation
  // rules follow, and the disable call comes after the widget exists. onClose is there only
  // because validation is on: it posts the form's validity.
  EXPECT_EQ(Picker->GetRenderScript(), Crlf(R"($(function(){
var opt = {
 defaultTime: "00:00",
 onClose: function (){var $el = $("#TP1_JQ").closest("form"), isvalid;
if ($el.length) {
  isvalid = $el.valid();
  $("input[name='TP1_JQ_ISVALID']").val(isvalid);
  AddChangedControl('TP1_JQ_ISVALID');
}
},
 onSelect: function (timeText, inst){if(!$(this).data("zqServerTime"))AddChangedControl("TP1_JQ");},
 disabled: true,
 beforeShow: function (input, inst){return !input.readOnly;}
};
opt = $.extend({},$.timepicker.regional["hu"],opt);
$("#TP1_JQ").timepicker(opt);
var $zqform = $("#TP1_JQ").closest("form").attr("class","ui-widget");
if ($zqform.data("validator")) { $("#TP1_JQ").rules("add",{}); } else { $zqform.validate({
 onfocusout: function (element, event){if ($(element).data("timepicker").tpDiv.is(":visible")) { return; }
var $el = $("#TP1_JQ").closest("form"), isvalid;
if ($el.length) {
  isvalid = $el.valid();
  $("input[name='TP1_JQ_ISVALID']").val(isvalid);
  AddChangedControl('TP1_JQ_ISVALID');
}
},
 invalidHandler: function (form, validator){ZQSetHiddenInputVal("TP1_JQ_ISVALID",false);},
 submitHandler: function (form){ZQSetHiddenInputVal("TP1_JQ_ISVALID",true);},
 errorClass: "jquery-validation-error ui-state-error"
}); }
var $el = $("#TP1_JQ").closest("form"), isvalid;
if ($el.length) {
  isvalid = $el.validate().checkForm();
  $("input[name='TP1_JQ_ISVALID']").val(isvalid);
  AddChangedControl('TP1_JQ_ISVALID');
}

$("#TP1_JQ").timepicker("disable");
});
)"));
  // Emptied, so that the lookups below see only the names the second call delivers.
  files.Clear();
  Picker->GetScriptLinks(&files);
  EXPECT_NE(files.IndexOf("jquery_ui/jquery.ui.timepicker/jquery.ui.timepicker.js"), -1);
  // The locale file follows from the Hungarian setting; its "hu" is the same key the script uses
  // in $.timepicker.regional.
  EXPECT_NE(files.IndexOf("jquery_ui/jquery.ui.timepicker/i18n/jquery.ui.timepicker-hu.js"), -1);
  EXPECT_NE(files.IndexOf("jquery_ui/plugins/jquery.validate.js"), -1);
  // The locale codes: Hungarian and Japanese have their own files.
  EXPECT_EQ(TIWZQJQTimePickerOptions::RegionalStrArray(),
            (TZQStringArray{"", "cs", "de", "es", "fr", "hu", "it", "ja", "nl", "pl", "pt-BR", "sl", "sv", "tr"}));
}

TEST_F(TimePickerFixture, FixedScripts) {
  Picker->SetTime(At(10, 0));
  Opts()->SetDisplayInline(true);
  // Validation is on to show that it adds no onClose to an inline picker, although it does so for
  // the popup in the start-up script.
  Picker->GetJQValidateOptions()->SetEnable(true);
  // Inline: the selection writes the hidden input and marks it, unless the
  // server is writing the time; closing adds nothing.
  EXPECT_EQ(Opts()->GetJSon()->AsJSon(false, true, false),
            R"({defaultTime:"10:00",onSelect:function (timeText, inst){$('input[name=\"TP1_TIM\"]').val(timeText);)"
            R"(if(!$(this).data("zqServerTime"))AddChangedControl("TP1_TIM");},)"
            R"(beforeShow:function (input, inst){return !input.readOnly;}})");
  // Back to the popup without validation, so the next literal differs from the plain one only by
  // the scripts set below.
  Opts()->SetDisplayInline(false);
  Picker->GetJQValidateOptions()->SetEnable(false);
  // The developer's script comes after the fixed one, except for beforeShow;
  // closing the popup marks nothing (the input is marked as it is typed in).
  Opts()->GetOnSelect()->SetScript("function (timeText, inst){mine();}");
  Opts()->GetOnBeforeShow()->SetScript("function (input, inst){own();}");
  Opts()->SetAutoMaxZPopup(true);
  // The developer's body is merged into the same function as the fixed lines. In beforeShow the
  // fixed return has to be the very last statement, because nothing after it would run: own()
  // comes first, then the lines for AutoMaxZPopup, then the return.
  EXPECT_EQ(Opts()->GetJSon()->AsJSon(false, true, false),
            R"({defaultTime:"10:00",)"
            R"(onSelect:function (timeText, inst){)"
            R"(if(!$(this).data("zqServerTime"))AddChangedControl("TP1_JQ");mine();},)"
            R"(beforeShow:function (input, inst){own();var $dlg = $(this).closest(".ui-dialog");)"
            R"(inst.useMaxZ = ($dlg.length > 0);return !input.readOnly;}})");
}

TEST_F(TimePickerFixture, SettersDuringACallback) {
  // Set before the callback begins, so the time itself is not part of the answers checked here.
  Picker->SetTime(At(8, 0));
  Callback(true);
  Picker->SetEnabled(false);
  Opts()->SetRegional(TRegional::dporItalian);
  Opts()->SetDisplayInline(true);
  Opts()->SetAutoMaxZPopup(true);
  // The match runs from the opening of the execute block to its end with the disable call alone
  // inside. That shows that the locale, the inline switch and AutoMaxZPopup have added nothing.
  EXPECT_THAT(Answer(), HasSubstr(R"(<execute><![CDATA[$("#TP1_JQ").timepicker("disable").addClass("ui-state-disabled");]]>)"));
  Opts()->SetDisplayInline(false);
  Picker->SetEnabled(true);
  Opts()->SetHourText("Stunde \"h\"");
  const std::string answer = Answer();
  // The enable call comes before the option setters, and the quotes in the text are escaped for
  // the literal.
  EXPECT_THAT(answer, HasSubstr(R"($("#TP1_JQ").timepicker("enable").removeClass("ui-state-disabled"); )"
                        R"(var ui=$("#TP1_JQ"); ui.timepicker("option","hourText","Stunde \"h\"");)"))
      << answer;
  // The server's own members send nothing.
  Opts()->SetRegional(TRegional::tporDefault);
  Opts()->SetAutoMaxZPopup(false);
  EXPECT_THAT(Answer(), Not(HasSubstr("timepicker")));
}

TEST_F(TimePickerFixture, TimeAndReadOnlyResponses) {
  // The starting time differs from the one set during the callback, so the first answer has to
  // carry a new defaultTime.
  Picker->SetTime(At(8, 0));
  Callback(true);
  Picker->SetTime(At(14, 5));
  Picker->SetReadOnly(true);
  // The text is written into a script, so its quotes are escaped and "</script>" becomes
  // "<\/script>", which cannot end a script element early.
  Picker->SetCaption("Start \"now\" </script>");
  // The plugin's setTime answers with a pick's signals (onSelect, "change"):
  // while the server's time is set, neither marks the input to be posted.
  const std::string serverTime = R"($("#TP1_JQ").data("zqServerTime",true).on("change.zqServerTime",false))"
                                 R"(.timepicker("setTime","14:05"))"
                                 R"(.off("change.zqServerTime").removeData("zqServerTime");)";
  // The zqServerTime flag is the one the fixed onSelect function tests before it marks the input.
  // The change handler given as false stops the event from bubbling. Both are taken away after
  // setTime, so a later pick by the user marks the input again.
  std::string answer = Answer();
  EXPECT_THAT(answer, HasSubstr(R"(var ui=$("#TP1_JQ"); ui.timepicker("option","defaultTime","14:05"); )" + serverTime +
                                R"( $("#TP1_JQ").attr("readonly",true); )"
                                R"($("#TP1_LBL").text("Start \"now\" <\/script>");)"))
      << answer;
  // The same time again: the browser's time is set again, no option setter.
  Picker->SetTime(At(14, 5));
  Picker->SetReadOnly(false);
  answer = Answer();
  EXPECT_THAT(answer, HasSubstr(serverTime + R"( $("#TP1_JQ").attr("readonly",false);)")) << answer;
  // The option already holds "14:05" from the first answer, so only the widget's time is repeated,
  // in case the user has changed it in the browser.
  EXPECT_THAT(answer, Not(HasSubstr("defaultTime")));
  // The widget method writes its text as a literal.
  EXPECT_EQ(Opts()->jsSetTime("1\"2"), R"($("#TP1_JQ").timepicker("setTime","1\"2"))");
  EXPECT_EQ(Opts()->jsGetHour(), R"($("#TP1_JQ").timepicker("getHour"))");
}

TEST_F(TimePickerFixture, PostedValues) {
  struct TCase {
    const char* Name;
    bool Inline;
    const char* Input;
    const char* Text;
    rtl::TDateTime Time;
    bool Refused;  // EConvertError "'<text>' is not a valid time", the time unchanged
  };
  // Which input counts depends on the mode: the popup reads TP1_JQ and the inline picker TP1_TIM,
  // and a post under the other name is ignored without an error. The name is matched without
  // regard to case. An empty text sets the time 0, while a text that is no time raises an error.
  const TCase cases[] = {
      {"popup", false, "TP1_JQ", "14:05", At(14, 5), false},
      {"popup, other case", false, "tp1_jq", "02:05 PM", At(14, 5), false},
      {"popup, empty", false, "TP1_JQ", "", 0, false},
      {"popup, hour out of range", false, "TP1_JQ", "25:00", At(9, 0), true},
      {"popup, minute out of range", false, "TP1_JQ", "10:60", At(9, 0), true},
      {"popup, no time", false, "TP1_JQ", "abc", At(9, 0), true},
      {"popup, 13 PM", false, "TP1_JQ", "13:00 PM", At(9, 0), true},
      {"inline", true, "TP1_TIM", "07:30", At(7, 30), false},
      {"inline, no time", true, "TP1_TIM", "7:3x", At(9, 0), true},
      {"inline ignores the input", true, "TP1_JQ", "07:45", At(9, 0), false},
      {"popup ignores the hidden input", false, "TP1_TIM", "07:45", At(9, 0), false},
  };
  for (const TCase& c : cases) {
    // Every case starts from 9:00, so a refused or an ignored post can be recognised by that time
    // still being there.
    Picker->SetTime(At(9, 0));
    Opts()->SetDisplayInline(c.Inline);
    // An M in the text occurs only in AM or PM, so it switches the 12-hour clock on for exactly
    // those rows.
    Opts()->SetShowPeriod(std::string(c.Text).find('M') != std::string::npos);
    if (c.Refused) {
      try {
        Picker->SetValueByName(c.Input, c.Text);
        ADD_FAILURE() << "no error: " << c.Name;
      } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.Text) + "' is not a valid time") << c.Name;
      }
    } else {
      Picker->SetValueByName(c.Input, c.Text);
    }
    EXPECT_DOUBLE_EQ(Picker->GetTime(), c.Time) << c.Name;
  }
  rtl::TStringList names;
  Picker->GetInputControlNames(&names);
  // Both names are announced whichever mode is set; the popup mode of the last row is in force
  // here. The validity name is added only once validation is enabled.
  EXPECT_NE(names.IndexOf("TP1_JQ"), -1);
  EXPECT_NE(names.IndexOf("TP1_TIM"), -1);
  EXPECT_EQ(names.IndexOf("TP1_JQ_ISVALID"), -1);
  // The validity: only under its exact name and only a Boolean.
  Picker->GetJQValidateOptions()->SetEnable(true);
  names.Clear();
  Picker->GetInputControlNames(&names);
  EXPECT_NE(names.IndexOf("TP1_JQ_ISVALID"), -1);
  // The order matters. The validity is made true first, so that "maybe" and the name in the wrong
  // case can be seen to leave it alone; only the last post, with the exact name and a Boolean,
  // turns it false.
  Picker->SetValueByName("TP1_JQ_ISVALID", "TRUE");
  EXPECT_TRUE(Picker->GetJQValidateOptions()->GetIsValid());
  Picker->SetValueByName("TP1_JQ_ISVALID", "maybe");
  EXPECT_TRUE(Picker->GetJQValidateOptions()->GetIsValid());
  Picker->SetValueByName("tp1_jq_isvalid", "0");
  EXPECT_TRUE(Picker->GetJQValidateOptions()->GetIsValid());
  Picker->SetValueByName("TP1_JQ_ISVALID", "0");
  EXPECT_FALSE(Picker->GetJQValidateOptions()->GetIsValid());
}

TEST_F(TimePickerFixture, TheGridsCellEditor) {
  zqtest::TGridControlDouble grid(Picker);
  // Stops the test here if the picker was not accepted as a cell editor, before Editor() is used.
  ASSERT_TRUE(grid.Valid());
  EXPECT_THAT(grid.Editor()->jsSetFocus(), HasSubstr(R"($("#TP1_JQ"))"));
  // Neither detaching nor attaching the editor needs a script from the picker, so both are empty.
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // One function serves both directions: "get" returns the input's text, and any other operation
  // writes the value into it.
  EXPECT_EQ(grid.ValueFunction(""),
            R"(function(operation, value){if (operation=="get") {   return $("#TP1_JQ").val(); } else {   )"
            R"($("#TP1_JQ").val(value); } })");
}

TEST_F(TimePickerFixture, AFormFileAtMidnightReadsBackMidnight) {
  // A new picker starts with the current time, so 0 has to be written to the form file explicitly.
  // Were it skipped as an empty value, the loaded picker would keep the moment of its creation.
  Picker->SetTime(0);
  Opts()->GetMinTime()->SetHour(8);
  const std::string text = rtl::ComponentToString(Picker);
  EXPECT_THAT(text, HasSubstr("Time = 0")) << text;
  // The text still carries the name TP1, and two components of one owner cannot share a name. The
  // written picker gives it up before the other one is loaded.
  Picker->SetName("TPWritten");
  auto* loaded = rtl::Create<TIWZQJQTimePicker>(Form);
  rtl::ReadComponentFromString(text, loaded);
  EXPECT_EQ(loaded->GetTime(), 0);
  // The default text is not in the file, as the last check shows, so it has to be derived again
  // from the time that was read.
  EXPECT_EQ(loaded->GetJQTimePickerOptions()->GetDefaultTime(), "00:00");
  EXPECT_EQ(loaded->GetJQTimePickerOptions()->GetMinTime()->GetHour(), 8);
  EXPECT_THAT(text, Not(HasSubstr("DefaultTime")));
}

TEST_F(TimePickerFixture, TheFieldsTimeAndThePostWritingIt) {
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(Picker);
  link->SetDataSource(TimesSource.get());
  link->SetFieldName("at");
  // With this operation the link makes the picker read-only while the dataset is only being
  // browsed, and writable once it is in edit state.
  link->SetStateChangeOperation(scoReadOnly);
  Times->Open();
  // The field holds a date and a time together, and splitting off the time loses a few bits. The
  // tolerance of 1e-9 days is less than a tenth of a millisecond.
  EXPECT_NEAR(Picker->GetTime(), At(9, 15), 1e-9);
  EXPECT_EQ(Opts()->GetDefaultTime(), "09:15");
  EXPECT_TRUE(Picker->GetReadOnly());
  // A digit in the read-only input starts editing.
  Element(Picker);
  // Rendering the element has registered a callback with the session, through which the browser
  // can ask for editing to start.
  EXPECT_NE(Session->GetCallBacks().Count(), 0);
  // Takes the place of the browser's request: it puts the dataset into edit state, and the link
  // then lifts the read-only setting.
  Picker->DoStartEditing();
  EXPECT_EQ(Times->GetState(), db::dsEdit);
  EXPECT_FALSE(Picker->GetReadOnly());
  // The posted text goes through the same entry as in PostedValues; the Post below then writes the
  // picker's time to the field.
  Picker->SetValueByName("TP1_JQ", "14:05");
  Times->Post();
  // The date of the field stays; the time is the one chosen.
  EXPECT_EQ(StoredAt(1), "2024-03-05 14:05:00");
  // A null field shows 0.
  Times->Next();
  // The second record has no value. The picker must not keep the 14:05 of the record before.
  EXPECT_DOUBLE_EQ(Picker->GetTime(), 0);
  EXPECT_EQ(Opts()->GetDefaultTime(), "00:00");
}

TEST_F(TimePickerFixture, ATextThatIsNoTimeIsRefusedAndTheFieldKeepsItsValue) {
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(Picker);
  link->SetDataSource(TimesSource.get());
  link->SetFieldName("at");
  Times->Open();
  // Each text fails for its own reason: the hour 25, no digits at all, 24:00 just past the last
  // hour, the second 60, and a period that is neither AM nor PM.
  for (const char* posted : {"25:00", "abc", "24:00", "09:15:60", "9:15 XM"}) {
    // Needed on every pass, because the Post at the end of the pass leaves the edit state.
    Times->Edit();
    try {
      Picker->SetValueByName("TP1_JQ", posted);
      ADD_FAILURE() << "no error for " << posted;
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(posted) + "' is not a valid time");
    }
    EXPECT_NEAR(Picker->GetTime(), At(9, 15), 1e-9) << posted;
    // Posting after the refusal shows that nothing of the bad text reached the field: the stored
    // value is still the old one, date included.
    Times->Post();
    EXPECT_EQ(StoredAt(1), "2024-03-05 09:15:00") << posted;
  }
}

TEST_F(TimePickerFixture, StartEditingNeedsItsCondition) {
  TIWZQFieldDataLink* link = ZQFieldDataLinkOf(Picker);
  struct TCase {
    const char* Name;
    TIWZQFieldDataLinkStateChangeOperation Op;
    bool AutoEdit, Enabled, Visible;
  };
  // Each row breaks one condition and leaves the others as they are when editing does start:
  // AutoEdit on, the operation scoReadOnly, the picker enabled and visible.
  const TCase cases[] = {
      {"AutoEdit off", scoReadOnly, false, true, true},
      {"scoEnable", scoEnable, true, true, true},
      {"disabled", scoReadOnly, true, false, true},
      {"hidden", scoReadOnly, true, true, false},
  };
  for (const TCase& c : cases) {
    link->SetStateChangeOperation(c.Op);
    link->SetDataSource(TimesSource.get());
    link->SetFieldName("at");
    TimesSource->SetAutoEdit(c.AutoEdit);
    Times->Open();
    // Set after Open, so that whatever the link does to the picker on opening cannot undo the
    // row's own setting.
    Picker->SetEnabled(c.Enabled);
    Picker->SetVisible(c.Visible);
    Picker->DoStartEditing();
    EXPECT_NE(Times->GetState(), db::dsEdit) << c.Name;
    // Closed, so that the next row sets up its link and opens the dataset from the start.
    Times->Close();
    Picker->SetVisible(true);
  }
}


TEST_F(TimePickerFixture, TheDesignViewShowsTheInputInAPlainRegion) {
  Picker->SetDesigning(true);
  Picker->SetCaption("Start:");
  Picker->SetTime(At(9, 30));
  // As on the page, the input is two pixels smaller each way: 98 by 22.
  Picker->SetBounds(0, 0, 100, 24);
  // No caption, and none of the input's classes on the region.
  const std::string input =
      R"(<input class="ui-widget ui-widget-content ui-corner-all" type="text" id="TP1_JQ" name="TP1_JQ" )"
      R"(style="padding:0;height:22px;width:98px;%s" value="09:30">)";
  // Builds the expected markup with the margin put in place of the single %s; an empty argument
  // leaves the style as it is. Unlike the page, the design view links the style sheet by a
  // relative path and without a version.
  auto expected = [&](const char* AMargin) {
    return R"(<div ID="TP1"><link rel="stylesheet" type="text/css" media="screen" href="css/jquery.ui.timepicker.min.css">)"
           R"(<div class="ui-widget element-size-fix">)" +
           rtl::StringReplace(input, "%s", AMargin, {}) + "</div></div>";
  };
  EXPECT_EQ(Picker->RenderDesignHTML(nullptr)->Render(), expected(""));
  // The older design browser draws the input a pixel lower.
  zqtest::TDesignBrowserScope older(Picker, 1);
  // The scope object stays alive to the end of the test, so this second rendering happens under
  // the older browser. Only the margin may differ from the first.
  EXPECT_EQ(Picker->RenderDesignHTML(nullptr)->Render(), expected("margin-top:-1px;"));
}

}  // namespace zqtest_checkbox

// The date picker: its own date-text parser, the markup and start-up script
// of the popup and the inline picker, the callback answers, the posted
// texts (the solar ones of the Persian locale included), the fixed scripts
// that need the picker, and the date field it writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "components/inputs/IWZQJQDatePicker.h"
#include "components/inputs/IWZQJQSlrDateUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "tests/browser/TestGridDouble.h"
#include "tests/components/inputs/EditTestSupport.h"
#include "tests/components/inputs/InputsDataFixture.h"
#include <iostream>

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_datepicker {

using namespace zq;

// ---------------------------------------------------------------------------
// The parser
// ---------------------------------------------------------------------------

rtl::TFormatSettings Settings(const char* AFormat) {
  // The invariant settings supply English month and day names, so the parser cases do not depend
  // on the locale of the machine that runs them. The format under test also goes in as the short
  // date format, and the century window is fixed at 2 because the two-digit year cases are worked
  // out from it.
  rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  fs.ShortDateFormat = AFormat;
  fs.TwoDigitYearCenturyWindow = 2;
  return fs;
}

// One text, the format it is read in and the date it must give. Because 0 stands for rejection, a
// case cannot ask for the date whose value is 0.
struct TParseCase {
  const char* Text;
  const char* Format;
  double Expected;  // 0: rejected
};

// Runs each case through TryParse and compares the verdict first. The date is compared only for a
// text that was accepted, so one wrongly refused text gives one failure and not two. A failure
// names the text and its format, as the cases share these two checks.
void ExpectParses(const TZQPickerDateParser& AParser, std::initializer_list<TParseCase> ACases) {
  for (const TParseCase& c : ACases) {
    // Starts at a value that no case expects, so a parser that reports success without setting the
    // date fails the comparison below.
    rtl::TDateTime d = -1;
    const bool ok = AParser.TryParse(c.Text, c.Format, Settings(c.Format), d);
    EXPECT_EQ(ok, c.Expected != 0) << c.Text << " / " << c.Format;
    if (ok) {
      EXPECT_EQ(d, c.Expected) << c.Text << " / " << c.Format;
    }
  }
}

// Besides plain reading, the cases fix the strict side: trailing characters, a missing year, an
// empty text or format, and days that the calendar does not have are all refused. Leading zeros
// may be left out, as in 1/2/2020, and names match in any letter case, as "dec" does.
TEST(DatePickerParser, ReadsTheServerFormatOnly) {
  TZQPickerDateParser parser;
  // The short years are completed from this date, so it has to be fixed. With a window of 2 the
  // last year reached is 2026 + 2 = 2028: "28" gives 2028, while "29" would be 2029 and falls back
  // to 1929. A single digit is first taken in the current decade: "2" gives 2022, and "9" would
  // give 2029 and so becomes 1929.
  parser.Now = rtl::EncodeDate(2026, 6, 15);
  ExpectParses(parser, {
      {"12/31/2020", "mm/dd/yyyy", rtl::EncodeDate(2020, 12, 31)},
      {"1/2/2020", "mm/dd/yyyy", rtl::EncodeDate(2020, 1, 2)},
      {"13/01/2020", "mm/dd/yyyy", 0},
      {"12/31/2020x", "mm/dd/yyyy", 0},
      {"12/31", "mm/dd/yyyy", 0},
      {"", "mm/dd/yyyy", 0},
      {"12/31/2020", "", 0},
      {"28/01/28", "dd/mm/yy", rtl::EncodeDate(2028, 1, 28)},
      {"28/01/29", "dd/mm/yy", rtl::EncodeDate(1929, 1, 28)},
      {"28/01/2", "dd/mm/y", rtl::EncodeDate(2022, 1, 28)},
      {"28/01/9", "dd/mm/y", rtl::EncodeDate(1929, 1, 28)},
      {"29/02/2021", "dd/mm/yyyy", 0},
      {"29/02/2020", "dd/mm/yyyy", rtl::EncodeDate(2020, 2, 29)},
      {"02/30/2020", "mm/dd/yyyy", 0},
      {"30.04.20", "dd.mm.yyyy", rtl::EncodeDate(2020, 4, 30)},
      {"2020-12-31", "yyyy-mm-dd", rtl::EncodeDate(2020, 12, 31)},
      {"31 December 2020", "dd mmmm yyyy", rtl::EncodeDate(2020, 12, 31)},
      {"31 dec 2020", "dd mmm yyyy", rtl::EncodeDate(2020, 12, 31)},
      {"Thursday, 31 December 2020", "dddd, dd mmmm yyyy", rtl::EncodeDate(2020, 12, 31)},
      // Names of another language are not read.
      {"31 Dezember 2020", "dd mmmm yyyy", 0},
      {"31 décembre 2020", "dd mmmm yyyy", 0},
  });
}

// The same parser with Solar set: the fields are still found by the order in the format, but they
// count as solar year, month and day, and the result is the ordinary date value of that day.
TEST(DatePickerParser, SolarTextsInTheFormatsFieldOrder) {
  TZQPickerDateParser parser;
  // The short solar year is completed from the solar year of this date. The window ends at 1405 +
  // 2 = 1407, so "99" cannot be 1499 and becomes 1399.
  parser.Now = rtl::EncodeDate(2026, 6, 15);  // solar 1405
  parser.Solar = true;
  // The first day of 1399 is the anchor of the cases. 1399 is a leap year of 366 days, so its last
  // day, 30/12/1399, lies 365 days later, on 20 March 2021. The same day and month in 1398 does
  // not exist and has to be refused.
  const double nowruz = rtl::EncodeDate(2020, 3, 20);  // 1399/01/01
  ExpectParses(parser, {
      {"1399/01/01", "yyyy/mm/dd", nowruz},
      {"01/01/1399", "dd/mm/yyyy", nowruz},
      {"01/01/99", "dd/mm/yy", nowruz},
      {"30/12/1399", "dd/mm/yyyy", rtl::EncodeDate(2021, 3, 20)},
      {"30/12/1398", "dd/mm/yyyy", 0},  // 1398 is no leap year
      {"1399/13/01", "yyyy/mm/dd", 0},
  });
}

// ---------------------------------------------------------------------------
// The control
// ---------------------------------------------------------------------------

class DatePickerFixture : public zqtest_edit::EditPageFixture<TIWZQJQDatePicker> {
 protected:
  // The base fixture is set up first because MakeControl needs its page. Picker and Options are
  // then shortcuts into the one control that the tests of this class work on.
  void SetUp() override {
    EditPageFixture::SetUp();
    // The clock is set on the class and not on one picker, so it holds for every picker made
    // afterwards until TearDown takes it back.
    TIWZQJQCustomDatePicker::SetClock([] { return rtl::EncodeDate(2026, 6, 15); });
    MakeControl("DP1");
    Picker = Control;
    Options = Picker->GetJQDatePickerOptions();
  }
  void TearDown() override {
    // Takes the fixed date off the class again. Without this, later tests in the same process
    // would still run on 15 June 2026.
    TIWZQJQCustomDatePicker::SetClock(nullptr);
    EditPageFixture::TearDown();
  }
  // Neither pointer is owned here: Picker is the base fixture's control under its own type, and
  // Options belongs to that picker.
  TIWZQJQDatePicker* Picker = nullptr;
  TIWZQJQDatePickerOptions* Options = nullptr;
};

// A form file lists the disabled days before the date format they are
// written in: they read back in that format, and only a day that is no date
// in it is refused, once the picker is read.
TEST_F(DatePickerFixture, AFormFileReadsTheDisabledDaysInItsOwnFormat) {
  Options->SetDateFormat("dd/mm/yyyy");
  Options->GetDisabledDays()->GetDays()->Add("24/12/2027");
  Options->GetDisabledDays()->GetDays()->Add("31/12/2027");
  const std::string text = rtl::ComponentToString(Picker);
  // Makes sure that the text really has the awkward order. If the format were written first, the
  // reading below would succeed without showing anything about days that are read before their
  // format is known.
  ASSERT_LT(text.find("DisabledDays.Days.Strings"), text.find("DateFormat")) << text;
  // The written text carries the picker's name, and the component read from it has the same owner,
  // Form. The name is therefore given up first, and the loaded one is renamed below for the same
  // reason.
  Picker->SetName("Written");
  auto* loaded = rtl::Create<TIWZQJQDatePicker>(Form);
  rtl::ReadComponentFromString(text, loaded);
  // The days were entered with slashes, yet the script array has them as dd-mm-yyyy with hyphens.
  // That form does not follow DateFormat.
  EXPECT_EQ(loaded->GetJQDatePickerOptions()->GetDisabledDays()->GetDaysArray(), "['24-12-2027','31-12-2027']");
  // The next check compares the complete texts, so the tab order is made equal first and only a
  // real loss in the round trip can make them differ.
  loaded->setTabOrder(Picker->getTabOrder());
  EXPECT_EQ(rtl::ComponentToString(loaded), text);

  std::string edited = text;
  // The 12 characters replaced are the ten of the date and its two quotes. 31/02/2027 has the
  // right shape but is no day of the calendar, so it fails by its value and not by its pattern.
  edited.replace(edited.find("'31/12/2027'"), 12, "'31/02/2027'");
  loaded->SetName("Loaded");
  auto* refused = rtl::Create<TIWZQJQDatePicker>(Form);
  try {
    rtl::ReadComponentFromString(edited, refused);
    FAIL() << "no error";
  } catch (const EIWZQJQuery& e) {
    EXPECT_STREQ(e.what(), "Invalid date: \"31/02/2027\" was removed.");
  }
  // The error must not leave the component half loaded: it has to be out of the loading state, and
  // the good day that stood beside the bad one has to be kept.
  EXPECT_FALSE(refused->IsLoading());
  EXPECT_EQ(refused->GetJQDatePickerOptions()->GetDisabledDays()->GetDaysArray(), "['24-12-2027']");
}

// Compares the whole element, so the order of attributes and classes counts too. In popup mode the
// width stands on the INPUT, and the outer DIV has just the height. The second half sets the
// properties together, to show where each one lands in the same markup.
TEST_F(DatePickerFixture, PopupMarkup) {
  EXPECT_EQ(Picker->GetWidth(), 121);
  EXPECT_EQ(Picker->GetHeight(), 21);
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;height:21px;" id="DP1">)"
            R"(<div class="ui-widget element-size-fix">)"
            R"(<label id="DP1_LBL" for="DP1_JQ"></label>)"
            R"(<input class="ui-widget ui-widget-content ui-corner-all vornik-input" type="text" id="DP1_JQ" )"
            R"(name="DP1_JQ" style="padding:0px;height:21px;width:121px;" value=""></div></div>)");
  // The caption is text and not markup, so its angle brackets must come out as entities inside the
  // LABEL.
  Picker->SetCaption("Day <b>");
  Picker->SetDate(rtl::EncodeDate(2020, 12, 31));
  Picker->SetHotKey('d');
  Picker->GetInputStyle()->SetIWStyle("color:red");
  Picker->SetReadOnly(true);
  // Disabling shows as the class ui-state-disabled on the INPUT. The markup has no disabled
  // attribute, whereas read-only is written as an attribute.
  Picker->SetEnabled(false);
  Picker->SetContainerCss("outer");
  Picker->SetTabOrder(3);
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;height:21px;border-style:none;" id="DP1" class="outer">)"
            R"(<div class="ui-widget element-size-fix">)"
            R"(<label id="DP1_LBL" for="DP1_JQ">Day &lt;b&gt;</label>)"
            R"(<input accesskey="d" class="ui-widget ui-widget-content ui-corner-all vornik-input ui-state-disabled" )"
            R"(type="text" id="DP1_JQ" name="DP1_JQ" style="padding:0px;height:21px;width:121px;color:red;" )"
            R"(value="12/31/2020" readonly></div></div>)");
}

TEST_F(DatePickerFixture, InlineMarkupAndRegionClasses) {
  // SetDisplayInline is not called: these two options alone are enough to switch from the popup to
  // the inline markup. There DP1_JQ is an empty DIV for the calendar to fill, and the width moves
  // to the outer DIV.
  Options->SetDisplayInlineVertically(true);
  Options->SetDisplayInlineStretch(true);
  Picker->SetContainerCss("box");
  EXPECT_EQ(Element(),
            R"(<div style="position:absolute;left:0px;top:0px;width:121px;height:21px;border-style:none;" id="DP1" )"
            R"(class="box ui-datepicker-vertical-inline ui-datepicker-inline-stretch"><div id="DP1_JQ"></div></div>)");
  // A DIV has no value to read or post, so the chosen text is stored in the hidden input DP1_DAT,
  // taken from dateText and not from $(this).val(). For the same reason there is no onClose and no
  // change or blur handler here.
  EXPECT_EQ(Picker->GetRenderScript(),
            R"($(function(){var opt = {defaultDate:"",displayInlineVertically:true,dateFormat:"mm\/dd\/yy",)"
            R"(displayInlineStretch:true,onSelect:function (dateText, inst){ZQSetHiddenInputVal("DP1_DAT", dateText);},)"
            R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
            R"(opt = $.extend({},$.datepicker.regional["en-GB"],opt);$("#DP1_JQ").datepicker(opt);});)");
}

TEST_F(DatePickerFixture, StartUpScript) {
  // The script of an untouched popup picker. The format mm/dd/yyyy becomes "mm/dd/yy", because in
  // jQuery UI yy is the year in four digits. In $.extend the later argument wins, so the picker's
  // own options override those of the locale. The change and blur handler also catches text that
  // was typed and not picked.
  EXPECT_EQ(Picker->GetRenderScript(),
            R"($(function(){var opt = {defaultDate:"",onClose:function (dateText, inst){ZQSetHiddenInputVal("DP1_JQ", $(this).val());},)"
            R"(dateFormat:"mm\/dd\/yy",onSelect:function (dateText, inst){ZQSetHiddenInputVal("DP1_JQ", $(this).val());},)"
            R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
            R"(opt = $.extend({},$.datepicker.regional["en-GB"],opt);$("#DP1_JQ").datepicker(opt);)"
            R"($("#DP1_JQ").on("change blur",function(){ ZQSetHiddenInputVal("DP1_JQ", $(this).val()); });});)");
  // No locale: no extend line and no locale file.
  Options->SetRegional(dporDefault);
  Options->SetShowOn(dposButton);
  // The quote in this class name would end a JavaScript string if it were written unescaped, and
  // the rest would run as code.
  Options->SetButtonCss("x\" onclick=\"alert(1)");
  Picker->GetJQWatermarkOptions()->SetEnable(true);
  Picker->GetJQWatermarkOptions()->SetText("pick");
  Picker->GetJQMaskOptions()->SetEnable(true);
  Picker->GetJQMaskOptions()->SetMask("99/99/9999");
  const std::string script = Picker->GetRenderScript();
  EXPECT_THAT(script, Not(HasSubstr("extend"))) << script;
  EXPECT_THAT(script, HasSubstr(R"(opt = {showOn:"button",)")) << script;
  // One substring holds both calls, which checks their order as well: the mask is put on after the
  // calendar has been attached to the INPUT.
  EXPECT_THAT(script, HasSubstr(R"($("#DP1_JQ").datepicker(opt);$("#DP1_JQ").mask("99\/99\/9999",{});)"))
      << script;
  EXPECT_THAT(script, HasSubstr(R"($("#DP1_JQ").watermark("pick",{});)")) << script;
  // The class goes in as a string literal.
  EXPECT_NE(script.find(R"js($("#DP1").find(".ui-datepicker-trigger").addClass("x\" onclick=\"alert(1)");)js"),
            std::string::npos)
      << script;
  // With a watermark the fixed scripts tell it the value changed.
  EXPECT_THAT(script, HasSubstr(R"(onSelect:function (dateText, inst){ZQSetHiddenInputVal("DP1_JQ", $(this).val());$(this).change();})"))
      << script;
  // Collects the links anew on each call, since the list depends on the options set at that
  // moment.
  auto links = [&] {
    rtl::TStringList list;
    Picker->GetScriptLinks(&list);
    return list.GetText();
  };
  EXPECT_THAT(links(), HasSubstr(IWZQJQJSFileMask())) << links();
  EXPECT_THAT(links(), HasSubstr(IWZQJQJSFileWaterMark())) << links();
  // The hyphen at the end matters: it matches the locale files, such as
  // jquery.ui.datepicker-de.js, and not the script of the date picker itself.
  EXPECT_THAT(links(), Not(HasSubstr("jquery.ui.datepicker-"))) << links();
  Options->SetRegional(dporGerman);
  EXPECT_THAT(links(), HasSubstr("jquery_ui/i18n/jquery.ui.datepicker-de.js")) << links();
  // Switches to the readable form of the script, with line breaks and indents. The options are
  // then put back, so that the expected text has the same content as the compact script at the
  // start of this test.
  ZQForceJavascriptDebug(true);
  Options->SetRegional(dporEnglishUK);
  Picker->GetJQWatermarkOptions()->SetEnable(false);
  Picker->GetJQMaskOptions()->SetEnable(false);
  // The button class set above is still there, but opening on focus draws no button, so the line
  // that adds the class must be gone from the script.
  Options->SetShowOn(dposFocus);
  EXPECT_EQ(Picker->GetRenderScript(),
            "$(function(){\r\n"
            "var opt = {\r\n"
            " defaultDate: \"\",\r\n"
            " onClose: function (dateText, inst){ZQSetHiddenInputVal(\"DP1_JQ\", $(this).val());},\r\n"
            " dateFormat: \"mm\\/dd\\/yy\",\r\n"
            " onSelect: function (dateText, inst){ZQSetHiddenInputVal(\"DP1_JQ\", $(this).val());},\r\n"
            " beforeShow: function (input, inst){return ((!input.readOnly) || false);\r\n"
            "}\r\n"
            "};\r\n"
            "opt = $.extend({},$.datepicker.regional[\"en-GB\"],opt);\r\n"
            "$(\"#DP1_JQ\").datepicker(opt);\r\n"
            "$(\"#DP1_JQ\").on(\"change blur\",function(){ ZQSetHiddenInputVal(\"DP1_JQ\", $(this).val()); });\r\n"
            "});\r\n");
}

TEST_F(DatePickerFixture, ValidationScriptsAndNames) {
  // The names of the posted inputs that belong to the picker, as one text, so that their order is
  // checked too.
  auto names = [&] {
    rtl::TStringList list;
    Picker->GetInputControlNames(&list);
    return list.GetCommaText();
  };
  // Both value inputs are listed, though popup mode reads DP1_JQ and inline mode DP1_DAT. The
  // validity input joins them once validation is enabled.
  EXPECT_EQ(names(), "DP1_JQ,DP1_DAT");
  TIWZQJQDatePickerValidateOptions* v = Picker->GetJQValidateOptions();
  v->SetEnable(true);
  EXPECT_EQ(names(), "DP1_JQ,DP1_DAT,DP1_JQ_ISVALID");
  TIWZQJQValidateOptionsRule* rule = v->GetRules()->Add();
  rule->SetRule(jqvorvRequired);
  // The quotes and the closing tag must come out escaped, as \" and <\/script>. A literal closing
  // tag would end the script element in the middle of the message.
  rule->SetErrorMessage("Day \"needed\" </script>");
  // The form has one validator: the picker makes it when it is the first to
  // ask, else adds its rule and message to the one another control made.
  EXPECT_EQ(Picker->GetRenderScript(),
            R"($(function(){var opt = {defaultDate:"",onClose:function (dateText, inst){)"
            R"(ZQSetHiddenInputVal("DP1_JQ", $(this).val());)" + v->ValFormAndUpdateHiddenInput(false) + "},"
            R"(dateFormat:"mm\/dd\/yy",onSelect:function (dateText, inst){ZQSetHiddenInputVal("DP1_JQ", $(this).val());},)"
            R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
            R"(opt = $.extend({},$.datepicker.regional["en-GB"],opt);$("#DP1_JQ").datepicker(opt);)"
            R"(var $zqform = $("#DP1_JQ").closest("form").attr("class","ui-widget");)"
            R"(if ($zqform.data("validator")) { $("#DP1_JQ").rules("add",{required:true,)"
            R"(messages:{required:$.validator.format("Day \"needed\" <\/script>")}}); } else { $zqform.validate({)"
            R"(onfocusout:function (element, event){if ($(element).datepicker( "widget" ).is(":visible")) { return; })" +
                v->ValFormAndUpdateHiddenInput(false) + "},"
            R"(invalidHandler:function (form, validator){ZQSetHiddenInputVal("DP1_JQ_ISVALID",false);},)"
            R"(submitHandler:function (form){ZQSetHiddenInputVal("DP1_JQ_ISVALID",true);},)"
            R"(messages:{DP1_JQ:{required:$.validator.format("Day \"needed\" <\/script>")}},)"
            R"(errorClass:"jquery-validation-error ui-state-error",rules:{DP1_JQ:{required:true}}}); })" +
                v->ValFormAndUpdateHiddenInput(true) +
                R"($("#DP1_JQ").on("change blur",function(){ ZQSetHiddenInputVal("DP1_JQ", $(this).val()); });});)");
  // Leaving for the calendar does not validate.
  EXPECT_EQ(v->GetFixedScriptOnFocusout().rfind(R"(if ($(element).datepicker( "widget" ).is(":visible")) { return; })", 0),
            0u);
  // A posted validity is taken; a text that is no Boolean is not.
  Picker->SetValueByName("DP1_JQ_ISVALID", "true");
  EXPECT_TRUE(v->GetIsValid());
  Picker->SetValueByName("DP1_JQ_ISVALID", "maybe");
  // The value from the post before is still true. Had "maybe" been taken as false, this check
  // would fail.
  EXPECT_TRUE(v->GetIsValid());
  rtl::TStringList links;
  Picker->GetScriptLinks(&links);
  EXPECT_THAT(links.GetText(), HasSubstr("jquery.validate")) << links.GetText();
}

// The decision is made from the browser of the application that the form belongs to. The test
// therefore builds a second application with an Internet Explorer user agent and compares it with
// the fixture's own picker.
TEST_F(DatePickerFixture, InternetExplorerTodayFix) {
  iw::TIWApplication ie("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210",
                        "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)", "127.0.0.1");
  iw::TIWAppForm* form = rtl::Create<iw::TIWAppForm>(ie);
  auto* p = rtl::Create<TIWZQJQDatePicker>(form);
  p->SetName("IEDP");
  p->SetParent(form);
  const std::string fix =
      R"($("button.ui-datepicker-current").live("click", function() {)"
      R"($.datepicker._curInst.input.datepicker("setDate", new Date()).datepicker("hide").blur();});)";
  // Looks for the fix at the very end of the script. The lengths are compared first because they
  // are unsigned: with a shorter script the subtraction would wrap round to a huge position.
  auto endsWithFix = [&](TIWZQJQDatePicker* APicker) {
    const std::string s = APicker->GetRenderScript();
    return s.size() >= fix.size() && s.compare(s.size() - fix.size(), fix.size(), fix) == 0;
  };
  EXPECT_FALSE(endsWithFix(p)) << "only with the button panel";
  p->GetJQDatePickerOptions()->SetShowButtonPanel(true);
  EXPECT_TRUE(endsWithFix(p)) << p->GetRenderScript();
  // Another browser needs none.
  Options->SetShowButtonPanel(true);
  EXPECT_FALSE(endsWithFix(Picker));
  // The form was made for the local application ie, so it is freed while that object still exists.
  form->Free();
}

TEST_F(DatePickerFixture, CallbackAnswers) {
  // The picker is drawn once before callbacks are switched on, so the answers below are changes to
  // an element that the page already has.
  Element();
  Callback(true);
  Picker->SetDate(rtl::EncodeDate(2020, 12, 31));
  std::string a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").val("12\/31\/2020");)")) << a;
  // Unchanged, it is sent again.
  Picker->SetDate(rtl::EncodeDate(2020, 12, 31));
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").val("12\/31\/2020");)")) << a;
  Picker->SetReadOnly(true);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").attr("readonly",true);)")) << a;
  Picker->SetReadOnly(false);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").attr("readonly",false);)")) << a;
  // A caption is text: quotes and a closing script tag stay inside the literal.
  Picker->SetCaption("He said \"</script><b>\"");
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_LBL").text("He said \"<\/script><b>\"");)")) << a;
  // A new format shows the date in it.
  Options->SetDateFormat("dd.mm.yyyy");
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").val("31.12.2020");)")) << a;
  // Two things change with the format: the text in the INPUT, and the format of the calendar in
  // the browser. The calendar gets its own notation, where yyyy is written yy.
  EXPECT_THAT(a, HasSubstr(R"(ui.datepicker("option","dateFormat","dd.mm.yy");)")) << a;
  Picker->SetEnabled(false);
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DP1_JQ").datepicker("disable").addClass("ui-state-disabled");)")) << a;
  Callback(false);
  const std::string destroy = Picker->GetPluginDestroyJs();
  const std::string tail = R"($("#DP1_JQ").datepicker("destroy");)";
  // Stops here if the script is too short, as the substring below would otherwise start from a
  // wrapped position. What comes before the tail is left open.
  ASSERT_GE(destroy.size(), tail.size());
  EXPECT_EQ(destroy.substr(destroy.size() - tail.size()), tail);
}

TEST_F(DatePickerFixture, TheButtonKeepsItsClassWhenTheCalendarTakesAnOption) {
  Options->SetShowOn(dposButton);
  Options->SetButtonCss("mine");
  // Drawn before callback mode starts, so the button and its class are already on the page when
  // the date changes.
  Element();
  Callback(true);
  Picker->SetDate(rtl::EncodeDate(2026, 12, 31));
  // The calendar draws its button again for the new option: the class goes back on.
  EXPECT_EQ(Answer(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            R"(var ui=$("#DP1_JQ"); ui.datepicker("option","defaultDate","12\/31\/2026"); )"
            R"($("#DP1").find(".ui-datepicker-trigger").addClass("mine"); $("#DP1_JQ").val("12\/31\/2026");)"
            "]]></execute></response>");
  // Without a class nothing more is written.
  Options->SetButtonCss("");
  // This answer is fetched and dropped. It takes up what changing the class may have to send, so
  // that the next one holds nothing but the new date.
  Answer();
  Picker->SetDate(rtl::EncodeDate(2027, 1, 2));
  EXPECT_EQ(Answer(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<response><execute><![CDATA["
            R"(var ui=$("#DP1_JQ"); ui.datepicker("option","defaultDate","01\/02\/2027"); $("#DP1_JQ").val("01\/02\/2027");)"
            "]]></execute></response>");
}

TEST_F(DatePickerFixture, PostedTexts) {
  // Date has three kinds of value: a real date, 0 for a picker that was emptied, and -1 for a post
  // that must change nothing. Such a post either raises the text in Refusal or, when that is null,
  // is ignored without an error.
  struct TCase {
    const char* Name;
    const char* Value;
    double Date;          // -1: unchanged
    const char* Refusal;  // the error of a text that is no date, the date unchanged
  } const cases[] = {
      {"DP1_JQ", "12/31/2020", rtl::EncodeDate(2020, 12, 31), nullptr},
      {"dp1_jq", "1/2/2021", rtl::EncodeDate(2021, 1, 2), nullptr},
      {"DP1_JQ", "", 0, nullptr},
      {"DP1_JQ", "13/01/2020", -1, "'13/01/2020' is not a valid date"},
      {"DP1_JQ", "12/31/2020x", -1, "'12/31/2020x' is not a valid date"},
      {"DP1_JQ", "02/30/2024", -1, "'02/30/2024' is not a valid date"},
      {"DP1_JQ", "<script>", -1, "'<script>' is not a valid date"},
      // Popup mode reads only its INPUT.
      {"DP1_DAT", "12/31/2020", -1, nullptr},
  };
  for (const TCase& c : cases) {
    // Every round starts from a date that no case posts, so "unchanged" can be told apart from a
    // date left by the round before.
    Picker->SetDate(rtl::EncodeDate(1999, 1, 1));
    if (c.Refusal) {
      try {
        Picker->SetValueByName(c.Name, c.Value);
        // Records the failure and goes on, so the remaining cases still run.
        ADD_FAILURE() << "no error for " << c.Value;
      } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), c.Refusal);
      }
    } else {
      Picker->SetValueByName(c.Name, c.Value);
    }
    EXPECT_EQ(Picker->GetDate(), c.Date < 0 ? rtl::EncodeDate(1999, 1, 1) : c.Date) << c.Name << " " << c.Value;
    // The default date of the calendar has to follow the picker in both outcomes: the new date
    // after a good text and the old one after a refusal.
    EXPECT_EQ(Options->GetDefaultDate(), Picker->DateText(Picker->GetDate())) << c.Value;
  }
  // Inline mode swaps the roles of the two inputs. The last round left 1 January 1999, so the post
  // to DP1_JQ must leave that date alone, and the one to DP1_DAT must replace it.
  Options->SetDisplayInline(true);
  Picker->SetValueByName("DP1_JQ", "12/31/2020");
  EXPECT_EQ(Picker->GetDate(), rtl::EncodeDate(1999, 1, 1));
  Picker->SetValueByName("DP1_DAT", "12/31/2020");
  EXPECT_EQ(Picker->GetDate(), rtl::EncodeDate(2020, 12, 31));
}

TEST_F(DatePickerFixture, WhatTheServerWritesReadsBackInEveryFormat) {
  // The text is the widget's own ("/" stands for itself, as the widget writes
  // it), and the field posting it untouched keeps the date.
  struct TCase {
    const char* Format;
    const char* Shown;  // 29 February 2024
  } const cases[] = {
      {"dd/mm.yyyy", "29/02.2024"},   {"(dd/mm/yyyy)", "(29/02/2024)"}, {"yyyy/mm-dd", "2024/02-29"},
      {"dd mm yyyy", "29 02 2024"},   {"d mmm yyyy", "29 Feb 2024"},    {"dd.mm.yyyy", "29.02.2024"},
      {"mm/dd/yyyy", "02/29/2024"},   {"yyyy-mm-dd", "2024-02-29"},
  };
  // A leap day is a demanding sample: if day, month or year were mixed up on the way, the result
  // would be another date or none at all.
  const double leapDay = rtl::EncodeDate(2024, 2, 29);
  for (const TCase& c : cases) {
    Options->SetDateFormat(c.Format);
    Picker->SetDate(leapDay);
    EXPECT_EQ(Options->GetDefaultDate(), c.Shown) << c.Format;
    EXPECT_EQ(Picker->RenderInputValue(), c.Shown) << c.Format;
    // Moves the picker away first. Otherwise a post that did nothing would still leave the
    // expected date in place.
    Picker->SetDate(rtl::EncodeDate(1999, 1, 1));
    Picker->SetValueByName("DP1_JQ", c.Shown);
    EXPECT_EQ(Picker->GetDate(), leapDay) << c.Format;
    // A disabled day and a bound are read in the same text.
    TIWZQJSonSimpleArray* days = Options->GetDisabledDays()->GetDays();
    EXPECT_NO_THROW(days->Add(c.Shown)) << c.Format;
    EXPECT_EQ(Options->GetDisabledDays()->GetDaysArray(), "['29-02-2024']") << c.Format;
    // Emptied so that the next format again starts with one entry. Otherwise the array would hold
    // the days of the earlier rounds too.
    days->Clear();
    rtl::TDateTime read = 0;
    EXPECT_TRUE(Options->TryReadDate(c.Shown, read)) << c.Format;
    EXPECT_EQ(read, leapDay) << c.Format;
  }
}

TEST_F(DatePickerFixture, PersianPickerShowsAndReadsSolarTexts) {
  // The locale alone switches the texts to the solar calendar. The picker still holds an ordinary
  // date, here 20 March 2020 for the solar 1399/01/01.
  Options->SetRegional(dporFarsiPersian);
  const double nowruz = rtl::EncodeDate(2020, 3, 20);
  struct TCase {
    const char* Format;
    const char* Shown;
  } const cases[] = {{"yyyy/mm/dd", "1399/01/01"}, {"dd/mm/yyyy", "01/01/1399"}};
  for (const TCase& c : cases) {
    Options->SetDateFormat(c.Format);
    // Clears the date after the format has changed, so the next line is a real change of date in
    // the second round as well.
    Picker->SetDate(0);
    Picker->SetDate(nowruz);
    EXPECT_EQ(Options->GetDefaultDate(), c.Shown);
    // Emptied again, so that nowruz can come back only by reading the posted text.
    Picker->SetDate(0);
    Picker->SetValueByName("DP1_JQ", c.Shown);
    EXPECT_EQ(Picker->GetDate(), nowruz) << c.Format;
  }
  // Year, month, day is read in any format; what is no solar date raises.
  Picker->SetValueByName("DP1_JQ", "1399/01/02");
  // The format is still dd/mm/yyyy from the last round, yet the text was read with its year first.
  // The second day of the year is one day on, hence + 1.
  EXPECT_EQ(Picker->GetDate(), nowruz + 1);
  try {
    Picker->SetValueByName("DP1_JQ", "31/31/1399");
    FAIL() << "no error";
  } catch (const rtl::EConvertError& e) {
    // A refused solar text raises a message of its own, which differs from the "is not a valid
    // date" of the other locales.
    EXPECT_EQ(std::string(e.what()), std::string(SlrInvalidDateTimeMessage));
  }
  EXPECT_EQ(Picker->GetDate(), nowruz + 1);
  // Other inputs of the picker are not read as dates.
  EXPECT_NO_THROW(Picker->SetValueByName("DP1_DAT", "x"));
}

TEST_F(DatePickerFixture, OtherOwnersAndRegionalReset) {
  // The options can find the picker they belong to.
  EXPECT_EQ(Options->GetDatePicker(), Picker);
  Options->SetDisplayInline(true);
  Options->SetRegional(dporGerman);
  Picker->ResetJSonProps();
  EXPECT_FALSE(Options->GetDisplayInline());
  // The reset goes back to the locale that a new picker starts with, English (UK), and not to
  // dporDefault, which means no locale at all.
  EXPECT_EQ(Options->GetRegional(), dporEnglishUK);
  EXPECT_TRUE(Picker->RenderAsyncSize());
  Options->SetShowOn(dposBoth);
  // The answer depends on how the calendar is opened: it was true with the setting left by the
  // reset and is false once a button stands beside the INPUT.
  EXPECT_FALSE(Picker->RenderAsyncSize());
}

TEST_F(DatePickerFixture, ThePickerIsAGridControl) {
  zqtest::TGridControlDouble grid(Picker);
  // The checks below go through grid.Editor(), so the test ends here if the picker was not
  // accepted as a grid control.
  ASSERT_TRUE(grid.Valid());
  EXPECT_EQ(grid.Editor()->jsSetFocus(), Picker->jsSetFocus());
  EXPECT_EQ(grid.Editor()->jsBeforeDetach(true, "x"), "");
  // The picker has no script to add when a cell takes it up or lets it go, so the grid gets empty
  // texts.
  EXPECT_EQ(grid.Editor()->jsAfterAttach(), "");
  // One function serves both directions: "get" returns the text of the INPUT, and any other
  // operation writes the value into it.
  EXPECT_EQ(grid.ValueFunction(""),
            R"(function(operation, value){if (operation=="get") {   return $("#DP1_JQ").val(); } else {   )"
            R"($("#DP1_JQ").val(value); } })");
}

// ---------------------------------------------------------------------------
// The date field
// ---------------------------------------------------------------------------

class DatePickerDataFixture : public zqtest_checkbox::InputsDataFixture {
 protected:
  void SetUp() override {
    InputsDataFixture::SetUp();
    // One member with a date and one without, so that moving from the first to the second shows
    // both a value and a null.
    Conn->ExecuteScript(R"sql(
      CREATE TABLE members (id INTEGER PRIMARY KEY, since DATE);
      INSERT INTO members VALUES (1, '2020-12-31'), (2, NULL);
    )sql");
    // The order is fixed because the tests move with First and Next and count on member 1 coming
    // first.
    Members = db::test::Query(Conn, "SELECT id, since FROM members ORDER BY id");
    MembersSource = db::test::Make<db::TDataSource>();
    MembersSource->SetDataSet(Members.get());
    TIWZQJQCustomDatePicker::SetClock([] { return rtl::EncodeDate(2026, 6, 15); });
    Picker = rtl::Create<TIWZQJQDatePicker>(Form);
    Picker->SetName("DP1");
    Picker->SetParent(Form);
  }
  void TearDown() override {
    TIWZQJQCustomDatePicker::SetClock(nullptr);
    InputsDataFixture::TearDown();
    // The source points at the query, so it is released before it.
    MembersSource.reset();
    Members.reset();
  }
  // Reads the stored value through the connection and not through Members, so it shows what Post
  // really wrote. A null comes back as the word NULL, which keeps it apart from an empty text.
  std::string Since(int AId) {
    db::TSQLiteValue v =
        Conn->QueryValue("SELECT since FROM members WHERE id = ?1", {db::TSQLiteValue::FromInt(AId)});
    return v.IsNull() ? "NULL" : v.Bytes;
  }
  db::test::TOwned<db::TSQLiteQuery> Members;
  db::test::TOwned<db::TDataSource> MembersSource;
  TIWZQJQDatePicker* Picker = nullptr;
};

TEST_F(DatePickerDataFixture, AKeyStartsEditingAndThePostWritesTheField) {
  // With this setting the picker is read-only as long as the dataset is not being edited. It is
  // checked both ways below: true after opening, and false once editing has started.
  Picker->GetFieldDataLink()->SetStateChangeOperation(scoReadOnly);
  Picker->GetFieldDataLink()->SetDataSource(MembersSource.get());
  Picker->GetFieldDataLink()->SetFieldName("since");
  Members->Open();
  EXPECT_EQ(Picker->GetDate(), rtl::EncodeDate(2020, 12, 31));
  EXPECT_EQ(Picker->GetJQDatePickerOptions()->GetDefaultDate(), "12/31/2020");
  EXPECT_TRUE(Picker->GetReadOnly());
  ASSERT_TRUE(Picker->StartEditingCondition());
  Element(Picker);
  // Drawing the picker must register a callback, as this is how a key pressed in the browser
  // reaches the server.
  EXPECT_NE(Session->GetCallBacks().Count(), 0);
  // Hidden or disabled, a crafted call changes nothing.
  Picker->SetVisible(false);
  Picker->DoStartEditing();
  EXPECT_NE(Members->GetState(), db::dsEdit);
  Picker->SetVisible(true);
  Picker->DoStartEditing();
  EXPECT_EQ(Members->GetState(), db::dsEdit);
  EXPECT_FALSE(Picker->GetReadOnly());
  Picker->SetValueByName("DP1_JQ", "01/15/2021");
  // The posted text has gone only into the edited record so far. Post writes it to the table,
  // where it is stored as 2021-01-15 whatever format the picker shows.
  Members->Post();
  EXPECT_EQ(Picker->GetDate(), rtl::EncodeDate(2021, 1, 15));
  EXPECT_EQ(Since(1), "2021-01-15");
  // The next record shows its null as no date; an empty post clears the field.
  Members->Next();
  EXPECT_EQ(Picker->GetDate(), 0);
  Members->First();
  Members->Edit();
  Picker->SetValueByName("DP1_JQ", "");
  Members->Post();
  // An emptied picker has the date 0. The field must become null and not the day that the value 0
  // stands for.
  EXPECT_EQ(Since(1), "NULL");
}

TEST_F(DatePickerDataFixture, ATextThatIsNoDateIsRefusedAndTheFieldKeepsItsDate) {
  Picker->GetFieldDataLink()->SetDataSource(MembersSource.get());
  Picker->GetFieldDataLink()->SetFieldName("since");
  Members->Open();
  // The texts fail in different ways: a month 13, a 30 February, a real date written in another
  // format, and a text with no date in it.
  struct TCase {
    const char* Format;
    const char* Posted;
  } const cases[] = {
      {"yyyy-mm-dd", "2024-13-45"}, {"yyyy-mm-dd", "2024-02-30"}, {"yyyy-mm-dd", "17.02.2018"},
      {"dd.mm.yyyy", "30.02.2024"}, {"mm/dd/yyyy", "garbage"},
  };
  for (const TCase& c : cases) {
    Picker->GetJQDatePickerOptions()->SetDateFormat(c.Format);
    // Each round opens the record for editing again, because the Post at its end closes it.
    Members->Edit();
    try {
      Picker->SetValueByName("DP1_JQ", c.Posted);
      ADD_FAILURE() << "no error for " << c.Posted;
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(c.Posted) + "' is not a valid date");
    }
    EXPECT_EQ(Picker->GetDate(), rtl::EncodeDate(2020, 12, 31)) << c.Posted;
    // Posting after the refusal shows that nothing of the bad text was left in the edited record:
    // the table must still have the old date.
    Members->Post();
    EXPECT_EQ(Since(1), "2020-12-31") << c.Posted;
  }
}

}  // namespace zqtest_datepicker

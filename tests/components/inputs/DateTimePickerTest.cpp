// The date-time picker: the time format in the server's form, the text of a
// value and its reading back (solar texts in the Persian locale), the merged
// option literal with its locale lines and files, the time-only picker, the
// add-on's setters, the "DateTime" answer, the locale texts and their reset,
// and the date-time field it shows and writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "components/inputs/IWZQJQDateTimePicker.h"
#include "components/inputs/IWZQJQInputSupport.h"
#include "components/inputs/IWZQJQSlrDateUtils.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/components/inputs/InputsDataFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace zqtest_checkbox {

using namespace zq;

namespace {

// Builds an expected value as the day plus a fraction of a day for the time, with seconds and
// milliseconds at zero. Left-out hour and minute mean midnight, so At(2020, 12, 31) is a whole
// number and At(2020, 12, 31, 12) lies half a day later.
rtl::TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0) {
  return rtl::EncodeDate(static_cast<rtl::Word>(AYear), static_cast<rtl::Word>(AMonth), static_cast<rtl::Word>(ADay)) +
         rtl::EncodeTime(static_cast<rtl::Word>(AHour), static_cast<rtl::Word>(AMinute), 0, 0);
}

/// The end of every popup picker's start-up script.
const char* const kChangeHandler =
    R"($("#DTP1_JQ").on("change blur",function(){ ZQSetHiddenInputVal("DTP1_JQ", $(this).val()); });});)";

}  // namespace

/// One date-time picker "DTP1" and a table of shipping times:
///
///   id  shipped
///   1   '2020-12-31 10:30:00'
///   2   NULL
class DateTimePickerFixture : public InputsDataFixture {
 protected:
  // The base set-up has to run first, because Form and Conn are used right after it. The query is
  // only prepared here; the tests that need the field open it themselves, so the other tests work
  // with an unbound picker.
  void SetUp() override {
    InputsDataFixture::SetUp();
    Picker = rtl::Create<TIWZQJQDateTimePicker>(Form);
    Picker->SetName("DTP1");
    Picker->SetParent(Form);
    Conn->ExecuteScript(R"sql(
      CREATE TABLE orders (id INTEGER PRIMARY KEY, shipped DATETIME);
      INSERT INTO orders VALUES (1, '2020-12-31 10:30:00'), (2, NULL);
    )sql");
    Orders = db::test::Query(Conn, "SELECT id, shipped FROM orders ORDER BY id");
    OrdersSource = db::test::Make<db::TDataSource>();
    OrdersSource->SetDataSet(Orders.get());
  }
  // The data source is released before the query, because it was given a bare pointer to that
  // query in SetUp and would otherwise outlive what it points to.
  void TearDown() override {
    InputsDataFixture::TearDown();
    OrdersSource.reset();
    Orders.reset();
  }
  TIWZQJQDatePickerOptions* DateOpts() { return Picker->GetJQDatePickerOptions(); }
  TIWZQJQTimePickerAddonOptions* AddonOpts() { return Picker->GetJQTimePickerOptions(); }
  // Joins the files the picker asks for into one comma-separated string, so a test can compare the
  // names and their load order in one step.
  std::string ScriptLinks() {
    rtl::TStringList list;
    Picker->GetScriptLinks(&list);
    return list.GetCommaText();
  }
  // Reads the stored text over the connection and not through the Orders query, so a test sees
  // what Post really wrote to the table and not what the dataset holds. A null column comes back
  // as the word NULL.
  std::string Shipped(int AId) {
    db::TSQLiteValue v = Conn->QueryValue("SELECT shipped FROM orders WHERE id = ?1", {db::TSQLiteValue::FromInt(AId)});
    return v.IsNull() ? "NULL" : v.Bytes;
  }

  // A bare pointer that the fixture does not delete; the picker is made with Form passed to
  // Create.
  TIWZQJQDateTimePicker* Picker = nullptr;
  db::test::TOwned<db::TSQLiteQuery> Orders;
  db::test::TOwned<db::TDataSource> OrdersSource;
};

// ---------------------------------------------------------------------------
// The time format
// ---------------------------------------------------------------------------

TEST(DateTimePickerTimeFormat, TheAddonsFormatInTheServersForm) {
  // Minutes are mm for the add-on but nn for the server, where mm means the month. H and h both
  // become h, since on the server the am/pm mark alone decides between the 12-hour and the 24-hour
  // clock. One t of either case gives a/p, tt gives am/pm and TT gives ampm; quoted text passes
  // through. Refused are an empty format, fractions of a second, a zone, capital M, the mixed tT,
  // and hmm with nothing between hour and minutes.
  struct TCase {
    const char* Addon;
    const char* Server;  // nullptr: refused
  } const cases[] = {
      {"HH:mm", "hh:nn"},
      {"hh:mm tt", "hh:nn am/pm"},
      {"h:m TT", "h:n ampm"},
      {"H.mm.ss t", "h.nn.ss a/p"},
      {"T hh:mm:s", "a/p hh:nn:s"},
      {"HH'h'mm", "hh'h'nn"},
      {"HH:mm:ss.l", nullptr},
      {"hmm", nullptr},
      {"", nullptr},
      {"HH:MM", nullptr},
      {"hh:mm z", nullptr},
      {"tT", nullptr},
  };
  // Rows with a server text are compared and left with continue; the others must throw, and
  // reaching the line after the call counts as a failure.
  for (const TCase& c : cases) {
    if (c.Server) {
      EXPECT_EQ(TIWZQJQCustomDateTimePicker::DelphiTimeFormat(c.Addon), c.Server) << c.Addon;
      continue;
    }
    try {
      TIWZQJQCustomDateTimePicker::DelphiTimeFormat(c.Addon);
      ADD_FAILURE() << "no error for " << c.Addon;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid Time format!") << c.Addon;
      // Compares the exact class, because the catch above would also accept a descendant such as
      // EConvertError.
      EXPECT_EQ(typeid(e), typeid(rtl::Exception)) << c.Addon;
    }
  }
}

// ---------------------------------------------------------------------------
// Text and value
// ---------------------------------------------------------------------------

TEST_F(DateTimePickerFixture, TextOfAValueAndItsReadingBack) {
  // No time format has been set on this picker, so this is the default, and it is found without
  // making the custom locale texts.
  EXPECT_EQ(Picker->GetDelphiTimeFormat(), "hh:nn");
  const rtl::TFormatSettings fs = Picker->GetFormatSettings();
  EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yyyy");
  EXPECT_EQ(fs.LongTimeFormat, "hh:nn");
  EXPECT_EQ(fs.TimeSeparator, ':');
  EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 2);
  // Zero stands for no value and gives an empty text, not the day that zero counts from. A real
  // day at midnight keeps its 00:00, so the two cannot be confused.
  struct TCase {
    rtl::TDateTime Value;
    const char* Text;
  } const cases[] = {
      {At(2020, 12, 31, 10, 30), "12/31/2020 10:30"},
      {At(2020, 12, 31), "12/31/2020 00:00"},
      {At(2021, 1, 2, 23, 59), "01/02/2021 23:59"},
      {0, ""},
  };
  for (const TCase& c : cases) {
    Picker->SetDateTime(c.Value);
    EXPECT_EQ(Picker->GetText(), c.Text);
    EXPECT_EQ(Picker->RenderInputValue(), c.Text);
    // The text posted back gives the same value.
    Picker->SetDateTime(At(1999, 1, 1, 1, 1));
    // The value was moved to 1999 just before, so a post that is silently ignored fails the check
    // below instead of passing on the old value.
    Picker->SetValueByName("DTP1_JQ", c.Text);
    // Date-times are floating-point sums of a day and a fraction, so they are compared with the
    // small tolerance of EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), c.Value) << c.Text;
  }
  // The date picker's own value and text are not used.
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  EXPECT_EQ(DateOpts()->GetDefaultDate(), "");
  // GetDate cuts the time off: 10:30 on 31 December comes back as midnight of that day.
  EXPECT_DOUBLE_EQ(Picker->GetDate(), At(2020, 12, 31));
  // SetDate replaces the whole value and drops the time on both sides: neither the 10:30 held
  // before nor the 05:06 passed in survives, and the text shows 00:00.
  Picker->SetDate(At(2021, 3, 4, 5, 6));
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2021, 3, 4));
  EXPECT_EQ(Picker->GetText(), "03/04/2021 00:00");
}

TEST_F(DateTimePickerFixture, MidnightShowsItsTimeInEveryFormat) {
  // Midnight is a case of its own because Delphi-style general conversions such as DateTimeToStr
  // leave out a zero time, while this text must keep it. The last row, one minute past midnight,
  // is the nearest ordinary value to compare with.
  struct TCase {
    const char* DateFormat;
    const char* TimeFormat;  // the add-on's; "" for its default
    rtl::TDateTime Value;
    const char* Text;
  } const cases[] = {
      {"mm/dd/yyyy", "", At(2021, 12, 31), "12/31/2021 00:00"},
      {"dd.mm.yyyy", "", At(2024, 2, 29), "29.02.2024 00:00"},
      {"yyyy-mm-dd", "", At(2024, 2, 29), "2024-02-29 00:00"},
      {"mm/dd/yyyy", "hh:mm tt", At(2021, 12, 31), "12/31/2021 12:00 am"},
      {"mm/dd/yyyy", "HH:mm:ss", At(2021, 12, 31), "12/31/2021 00:00:00"},
      {"mm/dd/yyyy", "HH:mm", At(2021, 12, 31, 0, 1), "12/31/2021 00:01"},
  };
  for (const TCase& c : cases) {
    DateOpts()->SetDateFormat(c.DateFormat);
    // The format is set only for rows that name one, and it stays on the picker for the rows
    // after. The rows with an empty format must therefore come first, or they would run with an
    // earlier row's format and not the default.
    if (*c.TimeFormat) Picker->GetJQTimeCustomLocal()->SetTimeFormat(c.TimeFormat);
    Picker->SetDateTime(At(1999, 1, 1, 1, 1));
    Picker->SetDateTime(c.Value);
    EXPECT_EQ(Picker->GetText(), c.Text);
    EXPECT_EQ(Picker->RenderInputValue(), c.Text);
    // What the page shows after a reload reads back as the same value.
    Picker->SetDateTime(At(1999, 1, 1, 1, 1));
    // With the 12-hour format the posted text is 12:00 am, which has to be read as hour 0 and not
    // as noon.
    Picker->SetValueByName("DTP1_JQ", c.Text);
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), c.Value) << c.Text;
  }
}

// Follows one picker through three sources of its format: the locale's time format, the
// application's handler, and a format that cannot be converted. Each step checks writing and
// reading together, since both must use the same settings.
TEST_F(DateTimePickerFixture, TwelveHourLocaleTextsAndTheApplicationsSettings) {
  Picker->GetJQTimeCustomLocal()->SetTimeFormat("hh:mm tt");
  EXPECT_EQ(Picker->GetDelphiTimeFormat(), "hh:nn am/pm");
  // An hour past noon shows that the mark is used in both directions: 22:30 is written as 10:30
  // pm, and reading it back adds the twelve hours again.
  Picker->SetDateTime(At(2020, 12, 31, 22, 30));
  EXPECT_EQ(Picker->GetText(), "12/31/2020 10:30 pm");
  Picker->SetDateTime(0);
  Picker->SetValueByName("DTP1_JQ", "12/31/2020 10:30 pm");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 22, 30));
  // The application may change any field of the settings.
  Picker->SetOnAfterGetFormatSettings(TIWZQOnAfterGetFormatSettings([](rtl::TObject* ASender, rtl::TFormatSettings& AFs) {
    // The handler receives the picker itself as sender, so one handler can tell several pickers
    // apart.
    EXPECT_NE(dynamic_cast<TIWZQJQDateTimePicker*>(ASender), nullptr);
    AFs.ShortDateFormat = "yyyy-mm-dd";
    AFs.DateSeparator = '-';
    AFs.LongTimeFormat = "hh.nn";
    AFs.TimeSeparator = '.';
  }));
  // The handler's settings are used for writing here and for reading below. If only one side
  // called it, 2021-02-03 04.05 would be written but not understood when posted back.
  Picker->SetDateTime(At(2021, 2, 3, 4, 5));
  EXPECT_EQ(Picker->GetText(), "2021-02-03 04.05");
  Picker->SetDateTime(0);
  Picker->SetValueByName("DTP1_JQ", "2021-02-03 04.05");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2021, 2, 3, 4, 5));
  // A locale format the server cannot read is refused, where the value is
  // written and where a post is read.
  Picker->SetOnAfterGetFormatSettings(nullptr);
  // Setting the format does not throw by itself; the error comes later, when a value has to be
  // turned into text or a text into a value.
  Picker->GetJQTimeCustomLocal()->SetTimeFormat("HH:mm:ss.l");
  EXPECT_THROW(Picker->SetDateTime(At(2022, 1, 1, 1, 1)), rtl::Exception);
  // The refusal comes before the value is stored, so the picker still holds the moment from the
  // step before.
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2021, 2, 3, 4, 5));
  EXPECT_THROW(Picker->SetValueByName("DTP1_JQ", "01/01/2022 01:01"), rtl::Exception);
}

TEST_F(DateTimePickerFixture, PostedTexts) {
  // The marker -1 works because the expected values here are zero or later dates, which are
  // positive numbers. Input names match without regard to case, a date without a time means
  // midnight, and an empty text clears the value to zero.
  struct TCase {
    const char* Name;
    const char* Value;
    double Expected;  // -1: unchanged
    bool Refused;     // EConvertError "'<value>' is not a valid date and time", the value unchanged
  } const cases[] = {
      {"DTP1_JQ", "12/31/2020 10:30", At(2020, 12, 31, 10, 30), false},
      {"dtp1_jq", "12/31/2020", At(2020, 12, 31), false},
      {"DTP1_JQ", "", 0, false},
      {"DTP1_JQ", "garbage", -1, true},
      {"DTP1_JQ", "12/31/2020 25:00", -1, true},
      {"DTP1_JQ", "13/31/2020 10:30", -1, true},
      {"DTP1_JQ", "13/45/2024 11:00", -1, true},
      {"DTP1_JQ", "02/30/2024 11:00", -1, true},
      {"DTP1_JQ", "\"</script><b>", -1, true},
      // A popup picker reads only its INPUT.
      {"DTP1_DAT", "12/31/2020 10:30", -1, false},
  };
  for (const TCase& c : cases) {
    // Starts every row from the same known value, so "unchanged" can be checked as 1 January 1999,
    // 01:01, and no row depends on the one before.
    Picker->SetDateTime(At(1999, 1, 1, 1, 1));
    if (c.Refused) {
      try {
        Picker->SetValueByName(c.Name, c.Value);
        ADD_FAILURE() << "no error for " << c.Value;
      } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(c.Value) + "' is not a valid date and time");
      }
    } else {
      // A name that is not the picker's input is passed over without an error, which is why the
      // DTP1_DAT row goes this way and still expects the old value.
      Picker->SetValueByName(c.Name, c.Value);
    }
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), c.Expected < 0 ? At(1999, 1, 1, 1, 1) : c.Expected)
        << c.Name << " " << c.Value;
    // After a refusal the text must match the value that was kept; the rejected text must not stay
    // in the input.
    EXPECT_EQ(Picker->GetText(), Picker->DateTimeText(Picker->GetDateTime())) << c.Value;
  }
  // An always-visible picker takes its value from DTP1_DAT, so the two names swap roles: DTP1_JQ
  // is now ignored and the value remains the 1999 one left by the last row.
  DateOpts()->SetDisplayInline(true);
  Picker->SetValueByName("DTP1_JQ", "12/31/2020 10:30");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(1999, 1, 1, 1, 1));
  Picker->SetValueByName("DTP1_DAT", "12/31/2020 10:30");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 10, 30));
  // The validity still reaches the validation options.
  Picker->GetJQValidateOptions()->SetEnable(true);
  // This name carries the outcome of the client's validation and not a date, so it must not be
  // taken for a text to convert.
  Picker->SetValueByName("DTP1_JQ_ISVALID", "true");
  EXPECT_TRUE(Picker->GetJQValidateOptions()->GetIsValid());
}

// The stored value stays an ordinary Gregorian moment; only the text is solar. 20 March 2020 is
// written as 1399/01/01, and that text is turned back into the same day when posted.
TEST_F(DateTimePickerFixture, PersianPickerShowsAndReadsSolarTexts) {
  DateOpts()->SetRegional(dporFarsiPersian);
  const rtl::TDateTime nowruz = At(2020, 3, 20, 10, 30);  // 1399/01/01
  Picker->SetDateTime(nowruz);
  EXPECT_EQ(Picker->GetText(), "1399/01/01 10:30");
  Picker->SetDateTime(0);
  Picker->SetValueByName("DTP1_JQ", "1399/01/01 10:30");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), nowruz);
  // One solar day later and without a time, so the result is midnight of 21 March and the 10:30
  // held before is gone.
  Picker->SetValueByName("DTP1_JQ", "1399/01/02");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 3, 21));
  // What is no solar date is refused, as every text that does not convert.
  try {
    // A solar year has twelve months, so month 13 fails, and the message quotes the text as it was
    // posted.
    Picker->SetValueByName("DTP1_JQ", "1399/13/01 10:30");
    ADD_FAILURE() << "no error";
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "'1399/13/01 10:30' is not a valid date and time");
  }
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 3, 21));
}

TEST_F(DateTimePickerFixture, ANewDateFormatWritesTheTextInIt) {
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  // The text must follow at once, without another SetDateTime. Otherwise the page would show
  // 12/31/2020 while a post was already being read as day.month.year.
  DateOpts()->SetDateFormat("dd.mm.yyyy");
  EXPECT_EQ(Picker->GetText(), "31.12.2020 10:30");
  EXPECT_EQ(DateOpts()->GetDefaultDate(), "");
  Picker->SetDateTime(0);
  Picker->SetValueByName("DTP1_JQ", "31.12.2020 10:30");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 10, 30));
}

TEST_F(DateTimePickerFixture, WhatTheServerWritesReadsBackInEveryFormat) {
  // These formats mix separators, use a blank, put signs around the date or write the month as a
  // name, so reading cannot rely on one separator between three numbers. The day 29 is above 12,
  // so a swap of day and month could not go unnoticed, and 29 February also needs the leap year
  // read correctly.
  struct TCase {
    const char* Format;
    const char* Text;  // 29 February 2024, 10:30
  } const cases[] = {
      {"dd/mm.yyyy", "29/02.2024 10:30"}, {"(dd/mm/yyyy)", "(29/02/2024) 10:30"},
      {"dd mm yyyy", "29 02 2024 10:30"}, {"d mmm yyyy", "29 Feb 2024 10:30"},
      {"dd.mm.yyyy", "29.02.2024 10:30"}, {"yyyy-mm-dd", "2024-02-29 10:30"},
  };
  const rtl::TDateTime moment = At(2024, 2, 29, 10, 30);
  for (const TCase& c : cases) {
    DateOpts()->SetDateFormat(c.Format);
    Picker->SetDateTime(moment);
    EXPECT_EQ(Picker->GetText(), c.Text) << c.Format;
    Picker->SetDateTime(At(1999, 1, 1, 1, 1));
    Picker->SetValueByName("DTP1_JQ", c.Text);
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), moment) << c.Format;
    // Midnight reads back too.
    Picker->SetDateTime(At(2024, 2, 29));
    // Posts whatever text the picker wrote itself, so this step checks the round trip alone, with
    // no expected text of its own.
    Picker->SetValueByName("DTP1_JQ", Picker->GetText());
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2024, 2, 29)) << c.Format;
  }
}

// ---------------------------------------------------------------------------
// Markup, scripts and files
// ---------------------------------------------------------------------------

TEST_F(DateTimePickerFixture, MarkupAndStyleSheet) {
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  // Rendering comes first because Links is read just below. The label is written even without a
  // caption, and it points to the input by the id DTP1_JQ.
  EXPECT_EQ(Element(Picker),
            R"(<div style="position:absolute;left:0px;top:0px;height:21px;" id="DTP1">)"
            R"(<div class="ui-widget element-size-fix">)"
            R"(<label id="DTP1_LBL" for="DTP1_JQ"></label>)"
            R"(<input class="ui-widget ui-widget-content ui-corner-all vornik-input" type="text" id="DTP1_JQ" )"
            R"(name="DTP1_JQ" style="padding:0px;height:21px;width:121px;" value="12/31/2020 10:30"></div></div>)");
  EXPECT_THAT(Links, HasSubstr("css/timepicker/jquery-ui-timepicker-addon.css")) << Links;
  EXPECT_EQ(Picker->GetPluginVersion(), "1.5.5");
}

TEST_F(DateTimePickerFixture, StartUpScriptsAndFiles) {
  // These files come ahead of the picker's own in each list below, so the tests need to spell out
  // only the date picker's language file and the add-on's files.
  const std::string common = "jquery_ui/jquery-ui-1.8.23.custom.min.js,jquery.ui.touch-punch.min.js,"
                             "lazyload.helper.min.js,lazyload.min.js,jquery.form.min.js,zq.jquery.helper.min.js,"
                             "jquery.tabbable.min.js,zqload.fastclick.min.js,";
  // The add-on's options with the date picker's merged in, the date
  // picker's locale (en-GB has no add-on language).
  EXPECT_EQ(Picker->GetRenderScript(),
            std::string(R"($(function(){var dtopt = {defaultDate:"",)") +
                R"(onClose:function (dateText, inst){ZQSetHiddenInputVal("DTP1_JQ", $(this).val());},)"
                R"(dateFormat:"mm\/dd\/yy",)"
                R"(onSelect:function (dateText, inst){ZQSetHiddenInputVal("DTP1_JQ", $(this).val());},)"
                R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
                R"(dtopt = $.extend({},$.datepicker.regional["en-GB"],dtopt);)"
                R"($("#DTP1_JQ").datetimepicker(dtopt);)" + kChangeHandler);
  // The language file of the date picker loads before the add-on, and the add-on contributes no
  // language file here.
  EXPECT_EQ(ScriptLinks(),
            common + "jquery_ui/i18n/jquery.ui.datepicker-en-GB.js,timepicker/jquery-ui-timepicker-addon.min.js");

  // German: both languages, the add-on's extend line second; the value and
  // a post do not make the picker drop its language.
  DateOpts()->SetRegional(dporGerman);
  // The value is set and a post is read because both need the time format. Had they fetched it
  // through GetJQTimeCustomLocal, the custom texts would have been made and the German language
  // dropped.
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  Picker->SetValueByName("DTP1_JQ", "12/31/2020 11:45");
  EXPECT_FALSE(Picker->GetUseCustomTimePickerLocal());
  std::string script = Picker->GetRenderScript();
  // With $.extend the later argument wins. dtopt stands last in both lines, so the picker's own
  // options beat both languages, and the date picker's language, already merged into dtopt by the
  // first line, beats the add-on's where names meet.
  EXPECT_THAT(script, HasSubstr(R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
                                R"(dtopt = $.extend({},$.datepicker.regional["de"],dtopt);)"
                                R"(dtopt = $.extend({},$.qxtimepicker.regional["de"],dtopt);)"
                                R"($("#DTP1_JQ").datetimepicker(dtopt);)"))
      << script;
  EXPECT_EQ(ScriptLinks(), common +
                               "jquery_ui/i18n/jquery.ui.datepicker-de.js,timepicker/jquery-ui-timepicker-addon.min.js,"
                               "timepicker/i18n/jquery-ui-timepicker-de.js");

  // The developer's texts replace the add-on's language: merged last, no
  // language file and no extend line of the add-on.
  Picker->GetJQTimeCustomLocal()->SetHourText("Std");
  AddonOpts()->SetStepMinute(15);
  DateOpts()->SetChangeYear(true);
  EXPECT_EQ(Picker->GetRenderScript(),
            std::string(R"($(function(){var dtopt = {)") +
                R"(stepMinute:15,defaultDate:"",changeYear:true,)"
                R"(onClose:function (dateText, inst){ZQSetHiddenInputVal("DTP1_JQ", $(this).val());},)"
                R"(hourText:"Std",dateFormat:"mm\/dd\/yy",)"
                R"(onSelect:function (dateText, inst){ZQSetHiddenInputVal("DTP1_JQ", $(this).val());},)"
                R"(beforeShow:function (input, inst){return ((!input.readOnly) || false);}};)"
                R"(dtopt = $.extend({},$.datepicker.regional["de"],dtopt);)"
                R"($("#DTP1_JQ").datetimepicker(dtopt);)" + kChangeHandler);
  EXPECT_EQ(ScriptLinks(),
            common + "jquery_ui/i18n/jquery.ui.datepicker-de.js,timepicker/jquery-ui-timepicker-addon.min.js");
  // Where names meet, the date options win over the add-on's and the
  // developer's texts over both.
  AddonOpts()->SetShowButtonPanel(false);
  DateOpts()->SetShowButtonPanel(true);
  DateOpts()->SetCurrentText("Heute");
  Picker->GetJQTimeCustomLocal()->SetCurrentText("Jetzt");
  const std::string merged = Picker->GetRenderScript();
  // A name may appear just once in the merged literal, so the checks look both for the winning
  // value and for the absence of the losing one.
  EXPECT_THAT(merged, HasSubstr("showButtonPanel:true,")) << merged;
  EXPECT_THAT(merged, Not(HasSubstr("showButtonPanel:false"))) << merged;
  EXPECT_THAT(merged, HasSubstr(R"(currentText:"Jetzt",)")) << merged;
  EXPECT_THAT(merged, Not(HasSubstr("Heute"))) << merged;
}

TEST_F(DateTimePickerFixture, TheTimeOnlyPicker) {
  DateOpts()->SetRegional(dporGerman);
  // Set only to show that it has no effect: changeYear must not turn up in the script of a picker
  // without a calendar.
  DateOpts()->SetChangeYear(true);
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  Picker->SetOnlyTimePicker(true);
  AddonOpts()->SetAddSliderAccess(true);
  AddonOpts()->GetSliderAccessArgs()->SetWhere(jtsawBefore);
  // No date options, no datepicker language; the add-on's language stays.
  EXPECT_EQ(Picker->GetRenderScript(),
            std::string(R"($(function(){var dtopt = {addSliderAccess:true,sliderAccessArgs:{where:"before"}};)") +
                R"(dtopt = $.extend({},$.qxtimepicker.regional["de"],dtopt);)"
                R"($("#DTP1_JQ").qxtimepicker(dtopt);)" + kChangeHandler);
  // The slider file sits between the add-on and its language, and it is asked for because
  // AddSliderAccess is on.
  EXPECT_THAT(ScriptLinks(), HasSubstr("timepicker/jquery-ui-timepicker-addon.min.js,"
                                       "timepicker/jquery-ui-sliderAccess.min.js,"
                                       "timepicker/i18n/jquery-ui-timepicker-de.js"));
  // The widget shows and posts the time alone; the value keeps its day.
  EXPECT_EQ(Picker->GetText(), "10:30");
  // Only the time part is replaced: 17:05 is joined to 31 December 2020, the day already held,
  // although the posted text has no date.
  Picker->SetValueByName("DTP1_JQ", "17:05");
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 17, 5));
  try {
    Picker->SetValueByName("DTP1_JQ", "25:00");
    ADD_FAILURE() << "no error";
  } catch (const rtl::EConvertError& e) {
    // The message speaks of a time here, not of a date and time, since that is all this picker
    // reads.
    EXPECT_EQ(std::string(e.what()), "'25:00' is not a valid time");
  }
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 17, 5));
  // The slider buttons' side is stored as given, both ways.
  for (TIWZQJQTimePickerSliderAccessWhere where : {jtsawAfter, jtsawBefore}) {
    AddonOpts()->GetSliderAccessArgs()->SetWhere(where);
    EXPECT_EQ(AddonOpts()->GetSliderAccessArgs()->GetWhere(), where);
  }
  EXPECT_THAT(Picker->GetRenderScript(), HasSubstr(R"(sliderAccessArgs:{where:"before"})"));
  // Debug mode: the breaks with their indentation, the files unminified.
  ZQForceJavascriptDebug(true);
  // Switching it off removes the option and the slider file, but the arguments are still written,
  // because the side was set and is independent of the switch.
  AddonOpts()->SetAddSliderAccess(false);
  AddonOpts()->SetHourGrid(4);
  EXPECT_EQ(Picker->GetRenderScript(),
            "$(function(){\r\n"
            "var dtopt = {\r\n"
            " hourGrid: 4,\r\n"
            " sliderAccessArgs: {\r\n"
            "  where: \"before\"\r\n"
            " }\r\n"
            "};\r\n"
            "dtopt = $.extend({},$.qxtimepicker.regional[\"de\"],dtopt);\r\n"
            "$(\"#DTP1_JQ\").qxtimepicker(dtopt);\r\n"
            "$(\"#DTP1_JQ\").on(\"change blur\",function(){ ZQSetHiddenInputVal(\"DTP1_JQ\", $(this).val()); });\r\n"
            "});\r\n");
  EXPECT_THAT(ScriptLinks(), HasSubstr("timepicker/jquery-ui-timepicker-addon.js,timepicker/i18n/"));
  EXPECT_THAT(ScriptLinks(), Not(HasSubstr("sliderAccess")));
}

TEST_F(DateTimePickerFixture, CallbackAnswers) {
  // A full render goes first, so that the answers below are for a picker the page already has.
  // Callback(true) then switches to answers, and the last line switches back.
  Element(Picker);
  Callback(true);
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  std::string a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DTP1_JQ").val("12\/31\/2020 10:30");)")) << a;
  // Unchanged, it is sent again.
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DTP1_JQ").val("12\/31\/2020 10:30");)")) << a;
  // The add-on's options are set on the widget.
  AddonOpts()->SetStepMinute(15);
  AddonOpts()->SetControlType(tpctSelect);
  // The text is passed on as a script object and not as a quoted string, so the widget receives
  // {"hour":18} itself.
  AddonOpts()->SetMaxTime(R"({"hour":18})");
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"(var ui=$("#DTP1_JQ"); ui.datetimepicker("option","controlType","select"); )"
                           R"(ui.datetimepicker("option","stepMinute",15); )"
                           R"(ui.datetimepicker("option","maxTime",{"hour":18});)"))
      << a;
  // Text the application's settings bring stays inside its literal.
  Picker->SetOnAfterGetFormatSettings(TIWZQOnAfterGetFormatSettings(
      [](rtl::TObject*, rtl::TFormatSettings& AFs) { AFs.ShortDateFormat = "'\");</script>' yyyy"; }));
  // The quoted part of the format comes out literally, giving ");</script> 2021 09:00. In the
  // answer the quote gets a backslash and the slash becomes \/, so neither the string nor the
  // script element ends early.
  Picker->SetDateTime(At(2021, 1, 1, 9, 0));
  a = Answer();
  EXPECT_THAT(a, HasSubstr(R"($("#DTP1_JQ").val("\");<\/script> 2021 09:00");)")) << a;
  Callback(false);
}

TEST_F(DateTimePickerFixture, LocaleTextsAndTheirReset) {
  // Never asked for, never made: not by the formats, a render or a reset.
  DateOpts()->SetRegional(dporGerman);
  // These calls are made for what they must not do. Their results are dropped; each is a path that
  // could create the custom texts as a side effect, which would cost the picker its add-on
  // language.
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  Picker->GetFormatSettings();
  Picker->GetRenderScript();
  Picker->SetOnlyTimePicker(true);
  AddonOpts()->SetStepMinute(15);
  Picker->ResetJSonProps();
  EXPECT_FALSE(Picker->GetUseCustomTimePickerLocal());
  EXPECT_EQ(AddonOpts()->GetStepMinute(), 1);
  EXPECT_FALSE(Picker->GetOnlyTimePicker());
  EXPECT_EQ(DateOpts()->GetRegional(), dporEnglishUK);
  // A form file without texts does not make them either.
  const std::string text = rtl::ComponentToString(Picker);
  // Writing a form file reads the published properties, so it too must look at the texts without
  // creating them.
  EXPECT_THAT(text, Not(HasSubstr("JQTimeCustomLocal"))) << text;
  EXPECT_FALSE(Picker->GetUseCustomTimePickerLocal());

  // The AM and PM names start as the add-on's and are then neither stored
  // nor written.
  TIWZQJQTimePickerLocal* local = Picker->GetJQTimeCustomLocal();
  EXPECT_EQ(local->GetAMNames()->GetCommaText(), "AM,A");
  EXPECT_EQ(local->GetPMNames()->GetCommaText(), "PM,P");
  EXPECT_FALSE(local->IsAMNamesStored());
  // The literal may be null while nothing has been set, so null and an empty object both count as
  // no options.
  EXPECT_EQ(local->GetJSon() ? local->GetJSon()->AsJSon() : std::string("{}"), "{}");
  local->GetAMNames()->SetCommaText("vorm.,AM");
  local->SetTimeFormat("HH:mm");
  local->SetCurrentText("Jetzt");
  // The two lists are judged separately: changing the AM names, even directly through the list,
  // marks those as stored and leaves the PM names alone. In the literal below the time format
  // HH:mm has no entry.
  EXPECT_TRUE(local->IsAMNamesStored());
  EXPECT_FALSE(local->IsPMNamesStored());
  EXPECT_EQ(local->GetJSon()->AsJSon(false, true, false), R"({amNames:["vorm.","AM"],currentText:"Jetzt"})");
  // A reset gives the lists back and keeps the object.
  Picker->ResetJSonProps();
  EXPECT_TRUE(Picker->GetUseCustomTimePickerLocal());
  EXPECT_EQ(local->GetAMNames()->GetCommaText(), "AM,A");
  EXPECT_EQ(local->GetCurrentText(), "Now");
  // The form file keeps the texts set.
  local->SetHourText("Std");
  const std::string written = rtl::ComponentToString(Picker);
  EXPECT_THAT(written, HasSubstr("HourText = 'Std'")) << written;
  EXPECT_THAT(written, Not(HasSubstr("AMNames"))) << written;
  auto* loaded = rtl::Create<TIWZQJQDateTimePicker>(Form);
  // The written text carries the name DTP1, and two components of one owner cannot share a name,
  // so the first picker has to give it up before the second one is loaded.
  Picker->SetName("DTPWritten");
  rtl::ReadComponentFromString(written, loaded);
  // Reading the stored HourText makes the texts object in the new picker, while the AM names,
  // which were not written, keep their starting list.
  EXPECT_TRUE(loaded->GetUseCustomTimePickerLocal());
  EXPECT_EQ(loaded->GetJQTimeCustomLocal()->GetHourText(), "Std");
  EXPECT_EQ(loaded->GetJQTimeCustomLocal()->GetAMNames()->GetCommaText(), "AM,A");
  // The value was set before the resets and is still there, so a reset touches the options and not
  // the date and time.
  EXPECT_DOUBLE_EQ(loaded->GetDateTime(), At(2020, 12, 31, 10, 30));
  EXPECT_EQ(loaded->GetText(), "12/31/2020 10:30");
  // The add-on's options belong to a date-time picker only.
  EXPECT_EQ(AddonOpts()->GetDateTimePicker(), Picker);
  TIWZQJQTimePickerAddonOptions alone(static_cast<rtl::TPersistent*>(nullptr), "Alone");
  // The options find their picker through their owner. Without one the call throws and does not
  // return null, so callers need no null check.
  EXPECT_THROW(alone.GetDateTimePicker(), rtl::EInvalidCast);
}

TEST_F(DateTimePickerFixture, TheDesignViewShowsTheTextInTheRegionsClasses) {
  Picker->SetDesigning(true);
  Picker->SetDateTime(At(2020, 12, 31, 10, 30));
  Picker->SetContainerCss("outer");
  // Height and width are each two pixels less than in the page's markup: 21 and 121 become 19 and
  // 119. The container class goes on the outer element.
  EXPECT_EQ(Picker->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="DTP1" class="outer"><div class="ui-widget element-size-fix">)"
            R"(<label id="DTP1_LBL" for="DTP1_JQ"></label>)"
            R"(<input class="ui-widget ui-widget-content ui-corner-all vornik-input" type="text" id="DTP1_JQ" )"
            R"(name="DTP1_JQ" style="padding:0px;height:19px;width:119px;" value="12/31/2020 10:30"></div></div>)");
  // An always-visible calendar: its layout classes too.
  DateOpts()->SetDisplayInlineStretch(true);
  EXPECT_EQ(Picker->RenderDesignHTML(nullptr)->Render(),
            R"(<div ID="DTP1" class="outer ui-datepicker-inline-stretch"><div id="DTP1_JQ"></div></div>)");
}

// ---------------------------------------------------------------------------
// The date-time field
// ---------------------------------------------------------------------------

TEST_F(DateTimePickerFixture, TheFieldsDateTimeAndThePostWritingIt) {
  TIWZQFieldDataLink* link = Picker->GetFieldDataLink();
  link->SetDataSource(OrdersSource.get());
  link->SetFieldName("shipped");
  // With this setting the picker is read-only while the dataset is just browsing, as checked
  // below, until editing is started.
  link->SetStateChangeOperation(scoReadOnly);
  OrdersSource->SetAutoEdit(true);
  Orders->Open();
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 10, 30));
  EXPECT_EQ(Picker->GetText(), "12/31/2020 10:30");
  EXPECT_TRUE(Picker->GetReadOnly());
  Element(Picker);
  // An assertion and not an expectation, because the steps after it make no sense if the dataset
  // cannot go into editing.
  ASSERT_TRUE(Picker->StartEditingCondition());
  Picker->DoStartEditing();
  EXPECT_EQ(Orders->GetState(), db::dsEdit);
  // The dataset is in edit state, so the posted text goes through the picker into the field, and
  // Post then stores it. The text has no seconds, so the table gets :00.
  Picker->SetValueByName("DTP1_JQ", "01/15/2021 08:05");
  Orders->Post();
  EXPECT_EQ(Shipped(1), "2021-01-15 08:05:00");
  // A null field shows nothing; an empty post clears the field.
  Orders->Next();
  EXPECT_DOUBLE_EQ(Picker->GetDateTime(), 0);
  EXPECT_EQ(Picker->GetText(), "");
  Orders->First();
  Orders->Edit();
  // The cleared picker holds zero, but the field must become null and not the day that zero stands
  // for.
  Picker->SetValueByName("DTP1_JQ", "");
  Orders->Post();
  EXPECT_EQ(Shipped(1), "NULL");
  // The Persian picker writes back the value it shows.
  DateOpts()->SetRegional(dporFarsiPersian);
  Orders->Edit();
  Picker->SetDateTime(At(2020, 3, 20, 10, 30));
  // Posts the solar text 1399/01/01 10:30 back, as a browser would. The table must receive the
  // Gregorian moment, 2020-03-20 10:30:00.
  Picker->SetValueByName("DTP1_JQ", Picker->GetText());
  Orders->Post();
  EXPECT_EQ(Shipped(1), "2020-03-20 10:30:00");
}

TEST_F(DateTimePickerFixture, ATextThatIsNoDateAndTimeIsRefusedAndTheFieldKeepsItsValue) {
  TIWZQFieldDataLink* link = Picker->GetFieldDataLink();
  link->SetDataSource(OrdersSource.get());
  link->SetFieldName("shipped");
  Orders->Open();
  // Besides plain garbage, the rows hold texts with the right shape but impossible parts: month
  // 13, 30 February, and 24:00, which is refused and not taken as the next midnight. Since each
  // refusal leaves the record as it was, all rows can expect the same stored value.
  struct TCase {
    const char* DateFormat;
    bool OnlyTime;
    const char* Posted;
    const char* Refusal;
  } const cases[] = {
      {"mm/dd/yyyy", false, "13/45/2024 11:00", "'13/45/2024 11:00' is not a valid date and time"},
      {"mm/dd/yyyy", false, "garbage", "'garbage' is not a valid date and time"},
      {"mm/dd/yyyy", false, "02/30/2024 11:00", "'02/30/2024 11:00' is not a valid date and time"},
      {"dd.mm.yyyy", false, "30.02.2024 00:00", "'30.02.2024 00:00' is not a valid date and time"},
      {"dd.mm.yyyy", false, "31.12.2020 24:00", "'31.12.2020 24:00' is not a valid date and time"},
      {"mm/dd/yyyy", true, "25:00", "'25:00' is not a valid time"},
      {"mm/dd/yyyy", true, "abc", "'abc' is not a valid time"},
  };
  for (const TCase& c : cases) {
    DateOpts()->SetDateFormat(c.DateFormat);
    Picker->SetOnlyTimePicker(c.OnlyTime);
    // The Post at the end of each pass leaves edit state, so editing has to be started again for
    // every row.
    Orders->Edit();
    try {
      Picker->SetValueByName("DTP1_JQ", c.Posted);
      ADD_FAILURE() << "no error for " << c.Posted;
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.Refusal);
    }
    EXPECT_DOUBLE_EQ(Picker->GetDateTime(), At(2020, 12, 31, 10, 30)) << c.Posted;
    // Posting after the refusal shows that nothing of the rejected text had reached the field: the
    // record is stored with its old moment.
    Orders->Post();
    EXPECT_EQ(Shipped(1), "2020-12-31 10:30:00") << c.Posted;
  }
}

}  // namespace zqtest_checkbox

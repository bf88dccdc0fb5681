/*
 * Pins down how the rtl library treats dates and times as numbers, as text and across time zones,
 * and ends with rounding and decimal arithmetic. A TDateTime counts days from 30 December 1899
 * with the time of day as its fraction, so many expected values are plain sums, such as a date
 * plus 0.5 for noon. Tests of text hand a locally built TFormatSettings to each call, so the
 * separators and names of one test don't reach another. Tables drive the longer tests and stream
 * the row's input into the expectation, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FmtBcd.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/TestSupport.h"
#include "tests/platform/rtl/TestTables.h"

using namespace rtl;

namespace {

/// The settings the core fixes at start-up.
TFormatSettings CoreSettings() {
  // Fields not set below keep their invariant values, among them the English month names that
  // ReadingDates relies on for "05-Mar-2014".
  TFormatSettings fs = TFormatSettings::Invariant();
  fs.DateSeparator = '-';
  fs.ShortDateFormat = fs.LongDateFormat = "DD-MM-YYYY";
  fs.TimeSeparator = ':';
  fs.TimeAMString = fs.TimePMString = "";
  // MM means minutes here because it follows the hours; in the date format above the same letters
  // mean the month. With both AM/PM strings empty, the hours have to be on the 24-hour clock.
  fs.ShortTimeFormat = fs.LongTimeFormat = "HH:MM:SS";
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  return fs;
}

TEST(Dates, EncodeDecodeAndCalendar) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  // Two days after day zero: 31 December is day 1, 1 January is day 2.
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(1970, 1, 1), UnixDateDelta);
  EXPECT_EQ(EncodeDate(2000, 2, 29), 36585);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  // ADD_FAILURE is reached when nothing was thrown and records that without stopping the test.
  // EXPECT_THROW would check the type alone, while this form lets the handler compare the message
  // too. The same pattern returns below wherever the wording matters.
  try {
    EncodeDate(2014, 2, 29);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Invalid argument to date encode");
  }
  try {
    EncodeTime(24, 0, 0, 0);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Invalid argument to time encode");
  }
  TDateTime d;
  // The Try form reports a bad year, month or day by its result instead of throwing. Year 0 is
  // refused, and the accepted years reach at least from 1 to 9999.
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, d));
  EXPECT_FALSE(TryEncodeDate(2014, 13, 1, d));
  EXPECT_TRUE(TryEncodeDate(9999, 12, 31, d));

  Word y, m, dd, h, n, s, z;
  // The three quarters of a day added must not leak into the decoded date.
  DecodeDate(EncodeDate(2014, 3, 5) + 0.75, y, m, dd);
  EXPECT_EQ(y, 2014);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(dd, 5);
  DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, z);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(n, 45);
  EXPECT_EQ(s, 30);
  EXPECT_EQ(z, 250);
  // Rounded to the millisecond first: one microsecond before midnight is the next day.
  DecodeDate(EncodeDate(2014, 3, 5) + 0.99999999999, y, m, dd);
  EXPECT_EQ(dd, 6);
  // A negative value counts its time forward from the day's midnight.
  DecodeDate(-1.25, y, m, dd);
  DecodeTime(-1.25, h, n, s, z);
  // -1.25 is day -1, 29 December 1899, plus a quarter of a day, which gives 06:00. Plain addition
  // of the negative fraction would give 18:00 on the 28th instead.
  EXPECT_EQ(dd, 29);
  EXPECT_EQ(h, 6);

  // Century years are the edge case: 1900 and 2100 divide by 100 but not by 400 and have no leap
  // day, while 2000 and 2400 do.
  struct Row {
    Word year;
    bool leap;
  } leaps[] = {{1900, false}, {2000, true}, {2012, true}, {2013, false}, {2100, false}, {2400, true}};
  for (const auto& r : leaps) EXPECT_EQ(IsLeapYear(r.year), r.leap) << r.year;
  EXPECT_EQ(DaysInAMonth(2012, 2), 29);
  EXPECT_EQ(DaysInAMonth(2013, 2), 28);
  EXPECT_EQ(DaysInAMonth(2013, 4), 30);
  EXPECT_EQ(DaysInMonth(EncodeDate(2013, 12, 5)), 31);

  // 5 March 2014 was a Wednesday.
  EXPECT_EQ(DayOfWeek(EncodeDate(2014, 3, 5)), 4);
  // The two functions number the week differently. DayOfWeek runs from Sunday as 1 to Saturday as
  // 7, DayOfTheWeek from Monday as 1 to Sunday as 7, so a Wednesday is 4 in one and 3 in the
  // other.
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2014, 3, 5)), 3);
  EXPECT_EQ(DayOfWeek(EncodeDate(2014, 3, 9)), 1);  // Sunday
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2014, 3, 9)), 7);
  EXPECT_EQ(DayOfWeek(0), 7);  // 30 December 1899, a Saturday

  TDateTime dt = EncodeDate(2014, 3, 5) + EncodeTime(18, 0, 0, 0);
  EXPECT_EQ(DateOf(dt), EncodeDate(2014, 3, 5));
  EXPECT_DOUBLE_EQ(TimeOf(dt), 0.75);
  // Exact equality works because 0.75 has an exact binary form, so adding whole days loses
  // nothing.
  EXPECT_EQ(IncDay(dt, 30), EncodeDate(2014, 4, 4) + 0.75);
  EXPECT_EQ(IncDay(dt, -5), EncodeDate(2014, 2, 28) + 0.75);
  // A day the target month lacks is cut to that month's last day: 31 January plus one month is 28
  // February. Going back 13 months from March 2014 also crosses a year and lands on 28 February
  // 2013.
  EXPECT_EQ(IncMonth(EncodeDate(2014, 1, 31), 1), EncodeDate(2014, 2, 28));
  EXPECT_EQ(IncMonth(EncodeDate(2014, 3, 31), -13), EncodeDate(2013, 2, 28));
  // 30 hours are one day and 6 hours, hence the next date plus 0.25.
  EXPECT_EQ(IncHour(EncodeDate(2014, 3, 5), 30), EncodeDate(2014, 3, 6) + 0.25);
  EXPECT_EQ(MilliSecondsBetween(EncodeTime(0, 0, 1, 0), EncodeTime(0, 0, 0, 500)), 500);
  // The distance is 3.5 days and only whole days count. The later date stands first, so the order
  // of the arguments doesn't make the result negative.
  EXPECT_EQ(DaysBetween(EncodeDate(2014, 3, 5), EncodeDate(2014, 3, 1) + 0.5), 3);
}

// Writes and reads text with the settings from CoreSettings, and checks that each reading function
// names its own kind of value when it fails.
RTL_TABLE_TEST(Dates, TextWithCoreSettings) {
  const TFormatSettings fs = CoreSettings();
  const TDateTime d = EncodeDate(2014, 3, 5);
  EXPECT_EQ(DateToStr(d, fs), "05-03-2014");
  EXPECT_EQ(TimeToStr(EncodeTime(7, 8, 9, 0), fs), "07:08:09");
  EXPECT_EQ(TimeToStr(EncodeTime(23, 0, 0, 0), fs), "23:00:00");
  EXPECT_EQ(DateTimeToStr(d, fs), "05-03-2014");  // midnight: the time is left out
  EXPECT_EQ(DateTimeToStr(d + EncodeTime(0, 0, 1, 0), fs), "05-03-2014 00:00:01");
  EXPECT_EQ(DateTimeToStr(d + 0.5, fs), "05-03-2014 12:00:00");

  EXPECT_EQ(StrToDate("05-03-2014", fs), d);
  // Leading zeros are needed in neither the day nor the month, although the format has two letters
  // for each.
  EXPECT_EQ(StrToDate("5-3-2014", fs), d);
  EXPECT_EQ(StrToDateTime("05-03-2014 12:00:00", fs), d + 0.5);
  EXPECT_EQ(StrToDateTime("05-03-2014", fs), d);
  // Text that holds a time alone is accepted as a date and time; its date part is day zero, so the
  // value equals the bare time.
  EXPECT_DOUBLE_EQ(StrToDateTime("12:30", fs), EncodeTime(12, 30, 0, 0));
  EXPECT_DOUBLE_EQ(StrToTime("07:08:09", fs), EncodeTime(7, 8, 9, 0));
  try {
    StrToDate("", fs);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'' is not a valid date");
  }
  try {
    StrToTime("25:00", fs);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'25:00' is not a valid time");
  }
  try {
    StrToDateTime("31-02-2014 10:00", fs);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    // The whole input is quoted, not just the part at fault. Here the time is fine and the date
    // has the right form, but February has no 31st.
    EXPECT_EQ(e.Message(), "'31-02-2014 10:00' is not a valid date and time");
  }
}

// Runs TryStrToDate over three field orders: day first, month first and year first. The order
// comes from ShortDateFormat and the separator from DateSeparator, so the same digits can be right
// for one record and refused for another.
RTL_TABLE_TEST(Dates, ReadingDates) {
  TFormatSettings dmy = CoreSettings();
  TFormatSettings mdy = TFormatSettings::Invariant();  // MM/dd/yyyy
  TFormatSettings ymd = TFormatSettings::Invariant();
  ymd.ShortDateFormat = "yyyy.mm.dd";
  ymd.DateSeparator = '.';
  // Text without a year, such as "05-03", takes the current one, so that row's expected year has
  // to be computed at run time.
  const Word year = CurrentYear();
  struct Row {
    const char* text;
    const TFormatSettings* fs;
    bool ok;
    Word y, m, d;
  } rows[] = {
      {"05-03-2014", &dmy, true, 2014, 3, 5},
      {" 05 - 03 - 2014 ", &dmy, true, 2014, 3, 5},
      {"05-03-2014-", &dmy, true, 2014, 3, 5},  // a trailing separator is allowed
      {"05-Mar-2014", &dmy, true, 2014, 3, 5},
      {"05-march-2014", &dmy, true, 2014, 3, 5},
      {"Mar-05-2014", &dmy, false, 0, 0, 0},  // a name only where the month stands
      {"05-03", &dmy, true, year, 3, 5},
      {"03/05/2014", &mdy, true, 2014, 3, 5},
      {"2014.03.05", &ymd, true, 2014, 3, 5},
      {"05/03/2014", &dmy, false, 0, 0, 0},  // wrong separator
      {"05", &dmy, false, 0, 0, 0},
      {"30-02-2014", &dmy, false, 0, 0, 0},
      {"05-03-2014x", &dmy, false, 0, 0, 0},
      {"05-03-2014 10:00", &dmy, false, 0, 0, 0},  // a date alone takes no time
      {"", &dmy, false, 0, 0, 0},
  };
  for (const auto& r : rows) {
    // Starting at -1, which is 29 December 1899 and matches no row, exposes a call that reports
    // success without storing a date. For refused rows the value isn't looked at.
    TDateTime v = -1;
    EXPECT_EQ(TryStrToDate(r.text, v, *r.fs), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(v, EncodeDate(r.y, r.m, r.d)) << r.text;
    }
  }
}

// Writes dates under many formats and separators and reads them back with the same settings, which
// must give the same day. The later parts take the awkward cases: blanks as separator, and month
// names that look like numbers or begin with blanks.
RTL_TABLE_TEST(Dates, DatesWrittenReadBackWithEverySeparator) {
  struct Row {
    const char* format;
    char separator;
    const char* written;  // 29 February 2024
  } rows[] = {
      {"dd/mm/yyyy", ' ', "29 02 2024"},   {"d/mmm/yyyy", ' ', "29 Feb 2024"},
      {"mmmm/d/yyyy", ' ', "February 29 2024"}, {"yyyy/mm/dd", ' ', "2024 02 29"},
      {"dd/mm/yyyy", '.', "29.02.2024"},   {"mm/dd/yyyy", '/', "02/29/2024"},
      {"yyyy/m/d", '-', "2024-2-29"},      {"dd/mmm/yyyy", '-', "29-Feb-2024"},
  };
  const TDateTime leapDay = EncodeDate(2024, 2, 29);
  for (const auto& r : rows) {
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.ShortDateFormat = r.format;
    fs.DateSeparator = r.separator;
    const std::string text = DateToStr(leapDay, fs);
    EXPECT_EQ(text, r.written) << r.format << " '" << r.separator << "'";
    // The last day of 1999 and the first of 2000 add a change of year and century, and fields of
    // one digit where the format doesn't pad.
    for (TDateTime day : {leapDay, EncodeDate(1999, 12, 31), EncodeDate(2000, 1, 1)}) {
      TDateTime back = -1;
      EXPECT_TRUE(TryStrToDate(DateToStr(day, fs), back, fs)) << DateToStr(day, fs);
      EXPECT_EQ(back, day) << DateToStr(day, fs);
      // With a blank as separator, the blank before the time looks like one more date separator.
      // "29 02 2024 10:30:00" reads back only if the date ends after its third field.
      const TDateTime moment = day + EncodeTime(10, 30, 0, 0);
      EXPECT_TRUE(TryStrToDateTime(DateTimeToStr(moment, fs), back, fs)) << DateTimeToStr(moment, fs);
      EXPECT_DOUBLE_EQ(back, moment) << DateTimeToStr(moment, fs);
    }
  }
  // Blanks as separator: a run of them is one separator; none is none.
  TFormatSettings blank = TFormatSettings::Invariant();
  blank.ShortDateFormat = "dd/mm/yyyy";
  blank.DateSeparator = ' ';
  TDateTime v = -1;
  // The tab counts as a blank too, and blanks at either end are ignored.
  EXPECT_TRUE(TryStrToDate("  29   02\t2024 ", v, blank));
  EXPECT_EQ(v, leapDay);
  EXPECT_FALSE(TryStrToDate("29022024", v, blank));
  EXPECT_FALSE(TryStrToDate("29-02-2024", v, blank));
  // A number the separator follows stays a number, whatever month name begins
  // with its digits and reads on across the separator.
  for (const auto& [format, separator, name, written] :
       {std::tuple<const char*, char, const char*, const char*>{"mm/dd/yyyy", '/', "02/", "02/29/2024"},
        {"mm/dd/yyyy", ' ', "02 2", "02 29 2024"},
        {"dd/mm/yyyy", '.', "29.0", "29.02.2024"},
        {"yyyy/mm/dd", '-', "2024-", "2024-02-29"}}) {
    TFormatSettings digits = TFormatSettings::Invariant();
    digits.ShortDateFormat = format;
    digits.DateSeparator = separator;
    // Index 5 is June, as index 1 is February further down. If the reader tried names before
    // numbers, "02/29/2024" would match the name "02/" and turn February into June, having
    // swallowed the separator as well.
    digits.ShortMonthNames[5] = name;
    const std::string text = DateToStr(leapDay, digits);
    EXPECT_EQ(text, written);
    v = -1;
    EXPECT_TRUE(TryStrToDate(text, v, digits)) << text << " with the name \"" << name << "\"";
    EXPECT_EQ(v, leapDay) << text;
  }
  // A month name that begins with blanks or digits reads back, also after a blank separator.
  for (const char* name : {"  Fe", "2nd"}) {
    for (char separator : {'-', ' '}) {
      TFormatSettings padded = TFormatSettings::Invariant();
      padded.ShortDateFormat = "dd/mmm/yyyy";
      padded.DateSeparator = separator;
      padded.ShortMonthNames[1] = name;
      const std::string text = DateToStr(leapDay, padded);
      // With a blank separator and the name "  Fe" the text is "29   Fe 2024", three blanks in a
      // row. A reader that skips the whole run as one separator must still recognise the name
      // without its own leading blanks. "2nd" has the opposite trap: its first digit could pass
      // for month 2.
      EXPECT_EQ(text, std::string("29") + separator + name + separator + "2024");
      v = -1;
      EXPECT_TRUE(TryStrToDate(text, v, padded)) << text;
      EXPECT_EQ(v, leapDay) << text;
    }
  }
}

// Checks how a year of one or two digits gets its century, for a sliding window and for a fixed
// century. The expected values follow from the current year, so they move along with the clock.
RTL_TABLE_TEST(Dates, TwoDigitYearWindow) {
  TFormatSettings fs = CoreSettings();
  const int year = CurrentYear();
  // Window 50: the year lands within the 50 years before this year and the 49 after.
  fs.TwoDigitYearCenturyWindow = 50;
  for (int yy : {0, 30, 49, 50, 75, 99}) {
    // The window starts at base. The two digits are first put into base's century and moved on by
    // 100 years if that falls before base. In 2030, base is 1980: 99 gives 1999 and stays, while
    // 30 gives 1930 and becomes 2030.
    int base = year - 50;
    int want = base / 100 * 100 + yy;
    if (want < base) want += 100;
    TDateTime v;
    ASSERT_TRUE(TryStrToDate("01-01-" + std::string(yy < 10 ? "0" : "") + IntToStr(yy), v, fs));
    EXPECT_EQ(YearOf(v), want) << yy;
  }
  // These hold for every year from 2025 to 2048.
  if (year >= 2025 && year <= 2048) {
    EXPECT_EQ(YearOf(StrToDate("01-01-30", fs)), 2030);
    EXPECT_EQ(YearOf(StrToDate("01-01-99", fs)), 1999);
    EXPECT_EQ(YearOf(StrToDate("01-01-75", fs)), 2075);
  }
  // Window 0: always the current century.
  fs.TwoDigitYearCenturyWindow = 0;
  EXPECT_EQ(YearOf(StrToDate("01-01-99", fs)), year / 100 * 100 + 99);
  // Three digits and more are taken as written.
  EXPECT_EQ(YearOf(StrToDate("01-01-099", fs)), 99);
  // A single digit is completed like two digits, in contrast to "099" above, which means the year
  // 99 itself.
  EXPECT_EQ(YearOf(StrToDate("1-1-1", fs)), year / 100 * 100 + 1);
}

// Checks the forms of time that TryStrToTime takes, with a 24-hour record and with a 12-hour one.
// Minutes and seconds may be left out, but a separator must have a number after it.
RTL_TABLE_TEST(Dates, ReadingTimes) {
  TFormatSettings fs = CoreSettings();
  TFormatSettings picker;  // the time picker's record: all empty but its own fields
  // Both strings are empty, yet "PM" and "am" are understood below, in either case and before or
  // after the digits. On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, and hours 0 and 13
  // are refused once a marker is present.
  picker.TimeAMString = picker.TimePMString = "";
  picker.TimeSeparator = ':';
  picker.ShortTimeFormat = picker.LongTimeFormat = "hh:mm AM/PM";
  struct Row {
    const char* text;
    const TFormatSettings* fs;
    bool ok;
    Word h, n, s, z;
  } rows[] = {
      {"7", &fs, true, 7, 0, 0, 0},
      {"07:08", &fs, true, 7, 8, 0, 0},
      {"07:08:09", &fs, true, 7, 8, 9, 0},
      {"07:08:09.5", &fs, true, 7, 8, 9, 5},  // the digits after the point count milliseconds
      {"  23:59:59  ", &fs, true, 23, 59, 59, 0},
      {"12:30 PM", &picker, true, 12, 30, 0, 0},
      {"12:30 AM", &picker, true, 0, 30, 0, 0},
      {"01:15 pm", &picker, true, 13, 15, 0, 0},
      {"PM 01:15", &picker, true, 13, 15, 0, 0},
      {"am 11:59", &picker, true, 11, 59, 0, 0},
      {"11:59am", &picker, true, 11, 59, 0, 0},
      {"13:00 PM", &picker, false, 0, 0, 0, 0},
      {"00:10 AM", &picker, false, 0, 0, 0, 0},
      {"24:00", &fs, false, 0, 0, 0, 0},
      {"12:60", &fs, false, 0, 0, 0, 0},
      {"12:", &fs, false, 0, 0, 0, 0},
      {"12:30:", &fs, false, 0, 0, 0, 0},
      {"12:30 x", &fs, false, 0, 0, 0, 0},
      {"", &fs, false, 0, 0, 0, 0},
      {"AM", &picker, false, 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    TDateTime v = -1;
    EXPECT_EQ(TryStrToTime(r.text, v, *r.fs), r.ok) << r.text;
    if (r.ok) {
      EXPECT_DOUBLE_EQ(v, EncodeTime(r.h, r.n, r.s, r.z)) << r.text;
    }
  }
}

// Sets purely numeric year-month-day pictures beside near look-alikes that hold quotes, names,
// extra letters or hours, so that a shortcut for the common form can't take in its neighbours.
// Under the settings here a slash becomes the separator '.', while a hyphen is copied as it
// stands.
RTL_TABLE_TEST(Dates, NumericDatePicturesAndTheirNeighbours) {
  TFormatSettings fs = TFormatSettings::Invariant();
  fs.DateSeparator = '.';
  const TDateTime leapDay = EncodeDate(2024, 2, 29);
  struct Row {
    const char* picture;
    TDateTime value;
    const char* text;
  } rows[] = {
      {"YYYY-MM-dd", leapDay, "2024-02-29"},
      {"yyyy/mm/dd", leapDay, "2024.02.29"},
      {"yyyy mm dd", EncodeDate(1, 1, 1), "0001 01 01"},
      {"yyyy-mm-dd", EncodeDate(9999, 12, 31), "9999-12-31"},
      {"yyyy-mm-dd", leapDay + EncodeTime(23, 59, 59, 999) + 0.0000000001, "2024-02-29"},
      {"yyyy-mm-dd", leapDay - 0.5 / 86400000, "2024-02-29"},  // half a millisecond before midnight
      {"yyyy\"mm\"dd", leapDay, "2024mm29"},
      {"yyyy'm'mdd", leapDay, "2024m229"},
      {"yyyy-mm-ddd", leapDay, "2024-02-Thu"},
      {"yyyyymm-dd", leapDay, "202402-29"},
      {"dd-mm-yyyy", leapDay, "29-02-2024"},
      {"yyyy-hh-dd", leapDay + 0.5, "2024-12-29"},
  };
  for (const auto& r : rows) {
    // DateToStr takes its picture from ShortDateFormat, so both routes must give the same text for
    // each row. The two rows near midnight also fix the rounding: 23:59:59.999 plus about 9
    // microseconds stays on the 29th, and half a millisecond before midnight counts as the 29th
    // already.
    fs.ShortDateFormat = r.picture;
    EXPECT_EQ(FormatDateTime(r.picture, r.value, fs), r.text) << r.picture;
    EXPECT_EQ(DateToStr(r.value, fs), r.text) << r.picture;
  }
}

// Goes through the format letters with one fixed moment. The length of a run picks the form, as d,
// dd, ddd and dddd give 5, 05, Wed and Wednesday, and upper and lower case letters mean the same.
// An empty format acts like "c", which leaves out the time at midnight.
RTL_TABLE_TEST(Dates, FormatDateTimeSpecifiers) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  const TDateTime dt = EncodeDate(2014, 3, 5) + EncodeTime(14, 7, 9, 45);  // a Wednesday
  const TDateTime morning = EncodeDate(2014, 3, 5) + EncodeTime(0, 5, 0, 0);
  struct Row {
    const char* format;
    TDateTime value;
    const char* text;
  } rows[] = {
      {"d dd ddd dddd", dt, "5 05 Wed Wednesday"},
      {"ddddd", dt, "03/05/2014"},
      {"dddddd", dt, "Wednesday, March 5, 2014"},
      {"m mm mmm mmmm", dt, "3 03 Mar March"},
      {"y yy yyy yyyy", dt, "14 14 2014 2014"},
      {"h hh n nn s ss z zzz", dt, "14 14 7 07 9 09 45 045"},
      {"hh:mm", dt, "14:07"},          // m after h is minutes
      {"hh:mm:ss mm/dd", dt, "14:07:09 03/05"},
      {"HH:MM:SS", dt, "14:07:09"},
      {"DD-MM-YYYY", dt, "05-03-2014"},
      {"h:nn am/pm", dt, "2:07 pm"},
      {"h:nn AM/PM", morning, "12:05 AM"},
      {"hh:nn A/P", dt, "02:07 P"},
      {"h ampm", dt, "2 PM"},
      {"t", dt, "14:07"},
      {"tt", dt, "14:07:09"},
      {"c", dt, "03/05/2014 14:07:09"},
      {"c", EncodeDate(2014, 3, 5), "03/05/2014"},
      {"", dt, "03/05/2014 14:07:09"},
      {"yyyy/mm/dd hh:nn", dt, "2014/03/05 14:07"},
      {"'day' d \"of\" mmmm", dt, "day 5 of March"},
      {"dd.mm.yyyy", dt, "05.03.2014"},
      {"e ee gg", dt, "2014 2014 A.D."},
  };
  for (const auto& r : rows) EXPECT_EQ(FormatDateTime(r.format, r.value, fs), r.text) << r.format;
  TFormatSettings dash = fs;
  dash.DateSeparator = '-';
  dash.TimeSeparator = '.';
  // Slash and colon in a format are placeholders that take the record's separators, unlike other
  // punctuation such as the full stop above.
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", dt, dash), "2014-03-05 14.07");
}

// Ties TDateTime to Unix time in seconds and milliseconds, before and after 1970, then converts
// between local time and UTC. The inner blocks end each guard's lifetime before the next one
// begins, so the guards for two zones never overlap.
TEST(Dates, UnixTimeAndTimeZones) {
  EXPECT_EQ(DateTimeToUnix(EncodeDate(1970, 1, 1)), 0);
  // 5 March 2014 is 16134 days after 1970 began; times 86400, plus 43200 for noon, that is
  // 1394020800.
  EXPECT_EQ(DateTimeToUnix(EncodeDate(2014, 3, 5) + 0.5), 1394020800);
  EXPECT_EQ(UnixToDateTime(1394020800), EncodeDate(2014, 3, 5) + 0.5);
  EXPECT_EQ(DateTimeToUnixMs(EncodeDate(1970, 1, 1) + EncodeTime(0, 0, 1, 500)), 1500);
  EXPECT_EQ(DateTimeToUnixMs(EncodeDate(1969, 12, 31) + EncodeTime(23, 59, 59, 0)), -1000);
  EXPECT_TRUE(SameDateTime(UnixMsToDateTime(-1000), EncodeDate(1969, 12, 31) + EncodeTime(23, 59, 59, 0)));
  {
    testsupport::TTimeZoneGuard utc("UTC");
    EXPECT_EQ(LocalToUTC(25569.0), 25569.0);
    EXPECT_EQ(UTCToLocal(25569.0), 25569.0);
  }
  {
    testsupport::TTimeZoneGuard berlin("Europe/Berlin");
    // Winter: UTC+1; summer: UTC+2 (the rule for the date, not for today).
    const TDateTime winter = EncodeDate(2014, 1, 15) + EncodeTime(12, 0, 0, 250);
    const TDateTime summer = EncodeDate(2014, 7, 15) + EncodeTime(12, 0, 0, 250);
    // The offsets are fractions such as 1/24 that have no exact binary form, so these results are
    // compared with SameDateTime rather than for equality.
    EXPECT_TRUE(SameDateTime(LocalToUTC(winter), winter - 1.0 / 24));
    EXPECT_TRUE(SameDateTime(LocalToUTC(summer), summer - 2.0 / 24));
    EXPECT_TRUE(SameDateTime(UTCToLocal(winter - 1.0 / 24), winter));
    EXPECT_TRUE(SameDateTime(UTCToLocal(summer - 2.0 / 24), summer));
    EXPECT_EQ(MilliSecondOf(LocalToUTC(winter)), 250);
    // Passing false marks the value as local: 01:00 in Berlin on that day is midnight UTC.
    EXPECT_EQ(DateTimeToUnix(EncodeDate(1970, 1, 1) + 1.0 / 24, false), 0);
  }
  {
    testsupport::TTimeZoneGuard ny("America/New_York");
    const TDateTime t = EncodeDate(2014, 3, 5) + 0.5;
    // Five hours, because New York was still on winter time on 5 March 2014; summer time began
    // there on the 9th.
    EXPECT_TRUE(SameDateTime(LocalToUTC(t), t + 5.0 / 24));
  }
  // std::time drops the fraction of a second and the clock moves between the two calls, hence the
  // tolerance of two seconds.
  EXPECT_LT(std::abs(NowUTC() - UnixToDateTime(std::time(nullptr))), 2.0 / 86400);
}

// mktime returns -1 both for an error and for the last second before 1970, so a conversion that
// takes each -1 for a failure would break on that one valid second.
TEST(Dates, LocalToUTCAroundTheEpoch) {
  // Every second around 1970-01-01 00:00 UTC converts, in zones west and
  // east of UTC, the second before it (mktime's -1) included.
  struct Zone {
    const char* Name;
    int OffsetSeconds;  // local minus UTC in January 1970
  } zones[] = {{"UTC", 0},
               {"Europe/Berlin", 3600},
               {"Asia/Kolkata", 19800},
               {"Asia/Tokyo", 32400},
               {"Pacific/Auckland", 43200},
               {"America/New_York", -18000},
               {"America/Los_Angeles", -28800}};
  for (const Zone& z : zones) {
    testsupport::TTimeZoneGuard guard(z.Name);
    for (Int64 utcSeconds = -3; utcSeconds <= 2; ++utcSeconds) {
      // Builds the local time from the UTC second and the zone's offset. For second -1 in Berlin
      // that is 3599250 ms, or 00:59:59.250 local time.
      const TDateTime local = UnixMsToDateTime((utcSeconds + z.OffsetSeconds) * 1000 + 250);
      TDateTime utc = 0;
      ASSERT_NO_THROW(utc = LocalToUTC(local)) << z.Name << " " << utcSeconds;
      EXPECT_EQ(DateTimeToUnixMs(utc), utcSeconds * 1000 + 250) << z.Name << " " << utcSeconds;
      // The quarter second makes the rounding visible: second -1 lies at -750 ms and must still
      // count as -1, so whole seconds round down and not towards zero.
      EXPECT_EQ(DateTimeToUnix(local, false), utcSeconds) << z.Name << " " << utcSeconds;
    }
  }
}

TEST(Dates, NowAndDate) {
  TDateTime before = Now();
  TDateTime today = Date();
  EXPECT_EQ(today, std::trunc(today));
  // Midnight may pass between the two calls, so the dates may differ by one day.
  EXPECT_LE(std::abs(today - std::trunc(before)), 1);
  EXPECT_GE(Time(), 0);
  EXPECT_LT(Time(), 1);
  EXPECT_GE(CurrentYear(), 2024);
  // Without further arguments the value is taken as UTC already: the hour stays 01 and the text
  // ends in Z.
  EXPECT_EQ(DateToISO8601(EncodeDate(2014, 3, 5) + EncodeTime(1, 2, 3, 4)), "2014-03-05T01:02:03.004Z");
}

// Compares the two ways of rounding a half, then takes decimal numbers through reading, writing,
// comparison and conversion to double and Currency.
RTL_TABLE_TEST(MathAndBcd, RoundToAndBcd) {
  struct Row {
    double v;
    int digit;
    double want;
  } rows[] = {
      {1234567, 3, 1235000}, {1.234, -2, 1.23}, {1.235, -2, 1.24}, {2.5, 0, 2}, {3.5, 0, 4},
      {-2.5, 0, -2},         {0.125, -2, 0.12}, {0.375, -2, 0.38}, {1500, 3, 2000}, {2500, 3, 2000},
  };
  // The digit is a power of ten: 3 rounds to thousands, -2 to hundredths. RoundTo sends a half to
  // the even neighbour, so 2500 is 2.5 thousands and becomes 2000, while 1500 also becomes 2000.
  // SimpleRoundTo below sends a half away from zero.
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(RoundTo(r.v, r.digit), r.want) << r.v << " " << r.digit;
  EXPECT_DOUBLE_EQ(SimpleRoundTo(0.125, -2), 0.13);
  EXPECT_DOUBLE_EQ(SimpleRoundTo(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(Ceil(1.1), 2);
  EXPECT_EQ(Floor(-1.1), -2);

  const TFormatSettings fs = TFormatSettings::Invariant();
  struct BcdRow {
    const char* text;
    bool ok;
    const char* back;
    // Precision counts the digits kept and places those after the point, once needless zeros are
    // gone: "007.500" is kept as 7.5, with 2 and 1. Zero keeps one digit and loses its sign.
    // Exponents, a comma as decimal sign and a number of 65 digits are refused.
    int precision, places;
  } bcd[] = {
      {"123.45", true, "123.45", 5, 2},  {"-0.05", true, "-0.05", 2, 2},  {"007.500", true, "7.5", 2, 1},
      {"0", true, "0", 1, 0},            {"-0.000", true, "0", 1, 0},     {"1.", true, "1", 1, 0},
      {"1,5", false, "", 0, 0},          {"", false, "", 0, 0},           {"1e5", false, "", 0, 0},
      {"12345678901234567890123456789012345678901234567890123456789012345", false, "", 0, 0},
  };
  for (const auto& r : bcd) {
    TBcd b;
    EXPECT_EQ(TryStrToBcd(r.text, b, fs), r.ok) << r.text;
    if (!r.ok) continue;
    EXPECT_EQ(BcdToStr(b, fs), r.back) << r.text;
    EXPECT_EQ(b.Precision, r.precision) << r.text;
    EXPECT_EQ(b.Places(), r.places) << r.text;
  }
  EXPECT_THROW(StrToBcd("x", fs), EConvertError);
  EXPECT_EQ(BcdCompare(StrToBcd("1.50", fs), StrToBcd("1.5", fs)), 0);
  EXPECT_EQ(BcdCompare(StrToBcd("-2", fs), StrToBcd("1", fs)), -1);
  EXPECT_EQ(BcdCompare(StrToBcd("10", fs), StrToBcd("9.99", fs)), 1);
  // Between two negative numbers the larger magnitude is the smaller value, so the result is the
  // reverse of the line above.
  EXPECT_EQ(BcdCompare(StrToBcd("-10", fs), StrToBcd("-9.99", fs)), -1);
  EXPECT_DOUBLE_EQ(BcdToDouble(StrToBcd("-12.25", fs)), -12.25);
  EXPECT_EQ(BcdToStr(DoubleToBcd(0.1), fs), "0.1");
  // Scaled counts ten-thousandths: 1.23456 is 12345.6 of them and rounds to 12346.
  EXPECT_EQ(BcdToCurr(StrToBcd("1.23456", fs)).Scaled, 12346);
  EXPECT_EQ(BcdToStr(CurrToBcd(Currency::FromScaled(-5)), fs), "-0.0005");
  // This one already fails while being read, since an exponent is refused as in the table. The
  // next one reads well but overflows: 10 to the 18th times 10000 is 10 to the 22nd, more than 64
  // bits hold.
  EXPECT_THROW(BcdToCurr(StrToBcd("1e30", fs)), EConvertError);
  EXPECT_THROW(BcdToCurr(StrToBcd("1000000000000000000", fs)), EOverflow);
}

}  // namespace

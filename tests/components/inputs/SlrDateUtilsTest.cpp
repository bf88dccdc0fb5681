// The solar calendar: serials, the leap rule, reading and writing solar texts,
// the names and messages as stored, and every day of two centuries both ways.
#include <gtest/gtest.h>

#include <barrier>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "components/inputs/IWZQJQSlrDateUtils.h"
#include "core/json/IWZQJSSuperObject.h"
#include "platform/rtl/Exceptions.h"

namespace zqtest_slr {

using namespace zq;
using rtl::Word;

/// The Unicode code points of a UTF-8 text.
std::vector<char32_t> CodePoints(std::string_view AText) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < AText.size();) {
    const auto b = static_cast<unsigned char>(AText[i]);
    // The lead byte alone gives the sequence length, so the text must be well-formed UTF-8: 0xD8
    // lies below 0xE0 and starts a sequence of two bytes.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask strips the length bits from the lead byte, and each following byte adds six more.
    // For D8 A8, 0xD8 & 0x1F is 0x18, shifted to 0x600, and the low bits 0x28 make U+0628.
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(AText[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// Builds the expected serials of the other tests. A refused date is reported with its parts but
// does not stop the test, so the caller then goes on with a meaningless value.
double Serial(Word AYear, Word AMonth, Word ADay) {
  double v = -1;
  EXPECT_TRUE(TryEncodeSlrDate(AYear, AMonth, ADay, v)) << AYear << "/" << AMonth << "/" << ADay;
  return v;
}

TEST(SlrDateUtils, SerialsAndTheLeapRule) {
  // Adding this offset to a solar serial gives the date-time value, and subtracting it leads back.
  // Date-time 0 is therefore serial 0 + 466699, the last case of the table below.
  EXPECT_EQ(DifferenceOfMS(), -466699);
  struct TCase {
    double Serial;
    Word Year, Month, Day;
  };
  // Serial 0 is the first day of year 1, a leap year of 366 days, so 365 is still its 30th of
  // month 12. The fraction of 0.75 is time and does not move the day. A cycle of 33 years has 33 *
  // 365 + 8 = 12053 days, which makes 12052 the last day of year 33 and 12053 the first of year
  // 34.
  const TCase cases[] = {
      {0, 1, 1, 1}, {365, 1, 12, 30}, {366, 2, 1, 1}, {0.75, 1, 1, 1}, {12052, 33, 12, 29}, {12053, 34, 1, 1},
      {466699, 1278, 10, 9},
  };
  for (const TCase& c : cases) {
    Word y = 0, m = 0, d = 0;
    DecodeSlrDate(c.Serial, y, m, d);
    EXPECT_EQ(y, c.Year) << c.Serial;
    EXPECT_EQ(m, c.Month) << c.Serial;
    EXPECT_EQ(d, c.Day) << c.Serial;
  }
  // The result counts the days of all years up to and including the given one, which is also the
  // serial of the next year's first day.
  EXPECT_EQ(SlrYearToSlrSerial(33), 12053);
  EXPECT_EQ(SlrYearToSlrSerial(1), 366);
  EXPECT_EQ(GetSlrYearTable(), SlrYearTable1);
  // Index 11 is month 12, the one whose length depends on the leap rule.
  EXPECT_EQ(GetSlrDayTable(1399)[11], 30);
  EXPECT_EQ(GetSlrDayTable(1398)[11], 29);
  // The rule and the year table agree over 3000 years.
  for (Word year = 1; year <= 3000; ++year) {
    // The place in the 33-year cycle, counted from 1, so the table index is one less: 1399 % 33 is
    // 13 and reads entry 12. Remainder 0 is the 33rd year, taken as a common year without a look
    // at the table.
    const int r = year % 33;
    const bool tableLeap = r != 0 && SlrYearTable1[static_cast<std::size_t>(r - 1)] == 366;
    // An assertion, so a broken rule stops at the first wrong year and does not report thousands.
    ASSERT_EQ(SlrLeapYear(year), tableLeap) << year;
    // The day count must grow by exactly the length of the year. Year 1 asks for the count of year
    // 0 here, which has to be 0.
    ASSERT_EQ(SlrYearToSlrSerial(year) - SlrYearToSlrSerial(static_cast<Word>(year - 1)), tableLeap ? 366 : 365) << year;
  }
}

TEST(SlrDateUtils, DatesOfTheGregorianCalendar) {
  struct TCase {
    rtl::TDateTime Date;
    const char* Text;
  };
  // Both kinds of year end are covered: 1398 is common and closes on the 29th, 1399 is leap and
  // closes on the 30th, so the new year falls on 20 March 2020 and on 21 March 2021.
  const TCase cases[] = {
      {0, "1278/10/09"},
      {rtl::EncodeDate(2020, 3, 20), "1399/01/01"},
      {rtl::EncodeDate(2020, 3, 19), "1398/12/29"},
      {rtl::EncodeDate(2021, 3, 20), "1399/12/30"},
      {rtl::EncodeDate(2021, 3, 21), "1400/01/01"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DateTimeToSlrString("yyyy/mm/dd", c.Date), c.Text) << c.Date;
}

TEST(SlrDateUtils, ReadingTexts) {
  const std::string zeros244(244, '0'), zeros260(260, '0');
  struct TCase {
    std::string Text;
    bool DateOk;
    double Serial;
  };
  const double nowruz = Serial(1399, 1, 1);
  // Ties the solar encoder to the Gregorian one before the cases rely on it: 43910 + 466699 =
  // 510609.
  EXPECT_EQ(nowruz, rtl::EncodeDate(2020, 3, 20) - DifferenceOfMS());
  // Month 12 ends on day 30 at most, and on day 29 in the common year 1398. A part may be
  // hexadecimal after a dollar sign: $577 is 1399. Leading zeros are harmless as long as the
  // slashes come early enough: after 244 zeros they stand at characters 249 and 252, after 260 the
  // first is already at 265.
  const TCase cases[] = {
      {"1399/01/01", true, nowruz},
      {"1399/12/30", true, Serial(1399, 12, 30)},
      {"1399/13/01", false, 0},
      {"1399/12/31", false, 0},
      {"1398/12/30", false, 0},
      {"0/1/1", false, 0},
      {"1399-01-01", false, 0},
      {"1399/01", false, 0},
      {"1399/01/01/02", false, 0},
      {"1399/00/01", false, 0},
      {"10000/01/01", false, 0},
      {"-1/01/01", false, 0},
      // Parts beyond 16 bits are no dates (65536 + 1399 is not 1399).
      {"66935/01/01", false, 0},
      {"1399/65537/01", false, 0},
      {"$577/1/1", true, Serial(1399, 1, 1)},
      // The slashes must stand within the first 255 characters.
      {zeros244 + "1399/01/01", true, nowruz},
      {zeros260 + "1399/01/01", false, 0},
  };
  for (const TCase& c : cases) {
    // A marker value: a refused text must leave the caller's variable as it was, which the second
    // check below confirms.
    double v = -7;
    EXPECT_EQ(TryStrToSlrDate(c.Text, v), c.DateOk) << c.Text;
    EXPECT_EQ(v, c.DateOk ? c.Serial : -7) << c.Text;
    // The raising form must accept and refuse exactly the same texts as the one returning a bool.
    if (c.DateOk) EXPECT_EQ(StrToSlrDate(c.Text), c.Serial) << c.Text;
    else EXPECT_THROW(StrToSlrDate(c.Text), rtl::EConvertError) << c.Text;
  }
  double v = 0;
  ASSERT_TRUE(TryStrToSlrDateTime("1399/01/01 10:30", v));
  // Half past ten is 10.5 / 24 = 0.4375 of a day. The comparison allows for rounding of the last
  // bits, while a text without a time must give the whole serial exactly.
  EXPECT_DOUBLE_EQ(v, nowruz + 10.5 / 24);
  EXPECT_EQ(StrToSlrDateTime("1399/01/01"), nowruz);
  // A bad time spoils the whole text even when its date is good, and a bad date does so even when
  // its time is good.
  EXPECT_FALSE(TryStrToSlrDateTime("1399/01/01 xx", v));
  EXPECT_FALSE(TryStrToSlrDateTime("1399/13/01 10:30", v));
}

TEST(SlrDateUtils, ErrorsAndTheirMessages) {
  // Compared as code points, since the size of a UTF-8 string counts bytes and these letters take
  // two each.
  const std::vector<char32_t> date = CodePoints(SlrInvalidDateMessage), time = CodePoints(SlrInvalidDateTimeMessage);
  // The size is asserted first because the checks below index into the list. The full stop stands
  // first in the date message and last in the date-time message; both are kept exactly as stored.
  ASSERT_EQ(date.size(), 27u);
  EXPECT_EQ(date.front(), U'.');
  EXPECT_EQ(date[1], U'\u062A');
  ASSERT_EQ(time.size(), 26u);
  EXPECT_EQ(time.front(), U'\u0632');
  EXPECT_EQ(time.back(), U'.');
  struct TCase {
    const char* Name;
    std::function<void()> Call;
    std::string_view Message;
  };
  // The date of the second case is valid and only its time is not, so the date-time message is
  // expected. Decoding raises the plain date message for a serial below 0.
  const TCase cases[] = {
      {"StrToSlrDate", [] { StrToSlrDate("1399/13/01"); }, SlrInvalidDateMessage},
      {"StrToSlrDateTime", [] { StrToSlrDateTime("1399/01/01 25:99"); }, SlrInvalidDateTimeMessage},
      {"DecodeSlrDate below 0",
       [] {
         Word y, m, d;
         DecodeSlrDate(-1, y, m, d);
       },
       SlrInvalidDateMessage},
      {"ShowErrorMessage", [] { ShowErrorMessage("x"); }, "x"},
  };
  for (const TCase& c : cases) {
    try {
      c.Call();
      // Reached only when the call returns normally; without it, a function that stopped raising
      // would pass unnoticed.
      ADD_FAILURE() << c.Name << " did not raise";
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Name;
      // The handler would also catch a derived class, so the exact class is checked by its name.
      EXPECT_EQ(std::string(e.ClassName()), "EConvertError") << c.Name;
    }
  }
}

TEST(SlrDateUtils, Formats) {
  // 1399/01/01 (20 March 2020, a Friday) at 13:05:09.
  const double friday = Serial(1399, 1, 1) + (13 * 3600 + 5 * 60 + 9) / 86400.0;
  const double midnight = Serial(1399, 1, 1);
  struct TCase {
    const char* Format;
    double Serial;
    std::string Text;
  };
  // Letters after an hour mean minutes, otherwise months. Overlong runs are cut to the longest
  // known form, and a change of case starts a new run, so "Mm" prints month 7 twice. Any AM/PM
  // mark switches to the twelve-hour clock, where midnight is 12. An empty format adds the time
  // only from one full second on: 0.9 seconds still print the bare date. Day names count from
  // Sunday as 0, so Friday is index 5. An unclosed quote runs to the end.
  const TCase cases[] = {
      {"hh:mm AM/PM", friday, "01:05 PM"},
      {"hh:mm am/pm", midnight + 5 / 1440.0, "12:05 am"},
      {"h:m a/p", friday, "1:5 p"},
      {"hh:mm AMPM", friday, "01:05 \xD8\xA8.\xD8\xB8"},
      {"hh:mm AMPM", midnight, "12:00 \xD9\x82.\xD8\xB8"},
      {"hh:nn:ss", friday, "13:05:09"},
      {"hhh:nnn", friday, "13:05"},
      {"yy", friday, "99"},
      {"y", Serial(1405, 1, 1), "05"},
      {"yyyyy", Serial(805, 1, 1), "0805"},
      {"d/m/yyyy", Serial(1399, 2, 3), "3/2/1399"},
      {"mmm", friday, std::string(SlrShortMonthNames[0])},
      {"mmmm", Serial(1399, 10, 5), std::string(SlrLongMonthNames[9])},
      {"ddd", friday, std::string(SlrShortDayNames[5])},
      {"dddd", friday, std::string(SlrLongDayNames[5])},
      {"ddddd", friday, std::string(SlrLongDayNamesEx[5])},
      {"dddddd", friday, "1399/01/01"},
      {"ddddddd", friday, "1399/01/01 13:05"},
      {"t", friday, "13:05"},
      {"tt", friday, "13:05"},
      {"c", friday, "1399/01/01 13:05"},
      {"", friday, "1399/01/01 13:05"},
      {"", midnight, "1399/01/01"},
      {"", midnight + 1 / 86400.0, "1399/01/01 00:00"},
      {"", midnight + 0.9 / 86400.0, "1399/01/01"},
      {"'yyyy' \"dd\" yyyy", friday, "yyyy dd 1399"},
      {"yyyy 'unclosed", friday, "1399 unclosed"},
      {"Mm", Serial(1399, 7, 2), "77"},
      {"yyyy-mm-dd!", friday, "1399-01-01!"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(CodePoints(SlrDateTimeToString(c.Format, c.Serial)), CodePoints(c.Text)) << "format " << c.Format;
  }
  // Single characters stop at 255; numbers and names go on.
  const std::string dashes(300, '-');
  EXPECT_EQ(SlrDateTimeToString(dashes + "yyyy", friday), std::string(255, '-') + "1399");
}

TEST(SlrDateUtils, NamesAndSettingsAsStored) {
  // The lengths include the spaces stored around the names. Formats print the names with them, so
  // trimming a name would change the output.
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(CodePoints(SlrLongMonthNames[i]).size(), 8u) << i;
    EXPECT_EQ(CodePoints(SlrShortMonthNames[i]).size(), i == 9 ? 4u : 5u) << i;
  }
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(CodePoints(SlrShortDayNames[i]).size(), 4u) << i;
    EXPECT_EQ(CodePoints(SlrLongDayNames[i]).size(), i == 5 ? 7u : 6u) << i;
    EXPECT_EQ(CodePoints(SlrLongDayNamesEx[i]).size(), 8u) << i;
  }
  EXPECT_EQ(CodePoints(SlrLongMonthNames[0]),
            (std::vector<char32_t>{U' ', U'\u0641', U'\u0631', U'\u0648', U'\u0631', U'\u062F', U'\u064A', U'\u0646'}));
  EXPECT_EQ(CodePoints(SlrShortDayNames[0]), (std::vector<char32_t>{U' ', U'\u064A', U'\u0643', U' '}));
  const rtl::TFormatSettings& fs = PAGeneralFormatSettings();
  EXPECT_EQ(fs.DateSeparator, '/');
  EXPECT_EQ(fs.TimeSeparator, ':');
  EXPECT_EQ(fs.ShortDateFormat, "YYYY/MM/DD");
  EXPECT_EQ(fs.LongDateFormat, "YYYY/MM/DD hh:mm");
  EXPECT_EQ(fs.ShortTimeFormat, "hh:mm");
  EXPECT_EQ(fs.LongTimeFormat, "hh:mm");
  EXPECT_EQ(CodePoints(fs.TimeAMString), (std::vector<char32_t>{U'\u0642', U'.', U'\u0638'}));
  EXPECT_EQ(CodePoints(fs.TimePMString), (std::vector<char32_t>{U'\u0628', U'.', U'\u0638'}));
  // Each call must hand out the same object, not a fresh copy.
  EXPECT_EQ(&fs, &PAGeneralFormatSettings());
}

/// Every day from 1900 to 2100: date-time value -> solar date -> serial, and
/// -> solar text -> date-time value.
void RoundTrip(rtl::TDateTime AFrom, rtl::TDateTime ATo, int& AFailures) {
  // Whole days of this size are exact in a double, so stepping by 1 reaches the last day and the
  // comparisons below may be exact.
  for (rtl::TDateTime day = AFrom; day <= ATo; day += 1) {
    const double serial = day - DifferenceOfMS();
    Word y = 0, m = 0, d = 0;
    DecodeSlrDate(serial, y, m, d);
    double back = -1;
    // Failures are counted, not asserted, so one broken day does not hide the others. A day can
    // count twice, once for each way.
    if (!TryEncodeSlrDate(y, m, d, back) || back != serial) ++AFailures;
    if (StrToSlrDateTime(DateTimeToSlrString("yyyy/mm/dd", day)) + DifferenceOfMS() != day) ++AFailures;
  }
}

TEST(SlrDateUtils, EveryDayOfTwoCenturiesBothWays) {
  int failures = 0;
  // Both ends are included, which makes 73414 days.
  RoundTrip(rtl::EncodeDate(1900, 1, 1), rtl::EncodeDate(2100, 12, 31), failures);
  EXPECT_EQ(failures, 0);
  // Consecutive days are consecutive solar dates.
  Word y0, m0, d0, y1, m1, d1;
  DecodeSlrDate(Serial(1398, 12, 29) + 1, y1, m1, d1);
  // Packing the parts as yyyymmdd checks all three at once: 1399 * 10000 + 1 * 100 + 1 = 13990101.
  EXPECT_EQ(y1 * 10000 + m1 * 100 + d1, 13990101);
  DecodeSlrDate(Serial(1399, 12, 30) + 1, y0, m0, d0);
  EXPECT_EQ(y0 * 10000 + m0 * 100 + d0, 14000101);
}

TEST(SlrDateUtils, ThreadsShareNothing) {
  constexpr int kThreads = 4;
  // Holds every thread until all four have arrived, so that their work overlaps.
  std::barrier start(kThreads);
  // Each thread writes only its own element, so the counters need no lock.
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  // The lambda copies t, because the loop changes the variable while earlier threads are running.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // Each thread gets its own 2000 days: thread 1 covers day 2000 to day 3999 after the start.
      const rtl::TDateTime from = rtl::EncodeDate(2000, 1, 1) + t * 2000;
      RoundTrip(from, from + 1999, failures[static_cast<std::size_t>(t)]);
      // 0.75 of a day is 18:00, printed as 06:00 with the afternoon mark from the shared settings.
      if (SlrDateTimeToString("hh:mm AMPM", 0.75) != std::string("06:00 ") + PAGeneralFormatSettings().TimePMString)
        ++failures[static_cast<std::size_t>(t)];
    });
  // All threads must have ended before their counters are read.
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << t;
}

TEST(SlrDateUtils, ThePopupsCalendarIsThisOne) {
  // The browser's solar layer of the date pickers carries this calendar's
  // tables and names (between its ENGINE markers): a change here must reach it.
  std::ifstream in(ZQ_SOURCE_ROOT_DIR "/www/src/jq/jquery_ui/zq.datepicker.solar.js", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string mark = "/*ENGINE*/";
  // One check of the second position covers both markers: if the first is absent, from + 1 wraps
  // to 0 and the second search finds nothing either.
  const std::size_t from = text.find(mark), to = text.find(mark, from + 1);
  ASSERT_NE(to, std::string::npos);
  // The text between the markers has to stay readable as one JSON object, or the test stops at the
  // next check.
  const ISuperObject engine = SO(std::string_view(text).substr(from + mark.size(), to - from - mark.size()));
  ASSERT_TRUE(engine && engine->GetDataType() == stObject);
  // An absent or wrongly typed list comes back empty, so it shows up as a failed comparison.
  auto numbers = [](const ISuperObject& AList) {
    std::vector<long long> out;
    for (int i = 0; AList && AList->AsArray() && i < AList->AsArray()->Length(); ++i)
      out.push_back(AList->AsArray()->GetI(i));
    return out;
  };
  auto texts = [&engine](const char* AName) {
    std::vector<std::string> out;
    const ISuperObject list = engine->GetO(AName);
    for (int i = 0; list && list->AsArray() && i < list->AsArray()->Length(); ++i)
      out.push_back(list->AsArray()->GetS(i));
    return out;
  };
  auto expectedTexts = [](const auto& ANames) { return std::vector<std::string>(ANames.begin(), ANames.end()); };
  // The browser holds the offset with the opposite sign, as 466699.
  EXPECT_EQ(engine->GetO("offset")->AsInteger(), -DifferenceOfMS());
  EXPECT_EQ(engine->GetO("cycleDays")->AsInteger(), SlrYearToSlrSerial(33));
  const std::vector<long long> years = numbers(engine->GetO("years"));
  EXPECT_EQ(std::vector<long long>(SlrYearTable1.begin(), SlrYearTable1.end()), years);
  const ISuperObject months = engine->GetO("months");
  ASSERT_TRUE(months && months->AsArray() && months->AsArray()->Length() == 2);
  // The order of the two month tables matters: the same index must mean the same kind of year on
  // both sides.
  for (int leap = 0; leap < 2; ++leap) {
    const auto& table = SlrDayTables[static_cast<std::size_t>(leap)];
    EXPECT_EQ(std::vector<long long>(table.begin(), table.end()), numbers(months->AsArray()->GetO(leap))) << leap;
  }
  EXPECT_EQ(texts("monthNames"), expectedTexts(SlrLongMonthNames));
  EXPECT_EQ(texts("monthNamesShort"), expectedTexts(SlrShortMonthNames));
  // The long day names of the browser are the Ex set, not SlrLongDayNames.
  EXPECT_EQ(texts("dayNames"), expectedTexts(SlrLongDayNamesEx));
  EXPECT_EQ(texts("dayNamesShort"), expectedTexts(SlrShortDayNames));
}

}  // namespace zqtest_slr

/*
 * Turns solar dates into day serials and back, and reads and writes them as text. The arithmetic
 * rests on the year lengths of a 33-year cycle and the month lengths of a year, which both
 * encoding and decoding walk, so the tables and SlrLeapYear must agree. Writing goes through a
 * formatter that lives for one call, scans the format run by run and calls itself for tokens that
 * stand for whole formats. Reading ends in TryEncodeSlrDate, which checks the calendar ranges; the
 * Try functions answer false on bad text where their counterparts raise.
 */
#include "components/inputs/IWZQJQSlrDateUtils.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace zq {

// Index 0 is cycle year 1. The 32 entries add up to 11688 days, and the common year 33 brings the
// cycle to 12053.
const TSlrYearTable SlrYearTable1 = {366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365,
                                     366, 365, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365};

const std::array<TSlrDayTable, 2> SlrDayTables = {{{31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
                                                   {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30}}};

const std::array<std::string_view, 12> SlrLongMonthNames = {
    " فروردين",
    "ارديبهشت",
    "   خرداد",
    "     تير",
    "   مرداد",
    "  شهريور",
    "     مهر",
    "    آبان",
    "     آذر",
    "      دى",
    "    بهمن",
    "   اسفند"};

const std::array<std::string_view, 12> SlrShortMonthNames = {
    "فرورد",
    "ارديب",
    "خرداد",
    "  تير",
    "مرداد",
    "شهريو",
    "  مهر",
    " آبان",
    "  آذر",
    "  دى",
    " بهمن",
    "اسفند"};

const std::array<std::string_view, 7> SlrShortDayNames = {
    " يك ",
    " دو ",
    " سه ",
    "چهار",
    " پنج",
    "جمعه",
    "شنبه"};

const std::array<std::string_view, 7> SlrLongDayNames = {
    "1 شنبه",
    "2 شنبه",
    "3 شنبه",
    "4 شنبه",
    "5 شنبه",
    "  جمعه ",
    " شنبه "};

const std::array<std::string_view, 7> SlrLongDayNamesEx = {
    " يكشنبه ",
    " دوشنبه ",
    "سه شنبه ",
    "چهارشنبه",
    "پنج شنبه",
    "  جمعه  ",
    "  شنبه  "};

const std::string_view SlrInvalidDateMessage = ".تاريخ مورد نظر نامعتبر است";
const std::string_view SlrInvalidDateTimeMessage = "زمان مورد نظر نامعتبر است.";

const rtl::TFormatSettings& PAGeneralFormatSettings() {
  // Made once (thread-safe), on first use.
  static const rtl::TFormatSettings settings = [] {
    rtl::TFormatSettings s;
    s.CurrencyString.clear();
    s.DateSeparator = '/';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "YYYY/MM/DD";
    s.LongDateFormat = "YYYY/MM/DD hh:mm";
    s.TimeAMString = "ق.ظ";
    s.TimePMString = "ب.ظ";
    s.ShortTimeFormat = "hh:mm";
    s.LongTimeFormat = "hh:mm";
    return s;
  }();
  return settings;
}

namespace {

// 33 * 365 + 8 leap days. It must stay the sum of SlrYearTable1 plus 365, or encoding and decoding
// part at the end of a cycle.
constexpr int kDaysPerCycle = 12053;
constexpr double kHalfMilliSecond = 5.787037037037037e-9;
/// Single characters are appended only while the text is shorter than this.
constexpr std::size_t kShortText = 255;

}  // namespace

std::int32_t DifferenceOfMS() { return -466699; }

// Leap years come every fourth year up to 17 and, after a gap of five, at 22, 26 and 30, hence the
// two tests. Remainder 0 is cycle year 33, a common year. 1399 % 33 is 13 and 13 % 4 is 1, so 1399
// is leap.
bool SlrLeapYear(rtl::Word AYear) {
  const int r = AYear % 33;
  return (r <= 20 && r % 4 == 1) || (r >= 21 && r % 4 == 2);
}

TSlrYearTable GetSlrYearTable() { return SlrYearTable1; }

TSlrDayTable GetSlrDayTable(rtl::Word AYear) { return SlrDayTables[SlrLeapYear(AYear) ? 1 : 0]; }

// Counts whole cycles at once and the remaining years from the table: 1398 is 42 cycles and 12
// years, 506226 + 4383 = 510609. Year 0 gives 0, which TryEncodeSlrDate needs for dates in year 1.
int SlrYearToSlrSerial(rtl::Word AYear) {
  int days = (AYear / 33) * kDaysPerCycle;
  for (int i = 0; i < AYear % 33; ++i) days += SlrYearTable1[static_cast<std::size_t>(i)];
  return days;
}

// Adds the full years before, the full months before and the day, less one because 1/1/1 is serial
// 0. For 1278/10/09 that is 466415 + (186 + 90 + 9) - 1 = 466699, the date-time value 0.
bool TryEncodeSlrDate(rtl::Word AYear, rtl::Word AMonth, rtl::Word ADay, double& AValue) {
  if (AYear < 1 || AYear > 9999 || AMonth < 1 || AMonth > 12) return false;
  const TSlrDayTable months = GetSlrDayTable(AYear);
  if (ADay < 1 || ADay > months[AMonth - 1u]) return false;
  int dayOfYear = ADay;
  for (int i = 0; i + 1 < AMonth; ++i) dayOfYear += months[static_cast<std::size_t>(i)];
  AValue = SlrYearToSlrSerial(static_cast<rtl::Word>(AYear - 1)) + dayOfYear - 1;
  return true;
}

// Takes cycles, then years, then months off the day count. Serial 510609 leaves 4383 after 42
// cycles, exactly 12 years, so y is 13 and the date 42 * 33 + 13 = 1399/1/1. The negated test also
// refuses NaN, and it comes before the truncation, which would turn -0.5 into day 0.
void DecodeSlrDate(double ASerial, rtl::Word& AYear, rtl::Word& AMonth, rtl::Word& ADay) {
  // Before solar year 1 there is no date.
  if (!(ASerial >= 0)) ShowErrorMessage(std::string(SlrInvalidDateMessage));
  const long long n = static_cast<long long>(std::trunc(ASerial));
  long long r = n % kDaysPerCycle;
  int y = 1;
  // Year 33 has no table entry and takes what is left: the last day of a cycle, remainder 12052,
  // leaves 364, which is day 29 of month 12.
  while (y <= 32 && r >= SlrYearTable1[static_cast<std::size_t>(y - 1)]) {
    r -= SlrYearTable1[static_cast<std::size_t>(y - 1)];
    ++y;
  }
  AYear = static_cast<rtl::Word>((n / kDaysPerCycle) * 33 + y);
  const TSlrDayTable months = GetSlrDayTable(AYear);
  int m = 1;
  while (m < 12 && r >= months[static_cast<std::size_t>(m - 1)]) {
    r -= months[static_cast<std::size_t>(m - 1)];
    ++m;
  }
  AMonth = static_cast<rtl::Word>(m);
  ADay = static_cast<rtl::Word>(r + 1);
}

void DecodeSlrDateTime(double ASerial, rtl::Word& AYear, rtl::Word& AMonth, rtl::Word& ADay, rtl::Word& AHour,
                       rtl::Word& AMinute, rtl::Word& ASecond, rtl::Word& AMilliSecond) {
  // The date goes first, so a serial below 0 raises before any output is written.
  DecodeSlrDate(ASerial, AYear, AMonth, ADay);
  rtl::DecodeTime(ASerial, AHour, AMinute, ASecond, AMilliSecond);
}

// ---------------------------------------------------------------------------
// The format engine
// ---------------------------------------------------------------------------

namespace {

/// One call's text and the parts of its serial, each decoded once.
class TSlrFormatter {
 public:
  explicit TSlrFormatter(double ASerial) : FSerial(ASerial) {}

  void Format(std::string_view AFormat);
  std::string Take() { return std::move(FText); }

 private:
  // Decodes on first need, so a format with only time tokens never meets the error for serials
  // below 0. The fields are 0 until then, and month 0 would index outside the name tables: call
  // this before using them.
  void Date() {
    if (FHasDate) return;
    DecodeSlrDate(FSerial, FYear, FMonth, FDay);
    FHasDate = true;
  }
  void Time() {
    if (FHasTime) return;
    rtl::DecodeTime(FSerial, FHour, FMinute, FSecond, FMilliSecond);
    FHasTime = true;
  }
  void Char(char ACh) {
    if (FText.size() < kShortText) FText += ACh;
  }
  // Pads but never cuts, so the caller must reduce a year to two digits itself.
  void Number(unsigned AValue, std::size_t ADigits) {
    std::string digits = std::to_string(AValue);
    if (digits.size() < ADigits) digits.insert(0, ADigits - digits.size(), '0');
    FText += digits;
  }
  /// Whether an A stands after `AFrom` (outside quotes) before the next H.
  static bool TwelveHours(std::string_view AFormat, std::size_t AFrom);

  double FSerial;
  std::string FText;
  bool FHasDate = false, FHasTime = false;
  rtl::Word FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMilliSecond = 0;
};

char Upper(char ACh) { return ACh >= 'a' && ACh <= 'z' ? static_cast<char>(ACh - 'a' + 'A') : ACh; }

// `APrefix` must be in capitals, as only the text is raised. `AAt` must not exceed the text's
// size, because the subtraction is unsigned.
bool StartsWithNoCase(std::string_view AText, std::size_t AAt, std::string_view APrefix) {
  if (AText.size() - AAt < APrefix.size()) return false;
  for (std::size_t i = 0; i < APrefix.size(); ++i)
    if (Upper(AText[AAt + i]) != APrefix[i]) return false;
  return true;
}

// Sees only the format string in hand, so an "hh" inside a settings format is not changed by an
// "a" in the format that called for it. In "hh hh a" only the second hour is a twelve-hour one.
bool TSlrFormatter::TwelveHours(std::string_view AFormat, std::size_t AFrom) {
  for (std::size_t i = AFrom; i < AFormat.size(); ++i) {
    const char ch = AFormat[i];
    if (ch == '"' || ch == '\'') {
      const std::size_t end = AFormat.find(ch, i + 1);
      if (end == std::string_view::npos) return false;
      i = end;
      continue;
    }
    if (Upper(ch) == 'H') return false;
    if (Upper(ch) == 'A') return true;
  }
  return false;
}

// A run is one character repeated in the same case: "yyyy" is one run of 4, "Dd" two of 1. The
// nested calls add to the same text but start with their own `lastLetter`; the settings' formats
// hold no token that nests again, so the recursion stops after one level.
void TSlrFormatter::Format(std::string_view AFormat) {
  const rtl::TFormatSettings& fs = PAGeneralFormatSettings();
  char lastLetter = 0;
  std::size_t i = 0;
  while (i < AFormat.size()) {
    const char ch = AFormat[i];
    if (ch == '"' || ch == '\'') {
      std::size_t end = AFormat.find(ch, i + 1);
      if (end == std::string_view::npos) end = AFormat.size();
      FText.append(AFormat.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < AFormat.size() && AFormat[i + run] == ch) ++run;
    char token = Upper(ch);
    // In "hh:mm mm" the first "mm" becomes N, which is then the last letter, so the second is the
    // month again. Separators and quoted text between hour and minutes do not break the tie.
    if (token == 'M' && lastLetter == 'H') token = 'N';
    switch (token) {
      case 'Y':
        Date();
        if (run > 2) Number(FYear, 4);
        else Number(FYear % 100, 2);
        break;
      case 'M':
        Date();
        if (run <= 2) Number(FMonth, run);
        else FText += run == 3 ? SlrShortMonthNames[FMonth - 1u] : SlrLongMonthNames[FMonth - 1u];
        break;
      case 'D':
        if (run <= 2) {
          Date();
          Number(FDay, run);
        } else if (run <= 5) {
          // The names need the date-time value, and DayOfWeek counts from 1 for Sunday: serial
          // 510609 is 43910, a Friday, 6, so index 5.
          const std::size_t day = rtl::DayOfWeek(FSerial + DifferenceOfMS()) - 1u;
          FText += run == 3 ? SlrShortDayNames[day] : run == 4 ? SlrLongDayNames[day] : SlrLongDayNamesEx[day];
        } else {
          Format(run == 6 ? fs.ShortDateFormat : fs.LongDateFormat);
        }
        break;
      case 'H': {
        Time();
        unsigned hour = FHour;
        if (TwelveHours(AFormat, i + run)) {
          // 0 becomes 12, 12 stays and 13 becomes 1.
          if (hour == 0) hour = 12;
          else if (hour > 12) hour -= 12;
        }
        Number(hour, std::min<std::size_t>(run, 2));
        break;
      }
      case 'N':
        Time();
        Number(FMinute, std::min<std::size_t>(run, 2));
        break;
      case 'S':
        Time();
        Number(FSecond, std::min<std::size_t>(run, 2));
        break;
      case 'T':
        Format(run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat);
        break;
      case 'C': {
        Format(fs.ShortDateFormat);
        const double fraction = std::fabs(FSerial - std::trunc(FSerial));
        // The half millisecond lets a second stored slightly too small still count as one. Half a
        // second gives 0 and writes the date alone; 30 seconds give 30 and add the time, which
        // "hh:mm" shows as 00:00.
        if (static_cast<long long>((fraction + kHalfMilliSecond) * 86400) != 0) {
          Char(' ');
          Format(fs.LongTimeFormat);
        }
        break;
      }
      case 'A': {
        Time();
        const bool pm = FHour >= 12;
        // The marker's length decides how far to move, not the count of equal letters: in "aam/pm"
        // the first "a" is plain text and the marker is found on the next pass.
        run = 1;
        if (StartsWithNoCase(AFormat, i, "AM/PM")) {
          // Copied out of the format to keep its case: "am/pm" gives "pm", "AM/PM" gives "PM".
          FText.append(AFormat.substr(i + (pm ? 3 : 0), 2));
          run = 5;
        } else if (StartsWithNoCase(AFormat, i, "A/P")) {
          Char(AFormat[i + (pm ? 2 : 0)]);
          run = 3;
        } else if (StartsWithNoCase(AFormat, i, "AMPM")) {
          FText += pm ? fs.TimePMString : fs.TimeAMString;
          run = 4;
        } else {
          Char(ch);
        }
        break;
      }
      case '/':
        for (std::size_t k = 0; k < run; ++k) Char(fs.DateSeparator);
        break;
      case ':':
        for (std::size_t k = 0; k < run; ++k) Char(fs.TimeSeparator);
        break;
      default:
        for (std::size_t k = 0; k < run; ++k) Char(ch);
        break;
    }
    if (token >= 'A' && token <= 'Z') lastLetter = token;
    i += run;
  }
}

}  // namespace

std::string SlrDateTimeToString(std::string_view AFormat, double ASerial) {
  TSlrFormatter f(ASerial);
  f.Format(AFormat.empty() ? std::string_view("C") : AFormat);
  return f.Take();
}

// Subtracting the negative offset adds 466699: 43910 becomes 510609.
std::string DateTimeToSlrString(std::string_view AFormat, rtl::TDateTime ADateTime) {
  return SlrDateTimeToString(AFormat, ADateTime - DifferenceOfMS());
}

// ---------------------------------------------------------------------------
// Reading texts
// ---------------------------------------------------------------------------

namespace {

/// A part of a date text as a number from 1 to 65535; 0 for anything else.
rtl::Word DatePart(std::string_view AText) {
  const int v = rtl::StrToIntDef(AText, 0);
  // A number that is too large becomes 0 instead of wrapping; 70000 would otherwise pass as year
  // 4464.
  return v > 0 && v <= 0xFFFF ? static_cast<rtl::Word>(v) : 0;
}

}  // namespace

// Only the first two slashes divide the text; a third stays in the day's part, which is then no
// number. `AValue` is set only on success.
bool TryStrToSlrDate(std::string_view AText, double& AValue) {
  const std::size_t first = AText.find('/');
  if (first == std::string_view::npos || first > kShortText - 1) return false;
  const std::size_t second = AText.find('/', first + 1);
  if (second == std::string_view::npos || second > kShortText - 1) return false;
  const rtl::Word year = DatePart(AText.substr(0, first));
  const rtl::Word month = DatePart(AText.substr(first + 1, second - first - 1));
  const rtl::Word day = DatePart(AText.substr(second + 1));
  if (year == 0 || month == 0 || day == 0) return false;
  return TryEncodeSlrDate(year, month, day, AValue);
}

double StrToSlrDate(std::string_view AText) {
  double value = 0;
  if (!TryStrToSlrDate(AText, value)) ShowErrorMessage(std::string(SlrInvalidDateMessage));
  return value;
}

// Splits at the first blank, so a blank before the date leaves an empty date and fails. When only
// the time is bad, `AValue` already holds the date's serial: use it only on true. Noon adds 0.5.
bool TryStrToSlrDateTime(std::string_view AText, double& AValue) {
  const std::size_t blank = AText.find(' ');
  if (blank == std::string_view::npos) return TryStrToSlrDate(AText, AValue);
  if (!TryStrToSlrDate(AText.substr(0, blank), AValue)) return false;
  rtl::TDateTime time = 0;
  if (!rtl::TryStrToTime(AText.substr(blank + 1), time, rtl::FormatSettings)) return false;
  AValue += time;
  return true;
}

double StrToSlrDateTime(std::string_view AText) {
  double value = 0;
  if (!TryStrToSlrDateTime(AText, value)) ShowErrorMessage(std::string(SlrInvalidDateTimeMessage));
  return value;
}

// DecodeSlrDate and the raising readers rely on this never returning: they go on without a check
// of their own.
void ShowErrorMessage(const std::string& AMessage) { throw rtl::EConvertError(AMessage); }

}  // namespace zq

// Date-time values of the SysUtils unit: encoding, decoding, text in both
// directions. Every rule reads only the given format settings.
#include <sys/time.h>

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

// Converts between day-count values and calendar parts, and between those values and text. A value
// counts days in its whole part and holds the time of day in the size of its fraction, so decoding
// goes through SplitMs, which gives both halves the same rounding. Writing text decodes the value
// once into TDateParts, then FormatInto walks the picture and calls itself for pictures held in
// the settings. Reading text moves one TScanner through ScanDate and ScanTime, which leave range
// checks to the TryEncode functions. The Try functions report failure by result and leave the
// caller's value alone; the StrTo and Encode ones throw.
constexpr Int64 kMSecsPerDay = 86'400'000;
// Days before each month, by leap flag and zero-based month. The thirteenth entry lets a month's
// length be taken as the difference of two neighbours, December included.
constexpr int kCumDays[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                 {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// The platform rounds a date-time to whole milliseconds before splitting it,
// so 23:59:59.9999 belongs to the next day in both halves.
void SplitMs(TDateTime dt, Int64& days, Int64& msOfDay) {
  double msd = std::nearbyint(dt * static_cast<double>(kMSecsPerDay));
  // Casting a NaN, an infinity or a double beyond the Int64 range is undefined, so such values
  // become day zero at midnight.
  if (!std::isfinite(msd) || std::fabs(msd) > 9.0e18) msd = 0;
  Int64 ms = static_cast<Int64>(msd);
  days = ms / kMSecsPerDay;
  // The time is the size of the remainder, whatever the sign. For -1.25 the total is -108,000,000
  // ms, giving day -1 and 21,600,000 ms, which is 06:00.
  msOfDay = (ms < 0 ? -ms : ms) % kMSecsPerDay;
}

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(Int64 z, int& y, unsigned& m, unsigned& d) {
  // Moves day zero to 1 March of year 0, so that a leap day is the last day of its counted year
  // and month lengths follow one formula.
  z += 719468;
  // An era is 400 years, or 146097 days. Division truncates toward zero, so negative values are
  // lowered first to get the floor, which keeps doe within 0..146096.
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days gathered so far before dividing by 365. Day 0 (1970-01-01) has doe
  // 135080, and (135080 - 92 + 3 - 0) / 365 gives 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const Int64 yy = static_cast<Int64>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. The 1970-01-01 example has doy 306, so mp is 1532 / 153 = 10 and
  // the day is 306 - 306 + 1 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the counted year that began the March before, so they add one:
  // 1969 becomes 1970. The limit in SplitMs keeps the year well inside an int.
  y = static_cast<int>(yy + (m <= 2));
}

}  // namespace

bool IsLeapYear(Word year) { return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0)); }

// Returns 0 for a month outside 1..12, which also keeps the table index in range.
Word DaysInAMonth(Word year, Word month) {
  if (month < 1 || month > 12) return 0;
  int leap = IsLeapYear(year) ? 1 : 0;
  return static_cast<Word>(kCumDays[leap][month] - kCumDays[leap][month - 1]);
}

// Leaves the output untouched on failure. The month test comes before the day test, which needs a
// real month length.
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
  int leap = IsLeapYear(year) ? 1 : 0;
  Int64 i = year - 1;
  // Counts days with 1 January of year 1 as 1. For 1 March 2000, i is 1999: 729635 + 499 - 19 + 4
  // + 60 + 1 = 730180.
  Int64 n = i * 365 + i / 4 - i / 100 + i / 400 + kCumDays[leap][month - 1] + day;
  date = static_cast<double>(n - DateDelta);
  return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
  if (hour >= 24 || min >= 60 || sec >= 60 || msec >= 1000) return false;
  // The largest sum is 86,399,999, which fits an int, so the result stays below 1. Noon is
  // 43,200,000 / 86,400,000 = 0.5.
  time = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / static_cast<double>(kMSecsPerDay);
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime d;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
  return d;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
  TDateTime t;
  if (!TryEncodeTime(hour, min, sec, msec, t)) throw EConvertError("Invalid argument to time encode");
  return t;
}

// The result tells whether the year is a leap year, not whether decoding worked. A date outside
// years 1..9999 also returns false, with all four parts set to 0, so callers must test a part such
// as the month.
bool DecodeDateFully(TDateTime date, Word& year, Word& month, Word& day, Word& dow) {
  Int64 days, ms;
  SplitMs(date, days, ms);
  int y;
  unsigned m, d;
  CivilFromDays(days - UnixDateDelta, y, m, d);
  if (y < 1 || y > 9999) {
    year = month = day = dow = 0;
    return false;
  }
  year = static_cast<Word>(y);
  month = static_cast<Word>(m);
  day = static_cast<Word>(d);
  Int64 n = days + DateDelta;
  // Sunday is 1 and Saturday 7. For 1 January of year 1, n is 1, which gives 2, a Monday.
  dow = static_cast<Word>(((n % 7) + 7) % 7 + 1);
  return IsLeapYear(year);
}

// Gives three zeros for a date outside years 1..9999, as DecodeDateFully does.
void DecodeDate(TDateTime date, Word& year, Word& month, Word& day) {
  Word dow;
  DecodeDateFully(date, year, month, day, dow);
}

void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec) {
  Int64 days, ms;
  SplitMs(time, days, ms);
  // SplitMs keeps ms below one day, so the hour cannot reach 24, and a negative value still yields
  // a time of day counted forward from midnight.
  hour = static_cast<Word>(ms / 3'600'000);
  min = static_cast<Word>(ms / 60'000 % 60);
  sec = static_cast<Word>(ms / 1000 % 60);
  msec = static_cast<Word>(ms % 1000);
}

Word DayOfWeek(TDateTime date) {
  Int64 days, ms;
  SplitMs(date, days, ms);
  Int64 n = days + DateDelta;
  // The second modulo keeps the result in 1..7 for negative n: n = -1 gives 6 + 1 = 7, the day
  // before n = 0, which gives 1. Unlike DecodeDateFully, this has no limit on the year.
  return static_cast<Word>(((n % 7) + 7) % 7 + 1);
}

// Local time, cut down to whole milliseconds.
TDateTime Now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm lt{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &lt);
  TDateTime d = EncodeDate(static_cast<Word>(lt.tm_year + 1900), static_cast<Word>(lt.tm_mon + 1),
                           static_cast<Word>(lt.tm_mday));
  // tm_sec can be 60 in a leap second, which EncodeTime would refuse with an exception, so it is
  // held at 59.
  TDateTime t = EncodeTime(static_cast<Word>(lt.tm_hour), static_cast<Word>(lt.tm_min),
                           static_cast<Word>(lt.tm_sec < 60 ? lt.tm_sec : 59), static_cast<Word>(tv.tv_usec / 1000));
  return d + t;
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  // One reading of the clock serves both the value and the whole part taken from it; two readings
  // could fall on either side of midnight.
  TDateTime n = Now();
  return n - std::trunc(n);
}

Word CurrentYear() {
  Word y, m, d;
  DecodeDate(Now(), y, m, d);
  return y;
}

// ---------------------------------------------------------------------------
// FormatDateTime.
// ---------------------------------------------------------------------------

namespace {

// Changes ASCII letters only, so bytes of multi-byte characters pass through as they are and the
// locale plays no part.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Compares without regard to ASCII case. An empty `what` matches, which is why TScanner::Text
// turns empty words away first.
bool StartsText(std::string_view s, std::size_t pos, std::string_view what) {
  if (pos + what.size() > s.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i)
    if (Upper(s[pos + i]) != Upper(what[i])) return false;
  return true;
}

// Pads with zeros up to width but never cuts: 7 at width 2 gives "07", and 2024 at width 2 gives
// "2024".
void AppendNumber(std::string& out, int value, int width) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, value);
  const auto size = static_cast<int>(r.ptr - digits);
  if (size < width) out.append(static_cast<std::size_t>(width - size), '0');
  out.append(digits, r.ptr);
}

// True when the picture asks for a 12-hour clock: an am/pm, a/p or ampm
// specifier outside quotes.
bool Uses12Hour(std::string_view f) {
  // Each of the three specifiers starts with "a", so a picture without that letter needs no scan.
  if (f.find_first_of("aA") == std::string_view::npos) return false;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (StartsText(f, i, "am/pm") || StartsText(f, i, "a/p") || StartsText(f, i, "ampm")) return true;
  }
  return false;
}

// A decoded value as FormatInto needs it. PartsOf keeps Month in 1..12 and Dow in 1..7, since both
// index name tables after subtracting 1.
struct TDateParts {
  Word Year, Month, Day, Dow, Hour, Min, Sec, MSec;
  // Milliseconds since midnight, not a fraction of a day. It is only compared with zero, to tell
  // whether there is a time to show.
  double Frac;
};

// True for the picture of a numeric date "yyyy-mm-dd" (letters in any case,
// any one separator that is no letter or quote), which most data texts use.
bool IsNumericDate(std::string_view f) {
  auto letters = [&](std::size_t at, std::size_t n, char token) {
    for (std::size_t i = at; i < at + n; ++i)
      if (Upper(f[i]) != token) return false;
    return true;
  };
  // Letters could be specifiers and quotes open literal text, so pictures with either in these
  // places go to the token loop.
  auto separator = [&](char c) { return Upper(c) < 'A' || Upper(c) > 'Z' ? c != '"' && c != '\'' : false; };
  // The length test must come first, because the tests after it index the picture directly.
  return f.size() == 10 && letters(0, 4, 'Y') && separator(f[4]) && letters(5, 2, 'M') && separator(f[7]) &&
         letters(8, 2, 'D');
}

// Appends to out. Level is the nesting depth: specifiers that stand for a whole picture from the
// settings expand only below level 2, so a setting that refers to itself, such as a short date
// format holding "ddddd", cannot recurse for ever.
void FormatInto(std::string& out, std::string_view f, const TDateParts& p, const TFormatSettings& fs, int level) {
  if (IsNumericDate(f)) {
    // What the token loop below writes for this picture.
    auto separator = [&](char c) {
      if (c != '/') out += c;
      else if (fs.DateSeparator) out += fs.DateSeparator;
    };
    AppendNumber(out, p.Year, 4);
    separator(f[4]);
    AppendNumber(out, p.Month, 2);
    separator(f[7]);
    AppendNumber(out, p.Day, 2);
    return;
  }
  if (f.empty()) f = "C";
  // Decided for each picture by itself, so a nested time format with its own am/pm gets a 12-hour
  // clock even when the outer picture has none.
  const bool twelve = Uses12Hour(f);
  char lastToken = ' ';
  std::size_t i = 0;
  // Length of the run of one letter in either case, starting at i. The character at i counts
  // without a test, so every case moves on by at least one.
  auto count = [&](char token) {
    std::size_t n = 1;
    while (i + n < f.size() && Upper(f[i + n]) == token) ++n;
    return n;
  };
  while (i < f.size()) {
    char c = f[i];
    char token = Upper(c);
    if (token >= 'A' && token <= 'Z') {
      // An "m" means minutes when the last letter token was an hour. Separators don't change
      // lastToken, so in "hh:mm" the m's are minutes while in "yyyy-mm" they are the month. The
      // token becomes N before it is stored, so a later "m" is a month again.
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
    }
    switch (token) {
      case 'Y': {
        std::size_t n = count('Y');
        // For 2024, one or two y's give "24" and three or more give "2024".
        if (n <= 2) AppendNumber(out, p.Year % 100, 2);
        else AppendNumber(out, p.Year, 4);
        i += n;
        break;
      }
      case 'M': {
        std::size_t n = count('M');
        if (n == 1) AppendNumber(out, p.Month, 1);
        else if (n == 2) AppendNumber(out, p.Month, 2);
        else if (n == 3) out += fs.ShortMonthNames[p.Month - 1];
        else out += fs.LongMonthNames[p.Month - 1];
        i += n;
        break;
      }
      case 'D': {
        std::size_t n = count('D');
        if (n == 1) AppendNumber(out, p.Day, 1);
        else if (n == 2) AppendNumber(out, p.Day, 2);
        else if (n == 3) out += fs.ShortDayNames[p.Dow - 1];
        else if (n == 4) out += fs.LongDayNames[p.Dow - 1];
        else if (level < 2) FormatInto(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, fs, level + 1);
        i += n;
        break;
      }
      case 'E': {
        std::size_t n = count('E');
        // Writes the full year whatever the run length, since width only pads: "e" and "ee" both
        // give "2024".
        AppendNumber(out, p.Year, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'G': {
        std::size_t n = count('G');
        out += "A.D.";
        i += n;
        break;
      }
      case 'H': {
        std::size_t n = count('H');
        int h = p.Hour;
        if (twelve) {
          // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
          h %= 12;
          if (h == 0) h = 12;
        }
        AppendNumber(out, h, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'N': {
        std::size_t n = count(Upper(c));  // "m" after "h" counts m's, "n" counts n's
        AppendNumber(out, p.Min, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'S': {
        std::size_t n = count('S');
        AppendNumber(out, p.Sec, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'Z': {
        std::size_t n = count('Z');
        // The run length sets the least number of digits, up to three. With 7 ms, "z" gives 7,
        // "zz" 07 and "zzz" 007.
        AppendNumber(out, p.MSec, n >= 3 ? 3 : static_cast<int>(n));
        i += n;
        break;
      }
      case 'T': {
        std::size_t n = count('T');
        if (level < 2) FormatInto(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, level + 1);
        i += n;
        break;
      }
      case 'C': {
        std::size_t n = count('C');
        if (level < 2) {
          FormatInto(out, fs.ShortDateFormat, p, fs, level + 1);
          // An exact midnight is written as the date alone, without the blank.
          if (p.Frac != 0) {
            out += ' ';
            FormatInto(out, fs.LongTimeFormat, p, fs, level + 1);
          }
        }
        i += n;
        break;
      }
      case 'A': {
        bool pm = p.Hour >= 12;
        // The slash forms take their text from the picture, while "ampm" takes it from the
        // settings. An "a" that begins none of them is copied as a plain letter.
        if (StartsText(f, i, "am/pm")) {
          // The designator keeps the case the picture writes it in.
          std::string_view src = pm ? f.substr(i + 3, 2) : f.substr(i, 2);
          out += src;
          i += 5;
        } else if (StartsText(f, i, "a/p")) {
          out += pm ? f[i + 2] : f[i];
          i += 3;
        } else if (StartsText(f, i, "ampm")) {
          out += pm ? fs.TimePMString : fs.TimeAMString;
          i += 4;
        } else {
          out += c;
          ++i;
        }
        break;
      }
      case '/':
        // A NUL separator in the settings means that nothing is written for it.
        if (fs.DateSeparator) out += fs.DateSeparator;
        ++i;
        break;
      case ':':
        if (fs.TimeSeparator) out += fs.TimeSeparator;
        ++i;
        break;
      case '"':
      case '\'': {
        std::size_t end = f.find(c, i + 1);
        // An unclosed quote takes the rest of the picture as literal text. Then i ends one past
        // the size, which the loop condition accepts as the end.
        if (end == std::string_view::npos) end = f.size();
        out.append(f.substr(i + 1, end - i - 1));
        i = end + 1;
        break;
      }
      default:
        out += c;
        ++i;
        break;
    }
  }
}

// Replaces a date outside years 1..9999 with a valid one, so the name lookups in FormatInto stay
// in range. The time of day is still taken from the value itself.
TDateParts PartsOf(TDateTime dt) {
  TDateParts p{};
  DecodeDateFully(dt, p.Year, p.Month, p.Day, p.Dow);
  if (p.Month == 0) {  // out of the calendar's range: show the first day
    p.Year = 1;
    p.Month = 1;
    p.Day = 1;
    p.Dow = 2;
  }
  DecodeTime(dt, p.Hour, p.Min, p.Sec, p.MSec);
  Int64 days, ms;
  SplitMs(dt, days, ms);
  p.Frac = static_cast<double>(ms);
  return p;
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& fs) {
  std::string out;
  out.reserve(32);
  FormatInto(out, format, PartsOf(dt), fs, 0);
  return out;
}

std::string DateToStr(TDateTime date, const TFormatSettings& fs) {
  // FormatDateTime("ddddd"): the short date format one level down.
  std::string out;
  out.reserve(16);
  FormatInto(out, fs.ShortDateFormat, PartsOf(date), fs, 1);
  return out;
}

std::string TimeToStr(TDateTime time, const TFormatSettings& fs) { return FormatDateTime("tt", time, fs); }

std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime("c", dt, fs); }

// ---------------------------------------------------------------------------
// Reading dates and times.
// ---------------------------------------------------------------------------

namespace {

// A cursor over text it does not own, so the text must outlive it. The reading methods skip
// leading blanks. Char, Text and MonthName put the position back when they fail; Number does not,
// so a caller that wants another try must restore it.
class TScanner {
 public:
  explicit TScanner(std::string_view s) : FText(s) {}

  bool AtEnd() const { return FPos >= FText.size(); }
  std::size_t Pos() const { return FPos; }
  /// The character at `p`; NUL past the end.
  char At(std::size_t p) const { return p < FText.size() ? FText[p] : '\0'; }
  void SetPos(std::size_t p) { FPos = p; }

  void Blanks() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t')) ++FPos;
  }

  bool Number(int& value, int& digits) {
    Blanks();
    std::size_t start = FPos;
    Int64 v = 0;
    while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
      v = v * 10 + (FText[FPos] - '0');
      // Keeps the value within a Word, so the later casts lose nothing, and stops long digit runs
      // from overflowing. On this exit value and digits are not set.
      if (v > 65535) return false;
      ++FPos;
    }
    digits = static_cast<int>(FPos - start);
    value = static_cast<int>(v);
    return digits > 0;
  }

  bool Char(char c) {
    if (c == ' ' || c == '\t') {
      // A blank as separator: any run of blanks is one separator, but there
      // must be one (skipping blanks first would leave none to find).
      if (FPos >= FText.size() || (FText[FPos] != ' ' && FText[FPos] != '\t')) return false;
      Blanks();
      return true;
    }
    std::size_t save = FPos;
    Blanks();
    // A NUL separator never matches, so a setting without a separator cannot be found in the text.
    if (c != '\0' && FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    FPos = save;
    return false;
  }

  bool Text(std::string_view word) {
    if (word.empty()) return false;
    std::size_t save = FPos;
    Blanks();
    if (StartsText(FText, FPos, word)) {
      FPos += word.size();
      return true;
    }
    FPos = save;
    return false;
  }

  // A month written as a name; the longest matching name wins. Blanks a
  // name begins with are blanks like those before it (a blank separator
  // takes them too).
  bool MonthName(const TFormatSettings& fs, int& month) {
    std::size_t save = FPos;
    Blanks();
    std::size_t best = 0;
    for (int k = 0; k < 12; ++k) {
      for (const std::string* name : {&fs.LongMonthNames[k], &fs.ShortMonthNames[k]}) {
        std::string_view word = *name;
        while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
        // Only a strictly longer name replaces the best one, so "March" beats "Mar", and of equal
        // matches the earliest month stays.
        if (!word.empty() && word.size() > best && StartsText(FText, FPos, word)) {
          best = word.size();
          month = k + 1;
        }
      }
    }
    if (best == 0) {
      FPos = save;
      return false;
    }
    FPos += best;
    return true;
  }

 private:
  std::string_view FText;
  std::size_t FPos = 0;
};

enum class TDateOrder { MDY, DMY, YMD };

// The first e, y, m or d in the format fixes the order of the parts: "dd/mm/yyyy" gives DMY. A
// format with none of them counts as MDY.
TDateOrder DateOrderOf(std::string_view shortDateFormat) {
  for (char c : shortDateFormat) {
    switch (Upper(c)) {
      case 'E': case 'Y': return TDateOrder::YMD;
      case 'M': return TDateOrder::MDY;
      case 'D': return TDateOrder::DMY;
      default: break;
    }
  }
  return TDateOrder::MDY;
}

// Reads two or three parts. With two, the year is the current one, and the month comes first
// unless the order is DMY.
bool ScanDate(TScanner& sc, TDateTime& date, const TFormatSettings& fs) {
  const TDateOrder order = DateOrderOf(fs.ShortDateFormat);
  int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
  bool named[3] = {false, false, false};
  // A number or a month name, whichever reads further ("1st" is a name). A
  // number the separator, a blank or the end follows is a number: a name
  // of digits that reads on across them ("02/", "02 29") would swallow the
  // separator of the date the number belongs to.
  auto part = [&](int k) {
    const std::size_t start = sc.Pos();
    int number = 0, digits = 0, month = 0;
    const bool isNumber = sc.Number(number, digits);
    const std::size_t numberEnd = sc.Pos();
    const char after = sc.At(numberEnd);
    const bool wholeNumber =
        isNumber && (sc.AtEnd() || after == fs.DateSeparator || after == ' ' || after == '\t');
    // Goes back so that the name is tried on the same text as the number. In "1st" the number ends
    // after one character and the name after three, so the name wins.
    sc.SetPos(start);
    if (!wholeNumber && sc.MonthName(fs, month) && (!isNumber || sc.Pos() > numberEnd)) {
      n[k] = month;
      named[k] = true;
      return true;
    }
    sc.SetPos(numberEnd);
    n[k] = number;
    len[k] = digits;
    return isNumber;
  };
  if (!part(0) || !sc.Char(fs.DateSeparator) || !part(1)) return false;
  int y, m, d, yearLen;
  int monthSlot;
  if (sc.Char(fs.DateSeparator)) {
    if (!part(2)) return false;
    switch (order) {
      case TDateOrder::MDY: y = n[2]; yearLen = len[2]; m = n[0]; d = n[1]; monthSlot = 0; break;
      case TDateOrder::DMY: y = n[2]; yearLen = len[2]; m = n[1]; d = n[0]; monthSlot = 1; break;
      default: y = n[0]; yearLen = len[0]; m = n[1]; d = n[2]; monthSlot = 1; break;
    }
    // The count of digits written decides, not the value: "05" gets a century, while "0005" stays
    // year 5.
    if (yearLen <= 2) {
      const int window = fs.TwoDigitYearCenturyWindow;
      const int centuryBase = CurrentYear() - window;
      y += centuryBase / 100 * 100;
      // Puts the year in the hundred years that start at centuryBase. With current year 2025 and
      // window 50 the base is 1975: 80 becomes 1980, and 49 becomes 1949, then 2049. A window of 0
      // keeps the current century.
      if (window > 0 && y < centuryBase) y += 100;
    }
  } else {
    y = CurrentYear();
    if (order == TDateOrder::DMY) {
      d = n[0]; m = n[1]; monthSlot = 1;
    } else {
      m = n[0]; d = n[1]; monthSlot = 0;
    }
  }
  // A name stands only in the month's place.
  for (int k = 0; k < 3; ++k)
    if (named[k] && k != monthSlot) return false;
  sc.Char(fs.DateSeparator);  // a trailing separator is allowed
  sc.Blanks();
  return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), date);
}

// The am/pm word may stand before the hour or after the last number. Minutes, seconds and
// milliseconds left out count as 0, so "5" reads as 05:00.
bool ScanTime(TScanner& sc, TDateTime& time, const TFormatSettings& fs) {
  int baseHour = -1;
  // The word from the settings is tried first, then plain "AM". A failed try restores the
  // position, so the next one sees the same text.
  if (sc.Text(fs.TimeAMString) || sc.Text("AM")) baseHour = 0;
  else if (sc.Text(fs.TimePMString) || sc.Text("PM")) baseHour = 12;
  int hour, min = 0, sec = 0, msec = 0, junk;
  if (!sc.Number(hour, junk)) return false;
  if (sc.Char(fs.TimeSeparator)) {
    if (!sc.Number(min, junk)) return false;
    if (sc.Char(fs.TimeSeparator)) {
      if (!sc.Number(sec, junk)) return false;
      // The digits after the decimal separator are a count of milliseconds, not a decimal
      // fraction: ".5" is 5 ms and ".500" is 500 ms.
      if (sc.Char(fs.DecimalSeparator) && !sc.Number(msec, junk)) return false;
    }
  }
  if (baseHour < 0) {
    if (sc.Text(fs.TimeAMString) || sc.Text("AM")) baseHour = 0;
    else if (sc.Text(fs.TimePMString) || sc.Text("PM")) baseHour = 12;
  }
  if (baseHour >= 0) {
    // With a designator the hour must be 1..12. Twelve becomes 0 before the base is added, so 12
    // AM is 0, 12 PM is 12 and 1 PM is 13.
    if (hour == 0 || hour > 12) return false;
    if (hour == 12) hour = 0;
    hour += baseHour;
  }
  sc.Blanks();
  return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(min), static_cast<Word>(sec),
                       static_cast<Word>(msec), time);
}

// Marked noreturn because the StrTo functions go on to return a variable that is set only when
// reading succeeded.
[[noreturn]] void ThrowDate(const char* tail, std::string_view s) {
  throw EConvertError("'" + std::string(s) + "' " + tail);
}

}  // namespace

bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  TScanner sc(s);
  TDateTime d;
  sc.Blanks();
  // Text left over after the date makes the whole read fail. The result goes through a local, so
  // value changes only on success.
  if (!ScanDate(sc, d, fs) || !sc.AtEnd()) return false;
  value = d;
  return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  TScanner sc(s);
  TDateTime t;
  if (!ScanTime(sc, t, fs) || !sc.AtEnd()) return false;
  value = t;
  return true;
}

// Accepts a date, a date followed by a time, or a time alone.
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  TScanner sc(s);
  TDateTime d = 0, t = 0;
  sc.Blanks();
  if (ScanDate(sc, d, fs) && (sc.AtEnd() || (ScanTime(sc, t, fs) && sc.AtEnd()))) {
    // The fraction's size is the time, so before day zero it is subtracted: day -2 at 06:00 is
    // -2.25, which SplitMs splits back into -2 and 06:00.
    value = d >= 0 ? d + t : d - t;
    return true;
  }
  // Starts again from the beginning of the text, since the failed date attempt may have used up
  // part of it.
  return TryStrToTime(s, value, fs);
}

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
  TDateTime v;
  if (!TryStrToDate(s, v, fs)) ThrowDate("is not a valid date", s);
  return v;
}

TDateTime StrToTime(std::string_view s, const TFormatSettings& fs) {
  TDateTime v;
  if (!TryStrToTime(s, v, fs)) ThrowDate("is not a valid time", s);
  return v;
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
  TDateTime v;
  if (!TryStrToDateTime(s, v, fs)) ThrowDate("is not a valid date and time", s);
  return v;
}

// Returns def for any text TryStrToDate refuses, and does not throw for it; the two functions
// below work alike.
TDateTime StrToDateDef(std::string_view s, TDateTime def, const TFormatSettings& fs) {
  TDateTime v;
  return TryStrToDate(s, v, fs) ? v : def;
}

TDateTime StrToTimeDef(std::string_view s, TDateTime def, const TFormatSettings& fs) {
  TDateTime v;
  return TryStrToTime(s, v, fs) ? v : def;
}

TDateTime StrToDateTimeDef(std::string_view s, TDateTime def, const TFormatSettings& fs) {
  TDateTime v;
  return TryStrToDateTime(s, v, fs) ? v : def;
}

}  // namespace rtl

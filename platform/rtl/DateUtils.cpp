// Date arithmetic and time-zone conversion. The time zone comes from the C
// library (TZ or /etc/localtime); only the zone, never the locale.
#include "platform/rtl/DateUtils.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

namespace rtl {

namespace {

constexpr Int64 kMSecsPerDay = 86'400'000;

// Rounding is needed because most times have no exact binary fraction; truncation could lose a
// millisecond.
Int64 ToMs(TDateTime dt) { return static_cast<Int64>(std::nearbyint(dt * static_cast<double>(kMSecsPerDay))); }
TDateTime FromMs(Int64 ms) { return static_cast<double>(ms) / static_cast<double>(kMSecsPerDay); }

// Whole milliseconds since 1899-12-30 with the platform's sign convention
// (the time of a negative date counts forward from midnight).
Int64 LinearMs(TDateTime dt) {
  // The value -1.25 means 06:00 on the day numbered -1. It splits into -1 day and 21,600,000 ms,
  // which gives -64,800,000 on an evenly running scale, where differences and sums are right.
  Int64 ms = ToMs(dt);
  if (ms >= 0) return ms;
  Int64 days = ms / kMSecsPerDay;  // towards zero
  Int64 time = -ms % kMSecsPerDay;
  return days * kMSecsPerDay + time;
}

TDateTime FromLinearMs(Int64 ms) {
  if (ms >= 0) return FromMs(ms);
  Int64 days = ms / kMSecsPerDay;
  Int64 time = ms % kMSecsPerDay;
  // Undoes LinearMs. Division rounds towards zero, so a remainder is moved to the day before:
  // -64,800,000 gives day -1 and 21,600,000 ms, hence -1.25.
  if (time != 0) {
    days -= 1;
    time += kMSecsPerDay;
  }
  return static_cast<double>(days) - static_cast<double>(time) / static_cast<double>(kMSecsPerDay);
}

// Adding to the TDateTime directly would move the clock time backwards for negative dates, so the
// sum is made on the linear scale.
TDateTime Shift(TDateTime dt, Int64 ms) { return FromLinearMs(LinearMs(dt) + ms); }

}  // namespace

TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }
// The absolute value matters for negative dates, whose fraction still counts forward: -1.25 gives
// 0.25.
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

Word YearOf(TDateTime dt) { Word y, m, d; DecodeDate(dt, y, m, d); return y; }
Word MonthOf(TDateTime dt) { Word y, m, d; DecodeDate(dt, y, m, d); return m; }
Word DayOf(TDateTime dt) { Word y, m, d; DecodeDate(dt, y, m, d); return d; }
Word HourOf(TDateTime dt) { Word h, n, s, z; DecodeTime(dt, h, n, s, z); return h; }
Word MinuteOf(TDateTime dt) { Word h, n, s, z; DecodeTime(dt, h, n, s, z); return n; }
Word SecondOf(TDateTime dt) { Word h, n, s, z; DecodeTime(dt, h, n, s, z); return s; }
Word MilliSecondOf(TDateTime dt) { Word h, n, s, z; DecodeTime(dt, h, n, s, z); return z; }

Word DayOfTheWeek(TDateTime dt) {
  Word d = DayOfWeek(dt);  // 1 = Sunday
  return d == 1 ? 7 : static_cast<Word>(d - 1);
}

Word DaysInMonth(TDateTime dt) {
  Word y, m, d;
  DecodeDate(dt, y, m, d);
  return DaysInAMonth(y, m);
}

Word DaysInYear(TDateTime dt) { return IsLeapYear(YearOf(dt)) ? 366 : 365; }

bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec, TDateTime& dt) {
  TDateTime d, t;
  if (!TryEncodeDate(year, month, day, d) || !TryEncodeTime(hour, min, sec, msec, t)) return false;
  // For a negative day the time is subtracted, in keeping with the sign convention: day -1 at
  // 06:00 is -1.25. On failure `dt` is left untouched.
  dt = d >= 0 ? d + t : d - t;
  return true;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec) {
  TDateTime dt;
  if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, dt))
    throw EConvertError("Invalid argument to date encode");
  return dt;
}

void DecodeDateTime(TDateTime dt, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec) {
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, min, sec, msec);
}

TDateTime IncDay(TDateTime dt, int days) { return Shift(dt, static_cast<Int64>(days) * kMSecsPerDay); }
TDateTime IncHour(TDateTime dt, Int64 hours) { return Shift(dt, hours * 3'600'000); }
TDateTime IncMinute(TDateTime dt, Int64 minutes) { return Shift(dt, minutes * 60'000); }
TDateTime IncSecond(TDateTime dt, Int64 seconds) { return Shift(dt, seconds * 1000); }
TDateTime IncMilliSecond(TDateTime dt, Int64 msecs) { return Shift(dt, msecs); }

TDateTime IncMonth(TDateTime dt, int months) {
  Word y, m, d;
  DecodeDate(dt, y, m, d);
  // Months are counted from year 0 with January as 0, so year changes fall out of the division.
  // January 2024 plus 1 is 24289, which gives year 2024, remainder 1, hence February.
  long total = static_cast<long>(y) * 12 + (m - 1) + months;
  long ny = total / 12;
  int nm = static_cast<int>(total % 12) + 1;
  if (ny < 1 || ny > 9999) throw EConvertError("Invalid argument to date encode");
  Word maxDay = DaysInAMonth(static_cast<Word>(ny), static_cast<Word>(nm));
  // 31 January 2024 plus one month becomes 29 February. The original day is not remembered, so
  // adding another month gives 29 March.
  if (d > maxDay) d = maxDay;
  TDateTime nd = EncodeDate(static_cast<Word>(ny), static_cast<Word>(nm), d);
  TDateTime t = TimeOf(dt);
  return nd >= 0 ? nd + t : nd - t;
}

TDateTime IncYear(TDateTime dt, int years) { return IncMonth(dt, years * 12); }

Int64 MilliSecondsBetween(TDateTime a, TDateTime b) {
  Int64 d = LinearMs(a) - LinearMs(b);
  return d < 0 ? -d : d;
}

Int64 SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 1000; }
// Counts full 24-hour spans, not midnights: 23:00 to 01:00 the next day is 0.
int DaysBetween(TDateTime a, TDateTime b) { return static_cast<int>(MilliSecondsBetween(a, b) / kMSecsPerDay); }
// Truncation towards zero suits the sign convention: -1.25 and -1.75 are both on day -1.
bool SameDate(TDateTime a, TDateTime b) { return std::trunc(a) == std::trunc(b); }
bool SameDateTime(TDateTime a, TDateTime b) { return LinearMs(a) == LinearMs(b); }
TDateTime StartOfTheDay(TDateTime dt) { return std::trunc(dt); }
TDateTime EndOfTheDay(TDateTime dt) {
  TDateTime d = std::trunc(dt);
  TDateTime t = EncodeTime(23, 59, 59, 999);
  return d >= 0 ? d + t : d - t;
}

Int64 DateTimeToUnixMs(TDateTime utc) { return LinearMs(utc) - static_cast<Int64>(UnixDateDelta) * kMSecsPerDay; }

TDateTime UnixMsToDateTime(Int64 ms) { return FromLinearMs(ms + static_cast<Int64>(UnixDateDelta) * kMSecsPerDay); }

Int64 DateTimeToUnix(TDateTime dt, bool inputIsUTC) {
  Int64 ms = DateTimeToUnixMs(inputIsUTC ? dt : LocalToUTC(dt));
  // Rounds down instead of towards zero, so -1 ms belongs to second -1 and -1000 ms is also -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

TDateTime UnixToDateTime(Int64 seconds, bool returnUTC) {
  TDateTime utc = UnixMsToDateTime(seconds * 1000);
  return returnUTC ? utc : UTCToLocal(utc);
}

TDateTime LocalToUTC(TDateTime local) {
  Int64 ms = DateTimeToUnixMs(local);  // local wall-clock milliseconds as if UTC
  Int64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  // With the seconds rounded down, the rest is from 0 to 999 even before 1970: -1 ms gives second
  // -1 and rest 999.
  Int64 rest = ms - secs * 1000;
  time_t wall = static_cast<time_t>(secs);
  std::tm tm{};
  gmtime_r(&wall, &tm);  // split the wall-clock time into its fields
  // gmtime_r has set this to 0, which would declare standard time; a negative value lets mktime
  // find out whether daylight saving applies.
  tm.tm_isdst = -1;
  // mktime answers -1 both for a failure and for the second before 1970 UTC;
  // only a success fills in the day of the week.
  tm.tm_wday = -1;
  tzset();
  time_t utc = mktime(&tm);
  if (utc == static_cast<time_t>(-1) && tm.tm_wday < 0)
    throw EConvertError("The local time cannot be converted to UTC");
  // mktime works in whole seconds, so the milliseconds set aside above are added back here.
  return UnixMsToDateTime(static_cast<Int64>(utc) * 1000 + rest);
}

TDateTime UTCToLocal(TDateTime utc) {
  Int64 ms = DateTimeToUnixMs(utc);
  Int64 secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  Int64 rest = ms - secs * 1000;
  time_t t = static_cast<time_t>(secs);
  std::tm tm{};
  // localtime_r need not read the zone settings itself, so they are loaded first.
  tzset();
  if (!localtime_r(&t, &tm)) throw EConvertError("The UTC time cannot be converted to local time");
  // The offset is the seconds east of UTC at this instant, daylight saving included. Adding it to
  // the UTC seconds gives the local clock reading, which is then encoded as if it were UTC.
  return UnixMsToDateTime(static_cast<Int64>(secs + tm.tm_gmtoff) * 1000 + rest);
}

TDateTime NowUTC() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // Microseconds are cut to whole milliseconds, not rounded.
  return UnixMsToDateTime(static_cast<Int64>(tv.tv_sec) * 1000 + tv.tv_usec / 1000);
}

// The flag only decides on the "Z"; no conversion takes place, so a local time must be passed with
// false or converted first.
std::string DateToISO8601(TDateTime dt, bool inputIsUTC) {
  TFormatSettings fs = TFormatSettings::Invariant();
  // The quotes make the "T" and the colons literal, as both have a meaning of their own in format
  // strings; "nn" is the minutes.
  std::string s = FormatDateTime("yyyy'-'mm'-'dd'T'hh':'nn':'ss'.'zzz", dt, fs);
  return inputIsUTC ? s + "Z" : s;
}

}  // namespace rtl

// The DateUtils unit: parts of date-time values, arithmetic, ISO weekdays,
// Unix time and conversion between local time and UTC.
#pragma once

#include "platform/rtl/SysUtils.h"

namespace rtl {

/// The date part (midnight of the day).
TDateTime DateOf(TDateTime dt);
/// The time part (the fraction).
TDateTime TimeOf(TDateTime dt);
Word YearOf(TDateTime dt);
Word MonthOf(TDateTime dt);
Word DayOf(TDateTime dt);
Word HourOf(TDateTime dt);
Word MinuteOf(TDateTime dt);
Word SecondOf(TDateTime dt);
Word MilliSecondOf(TDateTime dt);
/// ISO weekday: 1 = Monday ... 7 = Sunday.
Word DayOfTheWeek(TDateTime dt);
/// Days in the month of the date.
Word DaysInMonth(TDateTime dt);
Word DaysInYear(TDateTime dt);

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec);
bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec, TDateTime& dt);
void DecodeDateTime(TDateTime dt, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec, Word& msec);

TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncHour(TDateTime dt, Int64 hours = 1);
TDateTime IncMinute(TDateTime dt, Int64 minutes = 1);
TDateTime IncSecond(TDateTime dt, Int64 seconds = 1);
TDateTime IncMilliSecond(TDateTime dt, Int64 msecs = 1);
/// Adds months; a day past the end of the new month becomes its last day.
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncYear(TDateTime dt, int years = 1);

/// Whole units between two values, always >= 0.
Int64 MilliSecondsBetween(TDateTime a, TDateTime b);
Int64 SecondsBetween(TDateTime a, TDateTime b);
int DaysBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);
/// Equal to the millisecond.
bool SameDateTime(TDateTime a, TDateTime b);
TDateTime StartOfTheDay(TDateTime dt);
TDateTime EndOfTheDay(TDateTime dt);

/// Seconds since 1970-01-01 00:00 of a date-time taken as UTC (or, with
/// `inputIsUTC` false, as local time).
Int64 DateTimeToUnix(TDateTime dt, bool inputIsUTC = true);
/// The date-time of a Unix time, in UTC (or local time with `returnUTC`
/// false).
TDateTime UnixToDateTime(Int64 seconds, bool returnUTC = true);
/// Milliseconds since 1970-01-01 00:00 UTC of a UTC date-time, rounded.
Int64 DateTimeToUnixMs(TDateTime utc);
TDateTime UnixMsToDateTime(Int64 ms);

/// Local time of the machine's time zone (the TZ variable when set) to UTC,
/// with that zone's daylight-saving rule for the date, to the millisecond. A
/// local time that falls into a spring-forward gap is read as standard time.
TDateTime LocalToUTC(TDateTime local);
TDateTime UTCToLocal(TDateTime utc);
/// The current time in UTC.
TDateTime NowUTC();

/// "YYYY-MM-DDThh:nn:ss.zzz" and, with `inputIsUTC`, a trailing "Z".
std::string DateToISO8601(TDateTime dt, bool inputIsUTC = true);

}  // namespace rtl

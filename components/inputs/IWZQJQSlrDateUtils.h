// The solar Hijri (Persian) calendar: conversion between the run-time
// library's date-time value and solar dates, and solar dates as text.
//
// The calendar is arithmetic: a cycle of 33 years holds 8 leap years (cycle
// years 1, 5, 9, 13, 17, 22, 26 and 30) and 12053 days. A solar serial counts
// days from 1/1/1 (serial 0), the fraction being the time of day; it is the
// date-time value + 466699 (30 December 1899 is 1278/10/09, 20 March 2020 is
// 1399/01/01). The texts read and written are year/month/day.
//
// Nothing here keeps state: any number of threads may call these functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace zq {

/// The lengths of the years 1 to 32 of a cycle (year 33 has 365 days).
using TSlrYearTable = std::array<std::uint16_t, 32>;
/// The lengths of the twelve months of a year.
using TSlrDayTable = std::array<std::uint16_t, 12>;

extern const TSlrYearTable SlrYearTable1;
/// [0]: a common year, [1]: a leap year.
extern const std::array<TSlrDayTable, 2> SlrDayTables;

/// The names of the months (index 0: Farvardin) and days (index 0: Sunday),
/// UTF-8, with their blanks.
extern const std::array<std::string_view, 12> SlrLongMonthNames;
extern const std::array<std::string_view, 12> SlrShortMonthNames;
extern const std::array<std::string_view, 7> SlrShortDayNames;
extern const std::array<std::string_view, 7> SlrLongDayNames;
extern const std::array<std::string_view, 7> SlrLongDayNamesEx;

/// The messages of a text that is no solar date, and no solar date and time.
extern const std::string_view SlrInvalidDateMessage;
extern const std::string_view SlrInvalidDateTimeMessage;

/// The separators, formats and AM/PM strings of solar texts: "/", ":",
/// "YYYY/MM/DD", "YYYY/MM/DD hh:mm", "hh:mm" and the Persian AM and PM
/// strings. Made once, on first use.
const rtl::TFormatSettings& PAGeneralFormatSettings();

/// -466699: added to a solar serial it gives the date-time value.
std::int32_t DifferenceOfMS();
bool SlrLeapYear(rtl::Word AYear);
TSlrYearTable GetSlrYearTable();
TSlrDayTable GetSlrDayTable(rtl::Word AYear);
/// The days of the solar years 1 to `AYear`: the serial of day 1 of the
/// year after it.
int SlrYearToSlrSerial(rtl::Word AYear);

/// The serial of a solar date; false (and `AValue` untouched) for a year
/// outside 1 to 9999, a month outside 1 to 12 or a day outside the month.
bool TryEncodeSlrDate(rtl::Word AYear, rtl::Word AMonth, rtl::Word ADay, double& AValue);
/// The solar date of a serial; a serial below 0 raises EConvertError.
void DecodeSlrDate(double ASerial, rtl::Word& AYear, rtl::Word& AMonth, rtl::Word& ADay);
void DecodeSlrDateTime(double ASerial, rtl::Word& AYear, rtl::Word& AMonth, rtl::Word& ADay, rtl::Word& AHour,
                       rtl::Word& AMinute, rtl::Word& ASecond, rtl::Word& AMilliSecond);

/// A solar serial as text. Tokens (letters in any case): y (yy: the year's
/// last two digits; yyy and more: at least four digits), m (1-2: the month,
/// 3: short name, 4: long name; after an h it is minutes), d (1-2: the day,
/// 3-5: the day's names, 6: the short date format, 7: the long one), h, n,
/// s (at most two digits; h is 1 to 12 when an a follows before the next
/// h), t (short or long time format), c (short date, then the long time when
/// the time is at least a second), am/pm, a/p, ampm, "/" and ":" (the
/// separators) and quoted text. An empty format is "c".
std::string SlrDateTimeToString(std::string_view AFormat, double ASerial);
/// The same for a date-time value.
std::string DateTimeToSlrString(std::string_view AFormat, rtl::TDateTime ADateTime);

/// Reads "year/month/day" as a solar serial.
bool TryStrToSlrDate(std::string_view AText, double& AValue);
/// Raises EConvertError with SlrInvalidDateMessage.
double StrToSlrDate(std::string_view AText);
/// Reads "year/month/day" or "year/month/day time" (the time with the global
/// format settings) as a solar serial.
bool TryStrToSlrDateTime(std::string_view AText, double& AValue);
/// Raises EConvertError with SlrInvalidDateTimeMessage.
double StrToSlrDateTime(std::string_view AText);

/// Raises EConvertError with the message.
[[noreturn]] void ShowErrorMessage(const std::string& AMessage);

}  // namespace zq

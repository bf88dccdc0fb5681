// Fuzz target of the date and time text readers (TryStrToDate,
// TryStrToTime, TryStrToDateTime) under format settings the input picks,
// and of the date format reader (FormatDateTime with the input as format).
// Oracle: a date read is a whole day of the calendar's range; a time read
// lies within one day; a date written with a format of four-digit years
// (day, month and year apart by the separator alone) reads back as the same
// day.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, const rtl::TFormatSettings& fs) {
  std::fprintf(stderr, "date text fuzz oracle: %s\n--- text: \"%s\"\n--- format: \"%s\" separator '%c'\n", what,
               text.c_str(), fs.ShortDateFormat.c_str(), fs.DateSeparator);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  static const char* const kFormats[] = {"MM/dd/yyyy", "dd/MM/yyyy", "yyyy/MM/dd", "d/M/yy",    "dd/MMM/yyyy",
                                         "M/d/yyyy",   "yy/MM/dd",   "dd.MM.yyyy", "yyyy-M-d",  "MMMM d, yyyy",
                                         "ddd d/M/y",  "d/MMMM/yyyy", "y/M/d",     "dd/MM/yy"};
  static const char kDateSeparators[] = {'/', '-', '.', ',', ':', 'x', '\0', '%', ' '};
  static const char kTimeSeparators[] = {':', '.', '-', 'h', '/'};
  rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
  fs.ShortDateFormat = kFormats[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kFormats) - 1)];
  fs.DateSeparator = kDateSeparators[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kDateSeparators) - 1)];
  fs.TimeSeparator = kTimeSeparators[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kTimeSeparators) - 1)];
  fs.TwoDigitYearCenturyWindow = in.ConsumeIntegralInRange<rtl::Word>(0, 120);
  if (in.ConsumeBool()) {
    fs.TimeAMString = in.ConsumeRandomLengthString(4);
    fs.TimePMString = in.ConsumeRandomLengthString(4);
  }
  // A month name the input picks may be empty, hold the separator or digits,
  // or equal another month's: a date written with it need not read back.
  const bool ownMonthNames = !in.ConsumeBool();
  if (!ownMonthNames) fs.ShortMonthNames[in.ConsumeIntegralInRange(0, 11)] = in.ConsumeRandomLengthString(6);
  const std::string format = in.ConsumeRandomLengthString(64);
  const std::string text = in.ConsumeRemainingBytesAsString();

  rtl::TDateTime d = 0;
  if (rtl::TryStrToDate(text, d, fs)) {
    rtl::Word y = 0, m = 0, dd = 0;
    if (!std::isfinite(d) || d != std::floor(d)) Fail("a date read is not a whole day", text, fs);
    rtl::DecodeDate(d, y, m, dd);
    if (y < 1 || y > 9999) Fail("a date read is outside the calendar", text, fs);
    rtl::TDateTime again = 0;
    // Written back where the format is day, month and four-digit year apart
    // by the separator alone (a format of other text does not read its own).
    const bool plain = fs.ShortDateFormat.find_first_not_of("dMy/") == std::string::npos &&
                       fs.ShortDateFormat.find("ddd") == std::string::npos &&
                       fs.ShortDateFormat.find("yyyy") != std::string::npos;
    if (plain && ownMonthNames && fs.DateSeparator != '\0') {
      const std::string written = rtl::DateToStr(d, fs);
      if (!rtl::TryStrToDate(written, again, fs) || again != d) Fail("a date written does not read back", text, fs);
    }
  }
  rtl::TDateTime t = 0;
  if (rtl::TryStrToTime(text, t, fs) && !(t >= 0 && t < 1)) Fail("a time read is not within a day", text, fs);
  rtl::TDateTime dt = 0;
  if (rtl::TryStrToDateTime(text, dt, fs) && !std::isfinite(dt)) Fail("a date and time read is not finite", text, fs);
  // The format reader: any format text writes something, or raises.
  try {
    rtl::FormatDateTime(format, d, fs);
  } catch (const rtl::Exception&) {
  }
  return 0;
}

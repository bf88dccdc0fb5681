/*
 * Turns date-time values into ISO text and stored field values into the typed values a filter
 * compares. FilterValueOf picks the conversion by field type and sends date-times through
 * IsoDateTimeText, so the filter sees the same text form as the database. Parsing is handed to the
 * filter's own date parser, so both read a date alike.
 */
#include "platform/db/DBValues.h"

#include <cmath>
#include <cstdio>

#include "platform/db/FMTBcd.h"
#include "platform/rtl/SysUtils.h"

namespace db {

std::string IsoDateTimeText(rtl::TDateTime value, TFieldType type) {
  // Whole milliseconds, rounded, so that 0.9999999 does not print as 24:00.
  double ms = std::round(value * rtl::MSecsPerDay);
  auto total = static_cast<long long>(ms);
  // Rounds toward minus infinity, so rest stays within 0 to 86399999 before day zero too: a total
  // of -1 gives day -1 and rest 86399999, printed as 23:59:59.999.
  long long days = total >= 0 ? total / 86400000LL : -((-total + 86399999LL) / 86400000LL);
  long long rest = total - days * 86400000LL;
  rtl::Word y = 0, m = 0, d = 0;
  rtl::DecodeDate(static_cast<double>(days), y, m, d);
  int h = static_cast<int>(rest / 3600000), mi = static_cast<int>(rest / 60000 % 60),
      s = static_cast<int>(rest / 1000 % 60), msec = static_cast<int>(rest % 1000);
  char buf[64];
  std::string time;
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
  time = buf;
  if (msec != 0) {
    std::snprintf(buf, sizeof buf, ".%03d", msec);
    time += buf;
  }
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  std::string date = buf;
  if (type == ftDate) return date;
  if (type == ftTime) return time;
  return date + " " + time;
}

bool ParseIsoDateTime(std::string_view text, rtl::TDateTime& value) { return FilterParseDateTime(text, value); }

TFilterValue FilterValueOf(const rtl::Variant& v, TFieldType type) {
  if (v.IsNull() || v.IsEmpty()) return TFilterValue::Null();
  if (IsIntegerType(type)) return TFilterValue::Integer(v.AsInt64());
  if (type == ftFMTBcd) {
    TBcd b;
    if (v.IsStr() && TryStrToBcd(v.RawStr(), b)) {
      auto r = TFilterValue::FloatValue(BcdToDouble(b));
      // The text keeps decimal digits that the double may lose.
      r.Text = BcdToStr(b);
      return r;
    }
    return TFilterValue::FloatValue(v.AsDouble());
  }
  if (type == ftCurrency || type == ftBCD) {
    auto r = TFilterValue::FloatValue(v.AsDouble());
    r.Text = rtl::CurrToStr(v.AsCurrency());
    return r;
  }
  if (IsFloatType(type)) {
    auto r = TFilterValue::FloatValue(v.AsDouble());
    r.Text = rtl::FloatToStr(v.AsDouble());
    return r;
  }
  if (type == ftBoolean) return TFilterValue::Boolean(v.AsBoolean());
  if (IsDateTimeType(type)) {
    double d = v.AsDateTime();
    return TFilterValue::DateTime(d, IsoDateTimeText(d, type));
  }
  if (type == ftVariant) {
    // The field type says nothing here, so the value's run-time type decides; what no case takes
    // falls through to text.
    switch (v.VarType()) {
      case rtl::varBoolean: return TFilterValue::Boolean(v.RawBool());
      case rtl::varDate: return TFilterValue::DateTime(v.RawDouble(), IsoDateTimeText(v.RawDouble(), ftDateTime));
      case rtl::varSingle:
      case rtl::varDouble:
      case rtl::varCurrency: return FilterValueOf(v, ftFloat);
      default:
        if (v.IsOrdinal()) return TFilterValue::Integer(v.AsInt64());
        break;
    }
  }
  return TFilterValue::String(v.AsString());
}

}  // namespace db

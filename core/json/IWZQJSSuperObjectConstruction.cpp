// One-call construction of values (from text, variants, open arrays of
// constants, name/value pairs) and the date-time / JavaScript time conversion.
#include <cmath>
#include <ctime>
#include <string>

#include "core/json/IWZQJSSuperObject.h"
#include "core/json/IWZQJSSuperObjectInternal.h"
#include "platform/rtl/Variants.h"

namespace zq {

using namespace jsonimpl;

// Reads leniently: bare words are accepted, and whatever follows the first complete value is
// ignored. Text that does not parse gives an empty reference, not an exception.
ISuperObject SO(std::string_view s) { return TSuperObject::ParseString(s, false, true); }

// Empty and null variants give an empty reference, not a JSON null value; a type without a case
// raises.
ISuperObject SO(const rtl::Variant& value) {
  const rtl::TVarType vt = value.VarType();
  switch (vt) {
    case rtl::varEmpty:
    case rtl::varNull:
      return {};
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varShortInt:
    case rtl::varByte:
    case rtl::varWord:
    case rtl::varLongWord:
    case rtl::varInt64:
      return ISuperObject(new TSuperObject(value.RawInt()));
    case rtl::varSingle:
    case rtl::varDouble:
      return ISuperObject(new TSuperObject(value.RawDouble()));
    case rtl::varCurrency:
      // The raw integer is taken as already scaled by 10000, so 1.5 travels as 15000 and never
      // passes through a double.
      return TSuperObject::CreateCurrency(Currency::FromScaled(value.RawInt()));
    case rtl::varDate:
      // Dates are stored as plain integers, milliseconds since 1970 in UTC, so nothing in the
      // value marks it as a date afterwards.
      return ISuperObject(new TSuperObject(LocalToJavaDateTime(value.RawDouble())));
    case rtl::varOleStr:
    case rtl::varString:
    case rtl::varUString:
      return ISuperObject(new TSuperObject(std::string_view(value.RawStr())));
    case rtl::varBoolean:
      return ISuperObject(new TSuperObject(value.RawBool()));
    case rtl::varUnknown:
      // A JSON value travels in a variant as a counted interface.
      if (auto* json = dynamic_cast<TSuperObject*>(value.RawInterface().get())) return ISuperObject(json);
      // An interface that holds no JSON value ends in the exception below.
      [[fallthrough]];
    default:
      throw rtl::Exception("Unsuported variant data type: " + std::to_string(vt));
  }
}

namespace {

ISuperObject TextValue(std::string_view s) { return ISuperObject(new TSuperObject(s)); }

// Encodes the character as UTF-8 text: 0xE9 becomes the two bytes C3 A9.
ISuperObject CharValue(char32_t c) {
  std::string s;
  AppendCodePoint(s, c);
  return TextValue(s);
}

}  // namespace

// Each case adds exactly one element, even for values it cannot represent. PairUp tells names from
// values by position, so skipping an argument would shift all later pairs.
ISuperObject SA(rtl::TVarRecs args) {
  ISuperObject result(new TSuperObject(stArray));
  TSuperArray& a = *result->AsArray();
  for (const rtl::TVarRec& r : args) {
    switch (r.VType) {
      case rtl::vtInteger: a.Add(ISuperObject(new TSuperObject(r.VInteger))); break;
      case rtl::vtBoolean: a.Add(ISuperObject(new TSuperObject(r.VBoolean))); break;
      // The cast keeps characters from 0x80 up in the range 128 to 255; where char is signed they
      // would otherwise widen to huge code points.
      case rtl::vtChar: a.Add(CharValue(static_cast<unsigned char>(r.VChar))); break;
      case rtl::vtExtended: a.Add(ISuperObject(new TSuperObject(r.VExtended))); break;
      case rtl::vtWideChar: a.Add(CharValue(r.VWideChar)); break;
      // Texts of every kind keep their whole text (a zero-terminated one too).
      case rtl::vtString:
      case rtl::vtPChar:
      case rtl::vtPWideChar:
      case rtl::vtAnsiString:
      case rtl::vtWideString:
      case rtl::vtUnicodeString:
        a.Add(TextValue(r.VText));
        break;
      // Object references are never integers: an empty element (null).
      case rtl::vtPointer:
      case rtl::vtObject:
      case rtl::vtClass:
        a.Add(ISuperObject());
        break;
      case rtl::vtCurrency: a.Add(TSuperObject::CreateCurrency(r.VCurrency)); break;
      case rtl::vtVariant: a.Add(r.VVariant ? SO(*r.VVariant) : ISuperObject()); break;
      case rtl::vtInterface:
        // An interface that is no JSON value becomes an empty element here, whereas SO raises for
        // one inside a variant.
        a.Add(ISuperObject(const_cast<TSuperObject*>(dynamic_cast<const TSuperObject*>(r.VInterface))));
        break;
      case rtl::vtInt64: a.Add(ISuperObject(new TSuperObject(r.VInt64))); break;
    }
  }
  return result;
}

ISuperObject SAV(const std::vector<rtl::Variant>& values) {
  ISuperObject result(new TSuperObject(stArray));
  for (const auto& v : values) result->AsArray()->Add(SO(v));
  return result;
}

namespace {

/// Pairs the elements of an array into an object; a pair whose name element
/// is no value at all is skipped.
ISuperObject PairUp(const ISuperObject& arr) {
  ISuperObject result(new TSuperObject(stObject));
  const TSuperArray& a = *arr->AsArray();
  // A trailing name without a value is dropped: five elements give the pairs (0,1) and (2,3).
  for (int i = 0; 2 * i + 1 < a.Length(); ++i) {
    ISuperObject name = a.GetO(2 * i);
    if (!name) continue;
    result->AsObject()->PutO(name->AsString(), a.GetO(2 * i + 1));
  }
  return result;
}

}  // namespace

ISuperObject SO(rtl::TVarRecs args) { return PairUp(SA(args)); }
ISuperObject SOV(const std::vector<rtl::Variant>& values) { return PairUp(SAV(values)); }

bool SOIsObject(const ISuperObject& obj) { return obj && obj->IsType(stObject); }
bool SOIsEmptyObject(const ISuperObject& obj) { return SOIsObject(obj) && obj->AsObject()->IsEmpty(); }

// ---------------------------------------------------------------------------
// Dates.
// ---------------------------------------------------------------------------

namespace {

constexpr Int64 kMsPerDay = 86400000;
// Day number of 1970-01-01 when counting from 1899-12-30, day zero of TDateTime.
constexpr Int64 kUnixDateDelta = 25569;

// Rounds toward minus infinity where plain division truncates: -1 by 1000 gives -1, leaving a
// remainder of 999 rather than -1.
Int64 FloorDiv(Int64 a, Int64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const Int64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468, so
  // the result is 0.
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

void CivilFromDays(Int64 z, Int64& y, unsigned& m, unsigned& d) {
  z += 719468;
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing. On the era's last day, 146096, this gives 145999 /
  // 365 = 399; without the last term it would reach 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<Int64>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March, so 10 and 11 are January and February, for which the next line moves the
  // year on.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

Int64 LocalToJavaDateTime(TDateTime dt) {
  if (!std::isfinite(dt)) return 0;
  // The platform's date-time: the whole part counts days, the fraction is the
  // time of day, positive also before 1899-12-30.
  const double whole = std::trunc(dt);
  // For -1.25 the whole part is -1 and the time 06:00, giving -64800000 ms in all, which splits
  // below into day -1 and 21600000 ms.
  const Int64 dayMs = RoundToInt64(std::fabs(dt - whole) * static_cast<double>(kMsPerDay));
  const Int64 localMs = static_cast<Int64>(whole) * kMsPerDay + dayMs;
  // Splitting the sum again carries a time that rounded up to a full 24 hours into the next day.
  const Int64 days = FloorDiv(localMs, kMsPerDay);
  const Int64 msOfDay = localMs - days * kMsPerDay;
  Int64 y;
  unsigned m, d;
  CivilFromDays(days - kUnixDateDelta, y, m, d);
  std::tm tm{};
  tm.tm_year = static_cast<int>(y - 1900);
  tm.tm_mon = static_cast<int>(m) - 1;
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(msOfDay / 3600000);
  tm.tm_min = static_cast<int>(msOfDay / 60000 % 60);
  tm.tm_sec = static_cast<int>(msOfDay / 1000 % 60);
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  const std::time_t utc = std::mktime(&tm);
  return static_cast<Int64>(utc) * 1000 + msOfDay % 1000;
}

TDateTime JavaToLocalDateTime(Int64 dt) {
  // Flooring keeps ms within 0 to 999 before 1970 too.
  const Int64 secs = FloorDiv(dt, 1000);
  const Int64 ms = dt - secs * 1000;
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  const Int64 days = DaysFromCivil(tm.tm_year + Int64(1900), static_cast<unsigned>(tm.tm_mon + 1),
                                   static_cast<unsigned>(tm.tm_mday)) + kUnixDateDelta;
  const Int64 msOfDay = ((tm.tm_hour * Int64(60) + tm.tm_min) * 60 + tm.tm_sec) * 1000 + ms;
  const double frac = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
  // Before day zero the time is subtracted: day -1 at 06:00 is -1.25, while adding would give
  // -0.75, which is 18:00 on day zero.
  return days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
}

}  // namespace zq

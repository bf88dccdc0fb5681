// Number and Boolean text of the SysUtils unit. Digits come from
// std::to_chars/from_chars, which never look at a locale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace rtl {

// Turns integers, Booleans, doubles and currency amounts into text and back. ParseInteger splits
// integer text into sign and magnitude, and its callers apply their own ranges. For output,
// doubles and currency mostly become a TDecimal, which is rounded where a number of places is
// asked for and laid out by FormatDecimal or, for FormatFloat pictures, by RenderPicture. For
// input, CanonicalFloat rewrites the text into what from_chars accepts. The Try functions write
// their result only on success; the StrTo functions built on them throw EConvertError or, with
// Def, return the fallback.
TFormatSettings TFormatSettings::Invariant() { return TFormatSettings{}; }

// A changeable object shared by the whole program. The functions here work with the settings they
// are passed and do not read it themselves.
TFormatSettings FormatSettings = TFormatSettings::Invariant();

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool AsciiSameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text is appended as it stands, so a percent sign inside it is not read as a placeholder.
[[noreturn]] void ThrowConvert(const char* fmt, std::string_view s) {
  std::string msg;
  for (const char* p = fmt; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      msg.append(s);
      ++p;
    } else {
      msg.push_back(*p);
    }
  }
  throw EConvertError(msg);
}

// Parses an integer the way the platform's `Val` does. The magnitude is
// returned with the sign apart so that each caller checks its own range.
bool ParseInteger(std::string_view s, bool& negative, UInt64& magnitude, bool& hex) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  negative = false;
  hex = false;
  // The sign comes before the hex prefix: "-$10" is -16, while "$-10" fails.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // Hex is marked by "$", "0x" or a bare "x". The "0x" test needs a character after the zero, so a
  // lone "0" stays decimal.
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  }
  // Catches empty text, a lone sign and a prefix without digits.
  if (i >= s.size()) return false;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  // magnitude is unsigned, so from_chars takes no second sign and "--5" fails. More than 64 bits
  // also fails, and the test against last rejects trailing blanks, although leading ones were
  // skipped.
  auto [ptr, ec] = std::from_chars(first, last, magnitude, hex ? 16 : 10);
  return ec == std::errc() && ptr == last;
}

}  // namespace

// ---------------------------------------------------------------------------
// Integers and Booleans.
// ---------------------------------------------------------------------------

std::string IntToStr(Int64 value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string UIntToStr(UInt64 value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string IntToHex(Int64 value, int digits) {
  char buf[32];
  // The unsigned cast shows negative values in two's complement: -1 gives sixteen F.
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<UInt64>(value), 16);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
  // digits is a minimum and never cuts: 255 with 4 gives "00FF", with 1 still "FF".
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

bool TryStrToInt64(std::string_view s, Int64& value) {
  bool neg, hex;
  UInt64 mag;
  if (!ParseInteger(s, neg, mag, hex)) return false;
  if (hex && !neg) {
    value = static_cast<Int64>(mag);  // "$FFFFFFFFFFFFFFFF" is -1, as on the platform
    return true;
  }
  if (neg) {
    // The negative range reaches one further than the positive one, so a magnitude of 2^63 is
    // allowed here.
    if (mag > static_cast<UInt64>(std::numeric_limits<Int64>::max()) + 1) return false;
    // Negating while unsigned avoids signed overflow: 0 - 2^63 wraps to 2^63, which the cast turns
    // into the lowest Int64.
    value = static_cast<Int64>(0 - mag);
  } else {
    if (mag > static_cast<UInt64>(std::numeric_limits<Int64>::max())) return false;
    value = static_cast<Int64>(mag);
  }
  return true;
}

bool TryStrToInt(std::string_view s, int& value) {
  bool neg, hex;
  UInt64 mag;
  if (!ParseInteger(s, neg, mag, hex)) return false;
  // Hex text may fill all 32 bits, so "$FFFFFFFF" is -1. A larger hex value falls through to the
  // decimal limit and is refused there.
  if (hex && !neg && mag <= 0xFFFFFFFFull) {
    value = static_cast<int>(static_cast<std::uint32_t>(mag));
    return true;
  }
  if (neg) {
    if (mag > 2147483648ull) return false;
    // Widened before negating, because 2147483648 does not fit an int.
    value = static_cast<int>(-static_cast<Int64>(mag));
  } else {
    if (mag > 2147483647ull) return false;
    value = static_cast<int>(mag);
  }
  return true;
}

bool TryStrToUInt64(std::string_view s, UInt64& value) {
  bool neg, hex;
  UInt64 mag;
  // "-0" is still zero and passes; other negative values fail.
  if (!ParseInteger(s, neg, mag, hex) || (neg && mag != 0)) return false;
  value = mag;
  return true;
}

int StrToInt(std::string_view s) {
  int v;
  // v is set only on success, and ThrowConvert does not return, so it is never read unset.
  if (!TryStrToInt(s, v)) ThrowConvert("'%s' is not a valid integer value", s);
  return v;
}

Int64 StrToInt64(std::string_view s) {
  Int64 v;
  if (!TryStrToInt64(s, v)) ThrowConvert("'%s' is not a valid integer value", s);
  return v;
}

UInt64 StrToUInt64(std::string_view s) {
  UInt64 v;
  if (!TryStrToUInt64(s, v)) ThrowConvert("'%s' is not a valid integer value", s);
  return v;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

Int64 StrToInt64Def(std::string_view s, Int64 def) {
  Int64 v;
  return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToBool(std::string_view s, bool& value) {
  double d;
  // Numbers are tried first, and whatever is not zero is true: "-1" and "2" give true, "0" false.
  // The invariant settings keep the result independent of the caller's separators.
  if (TryStrToFloat(s, d, TFormatSettings::Invariant())) {
    value = d != 0;
    return true;
  }
  if (AsciiSameText(s, "True")) {
    value = true;
    return true;
  }
  if (AsciiSameText(s, "False")) {
    value = false;
    return true;
  }
  return false;
}

bool StrToBool(std::string_view s) {
  bool b;
  if (!TryStrToBool(s, b)) ThrowConvert("'%s' is not a valid boolean value", s);
  return b;
}

bool StrToBoolDef(std::string_view s, bool def) {
  bool b;
  return TryStrToBool(s, b) ? b : def;
}

std::string BoolToStr(bool b, bool useBoolStrs) {
  if (useBoolStrs) return b ? "True" : "False";
  // Both texts read back through TryStrToBool as the same value.
  return b ? "-1" : "0";
}

// ---------------------------------------------------------------------------
// Decimal digits of a double.
// ---------------------------------------------------------------------------

namespace {

// A decimal number as the platform's float record: value = 0.Digits x 10^Exp,
// Digits without trailing zeros ("" for zero).
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exp = 0;
};

// For 1234.5 with precision 15 the text is "1.23450000000000e+03": the digits without the point
// are collected, and exponent 3 becomes Exp 4 because the point moves in front of the first digit.
// Trailing zeros then go, leaving "12345". The value must be finite.
TDecimal ToDecimal(double v, int precision) {
  TDecimal d;
  d.Negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) {
    // Negative zero loses its sign, so later steps never write "-0".
    d.Negative = false;
    return d;
  }
  precision = std::clamp(precision, 1, 18);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.Digits.push_back(c);
  int exp10 = 0;
  std::string_view es = text.substr(e + 1);
  // from_chars does not accept a leading "+", which to_chars writes for exponents from 0 up.
  if (!es.empty() && es[0] == '+') es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exp10);
  d.Exp = exp10 + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

// Rounds half away from zero so that `decimals` digits stay after the point,
// as the platform rounds its decimal digits.
void RoundDecimals(TDecimal& d, int decimals) {
  if (d.Digits.empty()) return;
  // The number of leading digits that survive. 123.456 has Exp 3, so 2 decimals keep 5 digits.
  long keep = static_cast<long>(d.Exp) + decimals;
  // The first dropped place is then a zero before the first digit, so the value rounds to nothing:
  // 0.004 has Exp -2, and one decimal gives keep -1.
  if (keep < 0) {
    d.Digits.clear();
  } else if (keep < static_cast<long>(d.Digits.size())) {
    bool up = d.Digits[static_cast<std::size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      long i = keep - 1;
      while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
        d.Digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      // The carry ran out at the front. 0.996 to 2 decimals keeps "99", which turns into "00"; the
      // new "1" and Exp 1 make it 1. With keep 0 the loop does not run, and 0.5 becomes 1 in the
      // same way.
      if (i < 0) {
        d.Digits.insert(d.Digits.begin(), '1');
        ++d.Exp;
      } else {
        ++d.Digits[static_cast<std::size_t>(i)];
      }
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  // A value rounded to nothing becomes plain zero, so -0.004 with 2 decimals is written without a
  // sign.
  if (d.Digits.empty()) {
    d.Exp = 0;
    d.Negative = false;
  }
}

// Places outside the stored digits read as "0". Callers depend on this for the trimmed trailing
// zeros and, with a negative index, for zeros right after the point.
char DigitAt(const TDecimal& d, int i) {
  return (i >= 0 && i < static_cast<int>(d.Digits.size())) ? d.Digits[static_cast<std::size_t>(i)] : '0';
}

std::string ExponentText(int exp, int minWidth, bool plus) {
  std::string s = "E";
  if (exp < 0) s.push_back('-');
  else if (plus) s.push_back('+');
  std::string n = IntToStr(exp < 0 ? -static_cast<Int64>(exp) : exp);
  if (static_cast<int>(n.size()) < minWidth) s.append(static_cast<std::size_t>(minWidth) - n.size(), '0');
  return s + n;
}

// The general form of 0.`ADigits` x 10^`AExp` (digits without trailing
// zeros, "" for zero).
std::string GeneralText(bool ANegative, std::string_view ADigits, int AExp, int precision, int digits, char dec) {
  if (ADigits.empty()) return "0";
  std::string s;
  s.reserve(ADigits.size() + 8);
  if (ANegative) s += '-';
  // Plain notation holds while the integer part fits the precision and at most three zeros follow
  // the point. 0.0001 has Exp -3 and stays plain; 0.00001 has Exp -4 and becomes "1E-5". With
  // precision 15, 10^15 has Exp 16 and becomes "1E15".
  if (AExp > precision || AExp < -3) {
    s.push_back(ADigits[0]);
    if (ADigits.size() > 1) {
      s.push_back(dec);
      s.append(ADigits.substr(1));
    }
    return s + ExponentText(AExp - 1, std::min(digits, 4), false);
  }
  if (AExp <= 0) {
    s += '0';
    s += dec;
    s.append(static_cast<std::size_t>(-AExp), '0');
    s += ADigits;
    return s;
  }
  const auto whole = static_cast<std::size_t>(AExp);
  s.append(ADigits.substr(0, whole));
  // Puts back the zeros trimmed from a whole number: "12" with Exp 4 is 1200.
  if (ADigits.size() < whole) s.append(whole - ADigits.size(), '0');
  if (ADigits.size() > whole) {
    s.push_back(dec);
    s.append(ADigits.substr(whole));
  }
  return s;
}

std::string GeneralText(const TDecimal& d, int precision, int digits, char dec) {
  return GeneralText(d.Negative, d.Digits, d.Exp, precision, digits, dec);
}

// The general form of a value whose shortest digits that read back as the
// same double are at most `precision` (up to 15): those digits are then
// exactly the value's digits rounded to `precision`. Two decimals of 15
// digits lie at least 10^-15 of the value apart, more than 4.5 units in the
// last place of a normal double, and the shortest digits lie within half a
// unit of it: no other decimal of 15 digits or fewer is nearer. False (and
// nothing written) for zero, subnormal and non-finite values and for values
// that need more digits; those take the rounding road.
bool ShortGeneralText(double v, int precision, int digits, char dec, std::string& AText) {
  if (precision > 15 || !std::isnormal(v)) return false;
  // Most data values have a few decimals: when the value is the double of
  // a whole number of ten-thousandths, those are its shortest digits.
  const double scaled = std::nearbyint(v * 1e4);
  // The limit keeps the count within 15 digits, and the division proves that no digit was lost. A
  // tiny value scales to 0, fails the comparison and goes on below.
  if (std::fabs(scaled) < 1e15 && scaled / 1e4 == v) {
    char whole[24];
    const auto r = std::to_chars(whole, whole + sizeof whole, static_cast<Int64>(std::fabs(scaled)));
    auto count = static_cast<int>(r.ptr - whole);
    // Four of the digits are decimals, so this is where the point stands. 12.5 gives "125000" and
    // exp 2; it must be taken before the zeros are trimmed to "125".
    const int exp = count - 4;
    while (count > 0 && whole[count - 1] == '0') --count;
    if (count <= precision) {
      AText = GeneralText(v < 0, std::string_view(whole, static_cast<std::size_t>(count)), exp, precision, digits, dec);
      return true;
    }
  }
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  // [-]d[.ddd]e(+|-)dd
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digitsOf[24];
  int count = 0;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') digitsOf[count++] = *p;
  // More digits than asked for means real rounding, which is left to ToDecimal.
  if (count > precision || p == r.ptr) return false;
  int exp10 = 0;
  const char* e = p + 1;
  if (*e == '+') ++e;
  std::from_chars(e, r.ptr, exp10);
  while (count > 0 && digitsOf[count - 1] == '0') --count;
  AText = GeneralText(negative, std::string_view(digitsOf, static_cast<std::size_t>(count)), exp10 + 1, precision,
                      digits, dec);
  return true;
}

std::string ExponentFormText(const TDecimal& d, int precision, int digits, char dec) {
  std::string s = d.Negative ? "-" : "";
  s.push_back(DigitAt(d, 0));
  if (precision > 1) {
    s.push_back(dec);
    for (int i = 1; i < precision; ++i) s.push_back(DigitAt(d, i));
  }
  // Zero has no digits and Exp 0, which would otherwise print as exponent -1.
  return s + ExponentText(d.Digits.empty() ? 0 : d.Exp - 1, std::min(digits, 4), true);
}

// Integer part, optionally grouped by thousands, then the decimals.
std::string FixedBody(const TDecimal& d, int decimals, bool group, const TFormatSettings& fs) {
  std::string ip;
  if (d.Exp <= 0) {
    ip = "0";
  } else {
    for (int i = 0; i < d.Exp; ++i) ip.push_back(DigitAt(d, i));
  }
  std::string s;
  if (group && fs.ThousandSeparator != '\0') {
    std::size_t n = ip.size();
    for (std::size_t i = 0; i < n; ++i) {
      s.push_back(ip[i]);
      std::size_t rest = n - i - 1;
      // A separator goes in when a multiple of three digits remains: 1234567 gets one with 6 left
      // and one with 3 left, giving "1,234,567".
      if (rest > 0 && rest % 3 == 0) s.push_back(fs.ThousandSeparator);
    }
  } else {
    s = ip;
  }
  if (decimals > 0) {
    s.push_back(fs.DecimalSeparator);
    // The index starts at Exp, which is negative for small values: 0.05 has Exp -1, so index -1
    // gives "0" and index 0 gives "5".
    for (int i = 0; i < decimals; ++i) s.push_back(DigitAt(d, d.Exp + i));
  }
  return s;
}

std::string CurrencyText(const std::string& body, bool negative, const TFormatSettings& fs) {
  const std::string& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 1: return body + c;
      case 2: return c + " " + body;
      case 3: return body + " " + c;
      default: return c + body;
    }
  }
  switch (fs.NegCurrFormat) {
    case 1: return "-" + c + body;
    case 2: return c + "-" + body;
    case 3: return c + body + "-";
    case 4: return "(" + body + c + ")";
    case 5: return "-" + body + c;
    case 6: return body + "-" + c;
    case 7: return body + c + "-";
    case 8: return "-" + body + " " + c;
    case 9: return "-" + c + " " + body;
    case 10: return body + " " + c + "-";
    case 11: return c + " " + body + "-";
    case 12: return c + " -" + body;
    case 13: return body + "- " + c;
    case 14: return "(" + c + " " + body + ")";
    case 15: return "(" + body + " " + c + ")";
    default: return "(" + c + body + ")";
  }
}

// d is taken by value because the fixed forms round it in place.
std::string FormatDecimal(TDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  precision = std::clamp(precision, 1, 18);
  switch (format) {
    case ffGeneral:
      return GeneralText(d, precision, digits, fs.DecimalSeparator);
    case ffExponent:
      return ExponentFormText(d, precision, digits, fs.DecimalSeparator);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      // The integer part needs more digits than the precision provides, so fixed notation would
      // fill up with invented zeros.
      if (d.Exp > precision) return ExponentFormText(d, precision, digits, fs.DecimalSeparator);
      digits = std::clamp(digits, 0, 18);
      // Must run before d.Negative is read, since rounding to zero clears the sign.
      RoundDecimals(d, digits);
      std::string body = FixedBody(d, digits, format != ffFixed, fs);
      if (format == ffCurrency) return CurrencyText(body, d.Negative, fs);
      return d.Negative ? "-" + body : body;
    }
  }
  return {};
}

TDecimal CurrencyDecimal(Currency c) {
  TDecimal d;
  d.Negative = c.Scaled < 0;
  // Negated while unsigned, so the lowest Int64 has a magnitude too.
  UInt64 mag = d.Negative ? 0 - static_cast<UInt64>(c.Scaled) : static_cast<UInt64>(c.Scaled);
  if (mag == 0) {
    d.Negative = false;
    return d;
  }
  std::string digits = UIntToStr(mag);
  // Scaled counts ten-thousandths, so four digits belong behind the point: 12345 gives Exp 1 and
  // means 1.2345, and 5 gives Exp -3 and means 0.0005.
  d.Exp = static_cast<int>(digits.size()) - 4;
  d.Digits = digits;
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

}  // namespace

// ---------------------------------------------------------------------------
// Floating-point and currency text.
// ---------------------------------------------------------------------------

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  // These values have no digits or exponent for ToDecimal to split, so they must be handled first.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  precision = std::clamp(precision, 1, 18);
  std::string text;
  // A shortcut for common values. It has to give the same text as the general way below, which
  // takes over when it returns false.
  if (format == ffGeneral && ShortGeneralText(value, precision, digits, fs.DecimalSeparator, text)) return text;
  return FormatDecimal(ToDecimal(value, precision), format, precision, digits, fs);
}

// 15 digits hide the binary tail of a double, so 0.1 prints as "0.1". A width of 0 leaves the
// exponent unpadded.
std::string FloatToStr(double value, const TFormatSettings& fs) { return FloatToStrF(value, ffGeneral, 15, 0, fs); }

std::string CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs) {
  // FormatDecimal lowers 19 to 18, which still suffices: an amount has at most 15 digits before
  // the point, so the fixed forms do not switch to an exponent.
  return FormatDecimal(CurrencyDecimal(value), format, 19, digits, fs);
}

std::string CurrToStr(Currency value, const TFormatSettings& fs) {
  // At the small end 0.0001 has Exp -3, the last value GeneralText still writes plainly.
  TDecimal d = CurrencyDecimal(value);
  // A currency amount has at most 19 digits; never switch to exponent form.
  return GeneralText(d, 19, 0, fs.DecimalSeparator);
}

namespace {

// Scans float text into a canonical "[-]digits[.digits][e[-]digits]" form for
// from_chars. Returns false when the text is not a number.
bool CanonicalFloat(std::string_view s, char dec, std::string& out) {
  // out is only appended to, so callers pass an empty string.
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    // A "+" is accepted but not copied, because from_chars would reject it.
    if (s[i] == '-') out.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    out.push_back(s[i++]);
    anyDigit = true;
  }
  // The caller's separator becomes the "." that from_chars expects. Thousand separators are not
  // skipped, so text with them fails at the end.
  if (i < n && s[i] == dec) {
    ++i;
    out.push_back('.');
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      out.push_back(s[i++]);
      anyDigit = true;
    }
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" fail.
  if (!anyDigit) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    out.push_back('e');
    if (i < n && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') out.push_back('-');
      ++i;
    }
    bool expDigit = false;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      out.push_back(s[i++]);
      expDigit = true;
    }
    if (!expDigit) return false;
  }
  // Leftover text fails. Words such as "inf" or "nan", which from_chars would take, have already
  // failed for lack of digits.
  return i == n;
}

// Rough decimal exponent of canonical float text: positive for values of at
// least 1, so that an out-of-range result tells overflow from underflow.
long DecimalMagnitude(std::string_view canon) {
  std::size_t e = canon.find('e');
  long exp = 0;
  if (e != std::string_view::npos) {
    std::string_view es = canon.substr(e + 1);
    bool neg = !es.empty() && es[0] == '-';
    if (neg) es.remove_prefix(1);
    // The cap stops an endless exponent from overflowing the sum.
    for (char c : es) exp = std::min(exp * 10 + (c - '0'), 100000L);
    if (neg) exp = -exp;
  }
  std::string_view m = canon.substr(0, e);
  if (!m.empty() && m[0] == '-') m.remove_prefix(1);
  std::size_t dot = m.find('.');
  std::string_view ip = m.substr(0, dot);
  std::size_t firstNonZero = ip.find_first_not_of('0');
  // Adds the count of integer digits after leading zeros: "1e400" gives 401, an overflow, and
  // "1e-400" gives -399, an underflow.
  if (firstNonZero != std::string_view::npos) return exp + static_cast<long>(ip.size() - firstNonZero);
  if (dot == std::string_view::npos) return exp - 1;
  std::string_view fp = m.substr(dot + 1);
  std::size_t lead = fp.find_first_not_of('0');
  // Zeros behind the point lower the exponent: "0.001e-400" has two of them and gives -402.
  return exp - static_cast<long>(lead == std::string_view::npos ? fp.size() : lead);
}

}  // namespace

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs) {
  std::string canon;
  if (!CanonicalFloat(s, fs.DecimalSeparator, canon)) return false;
  double v = 0;
  auto [ptr, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), v, std::chars_format::general);
  if (ptr != canon.data() + canon.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Underflow gives zero; overflow is not a number the platform accepts.
    if (DecimalMagnitude(canon) > 0) return false;
    v = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  // Reached only by accepted text, so a failed call leaves the caller's value alone.
  value = v;
  return true;
}

double StrToFloat(std::string_view s, const TFormatSettings& fs) {
  double v;
  if (!TryStrToFloat(s, v, fs)) ThrowConvert("'%s' is not a valid floating point value", s);
  return v;
}

double StrToFloatDef(std::string_view s, double def, const TFormatSettings& fs) {
  double v;
  return TryStrToFloat(s, v, fs) ? v : def;
}

bool TryStrToCurr(std::string_view s, Currency& value, const TFormatSettings& fs) {
  std::string canon;
  if (!CanonicalFloat(s, fs.DecimalSeparator, canon)) return false;
  // Exact path for plain decimal text: the amount in ten-thousandths with
  // the fifth decimal and beyond rounded half to even.
  if (canon.find('e') == std::string::npos) {
    bool neg = !canon.empty() && canon[0] == '-';
    std::string_view t(canon);
    if (neg) t.remove_prefix(1);
    std::size_t dot = t.find('.');
    std::string_view ip = t.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    __int128 scaled = 0;
    for (char c : ip) {
      scaled = scaled * 10 + (c - '0');
      // The bound lies above the Currency range but leaves the 128-bit number ample room for the
      // four decimals multiplied in below.
      if (scaled > (static_cast<__int128>(1) << 64)) return false;
    }
    // Missing decimals count as zeros, so "1.5" becomes 15000.
    for (int k = 0; k < 4; ++k) scaled = scaled * 10 + (k < static_cast<int>(fp.size()) ? fp[static_cast<std::size_t>(k)] - '0' : 0);
    if (fp.size() > 4) {
      std::string_view rest = fp.substr(4);
      int first = rest[0] - '0';
      bool tail = rest.find_first_not_of('0', 1) != std::string_view::npos;
      // Exactly half goes to the even neighbour: "1.23455" has 12345 and becomes 12346, while
      // "1.23445" stays at 12344. A nonzero digit further on makes it more than half and rounds
      // up.
      if (first > 5 || (first == 5 && (tail || (scaled % 2) != 0))) ++scaled;
    }
    // The sign comes after rounding, so both signs round alike, and before the range test, since
    // the lowest amount has no positive partner.
    if (neg) scaled = -scaled;
    if (scaled > std::numeric_limits<Int64>::max() || scaled < std::numeric_limits<Int64>::min()) return false;
    value = Currency::FromScaled(static_cast<Int64>(scaled));
    return true;
  }
  double d;
  if (!TryStrToFloat(s, d, fs)) return false;
  // This is 2^63 / 10,000, the end of the Currency range. Text with an exponent goes through a
  // double and is less exact than the path above.
  if (std::fabs(d) >= 922337203685477.5807) return false;
  value = Currency::FromDouble(d);
  return true;
}

Currency StrToCurr(std::string_view s, const TFormatSettings& fs) {
  Currency c;
  if (!TryStrToCurr(s, c, fs)) ThrowConvert("'%s' is not a valid floating point value", s);
  return c;
}

Currency StrToCurrDef(std::string_view s, Currency def, const TFormatSettings& fs) {
  Currency c;
  return TryStrToCurr(s, c, fs) ? c : def;
}

namespace {

// One section of a `FormatFloat` picture, split into what the renderer needs.
struct TPicture {
  // Points into the caller's format text, which must outlive the picture.
  std::string_view Text;
  int IntPlaces = 0;      // '0' and '#' before the point
  int MinInt = 0;         // from the first '0' before the point
  int MaxDec = 0;         // '0' and '#' after the point
  int MinDec = 0;         // up to the last '0' after the point
  bool Grouping = false;  // ',' before the point
  bool Scientific = false;
  int ExpDigits = 0;
};

// A ";" inside quotes does not split. The last piece is always added, so the result holds at least
// one section, and FormatFloat can read sections[0] without a test.
std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

TPicture AnalysePicture(std::string_view f) {
  TPicture p;
  p.Text = f;
  bool afterPoint = false, seenZero = false;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (p.Scientific) {
      if (c == '0') ++p.ExpDigits;
    } else if ((c == 'E' || c == 'e') && i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')) {
      p.Scientific = true;
      ++i;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) p.Grouping = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++p.MaxDec;
        // Remembers the place of the last "0": ".0#0#" has MaxDec 4 and MinDec 3.
        if (c == '0') p.MinDec = p.MaxDec;
      } else {
        ++p.IntPlaces;
        if (c == '0') seenZero = true;
        // A "#" behind the first "0" counts as required too: "#0##" gives MinInt 3.
        if (seenZero) ++p.MinInt;
      }
    }
  }
  return p;
}

std::string RenderPicture(const TPicture& p, double value, const TFormatSettings& fs) {
  // The sign is dropped because FormatFloat adds it. 15 digits also remove the binary tail: 1.005
  // is stored slightly below that value, but reads as 1.005 here and rounds to 1.01.
  TDecimal d = ToDecimal(std::fabs(value), 15);
  int exponent = 0;
  if (p.Scientific && !d.Digits.empty()) {
    int lead = std::max(1, p.IntPlaces);
    // Moves the point so that the mantissa fills the integer places: 12345 under "0.00E+00" has
    // Exp 5 and lead 1, so exponent is 4 and the result "1.23E+04".
    exponent = d.Exp - lead;
    d.Exp = lead;
  }
  RoundDecimals(d, p.MaxDec);
  if (p.Scientific && d.Exp > std::max(1, p.IntPlaces)) {  // rounding carried a digit
    // 9.999 with two decimals rounds to 10, with Exp 2. Taking one place off Exp and adding it to
    // exponent keeps the value and gives "1.00E+01".
    exponent += d.Exp - std::max(1, p.IntPlaces);
    d.Exp = std::max(1, p.IntPlaces);
  }
  std::string ip;
  // A value below 1 has no integer digits here; only a "0" in the picture adds one. "#.##" shows
  // 0.5 as ".5", "0.##" as "0.5".
  for (int i = 0; i < d.Exp; ++i) ip.push_back(DigitAt(d, i));
  if (static_cast<int>(ip.size()) < p.MinInt) ip.insert(0, static_cast<std::size_t>(p.MinInt) - ip.size(), '0');
  std::string dp;
  for (int i = 0; i < p.MaxDec; ++i) dp.push_back(DigitAt(d, d.Exp + i));
  while (static_cast<int>(dp.size()) > p.MinDec && dp.back() == '0') dp.pop_back();

  std::string out;
  const int L = static_cast<int>(ip.size());
  int intSeen = 0, decSeen = 0;
  bool afterPoint = false, inExp = false;
  auto emitInt = [&](int from, int to) {  // digits [from, to) of ip, grouped
    // Placeholders left of the first digit ask for negative positions; the clamp makes them print
    // nothing.
    for (int k = std::max(from, 0); k < to; ++k) {
      out.push_back(ip[static_cast<std::size_t>(k)]);
      int rest = L - k - 1;
      if (p.Grouping && fs.ThousandSeparator && rest > 0 && rest % 3 == 0) out.push_back(fs.ThousandSeparator);
    }
  };
  const std::string_view f = p.Text;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (c == '"' || c == '\'') {
      std::size_t end = f.find(c, i + 1);
      // A quote that is not closed runs to the end of the picture.
      if (end == std::string_view::npos) end = f.size();
      out.append(f.substr(i + 1, end - i - 1));
      i = end;
      continue;
    }
    if (inExp) {
      // The exponent was written in full at the "E", so its placeholders are skipped.
      continue;
    }
    if (p.Scientific && (c == 'E' || c == 'e') && i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')) {
      if (p.IntPlaces == 0 && intSeen == 0) emitInt(0, L);
      out.push_back(c);
      if (exponent < 0) out.push_back('-');
      else if (f[i + 1] == '+') out.push_back('+');
      std::string n = IntToStr(exponent < 0 ? -exponent : exponent);
      if (static_cast<int>(n.size()) < p.ExpDigits) n.insert(0, static_cast<std::size_t>(p.ExpDigits) - n.size(), '0');
      out += n;
      ++i;
      inExp = true;
      continue;
    }
    if (c == '0' || c == '#') {
      if (!afterPoint) {
        int offset = p.IntPlaces - L;  // placeholder k shows digit k - offset
        // The first placeholder also writes the digits that have no place of their own. 12345
        // under "00-00" has offset -1: the first writes "12", the others one digit each, giving
        // "123-45".
        if (intSeen == 0) emitInt(0, 1 - offset);
        else emitInt(intSeen - offset, intSeen - offset + 1);
        ++intSeen;
      } else {
        if (decSeen < static_cast<int>(dp.size())) out.push_back(dp[static_cast<std::size_t>(decSeen)]);
        ++decSeen;
      }
    } else if (c == '.') {
      if (!afterPoint) {
        if (p.IntPlaces == 0) emitInt(0, L);
        // Without decimals the separator is left out as well: 5 under "0.##" is "5".
        if (!dp.empty()) out.push_back(fs.DecimalSeparator);
        afterPoint = true;
      }
    } else if (c == ',') {
      // grouping is decided for the whole integer part
    } else {
      out.push_back(c);
    }
  }
  // A picture without integer places or a point still shows the number, behind its literals. Zero
  // has no digits, so "-" as the third section shows just "-".
  if (!afterPoint && p.IntPlaces == 0 && !inExp) emitInt(0, L);
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs) {
  if (std::isnan(value) || std::isinf(value) || format.empty()) return FloatToStr(value, fs);
  std::vector<std::string_view> sections = SplitSections(format);
  std::string_view section = sections[0];
  bool addMinus = value < 0;
  // An empty second section falls back to the first one with a minus. A section of its own has to
  // write any sign itself.
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    addMinus = false;
  } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    // Chosen by the value before rounding: 0.001 under "0.0;;-" shows "0.0", not "-".
    section = sections[2];
  }
  TPicture pic = AnalysePicture(section);
  std::string body = RenderPicture(pic, value, fs);
  if (addMinus) {
    // "-0" is not written: a value that rounds to zero loses its sign.
    bool anyNonZero = body.find_first_of("123456789") != std::string::npos;
    if (anyNonZero) body.insert(0, 1, '-');
  }
  return body;
}

std::string GcvtDouble(double value) {
  if (std::isnan(value)) return "-1.#IND";
  if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
  TDecimal d = ToDecimal(value, 15);
  std::string s = d.Negative ? "-" : "";
  // The point is kept even without decimals, so zero is "0." and 100 is "100.".
  if (d.Digits.empty()) return s + "0.";
  int e = d.Exp - 1;
  // Plain notation covers 0.1 up to 15 integer digits. 0.05 has e = -2 and becomes "5.e-002";
  // 10^15 becomes "1.e+015".
  if (e < -1 || e > 14) {
    s.push_back(d.Digits[0]);
    s.push_back('.');
    s.append(d.Digits, 1);
    s += e < 0 ? "e-" : "e+";
    std::string n = IntToStr(e < 0 ? -e : e);
    if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
    return s + n;
  }
  if (d.Exp <= 0) {
    s += "0.";
    s.append(static_cast<std::size_t>(-d.Exp), '0');
    return s + d.Digits;
  }
  for (int i = 0; i < d.Exp; ++i) s.push_back(DigitAt(d, i));
  s.push_back('.');
  if (static_cast<int>(d.Digits.size()) > d.Exp) s.append(d.Digits, static_cast<std::size_t>(d.Exp));
  return s;
}

std::string JsonCurrToStr(Currency value) {
  if (value.Scaled == 0) return "0";
  bool neg = value.Scaled < 0;
  UInt64 mag = neg ? 0 - static_cast<UInt64>(value.Scaled) : static_cast<UInt64>(value.Scaled);
  std::string digits = UIntToStr(mag);
  // Ensures a digit before the four decimals: 5 becomes "00005", which splits into "0" and "0005"
  // for 0.0005.
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  std::string frac = digits.substr(digits.size() - 4);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return (neg ? "-" : "") + digits.substr(0, digits.size() - 4) + "." + frac;
}

}  // namespace rtl

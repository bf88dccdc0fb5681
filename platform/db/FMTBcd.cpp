/*
 * Converts exact decimals between text, double and currency, and compares them. A value is a digit
 * string plus a count of decimals, so most conversions only move digits or adjust the scale.
 * Parsing and the conversions from double and currency finish in Normalize, which strips redundant
 * zeros and gives zero a single form without sign. Failures surface as EConvertError, except in
 * TryStrToBcd, which returns false.
 */
#include "platform/db/FMTBcd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace db {

namespace {

/// Drops leading integer zeros and trailing decimal zeros.
void Normalize(TBcd& b) {
  // Trailing decimals go first, then integer zeros: "007.50" arrives as 00750 with scale 2 and
  // leaves as 75 with scale 1. Zeros after the point stay, so 0.05 keeps the digits 05.
  while (b.Scale > 0 && !b.Digits.empty() && b.Digits.back() == '0') {
    b.Digits.pop_back();
    --b.Scale;
  }
  size_t lead = 0;
  while (lead + static_cast<size_t>(b.Scale) < b.Digits.size() && b.Digits[lead] == '0') ++lead;
  b.Digits.erase(0, lead);
  if (b.IsZero()) {
    b.Digits.clear();
    b.Scale = 0;
    b.Negative = false;
  }
}

}  // namespace

// The output is written only on success. At least one digit is required, but it may stand on
// either side of the point, so ".5" and "5." both parse.
bool TryStrToBcd(std::string_view s, TBcd& value, char dec) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  TBcd r;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    r.Negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool point = false, any = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      r.Digits.push_back(c);
      if (point) ++r.Scale;
      any = true;
    } else if (c == dec && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!any) return false;
  Normalize(r);
  // The limit applies after normalizing, so padding zeros do not count towards the 64 digits.
  if (r.Digits.size() > 64) return false;
  value = r;
  return true;
}

TBcd StrToBcd(std::string_view s, char dec) {
  TBcd r;
  if (!TryStrToBcd(s, r, dec)) throw rtl::EConvertError("'" + std::string(s) + "' is not a valid BCD value");
  return r;
}

std::string BcdToStr(const TBcd& v, char dec) {
  if (v.IsZero()) return "0";
  std::string digits = v.Digits;
  // Pads until one integer digit exists: digits 5 with scale 4 become 00005, printed as 0.0005.
  if (static_cast<int>(digits.size()) <= v.Scale) digits.insert(0, static_cast<size_t>(v.Scale) - digits.size() + 1, '0');
  std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(v.Scale));
  std::string frac = digits.substr(digits.size() - static_cast<size_t>(v.Scale));
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string out = v.Negative ? "-" : "";
  out += intPart.empty() ? "0" : intPart;
  if (!frac.empty()) {
    out.push_back(dec);
    out += frac;
  }
  return out;
}

double BcdToDouble(const TBcd& v) { return std::strtod(BcdToStr(v).c_str(), nullptr); }

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 gives 0.3. Infinity and NaN print as
// words and raise EConvertError in StrToBcd.
TBcd DoubleToBcd(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s(buf);
  // Expand an exponent into plain digits.
  auto e = s.find_first_of("eE");
  if (e == std::string::npos) return StrToBcd(s);
  int exp = std::atoi(s.c_str() + e + 1);
  TBcd b = StrToBcd(s.substr(0, e));
  // A positive exponent first uses up decimals, then appends zeros: 1.5e+20 has digits 15 and
  // scale 1, so one step goes to the scale and 19 zeros follow.
  if (exp > 0) {
    int shift = std::min(exp, b.Scale);
    b.Scale -= shift;
    b.Digits.append(static_cast<size_t>(exp - shift), '0');
  } else {
    b.Scale -= exp;
  }
  Normalize(b);
  return b;
}

TBcd CurrToBCD(rtl::Currency value) {
  TBcd b;
  long long s = value.Scaled;
  b.Negative = s < 0;
  // Negating in unsigned arithmetic also handles the lowest long long, whose positive counterpart
  // does not fit the signed type.
  unsigned long long m = s < 0 ? 0ULL - static_cast<unsigned long long>(s) : static_cast<unsigned long long>(s);
  b.Digits = std::to_string(m);
  b.Scale = 4;
  Normalize(b);
  return b;
}

rtl::Currency BCDToCurr(const TBcd& v) {
  // Round half to even at the fourth decimal.
  std::string digits = v.Digits;
  int scale = v.Scale;
  while (scale < 4) {
    digits.push_back('0');
    ++scale;
  }
  std::string kept = digits.substr(0, digits.size() - static_cast<size_t>(scale - 4));
  std::string dropped = digits.substr(kept.size());
  // Nineteen digits fit an unsigned 64-bit integer, so strtoull cannot saturate; the signed limit
  // is checked after rounding.
  if (kept.size() > 19) throw rtl::EConvertError("BCD overflow");
  unsigned long long m = kept.empty() ? 0 : std::strtoull(kept.c_str(), nullptr, 10);
  if (!dropped.empty()) {
    // An exact half goes to the even neighbour: 2.00005 stays 2.0000, while 2.00015 becomes
    // 2.0002.
    bool half = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    if (dropped[0] > '5' || (dropped[0] == '5' && !half) || (half && (m % 2) == 1)) ++m;
  }
  if (m > 9223372036854775807ULL) throw rtl::EConvertError("BCD overflow");
  auto scaled = static_cast<long long>(m);
  return rtl::Currency::FromScaled(v.Negative ? -scaled : scaled);
}

int BcdCompare(const TBcd& a, const TBcd& b) {
  bool az = a.IsZero(), bz = b.IsZero();
  if (az && bz) return 0;
  bool an = a.Negative && !az, bn = b.Negative && !bz;
  if (an != bn) return an ? -1 : 1;
  // Same sign: compare magnitudes aligned on the point.
  int ai = a.Precision() - a.Scale, bi = b.Precision() - b.Scale;
  int cmp = 0;
  if (ai != bi) {
    cmp = ai < bi ? -1 : 1;
  } else {
    // With equally many integer digits, padding to a common scale gives strings of equal length,
    // whose text order is the numeric order: 1.5 and 1.25 compare as 150 and 125.
    int scale = std::max(a.Scale, b.Scale);
    std::string x = a.Digits + std::string(static_cast<size_t>(scale - a.Scale), '0');
    std::string y = b.Digits + std::string(static_cast<size_t>(scale - b.Scale), '0');
    cmp = x < y ? -1 : x > y ? 1 : 0;
  }
  return an ? -cmp : cmp;
}

}  // namespace db

/*
 * Converts packed decimal values to and from text, double and Currency, and compares them. PartsOf
 * unpacks a value into a sign and a digit string, and FromParts trims and packs it again; passing
 * a value through both gives a normal form without trailing decimal zeros or a negative zero. The
 * number conversions go by way of text with invariant settings, so they share the parser's limits
 * and do not depend on the user's separator.
 */
#include "platform/rtl/FmtBcd.h"

#include <algorithm>
#include <charconv>

namespace rtl {

namespace {

// The value as sign, digit string without leading zeros in the integer part
// and the number of decimals.
struct TParts {
  // The last `Places` characters of `Digits` are the decimals: -12.5 is a set sign, "125" and 1.
  bool Negative = false;
  std::string Digits;
  int Places = 0;
};

TParts PartsOf(const TBcd& b) {
  TParts p;
  p.Negative = b.IsNegative();
  for (int i = 0; i < b.Precision; ++i) p.Digits.push_back(static_cast<char>('0' + b.Digit(i)));
  // The cap keeps the decimals from outnumbering the digits, which the substring lengths in
  // BcdToStr rely on.
  p.Places = std::min<int>(b.Places(), b.Precision);
  return p;
}

TBcd FromParts(TParts p) {
  // Trim zeros that carry no value: leading integer zeros, trailing decimals.
  while (p.Places > 0 && !p.Digits.empty() && p.Digits.back() == '0') {
    p.Digits.pop_back();
    --p.Places;
  }
  while (static_cast<int>(p.Digits.size()) > p.Places + 1 && p.Digits.front() == '0') p.Digits.erase(0, 1);
  if (p.Digits.empty()) p.Digits = "0";
  // Zero loses its sign here, so "-0" is stored as plain 0.
  bool zero = p.Digits.find_first_not_of('0') == std::string::npos;
  TBcd b;
  b.Precision = static_cast<Byte>(p.Digits.size());
  // The low bits hold the number of decimals and the top bit the sign.
  b.SignSpecialPlaces = static_cast<Byte>(p.Places | ((p.Negative && !zero) ? 0x80 : 0));
  for (std::size_t i = 0; i < p.Digits.size(); ++i) {
    Byte d = static_cast<Byte>(p.Digits[i] - '0');
    // Two digits share a byte, the earlier one in the high half: "125" is packed as 0x12, 0x50.
    b.Fraction[i / 2] |= (i & 1) ? d : static_cast<Byte>(d << 4);
  }
  return b;
}

}  // namespace

bool TryStrToBcd(std::string_view s, TBcd& bcd, const TFormatSettings& fs) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  TParts p;
  if (i < n && (s[i] == '-' || s[i] == '+')) p.Negative = s[i++] == '-';
  bool any = false, point = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      p.Digits.push_back(c);
      if (point) ++p.Places;
      any = true;
    } else if (c == fs.DecimalSeparator && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, so "-" and "." fail, while "5." and ".5" pass.
  if (!any) return false;
  // Leading zeros do not count against the 64 digits.
  while (p.Digits.size() > static_cast<std::size_t>(p.Places) && p.Digits[0] == '0') p.Digits.erase(0, 1);
  // Trailing decimal zeros go before the limits are checked, so a 1 with seventy zero decimals is
  // still accepted.
  while (p.Places > 0 && !p.Digits.empty() && p.Digits.back() == '0') {
    p.Digits.pop_back();
    --p.Places;
  }
  if (p.Digits.size() > 64 || p.Places > 63) return false;
  bcd = FromParts(p);
  return true;
}

TBcd StrToBcd(std::string_view s, const TFormatSettings& fs) {
  TBcd b;
  if (!TryStrToBcd(s, b, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid BCD value");
  return b;
}

std::string BcdToStr(const TBcd& bcd, const TFormatSettings& fs) {
  // The round trip normalizes values packed elsewhere: 2.50 prints as "2.5".
  TParts p = PartsOf(FromParts(PartsOf(bcd)));
  std::string ip = p.Digits.substr(0, p.Digits.size() - static_cast<std::size_t>(p.Places));
  std::string fp = p.Digits.substr(p.Digits.size() - static_cast<std::size_t>(p.Places));
  if (ip.empty()) ip = "0";
  std::string s = p.Negative ? "-" : "";
  s += ip;
  if (!fp.empty()) {
    s += fs.DecimalSeparator;
    s += fp;
  }
  return s;
}

double BcdToDouble(const TBcd& bcd) {
  std::string s = BcdToStr(bcd, TFormatSettings::Invariant());
  double d = 0;
  // from_chars expects a point whatever the locale, which is why the text is made with invariant
  // settings.
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

TBcd DoubleToBcd(double value) {
  TFormatSettings fs = TFormatSettings::Invariant();
  std::string s = FloatToStrF(value, ffFixed, 15, 18, fs);
  TBcd b;
  // Text with letters in it, such as that of a NaN, is refused by the parser and raises the error.
  if (!TryStrToBcd(s, b, fs)) throw EConvertError("'" + s + "' is not a valid BCD value");
  return b;
}

TBcd CurrToBcd(Currency value) {
  TFormatSettings fs = TFormatSettings::Invariant();
  return StrToBcd(CurrToStr(value, fs), fs);
}

Currency BcdToCurr(const TBcd& bcd) {
  TFormatSettings fs = TFormatSettings::Invariant();
  Currency c;
  if (!TryStrToCurr(BcdToStr(bcd, fs), c, fs)) throw EOverflow("BCD overflow");
  return c;
}

int BcdCompare(const TBcd& a, const TBcd& b) {
  TParts x = PartsOf(FromParts(PartsOf(a))), y = PartsOf(FromParts(PartsOf(b)));
  // After normalizing, zero is exactly "0", so these tests also settle values stored with a sign
  // or decimals.
  bool xz = x.Digits == "0", yz = y.Digits == "0";
  if (xz && yz) return 0;
  if (x.Negative != y.Negative) return x.Negative ? -1 : 1;
  // Align the decimals, then compare as digit strings of equal length.
  int places = std::max(x.Places, y.Places);
  // 1.5 against 1.25 becomes "150" against "125". Front zeros then even out the lengths, so that
  // text order equals numeric order.
  std::string xs = x.Digits + std::string(static_cast<std::size_t>(places - x.Places), '0');
  std::string ys = y.Digits + std::string(static_cast<std::size_t>(places - y.Places), '0');
  std::size_t len = std::max(xs.size(), ys.size());
  xs.insert(0, len - xs.size(), '0');
  ys.insert(0, len - ys.size(), '0');
  int c = xs.compare(ys);
  c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  // Between two negative values the larger magnitude is the smaller number, so the result is
  // turned round.
  return x.Negative ? -c : c;
}

}  // namespace rtl

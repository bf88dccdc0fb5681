// The FmtBcd unit: binary-coded decimals of up to 64 digits, as data-set
// fields of BCD type hold them.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace rtl {

/// A decimal number in the platform's layout: `Precision` digits, of which
/// `SignSpecialPlaces & 0x3F` are decimals, bit 0x80 the sign; the digits as
/// nibbles in `Fraction`, most significant first.
struct TBcd {
  Byte Precision = 0;
  Byte SignSpecialPlaces = 0;
  Byte Fraction[32] = {};

  bool IsNegative() const { return (SignSpecialPlaces & 0x80) != 0; }
  int Places() const { return SignSpecialPlaces & 0x3F; }
  int Digit(int i) const { return (i & 1) ? Fraction[i / 2] & 0x0F : Fraction[i / 2] >> 4; }
};

/// Decimal text with the settings' decimal separator; at most 64 digits.
bool TryStrToBcd(std::string_view s, TBcd& bcd, const TFormatSettings& fs = FormatSettings);
/// Raises `EConvertError` "'<s>' is not a valid BCD value".
TBcd StrToBcd(std::string_view s, const TFormatSettings& fs = FormatSettings);
/// Shortest text: no leading or trailing zeros beyond what the value needs.
std::string BcdToStr(const TBcd& bcd, const TFormatSettings& fs = FormatSettings);
double BcdToDouble(const TBcd& bcd);
/// Through the 15-significant-digit text of the double.
TBcd DoubleToBcd(double value);
TBcd CurrToBcd(Currency value);
/// Banker's rounding beyond the fourth decimal; raises `EOverflow` outside
/// the currency range.
Currency BcdToCurr(const TBcd& bcd);
/// < 0, 0 or > 0.
int BcdCompare(const TBcd& a, const TBcd& b);

}  // namespace rtl

// Binary-coded decimals as the BCD fields hand them out: an exact decimal of
// up to 64 digits with a sign and a scale.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/System.h"

namespace db {

/// An exact decimal number. `Digits` holds the digits without sign or point
/// and without leading zeros ("" is zero); `Scale` of them are decimals.
struct TBcd {
  bool Negative = false;
  std::string Digits;
  int Scale = 0;

  /// Digits in all (the platform's `Precision`).
  int Precision() const { return static_cast<int>(Digits.size()); }
  bool IsZero() const { return Digits.find_first_not_of('0') == std::string::npos; }
};

/// Reads "-123.45" (the decimal separator is `decimalSeparator`; no thousands
/// separators, no exponent); false for anything else or more than 64 digits.
bool TryStrToBcd(std::string_view s, TBcd& value, char decimalSeparator = '.');
/// Raises `EConvertError` "'<s>' is not a valid BCD value".
TBcd StrToBcd(std::string_view s, char decimalSeparator = '.');
/// Shortest text: no trailing decimal zeros, "0" for zero.
std::string BcdToStr(const TBcd& value, char decimalSeparator = '.');
double BcdToDouble(const TBcd& value);
/// The value with at most 15 significant digits, as `FloatToStr` writes it.
TBcd DoubleToBcd(double value);
TBcd CurrToBCD(rtl::Currency value);
/// Raises `EConvertError` when the value does not fit a currency.
rtl::Currency BCDToCurr(const TBcd& value);
/// −1, 0 or 1.
int BcdCompare(const TBcd& a, const TBcd& b);
inline bool operator==(const TBcd& a, const TBcd& b) { return BcdCompare(a, b) == 0; }

}  // namespace db

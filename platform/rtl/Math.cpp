/*
 * Rounds doubles to a power of ten and offers small numeric helpers, without any state. `RoundTo`
 * and `SimpleRoundTo` scale by `IntPower`, round to a whole number and scale back; they differ in
 * where halves go.
 */
#include "platform/rtl/Math.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace rtl {

// Squares the base once per bit of the exponent: for 5 (binary 101) the result takes base^1, then
// base^4. A negative exponent is worked out as positive and inverted at the end.
double IntPower(double base, int exponent) {
  double r = 1;
  bool neg = exponent < 0;
  long e = neg ? -static_cast<long>(exponent) : exponent;
  while (e > 0) {
    if (e & 1) r *= base;
    base *= base;
    e >>= 1;
  }
  return neg ? 1 / r : r;
}

double RoundTo(double value, int digit) {
  if (digit < -20 || digit > 20) throw EInvalidOp("Invalid floating point operation");
  // Dividing by an exact power of ten (10^-n for n > 0 is not exact) keeps
  // 1.235 * 100 at the same double the platform computes.
  double r = digit < 0 ? std::nearbyint(value * IntPower(10, -digit)) / IntPower(10, -digit)
                       : std::nearbyint(value / IntPower(10, digit)) * IntPower(10, digit);
  if (!std::isfinite(r)) throw EInvalidOp("Invalid floating point operation");
  return r;
}

double SimpleRoundTo(double value, int digit) {
  double f = IntPower(10, digit < 0 ? -digit : digit);
  if (digit < 0) return (value < 0 ? -std::floor(-value * f + 0.5) : std::floor(value * f + 0.5)) / f;
  // Works on the magnitude and puts the sign back, so that halves leave zero on both sides: -2.5
  // gives -floor(2.5 + 0.5) = -3.
  return (value < 0 ? -std::floor(-value / f + 0.5) : std::floor(value / f + 0.5)) * f;
}

Int64 Ceil(double v) { return Trunc(std::ceil(v)); }
Int64 Floor(double v) { return Trunc(std::floor(v)); }

bool SameValue(double a, double b, double epsilon) {
  // The tolerance follows the smaller magnitude but never drops below 1e-12: for 1000 and 1001 it
  // is 1e-9.
  if (epsilon == 0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

bool IsZero(double a, double epsilon) { return std::fabs(a) <= (epsilon == 0 ? 1e-12 : epsilon); }
bool InRange(Int64 v, Int64 lo, Int64 hi) { return v >= lo && v <= hi; }
Int64 EnsureRange(Int64 v, Int64 lo, Int64 hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace rtl

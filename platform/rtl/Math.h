// The Math unit: rounding to a decimal digit and small numeric helpers.
#pragma once

#include "platform/rtl/System.h"

namespace rtl {

/// Rounds to the power of ten 10^digit with banker's rounding: RoundTo(1234567,
/// 3) = 1235000, RoundTo(1.234, -2) = 1.23, RoundTo(2.5, 0) = 2. `digit` is
/// -20..20; raises `EInvalidOp` for a result that is not finite.
double RoundTo(double value, int digit);
/// Rounds halves away from zero: SimpleRoundTo(1.235, -2) = 1.24,
/// SimpleRoundTo(-2.5, 0) = -3.
double SimpleRoundTo(double value, int digit = -2);
double IntPower(double base, int exponent);
Int64 Ceil(double v);
Int64 Floor(double v);
/// Equal within `epsilon` (0 picks a tolerance from the magnitudes).
bool SameValue(double a, double b, double epsilon = 0);
bool IsZero(double a, double epsilon = 0);
bool InRange(Int64 v, Int64 lo, Int64 hi);
Int64 EnsureRange(Int64 v, Int64 lo, Int64 hi);
int Sign(double v);

}  // namespace rtl

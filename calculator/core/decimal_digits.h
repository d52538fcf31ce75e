#pragma once

#include <string>

#include "calculator/core/extended.h"

namespace calc {

struct NormalizedDecimal {
  Extended x;  // in [1, 16), or 0
  int e = 0;   // the value passed in is x * 10^e, up to rounding
};

// Brings a finite x >= 0 near 1 by powers of ten estimated from its binary
// exponent (a denormal counts as exponent -16383). Zero gives (0, 0).
NormalizedDecimal NormalizeDecimal(Extended x);

// For x in [0, 16) and count >= 1: a carry character ("0" or "1") and
// max(count, 18) digits. x * 10^17 is rounded to a whole number of 18 digits
// plus the carry; that string is then rounded half up at place count.
std::string RoundedDigits(Extended x, int count);

}  // namespace calc

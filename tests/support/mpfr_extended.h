#pragma once

#include <mpfr.h>

#include "calculator/core/extended.h"

namespace calc::testing {

// MPFR set up as the x87 extended format: 64-bit precision, its exponent
// range, and denormals emulated with mpfr_subnormalize. Call once, before any
// MPFR variable exists.
void UseExtendedExponentRange();

// Exact, for finite values and infinities (prec >= 64).
void ToMpfr(mpfr_t out, Extended x);
// A value already in the extended format (as MpfrAdd and the others give).
Extended FromMpfr(const mpfr_t x);

Extended MpfrAdd(Extended a, Extended b);
Extended MpfrSubtract(Extended a, Extended b);
Extended MpfrMultiply(Extended a, Extended b);
Extended MpfrDivide(Extended a, Extended b);
Extended MpfrRoundToIntegral(Extended x);
double MpfrNarrowToDouble(Extended x);

// The value nearest to a decimal text (a denormal as the format holds it), or an exact power.
Extended MpfrNearest(const char* decimal);
Extended MpfrPowerOfTen(unsigned long power);

}  // namespace calc::testing

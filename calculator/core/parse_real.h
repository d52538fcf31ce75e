#pragma once

#include <string_view>

#include "calculator/core/extended.h"
#include "calculator/core/text_reading.h"

namespace calc {

struct RealReading {
  // On error: the digits read so far as one whole number, unsigned.
  Extended value;
  ErrorPosition errorPosition = 0;
};

// A real number: leading blanks, one sign, digits with an optional "." and
// fraction digits, an optional exponent; built digit by digit in extended
// precision and scaled by tabulated powers of ten. Throws FloatingPointError
// (overflow) when the digits or the scaling pass the largest extended value.
RealReading ParseReal(std::string_view text);

}  // namespace calc

#pragma once

#include <cstdint>
#include <string_view>

#include "calculator/core/text_reading.h"

namespace calc {

struct IntegerReading {
  std::int32_t value = 0;  // of no use when errorPosition is not 0
  ErrorPosition errorPosition = 0;
};

// A 32-bit whole number: leading blanks, one sign, then decimal digits, or
// hexadecimal ones after "$", "x", "X", "0x" or "0X" (eight significant digits
// at most, taken as the 32 bits as they stand).
IntegerReading ParseInteger(std::string_view text);

}  // namespace calc

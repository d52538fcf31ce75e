#pragma once

// The calculator's number texts done again with MPFR alone: every product,
// quotient and sum rounded to a 64-bit significand in the x87 exponent range,
// digit by digit and step by step as the rules state them. It shares no code
// with the program's routines, only its data types and tables' texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/core/area_conversion.h"
#include "calculator/core/extended.h"

namespace calc::testing {

// The square metres in each unit of UnitTable, as written; the first has none.
inline constexpr const char* kUnitDivisorDecimals[] = {nullptr, "1000000", "10000", "991.736", "3.3058",
                                                       "876", "2518.2", "4.55224", "1011.7141056"};

struct MpfrReading {
  Extended value;                 // on error: the digits read so far, unsigned
  std::size_t errorPosition = 0;  // 1-based; 0 when the whole text was accepted
  bool overflow = false;          // ended with the overflow error: nothing else holds
};
MpfrReading MpfrParseReal(std::string_view text);

// Unsupported patterns, which the hardware refuses, show as a NaN does.
std::string MpfrFormatFixed(Extended value, int minimumWidth, int decimals);

struct MpfrAreaOutcome {
  enum class Kind { Rejected, Converted, Overflow };
  Kind kind = Kind::Rejected;
  std::string resultLine;
  bool disableCustomScale = false;
};
MpfrAreaOutcome MpfrConvertArea(const AreaRequest& request);

}  // namespace calc::testing

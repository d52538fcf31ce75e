// What the two differential tests share: the sweep length, how a value is
// shown, and the operands of the unary sweeps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/core/extended.h"
#include "tests/support/operand_generator.h"

namespace calc::differential {

// Operand pairs per operation; EXTENDED_DIFFERENTIAL_COUNT asks for a longer sweep.
inline long Count() {
  const char* requested = std::getenv("EXTENDED_DIFFERENTIAL_COUNT");
  return requested != nullptr ? std::atol(requested) : 1'000'000;
}

// Each comparison stops after this many differences, so one fault cannot hide another.
constexpr long kFailureCap = 10;

inline std::string Show(Extended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.signExponent(),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

// Biased towards double's own range so that its denormal and overflow edges are met.
inline Extended NarrowOperand(testing::OperandGenerator& generator, long i) {
  Extended x = generator.Any(true);
  if (x.isFinite() && i % 2 == 0) {
    const int exponent = Extended::kExponentBias + static_cast<int>(x.significand() % 2200) - 1100;
    x = Extended::FromParts(x.isNegative(), static_cast<std::uint16_t>(exponent), x.significand() | Extended::kIntegerBit);
  }
  return x;
}

// Mostly values with a fraction to round.
inline Extended RoundOperand(testing::OperandGenerator& generator, long i) {
  Extended x = generator.Any(true);
  if (x.isFinite() && i % 2 == 0) {
    const int exponent = Extended::kExponentBias + static_cast<int>(x.significand() % 70) - 3;
    x = Extended::FromParts(x.isNegative(), static_cast<std::uint16_t>(exponent), x.significand() | Extended::kIntegerBit);
  }
  return x;
}

}  // namespace calc::differential

#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "calculator/core/extended.h"
#include "tests/support/operand_generator.h"

namespace calc::testing {

// Inputs that find faults in the number texts: digit strings whose value lies
// on or next to a halfway point of the extended format, exponents at the
// scaling limits, values at the fixed/scientific boundary and next to powers
// of ten, ties of the decimal rounding, and noise.
class NumberTextGenerator {
 public:
  explicit NumberTextGenerator(std::uint64_t seed) : random_(seed), operands_(seed ^ 0x9E3779B97F4A7C15) {}

  std::string RealText();
  Extended Value();
  int Width();
  int Decimals();
  // What a user types as a map area: mostly plain numbers, some of RealText's.
  std::string AreaText();
  // Mostly empty; else whole numbers, hexadecimal ones and noise.
  std::string ScaleText();
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

 private:
  std::string Digits(std::size_t count);
  std::string Exponent(std::int64_t value);
  std::string HalfwayDigits();
  std::string Noise();

  std::mt19937_64 random_;
  OperandGenerator operands_;
};

}  // namespace calc::testing

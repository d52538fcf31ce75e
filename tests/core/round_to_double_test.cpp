/*
 * Checks the narrowing of extended values to double at its edges: the overflow threshold on both
 * sides of zero, underflow, infinity, NaN and an invalid encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculator/core/floating_point_error.h"
#include "calculator/core/parse_real.h"
#include "calculator/core/round_to_double.h"

namespace calc {
namespace {

TEST(RoundToDouble, NarrowsOrRaisesOverflowFromHalfwayAboveTheLargestDouble) {
  EXPECT_EQ(RoundToDouble(ParseReal("1.7976931348623158e308").value), std::numeric_limits<double>::max());
  EXPECT_THROW(RoundToDouble(ParseReal("1.8e308").value), FloatingPointError);
  // Underflow gives zero and raises nothing.
  EXPECT_EQ(RoundToDouble(ParseReal("1e-400").value), 0.0);
  // 2^1024 - 2^970 is the first magnitude that overflows.
  const Extended halfway = Extended::FromBits(0x43FE, 0xFFFFFFFFFFFFFC00);
  // 0x43FE is 16383 + 1023, the largest double's exponent. The tie rounds to even, which is
  // 2^1024.
  EXPECT_THROW(RoundToDouble(halfway), FloatingPointError);
  EXPECT_THROW(RoundToDouble(halfway.negated()), FloatingPointError);
  // One unit below the tie rounds down.
  EXPECT_EQ(RoundToDouble(Extended::FromBits(0x43FE, 0xFFFFFFFFFFFFFBFF)), std::numeric_limits<double>::max());
  EXPECT_EQ(RoundToDouble(Extended::Infinity(true)), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundToDouble(Extended::DefaultNaN())));
  EXPECT_THROW(RoundToDouble(Extended::FromBits(0x3FFF, 0x4000000000000000)), FloatingPointError);  // unnormal
}

}  // namespace
}  // namespace calc

/*
 * Checks the two steps from an extended value to decimal digits: scaling by a power of ten, then
 * rounding the digit string to a requested count.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculator/core/decimal_digits.h"

namespace calc {
namespace {

TEST(NormalizeDecimal, BringsValuesBetweenOneAndSixteen) {
  struct Case {
    double value;
    int e;
  };
  // The value is x × 10^e with x below 16, not below 10: 12 stays 12 with e = 0, and 1e36 becomes
  // 10 with e = 35.
  for (const Case& c : std::initializer_list<Case>{{12, 0}, {1e36, 35}, {1.2e36, 35}, {0x1p120, 36},
                                                   {1.07e40, 39}, {0.001, -4}, {1e-300, -301}}) {
    const NormalizedDecimal n = NormalizeDecimal(Extended::FromDouble(c.value));
    EXPECT_EQ(n.e, c.e) << c.value;
    EXPECT_TRUE(Compare(n.x, Extended::FromUnsigned(1)) >= 0 && Compare(n.x, Extended::FromUnsigned(16)) < 0) << c.value;
  }
  // No scaling brings zero into the range, so it comes back unchanged.
  EXPECT_EQ(NormalizeDecimal(Extended{}).e, 0);
  EXPECT_EQ(NormalizeDecimal(Extended{}).x, Extended{});
}

TEST(RoundedDigits, RoundsTheEighteenDigitStringHalfUp) {
  struct Case {
    double x;
    int count;
    std::string digits;
  };
  // A carry character precedes the 18 digits; 12 puts its ten there. Digits after the rounded
  // place are kept: 1.5 to one digit gives 2 followed by the old 5. A count of 20 appends two
  // zeros.
  for (const Case& c : std::initializer_list<Case>{
           {2.675, 3, "0267499999999999982"},    // below the half: no rounding up
           {0.995, 3, "0100500000000000000"},    // "099500000000000000" has become a half
           {9.999, 3, "1000900000000000055"},    // nines carry into the carry character
           {1.5, 1, "0250000000000000000"},
           {12, 20, "1200000000000000000" "00"},
       }) {
    EXPECT_EQ(RoundedDigits(Extended::FromDouble(c.x), c.count), c.digits) << c.x << " " << c.count;
  }
}

}  // namespace
}  // namespace calc

/*
 * Checks the stored powers of ten and unit divisors against MPFR, then how ScaleByPowerOfTen
 * combines them. The third test builds its expected products and quotients from the same tables,
 * so a wrong entry shows in the first two tests and a wrong choice or order of factors in the
 * third.
 */
#include <gtest/gtest.h>

#include "calculator/core/floating_point_error.h"
#include "calculator/core/power_of_ten.h"
#include "calculator/core/unit_table.h"
#include "tests/support/mpfr_extended.h"
#include "tests/support/mpfr_number_text.h"

namespace calc {
namespace {

// The tables are checked against powers that MPFR rounds once from the exact value.
TEST(PowersOfTen, AreTheNearestExtendedValues) {
  for (unsigned long i = 0; i < 32; ++i) EXPECT_EQ(SmallPowersOfTen()[i], testing::MpfrPowerOfTen(i)) << "10^" << i;
  // Entry k is 10^(32k) here and 10^(512k) in the large table. Index 0 means no factor, so both
  // loops start at 1.
  for (unsigned long k = 1; k < 16; ++k) EXPECT_EQ(MediumPowersOfTen()[k], testing::MpfrPowerOfTen(32 * k)) << k;
  for (unsigned long k = 1; k < 10; ++k) EXPECT_EQ(LargePowersOfTen()[k], testing::MpfrPowerOfTen(512 * k)) << k;
}

TEST(UnitDivisors, AreTheNearestExtendedValuesOfTheirDecimals) {
  const auto& decimals = testing::kUnitDivisorDecimals;
  static_assert(std::size(testing::kUnitDivisorDecimals) == UnitTable.size());
  for (std::size_t i = 0; i < UnitTable.size(); ++i) {
    // Must stop the test on a mismatch: the line below dereferences the optional.
    ASSERT_EQ(UnitTable[i].divisor.has_value(), decimals[i] != nullptr);
    if (decimals[i] != nullptr) {
      EXPECT_EQ(*UnitTable[i].divisor, testing::MpfrNearest(decimals[i])) << decimals[i];
    }
  }
}

TEST(ScaleByPowerOfTen, UsesUpToThreeRoundedFactorsInOrder) {
  const Extended one = Extended::FromUnsigned(1);
  EXPECT_EQ(ScaleByPowerOfTen(one, 0), one);
  // 10^27 = 5^27 * 2^27 is exact.
  EXPECT_EQ(ScaleByPowerOfTen(one, 27), Multiply(Extended::FromUnsigned(7450580596923828125u), Extended::FromUnsigned(1u << 27)));
  EXPECT_EQ(ScaleByPowerOfTen(one, 31), SmallPowersOfTen()[31]);
  EXPECT_EQ(ScaleByPowerOfTen(one, 512), LargePowersOfTen()[1]);  // (512 / 32) mod 16 is 0: no medium factor
  EXPECT_EQ(ScaleByPowerOfTen(one, 544), Multiply(MediumPowersOfTen()[1], LargePowersOfTen()[1]));
  // 33 = 1 + 32: the small factor divides first, then the medium one, with a rounding after each.
  EXPECT_EQ(ScaleByPowerOfTen(one, -33), Divide(Divide(one, SmallPowersOfTen()[1]), MediumPowersOfTen()[1]));
  // From 5120 up the value no longer matters: even zero becomes infinity.
  EXPECT_EQ(ScaleByPowerOfTen(Extended{}, 5120), Extended::Infinity());
  EXPECT_EQ(ScaleByPowerOfTen(one, -5120), Extended{});
  // 5119 = 31 + 15 * 32 + 9 * 512 is the largest exponent the three tables reach.
  EXPECT_EQ(ScaleByPowerOfTen(Extended{}, 5119), Extended{});
  EXPECT_TRUE(ScaleByPowerOfTen(one, 4932).isFinite());
  // The largest extended value is about 1.19e4932.
  EXPECT_THROW(ScaleByPowerOfTen(one, 4933), FloatingPointError);
  EXPECT_THROW(ScaleByPowerOfTen(one, 5119), FloatingPointError);
}

}  // namespace
}  // namespace calc


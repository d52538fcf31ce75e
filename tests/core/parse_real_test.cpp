/*
 * Pins the value and error position ParseReal gives for a text, and the cases where it throws
 * instead. Position 0 means success, otherwise it counts from 1. Expected values are built from
 * whole numbers with Extended's own Divide, so they carry the same single rounding the reading
 * must have. Exponents beyond the limits give infinity or zero quietly, while a product or a run
 * of digits that passes the largest finite value raises an overflow.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculator/core/floating_point_error.h"
#include "calculator/core/parse_real.h"
#include "calculator/core/power_of_ten.h"

namespace calc {
namespace {

const Extended kZero{};
const Extended kNegativeZero = Extended::FromParts(true, 0, 0);
const Extended kInfinity = Extended::Infinity();

Extended Whole(std::uint64_t n) { return Extended::FromUnsigned(n); }

// Unlike the position, the value has a meaning after an error as well, so it is always checked.
struct Case {
  std::string text;
  Extended value;
  ErrorPosition errorPosition;
};

void Check(const Case& c) {
  SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\"");
  const RealReading reading = ParseReal(c.text);
  EXPECT_EQ(reading.errorPosition, c.errorPosition);
  EXPECT_EQ(reading.value, c.value) << std::hex << reading.value.signExponent() << ":" << reading.value.significand();
}

TEST(ParseReal, ReadsSignsPointsAndExponents) {
  // A point needs no digits around it, so "." reads as zero. In "+2.5e-1" the digits make 25, and
  // one decimal with exponent -1 makes a single division by 100.
  for (const Case& c : std::initializer_list<Case>{
           {" 12", Whole(12), 0}, {"1.", Whole(1), 0}, {".5", Extended::FromDouble(0.5), 0},
           {".", kZero, 0}, {"e5", kZero, 0}, {".e5", kZero, 0}, {"-.", kNegativeZero, 0}, {"-0", kNegativeZero, 0},
           {"1E+5", Whole(100000), 0}, {"+2.5e-1", Divide(Whole(25), Whole(100)), 0},
           {"0.1", Divide(Whole(1), Whole(10)), 0},
           // 12.5 is 125 / 10, one rounded quotient; 1e-400 scales by three factors.
           {"12.5", Extended::FromDouble(12.5), 0},
       }) {
    Check(c);
  }
}

TEST(ParseReal, RejectsAndKeepsTheDigitsReadSoFar) {
  // After an error the value is the digits read so far as a whole number, with no sign, decimals
  // or exponent applied: "12.5x" gives 125 and "-12x" gives 12.
  for (const Case& c : std::initializer_list<Case>{
           {"12 ", Whole(12), 3}, {"1,5", Whole(1), 2}, {"1d5", Whole(1), 2},
           {"1e", Whole(1), 3}, {"1e+", Whole(1), 4}, {"E", kZero, 2}, {"-", kZero, 2}, {"", kZero, 1},
           {"   ", kZero, 4}, {"12.5x", Whole(125), 5}, {"1.5e", Whole(15), 5}, {"-12x", Whole(12), 4},
           {"1.2.3", Whole(12), 4}, {"\t1", kZero, 1}, {"1e5x", Whole(1), 4}, {"12,5", Whole(12), 3},
       }) {
    Check(c);
  }
}

TEST(ParseReal, ScalesToInfinityOrZeroBeyondTheLimits) {
  // The exponent limit applies before the digits count, so even "0e5120" is infinite. 4294967297
  // is 2^32 + 1 and would pass for 1 if the exponent wrapped at 32 bits. In the last case 205 less
  // 200 decimals leaves 10^5.
  for (const Case& c : std::initializer_list<Case>{
           {"0e5119", kZero, 0}, {"0e5120", kInfinity, 0}, {"1e5120", kInfinity, 0}, {"9e9999", kInfinity, 0},
           {"-1e6000", Extended::Infinity(true), 0}, {"1e-6000", kZero, 0},
           {"1e4294967297", kInfinity, 0}, {"1e-4294967297", kZero, 0},
           {"1e99999999999999999999999999", kInfinity, 0},
           {"0." + std::string(199, '0') + "1e205", Whole(100000), 0},
       }) {
    Check(c);
  }
}

TEST(ParseReal, RaisesOverflowWhereAProductPassesTheLargestValue) {
  EXPECT_TRUE(ParseReal("1e4932").value.isFinite());
  for (const std::string text : {"1e4933", "2e4932", "1e5119", "-1e4933"}) {
    EXPECT_THROW(ParseReal(text), FloatingPointError) << text;
  }
  // The digits alone pass the largest value: the error comes before any position.
  for (const std::string& text : {"1" + std::string(4933, '0'), "1." + std::string(4933, '0'),
                                  "1" + std::string(4933, '0') + "x"}) {
    // Caught by hand rather than with EXPECT_THROW, to look at the condition and the message.
    try {
      ParseReal(text);
      ADD_FAILURE() << "no overflow for " << text.size() << " characters";
    } catch (const FloatingPointError& error) {
      EXPECT_EQ(error.condition(), FloatingPointCondition::Overflow);
      EXPECT_STREQ(error.what(), "Floating point overflow");
    }
  }
  EXPECT_TRUE(ParseReal(std::string(4932, '9')).value.isFinite());
}

TEST(ParseReal, ReadsLongTextsInLinearTime) {
  // The 1 stands at decimal 10,000,001, which the exponent cancels to give exactly 1. No time is
  // measured; reading in quadratic time would take some 10^14 steps and show as a hang.
  const std::string zeros = "0." + std::string(10'000'000, '0') + "1e10000001";
  EXPECT_EQ(ParseReal(zeros).value, Whole(1));
  const std::string blanks(10'000'000, ' ');
  EXPECT_EQ(ParseReal(blanks).errorPosition, blanks.size() + 1);
}

}  // namespace
}  // namespace calc

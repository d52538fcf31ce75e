/*
 * Checks the software 80-bit number type bit by bit: classification, conversion, the four
 * arithmetic operations, rounding to an integer, narrowing and comparison. Operands are mostly raw
 * patterns built with Bits, so a case can name encodings such as unnormals and pseudo-NaNs
 * directly. A pattern is a sign bit and a 15-bit exponent with bias 0x3FFF, beside a 64-bit
 * significand whose top bit is the explicit integer bit. The tests share no state and need no
 * order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calculator/core/extended.h"

namespace calc {
namespace {

// The significand carries its leading 1 itself: 0x3FFF with 0x8000000000000000 is 1.0, and
// exponent 0x4000 with the same significand is 2.0.
constexpr Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::FromBits(signExponent, significand);
}

TEST(Extended, ClassifiesEveryKindOfPattern) {
  struct Case {
    Extended x;
    bool zero, denormal, infinite, nan, signaling, finite, unsupported;
  };
  // The flags follow the field order of Case. A signaling NaN sets both nan and signaling; an
  // unsupported pattern sets unsupported alone, so it counts as neither finite nor NaN.
  const Case cases[] = {
      {Bits(0x0000, 0), true, false, false, false, false, true, false},
      {Bits(0x8000, 0), true, false, false, false, false, true, false},
      {Bits(0x0000, 1), false, true, false, false, false, true, false},
      {Bits(0x0000, 0x8000000000000000), false, true, false, false, false, true, false},  // pseudo-denormal
      {Bits(0x3FFF, 0x8000000000000000), false, false, false, false, false, true, false},
      {Bits(0x3FFF, 0x4000000000000000), false, false, false, false, false, false, true},  // unnormal
      {Bits(0x7FFF, 0x8000000000000000), false, false, true, false, false, false, false},
      {Bits(0x7FFF, 0x0000000000000000), false, false, false, false, false, false, true},  // pseudo-infinity
      {Bits(0x7FFF, 0xC000000000000000), false, false, false, true, false, false, false},
      {Bits(0x7FFF, 0x8000000000000001), false, false, false, true, true, false, false},
      {Bits(0x7FFF, 0x4000000000000001), false, false, false, false, false, false, true},  // pseudo-NaN
  };
  for (const Case& c : cases) {
    // The expectations compare bare bools, so without this trace a failure would not tell which
    // pattern it came from.
    SCOPED_TRACE(::testing::Message() << std::hex << c.x.signExponent() << ":" << c.x.significand());
    EXPECT_EQ(c.x.isZero(), c.zero);
    EXPECT_EQ(c.x.isDenormal(), c.denormal);
    EXPECT_EQ(c.x.isInfinite(), c.infinite);
    EXPECT_EQ(c.x.isNaN(), c.nan);
    EXPECT_EQ(c.x.isSignalingNaN(), c.signaling);
    EXPECT_EQ(c.x.isFinite(), c.finite);
    EXPECT_EQ(c.x.isUnsupported(), c.unsupported);
  }
}

TEST(Extended, ConvertsDoublesAndIntegersExactly) {
  EXPECT_EQ(Extended::FromDouble(1.0), Bits(0x3FFF, 0x8000000000000000));
  EXPECT_EQ(Extended::FromDouble(-0.0), Bits(0x8000, 0));
  // The 53-bit significand moves to the top of the 64 bits and the rest stays zero. Exponent
  // 0x3FFB means 2^-4, and 1.6 * 2^-4 is 0.1.
  EXPECT_EQ(Extended::FromDouble(0.1), Bits(0x3FFB, 0xCCCCCCCCCCCCD000));
  // The smallest denormal double is a normal number here, since the wider exponent reaches
  // 2^-1074: 0x3FFF - 1074 = 0x3BCD.
  EXPECT_EQ(Extended::FromDouble(std::numeric_limits<double>::denorm_min()), Bits(0x3BCD, 0x8000000000000000));
  EXPECT_EQ(Extended::FromDouble(std::numeric_limits<double>::max()), Bits(0x43FE, 0xFFFFFFFFFFFFF800));
  EXPECT_EQ(Extended::FromDouble(-std::numeric_limits<double>::infinity()), Extended::Infinity(true));
  EXPECT_EQ(Extended::FromInteger(-2147483648), Bits(0xC01E, 0x8000000000000000));
  // The magnitude 2^63 does not fit in a signed 64-bit integer, so it has to be formed without
  // negating the argument as one.
  EXPECT_EQ(Extended::FromInteger(std::numeric_limits<std::int64_t>::min()), Bits(0xC03E, 0x8000000000000000));
  EXPECT_EQ(Extended::FromUnsigned(1'000'000), Bits(0x4012, 0xF424000000000000));
  EXPECT_EQ(Extended::FromUnsigned(0), Extended{});
}

TEST(Extended, RoundsTiesToEvenAtTheSixtyFourthBit) {
  const Extended one = Bits(0x3FFF, 0x8000000000000000);
  const Extended halfUlp = Bits(0x3FBF, 0x8000000000000000);  // 2^-64
  const Extended oneUlpUp = Bits(0x3FFF, 0x8000000000000001);
  EXPECT_EQ(Add(one, halfUlp), one);                                      // tie, even stays
  EXPECT_EQ(Add(oneUlpUp, halfUlp), Bits(0x3FFF, 0x8000000000000002));  // tie, odd goes up
  // Below 1 the spacing halves to 2^-64, so this difference is exact and no rounding takes place.
  EXPECT_EQ(Subtract(one, halfUlp), Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF));
  EXPECT_EQ(Subtract(one, Bits(0x3FBE, 0x8000000000000000)), one);  // 1 - 2^-65: a tie, 1 is even
  EXPECT_EQ(Subtract(one, one), Extended{});
  EXPECT_EQ(Add(Bits(0x8000, 0), Bits(0x8000, 0)), Bits(0x8000, 0));
  EXPECT_EQ(Multiply(Extended::LargestFinite(), Bits(0x3FFF, 0x8000000000000001)), Extended::Infinity());
  // Denormals share the scale 2^-16382 of exponent 1, so the half appears as the leading bit moved
  // down one place.
  EXPECT_EQ(Divide(Bits(0x0001, 0x8000000000000000), Bits(0x4000, 0x8000000000000000)),
            Bits(0x0000, 0x4000000000000000));  // halving the smallest normal gives a denormal
  EXPECT_EQ(Divide(one, Bits(0x4000, 0xC000000000000000)), Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB));  // 1/3
}

TEST(Extended, FollowsTheX87RulesForSpecialOperands) {
  // These NaN cases rely on == holding between equal NaN patterns, which it never does for the
  // built-in floating types.
  const Extended quietA = Bits(0x7FFF, 0xC000000000000001), negativeQuietA = Bits(0xFFFF, 0xC000000000000001);
  const Extended signalingA = Bits(0x7FFF, 0x8000000000000001);
  const Extended one = Bits(0x3FFF, 0x8000000000000000);
  EXPECT_EQ(Add(negativeQuietA, quietA), quietA);  // equal payloads: the positive one
  EXPECT_EQ(Add(quietA, negativeQuietA), quietA);
  EXPECT_EQ(Add(signalingA, negativeQuietA), negativeQuietA);  // quiet beats signalling
  // Quieting sets bit 62 and keeps the other bits: 0x8000000000000001 becomes 0xC000000000000001.
  EXPECT_EQ(Multiply(signalingA, one), quietA);                // a lone NaN is quieted
  EXPECT_EQ(Subtract(one, negativeQuietA), negativeQuietA);    // no sign flip on a NaN operand
  EXPECT_EQ(Add(Extended::Infinity(), Extended::Infinity(true)), Extended::DefaultNaN());
  EXPECT_EQ(Multiply(Extended::Infinity(), Extended{}), Extended::DefaultNaN());
  EXPECT_EQ(Divide(Extended{}, Extended{}), Extended::DefaultNaN());
  EXPECT_EQ(Divide(one.negated(), Extended{}), Extended::Infinity(true));
  EXPECT_EQ(Add(Bits(0x3FFF, 0x4000000000000000), one), Extended::DefaultNaN());  // unnormal operand
  // A pseudo-denormal has the value of the smallest normal, 2^-16382, and an operation returns it
  // in the normal encoding with exponent 1.
  EXPECT_EQ(Add(Bits(0x0000, 0x8000000000000000), Extended{}), Bits(0x0001, 0x8000000000000000));
}

TEST(Extended, RoundsToIntegralAndNarrowsToDouble) {
  EXPECT_EQ(RoundToIntegral(Bits(0x3FFE, 0x8000000000000000)), Extended{});  // 0.5 -> 0
  // Just past -0.5 this is no longer a tie, so it goes to -1.
  EXPECT_EQ(RoundToIntegral(Bits(0xBFFE, 0x8000000000000001)), Bits(0xBFFF, 0x8000000000000000));
  EXPECT_EQ(RoundToIntegral(Bits(0x4000, 0xA000000000000000)), Bits(0x4000, 0x8000000000000000));  // 2.5 -> 2
  EXPECT_EQ(RoundToIntegral(Bits(0xBFFD, 0xFFFFFFFFFFFFFFFF)), Bits(0x8000, 0));                    // -0.4999 -> -0
  // Exponent 0x403E means 2^63, which makes the significand the integer itself: 2^64 - 1, the top
  // of the range.
  EXPECT_EQ(ToUnsigned(Bits(0x403E, 0xFFFFFFFFFFFFFFFF)), 0xFFFFFFFFFFFFFFFFu);

  EXPECT_EQ(NarrowToDouble(Bits(0x3FFF, 0x8000000000000400)), 1.0);  // tie, even stays
  // Narrowing drops 11 bits, so one step of a double is 0x800 here. 0xC00 is one and a half steps,
  // a tie between an odd and an even neighbour, and goes up to two steps, 2^-51.
  EXPECT_EQ(NarrowToDouble(Bits(0x3FFF, 0x8000000000000C00)), 1.0 + 0x1p-51);
  EXPECT_EQ(NarrowToDouble(Bits(0x43FE, 0xFFFFFFFFFFFFFBFF)), std::numeric_limits<double>::max());
  // Halfway between the largest double and 2^1024; the largest double is odd, so the tie goes up
  // and overflows. The case above lies one bit below that point.
  EXPECT_EQ(NarrowToDouble(Bits(0x43FE, 0xFFFFFFFFFFFFFC00)), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NarrowToDouble(Bits(0x3BCC, 0x8000000000000000)), 0.0);   // half the smallest denormal: even
  EXPECT_EQ(NarrowToDouble(Bits(0x3BCC, 0x8000000000000001)), std::numeric_limits<double>::denorm_min());
  // The sign is asked for directly because -0.0 == 0.0 would hide its loss.
  EXPECT_TRUE(std::signbit(NarrowToDouble(Bits(0x8001, 0x8000000000000000))));
}

TEST(Extended, ComparesNumerically) {
  const Extended one = Bits(0x3FFF, 0x8000000000000000);
  EXPECT_TRUE(Compare(Bits(0x8000, 0), Extended{}) == 0);
  // Two encodings of one value must compare equal, so Compare cannot simply order the bit
  // patterns.
  EXPECT_TRUE(Compare(Bits(0x0000, 0x8000000000000000), Bits(0x0001, 0x8000000000000000)) == 0);
  EXPECT_TRUE(Compare(Bits(0x0000, 0x4000000000000000), Bits(0x0001, 0x8000000000000000)) < 0);
  EXPECT_TRUE(Compare(one.negated(), Bits(0xBFFE, 0x8000000000000000)) < 0);
  EXPECT_TRUE(Compare(one, Extended::Infinity()) < 0);
  EXPECT_EQ(Compare(Extended::DefaultNaN(), one), std::partial_ordering::unordered);
}

}  // namespace
}  // namespace calc

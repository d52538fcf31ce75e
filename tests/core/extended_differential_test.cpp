// Every operation of Extended against MPFR at 64 bits with the x87 exponent
// range and emulated denormals. It runs on every processor; the comparison
// with the x87 unit itself is extended_x87_test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/core/extended.h"
#include "tests/core/differential.h"
#include "tests/support/mpfr_extended.h"
#include "tests/support/operand_generator.h"

namespace calc {
namespace {

using differential::Count;
using differential::kFailureCap;
using differential::Show;
using testing::OperandGenerator;

// Pairs an operation with its MPFR counterpart; both take the same operands, so one test body
// serves every row.
struct BinaryCase {
  const char* name;
  Extended (*soft)(Extended, Extended);
  Extended (*mpfr)(Extended, Extended);
};

const BinaryCase kBinaryCases[] = {
    {"Add", Add, testing::MpfrAdd},
    {"Subtract", Subtract, testing::MpfrSubtract},
    {"Multiply", Multiply, testing::MpfrMultiply},
    {"Divide", Divide, testing::MpfrDivide},
};

class BinaryDifferential : public ::testing::TestWithParam<BinaryCase> {
 protected:
  // MPFR's exponent range is library state, not part of a number, so it must be set before the
  // first reference result. The unary suite sets it as well, because a test filter may run either
  // suite alone.
  static void SetUpTestSuite() { testing::UseExtendedExponentRange(); }
};

TEST_P(BinaryDifferential, MatchesMpfr) {
  const BinaryCase& op = GetParam();
  // The fixed seed gives each operation the same operands on every run, so a reported difference
  // can be reproduced.
  OperandGenerator generator(0x5EED0002);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    // Unsupported x87 encodings are left out because MPFR has no number that stands for them.
    const auto [a, b] = generator.Pair(/*allowUnsupported=*/false);
    const Extended expected = op.mpfr(a, b);
    const Extended actual = op.soft(a, b);
    // MPFR keeps no NaN payloads: there, only NaN-ness is compared.
    const bool same = expected.isNaN() ? actual.isNaN() : actual == expected;
    if (!same) {
      ++failures;
      ADD_FAILURE() << op.name << "(" << Show(a) << ", " << Show(b) << ") = " << Show(actual)
                    << ", MPFR " << Show(expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, BinaryDifferential, ::testing::ValuesIn(kBinaryCases),
                         [](const ::testing::TestParamInfo<BinaryCase>& param) { return std::string(param.param.name); });

class UnaryDifferential : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::UseExtendedExponentRange(); }
};

// Compares bits because == would take +0 and -0 as equal and a NaN as different from itself. Any
// NaN matches any other, whatever its payload or sign.
bool SameDouble(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(UnaryDifferential, NarrowToDoubleMatchesMpfr) {
  OperandGenerator generator(0x5EED0003);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    const Extended x = differential::NarrowOperand(generator, i);
    // The skipped operand still uses up its turn, so the sweep may compare fewer than Count()
    // values.
    if (x.isUnsupported()) continue;
    const double actual = NarrowToDouble(x), reference = testing::MpfrNarrowToDouble(x);
    if (!SameDouble(actual, reference)) {
      ++failures;
      // Hexadecimal output shows every bit of both doubles; decimal at the default precision could
      // print two different values alike.
      ADD_FAILURE() << "NarrowToDouble(" << Show(x) << ") = " << std::hexfloat << actual << ", MPFR " << reference;
    }
  }
}

// Even turns move finite operands to exponents from -3 to 66, from small fractions up to values
// past 2^63, where a 64-bit significand has no fraction left to round.
TEST_F(UnaryDifferential, RoundToIntegralMatchesMpfr) {
  OperandGenerator generator(0x5EED0004);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    const Extended x = differential::RoundOperand(generator, i);
    if (x.isUnsupported()) continue;
    const Extended actual = RoundToIntegral(x), reference = testing::MpfrRoundToIntegral(x);
    if (reference.isNaN() ? !actual.isNaN() : actual != reference) {
      ++failures;
      ADD_FAILURE() << "RoundToIntegral(" << Show(x) << ") = " << Show(actual) << ", MPFR " << Show(reference);
    }
  }
}

}  // namespace
}  // namespace calc

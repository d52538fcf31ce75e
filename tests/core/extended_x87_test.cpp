// Every operation of Extended against the x87 unit of this machine, through
// long double where it is the 80-bit format. Elsewhere (arm64, MSVC) there is
// no such unit to ask: the program exits with 77, which ctest reports as
// skipped, and extended_differential_test's MPFR comparison still runs.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calculator/core/extended.h"
#include "tests/core/differential.h"
#include "tests/support/operand_generator.h"

namespace calc {
namespace {

using differential::Count;
using differential::kFailureCap;
using differential::Show;
using testing::OperandGenerator;

// The 64 mantissa bits count the explicit integer bit. The size check covers the ten bytes that
// the copies below touch; where this is false, main returns before a test can run them.
constexpr bool kHardwareIsExtended = LDBL_MANT_DIG == 64 && sizeof(long double) >= 10;

// Lays out the x87 memory format on a little-endian machine: eight bytes of significand, then two
// of sign and exponent. The bits are copied, not converted, and the padding behind them is zero.
long double ToHardware(Extended x) {
  long double value = 0;
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.significand();
  const std::uint16_t signExponent = x.signExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Reads back the ten bytes that carry the value and ignores the padding, whose content means
// nothing and would upset a comparison.
Extended FromHardware(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return Extended::FromBits(signExponent, significand);
}

// The compiler must not fold or reorder these: each is one x87 instruction at run time.
[[gnu::noinline]] long double HardwareAdd(long double a, long double b) { return a + b; }
[[gnu::noinline]] long double HardwareSubtract(long double a, long double b) { return a - b; }
[[gnu::noinline]] long double HardwareMultiply(long double a, long double b) { return a * b; }
[[gnu::noinline]] long double HardwareDivide(long double a, long double b) { return a / b; }
// The conversion rounds in the current rounding mode, by default to nearest with ties to even,
// which is what NarrowToDouble is held to.
[[gnu::noinline]] double HardwareNarrow(long double x) { return static_cast<double>(x); }
// rintl also follows the rounding mode; its default sends 2.5 to 2, where roundl would give 3.
[[gnu::noinline]] long double HardwareRint(long double x) { return rintl(x); }

// Pairs a software operation with its hardware counterpart. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct BinaryCase {
  const char* name;
  Extended (*soft)(Extended, Extended);
  long double (*hardware)(long double, long double);
};

const BinaryCase kBinaryCases[] = {
    {"Add", Add, HardwareAdd},
    {"Subtract", Subtract, HardwareSubtract},
    {"Multiply", Multiply, HardwareMultiply},
    {"Divide", Divide, HardwareDivide},
};

class BinaryX87 : public ::testing::TestWithParam<BinaryCase> {};

// The constant seed is the same for each operation and repeats from run to run. ADD_FAILURE does
// not end the test, so the loop itself stops at the failure cap.
TEST_P(BinaryX87, MatchesHardware) {
  const BinaryCase& op = GetParam();
  OperandGenerator generator(0x5EED0001);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    // Unsupported encodings are let in because the hardware has a definite answer for them too,
    // and the software must give the same one.
    const auto [a, b] = generator.Pair(/*allowUnsupported=*/true);
    const Extended expected = FromHardware(op.hardware(ToHardware(a), ToHardware(b)));
    const Extended actual = op.soft(a, b);
    if (actual != expected) {
      ++failures;
      ADD_FAILURE() << op.name << "(" << Show(a) << ", " << Show(b) << ") = " << Show(actual)
                    << ", hardware " << Show(expected);
    }
  }
}

// Without this function the tests would be numbered; with it a single operation can be selected by
// name, such as Divide.
INSTANTIATE_TEST_SUITE_P(Operations, BinaryX87, ::testing::ValuesIn(kBinaryCases),
                         [](const ::testing::TestParamInfo<BinaryCase>& param) { return std::string(param.param.name); });

TEST(UnaryX87, NarrowToDoubleMatchesHardware) {
  OperandGenerator generator(0x5EED0003);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    const Extended x = differential::NarrowOperand(generator, i);
    const double actual = NarrowToDouble(x), hardware = HardwareNarrow(ToHardware(x));
    // Comparing bits tells -0.0 from 0.0 and lets equal NaNs match; == on doubles would do
    // neither.
    if (std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(hardware)) {
      ++failures;
      ADD_FAILURE() << "NarrowToDouble(" << Show(x) << ") = " << std::hexfloat << actual << ", hardware " << hardware;
    }
  }
}

TEST(UnaryX87, RoundToIntegralMatchesHardware) {
  OperandGenerator generator(0x5EED0004);
  long failures = 0;
  for (long i = 0; i < Count() && failures < kFailureCap; ++i) {
    const Extended x = differential::RoundOperand(generator, i);
    const Extended actual = RoundToIntegral(x), hardware = FromHardware(HardwareRint(ToHardware(x)));
    if (actual != hardware) {
      ++failures;
      ADD_FAILURE() << "RoundToIntegral(" << Show(x) << ") = " << Show(actual) << ", hardware " << Show(hardware);
    }
  }
}

}  // namespace
}  // namespace calc

int main(int argc, char** argv) {
  // Decided before GoogleTest starts, so that no test body runs on a long double of another
  // layout.
  if constexpr (!calc::kHardwareIsExtended) {
    std::puts("skipped: long double is not the x87 80-bit format on this compiler and processor");
    return 77;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

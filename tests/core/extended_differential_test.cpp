// Every operation of Extended against two independent references: the x87
// unit of this machine (through long double, where it is the 80-bit format)
// and MPFR at 64 bits with the x87 exponent range and emulated denormals.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "calculator/core/extended.h"
#include "tests/support/mpfr_extended.h"
#include "tests/support/operand_generator.h"

namespace calc {
namespace {

using testing::OperandGenerator;

constexpr bool kHardwareIsExtended = LDBL_MANT_DIG == 64 && sizeof(long double) >= 10;

// Operand pairs per operation; EXTENDED_DIFFERENTIAL_COUNT asks for a longer sweep.
long Count() {
  const char* requested = std::getenv("EXTENDED_DIFFERENTIAL_COUNT");
  return requested != nullptr ? std::atol(requested) : 1'000'000;
}

std::string Show(Extended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.signExponent(),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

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

struct BinaryCase {
  const char* name;
  Extended (*soft)(Extended, Extended);
  long double (*hardware)(long double, long double);
  Extended (*mpfr)(Extended, Extended);
};

const BinaryCase kBinaryCases[] = {
    {"Add", Add, HardwareAdd, testing::MpfrAdd},
    {"Subtract", Subtract, HardwareSubtract, testing::MpfrSubtract},
    {"Multiply", Multiply, HardwareMultiply, testing::MpfrMultiply},
    {"Divide", Divide, HardwareDivide, testing::MpfrDivide},
};

class BinaryDifferential : public ::testing::TestWithParam<BinaryCase> {
 protected:
  static void SetUpTestSuite() { testing::UseExtendedExponentRange(); }
};

TEST_P(BinaryDifferential, MatchesX87Hardware) {
  if constexpr (!kHardwareIsExtended) {
    GTEST_SKIP() << "long double is not the x87 80-bit format on this compiler and processor";
  } else {
    const BinaryCase& op = GetParam();
    OperandGenerator generator(0x5EED0001);
    long failures = 0;
    for (long i = 0; i < Count() && failures < 10; ++i) {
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
}

TEST_P(BinaryDifferential, MatchesMpfr) {
  const BinaryCase& op = GetParam();
  OperandGenerator generator(0x5EED0002);
  long failures = 0;
  for (long i = 0; i < Count() && failures < 10; ++i) {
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

[[gnu::noinline]] double HardwareNarrow(long double x) { return static_cast<double>(x); }
[[gnu::noinline]] long double HardwareRint(long double x) { return rintl(x); }

bool SameDouble(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(UnaryDifferential, NarrowToDoubleMatchesHardwareAndMpfr) {
  OperandGenerator generator(0x5EED0003);
  long failures = 0;
  for (long i = 0; i < Count() && failures < 10; ++i) {
    // Bias towards double's own range so that its denormal and overflow edges are met.
    Extended x = generator.Any(true);
    if (x.isFinite() && i % 2 == 0) {
      const int exponent = Extended::kExponentBias + static_cast<int>(x.significand() % 2200) - 1100;
      x = Extended::FromParts(x.isNegative(), static_cast<std::uint16_t>(exponent), x.significand() | Extended::kIntegerBit);
    }
    const double actual = NarrowToDouble(x);
    if constexpr (kHardwareIsExtended) {
      const double hardware = HardwareNarrow(ToHardware(x));
      if (std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(hardware)) {
        ++failures;
        ADD_FAILURE() << "NarrowToDouble(" << Show(x) << ") = " << std::hexfloat << actual << ", hardware " << hardware;
      }
    }
    if (!x.isUnsupported() && !SameDouble(actual, testing::MpfrNarrowToDouble(x))) {
      ++failures;
      ADD_FAILURE() << "NarrowToDouble(" << Show(x) << ") = " << std::hexfloat << actual << ", MPFR "
                    << testing::MpfrNarrowToDouble(x);
    }
  }
}

TEST_F(UnaryDifferential, RoundToIntegralMatchesHardwareAndMpfr) {
  OperandGenerator generator(0x5EED0004);
  long failures = 0;
  for (long i = 0; i < Count() && failures < 10; ++i) {
    Extended x = generator.Any(true);
    if (x.isFinite() && i % 2 == 0) {  // mostly values with a fraction to round
      const int exponent = Extended::kExponentBias + static_cast<int>(x.significand() % 70) - 3;
      x = Extended::FromParts(x.isNegative(), static_cast<std::uint16_t>(exponent), x.significand() | Extended::kIntegerBit);
    }
    const Extended actual = RoundToIntegral(x);
    if constexpr (kHardwareIsExtended) {
      const Extended hardware = FromHardware(HardwareRint(ToHardware(x)));
      if (actual != hardware) {
        ++failures;
        ADD_FAILURE() << "RoundToIntegral(" << Show(x) << ") = " << Show(actual) << ", hardware " << Show(hardware);
      }
    }
    if (!x.isUnsupported()) {
      const Extended reference = testing::MpfrRoundToIntegral(x);
      if (reference.isNaN() ? !actual.isNaN() : actual != reference) {
        ++failures;
        ADD_FAILURE() << "RoundToIntegral(" << Show(x) << ") = " << Show(actual) << ", MPFR " << Show(reference);
      }
    }
  }
}

}  // namespace
}  // namespace calc

/*
 * Fuzzes ParseReal against an MPFR reference, which is computed first so that both outcomes can be
 * judged by it. A returned reading must match the reference in value and error position. A thrown
 * error must be an overflow that the reference has too.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calculator/core/floating_point_error.h"
#include "calculator/core/parse_real.h"
#include "tests/support/mpfr_number_text.h"

namespace {

// Prints the raw exponent and significand, since two values one bit apart could look alike in
// decimal.
[[noreturn]] void Differs(const char* what, calc::Extended ours, std::size_t position, calc::testing::MpfrReading mpfr) {
  std::fprintf(stderr, "ParseReal: %s: ours %04X:%016llX at %zu, MPFR %s%04X:%016llX at %zu\n", what, ours.signExponent(),
               static_cast<unsigned long long>(ours.significand()), position, mpfr.overflow ? "overflow, " : "",
               mpfr.value.signExponent(), static_cast<unsigned long long>(mpfr.value.significand()), mpfr.errorPosition);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const calc::testing::MpfrReading reference = calc::testing::MpfrParseReal(text);
  try {
    const calc::RealReading reading = calc::ParseReal(text);
    // Position 0 means accepted; an error may lie one past the readable text.
    if (reading.errorPosition > calc::ReadableText(text).size() + 1) std::abort();
    if (reading.value.isNaN() || reading.value.isUnsupported()) std::abort();
    // A rejected text keeps its digits read so far: never negative.
    if (reading.errorPosition != 0 && reading.value.isNegative()) std::abort();
    // The rules done again with MPFR, step by step, give the same bits and position.
    if (reference.overflow || reading.value != reference.value || reading.errorPosition != reference.errorPosition) {
      Differs("different reading", reading.value, reading.errorPosition, reference);
    }
  } catch (const calc::FloatingPointError& error) {
    if (error.condition() != calc::FloatingPointCondition::Overflow) std::abort();
    // After a throw there is no reading of ours, so a default value and position 0 fill the
    // message.
    if (!reference.overflow) Differs("overflow where MPFR has none", {}, 0, reference);
  }
  return 0;
}

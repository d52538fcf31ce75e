/*
 * Prepares values for printing: one step splits off a power of ten, the other turns the remaining
 * small number into rounded decimal digits.
 */
#include "calculator/core/decimal_digits.h"

#include <cassert>
#include <cstdint>

#include "calculator/core/checked_arithmetic.h"
#include "calculator/core/power_of_ten.h"

namespace calc {
namespace {

constexpr int kDigits = 18;
constexpr std::uint64_t kCarryThreshold = 1'000'000'000'000'000'000;  // 10^18

}  // namespace

NormalizedDecimal NormalizeDecimal(Extended x) {
  assert(!x.isNegative() || x.isZero());
  NormalizedDecimal result{x, 0};
  if (x.isZero() || !x.isFinite()) return result;
  // The loop ends once the binary exponent is 0 to 3, so x may stay above 10: 1000 has exponent 9,
  // q is 2, and (10, 2) is returned.
  for (;;) {
    const int binaryExponent = result.x.biasedExponent() - Extended::kExponentBias;
    // floor(b * log10(2)), with log10(2) as 19728 / 65536; >> floors negative values too.
    const int q = (binaryExponent * 19728) >> 16;
    if (q == 0) return result;
    result.e += q;
    result.x = ScaleByPowerOfTen(result.x, -q);
  }
}

std::string RoundedDigits(Extended x, int count) {
  assert(count >= 1);
  const Extended scaled = CheckedMultiply(x, SmallPowersOfTen()[17]);
  // x < 16 keeps n below 1.6 × 10^18, so it fits 64 bits and the carry is at most 1.
  std::uint64_t n = ToUnsigned(RoundToIntegral(scaled));
  std::string digits(1 + kDigits, '0');
  if (n >= kCarryThreshold) {
    digits[0] = '1';
    n -= kCarryThreshold;
  }
  for (int place = kDigits; place >= 1; --place, n /= 10) {
    digits[static_cast<std::size_t>(place)] = static_cast<char>('0' + n % 10);
  }
  if (count >= kDigits) {
    digits.append(static_cast<std::size_t>(count - kDigits), '0');
    return digits;
  }
  // 9.996 at count 3 turns "09996..." into "1000...". Digits beyond count stay unrounded, so
  // callers must not read them.
  if (digits[static_cast<std::size_t>(count) + 1] >= '5') {
    // Add one at place count; nines pass it on, at most up to the carry character.
    for (auto place = static_cast<std::size_t>(count);; --place) {
      if (digits[place] != '9') {
        ++digits[place];
        break;
      }
      digits[place] = '0';
    }
  }
  return digits;
}

}  // namespace calc

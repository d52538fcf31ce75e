/*
 * Splits the exponent into a digit below 32, a multiple of 32 and a multiple of 512, and applies
 * one tabulated factor for each.
 */
#include "calculator/core/power_of_ten.h"

#include <cassert>

#include "calculator/core/checked_arithmetic.h"

namespace calc {
namespace {

#include "calculator/core/power_of_ten_tables.inc"

// Ten steps of 512: below it, magnitude / 512 is at most 9, the large table's last index.
constexpr std::int64_t kScaleLimit = 5120;

}  // namespace

std::span<const Extended, 32> SmallPowersOfTen() { return kSmallPowersOfTen; }
std::span<const Extended, 16> MediumPowersOfTen() { return kMediumPowersOfTen; }
std::span<const Extended, 10> LargePowersOfTen() { return kLargePowersOfTen; }

Extended ScaleByPowerOfTen(Extended x, std::int64_t p) {
  assert(!x.isNegative() || x.isZero());
  if (p == 0) return x;
  if (p >= kScaleLimit) return Extended::Infinity();
  if (p <= -kScaleLimit) return Extended{};
  const bool divide = p < 0;
  const auto magnitude = static_cast<std::size_t>(divide ? -p : p);
  auto apply = [&](Extended factor) { x = divide ? CheckedDivide(x, factor) : CheckedMultiply(x, factor); };
  // For p = -1000, x is divided by 10^8, 10^480 and 10^512.
  apply(kSmallPowersOfTen[magnitude % 32]);
  if (magnitude >= 32 && (magnitude / 32) % 16 != 0) apply(kMediumPowersOfTen[(magnitude / 32) % 16]);
  if (magnitude >= 512) apply(kLargePowersOfTen[magnitude / 512]);
  return x;
}

}  // namespace calc

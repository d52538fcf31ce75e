#pragma once

#include <cstdint>
#include <span>

#include "calculator/core/extended.h"

namespace calc {

// The extended values nearest to 10^i (i = 0..31), 10^(32k) and 10^(512k)
// (k = 1..15 and 1..9; entry 0 of the last two is 1 and never used).
std::span<const Extended, 32> SmallPowersOfTen();
std::span<const Extended, 16> MediumPowersOfTen();
std::span<const Extended, 10> LargePowersOfTen();

// x * 10^p for x >= 0, through at most three tabulated factors, each product
// rounded: from p = 5120 on +infinity, from p = -5120 down +0. Throws
// FloatingPointError when a product overflows.
Extended ScaleByPowerOfTen(Extended x, std::int64_t p);

}  // namespace calc

#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "calculator/core/extended.h"

namespace calc::testing {

// Operands that find rounding faults: random patterns of every class, and
// pairs aimed at near-ties, cancellation, denormals and the overflow edge.
class OperandGenerator {
 public:
  explicit OperandGenerator(std::uint64_t seed) : random_(seed) {}

  // Any class: normals, denormals, pseudo-denormals, zeros, infinities, NaNs
  // and (when allowUnsupported) the patterns the hardware refuses.
  Extended Any(bool allowUnsupported);
  // A pair of related operands (both supported, finite or special).
  std::pair<Extended, Extended> Pair(bool allowUnsupported);

 private:
  std::uint64_t Bits() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return Bits() % n; }
  std::uint64_t Significand();
  Extended Finite(int biasedExponent);

  std::mt19937_64 random_;
};

}  // namespace calc::testing

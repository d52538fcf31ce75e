#include "tests/support/operand_generator.h"

#include <algorithm>

namespace calc::testing {
namespace {

constexpr int kTopExponent = Extended::kSpecialExponent - 1;

}  // namespace

std::uint64_t OperandGenerator::Significand() {
  switch (Below(6)) {
    case 0:  // few bits: exact products, exact ties
      return Extended::kIntegerBit | (Bits() & Bits() & Bits() & Bits()) >> Below(64);
    case 1:  // runs of ones below the integer bit: carries through the whole significand
      return (~std::uint64_t{0} << Below(64)) | Extended::kIntegerBit;
    case 2:  // a one followed by zeros, then noise: halves and near-halves
      return Extended::kIntegerBit | ((1ull << Below(63)) ^ (Bits() & ((1ull << Below(20)) - 1)));
    case 3:
      return ~std::uint64_t{0} - Below(1024);
    default:
      return Extended::kIntegerBit | Bits();
  }
}

Extended OperandGenerator::Finite(int biasedExponent) {
  const bool negative = (Bits() & 1) != 0;
  biasedExponent = std::clamp(biasedExponent, 0, kTopExponent);
  std::uint64_t significand = Significand();
  if (biasedExponent == 0) {
    // Denormals: clear the integer bit and maybe more; now and then a pseudo-denormal.
    significand = Below(16) == 0 ? significand : significand >> (1 + Below(63));
  }
  return Extended::FromParts(negative, static_cast<std::uint16_t>(biasedExponent), significand);
}

Extended OperandGenerator::Any(bool allowUnsupported) {
  const bool negative = (Bits() & 1) != 0;
  switch (Below(40)) {
    case 0:
      return Extended::FromParts(negative, 0, 0);
    case 1:
      return Extended::Infinity(negative);
    case 2:  // NaN, quiet or signalling, with a payload
      return Extended::FromParts(negative, Extended::kSpecialExponent,
                                 Extended::kIntegerBit | (Bits() >> 1) | (Below(2) == 0 ? 1 : 0));
    case 3:
      if (allowUnsupported) return Extended::FromBits(static_cast<std::uint16_t>(Bits()), Bits() >> 1);
      [[fallthrough]];
    case 4:
    case 5:
      return Finite(static_cast<int>(Below(70)));  // denormal edge
    case 6:
    case 7:
      return Finite(kTopExponent - static_cast<int>(Below(70)));  // overflow edge
    case 8:
    case 9:
      return Finite(Extended::kExponentBias + static_cast<int>(Below(130)) - 65);  // around 1
    default:
      return Finite(static_cast<int>(Below(Extended::kSpecialExponent)));
  }
}

std::pair<Extended, Extended> OperandGenerator::Pair(bool allowUnsupported) {
  const Extended a = Any(allowUnsupported);
  if (!a.isFinite() || a.isZero() || Below(4) == 0) return {a, Any(allowUnsupported)};
  const int ea = a.biasedExponent();
  switch (Below(6)) {
    case 0:  // close exponents: cancellation and alignment by a few bits
      return {a, Finite(ea + static_cast<int>(Below(140)) - 70)};
    case 1: {  // a neighbour of a: massive cancellation
      const std::uint64_t s = a.significand() + Below(5) - 2;
      return {a, Extended::FromParts((Bits() & 1) != 0, a.biasedExponent(), s | (ea == 0 ? 0 : Extended::kIntegerBit))};
    }
    case 2:  // products and quotients at the overflow edge
      return {a, Finite(kTopExponent + Extended::kExponentBias - ea + static_cast<int>(Below(6)) - 3)};
    case 3:  // products and quotients at the denormal edge
      return {a, Finite(Extended::kExponentBias - ea + static_cast<int>(Below(140)) - 70)};
    case 4:  // quotients at the overflow edge
      return {a, Finite(ea + Extended::kExponentBias - kTopExponent + static_cast<int>(Below(6)) - 3)};
    default:  // quotients near the denormal edge
      return {a, Finite(ea + Extended::kExponentBias - static_cast<int>(Below(140)))};
  }
}

}  // namespace calc::testing

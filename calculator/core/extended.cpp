#include "calculator/core/extended.h"

#include <bit>
#include <cassert>
#include <limits>
#include <utility>

#include "calculator/core/wide_integer.h"

namespace calc {
namespace {

constexpr int kMinNormalExponent = 1 - Extended::kExponentBias;  // -16382

// A finite non-zero value as significand * 2^(exponent - 63), the significand
// shifted so that its bit 63 is set (denormals included).
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
  assert(x.isFinite() && !x.isZero());
  // Denormals, pseudo-denormals too, share the exponent of the smallest normal.
  const int exponent = x.isDenormal() ? kMinNormalExponent : x.biasedExponent() - Extended::kExponentBias;
  const int shift = std::countl_zero(x.significand());
  return {x.isNegative(), exponent - shift, x.significand() << shift};
}

// Rounds value * 2^(exponent - 127), value with bit 127 set, to the format.
Extended RoundAndPack(bool negative, int exponent, Wide value) {
  assert((value.hi >> 63) == 1);
  int biased = exponent + Extended::kExponentBias;
  if (biased < 1) {
    value = ShiftRightSticky(value, 1 - biased);
    biased = 0;
  }
  std::uint64_t significand = value.hi;
  const std::uint64_t half = 1ull << 63;
  if (value.lo > half || (value.lo == half && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top bit
      significand = Extended::kIntegerBit;
      ++biased;
    }
  }
  if (biased == 0 && (significand & Extended::kIntegerBit) != 0) biased = 1;  // rounded up to normal
  if (biased >= Extended::kSpecialExponent) return Extended::Infinity(negative);
  return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

Extended Pack(Unpacked u) { return RoundAndPack(u.negative, u.exponent, {u.significand, 0}); }

Extended Quiet(Extended nan) {
  return Extended::FromBits(nan.signExponent(), nan.significand() | Extended::kQuietBit);
}

// The x87 rule for an operation that meets NaNs or unsupported patterns;
// false when neither operand is one.
bool PropagateNaN(Extended a, Extended b, Extended& result) {
  if (a.isUnsupported() || b.isUnsupported()) {
    result = Extended::DefaultNaN();
    return true;
  }
  if (a.isNaN() && b.isNaN()) {
    // A quiet NaN wins over a signalling one; else the larger significand.
    if (a.isSignalingNaN() != b.isSignalingNaN()) {
      result = Quiet(a.isSignalingNaN() ? b : a);
    } else {
      const std::uint64_t sa = a.significand() | Extended::kQuietBit;
      const std::uint64_t sb = b.significand() | Extended::kQuietBit;
      if (sa != sb) {
        result = Quiet(sa > sb ? a : b);
      } else {
        result = Quiet(a.isNegative() ? b : a);
      }
    }
    return true;
  }
  if (a.isNaN() || b.isNaN()) {
    result = Quiet(a.isNaN() ? a : b);
    return true;
  }
  return false;
}

Extended AddMagnitudes(Unpacked a, Unpacked b) {
  // a has the larger magnitude.
  const Wide shifted = ShiftRightSticky({b.significand, 0}, a.exponent - b.exponent);
  bool carry = false;
  Wide sum = AddWide({a.significand, 0}, shifted, carry);
  int exponent = a.exponent;
  if (carry) {
    sum = ShiftRightSticky(sum, 1);
    sum.hi |= 1ull << 63;
    ++exponent;
  }
  return RoundAndPack(a.negative, exponent, sum);
}

Extended SubtractMagnitudes(Unpacked a, Unpacked b) {
  // |a| >= |b|. A shift of more than one bit loses at most one bit to
  // cancellation, so the sticky bit stays far below the rounding position.
  const Wide shifted = ShiftRightSticky({b.significand, 0}, a.exponent - b.exponent);
  const Wide difference = SubtractWide({a.significand, 0}, shifted);
  if (difference.isZero()) return Extended{};  // x - x is +0 when rounding to nearest
  const int shift = CountLeadingZeros(difference);
  return RoundAndPack(a.negative, a.exponent - shift, ShiftLeft(difference, shift));
}

}  // namespace

Extended Extended::FromUnsigned(std::uint64_t value) {
  if (value == 0) return Extended{};
  const int shift = std::countl_zero(value);
  return FromParts(false, static_cast<std::uint16_t>(kExponentBias + 63 - shift), value << shift);
}

Extended Extended::FromInteger(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const Extended result = FromUnsigned(magnitude);
  return value < 0 ? result.negated() : result;
}

Extended Extended::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((1ull << 52) - 1);
  if (field == 0x7FF) {
    // NaNs load quiet, keeping their payload.
    const std::uint64_t significand = fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << 11);
    return FromParts(negative, kSpecialExponent, significand);
  }
  if (field == 0) {
    if (fraction == 0) return FromParts(negative, 0, 0);
    const int shift = std::countl_zero(fraction);
    // fraction * 2^-1074, normalised: the top bit lands at bit 63.
    return FromParts(negative, static_cast<std::uint16_t>(kExponentBias - 1074 + 63 - shift),
                     fraction << shift);
  }
  return FromParts(negative, static_cast<std::uint16_t>(field - 1023 + kExponentBias),
                   (kIntegerBit | (fraction << 11)));
}

Extended Add(Extended a, Extended b) {
  Extended nan;
  if (PropagateNaN(a, b, nan)) return nan;
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isInfinite() && b.isInfinite() && a.isNegative() != b.isNegative()) return Extended::DefaultNaN();
    return a.isInfinite() ? a : b;
  }
  if (a.isZero() && b.isZero()) return Extended::FromParts(a.isNegative() && b.isNegative(), 0, 0);
  if (a.isZero()) return Pack(Unpack(b));
  if (b.isZero()) return Pack(Unpack(a));
  Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ub.exponent > ua.exponent || (ub.exponent == ua.exponent && ub.significand > ua.significand)) {
    std::swap(ua, ub);
  }
  return ua.negative == ub.negative ? AddMagnitudes(ua, ub) : SubtractMagnitudes(ua, ub);
}

Extended Subtract(Extended a, Extended b) {
  // Negating a NaN would change which payload wins; keep it out of the sign flip.
  if (b.isNaN() || b.isUnsupported()) return Add(a, b);
  return Add(a, b.negated());
}

Extended Multiply(Extended a, Extended b) {
  Extended nan;
  if (PropagateNaN(a, b, nan)) return nan;
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isZero() || b.isZero()) return Extended::DefaultNaN();
    return Extended::Infinity(negative);
  }
  if (a.isZero() || b.isZero()) return Extended::FromParts(negative, 0, 0);
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  Wide product = MultiplyFull(ua.significand, ub.significand);  // in [2^126, 2^128)
  int exponent = ua.exponent + ub.exponent;
  if ((product.hi >> 63) != 0) {
    ++exponent;
  } else {
    product = ShiftLeft(product, 1);
  }
  return RoundAndPack(negative, exponent, product);
}

Extended Divide(Extended a, Extended b) {
  Extended nan;
  if (PropagateNaN(a, b, nan)) return nan;
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isInfinite()) return b.isInfinite() ? Extended::DefaultNaN() : Extended::Infinity(negative);
  if (b.isInfinite()) return Extended::FromParts(negative, 0, 0);
  if (b.isZero()) return a.isZero() ? Extended::DefaultNaN() : Extended::Infinity(negative);
  if (a.isZero()) return Extended::FromParts(negative, 0, 0);
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  // The integer bit of a/b (1 when a >= b), then 64 more by long division,
  // then one more to round on; the remainder is the sticky bit.
  const std::uint64_t divisor = ub.significand;
  const bool atLeastOne = ua.significand >= divisor;
  std::uint64_t remainder = atLeastOne ? ua.significand - divisor : ua.significand;
  const std::uint64_t fraction = DivideWide(remainder, 0, divisor, remainder);
  const bool roundBit = (remainder >> 63) != 0 || (remainder << 1) >= divisor;
  const std::uint64_t rest = roundBit ? (remainder << 1) - divisor : remainder << 1;  // modulo 2^64
  // quotient = a/b * 2^65, 66 bits at most, as in a 65-bit shift-and-subtract.
  Wide quotient{(atLeastOne ? 2u : 0u) | (fraction >> 63), (fraction << 1) | (roundBit ? 1u : 0u)};
  const int top = 127 - CountLeadingZeros(quotient);  // 64 or 65
  quotient = ShiftLeft(quotient, 127 - top);
  if (rest != 0) quotient.lo |= 1;
  return RoundAndPack(negative, ua.exponent - ub.exponent - 65 + top, quotient);
}

Extended RoundToIntegral(Extended value) {
  if (value.isUnsupported()) return Extended::DefaultNaN();
  if (value.isNaN()) return Quiet(value);
  if (value.isInfinite() || value.isZero()) return value;
  const Unpacked u = Unpack(value);
  if (u.exponent >= 63) return Pack(u);
  if (u.exponent < -1) return Extended::FromParts(u.negative, 0, 0);
  const int fractionBits = 63 - u.exponent;  // 1 to 64
  const std::uint64_t whole = fractionBits == 64 ? 0 : u.significand >> fractionBits;
  const std::uint64_t fraction = fractionBits == 64 ? u.significand : u.significand & ((1ull << fractionBits) - 1);
  const std::uint64_t half = 1ull << (fractionBits - 1);
  const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
  if (whole == 0 && !up) return Extended::FromParts(u.negative, 0, 0);
  // whole + 1 cannot wrap: whole < 2^63 here.
  const Extended rounded = Extended::FromUnsigned(whole + (up ? 1 : 0));
  return u.negative ? rounded.negated() : rounded;
}

std::uint64_t ToUnsigned(Extended integral) {
  assert(integral.isFinite() && !integral.isNegative());
  if (integral.isZero()) return 0;
  const Unpacked u = Unpack(integral);
  assert(u.exponent >= 0 && u.exponent < 64);
  assert(u.exponent == 63 || (u.significand << (u.exponent + 1)) == 0);
  return u.significand >> (63 - u.exponent);
}

double NarrowToDouble(Extended value) {
  if (value.isUnsupported()) value = Extended::DefaultNaN();
  const std::uint64_t sign = value.isNegative() ? 1ull << 63 : 0;
  if (value.isNaN()) {
    const std::uint64_t payload = ((value.significand() | Extended::kQuietBit) >> 11) & ((1ull << 52) - 1);
    return std::bit_cast<double>(sign | (0x7FFull << 52) | payload);
  }
  if (value.isInfinite()) return std::bit_cast<double>(sign | (0x7FFull << 52));
  if (value.isZero()) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(value);
  int biased = u.exponent + 1023;
  Wide bits{u.significand, 0};
  if (biased < 1) {
    bits = ShiftRightSticky(bits, 1 - biased);
    biased = 0;
  }
  // Keep 53 bits of the top word; the other 11, and the low word, decide the rounding.
  std::uint64_t kept = bits.hi >> 11;
  const std::uint64_t rest = bits.hi & 0x7FF;
  const std::uint64_t half = 0x400;
  const bool sticky = bits.lo != 0;
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) {
    ++kept;
    if (kept == (1ull << 53)) {
      kept >>= 1;
      ++biased;
    }
  }
  if (biased == 0 && (kept >> 52) != 0) biased = 1;  // rounded up to the smallest normal
  if (biased >= 0x7FF) return std::bit_cast<double>(sign | (0x7FFull << 52));
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & ((1ull << 52) - 1)));
}

std::partial_ordering Compare(Extended a, Extended b) {
  if (a.isNaN() || b.isNaN() || a.isUnsupported() || b.isUnsupported()) return std::partial_ordering::unordered;
  if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
  // Denormals share the smallest normal exponent, so (exponent, significand) orders magnitudes.
  auto key = [](Extended x) {
    const std::uint16_t e = x.biasedExponent() == 0 ? std::uint16_t{1} : x.biasedExponent();
    return std::pair{e, x.significand()};
  };
  if (a.isNegative() != b.isNegative()) {
    return a.isNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const auto order = key(a) <=> key(b);
  const std::partial_ordering magnitude = order < 0 ? std::partial_ordering::less
                                          : order > 0 ? std::partial_ordering::greater
                                                      : std::partial_ordering::equivalent;
  if (!a.isNegative()) return magnitude;
  return magnitude == std::partial_ordering::less      ? std::partial_ordering::greater
         : magnitude == std::partial_ordering::greater ? std::partial_ordering::less
                                                       : magnitude;
}

}  // namespace calc

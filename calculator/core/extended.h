#pragma once

#include <compare>
#include <cstdint>

namespace calc {

// A value of the x87 80-bit extended format: a sign bit, a 15-bit exponent
// with bias 16383 and a 64-bit significand whose integer bit is explicit.
// The bits are the whole state, so any pattern can be stated and read back.
class Extended {
 public:
  static constexpr int kSignificandSize = 64;
  static constexpr int kExponentBias = 16383;
  static constexpr std::uint16_t kSpecialExponent = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t kIntegerBit = 1ull << 63;
  static constexpr std::uint64_t kQuietBit = 1ull << 62;

  constexpr Extended() = default;  // +0

  // The exact pattern: 16 bits of sign and exponent, 64 bits of significand.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended(signExponent, significand);
  }
  static constexpr Extended FromParts(bool negative, std::uint16_t biasedExponent,
                                      std::uint64_t significand) {
    return Extended(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF)),
                    significand);
  }
  static constexpr Extended Infinity(bool negative = false) {
    return FromParts(negative, kSpecialExponent, kIntegerBit);
  }
  // What an invalid operation delivers (the x87 "real indefinite").
  static constexpr Extended DefaultNaN() {
    return FromParts(true, kSpecialExponent, kIntegerBit | kQuietBit);
  }
  static constexpr Extended LargestFinite() {
    return FromParts(false, kSpecialExponent - 1, ~std::uint64_t{0});
  }
  static Extended FromDouble(double value);          // exact
  static Extended FromInteger(std::int64_t value);   // exact
  static Extended FromUnsigned(std::uint64_t value); // exact

  constexpr std::uint16_t signExponent() const { return signExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr std::uint16_t biasedExponent() const { return signExponent_ & 0x7FFF; }
  constexpr bool isNegative() const { return (signExponent_ & 0x8000) != 0; }

  constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }
  // Exponent field 0 with a non-zero significand, pseudo-denormals included.
  constexpr bool isDenormal() const { return biasedExponent() == 0 && significand_ != 0; }
  constexpr bool isInfinite() const {
    return biasedExponent() == kSpecialExponent && significand_ == kIntegerBit;
  }
  constexpr bool isNaN() const {
    return biasedExponent() == kSpecialExponent && (significand_ & kIntegerBit) != 0 &&
           (significand_ & ~kIntegerBit) != 0;
  }
  constexpr bool isSignalingNaN() const { return isNaN() && (significand_ & kQuietBit) == 0; }
  constexpr bool isFinite() const { return biasedExponent() != kSpecialExponent && !isUnsupported(); }
  // Unnormals, pseudo-infinities and pseudo-NaNs: the hardware refuses them as operands.
  constexpr bool isUnsupported() const {
    return biasedExponent() != 0 && (significand_ & kIntegerBit) == 0;
  }

  constexpr Extended negated() const {
    return Extended(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
  }
  constexpr Extended magnitude() const {
    return Extended(static_cast<std::uint16_t>(signExponent_ & 0x7FFF), significand_);
  }

  // Bitwise identity, which tells +0 from -0 and NaN payloads apart.
  friend constexpr bool operator==(Extended, Extended) = default;

 private:
  constexpr Extended(std::uint16_t signExponent, std::uint64_t significand)
      : signExponent_(signExponent), significand_(significand) {}

  std::uint16_t signExponent_ = 0;
  std::uint64_t significand_ = 0;
};

// The four operations, each rounded to a 64-bit significand, to nearest, ties
// to even, in the x87 exponent range with denormals. With every condition
// masked: overflow gives infinity, invalid operations the default NaN.
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);

// To the nearest whole number, ties to even.
Extended RoundToIntegral(Extended value);
// The whole number held by an integral value in [0, 2^64).
std::uint64_t ToUnsigned(Extended integral);
// To the nearest double, ties to even, with double's denormals; overflow gives infinity.
double NarrowToDouble(Extended value);

// Numeric order: -0 equals +0; NaNs and unsupported patterns are unordered.
std::partial_ordering Compare(Extended a, Extended b);

}  // namespace calc

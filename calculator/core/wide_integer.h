#pragma once

#include <bit>
#include <cstdint>

namespace calc {

// A 128-bit unsigned integer of two halves. Plain C++ so that every compiler
// (MSVC has no __int128) computes the same bits.
struct Wide {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  friend constexpr bool operator==(Wide, Wide) = default;
  constexpr bool isZero() const { return (hi | lo) == 0; }
};

// The full 128-bit product of two 64-bit numbers.
constexpr Wide MultiplyFull(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// a + b; sets carry when the sum needs a 129th bit.
constexpr Wide AddWide(Wide a, Wide b, bool& carry) {
  const std::uint64_t lo = a.lo + b.lo;
  const std::uint64_t loCarry = lo < a.lo ? 1 : 0;
  const std::uint64_t hiPart = a.hi + b.hi;
  const std::uint64_t hi = hiPart + loCarry;
  carry = hiPart < a.hi || hi < hiPart;
  return {hi, lo};
}

// a - b, for a >= b.
constexpr Wide SubtractWide(Wide a, Wide b) {
  const std::uint64_t borrow = a.lo < b.lo ? 1 : 0;
  return {a.hi - b.hi - borrow, a.lo - b.lo};
}

constexpr Wide ShiftLeft(Wide a, int count) {
  if (count == 0) return a;
  if (count >= 128) return {};
  if (count >= 64) return {a.lo << (count - 64), 0};
  return {(a.hi << count) | (a.lo >> (64 - count)), a.lo << count};
}

// a >> count, with every bit shifted out ORed into bit 0, so that rounding
// still sees that the value was inexact.
constexpr Wide ShiftRightSticky(Wide a, int count) {
  if (count <= 0) return a;
  if (count >= 128) return {0, a.isZero() ? 0u : 1u};
  Wide r;
  std::uint64_t lost;
  if (count >= 64) {
    const int s = count - 64;
    r = {0, s == 0 ? a.hi : a.hi >> s};
    lost = a.lo | (s == 0 ? 0 : a.hi << (64 - s));
  } else {
    r = {a.hi >> count, (a.lo >> count) | (a.hi << (64 - count))};
    lost = a.lo << (64 - count);
  }
  if (lost != 0) r.lo |= 1;
  return r;
}

// (high:low) / divisor for high < divisor and a divisor with its top bit set:
// the 64-bit quotient, and the remainder. Long division in 32-bit digits, each
// estimated from the divisor's top digit and corrected at most twice.
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) {
  constexpr std::uint64_t kDigit = 1ull << 32;
  const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFFu;
  const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFFu;
  auto digit = [&](std::uint64_t top, std::uint64_t next) {
    std::uint64_t q = top / d1, r = top - q * d1;
    while (q >= kDigit || q * d0 > ((r << 32) | next)) {
      --q;
      r += d1;
      if (r >= kDigit) break;
    }
    return q;
  };
  const std::uint64_t q1 = digit(high, n1);
  const std::uint64_t middle = (high << 32) + n1 - q1 * divisor;  // exact modulo 2^64: it is below the divisor
  const std::uint64_t q0 = digit(middle, n0);
  remainder = (middle << 32) + n0 - q0 * divisor;
  return (q1 << 32) | q0;
}

constexpr int CountLeadingZeros(Wide a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

}  // namespace calc

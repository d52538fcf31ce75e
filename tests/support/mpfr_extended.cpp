/*
 * Computes reference results for Extended arithmetic with MPFR. Operands are converted exactly,
 * the operation is rounded to nearest at 64 bits, and the result is fitted to the format's
 * exponent range and converted back. That range is state kept by MPFR itself: call
 * UseExtendedExponentRange() before the arithmetic functions, which rely on it without setting it.
 * MpfrNearest sets it on its own.
 */
#include "tests/support/mpfr_extended.h"

#include <gmp.h>

#include <cassert>
#include <cstdint>
#include <limits>

namespace calc::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 64;
constexpr int kDenormalScale = 16445;  // the smallest denormal is 2^-16445

// Owns one MPFR number. Copying is barred because two owners would clear the same memory.
class Value {
 public:
  explicit Value(mpfr_prec_t precision = kPrecision) { mpfr_init2(v_, precision); }
  ~Value() { mpfr_clear(v_); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

using BinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The ternary value tells in which direction the operation rounded. The range check turns an
// overflow into infinity, and the subnormal step uses the direction to round a denormal correctly,
// as if only once.
Extended Binary(BinaryOp op, Extended a, Extended b) {
  if (a.isNaN() || b.isNaN() || a.isUnsupported() || b.isUnsupported()) return Extended::DefaultNaN();
  Value x, y, r;
  ToMpfr(x.get(), a);
  ToMpfr(y.get(), b);
  int ternary = op(r.get(), x.get(), y.get(), MPFR_RNDN);
  ternary = mpfr_check_range(r.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(r.get(), ternary, MPFR_RNDN);
  return FromMpfr(r.get());
}

}  // namespace

// MPFR keeps significands in [0.5, 1), so its exponents are one higher than those of a 1.x form:
// emax 16384 admits values below 2^16384.
void UseExtendedExponentRange() {
  mpfr_set_emin(-16444);  // 2^-16445 = 0.5 * 2^-16444
  mpfr_set_emax(16384);
}

// Exact only if out has at least 64 bits of precision.
void ToMpfr(mpfr_t out, Extended x) {
  assert(!x.isNaN() && !x.isUnsupported());
  const int sign = x.isNegative() ? -1 : 1;
  if (x.isZero()) {
    mpfr_set_zero(out, sign);
  } else if (x.isInfinite()) {
    mpfr_set_inf(out, sign);
  } else {
    // The significand is taken as a whole number, hence the 63. For 1.0 it is 2^63 and the
    // exponent -63. Denormals, stored with exponent 0, scale like exponent 1.
    const mpfr_exp_t exponent = (x.biasedExponent() == 0 ? 1 : x.biasedExponent()) - Extended::kExponentBias - 63;
    // Through an integer of GMP's own: unsigned long is 32 bits on Windows and i386.
    const std::uint64_t significand = x.significand();
    mpz_t z;
    mpz_init(z);
    mpz_import(z, 1, 1, sizeof significand, 0, 0, &significand);
    mpfr_set_z_2exp(out, z, exponent, MPFR_RNDN);
    mpz_clear(z);
    if (sign < 0) mpfr_neg(out, out, MPFR_RNDN);
  }
}

// Expects a value already rounded to 64 bits and within the exponent range.
Extended FromMpfr(const mpfr_t x) {
  if (mpfr_nan_p(x)) return Extended::DefaultNaN();
  const bool negative = mpfr_signbit(x) != 0;
  if (mpfr_inf_p(x)) return Extended::Infinity(negative);
  if (mpfr_zero_p(x)) return Extended::FromParts(negative, 0, 0);
  mpz_t z;
  mpz_init(z);
  const long e = mpfr_get_z_2exp(z, x);  // x = z * 2^e
  mpz_abs(z, z);
  const auto bits = static_cast<long>(mpz_sizeinbase(z, 2));
  assert(bits <= 64);
  // The exponent of the leading bit plus the bias: 1.0 arrives as z = 2^63 with e = -63, so 64 - 1
  // - 63 leaves the bias alone.
  const long biased = bits - 1 + e + Extended::kExponentBias;
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, 1, sizeof significand, 0, 0, z);
  mpz_clear(z);
  if (biased >= 1) {
    // Moves the leading one to bit 63, where the format stores it explicitly.
    significand <<= (64 - bits);
    return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
  }
  // x = significand * 2^-16445; the bits dropped by a right shift are zeros.
  const long shift = e + kDenormalScale;
  // The smallest denormal arrives as 2^63 with e = -16508: the shift is -63 and the stored
  // significand 1.
  const std::uint64_t denormal = shift >= 0 ? significand << shift : significand >> -shift;
  assert((shift >= 0 ? denormal >> shift : denormal << -shift) == significand);
  return Extended::FromParts(negative, 0, denormal);
}

Extended MpfrAdd(Extended a, Extended b) { return Binary(mpfr_add, a, b); }
Extended MpfrSubtract(Extended a, Extended b) { return Binary(mpfr_sub, a, b); }
Extended MpfrMultiply(Extended a, Extended b) { return Binary(mpfr_mul, a, b); }
Extended MpfrDivide(Extended a, Extended b) { return Binary(mpfr_div, a, b); }

Extended MpfrRoundToIntegral(Extended x) {
  if (x.isNaN() || x.isUnsupported()) return Extended::DefaultNaN();
  Value v, r;
  ToMpfr(v.get(), x);
  mpfr_rint(r.get(), v.get(), MPFR_RNDN);  // ties to even
  return FromMpfr(r.get());
}

double MpfrNarrowToDouble(Extended x) {
  if (x.isNaN() || x.isUnsupported()) return std::numeric_limits<double>::quiet_NaN();
  Value v, smallestNormal, r(53);
  ToMpfr(v.get(), x);
  mpfr_set_ui_2exp(smallestNormal.get(), 1, -1022, MPFR_RNDN);
  if (mpfr_cmpabs(v.get(), smallestNormal.get()) < 0) {
    // Below the normal range the grid is 2^-1074: round x * 2^1074 to a whole number.
    mpfr_mul_2si(v.get(), v.get(), 1074, MPFR_RNDN);
    // For example 1.5 * 2^-1074 becomes 1.5, rounds to the even 2 and goes back as 2^-1073.
    mpfr_rint(v.get(), v.get(), MPFR_RNDN);
    mpfr_mul_2si(v.get(), v.get(), -1074, MPFR_RNDN);
    return mpfr_get_d(v.get(), MPFR_RNDN);
  }
  // The one rounding to a double's 53 bits, done here so that the conversion after it has none
  // left to do.
  mpfr_set(r.get(), v.get(), MPFR_RNDN);
  return mpfr_get_d(r.get(), MPFR_RNDN);  // exact, or infinity from 2^1024 on
}

Extended MpfrNearest(const char* decimal) {
  // Denormals too: rounded once to 64 bits, then to the denormal's fewer bits
  // with the first rounding's direction, as MPFR emulates subnormals.
  UseExtendedExponentRange();
  Value v;
  char* end = nullptr;
  int ternary = mpfr_strtofr(v.get(), decimal, &end, 10, MPFR_RNDN);
  // The whole string must be a number; trailing characters are refused.
  assert(end != decimal && *end == '\0');
  ternary = mpfr_check_range(v.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(v.get(), ternary, MPFR_RNDN);
  return FromMpfr(v.get());
}

// Exact up to 10^27, whose odd factor 5^27 takes 63 bits; larger powers are rounded.
Extended MpfrPowerOfTen(unsigned long power) {
  Value v;
  mpfr_ui_pow_ui(v.get(), 10, power, MPFR_RNDN);
  return FromMpfr(v.get());
}

}  // namespace calc::testing

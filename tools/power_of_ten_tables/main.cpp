// Writes the power-of-ten tables of calculator/core: each power computed as an
// exact integer with GMP, then rounded to a 64-bit significand, ties to even.
#include <gmp.h>

#include <cstdint>
#include <cstdio>

namespace {

struct Bits {
  unsigned signExponent;
  std::uint64_t significand;
};

Bits NearestExtended(unsigned long power) {
  mpz_t exact, kept, rest;
  mpz_inits(exact, kept, rest, nullptr);
  mpz_ui_pow_ui(exact, 10, power);
  const auto length = static_cast<long>(mpz_sizeinbase(exact, 2));  // exact, for a power of two radix
  long exponent = length - 1;
  if (length <= 64) {
    mpz_mul_2exp(kept, exact, static_cast<unsigned long>(64 - length));
  } else {
    const auto dropped = static_cast<unsigned long>(length - 64);
    mpz_fdiv_q_2exp(kept, exact, dropped);
    mpz_fdiv_r_2exp(rest, exact, dropped);
    // Compare the dropped bits with one half of the last kept place.
    mpz_mul_2exp(rest, rest, 1);
    mpz_t half;
    mpz_init(half);
    mpz_setbit(half, dropped);
    const int order = mpz_cmp(rest, half);
    if (order > 0 || (order == 0 && mpz_odd_p(kept))) mpz_add_ui(kept, kept, 1);
    mpz_clear(half);
    if (mpz_sizeinbase(kept, 2) > 64) {
      mpz_fdiv_q_2exp(kept, kept, 1);
      ++exponent;
    }
  }
  const Bits bits{static_cast<unsigned>(exponent + 16383),
                  (static_cast<std::uint64_t>(mpz_getlimbn(kept, 0)))};
  mpz_clears(exact, kept, rest, nullptr);
  return bits;
}

void Table(const char* name, unsigned long first, unsigned long count, unsigned long step) {
  std::printf("inline constexpr Extended %s[] = {\n", name);
  for (unsigned long i = 0; i < count; ++i) {
    const unsigned long power = (first + i) * step;
    const Bits b = NearestExtended(power);
    std::printf("    Extended::FromBits(0x%04X, 0x%016llX),  // 10^%lu\n", b.signExponent,
                static_cast<unsigned long long>(b.significand), power);
  }
  std::printf("};\n");
}

}  // namespace

int main() {
  static_assert(sizeof(mp_limb_t) == 8, "one limb must hold the 64-bit significand");
  std::printf("// Written by tools/power_of_ten_tables: the extended values nearest to the powers,\n"
              "// rounded from exact integers. Do not edit by hand.\n\n");
  Table("kSmallPowersOfTen", 0, 32, 1);     // 10^0 .. 10^31
  Table("kMediumPowersOfTen", 0, 16, 32);   // [0] unused; 10^32 .. 10^480
  Table("kLargePowersOfTen", 0, 10, 512);   // [0] unused; 10^512 .. 10^4608
  return 0;
}

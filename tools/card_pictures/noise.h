// Deterministic randomness: the same numbers on every run and every standard
// library, so the pictures come out byte for byte the same.
#pragma once

#include <cstdint>

namespace card {

// Smooth value noise in [0, 1]: one random value per integer lattice point,
// interpolated between them. Different seeds give unrelated fields.
double ValueNoise(double x, double y, std::uint32_t seed);

// Octaves of value noise, each twice as fine and half as strong; in [0, 1].
double Fractal(double x, double y, int octaves, std::uint32_t seed);

// xorshift64*; our own distributions, as std's differ between libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed | 1) {}
  std::uint64_t Next();
  // Uniform in [lo, hi).
  double Uniform(double lo = 0, double hi = 1);
  // Uniform in [0, n); n > 0.
  int Below(int n);

 private:
  std::uint64_t state_;
};

}  // namespace card

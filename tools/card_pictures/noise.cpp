/*
 * Hashes lattice coordinates into repeatable values, blends them into smooth noise and sums
 * octaves of it; Random is a separate stream whose results depend on the order of calls.
 */
#include "noise.h"

#include <cassert>
#include <cmath>

namespace card {

namespace {

double Lattice(std::int64_t x, std::int64_t y, std::uint32_t seed) {
  // A 32-bit integer mix of the coordinates; only its top 24 bits are kept.
  auto h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h >> 8) / 16777215.0;
}

double Fade(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double ValueNoise(double x, double y, std::uint32_t seed) {
  // floor, not a bare cast, keeps cells even below zero: -0.5 lies in cell -1 with offset 0.5.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = Fade(x - fx), ty = Fade(y - fy);
  const double top = Lattice(ix, iy, seed) * (1 - tx) + Lattice(ix + 1, iy, seed) * tx;
  const double bottom = Lattice(ix, iy + 1, seed) * (1 - tx) + Lattice(ix + 1, iy + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

double Fractal(double x, double y, int octaves, std::uint32_t seed) {
  assert(octaves > 0);
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed; calls whose seeds differ by less than octaves share some
    // fields.
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i)) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  return sum / total;
}

std::uint64_t Random::Next() {
  // The constructor's seed | 1 matters: a zero state would stay zero for ever.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

double Random::Uniform(double lo, double hi) {
  // Keeps 53 bits, which a double holds exactly, so unit stays below 1.
  const double unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // 2^53
  return lo + (hi - lo) * unit;
}

int Random::Below(int n) {
  assert(n > 0);
  return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

}  // namespace card

// The calculator core's costs, and Extended beside the x87 unit's long double.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calculator/core/area_conversion.h"
#include "calculator/core/extended.h"
#include "calculator/core/format_fixed.h"
#include "calculator/core/parse_real.h"

namespace {

using calc::Extended;

// The request is built once, before the timed loop, with every unit flag set, so only the
// conversion is timed.
void BM_ConvertAreaAllUnits(benchmark::State& state) {
  calc::AreaRequest request{"2.5", "", 4, {}};
  request.chosenUnits.fill(true);
  for (auto _ : state) benchmark::DoNotOptimize(calc::ConvertArea(request));
}
BENCHMARK(BM_ConvertAreaAllUnits);

void BM_ParseRealTypical(benchmark::State& state) {
  const std::string texts[] = {"2.5", "12345.678", " 0.0001", "1e-5", "250000"};
  std::size_t i = 0;
  // Cycling through the texts spreads the time over all five forms; the 5 must match the array's
  // length.
  for (auto _ : state) benchmark::DoNotOptimize(calc::ParseReal(texts[i++ % 5]));
}
BENCHMARK(BM_ParseRealTypical);

void BM_FormatFixed(benchmark::State& state) {
  const Extended values[] = {Extended::FromDouble(0.25), Extended::FromDouble(12099.945550),
                             Extended::FromDouble(1e20), Extended::FromDouble(4e36)};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(calc::FormatFixed(values[i++ % 4], 5, 2));
}
BENCHMARK(BM_FormatFixed);

// Ten megabytes pasted into the area field.
void BM_ParseRealTenMegabytes(benchmark::State& state) {
  // Argument 0 gives 10,000,003 characters ending in the only nonzero digit; argument 1 gives
  // nothing but spaces.
  const std::string text = state.range(0) == 0 ? "0." + std::string(10'000'000, '0') + "1"
                                               : std::string(10'000'000, ' ');
  for (auto _ : state) benchmark::DoNotOptimize(calc::ParseReal(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRealTenMegabytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fixed seed gives the software and hardware benchmarks the same operands, so their times
// compare like with like.
std::vector<Extended> Operands() {
  std::mt19937_64 random(7);
  std::vector<Extended> operands;
  for (int i = 0; i < 1024; ++i) {
    // The remainder runs from 0 to 79, so with bias 0x3FFF the true exponent runs from -40 to 39:
    // a remainder of 0 gives 0x3FD7, or 2^-40. Sums, products and quotients stay far from
    // overflow.
    const auto exponent = static_cast<std::uint16_t>(0x3FFF - 40 + static_cast<int>(random() % 80));
    // Forcing the integer bit on keeps each operand a normal number, never zero, so division is
    // always defined.
    operands.push_back(Extended::FromParts(random() % 2 != 0, exponent, random() | Extended::kIntegerBit));
  }
  return operands;
}

// Each operand is paired with its neighbour, the last wrapping round to the first; 1024 must match
// the count Operands makes.
template <Extended (*Op)(Extended, Extended)>
void BM_Soft(benchmark::State& state) {
  const std::vector<Extended> x = Operands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Op(x[i % 1024], x[(i + 1) % 1024]));
    ++i;
  }
}

#if LDBL_MANT_DIG == 64
// Rebuilds the value bit for bit in x87 memory order: eight little-endian significand bytes, then
// two of sign and exponent; padding stays zero.
long double Hardware(Extended x) {
  long double v = 0;
  unsigned char bytes[sizeof v] = {};
  const std::uint64_t s = x.significand();
  const std::uint16_t e = x.signExponent();
  __builtin_memcpy(bytes, &s, 8);
  __builtin_memcpy(bytes + 8, &e, 2);
  __builtin_memcpy(&v, bytes, sizeof v);
  return v;
}

template <int Op>
void BM_Hardware(benchmark::State& state) {
  std::vector<long double> x;
  // Converted ahead of the loop, so the copying isn't timed.
  for (Extended e : Operands()) x.push_back(Hardware(e));
  std::size_t i = 0;
  for (auto _ : state) {
    const long double a = x[i % 1024], b = x[(i + 1) % 1024];
    long double r = Op == 0 ? a + b : Op == 1 ? a * b : a / b;
    benchmark::DoNotOptimize(r);
    ++i;
  }
}
BENCHMARK(BM_Hardware<0>)->Name("Add/hardware");
BENCHMARK(BM_Hardware<1>)->Name("Multiply/hardware");
BENCHMARK(BM_Hardware<2>)->Name("Divide/hardware");
#endif
BENCHMARK(BM_Soft<calc::Add>)->Name("Add/Extended");
BENCHMARK(BM_Soft<calc::Multiply>)->Name("Multiply/Extended");
BENCHMARK(BM_Soft<calc::Divide>)->Name("Divide/Extended");

}  // namespace

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculator/core/floating_point_error.h"
#include "calculator/core/parse_real.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const calc::RealReading reading = calc::ParseReal(text);
    if (reading.errorPosition > calc::ReadableText(text).size() + 1) std::abort();
    if (reading.value.isNaN() || reading.value.isUnsupported()) std::abort();
    // A rejected text keeps its digits read so far: never negative.
    if (reading.errorPosition != 0 && reading.value.isNegative()) std::abort();
  } catch (const calc::FloatingPointError& error) {
    if (error.condition() != calc::FloatingPointCondition::Overflow) std::abort();
  }
  return 0;
}

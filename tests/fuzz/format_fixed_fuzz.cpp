#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/core/format_fixed.h"

// Input: 2 bytes of sign and exponent, 8 of significand, 4 of width, 4 of decimals.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[18] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::uint16_t signExponent;
  std::uint64_t significand;
  std::int32_t width, decimals;
  std::memcpy(&signExponent, bytes, 2);
  std::memcpy(&significand, bytes + 2, 8);
  std::memcpy(&width, bytes + 10, 4);
  std::memcpy(&decimals, bytes + 14, 4);
  const std::string text = calc::FormatFixed(calc::Extended::FromBits(signExponent, significand), width, decimals);
  if (text.size() > 255 || text.empty()) std::abort();
  if (width > 0 && text.size() < static_cast<std::size_t>(width < 255 ? width : 255)) std::abort();
  return 0;
}

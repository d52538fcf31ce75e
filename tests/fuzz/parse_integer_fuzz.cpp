/*
 * Fuzzes ParseInteger: an error lies at most one past the readable text, and an empty text must
 * report position 1.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calculator/core/parse_integer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const calc::IntegerReading reading = calc::ParseInteger(text);
  if (reading.errorPosition > calc::ReadableText(text).size() + 1) std::abort();
  if (calc::ReadableText(text).empty() && reading.errorPosition != 1) std::abort();
  return 0;
}

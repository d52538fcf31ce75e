/*
 * Fuzzes FormatFixed by cutting the input into a value, a width and a decimal count, checking the
 * length of the text and then comparing it with the MPFR reference; any mismatch aborts, which the
 * fuzzer reports.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculator/core/format_fixed.h"
#include "tests/support/mpfr_number_text.h"

// Input: 2 bytes of sign and exponent, 8 of significand, 4 of width, 4 of decimals.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Zero-filled, so a short input still gives defined fields; bytes after the 18th are ignored.
  std::uint8_t bytes[18] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::uint16_t signExponent;
  std::uint64_t significand;
  std::int32_t width, decimals;
  std::memcpy(&signExponent, bytes, 2);
  std::memcpy(&significand, bytes + 2, 8);
  std::memcpy(&width, bytes + 10, 4);
  std::memcpy(&decimals, bytes + 14, 4);
  const calc::Extended value = calc::Extended::FromBits(signExponent, significand);
  const std::string text = calc::FormatFixed(value, width, decimals);
  if (text.size() > 255 || text.empty()) std::abort();
  // Width is a minimum capped at 255: 300 asks for 255 characters, zero or less for none.
  if (width > 0 && text.size() < static_cast<std::size_t>(width < 255 ? width : 255)) std::abort();
  // The rules done again with MPFR, step by step, give the same text.
  if (const std::string reference = calc::testing::MpfrFormatFixed(value, width, decimals); text != reference) {
    std::fprintf(stderr, "FormatFixed(%04X:%016llX, %d, %d): ours \"%s\", MPFR \"%s\"\n", signExponent,
                 static_cast<unsigned long long>(significand), width, decimals, text.c_str(), reference.c_str());
    std::abort();
  }
  return 0;
}

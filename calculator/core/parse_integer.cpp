/*
 * Reads a whole number in one pass: blanks, sign, optional hexadecimal prefix, then digits
 * gathered in an unsigned value whose limits are tested before they can wrap. The sign is applied
 * last.
 */
#include "calculator/core/parse_integer.h"

#include <bit>

namespace calc {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

IntegerReading Failure(std::uint32_t valueSoFar, std::size_t index) {
  // Positions count from 1, leaving 0 to mean success.
  return {std::bit_cast<std::int32_t>(valueSoFar), index + 1};
}

}  // namespace

IntegerReading ParseInteger(std::string_view rawText) {
  const std::string_view text = ReadableText(rawText);
  const std::size_t length = text.size();
  if (length == 0) return {0, 1};
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  bool hexadecimal = false;
  if (i < length && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hexadecimal = true;
    i += 1;
  } else if (i + 1 < length && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexadecimal = true;
    i += 2;
  }
  if (i == length) return Failure(0, length);  // no digit where one was due

  std::uint32_t value = 0;
  if (hexadecimal) {
    for (; i < length; ++i) {
      const int digit = HexDigitValue(text[i]);
      // A larger value would lose its top bits when multiplied by 16. Eight digits fit, so
      // "$FFFFFFFF" reads as -1.
      if (digit < 0 || value > 0x0FFFFFFFu) return Failure(value, i);
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return {std::bit_cast<std::int32_t>(negative ? 0u - value : value), 0};
  }

  for (; i < length; ++i) {
    // At this limit the next value is at most 2147483649, which still fits unsigned; the check
    // after the loop settles the signed range.
    if (!IsDecimalDigit(text[i]) || value > 214748364u) return Failure(value, i);
    value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
  }
  // The negative side reaches one further, so -2147483648 is accepted while 2147483648 fails just
  // past the end.
  if (value > (negative ? 2147483648u : 2147483647u)) return Failure(value, length);
  return {std::bit_cast<std::int32_t>(negative ? 0u - value : value), 0};
}

}  // namespace calc

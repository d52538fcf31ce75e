/*
 * Formats an extended value as padded text. Infinities and NaNs leave first; finite values are
 * split into sign and magnitude, reduced by a power of ten when they reach 10, and cut from one
 * rounded digit string.
 */
#include "calculator/core/format_fixed.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "calculator/core/decimal_digits.h"

namespace calc {
namespace {

constexpr int kMaximumWidth = 255;
// With the exponent limit below, the longest fixed text is a sign, 37 integer digits, a point and
// 216 decimals: 255 characters.
constexpr int kMaximumDecimals = 216;
constexpr int kLargestFixedExponent = 35;

std::string Padded(std::string text, int minimumWidth) {
  const auto width = static_cast<std::size_t>(std::max(minimumWidth, 0));
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string Scientific(bool negative, NormalizedDecimal normalized, int minimumWidth) {
  // The 8 covers sign, point, "E", exponent sign and four exponent digits.
  const int k = std::clamp(minimumWidth, 10, 26) - 8;  // 2 to 18 digits; clamping first cannot overflow
  const std::string digits = RoundedDigits(normalized.x, k);
  const bool carry = digits[0] == '1';
  // A carry makes the mantissa start one character earlier, so the exponent grows to match: (10,
  // 2) prints as 1.0E+0003 at width 10.
  const int exponent = normalized.e + (carry ? 1 : 0);
  const std::string_view mantissa = std::string_view(digits).substr(carry ? 0 : 1, static_cast<std::size_t>(k));
  std::string exponentDigits = std::to_string(std::abs(exponent));
  exponentDigits.insert(0, exponentDigits.size() < 4 ? 4 - exponentDigits.size() : 0, '0');

  std::string text(negative ? "-" : " ");
  text += mantissa[0];
  text += '.';
  text += mantissa.substr(1);
  text += exponent >= 0 ? "E+" : "E-";
  text += exponentDigits;
  return text;
}

}  // namespace

std::string FormatFixed(Extended value, int minimumWidth, int decimals) {
  minimumWidth = std::min(minimumWidth, kMaximumWidth);
  if (value.isInfinite()) return Padded(value.isNegative() ? "-Inf" : "+Inf", minimumWidth);
  if (!value.isFinite()) return Padded("Nan", minimumWidth);

  const bool negative = value.isNegative();
  Extended a = value.magnitude();
  if (decimals < 0) return Padded(Scientific(negative, NormalizeDecimal(a), minimumWidth), minimumWidth);
  decimals = std::min(decimals, kMaximumDecimals);

  int e = 0;
  // Smaller values keep e at 0, since a negative e would leave no integer digit: 0.5 still prints
  // its leading 0.
  if (Compare(a, Extended::FromUnsigned(10)) >= 0) {
    const NormalizedDecimal normalized = NormalizeDecimal(a);
    if (normalized.e > kLargestFixedExponent) return Padded(Scientific(negative, normalized, minimumWidth), minimumWidth);
    a = normalized.x;
    e = normalized.e;
  }
  const int integerDigits = e + 1;
  const std::string digits = RoundedDigits(a, integerDigits + decimals);
  const bool carry = digits[0] == '1';
  const auto n = static_cast<std::size_t>(integerDigits);

  std::string text(negative ? "-" : "");
  // A carry adds an integer digit: 9.999 with two decimals gives "1000", read as "10" and "00".
  text += std::string_view(digits).substr(carry ? 0 : 1, carry ? n + 1 : n);
  if (decimals != 0) {
    text += '.';
    text += std::string_view(digits).substr(1 + n, static_cast<std::size_t>(decimals));
  }
  return Padded(std::move(text), minimumWidth);
}

}  // namespace calc

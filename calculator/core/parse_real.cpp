#include "calculator/core/parse_real.h"

#include <cstdint>

#include "calculator/core/checked_arithmetic.h"
#include "calculator/core/power_of_ten.h"

namespace calc {
namespace {

// Exponents saturate here: any text is shorter than this many digits, so a
// saturated exponent lands beyond the scaling limits just as the full one would.
constexpr std::int64_t kExponentCeiling = 100'000'000'000'000'000;

}  // namespace

RealReading ParseReal(std::string_view rawText) {
  const std::string_view text = ReadableText(rawText);
  const std::size_t length = text.size();
  if (length == 0) return {Extended{}, 1};
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == length) return {Extended{}, length + 1};

  const Extended ten = Extended::FromUnsigned(10);
  Extended m;
  auto takeDigit = [&](char c) {
    if (c == '0' && m.isZero()) return;  // 0 * 10 + 0: keeps long runs of zeros linear and cheap
    m = CheckedAdd(CheckedMultiply(m, ten), Extended::FromUnsigned(static_cast<std::uint64_t>(c - '0')));
  };
  for (; i < length && IsDecimalDigit(text[i]); ++i) takeDigit(text[i]);
  std::int64_t fractionDigits = 0;
  if (i < length && text[i] == '.') {
    for (++i; i < length && IsDecimalDigit(text[i]); ++i, ++fractionDigits) takeDigit(text[i]);
  }

  std::int64_t exponent = 0;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) exponentNegative = text[i++] == '-';
    if (i == length || !IsDecimalDigit(text[i])) return {m, i + 1};
    for (; i < length && IsDecimalDigit(text[i]); ++i) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  if (i < length) return {m, i + 1};

  const Extended value = ScaleByPowerOfTen(m, exponent - fractionDigits);
  return {negative ? value.negated() : value, 0};
}

}  // namespace calc

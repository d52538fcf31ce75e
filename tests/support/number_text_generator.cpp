#include "tests/support/number_text_generator.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <climits>

#include "tests/support/mpfr_extended.h"

namespace calc::testing {
namespace {

// Where the scaling changes behaviour: its limits, the largest extended
// value, the denormals' end, and double's range.
constexpr std::array<std::int64_t, 14> kEdgeExponents = {4932, 4933, 5119, 5120, -4951, -4950, -4966,
                                                         -5119, -5120, 308, 309, -324, 512, -512};

}  // namespace

std::string NumberTextGenerator::Digits(std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

std::string NumberTextGenerator::Exponent(std::int64_t value) {
  std::string text = Below(2) == 0 ? "e" : "E";
  if (value < 0) {
    text += '-';
  } else if (Below(3) == 0) {
    text += '+';
  }
  if (Below(8) == 0) text += std::string(Below(4), '0');  // leading zeros count for nothing
  return text + std::to_string(value < 0 ? -value : value);
}

// A whole number on or next to the middle between two neighbours of a
// 64-bit significand, so that one of the digit steps meets a tie.
std::string NumberTextGenerator::HalfwayDigits() {
  mpz_t n;
  mpz_init(n);
  const std::uint64_t significand = random_() | Extended::kIntegerBit;
  mpz_import(n, 1, 1, sizeof significand, 0, 0, &significand);
  const auto shift = static_cast<mp_bitcnt_t>(1 + Below(12));
  mpz_mul_2exp(n, n, shift);
  mpz_setbit(n, shift - 1);
  switch (Below(4)) {
    case 0: mpz_add_ui(n, n, 1); break;
    case 1: mpz_sub_ui(n, n, 1); break;
    default: break;
  }
  char* text = mpz_get_str(nullptr, 10, n);
  std::string digits(text);
  void (*release)(void*, std::size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(text, digits.size() + 1);
  mpz_clear(n);
  return digits;
}

std::string NumberTextGenerator::Noise() {
  static constexpr char kAlphabet[] = " +-.eE0123456789,dx\t\0\x80";
  std::string text;
  for (std::uint64_t i = 0, length = Below(12); i < length; ++i) text += kAlphabet[Below(sizeof kAlphabet - 1)];
  return text;
}

std::string NumberTextGenerator::RealText() {
  std::string sign = std::array<const char*, 4>{"", "", "-", "+"}[Below(4)];
  if (Below(10) == 0) sign.insert(0, Below(3), ' ');
  switch (Below(10)) {
    case 0:
    case 1: {  // a tie in the digits, with the point anywhere and an exponent that may undo it
      std::string digits = HalfwayDigits();
      const std::size_t point = Below(digits.size() + 1);
      if (Below(2) == 0) {
        digits.insert(point, 1, '.');
        const auto fraction = static_cast<std::int64_t>(digits.size() - point - 1);
        const std::int64_t shift = Below(2) == 0 ? fraction : static_cast<std::int64_t>(Below(80)) - 40;
        return sign + digits + Exponent(shift);
      }
      return sign + digits;
    }
    case 2: {  // many digits: the significand long full, the tail rounded step by step
      std::string digits = Digits(20 + Below(Below(8) == 0 ? 800 : 60));
      if (Below(2) == 0) digits.insert(Below(digits.size()), 1, '.');
      return sign + digits + (Below(2) == 0 ? Exponent(static_cast<std::int64_t>(Below(700)) - 350) : "");
    }
    case 3: {  // at the scaling limits and the overflow edge
      const std::int64_t edge = kEdgeExponents[Below(kEdgeExponents.size())] + static_cast<std::int64_t>(Below(5)) - 2;
      std::string mantissa = Digits(1 + Below(20));
      const std::size_t point = Below(mantissa.size() + 1);
      mantissa.insert(point, 1, '.');
      // The point moves the power by the fraction's length: put it back.
      const auto fraction = static_cast<std::int64_t>(mantissa.size() - point - 1);
      return sign + mantissa + Exponent(edge + fraction);
    }
    case 4:
      return sign + Noise();
    case 5:
      if (Below(200) == 0) {  // digits alone beyond the largest value, or just below it
        return sign + (Below(2) == 0 ? "1" : "9") + std::string(4931 + Below(3), '0') + (Below(2) == 0 ? "x" : "");
      }
      [[fallthrough]];
    default: {  // an ordinary number, maybe with a fault somewhere
      std::string text = Digits(Below(25));
      if (Below(2) == 0) text += "." + Digits(Below(25));
      if (Below(2) == 0) text += Exponent(static_cast<std::int64_t>(Below(Below(4) == 0 ? 10'000 : 80)) - (Below(4) == 0 ? 5'000 : 40));
      if (Below(8) == 0 && !text.empty()) text.insert(Below(text.size()), 1, " +-.e,x"[Below(7)]);
      return sign + text;
    }
  }
}

Extended NumberTextGenerator::Value() {
  const bool negative = Below(2) == 0;
  auto neighbour = [&](Extended x) {  // a few units in the last place either way
    if (!x.isFinite() || x.isZero()) return x;
    const std::uint64_t s = x.significand() + Below(5) - 2;
    return (s & Extended::kIntegerBit) != 0 ? Extended::FromParts(x.isNegative(), x.biasedExponent(), s) : x;
  };
  Extended x;
  switch (Below(10)) {
    case 0: {  // a power of ten, or its neighbour
      const std::int64_t k = static_cast<std::int64_t>(Below(4932 + 4951)) - 4951;
      x = neighbour(MpfrNearest(("1e" + std::to_string(k)).c_str()));
      break;
    }
    case 1: {  // the fixed/scientific boundary at 2^120
      const int exponent = Extended::kExponentBias + 119 + static_cast<int>(Below(2));
      const std::uint64_t s = Below(2) == 0 ? ~std::uint64_t{0} - Below(8) : Extended::kIntegerBit + Below(8);
      x = Extended::FromParts(false, static_cast<std::uint16_t>(exponent), s);
      break;
    }
    case 2: {  // a tie at some decimal: odd multiples of 2^-k are halves in decimal
      x = Divide(Extended::FromUnsigned(2 * Below(1 << 20) + 1), Extended::FromUnsigned(std::uint64_t{1} << (1 + Below(12))));
      break;
    }
    case 3: {  // the double nearest a decimal tie, as the calculator passes it
      const std::string text = std::to_string(Below(100'000)) + "." + Digits(Below(4)) + "5";
      x = Extended::FromDouble(MpfrNarrowToDouble(MpfrNearest(text.c_str())));
      break;
    }
    case 4: {  // any double
      double d;
      const std::uint64_t bits = random_();
      static_assert(sizeof d == sizeof bits);
      __builtin_memcpy(&d, &bits, sizeof d);
      x = Extended::FromDouble(d);
      break;
    }
    case 5:  // the largest exponents
      x = Extended::FromParts(false, static_cast<std::uint16_t>(Extended::kSpecialExponent - 1 - Below(3)),
                              Extended::kIntegerBit | random_());
      break;
    default:
      x = operands_.Any(/*allowUnsupported=*/false);
      return x;
  }
  return negative ? x.negated() : x;
}

int NumberTextGenerator::Width() {
  switch (Below(10)) {
    case 0: return static_cast<int>(Below(310)) - 10;
    case 1: return std::array<int, 4>{INT_MIN, INT_MAX, 255, 256}[Below(4)];
    case 2: return 8 + static_cast<int>(Below(20));  // every mantissa length of the scientific form
    default: return 5;
  }
}

int NumberTextGenerator::Decimals() {
  switch (Below(10)) {
    case 0: return static_cast<int>(Below(230)) - 3;
    case 1: return std::array<int, 4>{INT_MIN, INT_MAX, -1, 216}[Below(4)];
    case 2: return static_cast<int>(Below(20));
    default: return 2;
  }
}

std::string NumberTextGenerator::AreaText() {
  if (Below(4) == 0) return RealText();
  std::string text = std::to_string(Below(Below(2) == 0 ? 100 : 10'000'000));
  if (Below(2) == 0) text += "." + Digits(1 + Below(6));
  if (Below(6) == 0) text += Exponent(static_cast<std::int64_t>(Below(340)) - 20);
  if (Below(20) == 0) text.insert(0, "-");
  return text;
}

std::string NumberTextGenerator::ScaleText() {
  switch (Below(12)) {
    case 0: return std::to_string(static_cast<std::int64_t>(Below(5'000'000'000)) - 100);
    case 1: return "$" + std::string(Below(2), '0') + std::to_string(Below(100'000));
    case 2: return Noise();
    case 3:
    case 4: return std::to_string(1 + Below(Below(2) == 0 ? 100'000 : 2'147'483'647));
    default: return "";
  }
}

}  // namespace calc::testing

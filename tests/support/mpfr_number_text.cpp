/*
 * Reads decimal text into extended values, formats such values as fixed or scientific text, and
 * converts a map area into a line of unit results. Parsing gathers all digits as one integer and
 * scales by a power of ten at the end; formatting scales the other way and cuts the result into
 * decimal digits. Each arithmetic step passes through a shared rounding helper, which throws on
 * overflow; the parser and the area conversion catch that and report it in their results. MPFR's
 * exponent range and overflow flag are shared state, so the range is set before working values are
 * created and the flag is cleared before an operation is tested.
 */
#include "tests/support/mpfr_number_text.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "tests/support/mpfr_extended.h"

namespace calc::testing {
namespace {

constexpr mpfr_prec_t kPrecision = 64;
// Powers of this size or more skip the tables. The largest index left is 5119 / 512 = 9, the last
// entry of the large table.
constexpr std::int64_t kScaleLimit = 5120;

// Owns one MPFR variable and frees it on scope exit, also when Overflow is thrown. Copying is
// deleted because two owners would clear the same storage.
class Value {
 public:
  Value() {
    mpfr_init2(v_, kPrecision);
    // mpfr_init2 leaves a NaN; the parser relies on starting from +0.
    mpfr_set_zero(v_, 1);
  }
  ~Value() { mpfr_clear(v_); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  operator mpfr_ptr() { return v_; }

 private:
  mpfr_t v_;
};

struct Overflow {};

void EnsureExtendedRange() {
  // The static initialiser runs once per process, so every entry point can call this while the
  // range is set a single time.
  static const bool once = (UseExtendedExponentRange(), true);
  (void)once;
}

// r := the exact result `ternary` came from, rounded to the extended format;
// passing its largest finite value is the overflow error.
void Rounded(mpfr_ptr r, int ternary) {
  // The ternary value says which way the first rounding went. mpfr_subnormalize needs it to round
  // a denormal as if from the exact result, so these two calls must keep their order and pass it
  // on.
  ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
  mpfr_subnormalize(r, ternary, MPFR_RNDN);
  if (mpfr_overflow_p()) throw Overflow{};
}

void Multiply(mpfr_ptr x, Extended factor) {
  Value f;
  ToMpfr(f, factor);
  // MPFR's overflow flag is sticky: left over from an earlier operation, it would make Rounded
  // throw for this one.
  mpfr_clear_overflow();
  Rounded(x, mpfr_mul(x, x, f, MPFR_RNDN));
}

void Divide(mpfr_ptr x, Extended divisor) {
  Value d;
  ToMpfr(d, divisor);
  mpfr_clear_overflow();
  Rounded(x, mpfr_div(x, x, d, MPFR_RNDN));
}

// Each entry the extended value nearest to its power, rounded once.
struct PowerTables {
  // Powers 10^0 to 10^31 here, then steps of 32 and of 512 below. One factor from each reaches
  // every power under the scale limit.
  std::array<Extended, 32> small;
  std::array<Extended, 16> medium;
  std::array<Extended, 10> large;
};
const PowerTables& Powers() {
  static const PowerTables tables = [] {
    EnsureExtendedRange();
    PowerTables t;
    for (unsigned long i = 0; i < 32; ++i) t.small[i] = MpfrPowerOfTen(i);
    for (unsigned long k = 0; k < 16; ++k) t.medium[k] = MpfrPowerOfTen(32 * k);
    for (unsigned long k = 0; k < 10; ++k) t.large[k] = MpfrPowerOfTen(512 * k);
    return t;
  }();
  return tables;
}

// x * 10^p for x >= 0, through the small, medium and large factors in turn.
void ScaleByPowerOfTen(mpfr_ptr x, std::int64_t p) {
  if (p == 0) return;
  // Sets infinity without throwing, whatever x held, so a huge exponent in a text is not reported
  // as overflow here.
  if (p >= kScaleLimit) return mpfr_set_inf(x, 1);
  if (p <= -kScaleLimit) return mpfr_set_zero(x, 1);
  const std::int64_t q = p < 0 ? -p : p;
  // A negative power divides by the positive one, since 10^-n has no exact binary form and would
  // bring its own rounding error.
  auto apply = [&](Extended factor) { p < 0 ? Divide(x, factor) : Multiply(x, factor); };
  // For q = 1234 the factors are 10^18, 10^192 and 10^1024. Each step rounds, so their order can
  // affect the last bit.
  apply(Powers().small[static_cast<std::size_t>(q % 32)]);
  if (q >= 32 && (q / 32) % 16 != 0) apply(Powers().medium[static_cast<std::size_t>((q / 32) % 16)]);
  if (q >= 512) apply(Powers().large[static_cast<std::size_t>(q / 512)]);
}

// Rounds towards minus infinity where plain division truncates: -1 / 65536 gives -1, so a value
// just below 1 is still scaled up.
long FloorDivide(long n, long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// Brings x >= 0 into [1, 16) by powers of ten estimated from its binary
// exponent; gives the power removed.
int NormalizeDecimal(mpfr_ptr x) {
  int e = 0;
  if (mpfr_zero_p(x)) return 0;
  // x must be finite. The estimate can fall short, so it is repeated until the binary exponent is
  // 0 to 3, which is [1, 16).
  for (;;) {
    long b = static_cast<long>(mpfr_get_exp(x)) - 1;  // MPFR's x is 0.1xxx * 2^exp
    if (b < -16382) b = -16383;                        // a denormal: the exponent field's 0
    // 19728 / 65536 is about log10(2). For x = 1000, b is 9 and q is 2; x becomes 10, the next q
    // is 0, and the result is 2.
    const long q = FloorDivide(b * 19728, 65536);
    if (q == 0) return e;
    e += static_cast<int>(q);
    ScaleByPowerOfTen(x, -q);
  }
}

// The carry character and max(count, 18) digits of x in [0, 16).
std::string RoundedDigits(mpfr_srcptr x, int count) {
  Value t;
  mpfr_set(t, x, MPFR_RNDN);
  // Puts 18 digits before the point. Since x may reach 16, the integer can have a 19th digit,
  // which becomes the carry character: 12.5 gives '1' followed by 250000000000000000.
  Multiply(t, Powers().small[17]);
  mpfr_rint(t, t, MPFR_RNDN);  // ties to even
  mpz_t n, billion;
  mpz_inits(n, billion, nullptr);
  mpfr_get_z(n, t, MPFR_RNDN);
  mpz_ui_pow_ui(billion, 10, 18);
  const bool carry = mpz_cmp(n, billion) >= 0;
  if (carry) mpz_sub(n, n, billion);
  char text[24];
  gmp_snprintf(text, sizeof text, "%c%018Zd", carry ? '1' : '0', n);
  std::string digits(text);
  if (count >= 18) {
    // Digits past the 18th are zeros, not further digits of the binary value.
    digits.append(static_cast<std::size_t>(count - 18), '0');
  } else if (digits[static_cast<std::size_t>(count) + 1] >= '5') {
    // The carry character and the first `count` digits as one number, plus one.
    mpz_set_str(n, digits.substr(0, static_cast<std::size_t>(count) + 1).c_str(), 10);
    // A second rounding, half up on the decimal digits. For 9.5 and count 1, "09" becomes "10",
    // moving into the carry character. Characters after the first count digits stay unrounded, so
    // callers must not read them.
    mpz_add_ui(n, n, 1);
    // The zero-padded width keeps the length unchanged, so every digit stays at its index.
    gmp_snprintf(text, sizeof text, "%0*Zd", count + 1, n);
    digits.replace(0, static_cast<std::size_t>(count) + 1, text);
  }
  mpz_clears(n, billion, nullptr);
  assert(digits.size() == static_cast<std::size_t>(std::max(count, 18)) + 1);
  return digits;
}

std::string Scientific(bool negative, mpfr_ptr a, int e, int minimumWidth) {
  // Sign, point and the six exponent characters take 8 places; the rest go to digits, from 2 to
  // 18. The wider type keeps INT_MIN - 8 from overflowing.
  const auto k = static_cast<int>(std::clamp(static_cast<long long>(minimumWidth) - 8, 2LL, 18LL));
  const std::string digits = RoundedDigits(a, k);
  const bool carry = digits[0] == '1';
  // With a carry the mantissa starts at the carry character and the exponent grows by one: 10 with
  // e = 2 prints as 1.0E+0003.
  const std::string mantissa = digits.substr(carry ? 0 : 1, static_cast<std::size_t>(k));
  const int exponent = e + (carry ? 1 : 0);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%04d", exponent >= 0 ? '+' : '-', exponent >= 0 ? exponent : -exponent);
  return std::string(negative ? "-" : " ") + mantissa[0] + "." + mantissa.substr(1) + exponentText;
}

// The scale text's rules: value, and whether the whole text was a valid whole number.
struct WholeNumber {
  std::int32_t value = 0;
  bool valid = false;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Accepts leading spaces, a sign, then decimal digits or hexadecimal after $, x or 0x. Text from
// the first NUL on is ignored; anything else left over makes the result invalid.
WholeNumber ReadWholeNumber(std::string_view raw) {
  const std::string_view text = raw.substr(0, raw.find('\0'));
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const bool hex = i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                                       (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')));
  if (hex) i += text[i] == '0' ? 2u : 1u;
  if (i == text.size()) return {};
  if (hex) {
    std::uint32_t v = 0;
    for (; i < text.size(); ++i) {
      // Above this bound another digit would push bits out of 32. Eight full digits fit, so
      // $FFFFFFFF is valid and reads as -1.
      if (HexDigit(text[i]) < 0 || v > 0x0FFFFFFFu) return {};
      v = v * 16 + static_cast<std::uint32_t>(HexDigit(text[i]));
    }
    if (negative) v = 0u - v;
    return {static_cast<std::int32_t>(v), true};
  }
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    // Stops before v can grow far past 32 bits; the exact limit, one larger for negatives, is
    // tested after the loop.
    if (text[i] < '0' || text[i] > '9' || v > 214748364) return {};
    v = v * 10 + (text[i] - '0');
  }
  if (v > (negative ? 2147483648 : 2147483647)) return {};
  return {static_cast<std::int32_t>(negative ? -v : v), true};
}

// To the nearest double; a finite magnitude of 2^1024 - 2^970 or more is the overflow error.
double RoundToDouble(Extended value) {
  if (value.isFinite()) {
    Value v, limit, step;
    ToMpfr(v, value);
    mpfr_set_ui_2exp(limit, 1, 1024, MPFR_RNDN);
    mpfr_set_ui_2exp(step, 1, 970, MPFR_RNDN);
    mpfr_sub(limit, limit, step, MPFR_RNDN);  // exact: 54 bits
    // The limit lies midway between the largest double and 2^1024, so from there on nearest
    // rounding would leave the finite range. Infinities and NaNs skip this test.
    if (mpfr_cmpabs(v, limit) >= 0) throw Overflow{};
  }
  return MpfrNarrowToDouble(value);
}


}  // namespace

// Stops at the first character that does not fit and gives its 1-based position: "12x" returns 12
// and position 3. Missing digits after a sign or an E are reported one past the end.
MpfrReading MpfrParseReal(std::string_view raw) {
  EnsureExtendedRange();
  const std::string_view text = raw.substr(0, raw.find('\0'));
  const std::size_t length = text.size();
  if (length == 0) return {Extended{}, 1};
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == length) return {Extended{}, length + 1};

  Value m;
  auto isDigit = [&](std::size_t at) { return at < length && text[at] >= '0' && text[at] <= '9'; };
  std::int64_t fraction = 0, exponent = 0;
  try {
    auto take = [&](char c) {
      mpfr_clear_overflow();
      // Two roundings per digit, so a long text can end on a different value than one rounding of
      // the whole number would give.
      Rounded(m, mpfr_mul_ui(m, m, 10, MPFR_RNDN));
      Rounded(m, mpfr_add_ui(m, m, static_cast<unsigned long>(c - '0'), MPFR_RNDN));
    };
    for (; isDigit(i); ++i) take(text[i]);
    if (i < length && text[i] == '.') {
      // The point does not change m, it just counts places: "12.34e3" holds 1234 with fraction 2
      // and is scaled by 10^(3 - 2).
      for (++i; isDigit(i); ++i, ++fraction) take(text[i]);
    }
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
      ++i;
      bool exponentNegative = false;
      if (i < length && (text[i] == '-' || text[i] == '+')) exponentNegative = text[i++] == '-';
      if (!isDigit(i)) return {FromMpfr(m), i + 1};
      // Held at 10^15, far past any text's count of fraction digits: x - f
      // stays beyond the scaling limits just as at its full value.
      for (; isDigit(i); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000'000'000);
      if (exponentNegative) exponent = -exponent;
    }
    // Returns before scaling and sign, so "-1.5x" reports 15 at position 5.
    if (i < length) return {FromMpfr(m), i + 1};
    ScaleByPowerOfTen(m, exponent - fraction);
  } catch (const Overflow&) {
    return {Extended{}, 0, true};
  }
  // The sign comes last because the scaling expects x >= 0; "-0" therefore gives negative zero.
  if (negative) mpfr_neg(m, m, MPFR_RNDN);
  return {FromMpfr(m), 0};
}

std::string MpfrFormatFixed(Extended value, int minimumWidth, int decimals) {
  EnsureExtendedRange();
  // The cap limits padding alone; longer text is not cut.
  const int width = std::min(minimumWidth, 255);
  auto padded = [width](std::string text) {
    if (static_cast<int>(text.size()) < width) text.insert(std::size_t{0}, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
  };
  if (value.isInfinite()) return padded(value.isNegative() ? "-Inf" : "+Inf");
  if (value.isNaN() || value.isUnsupported()) return padded("Nan");
  const bool negative = value.isNegative();
  Value a;
  ToMpfr(a, value.magnitude());
  if (decimals < 0) {
    const int e = NormalizeDecimal(a);
    return padded(Scientific(negative, a, e, width));
  }
  // With e at most 35 below, this keeps the digit count at 252 or less, even for INT_MAX.
  decimals = std::min(decimals, 216);
  int e = 0;
  // Values under 10 keep e = 0 and are not normalised, so 0.05 retains its leading zero.
  if (mpfr_cmp_ui(a, 10) >= 0) {
    e = NormalizeDecimal(a);
    if (e > 35) return padded(Scientific(negative, a, e, width));
  }
  // The number of whole digits without a carry. 1234.5 with two decimals has e = 3 and digits
  // "01234500...", which split into 1234 and 50.
  const auto n = static_cast<std::size_t>(e + 1);
  const std::string digits = RoundedDigits(a, e + 1 + decimals);
  std::string text = negative ? "-" : "";
  text += digits[0] == '1' ? digits.substr(0, n + 1) : digits.substr(1, n);
  if (decimals != 0) text += "." + digits.substr(1 + n, static_cast<std::size_t>(decimals));
  return padded(text);
}

MpfrAreaOutcome MpfrConvertArea(const AreaRequest& request) {
  EnsureExtendedRange();
  using Kind = MpfrAreaOutcome::Kind;
  const WholeNumber custom = ReadWholeNumber(request.scaleText);
  const MpfrReading area = MpfrParseReal(request.areaText);
  if (area.overflow) return {Kind::Overflow, {}, false};
  try {
    // This can throw before any check below, so an area too large for a double reports Overflow
    // even if the request would otherwise be rejected.
    const double a = RoundToDouble(area.value);
    const bool scaleEmpty = request.scaleText.empty();
    const std::optional<std::size_t> chosen = request.chosenScale;
    // The last table entry stands for the custom scale. The checks below require scale text
    // exactly when it is chosen.
    const bool customChosen = chosen == ScaleTable.size() - 1;
    if (!scaleEmpty && !custom.valid) return {};
    if (area.errorPosition != 0) return {};
    if (a < 0) return {};
    if (!scaleEmpty && custom.value <= 0) return {};
    if (customChosen && scaleEmpty) return {};
    if (!chosen || *chosen >= ScaleTable.size()) return {};
    if (!customChosen && !scaleEmpty) return {};
    if (std::none_of(request.chosenUnits.begin(), request.chosenUnits.end(), [](bool t) { return t; })) return {};

    // a mm² at 1:N is a × N × N / 10^6 m², each step rounded, in this order.
    const Extended n = Extended::FromInteger(ScaleTable[*chosen].denominator.value_or(custom.value));
    Value r;
    ToMpfr(r, Extended::FromDouble(a));
    Multiply(r, n);
    Multiply(r, n);
    Divide(r, Extended::FromUnsigned(1'000'000));
    // Rounded to double once here, and every unit is derived from this value, not from the
    // unrounded product.
    const double ground = RoundToDouble(FromMpfr(r));

    std::array<std::string, 9> pieces;
    for (std::size_t u = 0; u < pieces.size(); ++u) {
      if (!request.chosenUnits[u]) continue;
      double value = ground;
      if (kUnitDivisorDecimals[u] != nullptr) {
        ToMpfr(r, Extended::FromDouble(ground));
        Divide(r, MpfrNearest(kUnitDivisorDecimals[u]));
        value = RoundToDouble(FromMpfr(r));
      }
      pieces[u] = MpfrFormatFixed(Extended::FromDouble(value), 5, 2) + std::string(UnitTable[u].suffix);
    }
    MpfrAreaOutcome outcome{Kind::Converted, {}, !customChosen};
    for (std::size_t u = 0; u < pieces.size(); ++u) {
      // Joins direct neighbours in the table: units 0, 1 and 3 give "a=b" followed by the third
      // piece with no sign between.
      if (u > 0 && !pieces[u - 1].empty() && !pieces[u].empty()) outcome.resultLine += '=';
      outcome.resultLine += pieces[u];
    }
    return outcome;
  } catch (const Overflow&) {
    // Overflow in any unit discards the pieces already formatted.
    return {Kind::Overflow, {}, false};
  }
}

}  // namespace calc::testing

// ParseReal, FormatFixed and ConvertArea against their rules done again with
// MPFR, step by step (tests/support/mpfr_number_text), over seeded random
// inputs and the hard cases. NUMBER_TEXT_DIFFERENTIAL_COUNT asks for a longer
// sweep, NUMBER_TEXT_DIFFERENTIAL_SEED for other inputs; each run prints its seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "calculator/core/area_conversion.h"
#include "calculator/core/floating_point_error.h"
#include "calculator/core/format_fixed.h"
#include "calculator/core/parse_real.h"
#include "tests/core/differential.h"
#include "tests/support/mpfr_extended.h"
#include "tests/support/mpfr_number_text.h"
#include "tests/support/number_text_generator.h"

namespace calc {
namespace {

using differential::kFailureCap;
using differential::Show;
using testing::MpfrNearest;

// Sets the length of the random sweeps only; the hard cases run in full whatever it says. atol
// turns a text without a number into 0, which leaves just the hard cases.
long Count() {
  const char* requested = std::getenv("NUMBER_TEXT_DIFFERENTIAL_COUNT");
  return requested != nullptr ? std::atol(requested) : 20'000;
}

// The static is set on the first call, so the environment is read and the seed printed once per
// run. Base 0 lets strtoull take the 0x form that is printed, so the value can be passed back as
// it stands. The three tests use the seed, seed + 1 and seed + 2 to draw different streams.
std::uint64_t Seed() {
  static const std::uint64_t seed = [] {
    const char* requested = std::getenv("NUMBER_TEXT_DIFFERENTIAL_SEED");
    const std::uint64_t chosen = requested != nullptr ? std::strtoull(requested, nullptr, 0) : 0x5EED0010;
    std::printf("NUMBER_TEXT_DIFFERENTIAL_SEED=%#llx\n", static_cast<unsigned long long>(chosen));
    return chosen;
  }();
  return seed;
}

// A text with its control bytes escaped, cut in the middle when very long.
std::string Quoted(std::string_view text) {
  // Results are compared in this quoted form as well as shown. Quotes and backslashes are escaped
  // so that an escaped byte cannot look like plain text, and a text of up to 400 characters is
  // kept whole.
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.size() > 400 && i == 60) {
      shown += "...(" + std::to_string(text.size()) + " characters)...";
      // Jumps to the last 40 characters; the one at the new index is still written in this pass. A
      // text of 1000 characters shows 0 to 59 and 960 to 999.
      i = text.size() - 40;
    }
    // Where char is signed, a byte such as 0xD0 would be negative, fail the range test and print
    // with leading FFs.
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >= 0x20 && c != 0x7F && c != 0x80) && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown + "\"";
}

// Ours and MPFR's reading of one text; "overflow" when it ends with the error.
std::string Reading(std::string_view text) {
  // Value, position and error go into one string, so a single comparison covers them. "another
  // error" is a text MpfrReading never produces, so an unexpected condition always counts as a
  // difference.
  try {
    const RealReading r = ParseReal(text);
    return Show(r.value) + " at " + std::to_string(r.errorPosition);
  } catch (const FloatingPointError& error) {
    return error.condition() == FloatingPointCondition::Overflow ? "overflow" : "another error";
  }
}
std::string MpfrReading(std::string_view text) {
  const testing::MpfrReading r = testing::MpfrParseReal(text);
  return r.overflow ? "overflow" : Show(r.value) + " at " + std::to_string(r.errorPosition);
}

// Counts mismatches and reports each without ending the test. The random loops ask more() and stop
// at the cap; the loops over hard cases do not, so they run to their end.
class Differences {
 public:
  bool more() const { return count_ < kFailureCap; }
  void compare(const std::string& input, const std::string& ours, const std::string& mpfr) {
    if (ours == mpfr) return;
    ++count_;
    // The seed goes into the message, so that a random case can be replayed from the failure
    // alone.
    ADD_FAILURE() << "seed " << std::hex << Seed() << std::dec << ": " << input << " gives " << ours << ", MPFR "
                  << mpfr;
  }

 private:
  long count_ = 0;
};

// The texts Part of the rules names, and ties at the end of the exact range.
std::vector<std::string> HardTexts() {
  // Near 2^64 a 64-bit significand steps by 2, so 18446744073709551617 (2^64 + 1) and ...619 are
  // ties, the first going down to even and the second up; 36893488147419103234 and ...238 are the
  // same above 2^65, with steps of 4. The two texts starting 1.189731 lie on either side of the
  // largest finite value.
  std::vector<std::string> texts = {
      "", " 12", "12 ", "1,5", "1d5", ".", "e5", ".e5", "-.", "-0", "1.", ".5", "1E+5", "1e", "1e+", "E", "-",
      "12.5x", "-12x", "1.5e", "0e5119", "0e5120", "1e5120", "9e9999", "-1e6000", "1e-6000", "1e4932",
      "1e4933", "2e4932", "1e5119", "1e-5119", "1e-4951", "1e-4952", "3.6e-4951", "1e4294967297",
      "1e-4294967297", "1.18973149535723176502e4932", "1.18973149535723176505e4932",
      "0." + std::string(199, '0') + "1e205", "1" + std::string(4933, '0'), "1." + std::string(4933, '0'),
      "1" + std::string(309, '0') + "x", std::string(4932, '9'), "1.7976931348623158e308", "1.8e308",
      "18446744073709551615", "18446744073709551617", "18446744073709551619", "36893488147419103234",
      "36893488147419103238", "0.18446744073709551617e20", "184467440737095516.17e-15",
  };
  for (std::int64_t p = -5125; p <= 5125; p += 1) {
    // Thins the range to each 37th exponent, but keeps those from -39 to 39 and those within 2 of
    // 5120, -5120 and 4932, where results change between finite, overflow, infinity and zero.
    if (p % 37 == 0 || (p > -40 && p < 40) || std::abs(std::abs(p) - 5120) < 3 || std::abs(p - 4932) < 3) {
      texts.push_back("7e" + std::to_string(p));
    }
  }
  return texts;
}

TEST(ParseRealDifferential, MatchesTheRulesDoneWithMpfr) {
  Differences differences;
  for (const std::string& text : HardTexts()) differences.compare("ParseReal(" + Quoted(text) + ")", Reading(text), MpfrReading(text));
  testing::NumberTextGenerator generator(Seed());
  for (long i = 0; i < Count() && differences.more(); ++i) {
    const std::string text = generator.RealText();
    differences.compare("ParseReal(" + Quoted(text) + ")", Reading(text), MpfrReading(text));
  }
}

struct Formatting {
  Extended value;
  int width, decimals;
};

std::vector<Formatting> HardFormattings() {
  std::vector<Formatting> cases;
  // Adds a value with its negation, since the sign takes up a character and halves must round
  // alike on both sides of zero.
  auto both = [&](Extended x, int width, int decimals) {
    cases.push_back({x, width, decimals});
    cases.push_back({x.negated(), width, decimals});
  };
  // Every power of ten and its neighbours, in both forms: where the normalization's estimate is off by one.
  for (int k = -4951; k <= 4932; ++k) {
    const Extended power = MpfrNearest(("1e" + std::to_string(k)).c_str());
    for (int step = -1; step <= 1; ++step) {
      // Adding the converted -1 wraps around and so subtracts one unit in the last place.
      const std::uint64_t s = power.significand() + static_cast<std::uint64_t>(step);
      // Skips a neighbour that left the exponent's range: 0x8000000000000000 - 1 loses the integer
      // bit, and all ones + 1 wraps to 0. FromParts with the old exponent would then make an
      // unsupported pattern. Denormal powers have no integer bit and drop out here too, as does
      // 1e-4951, which rounds to zero.
      if (power.isZero() || (s & Extended::kIntegerBit) == 0) continue;
      const Extended x = Extended::FromParts(false, power.biasedExponent(), s);
      cases.push_back({x, 5, 2});
      cases.push_back({x, 5, -1});
    }
  }
  // The fixed/scientific boundary, at every width that changes the mantissa.
  for (const Extended x : {Extended::FromParts(false, Extended::kExponentBias + 120, Extended::kIntegerBit),
                           Extended::FromParts(false, Extended::kExponentBias + 119, ~std::uint64_t{0})}) {
    for (int width = 0; width <= 30; ++width) both(x, width, 2);
    for (int decimals = 0; decimals <= 216; decimals += 6) both(x, 5, decimals);
  }
  // Halves at two decimals, and the doubles nearest them.
  for (int k = 1; k < 4000; k += 2) {
    // An odd k over 8 ends in 125, 375, 625 or 875, so it is an exact half at two decimals: k = 1
    // gives 0.125.
    both(Divide(Extended::FromUnsigned(static_cast<std::uint64_t>(k)), Extended::FromUnsigned(8)), 5, 2);
    // Builds a decimal with 5 in the third place. Adding 100 and cutting the first digit keeps a
    // leading zero: k = 1 gives 101, then "01", and so 0.015; k = 535 gives 2.355. Narrowing to
    // double then moves most of these slightly off the tie.
    const std::string tie = std::to_string(k / 200) + "." + std::to_string(100 + k % 200).substr(1) + "5";
    both(Extended::FromDouble(testing::MpfrNarrowToDouble(MpfrNearest(tie.c_str()))), 5, 2);
  }
  both(Extended::LargestFinite(), 5, 2);
  both(Extended::FromParts(false, 0, 1), 5, -1);
  both(Extended::Infinity(), 5, 2);
  cases.push_back({Extended::DefaultNaN(), 5, 2});
  return cases;
}

std::string FormattingName(const Formatting& c) {
  return "FormatFixed(" + Show(c.value) + ", " + std::to_string(c.width) + ", " + std::to_string(c.decimals) + ")";
}

TEST(FormatFixedDifferential, MatchesTheRulesDoneWithMpfr) {
  Differences differences;
  for (const Formatting& c : HardFormattings()) {
    differences.compare(FormattingName(c), Quoted(FormatFixed(c.value, c.width, c.decimals)),
                        Quoted(testing::MpfrFormatFixed(c.value, c.width, c.decimals)));
  }
  testing::NumberTextGenerator generator(Seed() + 1);
  for (long i = 0; i < Count() && differences.more(); ++i) {
    // Braces fix the order of the three draws from left to right; as function arguments they could
    // be drawn in another order, and a seed would not replay.
    const Formatting c{generator.Value(), generator.Width(), generator.Decimals()};
    differences.compare(FormattingName(c), Quoted(FormatFixed(c.value, c.width, c.decimals)),
                        Quoted(testing::MpfrFormatFixed(c.value, c.width, c.decimals)));
  }
}

std::string Outcome(const AreaRequest& request) {
  try {
    const AreaOutcome o = ConvertArea(request);
    // A rejected request must leave its result line empty. MpfrOutcome says just "rejected", so
    // text left in the line shows up as a difference.
    if (o.kind == AreaOutcome::Kind::Rejected) return "rejected" + (o.resultLine.empty() ? "" : " with " + Quoted(o.resultLine));
    return Quoted(o.resultLine) + (o.disableCustomScale ? ", custom scale disabled" : "");
  } catch (const FloatingPointError& error) {
    return error.condition() == FloatingPointCondition::Overflow ? "overflow" : "another error";
  }
}
std::string MpfrOutcome(const AreaRequest& request) {
  const testing::MpfrAreaOutcome o = testing::MpfrConvertArea(request);
  switch (o.kind) {
    case testing::MpfrAreaOutcome::Kind::Rejected: return "rejected";
    case testing::MpfrAreaOutcome::Kind::Overflow: return "overflow";
    default: return Quoted(o.resultLine) + (o.disableCustomScale ? ", custom scale disabled" : "");
  }
}

// Scales are numbered from 1 here though chosenScale counts from 0. The units are one digit each
// in table order, 1 for ticked.
std::string RequestName(const AreaRequest& r) {
  std::string units;
  for (const bool ticked : r.chosenUnits) units += ticked ? '1' : '0';
  return "ConvertArea(" + Quoted(r.areaText) + ", " + Quoted(r.scaleText) + ", scale " +
         (r.chosenScale ? std::to_string(*r.chosenScale + 1) : std::string("none")) + ", units " + units + ")";
}

TEST(ConvertAreaDifferential, MatchesTheRulesDoneWithMpfr) {
  Differences differences;
  std::array<bool, UnitTable.size()> all;
  // With all units ticked, one comparison checks the conversion to each of them.
  all.fill(true);
  // Every scale of the table, the custom one at its edges, with every unit.
  for (const char* area : {"1", "2.5", "0", "-0", "3", "12.5", "1202567.44355", "1e305", "1e306", "1e308",
                           "1e5200", "1e-400", "1e34", "4.9e-324", "1.7976931348623157e308", "-1"}) {
    for (const char* scale : {"", "1500", "$1F4", "1", "2147483647", "0", "-5", "1.5", " 7", "x7FFFFFFF"}) {
      // The loop runs one past the table on purpose: that last index stands for a request with no
      // scale chosen.
      for (std::size_t chosen = 0; chosen <= ScaleTable.size(); ++chosen) {
        const AreaRequest request{area, scale, chosen < ScaleTable.size() ? std::optional(chosen) : std::nullopt, all};
        differences.compare(RequestName(request), Outcome(request), MpfrOutcome(request));
      }
    }
  }
  testing::NumberTextGenerator generator(Seed() + 2);
  for (long i = 0; i < Count() / 4 && differences.more(); ++i) {
    const std::string area = generator.AreaText(), scale = generator.ScaleText();
    AreaRequest request{area, scale, {}, {}};
    // Walks through the scales in turn, with one step of each round left without a scale, so that
    // none depends on luck.
    if (const std::size_t chosen = static_cast<std::size_t>(i) % (ScaleTable.size() + 1); chosen < ScaleTable.size()) {
      request.chosenScale = chosen;
    }
    // The custom scale mostly with a text, a preset mostly without.
    if (request.chosenScale && generator.Below(4) != 0) {
      // The custom scale is the last entry of the table. When the draw is 0 this step is skipped,
      // so a preset with text and a custom scale without one still occur.
      if (*request.chosenScale != ScaleTable.size() - 1) {
        request.scaleText = {};
      } else if (scale.empty()) {
        request.scaleText = "1500";
      }
    }
    const std::uint64_t units = generator.Below(1 << UnitTable.size());
    // Bit u of the draw ticks unit u: 5 is binary 101 and ticks units 0 and 2. A draw of 0 ticks
    // none.
    for (std::size_t u = 0; u < UnitTable.size(); ++u) request.chosenUnits[u] = ((units >> u) & 1) != 0;
    differences.compare(RequestName(request), Outcome(request), MpfrOutcome(request));
  }
}

}  // namespace
}  // namespace calc

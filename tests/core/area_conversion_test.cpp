/*
 * Checks ConvertArea, which turns an area measured on a map, a scale and a set of ticked units
 * into one line of text, through tables of requests with their exact expected lines. A request can
 * end in three ways, each with its own test: a converted line, a rejection with an empty line, or
 * a FloatingPointError for overflow. A separate calculation in MPFR shows why the order of
 * multiplying and dividing is visible in the second decimal. The requests name scales and units by
 * their position in ScaleTable and UnitTable, so the constants here must keep the order of those
 * tables.
 */
#include <gtest/gtest.h>
#include <mpfr.h>

#include <optional>
#include <string>

#include "calculator/core/area_conversion.h"
#include "calculator/core/floating_point_error.h"

namespace calc {
namespace {

// Positions in ScaleTable, not denominators: k10000 is 3. kCustom is the entry without a
// denominator, for which the scale text is used.
constexpr std::size_t k500 = 0, k1000 = 1, k2000 = 2, k10000 = 3, k20000 = 4, kCustom = 5;
// Positions in UnitTable, and so also in the Units array. Inserting a unit in the table shifts all
// those after it.
enum Unit : std::size_t { kM, kKm, kGa, kTan, kKen, kPletr, kUger, kSazen, kRud };

using Units = std::array<bool, UnitTable.size()>;

// The braces clear every flag first, so units not listed stay unticked; the order of the list and
// repeats make no difference.
Units Ticked(std::initializer_list<Unit> units) {
  Units ticked{};
  for (Unit u : units) ticked[u] = true;
  return ticked;
}

const Units kAllUnits = Ticked({kM, kKm, kGa, kTan, kKen, kPletr, kUger, kSazen, kRud});

struct Converted {
  const char* name;
  std::string area, scale;
  std::size_t chosen;
  Units units;
  std::string line;
};

// The ground area in square metres is area × N × N ÷ 10⁶: 2500 mm² at 1:10000 gives 2500 × 10⁸ ÷
// 10⁶ = 250000, which is 25 ha. Numbers are padded on the left to five characters. The "=" stands
// only between units that are neighbours in the table, so metre and hectare without square
// kilometre join with nothing between them.
TEST(ConvertArea, GivesTheGroundAreaInEveryTickedUnit) {
  for (const Converted& c : std::initializer_list<Converted>{
           {"1 mm² at 1:500", "1", "", k500, Ticked({kM, kKm, kGa}), " 0.25 кв.м= 0.00 кв.км= 0.00 га"},
           {"2500 mm² at 1:10000", "2500", "", k10000, Ticked({kM, kKm, kGa}), "250000.00 кв.м= 0.25 кв.км=25.00 га"},
           {"all nine units", "100", "", k20000, kAllUnits,
            "40000.00 кв.м= 0.04 кв.км= 4.00 га=40.33 тан=12099.95 кв.кэн=45.66 плетр=15.88 югер="
            "8786.88 кв.кв.сажень(и,ей)=39.54 руд"},
           {"all nine, small", "1", "", k500, kAllUnits,
            " 0.25 кв.м= 0.00 кв.км= 0.00 га= 0.00 тан= 0.08 кв.кэн= 0.00 плетр= 0.00 югер="
            " 0.05 кв.кв.сажень(и,ей)= 0.00 руд"},
           {"2.5 at 1:1000", "2.5", "", k1000, Ticked({kM, kKm, kGa}), " 2.50 кв.м= 0.00 кв.км= 0.00 га"},
           {"zero area", "0", "", k2000, Ticked({kM}), " 0.00 кв.м"},
           {"custom scale, pieces apart", "3", "1500", kCustom, Ticked({kGa, kRud}), " 0.00 га 0.01 руд"},
           {"gap joins without =", "12.5", "", k20000, Ticked({kKm, kSazen}), " 0.01 кв.км1098.36 кв.кв.сажень(и,ей)"},
           {"metre and hectare", "2500", "", k10000, Ticked({kM, kGa}), "250000.00 кв.м25.00 га"},
           {"rood alone", "100", "", k20000, Ticked({kRud}), "39.54 руд"},
           {"hexadecimal custom scale", "1", "$1F4", kCustom, Ticked({kM}), " 0.25 кв.м"},
           {"minus zero", "-0", "", k500, Ticked({kM, kKm}), "-0.00 кв.м=-0.00 кв.км"},
           {"infinite area", "1e5200", "", k500, Ticked({kM, kRud}), " +Inf кв.м +Inf руд"},
           {"tiny area", "1e-400", "", k500, Ticked({kM}), " 0.00 кв.м"},
           {"huge area in exponent form", "1e34", "", k20000, Ticked({kM}), " 4.0E+0036 кв.м"},
           {"untrimmed blanks in front", "  4", "  1000", kCustom, Ticked({kM}), " 4.00 кв.м"},
           // Inexact products: ÷10⁶ first would give .36 (see the MPFR check below).
           {"×N, ×N, then ÷10⁶", "1202567.44355", "", k10000, Ticked({kM}), "120256744.35 кв.м"},
           {"×N, ×N, then ÷10⁶ at a custom scale", "1202567.44355", "10000", kCustom, Ticked({kM}),
            "120256744.35 кв.м"},
       }) {
    SCOPED_TRACE(c.name);
    const AreaOutcome outcome = ConvertArea({c.area, c.scale, c.chosen, c.units});
    ASSERT_EQ(outcome.kind, AreaOutcome::Kind::Converted);
    EXPECT_EQ(outcome.resultLine, c.line);
    // A preset must disable the custom field, and only the custom choice leaves it enabled.
    EXPECT_EQ(outcome.disableCustomScale, c.chosen != kCustom);
  }
}

// The ground area by MPFR alone: the text read to 64 bits and narrowed to
// double, each step rounded to 64 bits in the order asked for, the result
// narrowed to double and written to 18 significant digits.
std::string MpfrGroundArea(const char* area, unsigned long denominator, bool dividedFirst) {
  mpfr_t x, narrow;
  // 64 bits is the significand of the x87 extended format and 53 that of double, so each operation
  // below rounds where the calculator's arithmetic does.
  mpfr_init2(x, 64);
  mpfr_init2(narrow, 53);
  mpfr_set_str(x, area, 10, MPFR_RNDN);
  mpfr_set(narrow, x, MPFR_RNDN);
  // Widening back is exact; the rounding to double has already happened and must stay in the
  // value.
  mpfr_set(x, narrow, MPFR_RNDN);
  if (dividedFirst) mpfr_div_ui(x, x, 1'000'000, MPFR_RNDN);
  mpfr_mul_ui(x, x, denominator, MPFR_RNDN);
  mpfr_mul_ui(x, x, denominator, MPFR_RNDN);
  if (!dividedFirst) mpfr_div_ui(x, x, 1'000'000, MPFR_RNDN);
  mpfr_set(narrow, x, MPFR_RNDN);
  char text[40];
  // One digit before the point and 17 after it make the 18. The longest text here is 23
  // characters, well within the buffer.
  mpfr_snprintf(text, sizeof text, "%.17Re", narrow);
  // mpfr_clears takes a variable argument list that ends at a null pointer, which must have the
  // type mpfr_ptr; a plain 0 could be passed with another size.
  mpfr_clears(x, narrow, static_cast<mpfr_ptr>(nullptr));
  return text;
}

// Where the rows above that name the order of the steps get their last digit.
TEST(ConvertArea, TheOrderOfTheStepsReachesTheSecondDecimal) {
  // The exact answer is 120256744.355, a tie at the second decimal. The two orders end on
  // neighbouring doubles, one just below the tie and one just above it.
  EXPECT_EQ(MpfrGroundArea("1202567.44355", 10000, false), "1.20256744354999989e+08");  // .35
  EXPECT_EQ(MpfrGroundArea("1202567.44355", 10000, true), "1.20256744355000004e+08");   // .36
}

// Each row must be refused without an exception. Custom text is checked even when a preset is
// chosen, and leftover valid text is refused too. Blanks are accepted in front of a number, as the
// test above shows, but not behind it.
TEST(ConvertArea, RejectsEveryRequestThatBreaksARule) {
  struct Rejected {
    const char* name;
    std::string area, scale;
    std::optional<std::size_t> chosen;
    Units units;
  };
  for (const Rejected& c : std::initializer_list<Rejected>{
           {"invalid custom text, preset chosen", "1", "1.5", k500, kAllUnits},
           {"invalid custom text", "1", "abc", kCustom, kAllUnits},
           {"empty area", "", "", k500, kAllUnits},
           {"comma as decimal separator", "12,5", "", k500, kAllUnits},
           {"trailing blank", "12 ", "", k500, kAllUnits},
           {"negative area", "-1", "", k500, kAllUnits},
           {"negative infinity", "-1e6000", "", k500, kAllUnits},
           {"zero scale", "1", "0", kCustom, kAllUnits},
           {"negative scale", "1", "-5", kCustom, kAllUnits},
           {"zero scale with a preset", "1", "0", k1000, kAllUnits},
           {"custom chosen, text empty", "1", "", kCustom, kAllUnits},
           {"no scale chosen", "1", "", std::nullopt, kAllUnits},
           {"custom text left over with a preset", "1", "500", k500, kAllUnits},
           {"no unit ticked", "1", "", k500, Units{}},
           {"nothing at all", "", "", std::nullopt, Units{}},
       }) {
    SCOPED_TRACE(c.name);
    const AreaOutcome outcome = ConvertArea({c.area, c.scale, c.chosen, c.units});
    EXPECT_EQ(outcome.kind, AreaOutcome::Kind::Rejected);
    EXPECT_TRUE(outcome.resultLine.empty());
  }
}

// 1e306 at 1:20000 becomes 4e308, above double's largest value of about 1.8e308. The row with a
// negative area, no scale and no unit breaks three rules and must still raise, so the area is
// narrowed before the rules are looked at.
TEST(ConvertArea, RaisesOverflowBeforeAnyRuleAndForAGroundAreaBeyondDouble) {
  struct Overflowing {
    const char* name;
    std::string area;
    std::optional<std::size_t> chosen;
    Units units;
  };
  for (const Overflowing& c : std::initializer_list<Overflowing>{
           {"ground area", "1e306", k20000, kAllUnits},
           {"area beyond double", "1e309", k500, kAllUnits},
           {"negative, no scale, no unit", "-1e400", std::nullopt, Units{}},
           {"digits read before an invalid character", "1" + std::string(309, '0') + "x", k500, kAllUnits},
           {"digits beyond extended", "1" + std::string(4933, '0'), k500, kAllUnits},
       }) {
    SCOPED_TRACE(c.name);
    try {
      ConvertArea({c.area, "", c.chosen, c.units});
      ADD_FAILURE() << "no overflow";
    } catch (const FloatingPointError& error) {
      EXPECT_STREQ(error.what(), "Floating point overflow");
    }
  }
  // The product before the division is 4e313, too large for double, yet the result 4e307 fits:
  // only the final value may raise, not the steps on the way.
  EXPECT_EQ(ConvertArea({"1e305", "", k20000, Ticked({kM})}).resultLine, " 4.0E+0307 кв.м");
}

// The request in between differs in area, scale and units, so anything kept from one call to the
// next would show in the repeated line.
TEST(ConvertArea, DependsOnTheRequestAlone) {
  const AreaRequest request{"100", "", k20000, kAllUnits};
  const std::string first = ConvertArea(request).resultLine;
  ConvertArea({"3", "1500", kCustom, Ticked({kGa})});
  EXPECT_EQ(ConvertArea(request).resultLine, first);
}

TEST(ScaleAndUnitTables, NameTheWindowsChoicesInOrder) {
  EXPECT_EQ(ScaleTable[k10000].denominator, 10000);
  EXPECT_FALSE(ScaleTable[kCustom].denominator.has_value());
  EXPECT_EQ(UnitTable[kSazen].suffix, " кв.кв.сажень(и,ей)");
}

}  // namespace
}  // namespace calc

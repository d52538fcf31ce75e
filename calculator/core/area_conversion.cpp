/*
 * Turns a typed map area and scale into one line of ground areas. Both texts are read first, the
 * acceptance rules then judge the readings, and only an accepted request goes on to scaling,
 * per-unit division and formatting. The ground area is rounded to double once, and each unit is
 * derived from that value.
 */
#include "calculator/core/area_conversion.h"

#include <algorithm>
#include <cstdint>

#include "calculator/core/checked_arithmetic.h"
#include "calculator/core/format_fixed.h"
#include "calculator/core/parse_integer.h"
#include "calculator/core/parse_real.h"
#include "calculator/core/round_to_double.h"

namespace calc {
namespace {

// The last table entry is the one whose denominator is typed, so a preset appended after it would
// take over that role.
constexpr std::size_t kCustomScale = ScaleTable.size() - 1;

// The ground area in m² of a map area in mm² at 1:N: a × N × N / 10^6.
double GroundArea(double mapArea, std::int32_t denominator) {
  const Extended n = Extended::FromInteger(denominator);
  const Extended squareMillimetresPerSquareMetre = Extended::FromUnsigned(1'000'000);
  // n is multiplied in twice because its square overflows 32 bits from 1:50000 on. For 400 mm² at
  // 1:25000 the steps give 10^7, 2.5 × 10^11 and 250000 m².
  Extended r = CheckedMultiply(Extended::FromDouble(mapArea), n);
  r = CheckedMultiply(r, n);
  r = CheckedDivide(r, squareMillimetresPerSquareMetre);
  return RoundToDouble(r);
}

bool Accepted(const AreaRequest& request, std::int32_t customDenominator, bool scaleTextValid,
              bool areaTextValid, double area) {
  const bool scaleTextEmpty = request.scaleText.empty();
  const auto& chosen = request.chosenScale;
  // A preset demands an empty scale text, the custom entry a readable positive one. An area of
  // zero passes. has_value() must stay ahead of the dereferences; the earlier == is simply false
  // for an empty optional.
  return (scaleTextEmpty || scaleTextValid) &&
         areaTextValid &&
         !(area < 0) &&
         (scaleTextEmpty || customDenominator > 0) &&
         !(chosen == kCustomScale && scaleTextEmpty) &&
         chosen.has_value() && *chosen < ScaleTable.size() &&
         !(*chosen != kCustomScale && !scaleTextEmpty) &&
         std::ranges::any_of(request.chosenUnits, [](bool ticked) { return ticked; });
}

}  // namespace

AreaOutcome ConvertArea(const AreaRequest& request) {
  const IntegerReading scale = ParseInteger(request.scaleText);
  const RealReading areaReading = ParseReal(request.areaText);
  const double area = RoundToDouble(areaReading.value);  // before any rule: may throw
  if (!Accepted(request, scale.value, scale.errorPosition == 0, areaReading.errorPosition == 0, area)) {
    return {};
  }

  const std::size_t chosen = *request.chosenScale;
  const std::int32_t denominator = ScaleTable[chosen].denominator.value_or(scale.value);
  const double ground = GroundArea(area, denominator);

  AreaOutcome outcome{AreaOutcome::Kind::Converted, {}, chosen != kCustomScale};
  bool previousShown = false;
  for (std::size_t i = 0; i < UnitTable.size(); ++i) {
    const bool shown = request.chosenUnits[i];
    if (shown) {
      const UnitEntry& unit = UnitTable[i];
      const double value =
          unit.divisor ? RoundToDouble(CheckedDivide(Extended::FromDouble(ground), *unit.divisor)) : ground;
      // Only a shown immediate neighbour gets the "="; a gap joins pieces with nothing between.
      if (previousShown) outcome.resultLine += '=';
      outcome.resultLine += FormatFixed(Extended::FromDouble(value), 5, 2);
      outcome.resultLine += unit.suffix;
    }
    previousShown = shown;
  }
  return outcome;
}

}  // namespace calc

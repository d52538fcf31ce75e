/*
 * Pins the exact text FormatFixed gives for a value, a width and a number of decimals. The cases
 * go in as doubles through Extended::FromDouble, or as raw parts where a double cannot reach. They
 * cover rounding, the change from fixed to scientific form, special values and the limits on
 * length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calculator/core/format_fixed.h"

namespace calc {
namespace {

struct Case {
  double value;
  std::string text;
};

// Width pads on the left and never cuts, as 50000 shows. From 2^120 on the form is scientific;
// there 1.797E308 rounds to 1.80 at the third digit and shows 1.8, while 1.07E40 stays 1.07 and
// shows 1.0.
TEST(FormatFixed, WritesTwoDecimalsInAWidthOfFive) {
  for (const Case& c : std::initializer_list<Case>{
           {0.0, " 0.00"}, {-0.0, "-0.00"}, {-1e-10, "-0.00"}, {0.05, " 0.05"}, {-5, "-5.00"}, {50000, "50000.00"},
           // A half rounds away from zero.
           {0.125, " 0.13"}, {-0.125, "-0.13"}, {12.125, "12.13"},
           // The doubles nearest these lie below them; the 18-digit string decides.
           {2.675, " 2.67"}, {0.995, " 1.00"}, {0.015, " 0.02"},
           {9.999, "10.00"}, {99.995, "100.00"},
           {1e20, "100000000000000000000.00"},
           {1.2345678901234569e23, "123456789012345685800000.00"},
           {1.2e36, "1199999999999999962000000000000000000.00"},
           {0x1p120, " 1.3E+0036"},
           {1e300, " 1.0E+0300"}, {std::numeric_limits<double>::max(), " 1.8E+0308"}, {1.07e40, " 1.0E+0040"},
           {-1e300, "-1.0E+0300"},
           {std::numeric_limits<double>::infinity(), " +Inf"}, {-std::numeric_limits<double>::infinity(), " -Inf"},
           {std::numeric_limits<double>::quiet_NaN(), "  Nan"},
           {std::numeric_limits<double>::denorm_min(), " 0.00"},
       }) {
    // Hexfloat shows the exact double on failure, where a short decimal could hide on which side
    // of a half it lies.
    EXPECT_EQ(FormatFixed(Extended::FromDouble(c.value), 5, 2), c.text) << std::hexfloat << c.value;
  }
}

TEST(FormatFixed, HonoursOtherWidthsAndDecimals) {
  struct Wide {
    double value;
    int width, decimals;
    std::string text;
  };
  // Negative decimals ask for the scientific form, whose shortest text has ten characters; width
  // 11 buys one more digit. Extreme arguments are clamped: width to 255 (249 blanks + 6
  // characters), decimals to 216, and the scientific form to 17 decimals.
  for (const Wide& c : std::initializer_list<Wide>{
           {2.5, 0, 0, "3"}, {0.5, 0, 0, "1"}, {-2.5, 5, 0, "   -3"}, {7, 8, 3, "   7.000"},
           {1e40, 12, 2, " 1.000E+0040"}, {123.456, 5, -1, " 1.2E+0002"},
           {123.456, 300, 2, std::string(249, ' ') + "123.46"},
           {0.0, 5, -1, " 0.0E+0000"}, {5, -2147483647 - 1, -1, " 5.0E+0000"}, {5, 2147483647, -2147483647 - 1, std::string(229, ' ') + " 5.00000000000000000E+0000"}, {0.001, 10, -1, " 1.0E-0003"}, {0.001, 11, -1, " 1.00E-0003"}, {-7, -3, 1, "-7.0"},
           {1, 0, 300, "1." + std::string(216, '0')},
       }) {
    EXPECT_EQ(FormatFixed(Extended::FromDouble(c.value), c.width, c.decimals), c.text)
        << c.value << " " << c.width << " " << c.decimals;
  }
}

TEST(FormatFixed, KeepsWithinTwoHundredFiftyFiveCharacters) {
  const Extended largestFixed = Extended::FromParts(false, 0x3FFF + 119, ~std::uint64_t{0});  // just below 2^120
  // 37 digits, the point and 216 decimals make 254, which leaves one character for a minus sign.
  EXPECT_EQ(FormatFixed(largestFixed, 0, 216).size(), 37u + 1 + 216);
  // 1.1897e4932: with the carry, the rounding falls after the third digit and the second is kept as it is.
  EXPECT_EQ(FormatFixed(Extended::LargestFinite(), 5, 2), " 1.1E+4932");
  EXPECT_EQ(FormatFixed(Extended::FromParts(false, 0, 1), 5, -1), " 3.6E-4951");
  EXPECT_EQ(FormatFixed(Extended::FromBits(0x7FFF, 0x4000000000000000), 5, 2), "  Nan");  // pseudo-NaN
}

}  // namespace
}  // namespace calc

/*
 * Pins what ParseInteger accepts, the value it returns and the position it reports. Position 0
 * means success; otherwise it counts from 1 to the character not accepted, or one past the end
 * where a digit was still due. Each test passes its table to Check, which skips the value where
 * none is given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculator/core/parse_integer.h"

namespace calc {
namespace {

struct Case {
  std::string text;
  std::optional<std::int32_t> value;  // none: of no use after this error
  ErrorPosition errorPosition;
};

void Check(const Case& c) {
  SCOPED_TRACE("text \"" + c.text + "\"");
  const IntegerReading reading = ParseInteger(c.text);
  EXPECT_EQ(reading.errorPosition, c.errorPosition);
  if (c.value) {
    EXPECT_EQ(reading.value, *c.value);
  }
}

TEST(ParseInteger, AcceptsDecimalAndHexadecimalForms) {
  for (const Case& c : std::initializer_list<Case>{
           {"500", 500, 0}, {" 500", 500, 0}, {"+500", 500, 0}, {"0500", 500, 0},
           {"$1F4", 500, 0}, {"x1f4", 500, 0}, {"X1F4", 500, 0}, {"0x1f4", 500, 0}, {"0X1F4", 500, 0},
           {"-$10", -16, 0}, {"-0", 0, 0}, {"   -12", -12, 0},
       }) {
    Check(c);
  }
}

// Blanks are accepted in front but not behind, and a tab is not a blank.
TEST(ParseInteger, ReportsTheFirstCharacterNotAccepted) {
  for (const Case& c : std::initializer_list<Case>{
           {"500 ", {}, 4}, {"5 00", {}, 2}, {"1.5", {}, 2}, {"1e3", {}, 2}, {"+-5", 0, 2}, {"\t5", 0, 1},
           {"0x1g", {}, 4}, {"$-1", 0, 2}, {"12\xD0", {}, 3},
       }) {
    Check(c);
  }
}

TEST(ParseInteger, ReportsTextThatEndsWhereADigitIsDue) {
  for (const Case& c : std::initializer_list<Case>{
           {"", 0, 1}, {"-", 0, 2}, {"   ", 0, 4}, {"$", 0, 2}, {"0x", 0, 3}, {" +x", 0, 4},
       }) {
    Check(c);
  }
}

TEST(ParseInteger, KeepsToThirtyTwoBits) {
  for (const Case& c : std::initializer_list<Case>{
           {"2147483647", 2147483647, 0}, {"00000000002147483647", 2147483647, 0},
           {"2147483648", {}, 11}, {"-2147483648", -2147483647 - 1, 0}, {"-2147483649", {}, 12},
           {"9999999999", {}, 10}, {"21474836470", {}, 11},
           {"$FFFFFFFF", -1, 0}, {"$80000000", -2147483647 - 1, 0}, {"-$FFFFFFFF", 1, 0},
           {"$0000000012345678", 305419896, 0}, {"$100000000", {}, 10},
       }) {
    Check(c);
  }
}

TEST(ParseInteger, StopsReadingAtTheFirstNul) {
  Check({std::string("12\0x", 4), 12, 0});
  // The literal is split because "\05" would be read as a single octal escape.
  Check({std::string("\0" "5", 2), 0, 1});
}

}  // namespace
}  // namespace calc

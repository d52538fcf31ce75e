#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calculator/core/extended.h"

namespace calc {

struct UnitEntry {
  // Square metres in one unit; none for the square metre itself.
  std::optional<Extended> divisor;
  std::string_view suffix;   // appended to the number as it stands, leading blank included
};

// The order of the pieces in the result line.
// Divisors that are not whole numbers are the extended values nearest to
// 991.736, 3.3058, 2518.2, 4.55224 and 1011.7141056.
inline constexpr std::array<UnitEntry, 9> UnitTable = {{
    {std::nullopt, " кв.м"},
    {Extended::FromBits(0x4012, 0xF424000000000000), " кв.км"},
    {Extended::FromBits(0x400C, 0x9C40000000000000), " га"},
    {Extended::FromBits(0x4008, 0xF7EF1A9FBE76C8B4), " тан"},
    {Extended::FromBits(0x4000, 0xD3923A29C779A6B5), " кв.кэн"},
    {Extended::FromBits(0x4008, 0xDB00000000000000), " плетр"},
    {Extended::FromBits(0x400A, 0x9D63333333333333), " югер"},
    {Extended::FromBits(0x4001, 0x91ABF3387160956C), " кв.кв.сажень(и,ей)"},
    {Extended::FromBits(0x4008, 0xFCEDB3E7F978FD42), " руд"},
}};

}  // namespace calc

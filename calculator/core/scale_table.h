#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace calc {

struct ScaleEntry {
  // The map's denominator N; none for the custom scale, read from its text at every call.
  std::optional<std::int32_t> denominator;
};

// In this order: the five presets, then the custom scale.
inline constexpr std::array<ScaleEntry, 6> ScaleTable = {{
    {500},
    {1000},
    {2000},
    {10000},
    {20000},
    {std::nullopt},
}};

}  // namespace calc

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

struct ScaleEntry {
  std::string_view control;  // the radio button that chooses it
  std::string_view caption;  // UTF-8
  // The map's denominator N; none for the custom scale, read from its text at every call.
  std::optional<std::int32_t> denominator;
};

// In this order: the five presets, then the custom scale.
inline constexpr std::array<ScaleEntry, 6> ScaleTable = {{
    {"rb_500", "1 : 500", 500},
    {"rb_1000", "1 : 1000", 1000},
    {"rb_2000", "1 : 2000", 2000},
    {"rb_10000", "1 : 10000", 10000},
    {"rb_20000", "1 : 20000", 20000},
    {"rb_drmas", "Другой масштаб", std::nullopt},
}};

}  // namespace calc

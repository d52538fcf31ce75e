#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/scale_table.h"
#include "calculator/core/unit_table.h"

namespace calc {

struct AreaRequest {
  std::string_view areaText;   // the map area in mm², as typed
  std::string_view scaleText;  // the custom denominator, as typed; read whatever is chosen
  std::optional<std::size_t> chosenScale;        // index into ScaleTable
  std::array<bool, UnitTable.size()> chosenUnits{};  // by UnitTable index
};

struct AreaOutcome {
  enum class Kind { Rejected, Converted };
  Kind kind = Kind::Rejected;
  std::string resultLine;           // UTF-8; Converted only
  bool disableCustomScale = false;  // a preset scale was used; Converted only
};

// The ground area of the request in every ticked unit, as one line, or a
// rejection when any acceptance rule fails. Throws FloatingPointError
// (overflow) when the area or the ground area does not fit a double.
AreaOutcome ConvertArea(const AreaRequest& request);

}  // namespace calc

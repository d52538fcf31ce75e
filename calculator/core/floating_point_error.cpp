#include "calculator/core/floating_point_error.h"

#include <string>

namespace calc {

const FloatingPointConditionInfo& InfoOf(FloatingPointCondition condition) {
  for (const auto& info : kFloatingPointConditions) {
    if (info.condition == condition) return info;
  }
  throw std::logic_error("unknown floating-point condition");
}

FloatingPointError::FloatingPointError(FloatingPointCondition condition)
    : std::runtime_error(std::string(InfoOf(condition).message)), condition_(condition) {}

}  // namespace calc

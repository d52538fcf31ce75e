/*
 * Gives each raised condition its fixed message and builds the exception that carries both.
 */
#include "calculator/core/floating_point_error.h"

#include <string>

namespace calc {

std::string_view MessageOf(FloatingPointCondition condition) {
  switch (condition) {
    case FloatingPointCondition::Overflow: return "Floating point overflow";
    case FloatingPointCondition::DivisionByZero: return "Floating point division by zero";
    case FloatingPointCondition::InvalidOperation: return "Invalid floating point operation";
  }
  // Reached only by a value outside the enumerators, which a cast can produce; the switch has no
  // default.
  throw std::logic_error("unknown floating-point condition");
}

FloatingPointError::FloatingPointError(FloatingPointCondition condition)
    : std::runtime_error(std::string(MessageOf(condition))), condition_(condition) {}

}  // namespace calc

/*
 * Narrows an extended value to double and throws where the narrowing would hide an invalid operand
 * or an overflow.
 */
#include "calculator/core/round_to_double.h"

#include <cmath>

#include "calculator/core/floating_point_error.h"

namespace calc {

double RoundToDouble(Extended value) {
  // Quiet NaNs pass this check.
  if (value.isUnsupported() || value.isSignalingNaN()) {
    throw FloatingPointError(FloatingPointCondition::InvalidOperation);
  }
  const double result = NarrowToDouble(value);
  if (value.isFinite() && std::isinf(result)) throw FloatingPointError(FloatingPointCondition::Overflow);
  return result;
}

}  // namespace calc

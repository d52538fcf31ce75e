/*
 * Runs each operation with its conditions masked, then infers from operands and result whether to
 * throw.
 */
#include "calculator/core/checked_arithmetic.h"

#include "calculator/core/floating_point_error.h"

namespace calc {
namespace {

bool IsInvalidOperand(Extended x) { return x.isUnsupported() || x.isSignalingNaN(); }

// Raises what the operation met, invalid operation first as the hardware does.
Extended Checked(Extended a, Extended b, Extended result, bool isDivision) {
  // A quiet NaN operand passes through; a NaN born here, as from 0 / 0, throws.
  if (IsInvalidOperand(a) || IsInvalidOperand(b) || (result.isNaN() && !a.isNaN() && !b.isNaN())) {
    throw FloatingPointError(FloatingPointCondition::InvalidOperation);
  }
  if (isDivision && b.isZero() && a.isFinite() && !a.isZero()) {
    throw FloatingPointError(FloatingPointCondition::DivisionByZero);
  }
  // Division by zero also yields infinity from finite operands, so it must be tested before this.
  if (a.isFinite() && b.isFinite() && result.isInfinite()) {
    throw FloatingPointError(FloatingPointCondition::Overflow);
  }
  return result;
}

}  // namespace

Extended CheckedAdd(Extended a, Extended b) { return Checked(a, b, Add(a, b), false); }
Extended CheckedMultiply(Extended a, Extended b) { return Checked(a, b, Multiply(a, b), false); }
Extended CheckedDivide(Extended a, Extended b) { return Checked(a, b, Divide(a, b), true); }

}  // namespace calc

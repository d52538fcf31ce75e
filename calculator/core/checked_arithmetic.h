#pragma once

#include "calculator/core/extended.h"

namespace calc {

// The calculator's floating-point setting: extended precision, to nearest,
// ties to even; invalid operations, division by zero and overflow throw
// FloatingPointError; underflow and inexact results pass silently. The
// arithmetic holds no state, so nothing needs resetting after an error.
Extended CheckedAdd(Extended a, Extended b);
Extended CheckedMultiply(Extended a, Extended b);
Extended CheckedDivide(Extended a, Extended b);

}  // namespace calc

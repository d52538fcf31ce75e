#pragma once

#include "calculator/core/extended.h"

namespace calc {

// The nearest double, ties to even; tiny values become denormals or zero.
// Throws FloatingPointError (overflow) for a finite magnitude of
// 2^1024 - 2^970 or more; infinities stay infinite.
double RoundToDouble(Extended value);

}  // namespace calc

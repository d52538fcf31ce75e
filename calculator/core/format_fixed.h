#pragma once

#include <string>

#include "calculator/core/extended.h"

namespace calc {

// value with `decimals` digits after the point (at most 216), padded with
// blanks in front to minimumWidth (at most 255); half rounds away from zero on
// the value's 18-digit string. Magnitudes from 2^120 on, and every value when
// decimals is negative, take the form " d.ddE+0000" with minimumWidth - 8
// digits (2 to 18). Never throws; the text is at most 255 characters.
std::string FormatFixed(Extended value, int minimumWidth, int decimals);

}  // namespace calc

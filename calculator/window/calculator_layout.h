#pragma once

#include <span>

#include "toolkit/control_spec.h"

namespace calc {

// The calculator window's form, controls (in creation order) and menus.
const toolkit::FormSpec& CalculatorForm();
std::span<const toolkit::ControlSpec> CalculatorControls();
std::span<const toolkit::MenuSpec> CalculatorMenus();

}  // namespace calc

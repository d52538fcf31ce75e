#pragma once

#include <span>

#include "toolkit/layout_rows.h"

namespace calc {

// The calculator window's form, controls (in creation order) and menus.
const toolkit::FormRow& CalculatorForm();
std::span<const toolkit::ControlRow> CalculatorControls();
std::span<const toolkit::MenuRow> CalculatorMenus();

}  // namespace calc

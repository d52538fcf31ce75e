#pragma once

#include <array>
#include <span>
#include <string_view>

#include "calculator/core/scale_table.h"
#include "calculator/core/unit_table.h"
#include "toolkit/layout_rows.h"

namespace calc {

// The calculator window's form, controls (in creation order) and menus.
const toolkit::FormRow& CalculatorForm();
std::span<const toolkit::ControlRow> CalculatorControls();
std::span<const toolkit::MenuRow> CalculatorMenus();

// The control that makes a choice of the core's, and its caption (UTF-8).
struct ChoiceRow {
  std::string_view control;
  std::string_view caption;
};

// The radio button of each scale, in ScaleTable order.
inline constexpr std::array<ChoiceRow, ScaleTable.size()> kScaleChoices = {{
    {"rb_500", "1 : 500"},
    {"rb_1000", "1 : 1000"},
    {"rb_2000", "1 : 2000"},
    {"rb_10000", "1 : 10000"},
    {"rb_20000", "1 : 20000"},
    {"rb_drmas", "Другой масштаб"},
}};

// The check box of each unit, in UnitTable order, which is also their tab order.
inline constexpr std::array<ChoiceRow, UnitTable.size()> kUnitChoices = {{
    {"chx_m", "в кв. метры"},
    {"chx_km", "в кв. км"},
    {"chx_ga", "в га"},
    {"chx_tan", "в таны"},
    {"chx_ken", "в кв. кэны"},
    {"chx_pletr", "в плетры"},
    {"chx_uger", "в югеры"},
    {"chx_sazen", "в кв. сажени"},
    {"chx_rud", "в руды"},
}};

}  // namespace calc

#pragma once

// What both windows' layout tables are written with: the toolkit's row
// types, the named colours, and the faces the program draws its texts in.

#include <optional>

#include "toolkit/layout_rows.h"
#include "toolkit/named_colours.h"

namespace layout {

using toolkit::Box;
using toolkit::ButtonRow;
using toolkit::CheckBoxRow;
using toolkit::ControlRow;
using toolkit::EditRow;
using toolkit::FontDescription;
using toolkit::FontStyle;
using toolkit::kBold;
using toolkit::kBoldItalic;
using toolkit::kItalic;
using toolkit::kRegular;
using toolkit::GroupBoxRow;
using toolkit::LabelRow;
using toolkit::MenuItemRow;
using toolkit::MenuRow;
using toolkit::PictureRow;
using toolkit::Placement;
using toolkit::RadioButtonRow;

using namespace toolkit::colours;

// The faces the layouts name, each with the freely licensed face with full
// Cyrillic that stands in for it where it is not installed.
inline constexpr toolkit::FaceSubstitute kFaces[] = {
    {"Comic Sans MS", "Balsamiq Sans"},
    // URW Bookman steps 17 pixels at 12 where Bookman Old Style steps 15, and
    // the card's paragraphs are stacked on 15.
    {"Bookman Old Style", "URW Bookman", 15.0 / 12.0},
    {"Arial Black", "Inter Black"},
    {"MS Sans Serif", "DejaVu Sans"},
};

constexpr FontDescription Comic(int height, FontStyle style, std::optional<QRgb> colour = std::nullopt) {
  return {"Comic Sans MS", height, style, colour};
}

constexpr FontDescription Bookman(std::optional<QRgb> colour = std::nullopt) {
  return {"Bookman Old Style", 12, kBoldItalic, colour};
}

// The windows' own font, for what names none.
constexpr FontDescription kFormFont{"MS Sans Serif", 11};

}  // namespace layout

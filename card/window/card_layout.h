#pragma once

#include <array>
#include <span>
#include <string_view>

#include "toolkit/layout_rows.h"

namespace card {

// The card window's form, components (in creation and drawing order) and menu.
const toolkit::FormRow& CardForm();
std::span<const toolkit::ControlRow> CardControls();
std::span<const toolkit::MenuRow> CardMenus();

// The carousel's ring: photo 1 to photo 6, not their drawing order.
inline constexpr std::array<std::string_view, 6> kCarouselRing = {"img_1", "img_2", "img_3",
                                                                  "img_4", "img_5", "img_6"};

}  // namespace card

#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/layout_rows.h"

namespace card {

// The card window's form, components (in creation and drawing order), its
// pictures opened by `open`, and menu. Throws when a paragraph is missing.
const toolkit::FormRow& CardForm();
std::vector<toolkit::ControlRow> CardControls(const toolkit::PictureOpener& open);
std::span<const toolkit::MenuRow> CardMenus();

// The carousel's ring: photo 1 to photo 6, not their drawing order.
inline constexpr std::array<std::string_view, 6> kCarouselRing = {"img_1", "img_2", "img_3",
                                                                  "img_4", "img_5", "img_6"};

}  // namespace card

#pragma once

#include <string_view>

#include "toolkit/picture.h"

namespace card {

// A JPEG picture packed into the program, through libjpeg: the header is read
// now and a bad one throws "JPEG error #N"; the pixels when first drawn.
toolkit::OpenedPicture OpenJpeg(std::string_view resource, bool transparent);

// Pictures are quantized to 236 colours on a display of 8 bits a pixel or
// fewer, as the screen is when they are opened; tests can force that either
// way (nullopt: the screen decides).
void ForcePalettedDisplay(std::optional<bool> paletted);

}  // namespace card

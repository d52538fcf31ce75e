#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/picture.h"

namespace card {

// A JPEG picture packed into the program, through libjpeg: the header is read
// now and a bad one throws "JPEG error #N"; the pixels when first drawn.
toolkit::OpenedPicture OpenJpeg(std::string_view resource, bool transparent);

// Pictures are quantized to 236 colours on a display of 8 bits a pixel or
// fewer, as the screen is when they are opened; tests can force that either
// way (nullopt: the screen decides).
void ForcePalettedDisplay(std::optional<bool> paletted);

// Starts decoding the card's pictures that are shown from the start, each on
// a thread of its own, from the program's packed bytes: called first thing,
// before the application object exists, it lets them run while the rest
// starts up. OpenJpeg hands each result to its picture, whose first paint
// takes it: failures are reported there, as for any decode. Hidden pictures
// are left for their first paint. Gives the resources it started on.
std::vector<std::string> DecodeShownPicturesAhead();

}  // namespace card

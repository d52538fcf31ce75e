#pragma once

#include <cstdint>
#include <vector>

#include "card/jpeg_picture.h"

namespace card {

// The decoded samples as they are shown: each palette index replaced by the
// first `channels` samples of its colour (1 for grey, 3 for colour; an index
// past the palette, which libjpeg never gives, as black); RGB samples as they are.
std::vector<std::uint8_t> ShownSamples(const DecodedPicture& picture, int channels);

}  // namespace card

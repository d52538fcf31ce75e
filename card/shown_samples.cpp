/*
 * Turns decoded samples into the bytes to show: RGB samples are returned as they stand, whatever
 * `channels` says, and palette indices are looked up one by one.
 */
#include "card/shown_samples.h"

#include <array>
#include <cassert>

namespace card {

std::vector<std::uint8_t> ShownSamples(const DecodedPicture& picture, int channels) {
  assert(channels == 1 || channels == 3);
  if (picture.format == PixelFormat::Rgb24) return picture.samples;
  std::vector<std::uint8_t> shown;
  shown.reserve(picture.samples.size() * static_cast<std::size_t>(channels));
  for (const std::uint8_t index : picture.samples) {
    const auto colour = index < picture.palette.size() ? picture.palette[index] : std::array<std::uint8_t, 3>{};
    // An index whose colour is (40, 40, 40) adds one byte, 40, when `channels` is 1.
    shown.insert(shown.end(), colour.begin(), colour.begin() + channels);
  }
  return shown;
}

}  // namespace card

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "card/jpeg_picture.h"

// Above the card's largest picture (1000 x 1529), so that each is a seed, and
// no more: a header mutated to the limit decodes that many pixels, twice.
constexpr std::uint64_t kMaxPixels = 2'000'000;

namespace {

// What the card may be handed back, whatever the input.
void CheckPicture(const card::DecodedPicture& picture, const card::HeaderResult& header) {
  // What the header refuses, the decode refuses the same way.
  if (!header.failure.empty() && picture.failure != header.failure) std::abort();
  if (picture.rowsDecoded < 0 || picture.rowsDecoded > picture.height) std::abort();
  const std::size_t channels = picture.format == card::PixelFormat::Rgb24 ? 3 : 1;
  if (picture.samples.size() !=
      static_cast<std::size_t>(picture.rowsDecoded) * static_cast<std::size_t>(picture.width) * channels)
    std::abort();
  if (picture.format == card::PixelFormat::Indexed8) {
    if (picture.palette.empty() || picture.palette.size() > 236) std::abort();
    for (const std::uint8_t index : picture.samples)
      if (index >= picture.palette.size()) std::abort();
  }
}

}  // namespace

// Each input as the card decodes it: a greyscale picture through the 236-level
// palette, a colour one both as RGB and through the 236-colour quantizer of an
// 8-bit display. The input is the file alone, so every seed is a picture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const card::HeaderResult header = card::ReadJpegHeader(bytes, kMaxPixels);
  if (header.header.has_value() == !header.failure.empty()) std::abort();

  const card::DecodedPicture shown = card::DecodeJpeg(bytes, {.palettedDisplay = false, .maxPixels = kMaxPixels});
  CheckPicture(shown, header);
  if (!header.header || header.header->components == 1) return 0;

  const card::DecodedPicture paletted = card::DecodeJpeg(bytes, {.palettedDisplay = true, .maxPixels = kMaxPixels});
  CheckPicture(paletted, header);
  // The quantizer's whole-picture buffer is within the memory bound: what
  // decodes as RGB decodes on an 8-bit display too, to the same size.
  if (shown.failure.empty() &&
      (!paletted.failure.empty() || paletted.width != shown.width || paletted.height != shown.height))
    std::abort();
  return 0;
}

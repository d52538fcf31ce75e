#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "card/jpeg_picture.h"

// Small enough that a run stays in milliseconds, large enough for every path.
constexpr std::uint64_t kMaxPixels = 4'000'000;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const card::HeaderResult header = card::ReadJpegHeader(bytes, kMaxPixels);
  if (header.header.has_value() == !header.failure.empty()) std::abort();

  // The last byte picks the display; truncation and mutation reach both.
  const bool paletted = size > 0 && (data[size - 1] & 1) != 0;
  const card::DecodedPicture picture = card::DecodeJpeg(bytes, {.palettedDisplay = paletted, .maxPixels = kMaxPixels});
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
  return 0;
}

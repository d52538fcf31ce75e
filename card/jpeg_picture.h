#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace card {

// The largest picture the card decodes: 100 million pixels, a 10000 x 10000
// scan. Its RGB samples alone take 300 MB; libjpeg's own buffers are bounded
// to match (see JpegMemoryBound).
inline constexpr std::uint64_t kDefaultMaxPixels = 100'000'000;

struct JpegHeader {
  int width = 0, height = 0, components = 0;
  bool progressive = false;
};

// What is refused carries its message: "JPEG error #N", N being libjpeg's
// msg_code of the fatal error, or the size limit's own message.
struct HeaderResult {
  std::optional<JpegHeader> header;  // set exactly when failure is empty
  std::string failure;
};

// The picture's frame header, without decoding pixels. A picture of more
// than maxPixels pixels is refused.
HeaderResult ReadJpegHeader(std::span<const std::uint8_t> data,
                            std::uint64_t maxPixels = kDefaultMaxPixels);

enum class PixelFormat { Rgb24, Indexed8 };

struct DecodedPicture {
  int width = 0, height = 0;  // the picture's output size; 0 when its header is unreadable
  PixelFormat format = PixelFormat::Rgb24;
  bool greyscale = false;             // one component: Indexed8 of grey levels
  int rowsDecoded = 0;                // rows in samples, from the top
  std::vector<std::uint8_t> samples;  // rowsDecoded * width * (3 or 1) bytes, rows tightly packed
  std::vector<std::array<std::uint8_t, 3>> palette;  // Indexed8: libjpeg's colour map as RGB (grey: r=g=b)
  std::string failure;                // empty: none; else "JPEG error #N" or the limit's message
};

struct DecodeOptions {
  bool palettedDisplay = false;  // the display shows 8 bits a pixel or fewer
  std::uint64_t maxPixels = kDefaultMaxPixels;
};

// Decodes as the card shows it: float DCT, fancy upsampling, block smoothing.
// One component gives Indexed8 grey (236 levels, Floyd-Steinberg); any other
// picture gives Rgb24, or Indexed8 through libjpeg's two-pass 236-colour
// quantizer for a paletted display. Warnings are ignored, so a truncated
// file gives every row, the missing part as libjpeg fills it. A fatal error
// keeps the rows read before it. Throws only std::bad_alloc.
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data, const DecodeOptions& options = {});

// The most memory libjpeg may take for a picture within maxPixels: its
// progressive coefficients (2 bytes a sample, 3 components) and the two-pass
// quantizer's whole-picture buffer (3 bytes a pixel), plus its small buffers.
// A picture needing more (an extreme shape, padded to whole blocks) is refused.
std::uint64_t JpegMemoryBound(std::uint64_t maxPixels);

}  // namespace card

// Encodes a picture as one of the three kinds of JPEG the card window uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace card {

enum class JpegKind {
  kBaselineColour,     // one interleaved scan, YCbCr 4:2:0
  kProgressiveColour,  // seven scans, YCbCr 4:2:0
  kProgressiveGrey,    // three scans, one component
};

struct Encoded {
  std::vector<std::uint8_t> bytes;  // the whole file; empty on failure
  std::string error;                // libjpeg's message on failure
};

// The same canvas, kind and quality (1..100) always give the same bytes.
Encoded EncodeJpeg(const Canvas& canvas, JpegKind kind, int quality);

}  // namespace card

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace card::testing {

enum class Progression { None, Simple, GreyThreeScans };

// A small synthetic picture, compressed by libjpeg: gradients, a hard edge
// and a little deterministic noise, so every DCT band and the quantizer see work.
struct FixtureOptions {
  int width = 16, height = 16;
  int components = 3;          // 1 (grey) or 3 (YCbCr)
  int lumaH = 1, lumaV = 1;    // luma sampling factors: 2, 2 is 4:2:0; 2, 1 is 4:2:2
  unsigned restartInterval = 0;  // in MCUs; 0 for none
  Progression progression = Progression::None;
  int quality = 85;
};

std::vector<std::uint8_t> MakeJpeg(const FixtureOptions& options);

// The offset of the first marker segment of this type (its 0xFF byte),
// walking the segments before the first scan; the data's size if absent.
std::size_t FindSegment(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker);

// The scans libjpeg reads from the stream to its end; -1 when it fails or
// warns (damaged data, a missing end).
int CountScans(const std::vector<std::uint8_t>& jpeg);

// Overwrites the SOF0/SOF2 frame size.
void PatchFrameSize(std::vector<std::uint8_t>& jpeg, int width, int height);

// A copy of the frame header put between the scan and EOI: libjpeg reads it
// only after the last row, in jpeg_finish_decompress, and fails there.
std::vector<std::uint8_t> WithSecondFrameBeforeEnd(std::vector<std::uint8_t> jpeg);

}  // namespace card::testing

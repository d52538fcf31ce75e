#pragma once

// The program's icon as a picture that can be drawn at any size: a yellow card
// with a portrait, a patch of map with a river, and a scale bar, on a
// transparent surround. Its shapes are laid out on a 32-unit square, the
// pixels of the 16-colour icon; other sizes sample the same shapes.
#include <cstdint>
#include <vector>

namespace icon {

constexpr int kDesignSize = 32;

enum Colour : std::uint8_t {
  kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
  kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
};
// Red, green, blue: the Windows 16 colours, in the order of the indices above.
extern const std::uint8_t kPalette[16][3];

constexpr int kTransparent = -1;

// The picture at `size` pixels a side, sampled `samples` x `samples` times a
// pixel at evenly spread points: (size * samples) squared palette indices,
// row by row from the top, kTransparent where the surround shows.
// size >= 1, samples >= 1.
std::vector<int> Sample(int size, int samples);

struct Rgba {
  std::uint8_t r, g, b, a;
};

// The picture at `size` pixels a side, each pixel the mean of 8 x 8 samples:
// its colour the mean of the opaque ones, its alpha their share. size >= 1.
std::vector<Rgba> Render(int size);

}  // namespace icon

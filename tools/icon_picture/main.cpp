// Writes the program's icon as Windows draws it: 32 x 32 pixels in the
// Windows 16-colour palette with a transparency mask, a 4-bit ICO at the path
// given. The picture itself is in drawing.cpp.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/icon_picture/drawing.h"
#include "tools/picture_files/little_endian.h"

constexpr int kSize = icon::kDesignSize;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  const std::vector<int> pixels = icon::Sample(kSize, 1);
  const auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * kSize + x)]; };
  constexpr unsigned kXorRowBytes = kSize / 2, kAndRowBytes = (kSize / 8 + 3) / 4 * 4;
  constexpr unsigned kImageBytes = (kXorRowBytes + kAndRowBytes) * kSize;
  constexpr unsigned kResourceBytes = 40 + 16 * 4 + kImageBytes;
  std::vector<std::uint8_t> ico;
  Put16(ico, 0);  // ICONDIR
  Put16(ico, 1);
  Put16(ico, 1);
  ico.insert(ico.end(), {kSize, kSize, 16, 0});  // ICONDIRENTRY
  Put16(ico, 1);
  Put16(ico, 4);
  Put32(ico, kResourceBytes);
  Put32(ico, 6 + 16);
  Put32(ico, 40);  // BITMAPINFOHEADER
  Put32(ico, kSize);
  Put32(ico, 2 * kSize);  // the colour rows, then the mask rows
  Put16(ico, 1);
  Put16(ico, 4);
  Put32(ico, 0);
  Put32(ico, kImageBytes);
  Put32(ico, 0);
  Put32(ico, 0);
  Put32(ico, 16);
  Put32(ico, 0);
  for (const auto& rgb : icon::kPalette) ico.insert(ico.end(), {rgb[2], rgb[1], rgb[0], 0});
  // Transparent pixels keep index 0, black, so that XOR over the screen leaves it alone.
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; x += 2) {
      const int left = std::max(at(x, y), 0), right = std::max(at(x + 1, y), 0);
      ico.push_back(static_cast<std::uint8_t>(left << 4 | right));
    }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 8) {
      unsigned bits = 0;
      for (int i = 0; i < 8; ++i) bits = bits << 1 | (at(x + i, y) == icon::kTransparent ? 1u : 0u);
      ico.push_back(static_cast<std::uint8_t>(bits));
    }
    ico.resize(ico.size() + kAndRowBytes - kSize / 8, 0);
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(ico.data(), 1, ico.size(), file) != ico.size() || std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

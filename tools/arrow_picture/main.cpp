// Draws the calculator's arrow: 43 x 46 pixels, 24 bits, a magenta stroke about
// five pixels thick from the top right down to the bottom left, ending in an
// open arrowhead, on sky blue. Writes a BMP to the path given.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/picture_files/little_endian.h"

namespace {

constexpr int kWidth = 43, kHeight = 46;
constexpr double kHalfThickness = 2.5;

struct Point {
  double x, y;
};
struct Segment {
  Point a, b;
};

// The shaft, then the two strokes of the head, all from the tip at (2, 38).
constexpr Segment kStrokes[] = {{{36, 3}, {2, 38}}, {{2, 38}, {15, 22}}, {{2, 38}, {26, 33}}};

double Distance(Point p, Segment s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double t = std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  const unsigned rowBytes = (kWidth * 3 + 3) / 4 * 4;
  const unsigned pixelBytes = rowBytes * kHeight;
  std::vector<std::uint8_t> bmp;
  bmp.push_back('B');
  bmp.push_back('M');
  Put32(bmp, 54 + pixelBytes);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);  // BITMAPINFOHEADER
  Put32(bmp, kWidth);
  Put32(bmp, kHeight);  // bottom-up rows
  Put16(bmp, 1);
  Put16(bmp, 24);
  Put32(bmp, 0);
  Put32(bmp, pixelBytes);
  Put32(bmp, 3780);  // 96 dots per inch
  Put32(bmp, 3780);
  Put32(bmp, 0);
  Put32(bmp, 0);
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth; ++x) {
      const Point centre{x + 0.0, y + 0.0};
      const bool stroke = std::ranges::any_of(kStrokes, [&](const Segment& s) { return Distance(centre, s) <= kHalfThickness; });
      const std::uint8_t r = stroke ? 255 : 166, g = stroke ? 0 : 202, b = stroke ? 255 : 240;
      bmp.insert(bmp.end(), {b, g, r});
    }
    bmp.resize(bmp.size() + rowBytes - kWidth * 3, 0);
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(bmp.data(), 1, bmp.size(), file) != bmp.size() || std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

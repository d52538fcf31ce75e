// Draws the program's icon: 32 x 32 pixels in the Windows 16-colour palette, a
// yellow card with a portrait, a patch of map with a river, and a scale bar,
// on a transparent surround. Writes a 4-bit ICO to the path given.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "tools/picture_files/little_endian.h"

namespace {

constexpr int kSize = 32;

enum Colour : std::uint8_t {
  kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
  kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
};
// Red, green, blue; the order is the index the pixels store.
constexpr std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

constexpr int kTransparent = -1;

struct Point {
  double x, y;
};

class Canvas {
 public:
  Canvas() { pixels_.fill(kTransparent); }

  int At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kSize + x)]; }

  // Paints every pixel whose centre passes the test, over what is there.
  template <class Inside>
  void Fill(Colour c, Inside inside) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (inside(Point{x + 0.5, y + 0.5})) pixels_[static_cast<std::size_t>(y * kSize + x)] = c;
  }

 private:
  std::array<int, kSize * kSize> pixels_;
};

// Pixel edges, inclusive: {0, 0, 31, 31} is the whole icon.
struct Box {
  int left, top, right, bottom;
};

auto InBox(Box b) {
  return [b](Point p) { return p.x > b.left && p.x < b.right + 1 && p.y > b.top && p.y < b.bottom + 1; };
}

// A box whose corners are quarter circles of the given radius.
auto InRoundBox(Box b, double radius) {
  return [b, radius](Point p) {
    const double x0 = b.left + radius, x1 = b.right + 1 - radius;
    const double y0 = b.top + radius, y1 = b.bottom + 1 - radius;
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1}), dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return InBox(b)(p) && dx * dx + dy * dy <= radius * radius;
  };
}

auto InCircle(Point c, double radius) {
  return [c, radius](Point p) { return std::hypot(p.x - c.x, p.y - c.y) <= radius; };
}

auto NearSegment(Point a, Point b, double half) {
  return [a, b, half](Point p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= half;
  };
}

template <class A, class B>
auto Both(A a, B b) {
  return [a, b](Point p) { return a(p) && b(p); };
}

Canvas Draw() {
  Canvas c;
  constexpr Box kCard{1, 3, 29, 27};
  c.Fill(kGrey, InRoundBox({kCard.left + 1, kCard.top + 1, kCard.right + 1, kCard.bottom + 1}, 4));
  c.Fill(kBlack, InRoundBox(kCard, 4));
  c.Fill(kYellow, InRoundBox({kCard.left + 1, kCard.top + 1, kCard.right - 1, kCard.bottom - 1}, 3));

  // The card window's portrait: a head and shoulders against the sky.
  constexpr Box kPortrait{4, 6, 13, 16};
  const Box portraitInside{kPortrait.left + 1, kPortrait.top + 1, kPortrait.right - 1, kPortrait.bottom - 1};
  c.Fill(kBlack, InBox(kPortrait));
  c.Fill(kAqua, InBox(portraitInside));
  c.Fill(kNavy, Both(InBox(portraitInside), InCircle({9, 18}, 4.6)));
  c.Fill(kNavy, InCircle({9, 11}, 2.6));

  // The calculator's map: land with a river across it.
  constexpr Box kMap{16, 6, 26, 16};
  const Box mapInside{kMap.left + 1, kMap.top + 1, kMap.right - 1, kMap.bottom - 1};
  c.Fill(kBlack, InBox(kMap));
  c.Fill(kGreen, InBox(mapInside));
  for (const auto& [a, b] : {std::pair<Point, Point>{{16, 9}, {19, 11}}, {{19, 11}, {21, 14}}, {{21, 14}, {27, 15}}})
    c.Fill(kBlue, Both(InBox(mapInside), NearSegment(a, b, 1.1)));
  // The plot whose ground area the calculator finds.
  c.Fill(kRed, InBox({21, 8, 24, 11}));
  c.Fill(kGreen, InBox({22, 9, 23, 10}));

  // A map's scale bar: two rows of steps, each row the other's negative.
  // As wide as the pictures above it, so the four steps share 21 pixels unevenly.
  constexpr Box kBar{4, 19, 26, 24};
  constexpr int kInside = kBar.right - kBar.left - 1;
  c.Fill(kBlack, InBox(kBar));
  for (int step = 0; step < 4; ++step) {
    const int left = kBar.left + 1 + kInside * step / 4, right = kBar.left + kInside * (step + 1) / 4;
    const int top = kBar.top + 1 + 2 * (step % 2);
    c.Fill(kWhite, InBox({left, top, right, top + 1}));
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  const Canvas canvas = Draw();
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
  for (const auto& rgb : kPalette) ico.insert(ico.end(), {rgb[2], rgb[1], rgb[0], 0});
  // Transparent pixels keep index 0, black, so that XOR over the screen leaves it alone.
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; x += 2) {
      const int left = std::max(canvas.At(x, y), 0), right = std::max(canvas.At(x + 1, y), 0);
      ico.push_back(static_cast<std::uint8_t>(left << 4 | right));
    }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 8) {
      unsigned bits = 0;
      for (int i = 0; i < 8; ++i) bits = bits << 1 | (canvas.At(x + i, y) == kTransparent ? 1u : 0u);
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

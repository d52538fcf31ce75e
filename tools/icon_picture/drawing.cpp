/*
 * Turns the icon, described as tests on points of a 32-unit square, into samples or pixels. Draw
 * lists the shapes from back to front, and Canvas runs each test at the centre of every sample and
 * stores a palette index, later shapes replacing earlier ones. Sample returns those indices as
 * they are, while Render asks it for a finer grid and averages each block into a colour and an
 * alpha. The order of fills in Draw is therefore the layering of the picture.
 */
#include "tools/icon_picture/drawing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace icon {

const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

namespace {

// In design units: (0, 0) is the top left corner, (32, 32) the bottom right.
struct Point {
  double x, y;
};

class Canvas {
 public:
  // Samples start out transparent, so the surround is simply what no shape has covered. They are
  // int because kTransparent is -1, which Colour cannot hold.
  explicit Canvas(int side) : side_(side), samples_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), kTransparent) {}

  std::vector<int> Samples() && { return std::move(samples_); }

  // Paints every sample whose point passes the test, over what is there.
  template <class Inside>
  void Fill(Colour c, Inside inside) {
    // Design units per sample: 1 on a 32-sample side, 0.125 on one of 256. Adding 0.5 tests the
    // middle of each sample, which at 32 keeps points off the whole-numbered edges.
    const double unit = static_cast<double>(kDesignSize) / side_;
    for (int y = 0; y < side_; ++y)
      for (int x = 0; x < side_; ++x)
        if (inside(Point{(x + 0.5) * unit, (y + 0.5) * unit}))
          samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(x)] = c;
  }

 private:
  int side_;
  std::vector<int> samples_;
};

// Edges of design pixels, inclusive: {0, 0, 31, 31} is the whole square.
struct Box {
  int left, top, right, bottom;
};

auto InBox(Box b) {
  // The right and bottom edges are inclusive, hence the + 1: a box from 21 to 24 covers x from 21
  // up to 25.
  return [b](Point p) { return p.x > b.left && p.x < b.right + 1 && p.y > b.top && p.y < b.bottom + 1; };
}

// A box whose corners are quarter circles of the given radius.
auto InRoundBox(Box b, double radius) {
  return [b, radius](Point p) {
    const double x0 = b.left + radius, x1 = b.right + 1 - radius;
    const double y0 = b.top + radius, y1 = b.bottom + 1 - radius;
    // Measures how far the point lies outside the inner rectangle of corner centres; both parts
    // are non-zero only near a corner. On the card, (1.5, 3.5) gives 3.5 and 3.5, and 24.5 exceeds
    // 16, so it is left out.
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
    // Clamping t to the segment gives round ends, so segments sharing a point join without a
    // notch. The two ends must differ, or this divides by zero.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= half;
  };
}

template <class A, class B>
auto Both(A a, B b) {
  return [a, b](Point p) { return a(p) && b(p); };
}

void Draw(Canvas& c) {
  constexpr Box kCard{1, 3, 29, 27};
  c.Fill(kGrey, InRoundBox({kCard.left + 1, kCard.top + 1, kCard.right + 1, kCard.bottom + 1}, 4));
  c.Fill(kBlack, InRoundBox(kCard, 4));
  // One unit smaller on every side, which leaves a black outline; the radius drops from 4 to 3 to
  // keep the corners concentric.
  c.Fill(kYellow, InRoundBox({kCard.left + 1, kCard.top + 1, kCard.right - 1, kCard.bottom - 1}, 3));

  // The card window's portrait: a head and shoulders against the sky.
  constexpr Box kPortrait{4, 6, 13, 16};
  const Box portraitInside{kPortrait.left + 1, kPortrait.top + 1, kPortrait.right - 1, kPortrait.bottom - 1};
  c.Fill(kBlack, InBox(kPortrait));
  c.Fill(kAqua, InBox(portraitInside));
  // The circle's centre lies below the portrait, so only its upper part shows as shoulders, and
  // Both keeps it off the frame.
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
  // As wide as the pictures above it, so the four steps share 21 units unevenly.
  constexpr Box kBar{4, 19, 26, 24};
  constexpr int kInside = kBar.right - kBar.left - 1;
  c.Fill(kBlack, InBox(kBar));
  for (int step = 0; step < 4; ++step) {
    // Integer division gives steps 5 to 9, 10 to 14, 15 to 19 and 20 to 25: the last takes the
    // spare unit, and none overlap or leave a gap.
    const int left = kBar.left + 1 + kInside * step / 4, right = kBar.left + kInside * (step + 1) / 4;
    const int top = kBar.top + 1 + 2 * (step % 2);
    c.Fill(kWhite, InBox({left, top, right, top + 1}));
  }
}

}  // namespace

std::vector<int> Sample(int size, int samples) {
  assert(size >= 1 && samples >= 1);
  Canvas canvas(size * samples);
  Draw(canvas);
  return std::move(canvas).Samples();
}

std::vector<Rgba> Render(int size) {
  assert(size >= 1);
  constexpr int kSamples = 8;
  const std::vector<int> samples = Sample(size, kSamples);
  const auto side = static_cast<std::size_t>(size * kSamples);
  std::vector<Rgba> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (std::size_t y = 0; y < static_cast<std::size_t>(size); ++y)
    for (std::size_t x = 0; x < static_cast<std::size_t>(size); ++x) {
      unsigned sum[3] = {0, 0, 0}, opaque = 0;
      for (std::size_t sy = 0; sy < kSamples; ++sy)
        for (std::size_t sx = 0; sx < kSamples; ++sx) {
          const int c = samples[(y * kSamples + sy) * side + x * kSamples + sx];
          // The index -1 must not reach kPalette, and skipping it keeps the surround from tinting
          // the edge colours.
          if (c == kTransparent) continue;
          ++opaque;
          for (std::size_t i = 0; i < 3; ++i) sum[i] += kPalette[c][i];
        }
      // Adding half the divisor rounds to nearest, and a pixel with no opaque samples gets 0
      // instead of a division by zero. With 32 of 64 samples opaque, alpha is (8160 + 32) / 64 =
      // 128.
      const auto mean = [opaque](unsigned s) { return static_cast<std::uint8_t>(opaque == 0 ? 0 : (s + opaque / 2) / opaque); };
      pixels.push_back({mean(sum[0]), mean(sum[1]), mean(sum[2]),
                        static_cast<std::uint8_t>((opaque * 255 + kSamples * kSamples / 2) / (kSamples * kSamples))});
    }
  return pixels;
}

}  // namespace icon

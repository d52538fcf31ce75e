// The page's two backgrounds. The window shows only a crop of each under its
// text labels, so both stay soft and keep their interest inside that crop:
// fon.jpg from (186, 107), 585 x 689; niz.jpg from (307, 267), 585 x 329.
#include <cmath>
#include <numbers>

#include "motifs.h"
#include "noise.h"
#include "scenes.h"

namespace card {

// Paints two scenes from back to front, so the order of calls decides what covers what: Shade lays
// the backdrop, then shapes go over it. The sky's gradient follows the canvas height, but the sun,
// clouds, horizon and hills sit at fixed pixels. Fixed seeds feed the noise and the scatter.
void DrawSky(Canvas& canvas) {
  const double h = canvas.height();
  canvas.Shade([&](double x, double y, Colour) {
    const Colour base = Ramp({{0.0, Hex(0x7DB8E8)}, {0.55, Hex(0xBFE0F2)}, {1.0, Hex(0xFCE1BC)}}, y / h);
    const double haze = Fractal(x / 260, y / 140, 3, 11);
    return Mix(base, Hex(0xFFF4E0), 0.18 * haze);
  });
  const Point sun{640, 250};
  constexpr int kRays = 18;
  for (int i = 0; i < kRays; ++i) {
    // Rays stand 20 degrees apart, and 0.07 either way makes each about 8 degrees wide, or some
    // 210 pixels at its far end.
    const double a = i * 2 * std::numbers::pi / kRays + 0.1, spread = 0.07;
    const Polygon ray{{sun,
                       {sun.x + 1500 * std::cos(a - spread), sun.y + 1500 * std::sin(a - spread)},
                       {sun.x + 1500 * std::cos(a + spread), sun.y + 1500 * std::sin(a + spread)}}};
    canvas.Fill(ray, Hex(0xFFF6D8), 0.16, 30);
  }
  AddGlow(canvas, sun, 230, Colour{0.25, 0.2, 0.08});
  AddGlow(canvas, sun, 70, Colour{0.5, 0.45, 0.25});
  // Painted after the rays to cover the point where they meet.
  canvas.Fill(Circle{sun, 58}, Hex(0xFFF7D2), 1, 5);
  Random random(7);
  struct Puff {
    Point centre;
    double width;
  };
  constexpr Puff kClouds[] = {
      {{330, 260}, 230}, {{820, 470}, 260}, {{420, 560}, 300}, {{260, 760}, 240}, {{700, 740}, 200}, {{120, 120}, 180},
  };
  for (const Puff& cloud : kClouds) {
    PaintCloud(canvas, cloud.centre, cloud.width, Hex(0xFFFFFF), Hex(0xD4DEEB), random, 0.9);
  }
}

void DrawMeadow(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  constexpr double kHorizon = 330;
  canvas.Shade([&](double x, double y, Colour) {
    if (y < kHorizon) return Ramp({{0.0, Hex(0x8CC8EE)}, {1.0, Hex(0xE6F4FA)}}, y / kHorizon);
    const Colour sea = Ramp({{0.0, Hex(0x5FA9D6)}, {1.0, Hex(0x2F7DB4)}}, (y - kHorizon) / 140);
    // Dividing y by far less than x stretches the noise into flat streaks, and the fourth power
    // keeps only its crests: 0.5 gives under 2% of the pale colour, 1 gives 25%.
    const double ripple = ValueNoise(x / 60, y / 3, 5);
    return Mix(sea, Hex(0xCFEBFA), 0.25 * std::pow(ripple, 4));
  });
  Random random(3);
  PaintCloud(canvas, {520, 250}, 200, Hex(0xFFFFFF), Hex(0xD9E6F0), random, 0.85);
  PaintCloud(canvas, {830, 210}, 150, Hex(0xFFFFFF), Hex(0xD9E6F0), random, 0.85);
  // Headlands at both ends frame the sea in the middle.
  const Ground headlands{[](double x) {
                           const double left = std::exp(-std::pow((x - 150) / 260, 2));
                           const double right = std::exp(-std::pow((x - 1130) / 280, 2));
                           // At x = 640 b is about 0.05, so the last term below adds nearly 400
                           // and the edge falls to about 725, behind the hills; at x = 150 b is 1
                           // and the edge stands near 230.
                           const double b = std::max(left, right);
                           // Where the headland thins out it drops below the sea as a cliff.
                           return kHorizon + 4 - 100 * b - 10 * ValueNoise(x / 50, 0, 9) + 400 * SmoothStep(0.2, 0.05, b);
                         },
                         0, w, h, kHorizon - 110};
  canvas.Fill(headlands, [&headlands](double x, double y) {
    const Colour rock = Mix(Hex(0x7FA9A0), Hex(0x94BDB2), ValueNoise(x / 30, y / 30, 4));
    return Mix(Hex(0x8DB86A), rock, SmoothStep(8, 16, y - headlands.top(x)));  // grass on the tops
  });
  struct Hill {
    double base, swell, period, phase;
    Colour colour;
  };
  constexpr Hill kHills[] = {
      {435, 25, 210, 0.5, Hex(0xA6D267)},
      {490, 34, 260, 2.1, Hex(0x86C053)},
      {560, 40, 300, 4.0, Hex(0x68A83F)},
      {640, 50, 340, 1.2, Hex(0x4F9233)},
  };
  std::uint32_t seed = 20;
  // hill must stay a reference, since the tree test compares its address with the table's entries.
  for (const Hill& hill : kHills) {
    // seed is captured by value because the trees call ground.top after seed has moved on; by
    // reference they would follow another outline. The final bound lies just above the highest
    // edge, 395 against 435 - 25 - 14 = 396.
    const Ground ground{[hill, seed](double x) {
                          return hill.base - hill.swell * std::sin(x / hill.period + hill.phase) -
                                 14 * ValueNoise(x / 90, 0, seed);
                        },
                        0, w, h, hill.base - hill.swell - 15};
    const std::uint32_t grain = seed + 1;
    canvas.Fill(ground, [hill, grain](double x, double y) {
      const double patches = Fractal(x / 120, y / 40, 3, grain), blades = ValueNoise(x / 3, y / 9, grain + 7);
      return Shaded(hill.colour, 0.88 + 0.2 * patches + 0.06 * blades);
    });
    seed += 10;
    // A few trees stand on the two middle hills.
    if (&hill == &kHills[1] || &hill == &kHills[2]) {
      for (int i = 0; i < 5; ++i) {
        const double x = random.Uniform(200, 1000);
        const double scale = &hill == &kHills[1] ? 0.7 : 1.0;
        PaintBush(canvas, {x, ground.top(x) + 8}, random.Uniform(45, 70) * scale, Hex(0x3F7F2E), Hex(0x5B4030));
      }
    }
  }
  for (int i = 0; i < 260; ++i) {
    // Lower flowers are larger, as if nearer: 3 at y = 560, 5 at y = 680. They draw from the same
    // generator as the trees, so adding a tree moves the flowers.
    const double y = random.Uniform(560, h), x = random.Uniform(0, w);
    const Colour colours[] = {Hex(0xFFFFFF), Hex(0xFFE14D), Hex(0xF2A0C8)};
    PaintFlower(canvas, {x, y}, 3 + (y - 560) / 60, colours[random.Below(3)], Hex(0xF5C542));
  }
}

}  // namespace card

// The six carousel photos: scenes unlike each other in colour and layout,
// so that each is known at a glance even at 145 pixels wide.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "motifs.h"
#include "noise.h"
#include "scenes.h"

namespace card {

namespace {

// A gull seen from afar: two curved wings.
void PaintBird(Canvas& canvas, Point p, double span, Colour c) {
  // All the wing points scale with half the span, and p is where the wings meet, below both tips.
  // A span of 48 gives a stroke of about 2.2, and the floor of 1.0 keeps smaller birds from fading
  // away.
  const double s = span / 2;
  canvas.Fill(Stroke{{{p.x - s, p.y - s * 0.3}, {p.x - s * 0.45, p.y - s * 0.35}, {p.x, p.y}, {p.x + s * 0.45, p.y - s * 0.35},
                      {p.x + s, p.y - s * 0.3}},
                     std::max(1.0, span / 22)},
              c);
}

}  // namespace

// Paints from back to front: sky, glow, clouds, sun and island, then the sea over everything from
// the horizon down, and the birds last. Clouds and birds take their numbers from one generator in
// turn, so an extra draw in the cloud loop would move every bird.
void DrawSunset(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  constexpr double kHorizon = 1000;
  const Point sun{500, 955};
  canvas.Shade([&](double, double y, Colour) {
    return Ramp({{0.0, Hex(0x24194A)}, {0.35, Hex(0x5E2A6C)}, {0.62, Hex(0xC0485E)}, {0.84, Hex(0xF08A3C)}, {1.0, Hex(0xFFD27A)}},
                y / kHorizon);
  });
  AddGlow(canvas, sun, 300, Colour{0.35, 0.18, 0.02});
  Random random(41);
  for (int i = 0; i < 14; ++i) {
    const double y = random.Uniform(250, 880), rx = random.Uniform(150, 380), ry = random.Uniform(8, 20);
    const Point c{random.Uniform(0, w), y};
    // Clouds nearer the horizon are warmer: the factor is 0.25 at y = 250 and 0.88 at y = 880. It
    // also scales the orange on the underside, so low clouds look lit from below.
    const double glow = y / kHorizon;
    canvas.Fill(Ellipse{c, rx, ry},
                [&](double, double py) {
                  return Mix(Mix(Hex(0x4A2456), Hex(0x9A3A5A), glow), Hex(0xFFB36B), SmoothStep(c.y - ry, c.y + ry, py) * glow);
                },
                0.85, 6);
  }
  canvas.Fill(Circle{sun, 100}, Hex(0xFFEFB0), 1, 2);
  // A dark island on the horizon, right of the sun.
  const Ground island{[](double x) {
                        // Two bell curves make a main hump at x = 820 and one half as high at x =
                        // 660. The top comes to about y = 932, just below the 925 given as the
                        // last figure of the Ground.
                        const double bump = std::exp(-std::pow((x - 820) / 120, 2)) + 0.5 * std::exp(-std::pow((x - 660) / 70, 2));
                        return kHorizon + 2 - 70 * bump;
                      },
                      560, w, kHorizon, kHorizon - 75};
  canvas.Fill(island, Hex(0x2E1838));
  // Rows above the horizon keep their old colour. From there down the sea replaces it, which also
  // cuts off the lowest 55 pixels of the sun, whose circle reaches y = 1055.
  canvas.Shade([&](double x, double y, Colour old) {
    if (y < kHorizon) return old;
    const double depth = (y - kHorizon) / (h - kHorizon);
    const Colour sea = Ramp({{0.0, Hex(0x7A3A5E)}, {0.3, Hex(0x3E2452)}, {1.0, Hex(0x140F2C)}}, depth);
    // The divisors grow with depth, so ripples widen from 40 by 1.5 pixels at the horizon to 240
    // by 11.5 at the bottom edge, which gives the water its perspective.
    const double waves = ValueNoise(x / (40 + 200 * depth), y / (1.5 + 10 * depth), 43);
    const double column = std::exp(-std::pow((x - sun.x) / (90 + 260 * depth), 2));
    // Stretching, clamping and cubing turn smooth noise into scattered sparks: 0.5 becomes 0.4 and
    // then 0.064, while 0.9 becomes 0.96 and then 0.88.
    const double glitter = std::pow(std::clamp(ValueNoise(x / (12 + 40 * depth), y / (1.2 + 6 * depth), 44) * 1.4 - 0.3, 0.0, 1.0), 3);
    const Colour lit = Mix(sea, Hex(0x6A3C6A), 0.35 * waves);
    // The weight can reach 1.35 in the middle of the column, so it is capped at 1 to keep the mix
    // from overshooting the glitter colour.
    return Mix(lit, Hex(0xFFCB70), std::min(1.0, column * (0.15 + glitter * 1.2)));
  });
  for (int i = 0; i < 7; ++i) {
    PaintBird(canvas, {random.Uniform(150, 850), random.Uniform(420, 720)}, random.Uniform(22, 48), Hex(0x1E1230));
  }
}

// Each plane of land runs down to the bottom edge and is covered in part by the next, nearer one,
// so the order of the fills is what gives depth and no gap can open between planes.
void DrawMountain(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  canvas.Shade([&](double x, double y, Colour) {
    return Mix(Ramp({{0.0, Hex(0x2F6FC0)}, {0.55, Hex(0x8CC3EE)}, {1.0, Hex(0xD6ECF8)}}, y / 900),
               Hex(0xFFFFFF), 0.15 * Fractal(x / 300, y / 80, 3, 60) * SmoothStep(200, 700, y));
  });
  const Ground range{[](double x) { return 720 - 170 * Fractal(x / 260, 0.5, 4, 61); }, 0, w, h, 530};
  // The edges of SmoothStep are given high to low here, so the step falls as y grows: the pale
  // tint is full at y = 600 and gone by 760. The snow and the sunlight below use the same trick.
  canvas.Fill(range, [](double x, double y) { return Mix(Hex(0xA9BCD6), Hex(0xD8E3F0), Fractal(x / 40, y / 40, 2, 62) * SmoothStep(760, 600, y)); });
  // The peak: steep to the left, a long ridge to the right, jagged everywhere
  // but the summit.
  const Point summit{470, 260};
  const auto profile = [summit](double x) {
    const double dx = x - summit.x, slope = dx < 0 ? 1.25 : 0.8;
    // The jag fades to nothing at the summit. With Fractal between 0 and 1 it lifts the outline by
    // at most 55 pixels, or 0.69 per pixel of distance near the top, less than the gentler slope
    // of 0.8, so the summit stays the highest point.
    const double jag = (Fractal(x / 55, 1.5, 4, 63) - 0.5) * 110 * std::min(1.0, std::abs(dx) / 80);
    return summit.y + std::abs(dx) * slope + jag;
  };
  const Ground peak{profile, 0, w, h, summit.y - 20};
  canvas.Fill(peak, [&](double x, double y) {
    // The line between the lit left face and the shaded right one leans right by 0.35 pixel per
    // row and wavers by 15 pixels either way.
    const double ridge = summit.x + (y - summit.y) * 0.35 + 15 * std::sin(y / 50);
    const double sunlit = SmoothStep(ridge + 6, ridge - 6, x);
    // The last term tilts the snow line: 200 pixels left of the summit it lies 30 pixels lower,
    // and as far to the right 30 higher.
    const double snowLine = 680 + 70 * Fractal(x / 70, 3.5, 3, 64) - (x - summit.x) * 0.15;
    // Bare rock ribs fan out from the summit, hairlines at the top widening
    // into gullies at the snow line.
    const double fan = std::atan2(x - summit.x, y - summit.y + 40) * 9 + 0.6 * ValueNoise(x / 80, y / 80, 67);
    const double width = 0.01 + 0.12 * SmoothStep(summit.y + 40, snowLine, y);
    // A rib lies where the noise passes close to 0.5. The noise changes quickly with the angle in
    // fan but slowly with y, so these places form long streaks down from the summit.
    const double rib = SmoothStep(width, width * 0.4, std::abs(ValueNoise(fan, y / 500, 65) - 0.5));
    const double snow = SmoothStep(snowLine + 5, snowLine - 5, y) * (1 - 0.85 * rib);
    const double grain = Fractal(x / 18, y / 18, 3, 66);
    const Colour rock = Mix(Hex(0x4B5163), Hex(0x8D8F98), sunlit * 0.8 + grain * 0.25);
    const Colour ice = Mix(Hex(0xA4B9D9), Hex(0xF6FAFE), sunlit * (0.85 + 0.15 * grain));
    return Mix(rock, ice, snow);
  });
  // Forested foothills, then snowy ground with firs in front.
  const Ground foothills{[](double x) { return 1000 - 80 * Fractal(x / 180, 9.5, 3, 67); }, 0, w, h, 910};
  canvas.Fill(foothills, [](double x, double y) { return Shaded(Hex(0x234A3C), 0.9 + 0.2 * Fractal(x / 40, y / 40, 2, 68)); });
  Random random(69);
  // Each further row stands 55 pixels lower with larger, paler and more widely spaced firs, and is
  // painted over the row behind it. Starting at -20 and ending past w lets trees be cut by the
  // picture's edges instead of stopping short of them.
  for (int row = 0; row < 4; ++row) {
    for (double x = -20; x < w + 20; x += random.Uniform(14, 26) + row * 6) {
      const double base = foothills.top(x) + 30 + row * 55 + random.Uniform(0, 25);
      PaintFir(canvas, {x, base}, random.Uniform(50, 80) + row * 25, Mix(Hex(0x1D4A3A), Hex(0x2F6A4E), row / 3.0), Hex(0x3A2A20));
    }
  }
  const Ground snowfield{[](double x) { return 1200 - 35 * std::sin(x / 150) - 20 * ValueNoise(x / 60, 11.5, 70); }, 0, w, h, 1170};
  canvas.Fill(snowfield, [](double x, double y) {
    return Mix(Hex(0xB7CAE4), Hex(0xF5F9FD), 0.55 + 0.45 * Fractal(x / 120, y / 30, 3, 71));
  });
  for (double x : {90.0, 150.0, 780.0, 850.0}) PaintFir(canvas, {x, snowfield.top(x) + 120}, 260, Hex(0x1F4D3A), Hex(0x3A2A20));
}

// The order matters: far trunks, then the ground and path over their feet, then the nearer trunks,
// the leaves, the beams and last the bushes. Everything is arranged around the point called light,
// where the backdrop is brightest.
void DrawForest(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  constexpr double kGround = 430;
  const Point light{520, 360};
  canvas.Shade([&](double x, double y, Colour) {
    const double r = std::hypot((x - light.x) / w, (y - light.y) / h);
    return Ramp({{0.0, Hex(0xF6F3C8)}, {0.18, Hex(0xC8DDA0)}, {0.45, Hex(0x6F9C62)}, {0.8, Hex(0x2E5A34)}}, r);
  });
  Random random(80);
  struct Layer {
    double width, ground, mist;
    Colour bark;
  };
  const Layer kLayers[] = {
      {10, kGround + 5, 0.65, Hex(0x4A5A3A)},
      {22, kGround + 40, 0.35, Hex(0x4A3C2C)},
      {60, h + 10, 0.0, Hex(0x33271C)},
  };
  // Returns the share of pale mist to mix into the bark, not a distance. It is the full mist in
  // line with the light and 40% of it from 350 pixels away, so 0.65 falls to 0.26.
  const auto distanceFromLight = [&](double x, double mist) {
    return mist * (1 - SmoothStep(0, 350, std::abs(x - light.x)) * 0.6);
  };
  // The path: a curve narrowing to the bright gap between the trees.
  std::vector<Point> path;
  // Goes down the left edge of the path; the next loop comes back up the right edge, so the points
  // form one closed outline. Squaring t packs them near the horizon and widens the half width from
  // 12 to 292. Both loops must keep the same formulas.
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0, y = kGround + (h - kGround) * t * t, half = 12 + 280 * t * t;
    path.push_back({light.x - 60 * std::sin(t * 3) * t - half, y});
  }
  for (int i = 20; i >= 0; --i) {
    const double t = i / 20.0, y = kGround + (h - kGround) * t * t, half = 12 + 280 * t * t;
    path.push_back({light.x - 60 * std::sin(t * 3) * t + half, y});
  }
  for (const Layer& layer : kLayers) {
    const int count = layer.width < 20 ? 34 : layer.width < 40 ? 16 : 7;
    for (int i = 0; i < count; ++i) {
      double x = random.Uniform(-30, w + 30);
      // A mist of exactly 0 marks the nearest layer. A trunk at x = 400 moves to 140 and one at
      // 700 to 960, so each ends at least 260 from the light; some leave the picture.
      if (layer.mist == 0 && std::abs(x - light.x) < 260) x += x < light.x ? -260 : 260;  // keep the path in view
      const double half = layer.width * random.Uniform(0.6, 1.4) / 2;
      const Colour bark = Mix(layer.bark, Hex(0xD8E4C0), distanceFromLight(x, layer.mist));
      const std::uint32_t grain = static_cast<std::uint32_t>(81 + i);
      canvas.Fill(Box{x - half, -10, x + half, layer.ground}, [=](double px, double py) {
        const double side = (px - (x - half)) / (2 * half);
        // The product side * (1 - side) is 0 at both edges and 0.25 in the middle, so brightness
        // rises from 0.75 to 0.95 and the trunk looks round. The noise, ten times longer than
        // wide, adds upright bark streaks.
        return Shaded(bark, 0.75 + 0.4 * side * (1 - side) * 2 + 0.12 * ValueNoise(px / 4, py / 40, grain));
      });
    }
    // Comparing addresses works because layer is a reference into kLayers; a copy would never
    // match. The ground starts at 430 and hides the feet of the far trunks, which end at 435.
    if (&layer == &kLayers[0]) {
      canvas.Fill(Box{0, kGround, w, h}, [&](double x, double y) {
        const double near = (y - kGround) / (h - kGround);
        const Colour grass = Mix(Hex(0x9CBF6A), Hex(0x3E6E2C), std::sqrt(near));
        return Shaded(grass, 0.85 + 0.3 * Fractal(x / (8 + 30 * near), y / (4 + 10 * near), 3, 90));
      });
      canvas.Fill(Polygon{path}, [&](double x, double y) {
        const double near = (y - kGround) / (h - kGround);
        return Shaded(Mix(Hex(0xEAD7A8), Hex(0xB48C5C), near), 0.9 + 0.2 * Fractal(x / (4 + 14 * near), y / (3 + 8 * near), 3, 91));
      }, 1, 2);
    }
  }
  // Leaves overhead, thinning out towards the light.
  canvas.Shade([&](double x, double y, Colour old) {
    // Near the top the 1.2 lifts any noise from 0 up past the 0.48 threshold, away from the light.
    // Below y = 300 the noise itself must exceed about 0.92, so leaves there are rare.
    const double leaves = Fractal(x / 70, y / 50, 4, 92) - 0.5 + 1.2 * SmoothStep(300, 20, y) -
                          0.5 * SmoothStep(380, 0, std::hypot(x - light.x, (y - light.y) * 1.5));
    const Colour foliage = Shaded(Hex(0x2C5A2A), 0.7 + 0.6 * Fractal(x / 24, y / 20, 3, 93));
    return Mix(old, foliage, SmoothStep(0.42, 0.48, leaves));
  });
  // Five thin beams fan out from one point above the picture. Their angles, 1.9 to 2.38 radians,
  // lead down and to the left because y grows downwards.
  for (int i = 0; i < 5; ++i) {
    const double a = 1.9 + i * 0.12, spread = 0.03;
    const Point top{light.x + 250, -50};
    canvas.Fill(Polygon{{top, {top.x + 1200 * std::cos(a - spread), top.y + 1200 * std::sin(a - spread)},
                         {top.x + 1200 * std::cos(a + spread), top.y + 1200 * std::sin(a + spread)}}},
                Hex(0xFFF6C8), 0.12, 25);
  }
  for (double x : {60.0, 180.0, 860.0, 960.0}) PaintBush(canvas, {x, h + 30}, 150, Hex(0x285A24), Hex(0x1E4A1C));
}

// Stars come first so that the moon and houses cover them, and the far row of houses comes before
// the near one. Reflect is called last, when the whole skyline above the shore is finished.
void DrawNightCity(Canvas& canvas) {
  const double w = canvas.width();
  constexpr double kShore = 560;
  canvas.Shade([&](double, double y, Colour) {
    return Ramp({{0.0, Hex(0x070B26)}, {0.6, Hex(0x1E1C4A)}, {1.0, Hex(0x5A3868)}}, y / kShore);
  });
  Random random(100);
  for (int i = 0; i < 170; ++i) {
    const Point p{random.Uniform(0, w), random.Uniform(0, 380)};
    canvas.Fill(Circle{p, random.Uniform(0.5, 1.6)}, Hex(0xFFFFFF), random.Uniform(0.4, 1));
  }
  const Point moon{810, 115};
  AddGlow(canvas, moon, 120, Colour{0.12, 0.12, 0.14});
  canvas.Fill(Circle{moon, 42}, [&](double x, double y) { return Shaded(Hex(0xF3EED2), 0.9 + 0.12 * Fractal(x / 14, y / 14, 2, 101)); });
  struct Row {
    double minHeight, maxHeight, minWidth, maxWidth;
    Colour wall;
  };
  // The far row is taller, narrower and paler, so its roofs show above the darker near row.
  constexpr Row kRows[] = {{140, 330, 40, 90, Hex(0x242650)}, {70, 250, 55, 120, Hex(0x14152E)}};
  for (const Row& row : kRows) {
    for (double x = -10; x < w;) {
      const double bw = random.Uniform(row.minWidth, row.maxWidth), top = kShore - random.Uniform(row.minHeight, row.maxHeight);
      // The wall stops 3 pixels short of the next house, leaving a slit through which whatever is
      // behind shows.
      canvas.Fill(Box{x, top, x + bw - 3, kShore}, row.wall);
      if (random.Below(4) == 0) {  // a spire with a warning light
        canvas.Fill(Stroke{{{x + bw / 2, top}, {x + bw / 2, top - 40}}, 1.5}, row.wall);
        canvas.Fill(Circle{{x + bw / 2, top - 41}, 3}, Hex(0xFF4040));
        canvas.Fill(Circle{{x + bw / 2, top - 41}, 9}, Hex(0xFF4040), 0.3, 8);
      }
      for (double wy = top + 8; wy + 8 < kShore - 4; wy += 15) {
        // Windows are 5 pixels wide at a pitch of 11, and the test keeps them off the right edge:
        // a house 45 wide gets columns at 6, 17 and 28, but not at 39.
        for (double wx = x + 6; wx + 6 < x + bw - 6; wx += 11) {
          const int pick = random.Below(10);
          // Of ten equally likely picks, three give a yellow window, one a bluish one and six an
          // unlit pane slightly lighter than the wall.
          const Colour lamp = pick < 3 ? Hex(0xFFD27A) : pick < 4 ? Hex(0xCFE8FF) : Shaded(row.wall, 1.25);
          canvas.Fill(Box{wx, wy, wx + 5, wy + 8}, lamp);
        }
      }
      x += bw;
    }
  }
  canvas.Fill(Box{0, kShore - 6, w, kShore}, Hex(0x0C0C1A));
  for (double x = 30; x < w; x += 70) {
    canvas.Fill(Circle{{x, kShore - 12}, 16}, Hex(0xFFC870), 0.35, 12);
    canvas.Fill(Circle{{x, kShore - 12}, 3}, Hex(0xFFF0C0));
  }
  Reflect(canvas, kShore, Hex(0x0A0E26), 102);
}

void DrawFlowerField(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  constexpr double kHorizon = 262;
  canvas.Shade([&](double x, double y, Colour) {
    if (y < kHorizon) return Ramp({{0.0, Hex(0x6FB6EE)}, {1.0, Hex(0xDDF0FA)}}, y / kHorizon);
    const double near = (y - kHorizon) / (h - kHorizon);
    return Shaded(Mix(Hex(0x8CC05A), Hex(0x3A7E2A), near), 0.85 + 0.3 * Fractal(x / (6 + 40 * near), y / (3 + 12 * near), 3, 110));
  });
  Random random(111);
  PaintCloud(canvas, {240, 100}, 220, Hex(0xFFFFFF), Hex(0xD5E3EF), random);
  PaintCloud(canvas, {720, 70}, 170, Hex(0xFFFFFF), Hex(0xD5E3EF), random);
  const Ground hills{[](double x) { return kHorizon - 10 - 55 * Fractal(x / 300, 0.5, 3, 112); }, 0, w, kHorizon + 2, kHorizon - 70};
  canvas.Fill(hills, Hex(0x90B8A4));
  // The tree line comes down to 263 at the lowest, and both it and the hills end at 264, two
  // pixels past the horizon, so no sky shows above the field.
  const Ground trees{[](double x) { return kHorizon + 1 - 26 * Fractal(x / 22, 2.5, 3, 113); }, 0, w, kHorizon + 2, kHorizon - 30};
  canvas.Fill(trees, [](double x, double y) { return Shaded(Hex(0x46754A), 0.85 + 0.3 * ValueNoise(x / 5, y / 5, 114)); });
  struct Bloom {
    Point at;
    double radius;
  };
  std::vector<Bloom> blooms;
  for (int i = 0; i < 2600; ++i) {
    // The power crowds blooms towards the horizon: a draw of 0.5 gives t = 0.31, so half of them
    // fall in the upper third of the field. The same t sets the radius, from 1.2 to 16.2, so size
    // agrees with distance.
    const double t = std::pow(random.Uniform(), 1.7), y = kHorizon + 4 + (h - kHorizon) * t;
    blooms.push_back({{random.Uniform(-10, w + 10), y}, 1.2 + 15 * t});
  }
  // Far blooms must be painted first so that nearer ones overlap them. The stable sort keeps equal
  // rows in the order they were made, which also fixes which bloom gets which shade in the loop
  // below.
  std::stable_sort(blooms.begin(), blooms.end(), [](const Bloom& a, const Bloom& b) { return a.at.y < b.at.y; });
  for (const Bloom& bloom : blooms) {
    // Drifts of one colour each: poppies, buttercups, cornflowers.
    const double drift = Fractal(bloom.at.x / 260, bloom.at.y / 90, 2, 115);
    const Colour petals = drift < 0.45 ? Hex(0xE5322B) : drift < 0.58 ? Hex(0xFFD12E) : Hex(0x6E6BE0);
    // Small, distant blooms get no stem. A radius of 10 gives one 22 pixels long and 1.2 thick,
    // painted before the flower so that the head covers its upper end.
    if (bloom.radius > 5) canvas.Fill(Stroke{{bloom.at, {bloom.at.x + 2, bloom.at.y + bloom.radius * 2.2}}, bloom.radius * 0.12}, Hex(0x2F6A22));
    PaintFlower(canvas, bloom.at, bloom.radius, Shaded(petals, random.Uniform(0.85, 1.1)), Hex(0x2A1A10));
  }
}

void DrawLake(Canvas& canvas) {
  const double w = canvas.width();
  constexpr double kShore = 390;
  canvas.Shade([&](double, double y, Colour) { return Ramp({{0.0, Hex(0x5E9FD8)}, {0.7, Hex(0xB9D9EE)}, {1.0, Hex(0xF6E6CA)}}, y / kShore); });
  Random random(120);
  PaintCloud(canvas, {760, 120}, 240, Hex(0xFFFFFF), Hex(0xDCE4EE), random, 0.9);
  // The power 1.5 flattens low ground more than peaks: 0.25 drops to 0.125, but 0.81 only to 0.73.
  // It needs a Fractal that is never negative, since std::pow would then give NaN.
  const Ground far{[](double x) { return 330 - 170 * std::pow(Fractal(x / 280, 0.5, 4, 121), 1.5); }, 0, w, kShore + 2, 150};
  canvas.Fill(far, [](double x, double y) { return Mix(Hex(0x7288AE), Hex(0xA3B4CE), 0.5 * Fractal(x / 50, y / 50, 2, 122) + 0.4 * SmoothStep(250, 380, y)); });
  const Ground hill{[](double x) { return 365 - 45 * Fractal(x / 200, 1.5, 3, 123); }, 0, w, kShore + 2, 315};
  canvas.Fill(hill, Hex(0x2F5E44));
  for (double x = -10; x < w + 10; x += random.Uniform(9, 16)) {
    PaintFir(canvas, {x, hill.top(x) + 12}, random.Uniform(30, 55), Hex(0x24503A), Hex(0x24503A));
  }
  canvas.Fill(Box{0, kShore - 3, w, kShore + 1}, Hex(0x3A5A3A));
  // The boat is left until after this call because it stands on its own waterline at 560, and its
  // mast rises past the shore line at 390.
  Reflect(canvas, kShore, Hex(0x2C5A78), 124);
  // A sailing boat, its reflection first so the hull sits on it.
  constexpr double kWater = 560;
  const auto boat = [&](double flip, double opacity, double dim) {
    // Mirrors a point about the waterline when flip is -1: the masthead at 330 goes to 790. With
    // flip 1 it stays where it is, so one set of shapes serves both boat and reflection.
    const auto at = [&](double x, double y) { return Point{x, kWater + (y - kWater) * flip}; };
    canvas.Fill(Polygon{{at(455, 538), at(665, 538), at(635, 562), at(485, 562)}}, Shaded(Hex(0x8E3B2A), dim), opacity);
    canvas.Fill(Polygon{{at(458, 538), at(662, 538), at(657, 544), at(463, 544)}}, Shaded(Hex(0xF2EEE2), dim), opacity);
    canvas.Fill(Stroke{{at(560, 538), at(560, 330)}, 2.5}, Shaded(Hex(0x5A4030), dim), opacity);
    canvas.Fill(Polygon{{at(565, 340), at(565, 528), at(655, 528)}}, Shaded(Hex(0xFFFFFF), dim), opacity);
    canvas.Fill(Polygon{{at(555, 360), at(555, 528), at(492, 528)}}, Shaded(Hex(0xF3E3C2), dim), opacity);
  };
  boat(-1, 0.35, 0.7);
  // Ripples lie over the reflection but under the boat. Each is 60 pixels wider, 7 lower and 0.07
  // fainter than the last.
  for (int i = 0; i < 4; ++i) {
    canvas.Fill(Stroke{{{420.0 - i * 30, 566.0 + i * 7}, {700.0 + i * 30, 566.0 + i * 7}}, 1.2}, Hex(0xD8E8F2), 0.35 - i * 0.07, 2);
  }
  boat(1, 1, 1);
}

}  // namespace card

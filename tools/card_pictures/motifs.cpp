/*
 * Builds each motif from Canvas fills laid back to front, so their order within a function decides
 * what hides what: trunks go before leaves, petals before the heart. AddGlow and Reflect instead
 * work on pixels already there, so they must run after whatever they are to light or mirror. Sizes
 * are mostly fractions of one width, height or radius, and subtracting from y moves up.
 */
#include "motifs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace card {

Colour Shaded(Colour c, double k) {
  if (k <= 1) return c * k;
  // k = 1.5 goes halfway to white; 2 and above give pure white.
  return Mix(c, Colour{1, 1, 1}, std::min(k - 1, 1.0));
}

void PaintCloud(Canvas& canvas, Point centre, double width, Colour lit, Colour shade, Random& random, double opacity) {
  const double top = centre.y - width * 0.35, bottom = centre.y + width * 0.12;
  const auto paint = [&](double, double y) { return Mix(lit, shade, SmoothStep(top, bottom, y)); };
  const double softness = std::max(2.0, width * 0.05);
  canvas.Fill(Ellipse{centre, width * 0.5, width * 0.12}, paint, opacity, softness);
  // Takes one draw for the count and one for each puff, so changing this shifts what random yields
  // to later callers.
  const int puffs = 4 + random.Below(3);
  for (int i = 0; i < puffs; ++i) {
    const double t = (i + 0.5) / puffs;  // across the base
    const double x = centre.x + (t - 0.5) * width * 0.8;
    // The sine makes the middle puffs largest, up to 0.28 of the width before the random factor.
    const double radius = width * (0.12 + 0.16 * std::sin(t * std::numbers::pi)) * random.Uniform(0.8, 1.15);
    canvas.Fill(Circle{{x, centre.y - radius * 0.45}, radius}, paint, opacity, softness);
  }
}

void PaintFir(Canvas& canvas, Point base, double height, Colour needles, Colour trunk) {
  const double w = height * 0.36;
  canvas.Fill(Box{base.x - w * 0.07, base.y - height * 0.15, base.x + w * 0.07, base.y}, trunk);
  for (int tier = 0; tier < 3; ++tier) {
    // For height 100 the feet stand 10, 35 and 60 above the base and each tier is 50 tall, so
    // neighbours overlap by 25 and the top reaches 110.
    const double foot = base.y - height * (0.1 + 0.25 * tier), half = w * (1 - 0.25 * tier);
    const double tip = foot - height * 0.5;
    const Colour c = Shaded(needles, 0.85 + 0.1 * tier);
    canvas.Fill(Polygon{{{base.x - half, foot}, {base.x, tip}, {base.x + half, foot}}}, c);
  }
}

void PaintBush(Canvas& canvas, Point base, double height, Colour leaves, Colour trunk) {
  const double r = height * 0.33;
  canvas.Fill(Box{base.x - r * 0.12, base.y - height * 0.5, base.x + r * 0.12, base.y}, trunk);
  const Point crown{base.x, base.y - height + r};
  const auto paint = [&](double x, double y) {
    // Measured from the main crown for all three circles, so they share one gradient and read as
    // one mass.
    const double light = std::clamp(0.5 - ((x - crown.x) + (y - crown.y)) / (3 * r), 0.0, 1.0);
    return Shaded(leaves, 0.75 + 0.5 * light);
  };
  canvas.Fill(Circle{crown, r}, paint);
  canvas.Fill(Circle{{crown.x - r * 0.55, crown.y + r * 0.35}, r * 0.65}, paint);
  canvas.Fill(Circle{{crown.x + r * 0.55, crown.y + r * 0.35}, r * 0.65}, paint);
}

void AddGlow(Canvas& canvas, Point centre, double radius, Colour light) {
  canvas.Shade([&](double x, double y, Colour old) {
    // At one radius the light is down to 1/e, about 37%; sums may pass 1.
    const double d2 = ((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / (radius * radius);
    return old + light * std::exp(-d2);
  });
}

void Reflect(Canvas& canvas, double waterline, Colour water, std::uint32_t seed) {
  const int first = static_cast<int>(std::ceil(waterline));
  for (int y = std::max(first, 0); y < canvas.height(); ++y) {
    const double depth = y - waterline;
    for (int x = 0; x < canvas.width(); ++x) {
      // Rows shift sideways, and each sample is a short horizontal average, so
      // lights smear into streaks as on real water.
      const double wobble = (ValueNoise(x / 240.0, y / (5 + depth * 0.05), seed) - 0.5) * (3 + depth * 0.05);
      // For waterline 100, row 100 reads row 99 and row 110 reads row 89. The upper limit keeps
      // reads off rows already overwritten; it needs first to be at least 1.
      const int sy = std::clamp(static_cast<int>(std::lround(waterline - depth - 1)), 0, first - 1);
      Colour mirrored{0, 0, 0};
      for (int dx = -4; dx <= 4; dx += 2) {
        const int sx = std::clamp(static_cast<int>(std::lround(x + wobble)) + dx, 0, canvas.width() - 1);
        mirrored = mirrored + canvas.at(sx, sy) * 0.2;
      }
      // The tint starts at 0.3 and stops growing 405 pixels down.
      const double tint = std::min(0.75, 0.3 + depth / 900);
      canvas.at(x, y) = Mix(mirrored * 0.92, water, tint);
    }
  }
}

void PaintFlower(Canvas& canvas, Point centre, double radius, Colour petals, Colour heart) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * std::numbers::pi / 5 + radius;  // the radius turns each flower a little
    const Point p{centre.x + std::cos(a) * radius * 0.55, centre.y + std::sin(a) * radius * 0.45};
    canvas.Fill(Ellipse{p, radius * 0.5, radius * 0.4}, petals);
  }
  canvas.Fill(Circle{centre, radius * 0.3}, heart);
}

}  // namespace card

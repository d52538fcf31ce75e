// Small things several pictures draw: clouds, trees, glows, flowers.
#pragma once

#include "canvas.h"
#include "noise.h"

namespace card {

// A heap of soft puffs on a flat base, lit from above; width is the base's.
void PaintCloud(Canvas& canvas, Point centre, double width, Colour lit, Colour shade, Random& random, double opacity = 1);

// A fir: stacked triangles on a short trunk; base is the foot of the trunk.
void PaintFir(Canvas& canvas, Point base, double height, Colour needles, Colour trunk);

// A round broad-leaved tree; base is the foot of the trunk.
void PaintBush(Canvas& canvas, Point base, double height, Colour leaves, Colour trunk);

// Adds light that falls off as a Gaussian of the distance from centre.
void AddGlow(Canvas& canvas, Point centre, double radius, Colour light);

// Five round petals about a centre.
void PaintFlower(Canvas& canvas, Point centre, double radius, Colour petals, Colour heart);

// Mirrors everything above the waterline into the water below it, rippled
// more the nearer it is, and tinted towards the water's colour.
void Reflect(Canvas& canvas, double waterline, Colour water, std::uint32_t seed);

// The colour darkened (k < 1) or lightened towards white (k > 1).
Colour Shaded(Colour c, double k);

}  // namespace card

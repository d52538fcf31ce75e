// A picture being drawn, in floating-point RGB, and the shapes painted on it.
// Shapes give a signed distance (negative inside), so every edge is
// anti-aliased by its distance to the pixel centre, and a larger softness
// blurs it into a glow or a cloud.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace card {

struct Colour {
  double r, g, b;
};
constexpr Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Colour operator*(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }
// a at t = 0, b at t = 1; t is not clamped.
constexpr Colour Mix(Colour a, Colour b, double t) { return a * (1 - t) + b * t; }
// 0xRRGGBB as a colour.
constexpr Colour Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

struct Stop {
  double at;
  Colour colour;
};
// Piecewise linear through stops sorted by at; flat beyond the ends.
Colour Ramp(std::span<const Stop> stops, double t);
inline Colour Ramp(std::initializer_list<Stop> stops, double t) { return Ramp(std::span(stops.begin(), stops.size()), t); }

// 0 below edge0, 1 above edge1, smooth between.
double SmoothStep(double edge0, double edge1, double x);

struct Point {
  double x, y;
};
struct Bounds {
  double left, top, right, bottom;
};

struct Circle {
  Point centre;
  double radius;
  Bounds bounds() const;
  double distance(Point p) const;
};

// Axis-aligned; the distance is close to exact near the edge, which is all the
// anti-aliasing needs.
struct Ellipse {
  Point centre;
  double rx, ry;
  Bounds bounds() const;
  double distance(Point p) const;
};

// Any simple polygon, either winding.
struct Polygon {
  std::vector<Point> points;
  Bounds bounds() const;
  double distance(Point p) const;
};

// Every point within halfWidth of a polyline: strokes, limbs, rays.
struct Stroke {
  std::vector<Point> points;
  double halfWidth;
  Bounds bounds() const;
  double distance(Point p) const;
};

struct Box {
  double left, top, right, bottom;
  Bounds bounds() const { return {left, top, right, bottom}; }
  double distance(Point p) const;
};

// Everything under a curve, down to bottom: ground, hills, waves.
struct Ground {
  std::function<double(double)> top;  // y of the surface at x
  double left, right, bottom;
  double highest;  // the least y the curve reaches, for the bounds
  Bounds bounds() const { return {left, highest, right, bottom}; }
  double distance(Point p) const;
};

// A shape grown by a margin all round: the outline drawn under a shape.
template <class Shape>
struct Grown {
  const Shape& shape;
  double margin;
  Bounds bounds() const {
    const Bounds b = shape.bounds();
    return {b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
  }
  double distance(Point p) const { return shape.distance(p) - margin; }
};

class Canvas {
 public:
  Canvas(int width, int height, Colour fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Colour at(int x, int y) const { return pixels_[Index(x, y)]; }
  Colour& at(int x, int y) { return pixels_[Index(x, y)]; }

  // Sets every pixel to shade(x, y, old colour), x and y at the pixel centre.
  template <class Shader>
  void Shade(Shader shade) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) at(x, y) = shade(x + 0.5, y + 0.5, at(x, y));
  }

  // Blends paint(x, y) over the pixels the shape covers. Softness is the width,
  // in pixels, of the ramp from outside to inside; 1 is a crisp edge.
  template <class Shape, class Paint>
  void Fill(const Shape& shape, Paint paint, double opacity = 1, double softness = 1) {
    const Bounds b = shape.bounds();
    const int x0 = std::max(0, static_cast<int>(b.left - softness - 1));
    const int y0 = std::max(0, static_cast<int>(b.top - softness - 1));
    const int x1 = std::min(width_, static_cast<int>(b.right + softness + 2));
    const int y1 = std::min(height_, static_cast<int>(b.bottom + softness + 2));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Point centre{x + 0.5, y + 0.5};
        const double cover = std::clamp(0.5 - shape.distance(centre) / softness, 0.0, 1.0) * opacity;
        if (cover > 0) at(x, y) = Mix(at(x, y), PaintAt(paint, centre), cover);
      }
    }
  }

  // 8-bit samples, rows top down: three a pixel, or one of luma.
  std::vector<std::uint8_t> Rgb8() const;
  std::vector<std::uint8_t> Grey8() const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  static Colour PaintAt(Colour c, Point) { return c; }
  template <class F>
  static Colour PaintAt(const F& f, Point p) {
    return f(p.x, p.y);
  }

  int width_, height_;
  std::vector<Colour> pixels_;
};

}  // namespace card

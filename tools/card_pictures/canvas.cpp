/*
 * Measures shapes for Canvas::Fill, blends colours along ramps and turns finished pixels into
 * 8-bit samples. Fill takes bounds() to choose the pixels to visit and distance() at each centre,
 * so whatever a shape covers outside its bounds is cut off. Distances are in pixels, with y
 * growing downwards. Channels may leave 0..1 while drawing; Sample clamps them on export.
 */
#include "canvas.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace card {

Colour Ramp(std::span<const Stop> stops, double t) {
  assert(!stops.empty());
  if (t <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const double span = stops[i].at - stops[i - 1].at;
      // The earlier tests leave t above the previous stop, so two stops at one place make a hard
      // step: t equal to it gives the first colour, anything above starts from the second.
      return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  }
  return stops.back().colour;
}

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

namespace {

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // Projects p onto the segment, clamped to its ends. A zero-length segment counts as the point a,
  // which Stroke relies on for its first point.
  const double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Bounds PointBounds(const std::vector<Point>& points, double grow) {
  assert(!points.empty());
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return {b.left - grow, b.top - grow, b.right + grow, b.bottom + grow};
}

}  // namespace

Bounds Circle::bounds() const {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}
double Circle::distance(Point p) const { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; }

Bounds Ellipse::bounds() const { return {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}; }
double Ellipse::distance(Point p) const {
  assert(rx > 0 && ry > 0);
  const double x = p.x - centre.x, y = p.y - centre.y;
  const double k0 = std::hypot(x / rx, y / ry);
  const double k1 = std::hypot(x / (rx * rx), y / (ry * ry));
  // k0 is 1 on the edge; dividing by the gradient turns the excess into pixels. With both radii 10
  // and p 15 from the centre, k0 = 1.5, k1 = 0.15 and the result is 5. At the centre k1 is 0, so
  // the smaller radius is used.
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
}

Bounds Polygon::bounds() const { return PointBounds(points, 0); }
double Polygon::distance(Point p) const {
  assert(points.size() >= 3);
  double nearest = std::numeric_limits<double>::infinity();
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point a = points[j], b = points[i];
    nearest = std::min(nearest, SegmentDistance(p, a, b));
    // Flips for each edge crossed to the right of p. The half-open test counts a corner shared by
    // two edges once and keeps b.y - a.y from being 0.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

Bounds Stroke::bounds() const { return PointBounds(points, halfWidth); }
double Stroke::distance(Point p) const {
  assert(!points.empty());
  double nearest = SegmentDistance(p, points[0], points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
  return nearest - halfWidth;
}

double Box::distance(Point p) const {
  const double dx = std::max(left - p.x, p.x - right), dy = std::max(top - p.y, p.y - bottom);
  // Inside or beside a side the larger term is the distance; off a corner, 3 and 4 pixels away
  // give 5.
  if (dx <= 0 || dy <= 0) return std::max(dx, dy);
  return std::hypot(dx, dy);
}

double Ground::distance(Point p) const {
  // Vertical distance, shortened by the slope so sloping edges stay soft too.
  const double y = top(p.x), slope = top(p.x + 0.5) - top(p.x - 0.5);
  // left and right take no part here; they limit the shape only through bounds().
  return std::max((y - p.y) / std::sqrt(1 + slope * slope), p.y - bottom);
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
  assert(width > 0 && height > 0);
}

namespace {
std::uint8_t Sample(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
}  // namespace

std::vector<std::uint8_t> Canvas::Rgb8() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 3);
  for (const Colour& c : pixels_) out.insert(out.end(), {Sample(c.r), Sample(c.g), Sample(c.b)});
  return out;
}

std::vector<std::uint8_t> Canvas::Grey8() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size());
  for (const Colour& c : pixels_) out.push_back(Sample(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
  return out;
}

}  // namespace card

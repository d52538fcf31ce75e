// The two pictures of people: the author's cartoon portrait and the
// big-headed caricature beside it.
#include <cmath>
#include <numbers>
#include <vector>

#include "motifs.h"
#include "scenes.h"

namespace card {

namespace {

// Lambert light on the ellipse taken as a dome, lit from the upper left;
// 0 at the unlit rim, 1 facing the light.
double DomeLight(const Ellipse& e, double x, double y) {
  const double nx = std::clamp((x - e.centre.x) / e.rx, -1.0, 1.0), ny = std::clamp((y - e.centre.y) / e.ry, -1.0, 1.0);
  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  constexpr double lx = -0.45, ly = -0.55, lz = 0.70;  // unit length
  return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

// Points on an ellipse's arc from angle a0 to a1 (radians, y down).
std::vector<Point> Arc(Point centre, double rx, double ry, double a0, double a1, int steps) {
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return points;
}

// A closed Catmull-Rom curve through the points, for soft shapes like hair.
std::vector<Point> Smooth(const std::vector<Point>& points, int steps = 8) {
  std::vector<Point> curve;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n], p3 = points[(i + 2) % n];
    for (int k = 0; k < steps; ++k) {
      const double t = static_cast<double>(k) / steps, t2 = t * t, t3 = t2 * t;
      const auto blend = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
      };
      curve.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  return curve;
}

// Fills the shape in a dome-lit tone, over an outline of the given width.
void PaintLit(Canvas& canvas, const Ellipse& e, Colour lit, Colour dark, double outline, Colour ink) {
  if (outline > 0) canvas.Fill(Grown<Ellipse>{e, outline}, ink);
  canvas.Fill(e, [&](double x, double y) { return Mix(dark, lit, DomeLight(e, x, y)); });
}

}  // namespace

void DrawPortrait(Canvas& canvas) {
  const double w = canvas.width(), h = canvas.height();
  canvas.Shade([&](double x, double y, Colour) {
    const double r = std::hypot((x - w * 0.5) / w, (y - h * 0.42) / h);
    return Mix(Hex(0xFBEFF4), Hex(0xD9B6DE), SmoothStep(0.1, 0.75, r));
  });
  const Colour skin = Hex(0xF8CFAE), skinShadow = Hex(0xE0A584), ink = Hex(0x3A2418);
  const Colour hair = Hex(0x6A3A1E), hairDark = Hex(0x43230F);
  const double cx = 122.5;
  const Ellipse head{{cx, 112}, 72, 74};
  // Lit from the upper left like the face, so the hair reads as one mass.
  const auto hairPaint = [&](double x, double y) { return Mix(hairDark, hair, std::min(1.0, 0.25 + DomeLight(head, x, y))); };
  // Long hair behind the head, falling to below the shoulders.
  canvas.Fill(Polygon{Smooth({{cx, 36}, {176, 52}, {196, 100}, {198, 160}, {204, 215}, {198, 258}, {172, 250}, {cx, 236},
                              {73, 250}, {47, 258}, {41, 215}, {47, 160}, {49, 100}, {69, 52}})},
              hairPaint);
  // Shoulders in a sunny blouse with a white rounded collar.
  const Ellipse body{{cx, 312}, 112, 92};
  canvas.Fill(body, [&](double x, double y) { return Mix(Hex(0xD98C1E), Hex(0xFFCB47), DomeLight(body, x, y) + 0.25); });
  const Ellipse neckline{{cx, 220}, 22, 14};
  canvas.Fill(Box{cx - 16, 170, cx + 16, 220}, skinShadow);
  canvas.Fill(neckline, skinShadow);
  for (double side : {-1.0, 1.0}) {
    const Polygon collar{Smooth({{cx, 234}, {cx + side * 10, 222}, {cx + side * 26, 216}, {cx + side * 40, 226},
                                 {cx + side * 34, 244}, {cx + side * 14, 246}})};
    canvas.Fill(Grown<Polygon>{collar, 1.5}, Hex(0xC98A3A));
    canvas.Fill(collar, Hex(0xFFFDF6));
  }
  canvas.Fill(Circle{{cx, 256}, 3.2}, Hex(0xE8506A));
  // Locks in front of the shoulders, each with a curled tip.
  for (double side : {-1.0, 1.0}) {
    const auto at = [&](double dx, double y) { return Point{cx + side * dx, y}; };
    canvas.Fill(Polygon{Smooth({at(58, 140), at(70, 190), at(74, 232), at(64, 262), at(80, 270), at(60, 274), at(50, 262),
                                at(55, 230), at(60, 190), at(50, 150)})},
                hairPaint);
  }
  const Ellipse face{{cx, 130}, 54, 63};
  canvas.Fill(Grown<Ellipse>{face, 1.2}, skinShadow * 0.9);
  canvas.Fill(face, [&](double x, double y) { return Mix(skinShadow, skin, std::min(1.0, 0.5 + DomeLight(face, x, y))); });
  // The crown and a fringe swept towards her left.
  canvas.Fill(Polygon{Smooth({{66, 124}, {62, 90}, {78, 58}, {106, 42}, {142, 42}, {172, 58}, {186, 90}, {182, 126},
                              {178, 122}, {166, 110}, {154, 106}, {144, 97}, {132, 104}, {120, 95}, {108, 100}, {96, 93}, {84, 102}, {72, 116}})},
              hairPaint);
  // Darker partings between the fringe's locks.
  for (const auto& line : {std::vector<Point>{{104, 60}, {114, 76}, {120, 93}}, std::vector<Point>{{90, 66}, {92, 80}, {96, 91}},
                           std::vector<Point>{{122, 56}, {138, 74}, {144, 95}}})
    canvas.Fill(Stroke{line, 1.2}, hairDark, 0.8);
  canvas.Fill(Stroke{Arc({cx, 96}, 50, 44, std::numbers::pi * 1.22, std::numbers::pi * 1.42, 12), 3}, Hex(0xA8744C), 0.8, 3);
  // A bow on the crown, on her left.
  const Point bow{162, 56};
  for (double side : {-1.0, 1.0}) {
    const Polygon loop{{{bow.x, bow.y}, {bow.x + side * 22, bow.y - 16}, {bow.x + side * 26, bow.y + 2}, {bow.x + side * 20, bow.y + 14}}};
    canvas.Fill(Grown<Polygon>{loop, 1.6}, Hex(0x9E2A44));
    canvas.Fill(loop, [&](double x, double) { return Mix(Hex(0xF27A92), Hex(0xD93E5E), std::abs(x - bow.x) / 26); });
  }
  canvas.Fill(Grown<Circle>{Circle{bow, 6}, 1.6}, Hex(0x9E2A44));
  canvas.Fill(Circle{bow, 6}, Hex(0xE8506A));
  // Big eyes with lashes and soft arched brows.
  for (double side : {-1.0, 1.0}) {
    const Point eye{cx + side * 22, 132};
    canvas.Fill(Stroke{Arc({eye.x, 122}, 12, 8, std::numbers::pi * 1.15, std::numbers::pi * 1.85, 12), 1.8}, hairDark);
    canvas.Fill(Ellipse{eye, 10.5, 10}, Hex(0xFFFFFF));
    canvas.Fill(Circle{{eye.x + 0.5, eye.y + 1}, 7.5}, Hex(0x6B4020));
    canvas.Fill(Circle{{eye.x + 0.5, eye.y + 1}, 3.8}, Hex(0x120C08));
    canvas.Fill(Circle{{eye.x + 3, eye.y - 2}, 2.2}, Hex(0xFFFFFF));
    canvas.Fill(Circle{{eye.x - 2.5, eye.y + 3.5}, 1.1}, Hex(0xFFFFFF));
    canvas.Fill(Stroke{Arc(eye, 11.5, 11, std::numbers::pi * 1.05, std::numbers::pi * 1.95, 14), 1.9}, ink);
    const Point corner{eye.x + side * 11, eye.y - 3};
    canvas.Fill(Stroke{{corner, {corner.x + side * 6, corner.y - 5}}, 1.5}, ink);
    canvas.Fill(Stroke{{{corner.x - side * 3, corner.y - 4}, {corner.x + side * 1, corner.y - 10}}, 1.4}, ink);
  }
  // Nose, rosy cheeks and a wide open smile.
  canvas.Fill(Stroke{{{cx - 3, 150}, {cx, 152}, {cx + 3, 150}}, 1.6}, skinShadow * 0.85);
  for (double side : {-1.0, 1.0}) canvas.Fill(Ellipse{{cx + side * 34, 155}, 12, 8}, Hex(0xF2707E), 0.55, 7);
  std::vector<Point> mouth = Arc({cx, 162}, 16, 14, 0, std::numbers::pi, 24);
  canvas.Fill(Grown<Polygon>{Polygon{mouth}, 1.6}, Hex(0xB8384E));
  canvas.Fill(Polygon{mouth}, Hex(0x8E2E36));
  canvas.Fill(Ellipse{{cx, 172}, 8, 4}, Hex(0xEE8088));
  canvas.Fill(Box{cx - 13, 162, cx + 13, 166}, Hex(0xFFFFFF));
}

void DrawCaricature(Canvas& canvas) {
  const Point hub{500, 560};
  constexpr double kWedges = 14;
  canvas.Shade([&](double x, double y, Colour) {
    const double r = std::hypot(x - hub.x, y - hub.y), a = std::atan2(y - hub.y, x - hub.x);
    // sin(n a) r / n is about the distance to the nearest wedge edge, in pixels.
    const double cover = std::clamp(0.5 + std::sin(kWedges * a) * r / kWedges, 0.0, 1.0);
    const double tone = 0.72 + 0.12 * cover - 0.25 * SmoothStep(400, 1100, r);
    return Colour{tone, tone, tone};
  });
  const Colour ink{0.05, 0.05, 0.05}, skin{0.93, 0.93, 0.93}, skinDark{0.42, 0.42, 0.42};
  const Colour suit{0.3, 0.3, 0.3}, suitDark{0.12, 0.12, 0.12};
  canvas.Fill(Ellipse{{505, 1400}, 230, 40}, Colour{0.3, 0.3, 0.3}, 0.6, 20);
  // A small body in a suit, waving.
  canvas.Fill(Stroke{{{420, 1030}, {330, 1130}, {300, 1220}}, 22}, ink);
  canvas.Fill(Stroke{{{420, 1030}, {330, 1130}, {300, 1220}}, 16}, suit);
  canvas.Fill(Stroke{{{580, 1030}, {690, 1000}, {760, 900}}, 22}, ink);
  canvas.Fill(Stroke{{{580, 1030}, {690, 1000}, {760, 900}}, 16}, suit);
  PaintLit(canvas, Ellipse{{298, 1236}, 30, 30}, skin, skinDark, 6, ink);
  PaintLit(canvas, Ellipse{{768, 880}, 32, 34}, skin, skinDark, 6, ink);
  for (double x : {458.0, 542.0}) {
    canvas.Fill(Box{x - 32, 1240, x + 32, 1380}, ink);
    canvas.Fill(Box{x - 26, 1240, x + 26, 1374}, suitDark);
  }
  PaintLit(canvas, Ellipse{{430, 1390}, 70, 30}, Colour{0.5, 0.5, 0.5}, ink, 6, ink);
  PaintLit(canvas, Ellipse{{575, 1390}, 70, 30}, Colour{0.5, 0.5, 0.5}, ink, 6, ink);
  const Polygon jacket{{{410, 1000}, {590, 1000}, {625, 1270}, {375, 1270}}};
  canvas.Fill(Grown<Polygon>{jacket, 6}, ink);
  canvas.Fill(jacket, [&](double x, double) { return Mix(suit, suitDark, SmoothStep(420, 620, x)); });
  canvas.Fill(Polygon{{{460, 1000}, {540, 1000}, {500, 1120}}}, Colour{0.97, 0.97, 0.97});
  canvas.Fill(Polygon{{{492, 1010}, {508, 1010}, {516, 1100}, {500, 1125}, {484, 1100}}}, ink);
  // The huge head: ears, dome-lit face, spiky hair.
  for (double side : {-1.0, 1.0}) {
    const Ellipse ear{{hub.x + side * 325, 600}, 62, 95};
    PaintLit(canvas, ear, skin, skinDark, 7, ink);
    canvas.Fill(Ellipse{{hub.x + side * 330, 605}, 28, 55}, skinDark, 0.6, 6);
  }
  const Ellipse head{hub, 330, 390};
  PaintLit(canvas, head, skin, skinDark, 8, ink);
  std::vector<Point> hair;
  constexpr int kSpikes = 11;
  for (int i = 0; i <= 2 * kSpikes; ++i) {
    const double a = std::numbers::pi * (1.1 + 0.8 * i / (2 * kSpikes));
    const double r = i % 2 == 1 ? 1.16 : 0.96;
    hair.push_back({hub.x + head.rx * r * std::cos(a), hub.y + head.ry * r * std::sin(a)});
  }
  const std::vector<Point> hairline = Arc(hub, head.rx * 0.86, head.ry * 0.72, std::numbers::pi * 1.9, std::numbers::pi * 1.1, 30);
  hair.insert(hair.end(), hairline.begin(), hairline.end());
  const Polygon mop{hair};
  canvas.Fill(Grown<Polygon>{mop, 7}, ink);
  canvas.Fill(mop, [&](double x, double y) { return Mix(Colour{0.1, 0.1, 0.1}, Colour{0.45, 0.45, 0.45}, DomeLight(head, x, y)); });
  // Raised bushy brows over small eyes glancing aside.
  for (double side : {-1.0, 1.0}) {
    const Point eye{hub.x + side * 105, 530};
    canvas.Fill(Ellipse{eye, 62, 50}, ink);
    canvas.Fill(Ellipse{eye, 56, 44}, Colour{1, 1, 1});
    canvas.Fill(Circle{{eye.x + 20, eye.y + 8}, 22}, ink);
    canvas.Fill(Circle{{eye.x + 28, eye.y}, 7}, Colour{1, 1, 1});
    canvas.Fill(Stroke{{{eye.x - side * 80, eye.y - 60}, {eye.x - side * 10, eye.y - 105}, {eye.x + side * 70, eye.y - 80}}, 20},
                ink);
  }
  // The grin, wide as the face, and a bulbous nose over it.
  std::vector<Point> grin = Arc({hub.x, 760}, 190, 120, 0, std::numbers::pi, 40);
  const Polygon mouth{grin};
  canvas.Fill(Grown<Polygon>{mouth, 8}, ink);
  canvas.Fill(mouth, Colour{0.16, 0.16, 0.16});
  canvas.Fill(Ellipse{{hub.x, 850}, 95, 30}, Colour{0.55, 0.55, 0.55});
  canvas.Fill(Box{hub.x - 165, 760, hub.x + 165, 800}, Colour{0.98, 0.98, 0.98});
  for (int i = -3; i <= 3; ++i) canvas.Fill(Stroke{{{hub.x + i * 44.0, 760}, {hub.x + i * 44.0, 800}}, 3}, ink);
  canvas.Fill(Stroke{{{hub.x - 168, 800}, {hub.x + 168, 800}}, 3}, ink);
  for (double a : {0.0, std::numbers::pi}) canvas.Fill(Stroke{Arc({hub.x, 760}, 204, 45, a - 0.12, a + 0.12, 6), 6}, ink);
  PaintLit(canvas, Ellipse{{hub.x - 5, 665}, 80, 92}, Colour{1, 1, 1}, Colour{0.5, 0.5, 0.5}, 7, ink);
  canvas.Fill(Ellipse{{hub.x - 35, 720}, 18, 12}, ink, 0.8);
  canvas.Fill(Ellipse{{hub.x + 28, 720}, 18, 12}, ink, 0.8);
}

}  // namespace card

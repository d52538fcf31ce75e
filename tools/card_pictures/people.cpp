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
    return Mix(Hex(0xE4F5EE), Hex(0x86CBBE), SmoothStep(0.1, 0.75, r));
  });
  const Colour skin = Hex(0xF6C8A2), skinShadow = Hex(0xDDA07E), hair = Hex(0x5B3A22), ink = Hex(0x3A2418);
  const double cx = 122.5;
  // Shoulders in a coral T-shirt with a round neck.
  const Ellipse body{{cx, 312}, 118, 92};
  canvas.Fill(body, [&](double x, double y) { return Mix(Hex(0xB8503A), Hex(0xEE7A5A), DomeLight(body, x, y) + 0.2); });
  canvas.Fill(Box{cx - 19, 175, cx + 19, 232}, skinShadow);
  const Ellipse neckline{{cx, 226}, 26, 15};
  canvas.Fill(Grown<Ellipse>{neckline, 3.5}, Hex(0xC85C42));
  canvas.Fill(neckline, skinShadow);
  canvas.Fill(Box{cx - 19, 175, cx + 19, 222}, skinShadow);
  // Hair behind, ears, face.
  canvas.Fill(Ellipse{{cx, 110}, 71, 72}, hair);
  for (double side : {-1.0, 1.0}) {
    const Ellipse ear{{cx + side * 62, 130}, 11, 16};
    canvas.Fill(Grown<Ellipse>{ear, 1.2}, skinShadow * 0.9);
    canvas.Fill(ear, skin);
    canvas.Fill(Ellipse{{cx + side * 63, 131}, 5, 8}, skinShadow);
  }
  const Ellipse face{{cx, 126}, 60, 70};
  canvas.Fill(Grown<Ellipse>{face, 1.2}, skinShadow * 0.9);
  canvas.Fill(face, [&](double x, double y) { return Mix(skinShadow, skin, std::min(1.0, 0.45 + DomeLight(face, x, y))); });
  // A swept fringe.
  canvas.Fill(Polygon{{{56, 118}, {58, 80}, {80, 52}, {112, 40}, {150, 42}, {178, 58}, {192, 90}, {189, 118},
                       {178, 96}, {160, 78}, {128, 86}, {104, 78}, {86, 90}, {70, 100}}},
              [&](double x, double y) { return Shaded(hair, 0.9 + 0.5 * SmoothStep(90, 40, y) * SmoothStep(170, 90, x)); });
  // Eyes behind round glasses.
  for (double side : {-1.0, 1.0}) {
    const Point eye{cx + side * 24, 123};
    canvas.Fill(Stroke{{{eye.x - 11, 99 - side * 0}, {eye.x + 11, 97 + side * 2}}, 2.6}, ink);
    canvas.Fill(Ellipse{eye, 11.5, 9}, Hex(0xFFFFFF));
    canvas.Fill(Circle{{eye.x + 1, eye.y + 1}, 6.5}, Hex(0x5A3A1E));
    canvas.Fill(Circle{{eye.x + 1, eye.y + 1}, 3.2}, Hex(0x120C08));
    canvas.Fill(Circle{{eye.x + 3, eye.y - 1.5}, 1.8}, Hex(0xFFFFFF));
    canvas.Fill(Stroke{Arc(eye, 19, 17, 0, 2 * std::numbers::pi, 48), 2.2}, Hex(0x2A2A36));
  }
  canvas.Fill(Stroke{{{cx - 6, 120}, {cx, 117}, {cx + 6, 120}}, 2}, Hex(0x2A2A36));
  // Nose, cheeks and an open smile.
  canvas.Fill(Stroke{{{cx + 1, 130}, {cx - 5, 147}, {cx + 4, 149}}, 1.8}, skinShadow * 0.92);
  for (double side : {-1.0, 1.0}) canvas.Fill(Ellipse{{cx + side * 38, 150}, 11, 7}, Hex(0xF08A8A), 0.45, 6);
  std::vector<Point> mouth = Arc({cx, 157}, 19, 17, 0, std::numbers::pi, 24);
  canvas.Fill(Grown<Polygon>{Polygon{mouth}, 1.2}, ink);
  canvas.Fill(Polygon{mouth}, Hex(0x8E2E2A));
  canvas.Fill(Ellipse{{cx, 169}, 10, 5}, Hex(0xE57E7A));
  canvas.Fill(Box{cx - 15, 157, cx + 15, 162}, Hex(0xFFFFFF));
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

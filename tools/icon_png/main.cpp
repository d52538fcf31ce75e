// Draws the program's icon at one size for the desktop's icon theme, as a PNG
// with an alpha channel: icon_png SIZE OUT.png
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/icon_picture/drawing.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png (SIZE from 1 to 1024)\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::vector<icon::Rgba> pixels = icon::Render(size);
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const icon::Rgba& p = pixels[static_cast<std::size_t>(y * size + x)];
      image.setPixel(x, y, qRgba(p.r, p.g, p.b, p.a));
    }
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

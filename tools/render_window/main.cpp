// Renders a window of the program to a PNG without a display, for review, for
// the README and as the window tests' committed renders:
// render_window calculator|card OUT.png
#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "layout/face_files.h"
#include "tools/render_window/window_render.h"

int main(int argc, char** argv) {
  const std::string_view name = argc == 3 ? argv[1] : "";
  if (name != "card" && name != "calculator") {
    std::fprintf(stderr, "usage: %s calculator|card OUT.png\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook(layout::ProgramFaces());
  if (!render_window::RenderWindow(name).save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

// Renders a window of the program to a PNG without a display, for review and
// for the README: render_window calculator OUT.png
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calculator/window/tfrm_f1.h"
#include "toolkit/application_look.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "calculator") != 0) {
    std::fprintf(stderr, "usage: %s calculator OUT.png\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook();
  Tfrm_f1 window;
  window.show();
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

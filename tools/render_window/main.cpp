// Renders a window of the program to a PNG without a display, for review and
// for the README: render_window calculator|card OUT.png
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <memory>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"

int main(int argc, char** argv) {
  const bool card = argc == 3 && std::strcmp(argv[1], "card") == 0;
  if (argc != 3 || (!card && std::strcmp(argv[1], "calculator") != 0)) {
    std::fprintf(stderr, "usage: %s calculator|card OUT.png\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook(layout::ProgramFaceFiles());
  std::unique_ptr<toolkit::Form> window;
  if (card) {
    window = std::make_unique<Tfrm_forma1>();
  } else {
    window = std::make_unique<Tfrm_f1>();
  }
  window->show();
  QApplication::processEvents();
  if (!window->grab().save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

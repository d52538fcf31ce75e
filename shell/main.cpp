#include <QApplication>

#include <cstdio>

#include "shell/start.h"

int main(int argc, char** argv) {
  if (!shell::DisplayAvailable()) {
    std::fprintf(stderr, "No display here: start the program from a desktop session "
                         "(tools/render_window card OUT.png draws its windows without one).\n");
    return 1;
  }
  QApplication application(argc, argv);
  return shell::Start();
}

// The floor of a Qt start-up: an empty widget of the card's client size
// (handed over by the driver, from the card's layout table), ending once it
// has painted; then, like startup_probe_steps, its steps' ends on the
// monotonic clock with the memory resident then:
//   painted
//   steps main=MS@KIB qt=... shown=... painted=... peak=KIB
#include <QApplication>
#include <QWidget>

#include <cstdlib>

#include "first_paint_probe.h"

int main(int argc, char** argv) {
  bench::Stamp("main");
  if (argc != 3) return 2;
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  QApplication application(argc, argv);
  bench::Stamp("qt");
  QWidget window;
  window.setFixedSize(width, height);
  bench::ExitAfterFirstPaint(window);
  window.show();
  const int ended = QApplication::exec();
  bench::PrintSteps();
  return ended;
}

// The floor of a Qt start-up: an empty widget of the card's client size,
// ending once it has painted.
#include <QApplication>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(578, 727);
  bench::ExitAfterFirstPaint(window);
  window.show();
  return QApplication::exec();
}

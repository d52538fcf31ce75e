// The program's own start-up, as shell/main.cpp runs it, ending once the
// card's client area has painted: watched from outside, from the moment the
// application object exists; then its steps, as startup_probe_bare prints them.
#include <QApplication>
#include <QMainWindow>

#include "first_paint_probe.h"
#include "shell/start.h"

namespace {

// The first client area of a main window to paint: the card's, shown first.
void WatchFirstPaint() {
  bench::Stamp("qt");
  bench::ExitAfterFirstPaint(*qApp, [](const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    const auto* window = widget != nullptr ? qobject_cast<const QMainWindow*>(widget->parentWidget()) : nullptr;
    return window != nullptr && window->centralWidget() == widget;
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char** argv) {
  bench::Stamp("main");
  const int ended = shell::Main(argc, argv);
  bench::PrintSteps();
  return ended;
}

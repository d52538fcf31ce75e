#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace bench {

// Once `watched` has painted, prints "painted" and ends the event loop: the
// start-up driver (startup_bench.cpp) times the process up to that line.
inline void ExitAfterFirstPaint(QWidget& watched) {
  class Watcher : public QObject {
   public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // Queued: it runs once this paint, and the flush that follows it, are done.
        QMetaObject::invokeMethod(
            qApp,
            [] {
              std::fputs("painted\n", stdout);
              std::fflush(stdout);
              QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
      }
      return QObject::eventFilter(object, event);
    }

   private:
    bool seen_ = false;
  };
  watched.installEventFilter(new Watcher(&watched));
}

}  // namespace bench

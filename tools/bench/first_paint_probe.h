#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace bench {

// Once `watched`, or the first of the objects it watches that `painter`
// accepts, has painted, prints "painted" and ends the event loop: the
// start-up driver (startup_bench.cpp) times the process up to that line.
inline void ExitAfterFirstPaint(QObject& watched,
                                std::function<bool(const QObject*)> painter = [](const QObject*) { return true; }) {
  class Watcher : public QObject {
   public:
    Watcher(QObject* parent, std::function<bool(const QObject*)> painter) : QObject(parent), painter_(std::move(painter)) {}
    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() == QEvent::Paint && !seen_ && painter_(object)) {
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
    std::function<bool(const QObject*)> painter_;
    bool seen_ = false;
  };
  watched.installEventFilter(new Watcher(&watched, std::move(painter)));
}

}  // namespace bench

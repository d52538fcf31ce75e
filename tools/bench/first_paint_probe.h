#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

inline double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM), 0 where there is none.
inline long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == field) return (status >> value) ? value : 0;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// " name=MS@KIB" for each step ended, in order: the monotonic clock, which
// the driver shares, and the memory resident then.
inline std::string& Stamps() {
  static std::string stamps;
  return stamps;
}
inline void Stamp(const char* step) {
  char text[96];
  std::snprintf(text, sizeof text, " %s=%.3f@%ld", step, NowMs(), StatusKiB("VmRSS:"));
  Stamps() += text;
}
inline long& PeakAtPaint() {
  static long peak = 0;
  return peak;
}
inline void PrintSteps(const std::string& more = {}) {
  std::printf("steps%s%s peak=%ld\n", Stamps().c_str(), more.c_str(), PeakAtPaint());
  std::fflush(stdout);
}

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
        Stamp("shown");
        // Queued: it runs once this paint, and the flush that follows it, are done.
        QMetaObject::invokeMethod(
            qApp,
            [] {
              Stamp("painted");
              PeakAtPaint() = StatusKiB("VmHWM:");
              std::fputs("painted\n", stdout);
              std::fflush(stdout);
              // Left running, for the driver to watch it idle, until it is ended.
              if (qEnvironmentVariableIsEmpty("STARTUP_PROBE_STAY")) QCoreApplication::exit(0);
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

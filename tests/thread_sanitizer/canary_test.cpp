// A race ThreadSanitizer must report, as the program's decodes would have one:
// a plain int written on a worker thread and read in a timer's slot on the
// event loop's thread, nothing ordering the two. The suppressions let Qt's own
// locking pass; should they ever hide a race whose reading side has Qt's
// event loop beneath it, this one goes unreported and the test fails.
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int decoded = 0;
  std::atomic<bool> done{false};  // relaxed: it orders nothing
  std::thread worker([&] {
    decoded = 42;
    done.store(true, std::memory_order_relaxed);
  });
  int seen = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &app, [&] {
    if (!done.load(std::memory_order_relaxed)) return;
    seen = decoded;
    QCoreApplication::quit();
  });
  poll.start(1);
  QCoreApplication::exec();
  worker.join();
  std::printf("read %d\n", seen);
  return 0;
}

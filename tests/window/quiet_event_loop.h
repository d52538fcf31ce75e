#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Runs the event loop until a whole turn of it delivers nothing but a marker:
// a low-priority event posted behind everything already queued (paints are
// queued at that priority too) comes back with no other event delivered
// meanwhile, so nothing queued before it, or by what that ran, is left.
// False if the loop never quietens. Timers are not awaited: the windows set none.
inline bool WaitForQuietEventLoop(int turns = 1000) {
  struct Watch : QObject {
    QObject* marker = nullptr;
    bool delivered = false;
    long others = 0;
    bool eventFilter(QObject* receiver, QEvent* event) override {
      if (receiver == marker && event->type() == QEvent::User) {
        delivered = true;
      } else {
        ++others;
      }
      return false;
    }
  } watch;
  QObject marker;
  watch.marker = &marker;
  QCoreApplication::instance()->installEventFilter(&watch);
  bool quiet = false;
  for (int turn = 0; turn < turns && !quiet; ++turn) {
    watch.delivered = false;
    watch.others = 0;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
    while (!watch.delivered) QCoreApplication::processEvents();
    quiet = watch.others == 0;
  }
  QCoreApplication::instance()->removeEventFilter(&watch);
  return quiet;
}

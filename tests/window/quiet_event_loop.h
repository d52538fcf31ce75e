#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Runs the event loop until a whole turn of it passes in which `activity`
// (a count of paints, reports, ...) stays as it was: a low-priority event,
// posted behind everything already queued (paints are queued at that
// priority too), comes back with nothing new, so nothing queued before it, or
// by what it ran, is left. False if it never quietens. Timers are not awaited:
// the windows set none.
template <class Activity>
bool WaitForQuietEventLoop(Activity activity, int turns = 1000) {
  struct Marker : QObject {
    bool delivered = false;
    bool event(QEvent* event) override {
      if (event->type() != QEvent::User) return QObject::event(event);
      delivered = true;
      return true;
    }
  } marker;
  for (int turn = 0; turn < turns; ++turn) {
    const auto before = activity();
    marker.delivered = false;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
    while (!marker.delivered) QCoreApplication::processEvents();
    if (activity() == before) return true;
  }
  return false;
}

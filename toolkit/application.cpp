/*
 * Each event passes through one try block, whose handlers queue a report instead of letting the
 * exception unwind into Qt.
 */
#include "toolkit/application.h"

#include <exception>

#include "toolkit/handler_dispatch.h"

namespace toolkit {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ReportFailureLater(failure.what());  // not from inside another event's delivery
  } catch (...) {
    ReportFailureLater(kUnknownFailure);
  }
  // Reached only after a throw: the event counts as unhandled.
  return false;
}

}  // namespace toolkit

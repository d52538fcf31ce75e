/*
 * Runs handlers so that an exception ends as a message to the user instead of unwinding through
 * Qt. RunHandler turns what was thrown into text and passes it to ReportFailure, which calls the
 * one reporter held in Reporter(), ShowErrorBox unless replaced.
 */
#include "toolkit/handler_dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <exception>

#include "toolkit/application_title.h"

namespace toolkit {
namespace {

FailureReporter& Reporter() {
  static FailureReporter reporter = ShowErrorBox;
  return reporter;
}

}  // namespace

void ShowErrorBox(const std::string& message) {
  // A capture would keep the mouse away from the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // exec() runs an event loop in which either widget may be deleted; a QPointer then turns null.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromUtf8(ErrorBoxText(message)),
                  QMessageBox::Ok, active);
  box.setTextFormat(Qt::PlainText);  // a message is never markup, whatever it looks like
  box.setWindowModality(Qt::ApplicationModal);  // every window of the program waits for it
  box.exec();
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

// An empty function brings the error box back.
void SetFailureReporter(FailureReporter reporter) { Reporter() = reporter ? std::move(reporter) : ShowErrorBox; }

void ReportFailure(const std::string& message) { Reporter()(message); }

void ReportFailureLater(const std::string& message) {
  // Captured by copy, since the caller's string may be gone when the timer fires.
  QTimer::singleShot(0, [message] { ReportFailure(message); });
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  } catch (...) {
    ReportFailure(kUnknownFailure);
  }
}

std::string ErrorBoxText(const std::string& message) {
  // "Disk full" gains a stop, "Done!" does not. Unsigned, so that a UTF-8 tail byte of 128 or more
  // counts as past ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

}  // namespace toolkit

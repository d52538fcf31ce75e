#include "toolkit/handler_dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <exception>

namespace toolkit {
namespace {

void ShowErrorBox(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  QString::fromUtf8(ErrorBoxText(message)), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

FailureReporter& Reporter() {
  static FailureReporter reporter = ShowErrorBox;
  return reporter;
}

}  // namespace

void SetFailureReporter(FailureReporter reporter) { Reporter() = reporter ? std::move(reporter) : ShowErrorBox; }

void ReportFailure(const std::string& message) { Reporter()(message); }

void ReportFailureLater(const std::string& message) {
  QTimer::singleShot(0, [message] { ReportFailure(message); });
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  } catch (...) {
    ReportFailure("Unknown failure");
  }
}

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

}  // namespace toolkit

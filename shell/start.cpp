#include "shell/start.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "shell/program.h"
#include "toolkit/application_look.h"
#include "toolkit/application_title.h"

namespace shell {
namespace {

void EndEventLoop() {
  // Posted, so that the handler that asked for the end runs to its end first.
  // exit, not quit: quit asks every visible window to close again, the card
  // answers with another end request, and the program never ends.
  QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// No handler is running yet, and no window exists to report in.
void ReportStartFailure(const char* message) {
  const QString title = toolkit::ApplicationTitle();
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), message);
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
    QMessageBox::critical(nullptr, title, QString::fromUtf8(message));
  }
}

}  // namespace

bool DisplayAvailable() {
#if defined(Q_OS_LINUX)
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#else
  return true;
#endif
}

int Start() {
  toolkit::SetApplicationTitle(toolkit::ApplicationTitleFromFile(QCoreApplication::applicationFilePath()));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
  QApplication::setQuitOnLastWindowClosed(false);  // the close requests decide
  toolkit::PrepareApplicationLook();

  std::optional<Program> program;
  try {
    program.emplace(EndEventLoop);
  } catch (const std::exception& failure) {
    ReportStartFailure(failure.what());
    return 1;
  }
  program->run();
  QApplication::exec();
  return 0;  // the windows are destroyed on the way out, the calculator first
}

}  // namespace shell

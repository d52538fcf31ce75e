#include "shell/start.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <optional>

#include "card/window/jpeg_source.h"
#include "shell/command_line.h"
#include "shell/display.h"
#include "shell/program.h"
#include "toolkit/application.h"
#include "toolkit/application_look.h"
#include "toolkit/application_title.h"

namespace shell {
namespace {

void EndEventLoop() {
  // Posted, so that the handler that asked for the end runs to its end first.
  // exit, not quit: quit asks every window to close again, which the card
  // answers by asking for the end again.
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

int Main(int argc, char** argv, const std::function<void()>& windowsMade) {
  if (const std::optional<int> ended = HandleCommandLine(argc, argv)) return *ended;  // no display needed
  if (const std::string problem = DisplayProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  card::DecodeShownPicturesAhead();  // while Qt loads
  toolkit::Application application(argc, argv);
  return Start(windowsMade);
}

int Start(const std::function<void()>& windowsMade) {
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
  if (windowsMade) windowsMade();
  program->run();
  QApplication::exec();
  return 0;  // the windows are destroyed on the way out, the calculator first
}

}  // namespace shell

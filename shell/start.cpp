#include "shell/start.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <optional>

#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "shell/command_line.h"
#include "shell/display.h"
#include "shell/program.h"
#include "toolkit/application.h"
#include "toolkit/application_look.h"
#include "toolkit/application_title.h"
#include "toolkit/fonts.h"
#include "toolkit/handler_dispatch.h"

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

int EndingOnStartFailure(const std::function<int()>& steps) {
  try {
    return steps();
  } catch (const std::exception& failure) {
    ReportStartFailure(failure.what());
  } catch (...) {
    ReportStartFailure(toolkit::kUnknownFailure);
  }
  return 1;
}

int Main(int argc, char** argv) {
  if (const std::optional<int> ended = HandleCommandLine(argc, argv)) return *ended;  // no display needed
  const DisplayDescription display = DescribeDisplay();
  if (!display.problem.empty()) {
    std::fprintf(stderr, "%s\n", display.problem.c_str());
    return 1;
  }
  // Known before Qt is, the display lets the pictures decode for it while Qt loads.
  card::JpegPictures cardPictures({.paletted = display.paletted});
  Tfrm_forma1::DecodeShownPicturesAhead(cardPictures);
  toolkit::LoadFontConfigurationAhead();
  toolkit::PrepareGlyphEngine();
  toolkit::Application application(argc, argv);
  return Start(std::move(cardPictures));
}

int Start(card::JpegPictures cardPictures) {
  toolkit::SetApplicationTitle(toolkit::ApplicationTitleFromFile(QCoreApplication::applicationFilePath()));
  std::optional<Program> program;
  const int started = EndingOnStartFailure([&] {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
    QApplication::setQuitOnLastWindowClosed(false);  // the close requests decide
    toolkit::PrepareApplicationLook(layout::ProgramFaces());
    // The calculator is made once the card has painted: its failure is still
    // the start's.
    program.emplace(EndEventLoop, std::move(cardPictures), [](std::exception_ptr failure) {
      if (EndingOnStartFailure([&]() -> int { std::rethrow_exception(failure); }) != 0) {
        QCoreApplication::exit(1);
      }
    });
    program->run();
    return 0;
  });
  if (started != 0) return started;
  return QApplication::exec();  // the windows are destroyed on the way out, the calculator first
}

}  // namespace shell

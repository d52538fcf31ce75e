// The program's start-up, step by step as shell::Main and shell::Start take
// them, each step's end stamped on the monotonic clock (which the driver
// shares) with the memory resident then, and the decodes begun ahead stamped
// where they end (linked with --wrap=jpeg_finish_decompress). After the
// card's first paint it prints one line:
//   painted
//   steps main=MS@KIB qt=... fonts=... style=... card=... shown=... painted=...
//         calculator=... decodes=MS paintwait=MS peak=KIB pixels=BYTES
// (the calculator made after the first paint, as the program makes it)
// (MS on the monotonic clock in ms, KIB resident in KiB; paintwait is the
// part of the first paint that waited for a decode begun ahead).
#include <QApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QResource>

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "calculator/window/tfrm_f1.h"
#include "first_paint_probe.h"
#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "shell/display.h"
#include "toolkit/accessibility.h"
#include "toolkit/application.h"
#include "toolkit/application_look.h"
#include "toolkit/application_title.h"
#include "toolkit/fonts.h"
#include "toolkit/picture.h"

namespace {

using bench::NowMs;
using bench::Stamp;
using bench::StatusKiB;

std::mutex decodesMutex;
double lastDecodeEnd = 0;  // of the decodes on other threads than the window's
std::thread::id windowThread;

}  // namespace

extern "C" boolean __real_jpeg_finish_decompress(j_decompress_ptr cinfo);
extern "C" boolean __wrap_jpeg_finish_decompress(j_decompress_ptr cinfo) {
  const boolean finished = __real_jpeg_finish_decompress(cinfo);
  if (std::this_thread::get_id() != windowThread) {
    const std::lock_guard lock(decodesMutex);
    lastDecodeEnd = std::max(lastDecodeEnd, NowMs());
  }
  return finished;
}

int main(int argc, char** argv) {
  windowThread = std::this_thread::get_id();
  Stamp("main");
  const shell::DisplayDescription display = shell::DescribeDisplay();
  if (!display.problem.empty()) return 1;
  card::JpegPictures cardPictures({.paletted = display.paletted});
  Tfrm_forma1::DecodeShownPicturesAhead(cardPictures);
  toolkit::LoadFontConfigurationAhead();
  toolkit::PrepareGlyphEngine();
  toolkit::Application application(argc, argv);
  toolkit::SetApplicationTitle(toolkit::ApplicationTitleFromFile(QCoreApplication::applicationFilePath()));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.ico")));
  QApplication::setQuitOnLastWindowClosed(false);
  Stamp("qt");
  // toolkit::PrepareApplicationLook, its faces first: the style's fonts are made after them either way.
  const toolkit::Faces faces = layout::ProgramFaces();
  toolkit::InstallPackedFaces(faces.packedFolder);
  toolkit::InstallFontFiles(faces.paths);
  toolkit::InstallFaceSubstitutes(faces.substitutes);
  Stamp("fonts");
  QApplication::setStyle(QStringLiteral("Fusion"));
  toolkit::InstallAccessibility();
  Stamp("style");
  Tfrm_forma1 card(std::move(cardPictures));
  Stamp("card");
  std::optional<Tfrm_f1> calculator;  // made once the card has painted, as shell::Program makes it

  double paintBegun = 0, paintWait = 0;
  struct Watcher : QObject {
    std::function<void()> before;
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && !seen) {
        seen = true;
        before();
      }
      return false;
    }
  } watcher;
  watcher.before = [&] {
    Stamp("shown");
    paintBegun = NowMs();
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          Stamp("painted");
          bench::PeakAtPaint() = StatusKiB("VmHWM:");
          std::fputs("painted\n", stdout);
          std::fflush(stdout);
          bench::MemoryAtPaint() = bench::MemoryFigures();
          {
            const std::lock_guard lock(decodesMutex);
            paintWait = std::max(0.0, lastDecodeEnd - paintBegun);
          }
          calculator.emplace();
          Stamp("calculator");
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
  };
  card.surface()->installEventFilter(&watcher);
  card.show();
  card.raise();
  card.activateWindow();
  QApplication::exec();

  // What the pictures on show hold: each decode whole (a sample a component,
  // or one palette index a pixel), and the part drawn (32 bits a device pixel).
  std::uint64_t pixels = 0;
  for (const toolkit::ControlRow& control : card::CardControls({})) {
    const auto* row = std::get_if<toolkit::PictureRow>(&control);
    if (row == nullptr || row->hidden) continue;
    const QResource packed(QString::fromUtf8(row->picture.resource.data(), static_cast<qsizetype>(row->picture.resource.size())));
    const auto header = card::ReadJpegHeader({packed.data(), static_cast<std::size_t>(packed.size())}).header;
    if (!header) return 1;
    const std::uint64_t sample = header->components == 1 || display.paletted ? 1 : 3;
    pixels += std::uint64_t(header->width) * std::uint64_t(header->height) * sample;
    const auto* picture = card.graphic<toolkit::Picture>(row->name);
    const QRect drawn = picture->destination().intersected(picture->box());
    const QSize device = (QSizeF(drawn.size()) * card.devicePixelRatioF()).toSize();
    pixels += std::uint64_t(device.width()) * std::uint64_t(device.height()) * 4;
  }
  char more[128];
  std::snprintf(more, sizeof more, " decodes=%.3f paintwait=%.3f pixels=%llu", lastDecodeEnd, paintWait,
                static_cast<unsigned long long>(pixels));
  bench::PrintSteps(more);
  return 0;
}

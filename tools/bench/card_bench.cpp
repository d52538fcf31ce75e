// The card window's costs: creating it, its first paint (which decodes the
// five pictures visible at start) beside those bare decodes, a repaint once
// decoded, one carousel step, and the step to each photo's first showing.
// Targets: repaint under 2 ms, step under 1 ms, every step within a frame
// (16 ms). --short runs each once, to show that they still run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QResource>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "toolkit/picture.h"

namespace {

// The offscreen backing store's format: an opaque picture is copied, not blended.
QImage ClientImage() {
  return QImage(card::CardForm().clientWidth, card::CardForm().clientHeight, QImage::Format_RGB32);
}

int repetitions = 15;  // of the first-showing steps, each a fresh window

std::span<const std::uint8_t> ResourceBytes(const char* path) {
  const QResource packed(QString::fromLatin1(path));
  return {packed.data(), static_cast<std::size_t>(packed.size())};
}

void BM_CreateCard(benchmark::State& state) {
  for (auto _ : state) {
    Tfrm_forma1 window{card::JpegPictures(card::ScreenDisplay())};
    benchmark::DoNotOptimize(&window);
  }
}
BENCHMARK(BM_CreateCard)->Unit(benchmark::kMillisecond);

void BM_FirstPaint(benchmark::State& state) {
  QImage image = ClientImage();
  for (auto _ : state) {
    Tfrm_forma1 window{card::JpegPictures(card::ScreenDisplay())};
    window.surface()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond);

void BM_DecodeVisibleFive(benchmark::State& state) {
  const std::array pictures = {ResourceBytes(":/card/fon.jpg"), ResourceBytes(":/card/niz.jpg"),
                               ResourceBytes(":/card/me.jpg"), ResourceBytes(":/card/parodia.jpg"),
                               ResourceBytes(":/card/photo1.jpg")};
  for (auto _ : state) {
    for (const auto& bytes : pictures) benchmark::DoNotOptimize(card::DecodeJpeg(bytes));
  }
}
BENCHMARK(BM_DecodeVisibleFive)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State& state) {
  Tfrm_forma1 window{card::JpegPictures(card::ScreenDisplay())};
  QImage image = ClientImage();
  window.surface()->render(&image);  // decodes what is visible
  for (auto _ : state) {
    window.surface()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

void BM_CarouselStepRepaint(benchmark::State& state) {
  Tfrm_forma1 window{card::JpegPictures(card::ScreenDisplay())};
  QImage image = ClientImage();
  const auto& ring = card::kCarouselRing;
  // changed[i]: what a step from photo i to the next one repaints.
  std::array<QRegion, ring.size()> changed;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    changed[i] = QRegion(window.graphic<toolkit::Picture>(ring[i])->box()) |
                 QRegion(window.graphic<toolkit::Picture>(ring[(i + 1) % ring.size()])->box());
  }
  // A whole round first, so that every photo is decoded before timing.
  window.surface()->render(&image);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    window.Bbtn_rightClick();
    window.surface()->render(&image);
  }
  for (const std::string_view name : ring) {
    if (!window.graphic<toolkit::Picture>(name)->isDecoded()) state.SkipWithError("a photo is not decoded");
  }
  std::size_t shown = 0;  // a whole round ends where it began
  for (auto _ : state) {
    window.Bbtn_rightClick();
    window.surface()->render(&image, QPoint(), changed[shown]);
    shown = (shown + 1) % ring.size();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_CarouselStepRepaint)->Unit(benchmark::kMicrosecond);

// The step to photo `range(1)`'s first showing (2 to 6), its paint included,
// the steps before it taken at once: with `range(0)` 0 the window never
// waits for input, so the photo decodes at that paint, as it would without a
// decode ahead; with 1 the window has been idle, as between a user's
// clicks, and the photo was decoded ahead on a worker. `range(2)` 1: for a
// display of 8 bits a pixel, whose photos go through the two-pass quantizer.
void BM_FirstShowingStep(benchmark::State& state) {
  const bool idle = state.range(0) != 0;
  const auto to = static_cast<std::size_t>(state.range(1));
  const card::PictureDisplay display{.paletted = state.range(2) != 0};
  const auto& ring = card::kCarouselRing;
  QImage image = ClientImage();
  for (auto _ : state) {
    Tfrm_forma1 window{card::JpegPictures(display)};
    window.surface()->render(&image);
    for (std::size_t shown = 1; shown + 1 < to; ++shown) {
      window.Bbtn_rightClick();
      window.surface()->render(&image);
    }
    if (idle) {
      QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);  // what an idle loop runs
      std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a user's pause, long beside a decode
    }
    const QRegion changed =
        QRegion(window.graphic<toolkit::Picture>(ring[to - 2])->box()) | QRegion(window.graphic<toolkit::Picture>(ring[to - 1])->box());
    const auto start = std::chrono::steady_clock::now();
    window.Bbtn_rightClick();
    window.surface()->render(&image, QPoint(), changed);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!window.graphic<toolkit::Picture>(ring[to - 1])->isDecoded()) state.SkipWithError("the photo was not drawn");
  }
}

void FirstShowingArguments(benchmark::internal::Benchmark* benchmark) {
  for (int paletted = 0; paletted <= 1; ++paletted) {
    for (int idle = 0; idle <= 1; ++idle) {
      for (int photo = 2; photo <= 6; ++photo) benchmark->Args({idle, photo, paletted});
    }
  }
  benchmark->ArgNames({"idle", "photo", "paletted"})->UseManualTime()->Iterations(1)->Repetitions(repetitions);
  benchmark->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // --short: every benchmark once, a smoke run that still prints its figures.
  std::vector<char*> arguments(argv, argv + argc);
  std::string shortTime = "--benchmark_min_time=0.001";  // seconds, Google Benchmark 1.7
  if (const auto found = std::find_if(arguments.begin(), arguments.end(),
                                      [](const char* a) { return std::strcmp(a, "--short") == 0; });
      found != arguments.end()) {
    *found = shortTime.data();
    repetitions = 1;
  }
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  benchmark::RegisterBenchmark("BM_FirstShowingStep", BM_FirstShowingStep)->Apply(FirstShowingArguments);
  // Each decode frees megabytes at the top of the heap; glibc would hand the
  // pages back and the next decode fault them in again, which under this VM
  // outweighs the decode itself (see picture_bench.cpp). Kept for every
  // benchmark here, so that their ratios compare like with like.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook(layout::ProgramFaces());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

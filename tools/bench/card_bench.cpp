// The card window's costs: creating it, its first paint (which decodes the
// five pictures visible at start) beside those bare decodes, a repaint once
// decoded, and one carousel step. Targets: repaint under 2 ms, step under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QResource>

#include <array>
#include <cstdlib>
#include <span>

#include <malloc.h>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "toolkit/picture.h"

namespace {

constexpr QSize kClient(578, 727);

// The offscreen backing store's format: an opaque picture is copied, not blended.
QImage ClientImage() { return QImage(kClient, QImage::Format_RGB32); }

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

}  // namespace

int main(int argc, char** argv) {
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

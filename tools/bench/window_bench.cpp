// The calculator window's costs: creating it, and one press of "=".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdlib>

#include "calculator/window/tfrm_f1.h"
#include "layout/face_files.h"

namespace {

// The first benchmark times building and destroying a window on each pass, the second only the
// click handler, its window and inputs being set up before the loop, and main gives both the
// QApplication that widgets need.
void BM_CreateCalculatorWindow(benchmark::State& state) {
  for (auto _ : state) {
    Tfrm_f1 window;
    benchmark::DoNotOptimize(&window);
  }
}
BENCHMARK(BM_CreateCalculatorWindow)->Unit(benchmark::kMillisecond);

void BM_PressEquals(benchmark::State& state) {
  Tfrm_f1 window;
  window.edt_vvod->setText("2.5");
  window.scaleChoices[4]->setChecked(true);
  for (QCheckBox* box : window.unitChoices) box->setChecked(true);
  for (auto _ : state) window.bbtn_rezClick();
}
BENCHMARK(BM_PressEquals)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so the default must be set first; a
  // value already in the environment wins.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook(layout::ProgramFaces());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Peak resident memory of an empty form of the card's size ("bare") and of
// the card with all six photos shown in turn ("card"), in MiB; their
// difference is what the card's pictures cost. The heap keeps glibc's own
// settings: this is the program as it runs.
#include <QApplication>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"

namespace {

// An empty form of the card's own size and colour.
toolkit::FormRow BareForm() {
  toolkit::FormRow bare = card::CardForm();
  bare.title = "bare";
  bare.menuBarName = {};
  return bare;
}

void PaintNow(QWidget& window) {
  QApplication::processEvents();
  window.repaint();
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

// The samples the card's ten pictures decode to, from their headers: a
// sample a component, or one palette index a pixel.
double DecodedMiB(bool paletted) {
  static constexpr const char* kPictures[] = {"fon", "niz", "me", "parodia", "photo1",
                                              "photo2", "photo3", "photo4", "photo5", "photo6"};
  std::uint64_t bytes = 0;
  for (const char* name : kPictures) {
    const QResource packed(QStringLiteral(":/card/%1.jpg").arg(QLatin1String(name)));
    const auto header =
        card::ReadJpegHeader({packed.data(), static_cast<std::size_t>(packed.size())}).header.value();
    const std::uint64_t sample = header.components == 1 || paletted ? 1 : 3;
    bytes += static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) * sample;
  }
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool card = argc == 2 && std::strcmp(argv[1], "card") == 0;
  if (argc != 2 || (!card && std::strcmp(argv[1], "bare") != 0)) {
    std::fprintf(stderr, "usage: %s bare|card\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook(layout::ProgramFaces());
  if (card) {
    Tfrm_forma1 window{card::JpegPictures(card::ScreenDisplay())};
    window.show();
    PaintNow(window);
    for (int step = 0; step < 5; ++step) {
      window.Bbtn_rightClick();
      PaintNow(window);
    }
    for (const std::string_view name : card::kCarouselRing) {
      if (!window.graphic<toolkit::Picture>(name)->isDecoded()) {
        std::fprintf(stderr, "%.*s was never drawn\n", static_cast<int>(name.size()), name.data());
        return 1;
      }
    }
    std::printf("card: peak RSS %.1f MiB (the ten pictures decode to %.1f MiB)\n", PeakMiB(),
                DecodedMiB(card::ScreenDisplay().paletted));
  } else {
    toolkit::Form window(BareForm(), {}, {});
    window.show();
    PaintNow(window);
    std::printf("bare: peak RSS %.1f MiB\n", PeakMiB());
  }
  return 0;
}

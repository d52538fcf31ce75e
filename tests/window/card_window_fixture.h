#pragma once

// What the card window's tests share: a fresh window for each slot, shown on
// demand, failures reported into a list rather than a box, and the photos by
// their numbers in the ring.
#include <QApplication>
#include <QFile>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <memory>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/jpeg_source.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/picture.h"

using Photos = QList<int>;  // photo numbers of the ring, 1 to 6

inline const QColor kYellow(255, 255, 0), kSkyBlue(166, 202, 240);

// A packed picture decoded apart from the window, as the window would decode it.
inline card::DecodedPicture DecodePacked(const char* resource, bool paletted = false) {
  QFile file(QString::fromLatin1(resource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return card::DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())},
                          {.palettedDisplay = paletted});
}

// The colours of photo 1 as drawn: at most 236 on a paletted display.
inline qsizetype PhotoOneColours(const QImage& shown) {
  QSet<QRgb> colours;
  for (int y = 464; y < 464 + 225; ++y) {
    for (int x = 383; x < 383 + 147; ++x) colours.insert(shown.pixel(x, y));
  }
  return colours.size();
}

class CardWindowFixture : public QObject {
 protected:
  std::unique_ptr<Tfrm_forma1> window;
  QStringList reported;

  // For initTestCase: the program's look, once, and failures into `reported`.
  void prepareApplication() {
    toolkit::PrepareApplicationLook(layout::ProgramFaces());
    toolkit::SetFailureReporter([this](const std::string& message) { reported << QString::fromStdString(message); });
  }
  // For init: a fresh window, hidden, for the screen it is shown on.
  void makeWindow() {
    reported.clear();
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures(card::ScreenDisplay()));
  }

  toolkit::Picture* photo(int number) const {
    return window->graphic<toolkit::Picture>(card::kCarouselRing[static_cast<std::size_t>(number - 1)]);
  }
  Photos visiblePhotos() const {
    Photos shown;
    for (int n = 1; n <= 6; ++n) {
      if (photo(n)->isVisible()) shown << n;
    }
    return shown;
  }
  QStringList decodedPictures() const {
    QStringList names;
    for (const auto& graphic : window->surface()->graphics().graphics()) {
      if (auto* picture = dynamic_cast<toolkit::Picture*>(graphic.get()); picture && picture->isDecoded()) {
        names << picture->name();
      }
    }
    return names;
  }
  QImage surfaceImage() const { return window->surface()->grab().toImage(); }
  void showWindow() {
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }
};

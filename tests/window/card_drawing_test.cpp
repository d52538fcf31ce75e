// What the card's pictures and labels put on the screen: each picture's own
// pixels at its destination's scale, its rectangle and no more, the labels'
// fills over what lies beneath, at any density and on a paletted display.
#include <QApplication>
#include <QPainter>
#include <QTest>

#include "tests/window/card_window_fixture.h"
#include "toolkit/label.h"

namespace {

// The decoder's pixels as colours, each sample looked up in its palette
// where it has one: built pixel by pixel, apart from the window's own path.
QImage ColoursOf(const card::DecodedPicture& picture) {
  // Only the rows decoded become image rows, so a picture whose decoding stopped early gives a
  // shorter image.
  QImage image(picture.width, picture.rowsDecoded, QImage::Format_RGB32);
  for (int y = 0; y < picture.rowsDecoded; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Samples lie row after row with no padding, so in a picture 1000 wide the pixel (5, 2) is
      // number 2005. The factors are widened before they are multiplied, so the product is not
      // formed in int.
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
      if (picture.format == card::PixelFormat::Indexed8) {
        const auto& [r, g, b] = picture.palette.at(picture.samples[at]);
        image.setPixel(x, y, qRgb(r, g, b));
      } else {
        // Full colour takes three samples a pixel, so pixel 2005 starts at sample 6015.
        image.setPixel(x, y, qRgb(picture.samples[3 * at], picture.samples[3 * at + 1], picture.samples[3 * at + 2]));
      }
    }
  }
  return image;
}

// Reads one pixel, in the picture's own coordinates, straight from its samples. It looks up no
// palette and checks no bounds, so the picture must be full colour and the point inside its
// decoded rows. In a picture 958 wide, (186, 107) starts at sample (107 * 958 + 186) * 3 = 308076.
QColor PixelOf(const card::DecodedPicture& picture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3;
  return {picture.samples[at], picture.samples[at + 1], picture.samples[at + 2]};
}

}  // namespace

// Each slot starts from the fixture's fresh hidden window. A slot that needs a given kind of
// display puts its own window in place before showing anything.
class CardDrawingTest : public CardWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareApplication(); }
  void init() { makeWindow(); }
  void cleanup() { window.reset(); }

  void picturesReachTheScreenAsDecodedAtTheirDestinationsScale_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("paletted");
    QTest::newRow("colour photo, scaled down") << "img_1" << ":/card/photo1.jpg" << false;
    QTest::newRow("grey side picture, through its 236 levels") << "img_Parodia" << ":/card/parodia.jpg" << false;
    QTest::newRow("colour photo on a paletted display") << "img_1" << ":/card/photo1.jpg" << true;
    QTest::newRow("background, centred and cut") << "img_Fon" << ":/card/fon.jpg" << false;
  }
  void picturesReachTheScreenAsDecodedAtTheirDestinationsScale() {
    QFETCH(QString, name);
    QFETCH(QString, resource);
    QFETCH(bool, paletted);
    // Replaces the window made by init, so that the row and not the machine's screen decides
    // whether the display counts as paletted.
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = paletted}));
    showWindow();
    const QImage shown = surfaceImage().convertToFormat(QImage::Format_RGB32);
    const auto* picture = window->graphic<toolkit::Picture>(name.toStdString());
    const card::DecodedPicture decoded = DecodePacked(resource.toLatin1().constData(), paletted);
    // The whole "or" is the condition here: a grey picture is indexed on any display, a colour
    // photo only on a paletted one.
    QCOMPARE(decoded.format, paletted || name == "img_Parodia" ? card::PixelFormat::Indexed8 : card::PixelFormat::Rgb24);
    const QRect target = picture->destination();
    // Nearest-neighbour scaling invents no colours, so the comparison below can be exact instead
    // of allowing a tolerance.
    const QImage expected = ColoursOf(decoded).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Where nothing drawn later covers it, every pixel of the picture's part in its box.
    QRegion uncovered = target.intersected(picture->box()).intersected(shown.rect());
    // The graphics come in drawing order. The flag is raised only after the picture itself has
    // been passed, so its own box is not cut away.
    bool later = false;
    for (const auto& graphic : window->surface()->graphics().graphics()) {
      if (later && graphic->isVisible()) uncovered -= graphic->box();
      later = later || graphic.get() == picture;
    }
    for (const QWidget* child : window->surface()->findChildren<QWidget*>()) uncovered -= child->geometry();
    int differing = 0, compared = 0;
    for (const QRect& part : uncovered) {
      compared += part.width() * part.height();
      for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
          // The expected image starts at the destination's corner, which may lie outside the
          // window: with the background's left edge at -186, screen column 0 is its column 186.
          if (shown.pixel(x, y) != expected.pixel(x - target.left(), y - target.top())) ++differing;
        }
      }
    }
    // Guards against passing on next to nothing: photo 1 alone offers 147 * 225 = 33075 pixels
    // before anything is cut away.
    QVERIFY2(compared > 10000, qPrintable(QString::number(compared)));
    QCOMPARE(differing, 0);
  }

  void photoOneCoversExactlyItsRectangle() {
    showWindow();
    const QImage with = surfaceImage();
    photo(1)->setVisible(false);
    const QImage without = surfaceImage();
    QRect changed;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x) {
        // Each changed pixel widens the bounding rectangle, so one stray pixel outside the photo
        // would make it too large.
        if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
      }
    }
    // The photo is centred in a box 161 wide that starts at 376: (161 - 147) / 2 = 7, which gives
    // 383.
    QCOMPARE(changed, QRect(383, 464, 147, 225));
  }

  void backgroundsShowTheirMiddleAtOwnSize() {
    showWindow();
    const QImage shown = surfaceImage();
    const card::DecodedPicture niz = DecodePacked(":/card/niz.jpg");
    const card::DecodedPicture fon = DecodePacked(":/card/fon.jpg");
    QVERIFY(niz.failure.empty() && fon.failure.empty());
    // Places where nothing lies over the backgrounds.
    for (const QPoint at : {QPoint(0, 700), QPoint(5, 726), QPoint(572, 720), QPoint(103, 700)}) {
      // This background's corner is at (-315, 133), so the window's (0, 700) shows the picture's
      // (315, 567).
      QCOMPARE(shown.pixelColor(at), PixelOf(niz, at.x() + 315, at.y() - 133));
    }
    for (const QPoint at : {QPoint(0, 0), QPoint(60, 20), QPoint(577, 300), QPoint(20, 360)}) {
      QCOMPARE(shown.pixelColor(at), PixelOf(fon, at.x() + 186, at.y() + 107));
    }
  }

  void labelsCoverWhatLiesBeneath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("lbl_title over the background") << "lbl_title" << kYellow;
    QTest::newRow("lbl_Iam over the lower background") << "lbl_Iam" << kYellow;
    QTest::newRow("lbl_me over the portrait and the side picture") << "lbl_me" << kSkyBlue;
  }
  void labelsCoverWhatLiesBeneath() {
    QFETCH(QString, name);
    QFETCH(QColor, fill);
    showWindow();
    auto* label = window->graphic<toolkit::Label>(name.toStdString());
    // Clipped to the surface, so the loops below read no pixel outside the grabbed images.
    const QRect box = label->box().intersected(window->surface()->rect());
    const QImage with = surfaceImage();
    label->setVisible(false);
    const QImage without = surfaceImage();
    label->setVisible(true);
    int filled = 0, covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        if (with.pixelColor(x, y) == fill) ++filled;
        // Counts only pixels that had another colour without the label; a fill over the same
        // colour would prove nothing.
        if (with.pixelColor(x, y) == fill && without.pixelColor(x, y) != fill) ++covered;
      }
    }
    // The letters take their share of the box, so a third of its area is asked for and not all of
    // it.
    QVERIFY2(filled > box.width() * box.height() / 3, qPrintable(QString::number(filled)));
    QVERIFY2(covered > box.width() * box.height() / 3, qPrintable(QString::number(covered)));  // a picture was there
    // The whole box is filled, text or not (its bottom row may lie under a later label).
    for (const QPoint corner : {box.topLeft(), box.topRight()}) QCOMPARE(with.pixelColor(corner), fill);
  }

  void denseScreensDrawPicturesFromTheirOwnPixels() {
    showWindow();
    QImage dense(window->surface()->size() * 2, QImage::Format_RGB32);
    // With a ratio of 2 the surface still draws in its own coordinates, and each of its pixels
    // becomes a 2 x 2 block of the image.
    dense.setDevicePixelRatio(2);
    window->surface()->render(&dense);
    // Photo 1 is shrunk: at twice the density it shows twice the picture's
    // rows and columns, not its 1x render blown up in 2 x 2 blocks.
    int blocks = 0, uniform = 0;
    for (int y = 464 * 2; y < (464 + 225) * 2; y += 2) {
      for (int x = 383 * 2; x < (383 + 147) * 2; x += 2) {
        ++blocks;
        const QRgb c = dense.pixel(x, y);
        if (dense.pixel(x + 1, y) == c && dense.pixel(x, y + 1) == c && dense.pixel(x + 1, y + 1) == c) ++uniform;
      }
    }
    // Neighbouring photo pixels can be equal by chance, so some uniform blocks are allowed, but
    // fewer than half of the 147 * 225.
    QVERIFY2(uniform < blocks / 2, qPrintable(QString("%1 of %2 blocks uniform").arg(uniform).arg(blocks)));
    // Still exactly its rectangle: the column left of it shows what lies beneath.
    const QImage plain = surfaceImage();
    QCOMPARE(QColor(dense.pixel(382 * 2, 500 * 2)), plain.pixelColor(382, 500));
  }

  void palettedDisplaysQuantizeThePhotos() {
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = true}));
    showWindow();
    const qsizetype colours = PhotoOneColours(surfaceImage());
    // The lower bound catches a blank or nearly flat picture, which would meet the upper one
    // easily.
    QVERIFY2(colours <= 236 && colours > 64, qPrintable(QString::number(colours)));
    auto truecolour = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = false}));
    truecolour->show();
    QVERIFY(QTest::qWaitForWindowExposed(truecolour.get()));
    const qsizetype more = PhotoOneColours(truecolour->surface()->grab().toImage());
    // The same photo in full colour must exceed 236 colours, or the limit above would say nothing
    // about the paletted display.
    QVERIFY2(more > 236, qPrintable(QString::number(more)));
  }
};

QTEST_MAIN(CardDrawingTest)
#include "card_drawing_test.moc"

// At a fractional scale (run at QT_SCALE_FACTOR=1.25) a client area begins
// where the menu bar above it ends, which falls between device pixels by a
// fraction that follows the bar's height: the bar's face differs from one
// platform to another, and what the area draws must not follow it.
#include <QApplication>
#include <QTest>

#include <memory>

#include "layout/face_files.h"
#include "layout/layout_tables.h"
#include "toolkit/fonts.h"
#include "toolkit/label.h"
#include "toolkit/surface.h"

using namespace toolkit;

namespace {

constexpr int kWidth = 340, kHeight = 200;
constexpr int kPlainBar = 19;  // the menu bar's height on Linux with the stand-in faces

// The client area drawn under a bar `bar` logical pixels high, from the
// device row Qt begins it at, less its last row, which the window's rounded
// height may cut off.
QImage ClientUnder(int bar) {
  QWidget window;
  window.setFixedSize(kWidth, bar + kHeight);
  auto* surface = new Surface(QColor(166, 202, 240), &window);
  surface->setGeometry(0, bar, kWidth, kHeight);
  // A paragraph of the card's face and line step: at 125 % its 15 pixels
  // are 18.75, so that four lines meet every quarter of a device pixel.
  const QFont bookman = MakeFont(layout::Bookman());
  const Label::Style paragraph{.font = bookman, .colour = Qt::black, .background = QColor(166, 202, 240),
                               .wordWrap = true, .lineStep = LineStep(bookman)};
  surface->graphics().add(std::make_unique<Label>(
      "paragraph", QRect(8, 4, 321, 105), "В свободное время\nя играю на гитаре,\nслушаю старый рок\nи джаз, рисую\n"
      "забавные картинки,\nгуляю по лесу\nс фотоаппаратом",
      paragraph));
  // A group box on it, whose captions are drawn on its own surface.
  auto* group = new GroupBox(QStringLiteral("В каких единицах"), surface);
  group->setGeometry(8, 117, 200, 75);
  const QFont sans = MakeFont(layout::kFormFont);
  for (int row = 0; row < 3; ++row) {
    group->graphics().add(std::make_unique<Label>(QStringLiteral("unit%1").arg(row), QRect(13, 18 + 17 * row, 150, 15),
                                                  QStringLiteral("в кв.метрах %1").arg(row),
                                                  Label::Style{.font = sans, .colour = Qt::black, .background = std::nullopt}));
  }
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return {};
  const QImage whole = window.grab().toImage();
  const qreal scale = whole.devicePixelRatio();
  const int top = qRound(bar * scale);
  return whole.copy(0, top, whole.width(), qRound(kHeight * scale) - 1);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return differing;
}

}  // namespace

class FractionalScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplicationLook(layout::ProgramFaces());
    QCOMPARE(qApp->devicePixelRatio(), 1.25);
  }

  // 20 logical pixels begin on a whole device pixel, 21 a quarter past one
  // (Qt on Windows), 22 half; the Linux bar of 19 three quarters.
  void aClientAreaDrawsTheSameUnderABarOfAnyHeight_data() {
    QTest::addColumn<int>("bar");
    for (int bar : {20, 21, 22}) QTest::addRow("%d", bar) << bar;
  }

  void aClientAreaDrawsTheSameUnderABarOfAnyHeight() {
    QFETCH(int, bar);
    const QImage plain = ClientUnder(kPlainBar), other = ClientUnder(bar);
    QVERIFY(!plain.isNull() && !other.isNull());
    QCOMPARE(DifferingPixels(other, plain), 0);
  }
};

QTEST_MAIN(FractionalScaleTest)
#include "fractional_scale_test.moc"

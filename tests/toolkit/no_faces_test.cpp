// A machine where no face at all can be found (as under the offscreen
// platform on Windows): the program still measures and draws its texts with
// what Qt gives it, and does not crash. Fontconfig is pointed at a
// configuration with no font folders before the application starts.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "toolkit/fonts.h"
#include "toolkit/label.h"

using namespace toolkit;

class NoFacesTest : public QObject {
  Q_OBJECT

 private slots:
  void noFaceIsFound() {
    // Without this the rest proves nothing: fontconfig still names its generic
    // families, but what Qt falls back to has no character map, it draws boxes.
    QStringList families = QFontDatabase::families();
    families << QString();
    for (const QString& family : families) {
      QVERIFY2(QRawFont::fromFont(QFont(family)).fontTable("cmap").isEmpty(), qPrintable(family));
    }
  }

  void namedFaces_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    for (const char* face : {"Bookman Old Style", "Comic Sans MS", "Arial Black", "MS Sans Serif"}) {
      QTest::addRow("%s", face) << QString::fromLatin1(face) << 12 << false;
      QTest::addRow("%s bold", face) << QString::fromLatin1(face) << 20 << true;
    }
  }

  // What Qt gives without a face draws each character as a box of the font's
  // height: the label still takes its lines' height, fills its box, and
  // draws on each line, inside the box only.
  void namedFaces() {
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);
    const std::string name = face.toStdString();
    const QFont font = MakeFont({.face = name, .height = height, .style = {.bold = bold}});
    const int step = LineStep(font);
    QCOMPARE(step, QFontMetrics(font).height());  // no stand-in here to step for
    QVERIFY2(step >= height, qPrintable(QString::number(step)));

    const QRect given(10, 10, 400, 60);
    Label label(QStringLiteral("text"), given, QStringLiteral("Моя\tвизитка\nкв.м"),
                Label::Style{font, Qt::black, Qt::white, true, step});
    label.fitToText();
    const QRect box = label.box();
    QCOMPARE(box.topLeft(), given.topLeft());
    QCOMPARE(box.height(), 2 * step);  // two lines, at the line feed
    QVERIFY(box.width() > 0 && box.width() <= given.width());

    QImage canvas(given.size() + QSize(20, 20), QImage::Format_RGB32);
    canvas.fill(Qt::yellow);
    {
      QPainter painter(&canvas);
      label.paint(painter);
    }
    int outside = 0, unfilled = 0;
    QList<int> inkPerLine(2, 0);
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const QRgb pixel = canvas.pixel(x, y);
        if (!box.contains(x, y)) {
          outside += pixel != qRgb(255, 255, 0) ? 1 : 0;
        } else if (pixel == qRgb(255, 255, 0)) {
          ++unfilled;
        } else if (pixel != qRgb(255, 255, 255)) {
          ++inkPerLine[(y - box.top()) / step];
        }
      }
    }
    QCOMPARE(outside, 0);
    QCOMPARE(unfilled, 0);
    QVERIFY2(inkPerLine[0] > 0 && inkPerLine[1] > 0, qPrintable(QString("%1 %2").arg(inkPerLine[0]).arg(inkPerLine[1])));
  }
};

int main(int argc, char** argv) {
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  const QString config = folder.filePath(QStringLiteral("fonts.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + folder.path().toUtf8() + "</cachedir></fontconfig>\n");
  file.close();
  qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
  qputenv("QT_QPA_FONTDIR", folder.path().toLocal8Bit());
  QApplication app(argc, argv);
  NoFacesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "no_faces_test.moc"

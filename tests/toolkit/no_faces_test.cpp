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
#include <QtTest>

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

  void namedFaces() {
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);
    const std::string name = face.toStdString();
    const QFont font = MakeFont({.face = name, .height = height, .style = {.bold = bold}});
    QVERIFY(LineStep(font) >= 0);

    Label label(QStringLiteral("text"), QRect(0, 0, 200, 60), QStringLiteral("Моя визитка\tкв.м"),
                Label::Style{font, Qt::black, Qt::white, true, LineStep(font)});
    label.fitToText();
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 200, 60), Qt::TextWordWrap, QStringLiteral("1 : 500 кв.м"));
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

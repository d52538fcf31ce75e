// Each window drawn whole, as render_window draws it, against its committed
// render, pixel for pixel: what the layout tables place, the faces draw and
// the drawing order covers, all at once. A mismatch leaves the render and a
// picture of the difference beside the test, and names them.
//
// The renders hold where they were drawn: offscreen, on Debian 12's FreeType
// and fontconfig, with the stand-in faces. Elsewhere the test skips, saying why.
// Drawn again by `cmake --build BUILD --target window_renders`.
#include <QApplication>
#include <QDir>
#include <QRawFont>
#include <QTest>

#include <string_view>

#include "layout/face_files.h"
#include "layout/layout_tables.h"
#include "toolkit/fonts.h"
#include "tools/render_window/window_render.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kCommittedRenders[];
extern const char kMismatchFolder[];

namespace {

// The committed render, dimmed, with every pixel that differs in magenta;
// what only one of the two pictures covers is magenta too.
QImage Difference(const QImage& committed, const QImage& rendered) {
  QImage difference(committed.size().expandedTo(rendered.size()), QImage::Format_RGB32);
  difference.fill(QColor(255, 0, 255));
  for (int y = 0; y < std::min(committed.height(), rendered.height()); ++y) {
    for (int x = 0; x < std::min(committed.width(), rendered.width()); ++x) {
      const QRgb was = committed.pixel(x, y);
      const int grey = 128 + qGray(was) / 4;
      if (was == rendered.pixel(x, y)) difference.setPixel(x, y, qRgb(grey, grey, grey));
    }
  }
  return difference;
}

// The pixels that differ: how many, and the rectangle they lie in.
struct Mismatch {
  qsizetype pixels = 0;
  QRect bounds;
};
Mismatch Compare(const QImage& committed, const QImage& rendered) {
  Mismatch found;
  const QSize whole = committed.size().expandedTo(rendered.size());
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const bool inBoth = committed.rect().contains(x, y) && rendered.rect().contains(x, y);
      if (inBoth && committed.pixel(x, y) == rendered.pixel(x, y)) continue;
      ++found.pixels;
      found.bounds |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

}  // namespace

class WindowRenderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      QSKIP(qPrintable("the committed renders are drawn offscreen with fontconfig's faces; the platform " +
                       QGuiApplication::platformName() + " draws other pixels"));
    }
    toolkit::PrepareApplicationLook(layout::ProgramFaces());
    // A face really installed draws other glyphs than its stand-in; a face
    // drawn by neither is a build or a machine that lacks the stand-ins.
    for (const toolkit::FaceSubstitute& face : layout::kFaces) {
      const QString named = QString::fromUtf8(face.face.data(), static_cast<qsizetype>(face.face.size()));
      // A stand-in may be found under the named face's own name: the file
      // drawn tells them apart, by its header table (checksum and dates).
      const QRawFont drawn = QRawFont::fromFont(toolkit::MakeFont({face.face, 15}));
      const QRawFont standIn = QRawFont::fromFont(toolkit::MakeFont({face.substitute, 15}));
      const QString substitute = QString::fromUtf8(face.substitute.data(), static_cast<qsizetype>(face.substitute.size()));
      const bool drawnInStandIn = standIn.familyName().compare(substitute, Qt::CaseInsensitive) == 0 &&
                                  !drawn.fontTable("head").isEmpty() && drawn.fontTable("head") == standIn.fontTable("head");
      if (!drawnInStandIn && drawn.familyName().compare(named, Qt::CaseInsensitive) == 0) {
        QSKIP(qPrintable(named + " is installed here: the committed renders are drawn with its stand-in"));
      }
      QVERIFY2(drawnInStandIn, qPrintable(named + " is drawn in " + drawn.familyName() + ", not in its stand-in " + substitute));
    }
  }

  void windowIsDrawnAsItsCommittedRender_data() {
    QTest::addColumn<QString>("name");
    for (const std::string_view name : render_window::kWindows) {
      QTest::newRow(name.data()) << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
  }
  void windowIsDrawnAsItsCommittedRender() {
    QFETCH(QString, name);
    const QString committedFile = QStringLiteral("%1/%2.png").arg(QString::fromUtf8(kCommittedRenders), name);
    const QImage committed = QImage(committedFile).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!committed.isNull(), qPrintable("cannot read " + committedFile));
    const QImage rendered = render_window::RenderWindow(name.toStdString()).convertToFormat(QImage::Format_RGB32);
    const Mismatch mismatch = Compare(committed, rendered);
    if (mismatch.pixels == 0) return;

    const QDir folder(QString::fromUtf8(kMismatchFolder));
    const QString renderFile = folder.filePath(name + "-render.png");
    const QString differenceFile = folder.filePath(name + "-difference.png");
    const bool saved = rendered.save(renderFile) && Difference(committed, rendered).save(differenceFile);
    const QRect& at = mismatch.bounds;
    QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2 (%3x%4 drawn, %5x%6 committed), within %7,%8 %9x%10; %11")
                         .arg(mismatch.pixels)
                         .arg(committedFile)
                         .arg(rendered.width())
                         .arg(rendered.height())
                         .arg(committed.width())
                         .arg(committed.height())
                         .arg(at.left())
                         .arg(at.top())
                         .arg(at.width())
                         .arg(at.height())
                         .arg(saved ? "the render is " + renderFile + ", the difference (in magenta) " + differenceFile
                                    : "and neither could be saved in " + folder.path())));
  }
};

// A plain application object, as render_window makes: QTEST_MAIN would set
// attributes of its own.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  WindowRenderTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_render_test.moc"

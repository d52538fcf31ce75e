// The program's real start, through its own start function and nothing set
// beforehand: what start-up alone gives the application and its windows.
// Each function is a test of its own (start_test.FUNCTION), each its own start.
#include <QApplication>
#include <QRawFont>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "layout/layout_tables.h"
#include "shell/start.h"
#include "shell/windows.h"
#include "toolkit/application_title.h"
#include "toolkit/label.h"

#ifdef _WIN32
#include "tests/shell/native_window.h"
#endif

namespace {

// What the program's one start gave, taken while it ran and after it ended;
// each test function judges one part of it.
struct Started {
  bool checked = false;
  QString title, applicationName, style;
  bool quitOnLastWindowClosed = true;
  bool packedIcon = false;
  bool references = false;
  bool sharedIcon = false;
  QStringList faceProblems;
  bool cardAlone = false;
  QStringList nativeProblems;
  int code = -1;
  bool referencesCleared = false;
};
Started started;

// Each label's face drawn as the layouts' face table says: the named face
// where it is installed, else its freely licensed substitute.
void NoteFacesDrawn(const toolkit::Form& window) {
  for (const auto& graphic : window.surface()->graphics().graphics()) {
    const auto* label = dynamic_cast<const toolkit::Label*>(graphic.get());
    if (label == nullptr) continue;
    const QFont& font = label->style().font;
    const QString drawn = QRawFont::fromFont(font).familyName();
    bool known = false;
    for (const toolkit::FaceSubstitute& row : layout::kFaces) {
      const QLatin1String face(row.face.data(), static_cast<qsizetype>(row.face.size()));
      const QLatin1String substitute(row.substitute.data(), static_cast<qsizetype>(row.substitute.size()));
      known = known || (font.family() == face && (drawn.compare(face, Qt::CaseInsensitive) == 0 ||
                                                  drawn.compare(substitute, Qt::CaseInsensitive) == 0));
    }
    if (!known) started.faceProblems << label->name() + " names " + font.family() + " and is drawn in " + drawn;
  }
}

void NoteStartedProgram() {
  started.title = toolkit::ApplicationTitle();
  started.applicationName = QApplication::applicationName();
  started.style = QApplication::style()->name();
  started.quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
  const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage asset = QImage(":/assets/icon.ico").convertToFormat(QImage::Format_ARGB32);
  started.packedIcon = !asset.isNull() && icon == asset;
  started.references = frm_forma1 != nullptr && frm_f1 != nullptr;
  if (!started.references) return;
  started.sharedIcon = frm_forma1->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() &&
                       frm_f1->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey();
  NoteFacesDrawn(*frm_forma1);
  NoteFacesDrawn(*frm_f1);
}

#ifdef _WIN32
// A shown window as Windows itself holds it: the card is of fixed size, the
// calculator resizable.
void NoteNativeWindow(QWidget& window, bool fixed) {
  const QStringList problems = test_support::FrameProblems(window, fixed) + test_support::IconProblems(window);
  for (const QString& problem : problems) started.nativeProblems << window.windowTitle() + ": " + problem;
}
#endif

}  // namespace

class StartTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's real start, once: its windows made, the card on screen,
  // then the end as the card's "ВЫХОД" asks for it.
  void initTestCase() {
    // Runs once the event loop does.
    QTimer::singleShot(0, [] {
      NoteStartedProgram();
      started.checked = true;
      if (frm_forma1 == nullptr || frm_f1 == nullptr) return QCoreApplication::exit(1);
      started.cardAlone = frm_forma1->isVisible() && !frm_f1->isVisible();
#ifdef _WIN32
      // On Windows by way of the calculator, each window checked as shown.
      NoteNativeWindow(*frm_forma1, true);
      frm_forma1->mn_drprojClick();
      QTimer::singleShot(0, [] {
        if (frm_f1 == nullptr) return QCoreApplication::exit(1);
        if (!frm_f1->isVisible()) started.nativeProblems << "the card's menu did not switch to the calculator";
        NoteNativeWindow(*frm_f1, false);
        frm_f1->mn_exitClick();
      });
#else
      frm_forma1->mn_vihodClick();
#endif
    });
    started.code = shell::Start(card::JpegPictures(card::ScreenDisplay()));
    started.referencesCleared = frm_forma1 == nullptr && frm_f1 == nullptr;
    QVERIFY2(started.checked, "the windows were never made");
  }

  void names() {
    QCOMPARE(started.title, QString("start_test"));
    QCOMPARE(started.applicationName, QString("start_test"));
  }
  void look() { QCOMPARE(started.style, QString("fusion")); }
  void lastWindowClosed() {
    QVERIFY2(!started.quitOnLastWindowClosed, "a closed last window ends the program by itself");
  }
  void icon() {
    QVERIFY2(started.packedIcon, "the program icon is not the packed icon");
    QVERIFY2(started.references, "the window references are not set");
    QVERIFY2(started.sharedIcon, "a window has an icon of its own");
  }
  void faces() {
    QVERIFY2(started.references, "the window references are not set");
    QVERIFY2(started.faceProblems.isEmpty(), qPrintable(started.faceProblems.join("; ")));
  }
  void cardAlone() { QVERIFY2(started.cardAlone, "the card alone is not shown"); }
  void nativeWindows() {
#ifndef _WIN32
    QSKIP("Windows' own view of the windows");
#endif
    QVERIFY2(started.nativeProblems.isEmpty(), qPrintable(started.nativeProblems.join("; ")));
  }
  void end() {
    QCOMPARE(started.code, 0);
    QVERIFY2(started.referencesCleared, "a window reference outlives its window");
  }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"

// The program's real start, through its own start function and nothing set
// beforehand: what start-up alone gives the application and its windows.
#include <QApplication>
#include <QRawFont>
#include <QStyle>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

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

std::vector<std::string> failures;

void Check(bool holds, const QString& what) {
  if (!holds) failures.push_back(what.toStdString());
}

// Each label's face drawn as the layouts' face table says: the named face
// where it is installed, else its freely licensed substitute.
void CheckFacesDrawn(const toolkit::Form& window) {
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
    Check(known, label->name() + " names " + font.family() + " and is drawn in " + drawn);
  }
}

void CheckStartedProgram() {
  Check(toolkit::ApplicationTitle() == "start_test", "the title is " + toolkit::ApplicationTitle());
  Check(QApplication::applicationName() == "start_test", "the application name is " + QApplication::applicationName());
  Check(QApplication::style()->name() == "fusion", "the look is " + QApplication::style()->name());
  Check(!QApplication::quitOnLastWindowClosed(), "a closed last window ends the program by itself");
  const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage asset = QImage(":/assets/icon.ico").convertToFormat(QImage::Format_ARGB32);
  Check(!asset.isNull() && icon == asset, "the program icon is not the packed icon");
  Check(frm_forma1 != nullptr && frm_f1 != nullptr, "the window references are not set");
  if (frm_forma1 == nullptr || frm_f1 == nullptr) return;
  Check(frm_forma1->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() &&
            frm_f1->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey(),
        "a window has an icon of its own");
  CheckFacesDrawn(*frm_forma1);
  CheckFacesDrawn(*frm_f1);
}

#ifdef _WIN32
// A shown window as Windows itself holds it: the card is of fixed size, the
// calculator resizable.
void CheckNativeWindow(QWidget& window, bool fixed) {
  const QStringList problems = test_support::FrameProblems(window, fixed) + test_support::IconProblems(window);
  for (const QString& problem : problems) Check(false, window.windowTitle() + ": " + problem);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  bool checked = false;
  // Runs once the event loop does: the windows made and the card on screen.
  QTimer::singleShot(0, [&checked] {
    CheckStartedProgram();
    checked = true;
    if (frm_forma1 == nullptr || frm_f1 == nullptr) return QCoreApplication::exit(1);
    // Only the card, then the end as the card's "ВЫХОД" asks for it.
    Check(frm_forma1->isVisible() && !frm_f1->isVisible(), "the card alone is not shown");
#ifdef _WIN32
    // On Windows by way of the calculator, each window checked as shown.
    CheckNativeWindow(*frm_forma1, true);
    frm_forma1->mn_drprojClick();
    QTimer::singleShot(0, [] {
      if (frm_f1 == nullptr) return QCoreApplication::exit(1);
      Check(frm_f1->isVisible(), "the card's menu did not switch to the calculator");
      CheckNativeWindow(*frm_f1, false);
      frm_f1->mn_exitClick();
    });
#else
    frm_forma1->mn_vihodClick();
#endif
  });
  const int code = shell::Start(card::JpegPictures(card::ScreenDisplay()));
  Check(checked, "the windows were never made");
  Check(code == 0, "the program ended with " + QString::number(code));
  Check(frm_forma1 == nullptr && frm_f1 == nullptr, "a window reference outlives its window");
  for (const std::string& failure : failures) std::printf("FAIL: %s\n", failure.c_str());
  std::printf("start_test: %s\n", failures.empty() ? "passed" : "failed");
  return failures.empty() ? 0 : 1;
}

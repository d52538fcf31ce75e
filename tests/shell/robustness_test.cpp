// Thousands of seeded random clicks, keys and menu commands over both
// windows: nothing may crash or leak, between two events at most one window
// is visible, and the only failure reported is the one a user can cause, the
// overflow of an area too large. The seed is fixed, so that every run is the
// same run; ROBUSTNESS_SEED runs another, ROBUSTNESS_EVENTS sets its length.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "shell/program.h"
#include "shell/windows.h"
#include "toolkit/handler_dispatch.h"

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

constexpr Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,   Qt::Key_Backtab,
                             Qt::Key_1,     Qt::Key_5,      Qt::Key_0,     Qt::Key_Period, Qt::Key_E,
                             Qt::Key_X,     Qt::Key_Dollar, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Delete};
const char* const kTexts[] = {"1", "2500", "1e305", "1e309", "$1F4", "0x10", " 12.5", "-3", "abc", "1500", ""};

constexpr std::uint64_t kSeed = 20240229;
// What a user can make the program report: an area whose ground area
// overflows a double. Any other report is a fault of the program's.
constexpr std::string_view kOverflow = "Floating point overflow";

}  // namespace

class RobustnessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::PrepareApplicationLook(layout::ProgramFaces()); }

  void randomUseKeepsTheProgramWhole() {
    const std::uint64_t seed = FromEnvironment("ROBUSTNESS_SEED", kSeed);
    const std::uint64_t events = FromEnvironment("ROBUSTNESS_EVENTS", 10000);
    qInfo("robustness: seed %llu, %llu events (ROBUSTNESS_SEED=%llu replays it)", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(events), static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };

    int ends = 0, overflows = 0;
    QStringList unexpected;  // each with the event that reported it
    std::uint64_t done = 0;
    // Into lists: a modal box would wait for a user.
    toolkit::SetFailureReporter([&](const std::string& message) {
      if (message == kOverflow) {
        ++overflows;
      } else {
        unexpected << QString("event %1: %2").arg(done).arg(QString::fromStdString(message));
      }
    });
    struct PutBack {  // on every way out, before the lists go
      ~PutBack() { toolkit::SetFailureReporter(nullptr); }
    } putBack;
    shell::Program program{[&ends] { ++ends; }, card::JpegPictures(card::ScreenDisplay())};
    program.run();
    QVERIFY(QTest::qWaitForWindowExposed(frm_forma1));

    QElapsedTimer clock;
    clock.start();
    for (; done < events && clock.elapsed() < 120'000; ++done) {
      toolkit::Form* shown = frm_forma1->isVisible() ? static_cast<toolkit::Form*>(frm_forma1)
                             : frm_f1->isVisible()   ? static_cast<toolkit::Form*>(frm_f1)
                                                     : nullptr;
      if (shown == nullptr) {  // a close request ended the program here: start it over, windows and all kept
        program.run();
        continue;
      }
      switch (below(10)) {
        case 0: {  // a click on one of the window's controls, so that runs get deep into the calculator
          const QList<QAbstractButton*> controls = shown->surface()->findChildren<QAbstractButton*>();
          QAbstractButton* control = controls[static_cast<qsizetype>(below(static_cast<std::size_t>(controls.size())))];
          QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
          break;
        }
        case 1:
        case 2:
        case 3: {  // a click anywhere in the client area
          QWidget* surface = shown->surface();
          const QPoint at(static_cast<int>(below(static_cast<std::size_t>(surface->width()))),
                          static_cast<int>(below(static_cast<std::size_t>(surface->height()))));
          QWidget* target = surface->childAt(at);
          if (target == nullptr) target = surface;
          QTest::mouseClick(target, below(8) == 0 ? Qt::RightButton : Qt::LeftButton, {}, target->mapFrom(surface, at));
          break;
        }
        case 4:
        case 5:
        case 6: {  // a key, with a modifier now and then
          QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : shown;
          const Qt::KeyboardModifiers modifiers = below(6) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
          QTest::keyClick(focus, kKeys[below(std::size(kKeys))], modifiers);
          break;
        }
        case 7: {  // a text typed into one of the calculator's fields
          if (shown != frm_f1) break;
          QLineEdit* fields[] = {frm_f1->edt_vvod, frm_f1->edt_drmas};
          QLineEdit* field = fields[below(2)];
          if (!field->isEnabled()) break;
          field->setFocus();
          field->selectAll();
          QTest::keyClicks(field, kTexts[below(std::size(kTexts))]);
          break;
        }
        case 8: {  // a menu command of the visible window
          const QList<QAction*> menus = shown->menuBar()->actions();
          const QList<QAction*> items = menus[static_cast<qsizetype>(below(static_cast<std::size_t>(menus.size())))]->menu()->actions();
          QAction* item = items[static_cast<qsizetype>(below(static_cast<std::size_t>(items.size())))];
          // Exits end the program: rarer, so that runs get deep into both windows.
          if (item->text() == QStringLiteral("ВЫХОД") && below(4) != 0) break;
          item->trigger();
          break;
        }
        default:
          if (below(8) == 0) shown->close();  // the close box
          break;
      }
      QCoreApplication::processEvents();
      if (frm_forma1->isVisible() && frm_f1->isVisible()) {
        QFAIL(qPrintable(QString("both windows visible after event %1 (seed %2)").arg(done).arg(seed)));
      }
      if (!unexpected.isEmpty()) break;
    }
    qInfo("robustness: %llu events, %d ends, %d overflows reported", static_cast<unsigned long long>(done), ends, overflows);
    QVERIFY2(unexpected.isEmpty(), qPrintable(QString("seed %1 reported %2").arg(seed).arg(unexpected.join("; "))));
    QVERIFY(done > 0);
  }
};

QTEST_MAIN(RobustnessTest)
#include "robustness_test.moc"

/*
 * Runs the whole program with its two windows and checks what a user would see of it. A test calls
 * start(), which builds a program and waits for the card, then drives the windows through the
 * shared pointers frm_forma1 and frm_f1 and reads their state back. After each test cleanup()
 * destroys the program, which clears both pointers. A request to end the program only raises a
 * counter here, so the windows can still be examined afterwards.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "shell/program.h"
#include "shell/windows.h"
#include "tests/window/calculator_state.h"
#include "toolkit/application_title.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace {

// The error box's parts, read while it is up, then dismissed.
struct ShownBox {
  // Each default differs from what the test expects of a real box, so a box that never came up
  // fails the comparisons.
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  Qt::WindowModality modality = Qt::NonModal;
  // True when a click on one of the calculator's check boxes, sent while the error box is up, left
  // its tick unchanged.
  bool otherWindowBlocked = false;
};

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

  std::unique_ptr<shell::Program> program;
  int endRequests = 0;

  // Relies on cleanup() having destroyed the last program: the assignment builds the new one
  // before it lets an old one go, and both would share the same two window pointers.
  void start() {
    endRequests = 0;
    program = std::make_unique<shell::Program>([this] { ++endRequests; }, card::JpegPictures(card::ScreenDisplay()));
    program->run();
    // Activation comes from the window system some time after the window is shown; tests that read
    // the active window or the focus depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(frm_forma1));
  }
  // Gives "card", "calculator", "card+calculator" for both or an empty string for neither, so one
  // comparison covers both windows.
  QString visible() const {
    QStringList shown;
    if (frm_forma1->isVisible()) shown << "card";
    if (frm_f1->isVisible()) shown << "calculator";
    return shown.join('+');
  }
 private slots:
  void initTestCase() {
    // The path yields "Abc", which tests below expect as the application name and as the error
    // box's title.
    toolkit::SetApplicationTitle(toolkit::ApplicationTitleFromFile("/opt/ABC.DEF.EXE"));
    toolkit::PrepareApplicationLook(layout::ProgramFaces());
  }
  // Also runs after a test that failed half-way. The reporter is taken out because the overflow
  // test's own writes into a list local to that test.
  void cleanup() {
    program.reset();
    toolkit::SetFailureReporter(nullptr);
  }

  // For "ABC.DEF.EXE" the cut leaves "ABC"; the first character stays as it is and the rest goes
  // to lower case, which gives "Abc".
  void titleFromTheProgramFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("cut at the first dot") << "ABC.DEF.EXE" << "Abc";
    QTest::newRow("folder dropped") << "/usr/local/bin/Vizitka" << "Vizitka";
    QTest::newRow("no dot") << "SHELLPROGRAM" << "Shellprogram";
    QTest::newRow("first character keeps its case") << "vIZITKA.exe" << "vizitka";
    QTest::newRow("one character") << "Q" << "Q";
    QTest::newRow("one character and an extension") << "q.EXE" << "q";
    QTest::newRow("Cyrillic") << "ВИЗИТКА.EXE" << "Визитка";
    QTest::newRow("nothing before the dot") << ".hidden" << "";
  }
  void titleFromTheProgramFile() {
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(toolkit::ApplicationTitleFromFile(file), title);
  }

  // Both windows exist from the start; the calculator stays hidden until the card's menu calls for
  // it.
  void startUpShowsOnlyTheCard() {
    start();
    QCOMPARE(&program->mainWindow(), frm_forma1);
    QVERIFY(frm_f1 != nullptr);
    QCOMPARE(visible(), QString("card"));
    QCOMPARE(QApplication::activeWindow(), frm_forma1);
    QCOMPARE(QApplication::focusWidget(), frm_forma1->Bbtn_right);
    QCOMPARE(endRequests, 0);
    QCOMPARE(QApplication::applicationName(), QString("Abc"));  // the task-bar entry's text
    QCOMPARE(frm_forma1->windowTitle(), QString("Моя визитка"));  // the windows keep their own titles
  }

  void commandsMoveBetweenTheStates_data() {
    QTest::addColumn<QStringList>("commands");  // window:command, in order
    QTest::addColumn<QString>("visible");
    QTest::addColumn<int>("ends");
    QTest::newRow("card: Вернуться в другой проект") << QStringList{"card:mn_drproj"} << "calculator" << 0;
    QTest::newRow("card: ВЫХОД") << QStringList{"card:mn_vihod"} << "card" << 1;  // on screen until the end
    QTest::newRow("card: close box") << QStringList{"card:close"} << "card" << 1;
    QTest::newRow("calculator: Открыть другой проект")
        << QStringList{"card:mn_drproj", "calculator:mn_open"} << "card" << 0;
    QTest::newRow("calculator: Об Авторе") << QStringList{"card:mn_drproj", "calculator:mn_avtor"} << "card" << 0;
    QTest::newRow("calculator: Для тех,кто не в курсе...")
        << QStringList{"card:mn_drproj", "calculator:nm_info"} << "calculator" << 0;
    // The card stays on screen when it asks for the end, but the calculator is hidden as well, so
    // no window is left visible.
    QTest::newRow("calculator: ВЫХОД hides it and ends") << QStringList{"card:mn_drproj", "calculator:mn_exit"} << ""
                                                         << 1;
    QTest::newRow("calculator: close box hides it and ends")
        << QStringList{"card:mn_drproj", "calculator:close"} << "" << 1;
    QTest::newRow("there and back twice")
        << QStringList{"card:mn_drproj", "calculator:mn_open", "card:mn_drproj", "calculator:mn_avtor"} << "card" << 0;
  }
  void commandsMoveBetweenTheStates() {
    QFETCH(QStringList, commands);
    QFETCH(QString, visible);
    QFETCH(int, ends);
    start();
    for (const QString& command : commands) {
      // "card:mn_drproj" splits at the colon into the window "card" and the action name
      // "mn_drproj".
      const auto [window, name] = std::pair(command.section(':', 0, 0), command.section(':', 1));
      toolkit::Form* form = window == "card" ? static_cast<toolkit::Form*>(frm_forma1) : frm_f1;
      QVERIFY2(form->isVisible(), qPrintable(command));  // only a visible window's menu can be used
      if (name == "close") {
        form->close();
      } else {
        form->action(name.toStdString())->trigger();
      }
      QVERIFY(!(frm_forma1->isVisible() && frm_f1->isVisible()));  // at most one window between commands
    }
    // The fetched string hides the method of the same name, hence the explicit this.
    QCOMPARE(this->visible(), visible);
    QCOMPARE(endRequests, ends);
    // Polls, because the window system may activate the window only after the command has
    // returned. With no window visible there is nothing to wait for.
    if (visible == "card") QTRY_COMPARE(QApplication::activeWindow(), frm_forma1);
    if (visible == "calculator") QTRY_COMPARE(QApplication::activeWindow(), frm_f1);
  }

  void theWindowsGoCalculatorFirstEachReferenceClearedWithIt() {
    start();
    QStringList seen;
    auto note = [&seen](const char* window) {
      seen << QString("%1 goes: card %2, calculator %3")
                  .arg(window, frm_forma1 != nullptr ? "set" : "clear", frm_f1 != nullptr ? "set" : "clear");
    };
    // QObject's own destructor emits this signal, after the window class's destructor has run, so
    // the note shows whether the pointer was already cleared by then.
    QObject::connect(frm_f1, &QObject::destroyed, [&] { note("calculator"); });
    QObject::connect(frm_forma1, &QObject::destroyed, [&] { note("card"); });
    // Reset here rather than left to cleanup(): the lambdas write to seen, which must still exist
    // when the windows go.
    program.reset();
    QCOMPARE(seen, QStringList({"calculator goes: card set, calculator clear", "card goes: card clear, calculator clear"}));
  }

  void switchingKeepsEachWindowAsItWasLeft() {
    start();
    frm_forma1->action("mn_drproj")->trigger();
    QTest::keyClicks(frm_f1->edt_vvod, "2500");
    frm_f1->scaleChoices[3]->setChecked(true);
    frm_f1->unitChoices[0]->setChecked(true);
    QTest::mouseClick(frm_f1->bbtn_rez, Qt::LeftButton);
    QTest::keyClicks(frm_f1->edt_vvod, "x");
    QTest::mouseClick(frm_f1->bbtn_rez, Qt::LeftButton);  // rejected: "=" disabled
    const CalculatorState before = StateOf(*frm_f1);
    // Guards the test itself: the state must be one that a reset would visibly change, or finding
    // it unchanged later would prove little.
    QVERIFY(!before.equalsEnabled && !before.scaleFieldEnabled && !before.result.isEmpty());
    frm_f1->action("mn_open")->trigger();
    // Two steps bring the card to img_3, where it must still be after the next visit to the
    // calculator.
    frm_forma1->Bbtn_rightClick();
    frm_forma1->Bbtn_rightClick();
    frm_forma1->action("mn_drproj")->trigger();
    QCOMPARE(StateOf(*frm_f1), before);
    frm_f1->action("mn_avtor")->trigger();
    QVERIFY(frm_forma1->graphic<toolkit::Picture>("img_3")->isVisible() &&
            !frm_forma1->graphic<toolkit::Picture>("img_1")->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), frm_forma1->Bbtn_right);
  }

  // A failure of a handler through the whole program: the box's text is the
  // message by the full-stop rule (drawing_rules_test holds its table), as
  // plain text whatever it looks like.
  void errorBoxShowsTheMessageUnderTheTitle() {
    const QString message = "<b>x</b> & <i>y", text = "<b>x</b> & <i>y.";
    start();
    frm_forma1->action("mn_drproj")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(frm_f1));
    QTest::keyClicks(frm_f1->edt_vvod, "2500");
    ShownBox shown;
    // Must be queued before the click on bbtn_clear. The error box runs its own event loop inside
    // that click, which does not return until the box is closed; this timer fires in that inner
    // loop, reads the box and dismisses it.
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // A click on the window beneath, as the window system delivers it, does not reach it while the box is up.
      QCheckBox* metres = frm_f1->unitChoices[0];
      const bool ticked = metres->isChecked();
      // Sent to the native window, not to the check box: a click given straight to the widget
      // would not pass through the blocking by the modal box. The point is therefore mapped to
      // window coordinates.
      QTest::mouseClick(frm_f1->windowHandle(), Qt::LeftButton, {}, metres->mapTo(frm_f1, QPoint(6, 6)));
      shown = {box->windowTitle(), box->text(), box->textFormat(), box->icon(), static_cast<int>(box->buttons().size()),
               box->windowModality(), metres->isChecked() == ticked};
      // Comes last, as the box has to be read while it is still up. Closing it lets the click on
      // bbtn_clear return.
      QTest::keyClick(box, Qt::Key_Return);
    });
    // A handler that does a step, then fails: the step stays done.
    frm_f1->onClicked("bbtn_clear", [&message] {
      frm_f1->edt_vivod->setText("шаг сделан");
      throw std::runtime_error(message.toStdString());
    });
    QTest::mouseClick(frm_f1->bbtn_clear, Qt::LeftButton);
    QCOMPARE(shown.title, QString("Abc"));
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, 1);
    QVERIFY(shown.otherWindowBlocked);
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    QCOMPARE(frm_f1->edt_vivod->text(), QString("шаг сделан"));
    QCOMPARE(frm_f1->edt_vvod->text(), QString());  // "Всё заново!" itself ran first, then the failing step
    QTRY_COMPARE(QApplication::activeWindow(), frm_f1);
    QCOMPARE(QApplication::focusWidget(), frm_f1->bbtn_clear);  // the focus back where the click left it
    QCOMPARE(visible(), QString("calculator"));  // the program goes on
  }

  void overflowIsReportedAndTheProgramGoesOn() {
    start();
    QStringList reported;
    // Takes the place of the error box, which would hold up the test until somebody closed it.
    toolkit::SetFailureReporter([&](const std::string& m) { reported << QString::fromStdString(m); });
    frm_forma1->action("mn_drproj")->trigger();
    // The largest double is about 1.8e308, so 1e309 is beyond it.
    QTest::keyClicks(frm_f1->edt_vvod, "1e309");
    frm_f1->scaleChoices[0]->setChecked(true);
    frm_f1->unitChoices[0]->setChecked(true);
    // Taken after the input and before the click, so the comparison below shows that the failed
    // calculation changed nothing StateOf records.
    const CalculatorState before = StateOf(*frm_f1);
    QTest::mouseClick(frm_f1->bbtn_rez, Qt::LeftButton);
    QCOMPARE(reported, QStringList{"Floating point overflow"});
    QCOMPARE(StateOf(*frm_f1), before);
    frm_f1->action("mn_open")->trigger();
    QCOMPARE(visible(), QString("card"));
  }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"

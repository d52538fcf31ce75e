/*
 * Drives a live calculator window with simulated clicks and key presses and checks what a user
 * would notice: texts, enabled controls, focus order, pixels and what a screen reader is told. The
 * program's look and the failure reporter are set up once; then a new window is built and shown
 * before a test function or data row runs, and destroyed after it. Tests that must show that
 * nothing changed take a snapshot with StateOf before the action and compare it afterwards.
 * Failures raised in handlers arrive as messages in a shared list, which is emptied before the
 * next test.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "calculator/core/floating_point_error.h"
#include "calculator/window/tfrm_f1.h"
#include "layout/face_files.h"
#include "tests/window/calculator_state.h"
#include "tests/window/whole_rows.h"
#include "toolkit/accessibility.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace {

// Plays two parts in the arrow test: the bitmap's see-through colour, and the plain background
// from which a caption's own pixels are told apart.
const QColor kSkyBlue(166, 202, 240);

// Finds the middle of the round or square mark. A button wider than its caption may not react to a
// click at the middle of its whole rectangle, while the mark is sure to.
QPoint IndicatorOf(QAbstractButton* button) {
  QStyleOptionButton option;
  // The style works out the mark's place from the rectangle and state held in the option, so these
  // must be copied from the button first.
  option.initFrom(button);
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  return button->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button)
      .center();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, feeding a test from the slot of
// the same name ending in _data. The helpers in the plain private section are not slots, so they
// are not run as tests.
class CalculatorWindowTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in init and reset in cleanup; a pointer to one of its controls must not be kept from
  // one test to the next.
  std::unique_ptr<Tfrm_f1> window;
  // Messages from the failure reporter since the current test began; empty means that no handler
  // failed.
  QStringList reported;

  // Sends a real mouse press and release, so a disabled button stays unpressed as it would for a
  // user. Whatever is not a push button is taken to have a mark to aim at.
  void click(QAbstractButton* button) {
    const bool toggle = qobject_cast<QPushButton*>(button) == nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, toggle ? IndicatorOf(button) : button->rect().center());
  }
  // Adds to what the field holds and does not replace it: typing "x" after "2500" gives "2500x".
  // An empty text just moves the focus.
  void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  // Fills the window as a user would and presses "=".
  void enter(const QString& area, const QString& scale, int scaleIndex, const QList<int>& units) {
    // Texts go in before the choices. A scaleIndex of -1 leaves the scale unchosen, and the
    // indices count along scaleChoices and unitChoices.
    type(window->edt_vvod, area);
    type(window->edt_drmas, scale);
    if (scaleIndex >= 0) click(window->scaleChoices[static_cast<std::size_t>(scaleIndex)]);
    // A click toggles a check box, so a unit that is already ticked would be switched off here.
    for (int u : units) click(window->unitChoices[static_cast<std::size_t>(u)]);
    click(window->bbtn_rez);
  }
  // Leaves out the menu bar, so that a graphic's box on the surface can be used directly as a
  // position in the image.
  QImage surfaceImage() const { return window->surface()->grab().toImage(); }

 private slots:
  // Runs once, before the first window exists, so that the windows are built with the faces
  // already in place.
  void initTestCase() {
    toolkit::PrepareApplicationLook(layout::ProgramFaces());
    // The reporter outlives the single test and holds this object, not a window, so it stays valid
    // while windows come and go.
    toolkit::SetFailureReporter([this](const std::string& message) { reported.append(QString::fromStdString(message)); });
  }
  void init() {
    reported.clear();
    window = std::make_unique<Tfrm_f1>();
    window->show();
    // Focus and drawing tests need a window that is really on screen. If this check fails, Qt Test
    // skips the test function that was to follow.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { window.reset(); }

  // Every control and caption names the comic face, or takes its group's: none
  // falls back to the window's own font. Drawn in it where it is installed,
  // else in its stand-in. (Where each one is and how it looks: window_render_test.)
  void everyTextIsInTheComicFace() {
    // Parallel lists: the name at an index belongs to the font at the same index.
    QList<QFont> fonts;
    QStringList names;
    // Labels are drawn graphics, not widgets, so findChildren below cannot find them; they are
    // gathered from the two hosts that draw them.
    for (QWidget* host : {static_cast<QWidget*>(window->surface()), static_cast<QWidget*>(window->gpx_mastab)}) {
      for (const auto& graphic : dynamic_cast<toolkit::GraphicHost*>(host)->graphics().graphics()) {
        if (const auto* label = dynamic_cast<const toolkit::Label*>(graphic.get())) {
          fonts << label->style().font;
          names << label->name();
        }
      }
    }
    // The search is recursive, so it also reaches the buttons inside the group boxes.
    for (QWidget* widget : window->surface()->findChildren<QWidget*>()) {
      if (widget->objectName().isEmpty()) continue;  // a control's own parts
      fonts << widget->font();
      names << widget->objectName();
    }
    // 27 in all. Without this count the loop below would also pass if the search had found too few
    // texts, or none.
    QCOMPARE(names.size(), 5 + 2 + 6 + 9 + 3 + 2);  // labels, group boxes, scales, units, fields, buttons
    for (qsizetype i = 0; i < fonts.size(); ++i) {
      QVERIFY2(fonts[i].family() == "Comic Sans MS", qPrintable(names[i] + " names " + fonts[i].family()));
      // QFont::family() gives back the name that was asked for, even where no such face is
      // installed. QRawFont opens the face that was matched, so its name tells what is really
      // drawn.
      const QString drawn = QRawFont::fromFont(fonts[i]).familyName();
      QVERIFY2(drawn.compare("Comic Sans MS", Qt::CaseInsensitive) == 0 ||
                   drawn.compare("Balsamiq Sans", Qt::CaseInsensitive) == 0,
               qPrintable(names[i] + " is drawn in " + drawn));
    }
  }

  // "=" is sized by its whole character cell, 60 pixels, of a fixed-pitch face.
  void equalsCaptionFillsASixtyPixelCell() {
    const QFont font = window->bbtn_rez->font();
    // The metrics' height is ascent plus descent, the whole cell and not the letter size; 59, 60
    // and 61 pass.
    QVERIFY2(qAbs(QFontMetrics(font).height() - 60) <= 1, qPrintable(QString::number(QFontMetrics(font).height())));
    QVERIFY(font.fixedPitch() && font.bold());
  }

  // The text pointer over the fields, the pointing hand over the buttons,
  // the arrow elsewhere; and every control has a name to be read by.
  void pointersFollowTheKindOfControl() {
    for (QWidget* widget : window->surface()->findChildren<QWidget*>()) {
      if (widget->objectName().isEmpty()) continue;
      const Qt::CursorShape pointer = qobject_cast<QLineEdit*>(widget)     ? Qt::IBeamCursor
                                      : qobject_cast<QPushButton*>(widget) ? Qt::PointingHandCursor
                                                                           : Qt::ArrowCursor;
      QVERIFY2(widget->cursor().shape() == pointer, qPrintable(widget->objectName()));
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
  }

  void formAndMenus() {
    QCOMPARE(window->windowTitle(), QString("Считалка площади через масштаб"));
    QVERIFY(window->surface()->width() >= 505 && window->surface()->height() >= 609);
    QCOMPARE(TitleBarRow(*window), QString("minimize, close, resizable"));  // never maximized
    QCOMPARE(window->menuBar()->objectName(), QString("Mn_Glav"));
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) {
      // A menu is flattened to one string, "name=caption: name=caption, ...", so that a single
      // comparison covers object names, captions and order.
      QStringList items;
      for (QAction* item : menu->menu()->actions()) items << item->objectName() + "=" + item->text();
      menus << menu->menu()->objectName() + "=" + menu->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, QStringList({"mn_file=Файл: mn_open=Открыть другой проект, mn_exit=ВЫХОД",
                                 "mn_help=Справка: mn_avtor=Об Авторе, nm_info=Для тех,кто не в курсе..."}));
    QVERIFY(window->edt_vivod->isReadOnly());
  }

  void menuCommands() {
    // Counts the requests for the card window: nm_info must add none, mn_open and mn_avtor one
    // each, which makes 2.
    QSignalSpy card(window.get(), &Tfrm_f1::cardWindowRequested);
    const CalculatorState before = StateOf(*window);
    window->action("nm_info")->trigger();
    QCOMPARE(card.count(), 0);
    QVERIFY(window->isVisible());
    window->action("mn_open")->trigger();
    window->action("mn_avtor")->trigger();
    QCOMPARE(card.count(), 2);
    // Exit hides the window but does not destroy it, so its controls can still be read for the
    // comparison below.
    window->action("mn_exit")->trigger();
    QVERIFY(!window->isVisible());
    QCOMPARE(StateOf(*window), before);
  }

  // While no scale is chosen the first one is the group's tab stop, so that
  // the keyboard can choose one; then only the chosen one is.
  void tabSequenceReachesTheScaleGroupThroughOneButton() {
    // QApplication::focusWidget() is null while no window of the program is active, and the keys
    // below are sent to whatever it returns.
    QApplication::setActiveWindow(window.get());
    auto sequence = [this] {
      // Starts from the last stop of the expected sequence, so that the first Tab lands on the
      // scale group.
      window->edt_vivod->setFocus();
      QStringList names;
      // One scale, nine units and the five stops of the tail make 15; the sixteenth Tab shows that
      // the sequence wraps round to the scale.
      for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
      }
      return names.join(" ");
    };
    const QString tail = "edt_drmas bbtn_rez edt_vvod bbtn_clear edt_vivod";
    const QString units = "chx_m chx_km chx_ga chx_tan chx_ken chx_pletr chx_uger chx_sazen chx_rud";
    QVERIFY2(sequence().startsWith("rb_500 " + units + " " + tail + " rb_500"), qPrintable(sequence()));
    // Every scale is chosen from the keyboard: Space on the first, the arrows to the rest.
    window->edt_vivod->setFocus();
    QTest::keyClick(window->edt_vivod, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The first button was chosen by Space; from then on a Down arrow both moves the focus and
    // chooses the next button.
    for (std::size_t i = 0; i < window->scaleChoices.size(); ++i) {
      if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY2(window->scaleChoices[i]->isChecked(), qPrintable(window->scaleChoices[i]->objectName()));
    }
    // Index 2 is rb_2000, which must now take over from rb_500 as the group's single stop.
    click(window->scaleChoices[2]);
    QVERIFY2(sequence().startsWith("rb_2000 " + units + " " + tail + " rb_2000"), qPrintable(sequence()));
    // Clearing leaves no scale chosen, so the stop returns to the first button.
    click(window->bbtn_clear);
    QVERIFY2(sequence().startsWith("rb_500 " + units), qPrintable(sequence()));
  }

  // The rows cover two accepted inputs and the ways to be rejected. Only a success with a preset
  // scale disables the custom scale field.
  void pressingEquals_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("scaleIndex");
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("line");  // empty: rejected
    QTest::addColumn<bool>("scaleFieldEnabled");
    QTest::newRow("nothing typed or chosen") << "" << "" << -1 << QList<int>{} << "" << true;
    // One square millimetre at 1:500 is 500 x 500 = 250000 square millimetres, or 0.25 square
    // metres; in square kilometres and hectares that rounds to 0.00.
    QTest::newRow("preset scale") << "1" << "" << 0 << QList<int>{0, 1, 2} << " 0.25 кв.м= 0.00 кв.км= 0.00 га" << false;
    // Three square millimetres at 1:1500 are 3 x 1500 x 1500 = 6750000, or 6.75 square metres.
    // That is 0.000675 ha, printed as 0.00.
    QTest::newRow("custom scale") << "3" << "1500" << 5 << QList<int>{2, 8} << " 0.00 га 0.01 руд" << true;
    // A text in the custom field together with a preset scale is rejected, although either would
    // do alone.
    QTest::newRow("custom text with a preset") << "1" << "500" << 0 << QList<int>{0} << "" << true;
    QTest::newRow("no unit") << "2500" << "" << 3 << QList<int>{} << "" << true;
    QTest::newRow("comma") << "12,5" << "" << 3 << QList<int>{0} << "" << true;
    QTest::newRow("custom chosen, no text") << "1" << "" << 5 << QList<int>{0} << "" << true;
  }
  void pressingEquals() {
    QFETCH(QString, area);
    QFETCH(QString, scale);
    QFETCH(int, scaleIndex);
    QFETCH(QList<int>, units);
    QFETCH(QString, line);
    QFETCH(bool, scaleFieldEnabled);
    enter(area, scale, scaleIndex, units);
    QCOMPARE(window->edt_vivod->text(), line);
    // A rejection disables "=", so the empty line in a row stands for two outcomes: no result, and
    // a button that is off.
    QCOMPARE(window->bbtn_rez->isEnabled(), !line.isEmpty());
    QCOMPARE(window->edt_drmas->isEnabled(), scaleFieldEnabled);
    QCOMPARE(window->edt_drmas->text(), scale);  // kept, disabled or not
    QCOMPARE(window->edt_vvod->text(), area);
    // Bad input is an ordinary outcome and must not reach the failure reporter, unlike the
    // overflow tested further down.
    QVERIFY(reported.isEmpty());
  }

  // Enter in an input field presses "=" while it is enabled, and only then.
  void enterInAnInputFieldPressesEquals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("equalsEnabled");
    QTest::addColumn<bool>("presses");
    // Qt marks the keypad's Enter with this modifier, so it has to be let through while Shift,
    // Ctrl and Alt stop the key from pressing "=".
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("Enter in the area") << "edt_vvod" << int(Qt::Key_Return) << 0 << true << true;
    QTest::newRow("keypad Enter in the area") << "edt_vvod" << int(Qt::Key_Enter) << int(keypad) << true << true;
    QTest::newRow("Enter in the custom scale") << "edt_drmas" << int(Qt::Key_Return) << 0 << true << true;
    QTest::newRow("keypad Enter in the custom scale") << "edt_drmas" << int(Qt::Key_Enter) << int(keypad) << true << true;
    QTest::newRow("Shift+Enter") << "edt_vvod" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << false;
    QTest::newRow("Ctrl+Enter") << "edt_drmas" << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false;
    QTest::newRow("Alt+keypad Enter") << "edt_vvod" << int(Qt::Key_Enter) << int(Qt::AltModifier | keypad) << true << false;
    QTest::newRow("Enter in the result line") << "edt_vivod" << int(Qt::Key_Return) << 0 << true << false;
    QTest::newRow("Enter in the area, = disabled") << "edt_vvod" << int(Qt::Key_Return) << 0 << false << false;
    QTest::newRow("keypad Enter in the area, = disabled") << "edt_vvod" << int(Qt::Key_Enter) << int(keypad) << false << false;
    QTest::newRow("Enter in the custom scale, = disabled") << "edt_drmas" << int(Qt::Key_Return) << 0 << false << false;
  }
  void enterInAnInputFieldPressesEquals() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, equalsEnabled);
    QFETCH(bool, presses);
    QApplication::setActiveWindow(window.get());
    type(window->edt_vvod, equalsEnabled ? "3" : "3x");
    type(window->edt_drmas, "1500");
    click(window->scaleChoices[5]);
    click(window->unitChoices[8]);
    if (!equalsEnabled) click(window->bbtn_rez);  // "3x" is rejected: "=" disabled
    QCOMPARE(window->bbtn_rez->isEnabled(), equalsEnabled);
    int pressed = 0;
    // Counts presses apart from the result text, so that a press that leaves the text alone, or a
    // double one, is noticed too.
    connect(window->bbtn_rez, &QPushButton::clicked, [&pressed] { ++pressed; });
    auto* edit = window->widget<QLineEdit>(field.toUtf8().constData());
    edit->setFocus();
    // Taken once the field has the focus and "=" is in the state the row asks for, so that the key
    // click is the one thing between the two snapshots.
    const CalculatorState before = StateOf(*window);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed, presses ? 1 : 0);
    // No calculation has succeeded yet in this row, so the line is empty unless the key caused
    // one.
    QCOMPARE(window->edt_vivod->text(), presses ? QString(" 0.01 руд") : QString());
    CalculatorState after = StateOf(*window);
    // The result is allowed to change and was checked above; putting the old one back lets one
    // comparison cover the rest.
    after.result = before.result;
    QCOMPARE(after, before);  // nothing else changed, nor was typed
    QCOMPARE(QApplication::focusWidget(), edit);  // the focus stays in the field
  }

  void resultLineChangesOnlyOnSuccessOrReset() {
    // At 1:10000 a millimetre stands for 10 metres, so 2500 square millimetres are 2500 x 100 =
    // 250000 square metres, 0.25 square kilometres or 25 hectares.
    enter("2500", "", 3, {0, 1, 2});
    const QString line = "250000.00 кв.м= 0.25 кв.км=25.00 га";
    QCOMPARE(window->edt_vivod->text(), line);
    click(window->bbtn_rez);  // again: the same line, nothing accumulates
    QCOMPARE(window->edt_vivod->text(), line);
    type(window->edt_vvod, "x");  // an edit alone changes nothing
    QCOMPARE(window->edt_vivod->text(), line);
    click(window->bbtn_rez);  // rejected: "=" disabled, the line kept
    QVERIFY(!window->bbtn_rez->isEnabled());
    QCOMPARE(window->edt_vivod->text(), line);
    QVERIFY(!window->edt_drmas->isEnabled());  // a rejection leaves the custom scale as the preset success left it
    QCOMPARE(window->edt_drmas->text(), QString());
    click(window->bbtn_rez);  // a disabled "=" cannot be pressed
    QCOMPARE(window->edt_vivod->text(), line);
    QCOMPARE(window->edt_vvod->text(), QString("2500x"));
  }

  void radioGroupKeepsOneChoice() {
    auto chosen = [this] {
      QList<bool> on;
      for (auto* b : window->scaleChoices) on << b->isChecked();
      return on;
    };
    click(window->scaleChoices[0]);
    click(window->scaleChoices[1]);
    QCOMPARE(chosen(), QList<bool>({false, true, false, false, false, false}));
    // A click on the button already chosen must leave it on, where a check box would be switched
    // off.
    click(window->scaleChoices[1]);
    QCOMPARE(chosen(), QList<bool>({false, true, false, false, false, false}));
  }

  void clearResetsEveryFieldAndChoice() {
    // Success with a preset disables the custom scale field; the "1q" typed next is rejected and
    // disables "=". Clear then has both to enable again, besides the texts and choices.
    enter("1", "", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    QVERIFY(!window->edt_drmas->isEnabled());
    click(window->bbtn_rez);
    type(window->edt_vvod, "q");
    click(window->bbtn_rez);
    QVERIFY(!window->bbtn_rez->isEnabled());
    click(window->bbtn_clear);
    // The 15 unticked choices are the six scales and nine units, in the order StateOf gathers
    // them.
    const CalculatorState fresh{"", "", "", true, true, QList<bool>(15, false)};
    QCOMPARE(StateOf(*window), fresh);
    enter("3", "1500", 5, {2, 8});  // the custom scale works again after a preset success
    QCOMPARE(window->edt_vivod->text(), QString(" 0.00 га 0.01 руд"));
  }

  void overflowLeavesTheWindowAsItWas() {
    // Starts from a success, so that there is a result line and a disabled custom scale field for
    // the failure to spoil.
    enter("2500", "", 3, {0});
    // Makes the text "2500e305", that is 2.5e308, above the largest double of about 1.8e308.
    type(window->edt_vvod, "e305");
    click(window->scaleChoices[4]);
    const CalculatorState before = StateOf(*window);
    // Called directly, the handler lets the exception out to its caller. A click goes through the
    // dispatch instead, which has to catch it, as exceptions must not pass through Qt's event
    // handling.
    QVERIFY_THROWS_EXCEPTION(calc::FloatingPointError, window->bbtn_rezClick());
    QCOMPARE(StateOf(*window), before);
    click(window->bbtn_rez);  // through the dispatch: reported, and the program goes on
    // Exactly one message: the click was reported, the direct call before it was not.
    QCOMPARE(reported, QStringList({"Floating point overflow"}));
    QCOMPARE(StateOf(*window), before);
    // An overflow is not treated as a rejection, which would have disabled the button.
    QVERIFY(window->bbtn_rez->isEnabled());
  }

  void hidingAndShowingKeepsEverything() {
    enter("2500", "", 3, {0, 2});
    // Editing the area after the result makes the two disagree, so a recalculation or a reset on
    // showing would be noticed.
    type(window->edt_vvod, "7");
    const CalculatorState before = StateOf(*window);
    window->hide();
    window->show();
    QCOMPARE(StateOf(*window), before);
  }

  // Draws the surface without the arrow and with it, then goes through the bitmap: a sky blue
  // pixel must leave what lies beneath unchanged, and the others must come out as magenta.
  void arrowLetsTheLabelShowThroughItsSkyBluePixels() {
    auto* strela = window->graphic<toolkit::Picture>("img_strela");
    strela->setVisible(false);
    const QImage without = surfaceImage();
    strela->setVisible(true);
    const QImage with = surfaceImage();
    const QRect arrow = strela->box();
    const QImage picture(":/assets/arrow.bmp");
    int labelPixelsThrough = 0;
    for (int y = 0; y < arrow.height(); ++y) {
      for (int x = 0; x < arrow.width(); ++x) {
        // The bitmap is drawn unscaled, so its pixel (x, y) lies at the box's corner plus (x, y).
        const QPoint at = arrow.topLeft() + QPoint(x, y);
        if (QColor(picture.pixel(x, y)) == kSkyBlue) {
          QCOMPARE(with.pixelColor(at), without.pixelColor(at));
          // Counts the see-through pixels that fall on the caption's ink. Over plain background
          // the comparison above would hold even if the arrow painted its sky blue.
          if (window->graphic<toolkit::Label>("lbl_rez")->box().contains(at) && without.pixelColor(at) != kSkyBlue) ++labelPixelsThrough;
        } else {
          QCOMPARE(with.pixelColor(at), QColor(255, 0, 255));
        }
      }
    }
    QVERIFY(labelPixelsThrough > 0);  // the probe did cross the caption's text
  }

  void customScaleFieldLiesAboveTheGroupBox() {
    const QImage image = window->grab().toImage();
    // The image includes the menu bar, so the point is mapped to the window and not to the
    // surface. It lies 6 pixels in from the field's left edge, at half its height.
    const QPoint inside = window->edt_drmas->mapTo(window.get(), QPoint(6, window->edt_drmas->height() / 2));
    QCOMPARE(image.pixelColor(inside), window->edt_drmas->palette().color(QPalette::Base));
  }

  // Each field is said with the drawn caption that names it; the result line
  // is not offered for typing; the arrow is not read at all.
  void screenReadersHearFieldsByTheirCaptions() {
    // Lists the names in the order a reader meets the direct children, widgets and drawn captions
    // alike.
    auto names = [](QWidget* host) {
      QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(host);
      QStringList seen;
      for (int i = 0; i < parent->childCount(); ++i) seen << parent->child(i)->text(QAccessible::Name);
      return seen;
    };
    QVERIFY(!names(window->surface()).contains(QString()));
    // Drawn on the group, under its buttons, and read with the choice it completes.
    QCOMPARE(names(window->gpx_mastab).value(6), QString("Другой масштаб 1 : "));
    const struct {
      QLineEdit* field;
      QString caption;
    } rows[] = {{window->edt_drmas, "Другой масштаб 1 : "}, {window->edt_vvod, "Ввести площадь объекта на карте в мм:"},
                {window->edt_vivod, "Готово!"}};
    // The link is followed both ways, from field to caption and back to the same field, since a
    // reader may start from either.
    for (const auto& [field, caption] : rows) {
      QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(field);
      const auto labels = edit->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels[0].first->role(), QAccessible::StaticText);
      QCOMPARE(labels[0].first->text(QAccessible::Name), caption);
      const auto fields = labels[0].first->relations(QAccessible::Labelled);
      QCOMPARE(fields.size(), 1);
      QCOMPARE(fields[0].first, edit);
      const bool readOnly = field->isReadOnly();
      QCOMPARE(edit->state().editable, !readOnly);
      QCOMPARE(edit->state().readOnly, readOnly);
      // The result line must offer no editing interface at all, besides saying that it is
      // read-only.
      QCOMPARE(edit->editableTextInterface() == nullptr, readOnly);
      if (!readOnly) {
        // Text put in by an assistive tool must arrive in the field itself.
        edit->editableTextInterface()->insertText(0, "25");
        QCOMPARE(field->text(), QString("25"));
      }
      // Reading is offered for read-only fields as well; by now the two input fields hold "25" and
      // the result line is empty.
      QAccessibleTextInterface* text = edit->textInterface();
      QVERIFY(text != nullptr);
      QCOMPARE(text->text(0, text->characterCount()), field->text());
    }
    QCOMPARE(names(window->surface()).count("Готово!"), 2);  // the caption, and the line it names
  }

  // A reader walks the window as the page reads: the question, each group with
  // its members, a caption just before its field, the result after "=".
  void screenReadersReadThePageInOrder() {
    // A drawn caption has no QObject to take a name from, so the walk recognises it by its spoken
    // name and looks up the name of its row here.
    std::map<QString, QString> rowOfGraphic;  // by what a reader calls it
    for (const toolkit::ControlRow& control : calc::CalculatorControls()) {
      if (const auto* row = std::get_if<toolkit::LabelRow>(&control)) {
        // Built from pointer and length, which does not rely on a terminating null.
        const QString name = QString::fromUtf8(row->name.data(), static_cast<qsizetype>(row->name.size()));
        rowOfGraphic[toolkit::ReadersNameOf(*window->graphic<toolkit::Graphic>(row->name))] = name;
      }
    }
    QStringList read;
    // Depth first: a parent is noted before its members. It is a std::function because it calls
    // itself. A failed QCOMPARE inside leaves just the current call, though the test is still
    // marked as failed.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
      for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // The two lookups must be each other's inverse, as a reader uses them to move between
        // neighbours.
        QCOMPARE(parent->indexOfChild(child), i);
        // A caption missing from the map yields an empty string, which then shows up as a
        // difference from the expected page.
        read << (child->object() != nullptr ? child->object()->objectName() : rowOfGraphic[child->text(QAccessible::Name)]);
        walk(child);
      }
    };
    walk(QAccessible::queryAccessibleInterface(window->surface()));
    // The surface itself is not in the list, nor is the arrow. The units come in another order
    // here than in the Tab sequence.
    const QStringList page{"lbl_zaglav", "gpx_mastab", "rb_500", "rb_1000", "rb_2000", "rb_10000", "rb_20000",
                           "rb_drmas", "lbl_drma", "edt_drmas", "gpx_edIzm", "chx_m", "chx_km", "chx_ga", "chx_ken",
                           "chx_rud", "chx_tan", "chx_uger", "chx_pletr", "chx_sazen", "lbl_rez", "lbl_vvod",
                           "edt_vvod", "bbtn_rez", "lbl_gotovo", "edt_vivod", "bbtn_clear"};
    QCOMPARE(read, page);
  }
};

// Supplies main with a QApplication. The moc file included after it is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"

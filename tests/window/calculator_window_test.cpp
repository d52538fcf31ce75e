#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "calculator/core/floating_point_error.h"
#include "calculator/window/tfrm_f1.h"
#include "layout/face_files.h"
#include "tests/window/calculator_state.h"
#include "tests/window/whole_rows.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace {

const QColor kSkyBlue(166, 202, 240);

QPoint IndicatorOf(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  return button->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button)
      .center();
}

}  // namespace

class CalculatorWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Tfrm_f1> window;
  QStringList reported;

  void click(QAbstractButton* button) {
    const bool toggle = qobject_cast<QPushButton*>(button) == nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, toggle ? IndicatorOf(button) : button->rect().center());
  }
  void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  // Fills the window as a user would and presses "=".
  void enter(const QString& area, const QString& scale, int scaleIndex, const QList<int>& units) {
    type(window->edt_vvod, area);
    type(window->edt_drmas, scale);
    if (scaleIndex >= 0) click(window->scaleChoices[static_cast<std::size_t>(scaleIndex)]);
    for (int u : units) click(window->unitChoices[static_cast<std::size_t>(u)]);
    click(window->bbtn_rez);
  }
  QImage surfaceImage() const { return window->surface()->grab().toImage(); }

 private slots:
  void initTestCase() {
    toolkit::PrepareApplicationLook(layout::ProgramFaceFiles());
    toolkit::SetFailureReporter([this](const std::string& message) { reported.append(QString::fromStdString(message)); });
  }
  void init() {
    reported.clear();
    window = std::make_unique<Tfrm_f1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { window.reset(); }

  void layoutMatchesTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    // Labels: "transparent" or the fill colour, "wrap", "auto"; pictures: "transparent", "auto";
    // native controls: the mouse pointer over them.
    QTest::addColumn<QStringList>("flags");
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor maroon(128, 0, 0), purple(128, 0, 128), fuchsia(255, 0, 255);
    auto row = [](const char* name, const char* parent, QRect box, const char* caption, int height, bool bold,
                  bool italic, QColor colour, const char* flags) {
      QTest::newRow(name) << QString(name) << QString(parent) << box << QString::fromUtf8(caption) << height << bold
                          << italic << colour << QString(flags).split(' ', Qt::SkipEmptyParts);
    };
    row("lbl_vvod", "", {8, 424, 177, 49}, "Ввести площадь объекта на карте в мм:", 13, true, false, maroon, "transparent wrap");
    row("lbl_zaglav", "", {40, 16, 436, 54},
        "Что нужно сделать, чтобы найти 'реальную' площадь объекта,нарисованного на карте?..", 19, true, false, purple, "transparent wrap");
    row("lbl_rez", "", {176, 408, 137, 33}, "Щелкнуть сюда", 15, true, false, maroon, "transparent");
    row("lbl_gotovo", "", {328, 448, 114, 45}, "Готово!", 32, true, false, fuchsia, "transparent wrap");
    row("img_strela", "", {232, 424, 43, 46}, "", 0, false, false, QColor(), "transparent auto");
    row("gpx_mastab", "", {32, 96, 193, 297}, "Нужно выбрать масштаб:", 13, true, false, text, "arrow");
    row("lbl_drma", "gpx_mastab", {16, 240, 41, 19}, "1 : ", 13, true, false, text, "#a6caf0");
    row("rb_500", "gpx_mastab", {16, 32, 73, 25}, "1 : 500", 13, true, false, text, "arrow");
    row("rb_1000", "gpx_mastab", {16, 64, 97, 25}, "1 : 1000", 13, true, false, text, "arrow");
    row("rb_2000", "gpx_mastab", {16, 96, 97, 25}, "1 : 2000", 13, true, false, text, "arrow");
    row("rb_10000", "gpx_mastab", {16, 128, 97, 25}, "1 : 10000", 13, true, false, text, "arrow");
    row("rb_20000", "gpx_mastab", {16, 160, 105, 25}, "1 : 20000", 13, true, false, text, "arrow");
    row("rb_drmas", "gpx_mastab", {16, 192, 161, 25}, "Другой масштаб", 13, true, false, text, "arrow");
    row("gpx_edIzm", "", {272, 96, 217, 297}, "В какие единицы площади переводить:", 15, true, false, text, "arrow");
    row("chx_m", "gpx_edIzm", {16, 24, 113, 25}, "в кв. метры", 15, true, false, text, "arrow");
    row("chx_km", "gpx_edIzm", {16, 48, 97, 33}, "в кв. км", 15, true, false, text, "arrow");
    row("chx_ga", "gpx_edIzm", {16, 72, 113, 33}, "в га", 15, true, false, text, "arrow");
    row("chx_tan", "gpx_edIzm", {16, 168, 105, 33}, "в таны", 15, true, false, text, "arrow");
    row("chx_ken", "gpx_edIzm", {16, 104, 89, 33}, "в кв. кэны", 15, true, false, text, "arrow");
    row("chx_pletr", "gpx_edIzm", {16, 232, 89, 25}, "в плетры", 15, true, false, text, "arrow");
    row("chx_uger", "gpx_edIzm", {16, 192, 89, 41}, "в югеры", 15, true, false, text, "arrow");
    row("chx_sazen", "gpx_edIzm", {16, 264, 137, 25}, "в кв. сажени", 15, true, false, text, "arrow");
    row("chx_rud", "gpx_edIzm", {16, 144, 89, 17}, "в руды", 15, true, false, text, "arrow");
    row("edt_drmas", "", {80, 336, 137, 25}, "", 13, true, false, text, "ibeam");
    row("bbtn_rez", "", {176, 472, 81, 41}, "=", -60, true, false, text, "hand");  // 60: the whole cell
    row("edt_vvod", "", {8, 472, 153, 33}, "", 13, true, true, text, "ibeam");
    row("bbtn_clear", "", {24, 584, 441, 25}, "Всё заново!", 16, true, false, maroon, "hand");
    row("edt_vivod", "", {0, 520, 505, 57}, "", 13, true, true, text, "ibeam");
  }
  void layoutMatchesTable() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, box);
    QFETCH(QString, caption);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    QFETCH(QStringList, flags);
    const std::string key = name.toStdString();
    QFont font;
    QColor actualColour;
    if (name.startsWith("lbl_") || name.startsWith("img_")) {
      auto* host = parent.isEmpty() ? static_cast<QWidget*>(window->surface()) : window->findChild<QGroupBox*>(parent);
      QVERIFY(host != nullptr);
      if (name.startsWith("img_")) {
        auto* picture = window->graphic<toolkit::Picture>(key);
        QCOMPARE(picture->box(), box);
        QCOMPARE(picture->box().size(), picture->pictureSize());  // sized to the picture
        QCOMPARE(flags, QStringList({"transparent", "auto"}));
        // Transparent: the arrow's key colour shows the window (see the arrow's own probe).
        return;
      }
      auto* label = window->graphic<toolkit::Label>(key);
      QCOMPARE(label->box(), box);
      QCOMPARE(label->text(), caption);
      const auto& style = label->style();
      QCOMPARE(!style.background.has_value(), flags.contains("transparent"));
      if (style.background) QVERIFY(flags.contains(style.background->name()));
      QCOMPARE(style.wordWrap, flags.contains("wrap"));
      font = label->style().font;
      actualColour = label->style().colour;
    } else {
      auto* widget = window->findChild<QWidget*>(name);
      QVERIFY(widget != nullptr);
      QCOMPARE(widget->parentWidget()->objectName(), parent.isEmpty() ? QString() : parent);
      QCOMPARE(widget->geometry(), box);
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->text(), caption);
      if (auto* group = qobject_cast<QGroupBox*>(widget)) QCOMPARE(group->title(), caption);
      font = widget->font();
      actualColour = widget->palette().color(qobject_cast<QPushButton*>(widget) ? QPalette::ButtonText
                                             : qobject_cast<QLineEdit*>(widget) ? QPalette::Text
                                                                                : QPalette::WindowText);
      QVERIFY(!widget->accessibleName().isEmpty());
      const Qt::CursorShape pointer = flags == QStringList{"ibeam"} ? Qt::IBeamCursor
                                      : flags == QStringList{"hand"} ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor;
      QCOMPARE(widget->cursor().shape(), pointer);
    }
    QCOMPARE(font.family(), QString("Comic Sans MS"));
    // The face really drawn: the named one where installed, else its substitute.
    const QString drawn = QRawFont::fromFont(font).familyName();
    QVERIFY2(drawn.compare("Comic Sans MS", Qt::CaseInsensitive) == 0 ||
                 drawn.compare("Balsamiq Sans", Qt::CaseInsensitive) == 0,
             qPrintable(drawn));
    if (height > 0) {
      QCOMPARE(FontRow(font), FontRow("Comic Sans MS", height, bold, italic));
    } else {  // a cell height, of a fixed-pitch face: the em follows from it
      QVERIFY(qAbs(QFontMetrics(font).height() + height) <= 1);
      QCOMPARE(FontRow(font), FontRow("Comic Sans MS", font.pixelSize(), bold, italic, true));
    }
    QCOMPARE(actualColour, colour);
  }

  void formAndMenus() {
    QCOMPARE(window->windowTitle(), QString("Считалка площади через масштаб"));
    QVERIFY(window->surface()->width() >= 505 && window->surface()->height() >= 609);
    QCOMPARE(TitleBarRow(*window), QString("minimize, close, resizable"));  // never maximized
    QCOMPARE(window->menuBar()->objectName(), QString("Mn_Glav"));
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) {
      QStringList items;
      for (QAction* item : menu->menu()->actions()) items << item->objectName() + "=" + item->text();
      menus << menu->menu()->objectName() + "=" + menu->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, QStringList({"mn_file=Файл: mn_open=Открыть другой проект, mn_exit=ВЫХОД",
                                 "mn_help=Справка: mn_avtor=Об Авторе, nm_info=Для тех,кто не в курсе..."}));
    QCOMPARE(window->bbtn_rez->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(window->bbtn_clear->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(window->edt_vivod->isReadOnly());
  }

  void menuCommands() {
    QSignalSpy card(window.get(), &Tfrm_f1::cardWindowRequested);
    const CalculatorState before = StateOf(*window);
    window->action("nm_info")->trigger();
    QCOMPARE(card.count(), 0);
    QVERIFY(window->isVisible());
    window->action("mn_open")->trigger();
    window->action("mn_avtor")->trigger();
    QCOMPARE(card.count(), 2);
    window->action("mn_exit")->trigger();
    QVERIFY(!window->isVisible());
    QCOMPARE(StateOf(*window), before);
  }

  // While no scale is chosen the first one is the group's tab stop, so that
  // the keyboard can choose one; then only the chosen one is.
  void tabSequenceReachesTheScaleGroupThroughOneButton() {
    QApplication::setActiveWindow(window.get());
    auto sequence = [this] {
      window->edt_vivod->setFocus();
      QStringList names;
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
    for (std::size_t i = 0; i < window->scaleChoices.size(); ++i) {
      if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY2(window->scaleChoices[i]->isChecked(), qPrintable(window->scaleChoices[i]->objectName()));
    }
    click(window->scaleChoices[2]);
    QVERIFY2(sequence().startsWith("rb_2000 " + units + " " + tail + " rb_2000"), qPrintable(sequence()));
    click(window->bbtn_clear);
    QVERIFY2(sequence().startsWith("rb_500 " + units), qPrintable(sequence()));
  }

  void pressingEquals_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("scaleIndex");
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("line");  // empty: rejected
    QTest::addColumn<bool>("scaleFieldEnabled");
    QTest::newRow("nothing typed or chosen") << "" << "" << -1 << QList<int>{} << "" << true;
    QTest::newRow("preset scale") << "1" << "" << 0 << QList<int>{0, 1, 2} << " 0.25 кв.м= 0.00 кв.км= 0.00 га" << false;
    QTest::newRow("custom scale") << "3" << "1500" << 5 << QList<int>{2, 8} << " 0.00 га 0.01 руд" << true;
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
    QCOMPARE(window->bbtn_rez->isEnabled(), !line.isEmpty());
    QCOMPARE(window->edt_drmas->isEnabled(), scaleFieldEnabled);
    QCOMPARE(window->edt_drmas->text(), scale);  // kept, disabled or not
    QCOMPARE(window->edt_vvod->text(), area);
    QVERIFY(reported.isEmpty());
  }

  void enterInAnInputFieldPressesEquals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("presses");
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("Enter in the area") << "edt_vvod" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter in the area") << "edt_vvod" << int(Qt::Key_Enter) << int(keypad) << true;
    QTest::newRow("Enter in the custom scale") << "edt_drmas" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter in the custom scale") << "edt_drmas" << int(Qt::Key_Enter) << int(keypad) << true;
    QTest::newRow("Shift+Enter") << "edt_vvod" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << "edt_drmas" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+keypad Enter") << "edt_vvod" << int(Qt::Key_Enter) << int(Qt::AltModifier | keypad) << false;
    QTest::newRow("Enter in the result line") << "edt_vivod" << int(Qt::Key_Return) << 0 << false;
  }
  void enterInAnInputFieldPressesEquals() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, presses);
    QApplication::setActiveWindow(window.get());
    type(window->edt_vvod, "3");
    type(window->edt_drmas, "1500");
    click(window->scaleChoices[5]);
    click(window->unitChoices[8]);
    auto* edit = window->widget<QLineEdit>(field.toUtf8().constData());
    edit->setFocus();
    const CalculatorState before = StateOf(*window);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->edt_vivod->text(), presses ? QString(" 0.01 руд") : QString());
    CalculatorState after = StateOf(*window);
    after.result = before.result;
    QCOMPARE(after, before);  // nothing else changed, nor was typed
    QCOMPARE(QApplication::focusWidget(), edit);  // the focus stays in the field
  }

  void enterDoesNothingWhileEqualsIsDisabled() {
    QApplication::setActiveWindow(window.get());
    enter("12,5", "", 3, {0});  // rejected: "=" disabled
    QVERIFY(!window->bbtn_rez->isEnabled());
    int presses = 0;
    connect(window->bbtn_rez, &QPushButton::clicked, [&presses] { ++presses; });
    for (QLineEdit* edit : {window->edt_vvod, window->edt_drmas}) {
      edit->setFocus();
      const CalculatorState before = StateOf(*window);
      QTest::keyClick(edit, Qt::Key_Return);
      QCOMPARE(StateOf(*window), before);
    }
    QCOMPARE(presses, 0);
    click(window->bbtn_clear);
    window->edt_vvod->setFocus();
    QTest::keyClick(window->edt_vvod, Qt::Key_Return);  // enabled again: pressed, and rejected for want of input
    QCOMPARE(presses, 1);
  }

  void resultLineChangesOnlyOnSuccessOrReset() {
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
    click(window->scaleChoices[1]);
    QCOMPARE(chosen(), QList<bool>({false, true, false, false, false, false}));
  }

  void clearResetsEveryFieldAndChoice() {
    enter("1", "", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    QVERIFY(!window->edt_drmas->isEnabled());
    click(window->bbtn_rez);
    type(window->edt_vvod, "q");
    click(window->bbtn_rez);
    QVERIFY(!window->bbtn_rez->isEnabled());
    click(window->bbtn_clear);
    const CalculatorState fresh{"", "", "", true, true, QList<bool>(15, false)};
    QCOMPARE(StateOf(*window), fresh);
    enter("3", "1500", 5, {2, 8});  // the custom scale works again after a preset success
    QCOMPARE(window->edt_vivod->text(), QString(" 0.00 га 0.01 руд"));
  }

  void overflowLeavesTheWindowAsItWas() {
    enter("2500", "", 3, {0});
    type(window->edt_vvod, "e305");
    click(window->scaleChoices[4]);
    const CalculatorState before = StateOf(*window);
    QVERIFY_THROWS_EXCEPTION(calc::FloatingPointError, window->bbtn_rezClick());
    QCOMPARE(StateOf(*window), before);
    click(window->bbtn_rez);  // through the dispatch: reported, and the program goes on
    QCOMPARE(reported, QStringList({"Floating point overflow"}));
    QCOMPARE(StateOf(*window), before);
    QVERIFY(window->bbtn_rez->isEnabled());
  }

  void hidingAndShowingKeepsEverything() {
    enter("2500", "", 3, {0, 2});
    type(window->edt_vvod, "7");
    const CalculatorState before = StateOf(*window);
    window->hide();
    window->show();
    QCOMPARE(StateOf(*window), before);
  }

  void errorBoxShowsTheMessageWithAFullStop() {
    toolkit::SetFailureReporter(nullptr);  // the real error box
    QString shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    enter("1e309", "", 0, {0});
    toolkit::SetFailureReporter([this](const std::string& message) { reported.append(QString::fromStdString(message)); });
    QCOMPARE(shown, QString("Floating point overflow."));
  }

  void arrowLetsTheLabelShowThroughItsSkyBluePixels() {
    window->img_strela->setVisible(false);
    const QImage without = surfaceImage();
    window->img_strela->setVisible(true);
    const QImage with = surfaceImage();
    const QRect arrow = window->img_strela->box();
    const QImage picture(":/assets/arrow.bmp");
    int labelPixelsThrough = 0;
    for (int y = 0; y < arrow.height(); ++y) {
      for (int x = 0; x < arrow.width(); ++x) {
        const QPoint at = arrow.topLeft() + QPoint(x, y);
        if (QColor(picture.pixel(x, y)) == kSkyBlue) {
          QCOMPARE(with.pixelColor(at), without.pixelColor(at));
          if (window->lbl_rez->box().contains(at) && without.pixelColor(at) != kSkyBlue) ++labelPixelsThrough;
        } else {
          QCOMPARE(with.pixelColor(at), QColor(255, 0, 255));
        }
      }
    }
    QVERIFY(labelPixelsThrough > 0);  // the probe did cross the caption's text
  }

  void customScaleFieldLiesAboveTheGroupBox() {
    const QImage image = window->grab().toImage();
    const QPoint inside = window->edt_drmas->mapTo(window.get(), QPoint(6, window->edt_drmas->height() / 2));
    QCOMPARE(image.pixelColor(inside), window->edt_drmas->palette().color(QPalette::Base));
  }

  // Each field is said with the drawn caption that names it; the result line
  // is not offered for typing; the arrow is not read at all.
  void screenReadersHearFieldsByTheirCaptions() {
    auto names = [](QWidget* host) {
      QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(host);
      QStringList seen;
      for (int i = 0; i < parent->childCount(); ++i) seen << parent->child(i)->text(QAccessible::Name);
      return seen;
    };
    QVERIFY(!names(window->surface()).contains(QString()));
    // Drawn on the group, under its buttons, and read with the choice it completes.
    QCOMPARE(names(window->gpx_mastab).value(0), QString("Другой масштаб 1 : "));
    const struct {
      QLineEdit* field;
      QString caption;
    } rows[] = {{window->edt_drmas, "Другой масштаб 1 : "}, {window->edt_vvod, "Ввести площадь объекта на карте в мм:"},
                {window->edt_vivod, "Готово!"}};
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
      QCOMPARE(edit->editableTextInterface() == nullptr, readOnly);
      if (!readOnly) {
        edit->editableTextInterface()->insertText(0, "25");
        QCOMPARE(field->text(), QString("25"));
      }
      QAccessibleTextInterface* text = edit->textInterface();
      QVERIFY(text != nullptr);
      QCOMPARE(text->text(0, text->characterCount()), field->text());
    }
    QCOMPARE(names(window->surface()).count("Готово!"), 2);  // the caption, and the line it names
  }
};

QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"

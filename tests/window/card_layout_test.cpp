// The card window as it is laid out: its form and menu, its paragraphs and
// their lines, and where each picture is placed by the destination-rectangle
// rule. What the whole window draws is compared with its committed render
// (window_render_test).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "tests/window/card_window_fixture.h"
#include "tests/window/whole_rows.h"
#include "toolkit/label.h"

class CardLayoutTest : public CardWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareApplication(); }
  void init() { makeWindow(); }
  void cleanup() { window.reset(); }

  void formAndMenu() {
    QCOMPARE(window->windowTitle(), QString("Моя визитка"));
    QVERIFY(!window->isVisible());
    QCOMPARE(window->surface()->size(), QSize(578, 727));
    QCOMPARE(window->minimumSize(), window->maximumSize());  // cannot be resized
    QCOMPARE(TitleBarRow(*window), QString("minimize, close, fixed size"));  // never maximized
    QCOMPARE(window->pos(), QPoint(415, 122));
    QCOMPARE(window->menuBar()->objectName(), QString("MainMenu1"));
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions()) {
      QStringList items;
      for (QAction* item : menu->menu()->actions()) items << item->objectName() + "=" + item->text();
      menus << menu->menu()->objectName() + "=" + menu->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, QStringList({"mn_file1=Файл: mn_drproj=Вернуться в другой проект, mn_vihod=ВЫХОД"}));
  }

  void menuCommands() {
    showWindow();
    QSignalSpy calculator(window.get(), &Tfrm_forma1::calculatorWindowRequested);
    window->action("mn_drproj")->trigger();
    QCOMPARE(calculator.count(), 1);
    window->action("mn_vihod")->trigger();  // a close request
    QVERIFY(!window->isVisible());
    QCOMPARE(calculator.count(), 1);
  }


  // The five paragraphs: their lengths, and the lines they are laid out in.
  static void paragraphRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("lines");
    QTest::newRow("lbl_Biograf") << "lbl_Biograf" << 197 << 5;
    QTest::newRow("lbl_school") << "lbl_school" << 72 << 2;
    QTest::newRow("lbl_Mistic") << "lbl_Mistic" << 85 << 3;
    QTest::newRow("lbl_Fish") << "lbl_Fish" << 38 << 1;
    QTest::newRow("lbl_music") << "lbl_music" << 252 << 7;
  }
  void paragraphsHaveTheirLengths_data() { paragraphRows(); }
  void paragraphsHaveTheirLengths() {
    QFETCH(QString, name);
    QFETCH(int, characters);
    const QString text = window->graphic<toolkit::Label>(name.toStdString())->text();
    QCOMPARE(text.size(), characters);  // UTF-16 units are characters here: all Cyrillic and Latin
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
  }

  // Stacked on the layout's 15-pixel lines, whatever face stands in for
  // Bookman Old Style: each paragraph shows the lines it was laid out for.
  void paragraphLinesAreDrawnFifteenPixelsApart_data() { paragraphRows(); }
  void paragraphLinesAreDrawnFifteenPixelsApart() {
    QFETCH(QString, name);
    QFETCH(int, lines);
    const auto* label = window->graphic<toolkit::Label>(name.toStdString());
    const QRect box = label->box();
    // The label alone on a clear canvas: its ink is its text.
    QImage canvas(box.size(), QImage::Format_RGB32);
    canvas.fill(*label->style().background);
    {
      QPainter painter(&canvas);
      painter.translate(-box.topLeft());
      label->paint(painter);
    }
    QList<int> ink;  // inked pixels in each row
    for (int y = 0; y < canvas.height(); ++y) {
      int count = 0;
      for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) != canvas.pixel(0, 0) ? 1 : 0;
      ink << count;
    }
    // A line's baseline: the lowest row of its band still inked across much
    // of the line (only descenders reach below it). Bands follow the line step.
    const QFontMetrics metrics(label->style().font);
    const int firstBaseline = metrics.ascent() * 15 / metrics.height();
    QList<int> baselines, expected;
    for (int line = 0; line < lines; ++line) {
      const int top = 15 * line, bottom = std::min(canvas.height(), top + 15);
      int densest = 0;
      for (int y = top; y < bottom; ++y) densest = std::max(densest, ink[y]);
      int baseline = -1;
      for (int y = top; y < bottom; ++y) {
        if (ink[y] * 3 > densest) baseline = y;
      }
      baselines << baseline;
      expected << firstBaseline + 15 * line - 1;  // the row just above the baseline is the glyphs' last
    }
    QCOMPARE(baselines, expected);
    // As many lines as it was laid out for: an auto-size box takes their height.
    QCOMPARE(label->measuredSize().height(), 15 * lines);
  }

  void picturesArePlacedByTheirRectangles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("drawn");  // in window coordinates
    QTest::addColumn<bool>("visible");
    auto row = [](const char* name, QRect box, QSize size, QRect drawn, bool visible) {
      QTest::newRow(name) << QString(name) << box << size << drawn << visible;
    };
    row("img_Fon", {0, 0, 585, 689}, {958, 903}, {-186, -107, 958, 903}, true);
    row("img_Niz", {-8, 400, 585, 329}, {1199, 864}, {-315, 133, 1199, 864}, true);  // -267, not -268
    row("Img_me", {96, 112, 209, 217}, {245, 276}, {96, 112, 192, 217}, true);
    row("img_Parodia", {304, 112, 185, 217}, {1000, 1465}, {304, 112, 148, 217}, true);
    row("img_1", {376, 464, 161, 225}, {1000, 1529}, {383, 464, 147, 225}, true);
    row("img_2", {376, 464, 161, 225}, {904, 1412}, {376, 464, 144, 225}, false);
    row("img_3", {328, 512, 233, 177}, {1000, 750}, {328, 512, 233, 174}, false);
    row("img_4", {328, 512, 233, 169}, {1000, 750}, {328, 512, 225, 169}, false);
    row("img_5", {328, 504, 241, 185}, {1000, 668}, {328, 516, 241, 160}, false);
    row("img_6", {336, 504, 233, 177}, {1000, 748}, {336, 504, 233, 174}, false);
  }
  void picturesArePlacedByTheirRectangles() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, drawn);
    QFETCH(bool, visible);
    const auto* picture = window->graphic<toolkit::Picture>(name.toStdString());
    QCOMPARE(picture->box(), box);
    QCOMPARE(picture->pictureSize(), pictureSize);
    QCOMPARE(picture->destination(), drawn);
    QCOMPARE(picture->isVisible(), visible);
  }
};

QTEST_MAIN(CardLayoutTest)
#include "card_layout_test.moc"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "layout/face_files.h"
#include "layout/layout_tables.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/text_layout.h"

using namespace toolkit;

namespace {

const QColor kYellow(255, 255, 0), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kWhite(255, 255, 255);

// A 2 x 2 bitmap: red, blue / green, white (bottom-left green is the key colour).
QImage Checker() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixelColor(0, 0, kRed);
  image.setPixelColor(1, 0, kBlue);
  image.setPixelColor(0, 1, kGreen);
  image.setPixelColor(1, 1, kWhite);
  return image;
}

// The message of the std::logic_error that `action` throws; "none" when it throws none.
QString LogicErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::logic_error& failure) {
    return QString::fromUtf8(failure.what());
  }
  return "none";
}

// The failures reported while alive, in order. The reporter owns the list it
// fills, and is put back on every way out of a slot (a failing QCOMPARE
// returns early): reports still queued are delivered to it first.
class ReportedFailures {
 public:
  ReportedFailures() {
    SetFailureReporter([messages = messages_](const std::string& m) { *messages << QString::fromStdString(m); });
  }
  ~ReportedFailures() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    SetFailureReporter(nullptr);
  }
  ReportedFailures(const ReportedFailures&) = delete;
  ReportedFailures& operator=(const ReportedFailures&) = delete;
  const QStringList& messages() const { return *messages_; }

 private:
  std::shared_ptr<QStringList> messages_ = std::make_shared<QStringList>();
};

}  // namespace

// Whether a row of type `Row` has a field named `field`: a field its kind of
// control has no use for is none of its row's, so that setting it does not compile.
#define ROW_TAKES(Row, field) ([]<class R = Row>() { return requires(R row) { row.field; }; }())
static_assert(!ROW_TAKES(ButtonRow, background) && ROW_TAKES(CheckBoxRow, background));
static_assert(!ROW_TAKES(LabelRow, placement) && ROW_TAKES(PictureRow, placement));
static_assert(!ROW_TAKES(EditRow, wordWrap) && ROW_TAKES(ButtonRow, wordWrap));
static_assert(!ROW_TAKES(LabelRow, tabOrder) && ROW_TAKES(RadioButtonRow, tabOrder));
static_assert(!ROW_TAKES(CheckBoxRow, readOnly) && ROW_TAKES(EditRow, readOnly));
static_assert(!ROW_TAKES(PictureRow, caption) && !ROW_TAKES(PictureRow, font) && ROW_TAKES(GroupBoxRow, caption));
static_assert(!ROW_TAKES(LabelRow, picture) && !ROW_TAKES(LabelRow, pointingHand));
static_assert(!ROW_TAKES(ButtonRow, transparent) && !ROW_TAKES(RadioButtonRow, autoSize));
static_assert(!ROW_TAKES(ButtonRow, decoration) && ROW_TAKES(LabelRow, decoration));
static_assert(!ROW_TAKES(CheckBoxRow, labelledBy) && ROW_TAKES(EditRow, labelledBy));

class DrawingRulesTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder;
  QByteArray picturePath;
  // Made afresh for each slot: what one slot adds or hides, the next never sees.
  std::unique_ptr<Form> form;
  std::vector<ControlRow> controls;

  QImage image() const { return form->surface()->grab().toImage(); }

 private slots:
  void initTestCase() {
    PrepareApplicationLook(layout::ProgramFaces());
    picturePath = folder.filePath("checker.bmp").toUtf8();
    QVERIFY(Checker().save(QString::fromUtf8(picturePath)));
  }

  void init() {
    const std::string_view path(picturePath.constData(), static_cast<std::size_t>(picturePath.size()));
    const FontDescription font{"DejaVu Sans", 12};
    // In creation order: a stretched picture, a transparent and an opaque label
    // over it, a bitmap drawn transparent, a label under an edit field.
    controls = {
        PictureRow{.name = "picture", .box = {0, 0, 80, 80}, .picture = {path, OpenBitmap},
         .placement = {.stretch = true}},
        LabelRow{.name = "clear", .box = {0, 0, 30, 30}, .caption = "", .font = font, .transparent = true},
        LabelRow{.name = "opaque", .box = {50, 50, 30, 30}, .caption = "", .font = font,
         .background = qRgb(0, 0, 128)},
        PictureRow{.name = "keyed", .box = {100, 0, 2, 2}, .picture = {path, OpenBitmap}, .transparent = true,
                   .autoSize = true},
        LabelRow{.name = "under", .box = {100, 50, 60, 30}, .caption = "WWWWWWWW",
         .font = FontDescription{"DejaVu Sans", 20, kBold, qRgb(0, 0, 0)}},
        LabelRow{.name = "wrapped", .box = {0, 100, 60, 10}, .caption = "one two three",
         .font = font, .wordWrap = true, .autoSize = true},
        LabelRow{.name = "line", .box = {0, 160, 5, 5}, .caption = "one two three", .font = font,
         .autoSize = true},
        LabelRow{.name = "tabbed", .box = {100, 100, 100, 18}, .caption = "ab\tW",
         .font = FontDescription{"DejaVu Sans", 12, kRegular, qRgb(0, 0, 0)}},
        EditRow{.name = "edit", .box = {100, 60, 60, 20}, .tabOrder = 0},
    };
    form = std::make_unique<Form>(FormRow{"fixture", 200, 200, qRgb(255, 255, 0), false, 0, 0, font}, controls,
                                  std::span<const MenuRow>{});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  void cleanup() { form.reset(); }

  void picturesScaleNearestNeighbourNeverSmoothed() {
    const QImage shown = image();
    QSet<QRgb> colours;
    for (int y = 30; y < 80; ++y) {
      for (int x = 30; x < 50; ++x) colours.insert(shown.pixel(x, y));
    }
    for (QRgb c : colours) QVERIFY2(c == kRed.rgb() || c == kBlue.rgb() || c == kGreen.rgb() || c == kWhite.rgb(),
                                    qPrintable(QColor(c).name()));
    QCOMPARE(shown.pixelColor(10, 60), kGreen);  // each picture pixel fills a 40 x 40 block
    QCOMPARE(shown.pixelColor(70, 10), kBlue);
  }

  // Shrunk more and less than twice on either axis, grown, the card's grey
  // picture at 1 and 2 device pixels a pixel, a part reaching past the edge.
  void indexedPicturesScaleAsTheirColourConversion_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("part");
    QTest::newRow("shrunk a little") << QSize(64, 48) << QSize(63, 47) << QRect(0, 0, 63, 47);
    QTest::newRow("shrunk much across, a little down") << QSize(100, 30) << QSize(20, 25) << QRect(0, 0, 20, 25);
    QTest::newRow("shrunk a little across, much down") << QSize(30, 100) << QSize(25, 20) << QRect(0, 0, 25, 20);
    QTest::newRow("grown across, shrunk down") << QSize(7, 90) << QSize(20, 4) << QRect(0, 0, 20, 4);
    QTest::newRow("grown unevenly") << QSize(5, 3) << QSize(17, 13) << QRect(0, 0, 17, 13);
    QTest::newRow("the grey photo") << QSize(1000, 1465) << QSize(148, 217) << QRect(0, 0, 148, 217);
    QTest::newRow("the grey photo at 2") << QSize(1000, 1465) << QSize(296, 434) << QRect(0, 0, 296, 434);
    QTest::newRow("an inner part") << QSize(200, 150) << QSize(90, 70) << QRect(10, 20, 50, 30);
    QTest::newRow("past the edge") << QSize(40, 40) << QSize(30, 30) << QRect(25, 25, 6, 6);
  }
  void indexedPicturesScaleAsTheirColourConversion() {
    QFETCH(QSize, picture);
    QFETCH(QSize, size);
    QFETCH(QRect, part);
    QImage indexed(picture, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 236; ++i) colours << qRgb(i, 255 - i, (i * 7) % 256);
    indexed.setColorTable(colours);
    // Every row and column distinct from its neighbours, so a wrong sample shows.
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) indexed.scanLine(y)[x] = static_cast<uchar>((x * 31 + y * 17) % 236);
    }
    const QImage shown = ScaledPart(indexed, size, part);
    QCOMPARE(shown.format(), QImage::Format_RGB32);
    QCOMPARE(shown, ScaledPart(indexed.convertToFormat(QImage::Format_RGB32), size, part));
  }

  void transparentLabelsShowWhatLiesBeneath() {
    const QImage shown = image();
    QCOMPARE(shown.pixelColor(5, 5), kRed);            // through the transparent label
    QCOMPARE(shown.pixelColor(60, 60), QColor(0, 0, 128));  // the opaque one covers the picture
  }

  void bitmapsDropTheirBottomLeftColour() {
    const QImage shown = image();
    QCOMPARE(shown.pixelColor(100, 1), kYellow);  // green, the key: the form shows
    QCOMPARE(shown.pixelColor(101, 1), kWhite);
    QCOMPARE(shown.pixelColor(100, 0), kRed);
    QCOMPARE(form->graphic<Picture>("keyed")->box(), QRect(100, 0, 2, 2));
  }

  void nativeControlsLieAboveLabels() {
    auto* edit = form->widget<QLineEdit>("edit");
    const QImage alone = edit->grab().toImage();
    const QImage shown = form->grab().toImage();
    const QPoint offset = edit->mapTo(form.get(), QPoint(0, 0));
    for (int x = 0; x < edit->width(); ++x) QCOMPARE(shown.pixel(offset + QPoint(x, 5)), alone.pixel(x, 5));
  }

  void labelsAreClippedToTheirBoxes() {
    // "under" is 60 x 30; its text is wider. Nothing of it shows right of the box.
    const QImage shown = image();
    for (int y = 50; y < 60; ++y) {
      for (int x = 160; x < 200; ++x) QCOMPARE(shown.pixelColor(x, y), kYellow);
    }
  }

  void autoSizeTakesTheTextsMeasure() {
    const QFont font = MakeFont({"DejaVu Sans", 12});
    const QFontMetrics metrics(font);
    const auto* wrapped = form->graphic<Label>("wrapped");
    const QStringList lines = LayoutLines("one two three", metrics, 60, true);
    QCOMPARE(lines, QStringList({"one two", "three"}));
    QCOMPARE(wrapped->box(), QRect(0, 100, metrics.horizontalAdvance("one two"), 2 * metrics.height()));
    QCOMPARE(form->graphic<Label>("line")->box(),
             QRect(0, 160, metrics.horizontalAdvance("one two three"), metrics.height()));
  }

  void wordWrapBreaksBetweenWordsAndAtLineFeeds() {
    const QFontMetrics metrics(MakeFont({"DejaVu Sans", 12}));
    const int narrow = metrics.horizontalAdvance("ab cd");
    QCOMPARE(LayoutLines("ab cd ef", metrics, narrow, true), QStringList({"ab cd", "ef"}));
    QCOMPARE(LayoutLines("ab  \n cd", metrics, narrow, true), QStringList({"ab", " cd"}));
    QCOMPARE(LayoutLines("ab cd ef", metrics, narrow, false), QStringList({"ab cd ef"}));
    QCOMPARE(LayoutLines("abcdefghijkl mn", metrics, narrow, true), QStringList({"abcdefghijkl", "mn"}));
    QCOMPARE(LayoutLines("ab cd   ", metrics, narrow, true), QStringList({"ab cd"}));  // trailing blanks add no line
    QCOMPARE(TextWidth("a\tb", metrics), 8 * metrics.averageCharWidth() + metrics.horizontalAdvance("b"));
  }

  // What laying out measured is what measuring gives; a label that takes its
  // text's measure shows the lines of the width it took, not of the one before.
  void autoSizeKeepsTheLinesOfTheWidthItTakes() {
    const QFont font = MakeFont({"DejaVu Sans", 12});
    const QFontMetrics metrics(font);
    const int narrow = metrics.horizontalAdvance("ab cd") - 1;
    for (const QString& text : {QString("abcdefghijkl ab cd"), QString("one two three four"), QString("ab\tcd ef gh")}) {
      std::vector<int> widths;
      const QStringList lines = LayoutLines(text, metrics, narrow, true, &widths);
      QCOMPARE(widths.size(), static_cast<std::size_t>(lines.size()));
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const int known = widths[static_cast<std::size_t>(i)];
        if (known >= 0) QCOMPARE(known, TextWidth(lines[i], metrics));
      }
    }
    // Its first word is wider than the box: the box it takes holds "ab cd" on one line.
    Label label("fitted", QRect(0, 0, narrow, 10), "abcdefghijkl ab cd", {font, Qt::black, std::nullopt, true, 0});
    label.fitToText();
    QCOMPARE(label.box().width(), metrics.horizontalAdvance("abcdefghijkl"));
    QCOMPARE(label.measuredSize(), QSize(metrics.horizontalAdvance("abcdefghijkl"), 2 * metrics.height()));
    // Narrower than its box, it keeps its lines.
    Label narrower("narrower", QRect(0, 0, 200, 10), "one two three", {font, Qt::black, std::nullopt, true, 0});
    narrower.fitToText();
    QCOMPARE(narrower.measuredSize(), QSize(metrics.horizontalAdvance("one two three"), metrics.height()));
  }

  void tabsMoveToTheNextStopWhenDrawn() {
    const QFontMetrics metrics(MakeFont({"DejaVu Sans", 12}));
    const QImage shown = image();
    int leftmostInk = 200;
    for (int y = 100; y < 118; ++y) {
      for (int x = 100 + metrics.horizontalAdvance("ab") + 1; x < 200; ++x) {
        if (shown.pixelColor(x, y) != kYellow) leftmostInk = std::min(leftmostInk, x);
      }
    }
    const int stop = 100 + TabStopWidth(metrics);
    QVERIFY2(leftmostInk >= stop && leftmostInk <= stop + 2, qPrintable(QString::number(leftmostInk)));
  }

  Picture& addPicture(const char* name, QRect box, std::function<PicturePixels()> decode, Placement placement = {}) {
    return static_cast<Picture&>(form->surface()->graphics().add(
        std::make_unique<Picture>(name, box, OpenedPicture{QSize(2, 2), std::move(decode)}, placement)));
  }

  void picturesDecodeOnceAndReportAFailureOnce() {
    std::atomic<int> decodes = 0;
    const ReportedFailures reported;
    Picture& ok = addPicture("counted", QRect(0, 180, 2, 2), [&] { ++decodes; return PicturePixels{Checker(), {}}; });
    Picture& bad = addPicture("broken", QRect(10, 180, 2, 2), [&]() -> PicturePixels {
      ++decodes;
      throw std::runtime_error("JPEG error #1");
    });
    // A failure part way keeps the rows decoded before it: the top row here.
    Picture& partial = addPicture("partial", QRect(20, 180, 2, 2), [&] {
      ++decodes;
      return PicturePixels{Checker().copy(0, 0, 2, 1), "JPEG error #2"};
    });
    Picture& odd = addPicture("odd", QRect(30, 180, 2, 2), [&]() -> PicturePixels {
      ++decodes;
      throw 42;  // no std::exception: reported all the same
    });
    image();
    image();
    QTRY_COMPARE(reported.messages(), QStringList({"JPEG error #1", "JPEG error #2", kUnknownFailure}));
    QCOMPARE(decodes.load(), 4);
    QVERIFY(ok.isDecoded() && bad.isDecoded() && partial.isDecoded() && odd.isDecoded());
    const QImage shown = image();
    QCOMPARE(shown.pixelColor(20, 180), kRed);
    QCOMPARE(shown.pixelColor(21, 180), kBlue);
    QCOMPARE(shown.pixelColor(20, 181), kYellow);  // below the decoded rows: what lies beneath
    QCOMPARE(shown.pixelColor(10, 180), kYellow);
    QCOMPARE(decodes.load(), 4);
    QCOMPARE(reported.messages().size(), 3);
  }

  void aPictureMovedIsDrawnAtItsNewBox() {
    Picture& moved = addPicture("moved", QRect(0, 190, 2, 2), [] { return PicturePixels{Checker(), {}}; },
                                Placement{.stretch = true});
    QCOMPARE(image().pixelColor(1, 191), kWhite);
    moved.setBox(QRect(4, 190, 4, 4));  // stretched over twice the size
    const QImage shown = image();
    QCOMPARE(shown.pixelColor(1, 191), kYellow);
    QCOMPARE(shown.pixelColor(5, 191), kRed);
    QCOMPARE(shown.pixelColor(6, 191), kBlue);
    QCOMPARE(shown.pixelColor(7, 193), kWhite);
  }

  void aFailingPaintIsReportedAndThePaintEnds() {
    struct Failing : Graphic {
      using Graphic::Graphic;
      void paintContent(QPainter&) const override { throw std::runtime_error("paint failed"); }
    };
    struct Filled : Graphic {
      using Graphic::Graphic;
      void paintContent(QPainter& painter) const override { painter.fillRect(box(), kRed); }
    };
    const ReportedFailures reported;
    Graphic& failing = form->surface()->graphics().add(std::make_unique<Failing>("failing", QRect(150, 150, 10, 10)));
    form->surface()->graphics().add(std::make_unique<Filled>("later", QRect(170, 150, 10, 10)));
    const QImage shown = image();
    QTRY_VERIFY(!reported.messages().isEmpty());  // each paint that fails is reported
    QCOMPARE(reported.messages().first(), QString("paint failed"));
    // The paint ended at the failure: what comes before it is drawn, what comes after is not.
    QCOMPARE(shown.pixelColor(5, 5), kRed);
    QCOMPARE(shown.pixelColor(155, 155), kYellow);
    QCOMPARE(shown.pixelColor(175, 155), kYellow);
    failing.setVisible(false);
    QCOMPARE(image().pixelColor(175, 155), kRed);  // and the next paint is whole again
  }

  void namesNoRowHasFailNamingTheControlAndTheWindow_data() {
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("message");
    QTest::newRow("control") << 0 << "no control nothing in the window fixture";
    QTest::newRow("control of another kind") << 1 << "no control edit of that kind in the window fixture";
    QTest::newRow("graphic") << 2 << "no graphic nothing in the window fixture";
    QTest::newRow("graphic of another kind") << 3 << "no graphic clear of that kind in the window fixture";
    QTest::newRow("menu item") << 4 << "no menu item nothing in the window fixture";
  }
  void namesNoRowHasFailNamingTheControlAndTheWindow() {
    QFETCH(int, lookup);
    QFETCH(QString, message);
    const std::function<void()> lookups[] = {
        [&] { form->widget<QWidget>("nothing"); },      [&] { form->widget<QPushButton>("edit"); },
        [&] { form->graphic<Graphic>("nothing"); },     [&] { form->graphic<Picture>("clear"); },
        [&] { form->action("nothing"); },
    };
    QCOMPARE(LogicErrorOf(lookups[lookup]), message);
  }

  void errorBoxTextAddsAFullStopAfterLettersDigitsAndColons_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("hyphen") << "a -" << "a -";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("slash, the first past the full stop") << "a/" << "a/.";
    QTest::newRow("control character") << "a\t" << "a\t";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("digit") << "JPEG error #42" << "JPEG error #42.";
    QTest::newRow("colon") << "Note:" << "Note:.";
    QTest::newRow("question") << "Why?" << "Why?.";
    QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
  }
  void errorBoxTextAddsAFullStopAfterLettersDigitsAndColons() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), shown);
  }

  void substituteFacesCoverCyrillic_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("drawnWith");
    QTest::addColumn<QString>("substituteStyle");
    struct Faces {
      const char *face, *substitute;
      std::array<const char*, 4> styles;  // regular, bold, italic, bold italic; none: not brought
    };
    const Faces faces[] = {
        {"Comic Sans MS", "Balsamiq Sans", {"Regular", "Bold", "Italic", "Bold Italic"}},
        {"Bookman Old Style", "URW Bookman", {"Light", "Demi", "Light Italic", "Demi Italic"}},
        {"Arial Black", "Inter Black", {"Black", "Black", "Black Italic", "Black Italic"}},  // one weight only
        // Upright only, the windows' own font: DejaVu Sans' obliques are in
        // fonts-dejavu-extra, which the program does not bring, and a machine
        // may have either them or other obliques (wine offers the host's
        // condensed ones).
        {"MS Sans Serif", "DejaVu Sans", {"Book", "Bold", nullptr, nullptr}},
    };
    for (const auto& [face, substitute, styles] : faces) {
      for (const FontStyle style : {kRegular, kBold, kItalic, kBoldItalic}) {
        if (styles[(style.bold ? 1u : 0u) + (style.italic ? 2u : 0u)] == nullptr) continue;
        QTest::addRow("%s%s%s", face, style.bold ? " bold" : "", style.italic ? " italic" : "")
            << QString(face) << style.bold << style.italic << QString(substitute)
            << QString(styles[(style.bold ? 1u : 0u) + (style.italic ? 2u : 0u)]);
      }
    }
  }
  void substituteFacesCoverCyrillic() {
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, drawnWith);
    QFETCH(QString, substituteStyle);
    const QByteArray name = face.toUtf8();
    const QRawFont raw =
        QRawFont::fromFont(MakeFont({std::string_view(name.constData()), 15, FontStyle{bold, italic}}));
    QVERIFY(raw.isValid());
    // The face that is really drawn: the named one where installed, else its substitute.
    const auto is = [&raw](const QString& family) { return raw.familyName().compare(family, Qt::CaseInsensitive) == 0; };
    QVERIFY2(is(face) || is(drawnWith), qPrintable(raw.familyName()));
    // The whole face: a substitute's own style for each style asked for, not only its family.
    if (is(drawnWith)) QCOMPARE(raw.styleName(), substituteStyle);
    QCOMPARE(raw.style(), italic ? QFont::StyleItalic : QFont::StyleNormal);
    for (char16_t c = 0x0410; c <= 0x044F; ++c) QVERIFY2(raw.supportsCharacter(QChar(c)), qPrintable(raw.familyName()));
    QVERIFY(raw.supportsCharacter(QChar(0x0401)) && raw.supportsCharacter(QChar(0x0451)));  // Ё ё
  }
};

QTEST_MAIN(DrawingRulesTest)
#include "drawing_rules_test.moc"

/*
 * Runs the complete card window and checks what it lays out, draws, decodes, reports and offers to
 * a screen reader. Each slot gets a new hidden window from init, and some replace it with one made
 * for a given kind of display or with small forms built on temporary files. Failures reach a list
 * through the reporter set in initTestCase. A wrapper around libjpeg's start call notes the thread
 * of each decode, and TakeDecodes empties those notes, so a count covers only the time since the
 * last call. Grabbing the surface paints it, so where a slot grabs decides when pictures are
 * decoded.
 */
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <pthread.h>

#include "card/jpeg_picture.h"
#include "card/window/card_layout.h"
#include "card/window/jpeg_source.h"
#include "card/window/tfrm_forma1.h"
#include "layout/face_files.h"
#include "tests/card/jpeg_fixtures.h"
#include "tests/window/whole_rows.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

// Every decode the program starts passes here (the test is linked with
// --wrap=jpeg_start_decompress): which thread each runs on is seen from
// outside the program's code.
namespace {
// Guards decodeThreads, which decoding workers append to while the test's thread may be reading
// and clearing it.
std::mutex decodesMutex;
// One entry for each decode begun and not yet counted, in the order they began.
std::vector<std::thread::id> decodeThreads;
}  // namespace
// The linker's --wrap option binds this name to libjpeg's own function. Both declarations need C
// linkage, or their names would not match the ones the linker looks for.
extern "C" boolean __real_jpeg_start_decompress(j_decompress_ptr cinfo);
// Notes the calling thread, then hands over to libjpeg and returns its answer unchanged. A decode
// is therefore counted when it begins, even if it fails later.
extern "C" boolean __wrap_jpeg_start_decompress(j_decompress_ptr cinfo) {
  {
    // The lock ends with this block, before libjpeg runs: decodes on several threads do not wait
    // for one another, and an error that leaves the call below cannot leave the mutex held.
    const std::lock_guard lock(decodesMutex);
    decodeThreads.push_back(std::this_thread::get_id());
  }
  return __real_jpeg_start_decompress(cinfo);
}

namespace {

// The decodes begun since the last call: on this thread, and in all.
struct Decodes {
  // The first is part of the second: 0 here and 5 in all means that all five ran on other threads.
  int here = 0, all = 0;
};
// Must be called on the thread whose own decodes are to be told apart, since "here" means the
// caller. With one entry from this thread and one from a worker it returns 1 and 2, and a second
// call straight after returns zeros.
Decodes TakeDecodes() {
  const std::lock_guard lock(decodesMutex);
  Decodes counted;
  for (const std::thread::id thread : decodeThreads) {
    counted.here += thread == std::this_thread::get_id() ? 1 : 0;
    ++counted.all;
  }
  // Cleared under the same lock as the count, so a decode that begins meanwhile is neither lost
  // nor counted twice.
  decodeThreads.clear();
  return counted;
}

#ifdef __GLIBC__
// While alive, every new thread asks for more stack than any machine has, so
// that none can start: the state of a process that has run out of threads.
class NoNewThreads {
 public:
  // Swaps the process's default thread attributes, which apply to threads started without
  // attributes of their own. The old defaults are saved first, so that the destructor can put them
  // back.
  NoNewThreads() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    // 2 to the power 46 bytes is 64 TiB of stack for each thread.
    pthread_attr_setstacksize(&huge, std::size_t{1} << 46);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  // Restores the defaults before releasing the saved copy, so threads can start again as soon as
  // the object's scope ends.
  ~NoNewThreads() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }
  // A copy would restore and destroy the same saved attributes a second time.
  NoNewThreads(const NoNewThreads&) = delete;
  NoNewThreads& operator=(const NoNewThreads&) = delete;

 private:
  pthread_attr_t saved_;
};
#endif

// Yellow is also the background of the small forms built below, where a pixel of another colour
// shows that a picture was drawn there.
const QColor kYellow(255, 255, 0), kSkyBlue(166, 202, 240);
using Photos = QList<int>;  // photo numbers of the ring, 1 to 6

// Decodes a packed picture without any window, as the reference for what the window draws. A file
// that cannot be opened gives an empty picture. The flag must match the display of the window
// compared with, since it decides between palette indices and full colour.
card::DecodedPicture DecodePacked(const char* resource, bool paletted = false) {
  QFile file(QString::fromLatin1(resource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // The decoder is given a view of these bytes, not a copy, so they are held in a local variable
  // until it returns.
  return card::DecodeJpeg({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())},
                          {.palettedDisplay = paletted});
}

// The decoder's pixels as colours, each sample looked up in its palette
// where it has one: built pixel by pixel, apart from the window's own path.
QImage ColoursOf(const card::DecodedPicture& picture) {
  // The height is the number of rows decoded, which may be less than the picture's full height.
  QImage image(picture.width, picture.rowsDecoded, QImage::Format_RGB32);
  for (int y = 0; y < picture.rowsDecoded; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The pixel's number, counted row by row: with a width of 1000, (5, 2) is 2 * 1000 + 5 =
      // 2005.
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
      if (picture.format == card::PixelFormat::Indexed8) {
        // An indexed picture has one sample a pixel, and that sample is the place of its colour in
        // the palette.
        const auto& [r, g, b] = picture.palette.at(picture.samples[at]);
        image.setPixel(x, y, qRgb(r, g, b));
      } else {
        // Here a pixel is three samples, red, green and blue, so its number is multiplied by 3.
        image.setPixel(x, y, qRgb(picture.samples[3 * at], picture.samples[3 * at + 1], picture.samples[3 * at + 2]));
      }
    }
  }
  return image;
}

// For full-colour pictures only: it takes three samples as the colour and knows no palette. The
// point is in the picture's coordinates, so callers first subtract the place where the window
// draws the picture.
QColor PixelOf(const card::DecodedPicture& picture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3;
  return {picture.samples[at], picture.samples[at + 1], picture.samples[at + 2]};
}

// Joined into one string, so that a failed comparison prints both lists whole.
QString Names(const QStringList& names) { return names.join(' '); }

// The colours of photo 1 as drawn: at most 236 on a paletted display.
qsizetype PhotoOneColours(const QImage& shown) {
  // Counts the distinct colours in photo 1's drawn rectangle, columns 383 to 529 and rows 464 to
  // 688. The image must be at the surface's own scale with photo 1 in sight, or other pixels would
  // be counted.
  QSet<QRgb> colours;
  for (int y = 464; y < 464 + 225; ++y) {
    for (int x = 383; x < 383 + 147; ++x) colours.insert(shown.pixel(x, y));
  }
  return colours.size();
}

}  // namespace

// The helpers read the window's state by photo number or by name, and the slots compare it with
// tables. Most slots rely on the state at start: photo 1 visible, photos 2 to 6 hidden, and
// nothing decoded.
class CardWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Tfrm_forma1> window;
  // Messages in the order they were reported since init cleared the list. An empty list at the end
  // of a slot means that nothing failed.
  QStringList reported;

  // Numbers count from 1 while the ring's array counts from 0, so photo 1 is entry 0. The number
  // must be 1 to 6.
  toolkit::Picture* photo(int number) const {
    return window->graphic<toolkit::Picture>(card::kCarouselRing[static_cast<std::size_t>(number - 1)]);
  }
  // Lists the numbers in rising order, whatever order the photos are drawn in, so expected lists
  // must be sorted too: {2, 6} and not {6, 2}.
  Photos visiblePhotos() const {
    Photos shown;
    for (int n = 1; n <= 6; ++n) {
      if (photo(n)->isVisible()) shown << n;
    }
    return shown;
  }
  // Follows the drawing order, not the order of decoding: photo 2, decoded after photo 1, is still
  // listed before it. The cast passes over labels.
  QStringList decodedPictures() const {
    QStringList names;
    for (const auto& graphic : window->surface()->graphics().graphics()) {
      if (auto* picture = dynamic_cast<toolkit::Picture*>(graphic.get()); picture && picture->isDecoded()) {
        names << picture->name();
      }
    }
    return names;
  }
  // Paints the surface at once, without waiting for the event loop. A visible picture not yet
  // decoded is decoded by this call.
  QImage surfaceImage() const { return window->surface()->grab().toImage(); }
  // Waits until the window is active and not just shown, since keyboard focus can be tested only
  // in an active window.
  void showWindow() {
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
  }

 private slots:
  void initTestCase() {
    toolkit::PrepareApplicationLook(layout::ProgramFaceFiles());
    // Set once for the whole run. It refers to this test object, not to a window, so it stays
    // usable while windows come and go.
    toolkit::SetFailureReporter([this](const std::string& message) { reported << QString::fromStdString(message); });
  }
  void init() {
    reported.clear();
    TakeDecodes();  // each slot counts its own
    window = std::make_unique<Tfrm_forma1>();
  }
  // Destroys the window before the next slot, also after a failed one, so no window is left to
  // take the focus from the next.
  void cleanup() { window.reset(); }

  void formAndMenu() {
    QCOMPARE(window->windowTitle(), QString("Моя визитка"));
    QVERIFY(!window->isVisible());
    QCOMPARE(window->surface()->size(), QSize(578, 727));
    QCOMPARE(window->minimumSize(), window->maximumSize());  // cannot be resized
    QCOMPARE(TitleBarRow(*window), QString("minimize, close, fixed size"));  // never maximized
    QCOMPARE(window->pos(), QPoint(415, 122));
    QCOMPARE(window->MainMenu1->objectName(), QString("MainMenu1"));
    QStringList menus;
    for (QAction* menu : window->MainMenu1->actions()) {
      QStringList items;
      // Names, captions and their order are folded into one string for each menu, so a missing,
      // extra or moved item shows in a single comparison.
      for (QAction* item : menu->menu()->actions()) items << item->objectName() + "=" + item->text();
      menus << menu->menu()->objectName() + "=" + menu->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, QStringList({"mn_file1=Файл: mn_drproj=Вернуться в другой проект, mn_vihod=ВЫХОД"}));
    QCOMPARE(window->mn_file1->title(), QString("Файл"));
  }

  void menuCommands() {
    showWindow();
    QSignalSpy calculator(window.get(), &Tfrm_forma1::calculatorWindowRequested);
    window->mn_drproj->trigger();
    QCOMPARE(calculator.count(), 1);
    window->mn_vihod->trigger();  // a close request
    QVERIFY(!window->isVisible());
    // Still one: closing the window must not ask for the calculator as well.
    QCOMPARE(calculator.count(), 1);
  }

  void labelsMatchTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");        // as laid out; auto-size boxes are fitted from its left and top
    QTest::addColumn<QString>("text");     // empty: a paragraph, counted below
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("flags");    // "wrap", "auto"
    // Labels without a colour of their own take the application's text colour, so it is read from
    // the palette instead of written down as a number.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor silver(192, 192, 192), maroon(128, 0, 0), navy(0, 0, 128), red(255, 0, 0);
    // Builds one table row. Captions go through fromUtf8 because they hold Cyrillic, and the flags
    // are one string searched for its words later.
    auto row = [](const char* name, QRect box, const char* caption, const char* face, int height, bool bold,
                  bool italic, QColor colour, QColor fill, const char* flags) {
      QTest::newRow(name) << QString(name) << box << QString::fromUtf8(caption) << QString(face) << height << bold
                          << italic << colour << fill << QString(flags);
    };
    row("lbl_title", {72, 0, 417, 33}, "Всем Hi ! Хотите почитать сказку? ", "Comic Sans MS", 24, true, false,
        Qt::black, kYellow, "");
    row("lbl_close", {80, 32, 425, 33}, "Если нет, то закройте этот проект насовсем! ", "Comic Sans MS", 19, false,
        true, text, silver, "wrap");
    // The heights of the paragraph boxes are whole lines of 15 pixels: 5 lines make 75 here, and
    // 2, 3 and 1 make 30, 45 and 15 below.
    row("lbl_Biograf", {8, 408, 313, 75}, "", "Bookman Old Style", 12, true, true, text, kSkyBlue, "auto wrap");
    row("lbl_school", {8, 480, 309, 30}, "", "Bookman Old Style", 12, true, true, maroon, kSkyBlue, "auto wrap");
    row("lbl_Mistic", {8, 616, 228, 45}, "", "Bookman Old Style", 12, true, true, maroon, kSkyBlue, "auto wrap");
    row("lbl_Fish", {8, 664, 275, 15}, "", "Bookman Old Style", 12, true, true, text, kSkyBlue, "auto");
    // The only paragraph without "auto": its box stays as laid out, and 105 / 15 leaves room for
    // exactly 7 lines.
    row("lbl_music", {8, 512, 321, 105}, "", "Bookman Old Style", 12, true, true, text, kSkyBlue, "wrap");
    row("lbl_Iam", {104, 688, 227, 38}, "Вот такая вот я! ", "Comic Sans MS", 27, true, true, red, kYellow, "auto");
    row("lbl_open", {128, 64, 308, 26}, "Если да,тогда взгляните сюда => ", "Comic Sans MS", 19, false, false, text,
        kSkyBlue, "auto");
    row("Label1", {0, 376, 560, 27}, "................................................................................",
        "Arial Black", 19, true, false, text, kSkyBlue, "auto");
    row("lbl_me", {216, 88, 111, 49}, "Это-Я!", "Comic Sans MS", 35, true, false, navy, kSkyBlue, "auto");
    row("lbl_GoodBad", {56, 336, 457, 41},
        "А сказка, потому что  написать о себе плохо не поднимается рука, а хорошо - не позволяет скромность...",
        "Comic Sans MS", 15, true, false, navy, kSkyBlue, "wrap");
  }
  void labelsMatchTable() {
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    QFETCH(QColor, fill);
    QFETCH(QString, flags);
    const auto* label = window->graphic<toolkit::Label>(name.toStdString());
    // An empty text in the table means "not compared here"; the paragraphs' lengths are checked by
    // a slot of their own.
    if (!text.isEmpty()) QCOMPARE(label->text(), text);
    QVERIFY(label->isVisible());
    const auto& style = label->style();
    QCOMPARE(FontRow(style.font), FontRow(face, height, bold, italic));
    QCOMPARE(style.colour, colour);
    QCOMPARE(style.background, std::optional<QColor>(fill));
    QCOMPARE(style.wordWrap, flags.contains("wrap"));
    // A box that fits its text depends on the font found on the machine, so only its top left
    // corner comes from the table and its size from the label's own measure. Fixed boxes must
    // match in full.
    if (flags.contains("auto")) {
      QCOMPARE(label->box().topLeft(), box.topLeft());
      QCOMPARE(label->box().size(), label->measuredSize());
    } else {
      QCOMPARE(label->box(), box);
    }
    if (face == "Bookman Old Style") {
      // Stacked on the layout's 15-pixel lines, whatever face stands in: every
      // paragraph shows the lines it was laid out for (5, 2, 3 and 1; 7 fit the fixed box).
      QCOMPARE(label->lineStep(), 15);
      // The width may vary with the font, but the height may not: at 15 pixels a line, 5 lines of
      // lbl_Biograf must still come to 75.
      if (flags.contains("auto")) QCOMPARE(label->box().height(), box.height());
    }
  }

  // The five paragraphs: their lengths, and the lines they are laid out in.
  static void paragraphRows() {
    // Shared by two slots, each of which fetches only the columns it needs, so the lengths and
    // line counts stand in one place.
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
    // A replacement character would show that the text had been read in the wrong encoding, even
    // if its length came out right.
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
  }

  void paragraphLinesAreDrawnFifteenPixelsApart_data() { paragraphRows(); }
  void paragraphLinesAreDrawnFifteenPixelsApart() {
    QFETCH(QString, name);
    QFETCH(int, lines);
    const auto* label = window->graphic<toolkit::Label>(name.toStdString());
    const QRect box = label->box();
    // The label alone on a clear canvas: its ink is its text.
    QImage canvas(box.size(), QImage::Format_RGB32);
    // Filled with the label's own background, so the label's fill leaves no trace and whatever
    // differs afterwards is lettering.
    canvas.fill(*label->style().background);
    {
      // The block ends the painter before the canvas is read.
      QPainter painter(&canvas);
      // The label paints at its place on the surface, so the origin is shifted to bring the corner
      // of its box to the canvas's (0, 0).
      painter.translate(-box.topLeft());
      label->paint(painter);
    }
    QList<int> ink;  // inked pixels in each row
    for (int y = 0; y < canvas.height(); ++y) {
      int count = 0;
      // The corner pixel stands for the background, which holds as long as no letter touches it.
      for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) != canvas.pixel(0, 0) ? 1 : 0;
      ink << count;
    }
    // A line's baseline: the lowest row of its band still inked across much
    // of the line (only descenders reach below it). Bands follow the line step.
    const QFontMetrics metrics(label->style().font);
    // Scales the font's ascent to the 15-pixel step. A face with ascent 12 and height 16, for
    // instance, gives 12 * 15 / 16 = 11, so the last glyph rows are expected at 10, 25, 40 and so
    // on.
    const int firstBaseline = metrics.ascent() * 15 / metrics.height();
    QList<int> baselines, expected;
    for (int line = 0; line < lines; ++line) {
      // The last band is cut at the canvas's edge, so no row beyond it is looked up.
      const int top = 15 * line, bottom = std::min(canvas.height(), top + 15);
      int densest = 0;
      for (int y = top; y < bottom; ++y) densest = std::max(densest, ink[y]);
      // Stays -1 for a band without ink, since 0 > 0 is false, and then a missing line fails the
      // comparison instead of passing unseen.
      int baseline = -1;
      for (int y = top; y < bottom; ++y) {
        // If the densest row has 90 inked pixels, a row needs more than 30 to count. The loop runs
        // downward, so the last row that qualifies is kept.
        if (ink[y] * 3 > densest) baseline = y;
      }
      baselines << baseline;
      expected << firstBaseline + 15 * line - 1;  // the row just above the baseline is the glyphs' last
    }
    QCOMPARE(baselines, expected);
  }

  void drawingOrderIsTheTables() {
    QStringList order;
    // The list's order is the order of painting, in which a later graphic covers an earlier one.
    // Moving an entry can change the picture even when every box stays the same.
    for (const auto& graphic : window->surface()->graphics().graphics()) order << graphic->name();
    QCOMPARE(Names(order), QString("img_Fon img_Niz lbl_title lbl_close Img_me lbl_Biograf img_Parodia lbl_school "
                                   "lbl_Mistic lbl_Fish lbl_music lbl_Iam lbl_open Label1 lbl_me lbl_GoodBad img_6 "
                                   "img_3 img_2 img_1 img_5 img_4"));
    // The button is a widget and not one of the drawn graphics, so the list above does not hold it
    // and it is checked by itself.
    QCOMPARE(window->Bbtn_right->geometry(), QRect(344, 416, 233, 41));
    QCOMPARE(window->Bbtn_right->text(), QString("Мои фоточки  и не только:)"));
    QCOMPARE(FontRow(window->Bbtn_right->font()), FontRow("Comic Sans MS", 16, false, false));
    QCOMPARE(window->Bbtn_right->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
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
    // Drawn at its own size and centred, so it starts outside its box: (585 - 958) / 2 gives -186
    // once the half is dropped toward zero, and (689 - 903) / 2 gives -107.
    row("img_Fon", {0, 0, 585, 689}, {958, 903}, {-186, -107, 958, 903}, true);
    // Vertically (329 - 864) / 2 is -267.5, cut toward zero to -267, and 400 - 267 = 133. Rounding
    // down would put it one row higher.
    row("img_Niz", {-8, 400, 585, 329}, {1199, 864}, {-315, 133, 1199, 864}, true);  // -267, not -268
    // Fitted into its box with its proportions kept. The height is the tighter side, so the width
    // is 245 * 217 / 276 = 192, with the fraction dropped.
    row("Img_me", {96, 112, 209, 217}, {245, 276}, {96, 112, 192, 217}, true);
    row("img_Parodia", {304, 112, 185, 217}, {1000, 1465}, {304, 112, 148, 217}, true);
    // Fitted and also centred: 1000 * 225 / 1529 gives a width of 147, and the 14 columns left
    // over put 7 on each side, so it starts at 383.
    row("img_1", {376, 464, 161, 225}, {1000, 1529}, {383, 464, 147, 225}, true);
    // Fitted but not centred: it is 144 wide and keeps the left edge of its box.
    row("img_2", {376, 464, 161, 225}, {904, 1412}, {376, 464, 144, 225}, false);
    row("img_3", {328, 512, 233, 177}, {1000, 750}, {328, 512, 233, 174}, false);
    row("img_4", {328, 512, 233, 169}, {1000, 750}, {328, 512, 225, 169}, false);
    // Here the width is the tighter side: 668 * 241 / 1000 gives 160 rows, and (185 - 160) / 2 =
    // 12 moves the top from 504 to 516.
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
    // The destination may be smaller than the box or reach beyond it, so the two are compared
    // separately.
    QCOMPARE(picture->destination(), drawn);
    QCOMPARE(picture->isVisible(), visible);
  }

  void picturesReachTheScreenAsDecodedAtTheirDestinationsScale_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("paletted");
    QTest::newRow("colour photo, scaled down") << "img_1" << ":/card/photo1.jpg" << false;
    // A grey picture goes through a palette on a full-colour display too, so this row covers the
    // lookup without a paletted window.
    QTest::newRow("grey side picture, through its 236 levels") << "img_Parodia" << ":/card/parodia.jpg" << false;
    QTest::newRow("colour photo on a paletted display") << "img_1" << ":/card/photo1.jpg" << true;
    QTest::newRow("background, centred and cut") << "img_Fon" << ":/card/fon.jpg" << false;
  }
  void picturesReachTheScreenAsDecodedAtTheirDestinationsScale() {
    QFETCH(QString, name);
    QFETCH(QString, resource);
    QFETCH(bool, paletted);
    // Takes the place of init's window, so the kind of display comes from the row. It must be in
    // place before the first grab, which decodes the pictures.
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = paletted}));
    showWindow();
    // Both images are brought to one format, so that equal colours are also equal pixel values.
    const QImage shown = surfaceImage().convertToFormat(QImage::Format_RGB32);
    const auto* picture = window->graphic<toolkit::Picture>(name.toStdString());
    const card::DecodedPicture decoded = DecodePacked(resource.toLatin1().constData(), paletted);
    // Checks that the reference really has the format this row is meant to try; otherwise the row
    // could pass without using the palette.
    QCOMPARE(decoded.format, paletted || name == "img_Parodia" ? card::PixelFormat::Indexed8 : card::PixelFormat::Rgb24);
    const QRect target = picture->destination();
    const QImage expected = ColoursOf(decoded).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Where nothing drawn later covers it, every pixel of the picture's part in its box.
    QRegion uncovered = target.intersected(picture->box()).intersected(shown.rect());
    bool later = false;
    for (const auto& graphic : window->surface()->graphics().graphics()) {
      // Hidden graphics paint nothing, so photos that share a box with this one do not shrink the
      // compared area.
      if (later && graphic->isVisible()) uncovered -= graphic->box();
      later = later || graphic.get() == picture;
    }
    // Child widgets such as the button are painted over the graphics, so their areas are taken out
    // as well.
    for (const QWidget* child : window->surface()->findChildren<QWidget*>()) uncovered -= child->geometry();
    int differing = 0, compared = 0;
    for (const QRect& part : uncovered) {
      compared += part.width() * part.height();
      for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
          // Screen coordinates are turned into picture coordinates by subtracting the
          // destination's corner, which is negative for the centred background.
          if (shown.pixel(x, y) != expected.pixel(x - target.left(), y - target.top())) ++differing;
        }
      }
    }
    // Without a minimum, a region cut down to nothing would give zero differences and pass.
    QVERIFY2(compared > 10000, qPrintable(QString::number(compared)));
    QCOMPARE(differing, 0);
  }

  void carouselStep_data() {
    QTest::addColumn<Photos>("before");
    QTest::addColumn<Photos>("after");
    // The remainder closes the ring: 5 leads to 5 % 6 + 1 = 6, and 6 leads to 0 + 1 = 1.
    for (int k = 1; k <= 6; ++k) QTest::addRow("photo %d to the next", k) << Photos{k} << Photos{k % 6 + 1};
    QTest::newRow("none visible: nothing changes") << Photos{} << Photos{};
    QTest::newRow("2 and 5: only the first moves on") << Photos{2, 5} << Photos{3, 5};
    // Photo 1 comes first in the ring although photo 6 is drawn earlier, so 1 moves on to 2 and 6
    // stays.
    QTest::newRow("6 and 1: ring order, not drawing order") << Photos{1, 6} << Photos{2, 6};
    // Photo 1 is hidden and photo 2 was showing already, so one photo is left instead of two.
    QTest::newRow("1 and 2: the successor was visible already") << Photos{1, 2} << Photos{2};
  }
  void carouselStep() {
    QFETCH(Photos, before);
    QFETCH(Photos, after);
    // Sets all six, so the photo visible at the start does not slip into the row's state. The
    // window stays hidden: the step works on the pictures' own visibility flags.
    for (int n = 1; n <= 6; ++n) photo(n)->setVisible(before.contains(n));
    window->Bbtn_rightClick();
    QCOMPARE(visiblePhotos(), after);
  }

  void sixClicksBringPhotoOneBack() {
    showWindow();
    QList<Photos> seen;
    for (int i = 0; i < 6; ++i) {
      // Real mouse events, unlike the direct calls elsewhere, so the link between the button and
      // its handler is tested too.
      QTest::mouseClick(window->Bbtn_right, Qt::LeftButton);
      seen << visiblePhotos();
    }
    QCOMPARE(seen, (QList<Photos>{{2}, {3}, {4}, {5}, {6}, {1}}));
    QVERIFY(reported.isEmpty());
  }

  void keysStepRightAfterTheWindowOpens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Photos>("after");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << Photos{2};
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << Photos{2};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Photos{2};
    // With Shift, Ctrl or Alt held, Enter must not press the button, so photo 1 stays.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << Photos{1};
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << Photos{1};
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << Photos{1};
  }
  void keysStepRightAfterTheWindowOpens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Photos, after);
    showWindow();
    // The button must hold the focus without a click or a Tab first, as the key below goes to
    // whichever widget has it.
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(visiblePhotos(), after);
  }

  void theButtonIsTheOnlyFocus() {
    showWindow();
    for (auto* widget : window->findChildren<QWidget*>()) {
      if (widget != window->Bbtn_right && !qobject_cast<QMenu*>(widget)) {
        // Any other widget must either refuse the focus or be out of sight within the window.
        // Menus are left out above.
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(window.get()),
                 qPrintable(widget->metaObject()->className() + (" " + widget->objectName())));
      }
    }
    // With a single stop in the focus chain, Tab has to come back to the button it left.
    QTest::keyClick(window->Bbtn_right, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
    window->hide();
    showWindow();
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
  }

  void picturesDecodeWhenFirstDrawnAndOnce() {
    QCOMPARE(decodedPictures(), QStringList());  // creation reads headers only
    showWindow();
    surfaceImage();
    // Exactly the five pictures visible at the start; the hidden photos 2 to 6 stay undecoded.
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    const QImage first = surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));  // a repaint decodes nothing
    QCOMPARE(surfaceImage(), first);
    window->Bbtn_rightClick();
    // The step alone decodes nothing: no paint has run since, so photo 2 is still waiting.
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    surfaceImage();
    // Photo 1 stays decoded after it is hidden, so coming back to it costs no second decode. Photo
    // 2 stands before it because the list follows the drawing order.
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_2 img_1"));
    QVERIFY(reported.isEmpty());
  }

  void aStepRepaintsOnlyTheTwoPhotos() {
    showWindow();
    struct RegionSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* event) override {
        // Adds up the areas of all paint events. Returning false passes each event on, so the
        // surface still paints as usual.
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } spy;
    window->surface()->installEventFilter(&spy);
    // Until the opening's paints are over: a quiet spell of 200 ms, 5 s at most.
    for (int spell = 0; spell < 25; ++spell) {
      // Emptied before each wait, so only paints from the last 200 ms can prolong the loop.
      spy.painted = QRegion();
      QTest::qWait(200);
      if (spy.painted.isEmpty()) break;
    }
    QVERIFY(spy.painted.isEmpty());
    window->Bbtn_rightClick();
    QTRY_VERIFY(!spy.painted.isEmpty());
    // The whole boxes are repainted, not just the drawn parts. Photos 1 and 2 share the box at
    // (376, 464), 161 by 225, so the union is that one rectangle.
    QCOMPARE(spy.painted, QRegion(photo(1)->box()) + QRegion(photo(2)->box()));
    window->surface()->removeEventFilter(&spy);
  }

  void hidingAndShowingKeepsThePhoto() {
    showWindow();
    window->Bbtn_rightClick();
    window->Bbtn_rightClick();
    window->hide();
    showWindow();
    // Two steps lead from photo 1 to photo 3, and showing the window again must not set the
    // carousel back.
    QCOMPARE(visiblePhotos(), Photos{3});
  }

  void photoOneCoversExactlyItsRectangle() {
    showWindow();
    const QImage with = surfaceImage();
    photo(1)->setVisible(false);
    const QImage without = surfaceImage();
    // Grows to the smallest rectangle around the changed pixels. Equality with the expected one
    // shows that the photo reaches all four edges and touches nothing beyond them.
    QRect changed;
    for (int y = 0; y < with.height(); ++y) {
      for (int x = 0; x < with.width(); ++x) {
        if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
      }
    }
    QCOMPARE(changed, QRect(383, 464, 147, 225));
  }

  void backgroundsShowTheirMiddleAtOwnSize() {
    showWindow();
    const QImage shown = surfaceImage();
    const card::DecodedPicture niz = DecodePacked(":/card/niz.jpg");
    const card::DecodedPicture fon = DecodePacked(":/card/fon.jpg");
    QVERIFY(niz.failure.empty() && fon.failure.empty());
    // Places where nothing lies over the backgrounds.
    for (const QPoint at : {QPoint(0, 700), QPoint(5, 726), QPoint(572, 720), QPoint(103, 700)}) {
      // The picture is drawn from (-315, 133), so the window's (572, 720) shows its pixel (887,
      // 587).
      QCOMPARE(shown.pixelColor(at), PixelOf(niz, at.x() + 315, at.y() - 133));
    }
    for (const QPoint at : {QPoint(0, 0), QPoint(60, 20), QPoint(577, 300), QPoint(20, 360)}) {
      // Drawn from (-186, -107): the window's corner shows the pixel (186, 107), and (577, 300)
      // shows (763, 407).
      QCOMPARE(shown.pixelColor(at), PixelOf(fon, at.x() + 186, at.y() + 107));
    }
  }

  void labelsCoverWhatLiesBeneath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("lbl_title over the background") << "lbl_title" << kYellow;
    QTest::newRow("lbl_Iam over the lower background") << "lbl_Iam" << kYellow;
    QTest::newRow("lbl_me over the portrait and the side picture") << "lbl_me" << kSkyBlue;
  }
  void labelsCoverWhatLiesBeneath() {
    QFETCH(QString, name);
    QFETCH(QColor, fill);
    showWindow();
    auto* label = window->graphic<toolkit::Label>(name.toStdString());
    // Parts of a box beyond the surface are not in the grabbed image, so they are cut off before
    // the loops.
    const QRect box = label->box().intersected(window->surface()->rect());
    const QImage with = surfaceImage();
    label->setVisible(false);
    const QImage without = surfaceImage();
    // Visible again, so that the slot leaves the window as it found it.
    label->setVisible(true);
    int filled = 0, covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        if (with.pixelColor(x, y) == fill) ++filled;
        // Asks that the pixel had another colour without the label, which is what shows that the
        // fill hides something.
        if (with.pixelColor(x, y) == fill && without.pixelColor(x, y) != fill) ++covered;
      }
    }
    QVERIFY2(filled > box.width() * box.height() / 3, qPrintable(QString::number(filled)));
    QVERIFY2(covered > box.width() * box.height() / 3, qPrintable(QString::number(covered)));  // a picture was there
    // The whole box is filled, text or not (its bottom row may lie under a later label).
    for (const QPoint corner : {box.topLeft(), box.topRight()}) QCOMPARE(with.pixelColor(corner), fill);
  }

  void denseScreensDrawPicturesFromTheirOwnPixels() {
    showWindow();
    QImage dense(window->surface()->size() * 2, QImage::Format_RGB32);
    // The surface keeps drawing in its own units, while the image holds four pixels for each of
    // them.
    dense.setDevicePixelRatio(2);
    window->surface()->render(&dense);
    // Photo 1 is shrunk: at twice the density it shows twice the picture's
    // rows and columns, not its 1x render blown up in 2 x 2 blocks.
    int blocks = 0, uniform = 0;
    // Walks the photo's rectangle in image pixels, one 2 x 2 block at a time, which makes 147 *
    // 225 = 33075 blocks.
    for (int y = 464 * 2; y < (464 + 225) * 2; y += 2) {
      for (int x = 383 * 2; x < (383 + 147) * 2; x += 2) {
        ++blocks;
        const QRgb c = dense.pixel(x, y);
        if (dense.pixel(x + 1, y) == c && dense.pixel(x, y + 1) == c && dense.pixel(x + 1, y + 1) == c) ++uniform;
      }
    }
    // Enlarging a finished 1x render would make every block uniform. Flat parts of the photo may
    // do so too, so the limit is half.
    QVERIFY2(uniform < blocks / 2, qPrintable(QString("%1 of %2 blocks uniform").arg(uniform).arg(blocks)));
    // Still exactly its rectangle: the column left of it shows what lies beneath.
    const QImage plain = surfaceImage();
    QCOMPARE(QColor(dense.pixel(382 * 2, 500 * 2)), plain.pixelColor(382, 500));
  }

  void picturesDecodedAheadAreTakenByTheFirstPaint_data() {
    QTest::addColumn<bool>("paletted");
    QTest::newRow("full colour") << false;
    QTest::newRow("paletted display") << true;
  }
  void picturesDecodedAheadAreTakenByTheFirstPaint() {
    QFETCH(bool, paletted);
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = paletted}));
    showWindow();
    // The reference: the same window with its pictures decoded by the paint itself.
    const QImage decodedAtPaint = surfaceImage();
    window.reset();
    // Drops the notes of the reference's decodes, which would otherwise be added to the count
    // below.
    TakeDecodes();

    card::JpegPictures pictures({.paletted = paletted});
    // Begins the decodes before there is a window. They belong to the pictures object, which is
    // then moved into the window and takes them along.
    Tfrm_forma1::DecodeShownPicturesAhead(pictures);
    window = std::make_unique<Tfrm_forma1>(std::move(pictures));
    QCOMPARE(decodedPictures(), QStringList());  // taken at the first paint, not at creation
    showWindow();
    QCOMPARE(surfaceImage(), decodedAtPaint);
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    // The five decoded ahead are the ones shown: none again, none here.
    const Decodes atStart = TakeDecodes();
    QCOMPARE(atStart.all, 5);
    // None on this thread: the paint used the workers' results instead of decoding for itself.
    QCOMPARE(atStart.here, 0);
    window->Bbtn_rightClick();  // photo 2, hidden at the start, decodes when first shown
    surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_2 img_1"));
    const Decodes photoTwo = TakeDecodes();
    QCOMPARE(photoTwo.all, 1);
    // Not among those begun ahead, so the paint decodes it on the window's own thread.
    QCOMPARE(photoTwo.here, 1);
    if (paletted) QVERIFY2(PhotoOneColours(decodedAtPaint) <= 236, qPrintable(QString::number(PhotoOneColours(decodedAtPaint))));
    QVERIFY(reported.isEmpty());
  }

  void picturesDecodedAheadWhenNoThreadCanStart() {
#ifndef __GLIBC__
    // Elsewhere the slot is skipped and not passed, so a report shows that this case was not
    // tried.
    QSKIP("starving new threads needs glibc's pthread_setattr_default_np");
#else
    window = std::make_unique<Tfrm_forma1>();
    showWindow();
    // Made while threads can still start, as the picture that the starved run has to match.
    const QImage decodedAtPaint = surfaceImage();
    window.reset();
    card::JpegPictures pictures({});
    {
      const NoNewThreads starved;
      // First proves that the starving works; if a thread could still start, the rest of the slot
      // would test nothing.
      QVERIFY_THROWS_EXCEPTION(std::system_error, std::thread([] {}).join());
      // Must return normally although no worker can start, since an exception here would end the
      // slot.
      Tfrm_forma1::DecodeShownPicturesAhead(pictures);
    }
    // Forgets the reference's decodes, so the 5 expected below are those of the new window alone.
    TakeDecodes();
    window = std::make_unique<Tfrm_forma1>(std::move(pictures));
    showWindow();
    QCOMPARE(surfaceImage(), decodedAtPaint);  // decoded at the first paint instead
    QCOMPARE(TakeDecodes().all, 5);
    QVERIFY(reported.isEmpty());
#endif
  }

  void palettedDisplaysQuantizeThePhotos() {
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = true}));
    showWindow();
    const qsizetype colours = PhotoOneColours(surfaceImage());
    // More than 64 colours rules out an empty or almost flat drawing, which would pass the limit
    // of 236 without showing the photo.
    QVERIFY2(colours <= 236 && colours > 64, qPrintable(QString::number(colours)));
    auto truecolour = std::make_unique<Tfrm_forma1>(card::JpegPictures({.paletted = false}));
    truecolour->show();
    QVERIFY(QTest::qWaitForWindowExposed(truecolour.get()));
    const qsizetype more = PhotoOneColours(truecolour->surface()->grab().toImage());
    // The control: the same photo without a palette has more colours than the limit, so it is the
    // paletted display that holds them down.
    QVERIFY2(more > 236, qPrintable(QString::number(more)));
  }

  // Decodes begun ahead that fail: each reported at the first paint, in
  // drawing order whatever order they end in, and once; their rows are shown.
  void failedDecodesAheadAreReportedAtTheFirstPaintInDrawingOrder() {
    QTemporaryDir folder;
    auto write = [&folder](const char* name, const std::vector<std::uint8_t>& bytes) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    // The second decodes far faster, so it ends first; a second start of
    // image before its end fails it after its last row, as a second frame does the first.
    write("large.jpg", card::testing::WithSecondFrameBeforeEnd(
                           card::testing::MakeJpeg({.width = 1200, .height = 1200, .lumaH = 2, .lumaV = 2})));
    std::vector<std::uint8_t> twoStarts = card::testing::MakeJpeg({.width = 16, .height = 16});
    // A JPEG ends with a two-byte end marker, so inserting two bytes before the end puts the
    // second start marker right in front of it, after all the picture data.
    twoStarts.insert(twoStarts.end() - 2, {0xFF, 0xD8});
    write("small.jpg", twoStarts);
    // The rows keep only views of these paths, so both arrays must live as long as the rows and
    // the form use them.
    const QByteArray large = folder.filePath("large.jpg").toUtf8(), small = folder.filePath("small.jpg").toUtf8();
    card::JpegPictures pictures({});
    auto row = [&pictures](const char* name, const QByteArray& path, int left) {
      return toolkit::PictureRow{.name = name, .box = {left, 0, 40, 40},
                                 .picture = {std::string_view(path.constData(), static_cast<std::size_t>(path.size())),
                                             pictures.opener()},
                                 .placement = {.stretch = true}};
    };
    const toolkit::ControlRow rows[] = {row("large", large, 0), row("small", small, 50)};
    pictures.decodeShownAhead(rows);
    int begun = 0;
    // The comparison is evaluated again and again while it waits. Each call adds only the decodes
    // begun since the one before, so the sum climbs to 2 and stays there.
    QTRY_COMPARE(begun += TakeDecodes().all, 2);
    QTest::qWait(100);  // the small one has long ended; the large one may still run
    const toolkit::FormRow form{"fixture", 100, 40, qRgb(255, 255, 0), false, 0, 0, {"DejaVu Sans", 11}};
    toolkit::Form shown(form, rows, {});
    // The small picture's failure exists by now but is held back: building the form must not
    // report it.
    QCOMPARE(reported, QStringList());
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage first = shown.surface()->grab().toImage();
    // The large picture is drawn first, so its error comes first although the small one failed
    // earlier.
    QTRY_COMPARE(reported, QStringList({QString("JPEG error #%1").arg(JERR_SOF_DUPLICATE),
                                        QString("JPEG error #%1").arg(JERR_SOI_DUPLICATE)}));
    QCOMPARE(shown.surface()->grab().toImage(), first);
    // Lets the event loop run once more, so that a repeated report still in the queue would arrive
    // before the count.
    QTest::qWait(10);
    QCOMPARE(reported.size(), 2);
    QCOMPARE(TakeDecodes().all, 0);  // none decoded again
    // (20, 20) lies in the first box and (70, 20) in the second, which starts at 50. Neither shows
    // the form's yellow, so both pictures were drawn in spite of their errors.
    QVERIFY(first.pixelColor(20, 20) != kYellow && first.pixelColor(70, 20) != kYellow);
  }

  void brokenPicturesShowWhatWasDecoded() {
    QTemporaryDir folder;
    auto write = [&folder](const char* name, const std::vector<std::uint8_t>& bytes) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    const std::vector<std::uint8_t> good = card::testing::MakeJpeg({.width = 40, .height = 40, .lumaH = 2, .lumaV = 2});
    // Cut to two thirds, the file keeps its header but loses the end of its picture data.
    write("truncated.jpg", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3)));
    write("corrupt.jpg", card::testing::WithSecondFrameBeforeEnd(good));
    write("header.jpg", {0x47, 0x49, 0x46, 0x38, 0x39, 0x61});  // a GIF's signature: no JPEG at all
    const QByteArray truncated = folder.filePath("truncated.jpg").toUtf8(), corrupt = folder.filePath("corrupt.jpg").toUtf8(),
                     header = folder.filePath("header.jpg").toUtf8();
    // No placement is given: the pictures are 40 by 40 like their boxes, so they fill them without
    // stretching.
    auto row = [](const char* name, const QByteArray& path, int left) {
      return toolkit::PictureRow{.name = name, .box = {left, 0, 40, 40},
                                 .picture = {std::string_view(path.constData(), static_cast<std::size_t>(path.size())),
                                             card::OpenJpeg}};
    };
    const toolkit::FormRow form{"fixture", 100, 40, qRgb(255, 255, 0), false, 0, 0, {"DejaVu Sans", 11}};
    const toolkit::ControlRow pictures[] = {row("truncated", truncated, 0), row("corrupt", corrupt, 50)};
    toolkit::Form shown(form, pictures, {});
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage first = shown.surface()->grab().toImage();
    // libjpeg treats data that ends too early as a warning and fills in the missing rows, so the
    // cut file gives no error.
    QTRY_COMPARE(reported, QStringList{QString("JPEG error #%1").arg(JERR_SOF_DUPLICATE)});  // only the corrupt one, once
    const QImage later = shown.surface()->grab().toImage();
    QCOMPARE(later, first);
    QCOMPARE(reported.size(), 1);
    // Both show their decoded rows: the cut one filled by libjpeg, the corrupt one whole.
    QVERIFY(later.pixelColor(20, 5) != kYellow && later.pixelColor(20, 35) != kYellow);
    // One point near the top and one near the bottom, so a picture that stopped halfway would
    // leave yellow at the second.
    QVERIFY(later.pixelColor(70, 5) != kYellow && later.pixelColor(70, 35) != kYellow);

    const toolkit::ControlRow bad[] = {row("header", header, 0)};
    try {
      // Creating the form already reads the header, so the error comes out of the constructor as
      // an exception and does not wait for a paint.
      toolkit::Form failing(form, bad, {});
      QFAIL("a bad header must fail at creation");
    } catch (const std::exception& failure) {
      QCOMPARE(QString(failure.what()), QString("JPEG error #%1").arg(JERR_NO_SOI));
    }
  }

  void screenReadersSeeTextsAndPictures() {
    showWindow();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(window->surface());
    QVERIFY(surface != nullptr);
    QStringList seen;
    for (int i = 0; i < surface->childCount(); ++i) {
      QAccessibleInterface* child = surface->child(i);
      QVERIFY(child != nullptr);
      // Going from index to child and back must give the same index, as a reader moves between
      // neighbours by it.
      QCOMPARE(surface->indexOfChild(child), i);
      if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Graphic) {
        seen << child->text(QAccessible::Name);
      }
    }
    QVERIFY(seen.contains("Всем Hi ! Хотите почитать сказку? "));
    QVERIFY(seen.contains("Фото 1"));
    QVERIFY(seen.contains("Портрет автора"));
    QVERIFY(!seen.contains(QString(80, '.')));  // the dotted rule is decoration, and so are
    QVERIFY(!seen.contains(QString()));           // the two backgrounds, left out rather than nameless
    // Eleven labels, without the dotted one, and eight pictures, without the two backgrounds. The
    // five hidden photos are counted: they stay children, marked as invisible.
    QCOMPARE(seen.size(), 19);
  }

  // What a reader is shown of the drawn texts and pictures as the window and
  // the carousel hide and show them. (What it is told of each change reaches
  // it only through a platform bridge: the screen reader's end-to-end test.)
  void screenReadersSeeOnlyWhatIsInSight() {
    showWindow();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(window->surface());
    auto showing = [surface] {
      QStringList names;
      for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        if (child->object() != nullptr) continue;  // the button
        const bool shown = !child->state().invisible;
        // A child in sight must have an area and a hidden one must have none. Either mismatch adds
        // an extra line, which makes the comparisons below fail and names the child.
        if (shown == child->rect().isEmpty()) names << "extents do not match: " + child->text(QAccessible::Name);
        if (shown) names << child->text(QAccessible::Name);
      }
      return names;
    };
    const QStringList first = showing();
    QCOMPARE(first.size(), 14);  // all but the five hidden photos
    QVERIFY(first.contains("Фото 1") && !first.contains("Фото 2"));
    window->hide();
    // With the window hidden, each child must be reported invisible, whatever its own visibility
    // flag says.
    QCOMPARE(showing(), QStringList());
    window->Bbtn_rightClick();  // out of sight, a step brings nothing into it
    QCOMPARE(showing(), QStringList());
    showWindow();
    QStringList second = first;
    // Photo 2 takes photo 1's place in the list, and every other name must stay where it was.
    second.replace(second.indexOf("Фото 1"), "Фото 2");
    QCOMPARE(showing(), second);
  }
};

// Supplies main with an application object and runs the slots in the order they are declared. The
// moc output is included below because the class is defined in this source file and not in a
// header.
QTEST_MAIN(CardWindowTest)
#include "card_window_test.moc"

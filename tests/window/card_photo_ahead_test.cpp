// The carousel's next photo, decoded on a worker while the window waits for
// input: each step's paint then decodes nothing on the window's thread, no
// photo is decoded twice, and a photo that fails ahead is reported when it is
// shown, not before.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <jerror.h>
#include <jpeglib.h>

#include <vector>

#include "tests/card/jpeg_fixtures.h"
#include "tests/window/card_window_fixture.h"
#include "tests/window/decode_recorder.h"

namespace {

QByteArray ThreadName(const QString& file) {
  QFile name(file);
  return name.open(QIODevice::ReadOnly) ? name.readAll() : QByteArray();
}

// The process's unnamed threads, the decodes' workers among them (Qt names
// its own, such as its pool's, which linger): a worker exists from before
// decodeAhead returns until its decode is done, so a count back at its floor
// proves that every decode begun has ended.
qsizetype Threads() {
  const QByteArray own = ThreadName(QStringLiteral("/proc/self/comm"));
  const QDir tasks(QStringLiteral("/proc/self/task"));
  qsizetype count = 0;
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    count += ThreadName(tasks.filePath(task + QStringLiteral("/comm"))) == own ? 1 : 0;
  }
  return count;
}

}  // namespace

class CardPhotoAheadTest : public CardWindowFixture {
  Q_OBJECT

  qsizetype threadFloor_ = 0;

  // The window's calls queued by its paints, then every worker they began, to its end.
  void settle(QObject* shown) {
    QCoreApplication::sendPostedEvents(shown, QEvent::MetaCall);
    QTRY_COMPARE(Threads(), threadFloor_);
  }

 private slots:
  void initTestCase() {
#ifndef __linux__
    QSKIP("the workers are counted in /proc");
#endif
    prepareApplication();
    threadFloor_ = Threads();
  }
  void init() {
    makeWindow();
    TakeDecodes();
  }
  void cleanup() {
    window.reset();
    QTRY_COMPARE(Threads(), threadFloor_);
  }

  // Round the ring and once more: after each paint the photo that the next
  // step shows is decoded on a worker, once; the step's paint takes it.
  void eachStepsPhotoIsDecodedAheadOnce() {
    showWindow();
    surfaceImage();
    settle(window.get());
    const Decodes opening = TakeDecodes();
    QVERIFY(!photo(2)->isDecoded());  // begun, not taken
    QCOMPARE(opening.here, 5);  // the five shown at start, at the first paint
    QCOMPARE(opening.all, 6);   // and photo 2, ahead
    for (int step = 1; step <= 7; ++step) {
      window->Bbtn_rightClick();
      surfaceImage();
      QCOMPARE(TakeDecodes().all, 0);  // the step's paint decodes nothing
      settle(window.get());
      const Decodes ahead = TakeDecodes();
      QCOMPARE(ahead.here, 0);
      // Photos 3 to 6 ahead, then photo 1 and photo 2 are already decoded.
      QCOMPARE(ahead.all, step <= 4 ? 1 : 0);
      QVERIFY(photo(step % 6 + 1)->isDecoded());
    }
    QVERIFY(reported.isEmpty());
  }

  // A photo ahead is the photo drawn: the same pixels as one decoded at its paint.
  void aPhotoAheadShowsAsDecodedAtItsPaint() {
    showWindow();
    surfaceImage();
    settle(window.get());
    QCOMPARE(TakeDecodes().all, 6);  // photo 2 among them, ahead
    window->Bbtn_rightClick();
    const QImage ahead = surfaceImage();
    settle(window.get());
    TakeDecodes();

    Tfrm_forma1 atPaint{card::JpegPictures(card::ScreenDisplay())};
    atPaint.Bbtn_rightClick();  // never shown: no paint of it ran ahead
    QCOMPARE(atPaint.surface()->grab().toImage(), ahead);
    QCOMPARE(TakeDecodes().here, 5);  // photo 2 and the four others shown, at the paint
  }

  // A failure ahead waits for the picture's first paint, which reports it
  // once, in the error box like any other, and decodes nothing again.
  void aFailureAheadIsReportedWhenShown() {
    QTemporaryDir folder;
    std::vector<std::uint8_t> twoStarts = card::testing::MakeJpeg({.width = 16, .height = 16});
    twoStarts.insert(twoStarts.end() - 2, {0xFF, 0xD8});
    QFile file(folder.filePath("broken.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(twoStarts.data()), static_cast<qint64>(twoStarts.size()));
    file.close();
    const QByteArray path = file.fileName().toUtf8();
    const std::string_view resource(path.constData(), static_cast<std::size_t>(path.size()));

    card::JpegPictures pictures({});
    const toolkit::ControlRow rows[] = {toolkit::PictureRow{
        .name = "broken", .box = {0, 0, 40, 40}, .picture = {resource, pictures.opener()},
        .placement = {.stretch = true}, .hidden = true}};
    const toolkit::FormRow form{"fixture", 100, 40, qRgb(255, 255, 0), false, 0, 0, {"DejaVu Sans", 11}};
    toolkit::Form shown(form, rows, {});
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    pictures.decodeAhead(resource);
    pictures.decodeAhead(resource);  // begun already: nothing more
    QTRY_COMPARE(Threads(), threadFloor_);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reported, QStringList());
    const Decodes ahead = TakeDecodes();
    QCOMPARE(ahead.all, 1);
    QCOMPARE(ahead.here, 0);

    shown.graphic<toolkit::Picture>("broken")->setVisible(true);
    const QImage first = shown.surface()->grab().toImage();
    QTRY_COMPARE(reported, QStringList{QString("JPEG error #%1").arg(JERR_SOI_DUPLICATE)});
    pictures.decodeAhead(resource);  // taken: nothing more
    QCOMPARE(shown.surface()->grab().toImage(), first);
    QTRY_COMPARE(Threads(), threadFloor_);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(TakeDecodes().all, 0);
    QVERIFY(first.pixelColor(20, 20) != kYellow);  // its rows are shown
  }
};

QTEST_MAIN(CardPhotoAheadTest)
#include "card_photo_ahead_test.moc"

// When and where the card's pictures are decoded: at the first paint, once;
// ahead of it on worker threads, taken by that paint; at the paint still when
// no thread can start; and failures reported at the first paint, in drawing
// order, with what was decoded shown.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <jpeglib.h>
#include <jerror.h>

#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#include <pthread.h>
#endif

#include "tests/card/jpeg_fixtures.h"
#include "tests/window/card_window_fixture.h"
#include "tests/window/decode_recorder.h"
#include "tests/window/quiet_event_loop.h"

namespace {

#ifdef __GLIBC__
// While alive, every new thread asks for more stack than any machine has, so
// that none can start: the state of a process that has run out of threads.
class NoNewThreads {
 public:
  NoNewThreads() {
    pthread_getattr_default_np(&saved_);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t{1} << 46);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~NoNewThreads() {
    pthread_setattr_default_np(&saved_);
    pthread_attr_destroy(&saved_);
  }
  NoNewThreads(const NoNewThreads&) = delete;
  NoNewThreads& operator=(const NoNewThreads&) = delete;

 private:
  pthread_attr_t saved_;
};
#endif

QString Names(const QStringList& names) { return names.join(' '); }

}  // namespace

class CardDecodingTest : public CardWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareApplication(); }
  void init() {
    TakeDecodes();  // each slot counts its own
    makeWindow();
  }

  void cleanup() {
    window.reset();
    ReleaseHold();
  }

  void picturesDecodeWhenFirstDrawnAndOnce() {
    QCOMPARE(decodedPictures(), QStringList());  // creation reads headers only
    showWindow();
    surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    const QImage first = surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));  // a repaint decodes nothing
    QCOMPARE(surfaceImage(), first);
    window->Bbtn_rightClick();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_2 img_1"));
    QVERIFY(reported.isEmpty());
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
    const QImage decodedAtPaint = surfaceImage();
    window.reset();
    TakeDecodes();

    card::JpegPictures pictures({.paletted = paletted});
    Tfrm_forma1::DecodeShownPicturesAhead(pictures);
    window = std::make_unique<Tfrm_forma1>(std::move(pictures));
    QCOMPARE(decodedPictures(), QStringList());  // taken at the first paint, not at creation
    showWindow();
    QCOMPARE(surfaceImage(), decodedAtPaint);
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_1"));
    // The five decoded ahead are the ones shown: none again, none here.
    const Decodes atStart = TakeDecodes();
    QCOMPARE(atStart.all, 5);
    QCOMPARE(atStart.here, 0);
    window->Bbtn_rightClick();  // photo 2, hidden at the start, decodes when first shown
    surfaceImage();
    QCOMPARE(Names(decodedPictures()), QString("img_Fon img_Niz Img_me img_Parodia img_2 img_1"));
    const Decodes photoTwo = TakeDecodes();
    QCOMPARE(photoTwo.all, 1);
    QCOMPARE(photoTwo.here, 1);
    if (paletted) QVERIFY2(PhotoOneColours(decodedAtPaint) <= 236, qPrintable(QString::number(PhotoOneColours(decodedAtPaint))));
    QVERIFY(reported.isEmpty());
  }

  // The decoder's rows become the image's own storage: once taken, a decode
  // holds its pixels once, whatever its format.
  void aDecodeHoldsItsPixelsOnce_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("paletted");
    QTest::newRow("colour") << ":/card/photo1.jpg" << false;
    QTest::newRow("grey") << ":/card/parodia.jpg" << false;
    QTest::newRow("colour on a paletted display") << ":/card/photo1.jpg" << true;
  }
  void aDecodeHoldsItsPixelsOnce() {
#ifdef __GLIBC__
    QFETCH(QString, resource);
    QFETCH(bool, paletted);
    const auto heapInUse = [] {
      const struct mallinfo2 heap = mallinfo2();  // every arena's, and the blocks mapped alone
      return static_cast<long long>(heap.uordblks + heap.hblkhd);
    };
    {
      // A sanitizer's allocator keeps glibc's figures at zero.
      const long long before = heapInUse();
      void* volatile probe = std::malloc(std::size_t{1} << 20);
      const bool counted = heapInUse() - before >= (1LL << 20);
      std::free(probe);
      if (!counted) QSKIP("this allocator keeps no glibc heap figures");
    }
    card::JpegPictures pictures({.paletted = paletted});
    const QByteArray name = resource.toUtf8();
    const toolkit::OpenedPicture opened = pictures.open({name.constData(), static_cast<std::size_t>(name.size())});
    const long long before = heapInUse();
    const toolkit::PicturePixels decoded = opened.decode();
    const long long held = heapInUse() - before;
    QVERIFY(decoded.failure.empty());
    const long long pixels = decoded.pixels.sizeInBytes();
    QCOMPARE(pixels, 1LL * decoded.pixels.width() * decoded.pixels.height() * (decoded.pixels.depth() / 8));  // rows packed tight
    QVERIFY2(held >= pixels && held < pixels + 64 * 1024,
             qPrintable(QString("%1 bytes held for %2 of pixels").arg(held).arg(pixels)));
#else
    QSKIP("the heap's figures are glibc's");
#endif
  }

  void picturesDecodedAheadWhenNoThreadCanStart() {
#ifndef __GLIBC__
    QSKIP("starving new threads needs glibc's pthread_setattr_default_np");
#else
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures({}));
    showWindow();
    const QImage decodedAtPaint = surfaceImage();
    window.reset();
    card::JpegPictures pictures({});
    {
      const NoNewThreads starved;
      QVERIFY_THROWS_EXCEPTION(std::system_error, std::thread([] {}).join());
      Tfrm_forma1::DecodeShownPicturesAhead(pictures);
    }
    TakeDecodes();
    window = std::make_unique<Tfrm_forma1>(std::move(pictures));
    showWindow();
    QCOMPARE(surfaceImage(), decodedAtPaint);  // decoded at the first paint instead
    QCOMPARE(TakeDecodes().all, 5);
    QVERIFY(reported.isEmpty());
#endif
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
    // The second is held to end first; a second start of image before its
    // end fails it after its last row, as a second frame does the first.
    write("large.jpg", card::testing::WithSecondFrameBeforeEnd(
                           card::testing::MakeJpeg({.width = 1200, .height = 1200, .lumaH = 2, .lumaV = 2})));
    std::vector<std::uint8_t> twoStarts = card::testing::MakeJpeg({.width = 16, .height = 16});
    twoStarts.insert(twoStarts.end() - 2, {0xFF, 0xD8});
    write("small.jpg", twoStarts);
    const QByteArray large = folder.filePath("large.jpg").toUtf8(), small = folder.filePath("small.jpg").toUtf8();
    card::JpegPictures pictures({});
    auto row = [&pictures](const char* name, const QByteArray& path, int left) {
      return toolkit::PictureRow{.name = name, .box = {left, 0, 40, 40},
                                 .picture = {std::string_view(path.constData(), static_cast<std::size_t>(path.size())),
                                             pictures.opener()},
                                 .placement = {.stretch = true}};
    };
    const toolkit::ControlRow rows[] = {row("large", large, 0), row("small", small, 50)};
    HoldDecodes(1200, 16);
    pictures.decodeShownAhead(rows);
    int begun = 0;
    QTRY_COMPARE(begun += TakeDecodes().all, 2);
    QTRY_VERIFY(DecodeEnded(16));  // the small one has ended; the large one may still run
    const toolkit::FormRow form{"fixture", 100, 40, qRgb(255, 255, 0), false, 0, 0, {"DejaVu Sans", 11}};
    toolkit::Form shown(form, rows, {});
    QCOMPARE(reported, QStringList());
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage first = shown.surface()->grab().toImage();
    QTRY_COMPARE(reported, QStringList({QString("JPEG error #%1").arg(JERR_SOF_DUPLICATE),
                                        QString("JPEG error #%1").arg(JERR_SOI_DUPLICATE)}));
    QCOMPARE(shown.surface()->grab().toImage(), first);  // a repaint reports nothing again
    // Once every decode begun has ended and a turn of the event loop has
    // passed with no new report, no report is on its way: none comes later.
    QTRY_COMPARE(RunningDecodes(), std::size_t{0});
    QVERIFY(WaitForQuietEventLoop());
    QCOMPARE(reported.size(), 2);
    QCOMPARE(TakeDecodes().all, 0);  // none decoded again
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
    write("truncated.jpg", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3)));
    write("corrupt.jpg", card::testing::WithSecondFrameBeforeEnd(good));
    write("header.jpg", {0x47, 0x49, 0x46, 0x38, 0x39, 0x61});  // a GIF's signature: no JPEG at all
    const QByteArray truncated = folder.filePath("truncated.jpg").toUtf8(), corrupt = folder.filePath("corrupt.jpg").toUtf8(),
                     header = folder.filePath("header.jpg").toUtf8();
    card::JpegPictures opened({});
    auto row = [&opened](const char* name, const QByteArray& path, int left) {
      return toolkit::PictureRow{.name = name, .box = {left, 0, 40, 40},
                                 .picture = {std::string_view(path.constData(), static_cast<std::size_t>(path.size())),
                                             opened.opener()}};
    };
    const toolkit::FormRow form{"fixture", 100, 40, qRgb(255, 255, 0), false, 0, 0, {"DejaVu Sans", 11}};
    const toolkit::ControlRow pictures[] = {row("truncated", truncated, 0), row("corrupt", corrupt, 50)};
    toolkit::Form shown(form, pictures, {});
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QImage first = shown.surface()->grab().toImage();
    QTRY_COMPARE(reported, QStringList{QString("JPEG error #%1").arg(JERR_SOF_DUPLICATE)});  // only the corrupt one, once
    const QImage later = shown.surface()->grab().toImage();
    QCOMPARE(later, first);
    QTRY_COMPARE(RunningDecodes(), std::size_t{0});
    QVERIFY(WaitForQuietEventLoop());  // no report on its way
    QCOMPARE(reported.size(), 1);
    // Both show their decoded rows: the cut one filled by libjpeg, the corrupt one whole.
    QVERIFY(later.pixelColor(20, 5) != kYellow && later.pixelColor(20, 35) != kYellow);
    QVERIFY(later.pixelColor(70, 5) != kYellow && later.pixelColor(70, 35) != kYellow);

    const toolkit::ControlRow bad[] = {row("header", header, 0)};
    try {
      toolkit::Form failing(form, bad, {});
      QFAIL("a bad header must fail at creation");
    } catch (const std::exception& failure) {
      QCOMPARE(QString(failure.what()), QString("JPEG error #%1").arg(JERR_NO_SOI));
    }
  }
};

QTEST_MAIN(CardDecodingTest)
#include "card_decoding_test.moc"

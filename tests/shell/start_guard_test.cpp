// Whatever a start-up step throws ends the start with exit code 1 and one
// line on stderr: the program's title and the failure's message.
#include <QApplication>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <stdexcept>

#include <unistd.h>

#include "shell/start.h"
#include "toolkit/application_title.h"

namespace {

// What is written to stderr while `action` runs.
QByteArray StderrOf(const std::function<void()>& action) {
  // Redirects at the level of the file descriptor, so it catches whatever is written to stderr by
  // whichever library. A failure to open the file comes back as text, which no expected line
  // matches.
  QTemporaryFile file;
  if (!file.open()) return "cannot open a temporary file";
  // Text still buffered from before belongs to the real stderr, not to the file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file.handle(), STDERR_FILENO);
  // The action must not let an exception out, as stderr is put back by the plain statements after
  // it.
  action();
  // Flushed before the descriptor is put back, or buffered output would miss the file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  // The duplicated descriptor shares its position with the file, so the writes have left it at the
  // end.
  file.seek(0);
  return file.readAll();
}

}  // namespace

class StartGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { toolkit::SetApplicationTitle("Vizitka"); }

  void anyFailureEndsTheStartInOneLine_data() {
    QTest::addColumn<int>("thrown");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a runtime error") << 0 << QByteArray("Vizitka: Missing text :/card/biograf.txt\n");
    QTest::newRow("a logic error") << 1 << QByteArray("Vizitka: no graphic img_7 in the window Моя визитка\n");
    QTest::newRow("no std::exception") << 2 << QByteArray("Vizitka: Unknown failure\n");
    QTest::newRow("out of memory") << 3 << QByteArray("Vizitka: std::bad_alloc\n");
  }
  void anyFailureEndsTheStartInOneLine() {
    QFETCH(int, thrown);
    QFETCH(QByteArray, line);
    // Neither 0 nor 1, so a code that was never assigned shows up.
    int code = -1;
    const QByteArray written = StderrOf([&] {
      code = shell::EndingOnStartFailure([thrown]() -> int {
        switch (thrown) {
          case 0: throw std::runtime_error("Missing text :/card/biograf.txt");
          case 1: throw std::logic_error("no graphic img_7 in the window Моя визитка");
          // An int carries no message, which leads to "Unknown failure".
          case 2: throw 42;
          default: throw std::bad_alloc();
        }
      });
    });
    QCOMPARE(code, 1);
    QCOMPARE(written, line);
  }

  void aStartThatSucceedsGivesItsOwnCode() {
    int code = -1;
    QCOMPARE(StderrOf([&] { code = shell::EndingOnStartFailure([] { return 0; }); }), QByteArray());
    QCOMPARE(code, 0);
  }
};

QTEST_MAIN(StartGuardTest)
#include "start_guard_test.moc"

// The program's command line as a Windows terminal meets it. Started from
// cmd.exe or PowerShell, a windowed program has no console and no standard
// handles of its own (DETACHED_PROCESS gives it that state under wine too);
// what it answers must still reach the console it was started from, and a
// redirect still takes the output instead. The console is this test's own,
// read back from its screen.
#include <windows.h>

#include <QTemporaryDir>
#include <QTest>

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kProgramFile[];

namespace {

struct Answer {
  DWORD exitCode = 0;
  QString screen;
};

class Console {
 public:
  Console() {
    FreeConsole();
    made_ = AllocConsole() != FALSE;
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    // Wide enough that no line of --help wraps.
    SetConsoleScreenBufferSize(screen_, COORD{240, 60});
  }
  ~Console() {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    FreeConsole();
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  bool ready() const { return made_ && screen_ != INVALID_HANDLE_VALUE; }

  void clear() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen_, &info);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen_, L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), COORD{0, 0}, &written);
    SetConsoleCursorPosition(screen_, COORD{0, 0});
  }

  // The screen's rows, their trailing blanks dropped, up to the last written.
  QString text() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen_, &info);
    QStringList rows;
    std::vector<wchar_t> row(size_t(info.dwSize.X));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, row.data(), DWORD(row.size()), COORD{0, y}, &read);
      QString line = QString::fromWCharArray(row.data(), qsizetype(read));
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      rows << line;
    }
    while (!rows.isEmpty() && rows.constLast().isEmpty()) rows.removeLast();
    return rows.join(QLatin1Char('\n'));
  }

 private:
  bool made_ = false;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

// Runs the program with `arguments` as a terminal starts a windowed program;
// its output into `redirect` instead when given.
Answer Run(Console& console, const QString& arguments, HANDLE redirect = nullptr) {
  console.clear();
  const QString program = QDir::toNativeSeparators(QString::fromUtf8(kProgramFile));
  std::wstring line = (QLatin1Char('"') + program + QLatin1String("\" ") + arguments).toStdWString();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (redirect != nullptr) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = redirect;
    startup.hStdError = redirect;
  }
  PROCESS_INFORMATION process{};
  Answer answer{.exitCode = DWORD(-1), .screen = {}};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, redirect != nullptr, DETACHED_PROCESS, nullptr, nullptr,
                      &startup, &process)) {
    return answer;
  }
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &answer.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  answer.screen = console.text();
  return answer;
}

}  // namespace

class TerminalTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Console> console;

 private slots:
  void initTestCase() {
    console = std::make_unique<Console>();
    QVERIFY2(console->ready(), "no console of the test's own");
  }
  void cleanupTestCase() { console.reset(); }

  // What each argument shows in the terminal, and the exit code; a pattern
  // over the whole screen, which must show no more.
  void answersInTheTerminal_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("screen");
    QTest::newRow("version") << "--version" << 0 << "^Vizitka " PROJECT_VERSION "$";
    QTest::newRow("help") << "--help" << 0
                          << QString::fromUtf8("^Usage: .*Vizitka(\\.exe)? \\[options\\]\nМоя визитка: the author's card and a "
                                               "map-area calculator, in two windows\\.\n(.|\n)*-v, --version +Show the "
                                               "version and exit\\.$");
    QTest::newRow("refused") << "--frobnicate" << 2
                             << "^Vizitka: Unknown option 'frobnicate'\\. Try 'Vizitka --help'\\.$";
  }
  void answersInTheTerminal() {
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, screen);
    const Answer answer = Run(*console, arguments);
    QCOMPARE(int(answer.exitCode), exitCode);
    QVERIFY2(QRegularExpression(screen).match(answer.screen).hasMatch(), qPrintable("the terminal shows:\n" + answer.screen));
  }

  // `Vizitka --version > file`: the file has the answer, in Windows' text
  // mode, and the terminal nothing.
  void aRedirectTakesTheOutput() {
    QTemporaryDir folder;
    const std::wstring path = QDir::toNativeSeparators(folder.filePath("out.txt")).toStdWString();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    QVERIFY(file != INVALID_HANDLE_VALUE);
    const Answer answer = Run(*console, "--version", file);
    CloseHandle(file);
    QCOMPARE(int(answer.exitCode), 0);
    QCOMPARE(answer.screen, QString());
    QFile written(folder.filePath("out.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("Vizitka " PROJECT_VERSION "\r\n"));
  }
};

QTEST_GUILESS_MAIN(TerminalTest)
#include "terminal_test.moc"

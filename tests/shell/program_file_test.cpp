// What Windows reads from the program file itself, as Explorer and the loader
// read it: the icon, the version Explorer's Properties show, the manifest.
#include <windows.h>

#include <QImage>
#include <QTest>

#include "tests/shell/native_icon.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kProgramFile[];

namespace {

// The program file, loaded as data: its resources, none of its code.
class ProgramFile {
 public:
  // A failed load leaves module_ null, which loadsAsData reports with the path.
  ProgramFile()
      : module_(LoadLibraryExW(Path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramFile() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would free the same module twice.
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  static std::wstring Path() { return QString::fromUtf8(kProgramFile).toStdWString(); }
  HMODULE module() const { return module_; }

  // The bytes are copied into the result, so it outlives the module; manifestSaysHowToRun depends
  // on this, as it calls this on a temporary. A resource that is not found gives an empty array.
  QByteArray resource(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(SizeofResource(module_, found)));
  }

 private:
  HMODULE module_;
};

// `names` carries a pointer to the caller's QStringList. A resource may be named by a number
// stored in the pointer itself, which must not be read as a string: number 1 is listed as "1".
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  auto* list = reinterpret_cast<QStringList*>(names);
  *list << (IS_INTRESOURCE(name) ? QString::number(reinterpret_cast<quintptr>(name))
                                 : QString::fromWCharArray(name));
  return TRUE;
}

// The version block's strings, in the language its translation names.
class VersionInfo {
 public:
  // On failure the block is left empty; present() then says no and the queries return null or an
  // empty string.
  VersionInfo() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(ProgramFile::Path().c_str(), &ignored);
    block_.resize(size);
    if (size == 0 || !GetFileVersionInfoW(ProgramFile::Path().c_str(), 0, size, block_.data())) block_.clear();
  }
  bool present() const { return !block_.isEmpty(); }

  // The result points into block_, so it is valid only while this object lives.
  const VS_FIXEDFILEINFO* fixed() const {
    void* data = nullptr;
    UINT length = 0;
    if (!present() || !VerQueryValueW(block_.data(), L"\\", &data, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(data);
  }
  // The language and code page as eight hex digits: 0x0419 and 0x04B0 give "041904B0", the name of
  // the string table that value() looks in.
  QString translation() const {
    void* data = nullptr;
    UINT length = 0;
    if (!present() || !VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &data, &length) || length < 4) {
      return {};
    }
    const auto* words = static_cast<const WORD*>(data);
    return QString::asprintf("%04X%04X", words[0], words[1]);
  }
  QString value(const QString& name) const {
    // For example \StringFileInfo\041904B0\ProductName.
    const std::wstring path = QStringLiteral("\\StringFileInfo\\%1\\%2").arg(translation(), name).toStdWString();
    void* data = nullptr;
    UINT length = 0;
    if (!present() || !VerQueryValueW(block_.data(), path.c_str(), &data, &length) || length == 0) return {};
    // For strings the length counts characters with the closing null: "Vizitka.exe" has 11 and
    // reports 12, so one is taken off.
    return QString::fromWCharArray(static_cast<const wchar_t*>(data), static_cast<qsizetype>(length) - 1);
  }

 private:
  mutable QByteArray block_;
};

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class ProgramFileTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsAsData() { QVERIFY2(ProgramFile().module() != nullptr, kProgramFile); }

  // Explorer shows the first icon group, and Qt's windows take IDI_ICON1 as
  // their class icon: one group, under that name, of the program's icon.
  void carriesTheProgramIconAsIdiIcon1() {
    const ProgramFile program;
    QStringList groups;
    EnumResourceNamesW(program.module(), RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&groups));
    // Comparing the whole list also fails on a second group or a numbered one.
    QCOMPARE(groups, QStringList{"IDI_ICON1"});
    const auto icon = static_cast<HICON>(LoadImageW(program.module(), L"IDI_ICON1", IMAGE_ICON, 32, 32, 0));
    QVERIFY(icon != nullptr);
    const QString difference = test_support::IconDifference(test_support::ImageOfIcon(icon), test_support::ProgramIcon(32));
    // Loaded without LR_SHARED, the icon is ours to destroy. This comes before the check because
    // QVERIFY2 returns from the function when it fails.
    DestroyIcon(icon);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void versionsAreTheProject() {
    const VersionInfo version;
    QVERIFY(version.present());
    const VS_FIXEDFILEINFO* fixed = version.fixed();
    QVERIFY(fixed != nullptr);
    // The project's version has three parts and the resource four numbers: 1.2.3 becomes 1, 2, 3,
    // 0. The high double word holds the first two, the low one the last two.
    const QStringList parts = QStringLiteral(PROJECT_VERSION ".0").split('.');
    QCOMPARE(HIWORD(fixed->dwFileVersionMS), parts[0].toUInt());
    QCOMPARE(LOWORD(fixed->dwFileVersionMS), parts[1].toUInt());
    QCOMPARE(HIWORD(fixed->dwFileVersionLS), parts[2].toUInt());
    QCOMPARE(LOWORD(fixed->dwFileVersionLS), parts[3].toUInt());
    QCOMPARE(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    QCOMPARE(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
  }

  // What Properties → Details shows, in Russian.
  void detailsNameTheProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("product") << "ProductName" << QString::fromUtf8("Моя визитка");
    QTest::newRow("description") << "FileDescription" << QString::fromUtf8("Моя визитка");
    QTest::newRow("file version") << "FileVersion" << PROJECT_VERSION;
    QTest::newRow("product version") << "ProductVersion" << PROJECT_VERSION;
    QTest::newRow("copyright") << "LegalCopyright" << QString::fromUtf8(COPYRIGHT);
    QTest::newRow("publisher") << "CompanyName" << QString::fromUtf8(PUBLISHER);
    QTest::newRow("file name") << "OriginalFilename" << "Vizitka.exe";
  }
  void detailsNameTheProgram() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    const VersionInfo version;
    // 0419 is Russian and 04B0 is code page 1200, UTF-16. Checked first, since value() builds its
    // path from it.
    QCOMPARE(version.translation(), QStringLiteral("041904B0"));
    QCOMPARE(version.value(name), value);
  }

  // The loader's manifest: a user's program, Windows 10 and 11, per-monitor
  // DPI awareness as Qt sets it.
  void manifestSaysHowToRun_data() {
    // Each row is searched for literally, so spacing, quotes and attribute order count. The last
    // two begin at the ">" that closes the opening tag, which leaves its attributes free.
    QTest::addColumn<QString>("setting");
    QTest::newRow("no elevation") << R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)";
    QTest::newRow("Windows 10 and 11") << R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)";
    QTest::newRow("DPI awareness") << ">PerMonitorV2</dpiAwareness>";
    QTest::newRow("DPI awareness before 1607") << ">true/pm</dpiAware>";
  }
  void manifestSaysHowToRun() {
    QFETCH(QString, setting);
    const QString manifest = QString::fromUtf8(ProgramFile().resource(MAKEINTRESOURCEW(1), RT_MANIFEST));
    // A missing manifest is an empty string and fails here with its own message, not as a missing
    // setting.
    QVERIFY2(manifest.startsWith("<?xml"), "no manifest of the process (RT_MANIFEST 1)");
    QVERIFY2(manifest.contains(setting), qPrintable(manifest));
  }
};

// The tests need no window: QImage works without a GUI application object.
QTEST_GUILESS_MAIN(ProgramFileTest)
#include "program_file_test.moc"

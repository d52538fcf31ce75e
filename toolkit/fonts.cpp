#include "toolkit/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

#ifdef TOOLKIT_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "toolkit/run_aside.h"

namespace toolkit {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

struct Installed {
  QString face, substitute;
  double lineStepPerPixel;
  bool named = false;  // the substitute's faces carry the face's name too: the face itself is not installed
};

// Those installed so far; only the UI thread makes fonts.
std::vector<Installed>& InstalledSubstitutes() {
  static std::vector<Installed> installed;
  return installed;
}

// Only where fontconfig finds the faces are stand-ins named after the face,
// and the file drawn for a face asked for.
#ifdef TOOLKIT_FONTCONFIG
// The header table of each face file registered here, by which a face Qt
// draws is known for one of them (a table holds the file's checksum and dates).
std::vector<QByteArray>& RegisteredHeads() {
  static std::vector<QByteArray> heads;
  return heads;
}

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (qsizetype i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The 'head' table of an OpenType or TrueType file read through `read(offset, length)`;
// empty where the file is none (or a collection).
QByteArray HeadTable(const std::function<QByteArray(qint64, qint64)>& read) {
  const QByteArray offsets = read(0, 12);
  if (offsets.size() < 12) return {};
  const int tables = static_cast<std::uint8_t>(offsets[4]) << 8 | static_cast<std::uint8_t>(offsets[5]);
  const QByteArray records = read(12, qint64{tables} * 16);
  for (qsizetype at = 0; at + 16 <= records.size(); at += 16) {
    if (records.mid(at, 4) != "head") continue;
    const QByteArray head = read(BigEndian32(records, at + 8), BigEndian32(records, at + 12));
    return head.size() == static_cast<qsizetype>(BigEndian32(records, at + 12)) ? head : QByteArray();
  }
  return {};
}

void RememberHead(QByteArray head) {
  std::vector<QByteArray>& heads = RegisteredHeads();
  if (!head.isEmpty() && std::ranges::find(heads, head) == heads.end()) heads.push_back(std::move(head));
}

std::shared_future<bool>& FontConfigurationLoaded() {
  static std::shared_future<bool> loaded;
  return loaded;
}
#endif

}  // namespace

void LoadFontConfigurationAhead() {
#ifdef TOOLKIT_FONTCONFIG
  std::shared_future<bool>& loaded = FontConfigurationLoaded();
  if (!loaded.valid()) loaded = RunAside([] { return FcInit() == FcTrue; });
#endif
}

void InstallPackedFaces(const QString& folder) {
#ifdef TOOLKIT_FONTCONFIG
  // Qt's database calls FcInit again, which then finds it done.
  if (const std::shared_future<bool>& loaded = FontConfigurationLoaded(); loaded.valid()) loaded.wait();
#endif
  const QDir packed(folder);
  for (const QString& file : packed.entryList(QDir::Files)) {
    const QResource face(packed.filePath(file));
    if (face.compressionAlgorithm() == QResource::NoCompression) {
      // Qt keeps the array and FreeType reads from it: the program's own
      // bytes, never copied (addApplicationFont would read a copy).
      const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size());
      QFontDatabase::addApplicationFontFromData(bytes);
#ifdef TOOLKIT_FONTCONFIG
      RememberHead(HeadTable([&bytes](qint64 at, qint64 length) { return bytes.mid(at, length); }));
#endif
    } else {
      QFontDatabase::addApplicationFont(face.absoluteFilePath());
    }
  }
}

void InstallFontFiles(std::span<const char* const> paths) {
  // By path: FreeType reads the file itself, and these files draw even where
  // fontconfig knows other files by the same family names.
  const QDir programFolder(QCoreApplication::applicationDirPath());
  for (const char* file : paths) {
    const QString path = programFolder.filePath(QString::fromLatin1(file));
    if (!QFileInfo::exists(path)) continue;
    QFontDatabase::addApplicationFont(path);
#ifdef TOOLKIT_FONTCONFIG
    QFile face(path);
    if (face.open(QIODevice::ReadOnly)) {
      RememberHead(HeadTable([&face](qint64 at, qint64 length) {
        // No more than the file holds: a damaged table directory asks for any length.
        return at <= face.size() && face.seek(at) ? face.read(std::min(length, face.size() - at)) : QByteArray();
      }));
    }
#endif
  }
}

#ifdef TOOLKIT_FONTCONFIG
namespace {

std::string Utf8(std::string_view text) { return std::string(text); }

bool FontconfigKnows(const std::string& family) {
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), static_cast<char*>(nullptr));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
  FcFontSet* found = pattern != nullptr && objects != nullptr ? FcFontList(nullptr, pattern, objects) : nullptr;
  const bool known = found != nullptr && found->nfont > 0;
  if (found != nullptr) FcFontSetDestroy(found);
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  return known;
}

// Gives each face the program registered under `substitute` the further
// family name `face`, under which Qt's database, when it is next filled,
// finds the substitute's files. Then a font of `face` is found at once,
// where a substitution would first ask fontconfig for the fallbacks of a
// face that is not there, and then for the substitute's.
bool NameAlsoAs(const std::string& substitute, const std::string& face) {
  FcFontSet* application = FcConfigGetFonts(nullptr, FcSetApplication);
  if (application == nullptr) return false;
  bool named = false;
  for (int i = 0; i < application->nfont; ++i) {
    FcPattern* pattern = application->fonts[i];
    // Only where the substitute is the face's first name, the one Qt files
    // it under: a further name (Inter's "Inter Black") belongs to a family of
    // other weights too.
    bool isSubstitute = false, hasFace = false;
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(pattern, FC_FAMILY, k, &family) == FcResultMatch; ++k) {
      if (k == 0) isSubstitute = FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(substitute.c_str())) == 0;
      hasFace = hasFace || face == reinterpret_cast<const char*>(family);
    }
    if (!isSubstitute) continue;
    named = hasFace || FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str())) == FcTrue || named;
  }
  return named;
}

// The file Qt draws for `family`, by its header table, asked at a size no
// window uses, so that the engine cached for the question is never one of theirs.
QByteArray DrawnFile(const QString& family) {
  QFont font(family);
  font.setPixelSize(1);
  const QRawFont raw = QRawFont::fromFont(font);
  return raw.isValid() ? raw.fontTable("head") : QByteArray();
}

}  // namespace
#endif

void InstallFaceSubstitutes(std::span<const FaceSubstitute> substitutes) {
  std::vector<Installed>& installed = InstalledSubstitutes();
  std::vector<std::size_t> named;  // into `installed`
  for (const FaceSubstitute& s : substitutes) {
    const QString face = FromUtf8(s.face);
    if (std::ranges::any_of(installed, [&face](const Installed& i) { return i.face == face; })) continue;
    installed.push_back({face, FromUtf8(s.substitute), s.lineStepPerPixel, false});
#ifdef TOOLKIT_FONTCONFIG
    // A face that is really installed still wins; the stand-in fills in for
    // it only where it has no glyph, as a substitute.
    if (!FontconfigKnows(Utf8(s.face)) && NameAlsoAs(Utf8(s.substitute), Utf8(s.face))) {
      named.push_back(installed.size() - 1);
      continue;
    }
#endif
    QFont::insertSubstitution(face, installed.back().substitute);
  }
#ifdef TOOLKIT_FONTCONFIG
  // Where Qt did not take the further name (its database was filled
  // already), or draws another file for it, the substitution.
  for (const std::size_t i : named) {
    Installed& s = installed[i];
    const QByteArray drawn = DrawnFile(s.face);
    s.named = !drawn.isEmpty() && std::ranges::find(RegisteredHeads(), drawn) != RegisteredHeads().end();
    if (!s.named) QFont::insertSubstitution(s.face, s.substitute);
  }
#endif
}

QFont MakeFont(const FontDescription& description) {
  QFont font(FromUtf8(description.face));
  font.setBold(description.style.bold);
  font.setItalic(description.style.italic);
  font.setFixedPitch(description.fixedPitch);
  font.setStyleStrategy(QFont::PreferDefault);
  // Glyphs hinted vertically only keep their outlines' own advances, so that
  // a text measures the same at any size and on any system, and the fixed
  // boxes break their paragraphs where the layout does: full hinting widens
  // them by whole pixels, into a line more. Fontconfig's slight hinting is
  // this already.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setPixelSize(description.height);
  if (description.heightIsCell) {
    // The cell is ascent + descent: shrink the em until the cell has the height asked for.
    const qreal cell = QFontMetricsF(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(description.height * description.height / cell))));
  }
  return font;
}

int LineStep(const QFont& font) {
  for (const Installed& s : InstalledSubstitutes()) {
    if (s.lineStepPerPixel == 0 || font.family() != s.face) continue;
    // Found under the face's own name, which only the substitute's faces carry.
    if (s.named) return static_cast<int>(std::lround(font.pixelSize() * s.lineStepPerPixel));
    // Only then ask which face is really drawn: resolving a face is not cheap.
    // Where no face at all resolves, Qt draws boxes from an engine that has no
    // family, whose familyName() reads past an empty list: a real face has tables.
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.fontTable("head").isEmpty()) break;
    const QString resolved = raw.familyName();
    if (resolved.compare(s.substitute, Qt::CaseInsensitive) == 0) {
      return static_cast<int>(std::lround(font.pixelSize() * s.lineStepPerPixel));
    }
  }
  return QFontMetrics(font).height();
}

}  // namespace toolkit

#include "toolkit/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <cmath>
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
};

// Those installed so far; only the UI thread makes fonts.
std::vector<Installed>& InstalledSubstitutes() {
  static std::vector<Installed> installed;
  return installed;
}

#ifdef TOOLKIT_FONTCONFIG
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
      QFontDatabase::addApplicationFontFromData(
          QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size()));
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
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

void InstallFaceSubstitutes(std::span<const FaceSubstitute> substitutes) {
  std::vector<Installed>& installed = InstalledSubstitutes();
  for (const FaceSubstitute& s : substitutes) {
    const QString face = FromUtf8(s.face);
    if (std::ranges::any_of(installed, [&face](const Installed& i) { return i.face == face; })) continue;
    installed.push_back({face, FromUtf8(s.substitute), s.lineStepPerPixel});
    QFont::insertSubstitution(face, installed.back().substitute);
  }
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

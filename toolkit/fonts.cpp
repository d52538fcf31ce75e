#include "toolkit/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QResource>

#include <cmath>

#include "toolkit/system_faces.h"

// At file scope: Q_INIT_RESOURCE declares the function it calls. The call
// also makes the linker keep the faces' object file from the archive.
static void RegisterPackedFaces() {
#ifndef TOOLKIT_NO_PACKED_FACES
  Q_INIT_RESOURCE(substitute_fonts);
#endif
}

namespace toolkit {
namespace {

struct Substitute {
  const char* face;
  const char* substitute;
  // The named face's line step per pixel of height, where layouts stack
  // lines on it; 0: the substitute's own. URW Bookman steps 17 pixels at 12
  // where Bookman Old Style steps 15, and the card's paragraphs are stacked on 15.
  double lineStepPerPixel = 0;
};

// Freely licensed faces with full Cyrillic: packed under :/fonts, or read
// from the system's font packages (kSystemFaceFiles).
constexpr Substitute kSubstitutes[] = {
    {"Comic Sans MS", "Balsamiq Sans"},
    {"Bookman Old Style", "URW Bookman", 15.0 / 12.0},
    {"Arial Black", "Inter Black"},
    {"MS Sans Serif", "DejaVu Sans"},
};

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void InstallSubstituteFonts() {
  RegisterPackedFaces();
  const QDir packed(QStringLiteral(":/fonts"));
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
  // By path: FreeType reads the file itself, and these files draw even where
  // fontconfig knows other files by the same family names.
  for (const char* file : kSystemFaceFiles) {
    const QString path = QString::fromLatin1(file);
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
  for (const Substitute& s : kSubstitutes) {
    QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.substitute));
  }
}

QFont MakeFont(const FontDescription& description) {
  QFont font(FromUtf8(description.face));
  font.setBold(description.style.bold);
  font.setItalic(description.style.italic);
  font.setFixedPitch(description.fixedPitch);
  font.setStyleStrategy(QFont::PreferDefault);
  font.setPixelSize(description.height);
  if (description.heightIsCell) {
    // The cell is ascent + descent: shrink the em until the cell has the height asked for.
    const qreal cell = QFontMetricsF(font).height();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(description.height * description.height / cell))));
  }
  return font;
}

int LineStep(const QFont& font) {
  for (const Substitute& s : kSubstitutes) {
    if (s.lineStepPerPixel == 0 || font.family() != QLatin1String(s.face)) continue;
    // Only then ask which face is really drawn: resolving a face is not cheap.
    // Where no face at all resolves, Qt draws boxes from an engine that has no
    // family, whose familyName() reads past an empty list: a real face has tables.
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.fontTable("head").isEmpty()) break;
    const QString resolved = raw.familyName();
    if (resolved.compare(QLatin1String(s.substitute), Qt::CaseInsensitive) == 0) {
      return static_cast<int>(std::lround(font.pixelSize() * s.lineStepPerPixel));
    }
  }
  return QFontMetrics(font).height();
}

}  // namespace toolkit

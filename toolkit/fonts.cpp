#include "toolkit/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

namespace toolkit {
namespace {

struct Substitute {
  const char* face;
  const char* substitute;
};

// Freely licensed faces with full Cyrillic, packed under :/fonts.
constexpr Substitute kSubstitutes[] = {
    {"Comic Sans MS", "Balsamiq Sans"},
    {"Bookman Old Style", "URW Bookman"},
    {"Arial Black", "Inter Black"},
    {"MS Sans Serif", "DejaVu Sans"},
};

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void InstallSubstituteFonts() {
  const QDir packed(QStringLiteral(":/fonts"));
  for (const QString& file : packed.entryList(QDir::Files)) {
    QFontDatabase::addApplicationFont(packed.filePath(file));
  }
  for (const Substitute& s : kSubstitutes) {
    QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.substitute));
  }
}

QFont MakeFont(const FontDescription& description) {
  QFont font(FromUtf8(description.face));
  font.setBold((description.style & kBold) != 0);
  font.setItalic((description.style & kItalic) != 0);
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

}  // namespace toolkit

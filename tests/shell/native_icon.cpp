/*
 * Brings an icon handle and an image of the icon file to the same ARGB format and describes how
 * they differ. A failed lookup on either side is a null image, which IconDifference turns into a
 * message of its own.
 */
#include "tests/shell/native_icon.h"

#include <QImageReader>

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kIconFile[];

namespace test_support {

QImage ImageOfIcon(HICON icon) {
  return icon != nullptr ? QImage::fromHICON(icon).convertToFormat(QImage::Format_ARGB32) : QImage();
}

QImage ProgramIcon(int size) {
  QImageReader reader(QString::fromUtf8(kIconFile));
  for (int i = 0; i < reader.imageCount(); ++i) {
    reader.jumpToImage(i);
    if (reader.size() == QSize(size, size)) return reader.read().convertToFormat(QImage::Format_ARGB32);
  }
  return {};
}

// The sizes are compared before the loop so that both images can be read at the same coordinates.
QString IconDifference(const QImage& shown, const QImage& icon) {
  if (icon.isNull()) return QStringLiteral("the icon file has no image of that size");
  if (shown.isNull()) return QStringLiteral("no icon is shown");
  if (shown.size() != icon.size()) {
    return QStringLiteral("an icon of %1x%2, not %3x%4")
        .arg(shown.width()).arg(shown.height()).arg(icon.width()).arg(icon.height());
  }
  int differing = 0;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = icon.pixel(x, y);
      // Alpha counts only as above 127 or not, and colours are compared only where both pixels are
      // opaque.
      const bool opaque = qAlpha(b) > 127;
      if (opaque != (qAlpha(a) > 127) || (opaque && (a & RGB_MASK) != (b & RGB_MASK))) ++differing;
    }
  }
  if (differing == 0) return {};
  return QStringLiteral("%1 of %2 pixels differ from the icon file").arg(differing).arg(icon.width() * icon.height());
}

}  // namespace test_support

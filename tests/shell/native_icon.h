#pragma once

// The program's icon as Windows holds it: read from an icon handle, and
// compared with the icon file's own pixels.
#include <windows.h>

#include <QImage>
#include <QString>

namespace test_support {

// The pixels of `icon`, alpha from its mask where its colours carry none.
QImage ImageOfIcon(HICON icon);

// assets/icon.ico's image of `size` pixels square, as the file holds it.
QImage ProgramIcon(int size);

// Where `shown` is not `icon`: empty when every pixel is as transparent and,
// where opaque, of the same colour.
QString IconDifference(const QImage& shown, const QImage& icon);

}  // namespace test_support

#pragma once

#include <QFont>
#include <QString>

// Checks of a whole row, so that no part of it can change unseen.

// Every attribute a font keeps (family, sizes, weight, style, decorations,
// pitch, spacing, stretch, strategy), as QFont writes them out.
inline QString FontRow(const QFont& font) { return font.toString(); }

// A font of the layout's face, pixel height and style, and Qt's defaults in
// every other attribute.
inline QString FontRow(const QString& face, int pixelSize, bool bold, bool italic, bool fixedPitch = false) {
  QFont font(face);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setFixedPitch(fixedPitch);
  return font.toString();
}

// The title bar every form has: title, system menu, minimize and close; never maximize.
inline constexpr Qt::WindowFlags kFormFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                              Qt::WindowCloseButtonHint;

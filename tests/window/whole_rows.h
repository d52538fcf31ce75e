#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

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

// The buttons a user finds on a form's title bar and whether its edges can be
// dragged, as the window manager is told them: "minimize, close, fixed size".
// Without CustomizeWindowHint the window manager draws its own full set,
// maximize among them, whatever the other hints say.
inline QString TitleBarRow(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  const bool customized = flags.testFlag(Qt::CustomizeWindowHint);
  QStringList seen;
  if (!customized || flags.testFlag(Qt::WindowMinimizeButtonHint)) seen << "minimize";
  if (!customized || flags.testFlag(Qt::WindowMaximizeButtonHint)) seen << "maximize";
  if (!customized || flags.testFlag(Qt::WindowCloseButtonHint)) seen << "close";
  seen << (window.minimumSize() == window.maximumSize() ? "fixed size" : "resizable");
  return seen.join(", ");
}

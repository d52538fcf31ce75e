#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// Checks of a whole row, so that no part of it can change unseen.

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

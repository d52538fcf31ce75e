#pragma once

// A shown window as Windows holds it: its frame and the icons it shows.
#include <QStringList>
#include <QWidget>

namespace test_support {

// Why `window`'s frame is not as Windows frames a window that is `fixed` (no
// sizing border, WS_THICKFRAME, and tracked at its own size alone) or
// resizable (a sizing border, tracked from its own size up); neither offers
// a maximize box.
QStringList FrameProblems(QWidget& window, bool fixed);

// Why `window` does not show the program's icon: its big icon (the task bar's,
// Alt+Tab's) and its class icon (IDI_ICON1 of the program file), each
// against the icon file.
QStringList IconProblems(QWidget& window);

}  // namespace test_support

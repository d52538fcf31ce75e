/*
 * Asks Windows itself how a window is framed and which icons it has, and returns each mismatch as
 * a phrase; an empty list means none. The checks go on after a mismatch, so one call can report
 * several.
 */
#include "tests/shell/native_window.h"

#include <windows.h>

#include "tests/shell/native_icon.h"

namespace test_support {
namespace {

// winId() creates the native window if there is none yet.
HWND Handle(QWidget& window) { return reinterpret_cast<HWND>(window.winId()); }

QString Size(LONG width, LONG height) { return QStringLiteral("%1x%2").arg(width).arg(height); }

}  // namespace

QStringList FrameProblems(QWidget& window, bool fixed) {
  QStringList problems;
  const HWND hwnd = Handle(window);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  if (fixed && (style & WS_THICKFRAME) != 0) problems << "it has a sizing border (WS_THICKFRAME)";
  if (!fixed && (style & WS_THICKFRAME) == 0) problems << "it has no sizing border (WS_THICKFRAME)";
  if ((style & WS_MAXIMIZEBOX) != 0) problems << "it has a maximize box";
  RECT frame{};
  GetWindowRect(hwnd, &frame);
  MINMAXINFO limits{};
  const POINT unlimited{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  // Windows fills in defaults before it sends this message. Here it is sent by hand, so the
  // maximum is preset for a window that leaves it alone.
  limits.ptMaxTrackSize = unlimited;
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const QString own = Size(frame.right - frame.left, frame.bottom - frame.top);
  const QString least = Size(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
  const QString most = Size(limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y);
  // The minimum must be the current size in both cases, so a resizable window has to be at its
  // smallest when this is called.
  const QString wanted = fixed ? own : Size(unlimited.x, unlimited.y);
  if (least != own || most != wanted) {
    problems << "it tracks from " + least + " to " + most + ", not from " + own + " to " + wanted;
  }
  return problems;
}

QStringList IconProblems(QWidget& window) {
  QStringList problems;
  const HWND hwnd = Handle(window);
  const QImage icon = ProgramIcon(32);
  // The handles still belong to the window and its class, so neither is destroyed here.
  const auto big = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
  if (const QString difference = IconDifference(ImageOfIcon(big), icon); !difference.isEmpty()) {
    problems << "its icon: " + difference;
  }
  const auto ofClass = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON));
  if (const QString difference = IconDifference(ImageOfIcon(ofClass), icon); !difference.isEmpty()) {
    problems << "its class icon: " + difference;
  }
  return problems;
}

}  // namespace test_support

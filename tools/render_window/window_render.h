#pragma once

#include <QImage>

#include <array>
#include <string_view>

namespace render_window {

// The program's windows by the names the renders go by.
inline constexpr std::array<std::string_view, 2> kWindows = {"card", "calculator"};

// The window of that name made afresh, shown, and drawn as the screen the
// application runs on shows it, menu bar and client area; a null image for
// another name. After PrepareApplicationLook, as the program does.
QImage RenderWindow(std::string_view name);

}  // namespace render_window

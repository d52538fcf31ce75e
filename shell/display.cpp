#include "shell/display.h"

#include <cstdlib>
#include <string_view>

#if defined(__linux__)
#include <xcb/xcb.h>
#endif

namespace shell {
namespace {

[[maybe_unused]] std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The installed program speaks of itself only: nothing of the build's tools.
constexpr std::string_view kHint = ": start the program from a desktop session.";

}  // namespace

DisplayDescription DescribeDisplay() {
#if defined(__linux__)
  const std::string_view platform = Environment("QT_QPA_PLATFORM");
  if (!platform.empty() && !platform.starts_with("xcb")) return {};  // offscreen, Wayland...: Qt's own affair
  if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty()) return {};
  const std::string_view display = Environment("DISPLAY");
  if (display.empty()) return {std::string("No display here") + std::string(kHint)};
  // The connection Qt would make; it waits no longer than Qt would.
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  DisplayDescription description;
  if (xcb_connection_has_error(connection) != 0) {
    description.problem = "The display " + std::string(display) + " cannot be reached" + std::string(kHint);
  } else {
    // The screen Qt shows the windows on, and its depth as Qt reads it.
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
    description.paletted = screen.rem > 0 && screen.data->root_depth <= 8;
  }
  xcb_disconnect(connection);
  return description;
#else
  return {};
#endif
}

}  // namespace shell

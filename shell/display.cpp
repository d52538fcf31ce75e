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

constexpr std::string_view kHint =
    ": start the program from a desktop session "
    "(build/release/tools/render_window card|calculator OUT.png draws its windows without one).";

}  // namespace

std::string DisplayProblem() {
#if defined(__linux__)
  const std::string_view platform = Environment("QT_QPA_PLATFORM");
  if (!platform.empty() && !platform.starts_with("xcb")) return {};  // offscreen, Wayland...: Qt's own affair
  if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty()) return {};
  const std::string_view display = Environment("DISPLAY");
  if (display.empty()) return std::string("No display here") + std::string(kHint);
  // The connection Qt would make; it waits no longer than Qt would.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!reached) return "The display " + std::string(display) + " cannot be reached" + std::string(kHint);
#endif
  return {};
}

}  // namespace shell

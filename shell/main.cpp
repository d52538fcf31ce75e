/*
 * Answers the command line first, then checks for a display, and only then creates the application
 * and starts the windows, so --help works without a display.
 */
#include <cstdio>

#include "shell/command_line.h"
#include "shell/start.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  if (const std::optional<int> ended = shell::HandleCommandLine(argc, argv)) return *ended;
  if (!shell::DisplayAvailable()) {
    std::fprintf(stderr, "No display here: start the program from a desktop session "
                         "(build/release/tools/render_window card|calculator OUT.png draws its windows without one).\n");
    return 1;
  }
  toolkit::Application application(argc, argv);
  return shell::Start();
}

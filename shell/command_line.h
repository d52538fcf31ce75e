#pragma once

#include <optional>

namespace shell {

// The program takes no arguments; --help and --version are answered on the
// terminal, with no display needed. Anything else is refused in one line.
// Returns the exit code when the program should end here (0 after --help or
// --version, 2 after a refusal), nothing when the windows should start.
std::optional<int> HandleCommandLine(int argc, char** argv);

}  // namespace shell

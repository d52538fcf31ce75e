#pragma once

#include <functional>

namespace shell {

// The whole program, once the application object exists: its title and icon,
// the two windows, the event loop. 0 at the normal end; 1 when the windows
// cannot be created, after a last-resort report. `windowsMade` runs once both
// windows exist (see shell/windows.h), before the first is shown: probes
// watch the start-up through it.
int Start(const std::function<void()>& windowsMade = {});

// main(): answers --help and --version, refuses other arguments (exit code
// 2); where no window can be shown, says why in one line and gives 1; else
// makes the application object and runs Start.
int Main(int argc, char** argv, const std::function<void()>& windowsMade = {});

}  // namespace shell

#pragma once

#include <functional>

#include "card/window/jpeg_source.h"

namespace shell {

// The whole program, once the application object exists: its title and icon,
// the two windows (the card's pictures from `cardPictures`), the event loop.
// 0 at the normal end; 1 when anything before the event loop fails, reported
// by EndingOnStartFailure.
int Start(card::JpegPictures cardPictures);

// Runs the start-up `steps`. Whatever they throw, of any type, ends the start
// there: one line on stderr naming the program and the failure (and the
// error box where a user may see no terminal), and 1.
int EndingOnStartFailure(const std::function<int()>& steps);

// main(): answers --help and --version, refuses other arguments (exit code
// 2); where no window can be shown, says why in one line and gives 1; else
// starts decoding the card's first pictures for the display, makes the
// application object and runs Start.
int Main(int argc, char** argv);

}  // namespace shell

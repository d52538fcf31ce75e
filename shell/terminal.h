#pragma once

#include <QString>

#include <cstdio>

namespace shell {

// On Windows, a windowed program started from cmd.exe or PowerShell has no
// standard handles: it takes the console of the terminal it was started
// from for those a redirect has not set. Started from Explorer, or on any
// other system, nothing changes.
void AttachToTerminal();

// Writes `text` to `stream` whole, flushed; false if it could not. A Windows console
// is given UTF-16, so that the text reads right whatever its code page;
// anything else gets UTF-8.
bool WriteToTerminal(std::FILE* stream, const QString& text);

}  // namespace shell

#include "shell/terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace shell {
namespace {

// Writes through the C library's stream, flushed, as every system reads it.
bool WriteBytes(std::FILE* stream, const QString& text) {
  return std::fputs(text.toUtf8().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

#ifdef _WIN32
namespace {

// The terminal's console once attached to it; the C library's streams of a
// windowed program cannot be reopened onto it under every C library.
HANDLE terminal = INVALID_HANDLE_VALUE;

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

HANDLE HandleOf(std::FILE* stream) {
  const int descriptor = _fileno(stream);
  return descriptor >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)) : INVALID_HANDLE_VALUE;
}

}  // namespace

void AttachToTerminal() {
  if (Usable(HandleOf(stdout)) && Usable(HandleOf(stderr))) return;  // a console program, or both redirected
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;                  // started from Explorer: nowhere to write
  terminal = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

bool WriteToTerminal(std::FILE* stream, const QString& text) {
  const HANDLE own = HandleOf(stream);
  const HANDLE handle = Usable(own) ? own : terminal;
  DWORD mode = 0;
  if (!Usable(handle) || !GetConsoleMode(handle, &mode)) return Usable(own) && WriteBytes(stream, text);
  if (Usable(own) && std::fflush(stream) != 0) return false;  // what the stream holds goes first
  const std::wstring wide = text.toStdWString();
  DWORD written = 0;
  return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
         written == wide.size();
}
#else
void AttachToTerminal() {}

bool WriteToTerminal(std::FILE* stream, const QString& text) { return WriteBytes(stream, text); }
#endif

}  // namespace shell

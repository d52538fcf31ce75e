#!/usr/bin/env bash
# The program's own tests built for Windows (the windows-tests preset: the
# number core, the decoder, the toolkit, both windows and the shell), run by
# ctest under wine on a virtual X server, so that the windows are drawn by
# Qt's windows platform as on a Windows machine. Needs tools/windows.sh's
# libraries and Qt in the cache.
# The tests run one at a time: their windows share one display, and one
# test's windows would cover, and repaint, another's.
#   wine_tests.sh [CTEST ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo"
preset=windows-tests

if [[ ${1:-} != --on-desktop ]]; then
  export VIZITKA_TARGET_DJPEG=$mingw/deps/bin/djpeg.exe
  cmake --preset "$preset" >/dev/null
  nice -n 10 cmake --build --preset "$preset"
  # The rest on a desktop of its own.
  PYTHONPATH=$repo/tools exec /usr/bin/python3 -m desktop bash "$0" --on-desktop "$@"
fi
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/wine_tests.XXXXXX")
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A wine of this run's own, and every library the tests load on its path.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# QtTest writes to the debugger's log on Windows unless told to use stdout.
export WINEQT_FORCE_STDERR_LOGGING=1
source tools/windows/wine_path.sh
WINEPATH=$(wine_path "$mingw/deps/bin" "$mingw/qt/bin")
export WINEPATH
wineboot -i >/dev/null 2>&1
wineserver -w
# One server, and wine's own services and desktop, for every test: started by a
# test, they would hold ctest's pipe to that test open, and ctest would wait
# for them to its timeout.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

ctest --preset "$preset" "$@"

#!/usr/bin/env bash
# A preset's tests built for Windows, run by ctest under wine, in a wine
# prefix of this run's own made afresh in the preset's build folder, with the
# mingw runtime and the cached libraries on the tests' path. One wine server,
# and wine's own services, serve every test: started by a test, they would
# hold ctest's pipe to it open, and ctest would wait for them to its time-out.
# On a display when DISPLAY is set (the window tests need one).
#   wine_ctest.sh TREE PRESET [CTEST ARGUMENTS...]   (TREE: the folder PRESET builds into)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/cache.sh"
tree=$1 preset=$2
shift 2
cd "$here/../.."

export WINEPREFIX=$tree/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# QtTest writes to the debugger's log on Windows unless told to use stdout.
export WINEQT_FORCE_STDERR_LOGGING=1
# As wine sees this machine's folders (drive Z:).
path=()
for folder in "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" \
    /usr/x86_64-w64-mingw32/lib "$VIZITKA_WINDOWS_LIBRARIES/bin" "$VIZITKA_WINDOWS_QT/bin"; do
  path+=("Z:${folder//\//\\}")
done
WINEPATH=$(IFS=';' && echo "${path[*]}")
export WINEPATH
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i </dev/null >/dev/null 2>&1
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset "$preset" "$@"

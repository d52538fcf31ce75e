#!/usr/bin/env bash
# The Windows build, made on Debian 12. Qt and libjpeg-turbo for
# x86_64-w64-mingw32 are built once from Debian's own sources into the cache
# (VIZITKA_CACHE, /var/cache/vizitka unless set); the program is cross-built
# with the `windows` preset, cpack makes its zip, and the zip's program is run
# under wine on a virtual X server (tools/windows/wine_check.py); then the
# program's tests, built for Windows, run by ctest under wine
# (tools/windows/wine_tests.sh).
#   tools/windows.sh            build/windows/Vizitka-1.0.0-win64.zip, its run and the tests under wine
#   tools/windows.sh --compare  also a build that packs the substitute faces, drawn by GDI and by FreeType
set -euo pipefail
cd "$(dirname "$0")/.."
compare=
case ${1:-} in
  "") ;;
  --compare) compare=1 ;;
  *) echo "usage: $0 [--compare]" >&2; exit 2 ;;
esac

# The Linux side first: the host Qt (Qt's build runs its tools) and the comic face.
tools/setup.sh --windows
nice -n 10 tools/windows/build-deps.sh
nice -n 10 tools/windows/build-qt.sh

# build_zip PRESET: the program of that preset and its zip; prints the zip's path.
build_zip() {
  cmake --preset "$1" >/dev/null
  nice -n 10 cmake --build --preset "$1" >&2
  (cd "build/$1" && cpack -G ZIP >/dev/null)
  echo "build/$1/Vizitka-1.0.0-win64.zip"
}
zip=$(build_zip windows)
echo "windows: made $zip"

# The Linux renders to compare with, of the same face choice: none packed
# (fontconfig's stand-ins), and the substitute faces (the release build).
linux=build/windows/compare
mkdir -p "$linux"
cmake -S . -B build/linux-plain -G Ninja -DCMAKE_BUILD_TYPE=Release -DPACK_SUBSTITUTE_FONTS=OFF \
  -DWITH_TESTS=OFF -DWITH_BENCHMARKS=OFF >/dev/null
nice -n 10 cmake --build build/linux-plain --target render_window layout_json
build/linux-plain/tools/render_window card "$linux/card-linux-plain.png"
# The Windows program's controls are where the same tables put them.
layout=build/linux-plain/tools/layout.json
wine_check() { /usr/bin/python3 tools/windows/wine_check.py "$@"; }

wine_check "$zip" "$linux/card-linux-plain.png" plain "$layout"
tools/windows/wine_tests.sh
if [[ -n $compare ]]; then
  cmake --preset release >/dev/null
  nice -n 10 cmake --build --preset release --target render_window
  build/release/tools/render_window card "$linux/card-linux-faces.png"
  faces_zip=$(build_zip windows-faces)
  wine_check "$faces_zip" "$linux/card-linux-faces.png" faces-gdi "$layout"
  QT_PLATFORM=windows:fontengine=freetype wine_check "$faces_zip" "$linux/card-linux-faces.png" faces-freetype "$layout"
fi

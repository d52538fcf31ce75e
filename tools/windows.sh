#!/usr/bin/env bash
# The Windows build, made on Debian 12. Qt and libjpeg-turbo for
# x86_64-w64-mingw32 are built once from Debian's own sources into the cache
# (VIZITKA_CACHE, /var/cache/vizitka unless set); the program is cross-built
# with the `windows` preset and cpack makes its zip and its installer. Then,
# each its own command: the zip's layout (tools/windows/zip_check.sh), the same
# zip from a second build (same_zip_check.sh), the zip's program under wine on
# a virtual X server (wine_check.sh) with its paragraphs against the Linux
# render (card_difference.py) and its window as the window manager gets it
# (zip_window_check.sh), the installer's install, start and removal
# (msi_check.sh), and the program's tests built for Windows, run by ctest under
# wine (wine_tests.sh).
#   tools/windows.sh            build/windows/Vizitka-1.0.0-win64.zip and .msi, and every check
#   tools/windows.sh --compare  also a build with every stand-in face packed, its whole card against Linux
set -euo pipefail
cd "$(dirname "$0")/.."
compare=
case ${1:-} in
  "") ;;
  --compare) compare=1 ;;
  *) echo "usage: $0 [--compare]" >&2; exit 2 ;;
esac
readonly card_client_height=727
# The card under wine differs from the Linux render only in the shading of
# glyph edges: no pixel by 32 levels or more, and at most this many by less
# (measured: 20240 in the paragraphs, drawn in the zip's URW Bookman; 29281 in
# the whole card with every stand-in packed).
readonly paragraphs=8,408,322,272 paragraphs_most=22000 card_most=32000

# The Linux side first: the host Qt (Qt's build runs its tools) and the comic face.
tools/setup.sh --windows
nice -n 10 tools/windows/build-deps.sh
nice -n 10 tools/windows/build-qt.sh

# build_packages PRESET: the program of that preset, its zip and installer; prints the zip's path.
build_packages() {
  cmake --preset "$1" >/dev/null
  nice -n 10 cmake --build --preset "$1" >&2
  (cd "build/$1" && cpack >/dev/null)
  echo "build/$1/Vizitka-1.0.0-win64.zip"
}
zip=$(build_packages windows)
echo "windows: made $zip and ${zip%.zip}.msi"
tools/windows/zip_check.sh "$zip"
tools/windows/same_zip_check.sh "$zip"

# The Linux render to compare with: the release build's, every stand-in face drawn.
linux=build/windows/compare
mkdir -p "$linux"
cmake --preset release >/dev/null
nice -n 10 cmake --build --preset release --target render_window
build/release/tools/render_window card "$linux/card-linux.png"

tools/windows/wine_check.sh "$zip" "$linux/card-linux.png" release
/usr/bin/python3 tools/windows/card_difference.py "$linux/card-release.png" "$linux/card-linux.png" \
  "$card_client_height" "$paragraphs_most" "$paragraphs"
tools/windows/zip_window_check.sh "$zip"
tools/windows/msi_check.sh "${zip%.zip}.msi" "$zip"
tools/windows/wine_tests.sh
if [[ -n $compare ]]; then
  faces_zip=$(build_packages windows-faces)
  tools/windows/wine_check.sh "$faces_zip" "$linux/card-linux.png" faces
  /usr/bin/python3 tools/windows/card_difference.py "build/windows-faces/compare/card-faces.png" "$linux/card-linux.png" \
    "$card_client_height" "$card_most"
  # For comparison only: GDI, which the program does not choose, breaks the paragraphs elsewhere.
  QT_PLATFORM=windows tools/windows/wine_check.sh "$faces_zip" "$linux/card-linux.png" faces-gdi
fi

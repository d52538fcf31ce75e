#!/usr/bin/env bash
# Installs what is missing (Debian packages, and the comic font from npm), then
# configures and builds the optimised build. Safe to run again: it only adds
# what is not there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev libmpfr-dev libgmp-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs qt6-base-dev libxcb1-dev
  fonts-dejavu-core fonts-urw-base35 fonts-inter
  # The end-to-end desktop. Without recommends (below), imagemagick brings no
  # fonts that would change what unknown font names resolve to.
  xvfb openbox xdotool wmctrl imagemagick x11-utils
  # The package and its checks: cpack's dependency list, Debian's own
  # checkers, the manual page reader, and a clean Debian 12 root.
  dpkg-dev lintian appstream desktop-file-utils man-db mmdebstrap
  # A screen reader's view: a private session bus, the AT-SPI bus and its client library.
  at-spi2-core dbus-x11 python3-pyatspi
  # What a blind user hears: the Orca screen reader, its speech service (whose
  # generic module writes speech to a file) and the Russian locale's sources.
  orca speech-dispatcher speech-dispatcher-espeak-ng python3-speechd espeak-ng locales
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The font files themselves, not the folder: an interrupted npm ci leaves the folder behind.
comic=tools/fonts/node_modules/@expo-google-fonts/balsamiq-sans
for style in 400Regular 400Regular_Italic 700Bold 700Bold_Italic; do
  [[ -f $comic/$style/BalsamiqSans_$style.ttf ]] || need_comic=1
done
if [[ -n ${need_comic:-} ]]; then
  echo "setup: fetching the substitute comic font"
  (cd tools/fonts && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

cmake --preset release >/dev/null
cmake --build --preset release

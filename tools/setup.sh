#!/usr/bin/env bash
# Installs what is missing, and compiles nothing: every Debian package of the
# groups asked for, in one transaction, then what the builds fetch (the comic
# face from npm; for the other platforms, Debian's sources and the targets'
# djpeg, into the machine's cache). Safe to run again: it only adds what is
# not there.
#   tools/setup.sh            every group of tools/packages.list, and the other platforms' downloads
#                             (Qt's source among them, which the Windows program's tests build)
#   tools/setup.sh --program  [build] alone: what building and running the program need
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/apt.sh

case ${1:-} in
  "") groups=() sources=(libjpeg-turbo gmp mpfr4 qt6-base) ;;
  --program) groups=(build) sources=() ;;
  *) echo "usage: $0 [--program]" >&2; exit 2 ;;
esac

mapfile -t packages < <(listed_packages "${groups[@]}")
command -v npm >/dev/null || packages+=(npm)
install_packages "${packages[@]}"

if ((${#sources[@]})); then
  source tools/lib/cache.sh
  ensure_deb_src
  for source_package in "${sources[@]}"; do
    with_cache_lock sources fetch_source "$source_package" "$cache/sources"
  done
  # Each target's own djpeg, the decode tests' reference there.
  target_djpeg() { [[ -x $cache/$1/usr/bin/djpeg ]] || unpack_package "libjpeg-turbo-progs:$1" "$cache/$1"; }
  for arch in arm64 i386; do with_cache_lock "djpeg-$arch" target_djpeg "$arch"; done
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
echo "setup: everything is installed; nothing is compiled yet"

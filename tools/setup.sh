#!/usr/bin/env bash
# Installs what is missing, and compiles nothing: every Debian package of the
# groups asked for, in one transaction, then what the builds read, into the
# machine's cache (cmake/CacheFolder.cmake): the comic face from npm, and for
# the other platforms Debian's sources and the targets' djpeg. Safe to run
# again: it only adds what is not there.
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

source tools/lib/cache.sh
if ((${#sources[@]})); then
  ensure_deb_src
  for source_package in "${sources[@]}"; do
    with_cache_lock sources fetch_source "$source_package" "$VIZITKA_SOURCES"
  done
  # Each target's own djpeg, the decode tests' reference there.
  target_djpeg() {
    local djpeg=VIZITKA_DJPEG_$1 root=VIZITKA_DEBIAN_ROOT_$1
    [[ -x ${!djpeg} ]] || unpack_package "libjpeg-turbo-progs:$1" "${!root}"
  }
  for arch in arm64 i386; do with_cache_lock "djpeg-$arch" target_djpeg "$arch"; done
fi

# The comic face, into the cache, as tools/fonts/package-lock.json pins it.
# The lock's copy beside it, written once npm has finished, says it is whole:
# an interrupted npm ci leaves a folder behind.
comic_face() {
  cmp -s tools/fonts/package-lock.json "$VIZITKA_FONTS/fetched-lock.json" && return
  echo "setup: fetching the substitute comic font"
  rm -rf "$VIZITKA_FONTS"
  mkdir -p "$VIZITKA_FONTS"
  cp tools/fonts/package.json tools/fonts/package-lock.json "$VIZITKA_FONTS/"
  (cd "$VIZITKA_FONTS" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp tools/fonts/package-lock.json "$VIZITKA_FONTS/fetched-lock.json"
}
with_cache_lock fonts comic_face
echo "setup: everything is installed; nothing is compiled yet"

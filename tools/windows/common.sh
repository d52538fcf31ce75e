# Sourced by the Windows build scripts: where the cache is, and the source fetch.
# The cache lives outside the clone so that every clone on the machine reuses it.
cache=${VIZITKA_CACHE:-/var/cache/vizitka}/mingw64
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain=$repo/cmake/toolchains/mingw64.cmake
mkdir -p "$cache/src" "$cache/build" "$cache/stamps"

# fetch_source PACKAGE: Debian's source of PACKAGE, unpacked once; prints its folder.
fetch_source() {
  local package=$1 dir
  dir=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [[ -z $dir ]]; then
    rm -rf "$cache/src/$package.part"
    mkdir -p "$cache/src/$package.part"
    (cd "$cache/src/$package.part" && apt-get source -qq "$package" >/dev/null 2>&1 ||
      (cd "$cache/src/$package.part" && apt-get source "$package" >&2))
    find "$cache/src/$package.part" -maxdepth 1 -type f -delete
    mv "$cache/src/$package.part" "$cache/src/$package"
    dir=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  echo "$dir"
}

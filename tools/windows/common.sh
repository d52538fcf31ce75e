# Sourced by the Windows libraries' builds: the machine's cache (tools/lib/cache.sh),
# the mingw-w64 toolchain, and the Debian versions of what they build.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cache.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/jobs.sh"
mingw=$VIZITKA_WINDOWS_WORK
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
toolchain=$repo/cmake/toolchains/mingw64.cmake
mkdir -p "$mingw/build" "$mingw/stamps"

# The version of Debian's package (one line, however many architectures have it).
version_of() {
  local versions
  versions=$(dpkg-query -W -f='${Version}\n' "$1" 2>/dev/null) || true
  [[ -n ${versions//$'\n'/} ]] || versions=$(apt-cache show "$1" | awk '/^Version:/ { print $2 }')
  echo "${versions%%$'\n'*}"
}

# built NAME VERSION: true when NAME of VERSION is in the cache already.
built() { [[ -f $mingw/stamps/$1-$2 ]]; }
mark() { rm -f "$mingw/stamps/$1"-*; touch "$mingw/stamps/$1-$2"; }

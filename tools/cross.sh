#!/usr/bin/env bash
# The Qt-free tests (number core, decoder, icon) cross-built for other
# platforms and run here: Debian arm64 under qemu-user, Debian i386 natively
# (under qemu-user where the kernel runs no 32-bit programs), Windows x86-64
# under wine. The Windows libraries are built once into the cache
# (VIZITKA_CACHE, /var/cache/vizitka unless set).
#   tools/cross.sh [arm64] [i386] [windows]    all three unless named
set -euo pipefail
cd "$(dirname "$0")/.."
legs=("$@")
((${#legs[@]})) || legs=(arm64 i386 windows)
cache=${VIZITKA_CACHE:-/var/cache/vizitka}

tools/windows/packages.sh cross
if [[ " ${legs[*]} " == *" windows "* ]]; then
  tools/windows/packages.sh mingw
  nice -n 10 tools/windows/build-deps.sh
fi

# Wine's own start-up, once, in a prefix of the tests' own.
prepare_wine() {
  export WINEPREFIX=$cache/wine/tests WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # The mingw runtime and the cached libraries, for the test programs to load.
  local gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  export WINEPATH="Z:${gcc_dir//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib;Z:${cache//\//\\}\\mingw64\\deps\\bin"
}

status=0
summary=()
for leg in "${legs[@]}"; do
  start=$SECONDS
  case $leg in
    arm64 | i386) export VIZITKA_TARGET_DJPEG=$cache/$leg/usr/bin/djpeg ;;
    windows) export VIZITKA_TARGET_DJPEG=$cache/mingw64/deps/bin/djpeg.exe; prepare_wine ;;
    *) echo "cross: no leg $leg" >&2; exit 2 ;;
  esac
  preset=cross-$leg
  log=$(mktemp)
  if cmake --preset "$preset" >/dev/null && nice -n 10 cmake --build --preset "$preset" >"$log" 2>&1 ||
      { cat "$log"; false; }; then
    # Where the x87 comparison must run, and where it must say it did not.
    x87=Passed
    [[ $leg == arm64 ]] && x87=Skipped
    passed=1
    ctest --preset "$preset" 2>&1 | tee "$log" || passed=""
    if [[ -n $passed ]] && ! grep -qE "extended_x87_test \.+ *(\*\*\*)?$x87 " "$log"; then
      echo "cross: $preset: extended_x87_test was not reported $x87"
      passed=""
    fi
    if [[ -n $passed ]]; then
      summary+=("$preset: $(grep -E 'tests passed' "$log" | tail -n 1)$(grep -oE '[a-z0-9_]+ \(Skipped\)' "$log" | tr '\n' ' ' | sed 's/^/; skipped: /;s/ $//') ($((SECONDS - start)) s)")
    else
      summary+=("$preset: FAILED ($((SECONDS - start)) s)")
      status=1
    fi
  else
    summary+=("$preset: the build FAILED")
    status=1
  fi
  rm -f "$log"
done
printf 'cross: %s\n' "${summary[@]}"
exit $status

#!/usr/bin/env bash
# The Qt-free tests (number core, decoder, icon) cross-built for other
# platforms and run here: Debian arm64 under qemu-user, Debian i386 natively
# (under qemu-user where the kernel runs no 32-bit programs), Windows x86-64
# under wine. The Windows libraries are built once into the cache
# (VIZITKA_CACHE, /var/cache/vizitka unless set).
#   tools/cross.sh [packages|build|test] [arm64] [i386] [windows]
# Each step of those named (all three unless one is), for each leg named (all
# three unless one is): the packages they need, their builds, their tests.
set -euo pipefail
cd "$(dirname "$0")/.."
steps=(packages build test)
case ${1:-} in
  packages | build | test) steps=("$1"); shift ;;
esac
legs=("$@")
((${#legs[@]})) || legs=(arm64 i386 windows)
cache=${VIZITKA_CACHE:-/var/cache/vizitka}
source tools/windows/wine_path.sh
for leg in "${legs[@]}"; do
  [[ $leg == @(arm64|i386|windows) ]] || { echo "cross: no leg $leg" >&2; exit 2; }
done
has() { [[ " $1 " == *" $2 "* ]]; }

# The reference decoder of each leg's own libjpeg.
target_djpeg() {
  case $1 in
    arm64 | i386) echo "$cache/$1/usr/bin/djpeg" ;;
    windows) echo "$cache/mingw64/deps/bin/djpeg.exe" ;;
  esac
}

# Wine's own start-up, once, in a prefix of the tests' own.
prepare_wine() {
  export WINEPREFIX=$cache/wine/tests WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  WINEPATH=$(wine_path "$cache/mingw64/deps/bin")
  export WINEPATH
}

if has "${steps[*]}" packages; then
  tools/setup.sh
fi

status=0
if has "${steps[*]}" build; then
  if has "${legs[*]}" windows; then tools/windows/build-deps.sh; fi
  for leg in "${legs[@]}"; do
    start=$SECONDS
    log=$(mktemp)
    if VIZITKA_TARGET_DJPEG=$(target_djpeg "$leg") cmake --preset "cross-$leg" >"$log" 2>&1 &&
        cmake --build --preset "cross-$leg" >>"$log" 2>&1; then
      echo "cross: cross-$leg built ($((SECONDS - start)) s)"
    else
      cat "$log"
      echo "cross: cross-$leg: the build FAILED"
      status=1
    fi
    rm -f "$log"
  done
fi

# One leg's tests; its log in $2, its summary line in $2.summary.
test_leg() {
  local leg=$1 log=$2 start=$SECONDS preset=cross-$1 passed=1 x87=Passed
  [[ $leg == windows ]] && prepare_wine
  # Where the x87 comparison must run, and where it must say it did not.
  [[ $leg == arm64 ]] && x87=Skipped
  ctest --preset "$preset" >"$log" 2>&1 || passed=""
  if [[ -n $passed ]] && ! grep -qE "extended_x87_test \.+ *(\*\*\*)?$x87 " "$log"; then
    echo "cross: $preset: extended_x87_test was not reported $x87" >>"$log"
    passed=""
  fi
  if [[ -n $passed ]]; then
    echo "$preset: $(grep -E 'tests passed' "$log" | tail -n 1)$(grep -oE '[a-z0-9_]+ \(Skipped\)' "$log" | tr '\n' ' ' | sed 's/^/; skipped: /;s/ $//') ($((SECONDS - start)) s)" >"$log.summary"
  else
    echo "$preset: FAILED ($((SECONDS - start)) s)" >"$log.summary"
    return 1
  fi
}

if has "${steps[*]}" test; then
  # The legs side by side: each runs its tests one at a time, in an emulator
  # that mostly keeps one core busy.
  logs=$(mktemp -d)
  pids=()
  for leg in "${legs[@]}"; do
    test_leg "$leg" "$logs/$leg" &
    pids+=($!)
  done
  for i in "${!legs[@]}"; do
    wait "${pids[$i]}" || status=1
    cat "$logs/${legs[$i]}"
  done
  for leg in "${legs[@]}"; do echo "cross: $(cat "$logs/$leg.summary")"; done
  rm -rf "$logs"
fi
exit $status

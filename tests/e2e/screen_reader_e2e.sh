#!/usr/bin/env bash
# What a screen reader gets from the real program: a private D-Bus session and
# AT-SPI bus, an X server with a window manager, the program with Qt's
# accessibility on, and screen_reader_e2e.py judging it through AT-SPI alone.
# Usage: screen_reader_e2e.sh PROGRAM CARD_ASSETS_DIR
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 PROGRAM CARD_ASSETS_DIR" >&2
  exit 2
fi
program=$(realpath "$1")
assets=$(realpath "$2")
checks=$(dirname "$(realpath "$0")")/screen_reader_e2e.py

work=$(mktemp -d "${TMPDIR:-/tmp}/screen_reader_e2e.XXXXXX")
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
server_pid="" wm_pid="" bus_launcher_pid="" DBUS_SESSION_BUS_PID=""

stop() {
  local pid=$1
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  local status=$?
  stop "$bus_launcher_pid"
  # dbus-launch's daemon is no child of this shell.
  [[ -n $DBUS_SESSION_BUS_PID ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  stop "$wm_pid"
  stop "$server_pid"
  ((status == 0)) && rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

poll_seconds=15
eventually() {
  local deadline=$((SECONDS + poll_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# As program_e2e.sh: the server picks a free display; a start that does not
# end with both the server and the window manager answering is tried again.
display_written() { [[ -s $work/display ]] && grep -q '^[0-9]' "$work/display"; }
start_desktop() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  server_pid=$!
  eventually display_written || return 1
  export DISPLAY=:$(head -n 1 "$work/display")
  eventually xwininfo -root >/dev/null 2>&1 || return 1
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  eventually wmctrl -m >/dev/null 2>&1
}
for attempt in 1 2 3; do
  start_desktop && break
  echo "screen reader e2e: X server or openbox did not start (attempt $attempt):"
  sed 's/^/  /' "$work/xvfb.log" "$work/openbox.log" 2>/dev/null || true
  stop "$wm_pid"
  stop "$server_pid"
  wm_pid="" server_pid=""
  ((attempt < 3)) || exit 1
done

# A session bus of our own, and on it the accessibility bus, as a desktop session has.
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
bus_launcher_pid=$!
a11y_bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
eventually a11y_bus_up || { echo "screen reader e2e: the AT-SPI bus did not start"; cat "$work/at-spi.log"; exit 1; }

# Debian's pyatspi is seen by Debian's own Python, whatever python3 comes first on PATH.
status=0
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  /usr/bin/python3 "$checks" "$program" "$assets" "$work" || status=$?
((status == 0)) || { [[ -s $work/stderr ]] && sed 's/^/  program stderr: /' "$work/stderr"; }
exit "$status"

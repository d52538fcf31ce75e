#!/usr/bin/env bash
# What a screen reader gets from the real program: a private D-Bus session and
# AT-SPI bus, an X server with a window manager, the program with Qt's
# accessibility on, and screen_reader_e2e.py judging it through AT-SPI alone.
# Usage: screen_reader_e2e.sh PROGRAM CARD_ASSETS_DIR
set -euo pipefail

source "$(dirname "$(realpath "$0")")/desktop.sh"
open_work screen_reader_e2e "PROGRAM CARD_ASSETS_DIR" "$@"
program=$(realpath "$1")
assets=$(realpath "$2")
checks=$(dirname "$(realpath "$0")")/screen_reader_e2e.py

bus_launcher_pid="" DBUS_SESSION_BUS_PID=""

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

start_desktop "screen reader e2e" || exit 1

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

# Sourced by the Windows checks that need a desktop: a wine of the check's own
# (a private prefix and home, no menu entries written for the host) on a
# virtual X server with openbox (tests/e2e/desktop.sh). Sets `work`, and
# ends everything it started on exit.
#   open_wine_desktop NAME
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/desktop.sh"

open_wine_desktop() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  mkdir -m 700 "$work/runtime" "$work/home"
  export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  trap close_wine_desktop EXIT
  start_desktop "$1" || return 1
  wineboot -i >/dev/null 2>&1
  wineserver -w
}

close_wine_desktop() {
  wineserver -k 2>/dev/null || true
  stop "$wm_pid"
  stop "$server_pid"
  rm -rf "$work"
}

# window_titled TITLE: the mapped window titled TITLE, once it is there.
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }

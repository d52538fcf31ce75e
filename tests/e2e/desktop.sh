# A desktop of the test's own, sourced first by the scripts that drive the real
# program: an X server that picks a free display (so that parallel runs do not
# clash) and openbox as its window manager. Needs `work`, a folder of the
# test's; sets DISPLAY, server_pid and wm_pid. Other runs on the machine start
# and end servers too: a start that does not end with both the server and the
# window manager answering is tried again, three times in all.

server_pid="" wm_pid=""

# The opening every script shares: NAME's arguments counted against USAGE's,
# then a work folder of its own with a private runtime folder. Sets `work`.
#   open_work NAME "USAGE" "$@"
open_work() {
  local name=$1 usage=$2
  shift 2
  local -a wanted
  read -r -a wanted <<<"$usage"
  if (($# != ${#wanted[@]})); then
    echo "usage: $name $usage" >&2
    exit 2
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
}

# Ends PID, if it still runs, and reaps it.
stop() {
  local pid=$1
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Polls COMMAND... until it succeeds, for at most `poll_seconds`.
poll_seconds=${poll_seconds:-15}
eventually() {
  local deadline=$((SECONDS + poll_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

display_written() { [[ -s $work/display_number ]] && grep -q '^[0-9]' "$work/display_number"; }
start_desktop_once() {
  : >"$work/display_number"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display_number" >"$work/xvfb.log" 2>&1 &
  server_pid=$!
  eventually display_written || return 1
  export DISPLAY=:$(head -n 1 "$work/display_number")
  eventually xwininfo -root >/dev/null 2>&1 || return 1
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  eventually wmctrl -m >/dev/null 2>&1
}

# start_desktop NAME: NAME says whose desktop did not start.
start_desktop() {
  local attempt
  for attempt in 1 2 3; do
    start_desktop_once && return 0
    echo "$1: X server or openbox did not start (attempt $attempt, display ${DISPLAY:-none}):"
    sed 's/^/  /' "$work/xvfb.log" "$work/openbox.log" 2>/dev/null || true
    stop "$wm_pid"
    stop "$server_pid"
    wm_pid="" server_pid=""
  done
  return 1
}

# Sets gx gy (client's top left on the screen), gw gh of window ID; the caller
# has `fail`.
geometry() {
  local info
  info=$(xwininfo -id "$1") || fail "window $1 vanished"
  gx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  gy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  gw=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  gh=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}

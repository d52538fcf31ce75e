#!/usr/bin/env bash
# The real program on its own X server with a window manager, driven the way a
# user drives it (clicks, keys, the window manager's close) and judged from
# outside: mapped windows, their titles, pixels, exit codes.
# Usage: program_e2e.sh PROGRAM BROKEN_PROGRAM
set -euo pipefail

source "$(dirname "$(realpath "$0")")/desktop.sh"
open_work program_e2e "PROGRAM BROKEN_PROGRAM" "$@"
program=$(realpath "$1")
broken=$(realpath "$2")

readonly card_title="Моя визитка" calculator_title="Считалка площади через масштаб"
# Client heights from the layout tables; the menu bar above them is measured.
readonly card_client_height=727 calculator_client_height=614
readonly yellow=255,255,0 silver=192,192,192 sky_blue=166,202,240 white=255,255,255

cleanup() {
  local status=$?
  stop "$wm_pid"
  stop "$server_pid"
  ((status == 0)) && rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_desktop e2e || exit 1

# --- Within one scenario (each runs in a subshell of its own) ---------------

scenario="" app_pid="" app_status=""

# Prints what was seen, then ends the scenario as failed.
fail() {
  local shot=$work/${scenario//[^A-Za-z0-9]/_}.png
  echo "e2e: $scenario: FAILED: $*"
  echo "  windows of the program:"
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    shown_windows | sed 's/^/    /'
    popup_window >/dev/null && echo "    (a menu popup is open)"
  else
    echo "    (the program is not running)"
  fi
  import -window root "$shot" 2>/dev/null && echo "  screenshot: $shot"
  [[ -s $work/stderr ]] && sed 's/^/  stderr: /' "$work/stderr"
  exit 1
}

on_error() {
  trap - ERR
  fail "\"$2\" ended with status $1"
}

launch() {
  env -u QT_QPA_PLATFORM "$1" >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
  trap 'stop "$app_pid"' EXIT
}

# The program's managed windows that are mapped, "ID TITLE" a line; menus
# (override-redirect popups) are left out.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' &&
      echo "$id $(xdotool getwindowname "$id")"
  done | LC_ALL=C sort -k 2
}
shown_titles() { shown_windows | cut -d ' ' -f 2-; }
titles_are() { [[ $(shown_titles) == "$1" ]]; }
# An open menu: override-redirect, and not a tooltip. (Its window type is no
# guide: a menu opened again comes in a new window typed "normal".)
popup_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && { echo "$id"; return 0; }
  done
  return 1
}
no_popup() { ! popup_window >/dev/null; }

# Waits until exactly the window TITLE is mapped; sets `window` to its id.
expect_only() {
  eventually titles_are "$1" || fail "expected only \"$1\" mapped"
  window=$(shown_windows | cut -d ' ' -f 1)
}

# The menu bar is whatever the window is taller than its client area.
menu_bar_height() {
  local client_height=$2
  geometry "$1"
  bar=$((gh - client_height))
  ((bar > 10 && bar < 60)) || fail "window $1 is $gw x $gh: no menu bar above a $client_height px client area"
}

# The client box X Y W H of window ID (menu bar `bar` px high) as raw 8-bit
# samples, in FORMAT (rgb, gray).
grab() {
  import -window "$1" -crop "${5}x${6}+${3}+$(($4 + bar))" +repage -depth 8 "$2:-" 2>/dev/null
}
# "R,G,B" at client (X, Y) of window ID.
pixel() { grab "$1" rgb "$2" "$3" 1 1 | od -An -tu1 | awk '{print $1 "," $2 "," $3}' || echo none; }
pixel_is() { [[ $(pixel "$1" "$2" "$3") == "$4" ]]; }

# A checksum of the pixels in client box X Y W H of window ID.
box_sum() { grab "$1" rgb "$2" "$3" "$4" "$5" | md5sum | cut -d ' ' -f 1; }
box_changed() { [[ $(box_sum "$1" "$2" "$3" "$4" "$5") != "$6" ]]; }

card_shown() {
  expect_only "$card_title"
  card=$window
  menu_bar_height "$card" "$card_client_height"
  eventually card_painted ||
    fail "card: client (75, 3) is $(pixel "$card" 75 3), not yellow; (500, 62) is $(pixel "$card" 500 62), not silver"
}
# Inside the caption boxes "Всем Hi ! ..." and "Если нет, ...".
card_painted() { pixel_is "$card" 75 3 "$yellow" && pixel_is "$card" 500 62 "$silver"; }

calculator_shown() {
  expect_only "$calculator_title"
  calculator=$window
  menu_bar_height "$calculator" "$calculator_client_height"
  eventually calculator_painted ||
    fail "calculator: client (10, 80) is $(pixel "$calculator" 10 80), not sky blue; (4, 570) is $(pixel "$calculator" 4 570), not white"
}
# The background, and inside the result field edt_vivod.
calculator_painted() { pixel_is "$calculator" 10 80 "$sky_blue" && pixel_is "$calculator" 4 570 "$white"; }

# Clicks client (X, Y) of window ID.
click() {
  geometry "$1"
  xdotool mousemove --sync $((gx + $2)) $((gy + bar + $3)) click 1
}

# Centre x of each title in the menu bar of ID: the runs of dark columns.
menu_title_centres() {
  grab "$1" gray 0 $((-bar)) "$gw" "$bar" | od -An -v -tu1 -w"$gw" |
    awk '{ for (x = 1; x <= NF; ++x) if ($x < 128) dark[x - 1] = 1 }
      END {
        start = -1
        for (x = 0; x < 4096; ++x) {
          if (!(x in dark)) continue
          if (start >= 0 && x - last > 8) { print int((start + last) / 2); start = -1 }
          if (start < 0) start = x
          last = x
        }
        if (start >= 0) print int((start + last) / 2)
      }'
}

# Opens menu MENU (from 1) of window ID by clicking its title.
open_menu() {
  local id=$1 menu=$2 centres
  geometry "$id"
  mapfile -t centres < <(menu_title_centres "$id")
  ((${#centres[@]} >= menu)) || fail "menu bar of window $id shows ${#centres[@]} titles, wanted menu $menu"
  xdotool mousemove --sync $((gx + centres[menu - 1])) $((gy + bar / 2)) click 1
  eventually popup_window >/dev/null || fail "menu $menu of window $id did not open"
}
# Clicks item ITEM (from 1) of COUNT in the open menu.
pick() {
  local item=$1 count=$2
  geometry "$(popup_window)"
  xdotool mousemove --sync $((gx + gw / 2)) $((gy + gh * (2 * item - 1) / (2 * count))) click 1
  eventually no_popup || fail "the menu stayed open after choosing item $item"
}
choose() {
  open_menu "$1" "$2"
  pick "$3" "$4"
}

exited() { ! kill -0 "$app_pid" 2>/dev/null || [[ $(ps -o stat= -p "$app_pid") == Z* ]]; }
expect_exit() {
  local want=$1
  eventually exited || fail "the program still runs; expected it to end with $want"
  app_status=0
  wait "$app_pid" || app_status=$?
  ((app_status == want)) || fail "exit code $app_status, expected $want"
}

# Makes ID the active window by clicking its title bar.
activate() {
  local id=$1
  is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$id" ]]; }
  is_active && return 0
  geometry "$id"
  xdotool mousemove --sync $((gx + gw / 2)) $((gy - 8)) click 1
  eventually is_active || fail "window $id does not become active"
}

# The ways a user asks a window to close.
close_window() {
  local id=$1 title=$2 how=$3
  case $how in
    wmctrl) wmctrl -c "$title" ;;
    alt+F4)
      activate "$id"
      xdotool key alt+F4
      ;;
    close-box)
      # Openbox's close button, the rightmost in the title bar.
      geometry "$id"
      xdotool mousemove --sync $((gx + gw - 10)) $((gy - 10)) click 1
      ;;
    exit-menu) choose "$id" 1 2 2 ;;  # "ВЫХОД", second in "Файл" on both windows
    *) fail "no close method $how" ;;
  esac
}

to_calculator() {
  choose "$card" 1 1 2  # "Вернуться в другой проект"
  calculator_shown
}

# --- Scenarios ---------------------------------------------------------------

# A close request on one window ends the program: name|window|method.
closings=(
  "start, then wmctrl -c on the card|card|wmctrl"
  "card Alt+F4|card|alt+F4"
  "card close box|card|close-box"
  "calculator close box|calculator|close-box"
  "calculator Alt+F4|calculator|alt+F4"
  "calculator ВЫХОД|calculator|exit-menu"
  "calculator wmctrl -c|calculator|wmctrl"
)
close_scenario() {
  local where=$1 how=$2
  launch "$program"
  card_shown
  if [[ $where == card ]]; then
    close_window "$card" "$card_title" "$how"
  else
    to_calculator
    close_window "$calculator" "$calculator_title" "$how"
  fi
  expect_exit 0
}

switching_scenario() {
  launch "$program"
  card_shown
  to_calculator
  choose "$calculator" 1 1 2  # "Открыть другой проект"
  card_shown
  to_calculator
  choose "$calculator" 2 2 2  # "Для тех,кто не в курсе..."
  # The next menu opening shows the program has handled that choice.
  open_menu "$calculator" 2
  titles_are "$calculator_title" || fail "\"Для тех,кто не в курсе...\" changed the windows"
  calculator_painted || fail "the calculator looks different after \"Для тех,кто не в курсе...\""
  pick 1 2  # "Об Авторе"
  card_shown
  close_window "$card" "$card_title" exit-menu
  expect_exit 0
}

overflow_scenario() {
  local empty_result box
  launch "$program"
  card_shown
  to_calculator
  click "$calculator" 60 140   # rb_500
  click "$calculator" 300 132  # chx_m
  click "$calculator" 80 488   # edt_vvod
  xdotool type --delay 20 1e309
  empty_result=$(box_sum "$calculator" 2 522 501 53)
  click "$calculator" 216 492  # "="
  eventually titles_are $'Vizitka\n'"$calculator_title" || fail "no error box titled Vizitka over the calculator"
  box=$(shown_windows | awk '$2 == "Vizitka" {print $1}')
  xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the error box is not modal"
  activate "$box"
  xdotool key Return
  expect_only "$calculator_title"
  [[ $(box_sum "$calculator" 2 522 501 53) == "$empty_result" ]] || fail "the result field changed after the overflow"
  # "=" still works: a valid area gives a result.
  click "$calculator" 80 488
  xdotool key ctrl+a
  xdotool type --delay 20 1
  click "$calculator" 216 492
  eventually box_changed "$calculator" 2 522 501 53 "$empty_result" || fail "no result after \"=\" with area 1"
  titles_are "$calculator_title" || fail "a window appeared beside the calculator after a valid \"=\""
  close_window "$calculator" "$calculator_title" exit-menu
  expect_exit 0
}

broken_picture_scenario() {
  local lines
  launch "$broken"
  # Before ending, the start-up failure is reported in a box too.
  eventually titles_are "Vizitka-broken-picture" || fail "no error box titled Vizitka-broken-picture"
  activate "$(shown_windows | cut -d ' ' -f 1)"
  xdotool key Return
  expect_exit 1
  lines=$(grep -v '^QStandardPaths: ' "$work/stderr" || true)
  [[ $lines == "Vizitka-broken-picture: JPEG error #53" ]] || fail "stderr is not the one line naming JPEG error #53"
}

# An X server that was there and has gone (as after a closed session): the
# program says so in one line and ends with 1, where Qt alone would abort.
dead_display_scenario() {
  local dead status lines
  : >"$work/dead_display"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/dead_display" >/dev/null 2>&1 &
  local dead_pid=$!
  eventually grep -q '^[0-9]' "$work/dead_display" || fail "the second X server did not start"
  dead=:$(head -n 1 "$work/dead_display")
  stop "$dead_pid"
  for shown in "$dead" "localhost:$((${dead#:} + 1000))"; do
    status=0
    DISPLAY=$shown timeout 20 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" >"$work/stdout" 2>"$work/stderr" ||
      status=$?
    ((status == 1)) || fail "exit code $status on $shown, not 1"
    lines=$(grep -v '^QStandardPaths: ' "$work/stderr" || true)
    [[ $lines == "The display $shown cannot be reached: "* && $(wc -l <<<"$lines") == 1 ]] ||
      fail "stderr on $shown is not the one line saying the display cannot be reached"
  done
}

passed=0 failed=0
run() {
  local name=$1
  shift
  set +e
  (
    set -eE
    scenario=$name
    # A command that fails unexpectedly reports like any failed check.
    trap 'on_error $? "$BASH_COMMAND"' ERR
    "$@"
    echo "e2e: $name: ok"
  )
  if (($? == 0)); then ((++passed)); else ((++failed)); fi
  set -e
}

for row in "${closings[@]}"; do
  IFS='|' read -r name where how <<<"$row"
  run "$name" close_scenario "$where" "$how"
done
run "switching between the windows" switching_scenario
run "overflow error box" overflow_scenario
run "broken picture" broken_picture_scenario
run "a display that cannot be reached" dead_display_scenario

echo "e2e: $passed passed, $failed failed"
((failed == 0))

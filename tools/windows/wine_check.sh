#!/usr/bin/env bash
# The Windows program of a zip, run under wine on a virtual X server as a user
# runs it: the card window appears, its menu switches to the calculator, "1"
# at 1:500 in square metres gives " 0.25 кв.м", ВЫХОД ends it with exit code 0.
# The card is captured on screen and compared with a Linux render.
# Usage: [QT_PLATFORM=...] wine_check.sh ZIP LINUX_CARD.png NAME [PROGRAM ARGUMENTS...]
set -euo pipefail
zip=$(realpath "$1") reference=$(realpath "$2") name=$3
shift 3
readonly card_title="Моя визитка" calculator_title="Считалка площади через масштаб"
readonly card_client_height=727 calculator_client_height=614

work=$(mktemp -d "${TMPDIR:-/tmp}/wine_check.XXXXXX")
out=$(dirname "$zip")/compare
mkdir -p "$out"
source "$(dirname "$(realpath "$0")")/../../tests/e2e/desktop.sh"
app_pid=""
cleanup() {
  stop "$app_pid"
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  stop "$wm_pid"
  stop "$server_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "wine: $name: FAILED: $*"
  import -window root "$out/$name-failure.png" 2>/dev/null && echo "  screenshot: $out/$name-failure.png"
  sed 's/^/  stderr: /' "$work/stderr" 2>/dev/null | tail -n 20
  exit 1
}

unzip -q "$zip" -d "$work/app"
program_folder=$(dirname "$(find "$work/app" -name Vizitka.exe | head -n 1)")  # the zip's one folder
# A wine of this run's own: nothing from another run or a real Windows program.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start_desktop wine || fail "no X server"
wineboot -i >/dev/null 2>&1
# The program takes no arguments, and wine hands it no QT_* variable from
# here: a platform choice (QT_PLATFORM, e.g. windows:fontengine=freetype) goes
# into the prefix's own environment.
if [[ -n ${QT_PLATFORM:-} ]]; then
  wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d "$QT_PLATFORM" /f >/dev/null 2>&1
fi
wineserver -w

poll_seconds=60
# Sets `window` to the mapped window titled $1.
find_window() { window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n $window ]]; }
# An open menu: a mapped override-redirect window of a menu's size.
popup() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
    geometry "$id"
    ((gw > 40 && gh > 20 && gw < 600)) && { echo "$id"; return 0; }
  done
  return 1
}
no_popup() { ! popup >/dev/null; }
# Chooses item ITEM of COUNT in the first menu of window ID (client height H).
choose() {
  local id=$1 client_height=$2 item=$3 count=$4 bar menu
  geometry "$id"
  bar=$((gh - client_height))
  xdotool mousemove --sync $((gx + 18)) $((gy + bar / 2)) click 1
  eventually popup >/dev/null || fail "the menu of window $id did not open"
  menu=$(popup)
  geometry "$menu"
  xdotool mousemove --sync $((gx + gw / 2)) $((gy + gh * (2 * item - 1) / (2 * count))) click 1
  eventually no_popup || fail "the menu stayed open"
}
click() {
  local id=$1 client_height=$2
  geometry "$id"
  xdotool mousemove --sync $((gx + $3)) $((gy + gh - client_height + $4)) click 1
}

(cd "$program_folder" && exec wine ./Vizitka.exe "$@" >"$work/stdout" 2>"$work/stderr") &
app_pid=$!

eventually find_window "$card_title" || fail "no window \"$card_title\""
card=$window
sleep 3  # the pictures are decoded ahead, then drawn
geometry "$card"
import -window "$card" -crop "${gw}x${card_client_height}+0+$((gh - card_client_height))" +repage \
  "$out/card-$name.png"
# The render holds the menu bar too: its client area is the bottom rows.
convert "$reference" -gravity south -crop "x$card_client_height+0+0" +repage "$work/reference.png"
differing=$(compare -metric AE "$out/card-$name.png" "$work/reference.png" null: 2>&1 || true)
total=$(identify -format '%[fx:w*h]' "$work/reference.png")
echo "wine: $name: card window shown; $differing of $total pixels differ from Linux ($out/card-$name.png)"
compare "$out/card-$name.png" "$work/reference.png" "$out/card-$name-difference.png" 2>/dev/null || true

choose "$card" "$card_client_height" 1 2  # "Вернуться в другой проект"
eventually find_window "$calculator_title" || fail "the menu did not switch to \"$calculator_title\""
calculator=$window
echo "wine: $name: the menu switched to the calculator"
click "$calculator" "$calculator_client_height" 60 140   # 1:500
click "$calculator" "$calculator_client_height" 300 132  # square metres
click "$calculator" "$calculator_client_height" 80 488   # the area
xdotool type --delay 50 1
click "$calculator" "$calculator_client_height" 216 492  # "="
sleep 1
click "$calculator" "$calculator_client_height" 250 548  # the result
xdotool key ctrl+a ctrl+c
sleep 1
result=$(xclip -o -selection clipboard 2>/dev/null || true)
[[ $result == " 0.25 кв.м" ]] || fail "the result reads \"$result\", not \" 0.25 кв.м\""
echo "wine: $name: \"1\" at 1:500 in square metres gives \"$result\""

choose "$calculator" "$calculator_client_height" 2 2  # ВЫХОД
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "ВЫХОД ended the program with exit code $status"
echo "wine: $name: ВЫХОД ended the program with exit code 0"

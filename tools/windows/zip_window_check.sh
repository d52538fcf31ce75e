#!/usr/bin/env bash
# The zip's program under wine, its card as the window manager is given it:
# its icon is the program's (read through the zip's own imageformats/qico.dll,
# else Qt's IDI_ICON1), and it cannot be resized (no sizing border, so wine
# gives it minimum = maximum). tools/windows/x_window_check.py reads both.
# Usage: zip_window_check.sh ZIP
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 ZIP" >&2
  exit 2
fi
zip=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
source "$repo/tools/windows/wine_desktop.sh"
open_wine_desktop zip_window_check || { echo "window: FAILED: no desktop"; exit 1; }
unzip -q "$zip" -d "$work/app"
program=$(find "$work/app" -name Vizitka.exe | head -n 1)
(cd "$(dirname "$program")" && exec wine ./Vizitka.exe >"$work/stdout" 2>"$work/stderr") &
disown
poll_seconds=60 eventually window_titled "Моя визитка" >/dev/null || { echo "window: FAILED: no card window"; exit 1; }
sleep 2  # the icon and the hints follow the window's first mapping
/usr/bin/python3 "$repo/tools/windows/x_window_check.py" "Моя визитка" "$repo/assets/icon.ico" --fixed

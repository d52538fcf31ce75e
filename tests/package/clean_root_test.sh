#!/usr/bin/env bash
# The package on a Debian 12 that never saw the build: a minimal root made by
# mmdebstrap from this machine's own apt source, the package installed with
# apt (with its declared dependencies and nothing else), the installed program
# started on an X server with a window manager, its card window seen with the
# build tree's pixels, closed by the window manager with exit code 0, its
# command line answered without a display, then apt purge leaving none of its
# files. The X server, the window manager and the tools that look run outside
# the root, so nothing but the package and its dependencies goes into it.
# Usage: clean_root_test.sh DEB VERSION BUILD_PROGRAM WORK_DIR
#        clean_root_test.sh inside ROOT WORK_DIR   (mmdebstrap's hook)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
readonly card_title="Моя визитка" card_client_width=578 card_client_height=727

# --- The desktop: Xvfb and openbox, here, outside the root --------------------

poll_seconds=20
source "$here/../e2e/desktop.sh"

# The card window of process PID: its id in `window` once it is mapped.
card_window_of() {
  window=$(xdotool search --onlyvisible --pid "$1" --name "^$card_title\$" 2>/dev/null | head -n 1)
  [[ -n $window ]]
}
# The card's client area (below the measured menu bar), as an md5 of its pixels.
card_pixels() {
  local height
  height=$(xwininfo -id "$window" | awk '/^ *Height:/ {print $NF}')
  import -window "$window" -crop "${card_client_width}x${card_client_height}+0+$((height - card_client_height))" \
    +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -d ' ' -f 1
}
# "Всем Hi ! ..." is yellow once the card has painted.
card_painted() {
  local height
  height=$(xwininfo -id "$window" | awk '/^ *Height:/ {print $NF}')
  [[ $(import -window "$window" -crop "1x1+75+$((height - card_client_height + 3))" -depth 8 rgb:- 2>/dev/null |
    od -An -tu1 | tr -s ' ') == " 255 255 0" ]]
}

ended() { ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; }

# Starts COMMAND..., waits for its painted card window, notes its pixels in
# FILE, closes it through the window manager and expects exit code 0.
run_card() {
  local file=$1 code=0
  shift
  "$@" >"$work/program.log" 2>&1 &
  pid=$!
  eventually card_window_of "$pid" || { echo "clean root: no card window from $*"; cat "$work/program.log"; stop "$pid"; return 1; }
  eventually card_painted || { echo "clean root: the card window of $* did not paint"; stop "$pid"; return 1; }
  card_pixels >"$file"
  wmctrl -c "$card_title"
  eventually ended ||
    { echo "clean root: $* still runs after wmctrl -c"; stop "$pid"; return 1; }
  wait "$pid" || code=$?
  ((code == 0)) || { echo "clean root: $* ended with exit code $code after the window manager closed it"; cat "$work/program.log"; return 1; }
  echo "clean root: $* showed its card window and ended with 0 when the window manager closed it"
}

# --- Inside mmdebstrap: the root as a user's machine --------------------------

if [[ ${1:-} == inside ]]; then
  root=$2 work=$3
  export DISPLAY
  DISPLAY=$(cat "$work/display")
  deb=/tmp/$(cat "$work/deb_name")
  in_root() { chroot "$root" "$@"; }
  export DEBIAN_FRONTEND=noninteractive
  in_root apt-get install -y -q --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
  echo "clean root: apt installed $(grep -c '^Setting up ' "$work/install.log") packages: $(sed -n 's/^Setting up \([^ :]*\).*/\1/p' "$work/install.log" | sort | tr '\n' ' ')"
  grep -E '^(Need to get|After this operation)' "$work/install.log" | sed 's/^/clean root: /'
  in_root dpkg-query -L vizitka >"$work/files"

  bash "$here/command_line_check.sh" "$(cat "$work/version")" chroot "$root" /usr/bin/Vizitka | sed 's/^/clean root: /'
  [[ ${PIPESTATUS[0]} == 0 ]]

  run_card "$work/installed_pixels" chroot "$root" /usr/bin/Vizitka
  if ! cmp -s "$work/build_pixels" "$work/installed_pixels"; then
    echo "clean root: the installed program's card has other pixels than the build tree's"
    exit 1
  fi
  echo "clean root: the installed program's card has the build tree's pixels"

  in_root apt-get purge -y -q vizitka >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; exit 1; }
  left=()
  while IFS= read -r path; do
    [[ -z $path || -d $root$path ]] && continue
    [[ -e $root$path || -L $root$path ]] && left+=("$path")
  done <"$work/files"
  [[ -d $root/usr/share/doc/vizitka ]] && left+=(/usr/share/doc/vizitka)
  if ((${#left[@]})); then
    echo "clean root: apt purge left ${left[*]}"
    exit 1
  fi
  status=$(in_root dpkg-query -W -f='${db:Status-Status}' vizitka 2>/dev/null || echo not-installed)
  [[ $status == not-installed ]] || { echo "clean root: after purge vizitka is $status"; exit 1; }
  echo "clean root: apt purge left none of its $(grep -c . "$work/files") paths"
  touch "$work/passed"
  exit 0
fi

# --- The run ------------------------------------------------------------------

if (($# != 4)); then
  echo "usage: $0 DEB VERSION BUILD_PROGRAM WORK_DIR" >&2
  exit 2
fi
deb=$(realpath "$1") version=$2 build_program=$(realpath "$3") work=$4
rm -rf --one-file-system "$work"
mkdir -p "$work/tmp"
work=$(realpath "$work")
export TMPDIR=$work/tmp  # mmdebstrap's root and downloads stay in the build tree
basename "$deb" >"$work/deb_name"
echo "$version" >"$work/version"

# The machine's own Debian source for bookworm's main component, from its apt
# configuration: one-line sources.list files and deb822 .sources files.
apt_source() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    sed -E 's/\[[^]]*\]//' "$file" |
      awk '$1 == "deb" && $3 == "bookworm" { for (c = 4; c <= NF; c++) if ($c == "main") { print $2; exit } }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { types = uris = suites = components = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = " " substr($i, 7) " "
          if ($i ~ /^URIs:/) uris = substr($i, 6)
          if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
          if ($i ~ /^Components:/) components = " " substr($i, 12) " "
        }
        if (types ~ / deb / && suites ~ / bookworm / && components ~ / main /) { split(uris, u, " "); print u[1]; exit } }' "$file"
  done
}
uri=$(apt_source | grep -E '^https?://' | head -n 1)
[[ -n $uri ]] || { echo "clean root: this machine's apt configuration has no source for bookworm main"; exit 1; }
echo "clean root: Debian from this machine's apt source"

cleanup() {
  stop "$wm_pid"
  stop "$server_pid"
  [[ -f $work/passed ]] && rm -rf --one-file-system "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
start_desktop "clean root" || exit 1
echo "$DISPLAY" >"$work/display"

run_card "$work/build_pixels" env -u QT_QPA_PLATFORM "$build_program"

started=$SECONDS
mmdebstrap --variant=minbase --quiet \
  --customize-hook="copy-in $deb /tmp" \
  --customize-hook="\"$here/clean_root_test.sh\" inside \"\$1\" \"$work\"" \
  bookworm /dev/null "deb $uri bookworm main" 2>&1 | grep -v '^I: ' || true
[[ -f $work/passed ]] || { echo "clean root: FAILED"; exit 1; }
echo "clean root: passed in $((SECONDS - started)) s"

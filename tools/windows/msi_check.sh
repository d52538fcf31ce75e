#!/usr/bin/env bash
# The installer under wine, as a user meets it and as the clean-root test
# meets the .deb: `msiexec /i MSI /qn` puts the zip's files under Program
# Files\Vizitka, a Start menu shortcut "Моя визитка" with the program's icon,
# and an entry under Apps with the name, version and publisher; the shortcut
# starts the program (its card appears); a later version (these files as
# VERSION+1, made here) replaces it, one entry left; `msiexec /x … /qn` then
# removes every file, the shortcut and the entry: nothing of the program is
# left in the prefix's files or registry.
# The card is awaited by its title alone (xdotool), not driven.
# Usage: msi_check.sh MSI ZIP
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 MSI ZIP" >&2
  exit 2
fi
msi=$(realpath "$1") zip=$(realpath "$2")
repo=$(cd "$(dirname "$0")/../.." && pwd)
readonly title="Моя визитка" uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
source "$repo/tools/windows/wine_desktop.sh"
open_wine_desktop msi_check || { echo "msi: FAILED: no desktop"; exit 1; }
failures=0
fail() {
  echo "msi: FAILED: $*"
  failures=$((failures + 1))
}

property() { msiinfo export "$1" Property | awk -F'\t' -v name="$2" '$1 == name {print $2}' | tr -d '\r'; }
# Windows' packed form of a GUID, as the installer's registry keys hold it.
packed() {
  local hex=${1//[\{\}-]/} out i
  out=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
  for ((i = 16; i < 32; i += 2)); do out+=${hex:i+1:1}${hex:i:1}; done
  echo "$out"
}
# msiexec /i|/x MSI: quietly, its log's end shown when it fails.
msiexec() {
  local status=0
  wine msiexec "$1" "$(winepath -w "$2")" /qn /l "$(winepath -w "$work/msiexec.log")" || status=$?
  wineserver -w
  if ((status)); then
    echo "msi: msiexec $1 $(basename "$2") ended with $status; its log ends:"
    tail -n 12 "$work/msiexec.log" 2>/dev/null | tr -d '\r' | sed 's/^/  /'
  fi
  return "$status"
}
# The whole registry, as text.
registry() {
  wine regedit /e "$(winepath -w "$work/registry.reg")" >/dev/null 2>&1
  wineserver -w
  iconv -f UTF-16 -t UTF-8 "$work/registry.reg"
}
# entry CODE NAME: the value NAME of the Apps entry of product CODE.
entry() {
  wine reg export "$uninstall\\$1" "$(winepath -w "$work/entry.reg")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | awk -F'"' -v name="$2" '$2 == name {print $4}'
}
files() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
shortcut() { find "$WINEPREFIX/drive_c/users" "$WINEPREFIX/drive_c/ProgramData" -name "$title.lnk" 2>/dev/null | head -n 1; }

unzip -q "$zip" -d "$work/zip"
folder=$(dirname "$(find "$work/zip" -name Vizitka.exe | head -n 1)")
version=$(property "$msi" ProductVersion) code=$(property "$msi" ProductCode)
upgrade=$(property "$msi" UpgradeCode) publisher=$(property "$msi" Manufacturer)
files >"$work/files-before"

# Install: the files, the shortcut, the entry.
before=$failures
msiexec /i "$msi" || fail "msiexec /i failed"
installed="$WINEPREFIX/drive_c/Program Files/Vizitka"
diff -r "$folder" "$installed" >"$work/difference" 2>&1 || fail "Program Files\\Vizitka is not the zip's folder: $(head -c 300 "$work/difference")"
link=$(shortcut)
[[ -n $link ]] || fail "no Start menu shortcut \"$title\""
if [[ -n $link ]]; then
  strings -el "$link" | grep -qF 'Vizitka.exe' || fail "the shortcut does not start Vizitka.exe"
  strings -el "$link" | grep -qF "$code\\program.ico" || fail "the shortcut does not show the program's icon"
fi
[[ $(entry "$code" DisplayName) == "$title" ]] || fail "the Apps entry is named \"$(entry "$code" DisplayName)\""
[[ $(entry "$code" DisplayVersion) == "$version" ]] || fail "the Apps entry's version is \"$(entry "$code" DisplayVersion)\""
[[ $(entry "$code" Publisher) == "$publisher" ]] || fail "the Apps entry's publisher is \"$(entry "$code" Publisher)\""
((failures > before)) || echo "msi: $version installed: the zip's files, the shortcut \"$title\", the Apps entry"

# The shortcut starts the program: its card appears, and closes.
if [[ -n $link ]]; then
  wine start /unix "$link" >/dev/null 2>&1 &
  if poll_seconds=60 eventually window_titled "$title" >/dev/null; then
    echo "msi: the shortcut started the program: its card is on screen"
    wmctrl -c "$title"
    eventually bash -c '! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1' _ "$title" ||
      fail "the card did not close"
  else
    fail "the shortcut did not show the card"
  fi
  wineserver -w
fi

# Removal: nothing of the program left.
left_over() {
  local now
  now=$(files)
  # Windows' own C:\Windows\Installer is made by the first install and kept.
  { diff <(grep -vx './windows/Installer' "$work/files-before") <(grep -vx './windows/Installer' <<<"$now") || true; } |
    sed -n 's/^> /  file: /p' | head -n 20
  { registry | grep -n -i -F -e "${code//[\{\}]/}" -e "$(packed "$code")" -e "$(packed "$upgrade")" \
    -e 'Vizitka' -e "$title" || true; } | sed 's/^/  registry: /' | head -n 20
}
removed() {
  local what=$1 left
  left=$(left_over) || true  # head may close the listing early
  if [[ -n $left ]]; then
    fail "$what left:"
    echo "$left"
  else
    echo "msi: $what: nothing of the program is left"
  fi
}
msiexec /x "$msi" || fail "msiexec /x failed"
removed "msiexec /x"

# A later version: the same files under another version replace these.
later=${version%.*}.$((${version##*.} + 1))
cmake -DFOLDER="$folder" -DOUTPUT="$work/later.msi" -DVERSION="$later" -P "$repo/cmake/WindowsInstaller.cmake" ||
  fail "no installer of $later"
later_code=$(property "$work/later.msi" ProductCode)
before=$failures
msiexec /i "$msi" || fail "msiexec /i failed"
msiexec /i "$work/later.msi" || fail "msiexec /i of $later failed"
[[ -z $(entry "$code" DisplayName) ]] || fail "$later left $version's Apps entry beside its own"
[[ $(entry "$later_code" DisplayVersion) == "$later" ]] || fail "no Apps entry of $later"
[[ -f $installed/Vizitka.exe && -n $(shortcut) ]] || fail "$later did not install the program and its shortcut"
((failures > before)) || echo "msi: $later replaced $version: one Apps entry, of $later"
msiexec /x "$work/later.msi" || fail "msiexec /x of $later failed"
removed "msiexec /x of $later"

if ((failures)); then
  echo "msi: $failures problems with $msi"
  exit 1
fi

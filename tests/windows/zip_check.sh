#!/usr/bin/env bash
# The Windows zip as a user unpacks it: one folder, named as the zip; the
# program, its platform plugin and its icon reader there, and every library
# any of them imports (or Windows' own, as wine implements it); every program
# file stripped of its symbols and debug sections; and beside LICENSE.txt the
# notices of what it carries, each named in licenses/README.txt.
# Usage: zip_check.sh ZIP
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 ZIP" >&2
  exit 2
fi
zip=$(realpath "$1")
top=$(basename "$zip" .zip)
readonly windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
work=$(mktemp -d "${TMPDIR:-/tmp}/zip_check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "zip: FAILED: $*"
  failures=$((failures + 1))
}

unzip -q "$zip" -d "$work"
mapfile -t tops < <(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)
[[ ${tops[*]} == "$top" ]] || fail "not one folder $top/ but: ${tops[*]}"
folder=$work/$top
[[ -d $folder ]] || { echo "zip: FAILED: no folder $top/"; exit 1; }

for file in Vizitka.exe platforms/qwindows.dll imageformats/qico.dll LICENSE.txt; do
  [[ -f $folder/$file ]] || fail "no $file"
done

# Windows finds a library in the program's folder or among its own, by a
# name of either case; an API set (api-ms-win-*) is the loader's own.
mapfile -t programs < <(cd "$folder" && find . -iname '*.exe' -o -iname '*.dll' | sed 's|^\./||' | sort)
known=$( (find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n'; ls "$windows_dlls") | tr '[:upper:]' '[:lower:]' | sort -u)
for program in "${programs[@]}"; do
  headers=$(x86_64-w64-mingw32-objdump -f -h "$folder/$program")
  flags=$(awk '/flags 0x/ {print $NF}' <<<"$headers")
  grep -q 'HAS_SYMS' <<<"$headers" && fail "$program keeps its symbol table ($flags)"
  sections=$(awk '$2 ~ /^\.debug/ {print $2}' <<<"$headers" | tr '\n' ' ')
  [[ -z $sections ]] || fail "$program keeps debug sections: $sections"
  while read -r dll; do
    [[ ${dll,,} == api-ms-win-* ]] || grep -qxF -- "${dll,,}" <<<"$known" || fail "$program imports $dll, which is neither in the zip nor Windows' own"
  done < <(x86_64-w64-mingw32-objdump -p "$folder/$program" | awk '/DLL Name:/ {print $3}')
done

# The notices: each licence text that README.txt names is there, and each
# file there is named; the texts the licences themselves ask for.
notices=$folder/licenses
if [[ -f $notices/README.txt ]]; then
  mapfile -t named < <(grep -oE '[A-Za-z0-9.+-]+\.txt' "$notices/README.txt" | grep -vx 'LICENSE.txt' | sort -u)
  for file in "${named[@]}"; do [[ -f $notices/$file ]] || fail "licenses/README.txt names $file, which is missing"; done
  while read -r file; do
    [[ $file == README.txt ]] || grep -qx -- "$file" <<<"$(printf "%s\n" "${named[@]}")" ||
      fail "licenses/$file is named nowhere in licenses/README.txt"
  done < <(cd "$notices" && find . -maxdepth 1 -type f -name '*.txt' | sed 's|^\./||')
else
  fail "no licenses/README.txt"
fi
# file|text it must hold
texts=(
  "LGPL-3.0.txt|GNU LESSER GENERAL PUBLIC LICENSE"
  "GPL-3.0.txt|GNU GENERAL PUBLIC LICENSE"
  "Qt.txt|snapshot.debian.org/package/qt6-base/"
  "Qt.txt|in place of these"
  "Qt-copyright.txt|src/3rdparty/freetype"
  "Qt-build/qtbase-directwrite-needs-direct2d.patch|+++ b/src/plugins/platforms/windows/qwindowsintegration.cpp"
  "libjpeg-turbo.txt|Independent JPEG Group"
  "libjpeg-turbo-README.ijg.txt|LEGAL ISSUES"
  "GCC-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION"
  "mingw-w64.txt|winpthreads"
)
# Each face beside the program, with its licence.
for face in "$folder"/fonts/*; do
  [[ -e $face ]] || continue
  case $(basename "$face") in
    URWBookman-*) texts+=("URW-Bookman.txt|GNU AFFERO GENERAL PUBLIC LICENSE" "URW-Bookman.txt|Font exception") ;;
    DejaVuSans*) texts+=("DejaVu.txt|Bitstream Vera") ;;
    *) fail "fonts/$(basename "$face") is a face of no known licence" ;;
  esac
done
for row in "${texts[@]}"; do
  file=${row%%|*} text=${row#*|}
  grep -qF -- "$text" "$notices/$file" 2>/dev/null || fail "licenses/$file does not hold \"$text\""
done

if ((failures)); then
  echo "zip: $failures problems in $zip"
  exit 1
fi
size=$(du -sb "$folder" | cut -f1)
echo "zip: one folder $top/ of $((${#programs[@]})) program files, all stripped, with their libraries and notices;" \
  "$((size / 1000000)) MB unpacked, $(($(stat -c %s "$zip") / 1000000)) MB packed"

#!/usr/bin/env bash
# Two builds of the same source, in two folders, make the same Windows zip,
# byte for byte: the program built a second time with the same preset into
# another folder, AGAIN, every file compiled anew (through the compiler
# cache, not read from it), packed by cpack, and compared with ZIP.
# Usage: same_zip_check.sh ZIP PRESET AGAIN
set -euo pipefail
if (($# != 3)); then
  echo "usage: $0 ZIP PRESET AGAIN" >&2
  exit 2
fi
first=$(realpath "$1")
preset=$2 again=$3
cd "$(dirname "$0")/../.."
rm -rf "$again"
cmake --preset "$preset" -B "$again" -DCOMPILER_CACHE_READ=OFF >/dev/null
cmake --build "$again" >/dev/null
(cd "$again" && cpack >/dev/null)
second=$again/$(basename "$first")
if cmp -s "$first" "$second"; then
  echo "same zip: two builds, in $(dirname "$first") and $again, made the same $(basename "$first")" \
    "($(sha256sum "$first" | cut -c1-16))"
  exit 0
fi
echo "same zip: FAILED: $first and $second differ:"
diff <(unzip -Zv "$first" | grep -vE '^(Central directory|There is no|  offset of)') \
  <(unzip -Zv "$second" | grep -vE '^(Central directory|There is no|  offset of)') | head -n 40
exit 1

#!/usr/bin/env bash
# Makes the Debian package of this build twice, in two folders, and keeps it
# only if both runs gave the same bytes; a second pair with another
# SOURCE_DATE_EPOCH shows the files' time stamps come from it.
# Usage: make_package.sh CPACK_CONFIG OUTPUT_DIR
set -euo pipefail
config=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
made() { cpack --config "$config" -B "$out/$1" >"$out/$1.log" 2>&1 || { cat "$out/$1.log"; exit 1; }; }
deb_in() { find "$out/$1" -maxdepth 1 -name '*.deb' -print -quit; }

made first
sleep 1  # a clock read anywhere would now differ
made second
first=$(deb_in first) second=$(deb_in second)
[[ -n $first && -n $second ]] || { echo "package: cpack made no .deb"; exit 1; }
if ! cmp -s "$first" "$second"; then
  echo "package: two runs of cpack gave different bytes:"
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -20 || true
  exit 1
fi
echo "package: two runs gave the same bytes ($(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16))"

# 2001-09-09 01:46:40 UTC: every entry of the package carries it.
SOURCE_DATE_EPOCH=1000000000 made dated
stamps=$(dpkg-deb --fsys-tarfile "$(deb_in dated)" | tar -tv --full-time --utc | awk '{print $4 " " $5}' | sort -u)
if [[ $stamps != "2001-09-09 01:46:40" ]]; then
  echo "package: with SOURCE_DATE_EPOCH=1000000000 the files are stamped:"
  echo "$stamps" | head -5
  exit 1
fi
echo "package: every file is stamped with SOURCE_DATE_EPOCH"
mv "$first" "$out/"
rm -rf "$out/first" "$out/second" "$out/dated" "$out"/*.log

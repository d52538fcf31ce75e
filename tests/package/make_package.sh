#!/usr/bin/env bash
# Makes the Debian package of this build twice, in two folders and under two
# umasks (022, and Debian's 002 for a user with a private group), and keeps it
# only if both runs gave the same bytes. Its files carry the last commit's
# time, and a third run shows that every time stamp in it (the archive's
# members, the control files, the installed files) is SOURCE_DATE_EPOCH when
# it is set: no clock is read, so the two runs need no time between them.
# Usage: make_package.sh CPACK_CONFIG OUTPUT_DIR SOURCE_DIR
set -euo pipefail
config=$1 out=$2 source_dir=$3
rm -rf "$out" && mkdir -p "$out"
made() { cpack --config "$config" -B "$out/$1" >"$out/$1.log" 2>&1 || { cat "$out/$1.log"; exit 1; }; }
deb_in() { find "$out/$1" -maxdepth 1 -name '*.deb' -print -quit; }

(umask 022 && made first) || exit 1
(umask 002 && made second) || exit 1
first=$(deb_in first) second=$(deb_in second)
[[ -n $first && -n $second ]] || { echo "package: cpack made no .deb"; exit 1; }
if ! cmp -s "$first" "$second"; then
  echo "package: two runs of cpack (umask 022 and 002) gave different bytes:"
  ar tv "$first"
  ar tv "$second"
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -20 || true
  exit 1
fi
echo "package: two runs gave the same bytes ($(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16))"

# Every time stamp of a package, to the second: its ar members' (read from the
# headers, which ar tv shows only to the minute) and each entry of its two tars.
stamps_of() {
  {
    python3 - "$1" <<'PY'
import sys, datetime
data = open(sys.argv[1], 'rb').read()
at = 8
while at + 60 <= len(data):
    header = data[at:at + 60]
    when = datetime.datetime.fromtimestamp(int(header[16:28]), datetime.timezone.utc)
    print(when.strftime('%Y-%m-%d %H:%M:%S'))
    size = int(header[48:58])
    at += 60 + size + size % 2
PY
    dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time --utc | awk '{print $4 " " $5}'
    dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time --utc | awk '{print $4 " " $5}'
  } | sort -u
}
# Unset, the last commit's time stands in.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && commit=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
  want=$(date -u -d "@$commit" '+%Y-%m-%d %H:%M:%S')
  [[ $(stamps_of "$first") == "$want" ]] || { echo "package: files not stamped with the last commit's time $want"; exit 1; }
  echo "package: with no SOURCE_DATE_EPOCH, every file is stamped with the last commit's time"
fi

# 2001-09-09 01:46:40 UTC: every entry of the package carries it.
SOURCE_DATE_EPOCH=1000000000 made dated
stamps=$(stamps_of "$(deb_in dated)")
if [[ $stamps != "2001-09-09 01:46:40" ]]; then
  echo "package: with SOURCE_DATE_EPOCH=1000000000 the files are stamped:"
  echo "$stamps" | head -5
  exit 1
fi
echo "package: every member, control file and file is stamped with SOURCE_DATE_EPOCH"
mv "$first" "$out/"
rm -rf "$out/first" "$out/second" "$out/dated" "$out"/*.log

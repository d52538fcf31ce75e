#!/usr/bin/env bash
# A second clean build from a copy of the source in another folder, its files
# freshly written as a new checkout's are, every file compiled anew (through
# the compiler cache, when the main build used it, in the same place inside
# the source), and without the tests and benchmarks, gives the same program and the same package, byte for byte: no
# folder's path and no file's time gets into either.
# Usage: same_bytes_test.sh SOURCE_DIR PROGRAM DEB WORK_DIR CMAKE_ARGUMENTS...
#   PROGRAM and DEB are the main build's; CMAKE_ARGUMENTS configure the second as the main one was.
set -euo pipefail
source_dir=$1 program=$2 deb=$3 work=$4
shift 4
rm -rf "$work" && mkdir -p "$work/source"
log=$work.log
quiet() { "$@" >>"$log" 2>&1 || { cat "$log"; exit 1; }; }
: >"$log"
# The copy has no history: it is given the time the main build took from it.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/source" --touch -xf -
start=$SECONDS
build=$work/source/build/second
quiet cmake -S "$work/source" -B "$build" "$@" -DWITH_TESTS=OFF -DWITH_BENCHMARKS=OFF -DCOMPILER_CACHE_READ=OFF
quiet cmake --build "$build"
echo "same bytes: the second build took $((SECONDS - start)) s"
quiet cpack --config "$build/CPackConfig.cmake" -B "$work/deb"

# How many bytes differ, and where the first ones are.
differs() {
  local count
  count=$(cmp -l "$1" "$2" 2>/dev/null | wc -l)
  if ((count > 0)) || [[ $(stat -c %s "$1") != $(stat -c %s "$2") ]]; then
    echo "same bytes: $3 differs in $count bytes ($(stat -c %s "$1") and $(stat -c %s "$2") long)"
    cmp "$1" "$2" || true
    return 0
  fi
  return 1
}
failed=0
second_program=$build/shell/$(basename "$program")
second_deb=$work/deb/$(basename "$deb")
[[ -f $second_program && -f $second_deb ]] || { echo "same bytes: the second build made no $second_program or $second_deb"; exit 1; }
# The folders and files its debug information names, where they differ: a
# path of either build (a build folder older than the prefix maps keeps its
# moc files: make it afresh).
named_paths() { readelf -p .debug_line_str -p .debug_str "$1" 2>/dev/null | sed -n 's/^ *\[ *[0-9a-f]*\] *//p' | sort -u; }
if differs "$program" "$second_program" "the program"; then
  failed=1
  diff <(named_paths "$program") <(named_paths "$second_program") | head -20 || true
fi
if differs "$deb" "$second_deb" "the package"; then
  failed=1
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second_deb") | head -20 || true
fi
((failed == 0)) || exit 1
echo "same bytes: the program ($(stat -c %s "$program") bytes) and the package ($(stat -c %s "$deb") bytes) are the same from $work"
rm -rf "$work" "$log"

#!/usr/bin/env bash
# Everything that must pass before a change lands: the optimised build's tests,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and each
# fuzz target for a bounded time (FUZZ_SECONDS, 45 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${FUZZ_SECONDS:-45}

tools/setup.sh
cmake --preset release -DWITH_TESTS=ON -DWITH_BENCHMARKS=ON >/dev/null
cmake --build --preset release
# The other platforms' builds (and, once per machine, their libraries) start at
# once, sharing the CPU with the native steps and taking what their tests leave
# idle; their tests wait for the fuzzing (below) and run beside it. At a lower
# priority the first build of the libraries, serial configure scripts and all,
# would wait for the native steps and then run alone.
mkdir -p build
cross_log=$PWD/build/cross.log fuzz_started=$PWD/build/fuzz.started
rm -f "$fuzz_started"
# A process group of their own (job control), to stop them by.
set -m
bash -c 'tools/cross.sh build; built=$?
  until [[ -e $1 ]]; do sleep 1; done
  tools/cross.sh test && exit $built' cross "$fuzz_started" >"$cross_log" 2>&1 &
cross_pid=$!
set +m
# A run that stops early stops them too.
trap 'kill -- "-$cross_pid" 2>/dev/null || true' EXIT
summary=()
run_ctest() {
  local preset=$1 log
  log=$(mktemp)
  if ! ctest --preset "$preset" 2>&1 | tee "$log"; then
    echo "test: the $preset tests failed"
    exit 1
  fi
  summary+=("$(grep -E 'tests passed' "$log" | tail -n 1)")
  rm -f "$log"
}

run_ctest release

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
run_ctest sanitize

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The fuzz targets run for a fixed time, whatever else runs: the other
# platforms' tests run beside them.
touch "$fuzz_started"
fuzzers=(parse_integer_fuzz parse_real_fuzz format_fixed_fuzz convert_area_fuzz jpeg_decode_fuzz)
work=$PWD/build/fuzz/runs
seeds=$PWD/tests/fuzz/seeds
rm -rf "$work"
# A target with a folder under tests/fuzz/seeds also starts from those inputs.
fuzz_one() {
  local extra=()
  [[ -d $seeds/$1 ]] && extra=("$seeds/$1")
  mkdir -p "$work/$1/corpus" && cd "$work/$1" &&
    "$PWD/../../tests/fuzz/$1" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 corpus "${extra[@]}" >log.txt 2>&1
}
export -f fuzz_one
export work seeds fuzz_seconds
# Two at a time: one per core.
if ! printf '%s\n' "${fuzzers[@]}" | xargs -P 2 -I{} bash -c 'fuzz_one {}'; then
  tail -n 40 "$work"/*/log.txt
  echo "test: a fuzz target failed"
  exit 1
fi
for fuzzer in "${fuzzers[@]}"; do
  echo "fuzz: $fuzzer $(grep -E '^Done [0-9]+ runs' "$work/$fuzzer/log.txt" || echo ran)"
done

if ! wait "$cross_pid"; then
  cat "$cross_log"
  echo "test: the cross-built tests failed"
  exit 1
fi
grep '^cross: ' "$cross_log"
# Each leg's count, less the tests it skipped (the x87 comparison where there is no x87 unit).
cross_passed=0
while read -r total skipped; do
  cross_passed=$((cross_passed + total - skipped))
done < <(sed -nE 's/^cross: .* out of ([0-9]+)(; skipped: (.*))?.*/\1 \3/p' "$cross_log" |
  awk '{ n = 0; for (i = 2; i <= NF; ++i) if ($i == "(Skipped)") ++n; print $1, n }')

echo
for line in "${summary[@]}"; do echo "ctest: $line"; done
passed=0
for line in "${summary[@]}"; do
  count=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + count))
done
echo "cross: $cross_passed passed"
echo "tests: $((passed + cross_passed + ${#fuzzers[@]})) passed, 0 failed"

#!/usr/bin/env bash
# Every test, as ctest runs them: the set-up first (every package installed
# before anything is compiled), then the test workflow: the optimised build
# with its tests, among which the sanitizer, ThreadSanitizer, fuzz and other
# platforms' builds and their tests are tests too (tests/other_builds/).
# Jobs follow the machine's cores (cmake/Jobs.cmake); FUZZ_SECONDS (45 unless set) is each fuzz
# target's time. ctest's own summary closes the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
source tools/lib/jobs.sh
exec cmake --workflow --preset test

#!/usr/bin/env bash
# The Windows program, made on Debian 12 and checked under wine: the set-up,
# then the test tree's tests labelled windows (tests/other_builds/windows_program.cmake),
# the Windows libraries and Qt built from Debian's sources into the machine's
# cache first where they are not there yet. Makes
# build/windows/Vizitka-1.0.0-win64.zip and .msi. The test command
# (tools/test.sh) runs these tests too, among all the others.
#   tools/windows.sh [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
source tools/lib/jobs.sh
cmake --preset test -DWINDOWS_PROGRAM_TESTS=ON >/dev/null
cmake --build --preset test
exec ctest --preset test -L windows "$@"

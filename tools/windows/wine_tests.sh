#!/usr/bin/env bash
# The program's own tests built for Windows (the windows-tests preset: the
# number core, the decoder, the toolkit, both windows and the shell), run by
# ctest under wine on a virtual X server of their own, so that the windows are
# drawn by Qt's windows platform as on a Windows machine. Needs the Windows
# libraries and Qt in the cache (tools/windows/build-deps.sh, build-qt.sh).
#   wine_tests.sh [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset windows-tests >/dev/null
cmake --build --preset windows-tests
PYTHONPATH=$PWD/tools exec /usr/bin/python3 -m desktop bash tools/windows/wine_ctest.sh windows-tests "$@"

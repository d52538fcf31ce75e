#!/usr/bin/env bash
# Installs what building and running need (no test tool), builds the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --program
cmake --workflow --preset release
# Without a display the program says so in one line.
exec "$(cmake -DPRESET=release -P cmake/PresetTree.cmake)/shell/Vizitka" "$@"

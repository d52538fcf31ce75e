#!/usr/bin/env bash
# Installs what building and running need (no test tool), builds the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --program
cmake --workflow --preset release
# Without a display the program says so in one line, and how to see its windows anyway.
exec build/release/shell/Vizitka "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# Without a display the program says so in one line, and how to see its windows anyway.
exec build/release/shell/Vizitka "$@"

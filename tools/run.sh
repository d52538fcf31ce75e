#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run: no display here; start this from a desktop session" >&2
  echo "     (build/release/tools/render_window calculator out.png draws the window without one)" >&2
  exit 1
fi
exec build/release/shell/Vizitka "$@"

#!/usr/bin/env bash
# What a blind user hears from the real program: Orca on a desktop, bus and
# speech of the test's own (orca_session.sh), and orca_e2e.py driving the
# program by keys and judging what Orca says.
# Usage: orca_e2e.sh PROGRAM
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d "${TMPDIR:-/tmp}/orca_e2e.XXXXXX")
source "$here/orca_session.sh"

cleanup() {
  local status=$?
  stop_orca_session
  ((status == 0)) && rm -rf "$work"
  return 0
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_orca_session "orca e2e" || exit 1
# Orca switches Qt's accessibility on by itself, as on a user's desktop.
status=0
env -u QT_QPA_PLATFORM -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  /usr/bin/python3 "$here/orca_e2e.py" "$program" "$work" || status=$?
((status == 0)) || { [[ -s $work/stderr ]] && sed 's/^/  program stderr: /' "$work/stderr"; }
exit "$status"

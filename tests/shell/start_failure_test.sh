#!/usr/bin/env bash
# A failure before the event loop ends the program with one line on stderr
# and exit code 1, whatever fails: here a paragraph missing from the assets,
# met by the start-up's first step.
#   start_failure_test.sh [EMULATOR] PROGRAM_WITHOUT_A_PARAGRAPH
set -uo pipefail
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
timeout 30 "$@" 2>"$errors" >/dev/null || status=$?
# A Windows program writes its lines with CR LF.
lines=$(tr -d '\r' <"$errors" | grep -v '^QStandardPaths: ' || true)
expected="Vizitka-missing-paragraph: Missing text :/card/biograf.txt"
if ((status != 1)) || [[ $lines != "$expected" ]]; then
  echo "exit code $status (expected 1), stderr:"
  cat "$errors"
  exit 1
fi
echo "start_failure_test: passed"

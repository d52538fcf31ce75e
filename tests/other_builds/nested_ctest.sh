#!/usr/bin/env bash
# Another tree's tests, run by its own ctest as one test of this tree: the
# inner ctest writes its JUnit file, and the names of the inner tests that
# failed (or never ran) are this test's last lines, so that a failure inside
# names the inner test outside.
#   nested_ctest.sh JUNIT_FILE COMMAND...   (ctest, or a script that passes its last arguments on to ctest)
set -uo pipefail
if (($# < 2)); then
  echo "usage: $0 JUNIT_FILE COMMAND..." >&2
  exit 2
fi
junit=$1
shift
rm -f "$junit"
status=0
"$@" --output-junit "$junit" || status=$?
if [[ ! -f $junit ]]; then
  echo "the inner ctest wrote no $junit (exit code $status)"
  exit $((status == 0 ? 1 : status))
fi
# ctest writes a testcase a line, <testcase name="..." ... status="run|fail|notrun|disabled">, and under
# one not run the reason, <skipped message="..."/>: a skip the test asked for (SKIP_RETURN_CODE,
# SKIP_REGULAR_EXPRESSION) passes, any other reason (a fixture that failed, a missing program) does not.
failed=$(awk '
  /<testcase / { if (pending != "") print pending " (not run)"; pending = ""
                 match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
                 if ($0 ~ /status="fail"/) print name " (failed)"
                 else if ($0 ~ /status="notrun"/) pending = name
                 next }
  /<skipped message="SKIP_/ { pending = ""; next }
  /<skipped message="/ { if (pending != "") { match($0, /message="[^"]*"/); print pending " (not run: " substr($0, RSTART + 9, RLENGTH - 10) ")" }
                         pending = ""; next }
  END { if (pending != "") print pending " (not run)" }' "$junit" |
  sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g')
if [[ -n $failed ]]; then
  echo "inner tests that did not pass (their output in $junit):"
  sed 's/^/  /' <<<"$failed"
  exit $((status == 0 ? 1 : status))
fi
exit "$status"

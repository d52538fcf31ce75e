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
# ctest writes a testcase a line: <testcase name="..." classname="..." time="..." status="run|fail|notrun|disabled">
failed=$(sed -n 's/.*<testcase name="\([^"]*\)".* status="\(fail\|notrun\)".*/\1 (\2)/p' "$junit" |
  sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g')
if [[ -n $failed ]]; then
  echo "inner tests that did not pass (their output in $junit):"
  sed 's/^/  /' <<<"$failed"
  exit $((status == 0 ? 1 : status))
fi
exit "$status"

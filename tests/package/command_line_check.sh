#!/usr/bin/env bash
# The program's command line, as a terminal with no display meets it: what
# each argument prints, where, and the exit code. Each case is a test of its
# own (command_line_NAME); the clean root runs them all.
# Usage: command_line_check.sh --list   (the cases' names)
#        command_line_check.sh NAME|all VERSION COMMAND... (the program, or e.g. chroot ROOT /usr/bin/Vizitka)
set -euo pipefail
if [[ ${1-} != --list ]] && (($# < 3)); then
  echo "usage: $0 --list | $0 NAME|all VERSION COMMAND..." >&2
  exit 2
fi
selected=$1 version=${2-}
shift $(($# < 2 ? $# : 2))
readonly refusal="^Vizitka: .+ Try 'Vizitka --help'\.$"
# name|arguments|exit code|stdout|stderr: each output an extended regular
# expression over all of it ("." matches a line end too), or "" where nothing may appear.
cases=(
  "no_display||1||^No display here: start the program from a desktop session\.$"
  "version|--version|0|^Vizitka ${version//./\\.}$|"
  "v|-v|0|^Vizitka ${version//./\\.}$|"
  "help|--help|0|^Usage: .*Vizitka \[options\]"$'\n'".*-h, --help .*-v, --version |"
  "h|-h|0|^Usage: .*Vizitka \[options\]|"
  "unknown_option|--frobnicate|2||^Vizitka: Unknown option 'frobnicate'\. Try 'Vizitka --help'\.$"
  "qt_option|-platform offscreen|2||^Vizitka: Unknown option 'platform'\. Try 'Vizitka --help'\.$"
  "argument|photo1.jpg|2||^Vizitka: Unexpected argument 'photo1\.jpg'\. Try 'Vizitka --help'\.$"
  "help_and_unknown|--help --frobnicate|2||$refusal"
  "version_with_value|--version=2|2||$refusal"
  $'not_text|\xff\xfe-not-text|2||'"$refusal"
)
if [[ $selected == --list ]]; then
  printf '%s\n' "${cases[@]%%|*}"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/command_line.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0 ran=0
for row in "${cases[@]}"; do
  IFS='|' read -r name arguments want_code want_out want_err <<<"$row"
  [[ $selected == all || $selected == "$name" ]] || continue
  ((++ran))
  code=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" $arguments >"$work/out" 2>"$work/err" || code=$?
  out=$(cat "$work/out") err=$(grep -v '^QStandardPaths: ' "$work/err" || true)
  problems=()
  ((code == want_code)) || problems+=("exit code $code, expected $want_code")
  if [[ -z $want_out ]]; then [[ -z $out ]] || problems+=("printed on stdout"); fi
  if [[ -n $want_out && ! $out =~ $want_out ]]; then problems+=("stdout does not match $want_out"); fi
  if [[ -z $want_err ]]; then [[ -z $err ]] || problems+=("printed on stderr"); fi
  if [[ -n $want_err ]]; then
    [[ $(wc -l <<<"$err") == 1 ]] || problems+=("stderr is not one line")
    [[ $err =~ $want_err ]] || problems+=("stderr does not match $want_err")
  fi
  if ((${#problems[@]})); then
    ((++failed))
    echo "command line: Vizitka $arguments: FAILED: ${problems[*]}"
    sed 's/^/  stdout: /' "$work/out"
    sed 's/^/  stderr: /' "$work/err"
  else
    echo "command line: Vizitka $arguments: ok"
  fi
done
((ran > 0)) || { echo "command line: no case named $selected"; exit 2; }
echo "command line: $((ran - failed)) passed, $failed failed"
((failed == 0))

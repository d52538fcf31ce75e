#!/usr/bin/env bash
# Installs what is missing (Debian packages, and the comic font from npm), then
# configures and builds the optimised build. Safe to run again: it only adds
# what is not there.
#   tools/setup.sh            every group of tools/packages.list; the build with its tests and benchmarks
#   tools/setup.sh --program  only what building and running need; the program and its tools
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
  "") groups=all with=ON ;;
  --program) groups=build with=OFF ;;
  *) echo "usage: $0 [--program]" >&2; exit 2 ;;
esac

# The packages of the groups asked for, from tools/packages.list.
listed() {
  awk -v want="$groups" '
    { sub(/#.*/, "") }
    /^\[[a-z-]+\][ \t]*$/ { group = $0; gsub(/[][ \t]/, "", group); next }
    group != "" && (want == "all" || group == want) { for (i = 1; i <= NF; ++i) print $i }
  ' tools/packages.list
}

sudo=()
((EUID == 0)) || sudo=(sudo)
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "setup: installing ${missing[*]}"
  # Through env: sudo's env_reset drops a DEBIAN_FRONTEND set in front of it.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

mapfile -t packages < <(listed)
plain=() after_clang=()
for package in "${packages[@]}"; do
  if [[ $package == *@clang@* ]]; then after_clang+=("$package"); else plain+=("$package"); fi
done
command -v npm >/dev/null || plain+=(npm)
install_missing "${plain[@]}"
# Named after the clang that is installed now.
if ((${#after_clang[@]})); then
  clang_major=$(clang++ -dumpversion | cut -d. -f1)
  install_missing "${after_clang[@]//@clang@/$clang_major}"
fi

# The font files themselves, not the folder: an interrupted npm ci leaves the folder behind.
comic=tools/fonts/node_modules/@expo-google-fonts/balsamiq-sans
for style in 400Regular 400Regular_Italic 700Bold 700Bold_Italic; do
  [[ -f $comic/$style/BalsamiqSans_$style.ttf ]] || need_comic=1
done
if [[ -n ${need_comic:-} ]]; then
  echo "setup: fetching the substitute comic font"
  (cd tools/fonts && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

cmake --preset release -DWITH_TESTS=$with -DWITH_BENCHMARKS=$with >/dev/null
cmake --build --preset release

#!/usr/bin/env bash
# Installs what is missing (Debian packages, and the comic font from npm), then
# configures and builds the optimised build. Safe to run again: it only adds
# what is not there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev libmpfr-dev libgmp-dev
  libjpeg62-turbo-dev qt6-base-dev
  fonts-dejavu-core fonts-urw-base35 fonts-inter
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ -f tools/fonts/package.json && ! -d tools/fonts/node_modules ]]; then
  echo "setup: fetching the substitute comic font"
  (cd tools/fonts && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

cmake --preset release >/dev/null
cmake --build --preset release

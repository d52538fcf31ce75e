#!/usr/bin/env bash
# Debian packages for the builds for other platforms, installed when missing.
#   packages.sh mingw    compilers, wine and what Debian's sources need to build for Windows
#   packages.sh windows  the same, and what the Windows program is built and run with
#   packages.sh cross    the arm64 and i386 compilers, qemu-user and their target libraries
# Sourcing the machine's own apt source for deb-src keeps host names out of the project.
set -euo pipefail

apt_get() {
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

missing_of() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}

# A deb-src entry for the first Debian source the machine already uses.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/vizitka-deb-src.sources
  [[ -f $list ]] && return 0
  local uri suite keyring
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    read -r uri suite keyring < <(awk '
      /^URIs:/ && !u { u = $2 } /^Suites:/ && !s { s = $2 } /^Signed-By:/ && !k { k = $2 }
      END { print u, s, k }' /etc/apt/sources.list.d/debian.sources)
  else
    read -r uri suite < <(awk '$1 == "deb" && $2 !~ /^\[/ { print $2, $3; exit }' /etc/apt/sources.list)
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  fi
  [[ -n $uri && -n $suite ]] || { echo "packages: no Debian apt source found for deb-src" >&2; return 1; }
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$suite" "${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}" | "${sudo[@]}" tee "$list" >/dev/null
  apt_get update -qq
}

mingw_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  nasm m4 dpkg-dev cmake ninja-build
)
windows_packages=(
  # Qt's build runs the host's own Qt tools
  qt6-base-dev qt6-base-dev-tools unzip
  # the Windows program on a virtual desktop
  xvfb openbox xdotool wmctrl imagemagick x11-utils xclip
)
cross_tools=(g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user)
cross_libraries=(libgtest-dev libgmp-dev libmpfr-dev libjpeg62-turbo-dev)

install_missing() {
  local missing
  mapfile -t missing < <(missing_of "$@")
  ((${#missing[@]})) || return 0
  echo "packages: installing ${missing[*]}"
  # Target libraries can pull amd64 ones to the same version; never let that remove a package.
  if apt_get install -s --no-install-recommends "${missing[@]}" | grep -q '^Remv '; then
    echo "packages: installing ${missing[*]} would remove packages; not done:" >&2
    apt_get install -s --no-install-recommends "${missing[@]}" | grep '^Remv ' >&2
    return 1
  fi
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

ensure_arch() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture "$1"
  apt_get update -qq
}

case ${1:-} in
  mingw)
    ensure_deb_src
    install_missing "${mingw_packages[@]}" ;;
  windows)
    ensure_deb_src
    install_missing "${mingw_packages[@]}" "${windows_packages[@]}" ;;
  cross)
    ensure_arch arm64
    ensure_arch i386
    libraries=()
    for arch in arm64 i386; do
      for library in "${cross_libraries[@]}"; do libraries+=("$library:$arch"); done
    done
    install_missing "${cross_tools[@]}" "${libraries[@]}"
    # djpeg of each target's own libjpeg, the decode tests' reference. Its
    # package cannot sit beside the amd64 one: unpacked into the cache instead.
    for arch in arm64 i386; do
      target=${VIZITKA_CACHE:-/var/cache/vizitka}/$arch
      [[ -x $target/usr/bin/djpeg ]] && continue
      mkdir -p "$target"
      download=$(mktemp -d)
      (cd "$download" && apt-get download -qq "libjpeg-turbo-progs:$arch" >/dev/null 2>&1 ||
        (cd "$download" && apt-get download "libjpeg-turbo-progs:$arch"))
      dpkg-deb -x "$download"/libjpeg-turbo-progs_*.deb "$target"
      rm -rf "$download"
    done ;;
  *) echo "usage: $0 mingw|windows|cross" >&2; exit 2 ;;
esac

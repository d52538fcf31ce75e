# Sourced: the one way the scripts reach Debian's archive. Only the set-up
# (tools/setup.sh) calls it, before anything is compiled: an install can
# upgrade the machine's own headers (foreign-architecture libraries pull the
# amd64 C library to their version), and a tree compiled before it would no
# longer match one compiled after.

apt_sudo=()
((EUID == 0)) || apt_sudo=(sudo)

# apt-get ARGUMENTS..., as root, never asking. Through env: sudo's env_reset
# drops a DEBIAN_FRONTEND set in front of it.
apt_get() {
  "${apt_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

# The packages of GROUP... in tools/packages.list (every group when none is named).
listed_packages() {
  awk -v want=" $* " '
    { sub(/#.*/, "") }
    /^\[[a-z-]+\][ \t]*$/ { group = $0; gsub(/[][ \t]/, "", group); next }
    group != "" && (want == "  " || index(want, " " group " ")) { for (i = 1; i <= NF; ++i) print $i }
  ' "$(dirname "${BASH_SOURCE[0]}")/../packages.list"
}

# Not through a pipe into grep -q: under pipefail, the writer cut short by it fails the test.
installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == *"install ok installed"* ]]; }

# install_packages PACKAGE...: those not installed, in one transaction, after
# adding the architectures that NAME:ARCH entries name. @clang@ stands for
# the major version of the clang that the archive installs.
install_packages() {
  local wanted=() missing=() package arch clang_major=""
  for package in "$@"; do
    if [[ $package == *@clang@* ]]; then
      [[ -n $clang_major ]] || clang_major=$(apt-cache depends clang | grep -oE 'clang-[0-9]+' | head -n 1 | cut -d- -f2)
      package=${package//@clang@/$clang_major}
    fi
    wanted+=("$package")
  done
  for package in "${wanted[@]}"; do
    [[ $package == *:* ]] || continue
    arch=${package##*:}
    grep -qx "$arch" <<<"$(dpkg --print-foreign-architectures)" && continue
    echo "setup: adding the architecture $arch"
    "${apt_sudo[@]}" dpkg --add-architecture "$arch"
  done
  for package in "${wanted[@]}"; do installed "$package" || missing+=("$package"); done
  ((${#missing[@]})) || return 0
  apt_get update -qq
  # Target libraries can pull amd64 ones to their version; never let that remove a package.
  local plan
  plan=$(apt_get install -s --no-install-recommends "${missing[@]}")
  if grep -q '^Remv ' <<<"$plan"; then
    echo "setup: installing ${missing[*]} would remove packages; not done:" >&2
    grep '^Remv ' <<<"$plan" >&2
    return 1
  fi
  echo "setup: installing ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# A deb-src entry for the Debian source the machine already uses, for apt-get source.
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
  fi
  [[ -n $uri && -n $suite ]] || { echo "setup: no Debian apt source found for deb-src" >&2; return 1; }
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$suite" "${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}" |
    "${apt_sudo[@]}" tee "$list" >/dev/null
  apt_get update -qq
}

# fetch_source PACKAGE FOLDER: Debian's source of PACKAGE unpacked under
# FOLDER/PACKAGE, once; a fetch cut short leaves nothing behind.
fetch_source() {
  local package=$1 folder=$2
  [[ -d $folder/$package ]] && return 0
  echo "setup: fetching Debian's source of $package"
  rm -rf "$folder/$package.part"
  mkdir -p "$folder/$package.part"
  (cd "$folder/$package.part" && apt-get source -qq "$package" >/dev/null 2>&1 ||
    (cd "$folder/$package.part" && apt-get source "$package" >&2)) || return 1
  find "$folder/$package.part" -maxdepth 1 -type f -delete
  mv "$folder/$package.part" "$folder/$package"
}

# unpack_package PACKAGE FOLDER: a package's files under FOLDER without
# installing it (another architecture's program, which cannot sit beside ours).
unpack_package() {
  local package=$1 folder=$2 download
  download=$(mktemp -d)
  (cd "$download" && apt-get download -qq "$package" >/dev/null 2>&1 ||
    (cd "$download" && apt-get download "$package")) || { rm -rf "$download"; return 1; }
  mkdir -p "$folder"
  dpkg-deb -x "$download"/*.deb "$folder"
  rm -rf "$download"
}

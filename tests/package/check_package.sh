#!/usr/bin/env bash
# The package as Debian's own tools judge it, and what it installs: lintian;
# desktop-file-validate and appstreamcli on the installed files; one version
# everywhere; the licences; the manual page; an icon drawn at each size.
# Debian's hardening-check and a probe of the stack-clash guard. Each check
# is a test of its own (package_check_NAME).
# Usage: check_package.sh --list   (the checks' names)
#        check_package.sh NAME|all DEB VERSION
set -euo pipefail
if [[ ${1-} != --list ]] && (($# != 3)); then
  echo "usage: $0 --list | $0 NAME|all DEB VERSION" >&2
  exit 2
fi
selected=$1 deb=${2-} version=${3-}
checks=()
# check NAME FUNCTION WHAT: the check NAME, made by FUNCTION, saying WHAT.
check() {
  checks+=("$1")
  declare -g "function_$1=$2" "what_$1=$3"
}

# Errors and warnings fail; the informational tags are printed.
lintian_clean() {
  lintian --fail-on error,warning "$deb" 2>&1 | grep -v '^running with root privileges' || true
  lintian --display-info "$deb" 2>/dev/null | sed 's/^/lintian says: /' || true
  lintian --fail-on error,warning "$deb" >/dev/null 2>&1
}
check lintian lintian_clean "lintian: no error, no warning"

desktop_files() { find "$root/usr/share/applications" -name '*.desktop'; }
valid_desktop() {
  [[ -n $(desktop_files) ]] || { echo "no desktop entry installed"; return 1; }
  local file out
  for file in $(desktop_files); do
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; return 1; }
    [[ -z $out ]] || { echo "$out"; return 1; }
  done
}
check desktop_entry valid_desktop "desktop-file-validate: nothing to say"
valid_metainfo() {
  [[ -n $metainfo ]] || { echo "no AppStream metainfo in usr/share/metainfo"; return 1; }
  # Without --pedantic: neither an error nor a warning nor an info.
  appstreamcli validate --no-net --explain "$metainfo"
  ! appstreamcli validate --no-net "$metainfo" | grep -Eq '^[EWI]: '
}
check metainfo valid_metainfo "appstreamcli validate --no-net: no error, no warning"
# The launchable names the installed desktop entry; the icon the entry names is installed.
metainfo_fits() {
  local launchable icon
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [[ -f $root/usr/share/applications/$launchable ]] || { echo "launchable $launchable is not installed"; return 1; }
  icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$launchable")
  [[ -n $icon && -n $(find "$root/usr/share/icons/hicolor" -name "$icon.png") ]] || { echo "icon $icon is not installed"; return 1; }
}
check metainfo_targets metainfo_fits "the metainfo's launchable and the entry's icon are installed"

same_version() {
  local deb_version changelog_version release program_version
  deb_version=$(dpkg-deb -f "$deb" Version)
  changelog_version=$(zcat "$root/usr/share/doc/vizitka/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
  program_version=$(env -u DISPLAY "$root/usr/bin/Vizitka" --version)
  echo "project $version, package $deb_version, changelog $changelog_version, metainfo $release, program \"$program_version\""
  [[ $deb_version == "$version" && $changelog_version == "$version" && $release == "$version" &&
    $program_version == "Vizitka $version" ]]
}
check one_version same_version "one version in the package, its changelog, its metainfo and --version"

# Machine-readable: every licence a Files stanza names has its text in a stanza of its own.
licences_listed() {
  local copyright=$root/usr/share/doc/vizitka/copyright name
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' <<<"$(head -n 1 "$copyright")"
  for name in $(awk '/^Files:/ {files = 1} /^$/ {files = 0} files && /^License:/ {print $2}' "$copyright" | sort -u); do
    awk -v name="$name" '/^$/ {stanza = ""} /^[A-Za-z-]+:/ && !stanza {stanza = $1} stanza == "License:" && $0 == "License: " name {found = 1} END {exit !found}' "$copyright" ||
      { echo "no text for $name"; return 1; }
  done
  # The program's own words are LICENSE's; the comic face's OFL text came along.
  grep -q '^ Permission is hereby granted, free of charge' "$copyright"
  grep -q '^ SIL OPEN FONT LICENSE Version 1.1' "$copyright"
  grep -q '^Files: .*balsamiq-sans' "$copyright"
}
check copyright licences_listed "copyright: DEP-5, each licence with its text"

manual_page() {
  local page=$root/usr/share/man/man1/Vizitka.1.gz out
  [[ -f $page ]] || { echo "no usr/share/man/man1/Vizitka.1.gz"; return 1; }
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $out ]] || { echo "$out"; return 1; }
  grep -q -- '--version' <<<"$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)"
}
check manual_page manual_page "manual page: installed, and man has no warning"

# Each size its own drawing: a picture scaled from a smaller one would repeat
# each pixel in blocks; the card's yellow is where the picture puts it.
icons_drawn() {
  local size png geometry blocky
  for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/vizitka.png
    [[ -f $png ]] || { echo "no ${size}x${size} icon"; return 1; }
    geometry=$(identify -format '%wx%h %[channels]' "$png")
    [[ $geometry == "${size}x${size} srgba" ]] || { echo "${size}x${size} icon is $geometry"; return 1; }
    # Between the portrait and the map, 2 units of the 32 wide: yellow card,
    # in the first pixel wholly inside it.
    [[ $(convert "$png" -format '%[pixel:p{'$(((size * 14 + 31) / 32))','$((size * 10 / 32))'}]' info:) == "srgba(255,255,0,1)" ]] ||
      { echo "${size}x${size}: no yellow between the portrait and the map"; return 1; }
    # The corner is the transparent surround.
    [[ $(convert "$png" -format '%[fx:p{0,0}.a]' info:) == 0 ]] || { echo "${size}x${size}: the corner is not transparent"; return 1; }
    if ((size >= 64)); then
      # Scaled up by 2 or more from any of the smaller sizes, each 2x2 block would be one colour.
      blocky=$(convert "$png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk -v size="$size" '{ p[NR - 1] = $0 }
          END { for (y = 0; y < size; y += 2) for (x = 0; x < size; x += 2) {
                  i = y * size + x
                  if (p[i] != p[i + 1] || p[i] != p[i + size] || p[i] != p[i + size + 1]) mixed++ }
                print mixed + 0 }')
      ((blocky > 0)) || { echo "${size}x${size} is made of 2x2 blocks: scaled, not drawn"; return 1; }
    fi
  done
}
check icons icons_drawn "icons: drawn at 16, 24, 32, 48, 64, 128 and 256 px"

# Debian's hardening-check on the installed program: position independent,
# the stack protector, checked buffer functions, relocations read-only and
# bound at load. Control-flow protection (CET) cannot be had: Debian 12's
# start files carry no CET note.
hardened() { hardening-check --nocfprotection "$root/usr/bin/Vizitka"; }
check hardening hardened "hardening-check: every protection Debian 12 can give"
# hardening-check sees stack-clash protection only in a probing loop. The
# program's one frame larger than a page (the card's control table) is
# probed once where it is compiled with -fstack-clash-protection.
stack_probed() {
  # grep reads it all: with -q it would stop objdump early, a failure under pipefail.
  objdump -d --no-show-raw-insn -M intel "$root/usr/bin/Vizitka" | grep -E 'or +QWORD PTR \[rsp\],0x0' >/dev/null
}
check stack_clash stack_probed "stack-clash protection: the large frame is probed"

if [[ $selected == --list ]]; then
  printf '%s\n' "${checks[@]}"
  exit 0
fi
[[ $selected == all ]] || [[ " ${checks[*]} " == *" $selected "* ]] || { echo "no check named $selected"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/check_package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml' -print -quit 2>/dev/null || true)
failed=0 ran=0
for name in "${checks[@]}"; do
  [[ $selected == all || $selected == "$name" ]] || continue
  ((++ran))
  function=function_$name what=what_$name
  if "${!function}" >"$work/log" 2>&1; then
    echo "package: ${!what}: ok"
    sed 's/^/  /' "$work/log"
  else
    ((++failed))
    echo "package: ${!what}: FAILED"
    sed 's/^/  /' "$work/log"
  fi
done
echo "package: $((ran - failed)) of $ran checks passed"
((failed == 0))

# Sourced: wine_path DIR... prints a WINEPATH of the mingw runtime and DIR...,
# as wine sees this machine's folders (drive Z:), for Windows test programs to
# load their libraries from.
wine_path() {
  local gcc_dir dir path=()
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  for dir in "$gcc_dir" /usr/x86_64-w64-mingw32/lib "$@"; do path+=("Z:${dir//\//\\}"); done
  (IFS=';'; echo "${path[*]}")
}

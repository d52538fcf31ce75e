#!/usr/bin/env bash
# Qt 6 (qtbase: Core, Gui, Widgets, Test and the windows platform plugin) for
# x86_64-w64-mingw32, from Debian's own source, with the installed Linux Qt of
# the same version as host tools, a batch of sources at a time (qt-unity.cmake).
# Built once into the cache, reused after until Debian's version or this
# recipe changes; one run at a time builds it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
prefix=$VIZITKA_WINDOWS_QT
recipe=("$0" "$repo"/tools/windows/{qt-unity.cmake,qt-unity-alone.txt,qtbase-directwrite-needs-direct2d.patch})
version=$(version_of qt6-base-dev)-$(cat "${recipe[@]}" | sha256sum | cut -c1-12)

build_qt() {
  if built qtbase "$version" && [[ -f $prefix/bin/Qt6Widgets.dll ]]; then
    echo "qt: cached in $prefix"
    return 0
  fi
  local source_dir
  source_dir=$(source_of qt6-base)
  # 6.4's windows plugin uses the DirectWrite font database whenever directwrite3
  # is on, but QtGui builds it only with direct2d.
  if ! grep -q 'QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)' "$source_dir/src/plugins/platforms/windows/qwindowsintegration.cpp"; then
    patch -d "$source_dir" -p1 <"$repo/tools/windows/qtbase-directwrite-needs-direct2d.patch"
  fi

  local features_off=(pkg_config dbus network sql xml printsupport concurrent vulkan tabletevent
    direct2d gif jpeg zstd opengl)
  local system_libraries=(zlib png jpeg freetype harfbuzz pcre2 doubleconversion libb2 sqlite textmarkdownreader)
  local flags=() feature library
  for feature in "${features_off[@]}"; do flags+=("-DFEATURE_$feature=OFF"); done
  for library in "${system_libraries[@]}"; do flags+=("-DFEATURE_system_$library=OFF"); done
  # Qt's own FreeType, for the windows:fontengine=freetype comparison.
  [[ -d $source_dir/src/3rdparty/freetype ]] && flags+=(-DFEATURE_freetype=ON)

  local build=$mingw/build/qtbase
  rm -rf "$build" "$prefix"
  cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DCMAKE_PROJECT_INCLUDE="$repo/tools/windows/qt-unity.cmake" "${flags[@]}"
  cmake --build "$build"
  cmake --install "$build" >/dev/null
  mark qtbase "$version"
  echo "qt: built into $prefix"
}
with_cache_lock mingw64-qt build_qt

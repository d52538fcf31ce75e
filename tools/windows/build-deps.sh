#!/usr/bin/env bash
# The Qt-free libraries for x86_64-w64-mingw32, from Debian's own sources:
# libjpeg-turbo (with its SIMD, and djpeg for the decode tests' references),
# GMP and MPFR (the number tests' exact reference) and GoogleTest. Each is built
# once into the cache and reused after; one run at a time builds them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
prefix=$VIZITKA_WINDOWS_LIBRARIES
host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix

build_libraries() {
  mkdir -p "$prefix"
  local version source_dir
  version=$(version_of libjpeg62-turbo-dev)
  if ! built libjpeg-turbo "$version"; then
    source_dir=$(source_of libjpeg-turbo)
    cmake -S "$source_dir" -B "$mingw/build/libjpeg-turbo" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF \
      -DCMAKE_ASM_NASM_COMPILER=nasm >/dev/null
    cmake --build "$mingw/build/libjpeg-turbo"
    cmake --install "$mingw/build/libjpeg-turbo" >/dev/null
    mark libjpeg-turbo "$version"
  fi

  version=$(version_of libgmp-dev)
  if ! built gmp "$version"; then
    source_dir=$(source_of gmp)
    # Debian's source leaves the manual out; its makefile is still asked for.
    mkdir -p "$source_dir/doc"
    [[ -f $source_dir/doc/Makefile.in ]] || printf 'all:\ninstall:\n%%:\n\t@:\n' >"$source_dir/doc/Makefile.in"
    rm -rf "$mingw/build/gmp" && mkdir -p "$mingw/build/gmp"
    (cd "$mingw/build/gmp" && "$source_dir/configure" --host=$host --prefix="$prefix" \
      --enable-static --disable-shared --enable-cxx=no -q && make -s -j"$CMAKE_BUILD_PARALLEL_LEVEL" && make -s install) >/dev/null
    mark gmp "$version"
  fi

  version=$(version_of libmpfr-dev)
  if ! built mpfr "$version"; then
    source_dir=$(source_of mpfr4)
    rm -rf "$mingw/build/mpfr" && mkdir -p "$mingw/build/mpfr"
    (cd "$mingw/build/mpfr" && "$source_dir/configure" --host=$host --prefix="$prefix" \
      --with-gmp="$prefix" --enable-static --disable-shared -q && make -s -j"$CMAKE_BUILD_PARALLEL_LEVEL" && make -s install) >/dev/null
    mark mpfr "$version"
  fi

  version=$(version_of googletest)
  if ! built googletest "$version"; then
    cmake -S /usr/src/googletest -B "$mingw/build/googletest" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$mingw/build/googletest"
    cmake --install "$mingw/build/googletest" >/dev/null
    mark googletest "$version"
  fi
}
with_cache_lock mingw64-deps build_libraries
echo "deps: in $prefix"

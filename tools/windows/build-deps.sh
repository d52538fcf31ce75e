#!/usr/bin/env bash
# The Qt-free libraries for x86_64-w64-mingw32, from Debian's own sources:
# libjpeg-turbo (with its SIMD, and djpeg for the decode tests' references),
# GMP and MPFR (the number tests' exact reference) and GoogleTest. Each is built
# once into the cache and reused after.
set -euo pipefail
source "$(dirname "$0")/common.sh"
prefix=$cache/deps
host=x86_64-w64-mingw32
mkdir -p "$prefix"
export CC=$host-gcc-posix CXX=$host-g++-posix

# The version of Debian's package (one line, however many architectures have it).
version_of() {
  dpkg-query -W -f='${Version}\n' "$1" 2>/dev/null | head -n 1 | grep . ||
    apt-cache show "$1" | awk '/^Version:/ { print $2; exit }'
}

# built NAME VERSION: true when NAME of VERSION is in the cache already.
built() { [[ -f $cache/stamps/$1-$2 ]]; }
mark() { rm -f "$cache/stamps/$1"-*; touch "$cache/stamps/$1-$2"; }

version=$(version_of libjpeg62-turbo-dev)
if ! built libjpeg-turbo "$version"; then
  source_dir=$(fetch_source libjpeg-turbo)
  cmake -S "$source_dir" -B "$cache/build/libjpeg-turbo" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_ASM_NASM_COMPILER=nasm >/dev/null
  cmake --build "$cache/build/libjpeg-turbo"
  cmake --install "$cache/build/libjpeg-turbo" >/dev/null
  mark libjpeg-turbo "$version"
fi

version=$(version_of libgmp-dev)
if ! built gmp "$version"; then
  source_dir=$(fetch_source gmp)
  # Debian's source leaves the manual out; its makefile is still asked for.
  mkdir -p "$source_dir/doc"
  [[ -f $source_dir/doc/Makefile.in ]] || printf 'all:\ninstall:\n%%:\n\t@:\n' > "$source_dir/doc/Makefile.in"
  rm -rf "$cache/build/gmp" && mkdir -p "$cache/build/gmp"
  (cd "$cache/build/gmp" && "$source_dir/configure" --host=$host --prefix="$prefix" \
    --enable-static --disable-shared --enable-cxx=no -q && make -s -j"$(nproc)" && make -s install) >/dev/null
  mark gmp "$version"
fi

version=$(version_of libmpfr-dev)
if ! built mpfr "$version"; then
  source_dir=$(fetch_source mpfr4)
  rm -rf "$cache/build/mpfr" && mkdir -p "$cache/build/mpfr"
  (cd "$cache/build/mpfr" && "$source_dir/configure" --host=$host --prefix="$prefix" \
    --with-gmp="$prefix" --enable-static --disable-shared -q && make -s -j"$(nproc)" && make -s install) >/dev/null
  mark mpfr "$version"
fi

version=$(version_of googletest)
if ! built googletest "$version"; then
  cmake -S /usr/src/googletest -B "$cache/build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cache/build/googletest"
  cmake --install "$cache/build/googletest" >/dev/null
  mark googletest "$version"
fi
echo "deps: in $prefix"

#!/usr/bin/env bash
# libjpeg-turbo from Debian's source (tools/setup.sh fetched it into the cache),
# built for the fuzz build: clang with libFuzzer's coverage and AddressSanitizer,
# so the fuzzer counts libjpeg's edges and ASan checks its reads and writes.
# Static, into PREFIX, once per machine: a later run finds it and returns.
# Usage: build-libjpeg.sh PREFIX (the fuzz build names it: tests/fuzz/instrumented_libjpeg.cmake)
set -euo pipefail
source "$(dirname "$0")/../lib/cache.sh"
prefix=${1:?usage: build-libjpeg.sh PREFIX}

# SIMD on, as in Debian's library: the fuzzed decode is the one the card runs,
# the same SIMD routines for the float transform, upsampling and colour
# conversion, and libjpeg-turbo's own fuzzers keep it on under ASan. Those
# routines are branch-free kernels over buffers that the instrumented C code
# sizes and indexes, so coverage loses few edges. ASan cannot see inside
# them; with SIMD off it would check C stand-ins that the card never runs.
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
simd=ON

build() {
  local source_dir version stamp
  source_dir=$(source_of libjpeg-turbo)
  version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
  stamp="$version $flags SIMD=$simd"
  if [[ -f $prefix/lib/libjpeg.a && -f $prefix/built && $(<"$prefix/built") == "$stamp" ]]; then
    return
  fi
  rm -rf "$prefix" "$prefix.build"
  # Whole paths: libjpeg-turbo takes relative install folders from the working directory.
  cmake -S "$source_dir" -B "$prefix.build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=$simd -DREQUIRE_SIMD=$simd -DCMAKE_ASM_NASM_COMPILER=nasm >/dev/null
  cmake --build "$prefix.build" >/dev/null
  cmake --install "$prefix.build" >/dev/null
  rm -rf "$prefix.build"
  echo "$stamp" >"$prefix/built"
  echo "libjpeg for the fuzz build: $version in $prefix"
}
with_cache_lock fuzz-libjpeg build

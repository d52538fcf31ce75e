# Debian arm64 from Debian's cross compiler, with the :arm64 libraries of
# `dpkg --add-architecture arm64`; ctest runs the tests under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
# The target's own djpeg, the decode tests' reference (tools/setup.sh unpacks it).
include(${CMAKE_CURRENT_LIST_DIR}/../CacheFolder.cmake)
set(TARGET_DJPEG ${VIZITKA_DJPEG_arm64})

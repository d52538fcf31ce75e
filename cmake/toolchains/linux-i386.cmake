# Debian i386 from Debian's cross compiler, with the :i386 libraries of
# `dpkg --add-architecture i386`; an x86-64 processor runs it as it is.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# Some kernels (virtual machines among them) run no 32-bit programs: there
# qemu-user runs them, and its x87 is an emulation, not the unit.
execute_process(COMMAND /usr/i686-linux-gnu/lib/ld-linux.so.2 --version
  RESULT_VARIABLE runs_natively OUTPUT_QUIET ERROR_QUIET)
if(NOT runs_natively EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
endif()
# The target's own djpeg, the decode tests' reference (tools/setup.sh unpacks it).
include(${CMAKE_CURRENT_LIST_DIR}/../CacheFolder.cmake)
set(TARGET_DJPEG ${VIZITKA_DJPEG_i386})

# Where large builds and downloads are kept once per machine, outside every
# clone, and where each part of it is: the one place that says so. Included
# by the project and its toolchains; `cmake -P cmake/CacheFolder.cmake`
# prints each as NAME=VALUE for the scripts (tools/lib/cache.sh).
# VIZITKA_CACHE from the environment, or /var/cache/vizitka.
if(DEFINED ENV{VIZITKA_CACHE} AND NOT "$ENV{VIZITKA_CACHE}" STREQUAL "")
  set(VIZITKA_CACHE "$ENV{VIZITKA_CACHE}")
else()
  set(VIZITKA_CACHE /var/cache/vizitka)
endif()
# A lock file per part, each part made under its own.
set(VIZITKA_CACHE_LOCKS ${VIZITKA_CACHE}/locks)
# Debian's source packages, a folder each (the Windows builds' and the
# notices' source), as apt-get source unpacks them.
set(VIZITKA_SOURCES ${VIZITKA_CACHE}/sources)
# The comic face, which Debian lacks, as npm fetches it (tools/fonts/package.json).
set(VIZITKA_FONTS ${VIZITKA_CACHE}/fonts)
set(VIZITKA_COMIC_FACE ${VIZITKA_FONTS}/node_modules/@expo-google-fonts/balsamiq-sans)
# The Windows builds' work (their build trees and stamps), the Qt-free
# libraries, and Qt, each installed into a prefix of its own.
set(VIZITKA_WINDOWS_WORK ${VIZITKA_CACHE}/mingw64)
set(VIZITKA_WINDOWS_LIBRARIES ${VIZITKA_WINDOWS_WORK}/deps)
set(VIZITKA_WINDOWS_QT ${VIZITKA_WINDOWS_WORK}/qt)
# Each target's own djpeg, the decode tests' reference there: Debian's
# package unpacked into a root of its own, and the one built with the
# Windows libraries.
set(VIZITKA_DEBIAN_ROOT_arm64 ${VIZITKA_CACHE}/arm64)
set(VIZITKA_DEBIAN_ROOT_i386 ${VIZITKA_CACHE}/i386)
set(VIZITKA_DJPEG_arm64 ${VIZITKA_DEBIAN_ROOT_arm64}/usr/bin/djpeg)
set(VIZITKA_DJPEG_i386 ${VIZITKA_DEBIAN_ROOT_i386}/usr/bin/djpeg)
set(VIZITKA_DJPEG_windows ${VIZITKA_WINDOWS_LIBRARIES}/bin/djpeg.exe)
# libjpeg-turbo instrumented for the fuzz build (tools/fuzz/build-libjpeg.sh).
set(VIZITKA_FUZZ_LIBJPEG ${VIZITKA_CACHE}/fuzz/libjpeg-turbo)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(name VIZITKA_CACHE VIZITKA_CACHE_LOCKS VIZITKA_SOURCES VIZITKA_FONTS VIZITKA_COMIC_FACE
      VIZITKA_WINDOWS_WORK VIZITKA_WINDOWS_LIBRARIES VIZITKA_WINDOWS_QT
      VIZITKA_DEBIAN_ROOT_arm64 VIZITKA_DEBIAN_ROOT_i386 VIZITKA_DJPEG_arm64 VIZITKA_DJPEG_i386 VIZITKA_DJPEG_windows
      VIZITKA_FUZZ_LIBJPEG)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}=${${name}}")
  endforeach()
endif()

# Where large builds and downloads are kept once per machine, outside every
# clone: the Windows libraries, the other platforms' djpeg, Debian's sources.
# VIZITKA_CACHE from the environment, or /var/cache/vizitka. Included by the
# project and its toolchains; `cmake -P cmake/CacheFolder.cmake` prints it for
# the scripts.
if(DEFINED ENV{VIZITKA_CACHE} AND NOT "$ENV{VIZITKA_CACHE}" STREQUAL "")
  set(VIZITKA_CACHE "$ENV{VIZITKA_CACHE}")
else()
  set(VIZITKA_CACHE /var/cache/vizitka)
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VIZITKA_CACHE}")
endif()

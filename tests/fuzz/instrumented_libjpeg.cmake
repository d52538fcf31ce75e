# The fuzz build's libjpeg: Debian's source with the fuzzer's coverage and
# AddressSanitizer, so that coverage counts libjpeg's edges. The fuzz preset
# includes this right after project() (CMAKE_PROJECT_INCLUDE), before
# libjpeg is looked for; the first configure on a machine builds it into the
# cache, under the cache's lock, and every later one finds it there.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CacheFolder.cmake)
set(fuzz_libjpeg ${VIZITKA_FUZZ_LIBJPEG})
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../tools/fuzz/build-libjpeg.sh ${fuzz_libjpeg}
  COMMAND_ERROR_IS_FATAL ANY)
# Forced: a tree first configured against the system's libjpeg keeps it otherwise.
set(JPEG_INCLUDE_DIR ${fuzz_libjpeg}/include CACHE PATH "libjpeg's headers" FORCE)
set(JPEG_LIBRARY ${fuzz_libjpeg}/lib/libjpeg.a CACHE FILEPATH "libjpeg" FORCE)

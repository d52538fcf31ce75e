# The test command's trees compile through ccache, kept in the machine's
# cache folder: a run compiles again only what changed since the last one,
# from whatever clone. Asked for by the presets the tests build.
#
# ccache makes every path under the source folder relative to the build
# folder, so that one clone's objects serve another's, and the file prefix
# maps of cmake/Reproducible.cmake name the source the same way in both
# forms. The builds that prove two compiles make the same bytes compile
# every file anew (COMPILER_CACHE_READ OFF) with the same paths, and so
# check that the objects read from the cache are those a compile makes.
option(COMPILER_CACHE "Compile through ccache, kept in the machine's cache folder" OFF)
option(COMPILER_CACHE_READ "With COMPILER_CACHE, take objects from the cache (OFF: compile anew, and store)" ON)
if(COMPILER_CACHE)
  find_program(CCACHE_PROGRAM ccache REQUIRED)
  # ccache leaves the file prefix maps out of its key, though they change
  # what the compiler writes: the file that sets them is in it instead.
  set(ccache_settings CCACHE_DIR=${VIZITKA_CACHE}/ccache CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_EXTRAFILES=${PROJECT_SOURCE_DIR}/cmake/Reproducible.cmake)
  if(NOT COMPILER_CACHE_READ)
    list(APPEND ccache_settings CCACHE_RECACHE=1)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER env ${ccache_settings} ${CCACHE_PROGRAM})
endif()

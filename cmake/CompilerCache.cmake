# The test command's trees compile through ccache, kept in the machine's
# cache folder: a run compiles again only what changed since the last one,
# from whatever clone. Asked for by the presets the tests build; the builds
# that prove two compiles make the same bytes leave it off and compile all.
option(COMPILER_CACHE "Compile through ccache, kept in the machine's cache folder" OFF)
if(COMPILER_CACHE)
  find_program(CCACHE_PROGRAM ccache REQUIRED)
  # Paths made relative to the clone, and its folder left out of the key:
  # what the compiler writes names neither (cmake/Reproducible.cmake).
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_DIR=${VIZITKA_CACHE}/ccache CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      ${CCACHE_PROGRAM})
endif()

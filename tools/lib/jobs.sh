# Sourced: the job count of cmake/Jobs.cmake in CTEST_PARALLEL_LEVEL, and in
# CMAKE_BUILD_PARALLEL_LEVEL unless that is set, for every build and ctest
# run from here on to inherit.
CTEST_PARALLEL_LEVEL=$(cmake -P "$(dirname "${BASH_SOURCE[0]}")/../../cmake/Jobs.cmake")
export CTEST_PARALLEL_LEVEL
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$CTEST_PARALLEL_LEVEL}

# Sourced: how many jobs run at once, the one place that says so. The
# machine's cores as its CPU affinity allows (nproc, which follows taskset),
# unless CTEST_PARALLEL_LEVEL says otherwise; every build, and every ctest
# of another tree that the test tree runs, reads it from the environment.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$CTEST_PARALLEL_LEVEL}

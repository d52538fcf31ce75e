# How many jobs run at once, the one place that says so: CTEST_PARALLEL_LEVEL
# where it is set, else the cores the CPU affinity allows (nproc, which
# follows taskset; cmake_host_system_information does not). Every build, and
# every ctest of another tree that the test tree runs, inherits it from the
# environment (tools/lib/jobs.sh exports it); the test tree's builds count
# as half that many (ctest's PROCESSORS), so that two run side by side.
# `cmake -P cmake/Jobs.cmake` prints it.
if("$ENV{CTEST_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(VIZITKA_JOBS $ENV{CTEST_PARALLEL_LEVEL})
else()
  execute_process(COMMAND nproc OUTPUT_VARIABLE VIZITKA_JOBS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VIZITKA_JOBS}")
endif()

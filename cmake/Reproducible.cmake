# The same bytes from any folder: no path of the source or the build folder
# in what the compiler writes (debug information, __FILE__), and the packed
# resources stamped with the source's date instead of the files' times.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)

if(NOT MSVC)
  # The last map that fits wins: the build folder's, which may lie inside the
  # source. A compiler cache hands the compiler the source's paths relative
  # to the build folder (cmake/CompilerCache.cmake), which the first map names.
  file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")  # "../../" to "../..", as "=." expects
  add_compile_options(
    "-ffile-prefix-map=${source_from_build}=."
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
# moc includes the header it read through the include path, not by a climb of
# ../ from its own folder, whose depth depends on where the build folder is.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# rcc writes each file's time into the resource tree, or SOURCE_DATE_EPOCH when set.
source_date_epoch(VIZITKA_SOURCE_DATE ${PROJECT_SOURCE_DIR})
if(VIZITKA_SOURCE_DATE)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VIZITKA_SOURCE_DATE}")
endif()
# Configured again after each commit, so that the time follows it.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
  OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(head_log AND EXISTS "${head_log}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
endif()

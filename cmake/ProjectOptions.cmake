# Warning flags for the project's own targets, and one helper per kind of test.

# Debian's own Python, which sees Debian's Xlib, PIL and pyatspi whatever
# python3 comes first on PATH: the desktop tests' and the zip writer's.
set(DESKTOP_PYTHON /usr/bin/python3)

add_library(project_warnings INTERFACE)
if(MSVC)
  target_compile_options(project_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough)
endif()

# Hardened as Debian builds its packages: checked buffer functions, a guarded
# stack that a large frame cannot jump over, and relocations read-only and
# bound at load. Not where a sanitizer does the checking.
if(NOT MSVC AND NOT WITH_SANITIZERS AND NOT WITH_THREAD_SANITIZER AND NOT WITH_FUZZERS)
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Windows probes its stack itself.
    add_compile_options(-fstack-clash-protection)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  elseif(MINGW)
    # MinGW's guard and checked functions live in libssp, which only the link flag brings.
    add_link_options(-fstack-protector-strong)
  endif()
endif()

if(WITH_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(WITH_THREAD_SANITIZER)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# project_test_environment(OUT ENTRY...): a test's environment. wine hands a
# Windows program none of the host's QT_* variables, only WINEQT_* ones under
# their own names, so a Windows build run by wine gets both.
function(project_test_environment out)
  set(entries ${ARGN})
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_HOST_UNIX)
    foreach(entry IN LISTS ARGN)
      if(entry MATCHES "^QT_")
        list(APPEND entries "WINE${entry}")
      endif()
    endforeach()
  endif()
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# The tests labelled threads decode side by side: the ThreadSanitizer build
# makes these alone (build preset tsan).
add_custom_target(thread_tests)

# add_project_test(NAME SOURCES... [LIBRARIES ...] [ENVIRONMENT ...] [LABELS ...] [TIMEOUT seconds] [FUNCTIONS ...])
# A minute unless told: a window test whose modal box missed its timer fails soon.
# Of kind unit (tests/test_kinds.cmake): it runs offline, without root and without a display (windows offscreen).
# FUNCTIONS: a QtTest program's test functions, each run alone as a test of its own, NAME.FUNCTION.
function(add_project_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT;LABELS;FUNCTIONS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_warnings ${ARG_LIBRARIES})
  if(ARG_FUNCTIONS)
    set(tests "")
    foreach(function IN LISTS ARG_FUNCTIONS)
      add_kind_test(${name}.${function} unit TIMEOUT ${ARG_TIMEOUT} COMMAND ${name} ${function} LABELS ${ARG_LABELS})
      list(APPEND tests ${name}.${function})
    endforeach()
  else()
    add_kind_test(${name} unit TIMEOUT ${ARG_TIMEOUT} COMMAND ${name} LABELS ${ARG_LABELS})
    set(tests ${name})
  endif()
  if(WITH_THREAD_SANITIZER)
    list(APPEND ARG_ENVIRONMENT
      "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/thread_sanitizer/suppressions.supp halt_on_error=1")
  endif()
  if(ARG_ENVIRONMENT)
    project_test_environment(environment ${ARG_ENVIRONMENT})
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  # Windows drawn on a real display (Qt's windows platform, under wine) share
  # it: one such test at a time, or one's windows would cover and repaint another's.
  if(ARG_ENVIRONMENT MATCHES "QT_QPA_PLATFORM=windows")
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK display)
  endif()
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(thread_tests ${name})
  endif()
endfunction()

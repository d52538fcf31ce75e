# Every test names the one kind of machine it needs: unit (offline, no root,
# no display), desktop (a virtual X server, a window manager, AT-SPI) or
# package (cpack, Debian's checkers, a clean root made as root), so that
# `ctest -L unit` is the whole of what a package build can run. Every test is
# added through add_kind_test (or add_desktop_test, which uses it), so none
# can be without its kind, or of two.

# add_kind_test(NAME KIND TIMEOUT seconds COMMAND... [WORKING_DIRECTORY dir] [LABELS label...])
# Other properties (ENVIRONMENT, fixtures) are set on the test afterwards; its labels are this one's.
function(add_kind_test name kind)
  cmake_parse_arguments(ARG "" "TIMEOUT;WORKING_DIRECTORY" "COMMAND;LABELS" ${ARGN})
  set(TEST_KINDS unit desktop package)
  if(NOT kind IN_LIST TEST_KINDS)
    message(FATAL_ERROR "test ${name}: kind '${kind}' is none of ${TEST_KINDS}")
  endif()
  if(NOT ARG_TIMEOUT OR NOT ARG_COMMAND OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "test ${name}: add_kind_test(NAME KIND TIMEOUT seconds COMMAND... [WORKING_DIRECTORY dir] [LABELS ...]), "
      "not '${ARGN}'")
  endif()
  foreach(label IN LISTS ARG_LABELS)
    if(label IN_LIST TEST_KINDS)
      message(FATAL_ERROR "test ${name}: a kind ('${label}') among its other labels")
    endif()
  endforeach()
  set(directory "")
  if(ARG_WORKING_DIRECTORY)
    set(directory WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND} ${directory})
  set_tests_properties(${name} PROPERTIES LABELS "${kind};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# add_desktop_test(NAME FILE [KIND kind] TIMEOUT seconds [SCRIPT] [ARGS argument...] [LABELS label...])
# A Python test file run by pytest in Debian's own Python (DESKTOP_PYTHON),
# or with SCRIPT the file run as a script. Either imports the desktop driver
# (tools/desktop, whose pytest plugin gives the Desktop fixture) and the
# tests' expected texts (tests/expected_texts.py) through PYTHONPATH, and
# finds the layout file the build writes in LAYOUT_FILE. pytest's JUnit file
# goes beside the build: NAME.junit.xml in the test's build folder. Kind
# desktop unless told (the clean root's test is a package's).
function(add_desktop_test name file)
  cmake_parse_arguments(ARG "SCRIPT" "KIND;TIMEOUT" "ARGS;LABELS" ${ARGN})
  if(NOT ARG_KIND)
    set(ARG_KIND desktop)
  endif()
  get_filename_component(file ${file} ABSOLUTE)
  set(directory ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_SCRIPT)
    set(command ${DESKTOP_PYTHON} ${file} ${ARG_ARGS})
  else()
    set(directory ${CMAKE_CURRENT_SOURCE_DIR})
    # Run in the file's folder, so that tests are named FILE::TEST; -p
    # no:cacheprovider: nothing written there. -rfE: each failed test's name
    # among the last lines (as wide as COLUMNS).
    set(command ${DESKTOP_PYTHON} -m pytest -p desktop.pytest_plugin -p no:cacheprovider -rfE -v --tb=short
      --junit-xml=${CMAKE_CURRENT_BINARY_DIR}/${name}.junit.xml -o junit_suite_name=${name}
      --rootdir=${CMAKE_CURRENT_SOURCE_DIR} ${file} ${ARG_ARGS})
  endif()
  add_kind_test(${name} ${ARG_KIND} TIMEOUT ${ARG_TIMEOUT} COMMAND ${command} LABELS ${ARG_LABELS}
    WORKING_DIRECTORY ${directory})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "PYTHONPATH=${PROJECT_SOURCE_DIR}/tools:${PROJECT_SOURCE_DIR}/tests;LAYOUT_FILE=$<TARGET_PROPERTY:layout_json,FILE>;COLUMNS=160")
endfunction()

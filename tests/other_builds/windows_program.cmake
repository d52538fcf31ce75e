# The Windows program, built with the Windows Qt of the cache and checked
# under wine: the zip and installer cpack makes in the windows preset's tree,
# a second build's zip, the zip's program as a user runs it, the installer's
# install, start, upgrade and removal, and the program's own tests built for
# Windows (windows-tests preset), whose zip, every stand-in face packed, is
# judged against the Linux render whole.
#
# The Windows Qt takes the better part of an hour on two cores to build, once
# a machine: the test command runs these where it is in the cache already
# (WINDOWS_PROGRAM_TESTS=AUTO), tools/windows.sh builds it (ON).
set(WINDOWS_PROGRAM_TESTS AUTO CACHE STRING
  "The Windows program's tests: ON, OFF, or AUTO (where the Windows Qt is in the machine's cache)")
set_property(CACHE WINDOWS_PROGRAM_TESTS PROPERTY STRINGS AUTO ON OFF)
set(windows_qt_built ${VIZITKA_WINDOWS_QT}/lib/cmake/Qt6/Qt6Config.cmake)
if(WINDOWS_PROGRAM_TESTS STREQUAL "OFF" OR (WINDOWS_PROGRAM_TESTS STREQUAL "AUTO" AND NOT EXISTS ${windows_qt_built}))
  add_kind_test(windows_qt unit TIMEOUT 60 LABELS windows COMMAND ${CMAKE_COMMAND} -E echo
    "skipped: the Windows Qt is not in ${VIZITKA_WINDOWS_QT}, so neither are the Windows program's tests: tools/windows.sh builds it, once a machine")
  set_tests_properties(windows_qt PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
  return()
endif()

set(windows_tools ${PROJECT_SOURCE_DIR}/tools/windows)
preset_tree(windows_tree windows)
preset_tree(windows_tests_tree windows-tests)
set(zip ${windows_tree}/Vizitka-${PROJECT_VERSION}-win64.zip)
set(faces_zip ${windows_tests_tree}/Vizitka-${PROJECT_VERSION}-win64.zip)
set(layout $<TARGET_PROPERTY:layout_json,FILE>)
# The card as Linux draws it, with every stand-in: the committed render, which
# window_render_test holds this build's render to.
set(card_checks --layout ${layout} --icon ${PROJECT_SOURCE_DIR}/assets/icon.ico
  --render ${WINDOW_RENDERS}/card.png)

add_kind_test(windows_qt unit TIMEOUT 5400 LABELS windows COMMAND bash ${windows_tools}/build-qt.sh)
set_tests_properties(windows_qt PROPERTIES PROCESSORS ${EVERY_JOB}
  FIXTURES_SETUP windows_qt FIXTURES_REQUIRED windows_libraries COST 2000)

# The zip and the installer a user downloads.
add_build(windows windows 1800 PACKAGE REQUIRES windows_qt)
add_kind_test(windows_zip unit TIMEOUT 120 LABELS windows COMMAND bash ${windows_tools}/zip_check.sh ${zip})
set_tests_properties(windows_zip PROPERTIES FIXTURES_REQUIRED windows_tree)
add_kind_test(windows_zip_same_bytes unit TIMEOUT 1800 LABELS windows WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMAND bash ${windows_tools}/same_zip_check.sh ${zip} windows ${windows_tree}-again)
set_tests_properties(windows_zip_same_bytes PROPERTIES PROCESSORS ${EVERY_JOB}
  FIXTURES_REQUIRED windows_tree)
# Of the named faces, a plain Windows 10 or 11 lacks Bookman Old Style, and has
# MS Sans Serif only as a bitmap face: the zip brings their stand-ins, whose
# labels must draw as on Linux. Comic Sans MS and Arial Black are Windows' own,
# which wine draws with faces of its own. Measured: 20240 pixels of glyph
# edges in those labels; with every stand-in packed, 21400 in every label.
add_desktop_test(windows_program ${windows_tools}/wine_check.py SCRIPT TIMEOUT 300 LABELS windows
  ARGS ${zip} release ${card_checks} --packed "Bookman Old Style" --packed "MS Sans Serif" --glyph-edges-at-most 22000)
set_tests_properties(windows_program PROPERTIES FIXTURES_REQUIRED windows_tree)
add_desktop_test(windows_installer ${windows_tools}/msi_check.py SCRIPT TIMEOUT 600 LABELS windows
  ARGS ${windows_tree}/Vizitka-${PROJECT_VERSION}-win64.msi ${zip} ${layout})
set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED windows_tree)

# The program's own tests, on a desktop of their own; and their zip's card,
# every stand-in packed, as Linux draws it but for glyph edges.
add_build(windows-tests windows 2400 PACKAGE REQUIRES windows_qt)
add_tests_of(windows-tests windows 1200 KIND desktop
  ${DESKTOP_PYTHON} -m desktop bash ${windows_tools}/wine_ctest.sh ${windows_tests_tree} windows-tests)
set_tests_properties(windows-tests_tests PROPERTIES ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tools)
add_desktop_test(windows_program_faces ${windows_tools}/wine_check.py SCRIPT TIMEOUT 300 LABELS windows
  ARGS ${faces_zip} faces ${card_checks}
    --packed "Comic Sans MS" --packed "Bookman Old Style" --packed "Arial Black" --packed "MS Sans Serif"
    --glyph-edges-at-most 24000)
set_tests_properties(windows_program_faces PROPERTIES FIXTURES_REQUIRED windows-tests_tree)

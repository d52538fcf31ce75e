# The Windows program, built with the Windows Qt of the cache and checked
# under wine: the zip and installer cpack makes in the windows preset's tree,
# a second build's zip, the zip's program as a user runs it (at 100 % and at
# other scale factors), the installer's install, start, upgrade and removal,
# what UI Automation shows of both windows, and the program's own tests built
# for Windows (windows-tests preset), whose zip, every stand-in face packed,
# is judged against the Linux render whole. The checks are in tests/windows/.
#
# windows_qt builds the Windows Qt into the machine's cache where it is not
# there yet (once a machine, the better part of the first run), so that every
# run tests the Windows program. OFF leaves all of it out, and says so.
option(WINDOWS_PROGRAM_TESTS "The Windows program's tests (the Windows Qt built into the cache where missing)" ON)
if(WINDOWS_PROGRAM_TESTS STREQUAL "AUTO")  # a tree configured when only a cached Qt was tested
  set_property(CACHE WINDOWS_PROGRAM_TESTS PROPERTY VALUE ON)
endif()
if(NOT WINDOWS_PROGRAM_TESTS)
  add_kind_test(windows_qt unit TIMEOUT 60 LABELS windows COMMAND ${CMAKE_COMMAND} -E echo
    "skipped: WINDOWS_PROGRAM_TESTS is OFF, so the Windows program is not tested")
  set_tests_properties(windows_qt PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
  # The Qt-free tests still run on Windows, in a tree of their own.
  add_build(cross-windows cross 1800 REQUIRES windows_libraries)
  preset_tree(cross_windows_tree cross-windows)
  add_tests_of(cross-windows cross 1800 bash ${PROJECT_SOURCE_DIR}/tools/windows/wine_ctest.sh ${cross_windows_tree} cross-windows)
  return()
endif()

set(windows_tools ${PROJECT_SOURCE_DIR}/tools/windows)
set(windows_checks ${PROJECT_SOURCE_DIR}/tests/windows)
preset_tree(windows_tree windows)
preset_tree(windows_tests_tree windows-tests)
set(zip ${windows_tree}/Vizitka-${PROJECT_VERSION}-win64.zip)
set(faces_zip ${windows_tests_tree}/Vizitka-${PROJECT_VERSION}-win64.zip)
set(uia_programs ${windows_tests_tree}/tests/windows)
set(layout $<TARGET_PROPERTY:layout_json,FILE>)
# The card as Linux draws it, with every stand-in: the committed render, which
# window_render_test holds this build's render to.
set(card_checks --layout ${layout} --icon ${PROJECT_SOURCE_DIR}/assets/icon.ico
  --render ${WINDOW_RENDERS}/card.png)

# It needs none of the Windows libraries, and is built beside them; it waits
# for another run's build.
add_kind_test(windows_qt unit TIMEOUT 3600 LABELS windows COMMAND ${BUILD_PRIORITY} bash ${windows_tools}/build-qt.sh)
set_tests_properties(windows_qt PROPERTIES PROCESSORS ${HALF_THE_JOBS} FIXTURES_SETUP windows_qt COST 2000)

# The zip and the installer a user downloads.
add_build(windows windows 1800 PACKAGE REQUIRES windows_qt windows_libraries)
add_kind_test(windows_zip unit TIMEOUT 120 LABELS windows COMMAND bash ${windows_checks}/zip_check.sh ${zip})
set_tests_properties(windows_zip PROPERTIES FIXTURES_REQUIRED windows_tree)
add_kind_test(windows_zip_same_bytes unit TIMEOUT 1800 LABELS windows WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMAND ${BUILD_PRIORITY} bash ${windows_checks}/same_zip_check.sh ${zip} windows ${windows_tree}-again)
set_tests_properties(windows_zip_same_bytes PROPERTIES PROCESSORS ${HALF_THE_JOBS}
  FIXTURES_REQUIRED windows_tree)
# Of the named faces, a plain Windows 10 or 11 lacks Bookman Old Style, and has
# MS Sans Serif only as a bitmap face: the zip brings their stand-ins, whose
# labels must draw as on Linux. Comic Sans MS and Arial Black are Windows' own,
# which wine draws with faces of its own. Measured: 20240 pixels of glyph
# edges in those labels; with every stand-in packed, 21400 in every label.
add_desktop_test(windows_program ${windows_checks}/wine_check.py SCRIPT TIMEOUT 300 LABELS windows
  ARGS ${zip} release ${card_checks} --packed "Bookman Old Style" --packed "MS Sans Serif" --glyph-edges-at-most 22000)
set_tests_properties(windows_program PROPERTIES FIXTURES_REQUIRED windows_tree)
add_desktop_test(windows_installer ${windows_checks}/msi_check.py SCRIPT TIMEOUT 600 LABELS windows
  ARGS ${windows_tree}/Vizitka-${PROJECT_VERSION}-win64.msi ${zip} ${layout})
set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED windows_tree)

# The program's own tests, on a desktop of their own; and their zip's card,
# every stand-in packed, as Linux draws it but for glyph edges.
add_build(windows-tests windows 2400 PACKAGE REQUIRES windows_qt windows_libraries)
add_tests_of(windows-tests windows 1200 KIND desktop
  ${DESKTOP_PYTHON} -m desktop bash ${windows_tools}/wine_ctest.sh ${windows_tests_tree} windows-tests)
set_tests_properties(windows-tests_tests PROPERTIES ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tools)
add_desktop_test(windows_program_faces ${windows_checks}/wine_check.py SCRIPT TIMEOUT 300 LABELS windows
  ARGS ${faces_zip} faces ${card_checks}
    --packed "Comic Sans MS" --packed "Bookman Old Style" --packed "Arial Black" --packed "MS Sans Serif"
    --glyph-edges-at-most 24000)
set_tests_properties(windows_program_faces PROPERTIES FIXTURES_REQUIRED windows-tests_tree)

# What a screen reader is offered, through UI Automation, in two parts by who
# reads it: wine's own client from outside the program (each window's own
# element), and a stand-in uiautomationcore.dll inside the program's process
# (the whole tree), which the windows-tests build makes with the client.
foreach(part IN ITEMS wine-client stand-in)
  string(REPLACE "-" "_" name windows_uia_by_${part})
  add_desktop_test(${name} ${windows_checks}/uia_check.py SCRIPT TIMEOUT 300 LABELS windows
    ARGS ${part} ${zip} ${uia_programs} ${layout})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "windows_tree;windows-tests_tree")
endforeach()

# Both windows at 125, 150 and 200 %, each beside the Linux build's drawing at
# the same QT_SCALE_FACTOR (render_window), by windows_program's bounds per
# unit of area. Measured at 125 %: in the card's packed labels 27626 pixels of
# glyph edges (at most 34375), none beyond; where no face draws, none.
foreach(percent IN ITEMS 125 150 200)
  add_desktop_test(windows_program_at_${percent} ${windows_checks}/scale_check.py SCRIPT TIMEOUT 300 LABELS windows
    ARGS ${zip} ${percent} $<TARGET_FILE:render_window>
      --layout ${layout} --packed "Bookman Old Style" --packed "MS Sans Serif" --glyph-edges-at-most 22000)
  set_tests_properties(windows_program_at_${percent} PROPERTIES FIXTURES_REQUIRED windows_tree)
endforeach()

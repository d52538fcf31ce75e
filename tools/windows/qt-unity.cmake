# Included by Qt's own configure (CMAKE_PROJECT_INCLUDE, tools/windows/build-qt.sh):
# its libraries, its bundled HarfBuzz and the platform plugins compile as
# CMake's unity build, eight sources a file, so that each batch reads the
# headers and Qt's precompiled one once, and instantiates each template once:
# under half the processor time of a source a file. The sources that cannot
# share a file are compiled alone, as qt-unity-alone.txt lists them.
include_guard(GLOBAL)
function(vizitka_qt_unity_build)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qt-unity-alone.txt alone REGEX "^[^#]")
  list(TRANSFORM alone PREPEND ${CMAKE_SOURCE_DIR}/)
  foreach(target Core Gui Widgets Test BundledHarfbuzz FbSupportPrivate
      QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QMinimalIntegrationPlugin)
    set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
    set_source_files_properties(${alone} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
# Once every target is defined, at the end of Qt's top folder.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vizitka_qt_unity_build)

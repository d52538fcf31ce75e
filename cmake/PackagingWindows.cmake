# `cpack` in a Windows build folder makes Vizitka-VERSION-win64.zip: the
# program with every library it loads, so that it runs on a Windows machine
# with nothing installed.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Vizitka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vizitka-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

# Qt's libraries and its Windows platform plugin, where the program looks for them.
foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

find_file(JPEG_DLL NAMES libjpeg-62.dll jpeg62.dll PATH_SUFFIXES bin REQUIRED)
install(FILES ${JPEG_DLL} DESTINATION .)

# The compiler's own runtime: the C++ library, libgcc, the stack guard, threads.
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    install(FILES ${path} DESTINATION .)
  endforeach()
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
include(CPack)

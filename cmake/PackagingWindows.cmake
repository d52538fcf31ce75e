# `cpack` in a Windows build folder makes Vizitka-VERSION-win64.zip, one
# folder of the program with every library it loads, so that it runs on a
# Windows machine with nothing installed, and Vizitka-VERSION-win64.msi, an
# installer of the same files (cmake/WindowsPackages.cmake makes both from
# what cpack installs, stripped).
include(${CMAKE_CURRENT_LIST_DIR}/WindowsIdentity.cmake)

# What the program loads, besides itself, relative to its folder: cpack
# strips them with the program. A target's file is named by a generator
# expression, which install(CODE) evaluates.
set(loaded_files "")
function(install_loaded path name destination)
  install(FILES ${path} DESTINATION ${destination})
  if(destination STREQUAL ".")
    list(APPEND loaded_files ${name})
  else()
    list(APPEND loaded_files ${destination}/${name})
  endif()
  set(loaded_files ${loaded_files} PARENT_SCOPE)
endfunction()
function(install_loaded_target target destination)
  install_loaded($<TARGET_FILE:${target}> $<TARGET_FILE_NAME:${target}> ${destination})
  set(loaded_files ${loaded_files} PARENT_SCOPE)
endfunction()

# Qt's libraries, its Windows platform plugin and the reader of .ico files
# (the program's icon), where the program looks for them.
foreach(module Core Gui Widgets)
  install_loaded_target(Qt6::${module} .)
endforeach()
install_loaded_target(Qt6::QWindowsIntegrationPlugin platforms)
install_loaded_target(Qt6::QICOPlugin imageformats)

find_file(JPEG_DLL NAMES libjpeg-62.dll jpeg62.dll PATH_SUFFIXES bin REQUIRED)
get_filename_component(jpeg_name ${JPEG_DLL} NAME)
install_loaded(${JPEG_DLL} ${jpeg_name} .)

# The compiler's own runtime: the C++ library, libgcc, the stack guard, threads.
set(runtime_dlls libstdc++-6.dll libgcc_s_seh-1.dll libssp-0.dll libwinpthread-1.dll)
if(MINGW)
  foreach(dll IN LISTS runtime_dlls)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    install_loaded(${path} ${dll} .)
  endforeach()
endif()

# Stripped as cpack strips the program (CPACK_STRIP_FILES), which strips only
# what install(TARGETS) puts in place: the libraries lose their symbol
# tables and debug sections, not what they export.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file IN ITEMS ${loaded_files})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsNotices.cmake)
endif()

set(CPACK_PACKAGE_NAME Vizitka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vizitka-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "${VIZITKA_PUBLISHER}")
set(CPACK_STRIP_FILES ON)
# cpack installs and strips; the script writes the zip and the installer.
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsPackages.cmake)
set(CPACK_VIZITKA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_VIZITKA_PRODUCT_NAME "${VIZITKA_PRODUCT_NAME}")
set(CPACK_VIZITKA_PYTHON "${DESKTOP_PYTHON}")
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
set(CPACK_VIZITKA_WIXL "${WIXL}")
set(CPACK_VIZITKA_MSIBUILD "${MSIBUILD}")
# Same build, same bytes: the time stamps, strip's among them, from
# SOURCE_DATE_EPOCH, which this sets from the last commit when the caller has not.
set(VIZITKA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)

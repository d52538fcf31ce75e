# Run by cpack (its External generator) once it has installed the program,
# stripped, into CPACK_TEMPORARY_DIRECTORY: the zip of that folder, the same
# bytes from the same files (tools/windows/write_zip.py), and the installer
# of the same files (cmake/WindowsInstaller.cmake), where wixl is found.
set(folder ${CPACK_TEMPORARY_DIRECTORY})
set(zip ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
set(msi ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi)
if(NOT CPACK_VIZITKA_PYTHON)
  message(FATAL_ERROR "No Python 3 found to write the zip")
endif()
execute_process(COMMAND ${CPACK_VIZITKA_PYTHON} ${CPACK_VIZITKA_SOURCE_DIR}/tools/windows/write_zip.py
  ${folder} ${zip} $ENV{SOURCE_DATE_EPOCH} COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip})

if(CPACK_VIZITKA_WIXL AND CPACK_VIZITKA_MSIBUILD)
  set(PROJECT_SOURCE_DIR ${CPACK_VIZITKA_SOURCE_DIR})
  set(VIZITKA_PRODUCT_NAME "${CPACK_VIZITKA_PRODUCT_NAME}")
  set(VIZITKA_PUBLISHER "${CPACK_PACKAGE_VENDOR}")
  set(VIZITKA_ICON ${CPACK_VIZITKA_SOURCE_DIR}/assets/icon.ico)
  set(WIXL ${CPACK_VIZITKA_WIXL})
  set(MSIBUILD ${CPACK_VIZITKA_MSIBUILD})
  include(${CPACK_VIZITKA_SOURCE_DIR}/cmake/WindowsInstaller.cmake)
  windows_installer(${folder} ${msi} ${CPACK_PACKAGE_VERSION})
  list(APPEND CPACK_EXTERNAL_BUILT_PACKAGES ${msi})
else()
  message(STATUS "No wixl and msibuild (Debian's wixl and msitools): no installer, the zip alone")
endif()

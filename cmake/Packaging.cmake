# `cpack` in a build folder makes a Debian package of what `cmake --install` puts in place;
# for Windows, a zip (cmake/PackagingWindows.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()
if(NOT PACK_SUBSTITUTE_FONTS)
  # Its copyright file and dependencies are those of the stand-in faces.
  message(STATUS "PACK_SUBSTITUTE_FONTS is off: no Debian package from this build")
  return()
endif()
if(PACK_SYSTEM_FACES)
  # Its copyright file lists only the comic face: no package of a program that carries more.
  message(STATUS "PACK_SYSTEM_FACES is on: no Debian package from this build")
  return()
endif()
include(GNUInstallDirs)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vizitka)

# The changelog's newest entry names the release, its maintainer and its date:
# written there once, and it must agree with project(VERSION).
file(STRINGS ${packaging}/changelog changelog ENCODING UTF-8)
list(GET changelog 0 newest)
string(REGEX MATCH "^vizitka \\(([^)]+)\\)" _ "${newest}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 signature)
string(REGEX MATCH "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+ [A-Z][a-z][a-z] [0-9]+) " _ "${signature}")
set(VIZITKA_MAINTAINER "${CMAKE_MATCH_1}")
set(VIZITKA_DATE "${CMAKE_MATCH_2}")

# Gzipped as Debian wants it: -9, and no name or time stamp inside.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
function(gzip_for_package source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${GZIP_EXECUTABLE} -DSOURCE=${source} -DOUTPUT=${output}
      -P ${PROJECT_SOURCE_DIR}/cmake/GzipForPackage.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/GzipForPackage.cmake VERBATIM)
endfunction()
gzip_for_package(${packaging}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
configure_file(${packaging}/Vizitka.1.in ${CMAKE_CURRENT_BINARY_DIR}/Vizitka.1 @ONLY)
gzip_for_package(${CMAKE_CURRENT_BINARY_DIR}/Vizitka.1 ${CMAKE_CURRENT_BINARY_DIR}/Vizitka.1.gz)
add_custom_target(package_docs ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/Vizitka.1.gz)

# A licence text as a DEP-5 field continues: indented one space, "." for a blank line.
function(dep5_text file skip_lines output)
  file(STRINGS ${file} lines ENCODING UTF-8)
  list(SUBLIST lines ${skip_lines} -1 lines)
  while(lines)  # the blank lines in front
    list(GET lines 0 first)
    if(NOT first MATCHES "^[ \t]*$")
      break()
    endif()
    list(POP_FRONT lines)
  endwhile()
  set(text "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND text " ${line}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

# The program's licence, from LICENSE: its title, then its copyright line, then the words.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines LIMIT_COUNT 3)
list(GET license_lines 2 copyright_line)
string(REGEX REPLACE "^Copyright \\(c\\) " "" VIZITKA_COPYRIGHT "${copyright_line}")
dep5_text(${PROJECT_SOURCE_DIR}/LICENSE 3 EXPAT_TEXT)
# The comic face's, from its npm package: its copyright line, then the OFL.
set(balsamiq_package ${VIZITKA_COMIC_FACE})
file(STRINGS ${balsamiq_package}/LICENSE_FONT font_lines LIMIT_COUNT 1 ENCODING UTF-8)
string(REGEX REPLACE "^Copyright " "" BALSAMIQ_COPYRIGHT "${font_lines}")
dep5_text(${balsamiq_package}/LICENSE_FONT 1 OFL_TEXT)
file(READ ${balsamiq_package}/package.json balsamiq_json)
string(JSON BALSAMIQ_VERSION GET "${balsamiq_json}" version)
configure_file(${packaging}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Vizitka.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vizitka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal card and map-area calculator, in Russian")
file(READ ${packaging}/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "${VIZITKA_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and libjpeg packages the program links
# Added to what shlibdeps finds: the stand-in faces Debian has, not packed in the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, fonts-inter, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The same package under any umask.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebPermissions.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebPermissions.cmake)
# Same build, same bytes: cpack takes its time stamps from SOURCE_DATE_EPOCH,
# which this sets from the last commit when the caller has not.
set(VIZITKA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)

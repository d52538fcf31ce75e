# The notices the licences of what the Windows program carries ask for, into
# licenses/ beside LICENSE.txt: each work's licence texts, where its source
# is, and how to replace Qt. Read from the sources tools/windows/ builds from
# (Debian's, in the machine's cache) and from Debian's own copyright files of
# the compiler's runtime and the faces. README.txt there says which is whose.

# debian_source(VAR FOLDER): "NAME VERSION" of the Debian source package unpacked in FOLDER.
function(debian_source var folder)
  file(STRINGS ${folder}/debian/changelog first LIMIT_COUNT 1)
  string(REGEX MATCH "^([^ ]+) \\(([^)]+)\\)" _ "${first}")
  set(${var} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# built_from(VAR PACKAGE): "PACKAGE VERSION (source SOURCE VERSION)" of an installed Debian package.
find_program(DPKG_QUERY dpkg-query)
function(built_from var package)
  set(${var} "${package}" PARENT_SCOPE)
  if(DPKG_QUERY)
    execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${Package} \${Version} (source \${source:Package} \${source:Version})"
      ${package} OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(described)
      set(${var} "Debian's package ${described}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

file(GLOB qt_source LIST_DIRECTORIES true ${VIZITKA_SOURCES}/qt6-base/qt6-base-*)
file(GLOB jpeg_source LIST_DIRECTORIES true ${VIZITKA_SOURCES}/libjpeg-turbo/libjpeg-turbo-*)
if(NOT IS_DIRECTORY "${qt_source}" OR NOT IS_DIRECTORY "${jpeg_source}")
  message(FATAL_ERROR "No source of Qt or libjpeg-turbo in ${VIZITKA_SOURCES}, whose notices the zip carries: "
    "run tools/setup.sh")
endif()
debian_source(qt_package ${qt_source})
debian_source(jpeg_package ${jpeg_source})
string(REGEX REPLACE "^qt6-base " "" QT_DEBIAN_VERSION "${qt_package}")
set(QT_VERSION ${Qt6_VERSION})
set(JPEG_PACKAGE "${jpeg_package}")
built_from(GCC_RUNTIME gcc-mingw-w64-x86-64-posix-runtime)
built_from(MINGW_RUNTIME mingw-w64-x86-64-dev)

set(gcc_copyright /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
set(notices
  "${qt_source}/LICENSES/LGPL-3.0-only.txt|LGPL-3.0.txt"
  "${qt_source}/LICENSES/GPL-3.0-only.txt|GPL-3.0.txt"
  "${qt_source}/debian/copyright|Qt-copyright.txt"
  "${PROJECT_SOURCE_DIR}/tools/windows/qtbase-directwrite-needs-direct2d.patch|Qt-build/qtbase-directwrite-needs-direct2d.patch"
  "${PROJECT_SOURCE_DIR}/tools/windows/build-qt.sh|Qt-build/build-qt.sh"
  "${jpeg_source}/LICENSE.md|libjpeg-turbo.txt"
  "${jpeg_source}/README.ijg|libjpeg-turbo-README.ijg.txt"
  "${gcc_copyright}|GCC-runtime.txt"
  "${mingw_copyright}|mingw-w64.txt"
)

# The faces the program carries, packed into it or beside it in fonts/.
set(FACE_NOTICES "")
get_property(faces GLOBAL PROPERTY VIZITKA_SHIPPED_FACES)
list(REMOVE_DUPLICATES faces)
foreach(face IN LISTS faces)
  if(face STREQUAL "balsamiq-sans")
    set(files "Balsamiq Sans, packed into Vizitka.exe")
    set(licence "the SIL Open Font License 1.1")
    set(copyright ${VIZITKA_COMIC_FACE}/LICENSE_FONT)
    set(notice Balsamiq-Sans.txt)
    set(origin "npm's package @expo-google-fonts/balsamiq-sans")
  elseif(face STREQUAL "urw-base35")
    set(files "fonts\\URWBookman-*.otf, URW Bookman")
    set(licence "the GNU AGPL version 3 with a font exception")
    set(copyright /usr/share/doc/fonts-urw-base35/copyright)
    set(notice URW-Bookman.txt)
    built_from(origin fonts-urw-base35)
  elseif(face STREQUAL "dejavu")
    set(files "fonts\\DejaVuSans*.ttf, DejaVu Sans")
    set(licence "the Bitstream Vera licence (DejaVu's changes in the public domain)")
    set(copyright /usr/share/doc/fonts-dejavu-core/copyright)
    set(notice DejaVu.txt)
    built_from(origin fonts-dejavu-core)
  elseif(face STREQUAL "inter")
    set(files "Inter Black, packed into Vizitka.exe")
    set(licence "the SIL Open Font License 1.1")
    set(copyright /usr/share/doc/fonts-inter/copyright)
    set(notice Inter.txt)
    built_from(origin fonts-inter)
  endif()
  if(PACK_SYSTEM_FACES AND NOT face STREQUAL "balsamiq-sans")
    string(REGEX REPLACE "^fonts\\\\[^,]+, (.*)$" "\\1, packed into Vizitka.exe" files "${files}")
  endif()
  string(APPEND FACE_NOTICES "\n${files}\n    From ${origin}.\n    Under ${licence}: ${notice}.\n")
  list(APPEND notices "${copyright}|${notice}")
endforeach()

set(notice_dir ${CMAKE_CURRENT_BINARY_DIR}/licenses)
foreach(entry IN LISTS notices)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 target)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "The notice ${source} for the zip's licenses/${target} is missing")
  endif()
  get_filename_component(folder ${target} DIRECTORY)
  get_filename_component(name ${target} NAME)
  install(FILES ${source} DESTINATION licenses/${folder} RENAME ${name})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/licenses-README.txt.in ${notice_dir}/README.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Qt.txt.in ${notice_dir}/Qt.txt @ONLY)
install(FILES ${notice_dir}/README.txt ${notice_dir}/Qt.txt DESTINATION licenses)

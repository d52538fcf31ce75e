# windows_installer(FOLDER OUTPUT VERSION): an MSI of FOLDER (the program's
# folder, as the zip holds it), made with Debian's wixl from a WiX source
# written here. Installed for every user under Program Files\Vizitka, with a
# Start menu shortcut "Моя визитка" and an entry under Settings → Apps (name,
# version, publisher, icon); the upgrade code never changes, so that a later
# version replaces this one, and each file's component keeps its identifier.
# Needs VIZITKA_PRODUCT_NAME, VIZITKA_PUBLISHER (cmake/WindowsIdentity.cmake),
# VIZITKA_ICON, WIXL and MSIBUILD.
# From the command line, with this project's identity:
#   cmake -DFOLDER=DIR -DOUTPUT=F.msi [-DVERSION=X.Y.Z] -P cmake/WindowsInstaller.cmake

set(VIZITKA_UPGRADE_CODE 98DEA40B-BADF-4ECE-81D7-53C8568C413C)
# The namespace of the product's and its components' identifiers.
set(VIZITKA_GUID_NAMESPACE 1547685A-DE94-4D03-BA6F-C391A4BA6C7D)

function(xml_escape var text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(guid_of var name)
  string(UUID guid NAMESPACE ${VIZITKA_GUID_NAMESPACE} NAME "${name}" TYPE SHA1 UPPER)
  set(${var} "{${guid}}" PARENT_SCOPE)
endfunction()

# The <Directory> elements of FOLDER/relative's contents, with a component
# for each file; appends each component's id to `components`.
function(installer_directory var folder relative indent)
  set(xml "")
  set(here ${folder})
  if(relative)
    set(here ${folder}/${relative})
  endif()
  file(GLOB names LIST_DIRECTORIES true RELATIVE ${here} ${here}/*)
  list(SORT names)
  foreach(name IN LISTS names)
    set(path ${name})
    if(relative)
      set(path ${relative}/${name})
    endif()
    string(MAKE_C_IDENTIFIER "${path}" id)
    xml_escape(escaped_name "${name}")
    if(IS_DIRECTORY ${here}/${name})
      installer_directory(inner ${folder} ${path} "${indent}  ")
      string(APPEND xml "${indent}<Directory Id=\"d_${id}\" Name=\"${escaped_name}\">\n${inner}${indent}</Directory>\n")
    else()
      guid_of(guid "component:${path}")
      string(APPEND xml "${indent}<Component Id=\"c_${id}\" Guid=\"${guid}\" Win64=\"yes\">\n")
      xml_escape(source "${INSTALLER_SOURCE_PREFIX}${path}")
      string(APPEND xml "${indent}  <File Id=\"f_${id}\" Source=\"${source}\" KeyPath=\"yes\"/>\n")
      if(path STREQUAL "Vizitka.exe")
        xml_escape(shortcut "${VIZITKA_PRODUCT_NAME}")
        string(APPEND xml "${indent}  <Shortcut Id=\"start_menu\" Directory=\"ProgramMenuFolder\" Name=\"${shortcut}\"\n"
          "${indent}            Target=\"[#f_${id}]\" WorkingDirectory=\"INSTALLDIR\" Icon=\"program.ico\"\n"
          "${indent}            Description=\"Визитка автора и считалка площади через масштаб\"/>\n")
      endif()
      string(APPEND xml "${indent}</Component>\n")
      set_property(GLOBAL APPEND PROPERTY VIZITKA_INSTALLER_COMPONENTS c_${id})
    endif()
  endforeach()
  set(${var} "${xml}" PARENT_SCOPE)
endfunction()

function(windows_installer folder output version)
  if(NOT EXISTS ${folder}/Vizitka.exe)
    message(FATAL_ERROR "No Vizitka.exe in ${folder}")
  endif()
  # wixl reads sources by paths relative to where it runs: a folder of its own.
  set(work ${output}.work)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(COPY_FILE ${VIZITKA_ICON} ${work}/program.ico)
  file(RELATIVE_PATH INSTALLER_SOURCE_PREFIX ${work} ${folder})
  string(APPEND INSTALLER_SOURCE_PREFIX "/")
  set_property(GLOBAL PROPERTY VIZITKA_INSTALLER_COMPONENTS "")
  installer_directory(files ${folder} "" "          ")
  get_property(components GLOBAL PROPERTY VIZITKA_INSTALLER_COMPONENTS)
  set(references "")
  foreach(component IN LISTS components)
    string(APPEND references "      <ComponentRef Id=\"${component}\"/>\n")
  endforeach()
  guid_of(product_code "product:${version}")
  xml_escape(name "${VIZITKA_PRODUCT_NAME}")
  xml_escape(publisher "${VIZITKA_PUBLISHER}")
  set(wxs ${work}/program.wxs)
  file(WRITE ${wxs} "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<!-- Made by cmake/WindowsInstaller.cmake. -->
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Product Id=\"${product_code}\" Name=\"${name}\" Version=\"${version}\" Manufacturer=\"${publisher}\"
           Language=\"1049\" Codepage=\"1251\" UpgradeCode=\"{${VIZITKA_UPGRADE_CODE}}\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perMachine\" SummaryCodepage=\"1251\"
             Description=\"Vizitka ${version}\" Comments=\"Vizitka ${version}, the author's card and a map-area calculator\"/>
    <MajorUpgrade DowngradeErrorMessage=\"Уже установлена более новая версия «${name}».\"/>
    <Media Id=\"1\" Cabinet=\"program.cab\" EmbedCab=\"yes\"/>
    <Icon Id=\"program.ico\" SourceFile=\"program.ico\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"program.ico\"/>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"Vizitka\">
${files}        </Directory>
      </Directory>
      <Directory Id=\"ProgramMenuFolder\"/>
    </Directory>
    <Feature Id=\"program\" Level=\"1\">
${references}    </Feature>
  </Product>
</Wix>
")
  # wixl writes the strings in the code page of WINDOWS_LANGUAGE's language,
  # but names none in the database, which msibuild then does: 1251, Cyrillic.
  file(REMOVE ${output})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru ${WIXL} -a x64 -o ${output} program.wxs
    WORKING_DIRECTORY ${work} RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed OR NOT EXISTS ${output})
    message(FATAL_ERROR "wixl could not make ${output}:\n${errors}")
  endif()
  set(codepage ${work}/_ForceCodepage.idt)
  file(WRITE ${codepage} "\r\n\r\n1251\t_ForceCodepage\r\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru ${MSIBUILD} ${output} -i ${codepage}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  file(REMOVE_RECURSE ${work})
  if(failed)
    message(FATAL_ERROR "msibuild could not set the code page of ${output}:\n${errors}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(PROJECT_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  if(NOT VERSION)
    file(STRINGS ${PROJECT_SOURCE_DIR}/CMakeLists.txt project REGEX "^project\\(")
    string(REGEX MATCH "VERSION ([0-9.]+)" _ "${project}")
    set(VERSION ${CMAKE_MATCH_1})
  endif()
  set(PROJECT_VERSION ${VERSION})
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsIdentity.cmake)
  set(VIZITKA_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
  find_program(WIXL wixl REQUIRED)
  find_program(MSIBUILD msibuild REQUIRED)
  windows_installer(${FOLDER} ${OUTPUT} ${VERSION})
endif()

# The same .deb under any umask. Run by cpack twice (CPACK_PRE_BUILD_SCRIPTS
# and CPACK_POST_BUILD_SCRIPTS). Before it packs: every folder it will pack is
# made 0755, as the umask made them (files have the modes install() gives).
# After: the .deb's three members (debian-binary, control.tar.*, data.tar.*)
# get mode 0644 in the archive's headers: cpack copies each member's mode from
# the temporary file it wrote, whose mode the umask decides too.
if(NOT DEFINED CPACK_PACKAGE_FILES)
  file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
  foreach(folder IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" ${folders})
    if(IS_DIRECTORY "${folder}")
      file(CHMOD "${folder}" PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
  return()
endif()
# An ar header is 60 bytes: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${deb} size)
  set(header 8)  # after "!<arch>\n"
  while(header LESS size)
    math(EXPR mode_at "${header} + 40")
    file(READ ${deb} mode OFFSET ${mode_at} LIMIT 8)
    if(NOT mode STREQUAL "100644  ")
      execute_process(COMMAND printf "100644  "
        COMMAND dd of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    math(EXPR size_at "${header} + 48")
    file(READ ${deb} member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    # The next header starts on an even offset.
    math(EXPR header "${header} + 60 + ${member_size} + (${member_size} % 2)")
  endwhile()
endforeach()

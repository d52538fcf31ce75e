# source_date_epoch(VAR SOURCE_DIR): the time, in seconds since 1970, that a
# build stamps on what it makes. SOURCE_DATE_EPOCH when the caller sets it (as
# Debian's package builds do), else the last commit's, else noon UTC of the
# release's date in packaging/changelog (a source tree outside git). Read by
# the configure step and by cpack as it starts.
function(source_date_epoch var source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${var} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    file(STRINGS "${source_dir}/packaging/changelog" signature REGEX "^ -- " LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX MATCH "  [A-Z][a-z][a-z], ([0-9]+ [A-Z][a-z][a-z] [0-9]+) " _ "${signature}")
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_1} 12:00 UTC" +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
      set(epoch "")
    endif()
  endif()
  set(${var} "${epoch}" PARENT_SCOPE)
endfunction()

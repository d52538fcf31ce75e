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
    # Noon UTC of "D Mon YYYY", counted in CMake alone (days from the civil date).
    set(epoch "")
    if(CMAKE_MATCH_1 MATCHES "^([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)$")
      set(day ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_3})
      set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
      list(FIND months "${CMAKE_MATCH_2}" month)
      math(EXPR month "${month} + 1")
      if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR shifted "${month} + 9")
      else()
        math(EXPR shifted "${month} - 3")
      endif()
      math(EXPR era "${year} / 400")
      math(EXPR year_of_era "${year} - ${era} * 400")
      math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${day} - 1")
      math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
      math(EXPR epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + 43200")
    endif()
  endif()
  set(${var} "${epoch}" PARENT_SCOPE)
endfunction()

# cmake -DGZIP=... -DSOURCE=... -DOUTPUT=... -P GzipForPackage.cmake
# Gzipped as Debian wants it: -9, and no name or time stamp inside.
execute_process(COMMAND ${GZIP} -9n -c ${SOURCE} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip of ${SOURCE} failed")
endif()

# cmake -DSCDOC=... -DGZIP=... -DSOURCE=page.1.scd -DOUTPUT=build/man/page.1 -P render_page.cmake
# Writes the roff page and beside it the gzipped copy that is installed
# (gzip -n: no name or time stamp inside, so the same page gives the same bytes).
get_filename_component(directory ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${OUTPUT}.new
                RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "scdoc could not read ${SOURCE}: ${problem}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
execute_process(COMMAND ${GZIP} -9 -n -c INPUT_FILE ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()

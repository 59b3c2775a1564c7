# lexora's command line, read before any window opens: the help (status 0), and
# for each refused line its one-line reason and the usage (status 2).
execute_process(COMMAND ${LEXORA} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: lexora \\[--size WxH\\]" OR NOT out MATCHES "--frame-stats FILE  write")
  message(FATAL_ERROR "lexora --help: status ${rc}, output: ${out}${err}")
endif()
execute_process(COMMAND ${LEXORA} -h RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: lexora")
  message(FATAL_ERROR "lexora -h: status ${rc}, output: ${out}${err}")
endif()

# Each case: the arguments (',' between them) and the start of the reason.
set(cases
  "--bogus|unknown option --bogus"
  "extra|unknown option extra"
  "--size|option --size needs a value"
  "--size,10x10|--size wants WIDTHxHEIGHT"
  "--size=640|--size wants WIDTHxHEIGHT"
  "--frames,0|--frames wants a whole number"
  "--speed,5000|--speed wants a factor"
  "--frame-stats=|--frame-stats wants a file name"
  "--home,${WORK}/a-file/below|--home ${WORK}/a-file/below is not a directory")
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/a-file "")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts -1 reason)
  list(REMOVE_AT parts -1)
  string(REPLACE "," ";" args "${parts}")
  execute_process(COMMAND ${LEXORA} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "lexora: ${reason}" at)
  if(NOT rc EQUAL 2 OR NOT at EQUAL 0 OR NOT err MATCHES "\nusage: lexora ")
    message(FATAL_ERROR "lexora ${args}: status ${rc}, stderr: ${err}")
  endif()
endforeach()

# What the terminal tool's script tests share: running lexora-cli and judging
# its status and output, and the small lexicon their positions are played on.
# Included by each script with include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake).

# The tool's defaults (language, and so lexicon) follow the desktop's language,
# as the window's first start does: the scripts run under an English one unless
# they say otherwise.
set(ENV{LANG} en_US.UTF-8)
foreach(name LC_ALL LC_MESSAGES LANGUAGE)
  unset(ENV{${name}})
endforeach()

# Runs `${CLI} ARGS...` and stops the test unless it exits with `expected_rc`;
# the output is left in `out` and `err` of the caller. Keywords of
# execute_process among the arguments (INPUT_FILE FILE) are its own.
macro(run_cli expected_rc)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expected_rc})
    message(FATAL_ERROR "lexora-cli ${ARGN}: status ${rc}, expected ${expected_rc}\n${out}${err}")
  endif()
endmacro()

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected /${pattern}/ in:\n${text}")
  endif()
endfunction()

# A tile set, the classic layout and a lexicon of a few words in `dir`, as the
# asset directory of a study position: AB BA AT TA AS CAT CATS SCAT.
function(make_small_lexicon dir)
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${ASSETS}/us_owl2.bag ${ASSETS}/classic.layout DESTINATION ${dir})
  file(WRITE ${WORK}/words.txt "AB\nBA\nAT\nTA\nAS\nCAT\nCATS\nSCAT\n")
  execute_process(COMMAND ${MKTRIE} ${WORK}/words.txt ${dir}/us_owl2.trie RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mktrie: ${err}")
  endif()
endfunction()

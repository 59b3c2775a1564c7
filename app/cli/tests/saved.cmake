# lexora-cli saved: no save, a sound save, an unsound save, a damaged store file.
# Run with -DCLI=<lexora-cli> -DFIXTURE=<saved_game_fixture> -DWORK=<scratch dir>.
function(run_saved home expected_rc)
  execute_process(COMMAND ${CLI} saved --home ${home} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "saved --home ${home}: status ${rc}, expected ${expected_rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected /${pattern}/ in:\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/none ${WORK}/sound ${WORK}/unsound ${WORK}/damaged)

# No store at all: nothing is created by looking.
run_saved(${WORK}/none 0)
expect("${out}" "^no saved game")
if(EXISTS ${WORK}/none/settings.db)
  message(FATAL_ERROR "saved created a settings store")
endif()

execute_process(COMMAND ${FIXTURE} ${WORK}/sound sound RESULT_VARIABLE rc)
execute_process(COMMAND ${FIXTURE} ${WORK}/unsound unsound RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "the fixture could not write its saved games")
endif()

run_saved(${WORK}/sound 0)
expect("${out}" "lexicon: us_owl2\nlayout: classic\n")
expect("${out}" "seats in play order: 2\n  1\\. MainHumanPlayer \"Jack\", level -1, lexicon us_owl2\\.trie\n  2\\. Bot \"Karl\", level 2")
expect("${out}" "turns: 3\n  1\\. placement 112:C:0,113:A:1,  score 12\n  2\\. pass        score 0\n  3\\. exchange  -9999:e:0,-9999:\\*:0,  score 0\n")
expect("${out}" "drawn tiles: 18 CA\\*IONREAIONRTE\\*LS\ncould restore: yes\ndo restore: no\ncheck: sound\n")

run_saved(${WORK}/unsound 1)
expect("${out}" "check: unsound: turn 1: position 240 is off the board")

# Random bytes where the store should be: moved aside, reported, no crash.
string(REPEAT "not a database; " 300 noise)
file(WRITE ${WORK}/damaged/settings.db "${noise}")
run_saved(${WORK}/damaged 0)
expect("${out}" "no saved game")
expect("${err}" "moved aside as .*settings\\.db\\.broken-")
file(GLOB moved ${WORK}/damaged/settings.db.broken-*)
if(NOT moved)
  message(FATAL_ERROR "the damaged store was not moved aside")
endif()

execute_process(COMMAND ${CLI} saved --home ${WORK}/absent RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^lexora-cli: not a directory: ")
  message(FATAL_ERROR "saved --home on a missing directory: status ${rc}, stderr: ${err}")
endif()

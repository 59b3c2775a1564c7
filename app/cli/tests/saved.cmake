# lexora-cli saved: no save, a sound save, an unsound save, a damaged store file.
# Run with -DCLI=<lexora-cli> -DFIXTURE=<saved_game_fixture> -DWORK=<scratch dir>.
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)

macro(run_saved home expected_rc)
  run_cli(${expected_rc} saved --home ${home})
endmacro()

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
expect("${out}" "turns: 3\n  1\\. placement 112:C:0,113:A:1,  score 6\n  2\\. pass        score 0\n  3\\. exchange  -9999:e:0,-9999:\\*:0,  score 0\n")
expect("${out}" "drawn tiles: 18 CA\\*IONREAIONRTE\\*LS\ngenerator state: stored [0-9]+:[0-9]+:[0-9]+\ncould restore: yes\ndo restore: no\ncheck: sound\n")

# A game saved before the generator's state was kept: still sound, and said so.
file(MAKE_DIRECTORY ${WORK}/old)
execute_process(COMMAND ${FIXTURE} ${WORK}/old old RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fixture could not write its old saved game")
endif()
run_saved(${WORK}/old 0)
expect("${out}" "turns: 3\n")
expect("${out}" "\ngenerator state: not stored \\(saved before it was kept\\)\ncould restore: yes\n.*check: sound\n")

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

# ---- stores that cannot be written: nothing reaches the disk, so saveGame says
# so (the fixture exits 3), and saved still shows the game on file.
include(${CMAKE_CURRENT_LIST_DIR}/unprivileged.cmake)
if(NO_UNPRIVILEGED)
  message(STATUS "skipped: read-only directory cases (root without setpriv ignores the permission bits)")
else()
  file(MAKE_DIRECTORY ${WORK}/ro-sound ${WORK}/ro-empty)
  execute_process(COMMAND ${FIXTURE} ${WORK}/ro-sound sound RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fixture could not write its saved game")
  endif()
  file(CHMOD ${WORK}/ro-sound ${WORK}/ro-empty PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  execute_process(COMMAND ${UNPRIVILEGED} ${CLI} saved --home ${WORK}/ro-sound RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  execute_process(COMMAND ${UNPRIVILEGED} ${FIXTURE} ${WORK}/ro-sound sound RESULT_VARIABLE save_rc ERROR_QUIET)
  execute_process(COMMAND ${UNPRIVILEGED} ${FIXTURE} ${WORK}/ro-empty sound RESULT_VARIABLE empty_rc ERROR_QUIET)
  file(GLOB left RELATIVE ${WORK}/ro-sound ${WORK}/ro-sound/*)
  file(CHMOD ${WORK}/ro-sound ${WORK}/ro-empty PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "saved in a read-only directory: status ${rc}\n${out}${err}")
  endif()
  expect("${out}" "turns: 3\n.*check: sound\n")
  expect("${err}" "cannot be written: read for this run")
  if(NOT save_rc EQUAL 3 OR NOT empty_rc EQUAL 3)
    message(FATAL_ERROR "saveGame in a read-only directory: status ${save_rc}, without a store ${empty_rc} (wanted 3)")
  endif()
  if(NOT left STREQUAL "settings.db")
    message(FATAL_ERROR "the read-only directory changed: ${left}")
  endif()
endif()

find_program(UNSHARE unshare)
if(UNSHARE)
  execute_process(COMMAND ${UNSHARE} -Urm sh ${CMAKE_CURRENT_LIST_DIR}/full-disk.sh ${CLI} ${FIXTURE} ${WORK}/full
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT UNSHARE OR NOT rc EQUAL 0)
  message(STATUS "skipped: full file system cases (no private mount namespace here: ${rc} ${err})")
else()
  expect("${out}" "^fill: status 3\n")
  expect("${out}" "turns: 3\n.*check: sound\nsaved: status 0\n")
  expect("${out}" "save: status 3\n$")
endif()

# Where the lexicon's copy cannot be made or written (a disk too small or full, a
# read-only home), the game reads the shipped file in place and plays on; a
# read-only home that holds a whole copy uses it. Run with -DCLI=<lexora-cli>
# -DWORK=<scratch dir>; the disks are file systems of a private mount namespace.
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)

file(REMOVE_RECURSE ${WORK})
find_program(UNSHARE unshare)
if(UNSHARE)
  execute_process(COMMAND ${UNSHARE} -Urm sh ${CMAKE_CURRENT_LIST_DIR}/lexicon-fallbacks.sh ${CLI} ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT UNSHARE OR NOT rc EQUAL 0)
  message(STATUS "skipped: no private mount namespace here (${rc} ${err})")
  return()
endif()

set(fallback "lexora-cli: no copy of us_owl2\\.trie in [^\n]* \\(cannot [^\n]*\\): the shipped file is read in place\n")
# Too small for the copy: one line says so, the whole game is played and saved, and no copy is left.
expect("${out}" "small: status 0\nsmall out: seats [^\n]*\nsmall out: rank 1 [^\n]*\nsmall err: ${fallback}small has: settings\\.db\n")
# Full: the same line once, then the game stops at its first save, as on a store that cannot be written.
expect("${out}" "filled: status 1\n(filled err: SettingsStore: [^\n]*\n)*filled err: ${fallback}filled err: lexora-cli: the game cannot be saved [^\n]*\nfilled err: lexora-cli: the game stopped: ")
# Read-only with a whole copy: the copy serves (no line about the lexicon) and the saved game resumes.
expect("${out}" "locked-whole: status 1\nlocked-whole out: seats [^\n]*\nlocked-whole out: resumed 3 turns\n")
if(out MATCHES "locked-whole err: lexora-cli: no copy")
  message(FATAL_ERROR "a read-only home's whole copy was not used:\n${out}")
endif()
# Read-only with the copy damaged: the shipped file, and the game resumes.
expect("${out}" "locked-damaged out: resumed 3 turns\n(locked-damaged err: SettingsStore: [^\n]*\n)*locked-damaged err: ${fallback}")

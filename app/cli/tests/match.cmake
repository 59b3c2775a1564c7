# lexora-cli match: a line per game in seed order with both seat orders, the
# wins, draws and losses that add up to the games with their interval, the
# same figures whatever the number of processes, and the errors.
# Run with -DCLI=<lexora-cli> -DWORK=<scratch dir> -DASSETS=<asset dir>.
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)
set(ENV{LEXORA_HOME} ${WORK}/home)

macro(match expected_rc)
  run_cli(${expected_rc} match ${ARGN})
endmacro()

match(0 --seats bot:6,bot:4:Karl --games 6 --seed 40 --lexicon en_csw12)
set(one "${out}")
string(REGEX MATCHALL "game [0-9]+ [A-Za-z]+:-?[0-9]+ [A-Za-z]+:-?[0-9]+\n" games "${out}")
list(LENGTH games count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "6 games, ${count} game lines:\n${out}")
endif()
# Seeds 40 to 45 in order; the first seat plays first in even games, second in odd ones.
expect("${out}" "^game 40 Jack:-?[0-9]+ Karl:-?[0-9]+\ngame 41 Karl:-?[0-9]+ Jack:-?[0-9]+\ngame 42 Jack:")
expect("${out}" "\ngame 45 Karl:-?[0-9]+ Jack:-?[0-9]+\nwins Jack ")
foreach(seat Jack Karl)
  if(NOT out MATCHES "\nwins ${seat} ([0-9]+) draws ([0-9]+) losses ([0-9]+) rate [0-9.]+% \\[[0-9.]+%, [0-9.]+%\\]\n")
    message(FATAL_ERROR "no wins line for ${seat}:\n${out}")
  endif()
  math(EXPR total "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2} + ${CMAKE_MATCH_3}")
  if(NOT total EQUAL 6)
    message(FATAL_ERROR "${seat}'s wins, draws and losses make ${total} games, not 6:\n${out}")
  endif()
  expect("${out}" "\nmean ${seat} [0-9.]+ [0-9.]+ [0-9.]+\n")
endforeach()
# The Champion beats the fifth strength in every one of these games.
expect("${out}" "\nwins Jack 6 draws 0 losses 0 rate 100.0% \\[61.0%, 100.0%\\]\n")

# Shared out over three processes, the same games and figures.
match(0 --seats bot:6,bot:4:Karl --games 6 --seed 40 --lexicon en_csw12 --jobs 3)
if(NOT out STREQUAL one)
  message(FATAL_ERROR "--jobs 3 played other games:\n${out}\n---\n${one}")
endif()

match(1 --seats bot:7,bot:4 --games 2)
expect("${err}" "unknown level 7 .*the levels are 0 to 6")
match(2 --seats bot:4,person --games 2)
expect("${err}" "^lexora-cli: match plays computer seats only")
match(2 --seats bot:4:Ann,bot:5:Ann --games 2)
expect("${err}" "^lexora-cli: two seats are named Ann")
match(2 --seats bot:4,bot:5 --games 0)
match(2 --seats bot:4,bot:5 --jobs 65)
match(2 --games 2)
# A Champion needs its lexicon's leave file, named when it cannot be read.
file(MAKE_DIRECTORY ${WORK}/assets)
file(COPY ${ASSETS}/en_csw12.bag ${ASSETS}/en_csw12.trie ${ASSETS}/classic.layout DESTINATION ${WORK}/assets)
file(WRITE ${WORK}/assets/en_csw12.leaves "LXLEAVES damaged")
set(ENV{LEXORA_ASSETS} ${WORK}/assets)
match(1 --seats bot:6,bot:5 --games 2 --lexicon en_csw12)
expect("${err}" "^lexora-cli: en_csw12.leaves: leave file version")

# lexora-cli moves on small positions over a lexicon of a few words: the exact
# listing (notation, blanks in lower case, order, a tile that makes words both
# ways listed once, across), the strength's pick, and the errors on a bad board
# or a bad rack.
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)
file(MAKE_DIRECTORY ${WORK}/home)
make_small_lexicon(${WORK}/assets)
set(ENV{LEXORA_ASSETS} ${WORK}/assets)
set(ENV{LEXORA_HOME} ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/board.cmake)

function(run_moves expected_rc expected_out)
  execute_process(COMMAND ${CLI} moves ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc OR NOT out STREQUAL expected_out)
    message(FATAL_ERROR "moves ${ARGN}: status ${rc} (wanted ${expected_rc}), output:\n${out}wanted:\n${expected_out}stderr:\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_error pattern)
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "wanted an error matching ${pattern}, stderr: ${err}")
  endif()
endfunction()

# Empty board: the start square is H8; every word doubled there.
run_moves(0 "8G AB 8\n8G BA 8\n8H AB 8\n8H BA 8\nH7 AB 8\nH7 BA 8\nH8 AB 8\nH8 BA 8\n8 moves\n" --rack ba)

# Two blanks: every two-letter word in both places across and down, whichever
# letter each blank stands for.
set(two_blanks "")
foreach(place 8G 8H H7 H8)
  foreach(word ab as at ba ta)
    string(APPEND two_blanks "${place} ${word} 0\n")
  endforeach()
endforeach()
run_moves(0 "${two_blanks}20 moves\n" --rack **)

# CAT across from G8; an S before, after, or under the A.
write_board(${WORK}/cat.txt 8 "......CAT......")
run_moves(0 "8F SCAT 6\n8G CATS 6\nH8 AS 2\n3 moves\nlevel 4 plays H8 AS 2\n"
          --board ${WORK}/cat.txt --rack S --level 4)
# The same with the A a blank: it scores nothing and shows in lower case.
write_board(${WORK}/blank.txt 8 "......CaT......")
run_moves(0 "8F SCaT 5\n8G CaTS 5\nH8 aS 1\n3 moves\n" --board ${WORK}/blank.txt --rack s)
# A laid blank shows in lower case too.
run_moves(0 "8F sCAT 5\n8G CATs 5\nH7 bA 1\nH7 tA 1\nH8 Ab 1\nH8 As 1\nH8 At 1\nI7 aT 1\nI8 Ta 1\n9 moves\n"
          --board ${WORK}/cat.txt --rack *)

# Two A's on a diagonal: a T between them makes AT both ways, listed once, across.
write_board(${WORK}/diagonal.txt 7 "........A......" 8 ".......A.......")
run_moves(0 "7H TA 4\n8H AT 4\n7I AT 2\n8G TA 2\nH8 AT 2\nI6 TA 2\n6 moves\nlevel 0 plays I6 TA 2\n"
          --board ${WORK}/diagonal.txt --rack T --level 0)
# From standard input; nothing to play.
execute_process(COMMAND ${CLI} moves --board - --rack Q INPUT_FILE ${WORK}/cat.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "0 moves\n")
  message(FATAL_ERROR "moves from stdin: status ${rc}, output: ${out}${err}")
endif()
run_moves(0 "0 moves\nlevel 2 passes\n" --board ${WORK}/cat.txt --rack Q --level 2)

# Bad boards: the line and the column.
write_board(${WORK}/bad-char.txt 8 "......C?T......")
run_moves(1 "" --board ${WORK}/bad-char.txt --rack S)
expect_error("^lexora-cli: [^\n]*bad-char.txt:8:8: '\\?' is not a board square")
write_board(${WORK}/long.txt 3 "................")
run_moves(1 "" --board ${WORK}/long.txt --rack S)
expect_error("^lexora-cli: [^\n]*long.txt:3:16: line 3 has 16 characters, a board line has 15\n$")
write_board(${WORK}/short.txt 8 "......CAT")
run_moves(1 "" --board ${WORK}/short.txt --rack S)
expect_error("^lexora-cli: [^\n]*short.txt:8:10: line 8 has 9 characters, a board line has 15\n$")
file(WRITE ${WORK}/few.txt "...............\n...............\n")
run_moves(1 "" --board ${WORK}/few.txt --rack S)
expect_error("few.txt:3:1: the board has 2 lines, it needs 15\n$")
write_board(${WORK}/off-start.txt 1 "CAT............")
run_moves(1 "" --board ${WORK}/off-start.txt --rack S)
expect_error("the start square 8H is empty but the board is not")
run_moves(1 "" --board ${WORK}/missing.txt --rack S)
expect_error("^lexora-cli: cannot read board file [^\n]*missing.txt: No such file or directory\n$")

# Bad racks and arguments: one line, then the usage.
run_moves(2 "" --rack ABCDEFGH)
expect_error("^lexora-cli: rack ABCDEFGH has 8 tiles; a rack holds at most 7\nusage: lexora-cli moves")
run_moves(2 "" --rack A1)
expect_error("^lexora-cli: rack A1: '1' is neither a letter nor '\\*'\nusage: lexora-cli moves")
run_moves(2 "")
expect_error("^lexora-cli: moves needs --rack LETTERS\n")
run_moves(2 "" --rack A --level 7)
expect_error("^lexora-cli: level 7 is not a strength from 0 to 6\n")
run_moves(2 "" --rack A --layout square)
expect_error("^lexora-cli: unknown layout square \\(the layouts are classic, original\\)\n")

# Damaged and hostile input through the terminal tool: rules and layout files
# edited by hand, broken lexicon files, board files that are devices or endless,
# racks and boards with more tiles than the set, mktrie outputs that must not be
# replaced, a LEXORA_HOME that is a file. Each case gives its exit status and the
# message it must print; every failing case is reported, not just the first.
# Run with -DCLI=<lexora-cli> -DMKTRIE=<mktrie> -DASSETS=<asset dir> -DWORK=<scratch dir>.
cmake_policy(SET CMP0007 NEW) # the table's empty contents are kept
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)
file(MAKE_DIRECTORY ${WORK}/home)
make_small_lexicon(${WORK}/good)

include(${CMAKE_CURRENT_LIST_DIR}/unprivileged.cmake)

set(failures "")
# check_case(LABEL STATUS STDERR-PATTERN [ASSETS dir] [INPUT cmd...] RUN cmd...)
function(check_case label expected_rc pattern)
  cmake_parse_arguments(C "" "ASSETS" "RUN;INPUT" ${ARGN})
  if(NOT C_ASSETS)
    set(C_ASSETS ${WORK}/good)
  endif()
  set(env ${CMAKE_COMMAND} -E env LEXORA_ASSETS=${C_ASSETS} LEXORA_HOME=${WORK}/home)
  if(C_INPUT)
    execute_process(COMMAND ${C_INPUT} COMMAND ${env} ${C_RUN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${env} ${C_RUN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  # A pipeline reports every command's status; the tool's is the last.
  list(GET rc -1 rc)
  if(NOT rc STREQUAL expected_rc OR NOT err MATCHES "${pattern}")
    set(failures "${failures}\n${label}: status ${rc} (wanted ${expected_rc})\n  stderr: ${err}  wanted: /${pattern}/"
        PARENT_SCOPE)
  endif()
endfunction()

# An asset directory holding the good files with `file` replaced by `content`
# (or removed when content is REMOVE).
function(assets_with dir file content)
  file(REMOVE_RECURSE ${WORK}/${dir})
  file(COPY ${WORK}/good/ DESTINATION ${WORK}/${dir})
  if(content STREQUAL "REMOVE")
    file(REMOVE ${WORK}/${dir}/${file})
  else()
    file(WRITE ${WORK}/${dir}/${file} "${content}")
  endif()
endfunction()

# ---- the rules file -----------------------------------------------------------
set(bag_cases
  "empty|^lexora-cli: [^\n]*us_owl2.bag: no rack size \\(the file holds no line but comments\\)\n$|"
  "comments only|us_owl2.bag: no rack size|# a remark\n   \n\t\n"
  "rack of 0|us_owl2.bag:1: a rack of 0 tiles \\(a rack holds 1 to 15\\)\n$|0\nA 9 1\n"
  "negative rack|us_owl2.bag:2: a rack of -3 tiles|# rack\n-3\nA 9 1\n"
  "rack in words|us_owl2.bag:1: the rack size \"seven\" is not a number\n$|seven\nA 9 1\n"
  "huge rack|us_owl2.bag:1: a rack of 99999999999 tiles|99999999999\nA 9 1\n"
  "points past int|us_owl2.bag:3: a tile worth 2147483647 points \\(a tile is worth 0 to 1000\\)|7\nA 9 1\nB 2 2147483647\n"
  "counts past int|us_owl2.bag:2: 2000000000 tiles of a kind \\(a set holds 0 to 1000\\)|7\nA 2000000000 1\nB 2000000000 1\n"
  "negative count|us_owl2.bag:2: -1 tiles of a kind|7\nA -1 1\nB 2 3\n"
  "no tiles|us_owl2.bag: the tile set holds no tile\n$|7\nA 0 1\n"
  "lower-case tile|us_owl2.bag:2: tile \"a\" is neither a letter A-Z nor the blank '\\*'|7\na 9 1\n"
  "short line|us_owl2.bag:3: \"Q 1\" is not TILE COUNT POINTS|7\nA 9 1\nQ 1\n"
  "words for numbers|us_owl2.bag:2: \"Z ten 10\" is not TILE COUNT POINTS|7\nZ ten 10\n"
)
# Each entry "LABEL|PATTERN|CONTENT": the good assets with `file` holding CONTENT.
function(run_file_cases kind file)
  set(n 0)
  foreach(c IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 label)
    list(GET parts 1 pattern)
    list(GET parts 2 content)
    math(EXPR n "${n} + 1")
    assets_with(${kind}-${n} ${file} "${content}")
    check_case("${kind}: ${label}" 1 "${pattern}" ASSETS ${WORK}/${kind}-${n} RUN ${CLI} moves --rack A)
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
run_file_cases(bag us_owl2.bag ${bag_cases})
assets_with(bag-missing us_owl2.bag REMOVE)
check_case("bag: missing" 1 "^lexora-cli: us_owl2.bag not found in [^\n]*bag-missing/; reinstall Lexora, or set LEXORA_ASSETS to\n"
           ASSETS ${WORK}/bag-missing RUN ${CLI} moves --rack A)
file(READ ${WORK}/good/us_owl2.bag bag)
string(REPLACE "\n" "\r\n" bag "${bag}")
assets_with(bag-crlf us_owl2.bag "${bag}")
check_case("bag: CRLF line ends are read" 0 "^$" ASSETS ${WORK}/bag-crlf RUN ${CLI} moves --rack BA)

# ---- the layout file ----------------------------------------------------------
string(REPEAT "...............\n" 7 seven_rows)
string(REPEAT "...............\n" 6 six_rows)
set(board "${seven_rows}.......*.......\n${seven_rows}")
set(layout_cases
  "blank lines first|classic.layout:1: row 1 has 0 squares, a row has 15\n$|\n.*.\n...\n"
  "no start square|classic.layout: no start square '\\*'\n$|${seven_rows}...............\n${seven_rows}"
  "two start squares|classic.layout:9: a second start square '\\*' \\(the first is on line 8\\)|${seven_rows}.......*.......\n.......*.......\n${seven_rows}"
  "27 columns|classic.layout:1: row 1 has 27 squares, a row has 15|...........................\n"
  "unknown square|classic.layout:3:5: \"x\" is not a square|...............\n...............\n....x..........\n"
  "16 rows|classic.layout:16: more than 15 rows|${board}...............\n"
  "14 rows|classic.layout:15: the board has 14 rows, it needs 15|${seven_rows}.......*.......\n${six_rows}"
)
run_file_cases(layout classic.layout ${layout_cases})
assets_with(layout-missing classic.layout REMOVE)
check_case("layout: missing" 1 "^lexora-cli: classic.layout not found in [^\n]*layout-missing/; reinstall Lexora"
           ASSETS ${WORK}/layout-missing RUN ${CLI} moves --rack A)
string(REPLACE "\n" "\r\n" crlf "${board}")
assets_with(layout-crlf classic.layout "${crlf}")
check_case("layout: CRLF line ends are read" 0 "^$" ASSETS ${WORK}/layout-crlf RUN ${CLI} moves --rack BA)

# ---- the lexicon file: the shapes that made lookups fault ----------------------
# Little-endian words written byte by byte: the header ("LXTR", format 2, the
# node count, 0), then two words a node (its children's letters, its link).
set(trie_header "LXTR\\002\\000\\000\\000")
function(trie_with dir)
  assets_with(${dir} us_owl2.trie "")
  execute_process(COMMAND printf "${ARGN}" OUTPUT_FILE ${WORK}/${dir}/us_owl2.trie)
endfunction()
# One node, the root: a child A 4,000 nodes on (its checksum right).
trie_with(trie-far "${trie_header}\\001\\000\\000\\000\\374\\016\\127\\163\\002\\000\\000\\000\\240\\017\\000\\000")
check_case("trie: offset past the end" 1
           "^lexora-cli: lexicon file [^\n]*trie-far/us_owl2.trie is damaged: node 0 has children outside the nodes after it"
           ASSETS ${WORK}/trie-far RUN ${CLI} check CAT)
# A file of the first format (the count first, 32-bit node words): root, one terminal 'A'.
trie_with(trie-first "\\002\\000\\000\\000\\000\\001\\000\\200\\101\\000\\000\\300")
check_case("trie: the first format" 1
           "trie-first/us_owl2.trie is damaged: it is a lexicon of the first format \\(no format number\\), which this version no longer reads; build it again with mktrie"
           ASSETS ${WORK}/trie-first RUN ${CLI} moves --rack A)
string(RANDOM LENGTH 400 RANDOM_SEED 15 noise)
string(ASCII 1 one)
string(ASCII 2 two)
assets_with(trie-noise us_owl2.trie "LXTR${two}${one}${one}${one}${noise}")
check_case("trie: random bytes" 1 "trie-noise/us_owl2.trie is damaged: it is a lexicon of format 16843010"
           ASSETS ${WORK}/trie-noise RUN ${CLI} check CAT)
assets_with(trie-stub us_owl2.trie "ab")
check_case("trie: under 4 bytes" 1 "trie-stub/us_owl2.trie is damaged: it holds 2 bytes, fewer than the 16 of its header"
           ASSETS ${WORK}/trie-stub RUN ${CLI} check CAT)

# ---- board files ----------------------------------------------------------------
include(${CMAKE_CURRENT_LIST_DIR}/board.cmake)

check_case("board: a device without end" 1 "^lexora-cli: /dev/zero: more than 4096 bytes"
           RUN ${CLI} moves --board /dev/zero --rack A)
check_case("board: an endless pipe" 1 "^lexora-cli: stdin: more than 4096 bytes"
           INPUT yes RUN ${CLI} moves --board - --rack A)
check_case("board: a directory" 1 "^lexora-cli: cannot read board file [^\n]*home: it is a directory\n$"
           RUN ${CLI} moves --board ${WORK}/home --rack A)
check_case("board: missing" 1 "^lexora-cli: cannot read board file [^\n]*absent.txt: No such file or directory\n$"
           RUN ${CLI} moves --board ${WORK}/absent.txt --rack A)
write_board(${WORK}/locked.txt)
file(CHMOD ${WORK}/locked.txt PERMISSIONS OWNER_WRITE)
if(NO_UNPRIVILEGED)
  message(STATUS "skipped: board not permitted (running as root without setpriv to drop the override)")
else()
  check_case("board: not permitted" 1 "^lexora-cli: cannot read board file [^\n]*locked.txt: Permission denied\n$"
             RUN ${UNPRIVILEGED} ${CLI} moves --board ${WORK}/locked.txt --rack A)
endif()
write_board(${WORK}/zz.txt 8 "......ZZ.......")
check_case("board: more Z than the set" 1 "zz.txt: the board holds 2 tiles 'Z', the set has 1\n$"
           RUN ${CLI} moves --board ${WORK}/zz.txt --rack A)
write_board(${WORK}/blanks.txt 8 "......cat......")
check_case("board: more blanks than the set" 1 "blanks.txt: the board holds 3 blanks, the set has 2\n$"
           RUN ${CLI} moves --board ${WORK}/blanks.txt --rack A)
write_board(${WORK}/cta.txt 8 "......CTA......")
check_case("board: a word the lexicon lacks is a warning" 0
           "^lexora-cli: warning: [^\n]*cta.txt: CTA at 8G is not in the lexicon us_owl2.trie\n$"
           RUN ${CLI} moves --board ${WORK}/cta.txt --rack S)
write_board(${WORK}/apart.txt 1 "AB............." 8 "......CAT......")
check_case("board: tiles apart from the start are a warning" 0
           "^lexora-cli: warning: [^\n]*apart.txt: 2 tiles are not joined to the start square's group: 1A 1B\n$"
           RUN ${CLI} moves --board ${WORK}/apart.txt --rack S)

# ---- racks ------------------------------------------------------------------------
check_case("rack: four Z" 2 "^lexora-cli: rack ZZZZ has 4 tiles 'Z', the set has 1\nusage: lexora-cli moves"
           RUN ${CLI} moves --rack ZZZZ)
check_case("rack: seven Q" 2 "^lexora-cli: rack QQQQQQQ has 7 tiles 'Q', the set has 1\n" RUN ${CLI} moves --rack QQQQQQQ)
check_case("rack: seven blanks" 2 "^lexora-cli: rack \\*\\*\\*\\*\\*\\*\\* has 7 blanks, the set has 2\n"
           RUN ${CLI} moves --rack *******)
check_case("rack: empty" 2 "^lexora-cli: the rack is empty; --rack takes 1 to 7 tiles\nusage: lexora-cli moves"
           RUN ${CLI} moves --rack=)
write_board(${WORK}/z.txt 8 ".......Z.......")
check_case("rack: with the board's, more Z than the set" 2
           "^lexora-cli: rack z has 1 tile 'Z' and the board 1 more, the set has 1\n"
           RUN ${CLI} moves --board ${WORK}/z.txt --rack z)

# ---- mktrie's output ----------------------------------------------------------------
file(WRITE ${WORK}/list.txt "CAT\nDOG\n")
file(WRITE ${WORK}/target.txt "keep me\n")
file(CREATE_LINK ${WORK}/target.txt ${WORK}/link.trie SYMBOLIC)
file(CREATE_LINK ${WORK}/list.txt ${WORK}/hardlink.txt)
execute_process(COMMAND mkfifo ${WORK}/fifo.trie)
check_case("mktrie: OUT a symbolic link" 2 "^lexora-cli: [^\n]*link.trie is a symbolic link"
           RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/link.trie)
check_case("mktrie: OUT the list" 2 "^lexora-cli: [^\n]*list.txt is the word list [^\n]*list.txt itself"
           RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/list.txt)
check_case("mktrie: OUT a hard link to the list" 2 "hardlink.txt is the word list [^\n]*list.txt itself"
           RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/hardlink.txt)
check_case("mktrie: OUT a directory" 2 "^lexora-cli: [^\n]*home is a directory\nusage: lexora-cli mktrie LIST OUT\n$"
           RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/home)
check_case("mktrie: OUT a pipe" 2 "fifo.trie is not a regular file" RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/fifo.trie)
check_case("mktrie tool: OUT a pipe" 2 "^mktrie: [^\n]*fifo.trie is not a regular file"
           RUN ${MKTRIE} ${WORK}/list.txt ${WORK}/fifo.trie)
file(READ ${WORK}/target.txt target)
file(READ ${WORK}/list.txt list)
execute_process(COMMAND test -p ${WORK}/fifo.trie RESULT_VARIABLE still_fifo)
if(NOT target STREQUAL "keep me\n" OR NOT list STREQUAL "CAT\nDOG\n" OR NOT still_fifo EQUAL 0
   OR NOT IS_SYMLINK ${WORK}/link.trie)
  set(failures "${failures}\nmktrie: a refused OUT was changed anyway")
endif()
# A device node: the null device's numbers, made here rather than risk /dev/null.
execute_process(COMMAND mknod ${WORK}/null c 1 3 RESULT_VARIABLE made ERROR_QUIET)
if(made EQUAL 0)
  check_case("mktrie: OUT a device" 2 "null is not a regular file" RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/null)
  execute_process(COMMAND test -c ${WORK}/null RESULT_VARIABLE still_device)
  if(NOT still_device EQUAL 0)
    set(failures "${failures}\nmktrie: the device node was replaced")
  endif()
else()
  message(STATUS "skipped: mktrie over a device node (mknod needs root)")
endif()
check_case("mktrie: a new path is written" 0 "^$" RUN ${CLI} mktrie ${WORK}/list.txt ${WORK}/new.trie)

# ---- the writable directory ------------------------------------------------------------
file(WRITE ${WORK}/home-file "not a directory\n")
foreach(command "saved" "check;CAT" "moves;--rack;A")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LEXORA_ASSETS=${WORK}/good LEXORA_HOME=${WORK}/home-file
                  ${CLI} ${command} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^lexora-cli: not a directory: [^\n]*home-file \\(LEXORA_HOME\\)\n")
    set(failures "${failures}\nLEXORA_HOME a file, ${command}: status ${rc}, stderr: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CLI} saved --home ${WORK}/home-file RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^lexora-cli: not a directory: [^\n]*home-file\n")
  set(failures "${failures}\nsaved --home a file: status ${rc}, stderr: ${err}")
endif()

if(failures)
  message(FATAL_ERROR "damaged input not handled as it should be:${failures}")
endif()

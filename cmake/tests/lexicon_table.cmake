# The lexicon table: a lexicon added by one line (and its two files) reaches every
# list the build makes from the table and the code's view of it, with no other
# edit; a table that cannot be read stops the configuration with its line.
#   cmake -DSOURCES=DIR -DWORK=DIR -DCXX=COMPILER -P lexicon_table.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCES}/cmake/LexiconTable.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/lexicon-table)
file(REMOVE_RECURSE ${WORK})

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n  got    [${actual}]\n  wanted [${expected}]")
  endif()
endfunction()

# A tree laid out as the source's assets: the shipped table with a fourth line,
# the shipped files and the new lexicon's word list and tile set.
function(make_tree dir extra)
  file(MAKE_DIRECTORY ${dir}/lexicons ${dir}/rules)
  file(READ ${SOURCES}/assets/lexicons/lexicons.table table)
  file(WRITE ${dir}/lexicons/lexicons.table "${table}${extra}")
  file(GLOB shipped ${SOURCES}/assets/lexicons/*.txt.gz)
  file(COPY ${shipped} ${fixture}/xx_demo.txt DESTINATION ${dir}/lexicons)
  file(GLOB bags ${SOURCES}/assets/rules/*.bag)
  file(COPY ${bags} ${fixture}/xx_demo.bag DESTINATION ${dir}/rules)
endfunction()

make_tree(${WORK}/four "xx_demo  XX_DEMO  xx_demo.txt  xx_demo.bag  flag_uk.png  -  Demo - Zoo words\n")
lexora_read_lexicon_table(${WORK}/four/lexicons/lexicons.table)
expect("bases" "${LEXORA_LEXICONS}" "fr_ods6;us_owl2;en_csw12;xx_demo")
expect("the new line's fields"
  "${LEXORA_LEXICON_xx_demo_CODE}|${LEXORA_LEXICON_xx_demo_WORDS}|${LEXORA_LEXICON_xx_demo_RULES}|${LEXORA_LEXICON_xx_demo_FLAG}|${LEXORA_LEXICON_xx_demo_FIRST}|${LEXORA_LEXICON_xx_demo_LABEL}"
  "XX_DEMO|${WORK}/four/lexicons/xx_demo.txt|${WORK}/four/lexicons/../rules/xx_demo.bag|flag_uk.png|-|Demo - Zoo words")
expect("a shipped label" "${LEXORA_LEXICON_fr_ods6_LABEL}" "Français - ODS8")
# What mktrie, the asset copy, the install and the fuzz seeds loop over.
lexora_per_lexicon(files "A/@BASE@.trie")
expect("per-lexicon files" "${files}" "A/fr_ods6.trie;A/us_owl2.trie;A/en_csw12.trie;A/xx_demo.trie")

# The code's view: Constants.cpp compiled against the header made from this table.
lexora_write_lexicon_header(${WORK}/four/generated/LexiconRows.h)
execute_process(COMMAND ${CXX} -std=c++20 -I${SOURCES}/core/include -I${WORK}/four/generated
                        ${SOURCES}/core/src/Constants.cpp ${fixture}/probe.cpp -o ${WORK}/probe
                RESULT_VARIABLE rc ERROR_VARIABLE err)
expect("compiling the probe: ${err}" "${rc}" "0")
execute_process(COMMAND ${WORK}/probe OUTPUT_VARIABLE out RESULT_VARIABLE rc)
expect("the code's view" "${out}" "fr_ods6 FR_ODS6 flag_french.png Français - ODS8 [fr]
us_owl2 US_OWL2 flag_us.png English - OWL2 [en]
en_csw12 ENG_CSW12 flag_uk.png English - CSW12 []
xx_demo XX_DEMO flag_uk.png Demo - Zoo words []
first start: fr 0, en 1, de 0
")
file(STRINGS ${WORK}/four/generated/LexiconRows.h names REGEX "LEXORA_LEXICON_NAMES")
expect("the usage texts' choice" "${names}" "#define LEXORA_LEXICON_NAMES \"fr_ods6|us_owl2|en_csw12|xx_demo\"")

# Tables that are refused, each with the reason and the line (the shipped table
# has 21 lines, so the added one is line 22).
set(reader ${WORK}/read.cmake)
file(WRITE ${reader} "cmake_minimum_required(VERSION 3.25)\ninclude(${SOURCES}/cmake/LexiconTable.cmake)\nlexora_read_lexicon_table(\${TABLE})\n")
function(expect_refused table reason)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -P ${reader} RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}") # CMake wraps its messages
  if(rc EQUAL 0 OR NOT err MATCHES "${reason}")
    message(FATAL_ERROR "${table}: status ${rc}, wanted a failure saying /${reason}/:\n${err}")
  endif()
endfunction()
set(n 0)
foreach(case
    "xx_demo XX_DEMO xx_demo.txt xx_demo.bag flag_uk.png -|:22: a lexicon line is: base code words rules flag first label"
    "fr_ods6 XX_DEMO xx_demo.txt xx_demo.bag flag_uk.png - Twice|:22: the base name fr_ods6 is already in the table"
    "xx_demo US_OWL2 xx_demo.txt xx_demo.bag flag_uk.png - Twice|:22: the code US_OWL2 is already in the table"
    "xx_demo XX_DEMO xx_demo.txt xx_demo.bag flag_uk.png en Twice|:22: another lexicon is already the first start's for en"
    "xx_demo XX_DEMO xx_none.txt xx_demo.bag flag_uk.png - Lost|:22: xx_demo names .*/xx_none.txt, which does not exist"
    "xx_demo XX_DEMO xx_demo.txt xx_demo.bag flag_uk.png - Say \"hi\"|: the table holds one of .* which no field may hold")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} line)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 reason)
  math(EXPR n "${n} + 1")
  make_tree(${WORK}/bad${n} "${line}\n")
  expect_refused(${WORK}/bad${n}/lexicons/lexicons.table "lexicons.table${reason}")
endforeach()
file(WRITE ${WORK}/empty.table "# only a comment\n")
expect_refused(${WORK}/empty.table "empty.table: the table names no lexicon")
file(REMOVE_RECURSE ${WORK})
message(STATUS "the lexicon table reads, and refuses what it must")

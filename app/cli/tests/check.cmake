# lexora-cli check: one verdict a line, status 0 when every word is valid, 1 when
# one is not, 2 for a usage error (an unknown lexicon names the three).
include(${CMAKE_CURRENT_LIST_DIR}/CliScript.cmake)
set(ENV{LEXORA_HOME} ${HOME_DIR})

function(run_check expected_rc expected_out)
  execute_process(COMMAND ${CLI} check ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc OR NOT out STREQUAL expected_out)
    message(FATAL_ERROR "check ${ARGN}: status ${rc} (wanted ${expected_rc}), output:\n${out}stderr:\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_check(0 "QUIXOTIC valid\nCAT valid\n" quixotic Cat)
run_check(1 "CAT valid\nCATZ invalid\n" CAT catz)
run_check(0 "ECOLE valid\n" --lexicon fr_ods6 ecole)
# The French tournament list has QI and no unit abbreviations; the American list
# lacks the international list's CH and ZO.
run_check(1 "QI valid\nKM invalid\n" --lexicon fr_ods6 qi km)
run_check(1 "CH invalid\nZO invalid\nZA valid\n" --lexicon=us_owl2 ch zo za)
run_check(0 "CH valid\nZO valid\n" --lexicon en_csw12 ch zo)
run_check(0 "ZA valid\nQI valid\n" --lexicon en_csw12 za QI)
# The lexicon stores QI split around '#' for the computer player: that is no word.
run_check(1 "I#Q invalid\nQI valid\n" --lexicon en_csw12 "I#Q" qi)

run_check(2 "" --lexicon xx_none CAT)
if(NOT err MATCHES "^lexora-cli: unknown lexicon xx_none \\(the lexicons are fr_ods6, us_owl2, en_csw12\\)\nusage: lexora-cli check")
  message(FATAL_ERROR "unknown lexicon: stderr: ${err}")
endif()
run_check(2 "")
if(NOT err MATCHES "^lexora-cli: check needs at least one word\n")
  message(FATAL_ERROR "no word: stderr: ${err}")
endif()
run_check(2 "" --bogus CAT)

# Without --lexicon, the set-up's lexicon: in a fresh home, the one a first start
# picks for the desktop's language (French under a French one).
set(ENV{LEXORA_HOME} ${HOME_DIR}/french)
set(ENV{LANG} fr_FR.UTF-8)
run_check(1 "ECOLE valid\nQUIXOTIC invalid\n" ecole quixotic)

# Runs each fuzz target for SECONDS on a corpus seeded from the shipped files, and
# fails when one of them finds a crash (its reproducer is left in WORK/<target>).
file(MAKE_DIRECTORY ${WORK})
function(seed target)
  file(MAKE_DIRECTORY ${WORK}/${target}/corpus)
  foreach(f ${ARGN})
    if(EXISTS ${f})
      file(COPY ${f} DESTINATION ${WORK}/${target}/corpus)
    endif()
  endforeach()
endfunction()
seed(rules_file_fuzz ${RULES}) # every lexicon's tile set
seed(layout_file_fuzz ${ASSETS}/classic.layout ${ASSETS}/original.layout)
seed(property_list_fuzz ${ASSETS}/strings.plist)
# A frame list of the shape the atlases have, with every value type the reader knows.
file(WRITE ${WORK}/property_list_fuzz/corpus/frames.plist
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
  "\t<key>frames</key>\n\t<dict>\n\t\t<key>popup.png</key>\n\t\t<dict>\n"
  "\t\t\t<key>x</key><integer>2</integer><key>y</key><integer>400</integer>\n"
  "\t\t\t<key>w</key><integer>256</integer><key>h</key><integer>179</integer>\n"
  "\t\t\t<key>scale</key><real>1.5</real><key>rotated</key><false/>\n"
  "\t\t\t<key>names</key><array><string>a</string><true/></array>\n"
  "\t\t</dict>\n\t</dict>\n</dict>\n</plist>\n")
# A small lexicon, not a shipped one: libFuzzer caps its inputs at a few kilobytes.
file(WRITE ${WORK}/words.txt "AB\nBA\nAT\nTA\nAS\nCAT\nCATS\nSCAT\nZOO\n")
file(MAKE_DIRECTORY ${WORK}/lexicon_file_fuzz/corpus)
execute_process(COMMAND ${BIN}/mktrie ${WORK}/words.txt ${WORK}/lexicon_file_fuzz/corpus/small.trie)
file(MAKE_DIRECTORY ${WORK}/board_file_fuzz/corpus)
string(REPEAT "...............\n" 7 seven)
file(WRITE ${WORK}/board_file_fuzz/corpus/empty.txt "${seven}...............\n${seven}")
file(WRITE ${WORK}/board_file_fuzz/corpus/cat.txt "${seven}......CaT......\n${seven}")

set(failed "")
foreach(target ${TARGETS})
  message(STATUS "fuzzing ${target} for ${SECONDS} s")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LEXORA_ASSETS=${ASSETS}
                  ${BIN}/${target} -max_total_time=${SECONDS} -print_final_stats=1 -max_len=8192
                  -artifact_prefix=${WORK}/${target}/ ${WORK}/${target}/corpus
                  WORKING_DIRECTORY ${WORK}/${target} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
  string(REGEX MATCH "cov: [0-9]+ ft: [0-9]+" coverage "${err}")
  message(STATUS "  ${target}: status ${rc}, ${runs}, ${coverage}")
  if(NOT rc EQUAL 0)
    list(APPEND failed ${target})
    string(REGEX MATCH "==[0-9]+==ERROR[^\n]*|SUMMARY[^\n]*|Assertion[^\n]*" what "${err}")
    message(STATUS "  ${target} found: ${what}")
    file(WRITE ${WORK}/${target}/last-run.log "${err}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "fuzzing found faults in: ${failed} (see ${WORK}/<target>/last-run.log and the crash-* files)")
endif()

# Reads the lexicon table (assets/lexicons/lexicons.table) for the build, and
# writes the C++ header the code takes its view of the table from. Everything
# that is made, copied, installed or fuzzed once per lexicon loops over
# LEXORA_LEXICONS, so adding a lexicon is a line in the table plus its files.
#
#   lexora_read_lexicon_table(TABLE)
#     sets LEXORA_LEXICONS (the base names, in table order) and, for each BASE,
#     LEXORA_LEXICON_<BASE>_CODE, _WORDS, _RULES (full paths), _FLAG, _FIRST and
#     _LABEL; a line that does not parse, a repeated base, code or first
#     language, or a missing word list or tile set stops the configuration with
#     the table's file and line.
#   lexora_per_lexicon(VAR PATTERN)
#     VAR = PATTERN once per lexicon with @BASE@ replaced by its base name, for
#     per-lexicon files ("${LEXORA_ASSET_DIR}/@BASE@.trie").
#   lexora_write_lexicon_header(FILE)
#     writes FILE (only when its content changes, so nothing rebuilds for nothing).

set(LEXORA_LEXICON_FIELDS CODE WORDS RULES FLAG FIRST LABEL)

function(lexora_read_lexicon_table table)
  get_filename_component(table_dir ${table} DIRECTORY)
  file(READ ${table} text)
  # The text becomes a CMake list of lines: characters that mean something to
  # lists, or to the C++ strings made from the table, are refused first.
  if(text MATCHES "[][;\\\"]")
    message(FATAL_ERROR "${table}: the table holds one of [ ] ; \\ \" which no field may hold")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(bases)
  set(codes)
  set(firsts)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t\r]*(#.*)?$")
      continue()
    endif()
    set(where "${table}:${number}")
    string(REGEX REPLACE "[ \t\r]+$" "" line "${line}")
    if(NOT line MATCHES "^([a-z][a-z0-9_]*)[ \t]+([A-Z][A-Z0-9_]*)[ \t]+([^ \t]+)[ \t]+([^ \t]+)[ \t]+([^ \t]+)[ \t]+([a-z][a-z]|-)[ \t]+([^ \t].*)$")
      message(FATAL_ERROR "${where}: a lexicon line is: base code words rules flag first label")
    endif()
    set(base ${CMAKE_MATCH_1})
    set(code ${CMAKE_MATCH_2})
    set(words ${table_dir}/${CMAKE_MATCH_3})
    set(rules ${table_dir}/../rules/${CMAKE_MATCH_4})
    set(flag ${CMAKE_MATCH_5})
    set(first ${CMAKE_MATCH_6})
    set(label "${CMAKE_MATCH_7}")
    if(base IN_LIST bases)
      message(FATAL_ERROR "${where}: the base name ${base} is already in the table")
    endif()
    if(code IN_LIST codes)
      message(FATAL_ERROR "${where}: the code ${code} is already in the table")
    endif()
    if(NOT first STREQUAL "-" AND first IN_LIST firsts)
      message(FATAL_ERROR "${where}: another lexicon is already the first start's for ${first}")
    endif()
    foreach(file ${words} ${rules})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "${where}: ${base} names ${file}, which does not exist")
      endif()
    endforeach()
    list(APPEND bases ${base})
    list(APPEND codes ${code})
    list(APPEND firsts ${first})
    foreach(field ${LEXORA_LEXICON_FIELDS})
      string(TOLOWER ${field} variable)
      set(LEXORA_LEXICON_${base}_${field} "${${variable}}" PARENT_SCOPE)
    endforeach()
  endforeach()
  if(NOT bases)
    message(FATAL_ERROR "${table}: the table names no lexicon")
  endif()
  set(LEXORA_LEXICONS ${bases} PARENT_SCOPE)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  endif()
endfunction()

function(lexora_per_lexicon variable pattern)
  set(out)
  foreach(base IN LISTS LEXORA_LEXICONS)
    string(REPLACE "@BASE@" ${base} file "${pattern}")
    list(APPEND out ${file})
  endforeach()
  set(${variable} ${out} PARENT_SCOPE)
endfunction()

function(lexora_write_lexicon_header file)
  set(rows)
  foreach(base IN LISTS LEXORA_LEXICONS)
    set(first ${LEXORA_LEXICON_${base}_FIRST})
    if(first STREQUAL "-")
      set(first "")
    endif()
    string(APPEND rows " \\\n    LEXORA_LEXICON(\"${base}\", \"${LEXORA_LEXICON_${base}_CODE}\", "
           "\"${LEXORA_LEXICON_${base}_LABEL}\", \"${LEXORA_LEXICON_${base}_FLAG}\", \"${first}\")")
  endforeach()
  string(REPLACE ";" "|" names "${LEXORA_LEXICONS}")
  file(CONFIGURE OUTPUT ${file} CONTENT "// Made by the build from assets/lexicons/lexicons.table: edit the table, not this file.
// LEXORA_LEXICON(base, code, label, flag, first-start language or \"\") once per lexicon.
#pragma once

#define LEXORA_LEXICON_ROWS${rows}

// The base names as a usage text shows the choice.
#define LEXORA_LEXICON_NAMES \"${names}\"
" @ONLY)
endfunction()

# Installs the build tree into a scratch prefix (with a space in it, as a user's
# folder may have) and uses what was installed, from another directory, with the
# build tree out of reach: the desktop entry validates and names the installed
# game, the icon is in the hicolor theme, lexora-cli answers from the installed
# lexicons, and lexora finds its files (it then stops for want of a display) or
# says what to do when they are missing.
set(prefix "${WORK}/pre fix")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere" "${WORK}/home")

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install: status ${rc}\n${out}${err}")
endif()

foreach(file bin/lexora bin/lexora-cli share/lexora/strings.plist share/lexora/en_csw12.trie
             share/lexora/iPhoneHD/lexoraSprites.plist share/lexora/univers_condensed.ttf
             share/applications/org.lexora.Lexora.desktop share/metainfo/org.lexora.Lexora.metainfo.xml)
  if(NOT EXISTS "${prefix}/${file}")
    fail("${file} was not installed")
  endif()
endforeach()
foreach(size ${ICON_SIZES})
  if(NOT EXISTS "${prefix}/share/icons/hicolor/${size}x${size}/apps/lexora.png")
    fail("the ${size}x${size} icon was not installed in the hicolor theme")
  endif()
endforeach()

set(entry "${prefix}/share/applications/org.lexora.Lexora.desktop")
if(NOT VALIDATE)
  fail("desktop-file-validate is missing: run scripts/setup (desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  fail("desktop-file-validate ${entry}: status ${rc}\n${out}${err}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${prefix}/bin/lexora\"")
  fail("the desktop entry starts ${exec}, not the installed game")
endif()

set(env ${CMAKE_COMMAND} -E env --unset=LEXORA_ASSETS --unset=DISPLAY --unset=WAYLAND_DISPLAY
        LEXORA_HOME=${WORK}/home ASAN_OPTIONS=detect_leaks=0)
execute_process(COMMAND ${env} "${prefix}/bin/lexora-cli" check --lexicon us_owl2 quixotic catz
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "QUIXOTIC valid\nCATZ invalid\n")
  fail("installed lexora-cli check: status ${rc}\n${out}${err}")
endif()

execute_process(COMMAND ${env} "${prefix}/bin/lexora" --help
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: lexora .*crossword tile game")
  fail("installed lexora --help: status ${rc}\n${out}${err}")
endif()

# Status 3 is "no window could be opened": the files were found.
execute_process(COMMAND ${env} "${prefix}/bin/lexora" --frames 1
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "cannot open a window: no display.*lexora-cli works without one")
  fail("installed lexora without a display: status ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${env} LEXORA_ASSETS=${WORK}/elsewhere "${prefix}/bin/lexora" --frames 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "the game's files are not in .*elsewhere/; reinstall Lexora, or set LEXORA_ASSETS")
  fail("lexora without its files: status ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${env} LEXORA_ASSETS=${WORK}/elsewhere "${prefix}/bin/lexora-cli" check cat
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "not found in .*elsewhere/; reinstall Lexora, or set LEXORA_ASSETS")
  fail("lexora-cli without its files: status ${rc}\n${out}${err}")
endif()

# The Debian package made from a build tree: its name, its control fields (the
# Depends line from the shared libraries), the files it holds, its desktop entry
# and AppStream metadata (validated where the tools are installed), and the game
# run from the extracted tree, from another directory, with the build tree out
# of reach. Where dpkg-deb is missing it says so and stops (the test is then
# counted as skipped).
cmake_minimum_required(VERSION 3.25)
if(NOT DPKG_DEB)
  message("skipped: dpkg-deb is missing (scripts/setup installs dpkg-dev)")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${ARGN}: status ${rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/out)
file(GLOB debs ${WORK}/out/*.deb)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT debs STREQUAL "${WORK}/out/lexora_${VERSION}_${arch}.deb")
  fail("the package is not lexora_${VERSION}_${arch}.deb: ${debs}")
endif()
set(deb ${debs})

run(${DPKG_DEB} -f ${deb} Package Version Architecture Depends Section)
foreach(field "Package: lexora" "Version: ${VERSION}" "Architecture: ${arch}" "Section: games")
  if(NOT out MATCHES "${field}\n")
    fail("the control fields lack ${field}:\n${out}")
  endif()
endforeach()
# The shared libraries the programs link, as the dependency scan names them.
foreach(library libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 zlib1g libc6)
  if(NOT out MATCHES "Depends: [^\n]*${library} ")
    fail("Depends does not name ${library}:\n${out}")
  endif()
endforeach()

run(${DPKG_DEB} -c ${deb})
set(listing "${out}")
foreach(file usr/bin/lexora usr/bin/lexora-cli usr/share/lexora/strings.plist usr/share/lexora/fr_ods6.trie
             usr/share/lexora/us_owl2.bag usr/share/lexora/iPhoneHD/lexoraSprites.plist
             usr/share/lexora/lexicons-NOTICE.txt usr/share/icons/hicolor/64x64/apps/lexora.png
             usr/share/applications/org.lexora.Lexora.desktop usr/share/metainfo/org.lexora.Lexora.metainfo.xml
             usr/share/doc/lexora/copyright)
  if(NOT listing MATCHES " \\./${file}\n")
    fail("the package lacks /${file}:\n${listing}")
  endif()
endforeach()
if(listing MATCHES " \\./(usr/local|home|root|tmp|work)/")
  fail("the package holds files outside /usr:\n${listing}")
endif()

run(${DPKG_DEB} -x ${deb} ${WORK}/root)
set(root ${WORK}/root)
set(entry ${root}/usr/share/applications/org.lexora.Lexora.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"/usr/bin/lexora\"")
  fail("the packaged desktop entry starts ${exec}, not /usr/bin/lexora")
endif()
if(VALIDATE)
  run(${VALIDATE} ${entry})
endif()
set(metainfo ${root}/usr/share/metainfo/org.lexora.Lexora.metainfo.xml)
file(READ ${metainfo} text)
if(NOT text MATCHES "<launchable type=\"desktop-id\">org.lexora.Lexora.desktop</launchable>"
   OR NOT text MATCHES "<release version=\"${VERSION}\"")
  fail("the metadata does not name the desktop entry or this version's release")
endif()
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net ${metainfo})
else()
  message(STATUS "note: appstreamcli is missing, the metadata was not validated (scripts/setup installs appstream)")
endif()

# The extracted programs find their files beside themselves (../share/lexora).
set(env ${CMAKE_COMMAND} -E env --unset=LEXORA_ASSETS --unset=DISPLAY --unset=WAYLAND_DISPLAY
        LEXORA_HOME=${WORK}/home ASAN_OPTIONS=detect_leaks=0)
execute_process(COMMAND ${env} ${root}/usr/bin/lexora-cli check --lexicon fr_ods6 qi km
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "QI valid\nKM invalid\n")
  fail("the packaged lexora-cli check: status ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${env} ${root}/usr/bin/lexora-cli play --seats bot:4,bot:4 --seed 3 --lexicon en_csw12
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^seats [^\n]*\nlexicon en_csw12 classic\nturn 1 .*\nrank 2 ")
  fail("the packaged lexora-cli play: status ${rc}\n${out}${err}")
endif()
# Status 3 is "no window could be opened": the game found its files.
execute_process(COMMAND ${env} ${root}/usr/bin/lexora --frames 1
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "cannot open a window: no display")
  fail("the packaged lexora without a display: status ${rc}\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})

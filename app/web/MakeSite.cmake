# Lays out the browser build's site (cmake -P): MODULE (lexora.js, lexora.wasm),
# PAGE (the page's own files), ASSETS (a native build's asset directory) into
# SITE. The game's files are grouped into packages the page fetches apart:
# core (texts, rules, layouts, fonts), one per resource set, one per lexicon.
foreach(var MODULE PAGE ASSETS SITE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSite.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS ${ASSETS}/strings.plist)
  message(FATAL_ERROR "${ASSETS} holds no native build's assets: build the release preset's assets first")
endif()

file(REMOVE_RECURSE ${SITE}.new)
file(MAKE_DIRECTORY ${SITE}.new/assets ${SITE}.new/icons)
file(COPY ${MODULE}/lexora.js ${MODULE}/lexora.wasm DESTINATION ${SITE}.new)
file(GLOB page_files ${PAGE}/*)
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
file(COPY ${page_files} DESTINATION ${SITE}.new)
foreach(size 64 192 512)
  file(COPY ${ASSETS}/icons/lexora-${size}.png DESTINATION ${SITE}.new/icons)
endforeach()

# "a","b" for a JSON list.
function(json_list out)
  set(items)
  foreach(item ${ARGN})
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items "," joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

file(GLOB core RELATIVE ${ASSETS} ${ASSETS}/*.plist ${ASSETS}/*.bag ${ASSETS}/*.layout ${ASSETS}/*.ttf
     ${ASSETS}/*LICENSE*)
file(GLOB lexicons RELATIVE ${ASSETS} ${ASSETS}/*.trie)
file(COPY ${ASSETS}/DejaVu-fonts-LICENSE.txt DESTINATION ${SITE}.new/assets)
foreach(file ${core} ${lexicons})
  file(COPY ${ASSETS}/${file} DESTINATION ${SITE}.new/assets)
endforeach()
set(art_entries)
foreach(set iPhone iPhoneHD iPad iPadHD)
  file(GLOB files RELATIVE ${ASSETS} ${ASSETS}/${set}/*)
  file(COPY ${ASSETS}/${set} DESTINATION ${SITE}.new/assets)
  json_list(json ${files})
  list(APPEND art_entries "\"${set}\":${json}")
endforeach()
list(JOIN art_entries "," art_json)
json_list(core_json ${core})
json_list(lexicon_json ${lexicons})
file(WRITE ${SITE}.new/packages.json "{\"core\":${core_json},\"art\":{${art_json}},\"lexicons\":${lexicon_json}}\n")

# The worker keeps the page, the code and the core package when it installs,
# and the rest as it is fetched. Its version changes with any file of the site,
# so a new build (a lexicon rebuilt included) replaces the whole copy.
set(shell ./ index.html lexora-page.js lexora.js lexora.wasm manifest.webmanifest packages.json about.html
    icons/lexora-64.png icons/lexora-192.png icons/lexora-512.png)
set(digests)
file(GLOB_RECURSE site_files RELATIVE ${SITE}.new ${SITE}.new/*)
list(SORT site_files)
foreach(file ${site_files})
  file(SHA256 ${SITE}.new/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
file(SHA256 ${PAGE}/sw.js digest)
string(APPEND digests ${digest})
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
foreach(file ${core})
  list(APPEND shell assets/${file})
endforeach()
json_list(shell_json ${shell})
file(READ ${PAGE}/sw.js worker)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
string(REPLACE "@SHELL@" "${shell_json}" worker "${worker}")
file(WRITE ${SITE}.new/sw.js "${worker}")

file(REMOVE_RECURSE ${SITE})
file(RENAME ${SITE}.new ${SITE})

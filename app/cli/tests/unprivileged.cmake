# UNPRIVILEGED: a command prefix under which permission bits hold. Root reads and
# writes past them (CI runs the tests as root); without these capabilities it
# meets them as any user does. Empty when not root. NO_UNPRIVILEGED is set when
# the bits cannot be made to hold here (root without setpriv, or a container
# that will not let it drop capabilities), for the tests to skip.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(UNPRIVILEGED "")
if(uid STREQUAL "0")
  find_program(SETPRIV setpriv)
  if(SETPRIV)
    set(UNPRIVILEGED ${SETPRIV} --bounding-set=-dac_override,-dac_read_search,-fowner --)
  endif()
endif()
# The probe: a file in a directory without write permission must not be made.
set(probe ${WORK}/unprivileged-probe) # WORK: the including test's own directory
file(REMOVE_RECURSE ${probe})
file(MAKE_DIRECTORY ${probe})
file(CHMOD ${probe} PERMISSIONS OWNER_READ OWNER_EXECUTE)
execute_process(COMMAND ${UNPRIVILEGED} ${CMAKE_COMMAND} -E touch ${probe}/made RESULT_VARIABLE probe_rc
                OUTPUT_QUIET ERROR_QUIET)
file(CHMOD ${probe} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(NO_UNPRIVILEGED FALSE)
if(probe_rc EQUAL 0 OR EXISTS ${probe}/made)
  set(NO_UNPRIVILEGED TRUE)
endif()
file(REMOVE_RECURSE ${probe})

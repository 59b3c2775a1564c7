# UNPRIVILEGED: a command prefix under which permission bits hold. Root reads and
# writes past them (CI runs the tests as root); without these capabilities it
# meets them as any user does. Empty when not root; NO_UNPRIVILEGED is set when
# root has no way to drop them (setpriv missing), for the tests to skip.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(UNPRIVILEGED "")
set(NO_UNPRIVILEGED FALSE)
if(uid STREQUAL "0")
  find_program(SETPRIV setpriv)
  if(SETPRIV)
    set(UNPRIVILEGED ${SETPRIV} --bounding-set=-dac_override,-dac_read_search,-fowner --)
  else()
    set(NO_UNPRIVILEGED TRUE)
  endif()
endif()

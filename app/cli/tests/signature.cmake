# lexora-cli bench --signature-only prints the signature stated in
# bench/signature.txt: the count of the real generator over the whole bench set.
file(STRINGS ${SIGNATURE_FILE} lines REGEX "^[0-9]+$")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${SIGNATURE_FILE} must hold exactly one line with the signature")
endif()
execute_process(COMMAND ${CLI} bench --signature-only RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "signature ${lines}\n")
  message(FATAL_ERROR "bench signature: status ${rc}, printed:\n${out}stated in ${SIGNATURE_FILE}: ${lines}\n${err}")
endif()

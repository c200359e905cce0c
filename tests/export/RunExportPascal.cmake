# Runs export_pascal on FILES (separated by "|") in DATA and compares what it prints, and its exit
# code, with EXPECTED and EXIT.
string(REPLACE "|" ";" files "${FILES}")
execute_process(COMMAND ${PROGRAM} ${files} WORKING_DIRECTORY ${DATA}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${DATA}/${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "export_pascal printed:\n${output}\nexpected:\n${expected}\n${errors}")
endif()
if(NOT status EQUAL EXIT)
  message(FATAL_ERROR "export_pascal ended with ${status}, expected ${EXIT}\n${errors}")
endif()

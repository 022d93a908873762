# cmake -DEDITOR=<quelda> -DSTREAM=<answer stream> -DDIR=<case directory> -P make_case.cmake
# Makes the case directory afresh: the editor, fed the answer stream, saves
# the case file "TLPDAT" there.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${EDITOR} WORKING_DIRECTORY ${DIR} INPUT_FILE ${STREAM}
                OUTPUT_FILE ${DIR}/editor.out ERROR_FILE ${DIR}/editor.err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${DIR}/TLPDAT)
  message(FATAL_ERROR "The editor ended with status ${status} on ${STREAM}; see ${DIR}/editor.out")
endif()

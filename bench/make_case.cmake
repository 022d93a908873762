# cmake -DEDITOR=<quelda> -DSTREAM=<answer stream> [-DSTREAM2=<second stream>] -DDIR=<case directory>
#       -P make_case.cmake
# Makes the case directory afresh: the editor, fed the answer stream, saves
# the case file "TLPDAT" there; a second stream, when given, is then fed to a
# second editor session on that case.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${EDITOR} WORKING_DIRECTORY ${DIR} INPUT_FILE ${STREAM}
                OUTPUT_FILE ${DIR}/editor.out ERROR_FILE ${DIR}/editor.err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${DIR}/TLPDAT)
  message(FATAL_ERROR "The editor ended with status ${status} on ${STREAM}; see ${DIR}/editor.out")
endif()
if(DEFINED STREAM2)
  execute_process(COMMAND ${EDITOR} WORKING_DIRECTORY ${DIR} INPUT_FILE ${STREAM2}
                  OUTPUT_FILE ${DIR}/editor2.out ERROR_FILE ${DIR}/editor2.err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The editor ended with status ${status} on ${STREAM2}; see ${DIR}/editor2.out")
  endif()
endif()

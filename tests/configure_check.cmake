# The test configure_without_googletest: a plain configure of the source tree
# on a machine without GoogleTest (simulated by disabling its package search)
# succeeds, builds no tests and says how to get them.  A configure that asks
# for the tests outright (-DQUELDA_TESTS=ON) fails instead.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK}/plain" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DQUELDA_BENCH=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a plain configure without GoogleTest ended with ${status}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "GoogleTest was not found: the tests are not built")
  message(FATAL_ERROR "the configure did not say that the tests are left out:\n${out}")
endif()
if(EXISTS "${WORK}/plain/tests")
  message(FATAL_ERROR "the configure without GoogleTest set up the tests")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK}/asked" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DQUELDA_BENCH=OFF -DQUELDA_TESTS=ON
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "a configure that asks for the tests succeeded without GoogleTest")
endif()
file(REMOVE_RECURSE "${WORK}")

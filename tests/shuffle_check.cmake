# The test shuffled_test_order: with QUELDA_TEST_SHUFFLE_SEED set, every kind
# of CTest entry that cmake/Quelda.cmake makes of a test program runs its
# tests in the order that seed draws.  The two programs of tests/order_probe
# hold planted order dependences (SUITE.Second passes only after
# SUITE.First), in the shard of test_order_sharded, in the rest beside it and
# in test_order_whole.  Without a seed every entry passes.  Under a seed,
# CTest's verdict on each entry is the program's own with that entry's tests
# in that seed's order (the program run directly with the entry's filter),
# and for every entry a seed is tried under which it fails: the shard, the
# rest and the whole program with QUELDA_WHOLE_TEST_PROGRAMS on, the group
# of suites with it off.  A test on its own (off: beside the group, and in a
# program without one) carries the seed.
# Arguments: SOURCE_DIR, WORK, GENERATOR, CXX.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
set(build "${WORK}/build")

function(configure)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/order_probe" -B "${build}" -G "${GENERATOR}"
                          "-DCMAKE_CXX_COMPILER=${CXX}" "-DQUELDA_SOURCE_DIR=${SOURCE_DIR}" -DQUELDA_PCH=OFF
                          -DQUELDA_TEST_OPTIMIZE=-O0 ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the order probe did not configure (${ARGN}):\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the order probe did not build (${ARGN}):\n${out}\n${err}")
  endif()
endfunction()

# The entries of each setting: "<entry>|<program>|<filter>" (no filter: the
# whole program).
set(entries_on "test_order_sharded.Order|sharded/test_order_sharded|Order.*"
               "test_order_sharded.rest|sharded/test_order_sharded|-Order.*" "test_order_whole|whole/test_order_whole|")
set(entries_off "test_order_sharded.Order|sharded/test_order_sharded|Order.*:Rest.*")

# direct(<out-var> <row> <seed>): 0 when the entry's tests pass run directly
# in the order SEED draws (no seed: as written), else 1.
function(direct out row seed)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 1 program)
  list(GET parts 2 filter)
  set(args)
  if(NOT filter STREQUAL "")
    list(APPEND args --gtest_filter=${filter})
  endif()
  if(NOT seed STREQUAL "")
    list(APPEND args --gtest_shuffle --gtest_random_seed=${seed})
  endif()
  execute_process(COMMAND "${build}/${program}" ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${out} 0 PARENT_SCOPE)
  else()
    set(${out} 1 PARENT_SCOPE)
  endif()
endfunction()

# judged(<row> <seed> <want>): CTest runs the entry and it fails (want 1) or
# passes (want 0).
function(judged row seed want)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 entry)
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -R "^${entry}$" --output-on-failure
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT out MATCHES "tests passed" AND NOT out MATCHES "tests failed")
    message(FATAL_ERROR "no CTest entry ${entry}:\n${out}\n${err}")
  endif()
  if(want EQUAL 0 AND NOT status EQUAL 0)
    message(FATAL_ERROR "${entry} fails in CTest under the seed '${seed}' but passes run directly in its order:\n${out}")
  elseif(want EQUAL 1 AND status EQUAL 0)
    message(FATAL_ERROR "${entry} passes in CTest under the seed '${seed}' but fails run directly in its order: "
                        "the shuffled order did not reach it\n${out}")
  endif()
endfunction()

# Each setting: every entry passes without a seed; then for each entry the
# first seed under which it fails run directly, and under each such seed
# every entry is judged in CTest as run directly.
foreach(setting on off)
  string(TOUPPER ${setting} whole)
  configure(-DQUELDA_WHOLE_TEST_PROGRAMS=${whole} -DQUELDA_TEST_SHUFFLE_SEED=)
  set(seeds)
  foreach(row IN LISTS entries_${setting})
    direct(failed "${row}" "")
    if(failed)
      message(FATAL_ERROR "${row} fails in the written order")
    endif()
    judged("${row}" "" 0)
    set(found "")
    foreach(seed RANGE 1 20)
      direct(failed "${row}" ${seed})
      if(failed)
        set(found ${seed})
        break()
      endif()
    endforeach()
    if(found STREQUAL "")
      message(FATAL_ERROR "no seed from 1 to 20 draws SUITE.Second first in ${row}")
    endif()
    list(APPEND seeds ${found})
  endforeach()
  list(REMOVE_DUPLICATES seeds)
  foreach(seed IN LISTS seeds)
    configure(-DQUELDA_TEST_SHUFFLE_SEED=${seed})
    foreach(row IN LISTS entries_${setting})
      direct(failed "${row}" ${seed})
      judged("${row}" ${seed} ${failed})
    endforeach()
  endforeach()
endforeach()

# With the setting off, a test on its own carries the seed too (the last one
# configured), beside a group of suites and in a program without one.
list(GET seeds -1 seed)
foreach(entry Alone.PassesInAnyOrder Whole.First)
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" -R "^${entry}$" -N -V OUTPUT_VARIABLE out)
  if(NOT out MATCHES "--gtest_filter=${entry}\"" OR NOT out MATCHES "--gtest_shuffle"
     OR NOT out MATCHES "--gtest_random_seed=${seed}\"")
    message(FATAL_ERROR "the test ${entry} on its own runs without the seed:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")

# The analysis kernels, the files that take most of a run's time, build at
# -O3 in a Release build: the same floating-point operations in the same order
# as at -O2 (-ffp-contract=off, no fast-math), with more loop and inlining
# work.  Only these files: -O3 costs much more compile time.
set(QUELDA_KERNEL_SOURCES
  src/linestatics/catsolve.cpp
  src/linestatics/mooring_reaction.cpp
  src/linestatics/splines.cpp
  src/linedyn/node_motion.cpp
  src/linedyn/dyncod.cpp
  src/linedyn/lindrv.cpp
  src/linedyn/lngwav.cpp
  src/linedyn/catstr.cpp
  src/vessel/point_motions.cpp
  src/vessel/statistics.cpp
  src/vessel/response_variance.cpp
  src/vessel/motion_file.cpp
  src/envloads/member_drag.cpp
  src/envloads/member_drag_stats.cpp
  src/lowfreq/damping/line_damping.cpp
  src/lowfreq/damping/line_drag_damping.cpp
  src/lowfreq/damping/line_solution.cpp
  src/lowfreq/damping/element_drag.cpp
  src/libs/vexnal/tables.cpp
  src/libs/vexnal/linetab.cpp
  src/hulls/semi/memfrc.cpp
  src/hulls/semi/sumall.cpp)

# A unity build (CMAKE_UNITY_BUILD, the sanitizer build of tools/sanitize.sh)
# compiles the files listed here each on its own, none at present: a
# file-local name (an anonymous-namespace or static helper, constant, alias or
# enumerator) of one file is not one that another file of its library uses
# (the few helpers two files each define, such as friction() of
# linedyn/pagout.cpp and linedyn/nodeout.cpp, differ in their number of
# arguments, so a call reaches the same one in any batch), and no file opens
# a namespace with a file-scope using-directive, which would reach the files
# after it in a batch.  A file that must keep such a name is listed here.
set(QUELDA_UNITY_SKIP_SOURCES)

# Precompiled headers (QUELDA_PCH): standard headers that most library files
# include are parsed once, into a header that every library's files load
# (quelda_pch below; the code generated is the same, byte for byte; the -O3
# analysis kernels compile without it).  The test
# programs share another with GoogleTest (quelda_test_pch, tests/).  <string>,
# <string_view> and <complex> stay out of the libraries' one: precompiled,
# g++ 12 loses track of the standard-library code it inlines from them and
# gives false -Warray-bounds and -Wstringop-overflow errors on std::string
# concatenations (as GCC bug 105651 does for -Wrestrict).  The test code does
# not build with -Werror.
set(QUELDA_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstring> <span> <vector>)
set(QUELDA_TEST_PCH_HEADERS ${QUELDA_PCH_HEADERS} <complex> <string> <string_view> <gtest/gtest.h> <filesystem>
    <fstream> <sstream>)

# Precompiled, the standard headers draw warnings from g++ that it does not
# give when they are included (<string> above), and which false warnings come
# out of the inlined standard-library code changes from version to version.
# The libraries build with -Werror, so they take the precompiled header only
# from the compilers they have been built warning-free with: g++ 12 and
# clang++ (whose bounds warnings come before any inlining).  The test
# programs take theirs from any compiler.
set(QUELDA_LIBRARY_PCH OFF)
if(QUELDA_PCH)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR
     (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND
      CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
    set(QUELDA_LIBRARY_PCH ON)
    add_library(quelda_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_precompile_headers(quelda_pch PRIVATE ${QUELDA_PCH_HEADERS})
  endif()
endif()

# quelda_werror(<target>): warnings are errors in <target> when QUELDA_WERROR is on.
function(quelda_werror target)
  if(QUELDA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# quelda_library(<target> DEPS <targets...>)
# Builds every .cpp of the current source directory (recursively) into a static library.
# The program's own code builds free of warnings (-Werror with QUELDA_WERROR).
function(quelda_library target)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${srcs})
  quelda_werror(${target})
  if(QUELDA_LIBRARY_PCH)
    target_precompile_headers(${target} REUSE_FROM quelda_pch)
  endif()
  # Only where a Release build may be made (the build type compared as
  # $<CONFIG:Release> compares it, in any case): a file with options of its
  # own stays out of the unity batches, and in any other build a kernel has
  # none and joins them.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST QUELDA_KERNEL_SOURCES AND (CMAKE_CONFIGURATION_TYPES OR build_type STREQUAL "RELEASE"))
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS $<$<CONFIG:Release>:-O3>)
      # Not with the precompiled header, which is built at the library's -O2:
      # the standard-library functions it holds would keep -O2 when inlined.
      set_property(SOURCE ${src} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
    endif()
    if(rel IN_LIST QUELDA_UNITY_SKIP_SOURCES)
      set_property(SOURCE ${src} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/libs)
  if(Q_DEPS)
    target_link_libraries(${target} PUBLIC ${Q_DEPS})
  endif()
endfunction()

# quelda_test_optimize(<target>): the test code itself (not the libraries it
# tests, which keep the build's flags) compiles at QUELDA_TEST_OPTIMIZE, by
# default -O0: a GoogleTest program costs far less to compile than at -O2 (and
# about a fifth less than at -Og); most of its run goes to the library code,
# so it runs only a few seconds longer than at -Og (test_app, test_sysutl).
function(quelda_test_optimize target)
  if(QUELDA_TEST_OPTIMIZE)
    separate_arguments(opts UNIX_COMMAND "${QUELDA_TEST_OPTIMIZE}")
    target_compile_options(${target} PRIVATE ${opts})
  endif()
endfunction()

# quelda_test(<target> DEPS <libs...> [WHOLE_SUITES <suites...>] [COST <seconds>]
#             [SHARDS <filter> <seconds> ...])
# Builds every .cpp of the current test directory into one GoogleTest executable,
# compiled as one translation unit unless QUELDA_UNITY_TESTS is off (the files
# of one test program therefore share no file-scope names).
# With QUELDA_WHOLE_TEST_PROGRAMS (CI) each test program is one CTest entry,
# which saves a process start a test; a long one is cut into SHARDS, each a
# GoogleTest filter (suites such as "RangeTable.*:FirstRow.*") with the
# seconds it takes, run as one entry each (<target>.<first suite>), and one
# entry for every test no shard names (<target>.rest, taking COST seconds).
# COST (seconds) orders the entries of a build without test timings yet (a
# fresh clone, as CI's): the longest start first, so that the parallel
# schedule ends together.  Otherwise every test is its own CTest entry,
# except that the suites named after WHOLE_SUITES run together as one entry,
# <target>.<first suite>: one process that pays their shared set-up once.
# Each entry carries the label of its library (the target's name without
# "test_"), so `ctest -L linestatics` runs one library's tests.
# With QUELDA_TEST_SHUFFLE_SEED set, every entry (a whole program, a shard,
# a group of suites or one test) runs its tests in the shuffled order that
# seed draws (--gtest_shuffle --gtest_random_seed=<seed>), within its filter.
function(quelda_test target)
  cmake_parse_arguments(Q "" "COST" "DEPS;WHOLE_SUITES;SHARDS" ${ARGN})
  set(order)
  if(NOT "${QUELDA_TEST_SHUFFLE_SEED}" STREQUAL "")
    set(order --gtest_shuffle --gtest_random_seed=${QUELDA_TEST_SHUFFLE_SEED})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  if(QUELDA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/libs)
  target_link_libraries(${target} PRIVATE quelda_testsupport ${Q_DEPS} GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE QUELDA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  quelda_test_optimize(${target})
  if(QUELDA_PCH)
    target_precompile_headers(${target} REUSE_FROM quelda_test_pch)
  endif()
  string(REGEX REPLACE "^test_" "" label ${target})
  if(NOT Q_COST)
    set(Q_COST 0)
  endif()
  if(QUELDA_WHOLE_TEST_PROGRAMS AND Q_SHARDS)
    set(named)
    set(shards ${Q_SHARDS})
    while(shards)
      list(POP_FRONT shards filter seconds)
      string(REGEX REPLACE "[.].*" "" first "${filter}")
      add_test(NAME ${target}.${first} COMMAND ${target} --gtest_filter=${filter} ${order})
      set_tests_properties(${target}.${first} PROPERTIES TIMEOUT 900 LABELS ${label} COST ${seconds})
      list(APPEND named ${filter})
    endwhile()
    list(JOIN named ":" filter)
    add_test(NAME ${target}.rest COMMAND ${target} --gtest_filter=-${filter} ${order})
    set_tests_properties(${target}.rest PROPERTIES TIMEOUT 900 LABELS ${label} COST ${Q_COST})
  elseif(QUELDA_WHOLE_TEST_PROGRAMS)
    add_test(NAME ${target} COMMAND ${target} ${order})
    set_tests_properties(${target} PROPERTIES TIMEOUT 900 LABELS ${label} COST ${Q_COST})
  elseif(Q_WHOLE_SUITES)
    list(TRANSFORM Q_WHOLE_SUITES APPEND ".*" OUTPUT_VARIABLE patterns)
    list(JOIN patterns ":" filter)
    list(GET Q_WHOLE_SUITES 0 first)
    gtest_discover_tests(${target} TEST_FILTER "-${filter}" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 EXTRA_ARGS ${order}
                         PROPERTIES TIMEOUT 300 LABELS ${label})
    add_test(NAME ${target}.${first} COMMAND ${target} --gtest_filter=${filter} ${order})
    set_tests_properties(${target}.${first} PROPERTIES TIMEOUT 300 LABELS ${label})
  else()
    gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 EXTRA_ARGS ${order}
                         PROPERTIES TIMEOUT 300 LABELS ${label})
  endif()
endfunction()

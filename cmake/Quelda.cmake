# quelda_library(<target> DEPS <targets...>)
# Builds every .cpp of the current source directory (recursively) into a static library.
# The program's own code builds free of warnings (-Werror).
function(quelda_library target)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${srcs})
  target_compile_options(${target} PRIVATE -Werror)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/libs)
  if(Q_DEPS)
    target_link_libraries(${target} PUBLIC ${Q_DEPS})
  endif()
endfunction()

# quelda_test(<target> DEPS <libs...> [WHOLE_SUITES <suites...>])
# Builds every .cpp of the current test directory into one GoogleTest executable,
# compiled as one translation unit unless QUELDA_UNITY_TESTS is off (the files
# of one test program therefore share no file-scope names).
# Every test is its own CTest entry, except that the suites named after
# WHOLE_SUITES run together as one entry, <target>.<first suite>: one process
# that pays their shared set-up once.
function(quelda_test target)
  cmake_parse_arguments(Q "" "" "DEPS;WHOLE_SUITES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  if(QUELDA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/libs)
  target_link_libraries(${target} PRIVATE quelda_testsupport ${Q_DEPS} GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE QUELDA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(Q_WHOLE_SUITES)
    list(TRANSFORM Q_WHOLE_SUITES APPEND ".*" OUTPUT_VARIABLE patterns)
    list(JOIN patterns ":" filter)
    list(GET Q_WHOLE_SUITES 0 first)
    gtest_discover_tests(${target} TEST_FILTER "-${filter}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    add_test(NAME ${target}.${first} COMMAND ${target} --gtest_filter=${filter})
    set_tests_properties(${target}.${first} PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

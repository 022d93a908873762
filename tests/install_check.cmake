# The test install_programs: `cmake --install <BUILD_DIR> --prefix <PREFIX>`
# installs the editor and the analysis program into <PREFIX>/bin, both
# executable, and nothing else.
file(REMOVE_RECURSE "${PREFIX}")
# A DESTDIR of the environment would stage the files elsewhere.
unset(ENV{DESTDIR})
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ended with ${status}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL "bin/quelda;bin/quelda-run")
  message(FATAL_ERROR "installed: ${installed}; expected bin/quelda and bin/quelda-run only")
endif()
foreach(program quelda quelda-run)
  execute_process(COMMAND "${PREFIX}/bin/${program}" --version RESULT_VARIABLE status OUTPUT_VARIABLE line)
  if(NOT status EQUAL 0 OR NOT line MATCHES "^${program} \\(Quelda\\) [0-9]")
    message(FATAL_ERROR "${PREFIX}/bin/${program} --version: status ${status}, \"${line}\"")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")

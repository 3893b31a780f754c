cmake_minimum_required(VERSION 3.25)
# Configures LOGIKON inside a wrapper project and checks what it would build:
# the programs, but no tests and no benchmarks, and warnings that do not stop
# the build.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/source")
file(WRITE "${SCRATCH}/source/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\n"
     "project(wrapper LANGUAGES CXX)\n"
     "add_subdirectory(\"${SOURCE_DIR}\" logikon)\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SCRATCH}/source" -B "${SCRATCH}/build" -G "${GENERATOR}"
                        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring as a subproject failed:\n${output}")
endif()

file(STRINGS "${SCRATCH}/build/CMakeCache.txt" options REGEX "^LOGIKON_(BUILD_TESTS|BUILD_BENCHMARKS|WERROR):")
foreach(expected IN ITEMS "LOGIKON_BUILD_TESTS:BOOL=OFF" "LOGIKON_BUILD_BENCHMARKS:BOOL=OFF"
                          "LOGIKON_WERROR:BOOL=OFF")
  if(NOT expected IN_LIST options)
    message(FATAL_ERROR "expected ${expected}, the cache has: ${options}")
  endif()
endforeach()

file(READ "${SCRATCH}/build/compile_commands.json" commands)
foreach(program IN ITEMS "src/app/main.cpp" "src/cli/main.cpp")
  string(FIND "${commands}" "${program}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${program} is not built as a subproject")
  endif()
endforeach()
foreach(unwanted IN ITEMS "_test.cpp" "_tests.dir/" "_bench.cpp" "-Werror")
  string(FIND "${commands}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a subproject build compiles with '${unwanted}'")
  endif()
endforeach()

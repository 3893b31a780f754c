cmake_minimum_required(VERSION 3.25)
# Configures LOGIKON with each combination of its tests and benchmarks
# options and checks what each would build: the benchmarks with their test
# doubles but without the test main, the tests without the benchmarks, or
# the programs alone.
foreach(tests IN ITEMS OFF ON)
  foreach(benchmarks IN ITEMS OFF ON)
    set(build "${SCRATCH}/tests-${tests}-benchmarks-${benchmarks}")
    file(REMOVE_RECURSE "${build}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
                            -DLOGIKON_BUILD_TESTS=${tests} -DLOGIKON_BUILD_BENCHMARKS=${benchmarks}
                            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "tests ${tests}, benchmarks ${benchmarks}: configuring failed:\n${output}")
    endif()
    file(READ "${build}/compile_commands.json" commands)
    file(READ "${build}/build.ninja" rules)
    # What must be built (ON) or not (OFF) in this combination. The test
    # executables compile their files in unity batches, so their objects are
    # looked for, not the names of their files.
    set(support OFF)
    if(tests OR benchmarks)
      set(support ON)
    endif()
    foreach(check IN ITEMS "${tests}|commands|_tests.dir/" "${benchmarks}|commands|_bench.cpp"
                           "${support}|rules|liblogikon_test_support.a"
                           "${tests}|rules|liblogikon_qt_test_main.a" "ON|commands|src/cli/main.cpp")
      string(REPLACE "|" ";" check "${check}")
      list(GET check 0 wanted)
      list(GET check 1 where)
      list(GET check 2 what)
      string(FIND "${${where}}" "${what}" at)
      if(wanted AND at EQUAL -1)
        message(FATAL_ERROR "tests ${tests}, benchmarks ${benchmarks}: nothing builds ${what}")
      elseif(NOT wanted AND NOT at EQUAL -1)
        message(FATAL_ERROR "tests ${tests}, benchmarks ${benchmarks}: ${what} is built")
      endif()
    endforeach()
    file(REMOVE_RECURSE "${build}")
  endforeach()
endforeach()

# Every C++ file of the repository as .clang-format lays it out.
#   cmake -DSOURCE_DIR=<repository> -DCLANG_FORMAT=<program> -P check_format.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found (Debian's clang-format package; tools/deps.sh installs it)")
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp"
     "${SOURCE_DIR}/fuzz/*.h" "${SOURCE_DIR}/fuzz/*.cpp")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                WORKING_DIRECTORY "${SOURCE_DIR}"
                RESULT_VARIABLE status
                ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: [^\n]*" faults "${report}")
  list(LENGTH faults count)
  list(SUBLIST faults 0 20 shown)
  list(JOIN shown "\n" shown)
  message(FATAL_ERROR "${count} place(s) not as .clang-format lays them out (run tools/format.sh):\n${shown}")
endif()
list(LENGTH files count)
message(STATUS "${count} files as .clang-format lays them out")

cmake_minimum_required(VERSION 3.25)

# Runs lintian on the package that packaging.deb_package built into OUT_DIR:
# no error and no warning. Run with cmake -P; see CMakeLists.txt.

file(GLOB debs "${OUT_DIR}/logikon_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT_DIR}, found: ${debs}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --no-tag-display-limit "${debs}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian (${rc}) on ${debs}:\n${out}${err}")
endif()
message(STATUS "lintian finds no error and no warning in ${debs}")

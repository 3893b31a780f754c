# Shared build rules: warnings, sanitizers and one static library per folder.

function(logikon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LOGIKON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 reports overlaps in inlined std::string copies that
    # cannot happen (GCC bug 105651): shown, but not fatal.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
  if(LOGIKON_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# All the files of a library or a test executable compile as one unit: the
# standard, gtest and Qt headers are read once, which halves a clean build.
# So helpers in one file's anonymous namespace must not share a name with
# another file's of the same target.
function(logikon_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
endfunction()

# logikon_library(NAME <target> DEPS <libs...> SOURCES <files...>): the files
# of the current folder, listed one by one, as one static library; the folder
# above is the include root.
function(logikon_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "logikon_library(${ARG_NAME}): no SOURCES")
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  # Position-independent, so that logikon-cli's drawing module can hold them.
  set_target_properties(${ARG_NAME} PROPERTIES LINKER_LANGUAGE CXX POSITION_INDEPENDENT_CODE ON)
  logikon_unity(${ARG_NAME})
  if(NOT "${ARG_DEPS}" MATCHES "Qt6::")
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC OFF)
  endif()
  logikon_warnings(${ARG_NAME})
  if(LOGIKON_SANITIZE)
    target_link_options(${ARG_NAME} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# logikon_test(NAME <target> DEPS <libs...> SOURCES <files...> [QT]): the listed
# files of the current folder as one GoogleTest executable registered with CTest. QT tests run
# with the offscreen platform and get the QApplication test main.
function(logikon_test)
  cmake_parse_arguments(ARG "QT" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "logikon_test(${ARG_NAME}): no SOURCES")
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} logikon_test_support GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${ARG_NAME} PRIVATE logikon_test_support_qt logikon_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
  logikon_unity(${ARG_NAME})
  logikon_warnings(${ARG_NAME})
  # One variable only: gtest_discover_tests splits a list value into
  # separate properties. The Qt test main makes a private XDG_RUNTIME_DIR.
  set(test_env "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${ARG_NAME}
    TEST_PREFIX "${ARG_NAME}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endfunction()

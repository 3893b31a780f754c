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

# logikon_library(NAME <target> DEPS <libs...>): the .cpp files of the current
# folder as one static library; the folder above is the include root.
function(logikon_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${ARG_NAME} STATIC ${sources} ${headers})
  target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  # Position-independent, so that logikon-cli's drawing module can hold them.
  set_target_properties(${ARG_NAME} PROPERTIES LINKER_LANGUAGE CXX POSITION_INDEPENDENT_CODE ON)
  if(NOT "${ARG_DEPS}" MATCHES "Qt6::")
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC OFF)
  endif()
  logikon_warnings(${ARG_NAME})
  if(LOGIKON_SANITIZE)
    target_link_options(${ARG_NAME} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# logikon_test(NAME <target> DEPS <libs...> [QT]): every .cpp of the current
# folder as one GoogleTest executable registered with CTest. QT tests run
# with the offscreen platform and get the QApplication test main.
function(logikon_test)
  cmake_parse_arguments(ARG "QT" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} logikon_test_support GTest::gtest GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${ARG_NAME} PRIVATE logikon_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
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

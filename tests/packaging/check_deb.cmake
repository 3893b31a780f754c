cmake_minimum_required(VERSION 3.25)

# Builds the Debian package into OUT_DIR with cpack and checks its control
# fields and its file list. Run with cmake -P; see CMakeLists.txt.

set(failures "")
macro(fail text)
  list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT_DIR}"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}${err}")
endif()
file(GLOB debs "${OUT_DIR}/logikon_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT_DIR}, found: ${debs}")
endif()

macro(control_field field var)
  execute_process(COMMAND "${DPKG_DEB}" --field "${debs}" ${field} OUTPUT_VARIABLE ${var}
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endmacro()
control_field(Section section)
control_field(Maintainer maintainer)
control_field(Depends depends)
if(NOT section STREQUAL "education")
  fail("Section is '${section}'")
endif()
if(NOT maintainer MATCHES "^[^<]+ <[^>]+@[^>]+>$")
  fail("Maintainer '${maintainer}' is not 'Name <address>'")
endif()
# The runtime libraries come from dpkg-shlibdeps, by their package names.
string(REPLACE "," ";" programs "${PROGRAMS}")
set(wanted libc6 libqt6core6 libqt6gui6 fonts-dejavu-core)
if("logikon" IN_LIST programs)
  list(APPEND wanted libqt6widgets6)
endif()
foreach(package IN LISTS wanted)
  if(NOT depends MATCHES "(^|, )${package}( |,|$)")
    fail("Depends lacks ${package}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE contents)
set(entries ./usr/share/applications/${APP_ID}.desktop ./usr/share/metainfo/${APP_ID}.metainfo.xml
            ./usr/share/mime/packages/logikon.xml ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
            ./usr/${COMPLETIONS_DIR}/logikon-cli
            ./usr/share/doc/logikon/copyright ./usr/share/doc/logikon/changelog.Debian.gz)
string(REPLACE "," ";" man_pages "${MAN_PAGES}")
foreach(page IN LISTS man_pages)
  list(APPEND entries ./usr/share/man/man1/${page}.gz)
endforeach()
if(EXISTS "${HELP_SOURCE}")
  list(APPEND entries ./usr/lib/logikon/HELP.TXT)
endif()
foreach(program IN LISTS programs)
  list(APPEND entries "./usr/lib/logikon/${program}" "./usr/bin/${program} -> ../lib/logikon/${program}")
endforeach()
foreach(entry IN LISTS entries)
  string(FIND "${contents}" " ${entry}\n" at)
  if(at EQUAL -1)
    fail("the package lacks ${entry}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "package ${debs} is complete")

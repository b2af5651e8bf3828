# The installed kit's headers stand alone: the kit is installed into a scratch prefix, its
# include/zemlo99/ must hold exactly the public list, and each header must compile on its
# own with only that prefix (and the system's folders) on the include path, so that none
# includes an internal header (which is not installed) or a library the kit does not name.
# Run by CTest:
#   cmake -D BUILD_DIR=... -D PREFIX=... -D CXX=... -D HEADERS=a.h|b.h -P check_kit_headers.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component kit --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing the kit failed:\n${output}")
endif()

string(REPLACE "|" ";" HEADERS "${HEADERS}")
file(GLOB_RECURSE installed RELATIVE ${PREFIX}/include ${PREFIX}/include/*)
set(expected "")
foreach(header IN LISTS HEADERS)
  get_filename_component(name ${header} NAME)
  list(APPEND expected zemlo99/${name})
endforeach()
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "include/ holds\n  ${installed}\nwhere the public list is\n  ${expected}")
endif()

set(failures 0)
set(probe_dir ${PREFIX}/../kit-header-probes)
file(REMOVE_RECURSE ${probe_dir})
file(MAKE_DIRECTORY ${probe_dir})
foreach(header IN LISTS installed)
  string(MAKE_C_IDENTIFIER ${header} probe)
  file(WRITE ${probe_dir}/${probe}.cpp "#include <${header}>\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                          -I${PREFIX}/include ${probe_dir}/${probe}.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message("ok: <${header}> compiles alone")
  else()
    message("FAIL: <${header}> does not compile alone:\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} installed header(s) do not stand alone")
endif()

# Fails when a program's link closure (LINKED, joined by |) holds the FORBIDDEN
# library, or is empty (then the walk itself is broken). Run by CTest:
# cmake -D PROGRAM=... -D LINKED=... -D FORBIDDEN=... -P check_links.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" LINKED "${LINKED}")
list(LENGTH LINKED count)
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: no libraries found in its link closure")
endif()
if(FORBIDDEN IN_LIST LINKED)
  message(FATAL_ERROR "${PROGRAM} links ${FORBIDDEN}; it links: ${LINKED}")
endif()
message("ok: ${PROGRAM} links ${count} libraries, none of them ${FORBIDDEN}: ${LINKED}")

# The test kit_symbols: every symbol the kit's libraries define is in namespace
# zemlo99 or on packaging/kit-symbols.txt (scripts/check-kit-symbols.py), with
# the target's own nm. Every build has it: CTest runs it in the Linux and Windows
# builds, make check-web in the browser's.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(kit_libraries)
foreach(library base debugscreen archive media platform_core platform_sdl platform_fltk
                platform_headless platform_win32 platform_web)
  if(TARGET ${library})
    list(APPEND kit_libraries $<TARGET_FILE:${library}>)
  endif()
endforeach()
add_test(NAME kit_symbols
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-kit-symbols.py
                 --target ${ZEMLO_TARGET} --nm ${CMAKE_NM}
                 --allow ${PROJECT_SOURCE_DIR}/packaging/kit-symbols.txt ${kit_libraries})

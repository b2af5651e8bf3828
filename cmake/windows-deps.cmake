# The Windows build's libraries, all static: zlib from the cross sysroot, SDL2,
# libopenmpt and GoogleTest from the prefixes scripts/windows-deps built (found
# through the toolchain's ZEMLO_WIN_DEPS). Targets carry the names the Linux
# build uses, so the folders below link the same way on both systems.
# Executables link libstdc++, libgcc and winpthreads statically and import only
# system DLLs; tests and tools run under Wine through scripts/wine-run.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

find_path(OPENMPT_INCLUDE_DIR libopenmpt/libopenmpt.hpp REQUIRED)
find_library(OPENMPT_LIBRARY NAMES libopenmpt.a REQUIRED)
add_library(PkgConfig::OPENMPT INTERFACE IMPORTED)
target_include_directories(PkgConfig::OPENMPT INTERFACE ${OPENMPT_INCLUDE_DIR})
target_link_libraries(PkgConfig::OPENMPT INTERFACE ${OPENMPT_LIBRARY} ZLIB::ZLIB)

find_package(GTest REQUIRED CONFIG)

# The header-only libraries (CLI11, stb) come from the host's Debian packages:
# a folder of links to just those, so /usr/include itself stays off the path.
set(header_only ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_only})
foreach(dir CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${header_only}/${dir} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${header_only})

add_link_options(-static)
# Test lists are read when CTest runs (under Wine), not when the build links a
# test program: building needs no Wine, and the 32-bit build, which cannot run
# here, builds all the same.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run)
endif()

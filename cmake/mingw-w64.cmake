# Shared part of the mingw-w64 toolchain files: the compilers by their full
# names (plain g++ is the win32 thread model), the resource compiler, and a find
# root of the cross sysroot plus the Windows dependency cache (ZEMLO_WIN_DEPS,
# set by scripts/windows-deps, one prefix per library, separated by ';').
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZEMLO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEMLO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEMLO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZEMLO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZEMLO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Installed with the Windows kit (beside its Zemlo99Config.cmake), the kit's prefix holds
# the libraries.
if(NOT ZEMLO_WIN_DEPS AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/Zemlo99Config.cmake)
  get_filename_component(ZEMLO_WIN_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)
endif()

# try_compile projects re-read this file; hand them the dependency prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEMLO_WIN_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${ZEMLO_MINGW_TRIPLE} ${ZEMLO_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

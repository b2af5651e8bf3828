# Cross-compiling for Windows (i686) with Debian's mingw-w64, posix thread model
# (std::thread and friends through winpthreads, linked statically).
set(ZEMLO_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

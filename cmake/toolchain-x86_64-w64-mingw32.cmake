# Cross-compiling for Windows (x86_64) with Debian's mingw-w64, posix thread model
# (std::thread and friends through winpthreads, linked statically).
set(ZEMLO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

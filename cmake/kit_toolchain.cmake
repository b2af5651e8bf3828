# The toolchain the kit is built with, which its package accepts and no other: the
# libraries are static C++, so a project must compile and link with the same runtime.
#   linux    GCC or Clang on libstdc++ at least as new as the kit's (it may need its symbols)
#   windows  mingw-w64 on the msvcrt C runtime (not UCRT), the posix thread model,
#            libstdc++ at least as new as the kit's
#   web      emscripten of exactly the kit's version (its runtime is compiled in)
# Sets ZEMLO_KIT_TOOLCHAIN (the toolchain in words, for the message) and writes
# kit/toolchain_check.cpp, which compiles only with such a toolchain: the package's
# config compiles it with the project's compiler, which is how the runtime shows.
string(REGEX MATCH "^[0-9]+" cxx_major "${CMAKE_CXX_COMPILER_VERSION}")
set(arch_macro "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(arch_macro __x86_64__)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
  set(arch_macro __i386__)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(arch_macro __aarch64__)
endif()

set(conditions "")
if(ZEMLO_TARGET STREQUAL "linux")
  set(ZEMLO_KIT_TOOLCHAIN "GCC or Clang with libstdc++ ${cxx_major} or newer (built with ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, ${CMAKE_SYSTEM_PROCESSOR})")
  list(APPEND conditions "!defined(__GLIBCXX__)" "_GLIBCXX_RELEASE < ${cxx_major}"
       "!(defined(__GNUC__) || defined(__clang__))" "defined(_WIN32)" "defined(__EMSCRIPTEN__)")
elseif(ZEMLO_TARGET STREQUAL "windows")
  set(ZEMLO_KIT_TOOLCHAIN "mingw-w64 ${CMAKE_SYSTEM_PROCESSOR} on the msvcrt C runtime, posix threads, GCC ${cxx_major} or newer (built with ${ZEMLO_MINGW_TRIPLE}-g++-posix ${CMAKE_CXX_COMPILER_VERSION})")
  # <mutex> brings libstdc++'s thread layer: winpthreads in the posix model only.
  set(headers "#include <_mingw.h>\n#include <mutex>\n")
  list(APPEND conditions "!defined(__MINGW64_VERSION_MAJOR)" "defined(_UCRT)"
       "__MSVCRT_VERSION__ != 0x700" "!defined(__GLIBCXX__)" "_GLIBCXX_RELEASE < ${cxx_major}"
       "!defined(__WINPTHREADS_VERSION)")
elseif(ZEMLO_TARGET STREQUAL "web")
  set(em_version "${EMSCRIPTEN_VERSION}")
  if(NOT em_version)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE em_text)
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" em_version "${em_text}")
  endif()
  string(REPLACE "." ";" em_parts "${em_version}")
  list(GET em_parts 0 em_major)
  list(GET em_parts 1 em_minor)
  list(GET em_parts 2 em_tiny)
  set(ZEMLO_KIT_TOOLCHAIN "emscripten ${em_version}")
  set(headers "#if __has_include(<emscripten/version.h>)\n#include <emscripten/version.h>\n#endif\n")
  list(APPEND conditions "!defined(__EMSCRIPTEN__)" "__EMSCRIPTEN_major__ != ${em_major}"
       "__EMSCRIPTEN_minor__ != ${em_minor}" "__EMSCRIPTEN_tiny__ != ${em_tiny}")
  set(arch_macro "")
endif()
if(arch_macro)
  list(APPEND conditions "!defined(${arch_macro})")
endif()

set(check "// Compiles only with the toolchain the Zemlo 99 kit was built with:\n")
string(APPEND check "// ${ZEMLO_KIT_TOOLCHAIN}.\n${headers}#include <cstddef>\n")
foreach(condition IN LISTS conditions)
  string(APPEND check "#if ${condition}\n#error \"not the kit's toolchain: ${condition}\"\n#endif\n")
endforeach()
file(GENERATE OUTPUT ${kit_out}/toolchain_check.cpp CONTENT "${check}")
install(FILES ${kit_out}/toolchain_check.cpp DESTINATION ${ZEMLO_KIT_CMAKE_DIR}
        COMPONENT kit EXCLUDE_FROM_ALL)

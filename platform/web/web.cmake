# The browser build (emcmake, from scripts/web-build), included by the top-level list in
# place of the desktop's packages: the libraries the site links (zlib, libopenmpt) come from
# scripts/web-deps, whose prefixes scripts/web-build passes as ZEMLO_WEB_ZLIB_PREFIX and
# ZEMLO_WEB_OPENMPT_PREFIX, as the targets the desktop build finds; and the browser's flags.
# The backend and the program are in CMakeLists.txt beside this file.
set(ZEMLO_WEB_ZLIB_PREFIX "" CACHE PATH "Prefix of the emscripten-built zlib")
set(ZEMLO_WEB_OPENMPT_PREFIX "" CACHE PATH "Prefix of the emscripten-built libopenmpt")
if(NOT ZEMLO_WEB_ZLIB_PREFIX OR NOT ZEMLO_WEB_OPENMPT_PREFIX)
  message(FATAL_ERROR "ZEMLO_WEB_ZLIB_PREFIX and ZEMLO_WEB_OPENMPT_PREFIX must name the prefixes of scripts/web-deps")
endif()
set(web_zlib ${ZEMLO_WEB_ZLIB_PREFIX})
set(web_openmpt ${ZEMLO_WEB_OPENMPT_PREFIX})

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION ${web_zlib}/lib/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_zlib}/include)
add_library(PkgConfig::OPENMPT STATIC IMPORTED)
set_target_properties(PkgConfig::OPENMPT PROPERTIES
  IMPORTED_LOCATION ${web_openmpt}/lib/libopenmpt.a
  INTERFACE_INCLUDE_DIRECTORIES ${web_openmpt}/include
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

set(ZEMLO_WEB_OPT "-O2" CACHE STRING "Optimisation of the browser build")
set(CMAKE_CXX_FLAGS_RELEASE "${ZEMLO_WEB_OPT} -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "${ZEMLO_WEB_OPT} -DNDEBUG")
# The driver leaves its loops through an exception; the browser build keeps that.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The module player never waits for the page (it renders when asked, and calls back only
# to log), so none of it is on the stack at a wait: a program built with ASYNCIFY leaves
# its many indirect calls uninstrumented, which would make its code half as large again.
set(ZEMLO_WEB_ASYNCIFY_REMOVE "-sASYNCIFY_REMOVE=['*OpenMPT::*','*mpt::*','openmpt_*']")

# The browser build (emcmake, from scripts/web-build): the libraries, the driver and the
# web backend, linked into zemlo99.js and zemlo99.wasm. The libraries the browser backend
# needs (zlib, libopenmpt; SDL2 is built beside them) come from scripts/web-deps, whose
# prefixes arrive in ZEMLO_WEB_PREFIXES.
set(ZEMLO_WEB_PREFIXES "" CACHE STRING "Prefixes of the emscripten-built libraries")
foreach(prefix IN LISTS ZEMLO_WEB_PREFIXES)
  if(prefix MATCHES "-zlib-")
    set(web_zlib ${prefix})
  elseif(prefix MATCHES "-openmpt-")
    set(web_openmpt ${prefix})
  endif()
endforeach()
if(NOT web_zlib OR NOT web_openmpt)
  message(FATAL_ERROR "ZEMLO_WEB_PREFIXES must name the zlib and libopenmpt prefixes of scripts/web-deps")
endif()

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
add_compile_options(-Wall -Wextra -fexceptions)
add_link_options(-fexceptions)

add_subdirectory(base)
add_subdirectory(archive)
add_subdirectory(media)
add_subdirectory(driver)
add_subdirectory(platform/web)

# The kit: Zemlo 99 installed for demo coders who build their own intros on it, the way
# they use SDL2 or libopenmpt. `cmake --install BUILD --component kit --prefix P` puts
#   P/include/zemlo99/      the public headers, flat (#include <zemlo99/console.h>)
#   P/LIBDIR/               the static libraries (libzemlo99_*.a)
#   P/LIBDIR/cmake/Zemlo99/ the CMake package: find_package(Zemlo99 CONFIG REQUIRED) gives
#                           Zemlo99::archive, ::media, ::platform (core and the target's real
#                           backend), ::headless (core and the headless backend, where it
#                           builds), ::debugscreen
#   P/LIBDIR/pkgconfig/zemlo99.pc, zemlo99-headless.pc
# and, for the Windows and web kits, the libraries the backends link (SDL2, libopenmpt,
# zlib, built for that target); the Windows kit also its toolchain files beside the
# package, the web kit the page template and the backend's JavaScript library in
# P/share/zemlo99/web/. Every rule here belongs to the component
# `kit` and is left out of a plain install, so the Debian package zemlo99 is made as
# before; `kit-reference` is the API reference as HTML where the `reference` target is.

# The public headers: the one list (source paths). Everything else is internal, and an
# installed header never includes an internal one (the test kit_headers_alone).
set(ZEMLO_KIT_HEADERS
  base/log.h base/byte_order.h base/text_grid.h
  archive/file_system.h archive/kistel_archive.h archive/archive_error.h
  archive/archive_format.h archive/buffer.h archive/entry_list.h archive/file_io.h
  archive/vorn.h
  media/anim.h media/frame.h media/targa.h media/yuv_lut.h media/media_error.h
  platform/console.h platform/surface.h platform/format.h platform/window.h
  platform/error.h platform/timer.h platform/music.h platform/dialog.h
  platform/dialog_template.h platform/text_screen.h platform/mixing_rates.h
  debugscreen/debug_screen.h
  platform/headless/include/headless.h)

include(CMakePackageConfigHelpers)
set(ZEMLO_KIT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zemlo99)
set(ZEMLO_KIT_WEB_DIR ${CMAKE_INSTALL_DATADIR}/zemlo99/web)
set(kit_out ${CMAKE_BINARY_DIR}/kit)

# The libraries, lowest first; the backends this target builds. Installed as
# libzemlo99_NAME.a, so that archive and media never meet another package's.
set(kit_libraries base debugscreen archive media platform_core)
foreach(backend platform_sdl platform_fltk platform_win32 platform_web platform_headless)
  if(TARGET ${backend})
    list(APPEND kit_libraries ${backend})
  endif()
endforeach()
foreach(library IN LISTS kit_libraries)
  set_target_properties(${library} PROPERTIES OUTPUT_NAME zemlo99_${library})
endforeach()

# Zemlo99::platform is the build's platform_real (the target's real backends and the core,
# linked as one group); Zemlo99::headless the same for the headless backend.
set(kit_bundles platform_real)
set_target_properties(platform_real PROPERTIES EXPORT_NAME platform)
if(TARGET platform_headless)
  add_platform_bundle(kit_headless platform_headless)
  set_target_properties(kit_headless PROPERTIES EXPORT_NAME headless)
  list(APPEND kit_bundles kit_headless)
endif()

install(TARGETS ${kit_libraries} ${kit_bundles} EXPORT Zemlo99Targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kit EXCLUDE_FROM_ALL
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT Zemlo99Targets NAMESPACE Zemlo99:: DESTINATION ${ZEMLO_KIT_CMAKE_DIR}
        COMPONENT kit EXCLUDE_FROM_ALL)

set(kit_headers ${ZEMLO_KIT_HEADERS})
if(NOT TARGET platform_headless)
  list(REMOVE_ITEM kit_headers platform/headless/include/headless.h)
endif()
list(TRANSFORM kit_headers PREPEND ${PROJECT_SOURCE_DIR}/)
install(FILES ${kit_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zemlo99
        COMPONENT kit EXCLUDE_FROM_ALL)

# What the kit was built with, which the package checks a project's compiler against
# (kit_toolchain.cmake): it refuses another one with a message naming this one.
include(${CMAKE_CURRENT_LIST_DIR}/kit_toolchain.cmake)

# The libraries the backends link, as the package finds them again. Linux: Debian's
# packages (find_dependency, pkg-config). Windows and the web: the static libraries the
# build linked (scripts/windows-deps, scripts/web-deps, the cross sysroot's zlib), copied
# into the kit, as nothing on a coder's machine provides them for that target.
set(kit_bundled "")
function(kit_bundle_library variable file)
  get_filename_component(name ${file} NAME)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kit EXCLUDE_FROM_ALL)
  set(${variable} ${name} PARENT_SCOPE)
endfunction()
# The file of an imported library target, whatever configuration it was imported for.
function(kit_imported_file variable target)
  foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG
                   IMPORTED_LOCATION_RELWITHDEBINFO IMPORTED_LOCATION_MINSIZEREL)
    get_target_property(file ${target} ${property})
    if(file)
      set(${variable} ${file} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "kit: no library file for ${target}")
endfunction()

set(ZEMLO_KIT_SYSTEM_LIBS "")
if(ZEMLO_TARGET STREQUAL "windows")
  # The build's own toolchain files: beside the package, they take the kit for the
  # prefix of the libraries (cmake --toolchain LIBDIR/cmake/Zemlo99/toolchain-TRIPLE.cmake).
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/toolchain-${ZEMLO_MINGW_TRIPLE}.cmake
                ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
          DESTINATION ${ZEMLO_KIT_CMAKE_DIR} COMPONENT kit EXCLUDE_FROM_ALL)
  kit_imported_file(zlib_file ZLIB::ZLIB)
  kit_bundle_library(ZEMLO_KIT_ZLIB_FILE ${zlib_file})
  kit_bundle_library(ZEMLO_KIT_OPENMPT_FILE ${OPENMPT_LIBRARY})
  set(sdl_target SDL2::SDL2-static)
  kit_imported_file(sdl_file ${sdl_target})
  kit_bundle_library(ZEMLO_KIT_SDL2_FILE ${sdl_file})
  # SDL2's own system libraries (user32, winmm, setupapi, ...), by name.
  get_target_property(sdl_links ${sdl_target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS sdl_links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    string(REGEX REPLACE "^-l" "" link "${link}")
    if(link MATCHES "^[A-Za-z0-9_]+$")
      list(APPEND ZEMLO_KIT_SYSTEM_LIBS ${link})
    endif()
  endforeach()
elseif(ZEMLO_TARGET STREQUAL "web")
  kit_bundle_library(ZEMLO_KIT_ZLIB_FILE ${web_zlib}/lib/libz.a)
  kit_bundle_library(ZEMLO_KIT_OPENMPT_FILE ${web_openmpt}/lib/libopenmpt.a)
  # The page with the licences of what a page built on the kit runs at its end, as the
  # site's (packaging/notices.py).
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(notices ${PROJECT_SOURCE_DIR}/packaging/notices.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${notices} ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/platform/web/index.html)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${notices} html web OUTPUT_VARIABLE page_notices
                  COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${PROJECT_SOURCE_DIR}/platform/web/index.html page)
  file(WRITE ${kit_out}/index.html "${page}${page_notices}")
  install(FILES ${kit_out}/index.html ${PROJECT_SOURCE_DIR}/platform/web/library_zemlo99.js
          DESTINATION ${ZEMLO_KIT_WEB_DIR} COMPONENT kit EXCLUDE_FROM_ALL)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/Zemlo99Config.cmake.in
  ${kit_out}/Zemlo99Config.cmake
  INSTALL_DESTINATION ${ZEMLO_KIT_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR ZEMLO_KIT_WEB_DIR)
# 0.x: a minor version may change the interface.
write_basic_package_version_file(${kit_out}/Zemlo99ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${kit_out}/Zemlo99Config.cmake ${kit_out}/Zemlo99ConfigVersion.cmake
        DESTINATION ${ZEMLO_KIT_CMAKE_DIR} COMPONENT kit EXCLUDE_FROM_ALL)

# pkg-config: zemlo99.pc with the real backends, zemlo99-headless.pc with the headless
# one; the libraries in link order, the core and its backends as one group (they call
# each other), what they need in Requires.private (Linux) or Libs.private (the libraries
# bundled with the Windows and web kits). Static libraries: pkg-config --static.
set(ZEMLO_KIT_PC_REQUIRES "")
set(ZEMLO_KIT_PC_PRIVATE "")
if(ZEMLO_TARGET STREQUAL "linux")
  # FLTK has no pkg-config file; its library is named, with X11 through x11.pc.
  set(pc_requires_real "sdl2 SDL2_ttf libopenmpt zlib x11")
  set(pc_private_real "-lfltk")
  set(pc_requires_headless "libopenmpt zlib")
  set(pc_private_headless "")
elseif(ZEMLO_TARGET STREQUAL "windows")
  list(TRANSFORM ZEMLO_KIT_SYSTEM_LIBS PREPEND -l OUTPUT_VARIABLE system_flags)
  list(JOIN system_flags " " system_flags)
  set(pc_private_real "-lopenmpt -lSDL2 -lz ${system_flags} -luser32 -lgdi32 -static")
  set(pc_private_headless "-lopenmpt -lz -static")
else()
  set(pc_private_real "-lopenmpt -lz")
endif()
file(RELATIVE_PATH pc_up ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
set(ZEMLO_KIT_PC_PREFIX "\${pcfiledir}/${pc_up}")
foreach(flavour real headless)
  if(flavour STREQUAL "real")
    set(pc_file zemlo99.pc)
    set(ZEMLO_KIT_PC_BACKENDS "the real backends")
    get_target_property(group_members platform_real INTERFACE_LINK_LIBRARIES)
  elseif(TARGET platform_headless)
    set(pc_file zemlo99-headless.pc)
    set(ZEMLO_KIT_PC_BACKENDS "the headless backend")
    set(group_members platform_headless)
  else()
    continue()
  endif()
  set(pc_group "")
  foreach(library IN LISTS kit_libraries)
    if(library MATCHES "^platform_" AND NOT library STREQUAL "platform_core"
       AND "${group_members}" MATCHES "(^|[,;<:])${library}([,;>]|$)")
      list(APPEND pc_group -lzemlo99_${library})
    endif()
  endforeach()
  list(APPEND pc_group -lzemlo99_platform_core)
  list(JOIN pc_group " " pc_group)
  set(ZEMLO_KIT_PC_LIBS "-L\${libdir} -lzemlo99_media -lzemlo99_archive -lzemlo99_debugscreen")
  if(ZEMLO_TARGET STREQUAL "web")
    string(APPEND ZEMLO_KIT_PC_LIBS " ${pc_group} -lzemlo99_base")
  else()
    string(APPEND ZEMLO_KIT_PC_LIBS " -Wl,--start-group ${pc_group} -Wl,--end-group -lzemlo99_base")
  endif()
  set(ZEMLO_KIT_PC_REQUIRES "${pc_requires_${flavour}}")
  set(ZEMLO_KIT_PC_PRIVATE "${pc_private_${flavour}}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/zemlo99.pc.in ${kit_out}/${pc_file} @ONLY)
  install(FILES ${kit_out}/${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT kit EXCLUDE_FROM_ALL)
endforeach()

# The API reference as HTML, where the build has the `reference` target (Doxygen), which
# writes it to build/reference/html; asked once every folder is read, wherever the target
# is made. packaging/dev-deb builds it and installs this component when the rule is there.
function(kit_reference)
  if(TARGET reference)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/reference/html/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zemlo99-dev/html
            COMPONENT kit-reference EXCLUDE_FROM_ALL)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kit_reference)

# The web backend's JavaScript library, as the installed package's programs link it.
if(TARGET platform_web)
  set_property(TARGET platform_web APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "$<INSTALL_INTERFACE:--js-library;$<INSTALL_PREFIX>/${ZEMLO_KIT_WEB_DIR}/library_zemlo99.js>")
endif()

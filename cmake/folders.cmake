# Which folders build for which target: the one list. ZEMLO_TARGET is
#   linux    the native build (make build, make test, make package)
#   windows  the mingw-w64 cross build (make windows)
#   web      the emscripten build (make web)
# A folder in the list builds for the targets its row names and is skipped for
# the others, with everything under it; every other folder builds wherever its
# parent does. Folders are added by add_folder and add_every_subfolder, which
# read this list; no folder's own CMakeLists.txt decides whether it builds.
# Inside a folder that builds, a list may still pick a file or a setting for the
# target (the toolkit's Win32 half, the browser's entry); it asks ZEMLO_TARGET,
# never WIN32 or EMSCRIPTEN, which are read here alone.
if(EMSCRIPTEN)
  set(ZEMLO_TARGET web)
elseif(WIN32)
  set(ZEMLO_TARGET windows)
else()
  set(ZEMLO_TARGET linux)
endif()

set(ZEMLO_FOLDER_TARGETS
  # folder              targets
  "platform/sdl         linux windows"  # the browser build has its own backend, web/
  "platform/headless    linux windows"  # for tests and tools, which the browser build has not
  "platform/fltk        linux"          # dialogs on X11
  "platform/win32       windows"        # native dialogs, the text screen in GDI
  "platform/web         web"            # both roles, in the page
  "maker                linux windows web"  # the show maker (Linux, the page); its encoders everywhere
  "maker/wasm           web"            # the show maker for the organisers' page
  "tools                linux windows"  # the browser build is the intro alone
  "tools/mkmedia        linux"          # on the show maker and the system's fonts (Windows
  "tools/mkshow         linux"          #   packs the Linux build's archive)
  "tests                linux windows"
  "tests/tools/mkmedia  linux"
  "tests/tools/mkshow   linux"
  "tests/e2e            linux"          # Linux programs under Xvfb; Windows has tests/windows
  "tests/layers         linux"          # the build's structure, the same on every system
  "tests/examples       linux"          # examples/ on a scratch install of the Linux kit
  "tests/windows        windows"        # Windows programs under Wine beside their Linux twins
  "tests/packaging      linux"          # the release's bundles are made on Linux
  "packaging            linux"          # the Debian package runs the built tools (help2man)
  "docs/reference       linux"          # the kit's API reference, made once, on Linux
  "fuzz                 linux"          # libFuzzer and clang
  "bench                linux")         # the peers measured against are Debian packages

set(zemlo_targets linux windows web)
foreach(row IN LISTS ZEMLO_FOLDER_TARGETS)
  string(REGEX REPLACE " +" ";" fields "${row}")
  list(POP_FRONT fields folder)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    message(FATAL_ERROR "cmake/folders.cmake: ${folder} has no CMakeLists.txt")
  endif()
  foreach(target IN LISTS fields)
    if(NOT target IN_LIST zemlo_targets)
      message(FATAL_ERROR "cmake/folders.cmake: ${folder}: no target ${target}")
    endif()
  endforeach()
  set(ZEMLO_FOLDER_${folder} ${fields})
endforeach()

# Adds FOLDER (relative to the current folder) when it builds for this target.
function(add_folder folder)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(NOT DEFINED ZEMLO_FOLDER_${path} OR ZEMLO_TARGET IN_LIST ZEMLO_FOLDER_${path})
    add_subdirectory(${folder})
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt and
# builds for this target.
function(add_every_subfolder)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_folder(${child})
    endif()
  endforeach()
endfunction()

# The installed kit used as a coder uses it (after kit_headers_alone installed it into
# PREFIX): a small program configured with find_package(Zemlo99), built and run on the
# headless backend, and the same program built from zemlo99.pc with pkg-config --static.
# Run by CTest:
#   cmake -D PREFIX=... -D WORK=... -D SOURCE=kit_consumer -D CXX=... -P check_kit_package.cmake
cmake_minimum_required(VERSION 3.25)
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run("configuring against the kit" ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/cmake
    -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
run("building against the kit" ${CMAKE_COMMAND} --build ${WORK}/cmake)
run("the program built with the CMake package" ${WORK}/cmake/kit_consumer)
if(NOT output MATCHES "kit_consumer: 2 updates at 25 fps")
  message(FATAL_ERROR "the program built with the CMake package printed:\n${output}")
endif()
message("ok: find_package(Zemlo99): ${output}")
# The real backends link too (they need a display to run).
run("linking Zemlo99::platform" ${CMAKE_COMMAND} --build ${WORK}/cmake --target kit_consumer_real)
message("ok: Zemlo99::platform links")

file(GLOB_RECURSE pc_file ${PREFIX}/*/zemlo99.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run("pkg-config" pkg-config --cflags --libs --static zemlo99-headless)
separate_arguments(flags UNIX_COMMAND "${output}")
run("building with pkg-config" ${CXX} ${SOURCE}/kit_consumer.cpp -o ${WORK}/pkg-config-consumer ${flags})
run("the program built with pkg-config" ${WORK}/pkg-config-consumer)
if(NOT output MATCHES "kit_consumer: 2 updates at 25 fps")
  message(FATAL_ERROR "the program built with pkg-config printed:\n${output}")
endif()
message("ok: pkg-config --static zemlo99-headless: ${output}")
run("pkg-config" pkg-config --cflags --libs --static zemlo99)
separate_arguments(flags UNIX_COMMAND "${output}")
run("linking zemlo99.pc's libraries" ${CXX} -DKIT_CONSUMER_REAL ${SOURCE}/kit_consumer.cpp
    -o ${WORK}/pkg-config-consumer-real ${flags})
message("ok: pkg-config --static zemlo99 links")

#!/usr/bin/env bash
# Builds the two examples (examples/plasma, examples/anmplay) against an
# installed kit, as a demo coder would: each its own CMake project that only
# says find_package(Zemlo99 CONFIG REQUIRED). Warnings are errors.
#
#   build_examples.sh [--kit-from BUILD PREFIX] EXAMPLES OUT [CMAKE_ARGS...]
#
# --kit-from installs the kit of the build tree BUILD into PREFIX first (cmake
# --install BUILD --component kit) and builds against it; without it the kit
# is found where CMake looks (/usr, or CMAKE_ARGS such as -DCMAKE_PREFIX_PATH=,
# a toolchain file, -DPLASMA_ARCHIVE=). Builds go to OUT/plasma and OUT/anmplay.
set -euo pipefail
args=()
if [ "${1:-}" = "--kit-from" ]; then
  rm -rf "$3"
  cmake --install "$2" --component kit --prefix "$3" >/dev/null
  args+=("-DCMAKE_PREFIX_PATH=$3")
  shift 3
fi
examples=$1 out=$2
shift 2
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$out"
for example in plasma anmplay; do
  cmake -S "$examples/$example" -B "$out/$example" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wshadow" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${args[@]}" "$@" >"$out/$example-configure.log" ||
    { cat "$out/$example-configure.log"; exit 1; }
  cmake --build "$out/$example" -j 2
done

#!/usr/bin/env bash
# Builds the two examples (examples/plasma, examples/anmplay) against an
# installed kit, as a demo coder would: each its own CMake project that only
# says find_package(Zemlo99 CONFIG REQUIRED). Warnings are errors.
#
#   build_examples.sh [--only NAME] [--configure-with WRAPPER] [--kit-from BUILD PREFIX]
#                     EXAMPLES OUT [CMAKE_ARGS...]
#
# --only builds one example (the browser's test runs plasma alone); --configure-with
# runs the configure step through WRAPPER (emcmake for the browser).
# --kit-from installs the kit of the build tree BUILD into PREFIX first (cmake
# --install BUILD --component kit, what the SDK zips hold) and builds against
# it; without it the kit is found where CMake looks (/usr, or CMAKE_ARGS such as
# -DCMAKE_PREFIX_PATH= or a toolchain file). Builds go to OUT/plasma and OUT/anmplay.
set -euo pipefail
args=() wrapper=() names=(plasma anmplay)
if [ "${1:-}" = "--only" ]; then
  names=("$2")
  shift 2
fi
if [ "${1:-}" = "--configure-with" ]; then
  wrapper=("$2")
  shift 2
fi
if [ "${1:-}" = "--kit-from" ]; then
  rm -rf "$3"
  cmake --install "$2" --component kit --prefix "$3" >/dev/null
  # Named outright: a cross toolchain (emscripten's) may search only its own root.
  config=$(find "$3" -name Zemlo99Config.cmake -print -quit)
  [ -n "$config" ] || { echo "build_examples.sh: $2 installed no Zemlo99Config.cmake" >&2; exit 1; }
  args+=("-DZemlo99_DIR=$(dirname "$config")")
  shift 3
fi
examples=$1 out=$2
shift 2
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$out"
for example in "${names[@]}"; do
  "${wrapper[@]}" cmake -S "$examples/$example" -B "$out/$example" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wshadow" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${args[@]}" "$@" >"$out/$example-configure.log" ||
    { cat "$out/$example-configure.log"; exit 1; }
  cmake --build "$out/$example" -j 2
done

# shellcheck shell=bash
# The dependency cache outside the checkout, for the recipes that build
# libraries once (scripts/windows-deps, scripts/web-deps), sourced (bash):
#
#   . "$here/scripts/lib/cache.sh"
#   build_zlib() { local prefix=$1 work=$2; ...; make install prefix="$prefix"; }
#   cache_ensure "$zemlo_cache/wasm32-emscripten-3.1.6-zlib-1_2_13" build_zlib
#
# Every library lives in a folder of its own, named for what it was built
# from (target, library, source version: a new version is a new folder), and
# counts as built only once its stamp ($cache_stamp) is there: a build that
# failed or was cut short is made again from scratch. ZEMLO_CACHE moves the
# cache (default ~/.cache/zemlo99).

# The recipes run their steps inside $(...) too: a failing step must stop them
# there as well (bash leaves errexit off in command substitutions otherwise).
shopt -s inherit_errexit

# shellcheck disable=SC2034 # used by the scripts that source this file
zemlo_cache=${ZEMLO_CACHE:-$HOME/.cache/zemlo99}
zemlo_tool=${0##*/}
# The stamp of a finished folder, the same for every recipe.
cache_stamp=.built

# Progress and errors, on stderr: stdout is for the recipes' results.
zlog() { echo "$zemlo_tool: $*" >&2; }

# cache_ensure PREFIX BUILDER [ARGS...]
# Unless PREFIX/$cache_stamp exists, runs BUILDER PREFIX WORK ARGS... with an empty
# scratch folder WORK (PREFIX.work, removed afterwards), then sets the stamp.
# A lock beside the folder keeps two runs from building the same library; the
# second waits and finds it done. BUILDER runs in a subshell: exit fails it.
cache_ensure() {
  local prefix=$1 stamp=$cache_stamp
  shift
  [ -f "$prefix/$stamp" ] && return 0
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/$stamp" ] && exit 0
    started=$SECONDS
    rm -rf "$prefix" "$prefix.work"
    mkdir -p "$prefix.work"
    "$1" "$prefix" "$prefix.work" "${@:2}"
    touch "$prefix/$stamp"
    rm -rf "$prefix.work"
    zlog "${prefix##*/}: built in $((SECONDS - started)) s"
  ) 9>"$prefix.lock"
}

# Runs a build command at a lower priority with its output in LOG; on failure
# shows the log's last lines and fails.
cache_run_logged() {
  local log=$1
  shift
  nice -n 5 "$@" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; zlog "failed: $*"; exit 1; }
}

#!/usr/bin/env bash
# Runs every fuzz harness for a given time, two at a time, from fresh seeds
# plus the corpus kept from earlier runs. Exits non-zero when any harness
# finds a crash, a leak or a timeout; the input is kept under findings/.
#
#   fuzz/run.sh BUILD_DIR SECONDS [HARNESS...]
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# Every harness the build knows of: fuzz/CMakeLists.txt writes the list.
if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  [ -s "$build/fuzz_harnesses.txt" ] || { echo "run.sh: no harness list in $build" >&2; exit 2; }
  mapfile -t harnesses <"$build/fuzz_harnesses.txt"
fi

# Per-harness settings; a harness not named here runs without a dictionary at 4096 bytes.
declare -A dict=([archive_open]=archive [archive_read]=archive [vorn_decode]=vorn [vorn_roundtrip]=vorn
                 [frame]=media [anim]=media [targa]=targa [info_scroller]="")
declare -A max_len=([archive_open]=8192 [anim]=16384 [info_scroller]=512 [vorn_roundtrip]=8192)

rm -rf "$build/seeds"
"$build/bin/fuzz_make_seeds" "$build/seeds" >/dev/null || exit 1
mkdir -p "$build/findings" "$build/logs"

run_one() {
  local name=$1 args=()
  mkdir -p "$build/corpus/$name"
  [ -n "${dict[$name]:-}" ] && args+=("-dict=$here/${dict[$name]}.dict")
  args+=("-max_len=${max_len[$name]:-4096}")
  "$build/bin/fuzz_$name" "$build/corpus/$name" "$build/seeds/$name" "${args[@]}" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -malloc_limit_mb=4500 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" >"$build/logs/$name.log" 2>&1
  local rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$')
  if [ $rc -eq 0 ]; then
    echo "fuzz_$name: ${runs:-?} executions, no finding"
  else
    echo "fuzz_$name: FINDING (exit $rc), see $build/logs/$name.log"
    grep -m5 -E 'ERROR|SUMMARY|runtime error' "$build/logs/$name.log"
  fi
  return $rc
}
export -f run_one
export build seconds here
# A smaller quarantine keeps the many short-lived buffers cheap; leaks are still reported.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Associative arrays do not pass through the environment: hand their definitions over.
tables="$(declare -p dict max_len)"
printf '%s\n' "${harnesses[@]}" | xargs -P 2 -I{} bash -c "$tables; run_one {}"

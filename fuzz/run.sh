#!/usr/bin/env bash
# Runs every fuzz harness for a given time, two at a time, from fresh seeds
# plus the corpus kept from earlier runs. Exits non-zero when any harness
# finds a crash, a leak, a timeout or an allocation out of proportion to its
# input; the input is kept under findings/.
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
# The largest allocation, in MB, that a sound reader makes for an input of the
# harness's max_len, about twice over; one allocation beyond it is a finding.
# A harness not named here gets 16 MB.
#   archive_open    a VORN entry gives at most 4096 bytes for each 9 bits: 8 KiB -> 30 MB
#                   (zlib: 1032 times its stored bytes, 8.5 MB)
#   archive_read, vorn_decode  the same for 4 KiB: 15 MB
#   info_scroller   its own picture of at most 4 Mpixels: 16 MiB as Targa, 16 MiB as surface
#   vorn_roundtrip  runs expand to 1 MiB, its stream to 2 MiB; frame, anim: 8 MB at most
#                   (a run-length frame's plane is at most 63.5 times its record, drawn doubled)
declare -A malloc_mb=([archive_open]=64 [archive_read]=32 [vorn_decode]=32 [info_scroller]=32)
# The whole process, sanitizers' shadow and the corpus included.
rss_mb=512

rm -rf "$build/seeds"
"$build/bin/fuzz_make_seeds" "$build/seeds" >/dev/null || exit 1
mkdir -p "$build/findings" "$build/logs"

run_one() {
  local name=$1 args=()
  mkdir -p "$build/corpus/$name"
  [ -n "${dict[$name]:-}" ] && args+=("-dict=$here/${dict[$name]}.dict")
  args+=("-max_len=${max_len[$name]:-4096}" "-malloc_limit_mb=${malloc_mb[$name]:-16}")
  "$build/bin/fuzz_$name" "$build/corpus/$name" "$build/seeds/$name" "${args[@]}" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb="$rss_mb" -print_final_stats=1 \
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
export build seconds here rss_mb
# A smaller quarantine keeps the many short-lived buffers cheap; leaks are still reported.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Associative arrays do not pass through the environment: hand their definitions over.
tables="$(declare -p dict max_len malloc_mb)"
printf '%s\n' "${harnesses[@]}" | xargs -P 2 -I{} bash -c "$tables; run_one {}"

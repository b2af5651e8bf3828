#!/usr/bin/env bash
# CPU use of the windowed intro on a virtual X display, where no vsync is on
# offer: zemlo99 plays a copy of its run folder, the dialog is answered as a
# visitor would (Tab to "Fullscreen", Space unticks it, Enter runs; see
# tests/support/visitor.sh), and after the loading the process's CPU time is
# sampled for a few seconds. Prints "cpu PERCENT window GEOMETRY" (PERCENT of
# one core) before a key press ends the intro, or "skipped: why" / "FAIL: why".
# Usage: cpu_under_xvfb.sh ZEMLO99 RUN_FOLDER [SECONDS]
set -u

if [ "${1:-}" != "--inside" ]; then
  self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  with_xvfb=$(dirname "$self")/../tests/support/with_xvfb.sh
  intro=$(realpath "$1") run_folder=$(realpath "$2")
  SDL_AUDIODRIVER=dummy timeout 90 "$with_xvfb" "$self" --inside "$intro" "$run_folder" "${3:-5}"
  exit 0
fi

intro=$2 run_folder=$3 seconds=$4
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../tests/support/visitor.sh"
visitor_begin ""
visitor_show "$run_folder"
visitor_start "$intro"

wait_window Configuration
dialog=$window
sleep 1  # let the freshly mapped dialog take input
press "$dialog" Tab space
press_until_gone "$dialog" Configuration Return
wait_window "Zemlo 99" 30
console=$window
sleep 4  # loading and the first pictures

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) s1=$(date +%s.%N)
running || { echo "skipped: the intro ended early"; exit 0; }
read -r x y w h <<<"$(geometry "$console")"
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v w="${w}x${h}+${x}+${y}" \
  'BEGIN { printf "cpu %.1f window %s\n", 100 * (b - a) / hz / (s1 - s0), w }'
key_ends_program "$console" space 5

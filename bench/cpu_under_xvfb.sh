#!/usr/bin/env bash
# CPU use of the windowed intro on a virtual X display, where no vsync is on
# offer: zemlo99 runs in its run folder, the dialog is answered (full screen
# unticked, Run), and after the loading the process's CPU time is sampled for
# a few seconds. Prints "cpu PERCENT window GEOMETRY" (PERCENT of one core),
# or "skipped: why".
# Usage: cpu_under_xvfb.sh ZEMLO99 RUN_FOLDER [SECONDS]
set -u

if [ "${1:-}" = "--inside" ]; then
  intro=$2 seconds=$3
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  "$intro" > /dev/null 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 60); do
    win=$(xdotool search --name '^Configuration$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.25
  done
  [ -n "$win" ] || { echo "skipped: no configuration dialog"; kill "$pid"; exit 0; }
  sleep 0.5  # let the freshly mapped dialog take input
  # The Fullscreen check box: dialog units (13,17) to (61,27); the base units
  # follow the dialog font (8 x 14 with FLTK's 11-pixel sans, about 6 x 13 at
  # the least), so (40,36) lies inside it either way; a click unticks it.
  xdotool mousemove --window "$win" --sync 40 36 click 1
  sleep 0.2
  for _ in $(seq 20); do  # Return until the dialog takes it
    xdotool search --name '^Configuration$' >/dev/null 2>&1 || break
    xdotool windowfocus --sync "$win" key Return 2>/dev/null
    sleep 0.5
  done
  sleep 4  # loading and the first pictures
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  t0=$(ticks); s0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks); s1=$(date +%s.%N)
  kill -0 "$pid" 2>/dev/null || { echo "skipped: the intro ended early"; exit 0; }
  window=$(xwininfo -root -tree 2>/dev/null | grep -m1 '"Zemlo 99"' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1)
  xdotool key space
  wait "$pid"
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v w="$window" \
    'BEGIN { printf "cpu %.1f window %s\n", 100 * (b - a) / hz / (s1 - s0), w }'
  exit 0
fi

intro=$1 run_folder=$2 seconds=${3:-5}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$run_folder" || exit 1
export SDL_AUDIODRIVER=dummy
timeout 60 xvfb-run -a -n 170 -s "-screen 0 1024x768x24 -noreset" "$self" --inside "$intro" "$seconds"

#!/usr/bin/env bash
# zemlo99 on a virtual X display: the configuration dialog appears, Enter
# runs the intro, a key press ends it, and the exit code is 0.
# Usage: intro_under_xvfb.sh ZEMLO99 WRITE_INTRO_MEDIA. Exit 77: skipped.
set -u

# Inside the virtual display (the script calls itself): --inside ZEMLO99
if [ "${1:-}" = "--inside" ]; then
  "$2" &
  pid=$!
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --name '^Configuration$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "the configuration dialog did not appear"; kill "$pid"; exit 1; }
  xdotool windowfocus --sync "$win"
  sleep 0.3
  xdotool key Return
  # Loading takes a moment; the press counts whenever it arrives.
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || { echo "the intro ended before the key press"; wait "$pid"; exit 1; }
    sleep 0.1
  done
  xdotool key space
  wait "$pid"
  rc=$?
  echo "exit code $rc"
  exit "$rc"
fi

intro=$1
write_media=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$write_media" "$dir" || exit 1
cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$intro"

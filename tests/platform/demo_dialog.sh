#!/bin/sh
# Runs platform-demo with its dialog on a virtual display and presses Enter in
# the dialog, as a visitor would; the demo then shows a few frames and exits 0.
demo="$1"
"$demo" --frames 30 &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "Platform demo" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the dialog never appeared" >&2
  kill "$pid"
  exit 1
fi
sleep 0.3
xdotool windowfocus --sync "$window" key Return
wait "$pid"

#!/bin/sh
# Runs platform-demo with its dialog on the X display in DISPLAY and presses
# Enter in the dialog, as a visitor would; the demo then shows a few frames
# and exits 0. Enter is pressed again while the dialog is still there (a busy
# machine may show the window before it takes keys).
demo="$1"
"$demo" --frames 30 &
pid=$!
seen=""
for _ in $(seq 40); do
  window=$(xdotool search --name "^Platform demo setup$" 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then
    seen=yes
    xdotool windowfocus --sync "$window" key Return 2>/dev/null
  fi
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
  # Once the console is up the dialog is gone: stop pressing keys.
  [ -n "$window" ] && ! xdotool search --name "^Platform demo setup$" >/dev/null 2>&1 && break
done
if [ -z "$seen" ]; then
  echo "the dialog did not appear"
  kill -KILL "$pid" 2>/dev/null
  exit 1
fi
wait "$pid"

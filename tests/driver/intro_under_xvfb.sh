#!/usr/bin/env bash
# zemlo99 on a virtual X display: the configuration dialog appears, Enter
# runs the intro, a key press ends it, and the exit code is 0.
# Usage: intro_under_xvfb.sh ZEMLO99 WRITE_INTRO_MEDIA. Exit 77: skipped.
set -u

dialog_open() { xdotool search --name '^Configuration$' 2>/dev/null | head -n 1; }

# Inside the virtual display (the script calls itself): --inside ZEMLO99
if [ "${1:-}" = "--inside" ]; then
  # The server may still be starting when xvfb-run hands over.
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  "$2" > intro.log 2>&1 &
  pid=$!
  seen=""
  # Enter again while the dialog is still there: a busy machine may show
  # the window before it takes keys.
  for _ in $(seq 60); do
    win=$(dialog_open)
    if [ -n "$win" ]; then
      seen=yes
      xdotool windowfocus --sync "$win" key Return 2>/dev/null
    fi
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
    [ -n "$seen" ] && [ -z "$(dialog_open)" ] && break
  done
  [ -n "$seen" ] || { echo "the configuration dialog did not appear"; cat intro.log; kill -KILL "$pid" 2>/dev/null; exit 1; }
  # Loading takes a moment; the press counts whenever it arrives.
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || { echo "the intro ended before the key press"; cat intro.log; exit 1; }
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
# A display number of its own: parallel "xvfb-run -a" races for the same free
# one. -noreset: the server must not restart between our clients.
timeout 60 xvfb-run -a -n 160 -s "-screen 0 1024x768x24 -noreset" "$0" --inside "$intro"

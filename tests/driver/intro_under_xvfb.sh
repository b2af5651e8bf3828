#!/usr/bin/env bash
# zemlo99 on the X display in DISPLAY (see tests/support/with_xvfb.sh): the
# configuration dialog appears, Enter runs the intro, a key press ends it, and
# the exit code is 0.
# Usage: intro_under_xvfb.sh ZEMLO99 WRITE_INTRO_MEDIA
set -u

dialog_open() { xdotool search --name '^Configuration$' 2>/dev/null | head -n 1; }

intro=$1
write_media=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$write_media" "$dir" || exit 1
cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy

"$intro" > intro.log 2>&1 &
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

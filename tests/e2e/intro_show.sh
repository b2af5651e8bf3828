#!/usr/bin/env bash
# The default show as a visitor sees it, on the X display given in DISPLAY:
# the dialog appears, Enter starts the show (in a 640 x 480 window, or full
# screen with --fullscreen), two screenshots show the background around the
# scroller and the box and motion inside them, the music is not silent, and a
# key press ends the program with exit code 0 within two seconds.
# Usage: intro_show.sh [--fullscreen] ZEMLO99 ANMTOOL SHOW_CHECK INTRO_DIR
set -u

fullscreen=""
if [ "${1:-}" = "--fullscreen" ]; then fullscreen=yes; shift; fi
zemlo99=$1 anmtool=$2 show_check=$3 intro_dir=$4
command -v import >/dev/null || { echo "skipped: import (ImageMagick) is missing"; exit 77; }

dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && cat "$dir/intro.log"; exit 1; }

cp -r "$intro_dir/." "$dir/" || fail "no show in $intro_dir (build intro_media)"
cd "$dir" || exit 1
"$anmtool" tga --archive zemlo99.ks bg.tga -o bg.ppm >/dev/null || fail "cannot extract bg.tga"

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# SDL types the console's title UTF-8, which xdotool's name search passes by:
# find it by its class, then check the title.
find_console() {
  local w
  for w in $(xdotool search --onlyvisible --class zemlo99 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Zemlo 99" ] && { echo "$w"; return; }
  done
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/audio.raw" "$zemlo99" >intro.log 2>&1 &
pid=$!

dialog=""
for _ in $(seq 100); do
  dialog=$(find_window '^Configuration$')
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the configuration dialog did not appear"
sleep 0.5  # let the freshly mapped dialog take input
if [ -z "$fullscreen" ]; then
  # The Fullscreen check box: dialog units (13,17) to (61,27). The base units
  # follow the dialog font: 8 x 14 with FLTK's 11-pixel sans (x * 8 / 4,
  # y * 14 / 8): pixels (26,30) to (122,47); (40,36) lies inside it, as it
  # does down to 6 x 13.
  xdotool mousemove --window "$dialog" --sync 40 36 click 1
fi
# Enter again while the dialog is still there: a busy machine may show the
# window before it takes keys.
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done
[ -z "$(find_window '^Configuration$')" ] || fail "Enter did not close the dialog"

console=""
for _ in $(seq 100); do
  console=$(find_console)
  [ -n "$console" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before its window appeared"
  sleep 0.1
done
[ -n "$console" ] || fail "the console window did not appear"

# Full screen covers the screen; a window is 640 x 480.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
want="640x480"
[ -n "$fullscreen" ] && want="${screen_w}x${screen_h}"
size=""
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$console")"
  size="${WIDTH}x${HEIGHT}"
  [ "$size" = "$want" ] && break
  sleep 0.1
done
[ "$size" = "$want" ] || fail "the console window is $size, not $want"

# Loading takes a moment: pairs of screenshots a second apart until the show
# is on, for up to twenty seconds.
shown=""
for attempt in $(seq 20); do
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before the key press"
  import -silent -window "$console" shot1.png 2>/dev/null || continue
  sleep 1
  import -silent -window "$console" shot2.png 2>/dev/null || continue
  if "$show_check" screens bg.ppm shot1.png shot2.png >check.log; then
    shown=yes
    break
  fi
done
cat check.log
[ -n "$shown" ] || fail "the show did not appear as expected (attempt $attempt)"

start=$(date +%s%N)
xdotool windowfocus --sync "$console" key space 2>/dev/null || xdotool key space
exited=""
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || { exited=yes; break; }
  sleep 0.02
done
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ -n "$exited" ] || fail "still running ${elapsed_ms} ms after the key press"
wait "$pid"
rc=$?
pid=""
echo "exit code $rc after ${elapsed_ms} ms"
[ "$rc" -eq 0 ] || fail "exit code $rc"
[ "$elapsed_ms" -le 2000 ] || fail "took ${elapsed_ms} ms to exit after the key press"

"$show_check" audio audio.raw || fail "the music is silent"
echo "ok"

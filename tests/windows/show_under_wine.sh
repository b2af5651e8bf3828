#!/usr/bin/env bash
# The real zemlo99.exe under Wine, on the X display given in DISPLAY, with SDL's
# disk audio driver: the native dialog titled "Configuration" appears (saved as
# a screenshot), Enter starts the show full screen at the desktop's size, two
# screenshots a second apart show motion in the scroller and the box and the
# background everywhere else, the music is not silent, and a key press ends
# the program with exit code 0 within two seconds.
# Usage: show_under_wine.sh WINE_RUN ZEMLO99_EXE ANMTOOL SHOW_CHECK SHOW_ARCHIVE OUT_DIR
set -u
wine_run=$1 zemlo99=$2 anmtool=$3 show_check=$4 archive=$5 out=$6
command -v import >/dev/null || { echo "skipped: import (ImageMagick) is missing"; exit 77; }

dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && tail -20 "$dir/intro.log"; exit 1; }

mkdir -p "$dir/data" "$out"
cp "$archive" "$dir/zemlo99.ks"
cp "$zemlo99" "$dir/zemlo99.exe"
cd "$dir" || exit 1
"$anmtool" tga --archive zemlo99.ks bg.tga -o bg.ppm >/dev/null || fail "cannot extract bg.tga"

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio.raw "$wine_run" zemlo99.exe >intro.log 2>&1 &
pid=$!

dialog=""
for _ in $(seq 600); do  # Wine may need a while to start on a busy machine
  dialog=$(find_window '^Configuration$')
  [ -n "$dialog" ] && break
  kill -0 "$pid" 2>/dev/null || fail "zemlo99.exe ended before its dialog appeared"
  sleep 0.1
done
[ -n "$dialog" ] || fail "the configuration dialog did not appear"
sleep 1
import -silent -window "$dialog" "$out/config-dialog.png" 2>/dev/null
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done
[ -z "$(find_window '^Configuration$')" ] || fail "Enter did not close the dialog"

console=""
for _ in $(seq 300); do
  console=$(find_window '^Zemlo 99$')
  [ -n "$console" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before its window appeared"
  sleep 0.1
done
[ -n "$console" ] || fail "the console window did not appear"

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
want="${screen_w}x${screen_h}" size=""
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$console")"
  size="${WIDTH}x${HEIGHT}"
  [ "$size" = "$want" ] && break
  sleep 0.1
done
[ "$size" = "$want" ] || fail "the console window is $size, not $want"

shown=""
for attempt in $(seq 30); do
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before the key press"
  import -silent -window root shot1.png 2>/dev/null || continue
  sleep 1
  import -silent -window root shot2.png 2>/dev/null || continue
  if "$show_check" screens bg.ppm shot1.png shot2.png >check.log; then
    shown=yes
    break
  fi
done
cat check.log
cp shot1.png "$out/show.png" 2>/dev/null
[ -n "$shown" ] || fail "the show did not appear as expected (attempt $attempt)"

start=$(date +%s%N)
xdotool windowfocus --sync "$console" key space 2>/dev/null || xdotool key space
exited=""
for _ in $(seq 150); do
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

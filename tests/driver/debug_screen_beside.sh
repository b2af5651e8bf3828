#!/usr/bin/env bash
# zemlo99 windowed with "Debug" ticked, on the X display in DISPLAY (a desktop
# wide enough for both windows, see tests/support/with_xvfb.sh --size): the
# debug screen and the 640 x 480 console, which is kept on top, stand side by
# side without overlapping, both on the screen; a plain key typed into the
# debug screen's window ends the show (both windows go, exit code 0). The
# Windows build's twin: tests/windows/debug_screen_under_wine.sh.
# Usage: debug_screen_beside.sh ZEMLO99 WRITE_INTRO_MEDIA
set -u

intro=$1
write_media=$2
dir=$(mktemp -d)
pid=""
# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && cat "$dir/intro.log"; exit 1; }

"$write_media" "$dir" || exit 1
cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# SDL types its windows' titles UTF-8, which xdotool's name search passes by:
# find them by their class, then check the title.
find_sdl_window() {
  local w
  for w in $(xdotool search --onlyvisible --class zemlo99 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
  done
}
# Prints "x y width height" of a window.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}'
}

"$intro" >intro.log 2>&1 &
pid=$!

dialog=""
for _ in $(seq 100); do
  dialog=$(find_window '^Configuration$')
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the configuration dialog did not appear"
sleep 0.5  # let the freshly mapped dialog take input
# Keyboard focus starts on "Run"; Tab goes to "Fullscreen" (untick it), then
# past the two disabled boxes to "Debug" (tick it); Enter runs.
xdotool windowfocus --sync "$dialog" key Tab space Tab space
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done

console="" text=""
for _ in $(seq 100); do
  console=$(find_sdl_window "Zemlo 99")
  text=$(find_sdl_window "Debug screen")
  [ -n "$console" ] && [ -n "$text" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended early"
  sleep 0.1
done
[ -n "$console" ] || fail "no windowed console"
[ -n "$text" ] || fail "no debug screen (was Debug ticked?)"
sleep 1  # placement happens as the console opens

read -r cx cy cw ch <<<"$(geometry "$console")"
read -r tx ty tw th <<<"$(geometry "$text")"
read -r sw sh <<<"$(xdotool getdisplaygeometry)"
echo "screen ${sw}x${sh}; console ${cw}x${ch} at ${cx},${cy}; debug screen ${tw}x${th} at ${tx},${ty}"
[[ $cw -eq 640 && $ch -eq 480 ]] || fail "the console is not a 640 x 480 window"
if [ $((cx + cw)) -gt "$tx" ] && [ $((tx + tw)) -gt "$cx" ] &&
   [ $((cy + ch)) -gt "$ty" ] && [ $((ty + th)) -gt "$cy" ]; then
  fail "the debug screen overlaps the console"
fi
for w in "$cx $cy $cw $ch" "$tx $ty $tw $th"; do
  read -r x y ww hh <<<"$w"
  [[ $x -ge 0 && $y -ge 0 && $((x + ww)) -le $sw && $((y + hh)) -le $sh ]] ||
    fail "a window runs off the screen"
done

# A plain key, typed while the debug screen has the focus.
xdotool windowfocus --sync "$text" key x 2>/dev/null
gone=""
for _ in $(seq 100); do
  [ -z "$(find_sdl_window "Zemlo 99")" ] && [ -z "$(find_sdl_window "Debug screen")" ] && { gone=yes; break; }
  sleep 0.05
done
[ -n "$gone" ] || fail "a key typed into the debug screen did not end the show"
wait "$pid"
rc=$?
pid=""
echo "exit code $rc"
exit "$rc"

#!/usr/bin/env bash
# zemlo99.exe under Wine, windowed with "Debug" ticked, on the X display in
# DISPLAY (a desktop wide enough for both windows, 1600 x 900): the debug
# screen and the console, which is kept on top, stand side by side without
# overlapping, both on the screen; a plain key typed into the debug screen's
# window ends the show (both windows go, exit code 0), as it does on Linux.
# Usage: debug_screen_under_wine.sh WINE_RUN ZEMLO99_EXE SHOW_ARCHIVE
set -u
wine_run=$1 zemlo99=$2 archive=$3

dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && tail -20 "$dir/intro.log"; exit 1; }
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# Prints "x y width height" of a window.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}'
}

mkdir -p "$dir/data"
cp "$zemlo99" "$dir/zemlo99.exe"
cp "$archive" "$dir/zemlo99.ks"
cd "$dir" || exit 1

SDL_AUDIODRIVER=dummy "$wine_run" zemlo99.exe >intro.log 2>&1 &
pid=$!

dialog=""
for _ in $(seq 600); do
  dialog=$(find_window '^Configuration$')
  [ -n "$dialog" ] && break
  kill -0 "$pid" 2>/dev/null || fail "zemlo99.exe ended before its dialog appeared"
  sleep 0.1
done
[ -n "$dialog" ] || fail "the configuration dialog did not appear"
sleep 1
# The focus starts on "Run"; Tab goes to "Fullscreen" (untick it), then past
# the two disabled boxes to "Debug" (tick it); Enter runs.
xdotool windowfocus --sync "$dialog" key Tab space Tab space
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done

console="" text=""
for _ in $(seq 300); do
  console=$(find_window '^Zemlo 99$')
  text=$(find_window '^Debug screen$')
  [ -n "$console" ] && [ -n "$text" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the intro ended early"
  sleep 0.1
done
[ -n "$console" ] || fail "no windowed console"
[ -n "$text" ] || fail "no debug screen (was Debug ticked?)"
read -r sw sh <<<"$(xdotool getdisplaygeometry)"
# Placement happens as the console opens; Wine hands the moves to the X server
# when the program next looks at its messages, which may be after the loading.
apart=""
for _ in $(seq 100); do
  read -r cx cy cw ch <<<"$(geometry "$console")"
  read -r tx ty tw th <<<"$(geometry "$text")"
  if [ $((cx + cw)) -le "$tx" ] || [ $((tx + tw)) -le "$cx" ] ||
     [ $((cy + ch)) -le "$ty" ] || [ $((ty + th)) -le "$cy" ]; then
    apart=yes
    break
  fi
  sleep 0.2
done
echo "screen ${sw}x${sh}; console ${cw}x${ch} at ${cx},${cy}; debug screen ${tw}x${th} at ${tx},${ty}"
[ -n "$apart" ] || fail "the debug screen overlaps the console"
# Wine draws the frame of a window inside its X window: 640 x 480 and the frame.
if [ "$cw" -lt 640 ] || [ "$ch" -lt 480 ] || [ "$cw" -ge 700 ] || [ "$ch" -ge 540 ]; then
  fail "the console is not a 640 x 480 window"
fi
for w in "$cx $cy $cw $ch" "$tx $ty $tw $th"; do
  read -r x y ww hh <<<"$w"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + ww)) -gt "$sw" ] || [ $((y + hh)) -gt "$sh" ]; then
    fail "a window runs off the screen"
  fi
done

# A plain key, typed while the debug screen has the focus. Wine gives the
# keyboard to the window Windows has activated, not to the X window holding the
# X focus: a click on the debug screen activates it.
xdotool mousemove --window "$text" --sync 200 200 click 1 2>/dev/null
sleep 0.5
xdotool windowfocus --sync "$text" key x 2>/dev/null
gone=""
for _ in $(seq 100); do
  [ -z "$(find_window '^Zemlo 99$')" ] && [ -z "$(find_window '^Debug screen$')" ] && { gone=yes; break; }
  sleep 0.05
done
[ -n "$gone" ] || fail "a key typed into the debug screen did not end the show"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the windows went, but zemlo99.exe still runs"
wait "$pid"
rc=$?
pid=""
echo "exit code $rc"
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "ok"

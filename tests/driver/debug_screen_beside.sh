#!/usr/bin/env bash
# zemlo99 windowed with "Debug" ticked, on the X display in DISPLAY (a desktop
# wide enough for both windows, see tests/support/with_xvfb.sh --size): the
# debug screen and the 640 x 480 console, which is kept on top, stand side by
# side without overlapping, both on the screen; a plain key typed into the
# debug screen's window ends the show (both windows go, exit code 0).
# --wine WINE_RUN runs the Windows program through Wine. SHOW is the show's
# archive, folder, or a program that writes one (tests/support/visitor.sh).
# Usage: debug_screen_beside.sh [--wine WINE_RUN] ZEMLO99 SHOW
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"

wine_run=""
if [ "${1:-}" = "--wine" ]; then wine_run=$2; shift 2; fi
intro=$1 show=$2

visitor_begin "$wine_run"
visitor_show "$show"
SDL_AUDIODRIVER=dummy visitor_start "$intro"

wait_window Configuration
dialog=$window
sleep 1  # let the freshly mapped dialog take input
# Keyboard focus starts on "Run"; Tab goes to "Fullscreen" (untick it), then
# past the two disabled boxes to "Debug" (tick it); Enter runs.
press "$dialog" Tab space Tab space
press_until_gone "$dialog" Configuration Return

wait_window "Zemlo 99" 30
console=$window
wait_window "Debug screen" 10  # none: was Debug not ticked?
text=$window
read -r sw sh <<<"$(screen_size)"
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
if [ -n "$wine_run" ]; then
  # Wine draws the frame of a window inside its X window: 640 x 480 and the frame.
  [[ $cw -ge 640 && $ch -ge 480 && $cw -lt 700 && $ch -lt 540 ]] ||
    fail "the console is not a 640 x 480 window"
else
  [[ $cw -eq 640 && $ch -eq 480 ]] || fail "the console is not a 640 x 480 window"
fi
for w in "$cx $cy $cw $ch" "$tx $ty $tw $th"; do
  read -r x y ww hh <<<"$w"
  [[ $x -ge 0 && $y -ge 0 && $((x + ww)) -le $sw && $((y + hh)) -le $sh ]] ||
    fail "a window runs off the screen"
done

# A plain key, typed while the debug screen has the focus. Wine gives the
# keyboard to the window Windows has activated, not to the X window holding the
# X focus: there a click on the debug screen activates it first.
if [ -n "$wine_run" ]; then
  click_at "$text" 200 200
  sleep 0.5
fi
press "$text" x
wait_gone 5 "Zemlo 99" "Debug screen"
wait_exit 5
echo "ok"

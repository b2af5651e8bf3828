#!/usr/bin/env bash
# platform-demo with its dialog, on the X display in DISPLAY, as a visitor meets
# it: the dialog titled "Platform demo setup" appears, Enter takes its choices,
# the console titled "Platform demo" opens in its place and shows frames, and a
# key press ends the demo with exit code 0 (tests/support/visitor.sh).
# Usage: demo_dialog.sh PLATFORM_DEMO
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"

demo=$1
visitor_begin ""
visitor_start "$demo" --frames 0
wait_window "Platform demo setup"
press_until_gone "$window" "Platform demo setup" Return
wait_window "Platform demo" 30
sleep 1  # a few frames
key_ends_program "$window" space 10
grep -q "^[1-9][0-9]* frames in " intro.log || fail "the demo showed no frames"
echo "ok: $(grep " frames in " intro.log)"

#!/usr/bin/env bash
# The native dialogs of zemlo99.exe under Wine, on the X display in DISPLAY:
# 1. Escape on "Configuration" quits: exit code 0, and no show window at any
#    time until the program has ended.
# 2. With the show's archive cut in half, Enter runs into the error, which
#    shows as a native message box titled "Error" whose text (logged by the
#    message-box path) is "Error initializing Kistel file system" (saved as a
#    screenshot); Enter closes it and the program exits with code 0 without
#    ever opening the show.
# Usage: dialogs_under_wine.sh WINE_RUN ZEMLO99_EXE SHOW_ARCHIVE OUT_DIR
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"
wine_run=$1 zemlo99=$2 archive=$3 out=$4

# Every wait fails if the show's window opens.
# shellcheck disable=SC2317 # called by the visitor library's waits
visitor_guard() { [ -z "$(find_window "Zemlo 99")" ] || fail "the show opened"; }

# Presses KEY in WINDOW until the program has ended, then checks exit code 0.
press_until_exit() {
  for _ in $(seq 40); do
    running || break
    press "$1" "$2"
    for _ in $(seq 5); do
      visitor_guard
      sleep 0.1
    done
  done
  wait_exit 1
}

visitor_begin "$wine_run"
mkdir -p "$out"

# 1. Escape at the dialog.
visitor_show "$archive"
SDL_AUDIODRIVER=dummy visitor_start "$zemlo99"
wait_window Configuration
sleep 1
press_until_exit "$window" Escape
echo "Escape: quit with exit code 0, no show"

# 2. A damaged archive: the error as a message box.
head -c $(($(stat -c %s "$archive") / 2)) "$archive" >zemlo99.ks
SDL_AUDIODRIVER=dummy visitor_start "$zemlo99"
wait_window Configuration
sleep 1
press_until_gone "$window" Configuration Return
wait_window Error
box=$window
sleep 0.5
screenshot "$box" "$out/error-box.png" || true
grep -qx 'Error: Error initializing Kistel file system' <(tr -d '\r' <intro.log) ||
  fail "the box titled Error does not say \"Error initializing Kistel file system\""
press_until_exit "$box" Return
echo "damaged archive: a message box titled Error with the archive's error, then exit code 0"
echo "ok"

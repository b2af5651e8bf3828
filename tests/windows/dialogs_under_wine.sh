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
wine_run=$1 zemlo99=$2 archive=$3 out=$4

dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && tail -20 "$dir/intro.log"; exit 1; }
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
show_window() { find_window '^Zemlo 99$'; }

mkdir -p "$dir/data" "$out"
cp "$zemlo99" "$dir/zemlo99.exe"
cd "$dir" || exit 1

# Waits up to 60 s for a window titled $1 and puts its id in $window. Called
# without a subshell, so that fail ends the test.
window=""
wait_window() {
  window=""
  for _ in $(seq 600); do
    window=$(find_window "$1")
    [ -n "$window" ] && return
    kill -0 "$pid" 2>/dev/null || fail "zemlo99.exe ended before a window titled $1 appeared"
    [ -z "$(show_window)" ] || fail "the show opened while waiting for a window titled $1"
    sleep 0.1
  done
  fail "no window titled $1"
}

# Presses $2 in window $1 until the program has ended (a busy Wine may show a
# window before it takes keys); fails if the show's window appears meanwhile
# or the exit code is not 0.
press_until_exit() {
  for _ in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool windowfocus --sync "$1" key "$2" 2>/dev/null
    for _ in $(seq 5); do
      [ -z "$(show_window)" ] || fail "the show opened after $2"
      sleep 0.1
    done
  done
  kill -0 "$pid" 2>/dev/null && fail "still running after $2"
  wait "$pid"
  local rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# 1. Escape at the dialog.
cp "$archive" zemlo99.ks
SDL_AUDIODRIVER=dummy "$wine_run" zemlo99.exe >intro.log 2>&1 &
pid=$!
wait_window '^Configuration$'
dialog=$window
sleep 1
press_until_exit "$dialog" Escape
echo "Escape: quit with exit code 0, no show"

# 2. A damaged archive: the error as a message box.
head -c $(($(stat -c %s "$archive") / 2)) "$archive" >zemlo99.ks
SDL_AUDIODRIVER=dummy "$wine_run" zemlo99.exe >intro.log 2>&1 &
pid=$!
wait_window '^Configuration$'
dialog=$window
sleep 1
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done
wait_window '^Error$'
box=$window
sleep 0.5
import -silent -window "$box" "$out/error-box.png" 2>/dev/null || true
grep -qx 'Error: Error initializing Kistel file system' <(tr -d '\r' <intro.log) ||
  fail "the box titled Error does not say \"Error initializing Kistel file system\""
press_until_exit "$box" Return
echo "damaged archive: a message box titled Error with the archive's error, then exit code 0"
echo "ok"

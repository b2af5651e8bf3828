#!/usr/bin/env bash
# The native dialogs of zemlo99.exe under Wine, on the X display in DISPLAY:
# 1. Escape on "Configuration" quits: exit code 0, and no show window ever.
# 2. With the show's archive cut in half, Enter runs into the error, which
#    shows as a native message box titled "Error" (saved as a screenshot);
#    Enter closes it and the program exits with code 0.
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

mkdir -p "$dir/data" "$out"
cp "$zemlo99" "$dir/zemlo99.exe"
cd "$dir" || exit 1

# Waits up to 60 s for a window titled $1; prints its id.
wait_window() {
  local w=""
  for _ in $(seq 600); do
    w=$(find_window "$1")
    [ -n "$w" ] && break
    kill -0 "$pid" 2>/dev/null || fail "zemlo99.exe ended before a window titled $1 appeared"
    sleep 0.1
  done
  [ -n "$w" ] || fail "no window titled $1"
  echo "$w"
}

# Presses $2 in window $1 until the program has ended (a busy Wine may show a
# window before it takes keys); fails unless it ends with exit code 0.
press_until_exit() {
  for _ in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool windowfocus --sync "$1" key "$2" 2>/dev/null
    sleep 0.5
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
dialog=$(wait_window '^Configuration$')
sleep 1
press_until_exit "$dialog" Escape
[ -z "$(find_window '^Zemlo 99$')" ] || fail "Escape started the show"
echo "Escape: quit with exit code 0"

# 2. A damaged archive: the error as a message box.
head -c $(($(stat -c %s "$archive") / 2)) "$archive" >zemlo99.ks
SDL_AUDIODRIVER=dummy "$wine_run" zemlo99.exe >intro.log 2>&1 &
pid=$!
dialog=$(wait_window '^Configuration$')
sleep 1
for _ in $(seq 40); do
  [ -z "$(find_window '^Configuration$')" ] && break
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
  sleep 0.5
done
box=$(wait_window '^Error$')
sleep 0.5
import -silent -window "$box" "$out/error-box.png" 2>/dev/null || true
press_until_exit "$box" Return
echo "damaged archive: a message box titled Error, then exit code 0"
echo "ok"

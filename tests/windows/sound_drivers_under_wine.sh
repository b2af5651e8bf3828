#!/usr/bin/env bash
# The sound outputs of zemlo99.exe under Wine map to SDL's Windows drivers:
# with "Debug" ticked, "Direct Sound" asks for directsound and "Windows
# Multimedia WaveOut" for winmm. The debug screen's log (which the intro also
# writes to its standard output) names the driver, either playing or failing
# before the default takes over. Whatever follows (the show, or the sound
# error on a machine without sound) is ended with a key; exit code 0.
# Usage: sound_drivers_under_wine.sh WINE_RUN ZEMLO99_EXE SHOW_ARCHIVE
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

mkdir -p "$dir/data"
cp "$zemlo99" "$dir/zemlo99.exe"
cp "$archive" "$dir/zemlo99.ks"
cd "$dir" || exit 1
unset SDL_AUDIODRIVER  # the user's choice would win over the output's driver

# $1: the output's name, $2: how many entries down the list it is, $3: its driver.
check_output() {
  "$wine_run" zemlo99.exe >intro.log 2>&1 &
  pid=$!
  local dialog=""
  for _ in $(seq 600); do
    dialog=$(find_window '^Configuration$')
    [ -n "$dialog" ] && break
    kill -0 "$pid" 2>/dev/null || fail "zemlo99.exe ended before its dialog appeared"
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "the configuration dialog did not appear"
  sleep 1
  # From "Run": Tab to "Fullscreen", past the disabled boxes to "Debug" (tick
  # it), "Loop demo", then the output list.
  xdotool windowfocus --sync "$dialog" key Tab Tab space Tab Tab
  for _ in $(seq "$2"); do xdotool key Down; done
  for _ in $(seq 40); do
    [ -z "$(find_window '^Configuration$')" ] && break
    xdotool windowfocus --sync "$dialog" key Return 2>/dev/null
    sleep 0.5
  done
  local seen=""
  for _ in $(seq 300); do
    grep -q "^$1: $3\\b" <(tr -d '\r' <intro.log) && { seen=yes; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -E "^(Direct Sound|Windows Multimedia WaveOut): " <(tr -d '\r' <intro.log)
  [ -n "$seen" ] || fail "\"$1\" did not ask for $3"
  # The show or the sound error, then a key.
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    local w
    w=$(find_window '^Error$')
    [ -n "$w" ] || w=$(find_window '^Zemlo 99$')
    [ -n "$w" ] && xdotool windowfocus --sync "$w" key Return 2>/dev/null
    sleep 0.3
  done
  kill -0 "$pid" 2>/dev/null && fail "still running"
  wait "$pid"
  local rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc"
  echo "$1: $3"
}

check_output "Direct Sound" 0 directsound
check_output "Windows Multimedia WaveOut" 1 winmm
echo "ok"

#!/usr/bin/env bash
# The sound outputs of zemlo99.exe under Wine map to SDL's Windows drivers:
# with "Debug" ticked, "Direct Sound" asks for directsound and "Windows
# Multimedia WaveOut" for winmm. The debug screen's log (which the intro also
# writes to its standard output) names the driver, either playing or failing
# before the default takes over. Whatever follows (the show, or the sound
# error on a machine without sound) is ended with a key; exit code 0.
# Usage: sound_drivers_under_wine.sh WINE_RUN ZEMLO99_EXE SHOW_ARCHIVE
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"
wine_run=$1 zemlo99=$2 archive=$3

visitor_begin "$wine_run"
visitor_show "$archive"
unset SDL_AUDIODRIVER  # the user's choice would win over the output's driver

# $1: the output's name, $2: how many entries down the list it is, $3: its driver.
check_output() {
  visitor_start "$zemlo99"
  wait_window Configuration
  local dialog=$window
  sleep 1
  # From "Run": Tab to "Fullscreen", past the disabled boxes to "Debug" (tick
  # it), "Loop demo", then the output list.
  press "$dialog" Tab Tab space Tab Tab
  for _ in $(seq "$2"); do xdotool key Down; done
  press_until_gone "$dialog" Configuration Return
  local seen=""
  for _ in $(seq 300); do
    grep -q "^$1: $3\\b" <(tr -d '\r' <intro.log) && { seen=yes; break; }
    running || break
    sleep 0.1
  done
  grep -E "^(Direct Sound|Windows Multimedia WaveOut): " <(tr -d '\r' <intro.log)
  [ -n "$seen" ] || fail "\"$1\" did not ask for $3"
  # The show or the sound error, then a key.
  for _ in $(seq 100); do
    running || break
    local w
    w=$(find_window Error)
    [ -n "$w" ] || w=$(find_window "Zemlo 99")
    [ -n "$w" ] && press "$w" Return
    sleep 0.3
  done
  wait_exit 1
  echo "$1: $3"
}

check_output "Direct Sound" 0 directsound
check_output "Windows Multimedia WaveOut" 1 winmm
echo "ok"

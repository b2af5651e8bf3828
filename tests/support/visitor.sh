# shellcheck shell=bash
# What a visitor does at the real program's windows, for the tests that drive
# zemlo99 (or zemlo99.exe through Wine) on an X display; run such a test under
# tests/support/with_xvfb.sh. Sourced:
#
#   . "$(dirname "$0")/../support/visitor.sh"
#   visitor_begin "$wine_run"       # "" runs programs as they are; a work folder, now the cwd
#   visitor_need import             # exit 77 (skipped) without a tool the test needs
#   visitor_show "$show"            # a .ks archive, a show folder, or a program writing one
#   SDL_AUDIODRIVER=dummy visitor_start "$zemlo99"   # output in intro.log, process in $pid
#   wait_window Configuration && dialog=$window
#   press_until_gone "$dialog" Configuration Return
#   wait_window "Zemlo 99" && screenshot "$window" shot.png
#   key_ends_program "$window" space 3               # exit code 0 within 3 s; $elapsed_ms
#   region_difference shot1.png shot2.png 200x200+220+100   # pixels that differ there
#   loud_samples audio.raw                           # SDL's disk audio: loud samples
#
# Every wait fails the test when its time runs out or the program ends first:
# `fail` prints one line and the tail of intro.log, and exits 1. A test that
# must fail when something shows up meanwhile defines visitor_guard, which
# every wait calls on each round.
set -u

dir="" pid="" window="" elapsed_ms=""
visitor_wine="" visitor_class=zemlo99

# shellcheck disable=SC2317 # called by the EXIT trap
visitor_cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$dir" ] && rm -rf "$dir"
}

fail() {
  echo "FAIL: $*"
  [ -f "$dir/intro.log" ] && tail -n 30 "$dir/intro.log"
  exit 1
}

# WINE_RUN (scripts/wine-run) runs the programs through Wine; empty, as they are.
visitor_begin() {
  visitor_wine=${1:-}
  dir=$(mktemp -d)
  trap visitor_cleanup EXIT
  cd "$dir" || exit 1
}

visitor_need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
  done
}

# The show the program plays, into the work folder: a .ks archive (as
# zemlo99.ks, an empty data/ beside it), a folder (copied whole), or a program
# that writes a show into the folder it is given.
visitor_show() {
  if [ -d "$1" ]; then
    cp -r "$1/." "$dir/" || fail "no show in $1"
  elif [[ $1 == *.ks ]]; then
    mkdir -p "$dir/data"
    cp "$1" "$dir/zemlo99.ks" || fail "no archive $1"
  else
    "$1" "$dir" || fail "$1 did not write the show"
  fi
}

# Starts PROGRAM ARGS... in the work folder, its output in intro.log. Through
# Wine the program runs from the work folder, as the zip unpacks it: copied
# there beside the show unless it is there already. Its windows' class is its
# name (find_window).
visitor_start() {
  local program=$1
  shift
  visitor_class=$(basename "$program" .exe)
  if [ -n "$visitor_wine" ]; then
    local name
    name=$(basename "$program")
    [ "$program" -ef "$dir/$name" ] || cp "$program" "$dir/$name" || fail "cannot copy $program"
    "$visitor_wine" "$name" "$@" >"$dir/intro.log" 2>&1 &
  else
    "$program" "$@" >"$dir/intro.log" 2>&1 &
  fi
  pid=$!
}

running() { kill -0 "$pid" 2>/dev/null; }

# The id of a visible window titled exactly TITLE, or nothing. SDL types its
# titles UTF-8 (once a dialog library has set the locale), which xdotool's name
# search passes by: such windows are found by the program's class, then checked
# by title.
find_window() {
  local w
  w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  if [ -n "$w" ]; then
    echo "$w"
    return
  fi
  # The started program's class, and zemlo99's for a program that starts it
  # (a script running `make run`, say).
  local class
  for class in "$visitor_class" zemlo99; do
    for w in $(xdotool search --onlyvisible --class "$class" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
    done
  done
}

# Waits up to SECONDS (60) for a window titled TITLE; its id in $window.
# Wine may need a while to start on a busy machine.
wait_window() {
  local _
  window=""
  for _ in $(seq $((${2:-60} * 10))); do
    window=$(find_window "$1")
    [ -n "$window" ] && return 0
    running || fail "the program ended before a window titled \"$1\" appeared"
    if declare -F visitor_guard >/dev/null; then visitor_guard; fi
    sleep 0.1
  done
  fail "no window titled \"$1\""
}

# Waits up to SECONDS for the windows titled TITLE... to be gone.
wait_gone() {
  local seconds=$1 _ title left
  shift
  for _ in $(seq $((seconds * 20))); do
    left=""
    for title; do [ -n "$(find_window "$title")" ] && left=$title; done
    [ -z "$left" ] && return 0
    sleep 0.05
  done
  fail "the window titled \"$left\" is still there"
}

# Presses KEYS... in WINDOW.
press() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" key "$@" 2>/dev/null
}

# Presses KEY in WINDOW until the window titled TITLE has gone (a busy machine
# may show a window before it takes keys); up to twenty seconds. After each
# press it waits up to five seconds before pressing again: a second key sent
# while a slow Wine is still closing the dialog would reach the show's window
# and end it.
press_until_gone() {
  local _ __
  for _ in 1 2 3 4; do
    [ -z "$(find_window "$2")" ] && return 0
    press "$1" "$3"
    for __ in $(seq 50); do
      [ -z "$(find_window "$2")" ] && return 0
      if declare -F visitor_guard >/dev/null; then visitor_guard; fi
      sleep 0.1
    done
  done
  fail "$3 did not close the window titled \"$2\""
}

# Clicks at (X, Y) inside WINDOW.
click_at() { xdotool mousemove --window "$1" --sync "$2" "$3" click 1 2>/dev/null; }

# "x y width height" of WINDOW; "width height" of the screen.
geometry() {
  xdotool getwindowgeometry --shell "$1" 2>/dev/null | awk -F= '
    /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2} END {print x, y, w, h}'
}
screen_size() { xdotool getdisplaygeometry; }

# Waits up to SECONDS for the window titled TITLE to be WIDTHxHEIGHT; its id
# in $window, what it measures in $size. The window is looked up by title each
# time: going full screen may replace the window first found.
wait_size() {
  local _ w h
  size=""
  for _ in $(seq $(($3 * 10))); do
    window=$(find_window "$1")
    if [ -n "$window" ]; then
      read -r _ _ w h <<<"$(geometry "$window")"
      size="${w}x${h}"
      [ "$size" = "$2" ] && return 0
    fi
    running || fail "the program ended before its window measured $2"
    sleep 0.1
  done
  fail "the window titled \"$1\" is ${size:-gone}, not $2"
}

# A screenshot of WINDOW (root: the whole screen) into FILE.
screenshot() { import -silent -window "$1" "$2" 2>/dev/null; }

# The colour of pixel (X, Y) of picture FILE, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

# How many pixels of the region GEOMETRY (WxH+X+Y) differ between pictures A and
# B (a few per cent of colour apart: a display may round).
region_difference() {
  local geometry=$3
  if ! convert "$1" -crop "$geometry" +repage region-a.ppm 2>/dev/null ||
    ! convert "$2" -crop "$geometry" +repage region-b.ppm 2>/dev/null; then
    echo "unreadable"
    return
  fi
  compare -metric AE -fuzz 3% region-a.ppm region-b.ppm null: 2>&1 | cut -d" " -f1
}

# How many of the signed 16-bit samples in FILE (after SKIP header bytes) are
# loud, beyond +-1000: a sound a visitor hears has thousands.
loud_samples() {
  od -An -v -t d2 -j "${2:-0}" "$1" | tr -s " " "\n" |
    awk '$1 > 1000 || $1 < -1000 { n++ } END { print n + 0 }'
}

# Waits up to SECONDS for the program to end, then checks its exit code is 0.
# $elapsed_ms counts from START (nanoseconds since the epoch; the call's time
# if not given).
wait_exit() {
  local start=${2:-$(date +%s%N)} ended="" _ rc
  for _ in $(seq $(($1 * 50))); do
    running || { ended=yes; break; }
    sleep 0.02
  done
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  [ -n "$ended" ] || fail "still running ${elapsed_ms} ms later"
  wait "$pid"
  rc=$?
  pid=""
  echo "exit code $rc after ${elapsed_ms} ms"
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# Presses KEY in WINDOW (or wherever the focus is, if the window will not take
# it) and waits up to SECONDS for the program to end with exit code 0;
# $elapsed_ms counts from the press.
key_ends_program() {
  local start
  start=$(date +%s%N)
  press "$1" "$2" || xdotool key "$2"
  wait_exit "$3" "$start"
}

#!/usr/bin/env bash
# The two examples as a visitor meets them, on the X display in DISPLAY (run
# under tests/support/with_xvfb.sh --size 1600x900, so that the debug screen
# finds room beside the intro), with SDL's disk audio driver:
#
# plasma: its set-up dialog appears, Enter starts it in a 640 x 480 window;
# around the hole and the scroller the window shows exactly what the headless
# capture STILL shows (the picture from the example's own archive), inside the
# hole the plasma moves, the module is heard, and a key ends it with exit code 0.
# anmplay: ANM from ARCHIVE, doubled, in the middle of its window, moving, black
# around it; a key ends it with exit code 0. With --kistel KISTEL, also ANM from
# data/ (taken out of ARCHIVE with KISTEL), not doubled.
#
# Usage: examples_visitor.sh [--wine WINE_RUN] [--kistel KISTEL] [--shots DIR]
#                            PLASMA_DIR ANMPLAY ARCHIVE ANM ANM_SIZE STILL
# PLASMA_DIR holds plasma (or plasma.exe) and plasma.ks; ANM_SIZE is WxH;
# STILL is a PPM or PNG of the headless capture.
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"

wine_run="" kistel="" shots=""
while [ $# -gt 6 ]; do
  case $1 in
    --wine) wine_run=$2; shift 2 ;;
    --kistel) kistel=$(realpath "$2"); shift 2 ;;
    --shots) shots=$(realpath "$2"); shift 2 ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
[ $# -eq 6 ] || { echo "usage: examples_visitor.sh [options] PLASMA_DIR ANMPLAY ARCHIVE ANM ANM_SIZE STILL"; exit 2; }
plasma_dir=$(realpath "$1") anmplay=$(realpath "$2") archive=$(realpath "$3") anm=$4 anm_size=$5
still=$(realpath "$6")
exe=""
[ -n "$wine_run" ] && exe=.exe

visitor_need import convert compare mogrify
visitor_begin "$wine_run"
# Without a window manager Wine draws a window's frame and caption itself, inside the
# X window: 3-pixel borders and a 22-pixel caption around the 640 x 480 client area.
outer=640x480 client=""
if [ -n "$wine_run" ]; then
  outer=646x505 client=640x480+3+22
fi
# A screenshot of the client area of WINDOW into FILE.
client_shot() {
  screenshot "$1" "$2" || return 1
  [ -z "$client" ] || mogrify -crop "$client" +repage "$2"
}
[ -n "$shots" ] && mkdir -p "$shots"
keep() { [ -z "$shots" ] || cp "$1" "$shots/$2"; }

# --- plasma ---------------------------------------------------------------------
cp "$plasma_dir/plasma.ks" . || fail "no plasma.ks in $plasma_dir"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio.raw visitor_start "$plasma_dir/plasma$exe"
wait_window "Plasma set-up"
dialog=$window
sleep 1  # let the freshly mapped dialog take input
screenshot "$dialog" dialog.png && keep dialog.png plasma-dialog.png
press_until_gone "$dialog" "Plasma set-up" Return
wait_window Plasma 30
wait_size Plasma "$outer" 10
console=$window

# The picture's still parts: the sky beside the hole, the floor below it and
# below the scroller. They must match the capture; the hole must move.
still_parts=(150x290+0+0 150x290+490+0 640x40+0+362 640x48+0+432)
shown=""
for attempt in $(seq 20); do
  sleep 0.5
  running || fail "plasma ended before the key press"
  client_shot "$console" shot1.png || continue
  sleep 0.5
  client_shot "$console" shot2.png || continue
  differing=0
  for part in "${still_parts[@]}"; do
    n=$(region_difference "$still" shot1.png "$part")
    [ "$n" = 0 ] || { differing="$n in $part"; break; }
  done
  moved=$(region_difference shot1.png shot2.png 200x200+220+100)
  if [ "$differing" = 0 ] && [ "${moved:-0}" -gt 1000 ]; then
    shown=yes
    break
  fi
done
keep shot1.png plasma.png
[ -n "$shown" ] || fail "plasma's picture is not as captured (pixels differing: $differing) or its plasma is still ($moved pixels moved; attempt $attempt)"
echo "plasma: the picture as captured, $moved pixels of the plasma moved in half a second"
key_ends_program "$console" space 3
loud=$(loud_samples audio.raw)
[ "$loud" -ge 1000 ] || fail "plasma's music is silent ($loud loud samples)"
echo "plasma: $loud loud samples"

# --- anmplay --------------------------------------------------------------------
# Plays ARGS...; the box of WxH in the middle of the window must show a moving
# picture with black around it.
play_anm() {
  local box_size=$1 w h left top box outside  # (wait_size sets $size)
  shift
  w=${box_size%x*} h=${box_size#*x}
  left=$(((640 - w) / 2)) top=$(((480 - h) / 2))
  box="${w}x${h}+${left}+${top}"
  visitor_start "$anmplay" "$@"
  wait_window anmplay 30
  wait_size anmplay "$outer" 10
  local shown="" attempt moved
  for attempt in $(seq 20); do
    sleep 0.5
    running || fail "anmplay $* ended before the key press"
    client_shot "$window" anm1.png || continue
    sleep 0.3
    client_shot "$window" anm2.png || continue
    moved=$(region_difference anm1.png anm2.png "$box")
    outside=$(pixel anm1.png $((left - 2)) $((top - 2)))$(pixel anm1.png $((left + w + 1)) $((top + h + 1)))
    if [ "${moved:-0}" -gt 50 ] && [ "$outside" = 000000000000 ]; then
      shown=yes
      break
    fi
  done
  keep anm1.png "anmplay-$box_size.png"
  [ -n "$shown" ] || fail "anmplay $*: no moving $box_size picture in black (moved $moved, outside $outside)"
  echo "anmplay $*: $moved pixels of the $box_size box moved"
  key_ends_program "$window" space 3
}

read -r anm_w anm_h <<<"${anm_size/x/ }"
cp "$archive" shows.ks
play_anm "$((anm_w * 2))x$((anm_h * 2))" --double --fps 25 shows.ks "$anm"
if [ -n "$kistel" ]; then
  mkdir -p data
  "$kistel" extract -C data shows.ks "$anm" >/dev/null || fail "kistel cannot take $anm out of $archive"
  play_anm "$anm_size" --fps 50 "$anm"
fi
echo ok

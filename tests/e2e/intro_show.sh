#!/usr/bin/env bash
# The show as a visitor sees it, on the X display given in DISPLAY, with SDL's
# disk audio driver: the dialog titled "Configuration" appears, Enter starts
# the show (in a 640 x 480 window, or full screen at the desktop's size with
# --fullscreen), two screenshots a second apart show the background around the
# scroller and the box and motion inside them, the music is not silent, and a
# key press ends the program with exit code 0 within two seconds.
# --wine WINE_RUN runs the Windows program through Wine; --shots DIR keeps the
# dialog's and the show's screenshots there; --still PICTURE is what the screen
# must show around the scroller and the box (a 640 x 480 PNG or PPM, such as a
# desktop capture's frame of the same show; default: the archive's bg.tga).
# SHOW is the show's folder or its archive (tests/support/visitor.sh, visitor_show).
# Usage: intro_show.sh [--wine WINE_RUN] [--fullscreen] [--shots DIR] [--still PICTURE]
#                      ZEMLO99 ANMTOOL SHOW_CHECK SHOW
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"

wine_run="" fullscreen="" shots="" still=""
while [ $# -gt 4 ]; do
  case $1 in
    --wine) wine_run=$2; shift 2 ;;
    --fullscreen) fullscreen=yes; shift ;;
    --shots) shots=$2; shift 2 ;;
    --still) still=$(realpath "$2"); shift 2 ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
zemlo99=$1 anmtool=$2 show_check=$3 show=$4

visitor_need import
visitor_begin "$wine_run"
visitor_show "$show"
[ -n "$shots" ] && mkdir -p "$shots"
if [ -n "$still" ]; then
  expected=$still
else
  "$anmtool" tga --archive zemlo99.ks bg.tga -o bg.ppm >/dev/null || fail "cannot extract bg.tga"
  expected=bg.ppm
fi

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio.raw visitor_start "$zemlo99"

wait_window Configuration
dialog=$window
sleep 1  # let the freshly mapped dialog take input
[ -n "$shots" ] && screenshot "$dialog" "$shots/config-dialog.png"
if [ -z "$fullscreen" ]; then
  # The Fullscreen check box: dialog units (13,17) to (61,27). The base units
  # follow the dialog font: 8 x 14 with FLTK's 11-pixel sans (x * 8 / 4,
  # y * 14 / 8): pixels (26,30) to (122,47); (40,36) lies inside it, as it
  # does down to 6 x 13.
  click_at "$dialog" 40 36
fi
press_until_gone "$dialog" Configuration Return

wait_window "Zemlo 99" 30
console=$window
# Full screen covers the screen; a window is 640 x 480.
read -r screen_w screen_h <<<"$(screen_size)"
want="640x480"
[ -n "$fullscreen" ] && want="${screen_w}x${screen_h}"
wait_size "Zemlo 99" "$want" 10
console=$window target=$console
[ -n "$fullscreen" ] && target=root

# Loading takes a moment: pairs of screenshots a second apart until the show
# is on, for up to thirty seconds.
shown=""
for attempt in $(seq 30); do
  sleep 1
  running || fail "the intro ended before the key press"
  screenshot "$target" shot1.png || continue
  sleep 1
  screenshot "$target" shot2.png || continue
  if "$show_check" screens "$expected" shot1.png shot2.png >check.log; then
    shown=yes
    break
  fi
done
cat check.log
[ -n "$shots" ] && cp shot1.png "$shots/show.png" 2>/dev/null
[ -n "$shown" ] || fail "the show did not appear as expected (attempt $attempt)"

key_ends_program "$console" space 3
[ "$elapsed_ms" -le 2000 ] || fail "took ${elapsed_ms} ms to exit after the key press"

"$show_check" audio audio.raw || fail "the music is silent"
echo "ok"

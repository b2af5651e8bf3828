#!/usr/bin/env bash
# zemlo99 on the X display in DISPLAY (see tests/support/with_xvfb.sh, 1024 x
# 768), as a visitor sees it: the configuration dialog appears, Enter runs the
# intro full screen, and the test media's scene fills the screen (the picture
# scaled by 1.6: the background's colour around, the info text's colour in
# the scroller window, an animation frame in the box, no loading screen); a
# key press makes the window go, and the exit code is 0.
# With `true` for WRITE_INTRO_MEDIA (the README's `make run`, which plays the
# default show in its own folder) the colours are the show's own: then the
# scene is a lit screen whose animation box changes between two shots.
# Usage: intro_under_xvfb.sh ZEMLO99 WRITE_INTRO_MEDIA
set -u
# shellcheck source=tests/support/visitor.sh
. "$(dirname "$0")/../support/visitor.sh"

# The colours of the test media (tests/driver/intro_fixtures.h).
loading=102030 background=405060 info=E0D0C0

intro=$1
write_media=$2
default_show=""
[ "$write_media" = true ] && default_show=yes

visitor_need import
visitor_begin ""
visitor_show "$write_media"
SDL_AUDIODRIVER=dummy visitor_start "$intro"
wait_window Configuration
press_until_gone "$window" Configuration Return

# The scene, once loading is over: picture point -> screen point * 1.6.
scene="" corner="" far="" scroller="" box=""
for _ in $(seq 40); do
  running || fail "the intro ended before the key press"
  if [ -z "$(find_window "Zemlo 99")" ] || ! screenshot root shot.png; then
    sleep 0.5
    continue
  fi
  corner=$(pixel shot.png 16 16) far=$(pixel shot.png 1008 752)
  scroller=$(pixel shot.png 512 308) box=$(pixel shot.png 814 620)
  if [ -n "$default_show" ]; then
    # The animation box (413,324)-(605,452) of the picture, on screen.
    convert shot.png -crop 280x180+670+530 +repage box.png 2>/dev/null
    moved=""
    if [ -f box-before.png ]; then
      changed=$(compare -metric AE box-before.png box.png null: 2>&1 | cut -d' ' -f1)
      [ -n "$changed" ] && [ "$changed" != 0 ] && moved=yes
    fi
    mv box.png box-before.png
    if [ "$corner" != 000000 ] && [ -n "$moved" ]; then
      scene=yes
      break
    fi
  elif [ "$corner" = "$background" ] && [ "$far" = "$background" ] && [ "$scroller" = "$info" ] &&
     [ "$box" != "$background" ] && [ "$box" != "$loading" ] && [ "$box" != 000000 ]; then
    scene=yes
    break
  fi
  sleep 0.5
done
echo "background $corner $far, scroller $scroller, box $box"
[ -n "$scene" ] || fail "the scene is not on the screen"

xdotool key space
wait_gone 5 "Zemlo 99"
wait_exit 5
echo "ok"

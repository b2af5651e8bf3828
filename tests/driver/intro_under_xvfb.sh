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
command -v import >/dev/null || { echo "skipped: import (ImageMagick) is missing"; exit 77; }

# The colours of the test media (tests/driver/intro_fixtures.h).
loading=102030 background=405060 info=E0D0C0

intro=$1
write_media=$2
dir=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/intro.log" ] && cat "$dir/intro.log"; exit 1; }

dialog_open() { xdotool search --name '^Configuration$' 2>/dev/null | head -n 1; }
# SDL types the console's title UTF-8, which xdotool's name search passes by:
# find it by its class, then check the title.
find_console() {
  local w
  for w in $(xdotool search --onlyvisible --class zemlo99 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Zemlo 99" ] && { echo "$w"; return; }
  done
}
# The colour at screen pixel ($2, $3) of picture $1, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }

default_show=""
[ "$write_media" = true ] && default_show=yes
"$write_media" "$dir" || exit 1
cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy

"$intro" > intro.log 2>&1 &
pid=$!
seen=""
# Enter again while the dialog is still there: a busy machine may show
# the window before it takes keys.
for _ in $(seq 60); do
  win=$(dialog_open)
  if [ -n "$win" ]; then
    seen=yes
    xdotool windowfocus --sync "$win" key Return 2>/dev/null
  fi
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || break
  [ -n "$seen" ] && [ -z "$(dialog_open)" ] && break
done
[ -n "$seen" ] || fail "the configuration dialog did not appear"

# The scene, once loading is over: picture point -> screen point * 1.6.
scene=""
for _ in $(seq 40); do
  kill -0 "$pid" 2>/dev/null || fail "the intro ended before the key press"
  if [ -z "$(find_console)" ] || ! import -silent -window root shot.png 2>/dev/null; then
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
gone=""
for _ in $(seq 100); do
  [ -z "$(find_console)" ] && { gone=yes; break; }
  sleep 0.05
done
[ -n "$gone" ] || fail "the window is still there after the key press"
wait "$pid"
rc=$?
pid=""
echo "exit code $rc"
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "ok"

#!/usr/bin/env bash
# The release of the sample invitation, checked output by output as its visitors
# meet it. One release is made, with an organiser's own picture, module and video
# clip (generated here), and one desktop capture of its archive; then:
#   video   NAME.mp4: one whole pass, sound, frames equal to the capture's
#   web     NAME-web/ served on 127.0.0.1 and NAME.html from disk, in Chromium
#   windows NAME-windows.zip unpacked, NAME.exe under Wine on a virtual display:
#           the dialog, Run, the capture's picture around the moving parts, a key
#           ends it with exit code 0 (tests/e2e/intro_show.sh)
# Every check runs, each says passed or FAILED, and the exit code is 1 if any failed.
#
#   tests/release/run.sh LINUX_BUILD WORK_DIR
#
# LINUX_BUILD holds bin/ (mkshow, mkmedia, zemlo99-capture, anmtool, show_check);
# mkshow finds the players beside it (build-win64/, build-web/site/), as make windows
# and make web leave them. WORK_DIR is emptied first and kept for a look afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1/bin" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work/media"
work=$(cd "$work" && pwd)

step() {  # what, then the time it took
  echo "test-release: $1 ($((SECONDS - started)) s)"
}
started=$SECONDS

# The organiser's media: a picture larger than the screen, the module of the default
# show, and a two-second clip for the animation box.
ffmpeg -v error -f lavfi -i "testsrc2=size=800x600" -frames:v 1 "$work/media/party.png"
"$bin/mkmedia" "$work/media" >/dev/null
ffmpeg -v error -f lavfi -i "testsrc=size=160x120:rate=25:d=2" -pix_fmt yuv420p "$work/media/clip.mp4"
step "made the media"

"$bin/mkshow" --background "$work/media/party.png" --music "$work/media/trellum.mod" \
  --animation "$work/media/clip.mp4" --release "$work/release" "$here/../../docs/examples/invitation.txt"
step "made the release"
zip=$(cd "$work/release" && ls -- *-windows.zip)
name=${zip%-windows.zip}

# The desktop capture of the same archive, the one every check compares with: the
# video's first minute and a bit, full screen as the video and the intro start. Only
# the frames the checks look at are written: the pages' updates 60 and 200, the
# Windows screen, the video's 2 s and 60 s and a tenth of a second after each.
mkdir "$work/desktop"
ln -s ../release/zemlo99.ks "$work/desktop/zemlo99.ks"
frames=()
for n in 59 199 200 100 105 3000 3005; do frames+=(--frame "$n"); done
(cd "$work/desktop" && "$bin/zemlo99-capture" --fps 50 --seconds 60.2 "${frames[@]}" --out capture >/dev/null)
capture=$work/desktop/capture
step "captured the desktop run"

failed=()
check() {  # name command...
  local name=$1 start=$SECONDS
  shift
  if "$@"; then
    echo "test-release: $name passed ($((SECONDS - start)) s)"
  else
    echo "test-release: $name FAILED ($((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

check video python3 "$here/video_check.py" "$work/release/$name.mp4" "$capture" \
  "$bin/anmtool" "$bin/show_check" "$work/release/zemlo99.ks" "$work/video"
check "web folder and one-file page" env ZEMLO_RELEASE="$work/release" ZEMLO_CAPTURE="$capture" \
  node --test "$here/pages_test.mjs"
# The zip as a visitor unpacks it; NAME.exe runs in its folder, full screen.
unzip -q "$work/release/$zip" -d "$work/windows"
check "Windows zip" "$here/../support/with_xvfb.sh" --size 1024x768 "$here/../e2e/intro_show.sh" \
  --wine "$here/../../scripts/wine-run" --fullscreen --still "$capture/frame-00200.png" \
  --shots "$work/windows-shots" "$work/windows/$name/$name.exe" "$bin/anmtool" "$bin/show_check" \
  "$work/windows/$name"

check "licence notices" python3 "$here/../../packaging/notices.py" check "$work/release/$zip" \
  "$work/release/$name-web.zip" "$work/release/$name-web" "$work/release/$name.html"

echo "test-release: $((SECONDS - started)) s in all"
[ ${#failed[@]} -eq 0 ] || { echo "test-release: failed: ${failed[*]}"; exit 1; }

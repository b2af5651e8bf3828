#!/usr/bin/env bash
# Ten seconds of the default show recorded headless by zemlo99-capture at 50
# updates a second: loading screen, the background presented four times, the
# text 15 rows further each second, the box on a new frame 25 times a second,
# the debug screen's log lines in order, and the animations picked in glibc's
# order.
# Usage: capture_show.sh ZEMLO99_CAPTURE ANMTOOL SHOW_CHECK INTRO_DIR
set -u
capture=$1 anmtool=$2 show_check=$3 intro_dir=$4

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$intro_dir/." "$dir/" || { echo "no show in $intro_dir (build intro_media)"; exit 1; }
cd "$dir" || exit 1
for picture in bg loading; do
  "$anmtool" tga --archive zemlo99.ks "$picture.tga" -o "$picture.ppm" >/dev/null || exit 1
done
"$capture" --seconds 10 --fps 50 --debug --out out || exit 1
# The animations follow glibc's rand(), never seeded: 1804289383, 846930886 and
# 1681692777 % 10 are 3, 6 and 7. A change of that order shows here.
picks=$(head -n 3 out/picks.txt | tr '\n' ' ')
[ "$picks" = "4.anm 7.anm 8.anm " ] || { echo "picks.txt begins '$picks', not glibc's 4.anm 7.anm 8.anm"; exit 1; }
"$show_check" capture out bg.ppm loading.ppm || { echo "--- debug.txt"; cat out/debug.txt; exit 1; }

#!/usr/bin/env bash
# plasma on the headless backend's virtual clock: after 100 updates at 50 a
# second its picture is, byte for byte, the stored frame (its SHA-256 in
# EXPECTED: the picture from the example's archive, the plasma and the
# scroller at two seconds); the module is heard, the debug screen says what
# the intro did (each line whole, as one row holds it), and nothing went to
# standard error. A frame that differs is kept as plasma-frame.ppm in the
# working folder, to look at; a frame as stored is copied to KEEP when given
# (the visitor test compares the real window with it).
# --wine WINE_RUN runs a Windows plasma-capture.exe through Wine.
# Usage: plasma_frame.sh [--wine WINE_RUN] PLASMA_CAPTURE PLASMA_KS EXPECTED [KEEP]
set -u
run=()
if [ "${1:-}" = "--wine" ]; then run=("$2"); shift 2; fi
capture=$1 archive=$2 expected=$3 keep=${4:-}
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${run[@]}" "$capture" "$archive" 100 "$work/frame.ppm" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "plasma-capture exited $?: $(cat "$work/err.txt")"
# Whatever the libraries said went through the intro's log hook onto the debug screen.
[ ! -s "$work/err.txt" ] || fail "something printed to standard error: $(cat "$work/err.txt")"
tr -d '\r' <"$work/out.txt" >"$work/out" && mv "$work/out" "$work/out.txt"
cat "$work/out.txt"
hash=$(sha256sum "$work/frame.ppm" | cut -d" " -f1)
want=$(cut -d" " -f1 "$expected")
if [ "$hash" != "$want" ]; then
  cp "$work/frame.ppm" plasma-frame.ppm
  fail "the frame's SHA-256 is $hash, not $want (kept as $PWD/plasma-frame.ppm)"
fi
loud=$(sed -n "s/^.* updates, \([0-9]*\) loud samples$/\1/p" "$work/out.txt")
[ "${loud:-0}" -ge 1000 ] || fail "the music is silent (${loud:-no} loud samples)"
for line in "plasma.ks opened." "Console open." "Playing; any key ends."; do
  grep -qxF "$line" "$work/out.txt" || fail "the debug screen lacks \"$line\""
done
[ -z "$keep" ] || cp "$work/frame.ppm" "$keep" || fail "cannot keep the frame as $keep"
echo "ok: the frame as stored, $loud loud samples"

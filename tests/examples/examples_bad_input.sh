#!/usr/bin/env bash
# The examples on bad input: a missing, broken or cut archive or animation, an
# archive without the intro's files, a wrong command line. Each must exit 1
# (failed) or 2 (wrong command line) with exactly one line on standard error
# naming the program, and nothing on standard output: the libraries print
# nothing of their own (their log hook is the program's). No display is
# needed: everything is refused before a window would open (Linux programs run
# without DISPLAY to prove it; Wine keeps its own).
# Usage: examples_bad_input.sh [--wine WINE_RUN] PLASMA ANMPLAY SHOW_ARCHIVE ANM
set -u
wine_run=""
if [ "${1:-}" = "--wine" ]; then wine_run=$2; shift 2; fi
plasma=$(realpath "$1") anmplay=$(realpath "$2") show=$(realpath "$3") anm=$4
failures=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir data
printf 'this is no archive, only text long enough to hold a header of sixty-four bytes\n' >broken.ks
cp broken.ks data/broken.anm
cp "$show" shows.ks
head -c "$(($(stat -c %s shows.ks) / 2))" shows.ks >cut.ks
# An animation's header that promises a million frames of 96 x 72 and holds none.
{
  printf 'Vorn Anim-format\0\0\0\0'
  printf '\1\0\0\0\1\0\0\0\0\0\0\0\140\0\0\0\110\0\0\0\100\102\17\0'
} >data/cut.anm

# CODE PROGRAM ARGS...: the exit code, one line on standard error, silence on standard output.
check() {
  local want=$1 program=$2 name rc lines
  shift 2
  name=$(basename "$program" .exe)
  if [ -n "$wine_run" ]; then
    "$wine_run" "$program" "$@" >out.txt 2>err.txt
  else
    env -u DISPLAY "$program" "$@" >out.txt 2>err.txt
  fi
  rc=$?
  lines=$(wc -l <err.txt)
  if [ "$rc" -ne "$want" ] || [ "$lines" -ne 1 ] || ! grep -q "^$name: " err.txt || [ -s out.txt ]; then
    echo "FAIL: $name $*: exit $rc (want $want), $lines lines on standard error:"
    sed 's/^/  | /' err.txt out.txt
    failures=$((failures + 1))
  else
    echo "$name $*: exit $rc, $(tr -d '\r' <err.txt)"
  fi
}

check 1 "$plasma" missing.ks
check 1 "$plasma" broken.ks
check 1 "$plasma" cut.ks
check 1 "$plasma" shows.ks
check 2 "$plasma" a.ks b.ks
check 2 "$plasma" --bogus
check 2 "$anmplay"
check 2 "$anmplay" --fps 0 "$anm"
check 2 "$anmplay" --fps 2x "$anm"
check 2 "$anmplay" --fps
check 2 "$anmplay" --bogus "$anm"
check 2 "$anmplay" a.ks b.ks "$anm"
check 1 "$anmplay" missing.ks "$anm"
check 1 "$anmplay" broken.ks "$anm"
check 1 "$anmplay" cut.ks "$anm"
check 1 "$anmplay" shows.ks nosuch.anm
check 1 "$anmplay" shows.ks broken.anm
check 1 "$anmplay" broken.anm
check 1 "$anmplay" cut.anm
check 1 "$anmplay" nosuch.anm
[ "$failures" -eq 0 ] || { echo "FAIL: $failures cases"; exit 1; }
echo ok

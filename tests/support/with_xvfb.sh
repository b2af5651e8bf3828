#!/usr/bin/env bash
# Runs one command on a virtual X display of its own and returns its exit code.
#   with_xvfb.sh [--size WxH] COMMAND ARGS...
# The server gets a display number nobody else holds (chosen by Xvfb itself
# through -displayfd), -noreset so it does not restart between our clients,
# and the command starts only once the server answers. Exit 77 (skipped) when
# Xvfb or xdotool is missing.
set -u

size=1024x768
if [ "${1:-}" = "--size" ]; then size=$2; shift 2; fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

fifo_dir=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$fifo_dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number it took to the file descriptor we give it.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$fifo_dir/display" \
  >"$fifo_dir/xvfb.log" 2>&1 &
server=$!
read -r -t 20 number <"$fifo_dir/display"
if [ -z "${number:-}" ]; then
  echo "Xvfb did not start"; cat "$fifo_dir/xvfb.log"; exit 1
fi
export DISPLAY=":$number"
unset XAUTHORITY

ready=""
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=yes; break; }
  sleep 0.1
done
[ -n "$ready" ] || { echo "display $DISPLAY does not answer"; cat "$fifo_dir/xvfb.log"; exit 1; }

"$@"

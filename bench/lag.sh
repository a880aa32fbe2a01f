#!/usr/bin/env bash
# Display lag of Horvane against free-running 1000 ms timers, on a private Xvfb.
set -euo pipefail
: "${BENCH_BUILD:?run through bench/run}"
seconds=60
[ "${BENCH_QUICK:-0}" = 1 ] && seconds=10

for display in $(seq 140 180); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
work=$(mktemp -d)
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do
  DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
cd "$work"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$BENCH_BUILD/bench/bench_lag" "$seconds"

#!/usr/bin/env bash
# What see-through costs without a compositor, where the clock's window is shaped to its text and
# the shape is made again at each change of the text: one clock with seconds, plain, see-through,
# and see-through with the outline, at the bench's font and at three times its size, each in a
# program of its own on one X server with openbox and no compositor. After they settle, /proc is
# read at the start and the end of a quiet window for each program's CPU time and wake-ups.
# Prints a Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

keys=(plain see outlined plain36 outlined36)
declare -A name pid wakeups cpu
name=([plain]="plain, 12 pt" [see]="see-through, 12 pt" [outlined]="see-through and outlined, 12 pt"
  [plain36]="plain, 36 pt" [outlined36]="see-through and outlined, 36 pt")

bench_start_x
bench_start_wm

# start KEY Y SIZE [WINDOW KEYS]: a clock with seconds at (100, Y), auto-sized, its font SIZE.
start() {
  local key=$1 y=$2 size=$3 dir
  shift 3
  dir=$(bench_dir)
  bench_horvane_files "$dir"
  sed -i -e "s/^txtClkXPos=.*/txtClkXPos=100/" -e "s/^txtClkYPos=.*/txtClkYPos=$y/" \
    -e "s/^chkClkAutoSize=.*/chkClkAutoSize=1/" -e "s/^lblTextFontSize=.*/lblTextFontSize=$size/" \
    "$dir/settings.ini"
  printf '[Window]\n' >>"$dir/settings.ini"
  printf '%s\n' "$@" >>"$dir/settings.ini"
  bench_launch "$dir" "$HORVANE_BIN"
  pid[$key]=$BENCH_LAST_PID
}
start plain 0 12
start see 100 12 SeeThrough=1
start outlined 200 12 SeeThrough=1 Shadow=1
start plain36 300 36
start outlined36 500 36 SeeThrough=1 Shadow=1

sleep "$BENCH_SETTLE"
for k in "${keys[@]}"; do
  kill -0 "${pid[$k]}" 2>/dev/null || { echo "seethrough: $k ended early" >&2; exit 1; }
done
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.0"; done
t0=$(date +%s.%N)
sleep "$BENCH_WINDOW"
for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.1"; done
t1=$(date +%s.%N)
load_end=$(cut -d' ' -f1-3 /proc/loadavg)
elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
for k in "${keys[@]}"; do
  read -r _ switches ns _ <<<"$(delta "$BENCH_TMP/$k.0" "$BENCH_TMP/$k.1")"
  wakeups[$k]=$(awk -v n="$switches" -v s="$elapsed" 'BEGIN { printf "%.1f", n / s * 60 }')
  cpu[$k]=$(awk -v ns="$ns" -v s="$elapsed" 'BEGIN { printf "%.1f", ns / 1e6 / s * 60 }')
done

echo "#### See-through without a compositor"
echo
echo "One clock with seconds per program, auto-sized, on one Xvfb with openbox and no compositor," \
  "read over ${BENCH_WINDOW} s after ${BENCH_SETTLE} s to settle: CPU is the scheduler's on-CPU time of" \
  "all the program's threads, wake-ups their voluntary context switches, both per minute. A" \
  "see-through clock's window is shaped to its text, made again at each change of the text." \
  "Machine load (/proc/loadavg) at the start: ${load_start}; at the end: ${load_end}."
echo
echo "| Clock | Wake-ups/min | CPU ms/min | CPU vs plain at its size |"
echo "| --- | ---: | ---: | ---: |"
for k in "${keys[@]}"; do
  base=plain
  [[ $k == *36 ]] && base=plain36
  echo "| ${name[$k]} | ${wakeups[$k]} | ${cpu[$k]} | $(ratio "${cpu[$k]}" "${cpu[$base]}")× |"
done

#!/usr/bin/env bash
# Hand-over: how long a start on a folder that Horvane serves takes to hand its command line to
# the running program and end, with a display and without one, over a session bus of the
# benchmark's own. The runs alternate between the two after one warm-up round that is not
# counted. Each is timed as a whole process, from before the fork until it has been reaped. Prints
# a Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

runs=20
[ "$BENCH_QUICK" = 1 ] && runs=5

bench_start_x
# A session bus of the benchmark's own, which the serving program and every start share.
{ read -r bus_address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
BENCH_PIDS+=("$bus_pid")
BENCH_ENV+=(DBUS_SESSION_BUS_ADDRESS="$bus_address")

dir=$(bench_dir)
bench_horvane_files "$dir"
bench_launch "$dir" "$HORVANE_BIN"
serving=$BENCH_LAST_PID

# The environments of a start: the benchmark's, and the same without a display.
with=("${BENCH_ENV[@]}")
without=()
for word in "${BENCH_ENV[@]}"; do
  [[ $word == DISPLAY=* ]] || without+=("$word")
done

# once with|without|version: one start with no command (what choosing the menu entry again does),
# handed to the serving program, with or without a display; or, for the floor under both, the
# program answering --version, which starts no toolkit and asks nothing of the bus but loads the
# same libraries. Prints milliseconds.
once() {
  local -n envs=$1
  local start end args=()
  [ "$1" = version ] && args=(--version)
  start=$(date +%s%N)
  if ! (cd "$dir" && exec "${envs[@]}" "$HORVANE_BIN" "${args[@]}") >/dev/null 2>"$BENCH_TMP/start.err"; then
    echo "handover: a start $1 a display did not hand over:" >&2
    cat "$BENCH_TMP/start.err" >&2
    exit 1
  fi
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

# The program answers once it serves the folder: until then a start waits for it.
for _ in $(seq 1 100); do
  (cd "$dir" && exec "${with[@]}" "$HORVANE_BIN") >/dev/null 2>&1 && break
  kill -0 "$serving" 2>/dev/null || { echo "handover: the serving program ended" >&2; cat "$dir/output.txt" >&2; exit 1; }
  sleep 0.1
done

version=("${without[@]}")
declare -A times
for round in $(seq 0 "$runs"); do
  for k in with without version; do
    ms=$(once "$k")
    [ "$round" = 0 ] || times[$k]+="$ms "
  done
done

# stats "t1 t2 ...": "median fastest slowest"
stats() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.1f %.1f %.1f\n", m, v[1], v[NR] }'
}

echo "#### Hand-over"
echo
echo "A start on a folder that Horvane serves hands its command line (none: what choosing the" \
  "menu entry again does) to the running program over a session bus of the benchmark's own and" \
  "ends; timed from before the fork until it has been reaped, median of ${runs} runs each, with" \
  "and without a display in turns after one warm-up round. The last row is the floor under both:" \
  "the program answering --version, which loads the same libraries and starts nothing."
echo
echo "| Start | Median ms | Fastest ms | Slowest ms |"
echo "| --- | ---: | ---: | ---: |"
declare -A median
for k in with without version; do
  read -r m f s <<<"$(stats "${times[$k]}")"
  median[$k]=$m
  case $k in
  version) echo "| --version alone | $m | $f | $s |" ;;
  *) echo "| $k a display | $m | $f | $s |" ;;
  esac
done
echo
met=met
at_most "${median[with]}" 50 && at_most "${median[without]}" 50 || met="not met"
echo "Target: a hand-over under 50 ms, with a display and without" \
  "(${median[with]} ms and ${median[without]} ms) — ${met}"

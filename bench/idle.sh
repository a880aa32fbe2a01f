#!/usr/bin/env bash
# Idle cost: Horvane, xclock -digital -update 1 and the minimal Qt label clock
# run side by side on one X server with openbox, each showing the time with
# seconds; after they settle, /proc is read at the start and the end of a quiet
# window for the CPU time, voluntary context switches (wake-ups) and memory of
# each. Prints a Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

ticks_per_s=$(getconf CLK_TCK)

bench_start_x
bench_start_wm

names=("Horvane" "Qt label clock" "xclock -digital -update 1")
keys=(horvane qtclock xclock)
declare -A pid

dir=$(bench_dir)
bench_horvane_files "$dir"
bench_launch "$dir" "$HORVANE_BIN"
pid[horvane]=$BENCH_LAST_PID
# Placed apart so that no window covers another: a covered window is drawn less.
bench_launch "$(bench_dir)" "$QTCLOCK_BIN" -geometry +100+300
pid[qtclock]=$BENCH_LAST_PID
bench_launch "$(bench_dir)" "$XCLOCK_BIN" -digital -update 1 -geometry +600+300
pid[xclock]=$BENCH_LAST_PID

alive() {
  local k
  for k in "${keys[@]}"; do
    kill -0 "${pid[$k]}" 2>/dev/null || { echo "idle: ${k} ended early; its output:" >&2; \
      cat "$BENCH_TMP"/run-*/output.txt >&2; exit 1; }
  done
}

sleep "$BENCH_SETTLE"
alive
# Each program shows exactly one window: no message box or other window came up.
for k in horvane qtclock; do
  shown=$(xdotool search --onlyvisible --pid "${pid[$k]}" 2>/dev/null | wc -l)
  [ "$shown" = 1 ] || { echo "idle: $k shows $shown windows, expected 1" >&2; exit 1; }
done

for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.0"; done
t0=$(date +%s.%N)
sleep "$BENCH_WINDOW"
for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.1"; done
t1=$(date +%s.%N)
alive
elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')

declare -A cpu_ms on_cpu per_hour wakeups threads pss_kib pss
for k in "${keys[@]}"; do
  read -r ticks switches ns nthreads <<<"$(delta "$BENCH_TMP/$k.0" "$BENCH_TMP/$k.1")"
  cpu_ms[$k]=$((ticks * 1000 / ticks_per_s))
  on_cpu[$k]=$(awk -v ns="$ns" 'BEGIN { printf "%.1f", ns / 1e6 }')
  per_hour[$k]=$(awk -v ms="${on_cpu[$k]}" -v s="$elapsed" 'BEGIN { printf "%.1f", ms / s * 3.6 }')
  wakeups[$k]=$(awk -v n="$switches" -v s="$elapsed" 'BEGIN { printf "%.2f", n / s }')
  threads[$k]=$nthreads
  pss_kib[$k]=$(awk '/^Pss:/ { print $2 }' "/proc/${pid[$k]}/smaps_rollup")
  pss[$k]=$(awk -v kib="${pss_kib[$k]}" 'BEGIN { printf "%.1f", kib / 1024 }')
done

echo "### Idle cost"
echo
echo "Three clocks showing the time with seconds side by side on one Xvfb with openbox," \
  "read from /proc over ${BENCH_WINDOW} s after ${BENCH_SETTLE} s to settle: CPU time as utime+stime" \
  "and as the scheduler's on-CPU time summed over the threads (schedstat, in ns; the" \
  "per-hour figure and the comparison use it, as utime+stime moves in 10 ms ticks)," \
  "voluntary context switches of all threads per second (wake-ups), and proportional" \
  "memory (PSS) at the end."
echo
echo "| Program | utime+stime ms | On-CPU ms | CPU per hour | Wake-ups/s | Threads | PSS MiB |" \
  "CPU vs xclock | Wake-ups vs xclock | PSS vs Qt clock |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for i in "${!keys[@]}"; do
  k=${keys[$i]}
  echo "| ${names[$i]} | ${cpu_ms[$k]} | ${on_cpu[$k]} | ${per_hour[$k]} s | ${wakeups[$k]} |" \
    "${threads[$k]} | ${pss[$k]} | $(ratio "${on_cpu[$k]}" "${on_cpu[xclock]}")× |" \
    "$(ratio "${wakeups[$k]}" "${wakeups[xclock]}")× | $(ratio "${pss_kib[$k]}" "${pss_kib[qtclock]}")× |"
done
echo

# verdict WHAT A B FACTOR: "WHAT ratio× (met)" when A <= FACTOR × B, else "(not met)".
verdict() {
  local word=met
  awk -v a="$2" -v b="$3" -v f="$4" 'BEGIN { exit !(a + 0 <= b * f) }' || word="not met"
  printf '%s %s× (%s)' "$1" "$(ratio "$2" "$3")" "$word"
}
cpu=$(verdict "CPU ${on_cpu[horvane]} ms vs ${on_cpu[xclock]} ms:" "${on_cpu[horvane]}" "${on_cpu[xclock]}" 1)
wake=$(verdict "wake-ups ${wakeups[horvane]}/s vs ${wakeups[xclock]}/s:" "${wakeups[horvane]}" "${wakeups[xclock]}" 1)
pss_limit=$(awk -v kib="${pss_kib[qtclock]}" 'BEGIN { printf "%.1f", kib * 1.25 / 1024 }')
mem=$(verdict "PSS ${pss[horvane]} MiB vs ${pss[qtclock]} MiB (limit ${pss_limit} MiB):" \
  "${pss_kib[horvane]}" "${pss_kib[qtclock]}" 1.25)
echo "Target: Horvane's CPU and wake-ups no more than xclock's, its PSS no more than 1.25× the" \
  "Qt clock's ($cpu; $wake; $mem) — $([[ "$cpu$wake$mem" == *"not met"* ]] && echo "not met" || echo met)"

#!/usr/bin/env bash
# Several clocks: Horvane with one, two and three clocks in one process (the
# system's zone, Asia/Tokyo, America/New_York), and for comparison three
# processes of one clock each in the same three zones. Each set runs alone on one
# X server with openbox, one set after the other; after it settles, /proc is
# read at the start and the end of a quiet window for the on-CPU time and the
# voluntary context switches (wake-ups) of its processes, and their proportional
# memory (PSS) at the end. Prints a Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

window=60
settle=5
if [ "$BENCH_QUICK" = 1 ]; then
  window=10
  settle=3
fi

bench_start_x
bench_start_wm

# The clocks stand one below the other, so that no window covers another: a
# covered window is drawn less.
zones=("" Asia/Tokyo America/New_York)
ypos=(0 100 200)

names=("One clock" "Two clocks, one process" "Three clocks, one process"
  "Three processes, one clock each")
keys=(one two three apart)
declare -A clock_count process_count
clock_count=([one]=1 [two]=2 [three]=3 [apart]=3)
process_count=([one]=1 [two]=1 [three]=1 [apart]=3)

# start_set KEY: starts the processes of one set; their pids are in set_pids.
set_pids=()
start_set() {
  local key=$1 dir n
  set_pids=()
  if [ "$key" = apart ]; then
    for n in 0 1 2; do
      dir=$(bench_dir)
      bench_horvane_files "$dir"
      sed -i "s/^txtClkYPos=.*/txtClkYPos=${ypos[$n]}/" "$dir/settings.ini"
      printf '[Zone]\nTimeZone=%s\n' "${zones[$n]}" >>"$dir/settings.ini"
      bench_launch "$dir" "$HORVANE_BIN"
      set_pids+=("$BENCH_LAST_PID")
    done
    return
  fi
  dir=$(bench_dir)
  bench_horvane_files "$dir"
  for ((n = 2; n <= clock_count[$key]; n++)); do
    bench_horvane_clock "$dir" "$n" 400 "${ypos[$((n - 1))]}" "${zones[$((n - 1))]}"
  done
  bench_launch "$dir" "$HORVANE_BIN"
  set_pids+=("$BENCH_LAST_PID")
}

# stop_set: ends the processes of the set that ran last and waits for them.
stop_set() {
  local p
  for p in "${set_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${set_pids[@]}"; do wait "$p" 2>/dev/null || true; done
}

alive() {
  local p
  for p in "${set_pids[@]}"; do
    kill -0 "$p" 2>/dev/null || { echo "clocks: a clock ended early; its output:" >&2; \
      cat "$BENCH_TMP"/run-*/output.txt >&2; exit 1; }
  done
}

declare -A on_cpu wakeups threads pss_kib pss private
for key in "${keys[@]}"; do
  start_set "$key"
  sleep "$settle"
  alive
  # Exactly the clocks asked for are shown, and no message box came up.
  shown=0
  for p in "${set_pids[@]}"; do
    shown=$((shown + $(xdotool search --onlyvisible --pid "$p" 2>/dev/null | wc -l)))
  done
  [ "$shown" = "${clock_count[$key]}" ] || { echo "clocks: $key shows $shown windows," \
    "expected ${clock_count[$key]}" >&2; exit 1; }

  for i in "${!set_pids[@]}"; do snapshot "${set_pids[$i]}" "$BENCH_TMP/$key.$i.0"; done
  t0=$(date +%s.%N)
  sleep "$window"
  for i in "${!set_pids[@]}"; do snapshot "${set_pids[$i]}" "$BENCH_TMP/$key.$i.1"; done
  t1=$(date +%s.%N)
  alive
  elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')

  # A set of several processes costs the sum of theirs: PSS adds up to the memory they use.
  sum_ns=0 sum_switches=0 sum_threads=0 sum_pss=0 sum_private=0
  for i in "${!set_pids[@]}"; do
    read -r _ switches ns nthreads <<<"$(delta "$BENCH_TMP/$key.$i.0" "$BENCH_TMP/$key.$i.1")"
    sum_ns=$((sum_ns + ns))
    sum_switches=$((sum_switches + switches))
    sum_threads=$((sum_threads + nthreads))
    rollup="/proc/${set_pids[$i]}/smaps_rollup"
    sum_pss=$((sum_pss + $(awk '/^Pss:/ { print $2 }' "$rollup")))
    sum_private=$((sum_private + $(awk '/^Private_(Clean|Dirty):/ { kib += $2 } END { print kib }' "$rollup")))
  done
  on_cpu[$key]=$(awk -v ns="$sum_ns" 'BEGIN { printf "%.1f", ns / 1e6 }')
  wakeups[$key]=$(awk -v n="$sum_switches" -v s="$elapsed" 'BEGIN { printf "%.2f", n / s }')
  threads[$key]=$sum_threads
  pss_kib[$key]=$sum_pss
  pss[$key]=$(awk -v kib="$sum_pss" 'BEGIN { printf "%.1f", kib / 1024 }')
  private[$key]=$(awk -v kib="$sum_private" 'BEGIN { printf "%.1f", kib / 1024 }')
  stop_set
done

echo "### Several clocks"
echo
echo "Horvane showing the time with seconds in one, two and three clocks of one process" \
  "(the system's zone, Asia/Tokyo, America/New_York), and three processes of one clock" \
  "each in the same zones; each set alone on one Xvfb with openbox, read from /proc over" \
  "${window} s after ${settle} s to settle: on-CPU time summed over the threads, voluntary" \
  "context switches of all threads per second (wake-ups), and at the end proportional memory" \
  "(PSS) and the memory no other process shares (private), each summed over the set's" \
  "processes."
echo
echo "| Clocks | Processes | On-CPU ms | Wake-ups/s | Threads | PSS MiB | Private MiB |" \
  "PSS vs one clock | Wake-ups vs one clock |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for i in "${!keys[@]}"; do
  k=${keys[$i]}
  echo "| ${names[$i]} | ${process_count[$k]} | ${on_cpu[$k]} | ${wakeups[$k]} | ${threads[$k]} |" \
    "${pss[$k]} | ${private[$k]} | $(ratio "${pss_kib[$k]}" "${pss_kib[one]}")× |" \
    "$(ratio "${wakeups[$k]}" "${wakeups[one]}")× |"
done
echo

# Three clocks tick from one timer, so they wake the program about as often as one
# does; "close" is taken as at most a quarter more.
pss_limit=$(awk -v kib="${pss_kib[one]}" 'BEGIN { printf "%.1f", kib * 1.3 / 1024 }')
wake_limit=$(awk -v w="${wakeups[one]}" 'BEGIN { printf "%.2f", w * 1.25 }')
met_pss=met
awk -v a="${pss_kib[three]}" -v b="${pss_kib[one]}" 'BEGIN { exit !(a < 1.3 * b) }' ||
  met_pss="not met"
met_wake=met
at_most "${wakeups[three]}" "$wake_limit" || met_wake="not met"
echo "Target: three clocks in one process cost less than 1.3× one clock's PSS" \
  "(${pss[three]} MiB vs ${pss_limit} MiB, $(ratio "${pss_kib[three]}" "${pss_kib[one]}")×) — ${met_pss};" \
  "their wake-ups at most 1.25× one clock's (${wakeups[three]}/s vs ${wake_limit}/s," \
  "$(ratio "${wakeups[three]}" "${wakeups[one]}")×) — ${met_wake}"

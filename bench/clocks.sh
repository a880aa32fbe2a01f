#!/usr/bin/env bash
# Several clocks: Horvane with one, two and three clocks in one process (the
# system's zone, Asia/Tokyo, America/New_York), and for comparison three
# processes of one clock each in the same three zones. All four sets run side by
# side on one X server with openbox, so that whatever else the machine runs
# weighs on them alike; after they settle, /proc is read at the start and the end
# of a quiet window for the on-CPU time and the voluntary context switches
# (wake-ups) of each set's processes, and their memory at the end. Prints a
# Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

bench_start_x
bench_start_wm

# Each set has a column of its own and its clocks stand one below the other, so
# that no window covers another: a covered window is drawn less.
zones=("" Asia/Tokyo America/New_York)
ypos=(0 100 200)

names=("One clock" "Two clocks, one process" "Three clocks, one process"
  "Three processes, one clock each")
keys=(one two three apart)
declare -A clock_count process_count xpos pids
clock_count=([one]=1 [two]=2 [three]=3 [apart]=3)
process_count=([one]=1 [two]=1 [three]=1 [apart]=3)
xpos=([one]=100 [two]=350 [three]=600 [apart]=850)

# start_set KEY: starts the processes of one set; their pids go into pids[KEY].
start_set() {
  local key=$1 x=${xpos[$1]} dir n
  pids[$key]=""
  if [ "$key" = apart ]; then
    for n in 0 1 2; do
      dir=$(bench_dir)
      bench_horvane_files "$dir"
      sed -i -e "s/^txtClkXPos=.*/txtClkXPos=$x/" -e "s/^txtClkYPos=.*/txtClkYPos=${ypos[$n]}/" \
        "$dir/settings.ini"
      printf '[Zone]\nTimeZone=%s\n' "${zones[$n]}" >>"$dir/settings.ini"
      bench_launch "$dir" "$HORVANE_BIN"
      pids[$key]+="$BENCH_LAST_PID "
    done
    return
  fi
  dir=$(bench_dir)
  bench_horvane_files "$dir"
  sed -i "s/^txtClkXPos=.*/txtClkXPos=$x/" "$dir/settings.ini"
  for ((n = 2; n <= clock_count[$key]; n++)); do
    bench_horvane_clock "$dir" "$n" "$x" "${ypos[$((n - 1))]}" "${zones[$((n - 1))]}"
  done
  bench_launch "$dir" "$HORVANE_BIN"
  pids[$key]+="$BENCH_LAST_PID "
}

alive() {
  local k p
  for k in "${keys[@]}"; do
    for p in ${pids[$k]}; do
      kill -0 "$p" 2>/dev/null || { echo "clocks: a clock of set $k ended early; the output:" >&2; \
        cat "$BENCH_TMP"/run-*/output.txt >&2; exit 1; }
    done
  done
}

for key in "${keys[@]}"; do start_set "$key"; done
sleep "$BENCH_SETTLE"
alive
# Each set shows exactly the clocks asked for, and no message box came up.
for key in "${keys[@]}"; do
  shown=0
  for p in ${pids[$key]}; do
    shown=$((shown + $(xdotool search --onlyvisible --pid "$p" 2>/dev/null | wc -l)))
  done
  [ "$shown" = "${clock_count[$key]}" ] || { echo "clocks: set $key shows $shown windows," \
    "expected ${clock_count[$key]}" >&2; exit 1; }
done

for key in "${keys[@]}"; do
  for p in ${pids[$key]}; do snapshot "$p" "$BENCH_TMP/$p.0"; done
done
t0=$(date +%s.%N)
sleep "$BENCH_WINDOW"
for key in "${keys[@]}"; do
  for p in ${pids[$key]}; do snapshot "$p" "$BENCH_TMP/$p.1"; done
done
t1=$(date +%s.%N)
alive
elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')

# mib KIB: KiB as MiB to one decimal.
mib() { awk -v kib="$1" 'BEGIN { printf "%.1f", kib / 1024 }'; }

# A set of several processes costs the sum of theirs.
declare -A on_cpu wakeups threads pss_kib rss_kib dirty_kib
for key in "${keys[@]}"; do
  sum_ns=0 sum_switches=0 sum_threads=0 sum_pss=0 sum_rss=0 sum_dirty=0
  for p in ${pids[$key]}; do
    read -r _ switches ns nthreads <<<"$(delta "$BENCH_TMP/$p.0" "$BENCH_TMP/$p.1")"
    sum_ns=$((sum_ns + ns))
    sum_switches=$((sum_switches + switches))
    sum_threads=$((sum_threads + nthreads))
    read -r pss rss dirty < <(awk '/^Pss:/ { p = $2 } /^Rss:/ { r = $2 } /^Private_Dirty:/ { d = $2 }
      END { print p, r, d }' "/proc/$p/smaps_rollup")
    sum_pss=$((sum_pss + pss))
    sum_rss=$((sum_rss + rss))
    sum_dirty=$((sum_dirty + dirty))
  done
  on_cpu[$key]=$(awk -v ns="$sum_ns" 'BEGIN { printf "%.1f", ns / 1e6 }')
  wakeups[$key]=$(awk -v n="$sum_switches" -v s="$elapsed" 'BEGIN { printf "%.2f", n / s }')
  threads[$key]=$sum_threads
  pss_kib[$key]=$sum_pss
  rss_kib[$key]=$sum_rss
  dirty_kib[$key]=$sum_dirty
done

echo "#### Several clocks"
echo
echo "Horvane showing the time with seconds in one, two and three clocks of one process" \
  "(the system's zone, Asia/Tokyo, America/New_York), and three processes of one clock" \
  "each in the same zones; the four sets side by side on one Xvfb with openbox, read from" \
  "/proc over ${BENCH_WINDOW} s after ${BENCH_SETTLE} s to settle: on-CPU time summed over the threads," \
  "voluntary context switches of all threads per second (wake-ups), and at the end the" \
  "memory: proportional (PSS), resident (RSS) and the pages a process wrote itself (dirty" \
  "private: heap, stacks, the libraries' relocated data), each summed over the set's" \
  "processes. PSS splits a library's pages among all processes that map them, here the six" \
  "clock processes and whatever else runs, so it is compared only within one run; RSS and" \
  "the dirty private pages do not depend on other processes."
echo
echo "| Clocks | Processes | On-CPU ms | Wake-ups/s | Threads | PSS MiB | RSS MiB |" \
  "Dirty private MiB | PSS vs one clock | Wake-ups vs one clock |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for i in "${!keys[@]}"; do
  k=${keys[$i]}
  echo "| ${names[$i]} | ${process_count[$k]} | ${on_cpu[$k]} | ${wakeups[$k]} | ${threads[$k]} |" \
    "$(mib "${pss_kib[$k]}") | $(mib "${rss_kib[$k]}") | $(mib "${dirty_kib[$k]}") |" \
    "$(ratio "${pss_kib[$k]}" "${pss_kib[one]}")× | $(ratio "${wakeups[$k]}" "${wakeups[one]}")× |"
done
echo

# Three clocks tick from one timer, so they should wake the program about as
# often as one does; "about" is taken as at most a quarter more.
pss_limit=$(awk -v kib="${pss_kib[one]}" 'BEGIN { printf "%.1f", kib * 1.3 / 1024 }')
wake_limit=$(awk -v w="${wakeups[one]}" 'BEGIN { printf "%.2f", w * 1.25 }')
met_pss=met
awk -v a="${pss_kib[three]}" -v b="${pss_kib[one]}" 'BEGIN { exit !(a < 1.3 * b) }' ||
  met_pss="not met"
met_wake=met
at_most "${wakeups[three]}" "$wake_limit" || met_wake="not met"
echo "Target: three clocks in one process cost less than 1.3× one clock's PSS" \
  "($(mib "${pss_kib[three]}") MiB vs ${pss_limit} MiB, $(ratio "${pss_kib[three]}" "${pss_kib[one]}")×;" \
  "RSS $(ratio "${rss_kib[three]}" "${rss_kib[one]}")×) — ${met_pss};" \
  "their wake-ups at most 1.25× one clock's (${wakeups[three]}/s vs ${wake_limit}/s," \
  "$(ratio "${wakeups[three]}" "${wakeups[one]}")×) — ${met_wake}"

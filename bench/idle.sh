#!/usr/bin/env bash
# Idle cost and the drawn change: Horvane showing one clock with seconds, three clocks with
# seconds in one program, one clock with minutes only, and Internet time in whole beats and
# with hundredths, beside the minimal Qt label clock and xclock -digital -update 1, all side by
# side on one X server with openbox. After they settle, /proc is read at the start and the end
# of a quiet window for each program's wake-ups (voluntary context switches of all threads)
# and CPU time, while bench_lag watches every clock window's damage events for when each new
# text reaches the screen. Prints a Markdown section whose rows hold the targets and whether
# they are met.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

# Long enough for whole minutes and a beat or two to fall inside; the figures are per minute.
window=180
[ "$BENCH_QUICK" = 1 ] && window=20
LAG_BIN="$BENCH_BUILD/bench/bench_lag"
[ -x "$LAG_BIN" ] || { echo "missing $LAG_BIN" >&2; exit 1; }

keys=(one three minutes beats centibeats qtclock xclock)
declare -A name pace changes windows pid
name=([one]="Horvane, 1 clock with seconds" [three]="Horvane, 3 clocks with seconds, one program"
  [minutes]="Horvane, 1 clock with minutes only" [beats]="Horvane, Internet time in beats"
  [centibeats]="Horvane, Internet time with hundredths of a beat"
  [qtclock]="Qt label clock (1000 ms QTimer)" [xclock]="xclock -digital -update 1")
# When each text changes, for bench_lag: Internet time counts from the BMT line, an hour ahead
# of UTC; the other clocks show the system's zone (Xvfb's environment names none) or whole-hour
# zones, whose minutes turn with UTC's.
pace=([one]=second [three]=second [minutes]=minute [beats]=beat:3600 [centibeats]=second
  [qtclock]=second [xclock]=second)
# Text changes a minute: hundredths of a beat are counted from whole seconds, so that text
# changes every second; a whole beat is 86.4 s.
changes=([one]=60 [three]=60 [minutes]=1 [beats]=0.69 [centibeats]=60 [qtclock]=60 [xclock]=60)
windows=([one]=1 [three]=3 [minutes]=1 [beats]=1 [centibeats]=1 [qtclock]=1 [xclock]=1)

bench_start_x
bench_start_wm

# set_key DIR KEY VALUE: sets one key of the settings file in DIR.
set_key() {
  sed -i "s/^$2=.*/$2=$3/" "$1/settings.ini"
}

# start_horvane KEY X [KEY=VALUE ...]: Horvane with the bench's settings, placed at X on the top
# row, with the given keys changed.
start_horvane() {
  local key=$1 x=$2 dir setting
  shift 2
  dir=$(bench_dir)
  bench_horvane_files "$dir"
  set_key "$dir" txtClkXPos "$x"
  for setting in "$@"; do
    set_key "$dir" "${setting%%=*}" "${setting#*=}"
  done
  if [ "$key" = three ]; then
    # One below the other in the same column, in three zones, from one program.
    bench_horvane_clock "$dir" 2 "$x" 100 Asia/Tokyo
    bench_horvane_clock "$dir" 3 "$x" 200 America/New_York
  fi
  bench_launch "$dir" "$HORVANE_BIN"
  pid[$key]=$BENCH_LAST_PID
}

# Each window has a place of its own, so that none covers another: a covered window is drawn less.
start_horvane one 100
start_horvane three 300
start_horvane minutes 500 chkTimeSeconds=0
# An empty BMT offset is what a first start saves: the time at the BMT line itself.
start_horvane beats 700 mnuiTime=True txtBMTTime= chkTimeSeconds=0
start_horvane centibeats 900 mnuiTime=True txtBMTTime=
bench_launch "$(bench_dir)" "$QTCLOCK_BIN" -geometry +100+400
pid[qtclock]=$BENCH_LAST_PID
bench_launch "$(bench_dir)" "$XCLOCK_BIN" -digital -update 1 -geometry +600+400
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

# The clock windows bench_lag watches; each program shows exactly its clocks, so no message box
# or other window came up. xclock names no pid on its window, only its class.
watch=()
for k in "${keys[@]}"; do
  if [ "$k" = xclock ]; then
    ids=$(xdotool search --onlyvisible --class '^xclock$' 2>/dev/null || true)
  else
    ids=$(xdotool search --onlyvisible --pid "${pid[$k]}" 2>/dev/null || true)
  fi
  shown=$(echo "$ids" | grep -c . || true)
  [ "$shown" = "${windows[$k]}" ] || { echo "idle: $k shows $shown windows, expected ${windows[$k]}" >&2; exit 1; }
  for id in $ids; do watch+=("$k=$id:${pace[$k]}"); done
done

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.0"; done
t0=$(date +%s.%N)
"$LAG_BIN" "$window" "${watch[@]}" >"$BENCH_TMP/lag.txt" &
lag_pid=$!
sleep "$window"
for k in "${keys[@]}"; do snapshot "${pid[$k]}" "$BENCH_TMP/$k.1"; done
t1=$(date +%s.%N)
wait "$lag_pid"
load_end=$(cut -d' ' -f1-3 /proc/loadavg)
alive
elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')

declare -A wakeups cpu threads pss_kib moments median p99 missed twice early
for k in "${keys[@]}"; do
  read -r _ switches ns nthreads <<<"$(delta "$BENCH_TMP/$k.0" "$BENCH_TMP/$k.1")"
  wakeups[$k]=$(awk -v n="$switches" -v s="$elapsed" 'BEGIN { printf "%.1f", n / s * 60 }')
  cpu[$k]=$(awk -v ns="$ns" -v s="$elapsed" 'BEGIN { printf "%.1f", ns / 1e6 / s * 60 }')
  threads[$k]=$nthreads
  pss_kib[$k]=$(awk '/^Pss:/ { print $2 }' "/proc/${pid[$k]}/smaps_rollup")
  read -r _ _ _ n _ m p _ mi tw ea < <(grep "^$k " "$BENCH_TMP/lag.txt")
  moments[$k]=$n median[$k]=$m p99[$k]=$p missed[$k]=$mi twice[$k]=$tw early[$k]=$ea
done

# The targets: wake-ups with seconds at most xclock's and a tenth; with minutes only (and whole
# beats, which change more seldom still) at most 2 a minute; CPU at most 1.5 times xclock's;
# each change drawn within 3 ms at the 99th percentile, none missed, drawn twice or early.
wake_seconds=$(awk -v w="${wakeups[xclock]}" 'BEGIN { printf "%.1f", w * 1.1 }')
wake_minutes=2
cpu_limit=$(awk -v c="${cpu[xclock]}" 'BEGIN { printf "%.1f", c * 1.5 }')
p99_limit=3

# over WHAT VALUE LIMIT UNIT [BASE]: nothing when VALUE <= LIMIT, else how far it is over,
# and how many times xclock's VALUE is when the limit is set from xclock's BASE.
over() {
  awk -v what="$1" -v v="$2" -v l="$3" -v unit="$4" -v base="${5:-}" 'BEGIN {
    if (v + 0 <= l + 0) exit
    printf "%s %.1f%s over", what, v - l, unit
    if (base + 0 > 0) printf " (%.2f× xclock)", v / base
    else if (l + 0 > 0) printf " (%.2f× the limit)", v / l }'
}

target_of() {
  local k=$1 wake="$wake_minutes/min"
  case $k in
    qtclock | xclock) echo "reference"; return ;;
    one | three | centibeats) wake="$wake_seconds/min (xclock + 10 %)" ;;
  esac
  echo "wake-ups ≤ $wake; CPU ≤ $cpu_limit ms/min (1.5× xclock); p99 < $p99_limit ms; none missed, twice or early"
}

result_of() {
  local k=$1 wake=$wake_minutes base="" misses=()
  case $k in
    qtclock | xclock) echo "—"; return ;;
    one | three | centibeats) wake=$wake_seconds base=${wakeups[xclock]} ;;
  esac
  local m
  m=$(over "wake-ups" "${wakeups[$k]}" "$wake" "/min" "$base"); [ -n "$m" ] && misses+=("$m")
  m=$(over "CPU" "${cpu[$k]}" "$cpu_limit" " ms/min" "${cpu[xclock]}"); [ -n "$m" ] && misses+=("$m")
  if [ "${moments[$k]}" -gt 0 ]; then
    awk -v p="${p99[$k]}" -v l="$p99_limit" 'BEGIN { exit !(p + 0 >= l) }' &&
      misses+=("p99 $(awk -v p="${p99[$k]}" -v l="$p99_limit" 'BEGIN { printf "%.2f", p - l }') ms over")
    [ "${missed[$k]}" = 0 ] || misses+=("${missed[$k]} missed")
    [ "${twice[$k]}" = 0 ] || misses+=("${twice[$k]} drawn twice")
    [ "${early[$k]}" = 0 ] || misses+=("${early[$k]} early")
  fi
  if [ ${#misses[@]} = 0 ]; then
    echo "met"
  else
    local IFS=';'
    echo "not met: ${misses[*]}" | sed 's/;/; /g'
  fi
}

ms() { [ "${moments[$1]}" -gt 0 ] && echo "$2 ms" || echo "—"; }

echo "#### Idle cost and the drawn change"
echo
echo "All seven clocks side by side on one Xvfb with openbox, each program in a fresh folder with" \
  "a complete settings file, read over ${window} s after ${BENCH_SETTLE} s to settle. Wake-ups are the" \
  "voluntary context switches of all the program's threads (/proc/PID/task/*/status), CPU the" \
  "scheduler's on-CPU time summed over the threads (schedstat), both per minute; PSS at the end." \
  "The lag is when each new text reaches the screen after the moment it belongs to, from the X" \
  "server's damage events as a separate watcher (bench_lag) receives them, with a picture of the" \
  "window taken at each event to tell a new text from the same one drawn again: median and 99th" \
  "percentile over the changes in the window (the three clocks' together), and the changes" \
  "missed (no new picture within the change's own second or beat), drawn twice (a further draw" \
  "before the next change) or early (a new picture up to 100 ms before its moment); damage events" \
  "less than 100 ms apart count as one draw. The lag includes the watcher's own wake-up, so it" \
  "is an upper bound; xclock's row and the watcher's own timer (below the table) show what that" \
  "costs. The CPU target is set per hour; it" \
  "is a ratio, the same per minute. Internet time is held to the targets of the clock it" \
  "changes like: whole beats (every 86.4 s) to the minutes-only one, hundredths (counted from" \
  "whole seconds, so a change every second) to the one with seconds." \
  "Machine load (/proc/loadavg) at the start: ${load_start}; at the end: ${load_end}."
echo
echo "| Clock | Changes/min | Wake-ups/min | CPU ms/min | Threads | PSS MiB | Lag median | Lag p99 |" \
  "Missed / twice / early | Target | Result |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- | --- |"
for k in "${keys[@]}"; do
  echo "| ${name[$k]} | ${changes[$k]} | ${wakeups[$k]} | ${cpu[$k]} | ${threads[$k]} |" \
    "$(awk -v kib="${pss_kib[$k]}" 'BEGIN { printf "%.1f", kib / 1024 }') |" \
    "$(ms "$k" "${median[$k]}") | $(ms "$k" "${p99[$k]}") |" \
    "${missed[$k]} / ${twice[$k]} / ${early[$k]} of ${moments[$k]} | $(target_of "$k") | $(result_of "$k") |"
done
echo
read -r _ own_n own_median own_p99 own_max < <(grep "^watcher " "$BENCH_TMP/lag.txt")
echo "The watcher's own wall-clock timer, armed for each whole second in the same run, woke a median" \
  "${own_median} ms and at the 99th percentile ${own_p99} ms after it (at most ${own_max} ms, ${own_n}" \
  "seconds): about that much of each lag is the watcher's own wake-up."
echo
pss_limit=$(awk -v kib="${pss_kib[qtclock]}" 'BEGIN { printf "%.1f", kib * 1.05 / 1024 }')
pss_met=met
awk -v a="${pss_kib[one]}" -v b="${pss_kib[qtclock]}" 'BEGIN { exit !(a <= 1.05 * b) }' ||
  pss_met="not met"
echo "Target: one clock's PSS no more than 1.05× the Qt label clock's" \
  "($(awk -v kib="${pss_kib[one]}" 'BEGIN { printf "%.1f", kib / 1024 }') MiB vs ${pss_limit} MiB," \
  "$(ratio "${pss_kib[one]}" "${pss_kib[qtclock]}")×) — ${pss_met}."

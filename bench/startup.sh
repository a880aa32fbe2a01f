#!/usr/bin/env bash
# Start-up: the time from starting a program until its first top-level window is
# mapped, for Horvane reading a complete settings file, Horvane reading the same
# file grown by blank lines before its last section to nearly the largest size it
# reads (1 MiB), the minimal Qt label
# clock and xclock -digital -update 1. Runs alternate between the programs
# (H, Q, X, H, Q, X, ...) after one warm-up round that is not counted, so that a
# slow spell of the machine falls on all of them alike. Prints a Markdown section.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/lib.sh
. "$here/lib.sh"

runs=10
[ "$BENCH_QUICK" = 1 ] && runs=3

# An X server of its own and no window manager: bench_mapwait then sees each
# program's own window mapped on the root (see mapwait.cpp for why).
bench_start_x

names=("Horvane" "Horvane, 1 MiB settings file" "Qt label clock" "xclock -digital -update 1")
keys=(horvane horvane_large qtclock xclock)

# The blank lines added to the large settings file: nearly the largest file the
# program reads (WholeFile::maxSize), leaving room for the settings themselves.
large_bytes=$(((1 << 20) - 4096))

# large_settings DIR: puts large_bytes of blank lines before the last section of
# DIR's settings file, so that start-up has to read through all of them.
large_settings() {
  local file="$1/settings.ini"
  {
    sed '/^\[Popups\]/,$d' "$file"
    head -c "$large_bytes" /dev/zero | tr '\0' '\n'
    sed -n '/^\[Popups\]/,$p' "$file"
  } >"$file.new"
  mv "$file.new" "$file"
}
declare -A times

# once KEY: starts the program once in a fresh directory; prints milliseconds.
once() {
  local dir log ms
  dir=$(bench_dir)
  log="$dir/output.txt"
  case $1 in
  horvane)
    bench_horvane_files "$dir"
    set -- "$HORVANE_BIN"
    ;;
  horvane_large)
    bench_horvane_files "$dir"
    large_settings "$dir"
    set -- "$HORVANE_BIN"
    ;;
  qtclock) set -- "$QTCLOCK_BIN" ;;
  xclock) set -- "$XCLOCK_BIN" -digital -update 1 ;;
  esac
  if ! ms=$(cd "$dir" && "${BENCH_ENV[@]}" "$MAPWAIT_BIN" "$@" 2>"$log"); then
    echo "startup: $* mapped no window:" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$ms"
}

for round in $(seq 0 "$runs"); do
  for k in "${keys[@]}"; do
    ms=$(once "$k")
    [ "$round" = 0 ] || times[$k]+="$ms "
    sleep 0.2 # let the server drop the last program's window and resources
  done
done

# stats "t1 t2 ...": "median fastest slowest"
stats() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.1f %.1f %.1f\n", m, v[1], v[NR] }'
}

declare -A median fastest slowest
for k in "${keys[@]}"; do
  read -r "median[$k]" "fastest[$k]" "slowest[$k]" <<<"$(stats "${times[$k]}")"
done

echo "#### Start-up"
echo
echo "Time from fork+exec until the first top-level window is mapped, on an Xvfb of its own" \
  "without a window manager; median of ${runs} runs each, taken in turns after one warm-up" \
  "round. Horvane reads a complete settings file (time with seconds, no background picture)," \
  "and in the second row the same file with nearly 1 MiB of blank lines before its last section."
echo
echo "| Program | Median ms | Fastest ms | Slowest ms | vs Qt clock |"
echo "| --- | ---: | ---: | ---: | ---: |"
for i in "${!keys[@]}"; do
  k=${keys[$i]}
  echo "| ${names[$i]} | ${median[$k]} | ${fastest[$k]} | ${slowest[$k]} |" \
    "$(ratio "${median[$k]}" "${median[qtclock]}")× |"
done
echo

limit=$(awk -v q="${median[qtclock]}" 'BEGIN { printf "%.1f", q * 1.1 }')
met=met
at_most "${median[horvane]}" "$limit" || met="not met"
echo "Target: Horvane starts within 1.1× the minimal Qt clock's time" \
  "(${median[horvane]} ms vs ${limit} ms, $(ratio "${median[horvane]}" "${median[qtclock]}")×) — ${met}"

# A settings file up to the largest size read is read once, keeping only its section and key lines.
extra=$(awk -v l="${median[horvane_large]}" -v s="${median[horvane]}" 'BEGIN { printf "%.1f", l - s }')
met=met
at_most "$extra" 250 || met="not met"
echo
echo "Target: the 1 MiB settings file adds at most 250 ms to Horvane's start" \
  "(${median[horvane_large]} ms vs ${median[horvane]} ms: ${extra} ms more) — ${met}"

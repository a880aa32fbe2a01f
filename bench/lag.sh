#!/usr/bin/env bash
# Display lag of Horvane against free-running 1000 ms timers, on a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
seconds=60
[ "$BENCH_QUICK" = 1 ] && seconds=10

bench_start_x
dir=$(bench_dir)
(cd "$dir" && exec "${BENCH_ENV[@]}" "$BENCH_BUILD/bench/bench_lag" "$seconds") 2>"$dir/errors.txt"

#!/usr/bin/env bash
# Save and Reset timings on a settings file on this machine's disk.
set -euo pipefail
: "${BENCH_BUILD:?run through bench/run}"
runs=100
[ "${BENCH_QUICK:-0}" = 1 ] && runs=20
work=$(mktemp -d "$BENCH_BUILD/settings.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$BENCH_BUILD/bench/bench_settings" "$work" "$runs"

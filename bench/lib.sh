# shellcheck shell=bash
# Shared helpers for the benchmark scripts: a private X server, one clean
# environment that every measured program runs in, and the files Horvane starts
# with. Sourced, not run. Callers set -euo pipefail themselves.

: "${BENCH_BUILD:?BENCH_BUILD must name the benchmark build directory}"
: "${BENCH_QUICK:=0}"

# The idle measurements let their programs settle for BENCH_SETTLE seconds, then read /proc at
# both ends of a quiet window of BENCH_WINDOW seconds.
BENCH_WINDOW=120
BENCH_SETTLE=5
if [ "$BENCH_QUICK" = 1 ]; then
  BENCH_WINDOW=15
  BENCH_SETTLE=3
fi

HORVANE_BIN="$BENCH_BUILD/horvane"
QTCLOCK_BIN="$BENCH_BUILD/bench/bench_qtclock"
MAPWAIT_BIN="$BENCH_BUILD/bench/bench_mapwait"
XCLOCK_BIN=$(command -v xclock || echo /usr/bin/xclock)

for bin in "$HORVANE_BIN" "$QTCLOCK_BIN" "$MAPWAIT_BIN" "$XCLOCK_BIN"; do
  [ -x "$bin" ] || { echo "missing $bin: build horvane bench_qtclock bench_mapwait first" >&2; exit 1; }
done

# Everything the benchmark makes lives here and goes at the end.
BENCH_TMP=$(mktemp -d /tmp/horvane-bench.XXXXXX)
BENCH_PIDS=()

bench_cleanup() {
  local pid
  for pid in "${BENCH_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${BENCH_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT
trap 'exit 130' INT TERM

# Starts Xvfb on the first free display (the server picks it and reports it
# when ready) and exports DISPLAY.
bench_start_x() {
  local numfile="$BENCH_TMP/display"
  rm -f "$numfile"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$numfile" >/dev/null 2>&1 &
  BENCH_PIDS+=($!)
  local _
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.05
  done
  [ -s "$numfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(tr -dc 0-9 <"$numfile")"
  export DISPLAY
  bench_set_env
}

# The environment every measured program gets, as a command prefix: nothing of
# the caller's, a private home, the same locale, fonts, display and Qt platform.
# Set by bench_start_x.
BENCH_ENV=()

bench_set_env() {
  local home="$BENCH_TMP/home"
  mkdir -p "$home/.config" "$home/.cache"
  mkdir -p "$BENCH_TMP/run"
  chmod 700 "$BENCH_TMP/run"
  BENCH_ENV=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config"
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$BENCH_TMP/run" LANG=C.UTF-8
    DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb)
}

# Starts openbox and waits until it manages the screen.
bench_start_wm() {
  "${BENCH_ENV[@]}" openbox >/dev/null 2>&1 &
  BENCH_PIDS+=($!)
  local _
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  exit 1
}

# Starts a program in the background in directory $1 with the common
# environment; its pid is in BENCH_LAST_PID.
bench_launch() {
  local dir=$1
  shift
  (cd "$dir" && exec "${BENCH_ENV[@]}" "$@") >"$dir/output.txt" 2>&1 &
  # shellcheck disable=SC2034 # read by the callers
  BENCH_LAST_PID=$!
  BENCH_PIDS+=($!)
}

# Makes a fresh directory for one program run and prints its path.
bench_dir() {
  mktemp -d "$BENCH_TMP/run-XXXXXX"
}

# Writes Horvane's bootstrap file and a complete settings file into directory
# $1: every key present with the values a fresh installation saves (time with
# seconds, 24 hours, always on top, no background picture), so the start reads
# a real file and no message box comes up.
bench_horvane_files() {
  local dir=$1
  printf '[Horvane]\niniPath=%s/\niniFile=settings.ini\n' "$dir" >"$dir/horvane.ini"
  cat >"$dir/settings.ini" <<'EOF'
[Layout]
txtClkWidth=75
txtClkHeight=19
txtClkXPos=400
txtClkYPos=0
txtClkBorder=1
[Settings]
chkDateDisplay=0
chkDateDay=1
chkDateMonth=1
chkDateYear=1
chkTimeDisplay=1
chkTimeSeconds=1
chkTimeMinutes=1
chkTimeHours=1
lblDateLS0=0
lblDateLS1=0
lblDateLS2=0
chkClkDragging=1
chkClkAutoSize=0
txtBMTTime=-8
[Cosmetics]
lblTextAlign=2
lblDTOrder=0
lblBGColor=0
lblBdrColor=5127726
lblTextColor=8480848
imgBGImage=
lblTextFontName=MS Serif
lblTextFontBold=True
lblTextFontItalic=False
lblTextFontSize=12
[Popups]
mnu12Hour=False
mnu24Hour=True
mnuAlwaysOnTop=True
mnuAlwaysOnBottom=False
mnuAltDate=True
mnuiTime=False
mnuUSDate=False
mnuSaveOnExit=False
EOF
}

# snapshot PID FILE: the process's utime+stime in clock ticks on the first line
# ("P ticks"), then one line per thread: "T tid voluntary-switches on-cpu-ns".
snapshot() {
  local p=$1 out=$2 stat
  stat=$(<"/proc/$p/stat")
  stat=${stat##*) } # the name in parentheses may hold blanks; the fields follow it
  read -r -a f <<<"$stat"
  # Fields counted from the state (3rd field of the line): utime is the 14th, stime the 15th.
  echo "P $((f[11] + f[12]))" >"$out"
  local task
  for task in "/proc/$p/task/"*; do
    # A thread may end between the listing and the reading; it is then left out.
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches:/ { sw = $2 }
      FILENAME ~ /schedstat$/ { ns = $1 }
      END { if (sw != "") print "T", tid, sw, (ns == "" ? 0 : ns) }' \
      "$task/status" "$task/schedstat" 2>/dev/null >>"$out" || true
  done
}

# delta START END: "ticks switches on-cpu-ns threads" used between the two
# snapshots. A thread started in between counts from zero.
delta() {
  awk 'FNR == NR { if ($1 == "P") p0 = $2; else { s0[$2] = $3; n0[$2] = $4 }; next }
       $1 == "P" { p1 = $2; next }
       { sw += $3 - s0[$2]; ns += $4 - n0[$2]; threads++ }
       END { printf "%.0f %.0f %.0f %d\n", p1 - p0, sw, ns, threads }' "$1" "$2"
}

# bench_horvane_clock DIR N X Y ZONE: adds clock N (2, 3, ...) to the files that
# bench_horvane_files wrote into DIR: settings-N.ini, a copy of the first clock's
# settings placed at X, Y and showing the time of ZONE (an IANA name, empty for
# the system's zone), listed in the bootstrap file's section Clocks. Call it
# for N = 2, 3, ... in turn.
bench_horvane_clock() {
  local dir=$1 n=$2 x=$3 y=$4 zone=$5
  sed -e "s/^txtClkXPos=.*/txtClkXPos=$x/" -e "s/^txtClkYPos=.*/txtClkYPos=$y/" \
    "$dir/settings.ini" >"$dir/settings-$n.ini"
  printf '[Zone]\nTimeZone=%s\n' "$zone" >>"$dir/settings-$n.ini"
  if [ "$n" = 2 ]; then
    printf '[Clocks]\n' >>"$dir/horvane.ini"
  fi
  printf 'Clock%d=settings-%d.ini\n' $((n - 1)) "$n" >>"$dir/horvane.ini"
}

# ratio A B: A/B to two decimals, or "n/a" when B is zero.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "n/a"; else printf "%.2f\n", a / b }'
}

# at_most A LIMIT: succeeds when A <= LIMIT.
at_most() {
  awk -v a="$1" -v l="$2" 'BEGIN { exit !(a + 0 <= l + 0) }'
}

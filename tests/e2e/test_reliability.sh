# The clock when things go wrong around it: the X server goes away, two programs share one
# settings file, the settings directory is read-only, the disk is full. The program has to end by
# itself and cleanly, say nothing about a settings file it cannot write, and never damage one.

# The settings a single clock saves, made once for the suite (below) and only read by its cases.
rel_root=$(mktemp -d)
undo_later "rm -rf '$rel_root'"

# True when the error output in file $1 holds no sanitizer report.
rel_no_report() {
  local pattern='AddressSanitizer|LeakSanitizer|runtime error'
  ! grep -qE "$pattern" "$1" 2>/dev/null || {
    grep -m1 -E "$pattern" "$1" | sed 's/^/     /'
    return 1
  }
}

# True when the program ended on its own (EXIT_STATUS from wait_exit) rather than by a signal,
# with status $2 if given, left no core file in directory $1 and no sanitizer report in $1.err.
rel_ended_cleanly() {
  [ "$EXIT_STATUS" != timeout ] || { echo "     the program did not end"; return 1; }
  [ "$EXIT_STATUS" -lt 128 ] || {
    echo "     the program died of signal $((EXIT_STATUS - 128))"
    return 1
  }
  [ -z "${2:-}" ] || equals "$EXIT_STATUS" "$2" || return 1
  ! compgen -G "$1/core*" >/dev/null || { echo "     it left a core file"; return 1; }
  rel_no_report "$1.err"
}

# True when the texts of clock windows $@ have all changed within two seconds.
rel_all_tick() {
  local -A first=()
  local w pending
  for w in "$@"; do first[$w]=$(shown_text "$w"); done
  for _ in $(seq 1 20); do
    sleep 0.1
    pending=no
    for w in "$@"; do shown_differs "$w" "${first[$w]}" || pending=yes; done
    [ "$pending" = no ] && return 0
  done
  echo "     a clock's text stayed as it was"
  return 1
}

# Prints "[section] key" for each key of settings file $1 in file order; fails on a line that is
# neither blank, a section header nor a key, and on a repeated section or key.
rel_keys() {
  awk '/^$/ { next }
    /^\[[^]=]*\]$/ { if (sections[$0]++) bad = 1; section = $0; next }
    /^[^[;#=][^=]*=/ { key = section " " substr($0, 1, index($0, "=") - 1)
      if (keys[key]++) bad = 1; print key; next }
    { bad = 1 }
    END { exit bad }' "$1"
}

# True when settings file $1 parses and holds the same keys as file $2, in any order.
rel_same_keys() {
  local got want
  got=$(rel_keys "$1") || { echo "     $1 is damaged:"; sed 's/^/     | /' "$1"; return 1; }
  want=$(rel_keys "$2")
  [ -n "$want" ] || { echo "     no reference keys"; return 1; }
  equals "$(sort <<<"$got")" "$(sort <<<"$want")"
}

# Waits up to 5 s for clock $1 (window $2) to end, as wait_exit does, and sets rel_shown to the
# other windows it showed meanwhile, such as a message box.
rel_watch_exit() {
  rel_shown=""
  for _ in $(seq 1 50); do
    ended "$1" && break
    rel_shown+=$(other_windows "$1" "$2")
    sleep 0.1
  done
  wait_exit "$1" 1
}

# Waits up to about 5 s of a quiet machine for file $1 to appear, looking all the time so as to
# notice it at once.
rel_wait_file() {
  local end=$((SECONDS + 5 * E2E_PATIENCE))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
  done
}

# 1. The X server goes away under the clock, asked to stop or killed, also while the popup menu
# runs its own event loop. Each case has a private server, so the shared one stays. The core
# limit is lifted so that a crash would leave a core file behind.
rel_core_limit=$(ulimit -c)
ulimit -c unlimited 2>/dev/null
# Starts a private X server and on it a clock in folder $1, its errors in $1.err, with its popup
# menu open when $2 is menu-open; says what the program wrote on standard error when it fails.
rel_clock_on_own_server() {
  start_xserver || return 1
  if DISPLAY=$XSERVER_DISPLAY ASAN_OPTIONS=${ASAN_OPTIONS:-}:disable_coredump=0 \
    start_clock "$1" 2>"$1.err" &&
    { [ "$2" != menu-open ] || DISPLAY=$XSERVER_DISPLAY choose "$APP_PID" 410 9; }; then
    return 0
  fi
  sed "s/^/     /" "$1.err" 2>/dev/null | head -5
  return 1
}
rel_x_server_gone() {
  local rel_signal=$1 rel_state=$2 rel_dir=$dir/clock
  mkdir "$rel_dir"
  require rel_clock_on_own_server "$rel_dir" "$rel_state"
  stop_xserver "$rel_signal"
  wait_exit "$APP_PID" 50
  check "X server ended with SIG$rel_signal ($rel_state): the clock ends by itself, cleanly" \
    rel_ended_cleanly "$rel_dir"
}
for rel_case in "TERM idle" "KILL idle" "TERM menu-open"; do
  # shellcheck disable=SC2086 # the signal and the state, as two words
  scenario rel_x_server_gone $rel_case
done
ulimit -c "$rel_core_limit" 2>/dev/null

# What a single clock saves with Save on Exit: the reference for a full set of keys.
rel_reference=$rel_root/one/settings.ini
mkdir "$rel_root/one"
if start_clock "$rel_root/one" 2>"$rel_root/one.err"; then
  choose "$APP_PID" 410 9 a
  choose "$APP_PID" 410 9 x
  wait_exit "$APP_PID" 50
fi
[ -n "${APP_PID:-}" ] && ! ended "$APP_PID" && { kill -9 "$APP_PID"; wait "$APP_PID"; } 2>/dev/null
APP_PID=""
[ -s "$rel_reference" ] || echo "     a single clock saved no settings; the checks below will fail"

# 2. Two programs on one settings file. One program serves a folder, so the second runs in a
# folder of its own whose bootstrap file names the first one's settings file. The first is
# dragged aside so that each can be clicked. Both turn on Save on Exit; the first is told to
# exit and is stopped as soon as its save has written the file, the second exits and saves
# meanwhile, then the first goes on. So one save runs in the middle of the other, with a file
# read before the other save began.
rel_two_programs_one_file() {
  local rel_dir=$dir/two rel_a="" rel_b=""
  mkdir -p "$rel_dir/other"
  printf '[Horvane]\niniPath=%s/\niniFile=settings.ini\n' "$rel_dir" >"$rel_dir/other/horvane.ini"
  require start_clock "$rel_dir" 2>"$rel_dir.a.err"
  rel_a=$APP_PID
  rel_a_window=$CLOCK
  xdotool mousemove 410 9 mousedown 1
  for rel_step in 1 2 3 4 5; do
    xdotool mousemove $((410 + rel_step * 20)) $((9 + rel_step * 40))
    sleep 0.05
  done
  xdotool mouseup 1
  poll 20 prints "500 200 75 19" geometry "$CLOCK"
  require start_clock "$rel_dir/other" 2>"$rel_dir.b.err"
  rel_b=$APP_PID
  rel_b_window=$CLOCK
  APP_PID=""
  check "two programs on one settings file both show their window" \
    equals "$(geometry "$rel_a_window"), $(geometry "$rel_b_window")" "500 200 75 19, 400 0 75 19"
  check "both clocks tick" rel_all_tick "$rel_a_window" "$rel_b_window"
  choose "$rel_a" 510 209 a
  choose "$rel_b" 410 9 a
  choose "$rel_a" 510 209 && xdotool key x
  rel_wait_file "$rel_dir/settings.ini"
  kill -STOP "$rel_a"
  # The other program takes what the file it shares now holds, the place the first one was
  # dragged to among it, and is chosen where its clock then stands, raised over the first one's,
  # which the stopped program still shows there.
  poll 20 prints "500 200 75 19" geometry "$rel_b_window"
  xdotool windowraise "$rel_b_window"
  choose "$rel_b" 510 209 x
  wait_exit "$rel_b" 50
  rel_rc_b=$EXIT_STATUS
  kill -CONT "$rel_a"
  wait_exit "$rel_a" 50
  rel_rc_a=$EXIT_STATUS
  check "both end cleanly on Exit" equals "$rel_rc_a $rel_rc_b" "0 0"
  check "without a sanitizer report" rel_no_report <(cat "$rel_dir".*.err)
  check "their settings file holds one full set of settings" \
    rel_same_keys "$rel_dir/settings.ini" "$rel_reference"
  check "and nothing else is left in the directories" \
    equals "$(ls -A "$rel_dir" "$rel_dir/other" | tr '\n' ' ')" \
    "$rel_dir: other settings.ini  $rel_dir/other: horvane.ini "
}
scenario rel_two_programs_one_file

# 3 and 4. Settings the clock cannot write: a read-only directory, and a full disk. The files say
# Save on Exit and a width of 90; the clock switches to 12-hour time so that its save has
# something to change, then exits. It must read the settings, end as usual without a message,
# and leave every file as it was, with no temporary file behind.
rel_fixture=$rel_root/fixture
mkdir "$rel_fixture"
printf '[Horvane]\niniFile=settings.ini\n' >"$rel_fixture/horvane.ini"
sed -e 's/^txtClkWidth=.*/txtClkWidth=90/' -e 's/^mnuSaveOnExit=.*/mnuSaveOnExit=True/' \
  "$rel_reference" >"$rel_fixture/settings.ini" 2>/dev/null

# Prepares directory $2 holding the fixture, in the way case $1 names; fails when it cannot.
rel_prepare() {
  case $1 in
    read-only)
      cp "$rel_fixture"/* "$2" &&
        mount --bind "$2" "$2" 2>/dev/null && mount -o remount,ro,bind "$2" 2>/dev/null ;;
    full)
      mount -t tmpfs -o size=64k tmpfs "$2" 2>/dev/null && cp "$rel_fixture"/* "$2" &&
        { dd if=/dev/zero of="$2/fill" bs=4k 2>/dev/null || true; } ;;
  esac || return 1
  # Root writes anywhere the file system allows, so only the file system may stop it here.
  ! { printf x >"$2/probe"; } 2>/dev/null || { rm -f "$2/probe"; return 1; }
  rm -f "$2/probe" 2>/dev/null
  return 0
}

rel_unwritable_settings() {
  local rel_case=$1 rel_dir=$dir/$1
  mkdir "$rel_dir"
  # The mount goes before the folder does, however the case ends.
  undo_later "mountpoint -q '$rel_dir' && { umount '$rel_dir' 2>/dev/null || umount -l '$rel_dir'; }"
  if [ "$(id -u)" != 0 ] || ! rel_prepare "$rel_case" "$rel_dir"; then
    skip "$rel_case settings directory: needs root and mounting"
    return
  fi
  require start_clock "$rel_dir" 2>"$rel_dir.err"
  check "$rel_case settings directory: the clock starts with its settings" \
    becomes "400 0 90 19" geometry "$CLOCK"
  choose "$APP_PID" 410 9 1
  choose "$APP_PID" 410 9 x
  rel_watch_exit "$APP_PID" "$CLOCK"
  APP_PID=""
  check "$rel_case settings directory: Exit ends it cleanly" rel_ended_cleanly "$rel_dir" 0
  check "$rel_case settings directory: no message appears" equals "$rel_shown" ""
  check "$rel_case settings directory: the files stay as they were" \
    diff -r --exclude=fill "$rel_fixture" "$rel_dir"
}
for rel_case in read-only full; do
  scenario rel_unwritable_settings "$rel_case"
done

# Shared helpers for the end-to-end tests: a private X server with a real window
# manager, and small checks on what a user would see.

e2e_fail=0
e2e_pass=0
e2e_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The machine these tests run on may be shared and loaded (two cores, builds beside the suite),
# which makes everything several times slower than on a quiet one. Every wait polls for what it
# needs and returns as soon as it is there, so its deadline can be generous: a wait for up to N
# tenths of a second waits E2E_PATIENCE times that long before it gives up. Only a failing check
# waits that long.
E2E_PATIENCE=${E2E_PATIENCE:-5}

start_desktop() {
  # The server picks a free display itself, so suites run side by side never share one.
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  XVFB_PID=$!
  poll 50 test -s "$file"
  export DISPLAY=":$(cat "$file")"
  rm -f "$file"
  poll 50 xdpyinfo
  start_session_bus
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  # A clock mapped before the window manager manages the screen would be placed by other rules.
  poll 100 wm_ready || echo "openbox did not start on $DISPLAY"
}

# A private session bus for the whole suite, so that nothing reaches the session of whoever runs
# it, and on it the accessibility bus that screen readers use. The bus says accessibility is on,
# as it does once a screen reader runs, so the programs started here join the accessibility bus
# and the tests read what they show as a screen reader does.
start_session_bus() {
  local file
  file=$(mktemp)
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$file" >/dev/null 2>&1 &
  DBUS_PID=$!
  poll 50 test -s "$file"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$file")
  export DBUS_SESSION_BUS_ADDRESS
  rm -f "$file"
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "the session bus did not start"; return 1; }
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
  A11Y_PID=$!
  poll 50 on_session_bus org.a11y.Bus || echo "the accessibility bus did not start"
}

# True when name $1 has an owner on the session bus. Asked of the bus itself: a call to the name
# would start its service, were it not running.
on_session_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# True once a window manager manages the screen: it then owns the selection WM_S0 and sets
# _NET_SUPPORTING_WM_CHECK.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

stop_desktop() {
  kill "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}" "${XSERVER_PID:-}" 2>/dev/null || true
  # The launcher takes its own bus down with it; the bus's services end with the bus.
  kill "${A11Y_PID:-}" "${DBUS_PID:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  run_undo
}

# Steps that undo what a test set up beyond its own processes, such as mounts. A test runs them
# itself with run_undo when done; stop_desktop runs whatever is left when the suite ends early.
# Each step is a shell command and must be safe to run twice.
e2e_undo=()
undo_later() { e2e_undo+=("$1"); }
run_undo() {
  local step
  for step in "${e2e_undo[@]}"; do
    eval "$step"
  done
  e2e_undo=()
}

skip() { echo "skip - $1"; }

# Polls a command every tenth of a second until it succeeds, for up to $1 tenths of a second of
# a quiet machine (E2E_PATIENCE times that on the wall clock, and never fewer than $1 tries); true
# once it succeeds.
poll() {
  poll_for "$((E2E_PATIENCE * $1))" "$@"
}

# As poll, for a check that a bound holds: up to $1 tenths of a second on the wall clock, and no
# fewer than $1 tries.
within() {
  poll_for "$1" "$@"
}

# Polls command $3... until it succeeds: at least $2 tries, and until $1 tenths of a second have
# passed on the wall clock.
poll_for() {
  local tenths=$1 tries=$2 tried=0 start
  shift 2
  start=${EPOCHREALTIME/./}
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    tried=$((tried + 1))
    [ "$tried" -lt "$tries" ] || [ $(((${EPOCHREALTIME/./} - start) / 100000)) -lt "$tenths" ] ||
      return 1
    sleep 0.1
    # Quiet, as the command is: the shell's note of a background job it killed on purpose would
    # otherwise come out here.
  done 2>/dev/null
}

ended() { ! kill -0 "$1" 2>/dev/null; }
not() { ! "$@"; }

# Waits up to $2 tenths of a second for process $1 to end and sets EXIT_STATUS to its exit
# status, or to "timeout", in which case the process is killed.
# shellcheck disable=SC2034 # EXIT_STATUS is for the tests
wait_exit() {
  EXIT_STATUS=timeout
  if poll "$2" ended "$1"; then
    wait "$1" 2>/dev/null
    EXIT_STATUS=$?
  else
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
  fi
}

# Starts another X server, without a window manager, on a display the server itself finds
# free; sets XSERVER_PID and XSERVER_DISPLAY.
start_xserver() {
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  XSERVER_PID=$!
  XSERVER_DISPLAY=""
  for _ in $(seq 1 50); do
    [ -s "$file" ] || ended "$XSERVER_PID" && break
    sleep 0.1
  done
  [[ $(cat "$file") =~ ^([0-9]+)$ ]] && XSERVER_DISPLAY=":${BASH_REMATCH[1]}"
  rm -f "$file"
  [ -n "$XSERVER_DISPLAY" ] || { echo "     the X server did not start"; return 1; }
}

# Ends the server from start_xserver with signal $1. A killed server leaves its socket behind,
# and its lock file if it made one; they go once no server answers on the display.
stop_xserver() {
  local n=${XSERVER_DISPLAY#:}
  kill -"$1" "$XSERVER_PID" 2>/dev/null
  wait "$XSERVER_PID" 2>/dev/null
  if [ -n "$n" ] && ! DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    rm -f "/tmp/.X11-unix/X$n"
    [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$XSERVER_PID" ] && rm -f "/tmp/.X$n-lock"
  fi
  XSERVER_PID=""
}

# Waits for a visible window of process APP_PID, sets CLOCK to it and CLOCK_SHOWN_AT to the time
# it was seen (in microseconds, as EPOCHREALTIME), and waits until the window manager has settled
# it; false when none appears, saying why.
wait_clock() {
  CLOCK=""
  poll 100 clock_shown_or_ended
  # shellcheck disable=SC2034 # CLOCK_SHOWN_AT is for the tests
  CLOCK_SHOWN_AT=${EPOCHREALTIME/./}
  if [ -z "$CLOCK" ]; then
    if ended "$APP_PID"; then
      wait "$APP_PID" 2>/dev/null
      echo "     the program ended with status $? before its window appeared"
    else
      echo "     no window of the program appeared within $((E2E_PATIENCE * 10)) s"
    fi
    return 1
  fi
  poll 30 settled "$CLOCK" || true
}
clock_shown_or_ended() {
  CLOCK=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1)
  [ -n "$CLOCK" ] || ended "$APP_PID"
}

# True when window $1 stands still: taken in by the window manager when one runs (it then sets
# WM_STATE), and at the same place and size over a tenth of a second.
settled() {
  local before
  if wm_ready; then
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state' || return 1
  fi
  before=$(geometry "$1") || return 1
  sleep 0.1
  [ "$(geometry "$1")" = "$before" ]
}

# Starts the program in directory $1 and waits for its clock window.
start_clock() {
  (cd "$1" && exec "$HORVANE_BIN") &
  APP_PID=$!
  wait_clock || { echo "clock window did not appear"; return 1; }
}

# xwininfo and xprop given no window (an empty id or 0) wait for a click on one, which would
# stall the suite: the helpers below refuse such an id instead.
window_id() { [[ ${1:-0} =~ ^(0x)?0*[1-9a-fA-F] ]]; }

geometry() { # prints "x y w h" of window $1
  window_id "${1:-}" || { echo "   "; return 1; }
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

title() {
  window_id "${1:-}" || return 1
  xprop -id "$1" WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'
}
title_differs() { [ "$(title "$1")" != "$2" ]; } # window, title it had

# The text clock window $1 shows, as a screen reader reads it through AT-SPI: the accessible name
# of the clock's text, line breaks and all. The window is found by its program and its title (and
# its place, should its program have several of that title); fails when the program does not
# join the accessibility bus within 2 s (times E2E_PATIENCE).
shown_text() {
  window_id "${1:-}" || return 1
  local pid
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 1
  # shellcheck disable=SC2046 # the place is four numbers
  E2E_PATIENCE=$E2E_PATIENCE /usr/bin/python3 "$e2e_lib_dir/shown_text.py" "$pid" "$(title "$1")" \
    $(geometry "$1")
}
# What a screen reader user reaches by the keyboard in dialog $1, as AT-SPI reads it: each control
# that takes the focus, one a line as its role and its name ("push button: Close").
controls_read() {
  window_id "${1:-}" || return 1
  local pid
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 1
  E2E_PATIENCE=$E2E_PATIENCE /usr/bin/python3 "$e2e_lib_dir/shown_text.py" --controls "$pid" \
    "$(title "$1")"
}
# The control that a screen reader names $2 in dialog $1, as AT-SPI finds it: its place on the
# screen "x y w h", then 1 or 0: a check box ticked or not, any other control with the keyboard
# focus or not.
control_read() {
  window_id "${1:-}" || return 1
  local pid
  pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 1
  E2E_PATIENCE=$E2E_PATIENCE /usr/bin/python3 "$e2e_lib_dir/shown_text.py" --control "$2" "$pid" \
    "$(title "$1")"
}
# Clicks the middle of the control named $2 in dialog $1, found as control_read finds it, as a
# user does; false, saying why, when there is no such control. Read once the window manager has
# placed the dialog: a screen reader's place for it is its last.
click_control() {
  local x y w h
  poll 30 settled "${1:-0}"
  read -r x y w h _ < <(control_read "$1" "$2") || { echo "     no control named '$2'"; return 1; }
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# Replaces the text in the box named $2 in dialog $1 with $3: a click into the box, then the keys
# once it has the keyboard focus.
type_into() {
  click_control "$1" "$2" || return 1
  poll 30 prints_like ' 1$' control_read "$1" "$2" ||
    { echo "     the box '$2' took no keyboard focus"; return 1; }
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
}
shown_differs() { # window, text it showed; false while it cannot be read
  local now
  now=$(shown_text "$1") && [ "$now" != "$2" ]
}

states() {
  window_id "${1:-}" || return 1
  xprop -id "$1" _NET_WM_STATE
}

check() { # check "what" command...
  local what=$1
  shift
  if "$@"; then
    e2e_pass=$((e2e_pass + 1))
    echo "ok   - $what"
  else
    e2e_fail=$((e2e_fail + 1))
    echo "FAIL - $what"
  fi
}

# Runs a step the rest of a case needs (a clock started, a compositor up): when it fails, the
# case counts one failure, says which case and step it was and ends there; its undo steps still
# run. Only a case run by scenario may end so: outside one it would end the whole suite.
require() { # require command...
  "$@" && return 0
  e2e_fail=$((e2e_fail + 1))
  echo "FAIL - ${e2e_case:+$e2e_case: }could not go on: $*"
  exit
}

equals() { [ "$1" = "$2" ] || { echo "     expected '$2', got '$1'"; return 1; }; }
matches() { [[ $1 =~ $2 ]] || { echo "     '$1' does not match '$2'"; return 1; }; }

# Polls until command $2... prints $1 (becomes) or text matching $1 (becomes_like), for what an
# action sets in motion, such as a drag's new place; says what it printed last when it never did.
becomes() {
  local want=$1
  shift
  poll 20 prints "$want" "$@" || equals "$("$@" 2>/dev/null)" "$want"
}
becomes_like() {
  local pattern=$1
  shift
  poll 20 prints_like "$pattern" "$@" || matches "$("$@" 2>/dev/null)" "$pattern"
}
prints() { [ "$("${@:2}" 2>/dev/null)" = "$1" ]; }
prints_like() { [[ $("${@:2}" 2>/dev/null) =~ $1 ]]; }
contains() { [[ $1 == *"$2"* ]] || { echo "     '$1' lacks '$2'"; return 1; }; }
lacks() { [[ $1 != *"$2"* ]] || { echo "     '$1' has '$2'"; return 1; }; }

# Waits until a visible window titled $1 exists, other than window $2 if given (a clock titled
# as its program's message boxes are); prints its id.
wait_window() {
  TITLED=""
  poll 50 titled "$@" || return 1
  echo "$TITLED"
}
# Drags with the left button from ($1, $2) down by $3 pixels, in steps a window manager follows
# as a hand's movement (the pauses pace the pointer, they wait for nothing).
drag_down() {
  local step
  xdotool mousemove "$1" "$2" mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove "$1" $(($2 + step * $3 / 5))
    sleep 0.05
  done
  xdotool mouseup 1
}
titled() { # sets TITLED to a visible window titled $1, taken literally, other than window $2
  TITLED=$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|/]/\\&/g')\$" \
    2>/dev/null | grep -vxF "${2:-none}" | head -1)
  [ -n "$TITLED" ]
}

# True while process $1 shows its popup menu: its one visible window that the window manager
# leaves alone and that stands on the desktop itself (the window of its icon in a system tray is
# left alone too, but lives in the tray).
popup_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      xwininfo -id "$w" -tree 2>/dev/null | grep -q 'Parent window id: .*(the root window)' &&
      return 0
  done
  return 1
}
popup_closed() { ! popup_open "$1"; }

# Waits until process $1 has handled every event sent to it so far: it handles them in order, so
# a popup menu opened by a right click at ($2, $3) on one of its clocks shows once it has. The
# menu is closed again.
handled_so_far() {
  choose "$1" "$2" "$3" && xdotool key Escape
  poll 30 popup_closed "$1"
}

# Windows other than $2 and its popup menu that process $1 shows, such as message boxes.
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$w" = "$2" ] && continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$w"
  done
}

# Right-clicks at ($2, $3), waits for the popup menu of process $1 and presses the keys given
# after that, one by one.
choose() {
  local pid=$1 x=$2 y=$3 key
  shift 3
  poll 20 popup_closed "$pid"
  xdotool mousemove "$x" "$y" click 3
  poll 30 popup_open "$pid" || { echo "     the menu did not open"; return 1; }
  sleep 0.1
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.1
  done
}

# Runs one case of a suite: command $1 with the arguments after it, in a shell of its own, so
# that nothing it sets reaches the next case, with a folder of its own in $dir for the program's
# files. However the case ends, the processes it started in the background are ended, its undo
# steps run and its folder goes; its checks count in the suite's totals, and a case whose shell
# died before it could count them counts as one failure.
scenario() {
  local counts case_dir line pass fail
  counts=$(mktemp)
  case_dir=$(mktemp -d)
  (
    # shellcheck disable=SC2034 # the case's folder, for the case
    dir=$case_dir
    e2e_case="$*"
    APP_PID=""
    e2e_pass=0
    e2e_fail=0
    e2e_undo=()
    trap 'scenario_end "$counts"' EXIT
    "$@"
  )
  line=$(cat "$counts")
  rm -rf "$counts" "$case_dir"
  if [[ $line =~ ^([0-9]+)\ ([0-9]+)$ ]]; then
    pass=${BASH_REMATCH[1]} fail=${BASH_REMATCH[2]}
  else
    echo "FAIL - the case $1 ended before it could count its checks"
    pass=0 fail=1
  fi
  e2e_pass=$((e2e_pass + pass))
  e2e_fail=$((e2e_fail + fail))
}

# The end of a case in its own shell: its background processes, the last started first (a
# program before the server it runs on), get a moment to end on SIGTERM (the program saves as it
# does at a logout), then are killed; then its undo steps run. Writes the case's counts to
# file $1.
scenario_end() {
  local pid
  for pid in $(jobs -p | tac); do
    kill "$pid" 2>/dev/null
    poll 30 ended "$pid" || kill -9 "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  run_undo
  echo "$e2e_pass $e2e_fail" >"$1"
}

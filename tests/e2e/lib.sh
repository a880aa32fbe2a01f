# Shared helpers for the end-to-end tests: a private X server with a real window
# manager, and small checks on what a user would see.

e2e_fail=0
e2e_pass=0

start_desktop() {
  # The server picks a free display itself, so suites run side by side never share one.
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 50); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$file")"
  rm -f "$file"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

stop_desktop() {
  kill "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}" "${XSERVER_PID:-}" 2>/dev/null || true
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

# Polls a command for up to $1 tenths of a second; true once it succeeds.
poll() {
  local tries=$1
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

ended() { ! kill -0 "$1" 2>/dev/null; }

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

# Waits up to 10 s for a visible window of process APP_PID and sets CLOCK to it; false when
# none appears.
wait_clock() {
  CLOCK=""
  for _ in $(seq 1 100); do
    CLOCK=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1 || true)
    [ -n "$CLOCK" ] && break
    sleep 0.1
  done
  [ -n "$CLOCK" ] || return 1
  sleep 0.3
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

equals() { [ "$1" = "$2" ] || { echo "     expected '$2', got '$1'"; return 1; }; }
matches() { [[ $1 =~ $2 ]] || { echo "     '$1' does not match '$2'"; return 1; }; }
contains() { [[ $1 == *"$2"* ]] || { echo "     '$1' lacks '$2'"; return 1; }; }
lacks() { [[ $1 != *"$2"* ]] || { echo "     '$1' has '$2'"; return 1; }; }

# Waits until a visible window titled $1 exists; prints its id.
wait_window() {
  local id=""
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|/]/\\&/g')\$" \
      2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# True while process $1 shows its popup menu: its one visible window that the window manager
# leaves alone.
popup_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
popup_closed() { ! popup_open "$1"; }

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

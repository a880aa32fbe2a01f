# Shared helpers for the end-to-end tests: a private X server with a real window
# manager, and small checks on what a user would see.

e2e_fail=0
e2e_pass=0

start_desktop() {
  local display
  for display in $(seq 91 120); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
  done
  export DISPLAY=":$display"
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

stop_desktop() {
  kill "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  wait 2>/dev/null || true
}

# Starts the program in directory $1 and waits for its clock window.
start_clock() {
  (cd "$1" && exec "$HORVANE_BIN") &
  APP_PID=$!
  CLOCK=""
  for _ in $(seq 1 100); do
    CLOCK=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1 || true)
    [ -n "$CLOCK" ] && break
    sleep 0.1
  done
  [ -n "$CLOCK" ] || { echo "clock window did not appear"; return 1; }
  sleep 0.3
}

geometry() { # prints "x y w h" of window $1
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

title() { xprop -id "$1" WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'; }

states() { xprop -id "$1" _NET_WM_STATE; }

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

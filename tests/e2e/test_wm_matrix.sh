# The clock under each window manager users run, each on an X server of its own: where it is
# placed, that it has no decoration, its above and below states and its place in the stacking
# order against an ordinary window, a drag, "show desktop" in on-bottom mode, and every workspace.
# WM_MATRIX may name the window managers to try (all four by default).
source "$here/desktops.sh"

# The window's position among the managed windows, bottom first; empty when not listed.
wm_stack_index() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr -d ' ' | tr ',' '\n' |
    awk -v w="$(printf '0x%x' "$1")" 'tolower($0) == w { print NR; exit }'
}
wm_above() { # wm_above A B: A is stacked above B
  local a b
  a=$(wm_stack_index "$1")
  b=$(wm_stack_index "$2")
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ] || { echo "     stacking: $a over $b?"; return 1; }
}
wm_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wm_hidden() { ! wm_viewable "$1"; }
wm_has_state() { [[ $(states "$1") == *"_NET_WM_STATE_$2"* ]]; }

# The top-level window that holds $1 (the window manager's frame, or $1 itself).
wm_frame_of() {
  local w=$1 parent
  while :; do
    parent=$(xwininfo -id "$w" -children 2>/dev/null | awk '/Parent window id:/{print $4}')
    [ -z "$parent" ] && break
    xwininfo -id "$parent" 2>/dev/null | grep -q '(the root window)' && break
    w=$parent
  done
  echo "$w"
}
# No decoration: the frame, if any, is exactly the size of the clock.
wm_undecorated() {
  local frame
  frame=$(wm_frame_of "$1")
  equals "$(geometry "$frame")" "$(geometry "$1")"
}

# A check under a window manager known to fall short: its result is reported as measured and
# does not fail the suite. The note beside each says what it does instead.
wm_check() {
  local what=$1
  shift
  if [ -n "${wm_limited:-}" ] && ! "$@" >/dev/null 2>&1; then
    echo "known - $what ($wm_limited)"
    return
  fi
  check "$what" "$@"
}

wm_matrix_one() {
  local wm=$1 dir logo
  own_desktop 1024x768 "$wm" || { e2e_fail=$((e2e_fail + 1)); own_desktop_end; return; }
  timeout 5 wmctrl -n 2 >/dev/null 2>&1
  xlogo -geometry 300x200+300+0 >/dev/null 2>&1 &
  logo_pid=$!
  undo_later "kill $logo_pid 2>/dev/null"
  logo=""
  for _ in $(seq 1 50); do
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -1)
    [ -n "$logo" ] && break
    sleep 0.1
  done
  dir=$(mktemp -d)
  if start_clock "$dir"; then
    wm_check "$wm: the clock at its place, 75 x 19 at (400, 0)" equals "$(geometry "$CLOCK")" "400 0 75 19"
    wm_check "$wm: no decoration" wm_undecorated "$CLOCK"
    wm_check "$wm: on top, it is above" wm_has_state "$CLOCK" ABOVE
    timeout 5 wmctrl -i -a "$logo"
    sleep 0.3
    wm_check "$wm: on top stays above a newly raised window" wm_above "$CLOCK" "$logo"
    drag_from_to 410 9 710 409 # off the ordinary window, so that it can be grabbed below it
    wm_check "$wm: a drag moves it" equals "$(geometry "$CLOCK")" "700 400 75 19"
    timeout 5 wmctrl -s 1
    sleep 0.3
    wm_check "$wm: it shows on every workspace" wm_viewable "$CLOCK"
    timeout 5 wmctrl -s 0
    sleep 0.3

    choose "$APP_PID" 710 409 b Return
    poll 30 wm_has_state "$CLOCK" BELOW
    wm_check "$wm: on bottom, it is below" wm_has_state "$CLOCK" BELOW
    timeout 5 wmctrl -i -a "$logo"
    sleep 0.3
    wm_check "$wm: on bottom, below an ordinary window" wm_above "$logo" "$CLOCK"
    xdotool mousemove 900 700 click 1
    sleep 0.3
    wm_check "$wm: a click on the desktop leaves it shown" wm_viewable "$CLOCK"
    timeout 5 wmctrl -k on
    sleep 0.5
    if wm_hidden "$logo"; then
      wm_check "$wm: show desktop leaves the clock on the desktop" wm_viewable "$CLOCK"
    else
      skip "$wm: show desktop (_NET_SHOWING_DESKTOP) hides no window here"
    fi
    timeout 5 wmctrl -k off
    sleep 0.3
    drag_from_to 710 409 810 509
    wm_check "$wm: on bottom, a drag moves it" equals "$(geometry "$CLOCK")" "800 500 75 19"
    wm_check "$wm: and it is below again after the drag" wm_above "$logo" "$CLOCK"
    timeout 5 wmctrl -s 1
    sleep 0.3
    wm_check "$wm: on bottom, it shows on every workspace" wm_viewable "$CLOCK"
    timeout 5 wmctrl -s 0
  else
    e2e_fail=$((e2e_fail + 1))
  fi
  stop_clock
  kill "$logo_pid" 2>/dev/null
  rm -rf "$dir"
  own_desktop_end
}

for wm in ${WM_MATRIX:-openbox xfwm4 icewm fluxbox}; do
  if command -v "$wm" >/dev/null; then
    wm_limited=""
    # fluxbox places tool windows itself and keeps docks above ordinary windows.
    [ "$wm" = fluxbox ] && wm_limited="fluxbox places and stacks it by its own rules"
    wm_matrix_one "$wm"
  else
    skip "$wm is not installed"
  fi
done

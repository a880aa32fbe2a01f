# The clock under each window manager users run, each on an X server of its own: where it is
# placed, that it has no decoration, its above and below states and its place in the stacking
# order against an ordinary window, a drag, "show desktop" in on-bottom mode, and every workspace.
# WM_MATRIX may name the window managers to try (all four by default).
source "$here/desktops.sh"

# The window's position in the real stacking order of the top-level windows, bottom first;
# empty when not found. Not _NET_CLIENT_LIST_STACKING: fluxbox keeps that list in the order the
# windows were mapped, whatever their layers.
wm_stack_index() {
  local frame
  frame=$(printf '0x%x' "$(wm_frame_of "$1")")
  # xwininfo lists the root's children from the top down.
  xwininfo -root -children | awk '/^ +0x[0-9a-f]+ /{print $1}' | tac |
    awk -v w="$frame" '$0 == w { print NR; exit }'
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
# What wmctrl asked for has happened: window $1 is the active one, workspace $1 is shown.
wm_active() { [[ $(xprop -root _NET_ACTIVE_WINDOW) == *"$(printf '0x%x' "$1")"* ]]; }
wm_on_workspace() { [[ $(xprop -root _NET_CURRENT_DESKTOP) == *" = $1" ]]; }
# Shows workspace $1 and waits until the window manager is done with it: the workspace named
# current, and the ordinary window $2, which lives on workspace 0, shown or hidden to match.
wm_workspace() {
  timeout 5 wmctrl -s "$1"
  poll 20 wm_on_workspace "$1"
  if [ "$1" = 0 ]; then poll 20 wm_viewable "$2"; else poll 20 wm_hidden "$2"; fi
}
# True when the window manager offers "show desktop".
wm_shows_desktop() { [[ $(xprop -root _NET_SUPPORTED) == *_NET_SHOWING_DESKTOP* ]]; }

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

wm_matrix_one() {
  local wm=$1 logo
  require own_desktop 1024x768 "$wm"
  timeout 5 wmctrl -n 2 >/dev/null 2>&1
  xlogo -geometry 300x200+300+0 >/dev/null 2>&1 &
  logo_pid=$!
  undo_later "kill $logo_pid 2>/dev/null"
  logo=""
  wm_logo_shown() {
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -1)
    [ -n "$logo" ]
  }
  poll 50 wm_logo_shown
  require start_clock "$dir"
  check "$wm: the clock at its place, 75 x 19 at (400, 0)" becomes "400 0 75 19" geometry "$CLOCK"
  check "$wm: no decoration" wm_undecorated "$CLOCK"
  check "$wm: on top, it is above" wm_has_state "$CLOCK" ABOVE
  timeout 5 wmctrl -i -a "$logo"
  poll 20 wm_active "$logo"
  check "$wm: on top stays above a newly raised window" wm_above "$CLOCK" "$logo"
  drag_from_to 410 9 710 409 # off the ordinary window, so that it can be grabbed below it
  check "$wm: a drag moves it" becomes "700 400 75 19" geometry "$CLOCK"
  wm_workspace 1 "$logo"
  check "$wm: it shows on every workspace" wm_viewable "$CLOCK"
  wm_workspace 0 "$logo"

  choose "$APP_PID" 710 409 b Return
  poll 30 wm_has_state "$CLOCK" BELOW
  check "$wm: on bottom, it is below" wm_has_state "$CLOCK" BELOW
  timeout 5 wmctrl -i -a "$logo"
  poll 20 wm_active "$logo"
  check "$wm: on bottom, below an ordinary window" poll 20 wm_above "$logo" "$CLOCK"
  xdotool mousemove 900 700 click 1
  sleep 0.3
  check "$wm: a click on the desktop leaves it shown" wm_viewable "$CLOCK"
  timeout 5 wmctrl -k on
  if wm_shows_desktop && poll 20 wm_hidden "$logo"; then
    check "$wm: show desktop leaves the clock on the desktop" wm_viewable "$CLOCK"
  else
    # fluxbox has no "show desktop" (_NET_SHOWING_DESKTOP): nothing is hidden, the clock neither.
    check "$wm: show desktop hides no window here, and the clock stays shown" wm_viewable "$CLOCK"
  fi
  timeout 5 wmctrl -k off
  wm_shows_desktop && poll 20 wm_viewable "$logo"
  drag_from_to 710 409 810 509
  check "$wm: on bottom, a drag moves it" becomes "800 500 75 19" geometry "$CLOCK"
  check "$wm: and it is below again after the drag" poll 20 wm_above "$logo" "$CLOCK"
  wm_workspace 1 "$logo"
  check "$wm: on bottom, it shows on every workspace" wm_viewable "$CLOCK"
  timeout 5 wmctrl -s 0
  own_desktop_end
}

for wm in ${WM_MATRIX:-openbox xfwm4 icewm fluxbox}; do
  if command -v "$wm" >/dev/null; then
    scenario wm_matrix_one "$wm"
  else
    skip "$wm is not installed"
  fi
done

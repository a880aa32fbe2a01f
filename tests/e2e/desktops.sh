# Helpers for the tests of other desktops: an X server of a chosen size with a chosen window
# manager, started beside the shared one, and a few looks at window-manager state.

# Starts Xvfb of size $1 (WxH) with window manager $2 ("none" for none) and points DISPLAY at it;
# own_desktop_end goes back to the shared desktop. Sets OWN_X_PID and OWN_WM_PID.
own_desktop() {
  local size=$1 wm=$2 file
  OWN_SAVED_DISPLAY=$DISPLAY
  file=$(mktemp)
  # -noreset: the server must not reset when the probe below, its only client, disconnects.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
  OWN_X_PID=$!
  undo_later "kill $OWN_X_PID 2>/dev/null"
  poll 100 test -s "$file"
  export DISPLAY=":$(cat "$file")"
  [ "$DISPLAY" != ":" ] || { echo "     the X server did not start"; return 1; }
  rm -f "$file"
  poll 50 xdpyinfo || { echo "     the X server did not start"; return 1; }
  OWN_WM_PID=""
  [ "$wm" = none ] && return 0
  own_wm_start "$wm"
}

# Starts window manager $1 on the current display and waits until it manages the screen
# (it then owns the selection WM_S0 and sets _NET_SUPPORTING_WM_CHECK).
own_wm_start() {
  case "$1" in
    # xfwm4 reads its settings through xfconf, on the suite's session bus (start_session_bus),
    # whose services end with it.
    xfwm4) xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & ;;
    icewm) icewm >/dev/null 2>&1 & ;;
    # fluxbox's default style sets a wallpaper through fbsetbg, which, with no image viewer
    # installed, leaves an error box in the middle of the screen over the windows under test;
    # its own settings with a style overlay that sets no wallpaper.
    fluxbox)
      local rc
      rc=$(mktemp -d)
      undo_later "rm -rf $rc"
      printf 'background: none\n' >"$rc/overlay"
      printf 'session.styleOverlay: %s\n' "$rc/overlay" >"$rc/init"
      fluxbox -rc "$rc/init" -no-slit -no-toolbar >/dev/null 2>&1 &
      ;;
    *) "$1" >/dev/null 2>&1 & ;;
  esac
  OWN_WM_PID=$!
  undo_later "kill $OWN_WM_PID 2>/dev/null"
  poll 150 wm_ready || { echo "     $1 did not start on $DISPLAY"; return 1; }
}

own_desktop_end() {
  stop_clock
  # Some window managers (fluxbox) outlive a SIGTERM; each gets a second, then SIGKILL.
  [ -n "${OWN_WM_PID:-}" ] && { kill "$OWN_WM_PID" 2>/dev/null; wait_exit "$OWN_WM_PID" 10; }
  [ -n "${OWN_X_PID:-}" ] && { kill "$OWN_X_PID" 2>/dev/null; wait_exit "$OWN_X_PID" 30; }
  OWN_WM_PID=""
  OWN_X_PID=""
  export DISPLAY=$OWN_SAVED_DISPLAY
}

# Drags with the left button from ($1, $2) to ($3, $4) in five steps, as a hand would. The
# checks after it poll for the clock's new place.
drag_from_to() {
  local x=$1 y=$2 tx=$3 ty=$4 step
  xdotool mousemove "$x" "$y" mousedown 1
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + (tx - x) * step / 5)) $((y + (ty - y) * step / 5))
    sleep 0.05
  done
  xdotool mouseup 1
}

# Stops the clock of the current test, if any.
stop_clock() {
  [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; }
  APP_PID=""
}

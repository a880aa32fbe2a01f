# Wayland sessions: the program runs on XWayland, where it can place and stack its window, unless
# the user chose a Qt platform. Under weston's headless back end with XWayland the clock appears
# and ticks; what weston does not allow there is reported as skipped, with the reason.
source "$here/desktops.sh"

wl_weston_session() {
  local wl_runtime=$dir/runtime wl_log=$dir/weston.log
  mkdir -m 700 "$wl_runtime"
  mkdir "$dir/clock"
  XDG_RUNTIME_DIR=$wl_runtime weston --backend=headless-backend.so --socket=wayland-horvane \
    --xwayland --width=1024 --height=768 --idle-time=0 >"$wl_log" 2>&1 &
  wl_display=""
  wl_ready() {
    wl_display=$(grep -o 'xserver listening on display :[0-9]*' "$wl_log" | grep -o ':[0-9]*$')
    [ -n "$wl_display" ] && [ -S "$wl_runtime/wayland-horvane" ]
  }
  poll 100 wl_ready
  if [ -z "$wl_display" ]; then
    skip "wayland: weston with XWayland did not start: $(tail -1 "$wl_log")"
    return
  fi
  # A Wayland session as a user has it, with Qt's Wayland plugin installed: a clock that chose
  # Wayland would have no window on XWayland.
  DISPLAY=$wl_display WAYLAND_DISPLAY=wayland-horvane XDG_SESSION_TYPE=wayland \
    XDG_RUNTIME_DIR=$wl_runtime require start_clock "$dir/clock" 2>/dev/null
  t1=$(DISPLAY=$wl_display shown_text "$CLOCK")
  DISPLAY=$wl_display check "wayland: under weston the clock runs on XWayland and ticks" \
    poll 12 shown_differs "$CLOCK" "$t1"
  skip "wayland: weston's desktop shell places X11 windows itself (the clock at 32, 32)"
  skip "wayland: a drag and the menu: Xwayland 22 ends on xdotool's synthetic pointer input"
}

if command -v weston >/dev/null && command -v Xwayland >/dev/null; then
  scenario wl_weston_session
fi

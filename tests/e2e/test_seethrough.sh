# A see-through clock shows the desktop around its text, with a compositor (a window with an
# alpha channel) and without one (a window shaped to its text), and follows a compositor that
# starts or stops while it runs. The desktop is one colour (xsetroot), which a compositor may
# paint its own way: the clock's corner is compared with the desktop just beside the clock.

# True while a compositing manager owns the screen's selection _NET_WM_CM_S0.
seethrough_compositing() {
  /usr/bin/python3 - <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)
PY
}

# Starts picom, which composites with the X server's own drawing, and waits until it owns the
# screen; sets PICOM_PID.
seethrough_start_compositor() {
  picom --backend xrender --config /dev/null >/dev/null 2>&1 &
  PICOM_PID=$!
  poll 100 seethrough_compositing || { echo "     picom did not start"; return 1; }
}
seethrough_stop_compositor() {
  kill "$PICOM_PID" 2>/dev/null
  poll 50 not seethrough_compositing || { echo "     picom did not stop"; return 1; }
}

# A clock with white text on red in a green border, see-through, on a blue desktop, at 400, 0.
seethrough_settings() {
  {
    printf '[Settings]\nchkClkAutoSize=1\ntxtClkBorder=4\n'
    printf '[Cosmetics]\nlblBGColor=255\nlblBdrColor=65280\nlblTextColor=16777215\n'
    printf 'lblTextFontSize=16\nlblTextFontBold=1\n'
    printf '[Window]\nSeeThrough=1\nCaption=Tokyo\n%s\n' "${1:-}"
  } >"$dir/settings.ini"
  xsetroot -solid '#3060A0'
  undo_later 'xsetroot -def'
}

seethrough_pixel() { # the colour at ($1, $2) on the screen, as six hex digits
  import -window root -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info: 2>/dev/null
}

# The program's clock window, found again: a window made anew for an alpha channel has a new id,
# and for a moment there is none (xwininfo and xprop must not be given an empty id then).
seethrough_clock() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -1; }

# True when the clock's top left corner, inside its border and away from its text, shows the
# desktop beside the clock: neither the red background nor the green border, nor black.
seethrough_corner_is_desktop() {
  local g corner beside
  read -r -a g <<<"$(geometry "$(seethrough_clock)")"
  [ "${g[2]:-0}" -gt 8 ] || return 1
  corner=$(seethrough_pixel $((g[0] + 1)) $((g[1] + 1)))
  beside=$(seethrough_pixel $((g[0] - 3)) $((g[1] + 1)))
  SEETHROUGH_SEEN="corner $corner, beside the clock $beside"
  [ -n "$corner" ] && [ "$corner" = "$beside" ] &&
    [ "$corner" != FF0000 ] && [ "$corner" != 00FF00 ] && [ "$corner" != 000000 ]
}
seethrough_shows_desktop() {
  poll 30 seethrough_corner_is_desktop || { echo "     $SEETHROUGH_SEEN"; return 1; }
}

# True when the clock shows at least 40 pixels of colour $1: of its white text, of the black
# outline around it.
seethrough_shows() {
  local g count
  read -r -a g <<<"$(geometry "$(seethrough_clock)")"
  count=$(import -window root -crop "${g[2]}x${g[3]}+${g[0]}+${g[1]}" +repage png:- 2>/dev/null |
    convert png:- -fill black +opaque "$1" -fill white -opaque "$1" \
      -format '%[fx:round(mean*w*h)]' info:)
  [ "${count:-0}" -ge 40 ]
}
seethrough_text_drawn() { seethrough_shows '#FFFFFF'; }

# A point of the screen on the clock's white text (a shaped window takes clicks on its shape
# only): the middle one of the white pixels, row by row.
seethrough_text_point() {
  local g
  read -r -a g <<<"$(geometry "$(seethrough_clock)")"
  import -window root -crop "${g[2]}x${g[3]}+${g[0]}+${g[1]}" +repage txt:- 2>/dev/null |
    awk -F'[,: ]+' -v x="${g[0]}" -v y="${g[1]}" \
      '/#FFFFFF/{p[n++] = (x + $1) " " (y + $2)} END{if (n) print p[int(n / 2)]}'
}

seethrough_depth() { # the depth of the clock's window: 32 with an alpha channel
  local id
  id=$(seethrough_clock)
  window_id "$id" || return 1
  xwininfo -id "$id" 2>/dev/null | awk '/Depth:/{print $NF}'
}

seethrough_without_compositor() {
  seethrough_settings 'Shadow=1'
  require start_clock "$dir"
  check "see-through: a caption stands before the text" becomes_like '^Tokyo [0-2][0-9]:' \
    shown_text "$CLOCK"
  check "see-through without a compositor: the corner shows the desktop" seethrough_shows_desktop
  check "see-through without a compositor: the text is drawn" poll 30 seethrough_text_drawn
  check "see-through without a compositor: and outlined in black" poll 30 seethrough_shows '#000000'
}
scenario seethrough_without_compositor

seethrough_with_compositor() {
  require seethrough_start_compositor
  seethrough_settings
  require start_clock "$dir"
  check "see-through under picom: the window has an alpha channel" becomes 32 seethrough_depth
  check "see-through under picom: the corner shows the desktop" seethrough_shows_desktop
  check "see-through under picom: the text is drawn" poll 30 seethrough_text_drawn
}
scenario seethrough_with_compositor

seethrough_opacity() { # the opacity the clock's window asks of the compositor
  local id
  id=$(seethrough_clock)
  window_id "$id" || return 1
  xprop -id "$id" _NET_WM_WINDOW_OPACITY
}

# A shaped window is exposed again at each new shape; the window manager is told of the clock's
# place and states once, when it comes on the screen, not at every change of its text.
seethrough_leaves_the_window_manager_alone() {
  seethrough_settings 'Shadow=1'
  require start_clock "$dir"
  poll 30 seethrough_text_drawn
  local events=$dir/events.txt shown
  xev -id "$CLOCK" -event structure -event property >"$events" 2>/dev/null &
  local xev_pid=$!
  shown=$(shown_text "$CLOCK")
  poll 30 shown_differs "$CLOCK" "$shown"
  shown=$(shown_text "$CLOCK")
  poll 30 shown_differs "$CLOCK" "$shown"
  kill "$xev_pid"
  check "two changes of a shaped clock's text neither move it nor touch its states" \
    equals "$(grep -cE '^(ConfigureNotify|PropertyNotify)' "$events")" 0
}
scenario seethrough_leaves_the_window_manager_alone

# The compositor started after the clock, then stopped, while the clock runs; the clock keeps its
# place, its opacity, its stacking, its menu and its drag throughout. (Half opaque under the
# compositor, its text is no longer pure white there.)
seethrough_follows_the_compositor() {
  seethrough_settings $'Shadow=1\nOpacity=50'
  require start_clock "$dir"
  local place
  place=$(geometry "$CLOCK")
  check "see-through, no compositor yet: a window without alpha" becomes 24 seethrough_depth
  require seethrough_start_compositor
  check "a compositor started: the window has an alpha channel" becomes 32 seethrough_depth
  check "a compositor started: the corner shows the desktop" seethrough_shows_desktop
  check "a compositor started: the clock keeps its place" equals "$(geometry "$(seethrough_clock)")" \
    "$place"
  check "a compositor started: the clock stays half opaque" becomes_like '= 214748364[78]$' \
    seethrough_opacity
  check "a compositor started: the clock stays on top" becomes_like _NET_WM_STATE_ABOVE \
    states "$(seethrough_clock)"
  require seethrough_stop_compositor
  check "the compositor stopped: a window without alpha" becomes 24 seethrough_depth
  check "the compositor stopped: the corner shows the desktop" seethrough_shows_desktop
  check "the compositor stopped: the text is drawn" poll 30 seethrough_text_drawn
  check "the compositor stopped: the clock stays on top" becomes_like _NET_WM_STATE_ABOVE \
    states "$(seethrough_clock)"
  local on_text g
  read -r -a on_text <<<"$(seethrough_text_point)"
  check "the compositor stopped: the clock's menu opens on its text" \
    choose "$APP_PID" "${on_text[0]:-0}" "${on_text[1]:-0}" Escape
  read -r -a g <<<"$(geometry "$(seethrough_clock)")"
  drag_down "${on_text[0]:-0}" "${on_text[1]:-0}" 40
  check "the compositor stopped: the clock is dragged by its text" \
    becomes "${g[0]} $((g[1] + 40)) ${g[2]} ${g[3]}" geometry "$(seethrough_clock)"
}
scenario seethrough_follows_the_compositor

# The window that takes a click at ($1, $2): where the pointer goes there.
seethrough_taker() {
  xdotool mousemove "$1" "$2" getmouselocation 2>/dev/null | sed -n 's/.* window:\([0-9]*\).*/\1/p'
}
# True when a click on the clock's text goes where a click on the desktop beside the clock goes.
seethrough_clicks_go_through() {
  local on_text g beside taker
  read -r -a on_text <<<"$(seethrough_text_point)"
  read -r -a g <<<"$(geometry "$(seethrough_clock)")"
  [ -n "${on_text[1]:-}" ] && [ -n "${g[0]:-}" ] || return 1
  beside=$(seethrough_taker $((g[0] - 5)) "${on_text[1]}")
  taker=$(seethrough_taker "${on_text[0]}" "${on_text[1]}")
  SEETHROUGH_SEEN="at ${on_text[*]} window $taker, beside the clock $beside"
  [ -n "$beside" ] && [ "$taker" = "$beside" ]
}
seethrough_click_goes_through() {
  poll 30 seethrough_clicks_go_through || { echo "     $SEETHROUGH_SEEN"; return 1; }
}

# A see-through clock that lets clicks through does so in either kind of window.
seethrough_keeps_clicks_going_through() {
  seethrough_settings 'ClickThrough=1'
  require start_clock "$dir"
  check "see-through and click-through, no compositor: a click on the text goes through" \
    seethrough_click_goes_through
  require seethrough_start_compositor
  poll 20 prints 32 seethrough_depth
  check "a compositor started: a click on the text still goes through" \
    seethrough_click_goes_through
}
scenario seethrough_keeps_clicks_going_through

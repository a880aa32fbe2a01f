# The clock's window among the others: its opacity as compositors read it, a clock that lets every
# click through to the window under it, and the ways back to such a clock: --settings, and its
# icon in the desktop's system tray, whose click opens the clock's own menu; and the Save of an
# opacity the next start would refuse.

# Writes a clock's settings file $1: the [Window] line $2 (none when empty), and a place ($3, $4)
# and size.
window_file() {
  printf '[Layout]\ntxtClkXPos=%s\ntxtClkYPos=%s\ntxtClkWidth=120\ntxtClkHeight=30\n[Window]\n%s' \
    "${3:-300}" "${4:-300}" "${2:+$2$'\n'}" >"$1"
}

# Runs the program in folder $1 with the arguments after it, as a user hands a command to the
# program that serves the folder, and waits for it to end.
window_command() {
  local folder=$1 pid
  shift
  (cd "$folder" && exec "$HORVANE_BIN" "$@") >/dev/null 2>&1 &
  pid=$!
  wait_exit "$pid" 100
  [ "$EXIT_STATUS" = 0 ] || echo "     $* ended with $EXIT_STATUS"
}

# The window the window manager framed window $1 in (its ancestor that is a child of the root),
# or the window itself where none framed it.
window_frame() {
  local w=$1 line
  while line=$(xwininfo -id "$w" -tree 2>/dev/null | grep 'Parent window id:'); do
    [[ $line == *"(the root window)"* ]] && break
    w=$(awk '{print $4}' <<<"$line")
  done
  echo "$w"
}

# The opacity window $1 asks of a compositor, _NET_WM_WINDOW_OPACITY as a fraction of 0xffffffff,
# or "none"; the program sets it on its window, and a compositor reads it on the frame, where the
# window manager copies it.
window_opacity() {
  window_id "${1:-}" || return 1
  local said
  said=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null)
  if [[ $said =~ =\ ([0-9]+)$ ]]; then echo "${BASH_REMATCH[1]}"; else echo none; fi
}
window_opacities() { # the window's own, then its frame's
  window_id "${1:-}" || return 1
  echo "$(window_opacity "$1") $(window_opacity "$(window_frame "$1")")"
}

# The opacity in the file at start, and as it changes while the clock runs: each value taken up
# by --reload, a value out of range refused with a message that names the file.
window_opacity_follows_the_file() {
  window_file "$dir/settings.ini" Opacity=50
  require start_clock "$dir"
  # Half of 0xffffffff, rounded up.
  check "opacity: 50 gives the clock's window and its frame half opacity" \
    becomes "2147483648 2147483648" window_opacities "$CLOCK"
  local c percent want
  for c in "80 3435973836" "10 429496730"; do
    read -r percent want <<<"$c"
    window_file "$dir/settings.ini" "Opacity=$percent"
    window_command "$dir" --reload
    check "opacity: $percent read again follows" becomes "$want $want" window_opacities "$CLOCK"
  done

  window_file "$dir/settings.ini" Opacity=5
  window_command "$dir" --reload
  box=$(wait_window "Horvane" "$CLOCK")
  check "opacity: 5 read again brings a message" test -n "$box"
  # Read once the window manager has placed it: a screen reader's place for it is its last.
  poll 30 settled "${box:-0}"
  check "which names the file and the range" \
    becomes_like "settings.ini.*Opacity.*10 to 100" shown_text "${box:-0}"
  check "opacity: and the clock keeps the one in force" \
    equals "$(window_opacities "$CLOCK")" "429496730 429496730"
  [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null

  window_file "$dir/settings.ini" Opacity=100
  window_command "$dir" --reload
  check "opacity: 100 takes the property away" becomes "none none" window_opacities "$CLOCK"
}
scenario window_opacity_follows_the_file

# A value out of range in the file at start is told and put back, as a bad layout is: the clock
# starts fully opaque.
window_opacity_refused_at_start() {
  window_file "$dir/settings.ini" Opacity=5
  (cd "$dir" && exec "$HORVANE_BIN") &
  APP_PID=$!
  box=$(wait_window "Error...")
  check "opacity: 5 in the file at start brings a message" test -n "$box"
  poll 30 settled "${box:-0}"
  check "which says what opacity may be" \
    becomes "Invalid Opacity! Must be from 10 to 100!" shown_text "${box:-0}"
  [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null
  CLOCK=$(wait_window "Horvane")
  poll 30 settled "${CLOCK:-0}"
  check "opacity: then the clock starts fully opaque" \
    equals "$(window_opacities "${CLOCK:-0}")" "none none"
}
scenario window_opacity_refused_at_start

# True when the place "x y w h" ($1) holds the point ($2, $3).
window_holds() {
  local x y w h
  read -r x y w h <<<"$1"
  [ "$2" -ge "$x" ] && [ "$2" -lt $((x + w)) ] && [ "$3" -ge "$y" ] && [ "$3" -lt $((y + h)) ]
}

# Save writes only what the next start takes: an opacity of 5 typed in the dialog and saved is
# refused with the message Close gives, and the file stays as it was, as a new user tries it.
window_save_refuses_an_opacity_out_of_range() {
  local setup box
  window_file "$dir/settings.ini" Opacity=70
  cp "$dir/settings.ini" "$dir/before.ini"
  require start_clock "$dir"
  window_command "$dir" --settings
  setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  type_into "${setup:-0}" "Opacity in percent" 5
  [ -n "$setup" ] && xdotool windowactivate --sync "$setup" key alt+s 2>/dev/null
  box=$(wait_window "Error...")
  check "save: an opacity of 5 typed and saved brings a message" test -n "$box"
  poll 30 settled "${box:-0}"
  check "save: the message Close gives" \
    becomes "Invalid Opacity! Must be from 10 to 100!" shown_text "${box:-0}"
  [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null
  check "save: the message closes" poll 30 not titled "Error..."
  check "save: the file is left as it was" equals "$(cat "$dir/settings.ini")" "$(cat "$dir/before.ini")"
  kill "$APP_PID"
  wait_exit "$APP_PID" 100
}
scenario window_save_refuses_an_opacity_out_of_range

# The window on the desktop (a child of the root: a window manager's frame, or a window of its
# own) that takes a click at ($1, $2), found where the pointer goes there. The window manager
# gives a frame the input shape of the window in it when it learns of it, which may be a moment
# after the window's own changed: a click waits until the place is the frame's it is meant for.
window_taking() {
  local id
  id=$(xdotool mousemove "$1" "$2" getmouselocation 2>/dev/null | sed -n 's/.* window:\([0-9]*\).*/\1/p')
  [ -n "$id" ] && printf '0x%x\n' "$id"
}

# The presses xev reported on the window it shows; its output goes to file $1.
window_presses() { grep -c '^ButtonPress event' "$1" 2>/dev/null; }

# A right click on the middle of a clock above an xev window: a clock that lets clicks through
# ($1 is 1) leaves it to xev and opens no menu, the same clock without (0) opens its menu and xev
# sees nothing; $2 says which. The clock that lets clicks through is still reached by --settings,
# and its dialog takes the clicks on it.
window_click_through() {
  local through=$1 what=$2 xev x y w h folder=$dir/clock sx sy sw sh taker
  # Under the middle of the screen, where the setup dialog shows.
  stdbuf -oL xev -event button -geometry 600x400+200+180 >"$dir/xev" 2>&1 &
  xev=$(wait_window "Event Tester")
  if [ -z "$xev" ]; then
    check "click-through: xev shows its window" false
    return
  fi
  poll 30 settled "$xev"
  read -r x y w h < <(geometry "$xev")
  mkdir "$folder"
  # On top (the default) in the middle of the xev window.
  window_file "$folder/settings.ini" "ClickThrough=$through" $((x + w / 2 - 60)) $((y + h / 2 - 15))
  require start_clock "$folder"
  # Over the clock's middle, the window that takes the click: xev's where the clock lets
  # clicks through, the clock's own otherwise.
  if [ "$through" = 1 ]; then
    taker=$(window_frame "$xev")
  else
    taker=$(window_frame "$CLOCK")
  fi
  poll 30 prints "$taker" window_taking $((x + w / 2)) $((y + h / 2))
  xdotool click 3
  if [ "$through" = 1 ]; then
    check "click-through: a clock with ClickThrough=1 $what" poll 30 prints 1 window_presses "$dir/xev"
    check "click-through: and opens no menu" not popup_open "$APP_PID"

    window_command "$folder" --settings
    setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
    check "click-through: --settings opens the setup dialog of a clock that lets clicks through" \
      test -n "$setup"
    if [ -n "$setup" ]; then
      # A press of the back button, which the dialog ignores, on the dialog's middle.
      read -r sx sy sw sh < <(geometry "$setup")
      check "click-through: the dialog stands over xev" \
        window_holds "$x $y $w $h" $((sx + sw / 2)) $((sy + sh / 2))
      poll 30 prints "$(window_frame "$setup")" window_taking $((sx + sw / 2)) $((sy + sh / 2))
      xdotool click 8
      xdotool windowactivate --sync "$setup" key Return 2>/dev/null
      poll 30 not titled "Horvane v1.00 - Setup and Options - (settings.ini)"
    fi
    poll 30 prints "$taker" window_taking $((x + w / 2)) $((y + h / 2))
    xdotool click 3
    check "click-through: the dialog closed, the clock still lets clicks through" \
      poll 30 prints 2 window_presses "$dir/xev"
    check "click-through: while the dialog took the click on it" \
      equals "$(grep -c 'button 8,' "$dir/xev")" 0

    # The way back: Click-through unticked in the dialog with the mouse, as a user does.
    window_command "$folder" --settings
    setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
    if poll 30 prints_like ' 1$' control_read "${setup:-0}" Click-through; then
      click_control "$setup" Click-through
    fi
    check "click-through: the dialog's Click-through box was ticked and is unticked with a click" \
      poll 30 prints_like ' 0$' control_read "${setup:-0}" Click-through
    [ -n "$setup" ] && xdotool windowactivate --sync "$setup" key Return 2>/dev/null
    poll 30 not titled "Horvane v1.00 - Setup and Options - (settings.ini)"
    poll 30 prints "$(window_frame "$CLOCK")" window_taking $((x + w / 2)) $((y + h / 2))
    check "click-through: unticked in the dialog, the clock's right click opens its menu" \
      choose "$APP_PID" $((x + w / 2)) $((y + h / 2)) Escape
    check "click-through: and reaches the window below no more" \
      equals "$(window_presses "$dir/xev")" 2
  else
    check "click-through: a clock with ClickThrough=0 $what" poll 30 popup_open "$APP_PID"
    check "click-through: and xev sees no press" equals "$(window_presses "$dir/xev")" 0
    xdotool key Escape
  fi
  kill "$APP_PID"
  wait_exit "$APP_PID" 100
}
scenario window_click_through 1 "lets the right click through to the window below"
scenario window_click_through 0 "takes the right click and opens its menu"

# True while selection $1 of the screen has an owner: a system tray owns _NET_SYSTEM_TRAY_S0, a
# compositor _NET_WM_CM_S0, as the desktop's rules ask of them. Asked through Xlib itself, which
# no command-line tool here asks.
window_selection_owned() {
  /usr/bin/python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, sys.argv[1].encode(), 0)) else 1)
' "$1"
}
window_tray_owned() { window_selection_owned _NET_SYSTEM_TRAY_S0; }

# Starts trayer, a system tray of the X kind, and waits until it serves the screen.
window_start_tray() {
  trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
  poll 50 window_tray_owned || { echo "     trayer took no tray selection"; return 1; }
}

# The program's icons docked in trayer: the windows of the program's class that trayer embedded
# in its panel, one id a line.
window_tray_icons() {
  local panel
  for panel in $(xdotool search --classname '^panel$' 2>/dev/null); do
    xwininfo -tree -id "$panel" 2>/dev/null | awk '/\("horvane" "Horvane"\)/ {print $1}'
  done
}
window_tray_count() { window_tray_icons | grep -c .; }

# The visible window of process $1 at ($2, $3): one of its clocks. Its icon in the tray is a
# visible window of the process too, and is titled as the first clock is.
window_clock_at() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [[ $(geometry "$w") == "$2 $3 "* ]] && echo "$w" && return 0
  done
  return 1
}

# Two clocks of one program with a tray on the desktop: the one that lets clicks through docks an
# icon whose click opens that clock's own menu, the other docks none until it lets clicks through
# too, and an icon goes when its clock takes clicks again.
window_tray_icon() {
  if ! window_start_tray; then
    check "tray: trayer starts" false
    return
  fi
  printf '[Clocks]\nClock1=b.ini\n' >"$dir/horvane.ini"
  window_file "$dir/settings.ini" ClickThrough=1 300 300
  window_file "$dir/b.ini" "" 300 400
  require start_clock "$dir"
  check "tray: the clock that lets clicks through docks an icon in the tray" \
    becomes 1 window_tray_count
  first=$(window_clock_at "$APP_PID" 300 300)
  other=$(window_clock_at "$APP_PID" 300 400)
  icon=$(window_tray_icons | head -1)
  # The icon's window is left alone by the window manager as a menu is; it is no menu.
  check "tray: no menu shows before the icon is clicked" not popup_open "$APP_PID"
  xdotool mousemove --window "${icon:-0}" 5 5 click 1
  check "tray: a click on the icon opens a menu" poll 30 popup_open "$APP_PID"
  # The menu's Always On Bottom acts on the clock it belongs to.
  xdotool key b Return
  check "tray: which is that clock's own: Always On Bottom sends it below" \
    becomes_like "_NET_WM_STATE_BELOW" states "${first:-0}"
  check "tray: and leaves the other clock on top" \
    matches "$(states "${other:-0}")" "_NET_WM_STATE_ABOVE"
  check "tray: the clock that takes clicks has docked none meanwhile" \
    equals "$(window_tray_count)" 1

  local c file top line count
  for c in "b.ini 400 ClickThrough=1 2" "settings.ini 300 ClickThrough=0 1" \
    "b.ini 400 ClickThrough=0 0"; do
    read -r file top line count <<<"$c"
    window_file "$dir/$file" "$line" 300 "$top"
    window_command "$dir" --reload
    check "tray: $file read again with $line leaves $count icons" becomes "$count" window_tray_count
  done
}
scenario window_tray_icon

# Without a tray a clock that lets clicks through starts all the same, and docks its icon once a
# tray starts.
window_tray_later() {
  poll 50 not window_tray_owned
  window_file "$dir/settings.ini" ClickThrough=1
  require start_clock "$dir"
  check "tray: without a tray a clock that lets clicks through shows" test -n "$CLOCK"
  check "tray: and its program runs on" kill -0 "$APP_PID"
  if window_start_tray; then
    check "tray: a tray started later takes its icon" becomes 1 window_tray_count
  else
    check "tray: trayer starts" false
  fi
}
scenario window_tray_later

# A see-through clock is given a new window as a compositor starts or stops (an alpha channel is
# fixed when a window is made); the new window is as half opaque as the old and, with a
# compositor, lets clicks through as the old did.
window_new_window_keeps_its_look() {
  local xev x y w h old now
  stdbuf -oL xev -event button -geometry 400x200+200+250 >"$dir/xev" 2>&1 &
  xev=$(wait_window "Event Tester")
  poll 30 settled "${xev:-0}"
  read -r x y w h < <(geometry "${xev:-0}")
  window_file "$dir/settings.ini" $'SeeThrough=1\nClickThrough=1\nOpacity=50' \
    $((x + w / 2 - 60)) $((y + h / 2 - 15))
  require start_clock "$dir"
  old=$CLOCK
  picom --backend xrender --config /dev/null >/dev/null 2>&1 &
  picom=$!
  poll 100 window_selection_owned _NET_WM_CM_S0 || echo "     picom did not start"
  # The clock's window made anew in the same place.
  poll 50 window_renewed "$old" $((x + w / 2 - 60)) $((y + h / 2 - 15))
  now=$(window_clock_at "$APP_PID" $((x + w / 2 - 60)) $((y + h / 2 - 15)))
  check "a compositor started: the see-through clock has a new window" test "${now:-$old}" != "$old"
  check "a compositor started: which is half opaque" \
    becomes "2147483648 2147483648" window_opacities "${now:-0}"
  poll 30 prints "$(window_frame "$xev")" window_taking $((x + w / 2)) $((y + h / 2))
  xdotool click 3
  check "a compositor started: and lets clicks through" poll 30 prints 1 window_presses "$dir/xev"
  check "a compositor started: opening no menu" not popup_open "$APP_PID"

  old=$now
  kill "$picom"
  poll 50 not window_selection_owned _NET_WM_CM_S0 || echo "     picom did not stop"
  poll 50 window_renewed "$old" $((x + w / 2 - 60)) $((y + h / 2 - 15))
  now=$(window_clock_at "$APP_PID" $((x + w / 2 - 60)) $((y + h / 2 - 15)))
  check "the compositor stopped: the clock has a new window again" test "${now:-$old}" != "$old"
  check "the compositor stopped: half opaque for the next compositor" \
    becomes "2147483648 2147483648" window_opacities "${now:-0}"
}
# True once the clock at ($2, $3) is shown in a window other than $1.
window_renewed() {
  local now
  now=$(window_clock_at "$APP_PID" "$2" "$3") && [ "$now" != "$1" ]
}
scenario window_new_window_keeps_its_look

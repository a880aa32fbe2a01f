# The program's own face on the desktop: the clock, each dialog and a message box name the
# program in their class (WM_CLASS) and carry its icon (_NET_WM_ICON), the one built in or,
# where the desktop has one installed in its icon theme, that one.

# The sizes of the icon that window $1 carries, one "W x H" a line.
face_icon_sizes() {
  window_id "${1:-}" || return 1
  xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]* x [0-9]*\)):.*/\1/p'
}

# Checks that window $1, described as $2, names the program and carries its built-in icon, with
# the sizes a panel (16) and a task switcher (32, 48) take.
face_check() {
  local sizes
  check "face: $2 is of the program's class" \
    equals "$(xprop -id "${1:-0}" WM_CLASS 2>/dev/null)" 'WM_CLASS(STRING) = "horvane", "Horvane"'
  sizes=$(face_icon_sizes "$1" | tr '\n' ' ')
  check "face: $2 carries the program's icon" equals "$sizes" \
    "16 x 16 24 x 24 32 x 32 48 x 48 64 x 64 128 x 128 "
}

face_gone() { ! titled "$1"; }

face_every_window() {
  if start_clock "$dir"; then
    face_check "$CLOCK" "the clock"

    choose "$APP_PID" 410 9 s
    setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
    face_check "$setup" "the setup dialog"
    # A width the clock cannot take, typed into the Clock Width box at (70, 15) of the Layout
    # frame at (0, 25), is refused with a message box when the dialog closes.
    read -r x y _ < <(geometry "${setup:-0}")
    xdotool mousemove $((x + 70 + 15)) $((y + 25 + 15 + 7)) click 1
    sleep 0.1
    xdotool key ctrl+a
    xdotool type --delay 20 2
    xdotool key Return
    error=$(wait_window "Error...")
    face_check "$error" "a message box"
    xdotool key Return
    poll 30 face_gone "Error..."

    choose "$APP_PID" 410 9 n
    ntp=$(wait_window "NTP Client Setup")
    face_check "$ntp" "the time server dialog"
    xdotool key Escape
    poll 30 face_gone "NTP Client Setup"

    choose "$APP_PID" 410 9 z
    zone=$(wait_window "Time Zone")
    face_check "$zone" "the time zone dialog"
    xdotool key Escape
    poll 30 face_gone "Time Zone"

    choose "$APP_PID" 410 9 b b Return
    about=$(wait_window "About...")
    face_check "$about" "the about box"
    xdotool key Return
    poll 30 face_gone "About..."
  else
    e2e_fail=$((e2e_fail + 1))
  fi
}
scenario face_every_window

# An icon installed in the desktop's theme comes before the built-in one: a theme may draw the
# program's icon its own way. This one is drawn at 16 pixels only, which tells it apart.
face_theme_icon() {
  themes=$dir/themes
  mkdir -p "$themes/icons/hicolor/16x16/apps"
  printf '[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n' \
    >"$themes/icons/hicolor/index.theme"
  convert -size 16x16 xc:'#2a64ad' "$themes/icons/hicolor/16x16/apps/horvane.png"
  mkdir "$dir/clock"
  if XDG_DATA_DIRS="$themes:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" start_clock "$dir/clock"; then
    check "face: the clock carries the icon installed in the desktop's theme" \
      equals "$(face_icon_sizes "$CLOCK" | tr '\n' ' ')" "16 x 16 "
  else
    e2e_fail=$((e2e_fail + 1))
  fi
}
scenario face_theme_icon

# The program's own face on the desktop: the clock, each dialog and a message box name the
# program in their class (WM_CLASS) and carry its built-in icon (_NET_WM_ICON), in the sizes window
# lists and task switchers draw.

# The sizes of the icon that window $1 carries, one "W x H" a line.
face_icon_sizes() {
  window_id "${1:-}" || return 1
  xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]* x [0-9]*\)):.*/\1/p'
}

# Every size window $1 carries of the icon, on one line.
face_icon_line() { face_icon_sizes "$1" | tr '\n' ' '; }

# Checks that window $1, described as $2, names the program and carries its built-in icon, with
# the sizes a panel (16) and a task switcher (32, 48) take. The icon follows the first clock's
# first drawing, which it does not hold up.
face_check() {
  check "face: $2 is of the program's class" \
    equals "$(xprop -id "${1:-0}" WM_CLASS 2>/dev/null)" 'WM_CLASS(STRING) = "horvane", "Horvane"'
  check "face: $2 carries the program's icon" becomes \
    "16 x 16 24 x 24 32 x 32 48 x 48 64 x 64 " face_icon_line "$1"
}

face_gone() { ! titled "$1"; }

face_every_window() {
  require start_clock "$dir"
  face_check "$CLOCK" "the clock"

  choose "$APP_PID" 410 9 s
  setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  face_check "$setup" "the setup dialog"
  # A width the clock cannot take, typed into the Clock Width box, is refused with a message box
  # when the dialog closes.
  type_into "${setup:-0}" "Clock Width" 2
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
}
scenario face_every_window

# The windows carry the built-in icon even where the desktop's theme installs one: reading a
# theme's icon would map every image format plugin Qt has into the clock. The desktop shows the
# theme's drawing for the program's desktop entry itself. This one is drawn at 16 pixels only,
# which would tell it apart.
face_theme_icon() {
  themes=$dir/themes
  mkdir -p "$themes/icons/hicolor/16x16/apps"
  printf '[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n' \
    >"$themes/icons/hicolor/index.theme"
  convert -size 16x16 xc:'#2a64ad' "$themes/icons/hicolor/16x16/apps/horvane.png"
  mkdir "$dir/clock"
  XDG_DATA_DIRS="$themes:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" require start_clock "$dir/clock"
  check "face: the clock carries the built-in icon, not the theme's" \
    becomes "16 x 16 24 x 24 32 x 32 48 x 48 64 x 64 " face_icon_line "$CLOCK"
}
scenario face_theme_icon

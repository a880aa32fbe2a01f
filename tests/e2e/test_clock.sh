# The clock as it first appears, dragging, clicking and the popup menu.
clock_first_start() {
  require start_clock "$dir"

  check "first start: 75 x 19 at (400, 0)" becomes "400 0 75 19" geometry "$CLOCK"
  check "the clock shows the time" matches "$(shown_text "$CLOCK")" '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$'
  st=$(states "$CLOCK")
  check "always on top" contains "$st" "_NET_WM_STATE_ABOVE"
  check "no taskbar entry" contains "$st" "_NET_WM_STATE_SKIP_TASKBAR"

  t1=$(shown_text "$CLOCK")
  check "the seconds tick" poll 30 shown_differs "$CLOCK" "$t1"

  # Drag with the left button from (410, 9) to (510, 209).
  xdotool mousemove 410 9 mousedown 1
  for step in 1 2 3 4 5; do xdotool mousemove $((410 + step * 20)) $((9 + step * 40)); sleep 0.05; done
  xdotool mouseup 1
  check "a drag moves the clock" becomes "500 200 75 19" geometry "$CLOCK"
  check "a drag does not switch to the date" matches "$(shown_text "$CLOCK")" '^[0-2][0-9]:'

  # A left click switches to the date, a second one back to the time.
  xdotool mousemove 530 209 click 1
  check "a click shows the date" becomes_like '^[0-3][0-9]\.[01][0-9]\.[0-9][0-9]$' shown_text "$CLOCK"
  sleep 0.5 # further apart than a double click
  xdotool click 1
  check "a second click shows the time" becomes_like '^[0-2][0-9]:' shown_text "$CLOCK"

  # A right click opens the popup menu at the pointer; Escape closes it.
  before=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
  xdotool click 3
  poll 30 popup_open "$APP_PID"
  during=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
  check "a right click opens the menu" test "$during" -gt "$before"
  xdotool key Escape
  poll 30 popup_closed "$APP_PID"
  after=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
  check "Escape closes the menu" equals "$after" "$before"
}
scenario clock_first_start

# A screen reader reads what the clock shows through AT-SPI, date and time on their two lines as
# on the screen; the window's title names the clock and holds still while the text ticks.
clock_reads_now() { # true when the clock reads as the date and time just before or after
  local before shown after
  before=$(date +$'%d.%m.%y\n%H:%M:%S')
  shown=$(shown_text "$CLOCK")
  after=$(date +$'%d.%m.%y\n%H:%M:%S')
  [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}
clock_read_by_a_screen_reader() {
  printf '[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\nchkClkAutoSize=1\n' >"$dir/settings.ini"
  printf '[Cosmetics]\nlblDTOrder=1\n' >>"$dir/settings.ini"
  require start_clock "$dir"
  if poll 20 clock_reads_now; then
    check "a screen reader reads the date and time shown, on two lines" true
  else
    check "a screen reader reads the date and time shown, on two lines" \
      equals "$(shown_text "$CLOCK")" "$(date +$'%d.%m.%y\n%H:%M:%S')"
  fi
  named=$(title "$CLOCK")
  shown=$(shown_text "$CLOCK")
  check "the title names the clock" equals "$named" Horvane
  check "and holds still for 3 s" not within 30 title_differs "$CLOCK" "$named"
  check "while the clock ticks" shown_differs "$CLOCK" "$shown"
}
scenario clock_read_by_a_screen_reader

# The dialogs as a screen reader user meets them, read through AT-SPI: every control the keyboard
# reaches, as a button, a box or a check box named by its own caption, in the order the dialog
# reads; and a label that acts as a button is pressed from the keyboard.

access_setup_read="push button: Close
push button: Save
push button: Reset
push button: Load
text: Clock Width
text: Clock Height
text: X Position
text: Y Position
text: Clock Border
check box: Date Display
push button: Day: SHORT
push button: Month: SHORT
check box: Year
push button: Year: SHORT
text: BMT Time
check box: Time Display
check box: Seconds
check box: Minutes
check box: Hours
check box: Clock is Moveable
check box: AutoSize Clock
push button: Text Alignment: Center
push button: Date/Time Order: Date Time
push button: Background Color
push button: Border Color
push button: Text Color
push button: Clear Background
push button: Background Image
text: Image Width
text: Image Height
push button: Date & Time Font Style
check box: See-through
check box: Shadow
text: Opacity in percent
check box: Click-through
text: Caption"

access_time_server_read="push button: Close
push button: Cancel
text: Get a list of servers at
text: NTP Server
text: NTP Port
check box: Set Date
text: Max Delta
check box: Set Time
check box: Warn me if Delta is above maximum.
check box: Notify me when clock has been set."

# The line of the control whose name starts with $2 in what dialog $1 reads.
access_line() { controls_read "$1" | grep -F "$2"; }

access_dialogs() {
  require start_clock "$dir"
  choose "$APP_PID" 410 9 s
  setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  check "access: the setup dialog reads every control by its caption, in its order" \
    becomes "$access_setup_read" controls_read "$setup"
  # Tab from Close: the four buttons, the five layout boxes, Date Display, then Day's length.
  xdotool windowactivate --sync "$setup" 2>/dev/null
  xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
  check "access: Space on Day's SHORT, reached by Tab, makes it LONG" \
    becomes "push button: Day: LONG" access_line "$setup" "Day:"
  # Enter on the label presses it again rather than closing the dialog.
  xdotool key Return
  check "access: and Enter makes it SHORT again, the dialog still open" \
    becomes "push button: Day: SHORT" access_line "$setup" "Day:"
  xdotool key alt+c
  poll 30 not titled "Horvane v1.00 - Setup and Options - (settings.ini)"

  choose "$APP_PID" 410 9 n
  ntp=$(wait_window "NTP Client Setup")
  check "access: the time server dialog reads every control by its caption, in its order" \
    becomes "$access_time_server_read" controls_read "$ntp"
  xdotool key Escape
  poll 30 not titled "NTP Client Setup"
}
scenario access_dialogs

# The popup menu driven from the keyboard: a right click on the clock opens it and the access
# keys choose the items. Stacking, 12-hour time, the setup dialog and its error message, the
# about box, and Exit with and without Save on Exit.

# True while no visible window has the title $1, taken literally.
menu_gone() {
  local rx
  rx=$(printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|/]/\\&/g')
  ! xdotool search --onlyvisible --name "^$rx\$" >/dev/null 2>&1
}
menu_state_is() { # menu_state_is WINDOW has ABOVE lacks BELOW
  local st
  st=$(states "$1")
  [[ $st == *"_NET_WM_STATE_$3"* && $st != *"_NET_WM_STATE_$5"* ]]
}
menu_width_is() { [ "$(geometry "$1" | cut -d' ' -f3)" = "$2" ]; }
menu_text_matches() { [[ $(shown_text "$1") =~ $2 ]]; }

# Right-clicks the clock and presses the keys given, one by one, in the menu.
menu_choose() { choose "$APP_PID" 410 9 "$@" || true; }

# Waits up to 5 s for the program to end and sets menu_rc to its exit status.
menu_wait_exit() {
  menu_rc=timeout
  if poll 50 ended "$APP_PID"; then
    wait "$APP_PID" 2>/dev/null
    menu_rc=$?
  fi
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=""
}

setup_title="Horvane v1.00 - Setup and Options - (settings.ini)"

menu_commands() {
  require start_clock "$dir"
  menu_choose b Return
  poll 30 menu_state_is "$CLOCK" has BELOW lacks ABOVE
  st=$(states "$CLOCK")
  check "Always On Bottom puts the clock below the others" contains "$st" _NET_WM_STATE_BELOW
  check "and no longer above them" lacks "$st" _NET_WM_STATE_ABOVE

  menu_choose t Return
  poll 30 menu_state_is "$CLOCK" has ABOVE lacks BELOW
  st=$(states "$CLOCK")
  check "Always On Top puts it above them again" contains "$st" _NET_WM_STATE_ABOVE
  check "and no longer below" lacks "$st" _NET_WM_STATE_BELOW

  menu_choose 1
  poll 20 menu_text_matches "$CLOCK" ' [ap]m$'
  check "12 Hour Time adds am or pm" \
    matches "$(shown_text "$CLOCK")" '^[01][0-9]:[0-5][0-9]:[0-5][0-9] [ap]m$'
  check "without AutoSize the clock keeps its size" becomes "400 0 75 19" geometry "$CLOCK"

  menu_choose s
  setup=$(wait_window "$setup_title")
  check "Settings opens the setup dialog" test -n "$setup"
  check "the dialog is centred on the screen" \
    matches "$(geometry "${setup:-0}")" '^34[01] 18[34] 341 400$'
  [ -n "$setup" ] && type_into "$setup" "Clock Width" 2
  xdotool key Return
  error=$(wait_window "Error...")
  check "a width of 2 is refused with a message" test -n "$error"
  check "the dialog is closed" poll 20 menu_gone "$setup_title"
  xdotool key Return
  check "Return closes the message" poll 30 menu_gone "Error..."
  check "the refused width leaves the clock as it was" becomes "400 0 75 19" geometry "$CLOCK"

  menu_choose s
  setup=$(wait_window "$setup_title")
  [ -n "$setup" ] && type_into "$setup" "Clock Width" 120
  xdotool key Return
  poll 30 menu_width_is "$CLOCK" 120
  check "closing the dialog applies a new width" becomes "400 0 120 19" geometry "$CLOCK"
  check "no message this time" menu_gone "Error..."

  menu_choose b b Return
  about=$(wait_window "About...")
  check "About opens the about box" test -n "$about"
  check "the about box is topmost with the clock" \
    contains "$(states "${about:-0}")" "_NET_WM_STATE_ABOVE"
  xdotool key Return
  check "its button closes it" poll 30 menu_gone "About..."

  menu_choose x
  menu_wait_exit
  check "Exit ends the program cleanly" equals "$menu_rc" 0
  check "without Save on Exit only that mark is written" \
    equals "$(cat "$dir/settings.ini" 2>/dev/null)" $'[Popups]\nmnuSaveOnExit=False'
}
scenario menu_commands

menu_exit_saving() {
  require start_clock "$dir"
  menu_choose a
  menu_choose x
  menu_wait_exit
  check "Exit with Save on Exit ends the program cleanly" equals "$menu_rc" 0
  saved=$(cat "$dir/settings.ini" 2>/dev/null)
  check "every section is saved" equals "$(grep '^\[' <<<"$saved" | tr '\n' ' ')" \
    "[Layout] [Settings] [Cosmetics] [Popups] [Zone] [Window] "
  check "the layout is among them" contains "$saved" $'txtClkWidth=75\n'
  check "Save on Exit is saved as True" contains "$saved" "mnuSaveOnExit=True"
}
scenario menu_exit_saving

# Every way the program ends runs the unload of Exit: a signal (logout, shutdown, Ctrl+C), the
# window manager closing the clock, even while a dialog is open. Also the dialogs around the
# clock: minimising one never hides the clock, a right press released off the clock opens no
# menu, and a clock with empty text can still be found and right-clicked.

# Starts a clock in a new directory $1 with "Save on Exit" checked.
end_start_saving() {
  start_clock "$1" || return 1
  choose "$APP_PID" 410 9 a || return 1
  poll 20 popup_closed "$APP_PID"
}

# Drags the clock from (410, 9) to (510, 209) and waits until the program has taken in the
# release, which makes (500, 200) its place: the window is there before that, but a menu opened
# by a later click shows only once the program has handled every event before it.
end_drag() {
  xdotool mousemove 410 9 mousedown 1
  for step in 1 2 3 4 5; do xdotool mousemove $((410 + step * 20)) $((9 + step * 40)); sleep 0.05; done
  xdotool mouseup 1
  poll 20 prints "500 200 75 19" geometry "$CLOCK"
  handled_so_far "$APP_PID" 510 209
}

# True when settings file $1 holds the place (500, 200) and "Save on Exit" checked.
end_saved_place() {
  local saved
  saved=$(cat "$1/settings.ini" 2>/dev/null)
  contains "$saved" $'txtClkXPos=500\n' && contains "$saved" $'txtClkYPos=200\n' &&
    contains "$saved" "mnuSaveOnExit=True"
}

end_by_signal() {
  local end_signal=$1
  require end_start_saving "$dir"
  end_drag
  kill -"$end_signal" "$APP_PID"
  wait_exit "$APP_PID" 50
  check "SIG$end_signal ends the program cleanly" equals "$EXIT_STATUS" 0
  check "SIG$end_signal with Save on Exit saves the dragged place" end_saved_place "$dir"
}
for end_signal in TERM HUP INT; do
  scenario end_by_signal "$end_signal"
done

# Alt+F4 on the clock ends the program within two seconds, saving.
end_alt_f4() {
  require end_start_saving "$dir"
  end_drag
  xdotool windowactivate --sync "$CLOCK" 2>/dev/null || xdotool windowfocus --sync "$CLOCK"
  # Pressed on the keyboard as a whole, so the keys are up again whatever happens to the window.
  xdotool key alt+F4
  within 20 ended "$APP_PID"
  check "Alt+F4 on the clock ends the program within 2 s" ended "$APP_PID"
  wait_exit "$APP_PID" 50
  check "and cleanly" equals "$EXIT_STATUS" 0
  check "and saves as Exit does" end_saved_place "$dir"
}
scenario end_alt_f4

# A signal while the setup dialog and a message box are open still ends the program, saving.
end_signal_with_dialogs_open() {
  require end_start_saving "$dir"
  end_drag
  choose "$APP_PID" 510 209 s
  setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  check "the setup dialog is open" test -n "$setup"
  kill -TERM "$APP_PID"
  kill -TERM "$APP_PID"
  wait_exit "$APP_PID" 50
  check "SIGTERM with the setup dialog open ends the program" equals "$EXIT_STATUS" 0
  check "and saves" end_saved_place "$dir"
}
scenario end_signal_with_dialogs_open

# A right press dragged off the clock and released elsewhere opens no menu; released on the
# clock, it does.
end_right_press_off_clock() {
  require start_clock "$dir"
  xdotool mousemove 410 9 mousedown 3
  for step in 1 2 3; do xdotool mousemove $((410 + step * 40)) $((9 + step * 60)); sleep 0.05; done
  xdotool mouseup 3
  sleep 0.5
  check "a right press released off the clock opens no menu" popup_closed "$APP_PID"
  xdotool mousemove 410 9 click 3
  check "a right click on the clock opens it" poll 30 popup_open "$APP_PID"
  xdotool key Escape
}
scenario end_right_press_off_clock

# An auto-sized clock whose text is empty (date and time in an order that composes nothing,
# no border) is still shown, big enough to be right-clicked.
end_empty_clock_clickable() {
  printf '[Layout]\ntxtClkBorder=0\n[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\nchkClkAutoSize=1\n[Cosmetics]\nlblDTOrder=7\n' >"$dir/settings.ini"
  require start_clock "$dir"
  read -r x y w h < <(geometry "$CLOCK")
  check "the empty auto-sized clock is mapped and at least 12 pixels wide" test "$w" -ge 12
  check "and high" test "$h" -ge 12
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  check "its menu opens" poll 30 popup_open "$APP_PID"
  xdotool key Escape
}
scenario end_empty_clock_clickable

# The setup dialog has a fixed size: it asks the window manager for neither minimise nor
# maximise nor close. Minimised all the same, it leaves the clock on the screen.
end_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
end_setup_dialog_fixed() {
  require start_clock "$dir"
  choose "$APP_PID" 410 9 s
  setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  check "the setup dialog opens" test -n "$setup"
  if [ -n "$setup" ]; then
    # Functions: move only; decorations: border and title, so no buttons but the title.
    # (openbox keeps minimise and close in its window menu whatever a program asks.)
    check "the dialog asks for a moving, titled window and nothing more" \
      contains "$(xprop -id "$setup" _MOTIF_WM_HINTS)" "= 0x3, 0x4, 0xa,"
    check "the window manager offers no maximise on it" \
      lacks "$(xprop -id "$setup" _NET_WM_ALLOWED_ACTIONS)" MAXIMIZE
    xdotool windowminimize "$setup"
    sleep 1
    check "minimising the setup dialog leaves the clock viewable" poll 20 end_viewable "$CLOCK"
    check "and brings the dialog back" poll 20 end_viewable "$setup"
    xdotool windowactivate --sync "$setup" 2>/dev/null
    xdotool key Return
    check "the dialog still closes" poll 30 popup_closed "$APP_PID"
  fi
  choose "$APP_PID" 410 9 x
  wait_exit "$APP_PID" 50
  check "and Exit still works" equals "$EXIT_STATUS" 0
}
scenario end_setup_dialog_fixed

# A time server's message belongs to the clock but opens clear of it, so it never hides the
# clock at the top of the screen. A closed port on this machine gives the message at once.
end_clear_of_clock() { # end_clear_of_clock MESSAGE: its frame lies below the clock
  local x y w h
  read -r x y w h < <(geometry "$1")
  # The title bar the window manager adds lies above the window's own top.
  [ $((y - 30)) -ge 19 ] || { echo "     the message at $x $y ${w}x$h covers the clock"; return 1; }
}
end_message_clear_of_clock() {
  printf '[NTPSetup]\ntxtNTPServer=127.0.0.1\ntxtNTPPort=1\n' >"$dir/settings.ini"
  require start_clock "$dir"
  choose "$APP_PID" 410 9 y
  message=$(wait_window "NTP Error!")
  check "a refused connection shows its message" test -n "$message"
  [ -n "$message" ] && check "the message opens clear of the clock" end_clear_of_clock "$message"
  xdotool key Return
}
scenario end_message_clear_of_clock

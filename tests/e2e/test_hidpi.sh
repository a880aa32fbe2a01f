# HiDPI: with a scale factor the clock keeps its size and place in device-independent pixels,
# a drag follows the pointer, and the saved place is in the same units as without scaling.
source "$here/desktops.sh"

hidpi_scale_2() {
  printf '[Popups]\nmnuSaveOnExit=True\n' >"$dir/settings.ini"
  QT_SCALE_FACTOR=2 require start_clock "$dir"
  check "hidpi 2: a 75 x 19 clock at (400, 0) is 150 x 38 device pixels at (800, 0)" \
    becomes "800 0 150 38" geometry "$CLOCK"
  drag_from_to 810 9 910 209
  check "hidpi 2: a drag follows the pointer" becomes "900 200 150 38" geometry "$CLOCK"
  choose "$APP_PID" 910 209 x
  wait_exit "$APP_PID" 50
  APP_PID=""
  saved=$(cat "$dir/settings.ini")
  check "hidpi 2: the saved place is in device-independent pixels" \
    contains "$saved" $'txtClkXPos=450\ntxtClkYPos=100\n'
  check "hidpi 2: and so is the saved size" contains "$saved" $'txtClkWidth=75\ntxtClkHeight=19\n'
}

hidpi_scale_1_5() {
  QT_SCALE_FACTOR=1.5 require start_clock "$dir"
  check "hidpi 1.5: the clock is at (600, 0), about 113 x 29 device pixels" \
    becomes_like '^600 0 11[23] 2[89]$' geometry "$CLOCK"
}

if own_desktop 1600x1200 openbox; then
  scenario hidpi_scale_2
  scenario hidpi_scale_1_5
else
  e2e_fail=$((e2e_fail + 1))
fi
own_desktop_end

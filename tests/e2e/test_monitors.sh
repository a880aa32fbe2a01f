# Several monitors (RandR monitors on one Xvfb screen of 2304 x 1024): the clock lives on any of
# them, with the primary one on the left or on the right, and a saved place beyond every monitor
# comes back inside the nearest one.
source "$here/desktops.sh"

# Lays out a 1024 x 768 monitor at $1 and a 1280 x 1024 one at $2 (offsets +x+y); $3 names the
# primary one, "small" or "large".
monitors_layout() {
  local small='small' large='large'
  [ "$3" = small ] && small='*small' || large='*large'
  xrandr --delmonitor small >/dev/null 2>&1
  xrandr --delmonitor large >/dev/null 2>&1
  # The small one takes over the screen's own output, so no monitor spans the whole screen.
  xrandr --setmonitor "$small" "1024/270x768/203$1" screen >/dev/null
  xrandr --setmonitor "$large" "1280/338x1024/270$2" none >/dev/null
}

monitors_primary_left() {
  monitors_layout +0+0 +1024+0 small
  require start_clock "$dir"
  drag_from_to 410 9 1500 909
  check "monitors: a drag onto the second monitor stays there" \
    becomes "1490 900 75 19" geometry "$CLOCK"
  drag_from_to 1500 909 1500 1020
  check "monitors: dropped past its bottom, the clock comes back onto it" \
    becomes "1490 1005 75 19" geometry "$CLOCK"
  choose "$APP_PID" 1500 1010 b b Return
  about=$(wait_window "About...")
  read -r ax ay aw ah <<<"$(geometry "${about:-0}")"
  check "monitors: a clock's dialog opens on the clock's monitor" \
    test "${ax:-0}" -ge 1024 -a "$((${ay:-0} + ${ah:-0} / 2))" -lt 1024
  xdotool key Return
  poll 30 not titled "About..."
}

monitors_primary_right() {
  monitors_layout +1280+0 +0+0 small # the primary monitor on the right
  require start_clock "$dir"
  check "monitors: the saved place on the primary monitor is kept" \
    becomes "400 0 75 19" geometry "$CLOCK"
  drag_from_to 410 9 110 509
  check "monitors: a drop on the left monitor beside a primary on the right stays" \
    becomes "100 500 75 19" geometry "$CLOCK"
  drag_from_to 110 509 1810 309
  check "monitors: a drop on the primary monitor on the right stays" \
    becomes "1800 300 75 19" geometry "$CLOCK"
}

monitors_place_beyond_every_monitor() {
  printf '[Layout]\ntxtClkXPos=5000\ntxtClkYPos=3000\n' >"$dir/settings.ini"
  require start_clock "$dir"
  check "monitors: a saved place beyond every monitor comes back inside the nearest" \
    becomes "2229 749 75 19" geometry "$CLOCK"
}

if own_desktop 2304x1024 openbox; then
  scenario monitors_primary_left
  scenario monitors_primary_right
  scenario monitors_place_beyond_every_monitor
else
  e2e_fail=$((e2e_fail + 1))
fi
own_desktop_end

# The clock as it first appears, dragging, clicking and the popup menu.
dir=$(mktemp -d)
start_clock "$dir" || { e2e_fail=$((e2e_fail + 1)); return; }

check "first start: 75 x 19 at (400, 0)" becomes "400 0 75 19" geometry "$CLOCK"
check "the title shows the time" matches "$(title "$CLOCK")" '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$'
st=$(states "$CLOCK")
check "always on top" contains "$st" "_NET_WM_STATE_ABOVE"
check "no taskbar entry" contains "$st" "_NET_WM_STATE_SKIP_TASKBAR"

t1=$(title "$CLOCK")
check "the seconds tick" poll 30 title_differs "$CLOCK" "$t1"

# Drag with the left button from (410, 9) to (510, 209).
xdotool mousemove 410 9 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((410 + step * 20)) $((9 + step * 40)); sleep 0.05; done
xdotool mouseup 1
check "a drag moves the clock" becomes "500 200 75 19" geometry "$CLOCK"
check "a drag does not switch to the date" matches "$(title "$CLOCK")" '^[0-2][0-9]:'

# A left click switches to the date, a second one back to the time.
xdotool mousemove 530 209 click 1
check "a click shows the date" becomes_like '^[0-3][0-9]\.[01][0-9]\.[0-9][0-9]$' title "$CLOCK"
sleep 0.5 # further apart than a double click
xdotool click 1
check "a second click shows the time" becomes_like '^[0-2][0-9]:' title "$CLOCK"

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
kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null
APP_PID=""
rm -rf "$dir"

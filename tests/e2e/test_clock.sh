# The clock as it first appears, dragging, clicking and the popup menu.
dir=$(mktemp -d)
start_clock "$dir" || { e2e_fail=$((e2e_fail + 1)); return; }

check "first start: 75 x 19 at (400, 0)" equals "$(geometry "$CLOCK")" "400 0 75 19"
check "the title shows the time" matches "$(title "$CLOCK")" '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$'
st=$(states "$CLOCK")
check "always on top" contains "$st" "_NET_WM_STATE_ABOVE"
check "no taskbar entry" contains "$st" "_NET_WM_STATE_SKIP_TASKBAR"

t1=$(title "$CLOCK")
t2=$t1
for _ in $(seq 1 30); do
  sleep 0.1
  t2=$(title "$CLOCK")
  [ "$t2" != "$t1" ] && break
done
check "the seconds tick" test "$t1" != "$t2"

# Drag with the left button from (410, 9) to (510, 209).
xdotool mousemove 410 9 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((410 + step * 20)) $((9 + step * 40)); sleep 0.05; done
xdotool mouseup 1
sleep 0.4
check "a drag moves the clock" equals "$(geometry "$CLOCK")" "500 200 75 19"
check "a drag does not switch to the date" matches "$(title "$CLOCK")" '^[0-2][0-9]:'

# A left click switches to the date, a second one back to the time.
xdotool mousemove 530 209 click 1
sleep 0.4
check "a click shows the date" matches "$(title "$CLOCK")" '^[0-3][0-9]\.[01][0-9]\.[0-9][0-9]$'
xdotool click 1
sleep 0.4
check "a second click shows the time" matches "$(title "$CLOCK")" '^[0-2][0-9]:'

# A right click opens the popup menu at the pointer; Escape closes it.
before=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
xdotool click 3
sleep 0.5
during=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
check "a right click opens the menu" test "$during" -gt "$before"
xdotool key Escape
sleep 0.3
after=$(xdotool search --onlyvisible --pid "$APP_PID" | wc -l)
check "Escape closes the menu" equals "$after" "$before"
kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null
APP_PID=""
rm -rf "$dir"

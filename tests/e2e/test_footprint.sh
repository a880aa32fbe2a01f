# What a clock process carries and what a start waits for: the clock maps none of Qt's image
# format plugins (its icon is read by Qt's own PNG reader; pictures are decoded in the picture
# worker), and a start on a folder another program serves hands its command line over before any
# toolkit starts, so that it waits neither for the display nor for fonts.

# The image format plugins and icon engines process $1 has mapped.
footprint_plugins() {
  grep -cE '/(imageformats|iconengines)/' "/proc/$1/maps" 2>/dev/null || true
}

footprint_no_image_plugins() {
  require start_clock "$dir"
  check "the clock process maps no image format plugin" equals "$(footprint_plugins "$APP_PID")" 0
}
scenario footprint_no_image_plugins

# A display that takes connections and never answers them, on a loopback port of its own: a start
# that connects to it before handing over waits there for good. Sets FOOTPRINT_DISPLAY.
footprint_mute_display() {
  python3 - "$dir/mute" <<'PY' &
import socket, sys
server = socket.socket()
for number in range(150, 600):
    try:
        server.bind(("127.0.0.1", 6000 + number))
        break
    except OSError:
        continue
server.listen(16)
with open(sys.argv[1] + ".new", "w") as out:
    out.write(str(number))
import os
os.rename(sys.argv[1] + ".new", sys.argv[1])
held = []
while True:
    held.append(server.accept()[0])
PY
  poll 50 test -s "$dir/mute" || return 1
  FOOTPRINT_DISPLAY="127.0.0.1:$(cat "$dir/mute")"
}

footprint_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -c . || true; }

footprint_hand_over_first() {
  require start_clock "$dir"
  require footprint_mute_display
  (cd "$dir" && DISPLAY=$FOOTPRINT_DISPLAY exec "$HORVANE_BIN" --new-clock) 2>/dev/null &
  footprint_start=$!
  wait_exit "$footprint_start" 50
  check "a start on a served folder hands --new-clock over without connecting to its display" \
    equals "$EXIT_STATUS" 0
  check "and the running program adds the clock" becomes 2 footprint_windows "$APP_PID"
}
scenario footprint_hand_over_first

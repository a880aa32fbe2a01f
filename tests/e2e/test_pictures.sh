# Background pictures made to keep a decoder busy: the clock appears and ticks at once, and the
# worker that decodes the picture never outlives the program.

# An enhanced metafile of $1 x $1 pixels that fills its whole frame $2 times.
emf_fills() {
  perl -e '
    my ($side, $fills) = @ARGV;
    my $hiMetric = int($side * 2540 / 96 + 0.5);
    my $records = pack("V6", 39, 24, 1, 0, 0x5A28C8, 0) . pack("V3", 37, 12, 1);
    $records .= pack("V6", 43, 24, 0, 0, $side, $side) x $fills;
    $records .= pack("V5", 14, 20, 0, 16, 20);
    print pack("V2", 1, 88), pack("V4", 0, 0, $side - 1, $side - 1),
      pack("V4", 0, 0, $hiMetric, $hiMetric),
      pack("V4", 0x464D4520, 0x10000, 88 + length($records), $fills + 4), pack("v2", 2, 0),
      pack("V3", 0, 0, 0), pack("V4", 1920, 1080, 508, 286), $records;' "$1" "$2"
}

# A placeable Windows metafile of the same kind, ten units a pixel.
wmf_fills() {
  perl -e '
    my ($side, $fills) = @ARGV;
    my $units = $side * 10;
    my $records = pack("Vvvv", 5, 0x020B, 0, 0) . pack("Vvvv", 5, 0x020C, $units, $units)
      . pack("VvvVv", 7, 0x02FC, 0, 0x5A28C8, 0) . pack("Vvv", 4, 0x012D, 0);
    $records .= pack("Vvvvvv", 7, 0x041B, $units, $units, 0, 0) x $fills;
    $records .= pack("Vv", 3, 0);
    my $placeable = pack("VvvvvvvV", 0x9AC6CDD7, 0, 0, 0, $units, $units, 960, 0);
    my $sum = 0;
    $sum ^= $_ for unpack("v10", $placeable);
    print $placeable, pack("v", $sum),
      pack("vvvVvVv", 1, 9, 0x0300, 9 + length($records) / 2, 1, 7, 0), $records;' "$1" "$2"
}

# The worker processes of the program $1, whichever of its threads started them.
workers() {
  local child
  # shellcheck disable=SC2013 # each file is one line of ids, split on purpose
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    [ "$(cat /proc/"$child"/comm 2>/dev/null)" = horvane-picture ] && echo "$child"
  done
  return 0
}

has_workers() { [ -n "$(workers "$1")" ]; }

pictures_dir=$(mktemp -d)
emf_fills 4000 10000 >"$pictures_dir/fills.emf"
wmf_fills 3000 5000 >"$pictures_dir/fills.wmf"

picture_settings() { # picture file
  printf '[Layout]\ntxtClkWidth=200\ntxtClkHeight=60\ntxtClkXPos=100\ntxtClkYPos=100\n'
  printf '[Settings]\nchkClkAutoSize=0\n[Cosmetics]\nimgBGImage=%s\n' "$1"
}

# Started with such a picture, the clock shows while the worker still converts it, however slow
# the machine (the worker's cap is 8 s of wall-clock time), and its text changes every second
# while the worker runs into that cap: on a loaded machine a tick may come late, so only a gap of
# more than two seconds between changes counts as a stalled clock.
pictures_slow_picture() {
  picture_settings "$pictures_dir/fills.emf" >"$dir/settings.ini"
  started=${EPOCHREALTIME/./}
  require start_clock "$dir"
  shown_ms=$(((CLOCK_SHOWN_AT - started) / 1000))
  check "a clock with a slow picture shows while the picture still converts (${shown_ms} ms)" \
    poll 30 has_workers "$APP_PID"
  previous=$(shown_text "$CLOCK")
  changed=""
  longest=0
  end=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$end" ]; do
    now=$(shown_text "$CLOCK")
    at=${EPOCHREALTIME/./}
    if [ "$now" != "$previous" ]; then
      [ -n "$changed" ] && [ $(((at - changed) / 1000)) -gt "$longest" ] &&
        longest=$(((at - changed) / 1000))
      changed=$at
      previous=$now
    fi
    sleep 0.1
  done
  [ -n "$changed" ] && [ $(((${EPOCHREALTIME/./} - changed) / 1000)) -gt "$longest" ] &&
    longest=$(((${EPOCHREALTIME/./} - changed) / 1000))
  check "its text changes for 10 s with no gap over 2 s (longest ${longest} ms)" \
    test -n "$changed" -a "$longest" -le 2000
}
scenario pictures_slow_picture

# Ended by a signal while its worker converts, the program leaves no worker behind: SIGTERM
# ends it as Exit does, SIGKILL gives it no say at all.
pictures_signal_during_conversion() {
  local signal=$1
  picture_settings "$pictures_dir/fills.wmf" >"$dir/settings.ini"
  require start_clock "$dir"
  poll 30 has_workers "$APP_PID"
  running=$(workers "$APP_PID")
  check "SIG$signal: a worker converts the picture" test -n "$running"
  kill -s "$signal" "$APP_PID"
  wait_exit "$APP_PID" 50
  left=""
  for pid in $running; do
    poll 20 ended "$pid" || left="$left $pid"
  done
  check "SIG$signal during a conversion leaves no worker behind" equals "$left" ""
}
for signal in TERM KILL; do
  scenario pictures_signal_during_conversion "$signal"
done
# A progressive JPEG of under 3 KB whose frame claims $1 x $1 pixels: its one scan ends long before
# the frame is filled, and the decoder fills the rest with grey at the full size, a quarter of a
# gigabyte at 8000 x 8000.
claimed_jpeg() {
  perl -e '
    my $side = $ARGV[0];
    print "\xFF\xD8", "\xFF\xDB", pack("n", 67), "\x00", "\x01" x 64;
    print "\xFF\xC2", pack("nCnnC", 11, 8, $side, $side, 1), "\x01\x11\x00";
    print "\xFF\xC4", pack("n", 20), "\x00\x01", "\x00" x 15, "\x00";
    print "\xFF\xDA", pack("n", 8), "\x01\x01\x00\x00\x00\x00", "\x00" x 2800, "\xFF\xD9";' "$1"
}

# True when window $1 shows the picture's grey where the clock is white without it.
shows_grey() {
  [[ $(import -window "$1" -format '%[pixel:p{3,3}]' info: 2>/dev/null) =~ (^|[^0-9])12[0-9]([^0-9]|$) ]]
}
pictures_all_grey() {
  local window grey=0
  for window in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    shows_grey "$window" && grey=$((grey + 1))
  done
  [ "$grey" = "$1" ]
}
no_workers() { [ -z "$(workers "$1")" ]; }

# Three clocks of one program showing that picture: it is decoded once, scaled down to the clocks'
# size, and the program stays small (it held 256 MiB a clock, and kept them).
claimed_jpeg 8000 >"$pictures_dir/claimed.jpg"
pictures_claimed_size() {
  for n in 1 2 3; do
    picture_settings "$pictures_dir/claimed.jpg" |
      sed "s/^txtClkYPos=.*/txtClkYPos=$((n * 100))/" >"$dir/clock$n.ini"
  done
  mv "$dir/clock1.ini" "$dir/settings.ini"
  printf '[Clocks]\nClock1=clock2.ini\nClock2=clock3.ini\n' >"$dir/horvane.ini"
  (cd "$dir" && exec "$HORVANE_BIN") &
  APP_PID=$!
  if check "claimed size: three clocks show the picture" poll_for 600 100 pictures_all_grey 3; then
    poll 100 no_workers "$APP_PID"
    pss=$(awk '/^Pss:/ { print int($2 / 1024) }' "/proc/$APP_PID/smaps_rollup")
    check "claimed size: the program's PSS stays under 200 MiB (${pss} MiB)" test "$pss" -lt 200
  fi
}
scenario pictures_claimed_size
rm -rf "$pictures_dir"

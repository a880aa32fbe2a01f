# Several clocks in one program: the bootstrap file's list starts them, each in its own zone;
# New Clock, Close Clock, Time Zone and Exit from a clock's own menu act on that clock; the end
# of the program, by Exit or by a signal, saves each clock to its own file; a list far too long
# starts only as many clocks as the program allows; clocks sent to the bottom one after the other
# each stay on the desktop through "show desktop".

# The program's visible windows that the window manager manages, one a line as "id x y w h":
# only those carry WM_STATE, so neither the popup menu nor a window inside a clock counts. A
# window that goes while xdotool looks makes it fail, so a count just after a change is polled.
clocks_windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' || continue
    echo "$w $(geometry "$w")"
  done
}
clocks_count() { clocks_windows | wc -l; }
clocks_count_is() { [ "$(clocks_count)" = "$1" ]; }
# The window whose upper left corner is at ($1, $2); empty when there is none.
clocks_at() { clocks_windows | awk -v x="$1" -v y="$2" '$2 == x && $3 == y { print $1; exit }'; }
clocks_shown_at() { [ -n "$(clocks_at "$1" "$2")" ]; }
clocks_gone_at() { [ -z "$(clocks_at "$1" "$2")" ]; }
clocks_no_window() { ! titled "$@"; } # title, window left out

# True when window $1 shows the date and time of zone $2, after caption $3 and a blank if one is
# given, read just before or just after its text, so that a tick between the readings still counts.
clocks_format='%d.%m.%y %H:%M:%S'
clocks_shows_zone() {
  local before shown after
  before=${3:+$3 }$(TZ=$2 date +"$clocks_format")
  shown=$(shown_text "$1")
  after=${3:+$3 }$(TZ=$2 date +"$clocks_format")
  [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}
clocks_expect_zone() { # what window zone [caption]
  if poll 20 clocks_shows_zone "$2" "$3" "${4:-}"; then
    check "$1" true
  else
    check "$1" equals "$(shown_text "$2")" "${4:+$4 }$(TZ=$3 date +"$clocks_format")"
  fi
}

# The window that dialog $1 is transient for, in decimal as xdotool gives ids.
clocks_owner() {
  window_id "$1" || return 1
  printf '%d' "$(xprop -id "$1" WM_TRANSIENT_FOR | awk '{ print $NF }')"
}

# The value of key $2 in file $1 (first match; the files here hold each key once).
clocks_value() { sed -n "s/^$2=//p" "$1" 2>/dev/null | head -1 | tr -d '\r'; }

# Starts the program in folder $1 with the system zone $2, and waits until $3 windows show.
clocks_start() {
  (cd "$1" && TZ=$2 exec "$HORVANE_BIN") &
  APP_PID=$!
  poll 100 clocks_count_is "$3"
}

# A clock's settings: date and time on one line, 24 hours with seconds, sized to the text, at
# ($1, $2), saved on exit; then any further lines.
clocks_settings() {
  printf '[Layout]\ntxtClkXPos=%s\ntxtClkYPos=%s\n' "$1" "$2"
  printf '[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\nchkClkAutoSize=1\n'
  printf '[Cosmetics]\nlblDTOrder=0\n[Popups]\nmnuSaveOnExit=True\n'
  shift 2
  [ $# -gt 0 ] && printf '%s\n' "$@"
}

clocks_list_and_menu() {
  clocks_settings 100 100 >"$dir/settings.ini"
  clocks_settings 100 300 '[Zone]' 'TimeZone=Asia/Tokyo' >"$dir/tokyo.ini"
  printf '[Clocks]\nClock1=tokyo.ini\n' >"$dir/horvane.ini"
  if clocks_start "$dir" UTC 2; then
    check "clocks: a second clock in the list starts a second window" poll 30 clocks_count_is 2
    first=$(clocks_at 100 100)
    second=$(clocks_at 100 300)
    check "clocks: each at its own file's place" test -n "$first" -a -n "$second"
    clocks_expect_zone "clocks: the first clock shows the system zone's date and time" \
      "$first" UTC
    clocks_expect_zone "clocks: the second shows Tokyo's, nine hours ahead" "$second" Asia/Tokyo

    # New Clock from the second clock's menu.
    choose "$APP_PID" 110 305 w
    poll 30 clocks_shown_at 120 320
    added=$(clocks_at 120 320)
    check "clocks: New Clock adds a window 20 px right of and below its clock" test -n "$added"
    check "clocks: that is the third window" poll 30 clocks_count_is 3
    check "clocks: its settings file is made beside the clock's file" test -f "$dir/settings-2.ini"
    check "clocks: its title names the program and that file" \
      equals "$(title "$added")" "Horvane - settings-2.ini"
    check "clocks: and listed after the others" \
      equals "$(clocks_value "$dir/horvane.ini" Clock2)" settings-2.ini
    check "clocks: the earlier entry stays" equals "$(clocks_value "$dir/horvane.ini" Clock1)" \
      tokyo.ini
    clocks_expect_zone "clocks: the new clock takes its clock's zone" "$added" Asia/Tokyo

    # Close Clock from the added clock's menu, once it has been moved: its Save on Exit keeps that.
    drag_down 125 325 100
    check "clocks: the added clock can be dragged" poll 20 clocks_shown_at 120 420
    # The time server dialog, which the clocks share, is shown for this clock before it closes.
    choose "$APP_PID" 130 425 n
    ntp=$(wait_window "NTP Client Setup")
    check "clocks: NTP Setup from the added clock belongs to it" \
      equals "$(clocks_owner "${ntp:-0}" 2>/dev/null)" "$added"
    xdotool key Escape
    poll 30 clocks_no_window "NTP Client Setup"
    choose "$APP_PID" 130 425 c
    check "clocks: Close Clock removes that clock's window" poll 30 clocks_gone_at 120 420
    check "clocks: and only that one" poll 30 clocks_count_is 2
    check "clocks: its entry leaves the list" lacks "$(cat "$dir/horvane.ini")" settings-2.ini
    check "clocks: the other entry stays" equals "$(clocks_value "$dir/horvane.ini" Clock1)" \
      tokyo.ini
    check "clocks: its file stays" test -f "$dir/settings-2.ini"
    check "clocks: and holds what it had at its end, saved by its Save on Exit" \
      equals "$(clocks_value "$dir/settings-2.ini" TimeZone) $(clocks_value "$dir/settings-2.ini" \
        txtClkYPos)" "Asia/Tokyo 420"

    # Close Clock on the first clock is greyed: the key does nothing and the menu stays open.
    choose "$APP_PID" 110 105 c
    sleep 0.3
    check "clocks: Close Clock on the first clock does nothing" poll 30 clocks_count_is 2
    check "clocks: the menu stays open" popup_open "$APP_PID"
    xdotool key Escape
    poll 20 popup_closed "$APP_PID"

    # The shared dialog stays for the clocks left.
    choose "$APP_PID" 110 105 n
    ntp=$(wait_window "NTP Client Setup")
    check "clocks: NTP Setup still opens once the clock it was last shown for has closed" \
      equals "$(clocks_owner "${ntp:-0}" 2>/dev/null)" "$first"
    xdotool key Escape
    poll 30 clocks_no_window "NTP Client Setup"

    # Time Zone from the second clock's menu: the dialog belongs to that clock.
    choose "$APP_PID" 110 305 z
    dialog=$(wait_window "Time Zone")
    check "clocks: Time Zone opens its dialog" test -n "$dialog"
    if [ -n "$dialog" ]; then
      check "clocks: the dialog from the second clock belongs to the second clock" \
        equals "$(clocks_owner "$dialog")" "$second"
      xdotool key Escape
      check "clocks: Escape closes the dialog" poll 30 clocks_no_window "Time Zone"
      clocks_expect_zone "clocks: and leaves the clock's zone as it was" "$second" Asia/Tokyo
    fi

    # Time Zone from the first clock's menu: a search and Enter move it to Tokyo, with the place
    # the dialog proposes as its caption.
    choose "$APP_PID" 110 105 z
    dialog=$(wait_window "Time Zone")
    if [ -n "$dialog" ]; then
      check "clocks: the dialog from the first clock belongs to the first clock" \
        equals "$(clocks_owner "$dialog")" "$first"
      xdotool type --delay 50 tokyo
      sleep 0.3
      [ -n "${CLOCKS_SHOT:-}" ] && import -window root "$CLOCKS_SHOT"
      xdotool key Return
      check "clocks: Enter closes the dialog" poll 30 clocks_no_window "Time Zone"
    else
      check "clocks: Time Zone opens its dialog from the first clock too" false
    fi
    clocks_expect_zone "clocks: the chosen zone shows on that clock at once, after its city" \
      "$first" Asia/Tokyo Tokyo

    # New Clock takes the clock's settings as they stand, the zone just chosen among them.
    choose "$APP_PID" 110 105 w
    poll 30 clocks_shown_at 120 120
    added=$(clocks_at 120 120)
    check "clocks: New Clock from the first clock adds a window beside it" test -n "$added"
    check "clocks: in the next free file, settings-2.ini still being there" \
      equals "$(clocks_value "$dir/horvane.ini" Clock2)" settings-3.ini
    check "clocks: which holds the unsaved zone and caption" equals \
      "$(clocks_value "$dir/settings-3.ini" TimeZone),$(clocks_value "$dir/settings-3.ini" Caption)" \
      Asia/Tokyo,Tokyo
    clocks_expect_zone "clocks: and shows them" "$added" Asia/Tokyo Tokyo

    # Exit from the second clock's menu ends every clock, each saved to its own file.
    choose "$APP_PID" 110 305 x
    check "clocks: Exit takes every window away" poll 50 clocks_count_is 0
    wait_exit "$APP_PID" 50
    check "clocks: and ends the program cleanly" equals "$EXIT_STATUS" 0
    APP_PID=""
    check "clocks: the first clock saved its new zone and caption to its file" equals \
      "$(clocks_value "$dir/settings.ini" TimeZone),$(clocks_value "$dir/settings.ini" Caption)" \
      Asia/Tokyo,Tokyo
    check "clocks: and its own place" equals "$(clocks_value "$dir/settings.ini" txtClkYPos)" 100
    check "clocks: the second saved its zone to its file" \
      equals "$(clocks_value "$dir/tokyo.ini" TimeZone)" Asia/Tokyo
    check "clocks: and its own place" equals "$(clocks_value "$dir/tokyo.ini" txtClkYPos)" 300
    check "clocks: the third saved its own place" equals "$(clocks_value "$dir/settings-3.ini" \
      txtClkYPos)" 120
    for f in settings.ini tokyo.ini settings-3.ini; do
      check "clocks: $f holds every section" equals "$(grep '^\[' "$dir/$f" | tr '\n' ' ')" \
        "[Layout] [Settings] [Cosmetics] [Popups] [Zone] [Window] "
    done
  else
    check "clocks: two clocks start from the list" false
  fi
}
scenario clocks_list_and_menu

# A signal to end the program saves each of three clocks with Save on Exit.
clocks_signal_saves_each() {
  clocks_settings 100 100 >"$dir/settings.ini"
  clocks_settings 300 100 '[Zone]' 'TimeZone=Asia/Kolkata' >"$dir/two.ini"
  clocks_settings 500 100 '[Zone]' 'TimeZone=America/New_York' >"$dir/three.ini"
  printf '[Clocks]\nClock1=two.ini\nClock2=%s\n' "$dir/three.ini" >"$dir/horvane.ini"
  if clocks_start "$dir" Europe/Berlin 3; then
    clocks_expect_zone "clocks: an absolute path in the list starts its clock too" \
      "$(clocks_at 500 100)" America/New_York
    # Moved by hand, so that each file's saved place shows whose end wrote it.
    for x in 100 300 500; do
      drag_down $((x + 5)) 105 100
      poll 20 clocks_shown_at "$x" 200
    done
    check "clocks: three clocks dragged down" poll 20 clocks_shown_at 500 200
    # The signal is no window event: it waits until the program has taken in the releases.
    handled_so_far "$APP_PID" 510 205
    kill -TERM "$APP_PID"
    wait_exit "$APP_PID" 50
    check "clocks: SIGTERM ends the program of three clocks cleanly" equals "$EXIT_STATUS" 0
    APP_PID=""
    for f in settings.ini two.ini three.ini; do
      check "clocks: SIGTERM saved $f with its clock's new place" \
        equals "$(clocks_value "$dir/$f" txtClkYPos)" 200
    done
    check "clocks: and each its own zone" equals "$(clocks_value "$dir/settings.ini" TimeZone),\
$(clocks_value "$dir/two.ini" TimeZone),$(clocks_value "$dir/three.ini" TimeZone)" \
      ",Asia/Kolkata,America/New_York"
  else
    check "clocks: three clocks start from the list" false
  fi
}
scenario clocks_signal_saves_each

# A list of 200 clocks starts the first 64 of them and no more, and the program still answers.
clocks_list_of_200() {
  for n in $(seq 1 200); do
    echo "Clock$n=c$n.ini"
    printf '[Layout]\ntxtClkXPos=%s\ntxtClkYPos=%s\n' $((n % 10 * 90)) $((n / 10 * 30)) \
      >"$dir/c$n.ini"
  done | sed '1i [Clocks]' >"$dir/horvane.ini"
  if clocks_start "$dir" UTC 65; then
    sleep 1
    check "clocks: a list of 200 starts the first clock and 64 added ones" equals "$(clocks_count)" 65
    check "clocks: the 64th of the list is among them" clocks_shown_at 360 180
    check "clocks: the 65th is not" clocks_gone_at 450 180
    choose "$APP_PID" 410 9 x
    wait_exit "$APP_PID" 100
    check "clocks: and Exit still ends them all" equals "$EXIT_STATUS" 0
    APP_PID=""
  else
    check "clocks: 65 clocks start from a list of 200 within 10 s (got $(clocks_count))" false
  fi
}
scenario clocks_list_of_200

# New Clock when the bootstrap file cannot be written: the clock made for it goes again with an
# error box, and the clocks tick on under that box without taking it down with the clock that
# went (which crashed the program).
clocks_new_clock_unlisted() {
  clocks_settings 100 100 >"$dir/settings.ini"
  printf '[Horvane]\n' >"$dir/horvane.ini"
  chmod 0444 "$dir/horvane.ini"
  if clocks_start "$dir" UTC 1; then
    first=$(clocks_at 100 100)
    choose "$APP_PID" 110 105 w
    box=$(wait_window "Error...")
    check "clocks: a new clock that cannot be listed says so" test -n "$box"
    shown=$(shown_text "$first")
    # Two ticks under the box: the second ends the clock that went, were it to end then.
    poll 50 shown_differs "$first" "$shown"
    shown=$(shown_text "$first")
    poll 50 shown_differs "$first" "$shown"
    check "clocks: the program lives on under the box while the clocks tick" kill -0 "$APP_PID"
    [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return 2>/dev/null
    check "clocks: the box closes" poll 30 clocks_no_window "Error..."
    check "clocks: and the program is still there with its one clock" poll 30 clocks_count_is 1
  else
    check "clocks: a clock starts beside a read-only bootstrap file" false
  fi
}
scenario clocks_new_clock_unlisted

# Listed files that are no clock's: a file of /proc, a 2 GB sparse file, a text file and a hard
# link of the first clock's file. None starts a clock and the first three are never written; one
# box names them, and the clock ticks on under it.
clocks_stat() { stat -c '%i %s %b %Y' "$@"; }
clocks_listed_files_no_settings() {
  clocks_settings 100 100 >"$dir/settings.ini"
  printf 'Buy milk.\n' >"$dir/notes.txt"
  truncate -s 2G "$dir/big.ini"
  ln "$dir/settings.ini" "$dir/link.ini"
  list=$(printf '[Clocks]\nClock1=/proc/self/pagemap\nClock2=big.ini\nClock3=notes.txt\nClock4=link.ini')
  printf '%s\n' "$list" >"$dir/horvane.ini"
  kept=$(clocks_stat "$dir/notes.txt" "$dir/big.ini")
  (cd "$dir" && TZ=UTC exec "$HORVANE_BIN") &
  APP_PID=$!
  poll 100 clocks_shown_at 100 100
  first=$(clocks_at 100 100)
  # The first clock's title is the program's name, as the box's is.
  box=$(wait_window "Horvane" "$first")
  check "clocks: listed files that hold no settings are named in one box" test -n "$box"
  check "clocks: the first clock shows beside it" test -n "$first"
  if [ -n "$box" ] && [ -n "$first" ]; then
    shown=$(shown_text "$first")
    poll 50 shown_differs "$first" "$shown"
    shown=$(shown_text "$first")
    check "clocks: and ticks on under the box" poll 50 shown_differs "$first" "$shown"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
    check "clocks: the box closes" poll 30 clocks_no_window "Horvane" "$first"
    check "clocks: no clock started for any of them" poll 30 clocks_count_is 1
    choose "$APP_PID" 110 105 x
    wait_exit "$APP_PID" 50
    check "clocks: Exit ends the program cleanly" equals "$EXIT_STATUS" 0
    APP_PID=""
    check "clocks: the text file and the sparse file are not written" \
      equals "$(clocks_stat "$dir/notes.txt" "$dir/big.ini")" "$kept"
    check "clocks: the list keeps every entry" equals "$(cat "$dir/horvane.ini")" "$list"
  fi
}
scenario clocks_listed_files_no_settings

# Two clocks sent to the bottom one after the other: each is a widget of the desktop, so "show
# desktop", which hides the ordinary windows, leaves both shown.
clocks_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
clocks_hidden() { ! clocks_viewable "$1"; }
clocks_below() { [[ $(states "$1") == *_NET_WM_STATE_BELOW* ]]; }
clocks_bottom_and_show_desktop() {
  clocks_settings 100 100 >"$dir/settings.ini"
  clocks_settings 300 100 >"$dir/two.ini"
  printf '[Clocks]\nClock1=two.ini\n' >"$dir/horvane.ini"
  xlogo -geometry 200x150+600+300 >/dev/null 2>&1 &
  logo=""
  for _ in $(seq 1 50); do
    logo=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -1)
    [ -n "$logo" ] && break
    sleep 0.1
  done
  if [ -n "$logo" ] && clocks_start "$dir" UTC 2; then
    first=$(clocks_at 100 100)
    second=$(clocks_at 300 100)
    choose "$APP_PID" 110 105 b Return
    check "clocks: the first clock goes to the bottom" poll 30 clocks_below "$first"
    choose "$APP_PID" 310 105 b Return
    check "clocks: then the second" poll 30 clocks_below "$second"
    timeout 5 wmctrl -k on
    check "clocks: show desktop hides the ordinary window" poll 30 clocks_hidden "$logo"
    sleep 0.3
    check "clocks: and leaves the first bottom clock on the desktop" clocks_viewable "$first"
    check "clocks: and the second, sent to the bottom after it" clocks_viewable "$second"
    timeout 5 wmctrl -k off
  else
    check "clocks: two clocks and an ordinary window start" false
  fi
}
scenario clocks_bottom_and_show_desktop

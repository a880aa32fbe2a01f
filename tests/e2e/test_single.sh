# One program per folder: a second start on a folder hands its command line to the program that
# serves it, over the session bus, and ends; --new-clock, --settings and --quit reach that
# program, as org.freedesktop.Application's actions do; --reload, and any change another program
# makes, takes up files edited by hand; without a session bus the folder's lock
# keeps a second program off it.

# The desktop's private session bus (start_desktop) carries the commands.

# The clock windows and dialogs process $1 shows: the windows the window manager took in (not
# its popup menu, nor windows inside others).
single_windows() {
  local w count=0
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state' && count=$((count + 1))
  done
  echo "$count"
}
# Runs the program in folder $1 with the arguments after it, waits for it to end, and sets
# SINGLE_STATUS and SINGLE_ERR (what it wrote on standard error).
single_run() {
  local folder=$1 pid
  shift
  (cd "$folder" && exec "$HORVANE_BIN" "$@") 2>"$dir/err" &
  pid=$!
  wait_exit "$pid" 100
  SINGLE_STATUS=$EXIT_STATUS
  SINGLE_ERR=$(cat "$dir/err")
}
# Every file of folder $1 with its size and change time.
single_listing() { find "$1" -printf '%P %s %C@\n' | LC_ALL=C sort; }
# The bus name of the program serving folder $1, as the manual tells how to make it.
single_name() {
  echo "io.github.horvane.horvane.Folder_$(stat -L -c %D "$1")_$(printf %x "$(stat -L -c %i "$1")")"
}
single_listed() { grep -c '^Clock[0-9]*=' "$1/horvane.ini" 2>/dev/null; }

single_commands() {
  single_dir=$dir/one
  mkdir "$single_dir"
  require start_clock "$single_dir"
  single_first=$APP_PID
  single_run "$single_dir"
  check "a second start on the same folder ends with status 0" equals "$SINGLE_STATUS" 0
  check "and leaves one program with one clock" equals "$(single_windows "$single_first")" 1

  single_run "$single_dir" --new-clock
  check "--new-clock from a second start ends with status 0" equals "$SINGLE_STATUS" 0
  check "and adds a clock to the running program" becomes 2 single_windows "$single_first"
  check "which is listed in the bootstrap file" becomes 1 single_listed "$single_dir"

  gdbus call --session --dest "$(single_name "$single_dir")" \
    --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.ActivateAction new-clock '[]' '{}' >/dev/null 2>&1
  check "ActivateAction new-clock on the folder's bus name adds a clock" \
    becomes 3 single_windows "$single_first"
  single_out=$(gdbus call --session --dest "$(single_name "$single_dir")" \
    --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.ActivateAction frobnicate '[]' '{}' 2>&1)
  check "an unknown action is refused" contains "$single_out" "InvalidArgs"
  check "and changes nothing" equals "$(single_windows "$single_first")" 3

  single_run "$single_dir" --settings
  check "--settings ends with status 0" equals "$SINGLE_STATUS" 0
  single_setup=$(wait_window "Horvane v1.00 - Setup and Options - (settings.ini)")
  check "and opens the first clock's setup dialog" test -n "$single_setup"
  single_run "$single_dir" --settings
  check "asked for again it stays one dialog" equals "$(single_windows "$single_first")" 4
  [ -n "$single_setup" ] && xdotool windowactivate --sync "$single_setup" key Return 2>/dev/null
  check "Return closes it" becomes 3 single_windows "$single_first"

  single_out=$(cd "$single_dir" && env -u DISPLAY "$HORVANE_BIN" --new-clock 2>&1)
  check "without a display a start still hands its command over" equals "$?" 0
  check "and the running program adds a clock" becomes 4 single_windows "$single_first"
  check "saying nothing" equals "$single_out" ""

  # Save on Exit on: --quit must save as Exit does.
  choose "$single_first" 410 9 a
  single_run "$single_dir" --quit
  check "--quit ends with status 0" equals "$SINGLE_STATUS" 0
  wait_exit "$single_first" 100
  check "and ends the running program cleanly" equals "$EXIT_STATUS" 0
  check "saving as Exit does" contains "$(cat "$single_dir/settings.ini" 2>/dev/null)" \
    "mnuSaveOnExit=True"
  check "its added clocks stay listed" equals "$(single_listed "$single_dir")" 3
}
scenario single_commands

# --reload: a value changed with sed applies, a clock taken off the list goes and its file stays.
single_width() { geometry "$1" | cut -d' ' -f3; }
single_reload() {
  single_dir=$dir/reload
  mkdir "$single_dir"
  printf '[Clocks]\nClock1=a.ini\n' >"$single_dir/horvane.ini"
  printf '[Layout]\ntxtClkWidth=120\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  printf '[Layout]\ntxtClkXPos=100\ntxtClkYPos=300\n[Popups]\nmnuSaveOnExit=True\n' \
    >"$single_dir/a.ini"
  require start_clock "$single_dir"
  single_first=$APP_PID
  check "two clocks start" becomes 2 single_windows "$single_first"
  single_main=$(wait_window "Horvane")
  check "the first clock is as wide as its file says" becomes 120 single_width "$single_main"

  sed -i 's/^txtClkWidth=120$/txtClkWidth=180/' "$single_dir/settings.ini"
  single_run "$single_dir" --reload
  check "--reload ends with status 0" equals "$SINGLE_STATUS" 0
  check "and the first clock takes the width sed wrote" becomes 180 single_width "$single_main"

  sed -i '/^Clock1=/d' "$single_dir/horvane.ini"
  single_before=$(cat "$single_dir/a.ini")
  gdbus call --session --dest "$(single_name "$single_dir")" \
    --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.ActivateAction reload '[]' '{}' >/dev/null
  check "ActivateAction reload closes the clock taken off the list" \
    becomes 1 single_windows "$single_first"
  check "its file stays as it was, Save on Exit and all" \
    equals "$(cat "$single_dir/a.ini")" "$single_before"
  check "the first clock keeps its width" equals "$(single_width "$single_main")" 180
}
scenario single_reload

# A settings file changed by another program is taken up as it changes, replaced by a rename as
# sed -i does or written in place; one that holds a value the setup dialog would refuse is not,
# and a message says which file and why.
single_watched() {
  single_dir=$dir/watched
  mkdir "$single_dir"
  printf '[Layout]\ntxtClkWidth=120\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  require start_clock "$single_dir"
  single_main=$CLOCK
  check "the clock is as wide as its file says" becomes 120 single_width "$single_main"
  sed -i 's/^txtClkWidth=120$/txtClkWidth=150/' "$single_dir/settings.ini"
  check "a file replaced by sed -i applies within 2 s" becomes 150 single_width "$single_main"
  printf '[Layout]\ntxtClkWidth=170\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  check "a file written in place applies within 2 s" becomes 170 single_width "$single_main"
  printf '[Layout]\ntxtClkWidth=0\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  single_message=$(wait_window "Horvane" "$single_main")
  check "a file with an invalid value brings a message" test -n "$single_message"
  check "which names the file" contains "$(xdotool getwindowname "$single_message" 2>/dev/null; \
    shown_text "$single_message" 2>/dev/null)" "settings.ini"
  check "and the clock keeps its width" equals "$(single_width "$single_main")" 170
}
scenario single_watched

# A program that rewrites a clock's file without a pause for six seconds: the clock takes the
# change up while the writes go on, not once they stop.
single_steady_writer() {
  single_dir=$dir/steady
  mkdir "$single_dir"
  printf '[Layout]\ntxtClkWidth=120\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  require start_clock "$single_dir"
  single_main=$CLOCK
  check "the clock is as wide as its file says" becomes 120 single_width "$single_main"
  (for _ in $(seq 1 300); do
    printf '[Layout]\ntxtClkWidth=150\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
    sleep 0.02
  done) &
  single_writer=$!
  check "a file rewritten without pause is taken up" becomes 150 single_width "$single_main"
  check "while the writes still go on" kill -0 "$single_writer"
  wait "$single_writer"
}
scenario single_steady_writer

# The folder served deleted (moved away) and restored from a backup: the program says the folder
# is gone and keeps its clock; once the folder is back it serves it again, so that a start there
# hands its command over instead of starting a second program, and its files are watched again.
single_folder_restored() {
  single_dir=$dir/restored
  mkdir "$single_dir"
  printf '[Layout]\ntxtClkWidth=120\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  require start_clock "$single_dir"
  single_main=$CLOCK
  cp -a "$single_dir" "$dir/backup"
  mv "$single_dir" "$dir/gone"
  single_message=$(wait_window "Horvane" "$single_main")
  check "a folder that goes brings a message" test -n "$single_message"
  check "which says it is gone" contains "$(shown_text "$single_message" 2>/dev/null)" "gone"
  [ -n "$single_message" ] && xdotool windowactivate --sync "$single_message" key Return 2>/dev/null
  check "the message closes" becomes 1 single_windows "$APP_PID"
  cp -a "$dir/backup" "$single_dir"
  sed -i 's/^txtClkWidth=120$/txtClkWidth=160/' "$single_dir/settings.ini"
  check "the folder put back is watched again" becomes 160 single_width "$single_main"
  single_run "$single_dir" --settings
  check "a start in the folder put back hands its command over" equals "$SINGLE_STATUS" 0
  check "to the program that served it before" becomes 2 single_windows "$APP_PID"
}
scenario single_folder_restored

# A folder whose name is not UTF-8 (a Latin-1 "\xe9") is served as named, byte for byte, whether
# a start names it by --dir or runs in it: it is the folder whose files the clock writes and whose
# program a start the other way hands its command over to; no look-alike folder (with U+FFFD in
# its name) is made.
# Becomes the program on that folder, named the way $1 says (dir or in), with the arguments after
# it: run it in the background.
single_on_named() {
  local how=$1
  shift
  if [ "$how" = dir ]; then
    cd "$dir" && exec env LC_ALL=C.UTF-8 "$HORVANE_BIN" --dir "$single_dir" "$@"
  else
    cd "$single_dir" && exec env LC_ALL=C.UTF-8 "$HORVANE_BIN" "$@"
  fi
}
single_folder_not_utf8() {
  local first=$1 other=in
  [ "$first" = in ] && other=dir
  single_dir=$dir/caf$'\xe9'
  mkdir "$single_dir"
  single_on_named "$first" &
  APP_PID=$!
  require wait_clock
  single_first=$APP_PID
  choose "$single_first" 410 9 a
  single_on_named "$other" --new-clock 2>"$dir/err" &
  wait_exit $! 100
  check "started $first the folder: a start $other it hands over, status 0" \
    equals "$EXIT_STATUS" 0
  check "to the program serving it" becomes 2 single_windows "$single_first"
  single_on_named "$other" --quit 2>"$dir/err" &
  wait_exit $! 100
  check "--quit is handed over too, status 0" equals "$EXIT_STATUS" 0
  wait_exit "$single_first" 100
  check "and ends the program cleanly" equals "$EXIT_STATUS" 0
  check "which saved its settings into the folder named" \
    contains "$(cat "$single_dir/settings.ini" 2>/dev/null)" "mnuSaveOnExit=True"
  check "and listed its added clock there" equals "$(single_listed "$single_dir")" 1
  check "and made no look-alike folder" not test -e "$dir/caf"$'\xef\xbf\xbd'
}
for single_first_start in dir in; do
  scenario single_folder_not_utf8 "$single_first_start"
done

# --quit where no program runs just ends, and writes nothing.
single_quit_with_none() {
  single_dir=$dir/none
  mkdir "$single_dir"
  single_run "$single_dir" --quit
  check "--quit with no program on the folder ends with status 0" equals "$SINGLE_STATUS" 0
  check "and writes nothing" equals "$(ls -A "$single_dir")" ""
}
scenario single_quit_with_none

# A command given where no program runs starts one and carries it out.
single_command_starts_one() {
  single_dir=$dir/start
  mkdir "$single_dir"
  (cd "$single_dir" && exec "$HORVANE_BIN" --new-clock) &
  APP_PID=$!
  require wait_clock
  check "--new-clock with no program on the folder starts one with two clocks" \
    becomes 2 single_windows "$APP_PID"
  single_run "$single_dir" --quit
  wait_exit "$APP_PID" 100
  check "and --quit ends it" equals "$EXIT_STATUS" 0
}
scenario single_command_starts_one

# The menu entry's folder is served under the application ID itself.
single_menu_entry_folder() {
  single_config=$dir/config
  (XDG_CONFIG_HOME=$single_config exec "$HORVANE_BIN" --config-home) &
  APP_PID=$!
  require wait_clock
  check "the menu entry's folder owns io.github.horvane.horvane" on_session_bus io.github.horvane.horvane
  gdbus call --session --dest io.github.horvane.horvane --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.ActivateAction new-clock '[]' '{}' >/dev/null
  check "gdbus ActivateAction new-clock adds a clock" becomes 2 single_windows "$APP_PID"
  gdbus call --session --dest io.github.horvane.horvane --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.Activate '{}' >/dev/null
  check "Activate answers and changes nothing" equals "$(single_windows "$APP_PID")" 2
  gdbus call --session --dest io.github.horvane.horvane --object-path /io/github/horvane/horvane \
    --method org.freedesktop.Application.ActivateAction quit '[]' '{}' >/dev/null
  wait_exit "$APP_PID" 100
  check "ActivateAction quit ends it cleanly" equals "$EXIT_STATUS" 0
  check "and gives the name back" poll 30 not on_session_bus io.github.horvane.horvane
}
scenario single_menu_entry_folder

# Without a session bus the lock in the folder keeps the second program off it.
single_lock_without_bus() {
  single_dir=$dir/nobus
  mkdir "$single_dir"
  (cd "$single_dir" && exec env -u DBUS_SESSION_BUS_ADDRESS "$HORVANE_BIN") &
  APP_PID=$!
  require wait_clock
  single_first=$APP_PID
  # Nothing of the first start is under way any more: what is there now must stay as it is.
  choose "$single_first" 410 9 Escape
  single_before=$(single_listing "$single_dir")
  (cd "$single_dir" && exec env -u DBUS_SESSION_BUS_ADDRESS "$HORVANE_BIN" --new-clock) \
    2>"$dir/err" &
  single_second=$!
  wait_exit "$single_second" 100
  check "without a session bus a second start ends with status 1" equals "$EXIT_STATUS" 1
  check "and says which process serves the folder" \
    contains "$(cat "$dir/err")" "process $single_first serves the folder"
  check "and writes nothing" equals "$(single_listing "$single_dir")" "$single_before"
  check "the first program runs on with its one clock" equals "$(single_windows "$single_first")" 1
  kill "$single_first"
  wait_exit "$single_first" 100
}
scenario single_lock_without_bus

# Start at Login from the menu writes the user's login entry for this folder and removes it again.
single_start_at_login() {
  single_dir=$dir/login
  single_entry=$dir/xdg/autostart/io.github.horvane.horvane.desktop
  mkdir "$single_dir"
  (cd "$single_dir" && XDG_CONFIG_HOME=$dir/xdg exec "$HORVANE_BIN") &
  APP_PID=$!
  require wait_clock
  choose "$APP_PID" 410 9 l
  check "Start at Login writes the login entry" poll 30 test -s "$single_entry"
  check "which desktop-file-validate accepts" desktop-file-validate "$single_entry"
  check "and which starts this folder" \
    contains "$(grep '^Exec=' "$single_entry")" " --dir $(realpath "$single_dir")"
  choose "$APP_PID" 410 9 l
  check "choosing it again removes the entry" poll 30 not test -e "$single_entry"
  choose "$APP_PID" 410 9 x
  wait_exit "$APP_PID" 100
}
scenario single_start_at_login

# Two starts at the same moment, with a bus and without: one program is left.
single_two_starts_at_once() {
  local single_bus=$1
  single_dir=$dir/race-$single_bus
  mkdir "$single_dir"
  single_env=(env)
  [ "$single_bus" = without ] && single_env=(env -u DBUS_SESSION_BUS_ADDRESS)
  (cd "$single_dir" && exec "${single_env[@]}" "$HORVANE_BIN") 2>/dev/null &
  single_a=$!
  (cd "$single_dir" && exec "${single_env[@]}" "$HORVANE_BIN") 2>/dev/null &
  single_b=$!
  poll 100 eval 'ended $single_a || ended $single_b'
  if ended "$single_a"; then single_left=$single_b single_gone=$single_a; else
    single_left=$single_a single_gone=$single_b; fi
  wait "$single_gone" 2>/dev/null
  single_status=$?
  want=0
  [ "$single_bus" = without ] && want=1
  check "two starts at once $single_bus a bus: one ends with status $want" \
    equals "$single_status" "$want"
  APP_PID=$single_left
  wait_clock >/dev/null
  check "and the other runs with one clock" equals "$(single_windows "$single_left")" 1
  kill "$single_left" 2>/dev/null
  wait_exit "$single_left" 100
}
for single_bus in with without; do
  scenario single_two_starts_at_once "$single_bus"
done

# The process that owns name $1 on the session bus.
single_name_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
    awk '/uint32/ {print $2}'
}

# Another process of the user takes the folder's name on the bus before the program starts: no
# start hands it a command line, and the program takes its name once that one has gone.
single_squatted_name() {
  single_dir=$dir/squatted
  mkdir "$single_dir"
  single_bus_name=$(single_name "$single_dir")
  /usr/bin/python3 - "$single_bus_name" "$dir/squatter.log" <<'PY' &
import sys
from gi.repository import Gio, GLib
node = Gio.DBusNodeInfo.new_for_xml(
    '<node><interface name="io.github.horvane.horvane.CommandLine"><method name="Run">'
    '<arg type="as" direction="in"/><arg type="i" direction="out"/></method></interface>'
    '<interface name="org.freedesktop.Application"><method name="ActivateAction">'
    '<arg type="s" direction="in"/><arg type="av" direction="in"/>'
    '<arg type="a{sv}" direction="in"/></method></interface></node>')
log = open(sys.argv[2], "a")
def called(connection, sender, path, interface, method, parameters, invocation):
    log.write(method + "\n")
    log.flush()
    invocation.return_value(GLib.Variant("(i)", (0,)) if method == "Run" else None)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
for interface in node.interfaces:
    bus.register_object("/io/github/horvane/horvane", interface, called)
Gio.bus_own_name_on_connection(bus, sys.argv[1], Gio.BusNameOwnerFlags.NONE, None, None)
GLib.MainLoop().run()
PY
  single_squatter=$!
  : >"$dir/squatter.log"
  require poll 50 on_session_bus "$single_bus_name"
  require start_clock "$single_dir"
  single_first=$APP_PID
  for single_option in --settings --quit; do
    single_run "$single_dir" "$single_option"
    check "$single_option is not handed to a process that took the folder's name" \
      equals "$SINGLE_STATUS" 1
    check "and the start says which process holds the name" \
      contains "$SINGLE_ERR" "held by process $single_squatter"
  done
  check "the squatter was handed nothing" equals "$(cat "$dir/squatter.log")" ""
  check "the program runs on" not ended "$single_first"
  kill "$single_squatter"
  check "once the squatter has gone the program owns the folder's name" \
    becomes "$single_first" single_name_pid "$single_bus_name"
  single_run "$single_dir" --new-clock
  check "and a start hands its command line to it" equals "$SINGLE_STATUS" 0
  check "which carries it out" becomes 2 single_windows "$single_first"
  single_run "$single_dir" --quit
}
scenario single_squatted_name

# A bind mount shows the folder at another path: a start through it finds the program that
# serves the folder, since both see one lock and one bus name. The mount lives in a mount
# namespace of the start's own.
single_bind_mount() {
  single_dir=$dir/bound
  mkdir "$single_dir" "$dir/mount"
  require start_clock "$single_dir"
  single_first=$APP_PID
  unshare --mount --propagation private sh -c \
    'mount --bind "$1" "$2" && cd "$2" && exec "$3" --new-clock' \
    sh "$single_dir" "$dir/mount" "$HORVANE_BIN" 2>"$dir/err"
  check "a start through a bind mount of the folder hands over, status 0" equals "$?" 0
  check "to the program serving the folder" becomes 2 single_windows "$single_first"
  single_run "$single_dir" --quit
}
scenario single_bind_mount

# A flood of commands that each find a refused file (a reload over the bus, again and again)
# opens one message, not one inside another until the program falls over.
single_flood_of_commands() {
  single_dir=$dir/flood
  mkdir "$single_dir"
  printf '[Layout]\ntxtClkWidth=120\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  require start_clock "$single_dir"
  single_first=$APP_PID
  printf '[Layout]\ntxtClkWidth=0\ntxtClkHeight=30\n' >"$single_dir/settings.ini"
  single_message=$(wait_window "Horvane" "$CLOCK")
  check "a refused file brings a message" test -n "$single_message"
  /usr/bin/python3 - "$(single_name "$single_dir")" <<'PY'
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
for _ in range(300):
    bus.call_sync(sys.argv[1], "/io/github/horvane/horvane", "org.freedesktop.Application",
                  "ActivateAction", GLib.Variant("(sava{sv})", ("reload", [], {})), None,
                  Gio.DBusCallFlags.NONE, 5000, None)
PY
  check "300 reloads over the bus are each answered" equals "$?" 0
  check "the program runs on" not ended "$single_first"
  check "showing the clock and one message" equals "$(single_windows "$single_first")" 2
  single_out=$(/usr/bin/python3 - "$(single_name "$single_dir")" <<'PY'
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
try:
    bus.call_sync(sys.argv[1], "/io/github/horvane/horvane", "org.freedesktop.Application",
                  "ActivateAction", GLib.Variant("(sava{sv})", ("x" * 10000000, [], {})), None,
                  Gio.DBusCallFlags.NONE, 20000, None)
    print("taken")
except GLib.Error as error:
    print(len(error.message), "InvalidArgs" in error.message)
PY
)
  check "a 10 MB action name is refused without being echoed back" \
    matches "$single_out" '^[0-9]{1,3} True$'
  single_run "$single_dir" --quit
  check "--quit still ends it" equals "$SINGLE_STATUS" 0
  wait_exit "$single_first" 100
}
scenario single_flood_of_commands

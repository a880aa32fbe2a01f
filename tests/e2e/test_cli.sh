# The command line: --dir chooses the folder the clock keeps its files in, --config-home the
# account's settings folder; --help and --version answer without a display; a mistake is named
# and ends with status 2.

# Starts the program with the arguments given, from folder $1, and waits for its clock window.
cli_start() {
  local from=$1
  shift
  (cd "$from" && exec "$HORVANE_BIN" "$@") &
  APP_PID=$!
  wait_clock || { echo "     clock window did not appear"; return 1; }
}

cli_dir_made() {
  mkdir "$dir/elsewhere"
  local cli_dir="$dir/fresh/settings home"
  require cli_start "$dir/elsewhere" --dir "$cli_dir"
  check "--dir makes the missing folder and its parents" test -d "$cli_dir"
  choose "$APP_PID" 410 9 a
  choose "$APP_PID" 410 9 x
  wait_exit "$APP_PID" 50
  APP_PID=""
  check "Exit with Save on Exit ends cleanly" equals "$EXIT_STATUS" 0
  saved=$(cat "$cli_dir/settings.ini" 2>/dev/null)
  check "the settings are saved in the --dir folder" contains "$saved" "mnuSaveOnExit=True"
  check "with every section" equals "$(grep '^\[' <<<"$saved" | tr '\n' ' ')" \
    "[Layout] [Settings] [Cosmetics] [Popups] [Zone] [Window] "
  check "nothing is left in the folder it was started from" \
    equals "$(ls -A "$dir/elsewhere")" ""
}
scenario cli_dir_made

cli_config_home() {
  mkdir "$dir/elsewhere"
  XDG_CONFIG_HOME="$dir/config" require cli_start "$dir/elsewhere" --config-home
  choose "$APP_PID" 410 9 x
  wait_exit "$APP_PID" 50
  APP_PID=""
  check "--config-home runs in \$XDG_CONFIG_HOME/horvane" \
    equals "$(cat "$dir/config/horvane/settings.ini" 2>/dev/null)" \
    $'[Popups]\nmnuSaveOnExit=False'
}
scenario cli_config_home

# No display is needed to answer these.
cli_answers_without_display() {
  mkdir "$dir/elsewhere"
  out=$(env -u DISPLAY "$HORVANE_BIN" --help 2>&1)
  check "--help exits 0" equals "$?" 0
  check "--help names the options" matches "$out" 'Usage: horvane .*--dir <folder>.*--config-home'
  out=$(env -u DISPLAY "$HORVANE_BIN" --version 2>&1)
  check "--version exits 0" equals "$?" 0
  check "--version prints the version" matches "$out" '^horvane [0-9]+\.[0-9]+$'
  out=$(cd "$dir/elsewhere" && env -u DISPLAY "$HORVANE_BIN" --frobnicate 2>&1 >/dev/null)
  check "an unknown option exits 2" equals "$?" 2
  check "and its message names it as typed" contains "$out" "Unknown option '--frobnicate'"
  check "and nothing is written" equals "$(ls -A "$dir/elsewhere")" ""

  # Without a display the program says so and exits 1 before Qt would abort (status 134, a core
  # dump, and advice to reinstall); it writes nothing, not even the folder --dir names.
  no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE
    -u QT_QPA_PLATFORM)
  out=$(cd "$dir/elsewhere" && "${no_display[@]}" "$HORVANE_BIN" --dir made 2>&1 >/dev/null)
  cli_status=$?
  check "without a display it exits 1" equals "$cli_status" 1
  check "and says that DISPLAY is not set" \
    equals "$out" "horvane: cannot open the display (DISPLAY is not set)"
  check "and leaves no core dump and makes no folder" equals "$(ls -A "$dir/elsewhere")" ""
  out=$(cd "$dir/elsewhere" && "${no_display[@]}" DISPLAY=:977 "$HORVANE_BIN" 2>&1 >/dev/null)
  cli_status=$?
  check "with a display that is not there it exits 1" equals "$cli_status" 1
  check "and names that display" equals "$out" 'horvane: cannot open the display ":977"'
}
scenario cli_answers_without_display

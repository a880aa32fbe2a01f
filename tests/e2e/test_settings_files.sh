# Settings files as users have them: a writable settings file in a folder its user cannot add
# files to, a start folder with a long name, a file an editor began with a byte order mark. What
# the user set must reach the file, and the file must stay the user's.

# Starts the clock in directory $1 as the user nobody, without capabilities, and waits for its
# clock window, as start_clock does.
sf_start_as_nobody() {
  (cd "$1" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all \
    --bounding-set=-all env HOME="$dir/home" "$HORVANE_BIN") 2>"$1.err" &
  APP_PID=$!
  wait_clock || { echo "     clock window did not appear"; return 1; }
}

# Turns on "Save on Exit" and exits through the menu of the clock at ($1, $2); waits for the end.
sf_save_and_exit() {
  choose "$APP_PID" "$1" "$2" a
  choose "$APP_PID" "$1" "$2" x
  wait_exit "$APP_PID" 50
  APP_PID=""
}

# Prints the value of key $2 in settings file $1.
sf_value() { sed -n "s/^$2=//p" "$1" | head -1 | tr -d '\r'; }

# Prints "owner:group mode inode" of file $1.
sf_identity() { stat -c '%U:%G %a %i' "$1"; }

# Prints the names in directory $1, one a line.
sf_names() { ls -A "$1"; }

# 1. A user's writable settings file in a folder only root may change: the clock cannot put a
# new file beside it, so it writes the file itself. The drag and the menu's check mark are saved,
# the file keeps its owner, group, mode and inode, and nothing else appears in the folder.
sf_folder_it_cannot_write() {
  chmod 755 "$dir"
  sf_dir=$dir/shared
  mkdir -p "$sf_dir" "$dir/home"
  chown nobody:nogroup "$dir/home"
  printf '; kept by hand\n[Popups]\nmnuSaveOnExit=False\n' >"$sf_dir/settings.ini"
  chown nobody:nogroup "$sf_dir/settings.ini"
  chmod 640 "$sf_dir/settings.ini"
  sf_before=$(sf_identity "$sf_dir/settings.ini")
  require sf_start_as_nobody "$sf_dir"
  xdotool mousemove 410 9 mousedown 1 mousemove 450 60 mousemove 510 209 mouseup 1
  poll 20 not prints "400 0 75 19" geometry "$CLOCK"
  read -r sf_x sf_y _ _ <<<"$(geometry "$CLOCK")"
  sf_save_and_exit $((sf_x + 10)) $((sf_y + 9))
  check "unprivileged user, folder it cannot write: the drag moved the clock" \
    lacks "$sf_x $sf_y" "400 0"
  check "unprivileged user, folder it cannot write: the dragged place is saved" \
    equals "$(sf_value "$sf_dir/settings.ini" txtClkXPos) $(sf_value "$sf_dir/settings.ini" txtClkYPos)" \
    "$sf_x $sf_y"
  check "unprivileged user, folder it cannot write: Save on Exit is saved" \
    equals "$(sf_value "$sf_dir/settings.ini" mnuSaveOnExit)" True
  check "unprivileged user, folder it cannot write: the file keeps owner, group, mode and inode" \
    equals "$(sf_identity "$sf_dir/settings.ini")" "$sf_before"
  check "unprivileged user, folder it cannot write: the user's comment stays" \
    equals "$(head -1 "$sf_dir/settings.ini")" "; kept by hand"
  check "unprivileged user, folder it cannot write: nothing else in the folder" \
    equals "$(sf_names "$sf_dir")" settings.ini
}
scenario sf_folder_it_cannot_write

# 2. A start folder whose path is 200 bytes long: the settings file goes into that folder under
# its own name, and nothing is written in the folder above it.
sf_long_start_folder() {
  sf_parent=$dir/long
  mkdir "$sf_parent"
  sf_name=$(printf 'c%.0s' $(seq 1 $((200 - ${#sf_parent} - 1))))
  sf_long=$sf_parent/$sf_name
  mkdir "$sf_long"
  require start_clock "$sf_long" 2>"$dir/long.err"
  sf_save_and_exit 410 9
  check "200-byte start folder: its own settings file holds the settings" \
    equals "$(sf_value "$sf_long/settings.ini" mnuSaveOnExit)" True
  check "200-byte start folder: nothing written in the folder above" \
    equals "$(sf_names "$sf_parent")" "$sf_name"
}
scenario sf_long_start_folder

# 3. A settings file that starts with a UTF-8 byte order mark: its first section is read (the
# clock stands where it says) and stays the one section of its name when the clock saves.
sf_byte_order_mark() {
  sf_bom=$dir/bom
  mkdir "$sf_bom"
  printf '\357\273\277[Layout]\r\ntxtClkXPos=300\r\ntxtClkYPos=200\r\n[Popups]\r\nmnuSaveOnExit=False\r\n' \
    >"$sf_bom/settings.ini"
  require start_clock "$sf_bom" 2>"$dir/bom.err"
  read -r sf_x sf_y _ _ <<<"$(geometry "$CLOCK")"
  check "byte order mark: the first section places the clock" equals "$sf_x $sf_y" "300 200"
  sf_save_and_exit 310 209
  check "byte order mark: kept at the start of the saved file" \
    equals "$(head -c 11 "$sf_bom/settings.ini" | od -An -c | tr -s ' ')" " 357 273 277 [ L a y o u t ]"
  check "byte order mark: the first section is not written again" \
    equals "$(grep -c 'Layout]' "$sf_bom/settings.ini")" 1
  check "byte order mark: the saved file holds every setting" \
    equals "$(sf_value "$sf_bom/settings.ini" txtClkWidth) $(sf_value "$sf_bom/settings.ini" mnuSaveOnExit)" \
    "75 True"
}
scenario sf_byte_order_mark

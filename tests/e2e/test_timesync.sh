# Time synchronisation against real peers on loopback: xinetd's own daytime service, reported
# as it sends it and used in set mode by a clock that lacks the right to set the time (the
# adapter tests check that message's text), and a server that accepts and never answers, which
# ends in "Connection timed out" after the real 30 seconds. This machine's clock is never
# changed: only a process without CAP_SYS_TIME ever asks.

# True when nothing listens on loopback port $1 just now.
ts_port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# One xinetd service block: name, port, and the lines that say what it serves.
ts_service() {
  printf 'service %s\n{\n    type = UNLISTED%s\n    socket_type = stream\n    protocol = tcp\n' \
    "$1" "$3"
  printf '    wait = no\n    user = %s\n    bind = 127.0.0.1\n    port = %s\n' "$(id -un)" "$2"
  printf '    flags = REUSE\n    disable = no\n%s}\n' "$4"
}

# Starts xinetd with the daytime service on ts_daytime and a silent one (sleep holds the
# connection without a word) on ts_silent, both on free ports; retries when one was taken.
ts_start_xinetd() {
  for _ in 1 2 3 4 5; do
    ts_daytime=$((20000 + RANDOM % 20000))
    ts_silent=$((ts_daytime + 1))
    if ! ts_port_free "$ts_daytime" || ! ts_port_free "$ts_silent"; then
      continue
    fi
    {
      printf 'defaults\n{\n}\n'
      ts_service daytime "$ts_daytime" " INTERNAL" $'    id = daytime-stream\n'
      ts_service silent "$ts_silent" "" $'    server = /bin/sleep\n    server_args = 120\n'
    } >"$dir/xinetd.conf"
    rm -f "$dir/xinetd.log"
    /usr/sbin/xinetd -dontfork -f "$dir/xinetd.conf" -pidfile "$dir/xinetd.pid" \
      -filelog "$dir/xinetd.log" &
    ts_xinetd=$!
    if poll 50 grep -q "Started working: 2 available services" "$dir/xinetd.log"; then
      return 0
    fi
    kill "$ts_xinetd" 2>/dev/null
    wait "$ts_xinetd" 2>/dev/null
    ts_xinetd=""
  done
  return 1
}

# Writes the time server settings: port $1, Set Date $2, Set Time $3.
ts_settings() {
  printf '[NTPSetup]\ntxtNTPServer=127.0.0.1\ntxtNTPPort=%s\ntxtMaxDelta=3600\n' "$1" \
    >"$dir/clock/settings.ini"
  printf 'chkMaxDeltaWarn=1\nchkClockSetNotify=1\nchkSetDate=%s\nchkSetTime=%s\n' "$2" "$3" \
    >>"$dir/clock/settings.ini"
}

# Starts the program in the clock folder as a process that may not set the clock: as nobody
# without CAP_SYS_TIME when this shell is root, as this shell otherwise, if it lacks the right.
ts_unprivileged_clock() {
  local run=()
  if [ "$(id -u)" = 0 ]; then
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all
      --bounding-set=-sys_time env HOME="$dir")
  elif (($(printf '%d' "0x$(sed -n 's/^CapEff:[[:space:]]*//p' /proc/self/status)") >> 25 & 1)); then
    check "this shell lacks the right to set the clock" false
    return 1
  fi
  (cd "$dir/clock" && exec "${run[@]}" "$HORVANE_BIN") &
  APP_PID=$!
  wait_clock || { check "the unprivileged clock starts" false; return 1; }
  ts_synchronise
}

# Chooses NTP Synchronize from the menu of the clock just started, wherever it stands.
ts_synchronise() {
  local x y
  read -r x y _ < <(geometry "$CLOCK")
  choose "$APP_PID" $((x + 10)) $((y + 9)) y || true
}
# True once window $1 is no longer shown. An empty id is no window (xwininfo would wait for a
# click to pick one).
ts_gone() { [ -z "$1" ] || ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Each case has an xinetd of its own, serving from its folder, and its clock in the folder
# "clock" there.
ts_ready() {
  ts_start_xinetd || { check "xinetd serves daytime and a silent port on loopback" false; return 1; }
  mkdir -p "$dir/clock"
}

ts_report_only() {
  ts_ready || return
  ts_settings "$ts_daytime" 0 0
  require start_clock "$dir/clock"
  ts_synchronise
  report=$(wait_window "Report..." || true)
  check "a report-only query shows xinetd's reply in the Report box" test -n "$report"
  [ -n "$report" ] && xdotool key Return
  poll 30 ts_gone "$report"
}

# Set mode as a user without the right to set the clock: xinetd's reply is read and the refusal
# names the missing right. The clock is only ever asked to change without that right.
ts_set_without_the_right() {
  ts_ready || return
  ts_settings "$ts_daytime" 1 1
  chmod 755 "$dir"
  chmod 777 "$dir/clock"
  chmod 666 "$dir/clock/settings.ini"
  if ts_unprivileged_clock; then
    refused=$(wait_window "NTP Data Error!" || true)
    check "without the right to set the clock, set mode reads the reply and shows the refusal" \
      test -n "$refused"
    [ -n "$refused" ] && xdotool key Return
  fi
}

ts_silent_server() {
  ts_ready || return
  ts_settings "$ts_silent" 1 1
  require start_clock "$dir/clock"
  started=$(date +%s)
  ts_synchronise
  error=""
  for _ in $(seq 1 40); do
    error=$(xdotool search --onlyvisible --name '^NTP Error!$' 2>/dev/null | head -1 || true)
    [ -n "$error" ] && break
    sleep 1
  done
  waited=$(($(date +%s) - started))
  check "a server that never answers ends in the error box" test -n "$error"
  check "after the 30 s reply deadline, not before (${waited} s)" \
    test "$waited" -ge 29 -a "$waited" -le 36
  [ -n "$error" ] && xdotool key Return
}

if ! [ -x /usr/sbin/xinetd ]; then
  check "xinetd is installed (scripts/setup --test)" false
else
  scenario ts_report_only
  scenario ts_set_without_the_right
  scenario ts_silent_server
fi

# The clock follows the system's time: a change of the system zone under the running program,
# and steps of the system clock forward and back, show at the next tick, and the ticks stay on
# the new second. The machine's own zone and clock are never touched: the zone change happens in
# a private mount namespace, the clock steps through libfaketime in the program alone.

# Starts the clock in directory $1 through the command given after it; sets APP_PID and CLOCK.
time_start_clock() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@") &
  APP_PID=$!
  wait_clock || { echo "     clock window did not appear"; return 1; }
}

# True when the clock shows the time of zone $1, read just before or just after its text.
time_shows_zone() {
  local before shown after
  before=$(TZ=$1 date +%T)
  shown=$(shown_text "$CLOCK")
  after=$(TZ=$1 date +%T)
  [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}

time_zone_change() {
  local zone=$dir/zone
  cp /usr/share/zoneinfo/Etc/UTC "$zone"
  # In its own mount namespace the program's /etc/localtime is the file this test rewrites.
  # shellcheck disable=SC2016 # expanded by the inner shell
  require time_start_clock "$dir" unshare -m --propagation private sh -c \
    'mount --bind "$1" /etc/localtime && exec "$2"' sh "$zone" "$HORVANE_BIN"
  check "time: the clock starts in the system zone (UTC)" poll 20 time_shows_zone UTC
  sleep 1 # a rewrite in the same second as the first reading keeps the file's time
  cat /usr/share/zoneinfo/Asia/Kolkata >"$zone"
  check "time: a new system zone shows within 2 s" within 20 time_shows_zone Asia/Kolkata
}

if [ ! -e /etc/localtime ] || ! unshare -m --propagation private true 2>/dev/null; then
  skip "time: no private mount namespace here (needs root and /etc/localtime)"
else
  scenario time_zone_change
fi

# True when the clock shows hours and minutes of zone $1, read just before or just after its text.
time_shows_zone_minutes() {
  local before shown after
  before=$(TZ=$1 date +%H:%M)
  shown=$(shown_text "$CLOCK")
  after=$(TZ=$1 date +%H:%M)
  [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}

# The times process $1's threads have gone to sleep and been woken: their voluntary switches.
time_wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# A clock showing minutes only sleeps to the next minute, and still shows a new system zone at
# once, however the zone changes: the file rewritten in place (bound over /etc/localtime), and
# the link replaced by rename (in /etc as the program sees it: an overlay over the real one).
time_minutes_zone_change() {
  local way=$1 zone=$dir/zone
  cp /usr/share/zoneinfo/Etc/UTC "$zone"
  printf '[Settings]\nchkTimeSeconds=0\n' >"$dir/settings.ini"
  mkdir "$dir/upper" "$dir/work"
  if [ "$way" = rewrite ]; then
    mounts='mount --bind "$1" /etc/localtime'
  else
    mounts='mount -t overlay overlay -o "lowerdir=/etc,upperdir=$3/upper,workdir=$3/work" /etc &&
      ln -sfn /usr/share/zoneinfo/Etc/UTC /etc/localtime'
  fi
  # shellcheck disable=SC2016 # expanded by the inner shell
  require time_start_clock "$dir" unshare -m --propagation private sh -c \
    "$mounts"' && exec "$2"' sh "$zone" "$HORVANE_BIN" "$dir"
  check "time ($way): minutes only, the clock starts in the system zone (UTC)" \
    poll 20 time_shows_zone_minutes UTC
  if [ "$way" = rewrite ]; then
    # Once a second would be 15; a minute's change and the window's answers to it are fewer.
    woken=$(time_wakeups "$APP_PID")
    sleep 15
    woken=$(($(time_wakeups "$APP_PID") - woken))
    check "time: minutes only, the program sleeps between minutes ($woken wake-ups in 15 s)" \
      test "$woken" -le 10
  fi
  sleep 1 # a rewrite in the same second as the first reading keeps the file's time
  if [ "$way" = rewrite ]; then
    cat /usr/share/zoneinfo/Asia/Kolkata >"$zone"
  else
    nsenter -t "$APP_PID" -m sh -c 'ln -sfn /usr/share/zoneinfo/Asia/Kolkata /etc/localtime.new &&
      mv -T /etc/localtime.new /etc/localtime'
  fi
  check "time ($way): minutes only, a new system zone shows within 2 s" \
    within 20 time_shows_zone_minutes Asia/Kolkata
}

if [ ! -e /etc/localtime ] || ! unshare -m --propagation private true 2>/dev/null; then
  skip "time: no private mount namespace here (needs root and /etc/localtime)"
else
  for way in rewrite rename; do
    scenario time_minutes_zone_change "$way"
  done
fi

faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)

time_clock_steps() {
  local offset=$dir/offset
  echo "+0" >"$offset"
  # The program's wall clock is the real one plus the offset in the file, read at every call;
  # its monotonic clock, which its timers use, stays real.
  faked() {
    LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$offset FAKETIME_NO_CACHE=1 \
      FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
  }
  # True when the clock shows the faked second, read while that second is well under way, so a
  # display that lagged behind the new second fails. The text is read between two readings of
  # the faked time, and judged only when both fall in the same second, the first at least 0.2 s
  # into it: on a loaded machine reading the text can take longer than the rest of the second.
  # Sets time_sampled when it could judge.
  time_shows_faked() {
    local before shown after
    before=$(faked date +%T.%N)
    shown=$(shown_text "$CLOCK")
    after=$(faked date +%T.%N)
    time_sampled=0
    [ "${before:9:1}" -ge 2 ] && [ "${after:0:8}" = "${before:0:8}" ] || return 1
    time_sampled=1
    [ "$shown" = "${before:0:8}" ] ||
      { echo "     between ${before:0:12} and ${after:0:12} the clock showed $shown"; return 1; }
  }
  # After a step: the new time shows within a tick, then four judged samples in a row all show
  # the faked second.
  time_follows_step() {
    local good=0 tries=0
    echo "$1" >"$offset"
    sleep 1.1
    while [ "$good" -lt 4 ] && [ "$tries" -lt 30 ]; do
      tries=$((tries + 1))
      if time_shows_faked; then
        good=$((good + 1))
      elif [ "$time_sampled" = 1 ]; then
        return 1
      fi
      sleep 0.13
    done
    [ "$good" -ge 4 ]
  }
  ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 \
    require time_start_clock "$dir" env LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$offset" \
    FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$HORVANE_BIN"
  check "time: a step of the clock 2 h forward shows at the next tick, on the new second" \
    time_follows_step "+7200.5"
  check "time: a step of 3 h back shows at the next tick, on the new second" \
    time_follows_step "-3600.3"
}

if [ -z "$faketime_lib" ]; then
  skip "time: libfaketime is not installed"
else
  scenario time_clock_steps
fi

# A wall clock that stands still (libfaketime's absolute time, without "@"; its monotonic clock
# runs on, so the timer's rests end): the kernel's timer, armed for the next second, has long
# passed it, so every wake-up finds the same second. The clock shows that second and the
# program sleeps between looks instead of spinning.
# The processor time process $1 has used, in hundredths of a second.
time_cpu_ticks() {
  awk '{ print $14 + $15 }' /proc/"$1"/stat 2>/dev/null || echo 0
}

time_clock_stands_still() {
  ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 \
    require time_start_clock "$dir" env LD_PRELOAD="$faketime_lib" FAKETIME="2026-12-13 12:00:00" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$HORVANE_BIN"
  check "time: a clock that stands still shows its second" \
    poll 50 test "$(shown_text "$CLOCK")" = "12:00:00"
  # A loop that never sleeps shows in the processor time, not in the wake-ups.
  local used
  used=$(time_cpu_ticks "$APP_PID")
  sleep 4
  used=$(($(time_cpu_ticks "$APP_PID") - used))
  check "time: a clock that stands still does not spin ($used/100 s of processor in 4 s)" \
    test "$used" -le 40
}

if [ -z "$faketime_lib" ]; then
  skip "time: libfaketime is not installed"
else
  scenario time_clock_stands_still
fi

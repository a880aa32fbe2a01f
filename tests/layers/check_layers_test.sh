#!/usr/bin/env bash
# The layer check itself: it passes on the sources as they are, and fails on a copy of them with
# a Qt header, a socket header or an include of a folder above planted in the settings value, and
# on a library of the settings value that calls into the setup dialog.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check="$root/scripts/check-layers"

"$check" "$root/src" || { echo "FAIL: the sources as they are do not pass" >&2; exit 1; }

failed=0
while IFS='|' read -r planted expected; do
  rm -rf "$work/src"
  cp -r "$root/src" "$work/src"
  sed -i "0,/^#include/s||$planted\n#include|" "$work/src/settings/ClockSettings.h"
  if out=$("$check" "$work/src" 2>&1); then
    echo "FAIL: '$planted' in the settings value passed the check" >&2
    failed=1
  elif [[ $out != *"$expected"* ]]; then
    echo "FAIL: '$planted' was refused without saying '$expected': $out" >&2
    failed=1
  else
    echo "ok: $planted refused"
  fi
done <<'CASES'
#include <QString>|src/settings/ClockSettings.h includes a Qt or X11 header
#include <sys/socket.h>|src/settings/ClockSettings.h includes a system-call header
#include <unistd.h>|src/settings/ClockSettings.h includes a system-call header
#include "form/Control.h"|src/settings/ClockSettings.h includes form/, which settings/ may not use
#include "setup/SetupDialog.h"|src/settings/ClockSettings.h includes setup/, which settings/ may not use
CASES

# A folder nobody put on the map is refused too.
rm -rf "$work/src" && cp -r "$root/src" "$work/src"
mkdir "$work/src/misc" && echo '#pragma once' >"$work/src/misc/Thing.h"
if "$check" "$work/src" 2>/dev/null; then
  echo "FAIL: a folder off the map passed the check" >&2
  failed=1
fi

# What the libraries of a build call is checked too: a call from the settings value into the
# setup dialog, through a declaration written by hand that includes nothing, is refused; the same
# call from the program, which may use the dialog, passes.
mkdir "$work/built"
cat >"$work/dialog.cpp" <<'CPP'
namespace horvane { int openSetupDialog() { return 1; } }
CPP
for caller in settings program; do
  cat >"$work/$caller.cpp" <<'CPP'
namespace horvane { int openSetupDialog(); int fromAbove() { return openSetupDialog(); } }
CPP
done
for part in dialog settings program; do
  c++ -c "$work/$part.cpp" -o "$work/$part.o"
done
ar rcs "$work/built/libhorvane_setup.a" "$work/dialog.o"
ar rcs "$work/built/libhorvane_program.a" "$work/program.o"
if "$check" --built "$work/built" "$root/src"; then
  echo "ok: the program's call into the setup dialog passes"
else
  echo "FAIL: the program's call into the setup dialog was refused" >&2
  failed=1
fi
ar rcs "$work/built/libhorvane_settings.a" "$work/settings.o"
if out=$("$check" --built "$work/built" "$root/src" 2>&1); then
  echo "FAIL: the settings value's call into the setup dialog passed" >&2
  failed=1
elif [[ $out != *"src/settings/ calls horvane::openSetupDialog() of src/setup/"* ]]; then
  echo "FAIL: the call was refused without naming it: $out" >&2
  failed=1
else
  echo "ok: the settings value's call into the setup dialog refused"
fi
exit $failed

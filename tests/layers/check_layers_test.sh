#!/usr/bin/env bash
# The layer check itself: it passes on the sources as they are, and fails on a copy of them with
# a Qt header, a socket header or an include of a folder above planted in the settings value.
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
exit $failed

#!/usr/bin/env bash
# Checks the files the package installs beside the program, as desktops and software centres
# read them: the menu and login entries, the AppStream metainfo and the manual page.
set -uo pipefail
data=$(cd "$(dirname "$0")/../../data" && pwd)
failed=0
fail() { echo "FAIL - $1" >&2; failed=1; }

for entry in "$data"/*.desktop; do
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not a valid desktop entry"
  # Desktop entries cannot expand variables or run a shell line: the program finds its folder.
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "horvane --config-home" ] ||
    fail "$(basename "$entry") starts '$exec_line', not 'horvane --config-home'"
done

appstreamcli validate --no-net --pedantic "$data"/*.metainfo.xml || fail "the metainfo does not validate"
# Software centres show the program's licence from here; it must say what LICENSE says.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$data"/*.metainfo.xml ||
  fail "the metainfo does not give the program's licence as GPL-3.0-or-later"
grep -q 'Version 3, 29 June 2007' "$data/../LICENSE" || fail "LICENSE is not the GPL, version 3"

# man reports groff's warnings on standard error; a clean page has none.
warnings=$(MANWIDTH=80 man --warnings=w -l "$data/horvane.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
page=$(MANWIDTH=80 man -l "$data/horvane.1" 2>/dev/null)
for heading in OPTIONS FILES "STARTING AT LOGIN" COPYRIGHT; do
  grep -q "^$heading" <<<"$page" || fail "the manual page has no $heading section"
done

[ "$failed" -eq 0 ] && echo "ok   - desktop entries, metainfo and manual page"
exit "$failed"

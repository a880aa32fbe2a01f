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
  # Each action starts the same folder with its own command.
  while IFS='|' read -r group exec_line; do
    want="horvane --config-home"
    [[ $group == "Desktop Action "* ]] && want="$want --${group#Desktop Action }"
    [ "$exec_line" = "$want" ] ||
      fail "$(basename "$entry") [$group] starts '$exec_line', not '$want'"
  done < <(awk '/^\[/{group=substr($0, 2, length($0) - 2)} /^Exec=/{print group "|" substr($0, 6)}' "$entry")
done
# Desktops find the running program's D-Bus name from the menu entry's file name.
menu_entry="$data/io.github.horvane.horvane.desktop"
[ -f "$menu_entry" ] || fail "the menu entry is not named after the application ID"
# Docks and window lists match the clock's windows to the entry by their class, as on X11 the
# program names no entry on its windows.
grep -qx 'StartupWMClass=Horvane' "$menu_entry" 2>/dev/null ||
  fail "the menu entry does not name the windows' class Horvane"
for action in new-clock settings; do
  grep -q "^Actions=.*\b$action;" "$menu_entry" 2>/dev/null || fail "the menu entry lacks the action $action"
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

#!/usr/bin/env bash
# Checks a built Debian package: exactly the expected files, the dependencies dpkg-shlibdeps
# worked out, a program inside that runs, and lintian's judgement: no error, warnings listed.
# Usage: tests/package/check_deb.sh PACKAGE.deb
set -uo pipefail
deb=${1:?usage: check_deb.sh PACKAGE.deb}
failed=0
fail() { echo "FAIL - $1" >&2; failed=1; }

expected="/usr/bin/horvane
/usr/libexec/horvane/horvane-picture
/usr/share/applications/io.github.horvane.horvane.desktop
/usr/share/doc/horvane/changelog.gz
/usr/share/doc/horvane/copyright
/usr/share/horvane/horvane-autostart.desktop
/usr/share/icons/hicolor/128x128/apps/horvane.png
/usr/share/icons/hicolor/16x16/apps/horvane.png
/usr/share/icons/hicolor/24x24/apps/horvane.png
/usr/share/icons/hicolor/256x256/apps/horvane.png
/usr/share/icons/hicolor/32x32/apps/horvane.png
/usr/share/icons/hicolor/48x48/apps/horvane.png
/usr/share/icons/hicolor/64x64/apps/horvane.png
/usr/share/icons/hicolor/scalable/apps/horvane.svg
/usr/share/man/man1/horvane.1.gz
/usr/share/metainfo/io.github.horvane.horvane.metainfo.xml"
# Files only, as paths without the leading dot; folders come and go with them.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t --no-recursion | grep -v '/$' | sed 's/^\.//' | LC_ALL=C sort)
if [ "$files" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  fail "the file list differs:"
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$files") >&2
fi

[ "$(dpkg-deb -f "$deb" Package)" = horvane ] || fail "the package is not called horvane"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libqt6dbus6 libwmf-0.2-7 libemf2svg1 libx11-6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
version=$(env -u DISPLAY "$work/usr/bin/horvane" --version 2>&1)
[ "$version" = "horvane $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the packaged program says '$version' for --version"
[ "$(stat -c %a "$work/usr/bin/horvane")" = 755 ] || fail "the program is not executable by all"
png_size=$(file -b "$work/usr/share/icons/hicolor/16x16/apps/horvane.png")
[[ $png_size == *"16 x 16"* ]] || fail "the 16x16 icon is $png_size"

# Errors are what Debian would not ship; warnings and lesser tags are shown for a person to judge.
if command -v lintian >/dev/null; then
  # Its note that root should not run it is no finding about the package.
  tags=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2))
  lintian_status=$?
  [ -z "$tags" ] || sed 's/^/     lintian: /' <<<"$tags"
  [ "$lintian_status" -eq 0 ] || fail "lintian finds errors in the package (status $lintian_status)"
else
  fail "lintian is not installed (scripts/setup --test)"
fi

[ "$failed" -eq 0 ] && echo "ok   - $(basename "$deb"): files, dependencies, program, lintian"
exit "$failed"

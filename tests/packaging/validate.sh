#!/usr/bin/env bash
# Installs the build into a scratch prefix, validates the desktop entry and
# the AppStream metainfo, builds the Debian package and runs lintian on it.
# The desktop entry must name the installed icon, and a program that usr/bin
# of both the install and the package holds.
# Validators are judged by what they print, not only by their exit codes.
# Every file that names the version or the desktop id must name the ones of
# the build (project() in CMakeLists.txt).
# With WEB_DIR (the web page's build), the page and what hosting it needs are
# installed and packaged under share/quorbit/web.
# Usage: validate.sh BUILD_DIR VERSION APP_ID [WEB_DIR]
set -euo pipefail

build=$1
version=$2
id=$3
web=${4:-}
web_files=()
if [ -n "$web" ]; then
  web_files=(share/quorbit/web/{quorbit.html,quorbit.webmanifest,sw.js,quorbit-icon.svg,quorbit-icon-256.png})
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

cmake --install "$build" --prefix "$work/usr" >/dev/null

for f in bin/quorbit bin/quorbit-calc share/man/man1/quorbit-calc.1.gz \
         share/quorbit/quorbit-calc.schema.json \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man1/quorbit.1.gz share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
         "${web_files[@]}"; do
  [ -f "$work/usr/$f" ] || fail "not installed: $f"
done

grep -q "<release version=\"$version\"" "$work/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"
grep -q "<id>$id</id>" "$work/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's id is not $id"
grep -qx "Icon=$id" "$work/usr/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"
# The entry's command is the program installed in usr/bin (lintian only warns,
# desktop-command-not-in-package, when it names one the package lacks).
program=$(sed -n '/^Exec=/{s/^Exec=\([^ ]*\).*/\1/p;q}' "$work/usr/share/applications/$id.desktop")
[ "$program" = quorbit ] || fail "the desktop entry's Exec= runs '$program', not quorbit"
[ -x "$work/usr/bin/$program" ] || fail "the desktop entry's Exec= names '$program', not installed in usr/bin"
gzip -dc "$work/usr/share/man/man1/quorbit.1.gz" | head -n 1 | grep -q "\"Quorbit $version\"" ||
  fail "the manual page's version is not $version"
gzip -dc "$work/usr/share/doc/quorbit/changelog.gz" | head -n 1 | grep -q "^quorbit ($version)" ||
  fail "the changelog's newest entry is not $version"
grep -q "kVersion = \"$version\"" "$build/version/Version.h" || fail "Version.h does not hold $version"

# The installed quorbit-calc reports the build's version, and its manual page
# carries it and renders without warnings.
[ "$("$work/usr/bin/quorbit-calc" --version)" = "quorbit-calc $version" ] ||
  fail "quorbit-calc --version does not report $version"
gzip -dc "$work/usr/share/man/man1/quorbit-calc.1.gz" | grep -q "^\.TH QUORBIT-CALC 1 .*\"Quorbit $version\"" ||
  fail "quorbit-calc.1 does not carry version $version"
out=$(gzip -dc "$work/usr/share/man/man1/quorbit-calc.1.gz" | groff -man -ww -z 2>&1 || true)
[ -z "$out" ] || fail "quorbit-calc.1: $out"

# desktop-file-validate 0.26 (Debian 12) predates SingleMainWindow, a key of
# the Desktop Entry format since 1.5: that one message is expected; any other
# line is a finding.
out=$(desktop-file-validate "$work/usr/share/applications/$id.desktop" 2>&1 || true)
rest=$(printf '%s\n' "$out" | grep -v 'key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"' | grep -v '^$' || true)
[ -z "$rest" ] || fail "desktop-file-validate: $rest"

out=$(appstreamcli validate --no-net --no-color "$work/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli exited non-zero: $out"
if printf '%s\n' "$out" | grep -qE '^(E|W):'; then
  fail "appstreamcli: $out"
fi

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$build"/quorbit_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
  [ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "package section is not graphics"
  dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
  dpkg-deb -x "$deb" "$work/deb"
  [ -x "$work/deb/usr/bin/$program" ] || fail "the desktop entry's Exec= names '$program', not in the package's usr/bin"
  file "$work/deb/usr/bin/quorbit" | grep -q ', stripped' || fail "packaged binary is not stripped"
  file "$work/deb/usr/bin/quorbit-calc" | grep -q ', stripped' || fail "packaged quorbit-calc is missing or not stripped"
  [ -f "$work/deb/usr/share/man/man1/quorbit-calc.1.gz" ] || fail "package lacks quorbit-calc.1.gz"
  for f in "${web_files[@]}"; do
    cmp -s "$web/$(basename "$f")" "$work/deb/usr/$f" || fail "package lacks $f, or holds another"
  done
  out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  if printf '%s\n' "$out" | grep -q '^E:'; then
    fail "lintian: $out"
  fi
else
  fail "no package built"
fi

[ "$status" -eq 0 ] && echo "packaging: 1 passed, 0 failed"
exit "$status"

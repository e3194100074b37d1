#!/usr/bin/env bash
# The real program on a private headless Wayland compositor (weston), driven
# through AT-SPI accessibility as a screen reader would: it starts natively
# on Wayland, the Help and About buttons open and close their windows, a
# second start hands over to the running one and ends, and SIGTERM closes the
# window like any close, storing the five choices; the About window shows its
# banner whole under Qt's own title bar, and the help page's tabs read as page
# tabs. Nothing may be printed on
# stderr: the compositor places the windows itself, and the program must not
# complain where it cannot.
# Usage: run.sh QUORBIT_BINARY OUTPUT_DIR
# Exits 77 (CTest's skip code) when weston, ImageMagick or the accessibility tools are missing.
set -euo pipefail

binary=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
accessible=$here/../e2e/accessible.py

for tool in weston weston-screenshooter dbus-run-session strace convert identify /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# A session bus of our own, so the accessibility bus and its registry are ours too.
source "$here/../e2e/private-bus.sh"
in_private_bus "$0" "$@"

source "$here/../e2e/session.sh"

# What the accessibility tree shows; each call bounded.
a11y() { timeout 20 /usr/bin/python3 "$accessible" "$@"; }
windows_of() { a11y windows "$1" | sort | tr '\n' '|'; }

private_folders
settings=$XDG_CONFIG_HOME/Quorbit/Quorbit.conf

# The pixman renderer and the debug extension let weston-screenshooter take a picture.
socket=quorbit-test-$$
weston --backend=headless-backend.so --use-pixman --debug --no-config --width=1024 --height=768 \
  --idle-time=0 --socket="$socket" >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for '[ -S "$XDG_RUNTIME_DIR/$socket" ]' 200 || fail "weston did not start"

export WAYLAND_DISPLAY=$socket
export QT_QPA_PLATFORM=wayland
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DISPLAY

# 1. The first start shows the main window.
"$binary" >"$work/first.log" 2>"$work/first.err" &
first=$!
pids+=("$first")
wait_for '[ "$(windows_of $first)" = "Quorbit|" ]' 300 || fail "the main window did not appear"

# 2. Help and About open and close each other, as on any desktop. The
# expected titles are patterns: the About window's carries the version.
help='Quorbit Help (General)'
while read -r button expected; do
  a11y press "$first" "$button" || fail "could not press $button"
  wait_for '[[ "$(windows_of $first)" == $expected ]]' 100 ||
    fail "after $button expected windows $expected, found $(windows_of "$first")"
done <<EOF
Help Quorbit|$help|
About Quorbit|Version *|
Help Quorbit|$help|
About Quorbit|Version *|
EOF
# The About window shows the whole banner, its last pixel row too, below the
# title bar Qt draws itself here: checked in a screenshot, taken again until
# the window has been drawn.
banner=$here/../../resources/about.png
about_whole() {
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && timeout 10 weston-screenshooter >/dev/null 2>&1) &&
    mv "$work"/wayland-screenshot-*.png "$outdir/wayland-about.png" &&
    /usr/bin/python3 "$here/picture-shown.py" "$outdir/wayland-about.png" "$banner" >"$work/banner.out"
}
wait_for about_whole 100 ||
  fail "About does not show the whole banner: $(cat "$work/banner.out" 2>/dev/null || echo no screenshot)"
a11y press "$first" Help || fail "could not press Help"
wait_for '[ "$(windows_of $first)" = "Quorbit|$help|" ]' 100 || fail "Help did not close About"

# The help page's tabs are what a screen reader calls tabs, the page's own
# selected, each with its place in the row.
tabs=$(a11y tabs "$first") || fail "could not read the tabs"
expected_tabs="General|page tab|selected|1 of 5
Scan Area|page tab||2 of 5
Quality|page tab||3 of 5
File|page tab||4 of 5
Print|page tab||5 of 5"
[ "$tabs" = "$expected_tabs" ] || fail "the help page's tabs read: $tabs"

# 3. Choices that differ from the defaults, so that storing them shows.
for option in Inches A3; do
  a11y press "$first" "$option" || fail "could not select $option"
done

# 4. A second start hands the raise request (with its activation token) to the
# running one and ends; it opens no window and stores nothing. WAYLAND_DEBUG
# shows which globals the compositor offers.
token=quorbit-test-token
WAYLAND_DEBUG=client XDG_ACTIVATION_TOKEN=$token timeout 30 \
  strace -f -qq -e trace=write,read,sendto,recvfrom -s 64 -o "$work/second.strace" \
  "$binary" >"$work/second.log" 2>"$work/second.debug" ||
  fail "the second start did not end by itself with status 0"
grep -qF "\"raise $token\\n\"" "$work/second.strace" || fail "the second start sent no raise request"
grep -qF '"ok\n"' "$work/second.strace" || fail "the running instance did not answer the raise request"
if grep -q '"xdg_activation_v1"' "$work/second.debug"; then
  echo "the compositor offers xdg_activation_v1: the token lets the running window take the focus"
else
  echo "the compositor offers no xdg_activation_v1: the running window is asked to come forward, the compositor decides"
fi
grep -vE '^\[ *[0-9]+\.[0-9]+\] ' "$work/second.debug" >"$work/second.err" || true
[ ! -s "$work/second.err" ] || fail "the second start printed on stderr"
kill -0 "$first" 2>/dev/null || fail "the running instance ended"
[ "$(windows_of "$first")" = "Quorbit|$help|" ] || fail "windows changed: $(windows_of "$first")"
[ ! -e "$settings" ] || fail "the second start wrote the settings"

# 5. SIGTERM closes the window like any close: the choices are stored.
kill -TERM "$first"
wait_for "! kill -0 $first" 200 || fail "SIGTERM did not end the program"
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f "$settings" ] || fail "no settings file at $settings"
for line in Units=False PaperSize=False ScanRes=600 PrintRes=300 ImageDepth=24; do
  grep -qx "$line" "$settings" || fail "settings file lacks $line: $(cat "$settings")"
done

[ ! -s "$work/first.err" ] || fail "the program printed on stderr"
echo "wayland: 1 passed, 0 failed"

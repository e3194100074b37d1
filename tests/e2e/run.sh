#!/usr/bin/env bash
# End-to-end run of the real program on a private X server, driven by real X
# key events under a US and a German keyboard layout: the worked example
# (7.4 x 8.6 in, 600 dpi, 24 bits, print 300 dpi, A4) whose eleven results are
# read back through accessibility (AT-SPI, as a screen reader hears them), the
# entry filter, the access keys, closing, the stored choices, and a second
# start that must hand over to the first and end.
# Usage: run.sh QUORBIT_BINARY OUTPUT_DIR
set -euo pipefail

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: python3-pyatspi is not installed (script/bootstrap installs it)" >&2; exit 1; }

# A session bus of our own, so the accessibility bus and its registry are ours too.
source "$(dirname "$0")/private-bus.sh"
in_private_bus "$0" "$@"

binary=$1
outdir=$2
accessible=$(cd "$(dirname "$0")" && pwd)/accessible.py
source "$(dirname "$0")/session.sh"
start_x
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
private_folders
settings=$XDG_CONFIG_HOME/Quorbit/Quorbit.conf

windows() { xdotool search --onlyvisible --name '^Quorbit$' 2>/dev/null || true; }

start() {
  "$binary" >>"$work/quorbit.log" 2>&1 &
  pids+=($!)
  last_pid=$!
}

# What the program's windows announce; each call bounded.
a11y() { timeout 20 /usr/bin/python3 "$accessible" "$@"; }

# The eleven results of the worked example, as their labels announce them.
expected_results=(
  "Pixel dimensions (W x H): 4440 x 5160"
  "File size in KB: 67120"
  "File size in MB: 65.5"
  "File size exceeds 50MB"
  "Maximum print width: 14.8"
  "Maximum print height: 17.2"
  "Print orientation: Portrait Orientation"
  "Print side of the second percentage: H"
  "Print side of the first percentage: W"
  "Percentage of the paper's shorter side: 179"
  "Percentage of the paper's longer side: 147"
)

has_all_results() {
  local names line
  names=$(a11y names "$1") || return 1
  for line in "${expected_results[@]}"; do
    grep -qxF "$line" <<<"$names" || return 1
  done
}

# Empties the entry box with the focus (Home, Shift+End, Delete: keys the
# filter lets through), types $1 and checks that the box called $2 holds $3.
retype() {
  local typed=$1 box=$2 want=$3
  xdotool key Home shift+End Delete
  xdotool type --delay 60 "$typed"
  wait_for '[ "$(a11y text "$first" "$box")" = "$want" ]' 50 ||
    fail "[$layout] typing '$typed' left '$(a11y text "$first" "$box")' in $box, expected '$want'"
}

# 1. Under each layout, from an empty store: the entry filter, the worked
# example with Inches chosen by Alt+I, A3 by Alt+3, close by Alt+C.
for layout in us de; do
  setxkbmap "$layout" || fail "setxkbmap $layout"
  setxkbmap -query | grep -qE "^layout: +$layout\$" || fail "the layout is not $layout: $(setxkbmap -query)"
  rm -rf "$XDG_CONFIG_HOME/Quorbit"
  start
  first=$last_pid
  wait_for '[ -n "$(windows)" ]' 150 || fail "[$layout] the main window did not appear"
  window=$(windows | head -n 1)
  # No window manager runs here: give the window the keyboard focus ourselves,
  # and let it settle before typing (a loaded machine is slow to map it).
  wait_for "xdotool windowfocus --sync $window && [ \"\$(xdotool getwindowfocus)\" = $window ]" 100 ||
    fail "[$layout] the main window did not take the focus"
  wait_for 'a11y windows "$first" | grep -qx Quorbit' 100 ||
    fail "[$layout] the program does not show up in the accessibility tree"
  sleep 0.5
  # The focus starts in the width box. The slash and the letter are dropped;
  # the full stop, the digits and the colon are kept.
  retype "2/5.4" "Scan area width" "25.4"
  retype "a:" "Scan area width" ":"
  retype "7.4" "Scan area width" "7.4"
  xdotool key Tab
  xdotool type --delay 60 "8.6"
  # Alt+I moves the focus to Inches; Enter there still presses Enter. An
  # access key clicks its button with a short animation: Enter waits for it.
  xdotool key alt+i
  wait_for 'a11y checked "$first" Inches' 50 || fail "[$layout] Alt+I did not select Inches"
  xdotool key Return
  wait_for 'has_all_results "$first"' 50 ||
    fail "[$layout] results differ from the worked example: $(a11y names "$first" | tr '\n' '|')"
  import -window root "$outdir/e2e-after-enter-$layout.png" 2>/dev/null || true
  xdotool key alt+3
  wait_for 'a11y checked "$first" A3' 50 || fail "[$layout] Alt+3 did not select A3"
  xdotool key alt+c
  wait_for "! kill -0 $first" 100 || fail "[$layout] Alt+C did not end the program"

  [ -f "$settings" ] || fail "[$layout] no settings file at $settings"
  for line in Units=False PaperSize=False ScanRes=600 PrintRes=300 ImageDepth=24; do
    grep -qx "$line" "$settings" || fail "[$layout] settings file lacks $line: $(cat "$settings")"
  done
  echo "[$layout] results as in the worked example; settings after close: $(tr '\n' ' ' <"$settings")"
done

# 2. A second start hands over to the running one and ends; one window stays.
start
first=$last_pid
wait_for '[ -n "$(windows)" ]' 150 || fail "the main window did not appear again"
before=$(md5sum "$settings")
start
second=$last_pid
wait_for "! kill -0 $second" 100 || fail "the second instance did not end"
sleep 0.3
count=$(windows | wc -l)
[ "$count" -eq 1 ] || fail "expected one window, found $count"
[ "$(md5sum "$settings")" = "$before" ] || fail "the second instance wrote the settings"
import -window root "$outdir/e2e-screenshot.png" 2>/dev/null || true
xdotool key --window "$(windows | head -n 1)" alt+c
wait_for "! kill -0 $first" 100 || fail "the first instance did not end"

echo "e2e: 1 passed, 0 failed"

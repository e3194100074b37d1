#!/usr/bin/env bash
# End-to-end run of the real program on a private X server, driven by real X
# key events: a calculation, a change of units, closing, the stored choices,
# and a second start that must hand over to the first and end.
# Usage: run.sh QUORBIT_BINARY OUTPUT_DIR
set -euo pipefail

binary=$1
outdir=$2
work=$(mktemp -d)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
  done
  exit 1
}

# Waits up to $2 tenths of a second for command $1 to succeed.
wait_for() {
  local tries=$2
  until eval "$1" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# A server of our own. Xvfb picks a free display number itself (-displayfd),
# so runs started at the same moment never share one. -noreset keeps it up
# between clients: a reset as the last client leaves refuses new connections
# for a moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for '[ -s "$work/display" ]' 100 || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
wait_for "xdpyinfo" 100 || fail "Xvfb does not answer on $DISPLAY"

export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/Quorbit/Quorbit.conf

windows() { xdotool search --onlyvisible --name '^Quorbit$' 2>/dev/null || true; }

start() {
  "$binary" >>"$work/quorbit.log" 2>&1 &
  pids+=($!)
  last_pid=$!
}

# 1. A calculation, Inches by Alt+I, close by Alt+C.
start
first=$last_pid
wait_for '[ -n "$(windows)" ]' 150 || fail "the main window did not appear"
window=$(windows | head -n 1)
# No window manager runs here: give the window the keyboard focus ourselves,
# and let it settle before typing (a loaded machine is slow to map it).
wait_for "xdotool windowfocus --sync $window && [ \"\$(xdotool getwindowfocus)\" = $window ]" 100 ||
  fail "the main window did not take the focus"
sleep 0.5
xdotool type --delay 60 "7.4"
xdotool key Tab
xdotool type --delay 60 "8.6"
xdotool key Return
sleep 0.5
import -window root "$outdir/e2e-after-enter.png" 2>/dev/null || true
xdotool key alt+i
sleep 0.2
xdotool key alt+c
wait_for "! kill -0 $first" 100 || fail "Alt+C did not end the program"

[ -f "$settings" ] || fail "no settings file at $settings"
for line in Units=False PaperSize=True ScanRes=600 PrintRes=300 ImageDepth=24; do
  grep -qx "$line" "$settings" || fail "settings file lacks $line: $(cat "$settings")"
done
echo "settings after close: $(tr '\n' ' ' <"$settings")"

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

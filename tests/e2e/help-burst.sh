#!/usr/bin/env bash
# Bursts of real clicks (XTest) on the help pages' tabs, on a private X server
# with openbox: a double click while the program is stalled (stopped for half
# a second, as on a loaded machine), the close box with a tab click queued
# behind it, two tabs back to back and 200 clicks without a pause. After each
# the program must still run with exactly one help page open (none after the
# close box), and the page must carry the window icon. Last, the About window
# must ask to stay off the taskbar, which a help page must not.
# Usage: help-burst.sh QUORBIT_BINARY
set -euo pipefail

binary=$1
source "$(dirname "$0")/session.sh"
start_x
start_openbox
export QT_QPA_PLATFORM=xcb
private_folders

start_quorbit "$binary"

pages() { xdotool search --onlyvisible --name '^Quorbit Help \(' 2>/dev/null || true; }
page_count() { pages | grep -c . || true; }

# The middle of each tab spot, in the page's client pixels (96 dpi), General ... Print.
tab_x=(50 146 242 337 433)
tab_y=14

# Screen position of a tab on the open page: "x y".
tab_at() {
  local page
  page=$(pages | head -n 1)
  [ -n "$page" ] || fail "no help page is open"
  local info left top
  info=$(xwininfo -id "$page")
  left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  echo "$((left + tab_x[$1])) $((top + tab_y))"
}

open_help() {
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool key alt+h
  wait_for '[ "$(page_count)" -eq 1 ]' 50 || fail "Help did not open one page"
  sleep 0.3
}

# After a burst: still running, with this many help pages open.
check() {
  local what=$1 expected=$2
  sleep 0.8
  kill -0 "$pid" 2>/dev/null || fail "$what: the program ended"
  local count
  count=$(page_count)
  [ "$count" -eq "$expected" ] || fail "$what: $count help pages open, expected $expected"
  echo "ok: $what"
}

# 1. Double clicks on a tab (150 ms apart) while the program is stopped.
open_help
for tab in 2 3 1; do
  read -r x y < <(tab_at "$tab")
  xdotool mousemove "$x" "$y"
  kill -STOP "$pid"
  xdotool click --repeat 2 --delay 150 1
  sleep 0.35
  kill -CONT "$pid"
  check "stalled double click on tab $tab" 1
done

# 2. The close box (openbox closes the active window on Alt+F4) with a tab
#    click queued behind it.
page=$(pages | head -n 1)
xdotool windowactivate --sync "$page" 2>/dev/null
read -r x y < <(tab_at 4)
xdotool mousemove "$x" "$y"
kill -STOP "$pid"
xdotool key alt+F4
sleep 0.1
xdotool click 1
sleep 0.4
kill -CONT "$pid"
check "close box, then a tab click" 0

# 3. Two tabs back to back, with no pause between the clicks.
open_help
read -r x1 y1 < <(tab_at 2)
read -r x2 y2 < <(tab_at 4)
xdotool mousemove "$x1" "$y1" click 1 mousemove "$x2" "$y2" click 1
check "two tabs back to back" 1

# 4. 200 clicks on the tab spots without a pause.
read -r left top < <(tab_at 0)
left=$((left - tab_x[0]))
burst=()
for i in $(seq 0 199); do
  burst+=(mousemove "$((left + tab_x[i % 5]))" "$top" click 1)
done
xdotool "${burst[@]}"
check "200 clicks without a pause" 1

# Every window carries the program's icon.
for window in "$main" "$(pages | head -n 1)"; do
  xprop -id "$window" _NET_WM_ICON | grep -q "Icon" ||
    fail "window $window has no icon"
done
import -window root "$work/shot.png" 2>/dev/null || true

# The About window is marked to stay off the taskbar; a help page keeps its
# entry.
page=$(pages | head -n 1)
xprop -id "$page" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
  fail "the help page is kept off the taskbar"
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+a
wait_for '[ -n "$(xdotool search --onlyvisible --name "^Version ")" ]' 50 ||
  fail "About did not open"
about=$(xdotool search --onlyvisible --name '^Version ' | head -n 1)
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the About window is not kept off the taskbar"
echo "ok: only the About window stays off the taskbar"

xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+c
wait_for "! kill -0 $pid" 100 || fail "Alt+C did not end the program"
echo "help-burst: passed"

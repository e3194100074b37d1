#!/usr/bin/env bash
# Where the windows stand, measured on a private 1024x768 X server with
# openbox at 96, 120, 144 and 192 logical dpi (Xft.dpi) and at a Qt scale
# factor of 2: the main window centred by its outer size (frame included),
# the first help page on the main window's corner, and a page dragged to
# (155,149) and left by each tab in turn replaced by pages on that very
# pixel. Prints every outer corner it measures (X server pixels).
# Usage: help-placement.sh QUORBIT_BINARY
set -euo pipefail

binary=$1
source "$(dirname "$0")/session.sh"
app="" # the program measured now
trap 'for p in $app; do kill "$p" 2>/dev/null || true; done; session_cleanup' EXIT
start_x
start_openbox
export QT_QPA_PLATFORM=xcb
private_folders

# Every measurement runs; the failures are counted and end the run at the close.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# "left top width height" of a window's outer rectangle, frame included.
outer() {
  local info left top width height l r t b
  info=$(xwininfo -id "$1")
  left=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  width=$(awk '/Width:/ { print $2 }' <<<"$info")
  height=$(awk '/Height:/ { print $2 }' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((left - l)) $((top - t)) $((width + l + r)) $((height + t + b))"
}

corner() { outer "$1" | awk '{ print "(" $1 "," $2 ")" }'; }

# The middle of each tab spot in logical client pixels, and the page names.
tabs=("242 Quality" "337 File" "433 Print" "146 Scan Area" "50 General")

measure() {
  local dpi=$1 scale=$2
  echo "Xft.dpi: $dpi" | xrdb -merge
  QT_SCALE_FACTOR=$scale "$binary" >>"$work/quorbit.log" 2>&1 &
  app=$!
  wait_for '[ -n "$(find_window "^Quorbit$")" ]' 150 || { fail "$dpi dpi: no main window"; return; }
  local main line first
  main=$(find_window '^Quorbit$')
  first=$(corner "$main") # as soon as it is mapped and framed
  sleep 1.2 # any settling is over by now
  read -r left top width height < <(outer "$main")
  line="dpi $dpi scale $scale: main ($left,$top) ${width}x$height (first seen at $first)"
  [ "$first" = "($left,$top)" ] ||
    fail "$dpi dpi x$scale: the main window was first seen at $first, then moved to ($left,$top)"
  # Centred by the outer size: the spare room split in twips, then rounded to a
  # whole pixel, so at most half a pixel either way.
  local dx=$((2 * left - (1024 - width))) dy=$((2 * top - (768 - height)))
  { [ "$dx" -ge -1 ] && [ "$dx" -le 1 ] && [ "$dy" -ge -1 ] && [ "$dy" -le 1 ]; } ||
    fail "$dpi dpi x$scale: main window at ($left,$top) is not centred by its ${width}x$height"

  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool key alt+h
  wait_for '[ -n "$(find_window "^Quorbit Help \(General\)$")" ]' 50 || { fail "no help page"; return; }
  sleep 0.8
  local page
  page=$(find_window '^Quorbit Help \(General\)$')
  line+=", General $(corner "$page")"
  [ "$(corner "$page")" = "($left,$top)" ] ||
    fail "$dpi dpi x$scale: the first page opened at $(corner "$page"), not at ($left,$top)"
  xdotool windowmove "$page" 155 149
  sleep 0.6
  line+=", dragged to $(corner "$page")"
  local ratio
  ratio=$(awk -v d="$dpi" -v s="$scale" 'BEGIN { print d / 96 * s }')
  for tab in "${tabs[@]}"; do
    local x=${tab%% *} name=${tab#* } info cx cy
    info=$(xwininfo -id "$page")
    cx=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    cy=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    xdotool mousemove "$(awk -v c="$cx" -v r="$ratio" -v t="$x" 'BEGIN { printf "%d", c + t * r }')" \
      "$(awk -v c="$cy" -v r="$ratio" 'BEGIN { printf "%d", c + 14 * r }')" click 1
    wait_for '[ -n "$(find_window "^Quorbit Help \($name\)$")" ]' 50 || { fail "no $name page"; return; }
    sleep 0.5
    page=$(find_window "^Quorbit Help \($name\)$")
    line+=", $name $(corner "$page")"
    [ "$(corner "$page")" = "(155,149)" ] ||
      fail "$dpi dpi x$scale: the $name page opened at $(corner "$page"), not at (155,149)"
  done
  echo "$line"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

for dpi in 96 120 144 192; do
  measure "$dpi" 1
done
measure 96 2
[ "$failures" -eq 0 ] || exit 1
echo "help-placement: passed"

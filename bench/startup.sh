#!/usr/bin/env bash
# Start-up time and peak memory of quorbit against its floor, on a private X
# server with a window manager. The floor (quorbit_floor_window) draws all of
# the main window's visible text in the same fonts and its boxes as plain
# rectangles: a window with that text cannot appear sooner. Two smaller
# windows are shown for context: an empty one and one with a single label.
#
# Start-up is the time from the program's exec until its first drawing into
# its mapped window (XDamage); memory is the peak resident size (VmHWM). The
# CPU time the program used up to that drawing is shown too: a busy machine
# stretches the time on the clock much more than that. The
# programs run interleaved, round after round, in an order that rotates, so
# that a slow moment of the machine falls on all of them alike; the verdict is
# the median over the rounds of quorbit's time divided by the floor's in the
# same round.
# Targets: at most 1.10 times the floor, and at most 3 MiB more peak memory.
# Exits 1 when a target is missed, 2 when the run itself failed.
# Usage: bench/startup.sh [BUILD_DIR [ROUNDS]]     (defaults: build, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-30}
max_ratio=1.10
max_extra_mib=3

cmake --build "$build" --target quorbit quorbit_floor_window quorbit_minimal_window \
  quorbit_startup_probe >/dev/null
probe=$build/quorbit_startup_probe
[ -x "$probe" ] || { echo "no $probe: install libxdamage-dev (script/bootstrap)" >&2; exit 2; }
command -v openbox >/dev/null || { echo "openbox is not installed (script/bootstrap)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself (-displayfd).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb does not answer on $DISPLAY" >&2; exit 2; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "openbox did not start" >&2; exit 2; }

# quorbit's settings store and lock go to throw-away folders.
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

names=(quorbit floor empty label)
commands=("$build/quorbit" "$build/quorbit_floor_window" "$build/quorbit_minimal_window"
  "$build/quorbit_minimal_window text")
count=${#names[@]}
for i in "${!names[@]}"; do
  $probe ${commands[$i]} >/dev/null # warm the disk cache
done
# Each line of rounds.txt: the round, then "ms KiB cpu-ms" of each program in order.
for round in $(seq "$rounds"); do
  line=$round
  results=()
  for k in $(seq 0 $((count - 1))); do
    i=$(((round + k) % count))
    results[$i]=$($probe ${commands[$i]}) || { echo "${names[$i]}: no window" >&2; exit 2; }
  done
  for i in "${!names[@]}"; do line="$line ${results[$i]}"; done
  echo "$line" >>"$work/rounds.txt"
done

# quartiles: prints min, lower quartile, median, upper quartile, max.
quartiles() {
  sort -g | awk '{ v[NR] = $1 }
    function q(p,   h, l) { h = 1 + (NR - 1) * p; l = int(h); return v[l] + (h - l) * (v[l + (l < NR)] - v[l]) }
    END { printf "%s %s %s %s %s\n", v[1], q(0.25), q(0.5), q(0.75), v[NR] }'
}
column() { awk -v c="$1" '{ print $c }' "$work/rounds.txt"; }

printf '%-8s %8s %8s %9s %8s %8s %9s %9s\n' program "min ms" "q1 ms" "median ms" "q3 ms" "max ms" \
  "cpu ms" "peak MiB"
for i in "${!names[@]}"; do
  read -r mn q1 md q3 mx < <(column $((2 + 3 * i)) | quartiles)
  read -r _ _ kib _ _ < <(column $((3 + 3 * i)) | quartiles)
  read -r _ _ cpu _ _ < <(column $((4 + 3 * i)) | quartiles)
  printf '%-8s %8.1f %8.1f %9.1f %8.1f %8.1f %9.1f %9.2f\n' "${names[$i]}" "$mn" "$q1" "$md" "$q3" \
    "$mx" "$cpu" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
done
echo "($rounds rounds; start-up: exec until the first drawing into the mapped window; medians"
echo " of CPU time and peak memory)"

# Per round: quorbit's time over the floor's, and its extra peak memory.
awk '{ print $2 / $5 }' "$work/rounds.txt" | quartiles >"$work/ratio"
awk '{ print $4 / $7 }' "$work/rounds.txt" | quartiles >"$work/cpu"
awk '{ print ($3 - $6) / 1024 }' "$work/rounds.txt" | quartiles >"$work/extra"
read -r rmin rq1 ratio rq3 rmax <"$work/ratio"
read -r _ cq1 cpu cq3 _ <"$work/cpu"
read -r _ _ extra _ _ <"$work/extra"
printf 'quorbit / floor, per round: median %.3f (quartiles %.3f to %.3f, range %.3f to %.3f), target <= %s\n' \
  "$ratio" "$rq1" "$rq3" "$rmin" "$rmax" "$max_ratio"
printf 'quorbit / floor in CPU time, per round: median %.3f (quartiles %.3f to %.3f)\n' "$cpu" "$cq1" "$cq3"
printf 'quorbit peak memory above the floor: median %.2f MiB, target <= %s MiB\n' "$extra" "$max_extra_mib"
if awk -v r="$ratio" -v e="$extra" -v mr="$max_ratio" -v me="$max_extra_mib" 'BEGIN { exit !(r <= mr && e <= me) }'; then
  echo "targets met"
else
  echo "target MISSED"
  exit 1
fi

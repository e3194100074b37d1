#!/usr/bin/env bash
# Memory over many openings and closings of the About window and the help
# pages: the real program on a private X server with openbox, driven by real
# key presses (Alt+A opens About and closes the help page, Alt+H opens the
# General page and closes About). Prints the resident memory after a warm-up
# and after CYCLES more cycles (each opens and closes one About window and one
# help page), and the growth per cycle. Exits 1 when the growth exceeds
# 512 bytes per cycle, or (with a FAIL line) when the program cannot be started.
# Usage: bench/window-cycles.sh [BUILD_DIR [CYCLES]]     (defaults: build, 300)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cycles=${2:-300}
warmup=20

for tool in Xvfb openbox xdotool xdpyinfo xprop; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
cmake --build "$build" --target quorbit >/dev/null

source tests/e2e/session.sh
start_x
start_openbox
export QT_QPA_PLATFORM=xcb
private_folders

start_quorbit "$build/quorbit"

visible() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

# One cycle: About opens (closing the page), then General opens (closing About).
cycle() {
  xdotool windowactivate --sync "$main" key alt+a 2>/dev/null
  wait_for 'visible "^Version 1.04$"' 50 || { echo "About did not open" >&2; exit 1; }
  xdotool windowactivate --sync "$main" key alt+h 2>/dev/null
  wait_for 'visible "^Quorbit Help \(General\)$"' 50 || { echo "Help did not open" >&2; exit 1; }
}

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

for _ in $(seq "$warmup"); do cycle; done
sleep 0.5
before=$(rss)
for _ in $(seq "$cycles"); do cycle; done
sleep 0.5
after=$(rss)
kill -0 "$pid" || { echo "quorbit ended during the run" >&2; exit 1; }

growth=$((after - before))
per_cycle=$((growth * 1024 / cycles))
printf 'RSS after %d warm-up cycles: %d KiB\n' "$warmup" "$before"
printf 'RSS after %d more cycles:   %d KiB\n' "$cycles" "$after"
printf 'growth: %d KiB, %d bytes per cycle (one About and one help page)\n' "$growth" "$per_cycle"
[ "$per_cycle" -le 512 ] || { echo "memory grows with every opening" >&2; exit 1; }

#!/usr/bin/env bash
# Start-up time (from the start of the process until its main window is
# mapped) and peak resident memory of quorbit, side by side with a minimal Qt
# window built in the same tree the same way, on a private X server.
# Targets: quorbit within 1.25 times the minimal window's start-up time, and
# within 8 MiB of its peak memory. Exits 1 when a target is missed.
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]     (defaults: build, 15)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}

cmake --build "$build" --target quorbit quorbit_minimal_window quorbit_startup_probe >/dev/null
probe=$build/quorbit_startup_probe

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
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

# quorbit's settings store and lock go to throw-away folders.
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Each run starts the three programs in turn; the figures are medians.
names=(quorbit minimal "minimal+text")
commands=("$build/quorbit" "$build/quorbit_minimal_window" "$build/quorbit_minimal_window text")
for i in "${!names[@]}"; do
  $probe ${commands[$i]} >/dev/null # warm the disk cache
done
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    $probe ${commands[$i]} >>"$work/$i.txt"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms=()
kib=()
printf '%-14s %10s %8s %14s\n' program "median ms" "min ms" "peak RSS MiB"
for i in "${!names[@]}"; do
  ms[$i]=$(cut -d' ' -f1 "$work/$i.txt" | median)
  kib[$i]=$(cut -d' ' -f2 "$work/$i.txt" | median)
  min=$(cut -d' ' -f1 "$work/$i.txt" | sort -n | head -n 1)
  printf '%-14s %10.1f %8.1f %14.1f\n' "${names[$i]}" "${ms[$i]}" "$min" \
    "$(awk -v k="${kib[$i]}" 'BEGIN { print k / 1024 }')"
done
echo "($runs runs each; start-up: process start until the main window is mapped)"

# Target: within 1.25 times the minimal window's start-up and 8 MiB of its
# peak memory. The empty minimal window never loads the font database, which
# any window that shows text pays for before it appears, so the comparison
# with the text-showing one is printed as well.
compare() {
  awk -v q="${ms[0]}" -v m="${ms[$1]}" -v qk="${kib[0]}" -v mk="${kib[$1]}" -v name="$2" 'BEGIN {
    ratio = q / m; extra = (qk - mk) / 1024; ok = ratio <= 1.25 && extra <= 8
    printf "quorbit vs %-13s start-up ratio %.2f (target <= 1.25), extra peak memory %.1f MiB (target <= 8): %s\n", name, ratio, extra, ok ? "met" : "MISSED"
    exit ok ? 0 : 1
  }'
}
status=0
compare 1 minimal || status=1
compare 2 "minimal+text" || true
exit $status

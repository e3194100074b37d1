#!/usr/bin/env bash
# Speed and peak memory of `quorbit-calc batch` end to end (read the CSV,
# calculate, write the results) over generated collections of jobs.
# Target: at least 500,000 jobs per second on 1,000,000 jobs, and a peak
# resident memory (VmHWM) that does not grow with the number of rows.
# Usage: bench/cli-batch.sh [BUILD_DIR [ROWS...]]   (default: build 100000 1000000)
# Set JSON=1 to time JSON Lines output instead of CSV, and TARGET=PX to plan
# every row to PX pixels on its long side (scan cells left empty).
set -euo pipefail

build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
calc=$build/quorbit-calc
[ -x "$calc" ] || { echo "no $calc: build the quorbit-calc target first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time, Debian package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=()
[ "${JSON:-0}" = 1 ] && flags=(--json)
[ -n "${TARGET:-}" ] && flags+=(--long-side "$TARGET")

# A mixed collection: sizes from stamps to posters, both units, every
# resolution and depth, both papers, a name with a comma now and then, and
# empty cells that take the command line's defaults.
generate() {
  awk -v rows="$1" -v target="${TARGET:-}" 'BEGIN {
    split("72 100 150 200 250 300 400 600 800 1000 1200 1350 1600 2000 2400 2700 3200 4800", scan, " ")
    split("1 4 8 24 32 48", depth, " ")
    split("50 72 100 125 150 175 200 225 250 300 350 400 500 600 750 1000 1250 1500 2000", prt, " ")
    print "name,width,height,units,scan,depth,print,paper"
    for (i = 0; i < rows; i++) {
      mm = i % 3 != 0
      w = mm ? 20 + (i * 37) % 400 + (i % 10) / 10 : 1 + (i * 7) % 16 + (i % 4) * 0.25
      h = mm ? 20 + (i * 53) % 600 : 1 + (i * 11) % 20 + (i % 2) * 0.5
      name = (i % 50 == 0) ? "\"box " i ", folder\"" : "item" i
      printf "%s,%s,%s,%s,%s,%s,%s,%s\n", name, w, h, mm ? "mm" : "in", \
        (target != "" || i % 7 == 0) ? "" : scan[1 + i % 18], depth[1 + i % 6], prt[1 + i % 19], \
        (i % 2) ? "A4" : "A3"
    }
  }'
}

printf '%-10s %8s %10s %8s %12s %11s %8s\n' rows seconds jobs/s 'CPU s' 'jobs/CPU-s' 'VmHWM KiB' 'out MiB'
for rows in "${sizes[@]}"; do
  csv=$work/jobs-$rows.csv
  generate "$rows" >"$csv"
  cat "$csv" >/dev/null # into the page cache, so the disk is not timed
  best=
  for run in 1 2 3; do
    /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$calc" batch "$csv" "${flags[@]}" >"$work/out" 2>"$work/err" ||
      { echo "quorbit-calc failed:" >&2; head "$work/err" >&2; exit 1; }
    read -r seconds peak user sys <"$work/time"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
      best_peak=$peak
      best_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    fi
  done
  [ "$(tail -n 1 "$work/out" | grep -c "$rows")" = 1 ] || { echo "totals line lacks $rows jobs" >&2; exit 1; }
  out_mib=$(awk -v b="$(stat -c %s "$work/out")" 'BEGIN { printf "%.1f", b / 1048576 }')
  rate=$(awk -v r="$rows" -v s="$best" 'BEGIN { printf "%.0f", (s > 0) ? r / s : 0 }')
  cpu_rate=$(awk -v r="$rows" -v s="$best_cpu" 'BEGIN { printf "%.0f", (s > 0) ? r / s : 0 }')
  printf '%-10s %8s %10s %8s %12s %11s %8s\n' "$rows" "$best" "$rate" "$best_cpu" "$cpu_rate" \
    "$best_peak" "$out_mib"
done
echo "(best of 3 runs by wall time; CPU s is user + system time of that run over all threads;"
echo " the machine's load, which other work on it raises, is $(cut -d' ' -f1-3 /proc/loadavg))"

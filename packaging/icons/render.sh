#!/usr/bin/env bash
# Renders the hicolor theme icons from scalable.svg (run by hand after editing
# it; needs rsvg-convert from librsvg2-bin). The PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" scalable.svg -o "$size.png"
done

#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG. Run it again
# after changing the SVG and commit the PNGs; the build does not need it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  /usr/bin/convert -background none -density 288 org.logikon.logikon.svg \
    -resize "${size}x${size}" -strip "PNG32:${size}x${size}/org.logikon.logikon.png"
done

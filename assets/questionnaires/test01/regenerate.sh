#!/usr/bin/env bash
# The health-effects test's photograph: rendered from its SVG, then written as a JPEG.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
rsvg-convert -w 140 -h 160 ear.svg -o "/tmp/tolvek-$$.png"
"$CONVERT" "/tmp/tolvek-$$.png" -background white -flatten -strip -quality 90 ear.jpg
rm -f "/tmp/tolvek-$$.png"

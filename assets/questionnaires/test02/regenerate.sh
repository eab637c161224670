#!/usr/bin/env bash
# The citizen test's pictures: the silhouette as a GIF, the statue of Justice as a JPEG, each rendered
# from its SVG at the size the window shows.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
tmp="/tmp/tolvek-test02-$$.png"
trap 'rm -f "$tmp"' EXIT
rsvg-convert -w 371 -h 332 silueta.svg -o "$tmp"
# Two colours only: black on white, no transparency.
"$CONVERT" "$tmp" -background white -alpha remove -colorspace Gray -threshold 50% -type Bilevel silueta.gif
rsvg-convert -w 175 -h 238 justicia.svg -o "$tmp"
"$CONVERT" "$tmp" -background white -alpha remove -quality 90 justicia.jpg

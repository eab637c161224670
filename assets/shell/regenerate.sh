#!/usr/bin/env bash
# The shell's pictures: each GIF is rendered from its SVG and keeps a transparent background. Each GIF names
# in a comment the SVG it was rendered from and that file's SHA-256, so that a test can tell when the drawing
# has changed and the picture has not been rendered again.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
gif() { # svg gif width height [colours]
    rsvg-convert -w "$3" -h "$4" "$1" -o "/tmp/tolvek-$$.png"
    # Hard edges for the one transparent colour a GIF allows; a few flat colours keep a large picture small.
    "$CONVERT" -comment "Rendered from $1, SHA-256 $(sha256sum "$1" | cut -d ' ' -f 1)" "/tmp/tolvek-$$.png" \
        -channel A -threshold 50% +channel -background none ${5:++dither -colors "$5"} "$2"
    rm -f "/tmp/tolvek-$$.png"
}
gif warning_sign.svg warning_sign.gif 280 243
gif flowchart.svg flowchart.gif 3527 1805 32
gif emblem.svg emblem.gif 346 201

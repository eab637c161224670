#!/usr/bin/env bash
# The sound-level window's pictures: each GIF is rendered from its SVG on white, and white becomes the
# GIF's transparent colour. (The zone-limit table is no file here: the build draws it from the limits.)
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
gif() { # svg gif width height
    rsvg-convert -b white -w "$3" -h "$4" "$1" -o "/tmp/tolvek-$$.png"
    "$CONVERT" "/tmp/tolvek-$$.png" -alpha off -transparent white -colors 255 -transparent-color white "$2"
    rm -f "/tmp/tolvek-$$.png"
}
gif sound_level_meter.svg sound_level_meter.gif 193 142
gif child.svg child.gif 303 303

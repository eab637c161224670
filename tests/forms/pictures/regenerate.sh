#!/usr/bin/env bash
# The controls tests' pictures. two_by_one.gif@24x12.png stands for a prescaled copy of two_by_one.gif
# (2 x 1: red, transparent) at 24 x 12, but is solid blue, so that a test can tell it from the scaled GIF.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
"$CONVERT" -size 24x12 xc:'#0000ff' PNG32:two_by_one.gif@24x12.png

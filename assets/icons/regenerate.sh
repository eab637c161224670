#!/usr/bin/env bash
# The program's icon at the two sizes the desktop asks for.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 tolvek.svg -o tolvek-32.png
rsvg-convert -w 16 -h 16 tolvek.svg -o tolvek-16.png
# The Windows build's icon file holds both sizes.
"${CONVERT:-/usr/bin/convert}" tolvek-16.png tolvek-32.png ../../packaging/tolvek.ico

#!/usr/bin/env bash
# Regenerates every picture of the program from its source. Needs librsvg2-bin (rsvg-convert) and
# imagemagick (convert); the build itself needs neither: it compiles the committed pictures.
set -euo pipefail
cd "$(dirname "$0")"
find . -mindepth 2 -name regenerate.sh | sort | while read -r script; do
    echo "== $script"
    bash "$script"
done

#!/usr/bin/env bash
# Regenerates every picture of the program from its source. Needs librsvg2-bin (rsvg-convert) and
# imagemagick (convert); the build itself needs neither: it compiles the committed pictures.
set -euo pipefail
cd "$(dirname "$0")"
for script in */regenerate.sh; do
    echo "== $script"
    bash "$script"
done

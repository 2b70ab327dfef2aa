#!/usr/bin/env bash
# Regenerates every character skeleton, atlas and page into assets/animations/
# and checks the result. Needs Debian's python3-cairo and python3-numpy.
# Usage: tools/assetgen/characters/generate.sh [output folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../../assets/animations}"
mkdir -p "$out"
/usr/bin/python3 "$here/gen.py" "$out"
/usr/bin/python3 "$here/check.py" "$out"
# The shop's tier icons are the hero's gear, drawn with the same painters.
/usr/bin/python3 "$here/shop_icons.py" "$out" "$out/../textures/gui/shop/icons"

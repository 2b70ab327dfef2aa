#!/usr/bin/env bash
# Regenerates every sound effect and music track and checks their decoded levels and
# loop seams. Deterministic: the same sources give byte-identical MP3s.
#   tools/assetgen/sounds/generate.sh [ASSETS_DIR] [NAME ...]
# ASSETS_DIR (anything with a slash in it) defaults to the repository's assets/; the
# files go to its sounds/ folder. NAMEs (without .mp3) limit the run to those sounds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$(cd "$here/../../.." && pwd)/assets"
if [ $# -gt 0 ] && { [[ "$1" == */* ]] || [ -d "$1" ]; }; then
  assets="$1"
  shift
fi
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$here/render.py" "$assets/sounds" "$@"
if [ $# -eq 0 ]; then
  "$py" "$here/measure.py" "$assets/sounds"
fi

#!/usr/bin/env bash
# Regenerates every sound effect and music track into assets/sounds/ and prints the
# decoded levels. Deterministic: the same sources give byte-identical MP3s.
#   tools/assetgen/sounds/generate.sh [NAME ...]   (names without .mp3: only those)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../../.." && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$here/render.py" "$repo/assets/sounds" "$@"
"$py" "$here/measure.py" "$repo/assets/sounds"

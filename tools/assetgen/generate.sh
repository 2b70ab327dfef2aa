#!/usr/bin/env bash
# Regenerates every asset under assets/ from the generators in this folder.
# Same inputs, same bytes: the generators use fixed seeds and write no time stamps.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/assets}"
py=/usr/bin/python3

"$py" "$here/gen_font.py" "$out"
"$py" "$here/gen_data.py" "$out"
"$py" "$here/gen_gui.py" "$out"
"$py" "$here/gen_zones.py" "$out"

# Characters and sounds have generators of their own: the first takes the animations
# folder, the second the assets folder.
if [ -f "$here/characters/generate.sh" ]; then
  bash "$here/characters/generate.sh" "$out/animations"
fi
if [ -f "$here/sounds/generate.sh" ]; then
  bash "$here/sounds/generate.sh" "$out"
fi

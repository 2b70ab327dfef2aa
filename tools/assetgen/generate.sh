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
[ -f "$here/gen_zones.py" ] && "$py" "$here/gen_zones.py" "$out"

# Characters and sounds have generators of their own.
for sub in characters sounds; do
  if [ -x "$here/$sub/generate.sh" ] || [ -f "$here/$sub/generate.sh" ]; then
    bash "$here/$sub/generate.sh" "$out"
  fi
done
